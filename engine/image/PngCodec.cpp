// PNG through libpng. libpng reports errors by longjmp: every function that
// calls setjmp here (the `...Step` functions) and every callback that libpng
// leaves by longjmp holds only trivially destructible locals, and the objects
// with destructors (buffers, the libpng structures' owner) live in the
// callers, which the jump never crosses.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "engine/image/detail/Codecs.h"
#include "engine/sys/Exception.h"

namespace engine {

namespace {

// Largest ancillary chunk libpng may buffer (text, colour profiles): far above
// what a picture of the size limit carries, far below what hostile data asks.
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;

struct PngErrorText {
  char text[200] = "unknown error";
};

void onPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<PngErrorText*>(png_get_error_ptr(png));
  std::snprintf(error->text, sizeof error->text, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void readFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > src->size - src->pos) png_error(png, "truncated data");
  std::memcpy(out, src->data + src->pos, count);
  src->pos += count;
}

void appendToVector(png_structp png, png_bytep data, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bool stored = true;
  try {
    out->insert(out->end(), data, data + count);
  } catch (const std::bad_alloc&) {
    stored = false;
  }
  if (!stored) png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

// Owns a libpng read or write structure with its info structure.
class PngHandle {
 public:
  explicit PngHandle(bool forWriting, PngErrorText* error) : forWriting_(forWriting) {
    png_ = forWriting ? png_create_write_struct(PNG_LIBPNG_VER_STRING, error, onPngError, onPngWarning)
                      : png_create_read_struct(PNG_LIBPNG_VER_STRING, error, onPngError, onPngWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
      destroy();
      throw std::bad_alloc();
    }
  }
  ~PngHandle() { destroy(); }
  PngHandle(const PngHandle&) = delete;
  PngHandle& operator=(const PngHandle&) = delete;

  png_structp Png() const { return png_; }
  png_infop Info() const { return info_; }

 private:
  void destroy() {
    if (!png_) return;
    if (forWriting_) {
      png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
    } else {
      png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    }
  }

  bool forWriting_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// Reads the chunks before the image data and sets the conversions to RGBA8:
// palettes and low bit depths expanded, transparency keys to alpha, 16-bit
// samples cut to their high byte, grey to RGB, opaque alpha where there is none.
// Gamma chunks are ignored: the pixels are taken as stored.
bool readInfoStep(png_structp png, png_infop info, PngSource* src, int32_t maxSide, png_uint_32* width,
                  png_uint_32* height, size_t* rowBytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, src, readFromMemory);
  png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_read_info(png, info);
  const png_byte colorType = png_get_color_type(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  *rowBytes = png_get_rowbytes(png, info);
  return true;
}

bool readRowsStep(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

bool writeStep(png_structp png, png_infop info, std::vector<uint8_t>* out, const ImageView* image,
               png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, appendToVector, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

namespace detail {

DecodedImage decodePng(std::span<const uint8_t> data, int32_t maxSide) {
  // The header chunk follows the signature; its size is checked before the
  // library sees a byte.
  if (data.size() < 8 + 8 + 8) failDecode("PNG header cut short");
  if (bigEndian32(data.data() + 8) != 13 || std::memcmp(data.data() + 12, "IHDR", 4) != 0) {
    failDecode("PNG does not start with its header chunk");
  }
  checkDeclaredSize(bigEndian32(data.data() + 16), bigEndian32(data.data() + 20), maxSide);

  PngErrorText error;
  PngHandle handle(false, &error);
  PngSource src{data.data(), data.size(), 0};
  png_uint_32 width = 0, height = 0;
  size_t rowBytes = 0;
  if (!readInfoStep(handle.Png(), handle.Info(), &src, maxSide, &width, &height, &rowBytes)) {
    failDecode(std::string("PNG ") + error.text);
  }
  checkDeclaredSize(width, height, maxSide);
  if (rowBytes != static_cast<size_t>(width) * 4) failDecode("PNG row layout is not RGBA8");

  DecodedImage out;
  out.width = static_cast<int32_t>(width);
  out.height = static_cast<int32_t>(height);
  out.rgba.resize(rowBytes * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgba.data() + y * rowBytes;
  if (!readRowsStep(handle.Png(), rows.data())) failDecode(std::string("PNG ") + error.text);
  return out;
}

}  // namespace detail

std::vector<uint8_t> EncodePng(const ImageView& image) {
  if (!image.IsValid()) throw sys::ArgumentException(sys::String("Invalid picture to encode."));
  // The file holds the top row first: a bottom-first view is written by
  // walking its rows backwards.
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int32_t y = 0; y < image.height; ++y) {
    const int32_t from = image.order == RowOrder::TopFirst ? y : image.height - 1 - y;
    rows[static_cast<size_t>(y)] =
        const_cast<png_bytep>(image.rgba + static_cast<size_t>(from) * static_cast<size_t>(image.stride));
  }
  PngErrorText error;
  PngHandle handle(true, &error);
  std::vector<uint8_t> out;
  if (!writeStep(handle.Png(), handle.Info(), &out, &image, rows.data())) {
    throw sys::InvalidOperationException(sys::String(std::string("PNG encoding failed: ") + error.text + "."));
  }
  return out;
}

}  // namespace engine

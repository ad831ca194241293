// GIF through giflib, record by record: only the first frame is read, and the
// screen and frame descriptors are checked before their pixels are allocated.

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/detail/Codecs.h"

namespace engine::detail {

namespace {

struct GifSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

int readFromMemory(GifFileType* gif, GifByteType* out, int count) {
  auto* src = static_cast<GifSource*>(gif->UserData);
  const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), src->size - src->pos);
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

[[noreturn]] void failGif(int error) {
  const char* text = GifErrorString(error);
  failDecode(std::string("GIF ") + (text ? text : "unknown error"));
}

// Rows in the order an interlaced frame stores them: every 8th from 0, every
// 8th from 4, every 4th from 2, every 2nd from 1.
std::vector<int32_t> storedRowOrder(int32_t height, bool interlaced) {
  std::vector<int32_t> rows;
  rows.reserve(static_cast<size_t>(height));
  if (!interlaced) {
    for (int32_t y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  static constexpr int32_t kStart[] = {0, 4, 2, 1};
  static constexpr int32_t kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int32_t y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  }
  return rows;
}

}  // namespace

// The picture is the logical screen, transparent black, with the first frame
// drawn at its place. Pixels of the transparent index, and indices past the
// end of the colour table, stay transparent black.
DecodedImage decodeGif(std::span<const uint8_t> data, int32_t maxSide) {
  GifSource src{data.data(), data.size(), 0};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&src, readFromMemory, &error));
  if (!gif) failGif(error);
  checkDeclaredSize(gif->SWidth, gif->SHeight, maxSide);
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) failGif(gif->Error);
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) failGif(gif->Error);
      GraphicsControlBlock control;
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr &&
          DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
        transparent = control.TransparentColor;
      }
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) failGif(gif->Error);
      }
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      break;
    } else if (type == TERMINATE_RECORD_TYPE) {
      failDecode("GIF has no frame");
    }
  }
  if (DGifGetImageDesc(gif.get()) == GIF_ERROR) failGif(gif->Error);
  const GifImageDesc& frame = gif->Image;
  checkDeclaredSize(frame.Width, frame.Height, maxSide);
  if (frame.Left < 0 || frame.Top < 0 || frame.Left + frame.Width > gif->SWidth ||
      frame.Top + frame.Height > gif->SHeight) {
    failDecode("GIF frame lies outside the screen");
  }
  const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (colors == nullptr) failDecode("GIF frame has no colour table");

  DecodedImage out;
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
  for (const int32_t y : storedRowOrder(frame.Height, frame.Interlace)) {
    if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR) failGif(gif->Error);
    uint8_t* dst = out.rgba.data() + (static_cast<size_t>(frame.Top + y) * static_cast<size_t>(out.width) +
                                      static_cast<size_t>(frame.Left)) * 4;
    for (const GifPixelType index : line) {
      if (index != transparent && index < colors->ColorCount) {
        const GifColorType& c = colors->Colors[index];
        dst[0] = c.Red;
        dst[1] = c.Green;
        dst[2] = c.Blue;
        dst[3] = 255;
      }
      dst += 4;
    }
  }
  return out;
}

}  // namespace engine::detail

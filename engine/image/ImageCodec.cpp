#include "engine/image/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "engine/sys/Exception.h"

namespace engine {

namespace {

[[noreturn]] void failDecode(const std::string& why) {
  throw sys::ArgumentException(sys::String("Image decode failed: " + why + "."));
}

// Copies rows from `src` (packed, top row first) into `dst` in `order`.
void copyRows(uint8_t* dst, const uint8_t* src, int32_t width, int32_t height, int32_t srcStride,
              RowOrder order) {
  const size_t row = static_cast<size_t>(width) * 4;
  for (int32_t y = 0; y < height; ++y) {
    const int32_t to = order == RowOrder::TopFirst ? y : height - 1 - y;
    std::memcpy(dst + static_cast<size_t>(to) * row, src + static_cast<size_t>(y) * srcStride, row);
  }
}

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

}  // namespace

DecodedImage DecodeImage(std::span<const uint8_t> data, int32_t maxSide, RowOrder order) {
  if (data.empty()) failDecode("no data");
  if (data.size() > static_cast<size_t>(INT_MAX)) failDecode("data too large");
  const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
  const int len = static_cast<int>(data.size());
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(bytes, len, &w, &h, &comp)) {
    const char* why = stbi_failure_reason();
    failDecode(why ? why : "unknown format");
  }
  if (w < 1 || h < 1 || w > maxSide || h > maxSide) {
    failDecode("declared size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." +
               std::to_string(maxSide));
  }
  int dw = 0, dh = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(bytes, len, &dw, &dh, &comp, 4), stbi_image_free);
  if (!decoded) {
    const char* why = stbi_failure_reason();
    failDecode(why ? why : "corrupt data");
  }
  if (dw != w || dh != h) failDecode("size changed while decoding");
  DecodedImage out;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * h * 4);
  // The decoder delivers the top row first.
  copyRows(out.rgba.data(), decoded.get(), w, h, w * 4, order);
  return out;
}

std::vector<uint8_t> EncodePng(const ImageView& image) {
  if (!image.IsValid()) throw sys::ArgumentException(sys::String("Invalid picture to encode."));
  const uint8_t* rows = image.rgba;
  int32_t stride = image.stride;
  std::vector<uint8_t> flipped;
  if (image.order == RowOrder::BottomFirst) {
    flipped.resize(static_cast<size_t>(image.width) * image.height * 4);
    copyRows(flipped.data(), image.rgba, image.width, image.height, image.stride,
             RowOrder::BottomFirst);
    rows = flipped.data();
    stride = image.width * 4;
  }
  std::vector<uint8_t> out;
  if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, rows, stride)) {
    throw sys::InvalidOperationException(sys::String("PNG encoding failed."));
  }
  return out;
}

}  // namespace engine

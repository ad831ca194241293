/*
 * Converts between compressed picture bytes and RGBA8 pixels by way of stb, flipping the rows in
 * both directions. Decoding probes the header for the size first and decodes the pixels only after
 * that size has been accepted; rejected input leaves through Fail.
 */
#include "engine/render/ImageCodec.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"

namespace engine {

namespace {
[[noreturn]] void Fail(const std::string& why) {
  throw sys::ArgumentException(sys::String("Image decode failed: " + why + "."));
}
}  // namespace

DecodedImage DecodeImage(std::span<const uint8_t> data) {
  if (data.empty()) Fail("no data");
  // stb takes the length as an int, so a larger size would not survive the cast below.
  if (data.size() > static_cast<size_t>(INT_MAX)) Fail("data too large");
  const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
  const int len = static_cast<int>(data.size());
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(bytes, len, &w, &h, &comp)) {
    const char* why = stbi_failure_reason();
    Fail(why ? why : "unknown format");
  }
  if (w < 1 || h < 1 || w > kMaxTextureSize || h > kMaxTextureSize) {
    Fail("declared size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." +
         std::to_string(kMaxTextureSize));
  }
  int dw = 0, dh = 0;
  // The last argument asks for four channels whatever the file holds; comp reports the file's own
  // count and must not be used for row sizes. The deleter also frees the buffer when a check below
  // throws.
  std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
      stbi_load_from_memory(bytes, len, &dw, &dh, &comp, 4), stbi_image_free);
  if (!decoded) {
    const char* why = stbi_failure_reason();
    Fail(why ? why : "corrupt data");
  }
  // The copy takes its row count and length from w and h, so equal sizes keep it inside the
  // decoded buffer.
  if (dw != w || dh != h) Fail("size changed while decoding");
  DecodedImage out;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * h);
  // The decoder delivers the top row first; textures keep the bottom row first.
  for (int y = 0; y < h; ++y) {
    // With h = 3, decoded row 0 lands in row 2. The destination offset counts pixels, the source
    // offset bytes.
    std::memcpy(out.pixels.data() + static_cast<size_t>(h - 1 - y) * w,
                decoded.get() + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
  }
  return out;
}

std::vector<uint8_t> EncodePng(const Color32* pixels, int32_t width, int32_t height) {
  if (width < 1 || height < 1) {
    throw sys::ArgumentException(sys::String("PNG encode of an empty picture."));
  }
  std::vector<uint8_t> flipped(static_cast<size_t>(width) * height * 4);
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(flipped.data() + static_cast<size_t>(y) * width * 4,
                pixels + static_cast<size_t>(height - 1 - y) * width, static_cast<size_t>(width) * 4);
  }
  std::vector<uint8_t> out;
  // Appending keeps the result right however many pieces the encoder delivers.
  auto sink = [](void* ctx, void* chunk, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    const auto* b = static_cast<const uint8_t*>(chunk);
    v->insert(v->end(), b, b + size);
  };
  if (!stbi_write_png_to_func(sink, &out, width, height, 4, flipped.data(), width * 4)) {
    throw sys::InvalidOperationException(sys::String("PNG encode failed."));
  }
  return out;
}

}  // namespace engine

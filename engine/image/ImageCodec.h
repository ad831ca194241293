#pragma once
// Picture codecs: PNG, JPEG and GIF decoding and PNG encoding. Pixels are RGBA8,
// four bytes a pixel in the order r, g, b, a; the caller says which row comes
// first in memory (render textures keep the bottom row first, frames the top).

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class RowOrder { TopFirst, BottomFirst };

struct DecodedImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;  // rows packed, width * 4 bytes each
};

// Pixels the caller owns.
struct ImageView {
  const uint8_t* rgba = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;  // bytes from one row in memory to the next, at least width * 4
  RowOrder order = RowOrder::TopFirst;

  bool IsValid() const {
    return width > 0 && height > 0 && stride / 4 >= width && rgba != nullptr;
  }
};

// Decodes PNG, JPEG or GIF (the first frame) into rows of the given order. The
// declared size is checked against 1..maxSide before any pixel is allocated;
// damaged, truncated, oversized or unknown data raises sys::ArgumentException.
DecodedImage DecodeImage(std::span<const uint8_t> data, int32_t maxSide,
                         RowOrder order = RowOrder::TopFirst);

// PNG bytes of a picture (the file holds the top row first whatever the view's
// order). An invalid view raises sys::ArgumentException.
std::vector<uint8_t> EncodePng(const ImageView& image);

}  // namespace engine

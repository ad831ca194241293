#pragma once
// Pixels handed between the application and the host: RGBA8, rows from the top
// of the image down (a view may also hold them bottom row first, as render
// targets do).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A view of pixels the caller owns.
struct FrameView {
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;  // bytes from one row to the next, at least width * 4
  const uint8_t* pixels = nullptr;
  bool bottomUp = false;  // the first row in memory is the bottom row

  bool IsValid() const {
    return width > 0 && height > 0 && stride >= width * 4 && pixels != nullptr;
  }
};

// An owned RGBA8 image.
class FrameImage {
 public:
  // The longest side; a larger size is refused before anything is allocated.
  static constexpr int32_t MAX_SIDE = 16384;

  FrameImage() = default;
  FrameImage(int32_t width, int32_t height);  // cleared to transparent black
  // Copies a view (turning a bottom-up view the right way up); throws
  // sys::ArgumentException when the view is not valid.
  static FrameImage CopyOf(const FrameView& view);
  // The same into this image, whose storage is kept when the size agrees.
  void CopyFrom(const FrameView& view);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  uint8_t* Row(int32_t y) { return pixels_.data() + static_cast<std::size_t>(y) * Stride(); }
  const uint8_t* Row(int32_t y) const { return pixels_.data() + static_cast<std::size_t>(y) * Stride(); }
  int32_t Stride() const { return width_ * 4; }
  // RGBA of one pixel packed as 0xRRGGBBAA; throws sys::ArgumentOutOfRangeException outside.
  uint32_t PixelAt(int32_t x, int32_t y) const;
  FrameView View() const { return FrameView{width_, height_, Stride(), pixels_.data()}; }
  std::vector<uint8_t>& Pixels() { return pixels_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  int32_t width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine

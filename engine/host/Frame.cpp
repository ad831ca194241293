/*
 * Implements the owned RGBA8 image: sized construction, copying from a caller's view into tightly
 * packed top-down rows, and checked pixel reads.
 */
#include "engine/host/Frame.h"

#include <cstring>

#include "engine/sys/Exception.h"

namespace engine {

FrameImage::FrameImage(int32_t width, int32_t height) {
  if (width < 0 || height < 0 || width > MAX_SIDE || height > MAX_SIDE) {
    throw sys::ArgumentOutOfRangeException(sys::String("Image size out of range."));
  }
  width_ = width;
  height_ = height;
  // Widened before multiplying; the largest image takes 16384 * 16384 * 4 = 2^30 bytes.
  pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
}

FrameImage FrameImage::CopyOf(const FrameView& view) {
  FrameImage image;
  image.CopyFrom(view);
  return image;
}

void FrameImage::CopyFrom(const FrameView& view) {
  if (!view.IsValid()) throw sys::ArgumentException(sys::String("Invalid frame."));
  // A new size goes through the constructor, so MAX_SIDE holds here too and a refused view leaves
  // this image as it was.
  if (view.width != width_ || view.height != height_) *this = FrameImage(view.width, view.height);
  for (int32_t y = 0; y < view.height; ++y) {
    // With height 3 and bottomUp, row 0 is read from memory row 2.
    const int32_t src = view.bottomUp ? view.height - 1 - y : y;
    std::memcpy(Row(y), view.pixels + static_cast<size_t>(src) * view.stride, static_cast<size_t>(view.width) * 4);
  }
}

uint32_t FrameImage::PixelAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw sys::ArgumentOutOfRangeException();
  const uint8_t* p = Row(y) + static_cast<size_t>(x) * 4;
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace engine

#pragma once
// Textures of the render device. Pixels are RGBA8 (straight alpha) stored row
// after row from the BOTTOM row up: pixel (x, y) has y = 0 at the bottom, and
// texture coordinate v = 0 is the bottom edge (see engine/render/README.md).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// Engine texture-format numbers (kept as the framework stores them).
enum class TextureFormat : int32_t {
  Alpha8 = 1,
  ARGB4444 = 2,
  RGB24 = 3,
  RGBA32 = 4,
  ARGB32 = 5,
  RGB565 = 7,
};

enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };

// The largest width or height of any texture, render target or decoded image.
inline constexpr int32_t kMaxTextureSize = 4096;

class Texture {
 public:
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  FilterMode GetFilterMode() const { return filter_; }
  void SetFilterMode(FilterMode f) { filter_ = f; }
  TextureWrapMode GetWrapMode() const { return wrap_; }
  void SetWrapMode(TextureWrapMode w) { wrap_ = w; }
  virtual bool IsRenderTexture() const { return false; }
  // Textures alive in the process, render targets included: what a
  // screen's pictures hold after it closes is counted against it.
  static int64_t LiveCount();

  // The colour storage: width x height pixels, bottom row first.
  const Color32* Data() const { return pixels_.data(); }
  Color32* MutableData() { return pixels_.data(); }

  // Sampling with this texture's wrap mode at texture coordinates (u, v):
  // nearest picks the texel whose square holds the point; bilinear blends the
  // four texels around it, so a sample at a texel centre returns that texel.
  Color32 SampleNearest(float u, float v) const;
  Color32 SampleBilinear(float u, float v) const;
  // Bilinear sample as a float colour, whatever the filter mode.
  Color GetPixelBilinear(float u, float v) const;

 protected:
  Texture(int32_t width, int32_t height);
  // Replaces the storage; contents become transparent black.
  void Reallocate(int32_t width, int32_t height);
  static void CheckSize(int32_t width, int32_t height);

  int32_t width_ = 0;
  int32_t height_ = 0;
  FilterMode filter_ = FilterMode::Bilinear;
  TextureWrapMode wrap_ = TextureWrapMode::Repeat;
  std::vector<Color32> pixels_;
};

// A 2D texture whose pixels the program reads and writes. Writes keep only what
// the format holds (RGB24 and RGB565 have no alpha; ARGB4444 and RGB565 keep
// fewer bits). Apply() is the upload; the software device reads the pixels
// directly, so it only has to exist.
class Texture2D final : public Texture {
 public:
  // Raises ArgumentException for a size below 1 or above kMaxTextureSize.
  Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::ARGB32,
            bool mipChain = false);

  TextureFormat GetFormat() const { return format_; }

  // Coordinates outside the texture follow the wrap mode.
  Color GetPixel(int32_t x, int32_t y) const;
  // Outside the texture nothing is written.
  void SetPixel(int32_t x, int32_t y, const Color& c);

  // Blocks, rows bottom first, packed at the block width. A block that does
  // not lie inside the texture, or an array of the wrong length, raises
  // ArgumentException.
  std::vector<Color> GetPixels(int32_t x, int32_t y, int32_t w, int32_t h) const;
  std::vector<Color> GetPixels() const { return GetPixels(0, 0, width_, height_); }
  void SetPixels(int32_t x, int32_t y, int32_t w, int32_t h, std::span<const Color> colors);
  void SetPixels(std::span<const Color> colors) { SetPixels(0, 0, width_, height_, colors); }
  std::vector<Color32> GetPixels32() const { return pixels_; }
  void SetPixels32(std::span<const Color32> colors);

  void Apply() {}
  // New size with undefined (here: transparent black) contents; the format
  // stays unless one is given.
  void Resize(int32_t width, int32_t height);
  void Resize(int32_t width, int32_t height, TextureFormat format);

  // Decodes PNG, JPEG or GIF bytes (the first frame) and replaces size and
  // contents. Damaged or oversized pictures raise ArgumentException and leave
  // the texture as it was.
  void LoadImage(std::span<const uint8_t> data);
  std::vector<uint8_t> EncodeToPNG() const;

 private:
  Color32 Store(Color32 c) const;
  TextureFormat format_;
};

}  // namespace engine

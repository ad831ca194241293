/*
 * Stores the pixels of CPU-side textures and render targets, and does their sampling, format
 * reduction, block access and picture loading. The storage is RGBA8 whatever the declared format:
 * Texture2D passes each colour it writes through Store, which cuts it down to what the format can
 * hold, so reads need no conversion. Sizes are checked before storage is replaced, so a refused
 * size leaves an existing texture intact. RenderTexture adds depth and stencil planes. Its stencil
 * can exist as a mere rectangle description until materialiseStencil writes it out, and
 * stencilIsRect_ tells which of the two forms is current.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/image/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sampler.h"
#include "engine/sys/Exception.h"

namespace engine {

namespace {
// Relaxed ordering is enough because the number is only a tally: no other memory is published
// through it.
std::atomic<int64_t> liveTextures{0};
}  // namespace

// Counted once the storage exists: a size the constructor refuses leaves
// no texture to count.
Texture::Texture(int32_t width, int32_t height) {
  Reallocate(width, height);
  liveTextures.fetch_add(1, std::memory_order_relaxed);
}

Texture::~Texture() { liveTextures.fetch_sub(1, std::memory_order_relaxed); }

int64_t Texture::LiveCount() { return liveTextures.load(std::memory_order_relaxed); }

void Texture::CheckSize(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) {
    throw sys::ArgumentException(sys::String("Texture size " + std::to_string(width) + "x" +
                                             std::to_string(height) + " is outside 1.." +
                                             std::to_string(kMaxTextureSize) + "."));
  }
}

// The new buffer is allocated before any member changes, so a refused size or a failed allocation
// leaves pixels, width and height matching each other.
void Texture::Reallocate(int32_t width, int32_t height) {
  CheckSize(width, height);
  std::vector<Color32> fresh(static_cast<size_t>(width) * static_cast<size_t>(height));
  pixels_.swap(fresh);
  width_ = width;
  height_ = height;
}

Color32 Texture::SampleNearest(float u, float v) const {
  const SamplerView s = MakeSampler(*this);
  return s.Nearest(u, v);
}

Color32 Texture::SampleBilinear(float u, float v) const {
  const SamplerView s = MakeSampler(*this);
  return s.Bilinear(u, v);
}

Color Texture::GetPixelBilinear(float u, float v) const {
  // Float weights, so that the result does not lose the 8-bit steps of the
  // fixed-point raster sampler.
  const SamplerView s = MakeSampler(*this);
  // The half texel shift puts texel centres on whole numbers: with width 4, u = 0.375 gives fx =
  // 1.0, so x0 = 1 and tx = 0, and texel 1 comes back unmixed.
  const float fx = u * static_cast<float>(width_) - 0.5f;
  const float fy = v * static_cast<float>(height_) - 0.5f;
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  // For an infinite coordinate the subtraction would give NaN and spoil every channel; weight 0
  // takes the texel at x0 alone.
  const float tx = std::isfinite(fx) ? fx - x0f : 0.0f;
  const float ty = std::isfinite(fy) ? fy - y0f : 0.0f;
  const int32_t x0 = SaturatingFloor(fx), y0 = SaturatingFloor(fy);
  const Color32 c00 = s.Fetch(x0, y0), c10 = s.Fetch(x0 + 1, y0);
  const Color32 c01 = s.Fetch(x0, y0 + 1), c11 = s.Fetch(x0 + 1, y0 + 1);
  // The bytes promote to int, so b - a may be negative: a = 200, b = 100, tx = 0.25 gives 175.
  // Dividing by 255 comes last and brings the result to 0..1.
  auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return (top + (bottom - top) * ty) / 255.0f;
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
          mix(c00.b, c10.b, c01.b, c11.b), mix(c00.a, c10.a, c01.a, c11.a)};
}

// ---------------------------------------------------------------------------

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool)
    : Texture(width, height), format_(format) {
  // Cleared pixels go through Store as well, so their value depends on the format: RGB24 and
  // RGB565 start as opaque black, Alpha8 as white with alpha 0.
  const Color32 initial = Store(Color32(0, 0, 0, 0));
  std::fill(pixels_.begin(), pixels_.end(), initial);
}

// Reduces a colour to the format's precision and widens it back to 8 bits. Storing an already
// stored colour changes nothing, so copying pixels out and back in loses nothing more. Formats
// without a case pass unchanged.
Color32 Texture2D::Store(Color32 c) const {
  switch (format_) {
    case TextureFormat::RGB24:
      c.a = 255;
      break;
    case TextureFormat::RGB565:
      // Keeps the top 5 bits and rescales them to 0..255 with rounding: 100 becomes 12, then (12 *
      // 255 + 15) / 31 = 99. Full 255 stays 255, which a plain shift back would turn into 248.
      c.r = static_cast<uint8_t>(((c.r >> 3) * 255 + 15) / 31);
      c.g = static_cast<uint8_t>(((c.g >> 2) * 255 + 31) / 63);
      c.b = static_cast<uint8_t>(((c.b >> 3) * 255 + 15) / 31);
      c.a = 255;
      break;
    case TextureFormat::ARGB4444:
      // Multiplying by 17 repeats the 4 bits in both halves of the byte: 100 becomes 6, then 102,
      // and 15 becomes 255.
      c.r = static_cast<uint8_t>((c.r >> 4) * 17);
      c.g = static_cast<uint8_t>((c.g >> 4) * 17);
      c.b = static_cast<uint8_t>((c.b >> 4) * 17);
      c.a = static_cast<uint8_t>((c.a >> 4) * 17);
      break;
    case TextureFormat::Alpha8:
      c.r = c.g = c.b = 255;
      break;
    default:
      break;
  }
  return c;
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
  return ToColor(MakeSampler(*this).Fetch(x, y));
}

void Texture2D::SetPixel(int32_t x, int32_t y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = Store(ToColor32(c));
}

namespace {
// The far edges are summed in 64 bits, since x + w near the int32_t limit would overflow and could
// pass the test. An empty block is accepted, even one starting exactly at the right or top edge.
void CheckBlock(const Texture& t, int32_t x, int32_t y, int32_t w, int32_t h) {
  const int64_t right = static_cast<int64_t>(x) + w, top = static_cast<int64_t>(y) + h;
  if (x < 0 || y < 0 || w < 0 || h < 0 || right > t.GetWidth() || top > t.GetHeight()) {
    throw sys::ArgumentException(sys::String(
        "Block (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) +
        ", " + std::to_string(h) + ") is outside the texture of " +
        std::to_string(t.GetWidth()) + "x" + std::to_string(t.GetHeight()) + "."));
  }
}
}  // namespace

std::vector<Color> Texture2D::GetPixels(int32_t x, int32_t y, int32_t w, int32_t h) const {
  CheckBlock(*this, x, y, w, h);
  std::vector<Color> out(static_cast<size_t>(w) * h);
  for (int32_t r = 0; r < h; ++r) {
    const Color32* row = pixels_.data() + static_cast<size_t>(y + r) * width_ + x;
    for (int32_t c = 0; c < w; ++c) out[static_cast<size_t>(r) * w + c] = ToColor(row[c]);
  }
  return out;
}

void Texture2D::SetPixels(int32_t x, int32_t y, int32_t w, int32_t h,
                          std::span<const Color> colors) {
  CheckBlock(*this, x, y, w, h);
  // Checked before the first write, so a wrong length leaves the pixels untouched.
  if (colors.size() != static_cast<size_t>(w) * h) {
    throw sys::ArgumentException(sys::String("SetPixels: " + std::to_string(colors.size()) +
                                             " colours for a block of " + std::to_string(w) +
                                             "x" + std::to_string(h) + "."));
  }
  for (int32_t r = 0; r < h; ++r) {
    Color32* row = pixels_.data() + static_cast<size_t>(y + r) * width_ + x;
    for (int32_t c = 0; c < w; ++c) row[c] = Store(ToColor32(colors[static_cast<size_t>(r) * w + c]));
  }
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
  if (colors.size() != pixels_.size()) {
    throw sys::ArgumentException(sys::String("SetPixels32: " + std::to_string(colors.size()) +
                                             " colours for " + std::to_string(pixels_.size()) +
                                             " pixels."));
  }
  // Formats that keep every channel store the colours as they are.
  const bool keepsAll = format_ != TextureFormat::RGB24 && format_ != TextureFormat::RGB565 &&
                        format_ != TextureFormat::ARGB4444 && format_ != TextureFormat::Alpha8;
  // The formats tested here must match the cases of Store: a format added there but not here would
  // be copied in unreduced.
  if (keepsAll) {
    std::copy(colors.begin(), colors.end(), pixels_.begin());
    return;
  }
  for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Store(colors[i]);
}

void Texture2D::Resize(int32_t width, int32_t height) { Resize(width, height, format_); }

void Texture2D::Resize(int32_t width, int32_t height, TextureFormat format) {
  // Order matters: Reallocate may throw, so the format changes only after it succeeds, and Store
  // reads format_, so the fill must follow the assignment.
  Reallocate(width, height);
  format_ = format;
  const Color32 initial = Store(Color32(0, 0, 0, 0));
  std::fill(pixels_.begin(), pixels_.end(), initial);
}

// Texels and the codecs' RGBA8 bytes share one layout.
static_assert(sizeof(Color32) == 4 && alignof(Color32) == 1);

void Texture2D::LoadImage(std::span<const uint8_t> data) {
  // Raises before anything changes.
  const DecodedImage img = DecodeImage(data, kMaxTextureSize, RowOrder::BottomFirst);
  // Allocated before the members change, so running out of memory also keeps the old picture.
  std::vector<Color32> fresh(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
  std::memcpy(fresh.data(), img.rgba.data(), img.rgba.size());
  pixels_.swap(fresh);
  width_ = img.width;
  height_ = img.height;
  // The texture keeps its format and the picture is fitted to it: loading one with transparency
  // into RGB24 makes it opaque.
  for (Color32& c : pixels_) c = Store(c);
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  return EncodePng(ImageView{reinterpret_cast<const uint8_t*>(pixels_.data()), width_, height_,
                             width_ * 4, RowOrder::BottomFirst});
}

// ---------------------------------------------------------------------------

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits,
                             RenderTextureFormat format)
    : Texture(std::min(width, kMaxTextureSize), std::min(height, kMaxTextureSize)),
      format_(format),
      depthBits_(depthBits) {
  // The base constructor has already cut larger sizes to kMaxTextureSize, so 5000x100 becomes
  // 4096x100, while sizes below 1 still raise. A throw here destroys the finished base, which
  // takes the texture off the live count again.
  if (depthBits != 0 && depthBits != 16 && depthBits != 24 && depthBits != 32) {
    throw sys::ArgumentException(
        sys::String("Depth buffer of " + std::to_string(depthBits) + " bits is not supported."));
  }
  filter_ = FilterMode::Bilinear;
  wrap_ = TextureWrapMode::Clamp;
  const size_t n = pixels_.size();
  if (depthBits > 0) {
    // The depth plane is kDepthPad elements longer than the pixel count, so its size must not be
    // used as the number of pixels.
    depth_.assign(n + kDepthPad, kFarDepth);
    depthRecord_ = DepthRecord{};
  }
  // With 0 or 16 depth bits the stencil stays empty, which is how SetStencilRect recognises a
  // target without one.
  if (depthBits >= 24) stencil_.assign(n, 0);
}

// Replaces the whole stencil content by a description, without touching the bytes. Until
// materialiseStencil runs, stencil_ holds outdated values.
void RenderTexture::SetStencilRect(const StencilRect& r) {
  if (stencil_.empty()) return;
  stencilRect_ = r;
  stencilRect_.x0 = std::clamp(r.x0, 0, width_);
  stencilRect_.x1 = std::clamp(r.x1, 0, width_);
  stencilRect_.y0 = std::clamp(r.y0, 0, height_);
  stencilRect_.y1 = std::clamp(r.y1, 0, height_);
  // A rectangle that is empty after clamping, or no different from its surroundings, is reduced to
  // one form: no area and a single value everywhere.
  if (stencilRect_.Empty() || stencilRect_.inside == stencilRect_.outside) {
    stencilRect_ = {0, 0, 0, 0, r.outside, r.outside};
  }
  stencilIsRect_ = true;
}

// Turns the description into bytes, once; further calls return at once until a new rectangle is
// set. It is const yet changes the stencil members, because only the representation changes, not
// the content.
void RenderTexture::materialiseStencil() const {
  if (!stencilIsRect_) return;
  stencilIsRect_ = false;
  const StencilRect& r = stencilRect_;
  std::fill(stencil_.begin(), stencil_.end(), r.outside);
  const size_t w = static_cast<size_t>(width_);
  for (int32_t y = r.y0; y < r.y1; ++y) {
    // The clamping in SetStencilRect keeps this run inside its row. With width 8, x0 = 3, x1 = 6
    // and y = 2, it fills 3 bytes from offset 19.
    std::fill_n(stencil_.begin() + static_cast<ptrdiff_t>(y * w + static_cast<size_t>(r.x0)), r.x1 - r.x0, r.inside);
  }
}

}  // namespace engine

#pragma once
// A render target usable as a texture: an RGBA8 colour buffer, an optional
// float depth buffer and, with 24 or more depth bits, an 8-bit stencil.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// The value a cleared depth buffer holds: farther than anything drawn.
inline constexpr float kFarDepth = std::numeric_limits<float>::infinity();

// Engine render-texture format numbers.
enum class RenderTextureFormat : int32_t { ARGB32 = 0, RGB565 = 4, ARGB4444 = 5 };

class RenderTexture final : public Texture {
 public:
  // depthBits: 0 (no depth buffer), 16 (depth only) or 24/32 (depth and an
  // 8-bit stencil). Sizes above kMaxTextureSize are reduced to it, as a device
  // gives the largest target it can; sizes below 1 raise ArgumentException.
  // Every format keeps 8 bits per channel; the format is reported as given.
  RenderTexture(int32_t width, int32_t height, int32_t depthBits,
                RenderTextureFormat format = RenderTextureFormat::ARGB32);

  bool IsRenderTexture() const override { return true; }
  RenderTextureFormat GetFormat() const { return format_; }
  int32_t GetDepthBits() const { return depthBits_; }
  bool HasDepth() const { return !depth_.empty(); }
  bool HasStencil() const { return !stencil_.empty(); }
  // Releases nothing the software device must keep; present for callers.
  void Release() {}

  // Depth and stencil, bottom row first like the colour buffer. The stencil
  // buffer is written out from its rectangle form (below) when it is asked
  // for, so callers always read the values drawing left.
  float* DepthData() { return depth_.empty() ? nullptr : depth_.data() + kDepthPad; }
  const float* DepthData() const { return depth_.empty() ? nullptr : depth_.data() + kDepthPad; }
  uint8_t* StencilData() {
    materialiseStencil();
    return stencil_.data();
  }
  const uint8_t* StencilData() const {
    materialiseStencil();
    return stencil_.data();
  }

  // The stencil in rectangle form: `outside` everywhere but pixels
  // x0 <= x < x1, y0 <= y < y1, which hold `inside` (no pixel when the
  // rectangle is empty). While the stencil has this form the buffer is not
  // kept up to date: the render device tests and writes such a stencil
  // itself, so that a clip rectangle costs no pass over the whole buffer.
  struct StencilRect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    uint8_t inside = 0, outside = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
  };
  // The render device's record of the depth buffer since its last clear
  // (Clear, or a quad of one depth over the whole target): every depth
  // outside the rectangle x0 <= x < x1, y0 <= y < y1 of pixels written since
  // (none when it is empty) is `value`. The device widens it for every depth
  // write it makes; code that writes DepthData() itself calls
  // ForgetDepthRecord.
  // `nearest` bounds the depths inside the rectangle from below (minus
  // infinity when nothing is known of them).
  struct DepthRecord {
    float value = kFarDepth;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float nearest = -std::numeric_limits<float>::infinity();
    bool Uniform() const { return x0 >= x1 || y0 >= y1; }
    // No depth of the buffer is below this (minus infinity: unknown).
    float Floor() const {
      if (Uniform()) return value == value ? value : -std::numeric_limits<float>::infinity();
      return value < nearest ? value : nearest;
    }
  };
  const std::optional<DepthRecord>& GetDepthRecord() const { return depthRecord_; }
  void SetDepthRecord(const DepthRecord& r) { depthRecord_ = r; }
  void ForgetDepthRecord() { depthRecord_.reset(); }
  // The value of every depth, when the record knows one.
  std::optional<float> GetUniformDepth() const {
    if (depthRecord_ && depthRecord_->Uniform()) return depthRecord_->value;
    return std::nullopt;
  }

  // The rectangle form, or null when only the buffer holds the stencil.
  const StencilRect* GetStencilRect() const { return stencilIsRect_ ? &stencilRect_ : nullptr; }
  // The stencil becomes r (cut to the target); the buffer's contents are
  // dropped. Nothing happens without a stencil.
  void SetStencilRect(const StencilRect& r);

 private:
  // Writes the rectangle form into the buffer, which holds the stencil from
  // then on. Called by the render device before drawing in parallel bands,
  // so the bands only read the flag.
  void materialiseStencil() const;

  // The depth buffer starts part-way into a page, so that the depth and the
  // colour of one pixel never share an address modulo 4096 (the processor
  // would take a depth load after a colour store for a dependency and stall).
  static constexpr size_t kDepthPad = 272;
  RenderTextureFormat format_;
  int32_t depthBits_;
  std::vector<float> depth_;
  mutable std::vector<uint8_t> stencil_;
  mutable bool stencilIsRect_ = false;
  std::optional<DepthRecord> depthRecord_;
  StencilRect stencilRect_;
};

}  // namespace engine

#pragma once
// The fragment stage of the render device: the colours of a row of pixels
// (vertex colour, texture sampling, the texture programs), then the alpha
// test, the stencil and depth tests and writes, the colour mask and blending
// into the target. Internal to the render device.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/render/RenderTypes.h"
#include "engine/render/Sampler.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/Span.h"

namespace engine {
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::detail {

// The active material pass as the fragment stage reads it.
struct Pass {
  RenderState rs;
  std::shared_ptr<const Texture> texture;
  SamplerView sampler{};
  Color32 constant1{255, 255, 255, 255};
  uint8_t mixAlpha = 255;  // alpha of the second constant of BlendColor
  std::array<bool, 256> alphaOk{};
  bool alphaTest = false;
  bool standardAlpha = false;
};

// Fills the pass's alpha-test table and its standard-blend shortcut from its
// render state.
void PrepareTests(Pass& p);

// Shades rows into one target with one pass. `scratch` holds at least a row
// of the target.
class FragmentStage {
 public:
  FragmentStage(const Pass& pass, RenderTexture& target, Color32* scratch)
      : pass_(pass), target_(target), scratch_(scratch) {}

  // Pixels x0 .. x0 + n - 1 of row y, which lie inside the target.
  void ShadeSpan(int32_t y, int32_t x0, int32_t n, const Span& s) const;

 private:
  bool fastSpan(int32_t y, int32_t x0, int32_t n, const Span& s) const;

  const Pass& pass_;
  RenderTexture& target_;
  Color32* scratch_;
};

}  // namespace engine::detail

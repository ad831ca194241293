/*
 * Blurs a render target on the CPU by repeated four-tap averaging, and compiles and looks up the
 * shader that goes with the effect. Apply reads from a private copy of the picture and writes into
 * the target itself, then refreshes the copy, so no pixel is averaged from neighbours already
 * blurred in the same iteration.
 */
#include "engine/render/BlurEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace engine {

std::shared_ptr<Shader> BlurEffect::InstallShader() {
  // A textured pass without blending: the effect's copy of the target.
  return Shader::Compile(std::string_view(
      "Shader \"Hidden/BlurEffectConeTap\" {\n"
      "Properties {\n"
      "_MainTex (\"Base (RGB)\", 2D)  = \"white\" {}\n"
      "}\n"
      "SubShader {\n"
      "Tags {\"Queue\"=\"Transparent\" \"IgnoreProjector\"=\"True\" \"RenderType\"=\"Transparent\"}\n"
      "Pass {\n"
      "Lighting Off ZTest Always ZWrite Off Cull Off\n"
      "SetTexture [_MainTex] { combine texture }\n"
      "}\n"
      "}\n"
      "}\n"));
}

std::shared_ptr<Shader> BlurEffect::FindShader() { return Shader::Find(sys::String(SHADER_NAME)); }

void BlurEffect::Apply(RenderTexture& target) const {
  if (!enabled_) return;
  const int32_t w = target.GetWidth(), h = target.GetHeight();
  if (w <= 0 || h <= 0) return;
  Color32* pixels = target.MutableData();
  std::vector<Color32> source(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t it = 0; it < iterations_; ++it) {
    // The offset is rounded to whole pixels: with 3 iterations and a spread of 0.6, the values
    // 1.0, 1.6 and 2.2 give d = 1, 2 and 2.
    const auto d = static_cast<int32_t>(std::lround(1.0f + static_cast<float>(it) * blurSpread_));
    auto at = [&](int32_t x, int32_t y) -> const Color32& {
      x = std::clamp(x, 0, w - 1);
      y = std::clamp(y, 0, h - 1);
      return source[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    };
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        const Color32 taps[4] = {at(x - d, y - d), at(x + d, y - d), at(x - d, y + d), at(x + d, y + d)};
        int32_t r = 0, g = 0, b = 0, a = 0;
        for (const Color32& t : taps) {
          r += t.r;
          g += t.g;
          b += t.b;
          a += t.a;
        }
        // Adding 2 before the division rounds the mean to nearest: a sum of 6 gives 2, not 1. Four
        // bytes sum to at most 1020, so the result stays within 255.
        pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
            Color32(static_cast<uint8_t>((r + 2) / 4), static_cast<uint8_t>((g + 2) / 4),
                    static_cast<uint8_t>((b + 2) / 4), static_cast<uint8_t>((a + 2) / 4));
      }
    }
    source.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h));
  }
}

}  // namespace engine

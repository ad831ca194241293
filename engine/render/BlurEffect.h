#pragma once
// The cone-tap blur image effect of a camera: after the camera has rendered,
// each iteration replaces every pixel of the target by the mean of the four
// pixels at (x +/- d, y +/- d), with d = 1 + iteration x spread (edge pixels
// repeat). It needs the engine shader "Hidden/BlurEffectConeTap", one of the
// device's built-in shaders. UI thread only.

#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture;
class Shader;

class BlurEffect {
 public:
  static constexpr const char16_t* SHADER_NAME = u"Hidden/BlurEffectConeTap";

  // Registers the built-in shader (the device does at its creation).
  static std::shared_ptr<Shader> InstallShader();
  // The shader, or null when it is not registered.
  static std::shared_ptr<Shader> FindShader();

  explicit BlurEffect(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

  int32_t GetIterations() const { return iterations_; }
  void SetIterations(int32_t iterations) { iterations_ = iterations; }
  float GetBlurSpread() const { return blurSpread_; }
  void SetBlurSpread(float spread) { blurSpread_ = spread; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }

  // Blurs the target in place; nothing while disabled.
  void Apply(RenderTexture& target) const;

 private:
  std::shared_ptr<Shader> shader_;
  int32_t iterations_ = 3;
  float blurSpread_ = 0.6f;
  bool enabled_ = true;
};

}  // namespace engine

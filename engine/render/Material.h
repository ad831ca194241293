#pragma once
// A material: a shader, its main texture and named properties.

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/render/RenderTypes.h"
#include "engine/sys/String.h"

namespace engine {

class Shader;
class Texture;

class Material {
 public:
  // Raises ArgumentNullException without a shader.
  explicit Material(std::shared_ptr<const Shader> shader);
  // Copy of another material: same shader, texture and properties.
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
  void SetMainTexture(std::shared_ptr<const Texture> t) { mainTexture_ = std::move(t); }
  const std::shared_ptr<const Texture>& GetMainTexture() const { return mainTexture_; }
  int32_t GetRenderQueue() const;

  void SetFloat(const sys::String& name, float v) { Set(name, v); }
  void SetInt(const sys::String& name, int32_t v) { Set(name, v); }
  void SetColor(const sys::String& name, const Color& v) { Set(name, v); }
  void SetVector(const sys::String& name, const Vector4& v) { Set(name, v); }
  void SetMatrix(const sys::String& name, const Matrix4x4& v) { Set(name, v); }
  // "_MainTex" sets the main texture.
  void SetTexture(const sys::String& name, std::shared_ptr<const Texture> t);

  // Values: what was set, else the shader's declared default (colour white,
  // float 0 when the shader declares nothing). An int property reads as float.
  float GetFloat(std::string_view name) const;
  int32_t GetInt(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Matrix4x4 GetMatrix(std::string_view name) const;
  std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  // Activates the pass for immediate drawing on RenderDevice::Instance().
  bool SetPass(int32_t pass) const;

 private:
  using Value = std::variant<float, int32_t, Color, Vector4, Matrix4x4, std::shared_ptr<const Texture>>;
  template <class T>
  void Set(const sys::String& name, T v);

  std::shared_ptr<const Shader> shader_;
  std::shared_ptr<const Texture> mainTexture_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine

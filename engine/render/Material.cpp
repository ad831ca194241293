/*
 * Stores property values by name and answers typed reads, falling back from the stored value to
 * the shader's declaration and then to a constant. Writes go through one template into a variant
 * map keyed by UTF-8 text, while the main texture lives in a field of its own, to which SetTexture
 * and GetTexture divert its name.
 */
#include "engine/render/Material.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"

namespace engine {

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {
  if (!shader_) throw sys::ArgumentNullException(sys::String("shader"));
}

int32_t Material::GetRenderQueue() const { return shader_->GetRenderQueue(); }

template <class T>
void Material::Set(const sys::String& name, T v) {
  if (name.IsNull()) throw sys::ArgumentNullException(sys::String("name"));
  // The new value replaces the old one together with its type: after SetInt, a name that held a
  // colour reads as the declared or white colour again.
  values_[name.ToUtf8()] = std::move(v);
}

void Material::SetTexture(const sys::String& name, std::shared_ptr<const Texture> t) {
  if (name.IsNull()) throw sys::ArgumentNullException(sys::String("name"));
  if (name == "_MainTex") {
    mainTexture_ = std::move(t);
    return;
  }
  values_[name.ToUtf8()] = std::move(t);
}

float Material::GetFloat(std::string_view name) const {
  auto it = values_.find(name);
  if (it != values_.end()) {
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int32_t>(&it->second)) return static_cast<float>(*i);
  }
  const ShaderProperty* p = shader_->FindProperty(name);
  // Only a Range declaration supplies a number; a name declared as another kind reads 0.
  return p && p->kind == ShaderProperty::Kind::Range ? p->defaultValue : 0.0f;
}

int32_t Material::GetInt(std::string_view name) const {
  auto it = values_.find(name);
  if (it != values_.end()) {
    if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
    if (auto* f = std::get_if<float>(&it->second)) return static_cast<int32_t>(*f);
  }
  // Reached when no number is stored. The cast cuts the declared default towards zero, so 0.8
  // reads as 0.
  return static_cast<int32_t>(GetFloat(name));
}

Color Material::GetColor(std::string_view name) const {
  auto it = values_.find(name);
  if (it != values_.end()) {
    if (auto* c = std::get_if<Color>(&it->second)) return *c;
    if (auto* v = std::get_if<Vector4>(&it->second)) return {v->x, v->y, v->z, v->w};
  }
  const ShaderProperty* p = shader_->FindProperty(name);
  return p && p->kind == ShaderProperty::Kind::Color ? p->defaultColor : Color(1, 1, 1, 1);
}

Vector4 Material::GetVector(std::string_view name) const {
  auto it = values_.find(name);
  if (it != values_.end()) {
    if (auto* v = std::get_if<Vector4>(&it->second)) return *v;
  }
  // GetColor covers the remaining cases, so a vector that was neither set nor declared reads as
  // four ones, not zeros.
  const Color c = GetColor(name);
  return {c.r, c.g, c.b, c.a};
}

Matrix4x4 Material::GetMatrix(std::string_view name) const {
  auto it = values_.find(name);
  if (it != values_.end()) {
    if (auto* m = std::get_if<Matrix4x4>(&it->second)) return *m;
  }
  return Matrix4x4::Identity();
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view name) const {
  if (name == "_MainTex") return mainTexture_;
  auto it = values_.find(name);
  if (it != values_.end()) {
    if (auto* t = std::get_if<std::shared_ptr<const Texture>>(&it->second)) return *t;
  }
  return nullptr;
}

// A main texture that was set does not count by itself, since it is kept outside values_.
bool Material::HasProperty(std::string_view name) const {
  return values_.count(name) > 0 || shader_->FindProperty(name) != nullptr;
}

bool Material::SetPass(int32_t pass) const { return RenderDevice::Instance().SetPass(*this, pass); }

}  // namespace engine

namespace engine {
// The template body is visible only in this file, so the types used by the header's inline setters
// are instantiated here. A setter for a further type needs its own line, or linking fails.
template void Material::Set<float>(const sys::String&, float);
template void Material::Set<int32_t>(const sys::String&, int32_t);
template void Material::Set<Color>(const sys::String&, Color);
template void Material::Set<Vector4>(const sys::String&, Vector4);
template void Material::Set<Matrix4x4>(const sys::String&, Matrix4x4);
}  // namespace engine

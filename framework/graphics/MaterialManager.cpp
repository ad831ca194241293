/*
 * Finds or builds a Material in two steps: the image picks an inner map, then a string key picks
 * the material in it. For drawing state, the ShaderBuilder derives the shader name and the key
 * helpers append tint and queue; for a caller's shader, the key spells out the property values; a
 * forced material lends its own key. A hit only resets the idle counter, so whatever is set on a
 * material when it is built must show in its key. Shaders are shared between images by name
 * through ShaderManager. RemoveInvalidMaterials ages the entries that requests keep fresh.
 */
#include "framework/graphics/MaterialManager.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/LabelCache.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/ShaderManager.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

namespace {

std::unique_ptr<MaterialManager>& Instance() {
  // The manager holds images, so the image registry is made before it and
  // therefore destroyed after it at exit.
  [[maybe_unused]] static const bool registryFirst = (Image::All(), true);
  static std::unique_ptr<MaterialManager> instance;
  return instance;
}

String ColorText(const engine::Color& c) {
  return JString::ValueOf(c.r) + u"," + JString::ValueOf(c.g) + u"," + JString::ValueOf(c.b) + u"," +
         JString::ValueOf(c.a);
}

// Gives the key text of a property value. Textures are told apart by address, images by their
// ToString. Monostate, a null texture and a null image all give empty text, in step with IsNone,
// which keeps all three from being set.
String ValueText(const MaterialManager::Value& v) {
  struct Visitor {
    String operator()(std::monostate) const { return String(u""); }
    String operator()(int32_t i) const { return JString::ValueOf(i); }
    String operator()(float f) const { return JString::ValueOf(f); }
    String operator()(const engine::Color& c) const { return String(u"RGBA(") + ColorText(c) + u")"; }
    String operator()(const engine::Vector4& q) const {
      return String(u"(") + JString::ValueOf(q.x) + u"," + JString::ValueOf(q.y) + u"," + JString::ValueOf(q.z) +
             u"," + JString::ValueOf(q.w) + u")";
    }
    String operator()(const engine::Matrix4x4& m) const {
      String text(u"M");
      for (float f : m.m) text = text + u" " + JString::ValueOf(f);
      return text;
    }
    String operator()(const std::shared_ptr<const engine::Texture>& t) const {
      return t ? String(u"Texture@") + JString::ValueOf(static_cast<int64_t>(reinterpret_cast<uintptr_t>(t.get())))
               : String(u"");
    }
    String operator()(const std::shared_ptr<Image>& i) const { return i ? i->ToString() : String(u""); }
  };
  return std::visit(Visitor{}, v);
}

bool IsNone(const MaterialManager::Value& v) {
  if (std::holds_alternative<std::monostate>(v)) return true;
  if (const auto* t = std::get_if<std::shared_ptr<const engine::Texture>>(&v)) return *t == nullptr;
  if (const auto* i = std::get_if<std::shared_ptr<Image>>(&v)) return *i == nullptr;
  return false;
}

}  // namespace

MaterialManager& MaterialManager::GetInstance() {
  auto& instance = Instance();
  if (!instance) {
    instance = std::make_unique<MaterialManager>();
    // Requests without an image are filed under this one, so the map gets no null key and
    // RemoveInvalidMaterials can dereference its keys.
    instance->empty_ = std::make_shared<Image>();
  }
  return *instance;
}

void MaterialManager::ResetForTest() {
  Instance().reset();
  LabelCache::Shared().Clear();
}

// Creates an empty inner map on the first request. References to it stay valid while other images
// are added, because std::map does not move its nodes.
MaterialManager::Inner& MaterialManager::innerFor(const std::shared_ptr<Image>& image) {
  return materlas_[image ? image : empty_];
}

// The text is built once per name and colour. The returned reference points into a map node, so it
// survives later insertions and can be passed on to queueKey.
const String& MaterialManager::blendKey(const String& name, const engine::Color& color) {
  auto& byColor = blendNameCache_[name];
  const std::array<float, 4> c{color.r, color.g, color.b, color.a};
  auto it = byColor.find(c);
  if (it == byColor.end()) it = byColor.emplace(c, name + u":" + ColorText(color)).first;
  return it->second;
}

const String& MaterialManager::queueKey(const String& key, int32_t queue) {
  auto& byQueue = queueNameCache_[key];
  auto it = byQueue.find(queue);
  if (it == byQueue.end()) {
    // A positive offset needs its plus added, a negative one brings its own minus: 3 gives ",q+3"
    // and -2 gives ",q-2".
    it = byQueue.emplace(queue, key + u",q" + (queue > 0 ? u"+" : u"") + JString::ValueOf(queue)).first;
  }
  return it->second;
}

std::shared_ptr<Material> MaterialManager::GetMaterial(Graphics& g, const std::shared_ptr<Image>& image, float alpha,
                                                       bool clipRegion, int32_t opaTransOrder, bool clearDepth,
                                                       bool clearColor, bool clearStencil) {
  return GetMaterial(g, image, {}, alpha, clipRegion, opaTransOrder, clearDepth, clearColor, clearStencil);
}

std::shared_ptr<Material> MaterialManager::GetMaterial(Graphics& g, const std::shared_ptr<Image>& image,
                                                       std::span<const engine::Color> colors, float alpha,
                                                       bool clipRegion, int32_t opaTransOrder, bool clearDepth,
                                                       bool clearColor, bool clearStencil) {
  const bool setClip = clipRegion || g.IsSetFigureClip();
  // The builder has to keep this state until ToShader and untiColor are read below, so no other
  // Init may come in between.
  builder_.Init(g, image.get(), colors, alpha, setClip, opaTransOrder, clearDepth, clearColor, clearStencil);
  const String& name = builder_.GetName();
  Inner& inner = innerFor(image);
  const bool tinted = !setClip && g.GetBlendMode() == Graphics::BLEND_COLOR;
  const String* key = &name;
  if (tinted) key = &blendKey(name, g.GetBlendColorF());
  if (g.GetRenderQueue() != 0) key = &queueKey(*key, g.GetRenderQueue());
  if (auto it = inner.find(*key); it != inner.end()) {
    it->second->NotAccessFrame = 0;
    return it->second;
  }
  ShaderManager& shaders = ShaderManager::GetInstance();
  std::shared_ptr<engine::Shader> shader = shaders.Find(name);
  if (!shader) {
    shader = builder_.ToShader();
    shaders.Regist(shader);
  }
  auto material = std::make_shared<Material>(shader, image);
  inner[*key] = material;
  // Replaces the bare shader name set by the constructor, so that the forced-material overload
  // files its copies under the full key, tint and queue included.
  material->key_ = *key;
  material->UntiColor = builder_.untiColor;
  material->SetRenderQueueOffset(g.GetRenderQueue());
  if (tinted) {
    // The tint is split: alpha goes alone as _BlendAlpha, and the colour is sent with alpha 1.
    // Both are part of the key, so a hit needs no update.
    const engine::Color& c = g.GetBlendColorF();
    engine::Material& m = material->GetMaterial();
    m.SetFloat(u"_BlendAlpha", c.a);
    m.SetColor(u"_BlendColor", engine::Color(c.r, c.g, c.b, 1.0f));
  }
  material->NotAccessFrame = 0;
  return material;
}

// Alphas 1, 0.005, 0.5 give 0.5; 1, 0.005 give 0.005; 1, 0.995 give 1, as does an empty span.
float MaterialManager::AlphaOf(std::span<const engine::Color> colors) {
  bool haveLow = false;
  float low = 1.0f;
  for (const engine::Color& c : colors) {
    if (c.a >= 0.01f && c.a < 0.99f) return c.a;
    if (c.a < 0.01f) {
      low = c.a;
      haveLow = true;
    }
  }
  return haveLow ? low : 1.0f;
}

std::shared_ptr<Material> MaterialManager::GetMaterial(Graphics& g, const std::shared_ptr<Image>& image,
                                                       std::span<const engine::Color> colors, bool clipRegion) {
  return GetMaterial(g, image, colors, AlphaOf(colors), clipRegion, -1, false, false, false);
}

std::shared_ptr<Material> MaterialManager::GetMaterial(Graphics& g, bool clearDepth, bool clearColor,
                                                       bool clearStencil) {
  return GetMaterial(g, nullptr, {}, 1.0f, false, -1, clearDepth, clearColor, clearStencil);
}

// The source's key is reused, so if the image already has a material under it, even the source
// itself, that one is returned and nothing is copied.
std::shared_ptr<Material> MaterialManager::GetMaterial(const Material& material, const std::shared_ptr<Image>& image) {
  Inner& inner = innerFor(image);
  if (auto it = inner.find(material.GetKey()); it != inner.end()) {
    it->second->NotAccessFrame = 0;
    return it->second;
  }
  auto& source = const_cast<Material&>(material).GetMaterial();
  auto copy = std::make_shared<Material>(source, image);
  copy->key_ = material.GetKey();
  copy->SetRenderQueueOffset(material.RenderQueueOffset());
  inner[material.GetKey()] = copy;
  return copy;
}

std::shared_ptr<Material> MaterialManager::GetMaterial(const std::shared_ptr<engine::Shader>& shader,
                                                       const std::shared_ptr<Image>& image,
                                                       std::span<const Property> args) {
  String key = shader->GetName();
  // Order counts: a shader S with _A = 2 and _B = 3 gives "S:_A:2:_B:3", and the same pair the
  // other way round gives another key and another material.
  for (const Property& p : args) key = key + u":" + (p.name.IsNull() ? String(u"") : p.name) + u":" + ValueText(p.value);
  Inner& inner = innerFor(image);
  if (auto it = inner.find(key); it != inner.end()) {
    it->second->NotAccessFrame = 0;
    return it->second;
  }
  ShaderManager& shaders = ShaderManager::GetInstance();
  if (!shaders.Find(shader->GetName())) shaders.Regist(shader);
  auto material = std::make_shared<Material>(shader, image);
  material->key_ = key;
  inner[key] = material;
  engine::Material& m = material->GetMaterial();
  for (const Property& p : args) {
    // A null image must not reach the visitor, which calls GetTexture2D through the pointer.
    if (IsNone(p.value) || p.name.IsNull()) continue;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) {
            m.SetInt(p.name, v);
          } else if constexpr (std::is_same_v<T, float>) {
            m.SetFloat(p.name, v);
          } else if constexpr (std::is_same_v<T, engine::Color>) {
            m.SetColor(p.name, v);
          } else if constexpr (std::is_same_v<T, engine::Vector4>) {
            m.SetVector(p.name, v);
          } else if constexpr (std::is_same_v<T, engine::Matrix4x4>) {
            m.SetMatrix(p.name, v);
          } else if constexpr (std::is_same_v<T, std::shared_ptr<const engine::Texture>>) {
            m.SetTexture(p.name, v);
          } else if constexpr (std::is_same_v<T, std::shared_ptr<Image>>) {
            m.SetTexture(p.name, v->GetTexture2D());
          }
        },
        p.value);
  }
  return material;
}

void MaterialManager::RemoveInvalidMaterials() {
  for (auto it = materlas_.begin(); it != materlas_.end();) {
    Inner& inner = it->second;
    if (it->first != empty_ && it->first->IsDisposed()) {
      // Disposing comes first because a caller may still hold the material; erasing the map entry
      // alone would then leave its engine material alive.
      for (auto& [key, material] : inner) material->Dispose();
      it = materlas_.erase(it);
      continue;
    }
    for (auto m = inner.begin(); m != inner.end(); ++m) {
      Material& material = *m->second;
      const int32_t count = ++material.NotAccessFrame;
      // The count includes this sweep: a material goes at 51, while one with UntiColor set stays
      // through 499 and goes at 500. Erasing invalidates m, so the loop cannot step on from here.
      if (count >= 51 && !(material.UntiColor && count <= 499)) {
        material.Dispose();
        inner.erase(m);
        break;  // one removal per image and sweep
      }
    }
    ++it;
  }
}

void MaterialManager::Clear() {
  for (auto& [image, inner] : materlas_) {
    for (auto& [key, material] : inner) material->Dispose();
  }
  // empty_ is kept, so requests without an image still have their map key after a clear.
  materlas_.clear();
  LabelCache::Shared().Clear();
}

// Uses find instead of innerFor, so that counting adds no empty inner map.
size_t MaterialManager::CountFor(const std::shared_ptr<Image>& image) const {
  auto it = materlas_.find(image ? image : empty_);
  return it == materlas_.end() ? 0 : it->second.size();
}

}  // namespace orvel

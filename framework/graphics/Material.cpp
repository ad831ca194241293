/*
 * Wraps one engine material, built on demand from the shader held here and dropped by Dispose. The
 * shader outlives that drop, so GetMaterial can build again. Key, hash and queue are first taken
 * at construction, and the manager may replace the key later.
 */
#include "framework/graphics/Material.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "framework/graphics/Image.h"

namespace orvel {

namespace {
int32_t HashOf(const engine::Shader& shader, const std::shared_ptr<Image>& image) {
  const String text = shader.GetName() + (image ? image->ToString() : String(u"null"));
  return static_cast<int32_t>(text.Hash());
}
}  // namespace

Material::Material(std::shared_ptr<const engine::Shader> shader, std::shared_ptr<Image> image)
    : shader_(std::move(shader)), image_(std::move(image)) {
  if (!shader_) throw sys::ArgumentNullException(u"shader");
  key_ = shader_->GetName();
  hashCode_ = HashOf(*shader_, image_);
  renderQueue_ = shader_->GetRenderQueue();
}

Material::Material(const engine::Material& material, std::shared_ptr<Image> image)
    : Material(material.GetShader(), std::move(image)) {
  material_ = std::make_unique<engine::Material>(material);
  if (image_) material_->SetMainTexture(image_->GetTexture2D());
}

// Defined here because unique_ptr needs the complete engine::Material to delete it, and the header
// only declares that class.
Material::~Material() = default;

engine::Material& Material::GetMaterial() {
  if (!material_) material_ = std::make_unique<engine::Material>(shader_);
  if (image_) material_->SetMainTexture(image_->GetTexture2D());
  isDisposed_ = false;
  return *material_;
}

bool Material::SetPass(int32_t /*pass*/) { return GetMaterial().SetPass(0); }

void Material::Dispose() {
  material_.reset();
  isDisposed_ = true;
}

// Starts from the shader's queue, not the current one, so calls do not add up: with a shader queue
// of 3000, offsets 5 and then 2 leave 3002.
void Material::SetRenderQueueOffset(int32_t offset) {
  renderQueueOffset_ = offset;
  renderQueue_ = shader_->GetRenderQueue() + offset;
}

}  // namespace orvel

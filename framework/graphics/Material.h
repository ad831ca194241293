#pragma once
// A material of the drawing layer: a generated shader, the texture of an
// image and a render queue. Quads drawn with the same Material object share
// one batch, so the material manager hands out one object per image and
// drawing state; identity is equality. The engine material behind it is
// made on first use and comes back after Dispose when it is used again.
// UI thread only.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace orvel {

class Image;

class Material : public sys::Object {
 public:
  Material(std::shared_ptr<const engine::Shader> shader, std::shared_ptr<Image> image);
  // A copy of an engine material for one image (its texture as main
  // texture when the image is not null).
  Material(const engine::Material& material, std::shared_ptr<Image> image);
  ~Material() override;

  const std::shared_ptr<const engine::Shader>& GetShader() const { return shader_; }
  const std::shared_ptr<Image>& GetImage() const { return image_; }
  // The engine material, made from the shader when there is none; sets the
  // image's texture as main texture every time and clears IsDisposed.
  engine::Material& GetMaterial();
  // Activates pass 0 for immediate drawing (every generated shader has one).
  bool SetPass(int32_t pass);
  // Destroys the engine material.
  void Dispose();

  const String& GetKey() const { return key_; }
  int32_t RenderQueueOffset() const { return renderQueueOffset_; }
  // Also recomputes the render queue from the shader's queue.
  void SetRenderQueueOffset(int32_t offset);
  int32_t RenderQueue() const { return renderQueue_; }
  bool IsDisposed() const { return isDisposed_; }
  int32_t GetHashCode() const override { return hashCode_; }

  // Sweeps since the material was last requested or drawn.
  int32_t NotAccessFrame = 0;
  // Every quad drawn with it is opaque white: its meshes carry no colours.
  bool UntiColor = false;

 private:
  friend class MaterialManager;

  std::shared_ptr<const engine::Shader> shader_;
  std::shared_ptr<Image> image_;
  std::unique_ptr<engine::Material> material_;
  int32_t hashCode_ = 0;
  String key_;
  int32_t renderQueueOffset_ = 0;
  int32_t renderQueue_ = 0;
  bool isDisposed_ = false;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace orvel

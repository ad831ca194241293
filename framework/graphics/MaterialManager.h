#pragma once
// Turns the drawing state of a context into a shared Material and caches it
// per image (no image: the shared empty image) and key. The key is the
// batching key of the drawing layer: the shader name, then ":" and the
// blend colour while BLEND_COLOR tints (not while a clip shape is written),
// then ",q" and the signed render-queue offset when it is not 0. The idle
// sweep (RemoveInvalidMaterials) drops the materials of disposed images
// and, one per image per sweep, a material unused for 51 sweeps (500 for an
// untinted one). Repeated requests build no strings. UI thread only; the
// state request shares one ShaderBuilder and is not re-entrant.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/graphics/ShaderBuilder.h"
#include "framework/runtime/lang/Base.h"

namespace engine {
class Shader;
class Texture;
}  // namespace engine

namespace orvel {

class Graphics;
class Image;
class Material;

class MaterialManager {
 public:
  // A named property value of a caller's own shader; none (monostate) is
  // skipped.
  using Value = std::variant<std::monostate, int32_t, float, engine::Color, engine::Vector4, engine::Matrix4x4,
                             std::shared_ptr<const engine::Texture>, std::shared_ptr<Image>>;
  struct Property {
    String name;
    Value value;
  };

  static MaterialManager& GetInstance();
  static void ResetForTest();

  std::shared_ptr<Material> GetMaterial(Graphics& g, const std::shared_ptr<Image>& image, float alpha,
                                        bool clipRegion, int32_t opaTransOrder, bool clearDepth, bool clearColor,
                                        bool clearStencil);
  std::shared_ptr<Material> GetMaterial(Graphics& g, const std::shared_ptr<Image>& image,
                                        std::span<const engine::Color> colors, float alpha, bool clipRegion,
                                        int32_t opaTransOrder, bool clearDepth, bool clearColor, bool clearStencil);
  // The alpha comes from the colours (AlphaOf); no order, no clears.
  std::shared_ptr<Material> GetMaterial(Graphics& g, const std::shared_ptr<Image>& image,
                                        std::span<const engine::Color> colors, bool clipRegion);
  // The material that clears the named buffers.
  std::shared_ptr<Material> GetMaterial(Graphics& g, bool clearDepth, bool clearColor, bool clearStencil);
  // The image's own copy of a forced material.
  std::shared_ptr<Material> GetMaterial(const Material& material, const std::shared_ptr<Image>& image);
  // A material of a caller's shader with properties.
  std::shared_ptr<Material> GetMaterial(const std::shared_ptr<engine::Shader>& shader,
                                        const std::shared_ptr<Image>& image, std::span<const Property> args);

  // The first colour alpha within 0.01..0.99 decides; else the last one
  // below 0.01; else 1.
  static float AlphaOf(std::span<const engine::Color> colors);

  void RemoveInvalidMaterials();
  // Disposes every material and empties the cache and the label cache.
  void Clear();
  // Materials cached for the image (null: the empty image).
  size_t CountFor(const std::shared_ptr<Image>& image) const;

 private:
  using Inner = std::map<String, std::shared_ptr<Material>>;
  Inner& innerFor(const std::shared_ptr<Image>& image);
  const String& blendKey(const String& name, const engine::Color& color);
  const String& queueKey(const String& key, int32_t queue);

  std::map<std::shared_ptr<Image>, Inner> materlas_;
  std::shared_ptr<Image> empty_;
  ShaderBuilder builder_;
  std::map<String, std::map<std::array<float, 4>, String>> blendNameCache_;
  std::map<String, std::map<int32_t, String>> queueNameCache_;
};

}  // namespace orvel

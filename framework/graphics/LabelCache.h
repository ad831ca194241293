#pragma once
// The rasterised labels of the frame context: a label's coverage image and
// the texture of its visible part, kept while its face, pixel size and text
// stay the same. Labels shown frame after frame then skip the rasteriser and
// the texture build; the colour rides on the quad's vertices, so a change of
// colour reuses the texture. A change of the visible part (a label moving
// under its clip) rebuilds the texture from the kept image.
//
// Bounded by entries and by texels; the least recently drawn label goes
// first. The material manager's clear drops every entry. UI thread only.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class FontAsset;
class Texture2D;
}  // namespace engine

namespace orvel {

class LabelCache {
 public:
  static constexpr size_t kMaxEntries = 256;
  static constexpr size_t kMaxTexels = size_t{4} << 20;  // coverage and texture texels together

  // The visible part of a label's image: its corner in the image and size.
  struct Part {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Part&) const = default;
  };
  // What the label's image measures before the clip; 0 x 0 for a text the
  // face draws nothing of.
  struct Size {
    int32_t width = 0, height = 0;
  };

  static LabelCache& Shared();

  // The label's image size, rasterising the text on a miss.
  Size Measure(const std::shared_ptr<engine::FontAsset>& face, int32_t pixelSize, std::u16string_view text);
  // The texture of that part of the label measured last with these inputs
  // (rows bottom first, white with the coverage as alpha, point sampled,
  // clamped). Null when the label is not held (measure it first).
  std::shared_ptr<engine::Texture2D> Texture(const std::shared_ptr<engine::FontAsset>& face, int32_t pixelSize,
                                             std::u16string_view text, const Part& part);

  void Clear();
  size_t Count() const { return entries_.size(); }
  // Rasterisations since the last clear (the cache's misses).
  size_t Rasterised() const { return rasterised_; }
  // Texture builds since the last clear.
  size_t Built() const { return built_; }

 private:
  struct Key {
    const engine::FontAsset* face;
    int32_t size;
    std::u16string text;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    size_t operator()(const Key& k) const;
  };
  struct Entry;
  using List = std::list<Entry>;

  List::iterator find(const std::shared_ptr<engine::FontAsset>& face, int32_t pixelSize, std::u16string_view text);
  void evict();

  List entries_;  // most recently drawn first
  std::unordered_map<Key, List::iterator, Hash> index_;
  size_t texels_ = 0;
  size_t rasterised_ = 0, built_ = 0;
};

}  // namespace orvel

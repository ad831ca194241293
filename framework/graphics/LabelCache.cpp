/*
 * Two linked structures hold the labels: a list in order of use that owns the entries, and a hash
 * index of iterators into it. Measure has to come first for a label, since it is what rasterises
 * and inserts; Texture only looks up and cuts the wanted part out of the kept image. Both go
 * through find, which moves a hit to the front, and both follow growth with evict, which takes
 * from the back. The running total texels_ must change with each entry added, rebuilt or dropped,
 * because evict relies on it.
 */
#include "framework/graphics/LabelCache.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/font/FontAsset.h"
#include "engine/font/TextLayout.h"
#include "engine/render/Texture.h"

namespace orvel {

struct LabelCache::Entry {
  Key key;
  // Held so that the face's address cannot name another face while cached.
  std::shared_ptr<engine::FontAsset> face;
  engine::AlphaImage image;
  Part part;  // of the texture; w = 0 while none is built
  std::shared_ptr<engine::Texture2D> texture;

  // What the entry adds to texels_: 2000 coverage values with a 50 x 20 part built count 2000 +
  // 1000 = 3000, and 2000 while part.w is 0.
  size_t Texels() const {
    return image.alpha.size() + static_cast<size_t>(part.w) * static_cast<size_t>(part.h);
  }
};

size_t LabelCache::Hash::operator()(const Key& k) const {
  size_t h = std::hash<std::u16string>()(k.text);
  h ^= std::hash<const void*>()(k.face) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= std::hash<int32_t>()(k.size) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

LabelCache& LabelCache::Shared() {
  static LabelCache cache;
  return cache;
}

LabelCache::List::iterator LabelCache::find(const std::shared_ptr<engine::FontAsset>& face, int32_t pixelSize,
                                            std::u16string_view text) {
  const auto it = index_.find(Key{face.get(), pixelSize, std::u16string(text)});
  if (it == index_.end()) return entries_.end();
  // Splicing relinks the node without moving the entry, so the iterator kept in index_ stays
  // valid.
  entries_.splice(entries_.begin(), entries_, it->second);
  return it->second;
}

LabelCache::Size LabelCache::Measure(const std::shared_ptr<engine::FontAsset>& face, int32_t pixelSize,
                                     std::u16string_view text) {
  auto it = find(face, pixelSize, text);
  if (it == entries_.end()) {
    Entry e{Key{face.get(), pixelSize, std::u16string(text)}, face,
            engine::RenderText(face->At(pixelSize), text), Part{}, nullptr};
    ++rasterised_;
    texels_ += e.Texels();
    entries_.push_front(std::move(e));
    it = entries_.begin();
    // The index refers to the list node, so the entry has to be in the list first. It sits at the
    // front, where evict cannot reach it.
    index_.emplace(it->key, it);
    evict();
  }
  return Size{it->image.width, it->image.height};
}

std::shared_ptr<engine::Texture2D> LabelCache::Texture(const std::shared_ptr<engine::FontAsset>& face,
                                                       int32_t pixelSize, std::u16string_view text, const Part& part) {
  const auto it = find(face, pixelSize, text);
  if (it == entries_.end()) return nullptr;
  Entry& e = *it;
  if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > e.image.width ||
      part.y + part.h > e.image.height) {
    return nullptr;
  }
  if (e.texture && e.part == part) return e.texture;
  auto texture = std::make_shared<engine::Texture2D>(part.w, part.h);
  std::vector<engine::Color32> texels(static_cast<size_t>(part.w) * static_cast<size_t>(part.h));
  for (int32_t row = 0; row < part.h; ++row) {
    for (int32_t col = 0; col < part.w; ++col) {
      // Texture rows run bottom first.
      texels[static_cast<size_t>(part.h - 1 - row) * static_cast<size_t>(part.w) + static_cast<size_t>(col)] =
          engine::Color32(255, 255, 255, e.image.At(part.x + col, part.y + row));
    }
  }
  texture->SetPixels32(texels);
  texture->SetFilterMode(engine::FilterMode::Point);
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  ++built_;
  // The old size is taken off before part changes and the new one added after; otherwise the total
  // would drift from what evict later subtracts.
  texels_ -= e.Texels();
  // A texture the device still draws from is never rewritten: each part
  // gets a texture of its own.
  e.texture = std::move(texture);
  e.part = part;
  texels_ += e.Texels();
  evict();
  return e.texture;
}

void LabelCache::evict() {
  // The entry drawn last is never evicted, however large it is.
  while (entries_.size() > 1 && (entries_.size() > kMaxEntries || texels_ > kMaxTexels)) {
    const Entry& last = entries_.back();
    texels_ -= last.Texels();
    // last refers into the list, so its size and key are used before pop_back destroys the entry.
    index_.erase(last.key);
    entries_.pop_back();
  }
}

void LabelCache::Clear() {
  index_.clear();
  entries_.clear();
  texels_ = 0;
  rasterised_ = 0;
  built_ = 0;
}

}  // namespace orvel

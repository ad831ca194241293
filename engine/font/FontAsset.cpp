/*
 * Maps resource paths to named font faces and lets each face open and cache its glyph source per
 * pixel size. Load shares a face while someone holds it; GuiStyle measures text through the face
 * it holds.
 */
#include "engine/font/FontAsset.h"

#include <algorithm>

#include "engine/font/FixedFont.h"
#include "engine/font/FreeTypeFont.h"
#include "engine/font/TextLayout.h"

namespace engine {
namespace {

struct Registered {
  std::string name;
  FontAsset::Factory factory;
  // Weak, so the table does not keep a face and its cached sizes alive after the last user drops
  // it.
  std::weak_ptr<FontAsset> loaded;  // one face per path while it is in use
};

FontAsset::Factory systemFactory() {
  return [](int32_t size) -> std::unique_ptr<Font> {
    try {
      // The path is looked up when a size is opened, so sizes already cached keep the file they
      // were opened with.
      return std::make_unique<FreeTypeFont>(FontSettings::GetDefaultPath(), std::min(size, FreeTypeFont::MAX_PIXEL_SIZE));
    } catch (const std::exception&) {
      return FontAsset::FixedFactory()(size);
    }
  };
}

std::map<std::string, Registered>& resources() {
  static std::map<std::string, Registered> table = [] {
    std::map<std::string, Registered> t;
    t["Fonts/default"] = {"default", systemFactory(), {}};
    return t;
  }();
  return table;
}

}  // namespace

FontAsset::FontAsset(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

// The returned reference stays valid while this face lives, because entries are never removed from
// the cache.
Font& FontAsset::At(int32_t pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  auto it = sizes_.find(pixelSize);
  if (it == sizes_.end()) it = sizes_.emplace(pixelSize, factory_(pixelSize)).first;
  return *it->second;
}

std::shared_ptr<FontAsset> FontAsset::Load(const std::string& path) {
  auto& table = resources();
  auto it = table.find(path);
  if (it == table.end()) return nullptr;
  if (auto face = it->second.loaded.lock()) return face;
  // The face gets its own copy of the factory, so replacing or removing the registration later
  // does not affect it.
  auto face = std::make_shared<FontAsset>(it->second.name, it->second.factory);
  it->second.loaded = face;
  return face;
}

void FontAsset::Register(const std::string& path, Factory factory) {
  const auto slash = path.find_last_of('/');
  // The name is the part after the last slash. The empty weak pointer makes the next Load build a
  // new face, while holders of the old one keep it.
  resources()[path] = {slash == std::string::npos ? path : path.substr(slash + 1), std::move(factory), {}};
}

void FontAsset::Unregister(const std::string& path) { resources().erase(path); }

void FontAsset::ResetResources() {
  auto& table = resources();
  table.clear();
  table["Fonts/default"] = {"default", systemFactory(), {}};
}

FontAsset::Factory FontAsset::FixedFactory() {
  // Integer division picks the scale: size 30 gives 3, a cell 24 pixels high, and sizes below 8
  // are raised to scale 1.
  return [](int32_t size) { return std::make_unique<FixedFont>(std::clamp(size / FixedFont::CELL_HEIGHT, 1, 64)); };
}

float GuiStyle::CalcWidth(std::u16string_view text) const {
  if (!font || fontSize <= 0 || text.empty()) return 0;
  return static_cast<float>(LayoutText(font->At(fontSize), text).width);
}

float GuiStyle::CalcHeight(std::u16string_view text) const {
  if (!font || fontSize <= 0) return 0;
  return static_cast<float>(LayoutText(font->At(fontSize), text).height);
}

}  // namespace engine

// The cache of texts rendered by the platform (font textures) and their
// drawing in the frame context.
#include <algorithm>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/platform/OrvelPlugin.h"
#include "engine/font/FontAsset.h"

namespace orvel {
namespace {

// A record idle this many frames is removed by the sweep.
constexpr int32_t kExpireFrames = 40;
// Above this many records, a miss evicts the last one when it is idle for
// more than kEvictIdleFrames.
constexpr size_t kMaxRecords = 100;
constexpr int32_t kEvictIdleFrames = 5;

int32_t nowFrame() {
  const IApplication* app = IApplication::GetCurrentApp();
  return app != nullptr ? app->GetTotalFrames() : 0;
}

// Colours compare on the 8-bit channels they are rendered with.
int32_t channel(float v) { return sys::ToInt(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

bool sameRgb(const engine::Color& a, const engine::Color& b) {
  return channel(a.r) == channel(b.r) && channel(a.g) == channel(b.g) && channel(a.b) == channel(b.b);
}

}  // namespace

void Graphics::FontTexture::Dispose() {
  if (Image) Image->Dispose();
  Image.reset();
}

std::shared_ptr<Image> Graphics::GetFontTexture(const String& text) { return fontTexture(text, textColor_, false); }

std::shared_ptr<Image> Graphics::GetFontTextureBold(const String& text) {
  return fontTexture(text, textColor_, true);
}

std::shared_ptr<Image> Graphics::fontTexture(const String& str, const engine::Color& c, bool bold) {
  const int32_t now = nowFrame();
  const int32_t size = guiStyle_->fontSize * Font::GetFontTextureScale() / 100;
  const String text = str.IsNull() ? String(u"null") : str;
  auto& list = fontTextureList_;
  for (size_t i = 0; i < list.size(); ++i) {
    FontTexture& record = list[i];
    if (record.Bold != bold || record.Size != size || !sameRgb(record.Color, c) || record.Text != text) continue;
    record.LastFrame = now;
    if (i != 0) std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return list.front().Image;
  }
  if (list.size() > kMaxRecords && now - list.back().LastFrame > kEvictIdleFrames) {
    list.back().Dispose();
    list.pop_back();
  }
  const int32_t argb = ColorToArgb(c);
  std::shared_ptr<orvel::Image> image =
      bold ? OrvelPlugin::MakeFontTextureBold(text, argb, size, sys::ToInt(outlineWidth_ * scale_ / 100), outlineQuality_)
           : OrvelPlugin::MakeFontTexture(text, argb, size);
  if (!image) return nullptr;
  list.insert(list.begin(), FontTexture{text, image, c, size, now, bold});
  if (IApplication* app = IApplication::GetCurrentApp()) {
    app->AddUpdatedEvent(&fontTextureList_, "RemoveExpiredFontTextures",
                         [](IApplication&) { RemoveExpiredFontTextures(); });
  }
  return image;
}

void Graphics::RemoveExpiredFontTextures() {
  const int32_t now = nowFrame();
  auto& list = fontTextureList_;
  for (size_t i = list.size(); i-- > 0;) {
    if (now - list[i].LastFrame > kExpireFrames) {
      list[i].Dispose();
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void Graphics::ResetFontTexturesForTest() {
  for (FontTexture& record : fontTextureList_) record.Dispose();
  fontTextureList_.clear();
}

// The text at (x, y) in context units; s is the GUI scale of the cell, so
// the image's pixels map back to design units.
void Graphics::drawFontTexture(const String& text, float x, float y, float s, const engine::Color& color) {
  const int32_t a = sys::ToInt(color.a * 255);
  const bool blend = a <= 254;
  if (blend) PushRenderMode(OP_ADD, a, 255 - a);
  const auto pop = sys::ScopeGuard([&] {
    if (blend) PopRenderMode();
  });
  float px = x, py = y;
  std::shared_ptr<orvel::Image> image;
  if (fontTextureBold_) {
    image = fontTexture(text, color, true);
    px -= outlineWidth_;
    py -= outlineWidth_;
  } else {
    image = fontTexture(text, color, false);
  }
  if (!image) return;
  const auto w = static_cast<float>(image->GetWidth()), h = static_cast<float>(image->GetHeight());
  DrawScaledImage(image, px, py, w / s, h / s, 0, 0, w, h);
}

}  // namespace orvel

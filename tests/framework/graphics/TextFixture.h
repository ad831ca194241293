#pragma once
// A clean text state for each test: the language fixture, the fixed font as
// every default face (exact widths: 6 pixels a character at sizes 12 to
// 15, 12 at 16 to 23, 18 at 24 to 31), a scale ratio of 100 and empty font
// and layout statics.

#include <optional>
#include <vector>

#include "engine/font/FontAsset.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "framework/app/Config.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "tests/framework/lang/LanguageFixture.h"

namespace graphicstest {

using namespace orvel;

class TextFixture : public langtest::LanguageFixture {
 protected:
  std::shared_ptr<langtest::FakePack> pack_ = std::make_shared<langtest::FakePack>();

  void SetUp() override {
    LanguageFixture::SetUp();
    app_->SetScaleRatio(100);
    engine::FontAsset::ResetResources();
    engine::FontAsset::Register("Fonts/default", engine::FontAsset::FixedFactory());
    Language::SetPackHooks(pack_);
    saved_ = {Config::LOCALIZE_FONT_SCALE.load(), Config::ASIA_FONT_SCALE.load()};
    Font::ResetStatics();
    TextLayout::SetCacheSize(TextLayout::DEFAULT_CACHE_SIZE);
    TextLayout::ClearPictographs();
    TextLayout::ClearReplaceWords();
  }
  void TearDown() override {
    Config::LOCALIZE_FONT_SCALE = saved_[0];
    Config::ASIA_FONT_SCALE = saved_[1];
    TextLayout::SetCacheSize(TextLayout::DEFAULT_CACHE_SIZE);
    TextLayout::ClearPictographs();
    TextLayout::ClearReplaceWords();
    Font::ResetStatics();
    engine::FontAsset::ResetResources();
    Graphics::SetAutoTextLayout(false);
    Graphics::SetLineSpacing(0);
    LanguageFixture::TearDown();
  }
  // A translated language with that code (Japanese for "ja-JP").
  void UseCode(const char16_t* code) {
    pack_->code = code;
    UseLanguage(String(code).StartsWith(u"ja") ? 0 : 1);
    Language::SetPackHooks(pack_);
  }

 private:
  std::array<bool, 2> saved_{};
};

// A text state with the frame context drawing on a cleared black screen of
// the software device.
class ScreenTextFixture : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Graphics::InitGUIGroup();
    g.Init();
    // The context's font was made before the fixed face was registered.
    g.SetFont(std::make_shared<Font>());
    ClearScreen();
    savedCount_ = Config::COUNT_ENABLE.load();
    Config::COUNT_ENABLE = true;
  }
  void TearDown() override {
    Config::COUNT_ENABLE = savedCount_;
    g.Dispose(false);
    MaterialManager::ResetForTest();
    TextFixture::TearDown();
  }
  static void ClearScreen() { engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true); }
  static engine::Color32 Pixel(int32_t x, int32_t y) {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    // Rows run bottom first.
    return s->Data()[static_cast<size_t>(s->GetHeight() - 1 - y) * static_cast<size_t>(s->GetWidth()) +
                     static_cast<size_t>(x)];
  }
  static std::vector<engine::Color32> Screen() {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    return {s->Data(), s->Data() + static_cast<size_t>(s->GetWidth()) * static_cast<size_t>(s->GetHeight())};
  }
  static int32_t Lit() {
    int32_t n = 0;
    for (const auto& p : Screen()) n += (p.r | p.g | p.b) != 0 ? 1 : 0;
    return n;
  }
  // Left, top, right, bottom (inclusive) of the lit pixels in screen rows
  // from the top; none on a black screen.
  struct Box {
    int32_t left, top, right, bottom;
  };
  static std::optional<Box> LitBox() {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    std::optional<Box> box;
    for (int32_t y = 0; y < s->GetHeight(); ++y) {
      for (int32_t x = 0; x < s->GetWidth(); ++x) {
        const auto p = Pixel(x, y);
        if ((p.r | p.g | p.b) == 0) continue;
        if (!box) box = Box{x, y, x, y};
        box->left = std::min(box->left, x);
        box->top = std::min(box->top, y);
        box->right = std::max(box->right, x);
        box->bottom = std::max(box->bottom, y);
      }
    }
    return box;
  }
  static int32_t StringsDrawn() { return Config::drawStringCount_.load(); }
  Graphics g;  // the frame context

 private:
  bool savedCount_ = false;
};

}  // namespace graphicstest

#pragma once
// A clean text state for each test: the language fixture, the fixed font as
// every default face (exact widths: 6 pixels a character at sizes 12 to
// 15, 12 at 16 to 23, 18 at 24 to 31), a scale ratio of 100 and empty font
// and layout statics.

#include "engine/font/FontAsset.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "tests/framework/lang/LanguageFixture.h"

namespace texttest {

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
    TextLayout::ClearCache();
    TextLayout::ClearPictographs();
    TextLayout::ClearReplaceWords();
  }
  void TearDown() override {
    Config::LOCALIZE_FONT_SCALE = saved_[0];
    Config::ASIA_FONT_SCALE = saved_[1];
    TextLayout::ClearCache();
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

}  // namespace texttest

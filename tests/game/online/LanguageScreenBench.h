#pragma once
// The language screen drawn with the demo content's pictures on the menu
// bench: language settings that allow switching, three built-in packs
// (日本語, English, Español) with Japanese in use, the framework's own pack
// loaded as the application's start loads it, and the application's area
// scaled so the framework's language panel lays itself out on the game
// view's 240 by 280. OpenLanguageScreen() pushes the screen and runs it to
// its panel; Shot(over) draws the form stack as the game's surface does,
// then `over` (the language button at the title's corner, say):
//
//   class Sheet : public gametest::LanguageScreenBench {};
//   TEST_F(Sheet, X) {
//     const auto corner = Shot([](orvel::Graphics& g) {
//       game::LanguageForm::DrawButton(g, [] {}, orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_TOP);
//     });
//     OpenLanguageScreen();
//     const auto screen = Shot();
//   }

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/host/Frame.h"
#include "framework/app/Config.h"
#include "framework/forms/LanguageSelectForm.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguageConfig.h"
#include "framework/lang/LanguagePack.h"
#include "framework/lang/LanguageState.h"
#include "game/core/FormManager.h"
#include "game/online/ConnectForm.h"
#include "game/online/LanguageForm.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/FormSurface.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {

class LanguageScreenBench : public PackedBench<MenuBench> {
 protected:
  static constexpr int32_t kScreenWidth = 240;
  static constexpr int32_t kScreenHeight = 280;

  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    orvel::Orvellib::LoadAtStart();
    // The framework's panel lays itself out on the application's area at
    // its scale: the area shown is the game view's.
    app_.SetScaleRatio(100.0f * static_cast<float>(app_.GetWidth()) / kScreenWidth);
    orvel::Config::FORM_LANGUAGESELECT = true;
    auto config = std::make_shared<orvel::LanguageConfig>();
    config->Load(testsupport::BytesOf("[language settings]\ncode = ja\nflag = switch\ncode = en\nflag = switch\n"));
    orvel::LanguageConfig::ClearCache();
    sys::Array<orvel::StringArray> packs(3);
    const char16_t* rows[3][2] = {{u"日本語", u"*Japanese"}, {u"English", u"*English"}, {u"Español", u"es.csv"}};
    for (int32_t i = 0; i < 3; ++i) {
      packs[i] = orvel::StringArray(2);
      packs[i][0] = rows[i][0];
      packs[i][1] = rows[i][1];
    }
    {
      std::lock_guard lock(orvel::detail::LangState().mutex);
      orvel::detail::LangState().langConfig = config;
      orvel::detail::LangState().systemLangPackFiles = packs;
    }
    ASSERT_TRUE(orvel::Language::SetLanguagePack(orvel::LanguagePack::ORVEL_JAPANESE, orvel::ByteArray(), false));
    game::LanguageForm::callback_ = nullptr;
    game::LanguageForm::langDownloadUrl_ = orvel::String();
  }
  void TearDown() override {
    auto& forms = game::FormManager::GetInstance();
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
    game::LanguageForm::callback_ = nullptr;
    game::LanguageForm::langDownloadUrl_ = orvel::String();
    game::ConnectForm::ResetForTest();
    if (const auto pack = orvel::Orvellib::Resource()) pack->Dispose();
    orvel::Orvellib::ResetForTest();
    orvel::LanguagePack::ResetForTest();
    orvel::Language::ResetForTest();
    orvel::LanguageConfig::ClearCache();
    PackedBench<MenuBench>::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }

  // The language screen pushed and run to its panel, which it returns.
  std::shared_ptr<orvel::LanguageSelectForm> OpenLanguageScreen() {
    Forms().Push(std::make_shared<game::LanguageForm>());
    Forms().ExecuteInitAndFinish();
    Frame();
    return std::dynamic_pointer_cast<orvel::LanguageSelectForm>(Top());
  }
  // The stack drawn as the game's surface draws it, then `over` (the
  // title's corner, say).
  engine::FrameImage Shot(const std::function<void(orvel::Graphics&)>& over = nullptr) {
    Clear();
    testsupport::FormSurfaceManager surfaces{Forms(), kScreenWidth, kScreenHeight};
    surfaces.AdjustSurfaceLayout();
    RecordTouches(g_, [&](orvel::Graphics& g) {
      surfaces.Draw(g);
      if (over) over(g);
    });
    return CaptureScreen(kScreenWidth, kScreenHeight);
  }

  testsupport::ConfigSnapshot config_;
};

}  // namespace gametest

// The language screen as a player sees it, with the demo content's
// pictures on the menu bench: the language button at the title's corner,
// the screen opened from it (the framework's language panel with the packs,
// the pack in use marked), and a failed download's error above the screen
// that opens again. Each picture is drawn as the repaint draws the form
// stack, under a label naming it, and the pictures are tiled into one
// sheet, compared with golden/language_sheet.png beside this file by the
// golden rule (equal size, at most 0.1 % of the pixels off by more than 2
// in a channel); SKYBASE_WRITE_GOLDEN (scripts/golden.sh) writes it.
//
// LanguageSheet is the fixture that draws the language screen: language
// settings that allow switching, three built-in packs with Japanese in
// use, the framework's own pack loaded as the application's start loads
// it; OpenLanguageScreen() pushes the screen and runs it to its panel,
// Shot() draws the stack.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::LanguageForm;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;

class LanguageSheet : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    orvel::Orvellib::LoadAtStart();
    // The framework's panel lays itself out on the application's area at
    // its scale: the area shown is the game view's.
    app_.SetScaleRatio(100.0f * static_cast<float>(app_.GetWidth()) / kWidth);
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
    LanguageForm::callback_ = nullptr;
    LanguageForm::langDownloadUrl_ = orvel::String();
  }
  void TearDown() override {
    auto& forms = game::FormManager::GetInstance();
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
    LanguageForm::callback_ = nullptr;
    LanguageForm::langDownloadUrl_ = orvel::String();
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
    Forms().Push(std::make_shared<LanguageForm>());
    Forms().ExecuteInitAndFinish();
    Frame();
    return std::dynamic_pointer_cast<orvel::LanguageSelectForm>(Top());
  }
  // The stack drawn as the game's surface draws it, then `over` (the
  // title's corner, say).
  engine::FrameImage Shot(const std::function<void(orvel::Graphics&)>& over = nullptr) {
    Clear();
    testsupport::FormSurfaceManager surfaces{Forms(), kWidth, kHeight};
    surfaces.AdjustSurfaceLayout();
    RecordTouches(g_, [&](orvel::Graphics& g) {
      surfaces.Draw(g);
      if (over) over(g);
    });
    return CaptureScreen(kWidth, kHeight);
  }

  testsupport::ConfigSnapshot config_;
};

TEST_F(LanguageSheet, TheButtonTheScreenAndAFailedDownloadAreKeptOnOneSheet) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("language_sheet"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  std::vector<engine::FrameImage> cells;
  const engine::FrameImage bare = Shot();

  const engine::FrameImage button = Shot([](orvel::Graphics& g) {
    LanguageForm::DrawButton(g, [] {}, orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_TOP);
  });
  EXPECT_GT(Compare(button, bare).offPixels, 0) << "the button is drawn";
  cells.push_back(Labelled("0 the title's corner", button));

  const auto panel = OpenLanguageScreen();
  ASSERT_NE(panel, nullptr) << "the screen opens the framework's panel";
  for (int32_t i = 0; i < 8; ++i) KeyDrawn();
  cells.push_back(Labelled("1 the screen", Shot()));
  for (const auto& form : Forms().GetForms()) {
    if (form == panel || std::dynamic_pointer_cast<LanguageForm>(form)) Forms().Pop(form);
  }
  Forms().ExecuteInitAndFinish();
  ASSERT_EQ(Compare(Shot(), bare).offPixels, 0) << "the base screen alone again";

  // A download refused before any request: the screen comes back under the
  // reason.
  auto screen = std::make_shared<LanguageForm>();
  LanguageForm::langDownloadUrl_ = orvel::String(u"http://example.test/pack.csv");
  auto wait = screen->MakeDownloadForm();
  Forms().Push(wait);
  Forms().ExecuteInitAndFinish();
  ASSERT_TRUE(testsupport::SpinUntil([&] { return wait->GetThreadState() != game::HttpForm::THSTATE_RUN; },
                                     [&] { app_.ExecuteUIMethods(); }));
  wait->Update();
  Forms().ExecuteInitAndFinish();
  for (int32_t i = 0; i < 8; ++i) KeyDrawn();
  cells.push_back(Labelled("2 a download refused", Shot()));

  const engine::FrameImage sheet = Tile(cells, 3);
  EXPECT_EQ(golden.Check("language_sheet", sheet), "");
}

}  // namespace
}  // namespace gametest

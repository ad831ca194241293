// The language screen as a player sees it, with the demo content's
// pictures on the menu bench: the language button at the title's corner,
// the screen opened from it (the framework's language panel with the packs,
// the pack in use marked), and a failed download's error above the screen
// that opens again. Each picture is drawn as the repaint draws the form
// stack, under a label naming it, and the pictures are tiled into one
// sheet, compared with golden/language_sheet.png beside this file by the
// golden rule (equal size, at most 0.1 % of the pixels off by more than 2
// in a channel); SKYBASE_WRITE_GOLDEN (scripts/golden.sh) writes it. The
// bench that draws the screen is LanguageScreenBench.h.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/Frame.h"
#include "framework/graphics/Graphics.h"
#include "game/online/ConnectForm.h"
#include "game/online/LanguageForm.h"
#include "tests/game/online/LanguageScreenBench.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using game::LanguageForm;

class LanguageSheet : public LanguageScreenBench {};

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

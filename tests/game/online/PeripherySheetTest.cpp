// The screens and pieces around the game's menus on one contact sheet, as
// the player sees them on the 240 by 280 view with the demo content's
// pictures: the line-up screen revealed (drawn alone, as it stands over the
// boot screen's black), the language button at the title's corner and the
// language screen with its panel, the banner strip of a phone 240 wide with
// the friend banner and a park banner, and the account button not linked
// and linked. Each picture is under a label naming it; the strips and the
// buttons share the last column. The sheet is compared with
// golden/periphery_sheet.png beside this file by the golden rule (equal
// size, at most 0.1 % of the pixels off by more than 2 in a channel);
// SKYBASE_WRITE_GOLDEN (scripts/golden.sh) writes it. The bench is the
// language screen's, which also loads the framework pack the account
// button draws from.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "game/core/FormManager.h"
#include "game/online/LanguageForm.h"
#include "game/online/LineupForm.h"
#include "game/online/MyLineup.h"
#include "tests/game/online/AccountButtonShot.h"
#include "tests/game/online/LanguageScreenBench.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/BannerKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/LineupKit.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

class PeripherySheet : public LanguageScreenBench {
 protected:
  void SetUp() override {
    LanguageScreenBench::SetUp();
    if (HasFatalFailure()) return;
    online_ = std::make_unique<OnlineScope>();
    // A banner-ad view would stop the strip changing.
    orvel::Config::ADMOB_ENABLE = false;
    WriteDemoLineupAppList();
    game::MyLineup::InstallForTest(std::make_shared<game::MyLineup>());
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    game::MyLineup::InstallForTest(nullptr);
    online_.reset();
    LanguageScreenBench::TearDown();
  }

  std::unique_ptr<OnlineScope> online_;
};

TEST_F(PeripherySheet, TheLineupLanguageBannerAndAccountPiecesAreKeptOnOneSheet) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("periphery_sheet"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  std::vector<engine::FrameImage> cells;
  const engine::FrameImage bare = Shot();

  {
    game::MyLineup::GetInstance().Start();
    ASSERT_TRUE(game::MyLineup::GetInstance().CheckShowableLineup()) << "the demo's line-up drew no entry";
    auto screen = std::make_shared<game::LineupForm>();
    Forms().Push(screen);
    Forms().ExecuteInitAndFinish();
    ASSERT_TRUE(RevealLineup(*screen, g_)) << "the explanation shows whole";
    Clear();
    RecordTouches(g_, [&screen](orvel::Graphics& g) { screen->Draw(g); });
    const engine::FrameImage lineup = CaptureScreen(kScreenWidth, kScreenHeight);
    EXPECT_GT(CountPixels(0, 0, kScreenWidth, kScreenHeight, [](engine::Color32 c) { return c.r || c.g || c.b; }),
              0)
        << "the screen draws on the black";
    cells.push_back(Labelled("line-up, revealed", lineup));
    Forms().Pop(screen);
    Forms().ExecuteInitAndFinish();
  }
  ASSERT_EQ(Compare(Shot(), bare).offPixels, 0) << "the base screen alone again";

  {
    const engine::FrameImage corner = Shot([](orvel::Graphics& g) {
      game::LanguageForm::DrawButton(g, [] {}, orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_TOP);
    });
    EXPECT_GT(Compare(corner, bare).offPixels, 0) << "the button is drawn";
    cells.push_back(Labelled("language, title corner", corner));
    ASSERT_NE(OpenLanguageScreen(), nullptr) << "the screen opens the framework's panel";
    for (int32_t i = 0; i < 8; ++i) KeyDrawn();
    const engine::FrameImage panel = Shot();
    EXPECT_GT(Compare(panel, bare).offPixels, 0) << "the panel is drawn over the base";
    cells.push_back(Labelled("language screen", panel));
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }

  std::vector<engine::FrameImage> pieces;
  {
    BannerShot strip(kScreenWidth, 32);
    const engine::FrameImage friendBanner = strip.Shot(g_);
    ASSERT_EQ(strip.Strip().Current(), 0) << "the friend banner comes first";
    pieces.push_back(Labelled("banner, friend", friendBanner));
    strip.Change();
    const engine::FrameImage park = strip.Shot(g_);
    ASSERT_GT(strip.Strip().Current(), 0) << "a park banner after the change";
    EXPECT_GT(Compare(park, friendBanner).offPixels, 0) << "another banner is drawn";
    pieces.push_back(Labelled("banner, park " + std::to_string(strip.Strip().Current() - 1), park));
  }
  {
    // Two buttons side by side fill the strip's width.
    constexpr int32_t kButtonWidth = (kScreenWidth - 3 * 4) / 2;
    const engine::FrameImage unlinked = AccountButtonShot(g_, AccountButtonState::Unlinked, kButtonWidth);
    const engine::FrameImage linked = AccountButtonShot(g_, AccountButtonState::Linked, kButtonWidth);
    EXPECT_GT(Compare(linked, unlinked).offPixels, 0) << "the linked mark is not the unlinked one";
    pieces.push_back(Tile({Labelled("account, unlinked", unlinked), Labelled("account, linked", linked)}, 2));
  }
  cells.push_back(Tile(pieces, 1));

  EXPECT_EQ(golden.Check("periphery_sheet", Tile(cells, 4)), "");
}

}  // namespace
}  // namespace gametest

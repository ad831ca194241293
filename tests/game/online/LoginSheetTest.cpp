// The account-link button as the player sees it, over the demo content's
// framework pack: not linked, linked and held, each under a label, tiled
// into one sheet kept as golden/login_button_sheet.png beside this file by
// the golden rule (equal size, at most 0.1 % of the pixels off by more
// than 2 in a channel; the font's hash beside it); SKYBASE_WRITE_GOLDEN
// (scripts/golden.sh) writes it. And where the button registers its touch
// area: over the mark at half its size, also while held.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/core/GameView.h"
#include "game/online/LoginForm.h"
#include "tests/game/online/AccountButtonShot.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

class LoginSheet : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelBase::SetOfflineMode(true);
    orvel::Orvellib::LoadAtStart();
  }
  void TearDown() override {
    orvel::Orvellib::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    PackedBench<MenuBench>::TearDown();
  }
};

TEST_F(LoginSheet, TheButtonsStatesAreKeptOnOneSheet) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("login_button_sheet"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  std::vector<engine::FrameImage> cells;
  const struct {
    const char* label;
    AccountButtonState state;
  } states[] = {{"none", AccountButtonState::Unlinked},
                {"linked", AccountButtonState::Linked},
                {"held", AccountButtonState::Held}};
  for (const auto& s : states) {
    const engine::FrameImage shot = AccountButtonShot(g_, s.state);
    cells.push_back(Labelled(s.label, shot));
  }
  EXPECT_EQ(golden.Check("login_button_sheet", Tile(cells, 3)), "");
}

TEST_F(LoginSheet, TheTouchAreaCoversTheMarkAtHalfSize) {
  const auto mark = orvel::Orvellib::Linked();
  ASSERT_TRUE(mark) << "the pack holds the linked mark";
  const auto r = mark->GetBRect(0, 0);
  ASSERT_EQ(r.Width, 48) << "the pack's mark";
  // The area a 24-point square at (30, 50) gets in the view, margins and all.
  const std::vector<TouchArea> expected = RecordTouches(g_, [](orvel::Graphics& g) {
    game::GameView::AddTouch(g, game::LoginForm::TOUCH_ID, 30, 50, 24, 24, game::LoginForm::TOUCH_VALUE);
  });
  for (const char16_t* id : {u"", u"shot-account"}) {
    engine::PreferenceStore::SetString(game::LoginForm::PREF_USROBJID, id);
    Clear();
    const std::vector<TouchArea> areas =
        RecordTouches(g_, [](orvel::Graphics& g) { game::LoginForm::DrawButton(g, 30, 50); });
    EXPECT_EQ(areas, expected) << (areas.empty() ? std::string("none") : Describe(areas[0]));
  }
  // Held, the mark is drawn a tenth larger: it reaches past the plain one's
  // right edge.
  const engine::FrameImage plain = AccountButtonShot(g_, AccountButtonState::Linked);
  const engine::FrameImage held = AccountButtonShot(g_, AccountButtonState::Held);
  const int32_t edge = kAccountButtonAt + 24;
  EXPECT_EQ(plain.PixelAt(edge, edge - 4) >> 8, 0u) << "nothing right of the plain mark";
  EXPECT_NE(held.PixelAt(edge, edge - 4) >> 8, 0u) << "the held mark reaches there";
}

}  // namespace
}  // namespace gametest

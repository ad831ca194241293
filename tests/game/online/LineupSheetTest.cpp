// The line-up screen's contact sheet over the demo content's line-up and its
// band: the explanation half revealed, then whole with the button chosen,
// with the entry chosen (its highlight), and the translated entry and texts
// in English. Each picture is the screen drawn alone on the cleared view
// (it stands over the boot screen's black), under a label naming it, and
// the pictures are tiled into one sheet, compared with
// golden/lineup_sheet.png beside this file by the golden rule;
// SKYBASE_WRITE_GOLDEN (scripts/golden.sh) writes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/lang/Language.h"
#include "game/core/FormManager.h"
#include "game/online/LineupForm.h"
#include "game/online/MyLineup.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/LineupKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::LineupForm;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;

class LineupSheet : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    online_ = std::make_unique<OnlineScope>();
    WriteDemoLineupAppList();
  }
  void TearDown() override {
    auto& forms = game::FormManager::GetInstance();
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
    game::MyLineup::InstallForTest(nullptr);
    online_.reset();
    PackedBench<MenuBench>::TearDown();
  }
  // A fresh line-up that drew its one entry, and its screen opened.
  std::shared_ptr<LineupForm> Open() {
    game::MyLineup::InstallForTest(std::make_shared<game::MyLineup>());
    game::MyLineup::GetInstance().Start();
    if (!game::MyLineup::GetInstance().CheckShowableLineup()) return nullptr;
    auto screen = std::make_shared<LineupForm>();
    game::FormManager::GetInstance().Push(screen);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    return screen;
  }
  // Frames of the screen (update, then drawing) up to its frame count.
  void RunTo(LineupForm& screen, int32_t frame) {
    while (screen.GetFrame() < frame) {
      orvel::Canvas::GetInstance().DecideKeyState();
      screen.Update();
      game::FormManager::GetInstance().ExecuteInitAndFinish();
      screen.Draw(g_);
    }
  }
  engine::FrameImage Shot(LineupForm& screen) {
    Clear();
    RecordTouches(g_, [&screen](orvel::Graphics& g) { screen.Draw(g); });
    return CaptureScreen(kWidth, kHeight);
  }
  void Key(LineupForm& screen, int32_t key) {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    screen.Update();
    canvas.DecideKeyState();
  }

  std::unique_ptr<OnlineScope> online_;
};

TEST_F(LineupSheet, TheLineupScreenIsKeptOnOneSheet) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("lineup_sheet"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  std::vector<engine::FrameImage> cells;

  auto screen = Open();
  ASSERT_NE(screen, nullptr) << "the demo's line-up drew no entry";
  ASSERT_EQ(screen->GetLineups().size(), 1u);
  const int32_t app = screen->GetLineups()[0].gameId_;
  // After the pause, at the first reveal step.
  RunTo(*screen, 15);
  ASSERT_FALSE(screen->IsPush());
  cells.push_back(Labelled("app " + std::to_string(app) + " revealing", Shot(*screen)));
  ASSERT_TRUE(RevealLineup(*screen, g_));
  cells.push_back(Labelled("revealed, button chosen", Shot(*screen)));
  Key(*screen, orvel::Canvas::KEY_DOWN);
  ASSERT_EQ(screen->GetSelect(), 0);
  cells.push_back(Labelled("entry chosen", Shot(*screen)));
  game::FormManager::GetInstance().RemoveAllForms();
  game::FormManager::GetInstance().ExecuteInitAndFinish();

  // The translated column and texts.
  orvel::Language::SetPriorityLanguage(1);
  const sys::ScopeGuard back([] { orvel::Language::SetPriorityLanguage(-1); });
  auto english = Open();
  ASSERT_NE(english, nullptr);
  ASSERT_TRUE(RevealLineup(*english, g_));
  cells.push_back(Labelled("English, revealed", Shot(*english)));

  EXPECT_EQ(golden.Check("lineup_sheet", Tile(cells, 2)), "");
}

}  // namespace
}  // namespace gametest

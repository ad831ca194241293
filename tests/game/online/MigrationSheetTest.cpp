// The migration menu as a player sees it, kept as a golden picture
// (golden/migration_menu.png beside this file, by the golden rule: equal
// size, at most 0.1 % of the pixels off by more than 2 in a channel; the
// font's hash is kept beside it): the instructions box with the send row
// chosen, over the packaged framework pictures.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/host/Frame.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/online/MigrationForm.h"
#include "game/online/MyMigration.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 280;

class MigrationSheet : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    // Offline: the menu opens without the account look-up.
    orvel::OrvelBase::SetOfflineMode(true);
    game::MyMigration::ResetForTest();
    orvel::Orvellib::LoadAtStart();
  }
  void TearDown() override {
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    game::MyMigration::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    PackedBench<MenuBench>::TearDown();
  }
};

TEST_F(MigrationSheet, TheMenuIsKeptAsAPicture) {
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/online/golden", TestOutput("migration_menu"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  auto menu = game::MigrationForm::CreateMigration();
  game::FormManager::GetInstance().Push(menu);
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  ASSERT_EQ(menu->GetThreadState(), game::MigrationForm::THSTATE_NONE);
  Clear();
  RecordTouches(g_, [](orvel::Graphics& g) { game::FormManager::GetInstance().Draw(g); });
  EXPECT_EQ(golden.Check("migration_menu", CaptureScreen(kWidth, kHeight)), "");
}

// The screen's drawing helpers: the anchor table, the box of outlines and
// fill, and the rounded fill, read back from the software screen.
TEST_F(MigrationSheet, TheDrawingHelpersPlaceOutlineAndFillAsTheyAreTold) {
  using game::MigrationForm;
  using G = orvel::Graphics;
  struct Case {
    int32_t anchor;
    std::array<int32_t, 2> at;
  };
  // A 20 x 10 object in a 100 x 60 area offset by (3, 4).
  const Case cases[] = {
      {G::ANCHOR_CENTER, {43, 29}},
      {G::ANCHOR_CENTER | G::ANCHOR_TOP, {43, 4}},
      {G::ANCHOR_CENTER | G::ANCHOR_BOTTOM, {43, 54}},
      {G::ANCHOR_CENTER | G::ANCHOR_LEFT, {3, 29}},
      {G::ANCHOR_RIGHT | G::ANCHOR_BOTTOM, {83, 54}},
      {G::ANCHOR_LEFT | G::ANCHOR_TOP, {3, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MigrationForm::GetAnchorPos(20, 10, 3, 4, 100, 60, c.anchor), c.at) << c.anchor;
  }
  const auto& centred = MigrationForm::GetAnchorPos(223, 249);
  EXPECT_EQ(&centred, &MigrationForm::ancPos_) << "the answer is the shared buffer";
  game::GameView& view = game::GameView::GetInstance();
  EXPECT_EQ(centred, (std::array<int32_t, 2>{(view.GetGameWidth() - 223) / 2, (view.GetGameHeight() - 249) / 2}));

  const auto rgb = [](uint32_t rgba) { return rgba >> 8; };
  {
    // Two outlines, then the fill inset by one more.
    Clear();
    const int32_t colors[] = {static_cast<int32_t>(0xFFCDCDCDu), static_cast<int32_t>(0xFF858585u),
                              static_cast<int32_t>(0xFFFFFFFFu)};
    MigrationForm::FillBox(g_, 10, 10, 40, 30, colors);
    const engine::FrameImage shot = CaptureScreen(kWidth, kHeight);
    EXPECT_EQ(rgb(shot.PixelAt(10, 20)), 0xCDCDCDu) << "the first outline";
    EXPECT_EQ(rgb(shot.PixelAt(11, 20)), 0x858585u) << "the second, inset by one";
    EXPECT_EQ(rgb(shot.PixelAt(30, 25)), 0xFFFFFFu) << "the fill";
    EXPECT_EQ(rgb(shot.PixelAt(49, 39)), 0xCDCDCDu) << "the outline's far corner";
  }
  {
    // A last colour without alpha bits fills nothing.
    Clear();
    const engine::FrameImage before = CaptureScreen(kWidth, kHeight);
    const int32_t colors[] = {static_cast<int32_t>(0xFFCDCDCDu), 0x00FFFFFF};
    MigrationForm::FillBox(g_, 10, 10, 40, 30, colors);
    const engine::FrameImage shot = CaptureScreen(kWidth, kHeight);
    EXPECT_EQ(rgb(shot.PixelAt(10, 20)), 0xCDCDCDu);
    EXPECT_EQ(shot.PixelAt(30, 25), before.PixelAt(30, 25)) << "no fill";
  }
  {
    Clear();
    const engine::FrameImage before = CaptureScreen(kWidth, kHeight);
    g_.SetColor(255, 0, 0);
    MigrationForm::FillArcRect(g_, 20, 20, 60, 40, 10);
    const engine::FrameImage shot = CaptureScreen(kWidth, kHeight);
    EXPECT_EQ(rgb(shot.PixelAt(50, 40)), 0xFF0000u) << "the middle";
    EXPECT_EQ(rgb(shot.PixelAt(21, 40)), 0xFF0000u) << "a side column";
    EXPECT_EQ(rgb(shot.PixelAt(50, 21)), 0xFF0000u) << "between the top corners";
    for (const auto& corner : {std::array<int32_t, 2>{20, 20}, {79, 20}, {20, 59}, {79, 59}}) {
      EXPECT_EQ(shot.PixelAt(corner[0], corner[1]), before.PixelAt(corner[0], corner[1]))
          << "the corner is rounded off at " << corner[0] << "," << corner[1];
    }
  }
  const orvel::TouchEvent e;
  EXPECT_TRUE(MigrationForm::OnTouchEvent(e)) << "the screen takes no touch for itself";
}

}  // namespace
}  // namespace gametest

// What the migration screen's menu paints on the software device: its box
// centred on the view, the instructions over its upper part, each row's
// data-transfer icon and the mirrored cursor at the chosen row; the button
// that opens the screen.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/service/Migration.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/online/MigrationForm.h"
#include "game/online/MyMigration.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::GameView;
using game::MigrationForm;

class MigrationDraw : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelBase::SetOfflineMode(true);
    game::MyMigration::ResetForTest();
    App().InitSystemSaveData();
    GameView::GetInstance().SetScaleRatio(100);
    GameView::GetInstance().SetSize(240, 280);
    // The framework pack: the transfer icons (two frames of 20 x 10) and
    // the screen cursor (one frame of 16 x 16, drawn at a quarter).
    auto lib = MakeSet(orvel::Orvellib::DATA_TRANSFER + 1, 0);
    PutBank(lib, orvel::Orvellib::DATA_TRANSFER, FontBank(2, 20, 10));
    PutBank(lib, orvel::Orvellib::SCREEN_CURSOR, FontBank(1, 16, 16));
    orvel::Orvellib::SetResource(lib);
  }
  void TearDown() override {
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    orvel::Orvellib::ResetForTest();
    game::MyMigration::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    SceneWorld::TearDown();
  }
};

TEST_F(MigrationDraw, TheMenuShowsItsInstructionsIconsAndCursor) {
  auto menu = MigrationForm::CreateMigration();
  game::FormManager::GetInstance().Push(menu);
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  ASSERT_EQ(menu->GetThreadState(), MigrationForm::THSTATE_NONE);
  ClearScreen();
  menu->Draw(g);
  // The 223 x 249 box centred on the 240 x 280 view.
  const int32_t bx = (240 - 223) / 2;
  const int32_t by = (280 - 249) / 2;
  const int32_t receive = 223;
  const int32_t send = receive - 21;
  EXPECT_EQ(FrameAt(bx + 16, by + send - 4), 0) << "the sending icon";
  EXPECT_EQ(FrameAt(bx + 16, by + receive - 4), 1) << "the receiving icon";
  // The cursor at a quarter of its size, mirrored to the left of (5, y).
  EXPECT_EQ(FrameAt(bx + 3, by + send + 1), 0);
  EXPECT_EQ(FrameAt(bx + 6, by + send + 1), -1);
  EXPECT_EQ(FrameAt(bx + 3, by + receive + 1), -1) << "only at the chosen row";
  // The instructions write dark text over the box's upper part.
  bool dark = false;
  for (int32_t y = by + 25; y < by + 25 + 167 && !dark; ++y) {
    for (int32_t x = bx + 5; x < bx + 5 + 213 && !dark; ++x) {
      const auto p = At(x, y);
      dark = p.r < 80 && p.g < 80 && p.b < 80 && !(p.r == 0 && p.g == 0 && p.b == 0);
    }
  }
  EXPECT_TRUE(dark);
  menu->SetTouchValue(MigrationForm::KEY_VALUE_MIGRATION_SELECT, 1);
  ClearScreen();
  menu->Draw(g);
  EXPECT_EQ(FrameAt(bx + 3, by + receive + 1), 0) << "the cursor follows the choice";
  EXPECT_EQ(FrameAt(bx + 3, by + send + 1), -1);
}

TEST_F(MigrationDraw, TheLockHookDrawsTheCodeBoxOnlyWhileLocked) {
  game::MyMigration& hooks = game::MyMigration::GetInstance();
  ClearScreen();
  EXPECT_TRUE(hooks.Draw(g));
  EXPECT_EQ(At(120, 200).r, 0) << "nothing drawn when not locked";
  hooks.SetInt(orvel::Migration::MIGSAVEI_MIGRATION_STATE, 0);
  hooks.SetCode(u"Abc123");
  EXPECT_FALSE(hooks.Draw(g));
  // The white box at (cx - 105, cy + 120), the dark blue one 2 inside it.
  const int32_t cx = 120;
  const int32_t cy = (280 - 160) / 2;
  const auto white = At(cx - 104, cy + 160);
  EXPECT_EQ((std::array<int32_t, 3>{white.r, white.g, white.b}), (std::array<int32_t, 3>{255, 255, 255}));
  const auto blue = At(cx + 102, cy + 196);
  EXPECT_EQ((std::array<int32_t, 3>{blue.r, blue.g, blue.b}), (std::array<int32_t, 3>{0, 60, 120}));
}

// The button that opens the migration screen: a 40 x 20 picture of the
// framework pack, drawn at half size.
class MigrationButton : public MigrationDraw {
 protected:
  void SetUp() override {
    MigrationDraw::SetUp();
    GameView::GetInstance().ClearTouchComponent();
    GameView::GetInstance().SetTouchRegistEnable(true);
    PutBank(orvel::Orvellib::Resource(), orvel::Orvellib::BUTTON_MIGRATION, FontBank(1, 40, 20));
  }
  static GameView& view() { return GameView::GetInstance(); }
  static std::array<int32_t, 4> Area(const orvel::TouchComponentPtr& c) { return {c->x, c->y, c->width, c->height}; }
  // The area the view keeps for a registration of that rectangle.
  std::array<int32_t, 4> Expected(int32_t x, int32_t y, int32_t w, int32_t h) {
    view().ClearTouchComponent();
    return Area(GameView::AddTouch(g, GameView::ID_DLGSEL, x, y, w, h, game::MyMigration::BUTTON_TOUCH_VALUE));
  }
};

TEST_F(MigrationButton, DrawsAtHalfSizeFromItsPlaceAndRegistersThatArea) {
  // Under a moved origin: the button resets it. The scale is not used.
  g.PushOrigin(30.0f, 30.0f, false);
  game::MyMigration::DrawButton(g, 100, 60, 3.0f);
  g.PopOrigin();
  EXPECT_EQ(FrameAt(100, 60), 0);
  EXPECT_EQ(FrameAt(119, 69), 0);
  EXPECT_EQ(FrameAt(121, 60), -1) << "20 wide";
  EXPECT_EQ(FrameAt(100, 71), -1) << "10 high";
  EXPECT_EQ(FrameAt(99, 60), -1);
  EXPECT_EQ(FrameAt(130, 90), -1) << "not at the moved origin";
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1) << "every matrix is popped";
  ASSERT_EQ(view().GetComponentLength(), 1);
  const auto button = view().GetComponent(GameView::ID_DLGSEL, game::MyMigration::BUTTON_TOUCH_VALUE);
  ASSERT_NE(button, nullptr);
  const auto area = Area(button);
  EXPECT_EQ(area, Expected(100, 60, 20, 10));
}

TEST_F(MigrationButton, HeldItIsLargerAndLighter) {
  game::MyMigration::DrawButton(g, 100, 60, 1.0f);
  const auto plain = At(101, 61);
  ClearScreen();
  view().TouchDown(GameView::ID_DLGSEL);
  ASSERT_TRUE(view().CheckTouch(GameView::ID_DLGSEL, game::MyMigration::BUTTON_TOUCH_VALUE));
  view().ClearTouchComponent();
  game::MyMigration::DrawButton(g, 100, 60, 1.0f);
  // 1.1 x 0.5 of 40 x 20 is 22 x 11, blended towards white.
  const auto held = At(101, 61);
  EXPECT_GT(held.g, plain.g);
  EXPECT_GT(held.b, plain.b);
  EXPECT_NE(At(121, 70).r, 0);
  EXPECT_EQ(At(123, 72).r, 0);
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
  ASSERT_EQ(view().GetComponentLength(), 1) << "still registered while held";
  const auto area = Area(view().GetComponent(0));
  EXPECT_EQ(area, Expected(100, 60, 20, 10)) << "the area keeps the plain size";
}

TEST_F(MigrationButton, WithoutTheFrameworkPackNothingIsDrawnOrRegistered) {
  orvel::Orvellib::ResetForTest();
  game::MyMigration::DrawButton(g, 100, 60, 1.0f);
  EXPECT_EQ(At(101, 61).r, 0);
  EXPECT_EQ(view().GetComponentLength(), 0);
}

}  // namespace
}  // namespace gametest

// What the title screen registers while it draws: the menu entries, the
// account-deletion button, and nothing of either on a locked device. And
// what it paints from the title pack: the landscape's layers at their
// places, the ground rows, the logo that drops in with the fly-by and the
// menu's buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/online/RankForm.h"
#include "tests/support/game/SceneKit.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/ConfigSnapshot.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::TitleForm;

class TitleDraw : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelBase::SetOfflineMode(true);
    App().InitSystemSaveData();
    view().SetScaleRatio(100);
    view().SetSize(240, 280);
    view().SetTouchRegistEnable(true);
    // A 20 x 20 picture for the account-deletion button.
    auto lib = MakeSet(orvel::Orvellib::BUTTON_STORAGE_DELETE + 1, 0);
    PutBank(lib, orvel::Orvellib::BUTTON_STORAGE_DELETE, FontBank(1, 20, 20));
    orvel::Orvellib::SetResource(lib);
    title_ = std::make_shared<TitleForm>();
    App().frmTitle_ = title_;
    game::FormManager::GetInstance().Push(title_);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    ASSERT_TRUE(testsupport::SpinUntil([&] { return title_->IsMusicDone(); }, [&] { app.ExecuteUIMethods(); }));
  }
  void TearDown() override {
    title_->Finish();
    orvel::Orvellib::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    SceneWorld::TearDown();
  }
  static GameView& view() { return GameView::GetInstance(); }
  // {id, value, x, y, w, h} of every registered area after one draw.
  std::vector<std::array<int32_t, 6>> Areas() {
    view().ClearTouchComponent();
    title_->Draw(g);
    std::vector<std::array<int32_t, 6>> out;
    for (int32_t i = 0; i < view().GetComponentLength(); ++i) {
      const auto c = view().GetComponent(i);
      out.push_back({c->id, c->value, c->x, c->y, c->width, c->height});
    }
    return out;
  }
  static bool Has(const std::vector<std::array<int32_t, 6>>& areas, int32_t id, int32_t value) {
    return std::any_of(areas.begin(), areas.end(), [&](const auto& a) { return a[0] == id && a[1] == value; });
  }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<TitleForm> title_;
};

TEST_F(TitleDraw, TheMenuAndTheAccountButtonAreRegistered) {
  const auto areas = Areas();
  EXPECT_TRUE(Has(areas, GameView::ID_TITLEMENU, 0));
  EXPECT_TRUE(Has(areas, GameView::ID_TITLEMENU, 1));
  EXPECT_FALSE(Has(areas, GameView::ID_TITLEMENU, 2)) << "two entries without a friend nickname";
  ASSERT_TRUE(Has(areas, AppData::ACCOUNT_DELETE_TOUCH_ID, AppData::ACCOUNT_DELETE_TOUCH_VALUE));
  const auto button = *std::find_if(areas.begin(), areas.end(),
                                    [](const auto& a) { return a[0] == AppData::ACCOUNT_DELETE_TOUCH_ID; });
  // Placed at the top right: (view width - 1, 15), right-aligned.
  view().ClearTouchComponent();
  const auto expected = GameView::AddTouch(g, AppData::ACCOUNT_DELETE_TOUCH_ID, 200, 0, 30, 30,
                                           AppData::ACCOUNT_DELETE_TOUCH_VALUE);
  EXPECT_EQ((std::array<int32_t, 4>{button[2], button[3], button[4], button[5]}),
            (std::array<int32_t, 4>{expected->x, expected->y, expected->width, expected->height}));
}

TEST_F(TitleDraw, ALockedDeviceShowsNeitherMenuNorAccountButton) {
  App().sysSave_->ints[AppData::SYSSAVEI_MIGRATION_STATE] = 0;
  App().sysSave_->strs[AppData::SYSSAVES_MIGRATION_CODE] = orvel::String(u"Abc123");
  const auto areas = Areas();
  EXPECT_FALSE(Has(areas, GameView::ID_TITLEMENU, 0));
  EXPECT_FALSE(Has(areas, AppData::ACCOUNT_DELETE_TOUCH_ID, AppData::ACCOUNT_DELETE_TOUCH_VALUE));
}

TEST_F(TitleDraw, AHiddenMenuLeavesTheAreaThatBringsItBack) {
  for (int i = 0; i < 209; ++i) title_->Update();
  ASSERT_FALSE(title_->IsMenuShown());
  const auto areas = Areas();
  EXPECT_FALSE(Has(areas, GameView::ID_TITLEMENU, 0));
  EXPECT_TRUE(Has(areas, GameView::ID_DLGCMD, 1002));
  // A click on it is taken and shows the menu again.
  auto area = std::make_shared<orvel::TouchComponent>();
  area->id = GameView::ID_DLGCMD;
  area->value = 1002;
  orvel::TouchEvent click(orvel::TouchEvent::TYPE_CLICK, area);
  EXPECT_FALSE(title_->OnTouchEvent(click));
  EXPECT_TRUE(title_->IsMenuShown());
  auto other = std::make_shared<orvel::TouchComponent>();
  other->id = GameView::ID_DLGCMD;
  other->value = 77;
  orvel::TouchEvent passing(orvel::TouchEvent::TYPE_CLICK, other);
  EXPECT_TRUE(title_->OnTouchEvent(passing)) << "other areas pass";
}

// The title over a title pack the test fills bank by bank.
class TitleScene : public TitleDraw {
 protected:
  void SetUp() override {
    TitleDraw::SetUp();
    App().resTitle_ = MakeSet(13, 1);
    App().resTitle_->img[0] = CoordSheet(60, 60);
  }
  void Put(int32_t id, const std::shared_ptr<orvel::Seb>& bank) { PutBank(App().resTitle_, id, bank); }
  void Updates(int32_t n) {
    for (int32_t i = 0; i < n; ++i) title_->Update();
  }
};

TEST_F(TitleScene, EachLandscapeLayerStandsAtItsPlace) {
  // Before the first update: the camera at 0 and every counter at 0.
  struct Case {
    int32_t bank, x, y;
  } cases[] = {{3, 120, 220}, {4, 60, 221}, {6, 140, 225}, {9, 60, 230}, {10, 220, 192}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bank);
    App().resTitle_->seb = sys::Array<std::shared_ptr<orvel::Seb>>(13);
    Put(c.bank, FontBank(2, 4, 4));
    ClearScreen();
    EXPECT_TRUE(title_->DynamicRender(g, nullptr));
    EXPECT_EQ(FrameAt(c.x + 1, c.y + 1), 0);
    EXPECT_EQ(FrameAt(c.x - 1, c.y + 1), -1) << "its left edge";
    EXPECT_EQ(FrameAt(c.x + 1, c.y - 1), -1) << "its top edge";
  }
}

TEST_F(TitleScene, TheSkyCoversTheViewAndTheGroundRowsTileEvery44Pixels) {
  // A sky 60 x 10 centred on its origin, as the packs' pieces are, stretched
  // to the view's 280 rows and repeated across.
  Put(TitleForm::BANK_SKY, PieceBank(1, {{Piece(0, 0, -30, -5, 0, 50, 60, 10)}}));
  // The ground: a 44 x 3 cut of the sheet, one row per screen row.
  Put(TitleForm::BANK_GROUND, PieceBank(1, {{Piece(0, 0, 0, 0, 0, 0, 44, 3)}}));
  ClearScreen();
  title_->DynamicRender(g, nullptr);
  using Place = std::optional<std::pair<int32_t, int32_t>>;
  // The sheet's rows 50 to 59 spread over the view: its top row at the top,
  // its last at the bottom.
  for (auto [x, y, u, v] : {std::array{1, 1, 1, 50}, std::array{239, 1, 59, 50}, std::array{130, 150, 10, 55},
                            std::array{239, 278, 59, 59}}) {
    EXPECT_EQ(SourceAt(x, y), Place(std::make_pair(u, v))) << x << "," << y;
  }
  EXPECT_EQ(SourceAt(5, 220), Place(std::make_pair(5, 0)));
  EXPECT_EQ(SourceAt(49, 222), Place(std::make_pair(5, 2))) << "the next tile";
  EXPECT_EQ(SourceAt(235, 221), Place(std::make_pair(235 % 44, 1)));
  EXPECT_EQ(SourceAt(5, 223), Place(std::make_pair(5, 57))) << "three rows only: the sky below them";
}

TEST_F(TitleScene, TheFramesPassRendersTheLandscapeTheDrawShowsOverTheView) {
  Put(TitleForm::BANK_SKY, PieceBank(1, {{Piece(0, 0, -30, -5, 0, 50, 60, 10)}}));
  const auto& offscreen = title_->GetOffscreen();
  ASSERT_NE(offscreen, nullptr);
  // The application's steps between a frame's update and its repaint.
  const auto pass = [&] {
    app.OnAfterFrame();
    app.OnPreRender();
  };
  using Place = std::optional<std::pair<int32_t, int32_t>>;
  pass();
  ASSERT_FALSE(offscreen->IsEmpty());
  // Without the sky the picture of the pass still shows it.
  App().resTitle_->seb = sys::Array<std::shared_ptr<orvel::Seb>>(13);
  ClearScreen();
  title_->Draw(g);
  EXPECT_EQ(SourceAt(1, 1), Place(std::make_pair(1, 50))) << "the picture's top left at the view's";
  EXPECT_EQ(SourceAt(239, 278), Place(std::make_pair(59, 59))) << "and its bottom right at the view's";
  pass();
  ClearScreen();
  title_->Draw(g);
  EXPECT_EQ(SourceAt(1, 1), std::nullopt) << "the next pass draws the landscape as it is";
}

TEST_F(TitleScene, TheLogoDropsInWithTheFlyByAndThenFloats) {
  Put(TitleForm::BANK_LOGO, FontBank(1, 40, 20));
  ASSERT_TRUE(title_->IsPlaneGo()) << "the jingle is over: the fly-by starts early";
  Updates(64);
  EXPECT_EQ(title_->GetDemoMode(), 0);
  Updates(1);
  EXPECT_EQ(title_->GetDemoMode(), 1);
  struct Case {
    int32_t flyBy, logoY;
  } cases[] = {{7, TitleForm::LOGO_NONE}, {32, 20}, {33, 20}, {62, 25}, {122, 15}};
  int32_t done = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flyBy);
    Updates(c.flyBy - done);
    done = c.flyBy;
    ASSERT_EQ(title_->GetTitleFrame(), c.flyBy);
    EXPECT_EQ(title_->GetLogoY(), c.logoY);
  }
  // Drawn at half scale (the 280-point view) centred nowhere but from
  // (120, logoY): 20 x 10 points.
  Updates(62 + 360 / 3 - done);  // one period later: 25 again
  ASSERT_EQ(title_->GetLogoY(), 25);
  ClearScreen();
  title_->Draw(g);
  EXPECT_EQ(FrameAt(121, 26), 0);
  EXPECT_EQ(FrameAt(138, 34), 0);
  EXPECT_EQ(FrameAt(141, 30), -1);
  EXPECT_EQ(FrameAt(130, 36), -1);
}

TEST_F(TitleScene, TheMenuShowsItsButtonsWithTheHighlightBehindTheChosenOne) {
  Put(TitleForm::BANK_BUTTON, FontBank(2, 40, 20));
  Put(TitleForm::BANK_HIGHLIGHT, FontBank(2, 60, 30));
  ClearScreen();
  title_->Draw(g);
  const int32_t h = 280;
  const int32_t chosen = AppData::GetEvenlyDivisionArea(2, 238, 0, 0, 2)[2];
  const int32_t other = AppData::GetEvenlyDivisionArea(2, 238, 0, 1, 2)[2];
  EXPECT_EQ(FrameAt(chosen + 18, h - 8), 1) << "the chosen button";
  EXPECT_EQ(FrameAt(chosen + 28, h - 4), 0) << "the highlight beside it";
  EXPECT_EQ(FrameAt(other + 18, h - 8), 0) << "the other button";
  EXPECT_EQ(FrameAt(other + 28, h - 4), -1) << "no highlight";
}

TEST_F(TitleDraw, TheRankingBoxIsATapThatOpensTheRankingScreen) {
  App().sysSave_->strs[AppData::SYSSAVES_RANK_PLAYSCORE] = orvel::String(u"10/500");
  title_->Init();
  ASSERT_TRUE(testsupport::SpinUntil([&] { return title_->IsMusicDone(); }, [&] { app.ExecuteUIMethods(); }));
  ASSERT_EQ(title_->GetRankList().size(), 1u);
  // One row: the box 124 x 16 at (58, 280 - 13 - 43), taken with margins
  // of 31 left and right, 18 above and 5 below.
  view().ClearTouchComponent();
  title_->Draw(g);
  const auto box = view().GetComponent(GameView::ID_DLGCMD, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ((std::array<int32_t, 4>{box->x, box->y, box->width, box->height}),
            (std::array<int32_t, 4>{58 - 31, 224 - 18, 124 + 62, 16 + 23}));
  // Its tap arrives as the ranking key.
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  canvas.KeyClick(TitleForm::KEY_RANKING);
  canvas.DecideKeyState();
  title_->Update();
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  const auto top = game::FormManager::GetInstance().GetTopForm();
  ASSERT_NE(std::dynamic_pointer_cast<game::RankForm>(top), nullptr);
  top->Pop();
  game::FormManager::GetInstance().ExecuteInitAndFinish();
}

}  // namespace
}  // namespace gametest

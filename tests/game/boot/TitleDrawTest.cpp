// What the title screen registers while it draws: the menu entries, the
// account-deletion button, and nothing of either on a locked device.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "tests/game/core/SceneKit.h"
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

}  // namespace
}  // namespace gametest

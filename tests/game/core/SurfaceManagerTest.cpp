// Surface layout: the pad height against the screen's aspect and the space
// the game view leaves, the layout mode, the banner, and the touch effects
// that a resize ends.

#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceBase.h"
#include "game/core/FormManager.h"
#include "game/core/GameBanner.h"
#include "game/core/GamePad.h"
#include "game/core/MyFormBase.h"
#include "game/core/GameFront.h"
#include "game/core/SurfaceManager.h"
#include "game/core/TouchEffectManager.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::SurfaceManager;

// A portrait phone 480 wide at scale 200: the game view is 480 x 560, the
// pad scale 150 (plain 135, tall 97, lowest 60 pixels).
SurfaceManager::LayoutInput Phone(int32_t height) {
  SurfaceManager::LayoutInput in;
  // App and canvas share one size here, so the view has no spare width to be centred in;
  // ViewIsCentredAcross widens only the canvas to get some.
  in.appW = in.canW = 480;
  in.appH = in.canH = height;
  in.autoRatio = 200;
  in.viewRatio = 200;
  return in;
}

TEST(SurfaceLayout, PadHeightFollowsTheAspectWithinTheSpaceLeft) {
  struct Case {
    int32_t height, statusBar;
    int32_t wantPad;
  };
  // The aspect is width * 100 / height with the fraction dropped: 48000 / 873 is 54 and 48000 /
  // 872 is 55. From 55 to 65 the pad shrinks from 135 to 97, so aspect 60 gives 135 - 38 / 2 =
  // 116. Beyond 65 it stays at 97, as the 700 row shows. The 640 row is the one limited by space:
  // 640 - 560 - 24 leaves 56, and the pad does not go below 60.
  const Case cases[] = {
      {873, 0, 135},  // aspect 54
      {872, 0, 135},  // aspect 55: plain
      {800, 0, 116},  // aspect 60: half way
      {738, 0, 97},   // aspect 65: tall
      {640, 24, 60},  // 56 left above the view and the bar: the lowest pad
      {700, 0, 97},   // aspect 68
  };
  for (const auto& c : cases) {
    auto in = Phone(c.height);
    in.statusBarHeight = c.statusBar;
    const auto out = SurfaceManager::ComputeLayout(in);
    // The pad's scale stays the same in every row; only its height answers to the aspect and the
    // space left.
    EXPECT_FLOAT_EQ(out.padScale, 150) << c.height;
    EXPECT_EQ(out.padHeight, c.wantPad) << c.height;
    EXPECT_EQ(out.view.width, 480) << c.height;
    // The view takes everything above the pad, not just its 560 design pixels. The status bar
    // counts when the pad is sized but is not taken off the view: 640 - 60 is 580.
    EXPECT_EQ(out.view.height, c.height - c.wantPad) << c.height;
    EXPECT_EQ(out.view.y, 0) << c.height;
    EXPECT_EQ(out.pad.width, 480) << c.height;
    EXPECT_EQ(out.pad.height, c.height) << c.height;  // the pad covers the screen
  }
}

TEST(SurfaceLayout, LayoutModeKeepsTheDesignHeightAboveThePad) {
  auto in = Phone(872);
  in.layoutMode = true;
  const auto out = SurfaceManager::ComputeLayout(in);
  EXPECT_EQ(out.view.height, 560);
  // The view's lower edge rests on the pad, so the spare 177 pixels end up above it.
  EXPECT_EQ(out.view.y, 872 - 135 - 560);
  // 600 - 560 leaves 40, less than the lowest pad of 60. The view then falls back to the top of
  // the screen and takes the remaining 540, layout mode or not.
  in.canH = in.appH = 600;  // no room for it: the rest as usual
  const auto small = SurfaceManager::ComputeLayout(in);
  EXPECT_EQ(small.padHeight, 60);
  EXPECT_EQ(small.view.y, 0);
  EXPECT_EQ(small.view.height, 540);
}

TEST(SurfaceLayout, BannerTakesItsHeightBelowTheScreen) {
  auto in = Phone(922);
  in.adEnable = true;
  in.adHeight = 50;
  const auto out = SurfaceManager::ComputeLayout(in);
  EXPECT_EQ(out.padHeight, 135);  // 872 high once the banner is off
  // All the other sizes are worked out from 922 - 50 = 872, and the banner starts exactly where
  // that area ends.
  EXPECT_EQ(out.pad.height, 872);
  EXPECT_EQ(out.view.height, 872 - 135);
  EXPECT_EQ(out.banner.y, 872);
  EXPECT_EQ(out.banner.width, 480);
  EXPECT_EQ(out.banner.height, 50);
  in.canW = 1000;  // started wide: the game's vertical is the short side,
  in.appW = 1000;  // and only AD_SIZE 4 puts the banner there
  in.appH = in.canH = 600;
  in.wide = true;
  // The banner is still enabled here, yet a wide start takes nothing off the height until the size
  // is 4; then 600 - 50 leaves 550.
  EXPECT_EQ(SurfaceManager::ComputeLayout(in).pad.height, 600);
  in.adSize = 4;
  EXPECT_EQ(SurfaceManager::ComputeLayout(in).pad.height, 550);
}

TEST(SurfaceLayout, ViewIsCentredAcross) {
  auto in = Phone(872);
  in.canW = 500;
  const auto out = SurfaceManager::ComputeLayout(in);
  // The 20 canvas pixels beyond the app's 480 are split evenly, 10 on each side.
  EXPECT_EQ(out.view.x, 10);
}

TEST(SurfaceLayout, NothingIsLaidOutWithoutForms) {
  // This test has no fixture, so it resets the static surfaces and the shared effect list itself,
  // both here and at the end; otherwise its pad would still be set for the next test.
  SurfaceManager::ResetForTest();
  SurfaceManager manager;
  auto pad = std::make_shared<orvel::SurfaceBase>();
  pad->SetSize(7, 8);
  SurfaceManager::gpad_ = pad;
  game::TouchEffectManager::ResetForTest();
  // The effect is a second witness: had the pad been resized, its effect would have been ended
  // along with the old size.
  game::TouchEffectManager::GetInstance().AddEffect(pad, 0, 0, 0, nullptr);
  manager.AdjustSurfaceLayout();
  EXPECT_EQ(pad->GetWidth(), 7);
  EXPECT_EQ(game::TouchEffectManager::GetInstance().effects.size(), 1u);
  EXPECT_FALSE(manager.IsLayoutMode());
  // The mode is stored even while there is no form to lay out, so it can be set before the first
  // screen exists.
  manager.SetLayoutMode(true);
  EXPECT_TRUE(manager.IsLayoutMode());
  SurfaceManager::ResetForTest();
  game::TouchEffectManager::ResetForTest();
}


// The smallest form that can be pushed. The layout only needs some form to be present, and this
// one adds no behaviour of its own.
class AnyScreen final : public game::MyFormBase {
 public:
  AnyScreen() : MyFormBase(game::AppData::FORMID_RANK) {}
};

class SurfaceLayoutApplied : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The surfaces are static members and the effects live in a singleton, so both are cleared
    // before and after each test. In TearDown this comes before the base class takes its world
    // down.
    SurfaceManager::ResetForTest();
    game::TouchEffectManager::ResetForTest();
  }
  void TearDown() override {
    SurfaceManager::ResetForTest();
    game::TouchEffectManager::ResetForTest();
    GameWorld::TearDown();
  }
};

TEST_F(SurfaceLayoutApplied, SurfacesTakeTheLayoutAndAResizeEndsTheirTouchEffects) {
  auto& forms = game::FormManager::GetInstance();
  // With a form on the stack AdjustSurfaceLayout does its work; without one it leaves every
  // surface as it was.
  forms.Push(std::make_shared<AnyScreen>());
  forms.ExecuteInitAndFinish();
  auto view = std::make_shared<orvel::SurfaceBase>();
  auto pad = std::make_shared<orvel::SurfaceBase>();
  auto front = std::make_shared<orvel::SurfaceBase>();
  auto other = std::make_shared<orvel::SurfaceBase>();
  SurfaceManager::view_ = view;
  SurfaceManager::gpad_ = pad;
  SurfaceManager::gfront_ = front;
  auto& effects = game::TouchEffectManager::GetInstance();
  effects.AddEffect(pad, 0, 0, 0, nullptr);
  effects.AddEffect(view, 0, 0, 0, nullptr);
  // The manager is never given this surface, so its effect is the control that must outlive the
  // resize of the other two.
  effects.AddEffect(other, 0, 0, 0, nullptr);
  SurfaceManager manager;
  manager.AdjustSurfaceLayout();
  const auto& canvas = orvel::Canvas::GetInstance();
  EXPECT_EQ(pad->GetWidth(), canvas.GetWidth2());
  EXPECT_EQ(pad->GetHeight(), canvas.GetHeight2());
  EXPECT_EQ(front->GetWidth(), pad->GetWidth());
  EXPECT_EQ(front->GetHeight(), pad->GetHeight());
  const float scale = orvel::IApplication::GetCurrentApp()->GetScaleRatio(false);
  EXPECT_FLOAT_EQ(view->GetScaleRatio(), scale);
  EXPECT_FLOAT_EQ(front->GetScaleRatio(), scale);
  // The view is 240 units wide at a percentage scale, so scale 200 gives 480. The added 0.01 keeps
  // a product that lands just under a whole number from being truncated one pixel short.
  EXPECT_EQ(view->GetWidth(), static_cast<int32_t>(scale * 240 / 100 + 0.01f));
  EXPECT_LT(view->GetHeight(), pad->GetHeight());  // the pad's share is below it
  ASSERT_EQ(effects.effects.size(), 1u);  // both were resized
  EXPECT_EQ(effects.effects[0]->surface_, other);
  // The pad's effect now survives a second pass, which shows that a change of size ends effects
  // and not the layout call itself.
  effects.AddEffect(pad, 0, 0, 0, nullptr);
  manager.AdjustSurfaceLayout();  // the same sizes again
  EXPECT_EQ(effects.effects.size(), 2u);
}


TEST_F(SurfaceLayoutApplied, SetupRegistersOnceWithThePadInTheList) {
  auto view = std::make_shared<orvel::SurfaceBase>();
  // The view is assigned before Setup because Setup builds the surface list, and this same object
  // has to come out first in it.
  SurfaceManager::view_ = view;
  SurfaceManager::Setup();
  SurfaceManager* first = SurfaceManager::GetInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(orvel::Canvas::GetInstance().GetSurfaceManager(), first);
  const auto& list = first->GetSurfaceList();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], view);
  // The pad, front and banner entries must be the singletons themselves, in this order behind the
  // view, hence the comparison of addresses.
  EXPECT_EQ(list[1].get(), &game::GamePad::GetInstance());
  EXPECT_EQ(list[2].get(), &game::GameFront::GetInstance());
  EXPECT_EQ(list[3].get(), &game::GameBanner::GetInstance());
  const orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
  // Wide means strictly wider than high, so a square screen counts as upright.
  EXPECT_EQ(first->IsWide(), app->GetWidth() > app->GetHeight());
  // A repeated Setup must neither replace the manager, since the canvas refers to it, nor add the
  // surfaces to the list a second time.
  SurfaceManager::Setup();
  EXPECT_EQ(SurfaceManager::GetInstance(), first);
  EXPECT_EQ(first->GetSurfaceList().size(), 4u);
  SurfaceManager::ResetForTest();
  // The reset has to withdraw the manager from the canvas too, not only clear the static instance.
  EXPECT_EQ(orvel::Canvas::GetInstance().GetSurfaceManager(), nullptr);
}

}  // namespace
}  // namespace gametest

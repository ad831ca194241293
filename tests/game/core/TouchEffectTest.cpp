// Touch feedback: the pooled effects, their 400 ms life and their drift;
// and the game's Android classes started and finished only on a device.

#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/Clock.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "game/core/AppPlugin.h"
#include "game/core/TouchEffectManager.h"
#include "tests/support/RecordingAndroid.h"

namespace gametest {
namespace {

using game::TouchEffect;
using game::TouchEffectManager;

class TouchEffects : public ::testing::Test {
 protected:
  void TearDown() override { TouchEffectManager::ResetForTest(); }

  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  TouchEffectManager& effects_ = TouchEffectManager::GetInstance();
};

TEST_F(TouchEffects, AnEffectEndsAtTheFirstStepAfter400Milliseconds) {
  orvel::TouchComponent area;
  area.id = 3;
  area.value = 7;
  TouchEffect* effect = effects_.AddEffect(nullptr, TouchEffect::ID_BUTTON, 10, 20, &area);
  effect->vx_ = -10;
  EXPECT_EQ(effect->key_, orvel::TouchComponent::GetKey(3, 7));
  clock_->Advance(399);
  effects_.Frame();
  ASSERT_EQ(effects_.Effects().size(), 1u);
  EXPECT_NEAR(effect->x_, 10 - 3.99f, 1e-3) << "10 units a second to the left";
  clock_->Advance(1);
  effects_.Frame();
  EXPECT_TRUE(effects_.Effects().empty());
}

TEST_F(TouchEffects, EndedEffectsAreReusedAndSurfacesLoseTheirOwn) {
  orvel::SurfaceBase surfaceA;
  orvel::SurfaceBase surfaceB;
  orvel::SurfaceBase* a = &surfaceA;
  orvel::SurfaceBase* b = &surfaceB;
  TouchEffect* first = effects_.AddEffect(a, TouchEffect::ID_TAB, 0, 0, nullptr);
  effects_.AddEffect(b, TouchEffect::ID_TAB, 0, 0, nullptr);
  effects_.AddEffect(a, TouchEffect::ID_LOT_BTN, 0, 0, nullptr);
  EXPECT_EQ(effects_.PoolSize(), 3u);
  effects_.RemoveSurface(a);
  ASSERT_EQ(effects_.Effects().size(), 1u);
  EXPECT_EQ(effects_.Effects()[0]->surface_, b);
  TouchEffect* reused = effects_.AddEffect(b, TouchEffect::ID_GRADATION_BOX, 5, 5, nullptr);
  EXPECT_EQ(reused, first) << "a pooled object that no longer runs";
  EXPECT_EQ(reused->key_, 0);
  EXPECT_EQ(effects_.PoolSize(), 3u);
  effects_.RemoveId(TouchEffect::ID_TAB);
  ASSERT_EQ(effects_.Effects().size(), 1u);
  EXPECT_EQ(effects_.Effects()[0]->id_, TouchEffect::ID_GRADATION_BOX);
}

TEST(AppPlugin, TheAndroidClassesStartWithTheLanguageOnlyOnADevice) {
  EXPECT_NO_THROW(game::AppPlugin::Init(1, true)) << "off the device nothing is called";
  EXPECT_NO_THROW(game::AppPlugin::Finish());
  testsupport::ScopedAndroid android;
  game::AppPlugin::Init(1, true);
  game::AppPlugin::Finish();
  const auto init = android->CallsOf("init");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].target, "plugin.Config");
  ASSERT_EQ(init[0].args.size(), 2u);
  EXPECT_EQ(std::get<int32_t>(init[0].args[0]), 1);
  EXPECT_TRUE(std::get<bool>(init[0].args[1]));
  EXPECT_EQ(android->CountOf("finish"), 1u);
}

}  // namespace
}  // namespace gametest

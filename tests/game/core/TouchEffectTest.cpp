// Touch feedback: the 400 ms life on the monotonic clock, the pool, the
// removals, the motion step and the additive ghost of the box kind.

#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/Clock.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "game/core/TouchEffect.h"
#include "game/core/TouchEffectManager.h"
#include "tests/game/core/SceneKit.h"
#include "tests/support/TestClocks.h"

namespace gametest {
namespace {

using game::TouchEffect;
using game::TouchEffectManager;

class TouchEffects : public ::testing::Test {
 protected:
  void SetUp() override { TouchEffectManager::ResetForTest(); }
  void TearDown() override { TouchEffectManager::ResetForTest(); }
  TouchEffectManager& M() { return TouchEffectManager::GetInstance(); }

  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(1000);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<orvel::SurfaceBase> pad_ = std::make_shared<orvel::SurfaceBase>();
  std::shared_ptr<orvel::SurfaceBase> view_ = std::make_shared<orvel::SurfaceBase>();
};

TEST_F(TouchEffects, GhostLivesFor400MillisOfTheMonotonicClock) {
  M().AddEffect(pad_, TouchEffect::ID_BUTTON, 0, 0, nullptr);
  clock_->Set(-5000000);  // the wall clock moved back: no effect on the age
  clock_->Advance(399);
  M().Frame();
  EXPECT_EQ(M().effects.size(), 1u);
  clock_->Advance(1);
  M().Frame();
  EXPECT_TRUE(M().effects.empty());
}

TEST_F(TouchEffects, PoolReusesEndedObjectsWithAFreshState) {
  orvel::TouchComponent c;
  c.id = 3;
  c.value = 9;
  const auto a = M().AddEffect(pad_, TouchEffect::ID_ROOMOBJ, 1, 2, &c);
  a->var_ = std::array<int32_t, 2>{4, 5};  // a pose remembered by its first draw
  a->vx_ = 10;
  EXPECT_EQ(a->key_, c.GetKey());
  const auto b = M().AddEffect(pad_, TouchEffect::ID_BUTTON, 0, 0, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->key_, 0);
  M().RemoveEffect(a);
  const auto again = M().AddEffect(view_, TouchEffect::ID_ROOMOBJ, 7, 8, nullptr);
  EXPECT_EQ(again, a);  // the free pooled object
  EXPECT_FALSE(again->var_.has_value());
  EXPECT_EQ(again->vx_, 0);
  EXPECT_EQ(again->surface_, view_);
  EXPECT_EQ(M().effectsBuffer_.size(), 2u);
  M().Clear();
  EXPECT_TRUE(M().effects.empty());
  EXPECT_EQ(M().effectsBuffer_.size(), 2u);
}

TEST_F(TouchEffects, RemovalsBySurfaceKindAndComponent) {
  orvel::TouchComponent c1, c2;
  c1.id = 3;
  c1.value = 1;
  c2.id = 3;
  c2.value = 2;
  struct Case {
    const char* what;
    std::function<void()> remove;
    size_t left;
  };
  const Case cases[] = {
      {"surface", [&] { M().RemoveSurface(pad_.get()); }, 1},
      {"kind", [&] { M().RemoveId(TouchEffect::ID_TAB); }, 2},
      {"component id", [&] { M().RemoveComponentId(pad_.get(), 3); }, 2},
      {"component key", [&] { M().RemoveComponentKey(pad_.get(), c2.GetKey()); }, 3},
      {"index", [&] { M().RemoveEffect(0); }, 3},
      {"index outside", [&] { M().RemoveEffect(4); }, 4},
  };
  for (const auto& c : cases) {
    M().Clear();
    M().AddEffect(pad_, TouchEffect::ID_BUTTON, 0, 0, &c1);
    M().AddEffect(pad_, TouchEffect::ID_TAB, 0, 0, &c2);
    M().AddEffect(pad_, TouchEffect::ID_TAB, 0, 0, nullptr);
    M().AddEffect(view_, TouchEffect::ID_BUTTON, 0, 0, &c1);
    c.remove();
    EXPECT_EQ(M().effects.size(), c.left) << c.what;
  }
}

TEST_F(TouchEffects, MotionStopsAVelocityThatWouldTurn) {
  TouchEffect e;
  e.Init(pad_, TouchEffect::ID_BUTTON, 5, 5, nullptr);
  e.vx_ = 10;
  e.vy_ = 4;
  e.ay_ = -100;
  clock_->Advance(100);
  EXPECT_FALSE(e.Frame());
  EXPECT_FLOAT_EQ(e.x_, 6);
  EXPECT_FLOAT_EQ(e.y_, 5.4f);
  EXPECT_FLOAT_EQ(e.vx_, 10);
  EXPECT_FLOAT_EQ(e.vy_, 0);  // 4 - 10 would turn: stopped
}

class TouchGhosts : public SceneScreen {
 protected:
  void SetUp() override {
    SceneScreen::SetUp();
    TouchEffectManager::ResetForTest();
    surface_->SetScaleRatio(200);
    surface_->SetLocation(10, 20);
  }
  void TearDown() override {
    TouchEffectManager::ResetForTest();
    SceneScreen::TearDown();
  }
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(0);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<orvel::SurfaceBase> surface_ = std::make_shared<orvel::SurfaceBase>();
};

TEST_F(TouchGhosts, BoxThreeColoursInDesignUnits) {
  TouchEffect::FillRect3(g, 10, 10, 10, 10, 0xFF0000, 0x00FF00, 0x0000FF);
  EXPECT_EQ(At(10, 14), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(11, 14), (engine::Color32{0, 255, 0, 255}));
  EXPECT_EQ(At(14, 14), (engine::Color32{0, 0, 255, 255}));
  EXPECT_EQ(At(21, 14), (engine::Color32{0, 0, 0, 255}));
}

TEST_F(TouchGhosts, GradationBoxIsDrawnAdditivelyOnTheSurfaceScale) {
  auto& m = TouchEffectManager::GetInstance();
  m.AddEffect(surface_, TouchEffect::ID_GRADATION_BOX, 0, 0, nullptr, TouchEffect::Rect{5, 5, 20, 20});
  m.AddEffect(surface_, TouchEffect::ID_GRADATION_BOX, 0, 0, nullptr);  // without a rectangle: nothing
  m.Draw(g);
  // Design (5 + 2 .. 25 - 2) at scale 2 from (10, 20): the fill covers
  // pixels 24 to 55 across; colour (220, 255, 91) at source ratio 160.
  const engine::Color32 fill = At(40, 50);
  EXPECT_NEAR(fill.r, 220 * 160 / 255, 2);
  EXPECT_NEAR(fill.g, 160, 2);
  EXPECT_NEAR(fill.b, 91 * 160 / 255, 2);
  EXPECT_EQ(At(5, 5), (engine::Color32{0, 0, 0, 255}));
  EXPECT_EQ(g.GetRenderModeOperator(), orvel::Graphics::OP_REPL);  // restored
  EXPECT_EQ(g.GetRenderModeSrcRatio(), 255);
  clock_->Advance(400);
  m.Frame();
  EXPECT_TRUE(m.effects.empty());
}

}  // namespace
}  // namespace gametest

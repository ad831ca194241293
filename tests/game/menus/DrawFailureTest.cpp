// A failure at any primitive of a sub-screen's drawing: the stacks of the
// drawing context, its scale and the game view's scaled window are left as
// the drawing found them, whether the failure leaves the drawing (the
// connecting sign) or is swallowed on the way (the screen shown beneath a
// waiting one).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::SubForm;
using SubFormPtr = std::shared_ptr<SubForm>;

class DrawFailure : public PackedBench<MenuBench> {
 protected:
  void TearDown() override {
    View().SetSize(240, 280);
    PackedBench::TearDown();
  }
  static game::GameView& View() { return game::GameView::GetInstance(); }
};

TEST_F(DrawFailure, AFailureAtEveryPrimitiveLeavesTheStacksTheScaleAndTheWindowAsFound) {
  struct Case {
    const char* what;
    int32_t type;
    std::function<void(SubForm&)> prepare;
    int32_t viewW, viewH;
    // Whether the failure leaves Draw (else the drawing swallows it).
    bool leaves;
  } cases[] = {
      {"the connecting sign while a worker runs", SubForm::TYPE_WORKSHOP,
       [](SubForm& s) {
         s.thState_.store(SubForm::THSTATE_RUN);
         s.thMode_ = SubForm::THMODE_PAINT;
       },
       240, 280, true},
      {"the connecting sign in a shrunk window", SubForm::TYPE_WORKSHOP,
       [](SubForm& s) {
         s.thState_.store(SubForm::THSTATE_RUN);
         s.thMode_ = SubForm::THMODE_PAINT;
       },
       200, 200, true},
      {"the base shown beneath a waiting screen", SubForm::TYPE_WAIT,
       [](SubForm& s) {
         s.wait_ = 5;
         s.waitArg_ = 1;
       },
       240, 280, false},
      {"the base beneath a waiting screen in a shrunk window", SubForm::TYPE_WAIT,
       [](SubForm& s) {
         s.wait_ = 5;
         s.waitArg_ = 1;
       },
       200, 220, false},
  };
  // Something already pushed, as the screens under this one leave it.
  g_.PushOrigin(3, 4, false);
  g_.PushFont(12);
  g_.PushClip(0, 0, 200, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    View().SetSize(c.viewW, c.viewH);
    const SubFormPtr form = Open(c.type);
    // A waiting screen with nothing to wait for closes at its first update.
    if (c.type != SubForm::TYPE_WAIT) Frame();
    c.prepare(*form);
    ASSERT_TRUE(OnStack(form));
    const FailureRun run = FailEachPrimitive(
        g_, [&] { form->Draw(g_); }, [](size_t i, size_t) { return i + 1; },
        [&](bool left, const DrawRecorder&) { EXPECT_EQ(left, c.leaves); });
    ASSERT_GT(run.primitives, 0u) << "the case draws nothing to fail in";
    EXPECT_EQ(run.reached, run.primitives) << "a drawing took another road";
    form->thState_.store(SubForm::THSTATE_NONE);
    form->waitArg_ = 0;
    form->wait_ = 0;
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(DrawFailure, TheShrunkWindowScalesTheDrawingAndGivesTheScaleBack) {
  // What the failure cases rest on: a view smaller than the design area
  // opens a scaled window around the drawing.
  View().SetSize(200, 200);
  const SubFormPtr form = Open(SubForm::TYPE_WORKSHOP);
  Frame();
  form->thState_.store(SubForm::THSTATE_RUN);
  form->thMode_ = SubForm::THMODE_PAINT;
  const float found = g_.GetScale();
  float during = found;
  struct Watch final : orvel::Graphics::DrawObserver {
    float* seen;
    explicit Watch(float* s) : seen(s) {}
    void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall&) override { *seen = g.GetScale(); }
  } watch(&during);
  orvel::Graphics::SetDrawObserver(&watch);
  form->Draw(g_);
  orvel::Graphics::SetDrawObserver(nullptr);
  EXPECT_LT(during, found) << "the drawing ran unscaled";
  EXPECT_EQ(g_.GetScale(), found);
  form->thState_.store(SubForm::THSTATE_NONE);
}

}  // namespace
}  // namespace gametest

// A UI component's own offscreen target: when it exists, what its layout
// asks, when the dynamic content is redrawn, the static content on a full
// refresh, and the blur switches.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderDevice.h"
#include "engine/render/Shader.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/UIComponent.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

// Counts how often a component's static and dynamic hooks run and reads pixels back from its
// target, which shows when a render really takes place. The panel notes the layout it is offered,
// paints a blue square in the static hook and a red one elsewhere in the dynamic hook, so each
// pass leaves its own trace in the image. The fixture puts a form on a form manager, because being
// the top form decides between rendering on every call and keeping the picture. A test that needs
// a container adds the panel to that form itself.
class Panel : public UIComponent {
 public:
  explicit Panel(const String& name) : UIComponent(name) {}
  void OnOffscreenLayout(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) override {
    // Stored before the width is changed below, so the tests see what the component proposes and
    // not what the hook makes of it.
    layoutSeen = {width, height, format, filterMode};
    if (wide) width = 100;
  }
  void OnStaticRender(Graphics& g, orvel::Offscreen&) override {
    ++statics;
    g.FillRect(0, 0, 4, 4, Graphics::BLUE);
  }
  void OnDynamicRender(Graphics& g, orvel::Offscreen&) override {
    ++dynamics;
    g.FillRect(8, 8, 4, 4, Graphics::RED);
  }
  std::array<int32_t, 4> layoutSeen{};
  bool wide = false;
  int statics = 0, dynamics = 0;
};

class UIComponentOffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Offscreen::ResetForTest();
    g_.Init();
    fm_.Push(form_);
    panel_->SetPosition(0, 0, 40, 20);
  }
  void TearDown() override {
    // Drops only the fixture's reference. A form that still contains the panel keeps it alive
    // until the fixture's members are destroyed.
    panel_.reset();
    Offscreen::DisposeAll();
    g_.Dispose(false);
    Canvas::ResetForTest();
    MaterialManager::ResetForTest();
  }
  // The pixel of the component's image at (x, y) from the top.
  engine::Color32 ImagePixel(int32_t x, int32_t y) const {
    // The rows are stored from the bottom up, so y is turned round. In a texture 64 wide and 32
    // high, (9, 9) from the top is index (32 - 1 - 9) * 64 + 9 = 1417.
    const auto& t = panel_->Offscreen().Image()->GetTexture2D();
    return t->Data()[static_cast<size_t>(t->GetHeight() - 1 - y) * static_cast<size_t>(t->GetWidth()) +
                     static_cast<size_t>(x)];
  }
  testsupport::TestApplication app_;
  Graphics g_;
  FormManagerBase fm_;
  std::shared_ptr<FormBase> form_ = std::make_shared<FormBase>(1);
  std::shared_ptr<Panel> panel_ = std::make_shared<Panel>(u"panel");
};

TEST_F(UIComponentOffscreenTest, TheTargetExistsOnlyWhileEnabledAndInAContainer) {
  panel_->Offscreen().SetEnable(true);
  EXPECT_EQ(panel_->Offscreen().Object(), nullptr) << "no container yet";
  // The earlier SetEnable was remembered: joining a container is enough to make the target, with
  // no second call.
  form_->AddComponent(panel_);
  ASSERT_NE(panel_->Offscreen().Object(), nullptr);
  EXPECT_FALSE(panel_->Offscreen().Object()->UseLowDepthScaling());
  EXPECT_EQ(panel_->layoutSeen, (std::array<int32_t, 4>{40, 20, 5, 0})) << "its size, ARGB32, point filter";
  // The 40 by 20 asked for comes out as the next powers of two, 64 by 32.
  EXPECT_EQ(panel_->Offscreen().Object()->Width(), 64);
  EXPECT_EQ(panel_->Offscreen().Object()->Height(), 32);

  // Held here so that the old target can still be asked whether it was disposed after the
  // component has switched to a new one.
  const auto first = panel_->Offscreen().Object();
  panel_->Offscreen().SetDensity(2);
  EXPECT_NE(panel_->Offscreen().Object(), first) << "another density makes the target again";
  EXPECT_TRUE(first->IsDisposed());
  EXPECT_EQ(panel_->Offscreen().Object()->Width(), 128);

  const auto second = panel_->Offscreen().Object();
  form_->RemoveComponent(panel_);
  EXPECT_EQ(panel_->Offscreen().Object(), nullptr) << "out of its last container";
  EXPECT_TRUE(second->IsDisposed());
}

TEST_F(UIComponentOffscreenTest, TheLayoutHookMayChangeTheSize) {
  // Set before the target is made, so that the hook answers 100 in time. That gives a width of
  // 128, where the panel's own 40 would give 64.
  panel_->wide = true;
  form_->AddComponent(panel_);
  panel_->Offscreen().SetEnable(true);
  EXPECT_EQ(panel_->Offscreen().Object()->Width(), 128);
}

TEST_F(UIComponentOffscreenTest, TheFirstDrawRendersAndAPendingRefreshRedrawsOnALowerForm) {
  form_->AddComponent(panel_);
  panel_->Offscreen().SetEnable(true);
  Offscreen& target = *panel_->Offscreen().Object();
  target.Render();
  EXPECT_EQ(panel_->dynamics, 0) << "never drawn: nothing to render";

  panel_->Draw(g_);
  EXPECT_EQ(panel_->dynamics, 1) << "the first draw renders the target";
  EXPECT_EQ(panel_->statics, 1);
  // (9, 9) lies in the red square, which covers 8 to 11, and (1, 1) in the blue one, which covers
  // 0 to 3, so both passes reached the image.
  EXPECT_EQ(ImagePixel(9, 9).r, 255);
  EXPECT_EQ(ImagePixel(1, 1).b, 255);
  target.Render();
  EXPECT_EQ(panel_->dynamics, 2) << "on the top form it renders every frame";

  // The panel's form is no longer on top, so from here on a render needs a reason such as a
  // pending refresh.
  fm_.Push(std::make_shared<FormBase>(2));
  target.Render();
  EXPECT_EQ(panel_->dynamics, 2) << "below the top, nothing pending, a complete picture: kept";
  panel_->Refresh(true);
  target.Render();
  EXPECT_EQ(panel_->dynamics, 3);
  EXPECT_EQ(panel_->statics, 1) << "a dynamic-only refresh leaves the static content";
  // The render used up the request: -1 stands for nothing pending, against 0 for a full refresh
  // and 1 for a dynamic-only one.
  EXPECT_EQ(panel_->GetRefreshKind(), -1);
  // The weaker request comes second on purpose. Had it replaced the first, the static count would
  // stay at 1.
  panel_->Refresh(false);
  panel_->Refresh(true);
  target.Render();
  EXPECT_EQ(panel_->statics, 2) << "a full refresh is not narrowed";

  // The full refresh above brought the dynamic count from 3 to 4. The new refresh would make it 5
  // if the switch did not hold the render back.
  panel_->RenderEnable = false;
  panel_->Refresh();
  target.Render();
  EXPECT_EQ(panel_->dynamics, 4) << "rendering switched off";
}

TEST_F(UIComponentOffscreenTest, BlurIsTheTargetsAndSwitchingItOffForcesTheNextRender) {
  // With no target yet the getters still answer, with no blur and a count of 2.
  EXPECT_FALSE(panel_->Blur());
  EXPECT_EQ(panel_->BlurCount(), 2);
  panel_->SetBlur(true);
  EXPECT_FALSE(panel_->Blur()) << "nothing to set without a target";

  form_->AddComponent(panel_);
  panel_->Offscreen().SetEnable(true);
  panel_->SetBlurCount(5);
  EXPECT_EQ(panel_->Offscreen().Object()->BlurCount(), 5);
  panel_->SetBlur(true);
  EXPECT_TRUE(panel_->Offscreen().Object()->Blur());
  panel_->Draw(g_);
  fm_.Push(std::make_shared<FormBase>(2));
  // The draw above has already rendered the panel, so the checks below count from this value and
  // not from zero.
  const int before = panel_->dynamics;
  panel_->Offscreen().Object()->Render();
  EXPECT_EQ(panel_->dynamics, before) << "kept below the top";
  panel_->SetBlur(false);
  panel_->Offscreen().Object()->Render();
  EXPECT_EQ(panel_->dynamics, before + 1) << "forced once after the blur ends";
  // The force is used up by the render before, so this one keeps the picture again.
  panel_->Offscreen().Object()->Render();
  EXPECT_EQ(panel_->dynamics, before + 1);
}

TEST_F(UIComponentOffscreenTest, AComponentWithoutAParentContainerGetsNoTarget) {
  panel_->Offscreen().SetEnable(true);
  EXPECT_EQ(panel_->Offscreen().Object(), nullptr);
  EXPECT_EQ(panel_->Offscreen().Image(), nullptr);
  EXPECT_EQ(static_cast<Offscreen*>(panel_->Offscreen()), nullptr);
}

}  // namespace
}  // namespace orvel

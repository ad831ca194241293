// The UI component tree: drawing, updating, enabling, floating, refresh,
// containers, disposal, kept components and the forms' look-ups.

#include "framework/graphics/UIComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

// Takes small component trees through draws, updates, refreshes and removals and checks what the
// hooks saw. The probes count their calls, note the enabled flag as it stood during the draw, and
// can write to a log shared by several of them, which is how the order across components is
// checked. Earlier steps matter: an unforced update needs a previous draw, and a form's place in
// its manager decides whether its components draw enabled. Kept components outlive their parent,
// so the fixture removes them after each test.
class Probe : public UIComponent {
 public:
  explicit Probe(const String& name, std::vector<std::string>* log = nullptr) : UIComponent(name), log_(log) {}
  void OnUpdate() override {
    ++updates;
    if (log_) log_->push_back(Name.ToUtf8() + ".update");
  }
  void OnDraw(Graphics&, float, float, float, float) override {
    // Taken inside the draw because the flag can be switched off for that time only, by a disabled
    // parent or a form that is not on top, and is back by the time a test could look.
    enableSeen = Enable;
    if (log_) log_->push_back(Name.ToUtf8() + ".draw");
  }
  TouchValue GetTouchValue(int32_t, int32_t) override {
    // Lets a test tell a hook that was never asked from one whose answer was thrown away.
    ++valueAsks;
    return TouchValue(7);
  }
  void OnDispose() override { ++disposes; }
  int updates = 0, valueAsks = 0, disposes = 0;
  bool enableSeen = false;

 private:
  // Not owned, and null when a test needs no order. The vector has to outlive the probe's last
  // update or draw.
  std::vector<std::string>* log_;
};

// Adds nothing but a derived type, which separates look-ups that accept derived classes from those
// that want the exact one.
class SpecialProbe : public Probe {
 public:
  using Probe::Probe;
};

class UIComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    g_.Init();
  }
  void TearDown() override {
    // Comes before the graphics are disposed. A component still marked as kept would otherwise be
    // carried into the next test.
    UIComponent::RemoveKeepComponents();
    g_.Dispose(false);
    MaterialManager::ResetForTest();
  }
  testsupport::TestApplication app_;
  Graphics g_;
};

TEST_F(UIComponentTest, OnlyADrawnComponentUpdatesUnlessForced) {
  auto c = std::make_shared<Probe>(u"c");
  c->Enable = true;
  c->Update();
  EXPECT_EQ(c->updates, 0) << "never drawn";
  c->Update(true);
  EXPECT_EQ(c->updates, 1);
}

TEST_F(UIComponentTest, TheFirstDrawUpdatesOnceBeforeDrawing) {
  std::vector<std::string> log;
  auto c = std::make_shared<Probe>(u"c", &log);
  c->Enable = true;
  c->Draw(g_, 1, 2, 30, 40);
  // The component updates within its first draw only, so two draws leave one update and two draw
  // entries in the log.
  c->Draw(g_, 1, 2, 30, 40);
  EXPECT_EQ(log, (std::vector<std::string>{"c.update", "c.draw", "c.draw"}));
  EXPECT_EQ(c->GetDrawCall(), 2);
  EXPECT_EQ(c->Width(), 30);
}

TEST_F(UIComponentTest, AlphaZeroDrawsNothingButTheFirstDrawStillUpdates) {
  std::vector<std::string> log;
  auto parent = std::make_shared<Probe>(u"p", &log);
  auto child = std::make_shared<Probe>(u"k", &log);
  parent->AddComponent(child);
  parent->Enable = true;
  parent->Alpha = 0;
  parent->Draw(g_);
  // The child was never drawn, so the parent's update passes it by.
  EXPECT_EQ(log, (std::vector<std::string>{"p.update"}));
  // Still 0, so the child was not reached at all, as opposed to being drawn invisibly.
  EXPECT_EQ(child->GetDrawCall(), 0);
}

TEST_F(UIComponentTest, ChildrenOfADisabledParentDrawDisabledAndGetTheirFlagBack) {
  auto parent = std::make_shared<Probe>(u"p");
  auto child = std::make_shared<Probe>(u"k");
  parent->AddComponent(child);
  // The child's own flag is on, so the false seen during the draw can only come from its parent.
  child->Enable = true;
  parent->Enable = false;
  parent->Draw(g_);
  EXPECT_FALSE(child->enableSeen);
  EXPECT_TRUE(child->Enable) << "restored after the draw";
}

TEST_F(UIComponentTest, AComponentOfALowerFormDrawsDisabled) {
  FormManagerBase fm;
  auto lower = std::make_shared<FormBase>(1);
  auto upper = std::make_shared<FormBase>(2);
  fm.Push(lower);
  // The form pushed last is the top one, which leaves the other beneath it.
  fm.Push(upper);
  auto below = std::make_shared<Probe>(u"below");
  auto above = std::make_shared<Probe>(u"above");
  lower->AddComponent(below);
  upper->AddComponent(above);
  below->Enable = above->Enable = true;
  lower->DrawComponents(g_);
  upper->DrawComponents(g_);
  EXPECT_FALSE(below->enableSeen);
  EXPECT_TRUE(below->Enable);
  EXPECT_TRUE(above->enableSeen);
}

TEST_F(UIComponentTest, FloatAddedToAChildGoesToTheForm) {
  auto form = std::make_shared<FormBase>(1);
  auto child = std::make_shared<Probe>(u"child");
  form->AddComponent(child);
  auto floating = std::make_shared<Probe>(u"float");
  // The child is already in the form, which takes the floating component in its place: the child's
  // list stays empty, and the form holds the child at index 0 and the floating one at index 1.
  child->AddComponent(floating, DisplayModes::Float, 3);
  EXPECT_TRUE(child->Components().empty());
  ASSERT_EQ(form->Components().size(), 2u);
  EXPECT_EQ(form->Components()[1], floating);
  EXPECT_EQ(floating->Layer, 3);
  EXPECT_EQ(floating->Form, form.get());
}

TEST_F(UIComponentTest, AFullRefreshIsNotNarrowed) {
  auto c = std::make_shared<Probe>(u"c");
  c->Refresh(false);
  // Kind 0 is a full refresh and 1 a dynamic-only one. If the later call simply won, the kind
  // would be 1 here.
  c->Refresh(true);
  EXPECT_EQ(c->GetRefreshKind(), 0);
  c->ClearRefresh();
  c->Refresh(true);
  EXPECT_EQ(c->GetRefreshKind(), 1);
  UIComponent::RefreshLock = true;
  // Without this the request made above would still be pending and hide whether the lock stopped
  // the next one. The lock is shared by all components, so it is released straight after that
  // call.
  c->ClearRefresh();
  c->Refresh();
  UIComponent::RefreshLock = false;
  EXPECT_FALSE(c->IsRefreshPending());
}

TEST_F(UIComponentTest, DisposedOnlyWhenInNoContainer) {
  auto a = std::make_shared<Probe>(u"a");
  auto b = std::make_shared<Probe>(u"b");
  auto shared = std::make_shared<Probe>(u"s");
  a->AddComponent(shared);
  b->AddComponent(shared);
  // One of two containers lets go while b still holds the component, so it is not disposed yet.
  a->RemoveComponent(shared);
  EXPECT_FALSE(shared->IsDispose);
  b->RemoveComponent(shared);
  EXPECT_TRUE(shared->IsDispose);
  // The hook ran once, at the last removal, and not once for each container.
  EXPECT_EQ(shared->disposes, 1);
}

TEST_F(UIComponentTest, KeptComponentsSurviveTheirParent) {
  auto parent = std::make_shared<Probe>(u"p");
  auto kept = std::make_shared<Probe>(u"kept");
  auto plain = std::make_shared<Probe>(u"plain");
  parent->AddComponent(kept);
  parent->AddComponent(plain);
  // Marking it after it has joined the parent is early enough; the flag counts when the parent is
  // disposed.
  kept->SetKeep(true);
  parent->Dispose();
  EXPECT_TRUE(plain->IsDispose);
  EXPECT_FALSE(kept->IsDispose);
  EXPECT_EQ(kept->Parent, nullptr) << "detached";
  // Ends the keeping. The parent is gone already, so this call is what disposes the component.
  UIComponent::RemoveKeepComponents();
  EXPECT_TRUE(kept->IsDispose);
}

TEST_F(UIComponentTest, ADisabledComponentAnswersNoTouchValue) {
  auto c = std::make_shared<Probe>(u"c");
  // A new probe is not enabled until a test says so, hence no line here that switches it off.
  const TouchValue off = c->DoGetTouchValue(0x20000, 0);
  EXPECT_FALSE(off.Active);
  EXPECT_EQ(c->valueAsks, 0);
  c->Enable = true;
  EXPECT_EQ(c->DoGetTouchValue(0x20000, 0).Value, 7);
}

TEST_F(UIComponentTest, FormLookUpsSeeOwnComponentsThenFloatsOfOtherForms) {
  FormManagerBase fm;
  auto lower = std::make_shared<FormBase>(1);
  auto upper = std::make_shared<FormBase>(2);
  fm.Push(lower);
  fm.Push(upper);
  auto lowerForm = std::make_shared<Probe>(u"x");
  auto lowerFloat = std::make_shared<SpecialProbe>(u"f");
  lower->AddComponent(lowerForm);
  // Same form as x but in Float mode, and that mode is what makes it visible to look-ups from the
  // upper form.
  lower->AddComponent(lowerFloat, DisplayModes::Float, 0);
  auto own = std::make_shared<Probe>(u"own");
  upper->AddComponent(own);
  EXPECT_EQ(upper->GetComponent(u"own"), own);
  EXPECT_EQ(upper->GetComponent(u"f"), lowerFloat) << "a float of another form";
  EXPECT_EQ(upper->GetComponent(u"x"), nullptr) << "a Form-mode component of another form";
  EXPECT_EQ(upper->GetComponent<SpecialProbe>(), lowerFloat);
  // The two are own, which is a Probe, and the float, whose type derives from it. The probe x
  // stays out because it is in Form mode on another form.
  EXPECT_EQ(upper->GetComponents<Probe>().size(), 2u) << "derived kinds match the generic form";
  // Compares exact types, so the SpecialProbe float does not match and own is the only result.
  EXPECT_EQ(upper->GetComponent(typeid(Probe)), own);
  EXPECT_EQ(upper->GetComponents(typeid(Probe)).size(), 1u) << "the exact type only";
}

TEST_F(UIComponentTest, FormUpdatesItsComponentsFromTheLast) {
  std::vector<std::string> log;
  auto form = std::make_shared<FormBase>(1);
  for (const char16_t* name : {u"a", u"b", u"c"}) {
    auto c = std::make_shared<Probe>(name, &log);
    form->AddComponent(c);
    c->Enable = true;
    // A component that was never drawn would be passed over by the form's update. The updates
    // these first draws log are cleared before the pass under test.
    c->Draw(g_);
  }
  log.clear();
  form->UpdateComponents();
  EXPECT_EQ(log, (std::vector<std::string>{"c.update", "b.update", "a.update"}));
}

TEST_F(UIComponentTest, FormUpdatesSkipFloatingComponents) {
  std::vector<std::string> log;
  auto form = std::make_shared<FormBase>(1);
  const std::pair<const char16_t*, DisplayModes> members[] = {
      {u"form", DisplayModes::Form}, {u"float", DisplayModes::Float}, {u"manual", DisplayModes::Manual}};
  std::vector<std::shared_ptr<Probe>> probes;
  for (const auto& [name, mode] : members) {
    auto c = std::make_shared<Probe>(name, &log);
    form->AddComponent(c, mode, 0);
    c->Enable = true;
    c->Draw(g_);
    probes.push_back(c);
  }
  auto& floating = *probes[1];
  ASSERT_EQ(floating.DisplayMode, DisplayModes::Float);
  log.clear();
  // The draw in the loop has updated it once already, so the checks compare with this count.
  const int drawn = floating.updates;
  form->UpdateComponents();
  // The pass runs backwards through the members and steps over the floating one in the middle.
  EXPECT_EQ(log, (std::vector<std::string>{"manual.update", "form.update"}));
  EXPECT_EQ(floating.updates, drawn);

  floating.Update(false);
  EXPECT_EQ(floating.updates, drawn + 1) << "the floating one is updatable; only the form pass leaves it out";

  // Written straight to the field, without removing and adding the component again. It therefore
  // keeps its place and updates between the other two.
  floating.DisplayMode = DisplayModes::Form;
  log.clear();
  form->UpdateComponents();
  EXPECT_EQ(log, (std::vector<std::string>{"manual.update", "float.update", "form.update"}))
      << "the mode at update time decides";
}

}  // namespace
}  // namespace orvel

// The repaint of the form stack: which forms draw, which may register touch
// areas, and the re-arming of the top form.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/InterstitialAd.h"
#include "tests/framework/forms/ScreenFixture.h"
#include "tests/support/FormSurface.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

// Notes its draws and registers one touch area (its id) while drawing.
class DrawnForm : public FormBase {
 public:
  // The ids go into the caller's vector, held by reference, so all forms of a test share one list
  // and its order is the order of drawing.
  DrawnForm(int32_t id, std::vector<int32_t>& drawn, bool mainWindow)
      : FormBase(id), drawn_(drawn), mainWindow_(mainWindow) {}
  void Draw(Graphics& /*g*/) override {
    drawn_.push_back(GetId());
    // Asks for its area on each draw, whether registration is open or not. Which ids end up in the
    // surface's list is therefore decided outside the form, and that is what the touch tests read
    // back.
    if (SurfaceBase* s = SurfaceManagerBase::CurrentSurface()) s->AddTouchComponent(GetId(), 0, 0, 10, 10, 0);
    // Thrown after the id is noted, so a failing form still appears in the list of drawn ids.
    if (fail) throw std::runtime_error("draw failed");
  }
  bool CheckMainWindow() const override { return mainWindow_; }
  bool IsShowLowerForm() const override { return showLower; }
  bool showLower = false;
  bool fail = false;

 private:
  std::vector<int32_t>& drawn_;
  bool mainWindow_;
};

// Lets the forms below the top register touch areas when asked to.
class ForcingSurface final : public SurfaceBase {
 public:
  explicit ForcingSurface(FormManagerBase& fm) : fm_(fm) {}
  void Draw(Graphics& g) override { fm_.Draw(g); }
  bool IsGameSurface() override { return true; }
  // Gives the same answer for every form, so one flag opens or closes registration for the whole
  // stack below the top.
  bool CanForceRegistTouch(FormBase* /*form*/) override { return force; }
  bool force = false;

 private:
  FormManagerBase& fm_;
};

class FormDrawingTest : public ::testing::Test {
 protected:
  // The canvas is reset first, so nothing set by an earlier test remains. The surface gets its
  // size and its place in the list before the canvas learns of the manager.
  FormDrawingTest() : clock_(std::make_shared<sys::VirtualClock>(1'000'000)), scoped_(clock_) {
    Canvas::ResetForTest();
    surface_ = std::make_shared<ForcingSurface>(fm_);
    surface_->SetSize(240, 280);
    manager_.GetSurfaceList().push_back(surface_);
    Canvas::GetInstance().SetSurfaceManager(&manager_);
  }
  // The canvas was given the address of manager_. This body runs before the members are destroyed,
  // so the canvas is reset while that manager still exists.
  ~FormDrawingTest() override { Canvas::ResetForTest(); }

  std::shared_ptr<DrawnForm> Add(int32_t id, bool mainWindow) {
    auto form = std::make_shared<DrawnForm>(id, drawn_, mainWindow);
    fm_.Push(form);
    // Takes the form out of MODE_INIT, in which it would not draw. Each Add is also a change of
    // the stack, so the next repaint draws every form, hidden popups included.
    fm_.ExecuteInitAndFinish();
    return form;
  }
  // One repaint; the ids of the forms drawn in it.
  std::vector<int32_t> Repaint() {
    drawn_.clear();
    // An exception from a form's Draw is expected to stay inside OnDraw: the failing-draw test
    // calls this helper without a guard and reads the ids noted up to then.
    fm_.OnDraw();
    return drawn_;
  }
  std::vector<int32_t> Registered() const {
    std::vector<int32_t> ids;
    for (const auto& c : surface_->GetComponents()) ids.push_back(c->id);
    return ids;
  }

  // Members are built in this order, so the virtual clock is in place before the application and
  // the form manager are created, and it is removed after they are gone.
  std::shared_ptr<sys::VirtualClock> clock_;
  sys::ScopedClock scoped_;
  testsupport::TestApplication app_;
  FormManagerBase fm_;
  SurfaceManagerBase manager_;
  std::shared_ptr<ForcingSurface> surface_;
  std::vector<int32_t> drawn_;
};

TEST_F(FormDrawingTest, AMainWindowAndTheTopFormDrawAndEveryFormAfterAStackChange) {
  Add(1, true);
  Add(2, false);
  auto c = Add(3, false);
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 2, 3})) << "the first repaint follows the pushes";
  // Form 1 draws as a main window and form 3 as the top. Form 2 is neither, so it drops out once
  // the draw that follows the pushes is used up.
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 3})) << "the popup in the middle is hidden";
  // Form 4 is gone again before the repaint, which leaves 1, 2, 3 as before. Form 2 can only come
  // back because the push and pop themselves count as a change.
  fm_.Push(std::make_shared<DrawnForm>(4, drawn_, false));
  fm_.Pop();
  fm_.ExecuteInitAndFinish();
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 2, 3})) << "a push or pop draws every form once";
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 3}));
  c->showLower = true;
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 2, 3})) << "the top form shows the form below it";
  fm_.DrawAllForms();
  // Switched off before the repaint, so that form 2 is drawn because of DrawAllForms and not
  // because the top form asks for it.
  c->showLower = false;
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 2, 3}));
  fm_.SurfaceChanged();
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(FormDrawingTest, FormsInitialisingOrFinishingNeverDraw) {
  Add(1, true);
  auto top = Add(2, false);
  // Uses up the draw of all forms that follows the two pushes, so the cases below see ordinary
  // repaints.
  Repaint();
  // Form 1 is a main window and stands in every list. Only form 2, the top, comes and goes with
  // its mode.
  struct Case {
    int32_t mode;
    std::vector<int32_t> drawn;
  } const cases[] = {
      {FormManagerBase::MODE_INIT, {1}},      {FormManagerBase::MODE_FINISH, {1}},
      {FormManagerBase::MODE_PREUPDATE, {1, 2}}, {FormManagerBase::MODE_UPDATE, {1, 2}},
      {FormManagerBase::MODE_DRAW, {1, 2}},
  };
  for (const Case& k : cases) {
    // Set afresh for each case, because a repaint changes the mode itself: a top form in MODE_DRAW
    // leaves it in MODE_PREUPDATE.
    top->SetProcessMode(k.mode);
    EXPECT_EQ(Repaint(), k.drawn) << "top form in mode " << k.mode;
  }
}

TEST_F(FormDrawingTest, OnlyTheTopFormRegistersTouchAreasUnlessTheSurfaceForcesIt) {
  Add(1, true);
  Add(2, false);
  Repaint();
  EXPECT_EQ(Registered(), (std::vector<int32_t>{2}));
  surface_->force = true;
  Repaint();
  // Form 1 drew in the first repaint too, so its new entry comes from the force flag alone.
  // Exactly 1, 2 also means that the area of form 2 from that earlier repaint is not still in
  // front.
  EXPECT_EQ(Registered(), (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(surface_->IsTouchRegistEnable()) << "registration closes with the repaint";
}

TEST_F(FormDrawingTest, DuringAWaitTheFormsDrawWithoutRegisteringTouchAreas) {
  Add(1, true);
  Add(2, false);
  // With force on, both ids would be registered outside a wait, as in the test above. The empty
  // list is thus the effect of the wait.
  surface_->force = true;
  fm_.SetWait(3);
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(Registered().empty());
}

TEST_F(FormDrawingTest, TheRepaintReArmsTheTopFormAlsoWhenItPaintsNothing) {
  auto top = Add(1, true);
  top->SetProcessMode(FormManagerBase::MODE_DRAW);
  // The top form must leave MODE_DRAW even when nothing is painted. A form left in that mode is
  // not updated again, so a skipped repaint would otherwise stop it.
  fm_.DrawSkip();
  EXPECT_TRUE(Repaint().empty()) << "a skipped repaint paints nothing";
  EXPECT_EQ(top->GetProcessMode(), FormManagerBase::MODE_PREUPDATE);
  EXPECT_FALSE(fm_.IsDrawSkip()) << "the skip holds for one repaint";
  top->SetProcessMode(FormManagerBase::MODE_DRAW);
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1}));
  EXPECT_EQ(top->GetProcessMode(), FormManagerBase::MODE_PREUPDATE);
}

TEST_F(FormDrawingTest, AnEmptyStackDrawsNotEvenThePrintForm) {
  auto print = std::make_shared<DrawnForm>(9, drawn_, false);
  // Setting the print form also runs its Init, so the empty result below comes from the empty
  // stack and not from a form still in MODE_INIT.
  fm_.SetPrintForm(print);
  EXPECT_TRUE(Repaint().empty());
  Add(1, true);
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 9})) << "the print form draws over the stack";
}

TEST_F(FormDrawingTest, AFailingDrawEndsThatRepaintAndTheNextDrawsAfresh) {
  Add(1, true);
  auto b = Add(2, false);
  b->showLower = false;
  auto c = Add(3, false);
  // The top form asks for the form below it, so form 2 is due in both repaints, whether or not the
  // failed one used up the draw that follows the pushes.
  c->showLower = true;
  b->fail = true;
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 2})) << "the forms above the failing one are not drawn";
  // The top form has to be ready for its next update although its own Draw was not reached.
  EXPECT_EQ(c->GetProcessMode(), FormManagerBase::MODE_PREUPDATE);
  b->fail = false;
  EXPECT_EQ(Repaint(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(FormDrawingTest, AFormDrawsOnTheCanvasContextAsTheCurrentForm) {
  struct Probe : FormBase {
    Probe() : FormBase(5) {}
    void Draw(Graphics& g) override {
      onCanvas = &g == Canvas::GetInstance().GetGraphicsInstance();
      // A form without a manager gives a failed expectation here instead of a null access.
      FormManagerBase* fm = GetFormManager();
      current = fm != nullptr && fm->GetCurrentForm().get() == this;
    }
    // Both flags start false and are set only in Draw, so the expectations also fail if the probe
    // is not drawn at all.
    bool onCanvas = false;
    bool current = false;
  };
  Add(1, true);
  auto probe = std::make_shared<Probe>();
  fm_.Push(probe);
  fm_.ExecuteInitAndFinish();
  fm_.OnDraw();
  EXPECT_TRUE(probe->onCanvas);
  EXPECT_TRUE(probe->current);
}

TEST_F(FormDrawingTest, AnAsynchronousChangeShowsTheLoadingDisplayInsteadOfTheForms) {
  Add(1, true);
  Repaint();
  struct Slow : DrawnForm {
    using DrawnForm::DrawnForm;
    // Keeps the asynchronous change running for as long as the test needs it, by not returning
    // before release is set.
    bool Init() override {
      entered.store(true);
      // A sleep on the virtual clock would move the loading time the test
      // measures; yielding leaves the clock alone.
      while (!release.load()) std::this_thread::yield();
      return true;
    }
    // Atomic because Init runs on the change's worker while the test thread reads entered and sets
    // release.
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
  };
  auto slow = std::make_shared<Slow>(2, drawn_, true);
  fm_.ChangeCurrentForm(slow, true);
  fm_.ExecuteInitAndFinish();
  ASSERT_TRUE(fm_.IsFormChanging());
  // The change's worker hands work to the UI thread and sleeps on the virtual
  // clock while it waits, before it reaches the form; from then on it only
  // yields, so the clock is the test's alone.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return slow->entered.load(); }, [&] { app_.ExecuteUIMethods(); }));
  std::vector<int64_t> times;
  fm_.SetAsyncMethod([&](Graphics&, int64_t delta) { times.push_back(delta); });
  EXPECT_TRUE(Repaint().empty()) << "no form draws while the change runs";
  // The first display sets the zero point and reports 0. After 250 ms on the virtual clock the
  // second reports 250, and real time plays no part.
  clock_->Advance(250);
  Repaint();
  EXPECT_EQ(times, (std::vector<int64_t>{0, 250})) << "the loading time counts from the first display";
  // Also lets go of the lambda, which refers to the local vector times.
  fm_.SetAsyncMethod(nullptr);
  EXPECT_TRUE(Repaint().empty()) << "the built-in display";
  // Init leaves its loop only when this is set, so it has to come before the thread is stopped.
  slow->release.store(true);
  fm_.StopAsyncThread();
}

// The ad notice is drawn by every repaint over the screens, centred on the
// screen while an ad loads, and only then.
TEST(FormRepaintAdNotice, TheLoadingNoticeIsPaintedOverTheStackWhileAnAdLoads) {
  formstest::ScreenWorld world;
  InterstitialAd::ResetForTest();
  auto form = std::make_shared<FormBase>(1);
  world.fm_->Push(form);
  world.fm_->ExecuteInitAndFinish();
  auto repaint = [&world] {
    // Clears to black, so each lit pixel counted afterwards was painted by this one repaint.
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    Graphics::InitGUIGroup();
    world.fm_->OnDraw();
    Graphics::EndGUIGroup();
  };
  // Establishes that the plain form lights no pixel, so whatever is lit in the second repaint
  // belongs to the notice.
  repaint();
  EXPECT_EQ(formstest::ScreenWorld::LitShare(), 0.0) << "no notice, nothing drawn";

  InterstitialAd::ShowLoadingForTest();
  repaint();
  const auto lit = testsupport::ScreenLitBounds();
  // Reset before the assertion, which would leave the test on failure with the ad still marked as
  // loading.
  InterstitialAd::ResetForTest();
  // The entries are used as left, top, right and bottom. Bounds of 380 to 580, for example, have
  // their centre at 480; without any lit pixel a centre would mean nothing, hence the assertion.
  ASSERT_LT(lit[0], lit[2]) << "the notice is drawn";
  // 960 by 540 pixels at a UI scale of 200: the box is centred on (480, 270).
  EXPECT_NEAR((lit[0] + lit[2]) / 2, 480, 3);
  EXPECT_NEAR((lit[1] + lit[3]) / 2, 270, 4);
}

}  // namespace

/*
 * Checks what a form answers by default and how that changes once a manager holds it. Some tests
 * question a bare form; others push one into fm_ and move it on through the manager's steps or by
 * setting its process mode. That mode and the link to a manager decide whether the form counts as
 * usable, and so whether it accepts new soft labels. The canvas, the controller switch and the
 * framework switch live outside the form, so the tests that touch them put them back.
 */
#include "framework/forms/FormBase.h"

#include <gtest/gtest.h>

#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Joystick.h"
#include "framework/forms/FormManagerBase.h"
#include "tests/support/TestApplication.h"

using namespace orvel;

namespace {

// Adds only an id, so the answers tested are those of FormBase. The class name and its unnamed
// namespace are themselves expected values in the name test.
class PlainForm final : public FormBase {
 public:
  explicit PlainForm(int32_t id = 7) : FormBase(id) {}
};

class FormBaseTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so the virtual clock is in force before
  // the application and the manager exist and until both are gone. The canvas is reset in the
  // bodies, while all of them are alive.
  FormBaseTest() : clock_(std::make_shared<sys::VirtualClock>(1'000'000)), scoped_(clock_) { Canvas::ResetForTest(); }
  ~FormBaseTest() override { Canvas::ResetForTest(); }

  std::shared_ptr<sys::VirtualClock> clock_;
  sys::ScopedClock scoped_;
  testsupport::TestApplication app_;
  FormManagerBase fm_;
};

TEST_F(FormBaseTest, AFreshFormIsNeitherAliveNorUsableAndKeepsItsLabels) {
  PlainForm form(42);
  EXPECT_EQ(form.GetId(), 42);
  EXPECT_EQ(form.GetProcessMode(), FormManagerBase::MODE_INIT);
  EXPECT_FALSE(form.IsAlive());
  // The mode is the same MODE_INIT that counts as usable in the next test; what is missing here is
  // a manager.
  EXPECT_FALSE(form.CheckUsable());
  EXPECT_EQ(form.GetFormManager(), nullptr);
  form.SetSoftLabel(u"戻る", u"決定", u"x", u"y");
  EXPECT_EQ(form.GetLeftSoftLabel(), u"");
  EXPECT_EQ(form.GetRightSoftLabel(), u"");
  EXPECT_TRUE(form.GetSoftLabel3().IsNull());
  EXPECT_TRUE(form.GetSoftLabel4().IsNull());
  // -1 stands for no wish of its own: the manager's rate applies.
  EXPECT_EQ(form.GetFrameRate(), -1);
  EXPECT_EQ(form.GetUpdateFrameRate(), -1);
  EXPECT_FALSE(form.IsFrameSkip());
  // Helpers of a form that was never pushed do nothing.
  EXPECT_TRUE(form.Pop());
  EXPECT_EQ(fm_.GetFormsNum(), 0);
}

TEST_F(FormBaseTest, AliveAndUsablePerMode) {
  // Usable is the wider state: a pushed form waiting for its init is usable but not yet alive, and
  // a finishing one is neither.
  struct Case {
    int32_t mode;
    bool alive;
    bool usable;
  } const cases[] = {{FormManagerBase::MODE_INIT, false, true},
                     {FormManagerBase::MODE_PREUPDATE, true, true},
                     {FormManagerBase::MODE_UPDATE, true, true},
                     {FormManagerBase::MODE_DRAW, true, true},
                     {FormManagerBase::MODE_FINISH, false, false}};
  auto form = std::make_shared<PlainForm>();
  fm_.Push(form);
  for (const Case& c : cases) {
    // The mode is set by hand so that each state can be held still; the form's own check and the
    // manager's static one must agree in all five.
    form->SetProcessMode(c.mode);
    EXPECT_EQ(form->IsAlive(), c.alive) << "mode " << c.mode;
    EXPECT_EQ(form->CheckUsable(), c.usable) << "mode " << c.mode;
    EXPECT_EQ(FormManagerBase::CheckUsable(form), c.usable) << "mode " << c.mode;
  }
}

TEST_F(FormBaseTest, SoftLabelsOfAPushedFormReachTheCanvasAtTheEndOfTheUpdate) {
  auto form = std::make_shared<PlainForm>();
  fm_.Push(form);
  fm_.ExecuteInitAndFinish();
  form->SetSoftLabel(u"戻る", u"決定", u"三", String());
  EXPECT_EQ(form->GetLeftSoftLabel(), u"戻る");
  EXPECT_EQ(form->GetSoftLabel3(), u"三");
  Canvas& canvas = Canvas::GetInstance();
  EXPECT_EQ(canvas.GetSoftLabelL(), u"") << "pending until the frame's update ends";
  fm_.Execute();
  EXPECT_EQ(canvas.GetSoftLabelL(), u"戻る");
  EXPECT_EQ(canvas.GetSoftLabelR(), u"決定");
  // The canvas counts labels from 0, so index 2 is the form's third label.
  EXPECT_EQ(canvas.GetSoftLabel(2), u"三");

  // A finishing form keeps its labels.
  form->SetProcessMode(FormManagerBase::MODE_FINISH);
  // MODE_FINISH makes the form unusable, so the call is dropped as a whole.
  form->SetSoftLabel(u"a", u"b", String(), String());
  EXPECT_EQ(form->GetLeftSoftLabel(), u"戻る");
}

TEST_F(FormBaseTest, FrameRateWishes) {
  struct Case {
    const char* name;
    int32_t frameRate, updateRate;
    bool skip;
    // An update rate of -1 takes over the frame rate: (30, -1) gives 30, (30, 60) keeps 60, and
    // (-1, -1) stays -1.
    int32_t wantUpdateRate;
  } const cases[] = {
      {"update rate follows the frame rate", 30, -1, false, 30},
      {"own update rate kept", 30, 60, true, 60},
      {"back to the manager's", -1, -1, false, -1},
  };
  for (const Case& c : cases) {
    PlainForm form;
    form.SetFrameRate(c.frameRate, c.updateRate, c.skip);
    EXPECT_EQ(form.GetFrameRate(), c.frameRate) << c.name;
    EXPECT_EQ(form.GetUpdateFrameRate(), c.wantUpdateRate) << c.name;
    EXPECT_EQ(form.IsFrameSkip(), c.skip) << c.name;
  }
  PlainForm form;
  form.SetFrameRate(30, 60, false);
  // A single bool selects the overload that touches only the skip flag.
  form.SetFrameRate(true);
  EXPECT_TRUE(form.IsFrameSkip());
  EXPECT_EQ(form.GetFrameRate(), 30) << "only the catch-up switch changes";
  EXPECT_EQ(form.GetUpdateFrameRate(), 60);
}

TEST_F(FormBaseTest, ControllerKeyCodesStartFromTheDefaultsAndMarkWhatTheFormSets) {
  PlainForm form;
  EXPECT_EQ(form.JoystickAKeycode(), 271);
  EXPECT_EQ(form.JoystickBKeycode(), 8);
  EXPECT_EQ(form.JoystickXKeycode(), 109);
  EXPECT_EQ(form.JoystickYKeycode(), 271);
  // JOYIDX_END is one past the last button: it bounds this loop and is itself refused as an index
  // below.
  for (int32_t i = 0; i < FormBase::JOYIDX_END; ++i) EXPECT_FALSE(form.IsJoystickAssigned(i)) << i;
  form.SetJoystickBKeycode(27);
  EXPECT_EQ(form.GetJoystickKeycode(FormBase::JOYIDX_B), 27);
  EXPECT_TRUE(form.IsJoystickAssigned(FormBase::JOYIDX_B));
  EXPECT_FALSE(form.IsJoystickAssigned(FormBase::JOYIDX_A));
  // One form's choice leaves the next form's defaults alone.
  EXPECT_EQ(PlainForm().JoystickBKeycode(), 8);
  EXPECT_THROW(form.GetJoystickKeycode(FormBase::JOYIDX_END), sys::IndexOutOfRangeException);
  EXPECT_THROW(form.GetJoystickKeycode(-1), sys::IndexOutOfRangeException);
}

TEST_F(FormBaseTest, AnAutomaticCancelSilencesAnUnsetButtonForFiveFrames) {
  // The switch has to be on when the cancel is requested, or the request is not noted.
  Joystick::SetAutoDisplayAssign(true);
  PlainForm form;
  app_.SetTotalFrames(100);
  form.SetAutoCancelJoystick(FormBase::JOYIDX_A);
  form.SetAutoCancelJoystick(7);  // not a button: ignored
  // The cancel counts from frame 100, where it was requested: frames 100 to 104 give 0, and from
  // 105 the default 271 is back without any further call.
  for (int32_t frame = 100; frame <= 106; ++frame) {
    app_.SetTotalFrames(frame);
    EXPECT_EQ(form.JoystickAKeycode(), frame < 105 ? 0 : 271) << frame;
    EXPECT_EQ(form.JoystickBKeycode(), 8) << "another button keeps its code; " << frame;
  }
  // A button the form sets itself is never cancelled.
  app_.SetTotalFrames(200);
  form.SetJoystickAKeycode(13);
  form.SetAutoCancelJoystick(FormBase::JOYIDX_A);
  EXPECT_EQ(form.JoystickAKeycode(), 13);
  // Without automatic assignment nothing is noted.
  Joystick::SetAutoDisplayAssign(false);
  form.SetAutoCancelJoystick(FormBase::JOYIDX_B);
  // The switch is on again before the code is read, so the 8 shows that the request was never
  // noted, not merely that it is being passed over.
  Joystick::SetAutoDisplayAssign(true);
  EXPECT_EQ(form.JoystickBKeycode(), 8);
  Joystick::SetAutoDisplayAssign(false);
}

TEST_F(FormBaseTest, NamesAreTheSimpleAndTheDottedClassName) {
  PlainForm form;
  EXPECT_EQ(form.GetTypeName(), u"PlainForm");
  EXPECT_EQ(form.GetTypeName(), u"PlainForm") << "the cached name";
  EXPECT_EQ(form.ToString(), u"(anonymous namespace).PlainForm");
}

TEST_F(FormBaseTest, MainWindowBackKeyAndFilledScreenFollowTheFrameworkSwitch) {
  // The switch is shared by the whole process, so its value is kept and put back after the loop.
  const bool saved = Config::FRAMEWORK.load();
  for (const bool framework : {false, true}) {
    Config::FRAMEWORK = framework;
    PlainForm form;
    EXPECT_EQ(form.CheckMainWindow(), !framework) << framework;
    EXPECT_EQ(form.ProcessBackKey(), framework) << "a form that is no main window swallows the key";
    EXPECT_EQ(form.IsFilledScreen(), !framework) << framework;
    EXPECT_FALSE(form.IsShowLowerForm());
  }
  Config::FRAMEWORK = saved;
}

TEST_F(FormBaseTest, PushAndPopHelpersWorkOnTheFormsOwnManager) {
  auto lower = std::make_shared<PlainForm>(1), top = std::make_shared<PlainForm>(2);
  auto added = std::make_shared<PlainForm>(3);
  fm_.Push(lower);
  fm_.Push(top);
  fm_.ExecuteInitAndFinish();
  EXPECT_TRUE(lower->Push(added));
  // The manager now holds lower, added, top at 0, 1, 2: a push through a form goes next to that
  // form, not to the top.
  EXPECT_EQ(fm_.GetFormIndex(added), 1) << "directly above the form that pushed it";
  EXPECT_EQ(added->GetFormManager(), &fm_);
  EXPECT_TRUE(top->Pop());
  // Pop marks the form as finishing at once, before the manager runs another step; the form below
  // keeps its mode.
  EXPECT_EQ(top->GetProcessMode(), FormManagerBase::MODE_FINISH);
  EXPECT_EQ(lower->GetProcessMode(), FormManagerBase::MODE_PREUPDATE);
}

}  // namespace

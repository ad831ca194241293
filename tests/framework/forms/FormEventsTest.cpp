// Application events, the back key and the termination dialog of the form
// stack.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/platform/WebBox.h"
#include "tests/support/TestApplication.h"

using namespace orvel;

namespace {

// Records each key and event before it answers, so an offer counts even when the form refuses it.
// True keeps the key or event from the forms below, false passes it on.
class EventForm : public FormBase {
 public:
  EventForm(int32_t id, bool takesBack, bool takesEvents = false) : FormBase(id), takesBack_(takesBack), takesEvents_(takesEvents) {}
  bool ProcessBackKey() override {
    ++backKeys;
    return takesBack_;
  }
  bool ProcessEvent(const AppEvent& evt) override {
    events.push_back(evt.Type);
    return takesEvents_;
  }
  int backKeys = 0;
  std::vector<AppEventType> events;

 private:
  bool takesBack_;
  bool takesEvents_;
};

// A manager whose own confirmation answers what the test says.
class AnsweringManager : public FormManagerBase {
 public:
  // Reached only with Config::GUI_DIALOG off. The tests read asked to tell this way from the
  // in-game dialog, where it stays 0.
  bool DoTerminationDialog() override {
    ++asked;
    return answer;
  }
  bool answer = false;
  int asked = 0;
};

class FormEventsTest : public ::testing::Test {
 protected:
  FormEventsTest() : clock_(std::make_shared<sys::VirtualClock>(1'000'000)), scoped_(clock_) {
    // The setting is shared by the whole process and some tests change it, so the value found here
    // is put back by the destructor.
    guiDialog_ = Config::GUI_DIALOG.load();
  }
  ~FormEventsTest() override { Config::GUI_DIALOG = guiDialog_; }

  std::shared_ptr<EventForm> PushReady(int32_t id, bool takesBack, bool takesEvents = false) {
    auto form = std::make_shared<EventForm>(id, takesBack, takesEvents);
    fm_.Push(form);
    // Ends MODE_INIT. A form still in that mode is offered neither keys nor events.
    fm_.ExecuteInitAndFinish();
    return form;
  }
  void Frame() {
    app_.ExecuteUIMethods();
    fm_.Execute();
    // The repaint re-arms the drawn forms.
    for (const FormPtr& form : fm_.GetForms()) {
      // Stands in for the repaint, which this fixture does not run; a form left in MODE_DRAW would
      // miss its next update. Forms in other modes are left alone, so a finishing form stays
      // finishing.
      if (form->GetProcessMode() == FormManagerBase::MODE_DRAW) form->SetProcessMode(FormManagerBase::MODE_PREUPDATE);
    }
  }

  std::shared_ptr<sys::VirtualClock> clock_;
  sys::ScopedClock scoped_;
  testsupport::TestApplication app_;
  AnsweringManager fm_;
  bool guiDialog_ = false;
};

TEST_F(FormEventsTest, BackKeyGoesFromTheTopDownUntilAFormTakesIt) {
  auto main = PushReady(1, false);
  auto popup = PushReady(2, true);
  fm_.ProcessBackKey();
  EXPECT_EQ(popup->backKeys, 1);
  EXPECT_EQ(main->backKeys, 0) << "the popup took it";
  // The call above may raise the dialog when no form takes the key, so the flag stays down only
  // because the popup answered true.
  EXPECT_FALSE(fm_.CheckShowTerminationDialog());
}

TEST_F(FormEventsTest, BackKeyNobodyTakesShowsTheDialogOnlyWhenTerminating) {
  auto main = PushReady(1, false);
  // The form is offered the key either way. The argument decides only what follows when nobody
  // takes it.
  fm_.ProcessBackKey(false);
  EXPECT_EQ(main->backKeys, 1);
  EXPECT_FALSE(fm_.CheckShowTerminationDialog());
  fm_.ProcessBackKey(true);
  EXPECT_TRUE(fm_.CheckShowTerminationDialog());
}

TEST_F(FormEventsTest, AFullScreenWebPageTakesTheBackKeyAndNothingElseHappens) {
  // Pages are tracked outside the fixture, so the test clears them at its start and again at its
  // end.
  WebBox::ResetForTest();
  auto main = PushReady(1, false);
  auto page = std::make_shared<WebBox>(nullptr, static_cast<int32_t>(WebBoxFlags::Gree));
  page->LoadUrl(u"https://page.test/");
  page->Fullscreen = false;
  fm_.ProcessBackKey(false);
  EXPECT_EQ(main->backKeys, 1) << "a page that does not cover the screen leaves the key to the forms";
  EXPECT_FALSE(page->IsDispose());

  page->Fullscreen = true;
  // With true, a key that nobody takes would raise the termination dialog, and the only form
  // refuses it. The flag staying down shows that the page used the key up.
  fm_.ProcessBackKey(true);
  EXPECT_TRUE(page->IsDispose()) << "off the device the page cannot go back, so Back closes it";
  EXPECT_EQ(main->backKeys, 1) << "the forms are not offered the key";
  EXPECT_FALSE(fm_.CheckShowTerminationDialog());

  fm_.ProcessBackKey(true);  // the closed page is out of the way
  EXPECT_EQ(main->backKeys, 2);
  EXPECT_TRUE(fm_.CheckShowTerminationDialog());
  WebBox::ResetForTest();
}

TEST_F(FormEventsTest, FormsInitialisingOrFinishingAreOfferedNothing) {
  auto finishing = PushReady(1, true, true);
  fm_.Pop(finishing);  // MODE_FINISH until the next pass
  // Both forms would take keys and events, so any offer would leave a trace. No pass runs before
  // the calls below, since it would initialise this form and remove the other.
  auto fresh = std::make_shared<EventForm>(2, true, true);
  fm_.Push(fresh);  // MODE_INIT
  fm_.ProcessBackKey(false);
  fm_.ProcessEvent(AppEvent(AppEventType::Hidden, {}));
  EXPECT_EQ(finishing->backKeys + fresh->backKeys, 0);
  EXPECT_TRUE(finishing->events.empty());
  EXPECT_TRUE(fresh->events.empty());
}

TEST_F(FormEventsTest, ExitReachesTheFormsOnce) {
  auto main = PushReady(1, false);
  auto top = PushReady(2, false, false);
  FormManagerBase::ProcessEvent(AppEventType::Hidden, {});
  FormManagerBase::ProcessEvent(AppEventType::Exit, {});
  // The repeated Exit must leave no trace: three calls, but two entries in each form's list.
  FormManagerBase::ProcessEvent(AppEventType::Exit, {});
  const std::vector<AppEventType> expected{AppEventType::Hidden, AppEventType::Exit};
  EXPECT_EQ(top->events, expected);
  EXPECT_EQ(main->events, expected) << "the top form passed every event on";
}

TEST_F(FormEventsTest, SystemDialogConfirmationEndsAllForms) {
  Config::GUI_DIALOG = false;
  struct Case {
    const char* name;
    bool answer;
  };
  for (const Case c : {Case{"no", false}, Case{"yes", true}}) {
    // Each case needs a manager of its own, because a confirmed end is lasting: that manager
    // ignores later pushes.
    AnsweringManager fm;
    fm.answer = c.answer;
    auto main = std::make_shared<EventForm>(1, false, false);
    fm.Push(main);
    fm.ExecuteInitAndFinish();
    fm.ShowTerminationDialog();
    // The question is put in this pass, not when the dialog is requested. The request is cleared
    // whichever answer comes back.
    fm.Execute();
    EXPECT_EQ(fm.asked, 1) << c.name;
    EXPECT_FALSE(fm.CheckShowTerminationDialog()) << c.name;
    // The list is empty after a no, so it is checked before back() is called.
    const bool exited = !main->events.empty() && main->events.back() == AppEventType::Exit;
    EXPECT_EQ(exited, c.answer) << c.name;
    // After a no the same pass goes on to update the form, which ends in MODE_DRAW. After a yes
    // the form is finishing.
    EXPECT_EQ(main->GetProcessMode(), c.answer ? FormManagerBase::MODE_FINISH : FormManagerBase::MODE_DRAW) << c.name;
    // Once confirmed, pushes are ignored.
    auto late = std::make_shared<EventForm>(3, false);
    fm.Push(late);
    // The index is -1 for a form that is not on the stack, so the late form is found exactly when
    // the answer was no.
    EXPECT_EQ(fm.GetFormIndex(late) >= 0, !c.answer) << c.name;
  }
}

TEST_F(FormEventsTest, InGameDialogShowsTheQuestionAndExitIsDeliveredOnce) {
  Config::GUI_DIALOG = true;
  auto main = PushReady(1, false);
  // The only form refuses the key, so this raises the request for the dialog.
  fm_.ProcessBackKey();
  Frame();  // the pass shows the dialog screen
  EXPECT_EQ(fm_.asked, 0);
  auto dialog = std::dynamic_pointer_cast<DialogForm>(fm_.GetTopForm());
  // Asserted because the dialog is dereferenced from here on.
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle(), String(u"確認"));
  EXPECT_EQ(dialog->GetMessage(), String(u"ゲームを終了します"));
  EXPECT_TRUE(main->events.empty());

  Frame();
  dialog->Decide();  // "はい" is focused first
  Frame();           // the dialog pops and reports
  FormManagerBase::ProcessEvent(AppEventType::Exit, {});  // the host's quit
  // Confirming the dialog already delivered Exit, so the host's own quit must not add a second
  // one. The size is asserted before the entry is read.
  ASSERT_EQ(main->events.size(), 1u);
  EXPECT_EQ(main->events[0], AppEventType::Exit);
  EXPECT_EQ(main->GetProcessMode(), FormManagerBase::MODE_FINISH);
  EXPECT_EQ(Dialog::Current(), nullptr);
}

TEST_F(FormEventsTest, InGameDialogAnsweredNoLeavesTheGameRunning) {
  Config::GUI_DIALOG = true;
  auto main = PushReady(1, false);
  fm_.ShowTerminationDialog();
  Frame();
  auto dialog = std::dynamic_pointer_cast<DialogForm>(fm_.GetTopForm());
  ASSERT_NE(dialog, nullptr);
  Frame();
  dialog->SetSelect(1);  // "いいえ"
  dialog->Decide();
  Frame();
  // A popped form is still counted until a following pass takes it away, so a second frame runs
  // before the forms are counted.
  Frame();
  EXPECT_TRUE(main->events.empty());
  EXPECT_EQ(fm_.GetFormsNum(), 1);
  EXPECT_TRUE(main->IsAlive());
  auto later = std::make_shared<EventForm>(4, false);
  fm_.Push(later);
  // Positions count from the bottom: the remaining form is at 0 and the new one lands at 1.
  EXPECT_EQ(fm_.GetFormIndex(later), 1) << "pushes still work";
}

}  // namespace

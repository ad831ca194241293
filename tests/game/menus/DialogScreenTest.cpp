// The message dialogs: the frame every dialog sets up, the cursor that runs
// over the buttons and wraps, select (or key 6 held under the debug
// commands) that closes with the chosen button, the back key that closes
// with no answer, the site question and the install offer that open their
// page on their first button only, and the wait that closes once its frames
// have passed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using orvel::Canvas;
using orvel::String;

// Fixture whose helpers all act on dialog_: Open stores the dialog there, Press feeds one key to
// it and Closed looks it up in the form manager. A test that wants to steer another form reassigns
// dialog_ first. Only the dialog's own Update is run, not a whole frame.
class DialogScreen : public ScreenWorld {
 protected:
  void SetUp() override {
    ScreenWorld::SetUp();
  }
  void TearDown() override {
    ScreenWorld::TearDown();
  }
  // The init and finish pass runs right after the push, so the dialog is set up before the first
  // Press updates it.
  std::shared_ptr<SubForm> Open(std::shared_ptr<SubForm> dialog) {
    Forms().Push(dialog);
    Forms().ExecuteInitAndFinish();
    dialog_ = dialog;
    return dialog;
  }
  // One update with the key pressed in it.
  void Press(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    // The click counts for the dialog only after this call has turned it into the current key
    // state, so it must come before Update. The second call after Update moves the state on, so
    // one click is not seen by two presses.
    canvas.DecideKeyState();
    dialog_->Update();
    canvas.DecideKeyState();
  }
  bool Closed() {
    // A form that has closed leaves the manager in this pass, so it must run before the lookup. A
    // negative index means the form is gone. On an open dialog the call changes nothing the tests
    // rely on, so it can be asked in the middle of a case.
    Forms().ExecuteInitAndFinish();
    return Forms().GetFormIndex(dialog_) < 0;
  }

  // Config's values are static and outlive a test, and the tests below overwrite URL_SITE and
  // DEBUG_CMD.
  testsupport::ConfigSnapshot config_;
  std::shared_ptr<SubForm> dialog_;
};

TEST_F(DialogScreen, TheCursorWrapsAndSelectClosesWithTheChosenButton) {
  struct Case {
    const char* what;
    // With three buttons, three moves right go 0, 1, 2 and back to 0, while one move left from 0
    // lands on 2.
    std::vector<int32_t> moves;
    int32_t result;
  } cases[] = {
      {"no move", {}, 0},
      {"right", {Canvas::KEY_RIGHT}, 1},
      {"right three times comes round", {Canvas::KEY_RIGHT, Canvas::KEY_RIGHT, Canvas::KEY_RIGHT}, 0},
      {"left from the first is the last", {Canvas::KEY_LEFT}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(SubForm::MakeDialog(String(u"どれ？"), String(u"A\tB\tC")));
    for (int32_t key : c.moves) Press(key);
    // The result is -1 while the dialog is open and also after the back key, so it takes Closed as
    // well to tell the two apart.
    EXPECT_EQ(dialog_->result_, -1) << "moving the cursor does not close";
    EXPECT_FALSE(Closed());
    Press(Canvas::KEY_SELECT);
    EXPECT_EQ(dialog_->result_, c.result);
    EXPECT_TRUE(Closed());
  }
}

TEST_F(DialogScreen, ANoticeHasOneButtonAndClosesWithZero) {
  Open(SubForm::MakeDialog(String(u"お知らせ")));
  ASSERT_EQ(dialog_->GetButtons().Length(), 1);
  EXPECT_EQ(dialog_->GetButtons()[0].ToUtf8(), "了解");
  // With a single button the next one is the button itself, so the cursor must stay at 0 and not
  // run to 1.
  Press(Canvas::KEY_RIGHT);
  EXPECT_EQ(dialog_->GetCursor(), 0);
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(dialog_->result_, 0);
  EXPECT_TRUE(Closed());
}

TEST_F(DialogScreen, TheBackKeyClosesWithoutAnAnswer) {
  Open(SubForm::MakeDialog(String(u"どれ？"), String(u"はい\tいいえ")));
  // The cursor stands on button 1 before the back key, so a result of -1 shows that the cursor's
  // place was not taken as the answer.
  Press(Canvas::KEY_RIGHT);
  Canvas& canvas = Canvas::GetInstance();
  EXPECT_FALSE(String::IsNullOrEmpty(dialog_->GetRightSoftLabel())) << "the dialog shows 戻る";
  // Press runs no whole frame, so the test puts the back label on the canvas itself before it
  // presses the soft key.
  canvas.SetSoftLabel(1, AppData::softLabels_[SubForm::SOFTLABEL_BACK]);
  Press(Canvas::KEY_SOFT2);
  EXPECT_EQ(dialog_->result_, -1);
  EXPECT_TRUE(Closed());
}

TEST_F(DialogScreen, AChildQuestionClosedWithTheBackKeyGivesTheInputBack) {
  const auto parent = Open(SubForm::MakeDialog(String(u"どれ？"), String(u"はい\tいいえ")));
  // The parent itself pushes the child, so the test fetches the new form from the top of the
  // manager after the init pass and makes it the target of Press and Closed.
  parent->Push(String(u"本当に？"), String(u"はい\tいいえ"));
  Forms().ExecuteInitAndFinish();
  dialog_ = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
  ASSERT_NE(dialog_, nullptr);
  ASSERT_NE(dialog_, parent) << "the child is on top";
  Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[SubForm::SOFTLABEL_BACK]);
  Press(Canvas::KEY_SOFT2);
  // This asks about the child and has to come before dialog_ is set back to the parent.
  EXPECT_TRUE(Closed());
  EXPECT_EQ(dialog_->result_, -1);
  // The parent takes its keys again.
  dialog_ = parent;
  // The parent's cursor was still at 0, so reaching 1 proves that this key got through to it.
  Press(Canvas::KEY_RIGHT);
  EXPECT_EQ(parent->GetCursor(), 1);
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(parent->result_, 1);
  EXPECT_TRUE(Closed());
}

TEST_F(DialogScreen, TheSiteQuestionAndTheInstallOfferOpenTheirPageOnTheFirstButton) {
  // Set before the table below builds its dialogs, so the expected address holds whether it is
  // read when a dialog is made or when its button is chosen.
  orvel::Config::URL_SITE = String(u"https://site.test/");
  struct Case {
    const char* what;
    std::shared_ptr<SubForm> dialog;
    int32_t button;
    std::string opened;  // empty: nothing
  } cases[] = {
      {"site, はい", SubForm::MakeNoMymenu(String(u"サイトへ")), 0, "https://site.test/"},
      {"site, いいえ", SubForm::MakeNoMymenu(String(u"サイトへ")), 1, ""},
      {"install, はい", SubForm::MakeInstallDialog(String(u"App"), String(u"https://store.test/app")), 0,
       "https://store.test/app"},
      {"install, いいえ", SubForm::MakeInstallDialog(String(u"App"), String(u"https://store.test/app")), 1, ""},
      {"a plain question opens nothing", SubForm::MakeDialog(String(u"?"), String(u"はい\tいいえ")), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Pages opened by an earlier case would otherwise still be in the list and spoil the count of
    // exactly one.
    engine::Engine::ResetForTest();
    Open(c.dialog);
    if (c.button == 1) Press(Canvas::KEY_RIGHT);
    Press(Canvas::KEY_SELECT);
    EXPECT_EQ(dialog_->result_, c.button);
    EXPECT_TRUE(Closed());
    const auto opened = engine::Engine::GetOpenedUrls();
    if (c.opened.empty()) {
      EXPECT_TRUE(opened.empty());
    } else {
      ASSERT_EQ(opened.size(), 1u);
      // rfind with position 0 matches only at the start, so this is a prefix test: the opened
      // address may carry more after the expected part.
      EXPECT_EQ(opened[0].rfind(c.opened, 0), 0u) << opened[0];
    }
  }
  EXPECT_EQ(SubForm::MakeNoMymenu(String(u"x"))->type_, SubForm::TYPE_NO_MYMENU);
}

TEST_F(DialogScreen, EveryDialogStartsFromTheSameFrame) {
  struct Case {
    const char* what;
    const char16_t* buttons;
    std::vector<std::string> shown;
  } cases[] = {
      {"no buttons give 了解", u"", {"了解"}},
      {"tab-separated captions as given", u"A\tB\tC", {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The form starts at 5, 7 with its cursor on 2, all different from 0, so the zeros checked
    // below can only come from InitDialog.
    SubForm form(SubForm::TYPE_DIALOG, 5, 7);
    form.select_ = 2;
    form.InitDialog(String(u"本文"), String(c.buttons));
    EXPECT_EQ(form.x_, 0);
    EXPECT_EQ(form.y_, 0);
    EXPECT_EQ(form.GetCursor(), 0);
    EXPECT_EQ(form.GetText().ToUtf8(), "本文");
    std::vector<std::string> shown;
    for (int32_t i = 0; i < form.GetButtons().Length(); ++i) shown.push_back(form.GetButtons()[i].ToUtf8());
    EXPECT_EQ(shown, c.shown);
  }
  const struct {
    std::shared_ptr<SubForm> dialog;
    int32_t type;
    int32_t cursor;
  } made[] = {
      {SubForm::MakeDialog(SubForm::TYPE_NO_MYMENU, String(u"?"), String(u"A\tB")), SubForm::TYPE_NO_MYMENU, 0},
      {SubForm::MakeDialog(String(u"?"), String(u"A\tB")), SubForm::TYPE_DIALOG, 0},
      {SubForm::MakeDialog(String(u"?"), String(SubForm::BUTTONSTR_HAI_IIE), 1), SubForm::TYPE_DIALOG, 1},
      {SubForm::MakeInstallDialog(String(u"App"), String(u"x")), SubForm::TYPE_DIALOG_INSTALL, 0},
  };
  for (const auto& m : made) {
    SCOPED_TRACE(m.type);
    EXPECT_EQ(m.dialog->type_, m.type);
    EXPECT_EQ(m.dialog->GetCursor(), m.cursor);
    EXPECT_EQ(m.dialog->GetButtons().Length(), 2);
  }
}

TEST_F(DialogScreen, HoldingKeySixSelectsOnlyUnderTheDebugCommands) {
  struct Case {
    const char* what;
    std::shared_ptr<SubForm> dialog;
    bool debug;
    int32_t result;  // -1: still open
  } cases[] = {
      {"message, debug on", SubForm::MakeDialog(String(u"?"), String(u"A\tB"), 1), true, 1},
      {"message, debug off", SubForm::MakeDialog(String(u"?"), String(u"A\tB"), 1), false, -1},
      {"medal question, debug on", SubForm::MakeMedalDialogYesNo(String(u"?"), 0, -1), true, 0},
      {"medal question, debug off", SubForm::MakeMedalDialogYesNo(String(u"?"), 0, -1), false, -1},
  };
  Canvas& canvas = Canvas::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orvel::Config::DEBUG_CMD = c.debug;
    Open(c.dialog);
    // The key goes down and is not released before the update, so the dialog sees it held and not
    // clicked.
    canvas.KeyDown(Canvas::KEY_6, false);
    canvas.DecideKeyState();
    dialog_->Update();
    // Released only after the update, so that the next case does not start with the key still
    // down.
    canvas.KeyUp(Canvas::KEY_6);
    canvas.DecideKeyState();
    EXPECT_EQ(dialog_->result_, c.result);
    EXPECT_EQ(Closed(), c.result != -1);
    // The cases with debug off leave their dialog open, so the forms are cleared before the next
    // case pushes its own.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(DialogScreen, AWaitClosesWithoutAnswerOnItsLastFrame) {
  struct Case {
    int32_t wait;
    int32_t stay;  // value1_: further updates the wait's own step stays
    int32_t updates;
  } cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 2}, {5, 0, 5}, {0, 3, 3}, {2, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wait " << c.wait << ", stay " << c.stay);
    auto wait = SubForm::MakeWait(c.wait, 1);
    wait->value1_ = c.stay;
    Open(wait);
    EXPECT_EQ(dialog_->type_, SubForm::TYPE_WAIT);
    EXPECT_EQ(dialog_->waitArg_, 1);
    // This covers every update but the last, which follows the loop. A wait of 5 is found open
    // four times and closes on the fifth; a case of one update skips the loop.
    for (int32_t i = 1; i < c.updates; ++i) {
      dialog_->Update();
      ASSERT_FALSE(Closed()) << "update " << i;
    }
    dialog_->Update();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog_->result_, -1);
  }
  // Without a second argument waitArg_ is 0.
  EXPECT_EQ(SubForm::MakeWait(3)->waitArg_, 0);
}

}  // namespace
}  // namespace gametest

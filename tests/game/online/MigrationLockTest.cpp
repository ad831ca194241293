// The data-migration service's lock hooks on a form: while the data waits
// on the service the form's soft labels become the cancel key, the cancel
// asks first (unless forced), a state poll opens the one-step screen every
// 10 seconds while the form is on top, the code box is drawn in place of
// the form, and the button's release opens the migration menu.

#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/online/MigrationForm.h"
#include "game/online/MyMigration.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::MigrationForm;
using game::MyMigration;
using orvel::Canvas;
using orvel::Migration;
using orvel::String;

// A form with no behaviour of its own. The hooks need some MyFormBase to act on, and the tests
// compare it with the top of the stack to tell whether a question or a screen was opened over it.
class Host final : public game::MyFormBase {
 public:
  Host() : MyFormBase(99) {}
};

class MigrationLock : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    online_ = std::make_unique<gametest::OnlineScope>();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    // The hooks are one shared object, so what an earlier test left in them is dropped before Init
    // runs.
    MyMigration::ResetForTest();
    App().InitSystemSaveData();
    orvel::RecordStore::CreateRecordStore();
    MyMigration::GetInstance().Init();
    host_ = std::make_shared<Host>();
    Forms().Push(host_);
    // Settles the pushes and pops asked for so far; the tests do this before they look at the top
    // form.
    Forms().ExecuteInitAndFinish();
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    MyMigration::ResetForTest();
    // Released by hand because member destructors run after TearDown, when the world beneath would
    // already be gone.
    online_.reset();
    GameWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static MyMigration& Hooks() { return MyMigration::GetInstance(); }
  // Sets up the waiting state directly, with no request sent: state 0 is what makes the hooks
  // treat the form as locked. A force of 1 skips the cancel question, 0 keeps it.
  static void Lock(int32_t force) {
    Hooks().SetInt(Migration::MIGSAVEI_MIGRATION_STATE, 0);
    Hooks().SetInt(Migration::MIGSAVEI_FORCE_MIGRATION, force);
    Hooks().SetCode(u"Abc123");
  }
  // One update of the host's hook with the cancel key pressed or not.
  bool HookUpdate(bool cancel = false) {
    Canvas& canvas = Canvas::GetInstance();
    if (cancel) {
      // The same key means cancel here and back in the question's own test; the label put in slot
      // 1 is what tells the two apart, so it is set before the press.
      canvas.SetSoftLabel(1, AppData::softLabels_[MyMigration::SOFT_CANCEL]);
      canvas.KeyDown(Canvas::KEY_SOFT2, true);
    }
    canvas.DecideKeyState();
    // The result is kept before the forms are settled below, so a question or screen pushed by
    // this update is already on top when HookUpdate returns.
    const bool own = Hooks().Update(*host_);
    if (cancel) {
      canvas.KeyUp(Canvas::KEY_SOFT2);
      // Decided a second time after the release, so that the press does not carry over into the
      // next update.
      canvas.DecideKeyState();
    }
    Forms().ExecuteInitAndFinish();
    return own;
  }
  // The migration screen on top; its worker is run to its end, so nothing
  // outlives the test's clock.
  std::shared_ptr<MigrationForm> TopScreen() {
    // The cast gives null when something other than a migration screen is on top, which is why
    // callers assert the result first.
    auto screen = std::dynamic_pointer_cast<MigrationForm>(Forms().GetTopForm());
    if (screen) {
      // Waits for the worker to leave RUN, whether it succeeded or failed: the callers look at the
      // thread mode, not at the answer.
      EXPECT_TRUE(testsupport::SpinUntil([&] { return screen->GetThreadState() != MigrationForm::THSTATE_RUN; },
                                         [&] { app_.ExecuteUIMethods(); }));
    }
    return screen;
  }

  // Must stay declared before scoped_, which is initialised from it. The poll test moves this
  // clock with Advance instead of waiting.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  std::unique_ptr<gametest::OnlineScope> online_;
  std::shared_ptr<Host> host_;
};

TEST_F(MigrationLock, AnUnlockedFormRunsItsOwnUpdateAndDrawsItself) {
  EXPECT_TRUE(HookUpdate());
  EXPECT_EQ(Forms().GetTopForm(), host_);
  EXPECT_EQ(Hooks().GetCheckTime(), 0) << "no poll time before the first locked update";
}

TEST_F(MigrationLock, TheCancelKeyAsksFirstAndYesOpensTheCancelScreen) {
  Lock(0);
  EXPECT_FALSE(HookUpdate());
  EXPECT_EQ(host_->GetRightSoftLabel(), AppData::softLabels_[MyMigration::SOFT_CANCEL]);
  // The update that opens the question answers true although the lock still stands; the idle
  // locked update before it answered false.
  EXPECT_TRUE(HookUpdate(true));
  const auto question = std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm());
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->GetText().ToUtf8(), "データ移行を中止します");
  EXPECT_EQ(question->dialogId_, Migration::DLGID_MIG_CANCEL);
  question->Pop(1);  // いいえ
  Forms().ExecuteInitAndFinish();
  // Pop just records the answer. The hook acts on it in its next update: after a no it empties the
  // dialog slot, after a yes it opens the cancel screen.
  HookUpdate();
  EXPECT_EQ(Forms().GetTopForm(), host_) << "no leaves the lock as it was";
  EXPECT_EQ(Hooks().GetDialog(), nullptr);
  HookUpdate(true);
  std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm())->Pop(0);  // はい
  Forms().ExecuteInitAndFinish();
  HookUpdate();
  const auto screen = TopScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetThreadMode(), MigrationForm::THMODE_MIG_CANCEL);
}

// Back is a third outcome: result_ stays -1, neither yes (0) nor no (1), and the hook has to let
// go of the question for that value too.
TEST_F(MigrationLock, TheCancelQuestionClosedWithBackLeavesTheLockAndTheKeyAsksAgain) {
  Lock(0);
  HookUpdate();
  HookUpdate(true);
  const auto question = std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm());
  ASSERT_NE(question, nullptr);
  ASSERT_EQ(question->dialogId_, Migration::DLGID_MIG_CANCEL);
  // The back label pops the question with no answer.
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetSoftLabel(1, AppData::softLabels_[game::SubForm::SOFTLABEL_BACK]);
  canvas.KeyDown(Canvas::KEY_SOFT2, true);
  canvas.DecideKeyState();
  // Called directly because HookUpdate drives the hook of the host and not the form lying over it.
  question->Update();
  canvas.KeyUp(Canvas::KEY_SOFT2);
  canvas.DecideKeyState();
  Forms().ExecuteInitAndFinish();
  ASSERT_EQ(question->result_, -1);
  ASSERT_EQ(Forms().GetTopForm(), host_);
  EXPECT_FALSE(HookUpdate()) << "still locked";
  EXPECT_EQ(Hooks().GetDialog(), nullptr) << "the closed question leaves the slot";
  EXPECT_EQ(Forms().GetTopForm(), host_) << "no cancel screen";
  EXPECT_EQ(Hooks().GetInt(Migration::MIGSAVEI_MIGRATION_STATE), 0);
  HookUpdate(true);
  const auto again = std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm());
  ASSERT_NE(again, nullptr) << "the cancel key asks again";
  // A new object is required, so the old result of -1 cannot be taken for the new question's
  // answer.
  EXPECT_NE(again, question);
  again->Pop(0);  // はい
  Forms().ExecuteInitAndFinish();
  HookUpdate();
  const auto screen = TopScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetThreadMode(), MigrationForm::THMODE_MIG_CANCEL);
}

// One update reaches the same cancel mode that, with the flag at 0, takes a press, a yes and a
// further update.
TEST_F(MigrationLock, AForcedLockOpensTheCancelScreenWithoutAQuestion) {
  Lock(1);
  HookUpdate(true);
  const auto screen = TopScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetThreadMode(), MigrationForm::THMODE_MIG_CANCEL);
}

TEST_F(MigrationLock, TheStatePollComesEveryTenSecondsWhileTheFormIsOnTop) {
  Lock(0);
  HookUpdate();  // the first locked update takes the poll time
  clock_->Advance(MyMigration::CHECK_MILLIS);
  HookUpdate();
  // The first locked update took 1,000,000 as the poll time. The clock now stands exactly
  // CHECK_MILLIS later, and the limit has to be exceeded, not just met.
  EXPECT_EQ(Forms().GetTopForm(), host_) << "not before more than 10 s";
  // Under another form no poll starts.
  auto other = std::make_shared<Host>();
  Forms().Push(other);
  Forms().ExecuteInitAndFinish();
  clock_->Advance(1);
  HookUpdate();
  EXPECT_EQ(Forms().GetTopForm(), other);
  other->Pop(0);
  Forms().ExecuteInitAndFinish();
  // The clock has not moved since the update under the other form, so a poll that fell due there
  // is held back and not lost: it starts as soon as the host is on top again.
  HookUpdate();
  const auto screen = TopScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetThreadMode(), MigrationForm::THMODE_MIG_STATE);
}

TEST_F(MigrationLock, TheButtonsReleaseOpensTheMenuAndTakesEveryEventOfIt) {
  auto button = std::make_shared<orvel::TouchComponent>();
  button->id = game::GameView::ID_DLGSEL;
  button->value = MyMigration::BUTTON_TOUCH_VALUE;
  orvel::TouchEvent down(orvel::TouchEvent::TYPE_DOWN, button);
  // False means the event was taken. The press is taken as well, but it opens nothing; that waits
  // for the release.
  EXPECT_FALSE(MyMigration::OnTouchEvent(down));
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(Forms().GetTopForm(), host_);
  orvel::TouchEvent up(orvel::TouchEvent::TYPE_UP, button);
  EXPECT_FALSE(MyMigration::OnTouchEvent(up));
  Forms().ExecuteInitAndFinish();
  const auto screen = TopScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetThreadMode(), MigrationForm::THMODE_START) << "a menu, not a one-step screen";
  auto other = std::make_shared<orvel::TouchComponent>();
  other->id = game::GameView::ID_DLGSEL;
  // The id is the button's own and just the value differs, so the hook has to match both before it
  // takes an event.
  other->value = 7;
  orvel::TouchEvent passing(orvel::TouchEvent::TYPE_UP, other);
  EXPECT_TRUE(MyMigration::OnTouchEvent(passing));
}

}  // namespace
}  // namespace gametest

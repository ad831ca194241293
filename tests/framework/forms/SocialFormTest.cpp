// The game-service test screen over the leaderboard and achievement
// facades: its menu and choices, the sign-in question, the load wait and
// its cancelling, and the load result texts.

#include "framework/forms/SocialForm.h"

#include <gtest/gtest.h>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/forms/DialogForm.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/service/Achievement.h"
#include "framework/service/Leaderboard.h"
#include "tests/framework/forms/ScreenFixture.h"
#include "tests/support/ConfigSnapshot.h"

using namespace orvel;

namespace {

// Drives SocialForm by keys, taps and direct menu calls and checks its focus, choices, state and
// dialogs. The leaderboard and achievement tables are static, so the fixture resets both facades
// around every test. A test that needs tables fills them before opening the screen, since the
// first achievement choice is already made by the end of the opening frame. A score load runs on a
// worker, and the later tests check that it ends when the user cancels or the screen closes.
class SocialFormTest : public formstest::ScreenFixture {
 protected:
  SocialFormTest() {
    Leaderboard::ResetForTest();
    Achievement::ResetForTest();
  }
  ~SocialFormTest() override {
    Leaderboard::ResetForTest();
    Achievement::ResetForTest();
  }
  // Each row is a number, a tab and an identifier. Three rows per table make wrapping visible in
  // both directions, and the "(null)" row lets the tests check that opening the screen skips it.
  void Tables() {
    Leaderboard::SetData(StringArray{u"0\tboard.first", u"1\tboard.second", u"2\tboard.third"});
    Achievement::SetData(StringArray{u"0\t(null)", u"1\tach.one", u"2\tach.two"});
  }
  std::shared_ptr<SocialForm> Open() {
    auto form = std::make_shared<SocialForm>();
    fm_.Push(form);
    Frame();
    return form;
  }

  testsupport::ConfigSnapshot config_;
};

TEST_F(SocialFormTest, WithoutTablesTheLeaderboardEntriesAreGreyedAndDoNothing) {
  auto form = Open();
  EXPECT_EQ(form->ToString(), String(u"SocialForm:0"));
  for (int32_t i = 0; i < SocialForm::MENU_MAX; ++i) {
    const bool leaderboard = i <= SocialForm::MENU_SEND_SCORE;
    // Without tables the leaderboard entries, which come first in the menu, and the unlock entry
    // are disabled; the remaining entries stay usable.
    EXPECT_EQ(form->IsEnabledMenu(i), !leaderboard && i != SocialForm::MENU_UNLOCK_ACHIEVEMENT) << i;
    EXPECT_TRUE(form->GetMenuStringID(i).IsNull()) << i;
  }
  form->RunMenu(SocialForm::MENU_LOAD_SCORE);
  EXPECT_EQ(form->GetState(), SocialForm::STATE_MAINSELECT);
  EXPECT_FALSE(form->IsLoading());
  Render("social_form_no_tables");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.05);
}

TEST_F(SocialFormTest, KeysMoveTheFocusAndTheChoicesWithWrap) {
  Tables();
  auto form = Open();
  EXPECT_EQ(form->GetSelectAchievement(), 1) << "a first achievement keyed \"(null)\" is skipped";
  // Up from the first entry wraps to the last. The first down wraps back and the second reaches
  // the load entry.
  Press(Canvas::KEY_UP);
  EXPECT_EQ(form->GetSelect(), SocialForm::MENU_RESET_ACHIEVEMENT);
  Press(Canvas::KEY_DOWN);
  Press(Canvas::KEY_DOWN);
  ASSERT_EQ(form->GetSelect(), SocialForm::MENU_LOAD_SCORE);
  EXPECT_EQ(form->GetMenuStringID(SocialForm::MENU_LOAD_SCORE), String(u"board.first"));
  // Left from choice 0 wraps to 2. The load and send entries share one leaderboard choice, so the
  // send entry shows the third board as well.
  Press(Canvas::KEY_LEFT);
  EXPECT_EQ(form->GetSelectLeaderboard(), 2);
  EXPECT_EQ(form->GetMenuStringID(SocialForm::MENU_SEND_SCORE), String(u"board.third"));
  EXPECT_EQ(form->GetSelectAchievement(), 1) << "leaderboard entries move only the leaderboard choice";
  for (int i = 0; i < 4; ++i) Press(Canvas::KEY_DOWN);  // "Unlock Achievement"
  // Two steps to the right go from 1 to 2 and wrap to 0. The "(null)" row is skipped only when the
  // screen opens; the keys can still reach it.
  Press(Canvas::KEY_RIGHT);
  Press(Canvas::KEY_RIGHT);
  EXPECT_EQ(form->GetSelectAchievement(), 0);
  EXPECT_EQ(form->GetMenuStringID(SocialForm::MENU_UNLOCK_ACHIEVEMENT), String(u"(null)"));
  Render("social_form_menu");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.05);
}

TEST_F(SocialFormTest, AnArrowTapFocusesItsEntryAndMovesTheChoice) {
  Tables();
  auto form = Open();
  auto arrow = std::make_shared<TouchComponent>();
  arrow->id = LibraryFormBase::ID_ARROW;
  // The tap carries two values: this one names the entry to focus, and the extended one in the
  // option stands for a key. A single tap therefore moves the focus to the load entry and the
  // board choice from 0 to 1.
  arrow->value = LibraryFormBase::VALUE_SELECT | SocialForm::MENU_LOAD_SCORE;
  arrow->option = TouchOption::Create();
  arrow->option->ExtendValues(IntArray{LibraryFormBase::VALUE_KEY | 0x12});
  TouchEvent tap(TouchEvent::TYPE_CLICK, arrow);
  EXPECT_FALSE(form->OnTouchEvent(tap));
  Frame();
  Frame();
  EXPECT_EQ(form->GetSelect(), SocialForm::MENU_LOAD_SCORE);
  EXPECT_EQ(form->GetSelectLeaderboard(), 1);
}

TEST_F(SocialFormTest, SelectWithoutSignInAsksForIt) {
  Tables();
  auto form = Open();
  Press(Canvas::KEY_SELECT);
  ASSERT_NE(fm_.GetTopForm(), nullptr);
  // The cast gives null when the top form is not a dialog, and the assertion below stops the test
  // before it is dereferenced.
  auto dialog = std::dynamic_pointer_cast<DialogForm>(fm_.GetTopForm());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTitle(), String(u"メッセージ"));
  EXPECT_EQ(dialog->GetMessage(),
            String(u"この機能を利用するにはGame Centerへのログインが必要です。<br><br>設定アプリ > Game Center"));
  EXPECT_EQ(form->GetState(), SocialForm::STATE_MAINSELECT);
}

TEST_F(SocialFormTest, TheLoadWaitsUntilCancelled) {
  Tables();
  auto form = Open();
  form->RunMenu(SocialForm::MENU_LOAD_SCORE);
  // The frame lets the screen enter the receiving state before it is checked.
  Frame();
  ASSERT_EQ(form->GetState(), SocialForm::STATE_LEADERBOARD_RECV);
  // Off the device the game service never reports the end of the load.
  EXPECT_TRUE(form->IsLoading());
  Render("social_form_loading");
  EXPECT_GT(formstest::ScreenWorld::LitShare(), 0.05);
  Press(Canvas::KEY_SOFT2);  // "ｷｬﾝｾﾙ"
  EXPECT_EQ(form->GetState(), SocialForm::STATE_MAINSELECT);
  EXPECT_FALSE(form->IsLoading()) << "cancelling stopped and awaited the worker";
  EXPECT_EQ(fm_.GetFormsNum(), 1) << "no result dialog for a cancelled load";
}

TEST_F(SocialFormTest, ClosingTheScreenDuringALoadAwaitsTheWorker) {
  Tables();
  // A weak reference does not keep the form alive, and the inner scope drops the test's own shared
  // one. If the worker still held the screen, the reference would not expire.
  std::weak_ptr<SocialForm> weak;
  {
    auto form = Open();
    weak = form;
    form->RunMenu(SocialForm::MENU_LOAD_SCORE);
    Frame();
    ASSERT_TRUE(form->IsLoading());
    fm_.Pop(form);
    // The pop is carried out by this frame, and the load must already be over when it returns.
    Frame();
    EXPECT_FALSE(form->IsLoading());
  }
  Frame();
  EXPECT_EQ(fm_.GetFormsNum(), 0);
  EXPECT_TRUE(weak.expired()) << "the worker does not keep the screen";
}

TEST_F(SocialFormTest, LoadResultTexts) {
  struct Case {
    int32_t value;
    const char16_t* text;
  };
  // Three errors have texts of their own. Other failures show their number, and 0 counts as a
  // failure too, giving "(0)". The rank 3 returns the text passed in.
  const Case cases[] = {
      {Leaderboard::RESULT_ERROR_CLOSE, u"このランキングは現在開催していません。"},
      {Leaderboard::RESULT_ERROR_NODATA, u"このランキングにはまだ登録していません。"},
      {Leaderboard::RESULT_ERROR_OS, u"この機能をご利用になるには[iOS 14～]が必要です。"},
      {Leaderboard::RESULT_ERROR, u"順位を取得できませんでした。<br><br>(-2)"},
      {0, u"順位を取得できませんでした。<br><br>(0)"},
      {3, u"3位 / 10人"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SocialForm::RankingLoadMessage(c.value, u"3位 / 10人"), String(c.text)) << c.value;
  }
}

TEST_F(SocialFormTest, UnlockActsOnTheChosenAchievement) {
  // The checks below read printed lines, so printing is switched on first. The capture starts
  // after the screen has opened and holds only what the menu calls print.
  Config::PRINT = true;
  Tables();
  auto form = Open();
  testsupport::ConsoleCapture console;
  // The choice after opening is 1, hence ach.one; the leaderboard choice starts at 0, hence
  // board.first below.
  form->RunMenu(SocialForm::MENU_UNLOCK_ACHIEVEMENT);
  EXPECT_TRUE(console.Contains(u"Achievement.Unlock( ach.one / 100 )"));
  form->RunMenu(SocialForm::MENU_SEND_SCORE);
  EXPECT_TRUE(console.Contains(u"Leaderboard.SendS( board.first / "));
  EXPECT_TRUE(console.Contains(u"点 を送信しました。"));
}

}  // namespace

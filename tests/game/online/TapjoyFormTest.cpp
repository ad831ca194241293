// The offer wall's screen over a fake SDK: the hand-out of the balance as
// medals (the jump past the animation, the credit, the save and the
// subtraction, and a save cut at each of its steps), the helpers that open
// each type once, the content screens following the wrapper's state, and
// the currency-sale notice.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Canvas.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/model/CoinLogType.h"
#include "game/online/CoinManager.h"
#include "game/online/MyTapjoy.h"
#include "game/online/OrvelService.h"
#include "game/online/TapjoyForm.h"
#include "tests/support/FakeTapjoySdk.h"
#include "tests/support/StoppingFileIo.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveStopKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::MyTapjoy;
using game::SubForm;
using game::TapjoyForm;
using orvel::Canvas;
using State = orvel::Tapjoy::OfferState;

// Drives the screens through the real form manager and wrapper, with the fake SDK answering in
// place of the network. Forms are pushed or closed by request and the stack changes when
// ExecuteInitAndFinish runs, so the tests call it after opening a screen and Step calls it after
// each update. The wrapper and the form manager are singletons shared by all tests, which is why
// both ends of a test put them back.
class TapjoyScreen : public GameWorld {
 protected:
  // The order matters: the wrapper is reset before use, the game and record store exist before the
  // save, and the wrapper starts before the SDK reports its connection. The save leaves a complete
  // record on disk for the tests that load it back.
  void SetUp() override {
    GameWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    MyTapjoy::ResetForTest();
    PutSavableGame(App(), 1);
    orvel::RecordStore::CreateRecordStore();
    // The game's own service client, which carries the medal wallet in the
    // game save.
    game::OrvelService::GetInstance();
    App().SaveGameAndWait(false);
    tapjoy_ = &MyTapjoy::GetInstance();
    tapjoy_->Start();
    sdk_->ConnectSucceeds();
  }
  // The removal is only a request until ExecuteInitAndFinish carries it out, so both run while the
  // wrapper and the game world are still in place.
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    MyTapjoy::ResetForTest();
    GameWorld::TearDown();
    game::OrvelService::ResetForTest();
    game::MyCoin::ResetForTest();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Gives null both for an empty stack and for a top form of another class, so a null result
  // serves as the sign that the screen has closed.
  static std::shared_ptr<TapjoyForm> TopScreen() {
    return std::dynamic_pointer_cast<TapjoyForm>(Forms().GetTopForm());
  }
  static std::string TopDialog() {
    const auto top = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
    return top && top->type_ == SubForm::TYPE_DIALOG ? top->GetText().ToUtf8() : std::string("(none)");
  }
  // Looks through the whole stack rather than at the top, so a duplicate lying under another
  // screen is counted too.
  static int Screens(int32_t type) {
    int n = 0;
    for (const auto& form : Forms().GetForms()) {
      const auto screen = std::dynamic_pointer_cast<TapjoyForm>(form);
      if (screen && screen->GetType() == type) ++n;
    }
    return n;
  }
  // One update of the top screen, with the select key pressed or not.
  static void Step(bool select = false) {
    // Needs a form on the stack, since the top form is used unchecked. The click goes in before
    // the first DecideKeyState so that the update sees it; the second call moves the key state on,
    // so that a following Step() starts without the press. Opens and closes asked for by the
    // update are done by the time this returns.
    Canvas& canvas = Canvas::GetInstance();
    if (select) canvas.KeyClick(Canvas::KEY_SELECT);
    canvas.DecideKeyState();
    Forms().GetTopForm()->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  // The wrapper of the next start: made afresh, it reads its balance back
  // from the preference file once connected.
  void RestartWrapper() {
    MyTapjoy::ResetForTest();
    engine::PreferenceStore::SetFolder(engine::PreferenceStore::GetFolder());
    tapjoy_ = &MyTapjoy::GetInstance();
    tapjoy_->Start();
    sdk_->ConnectSucceeds();
  }
  // Reaches the amount through the wrapper's own operations: with 2 held and 5 wanted, it
  // subtracts 2 and then adds 5.
  void SetBalance(int32_t balance) {
    tapjoy_->SubBalance(tapjoy_->GetBalance());
    tapjoy_->AddBalance(balance);
  }

  // As a member it is constructed before SetUp runs, so the fake is in place when the wrapper
  // starts.
  testsupport::ScopedTapjoySdk sdk_;
  // Not owned. It must be fetched again after every ResetForTest, as RestartWrapper does.
  MyTapjoy* tapjoy_ = nullptr;
};

TEST_F(TapjoyScreen, TheHandOutJumpsPastItsAnimationThenCreditsSavesAndSubtractsOnce) {
  SetBalance(5);
  const int32_t before = App().GetMedal();
  ASSERT_TRUE(TapjoyForm::AcquireBalance());
  Forms().ExecuteInitAndFinish();
  const auto screen = TopScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetBalance(), 5);
  while (screen->GetFrame() < 10) Step();
  // The first select only moves the frame from 10 to the end of the animation; the credit needs a
  // second one.
  Step(true);
  EXPECT_EQ(screen->GetFrame(), TapjoyForm::MAKET_ITEM_GET_END_FRAME2);
  EXPECT_EQ(App().GetMedal(), before) << "nothing credited during the animation";
  EXPECT_EQ(TopScreen(), screen);

  tapjoy_->AddBalance(2);  // arrived while the screen was open: not this hand-out's
  // Taken just before the closing select, so the check below counts only the entry that the
  // hand-out writes.
  const size_t logged = game::MyCoin::GetInstance().GetLog().size();
  Step(true);
  EXPECT_EQ(App().GetMedal(), before + 5);
  // The screen took 5 when it opened and the wrapper now holds 5 + 2 = 7, so 7 - 5 leaves 2 for a
  // later hand-out.
  EXPECT_EQ(tapjoy_->GetBalance(), 2) << "exactly the amount handed out is subtracted";
  EXPECT_EQ(TopScreen(), nullptr) << "the screen closed";
  const auto& log = game::MyCoin::GetInstance().GetLog();
  ASSERT_EQ(log.size(), logged + 1);
  EXPECT_EQ(log.back().Type, game::CoinLogType::ETC);
  EXPECT_EQ(log.back().After - log.back().Before, 5);

  // The saved game holds the medals.
  orvel::SaveWriter::Instance().AwaitIdle();
  App().LoadGame(0, game::ByteArray());
  EXPECT_EQ(App().GetMedal(), before + 5);
}

TEST_F(TapjoyScreen, AcquireBalanceOpensOneScreenAndOnlyWithABalance) {
  SetBalance(0);
  EXPECT_FALSE(TapjoyForm::AcquireBalance());
  EXPECT_EQ(Forms().GetFormsNum(), 0);
  SetBalance(5);
  EXPECT_TRUE(TapjoyForm::AcquireBalance());
  Forms().ExecuteInitAndFinish();
  // The balance is still 5 here, because it is subtracted only when the screen finishes; a second
  // screen would hand out the same 5 again.
  EXPECT_FALSE(TapjoyForm::AcquireBalance()) << "one is open";
  EXPECT_EQ(Screens(TapjoyForm::TYPE_GET_TAP_JOY), 1);
}

TEST_F(TapjoyScreen, AHandOutScreenOpenedWithoutABalanceClosesAndCreditsNothing) {
  SetBalance(0);
  const int32_t before = App().GetMedal();
  // Pushes the form directly, going round the balance check in AcquireBalance.
  Forms().Push(std::make_shared<TapjoyForm>(TapjoyForm::TYPE_GET_TAP_JOY));
  Forms().ExecuteInitAndFinish();
  // No update is run, so the screen has to close from its own start; the second pass carries out a
  // close requested during the first.
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(Forms().GetFormsNum(), 0);
  EXPECT_EQ(App().GetMedal(), before);
}

TEST_F(TapjoyScreen, EachHelperOpensItsTypeOnce) {
  const struct Case {
    const char* name;
    void (*open)();
    int32_t type;
  } cases[] = {
      {"offer wall", [] { TapjoyForm::ShowOfferwall(); }, TapjoyForm::TYPE_OFFERWALL},
      {"movie ad", [] { TapjoyForm::ShowMovieAd(); }, TapjoyForm::TYPE_MOVIEAD},
      {"free movie", [] { TapjoyForm::ShowFreeMovie(); }, TapjoyForm::TYPE_FREEMOVIE},
      {"currency sale", [] { TapjoyForm::ShowCurrencySale(u"currencysale_x"); }, TapjoyForm::TYPE_CURRENCYSALE},
  };
  // Screens are left open between cases, so a later type opens on top of the earlier ones and the
  // stack ends with four forms, one for each type.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    Forms().ExecuteInitAndFinish();
    c.open();
    Forms().ExecuteInitAndFinish();
    EXPECT_EQ(Screens(c.type), 1);
    EXPECT_TRUE(TapjoyForm::AlreadyTapjoyForm(c.type));
  }
  EXPECT_EQ(Forms().GetFormsNum(), 4);
}

TEST_F(TapjoyScreen, AMovieIsRequestedOnceOnTheFirstUpdateAndItsScreenFollowsTheState) {
  const struct Case {
    const char* name;
    int32_t type;
    const char* placement;
  } cases[] = {
      {"movie ad", TapjoyForm::TYPE_MOVIEAD, "PlayAd"},
      {"free movie", TapjoyForm::TYPE_FREEMOVIE, "FreeAd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto placement = sdk_->PlacementOf(c.placement);
    ASSERT_NE(placement, nullptr);
    // The check works on the difference from this count, so requests made before the screen opened
    // do not matter.
    const int requests = placement->requests;
    Forms().Push(std::make_shared<TapjoyForm>(c.type));
    Forms().ExecuteInitAndFinish();
    EXPECT_EQ(placement->requests, requests) << "nothing at Init";
    Step();
    Step();
    Step();
    EXPECT_EQ(placement->requests, requests + 1);
    EXPECT_EQ(TopScreen()->GetProcess(), 1);
    // Dismissing changes the wrapper's state only; the screen notices on its next update and
    // closes then.
    sdk_->Dismiss(c.placement);
    Step();
    EXPECT_EQ(Forms().GetFormsNum(), 0) << "closed with the content";
  }
}

TEST_F(TapjoyScreen, TheOfferWallsScreenClosesWithTheContentOrWithTheFailureDialog) {
  TapjoyForm::ShowOfferwall();
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(tapjoy_->GetOfferState(), State::Disp) << "requested at Init";
  Step();
  EXPECT_NE(TopScreen(), nullptr) << "stays while the content shows";
  // Set before the dismissal, because the wrapper fetches the balance when the wall closes.
  sdk_->balance = 4;
  sdk_->Dismiss("GetFreeMedal");
  Step();
  EXPECT_EQ(Forms().GetFormsNum(), 0);
  EXPECT_EQ(tapjoy_->GetBalance(), 4) << "the wall's close moved the balance";
  EXPECT_TRUE(TapjoyForm::AcquireBalance()) << "so the next check hands it out";
  // Clears the hand-out screen just opened, so that the offer wall of the second half starts on an
  // empty stack.
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();

  sdk_->PlacementOf("GetFreeMedal")->available = false;
  TapjoyForm::ShowOfferwall();
  Forms().ExecuteInitAndFinish();
  Step();
  EXPECT_EQ(Screens(TapjoyForm::TYPE_OFFERWALL), 0);
  EXPECT_EQ(TopDialog(), "通信に失敗しました");
}

TEST_F(TapjoyScreen, TheSaleTextIsTheSecondPieceOfTheValue) {
  // The value is split at underscores and the second piece is shown: "currencysale_a_b" gives "a",
  // dropping the rest, while a value with no underscore or nothing after it gives an empty text.
  const struct Case {
    const char* value;
    const char16_t* text;
  } cases[] = {
      {"currencysale_半額セール", u"半額セール"},
      {"currencysale_a_b", u"a"},
      {"currencysale", u""},
      {"currencysale_", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TapjoyForm::ShowCurrencySale(orvel::String::FromUtf8(c.value));
    Forms().ExecuteInitAndFinish();
    const auto screen = TopScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetText(), orvel::String(c.text));
    // A sale screen left open would stop the next case from opening its own, since each type opens
    // once.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(TapjoyScreen, TheSaleNoticeOpensTheOfferWallOnceItsAnimationIsOver) {
  TapjoyForm::ShowCurrencySale(u"currencysale_x");
  Forms().ExecuteInitAndFinish();
  const auto notice = TopScreen();
  ASSERT_NE(notice, nullptr);
  Step();
  Step(true);
  EXPECT_EQ(notice->GetFrame(), TapjoyForm::MAKET_ITEM_GET_END_FRAME2);
  EXPECT_EQ(Screens(TapjoyForm::TYPE_OFFERWALL), 0);
  // The second select, made at the end frame, closes the notice and opens the offer wall in the
  // same step.
  Step(true);
  EXPECT_EQ(Screens(TapjoyForm::TYPE_CURRENCYSALE), 0);
  EXPECT_EQ(Screens(TapjoyForm::TYPE_OFFERWALL), 1);
}

// A save cut at each of its file steps during the hand-out: the game that
// loads afterwards, with a wrapper started afresh from its stored balance,
// holds the medals or still owes the balance (then handed out again), never
// neither; the cuts before the record goes in give back the game without
// the medals.
TEST_F(TapjoyScreen, ACutSaveDuringTheHandOutNeverLosesTheMedals) {
  const int32_t before = App().GetMedal();
  orvel::SaveWriter::Instance().AwaitIdle();
  // The record as it was before any hand-out, read once the writer is idle; each run starts from
  // these bytes.
  const game::ByteArray start = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  for (const auto how : {testsupport::StoppingIo::How::Fail, testsupport::StoppingIo::How::Die}) {
    SaveStopRun run;
    run.start = start;
    run.how = how;
    // Plays the animation to its end without a key, so that the single select in act does the
    // credit, the save and the subtraction, and the cuts fall within them.
    run.prepare = [&] {
      SetBalance(5);
      ASSERT_TRUE(TapjoyForm::AcquireBalance());
      Forms().ExecuteInitAndFinish();
      while (TopScreen()->GetFrame() < TapjoyForm::MAKET_ITEM_GET_END_FRAME2) Step();
    };
    run.act = [] { Step(true); };
    run.held = [&] {
      // The running wrapper may hold a balance that never reached the file, so what is owed is
      // read from a fresh one.
      RestartWrapper();
      const int32_t given = App().GetMedal() - before;
      const int32_t owed = tapjoy_->GetBalance();
      // 5 and 0 is a finished hand-out, 0 and 5 a cut before the record went in, 5 and 5 a cut
      // between the record and the subtraction. Saving before subtracting is what rules out 0 and
      // 0, the loss of both.
      EXPECT_TRUE((given == 5 && owed == 0) || (given == 0 && owed == 5) || (given == 5 && owed == 5))
          << "given " << given << ", still owed " << owed;
      if (given == 0 && owed == 5) {
        // The next start hands it out.
        EXPECT_TRUE(TapjoyForm::AcquireBalance());
        Forms().ExecuteInitAndFinish();
        while (TopScreen()->GetFrame() < TapjoyForm::MAKET_ITEM_GET_END_FRAME2) Step();
        Step(true);
        EXPECT_EQ(App().GetMedal() - before, 5);
        EXPECT_EQ(tapjoy_->GetBalance(), 0);
      }
      // Uses the amount read right after the cut, so a run whose medals came only from the
      // repeated hand-out still counts as undone.
      return given == 5;
    };
    const SaveStopCount count = StopSaveAtEachStep(run);
    // These counts keep the test from passing emptily: the save must really have been cut, with
    // both outcomes seen.
    EXPECT_GT(count.cut, 3u) << "the save's steps were cut";
    EXPECT_GT(count.undone, 0) << "some cuts keep the game from before the hand-out";
    EXPECT_GT(count.held, 0);
  }
}

}  // namespace
}  // namespace gametest

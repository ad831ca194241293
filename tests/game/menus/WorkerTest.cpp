// The screen's worker: the frame of a run on a real thread (its states, its
// shortest durations, failures), letting a run go without waiting, the head
// that takes the outcome, the failure texts and the success of the modes.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"
#include "game/model/LobbyPlayer.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "tests/game/menus/WorkerWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using orvel::String;
using FormPtr = std::shared_ptr<SubForm>;

using Worker = WorkerWorld;
using WorkerSuccess = WorkerOutcome;

// --- the frame ----------------------------------------------------------------

TEST_F(Worker, EachRunEndsInItsStateAfterItsShortestDuration) {
  // Fails after 100 ms, well before the 500 ms a lobby poll lasts, so the time taken shows whether
  // a failure still waits for the rest.
  const auto sleepThenFail = [](SubForm::ThreadFrame&) {
    orvel::JThread::Sleep(100);
    throw sys::InvalidOperationException(u"refused");
  };
  // With 200 ms of work the poll should rest 300 more. A rest counted from the end of the work
  // would take 700 and break the upper bound.
  const auto sleep200 = [](SubForm::ThreadFrame&) { orvel::JThread::Sleep(200); };
  // atLeast is inclusive and below exclusive. A mode given no body still keeps its own duration,
  // as the painting does with its 2000 ms.
  const struct {
    const char* what;
    int32_t mode;
    SubForm::ThreadBody body;
    int32_t state;
    int64_t atLeast;
    int64_t below;
  } cases[] = {
      {"a number without a constant does nothing", 11, nullptr, SubForm::THSTATE_OK, 0, 10},
      {"a number past the table does nothing", 99, nullptr, SubForm::THSTATE_OK, 0, 10},
      {"the painting pauses 2000 ms", SubForm::THMODE_PAINT, nullptr, SubForm::THSTATE_OK, 2000, 2100},
      {"the friend request lasts 1000 ms", SubForm::THMODE_FRIEND, nullptr, SubForm::THSTATE_OK, 1000, 1100},
      {"a lobby poll rests to 500 ms", SubForm::THMODE_LOBBY_UPDATE, nullptr, SubForm::THSTATE_OK, 500, 600},
      {"the rest counts from the start", SubForm::THMODE_LOBBY_UPDATE, sleep200, SubForm::THSTATE_OK, 500, 600},
      {"a failure does not rest", SubForm::THMODE_LOBBY_UPDATE, sleepThenFail, SubForm::THSTATE_NG, 100, 500},
      {"the score registration offline", SubForm::THMODE_REGIST_SCORE, nullptr, SubForm::THSTATE_OK, 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the start, because the run takes the body that stands for its mode.
    SubForm::SetThreadBody(c.mode, c.body);
    const FormPtr form = Open(SubForm::TYPE_DIALOG);
    const int64_t start = Now();
    Start(form, c.mode);
    EXPECT_EQ(form->thMode_, c.mode);
    ASSERT_NE(form->th_, nullptr);
    Await();
    const int64_t took = Now() - start;
    EXPECT_GE(took, c.atLeast);
    EXPECT_LT(took, c.below);
    // The worker has ended and left its state, but the form still holds the thread: the outcome
    // waits for the next update on this thread.
    EXPECT_EQ(form->thState_.load(), c.state);
    EXPECT_EQ(form->thExp_ != nullptr, c.state == SubForm::THSTATE_NG);
    EXPECT_EQ(form->thResult_, nullptr);
    // The update takes the outcome, drops the thread and puts the state back to none, after a
    // failure as well as a success.
    Step(form);
    EXPECT_EQ(form->th_, nullptr);
    EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
    // Several cases share the lobby poll, so a body left in place would also run in the cases
    // after it.
    SubForm::ResetThreadBodiesForTest();
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Worker, WhileTheWorkerRunsTheUpdateEndsAfterTheHead) {
  // Declared in the test and captured by reference, so the worker must have ended before the test
  // returns. That is why the release is followed by a wait.
  std::atomic<bool> release{false};
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE, [&release](SubForm::ThreadFrame&) {
    while (!release.load()) std::this_thread::yield();
  });
  const FormPtr form = Open(SubForm::TYPE_DIALOG);
  form->value1_ = 5;
  Start(form, SubForm::THMODE_LOBBY_UPDATE);
  // The dialog's select would close it; the running worker keeps it.
  orvel::Canvas::GetInstance().KeyClick(orvel::Canvas::KEY_SELECT);
  // Makes the click a decided key before the update, so that the dialog would see it if the update
  // went past the head.
  orvel::Canvas::GetInstance().DecideKeyState();
  EXPECT_TRUE(Step(form));
  EXPECT_TRUE(Shown(form));
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_RUN);
  release = true;
  Await();
  // Decided again with no new click: the select from before must not close the dialog in the
  // update that takes the outcome.
  orvel::Canvas::GetInstance().DecideKeyState();
  Step(form);
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
}

TEST_F(Worker, ABodyReachesTheScreenAndItsResultIsHandedOver) {
  SubForm::SetThreadBody(SubForm::THMODE_ARENA_RANKING, [](SubForm::ThreadFrame& frame) {
    // The worker fills a list of its own, arenaRankingNew_, through WithScreen. The list that the
    // screen shows is left alone until the update.
    frame.WithScreen([](SubForm& s) { s.arenaRankingNew_.resize(2); });
  });
  const FormPtr form = Open(SubForm::TYPE_DIALOG);
  Start(form, SubForm::THMODE_ARENA_RANKING);
  Await();
  // Still empty although the worker has ended; the hand-over happens in Step, on the thread that
  // updates the screen.
  EXPECT_TRUE(form->arenaRanking_.empty());
  Step(form);
  EXPECT_EQ(form->arenaRanking_.size(), 2u);
  EXPECT_TRUE(form->arenaRankingSucceed_);
}

TEST_F(Worker, AStartLeavesTheScreenWithoutSoftLabels) {
  const FormPtr form = Open(SubForm::TYPE_DIALOG);
  // The qualified name calls the base class's version directly, whatever SubForm declares under
  // the same name.
  form->game::MyFormBase::SetSoftLabel(1, 3, 14, 13);
  // Without a label there at the start, the null check after the start would prove nothing.
  ASSERT_FALSE(form->GetSoftLabel4().IsNull());
  Start(form, SubForm::THMODE_CHALLENGE);
  // Cleared on this thread as the run starts, before the worker does anything.
  EXPECT_EQ(form->GetLeftSoftLabel(), AppData::softLabels_[0]);
  EXPECT_EQ(form->GetRightSoftLabel(), AppData::softLabels_[0]);
  EXPECT_TRUE(form->GetSoftLabel3().IsNull());
  EXPECT_TRUE(form->GetSoftLabel4().IsNull());
  // The labels are checked while the worker may still be running, so the test waits for it before
  // it ends.
  Await();
}

TEST_F(Worker, ClosingTheScreenLetsItsRunGo) {
  std::atomic<bool> release{false};
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE, [&release](SubForm::ThreadFrame&) {
    while (!release.load()) std::this_thread::yield();
  });
  const FormPtr form = Open(SubForm::TYPE_DIALOG);
  Start(form, SubForm::THMODE_LOBBY_UPDATE);
  // The form drops its pointer to the frame when it closes. This copy is the way left to wait for
  // the worker afterwards.
  const auto run = form->threadFrame_.Get();
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  EXPECT_FALSE(Shown(form));
  EXPECT_EQ(form->th_, nullptr);
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
  EXPECT_EQ(form->threadFrame_.Get(), nullptr) << "the run is let go";
  // The worker is held until the form has been closed and checked, so its outcome surely comes too
  // late.
  release = true;
  AwaitFrame(run);
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE) << "its late outcome is dropped";
}

TEST_F(Worker, AGiftCodeOfflineRedeemsNothingAndEndsWell) {
  orvel::OrvelBase::SetOfflineMode(true);
  // The guard brings online mode back even if a fatal assertion leaves the test early; otherwise
  // later tests would run offline.
  const sys::ScopeGuard online([] { orvel::OrvelBase::SetOfflineMode(false); });
  const FormPtr form = Open(SubForm::TYPE_DIALOG);
  form->password_ = String(u"ABCD-1234");
  // An old entry, so that an array left untouched can be told from one replaced by an empty
  // answer.
  form->compensation_ = game::StringArray{String(u"stale")};
  Start(form, SubForm::THMODE_COMPENSATION);
  Await();
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_OK);
  // The answer must be an array of length zero and not null: the run did end with an answer, it
  // just holds no reward.
  ASSERT_FALSE(form->compensation_.IsNull());
  EXPECT_EQ(form->compensation_.Length(), 0) << "the service's answer replaces what was there";
}

TEST_F(Worker, LettingARunGoNeverWaitsAndDropsItsLateOutcome) {
  std::atomic<bool> release{false};
  std::atomic<bool> working{false};
  // Stuck as in a request: it notices no interruption.
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE, [&](SubForm::ThreadFrame& frame) {
    // Tells the test that the body has really begun. A run let go before that might never start,
    // and nothing late would be left to drop.
    working = true;
    while (!release.load()) std::this_thread::yield();
    // By now the screen has let the run go, so WithScreen does not run the function and
    // arenaRankingNew_ stays empty.
    frame.WithScreen([](SubForm& s) { s.arenaRankingNew_.resize(7); });
    throw sys::InvalidOperationException(u"late");
  });
  const FormPtr form = Open(SubForm::TYPE_DIALOG);
  Start(form, SubForm::THMODE_LOBBY_UPDATE);
  // Taken before the interruption, because the form gives up its frame there and the test still
  // has to wait for the worker.
  const auto stuck = form->threadFrame_.Get();
  testsupport::SpinUntil([&working] { return working.load(); });
  form->ThreadInterrupt();
  EXPECT_EQ(form->th_, nullptr);
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
  // Shows that ThreadInterrupt came back while the worker was still stuck in its body.
  EXPECT_FALSE(stuck->Done());

  testsupport::ConsoleCapture console;
  // Printing is switched on before the release, since the worker writes its message as it ends.
  // The exchange returns the old setting, which the guard puts back.
  const bool printing = orvel::Log::IsPrinting.exchange(true);
  sys::ScopeGuard restore([printing] { orvel::Log::IsPrinting = printing; });
  release = true;
  AwaitFrame(stuck);
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
  EXPECT_EQ(form->thExp_, nullptr);
  EXPECT_TRUE(form->arenaRankingNew_.empty());
  EXPECT_TRUE(console.Contains(u"mode 15 ended after its screen let it go; its failure is dropped"));
  Step(form);
  // The late failure must not reach the update either: the form is still on top, with no dialog
  // over it.
  EXPECT_EQ(TopDialog(), form) << "no failure dialog over the screen";
}

TEST_F(Worker, ANewStartDoesNotWaitForTheRunItLetsGo) {
  std::atomic<bool> release{false};
  std::atomic<int32_t> runs{0};
  std::atomic<int32_t> inside{0};
  std::atomic<int32_t> mostInside{0};
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE, [&](SubForm::ThreadFrame&) {
    // inside counts the bodies being run at this moment, and mostInside keeps its highest value.
    // It stays at 1 as long as the second body begins after the first has left.
    const int32_t now = ++inside;
    if (now > mostInside.load()) mostInside = now;
    // The guard counts down on both ways out, including the exception that ends the first run.
    sys::ScopeGuard out([&inside] { --inside; });
    // The first run waits and then fails; the second returns at once, so its success cannot be
    // mistaken for the first run's outcome.
    if (++runs == 1) {
      while (!release.load()) std::this_thread::yield();
      throw sys::InvalidOperationException(u"late");
    }
  });
  const FormPtr form = Open(SubForm::TYPE_DIALOG);
  Start(form, SubForm::THMODE_LOBBY_UPDATE);
  // The second start gives the form a new frame, so the first one is kept here to wait for it.
  const auto stuck = form->threadFrame_.Get();
  testsupport::SpinUntil([&runs] { return runs.load() != 0; });
  ASSERT_EQ(runs.load(), 1);
  // The start returns at once and is held while the first run's worker is
  // still in its body.
  Start(form, SubForm::THMODE_LOBBY_UPDATE);
  // A held start already looks like a running one to the screen: state and thread are set although
  // its body has not begun.
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_RUN);
  EXPECT_NE(form->th_, nullptr);
  Step(form);
  // An update in the meantime neither ends the held run nor pushes it to begin.
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_RUN);
  EXPECT_EQ(runs.load(), 1) << "no second worker beside the first";

  release = true;
  // First the old worker, then the current run: the second body can begin only after the first has
  // ended.
  AwaitFrame(stuck);
  Await();
  EXPECT_EQ(runs.load(), 2);
  EXPECT_EQ(mostInside.load(), 1) << "the two runs never overlap";
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_OK);
  EXPECT_EQ(form->thExp_, nullptr) << "the first run's late failure is not the screen's";
  Step(form);
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
}

TEST_F(Worker, AHeldStartLetGoBeforeItBeganNeverRuns) {
  std::atomic<bool> release{false};
  std::atomic<int32_t> runs{0};
  // A plain vector will do: the bodies run one after another, and the test reads it after waiting
  // for every frame.
  std::vector<int32_t> modes;
  const auto body = [&](int32_t mode) {
    // The mode is captured by value because the parameter is gone once body returns, while the
    // other locals live as long as the test.
    return [&, mode](SubForm::ThreadFrame&) {
      modes.push_back(mode);
      // The first run alone blocks, which keeps the two later starts held until the release.
      if (++runs == 1) {
        while (!release.load()) std::this_thread::yield();
      }
    };
  };
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE, body(SubForm::THMODE_LOBBY_UPDATE));
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_WANTED, body(SubForm::THMODE_LOBBY_WANTED));
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_WANTED_CANCEL, body(SubForm::THMODE_LOBBY_WANTED_CANCEL));
  const FormPtr form = Open(SubForm::TYPE_DIALOG);
  Start(form, SubForm::THMODE_LOBBY_UPDATE);
  testsupport::SpinUntil([&runs] { return runs.load() != 0; });
  Start(form, SubForm::THMODE_LOBBY_WANTED);
  // Replaces the held start before it. Of three starts two bodies run, the first and the last, and
  // the one between them leaves no trace.
  Start(form, SubForm::THMODE_LOBBY_WANTED_CANCEL);
  EXPECT_EQ(form->thMode_, SubForm::THMODE_LOBBY_WANTED_CANCEL);
  release = true;
  // The frame that never ran its body is waited for too, so a start given up while held must still
  // count as done.
  for (const auto& frame : frames_) AwaitFrame(frame);
  EXPECT_EQ(modes, (std::vector<int32_t>{SubForm::THMODE_LOBBY_UPDATE, SubForm::THMODE_LOBBY_WANTED_CANCEL}));
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_OK);
}

TEST_F(Worker, AScreenThatEndsDuringARunIsNeverTouchedByItsWorker) {
  std::atomic<bool> release{false};
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE, [&release](SubForm::ThreadFrame& frame) {
    while (!release.load()) std::this_thread::yield();
    // The screen is gone by now: WithScreen reports false without calling the function, so nothing
    // is written through a dead form.
    EXPECT_FALSE(frame.WithScreen([](SubForm& s) { s.value1_ = 1; }));
    EXPECT_TRUE(frame.StopRequested());
  });
  std::shared_ptr<SubForm::ThreadFrame> frame;
  {
    // Not pushed to the form manager, so the end of this block drops the test's pointer and the
    // screen ends while its worker still waits.
    auto form = std::make_shared<SubForm>(SubForm::TYPE_DIALOG);
    form->ThreadStart(SubForm::THMODE_LOBBY_UPDATE, nullptr);
    // The frame outlives the screen through this pointer, which the wait below needs.
    frame = form->threadFrame_.Get();
  }
  release = true;
  AwaitFrame(frame);
}

TEST_F(Worker, AnInterruptedSleepEndsTheRunAsAFailure) {
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE, [](SubForm::ThreadFrame&) {
    // The loop has no end of its own; the interruption, thrown out of the sleep, is what gets the
    // worker out.
    for (;;) orvel::JThread::Sleep(50);
  });
  const FormPtr form = Open(SubForm::TYPE_DIALOG);
  Start(form, SubForm::THMODE_LOBBY_UPDATE);
  // Interrupts the thread itself instead of calling ThreadInterrupt. The form keeps the run, so
  // the exception arrives as an ordinary failure and is shown.
  form->th_->Interrupt();
  Await();
  ASSERT_EQ(form->thState_.load(), SubForm::THSTATE_NG);
  // An exception_ptr does not show its type, so it is thrown again to check that the interruption
  // itself was kept.
  EXPECT_THROW(std::rethrow_exception(form->thExp_), sys::ThreadInterruptedException);
  Step(form);
  const FormPtr dialog = TopDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog, form);
  EXPECT_EQ(dialog->GetText(), String(u"エラーが発生しました"));
}

TEST_F(Worker, AHandlerThatStartsAModeLeavesItRunning) {
  SubForm::OnlineScreens screens;
  // Called from the update that takes the friend request's outcome. It starts the next mode from
  // inside and returns null, so no form is opened.
  screens.friendRequest = [](SubForm& screen) -> std::shared_ptr<orvel::FormBase> {
    screen.ThreadStart(SubForm::THMODE_LOBBY_WANTED, nullptr);
    return nullptr;
  };
  SubForm::SetOnlineScreens(screens);
  std::atomic<bool> release{false};
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_WANTED, [&release](SubForm::ThreadFrame&) {
    while (!release.load()) std::this_thread::yield();
  });
  const FormPtr form = Open(SubForm::TYPE_DIALOG);
  Start(form, SubForm::THMODE_FRIEND);
  Await();
  Step(form);
  // This run was started by the handler and not by the Start helper, so its frame is added by hand
  // for the wait below.
  frames_.push_back(form->threadFrame_.Get());
  EXPECT_EQ(form->thMode_, SubForm::THMODE_LOBBY_WANTED);
  // The head has to clear the finished run before it calls the handler. Clearing afterwards would
  // wipe the state and thread of the run just started.
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_RUN);
  EXPECT_NE(form->th_, nullptr);
  release = true;
  Await();
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_OK);
}

// --- failures -------------------------------------------------------------------

TEST_F(Worker, AFailureShowsTheTextOfItsOwnKind) {
  // Longer than the limit, so the shown text must be its first 200 characters.
  const std::u16string longText(300, u'あ');
  // The player's own message wins over any code. Code 2 shows the server's text without markup,
  // and so does 210, but for the gift code alone. Other codes give the general connection text,
  // and code 0 the general error text even if a server text is there. Cases that name no mode use
  // the lobby poll.
  const struct {
    const char* what;
    std::exception_ptr failure;
    int32_t code;
    String text;
    String shown;
    int32_t mode = SubForm::THMODE_LOBBY_UPDATE;
  } cases[] = {
      {"no HTTP error", std::make_exception_ptr(sys::InvalidOperationException(u"x")), 0, String(u"混雑"),
       String(u"エラーが発生しました")},
      {"the server's text without its markup", std::make_exception_ptr(sys::InvalidOperationException(u"x")), 2,
       String(u"<font color=red>混雑</font>しています<br>"), String(u"混雑しています")},
      {"the server's text cut at 200", std::make_exception_ptr(sys::InvalidOperationException(u"x")), 2,
       String(longText), String(longText.substr(0, 200))},
      {"a transport failure", std::make_exception_ptr(sys::InvalidOperationException(u"x")), -98, String(u"混雑"),
       String(u"通信エラーが発生しました")},
      {"another server code", std::make_exception_ptr(sys::InvalidOperationException(u"x")), 500, String(u"混雑"),
       String(u"通信エラーが発生しました")},
      {"the player's message first", std::make_exception_ptr(SubForm::UserException(u"相手が他のチームと対戦中です")),
       2, String(u"混雑"), String(u"相手が他のチームと対戦中です")},
      {"a gift code the service refuses", std::make_exception_ptr(sys::InvalidOperationException(u"x")), 210,
       String(u"<b>使用済み</b>のコードです"), String(u"使用済みのコードです"), SubForm::THMODE_COMPENSATION},
      {"code 210 of another mode", std::make_exception_ptr(sys::InvalidOperationException(u"x")), 210,
       String(u"使用済み"), String(u"通信エラーが発生しました")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FormPtr form = Open(SubForm::TYPE_DIALOG);
    // As the worker leaves a failure.
    form->thMode_ = c.mode;
    form->thExp_ = c.failure;
    form->thHttpCode_ = c.code;
    form->thHttpText_ = c.text;
    // Set last: the state is what makes the next update look at the exception, the code and the
    // text.
    form->thState_ = SubForm::THSTATE_NG;
    Step(form);
    const FormPtr dialog = TopDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog, form);
    EXPECT_EQ(dialog->GetText(), c.shown);
    // The dialog opens over the screen, which stays open beneath it.
    EXPECT_TRUE(Shown(form));
    EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Worker, SomeModesFailQuietlyOrCloseTheirScreen) {
  // Dialog and closing are separate choices: the two partner polls differ in the dialog alone, and
  // the two arena searches in whether the screen stays. The teams column makes the difference
  // between a first search and a later one.
  const struct {
    const char* what;
    int32_t type;
    int32_t mode;
    bool user;
    bool teams;
    bool dialog;
    bool stays;
  } cases[] = {
      {"the background partner poll shows nothing", SubForm::TYPE_LOBBY, SubForm::THMODE_LOBBY_UPDATE_COOP_ASYNC,
       false, false, false, true},
      {"the manual partner poll shows the error", SubForm::TYPE_LOBBY, SubForm::THMODE_LOBBY_UPDATE_COOP, false,
       false, true, true},
      {"the lottery sample shows nothing", SubForm::TYPE_LOTTERY, SubForm::THMODE_LOTTERY_SAMPLE, false, false, false,
       true},
      {"a failed painting closes", SubForm::TYPE_PAINT_EXEC, SubForm::THMODE_PAINT, false, false, true, false},
      {"a failed first arena search closes", SubForm::TYPE_ARENA, SubForm::THMODE_ARENA_SEARCH, false, false, true,
       false},
      {"a failed later arena search stays", SubForm::TYPE_ARENA, SubForm::THMODE_ARENA_SEARCH, false, true, true,
       true},
      {"the arena plan closes on the player's message", SubForm::TYPE_ARENA_PLAN, SubForm::THMODE_DEPARTURE, true,
       false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FormPtr form = Open(c.type);
    // A screen whose set-up starts a run lets it go before its outcome is
    // faked here: nothing else writes the worker's fields then.
    if (form->th_) form->ThreadInterrupt();
    if (c.teams) {
      // An earlier search succeeded and found a team.
      form->arenaTeams_.push_back(std::make_shared<game::ArenaTeam>());
      // Marks the earlier search as done, so this failure has a result to fall back on and the
      // screen stays.
      form->arenaSearchDone_ = true;
    }
    form->thMode_ = c.mode;
    form->thExp_ = c.user ? std::make_exception_ptr(SubForm::UserException(u"相手が他のチームと対戦中です"))
                          : std::make_exception_ptr(sys::InvalidOperationException(u"x"));
    form->thState_ = SubForm::THSTATE_NG;
    Step(form);
    const FormPtr dialog = TopDialog();
    // On a quiet failure the top may be the form itself or nothing at all, so a dialog counts only
    // if it is another form.
    EXPECT_EQ(dialog != nullptr && dialog != form, c.dialog);
    EXPECT_EQ(Shown(form), c.stays);
    EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Worker, TheFriendRequestFailsWithItsPagesDialogGivenTheServersText) {
  // Filled by the handler below. It shows that the server's text reaches the friend page's own
  // dialog instead of the general one.
  String given;
  SubForm::OnlineScreens screens;
  screens.friendError = [&given](SubForm&, const String& text) -> std::shared_ptr<orvel::FormBase> {
    given = text;
    return SubForm::MakeDialog(String(u"friend error"));
  };
  SubForm::SetOnlineScreens(screens);
  const FormPtr form = Open(SubForm::TYPE_CONSORT_RESULT);
  form->thMode_ = SubForm::THMODE_FRIEND;
  form->thExp_ = std::make_exception_ptr(sys::InvalidOperationException(u"x"));
  form->thHttpCode_ = 2;
  form->thHttpText_ = String(u"申請できません");
  form->thState_ = SubForm::THSTATE_NG;
  Step(form);
  EXPECT_EQ(given, String(u"申請できません"));
  ASSERT_NE(TopDialog(), nullptr);
  // The dialog on top is the one the handler returned, not one made from the server's text.
  EXPECT_EQ(TopDialog()->GetText(), String(u"friend error"));
}

// --- successes ------------------------------------------------------------------

TEST_F(WorkerSuccess, TheTeamRegistrationStoresTheNameAndEmblemsAndCloses) {
  // An event with an empty script, there so that its run can be counted after the registration.
  AddEvent(212, "");
  const FormPtr form = Open(SubForm::TYPE_TEAM_REGIST);
  form->text_ = String(u"Hawk");
  // The first entry is the body emblem and the second the wing emblem; the saved values below tell
  // them apart.
  form->list1_ = game::IntArray{4, 9};
  RunToOutcome(form, SubForm::THMODE_TEAM_REGIST);
  EXPECT_EQ(App().save_->strs[AppData::SAVES_NAME], String(u"Hawk"));
  EXPECT_EQ(Int(AppData::SAVEI_BODY_EMBELM), 4);
  EXPECT_EQ(Int(AppData::SAVEI_WING_EMBELM), 9);
  EXPECT_EQ(Runs(212), 1);
  EXPECT_FALSE(Shown(form));
}

TEST_F(WorkerSuccess, TheMercenaryRequestRunsAndPaysItsFee) {
  AddEvent(213, "");
  // More than the fee, so that the whole amount can be taken.
  Money() = 100000;
  const FormPtr form = Open(SubForm::TYPE_MERCENARY_REQUIRE);
  form->value1_ = 10000;
  form->list1_ = game::IntArray{1, 2};  // weights 100 and 50
  RunToOutcome(form, SubForm::THMODE_RECRUIT);
  EXPECT_TRUE(App().recruitRun_);
  // The fee is added up for each entry, 10000 * 100 / 5000 * 50 = 10000 and 10000 * 50 / 5000 * 50
  // = 5000, which leaves 85000. The divisions are on integers, so their order belongs to the rule.
  EXPECT_EQ(Money(), 100000 - (10000 * 100 / 5000 * 50 + 10000 * 50 / 5000 * 50));
  EXPECT_EQ(Runs(213), 1);
  EXPECT_FALSE(Shown(form));
}

TEST_F(WorkerSuccess, TheLobbyModesSetTheChallengeSlotsAndKeepTheScreen) {
  const auto partnerRow = [] { return std::make_shared<game::LobbyPartnerAnswer>(orvel::GameDataRecord(4321, 0, true)); };
  // A null result stands for no partner. That holds for raising and lowering the signal too, so
  // both drop the partner the screen had.
  const struct {
    const char* what;
    int32_t mode;
    std::shared_ptr<sys::Object> result;
    int32_t wanted;
    bool partner;
  } cases[] = {
      {"raising the signal", SubForm::THMODE_LOBBY_WANTED, nullptr, 1, false},
      {"lowering the signal", SubForm::THMODE_LOBBY_WANTED_CANCEL, nullptr, 0, false},
      {"a partner found", SubForm::THMODE_LOBBY_UPDATE_COOP, partnerRow(), -5, true},
      {"no partner", SubForm::THMODE_LOBBY_UPDATE_COOP_ASYNC, nullptr, -5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Values the modes would not store themselves: a wanted slot still at -5 was not written,
    // while the partner slot must change from 77 in all cases.
    Int(AppData::SAVEI_CHALLENGE_WANTED) = -5;
    Int(AppData::SAVEI_CHALLENGE_COOP) = 77;
    const FormPtr form = Open(SubForm::TYPE_LOBBY);
    form->lobbyCoop_ = std::make_shared<game::LobbyPlayer>();
    // A count in progress, to see that it goes on with a partner and returns to zero without one.
    form->lobbyCoopFrame_ = 30;
    // Taken before the run, so an update time at or after it must have been set by this run.
    // Lowering the signal is left out of that check.
    const int64_t before = AppData::GetTimeMillis();
    RunToOutcome(form, c.mode, c.result);
    EXPECT_TRUE(Shown(form));
    EXPECT_EQ(Int(AppData::SAVEI_CHALLENGE_WANTED), c.wanted);
    EXPECT_EQ(form->lobbyCoop_ != nullptr, c.partner);
    EXPECT_EQ(Int(AppData::SAVEI_CHALLENGE_COOP), c.partner ? 4321 : -1);
    // A partner kept from before keeps counting its frames.
    EXPECT_EQ(form->lobbyCoopFrame_, c.partner ? 30 : 0);
    if (c.mode != SubForm::THMODE_LOBBY_WANTED_CANCEL) {
      EXPECT_GE(form->lobbyCoopUpdateTime_, before);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(WorkerSuccess, TheLobbyUpdateTakesTheRowsAndThePartner) {
  auto answer = std::make_shared<game::LobbyAnswer>();
  answer->records = sys::Array<std::shared_ptr<orvel::GameDataRecord>>(3);
  // A new array of pointers holds nulls, so each row gets a record before the screen reads it.
  for (auto& r : answer->records) r = std::make_shared<orvel::GameDataRecord>();
  answer->partner = std::make_shared<orvel::GameDataRecord>();
  const FormPtr form = Open(SubForm::TYPE_LOBBY);
  // Points at the last of the three rows; new rows put the selection back to the first.
  form->select_ = 2;
  RunToOutcome(form, SubForm::THMODE_LOBBY_UPDATE, answer);
  EXPECT_EQ(form->lobbyList_.size(), 3u);
  EXPECT_NE(form->lobbyCoop_, nullptr);
  EXPECT_EQ(form->select_, 0);
  // The answer is released once its rows have been taken, so a later run cannot meet it again.
  EXPECT_EQ(form->thResult_, nullptr);
}

TEST_F(WorkerSuccess, ThePaintingGoesOnToItsSecondStep) {
  const FormPtr form = Open(SubForm::TYPE_PAINT_EXEC);
  form->frame_ = 40;
  RunToOutcome(form, SubForm::THMODE_PAINT);
  // A success moves the screen on to its next mode and keeps it open; a failed painting closes it
  // instead.
  EXPECT_EQ(form->mode_, 1);
  EXPECT_TRUE(Shown(form));
}

TEST_F(WorkerSuccess, TheScoreRegistrationOpensTheRankingWithTheAnswer) {
  game::ByteArray given;
  SubForm::OnlineScreens screens;
  // The handler gets the raw bytes of the answer and returns the form to open. Keeping them in
  // given shows both that it was called and with what.
  screens.rank = [&given](const game::ByteArray& answer) -> std::shared_ptr<orvel::FormBase> {
    given = answer;
    return SubForm::MakeDialog(String(u"rank"));
  };
  SubForm::SetOnlineScreens(screens);
  const FormPtr form = Open(SubForm::TYPE_MINSTREL);
  RunToOutcome(form, SubForm::THMODE_REGIST_SCORE, std::make_shared<game::BytesAnswer>(game::ByteArray{1, 2, 3}));
  ASSERT_FALSE(given.IsNull());
  EXPECT_EQ(given.Length(), 3);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_EQ(TopDialog()->GetText(), String(u"rank"));
}

TEST_F(WorkerSuccess, TheConsortSearchOpensTheChoiceWithThePlan) {
  auto found = std::make_shared<game::ConsortAnswer>();
  // The array starts with null entries, so both pilots are put in before the answer is handed
  // over.
  found->pilots = sys::Array<std::shared_ptr<game::Character>>(2);
  found->pilots[0] = std::make_shared<game::Character>(5);
  found->pilots[1] = std::make_shared<game::Character>(6);
  const FormPtr form = Open(SubForm::TYPE_ADVENTURE_PLAN);
  form->value3_ = 1;
  // Part of the plan, like value3_. Both must travel to the choice screen, which continues from
  // them.
  form->adventureInventory_ = game::IntTable{game::IntArray{3, 0}};
  RunToOutcome(form, SubForm::THMODE_CONSORT, found);
  // The choice is also kept as the plan's dialog_, the same place in which a screen finds its
  // question and that question's result.
  const auto choice = std::dynamic_pointer_cast<SubForm>(form->dialog_);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->type_, SubForm::TYPE_CONSORT_SELECT);
  EXPECT_EQ(Forms().GetTopForm(), choice);
  ASSERT_EQ(choice->consortList_.size(), 2u);
  EXPECT_EQ(choice->consortList_[1], found->pilots[1]);
  EXPECT_EQ(choice->value3_, 1);
  EXPECT_EQ(choice->adventureInventory_[0][0], 3);
}

TEST_F(WorkerSuccess, TheContractContinuesForTheChosenPilot) {
  AddEvent(220, "");
  PutSavableGame(App(), 3);
  Money() = 5000;
  // The pilot is found in two steps: page_ 1 picks the second entry of list1_, and that entry, 2,
  // is the index into the characters.
  const auto pilot = App().characters_[2];
  pilot->contractContinue_ = 1;
  pilot->sortieCount_ = 8;
  pilot->mercenaryExpireWait_ = 4;
  const FormPtr form = Open(SubForm::TYPE_MERCENARY_EXPIRED);
  form->list1_ = game::IntArray{0, 2};
  form->page_ = 1;
  form->value1_ = 1200;
  RunToOutcome(form, SubForm::THMODE_MERCENARY);
  EXPECT_EQ(Money(), 5000 - 1200);
  // Raised by one from 1, while the sorties and the waiting time start again from zero for the new
  // contract.
  EXPECT_EQ(pilot->contractContinue_, 2);
  EXPECT_EQ(pilot->sortieCount_, 0);
  EXPECT_EQ(pilot->mercenaryExpireWait_, 0);
  EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), pilot->id_);
  EXPECT_EQ(Runs(220), 1);
  EXPECT_FALSE(Shown(form));
  const auto next = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->type_, SubForm::TYPE_CONTRACT_CONTINUE);
  // The price goes on to the next screen, so it can still be shown after the expired contract's
  // screen has closed.
  EXPECT_EQ(next->value1_, 1200);
}

TEST_F(WorkerSuccess, EachRecruitOfferTakenLeavesTheRestUntilNoneIsLeft) {
  AddEvent(172, "");
  AddEvent(216, "");
  PutSavableGame(App(), 2);
  Money() = 10000;
  const FormPtr form = Open(SubForm::TYPE_CHARA_RECRUIT);
  std::vector<std::shared_ptr<game::Character>> pilots;
  for (int32_t i = 0; i < 2; ++i) {
    auto pilot = std::make_shared<game::Character>(40 + i);
    auto offer = std::make_shared<game::DataPack>(pilot);
    // The offer's price is the first option: 1000 for the first pilot and 2000 for the second.
    offer->opt_ = {1000 * (i + 1)};
    form->ary1_.push_back(offer);
    pilots.push_back(pilot);
  }
  form->list1_ = game::IntArray{0, 1};
  form->page_ = 1;
  // Both steps work on the same form, so the numbers build up. The second offer costs 2000 and
  // leaves 8000, the page falls to 0; the other costs 1000 and leaves 7000, the page falls to -1
  // and the screen closes. Taking the last offer runs neither event again.
  const struct {
    const char* what;
    int32_t taken;
    int64_t money;
    int32_t offersLeft;
    int32_t page;
    int32_t firstRuns;
    int32_t moreRuns;
    bool stays;
  } steps[] = {
      {"the second offer", 1, 10000 - 2000, 1, 0, 1, 1, true},
      {"the last offer", 0, 10000 - 2000 - 1000, 0, -1, 1, 1, false},
  };
  for (const auto& c : steps) {
    SCOPED_TRACE(c.what);
    RunToOutcome(form, SubForm::THMODE_MERCENARY);
    EXPECT_EQ(Money(), c.money);
    EXPECT_EQ(static_cast<int32_t>(form->ary1_.size()), c.offersLeft);
    // The list of choices must shrink along with the offers, or an entry would point past the end
    // of ary1_.
    EXPECT_EQ(form->list1_.Length(), c.offersLeft);
    EXPECT_EQ(form->page_, c.page);
    EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), pilots[static_cast<size_t>(c.taken)]->id_);
    // The first employment's talk runs once; the next offer's after each.
    EXPECT_EQ(Runs(172), c.firstRuns);
    EXPECT_EQ(Runs(216), c.moreRuns);
    EXPECT_EQ(Shown(form), c.stays);
    const auto employ = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
    ASSERT_NE(employ, nullptr);
    EXPECT_EQ(employ->type_, SubForm::TYPE_EMPLOY);
    EXPECT_EQ(employ->chara_, pilots[static_cast<size_t>(c.taken)]);
    if (c.stays) {
      // Closes the employment screen, so the recruit screen is on top again for the next step.
      employ->Pop(-1);
      Forms().ExecuteInitAndFinish();
    }
  }
}

TEST_F(WorkerSuccess, ARatingRewardsMoneyWhileThereAreNoPointsAndCloses) {
  AddItemRecord(0, game::ItemData::CATEGORY_MATERIAL, 0);
  // Without any points the reward is money. Item record 0, added above, is what the bonus screen
  // shows for it.
  App().save_->lngs[AppData::SAVEL_TOTAL_POINT] = 0;
  Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY) = 1;
  const FormPtr form = Open(SubForm::TYPE_CONSORT_RESULT);
  form->chara_ = std::make_shared<game::Character>(3);
  form->value1_ = 2;
  RunToOutcome(form, SubForm::THMODE_ESTIMATE);
  EXPECT_FALSE(Shown(form));
  const auto bonus = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->type_, SubForm::TYPE_ESTIMATE_BONUS);
  EXPECT_EQ(bonus->arg1_, 313);
  EXPECT_EQ(bonus->chara_, form->chara_);
  ASSERT_NE(bonus->data_, nullptr);
  EXPECT_EQ(bonus->data_->GetItemData(), App().itemData_[0]);
  ASSERT_EQ(bonus->data_->opt_.size(), 1u);
  // The amount is checked by its bounds and not by one number: at least 100 and a multiple of 50.
  EXPECT_GE(bonus->data_->opt_[0], 100);
  EXPECT_EQ(bonus->data_->opt_[0] % 50, 0);
  // The day's count of money rewards goes from 1 to 2, so this reward is counted on top of the
  // earlier one.
  EXPECT_EQ(Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY), 2);
}

}  // namespace
}  // namespace gametest

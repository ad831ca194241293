// The arena's screens: the opponents on offer and the search behind them,
// what stands before a fight, the revenge, an opponent's aircraft, the log
// and the ranking, the result and the rules.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/AppData2.h"
#include "game/data/Character.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "tests/game/menus/ScreenTable.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using game::ArenaLog;
using game::ArenaTeam;
using game::Character;
using Teams = std::vector<std::shared_ptr<ArenaTeam>>;
using Logs = std::vector<std::shared_ptr<ArenaLog>>;

// Runs the arena's screens on search bodies supplied by the test instead of a service. Offer sets
// what the next searches find, Opponents opens the arena on such an answer, and Settle joins the
// worker with the test's thread by waiting for its end and running the update that takes its
// outcome. Tests change the body between searches to give a new answer, a failure or none.
class Arena : public ScreenTable {
 protected:
  // The thread bodies are set on the class and not on a screen, so they would outlast the test.
  // They are reset before the base takes its own state down.
  void TearDown() override {
    SubForm::ResetThreadBodiesForTest();
    ScreenTable::TearDown();
  }
  // An opponent of friend id, with the leader as its one pilot.
  std::shared_ptr<ArenaTeam> Team(int32_t friendId, bool readable = true) {
    auto team = std::make_shared<ArenaTeam>();
    team->friendId_ = friendId;
    // An opponent with exist_ false is shown but cannot be fought.
    team->exist_ = readable;
    team->pilots_ = {App().characters_[AppData::CHARA_LEADER]};
    return team;
  }
  // The searches from now on find these teams; each counts in searches_.
  void Offer(const Teams& teams) {
    // A run let go may still work after the test: it holds the counter.
    SubForm::SetThreadBody(SubForm::THMODE_ARENA_SEARCH, [searches = searches_, teams](SubForm::ThreadFrame& frame) {
      // Runs on the worker's thread. The counter is therefore atomic and shared, and the teams are
      // the lambda's own copy. The answer goes into arenaNewTeams_, from which the screen fills
      // arenaTeams_ in a later update.
      ++*searches;
      frame.WithScreen([&teams](SubForm& s) { s.arenaNewTeams_ = teams; });
    });
  }
  // Frames until the screen's worker has ended and its outcome is taken.
  void Settle(SubForm& form) {
    // No run at all counts as ended. The assertion leaves this helper alone and not the calling
    // test, which goes on with its own checks after a worker that did not end.
    ASSERT_TRUE(testsupport::SpinUntil([&form] {
      const auto& run = form.threadFrame_.Get();
      return !run || run->Done();
    })) << "the worker did not end";
    Frame();
    EXPECT_EQ(form.thState_.load(), SubForm::THSTATE_NONE);
  }
  std::shared_ptr<SubForm> Opponents(const Teams& teams) {
    // The body is set before the screen opens, because opening the arena starts its first search.
    Offer(teams);
    auto form = Open(SubForm::TYPE_ARENA);
    Settle(*form);
    return form;
  }
  static std::vector<int32_t> Ids(const Teams& teams) {
    std::vector<int32_t> ids;
    for (const auto& t : teams) ids.push_back(t->friendId_);
    return ids;
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // Returned by reference, so a test can assign the stamina directly.
  int32_t& Stamina() { return App().save_->ints[AppData::SAVEI_STAMINA]; }

  // Shared with the search bodies, so a run that outlasts the fixture still has a counter to
  // raise.
  std::shared_ptr<std::atomic<int32_t>> searches_ = std::make_shared<std::atomic<int32_t>>(0);
};

// With two opponents the first look for another turns from page 0 to 1 without a search. The
// second finds no page left and searches, which brings the page back to 0.
TEST_F(Arena, LookingForAnotherTurnsThePageAndSearchesAnewAfterTheLastOpponent) {
  const auto form = Opponents({Team(1), Team(2)});
  EXPECT_EQ(Ids(form->arenaTeams_), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(form->mode_, 1);
  Tap(Canvas::KEY_RIGHT);
  ASSERT_EQ(form->select_, 1) << "the look-for-another button";
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(form->page_, 1);
  EXPECT_EQ(form->mode_, 2) << "turning";
  Frames(2);
  EXPECT_EQ(form->mode_, 1) << "one frame of turning";
  EXPECT_EQ(searches_->load(), 1);

  // The new answer is set before select is pressed, since that press starts the search.
  Offer({Team(3)});
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 0) << "searching";
  Settle(*form);
  EXPECT_EQ(searches_->load(), 2) << "the last opponent's look for another searched";
  EXPECT_EQ(Ids(form->arenaTeams_), (std::vector<int32_t>{3}));
  EXPECT_EQ(form->page_, 0);
  EXPECT_EQ(form->mode_, 1);
  EXPECT_EQ(form->arenaRequestFriendId_, -1);
}

// Follows a search whose body leaves no teams, to show that the screen does not take an older
// answer for the new one.
TEST_F(Arena, ASearchThatAnswersNothingShowsNothingRatherThanTheLastAnswer) {
  const auto form = Opponents({Team(1)});
  // The search body is gone: the next search answers nothing.
  SubForm::ResetThreadBodiesForTest();
  form->arenaTeams_.clear();
  // Plants a team as if an earlier answer had been left behind. If the screen did not drop it
  // before searching, team 9 would be shown.
  form->arenaNewTeams_ = {Team(9)};
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  Settle(*form);
  EXPECT_TRUE(form->arenaTeams_.empty());
  EXPECT_TRUE(OnStack(form));
}

TEST_F(Arena, OnlyAFailedFirstSearchClosesTheArena) {
  // Shared by the three parts, so the expected count rises 1, 2, 3 and shows that each failing
  // search really ran. It is raised before the throw for that reason.
  const auto fails = std::make_shared<std::atomic<int32_t>>(0);
  const auto fail = [fails] {
    SubForm::SetThreadBody(SubForm::THMODE_ARENA_SEARCH, [fails](SubForm::ThreadFrame&) {
      ++*fails;
      throw std::runtime_error("no service");
    });
  };
  {
    SCOPED_TRACE("the first search fails");
    fail();
    auto form = Open(SubForm::TYPE_ARENA);
    Settle(*form);
    EXPECT_FALSE(OnStack(form));
  }
  // Takes down whatever the part before left open, such as the failure's message, so that the next
  // arena opens on the base.
  while (!BaseOnTop()) {
    Forms().Pop(Forms().GetTopForm());
    Forms().ExecuteInitAndFinish();
  }
  {
    SCOPED_TRACE("a search after one that found nobody fails");
    // An answer with no opponents is a success, and Opponents replaces the failing body with it.
    // The failure is set again afterwards, so that it meets the second search.
    const auto form = Opponents({});
    ASSERT_TRUE(OnStack(form));
    ASSERT_TRUE(form->arenaTeams_.empty());
    fail();
    Tap(Canvas::KEY_RIGHT);
    Tap(Canvas::KEY_SELECT);
    Settle(*form);
    ASSERT_EQ(fails->load(), 2) << "the search again ran";
    EXPECT_TRUE(OnStack(form)) << "the arena stays under the failure's message";
  }
  while (!BaseOnTop()) {
    Forms().Pop(Forms().GetTopForm());
    Forms().ExecuteInitAndFinish();
  }
  {
    SCOPED_TRACE("a search after the last opponent fails");
    const auto form = Opponents({Team(4)});
    ASSERT_EQ(form->mode_, 1);
    // The failure must leave both the teams and the mode as they were. Mode 1 is the one in which
    // an opponent is shown, so a screen stuck in the searching mode 0 would be caught here.
    fail();
    Tap(Canvas::KEY_RIGHT);
    Tap(Canvas::KEY_SELECT);
    Settle(*form);
    ASSERT_EQ(fails->load(), 3);
    ASSERT_TRUE(OnStack(form));
    EXPECT_EQ(form->mode_, 1) << "the last opponent stays shown";
    ASSERT_EQ(form->arenaTeams_.size(), 1u);
    EXPECT_EQ(form->arenaTeams_[0]->friendId_, Team(4)->friendId_);
    // The failure's message lies over the arena and is popped first, so that the back label
    // pressed next is the arena's own.
    Forms().Pop(Forms().GetTopForm());
    Forms().ExecuteInitAndFinish();
    ASSERT_EQ(Top(), form);
    EXPECT_TRUE(PressLabel("戻る")) << "and can be left";
  }
}

TEST_F(Arena, AFriendChosenFromTheFriendListIsSearchedNext) {
  auto list = std::make_shared<SubForm>(SubForm::TYPE_DIALOG);
  SubForm::OnlineScreens screens;
  // Hands out the same dialog each time, so the test can close it itself with the friend id that a
  // choice would give.
  screens.friendMatch = [list]() -> std::shared_ptr<orvel::FormBase> { return list; };
  SubForm::SetOnlineScreens(std::move(screens));
  const auto form = Opponents({Team(1)});
  ASSERT_EQ(form->mode_, 1);
  const int32_t searched = searches_->load();
  ASSERT_TRUE(PressLabel("ﾌﾚﾝﾄﾞ"));
  ASSERT_EQ(Top(), list) << "the friend list opens over the arena";
  Offer({Team(42)});
  // The id passed to Pop is the chosen friend. The answer for the search it sets off is already in
  // place from the line before.
  list->Pop(42);
  Frames(2);  // the list's close, then the arena's update
  EXPECT_EQ(form->arenaRequestFriendId_, 42) << "the next search fetches the friend's team";
  Settle(*form);
  EXPECT_EQ(searches_->load(), searched + 1);
  EXPECT_EQ(Ids(form->arenaTeams_), (std::vector<int32_t>{42}));
  EXPECT_FALSE(form->friend_) << "the list is forgotten";

  // A list left without a choice changes nothing.
  ASSERT_TRUE(PressLabel("ﾌﾚﾝﾄﾞ"));
  // -1 stands for no choice: the arena must stay in mode 1 and the search count must not move.
  list->Pop(-1);
  Frames(2);
  EXPECT_EQ(form->mode_, 1);
  EXPECT_EQ(searches_->load(), searched + 1);
  EXPECT_FALSE(form->friend_);
}

// Stamina 5 is refused and 6 is accepted, so the test sits on both sides of the limit. The first
// refusal runs the explaining event and opens nothing, and the second opens the recovery dialog
// without running the event again.
TEST_F(Arena, AFightNeedsStaminaOnceTheIntroductionOfStaminaHasRunAndARevengeNeedsNone) {
  PutStaminaItem(*this);
  const int32_t lack = game::AppData2::EVENT_LACK_STAMINA;
  const auto form = Opponents({Team(1)});
  Stamina() = 5;
  const int32_t runs = App().eventNum_[lack];
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(App().eventNum_[lack], runs + 1) << "the first attempt explains stamina";
  EXPECT_TRUE(Top() == form);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(App().eventNum_[lack], runs + 1);
  const auto dialog = TopScreen();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->type_, SubForm::TYPE_DIALOG_STAMINA) << "later attempts ask for a recovery";
  Forms().Pop(dialog);
  Forms().ExecuteInitAndFinish();

  Stamina() = 6;
  Tap(Canvas::KEY_SELECT);
  const auto plan = TopScreen();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->type_, SubForm::TYPE_ARENA_PLAN);
  // The plan gets the very team on show. Its null log marks an ordinary fight, where a revenge
  // hands its log entry on.
  EXPECT_EQ(plan->arenaTeam_, form->arenaTeams_[0]);
  EXPECT_EQ(plan->arenaLog_, nullptr);
  EXPECT_EQ(form->dialog_, plan);
}

// The log entry is set before the screen opens, as it is what makes the later plan a revenge.
// Stamina 0, which an ordinary fight refuses, must not matter here.
TEST_F(Arena, ARevengeFightsTheLoggedOpponentWithoutStamina) {
  Offer({Team(4)});
  auto revenge = std::make_shared<SubForm>(SubForm::TYPE_ARENA_REVANGE);
  revenge->arenaLog_ = std::make_shared<ArenaLog>(ArenaLog::Defence);
  Open(revenge);
  Settle(*revenge);
  Stamina() = 0;
  Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(revenge->select_, 0) << "a revenge offers only the acceptance";
  Tap(Canvas::KEY_SELECT);
  const auto plan = TopScreen();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->type_, SubForm::TYPE_ARENA_PLAN);
  EXPECT_EQ(plan->arenaLog_, revenge->arenaLog_);
}

TEST_F(Arena, AnUnreadableOpponentCannotBeFought) {
  const auto form = Opponents({Team(1, false)});
  // Stamina is 0 on purpose: if the stamina check came before the check of the opponent, the lack
  // event would run and the counter would show it.
  Stamina() = 0;
  const int32_t runs = App().eventNum_[game::AppData2::EVENT_LACK_STAMINA];
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(Top() == form);
  EXPECT_EQ(App().eventNum_[game::AppData2::EVENT_LACK_STAMINA], runs) << "not even the stamina check";
  EXPECT_EQ(form->dialog_, nullptr);
}

// The arena reads the plan's result once the plan has closed. A result of 1 closes the arena with
// the same result, while -1 only makes it forget the plan.
TEST_F(Arena, ThePlansDepartureClosesTheArenaWithItsResultAndItsBackKeepsIt) {
  const struct {
    const char* what;
    int32_t planResult;
    bool stays;
  } cases[] = {{"departed", 1, false}, {"left without a departure", -1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Opponents({Team(1)});
    Stamina() = 6;
    Tap(Canvas::KEY_SELECT);
    const auto plan = TopScreen();
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->type_, SubForm::TYPE_ARENA_PLAN);
    plan->Pop(c.planResult);
    // Carries out the plan's removal. The frame after it is the arena's update, which takes the
    // result and clears dialog_.
    Forms().ExecuteInitAndFinish();
    Frame();
    EXPECT_EQ(OnStack(form), c.stays);
    EXPECT_EQ(form->dialog_, nullptr);
    if (!c.stays) {
      EXPECT_EQ(form->result_, 1);
    } else {
      EXPECT_TRUE(PressLabel("戻る"));
      EXPECT_FALSE(OnStack(form));
    }
  }
}

// Left from page 0 wraps to 2, and two rights lead over 0 to 1. Select then opens the pilot of
// page 1, so the pilot expected below is pilots_[1].
TEST_F(Arena, TheOpponentsAircraftPageThroughItsPilotsAndThePilotScreenSharesThem) {
  auto team = Team(1);
  team->pilots_.push_back(App().characters_[1]);
  team->pilots_.push_back(App().characters_[2]);
  const auto form = Opponents({team});
  Press(Canvas::KEY_USER1);
  const auto info = TopScreen();
  ASSERT_TRUE(info);
  ASSERT_EQ(info->type_, SubForm::TYPE_ARENA_AIRPLANE_INFO);
  ASSERT_EQ(info->ary1_.size(), 3u);
  EXPECT_EQ(info->list1_.Length(), 3);
  EXPECT_EQ(info->page_, 0);
  Tap(Canvas::KEY_LEFT);
  EXPECT_EQ(info->page_, 2) << "cyclic";
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(info->page_, 1);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_DOWN);
  // Here scrollValue_ holds the chosen tab. Two steps down go 0 to 1 and back to 0.
  EXPECT_EQ(info->scrollValue_, 0) << "two tabs, cyclic";
  Tap(Canvas::KEY_SELECT);
  const auto pilot = TopScreen();
  ASSERT_TRUE(pilot);
  ASSERT_EQ(pilot->type_, SubForm::TYPE_ARENA_CHARA_INFO);
  EXPECT_EQ(pilot->chara_, team->pilots_[1]);
  EXPECT_EQ(pilot->ary1_, info->ary1_);
  // Changes the page on the pilot screen directly. The aircraft screen must take it over in its
  // first update after that screen has gone.
  pilot->page_ = 2;
  Forms().Pop(pilot);
  Forms().ExecuteInitAndFinish();
  Frame();
  EXPECT_EQ(info->page_, 2) << "the pilot shown last";
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_TRUE(Top() == form);
}

// Undecided entries come first by falling time, 30 then 20, followed by the decided ones, 50, 40,
// 20 and 10. The list an entry is kept in does not affect this, as both groups mix the two lists.
TEST_F(Arena, TheLogListsUndecidedEntriesFirstNewestFirstInEachGroup) {
  // {log list, time stamp, decided}
  const struct {
    int32_t list;
    int64_t time;
    bool decided;
  } entries[] = {{0, 10, true}, {1, 30, false}, {0, 50, true}, {1, 20, false}, {1, 40, true}, {0, 20, true}};
  Logs made;
  for (auto& list : App().arenaLog_) list.clear();
  for (const auto& e : entries) {
    auto log = std::make_shared<ArenaLog>(e.list);
    log->timestamp_ = e.time;
    log->decision_ = e.decided;
    App().arenaLog_[static_cast<size_t>(e.list)].push_back(log);
    made.push_back(log);
  }
  // The two decided entries of time 20 keep their gathering order (list 0 first).
  const Logs expected = {made[1], made[3], made[2], made[4], made[5], made[0]};
  // The order is checked on the sorting itself and then on the opened screen, which must show the
  // same entries.
  EXPECT_EQ(SubForm::Arena::SortedLog(App()), expected);
  const auto form = Open(SubForm::TYPE_ARENA_LOG);
  EXPECT_EQ(form->arenaLogEntries_, expected);
  EXPECT_TRUE(form->requestArenaRanking_);
}

// The undecided entry is older, 5 against 9, yet stands in row 0 because undecided entries go
// first. The decided one is therefore row 1.
TEST_F(Arena, TheRevengeKeyAnswersOnlyAnUndecidedEntry) {
  for (auto& list : App().arenaLog_) list.clear();
  auto open = std::make_shared<ArenaLog>(ArenaLog::Defence);
  open->timestamp_ = 5;
  auto decided = std::make_shared<ArenaLog>(ArenaLog::Offence);
  decided->timestamp_ = 9;
  App().arenaLog_[ArenaLog::Defence].push_back(open);
  App().arenaLog_[ArenaLog::Offence].push_back(decided);
  // Opening the revenge starts a search of its own, so an answer is set beforehand.
  Offer({Team(2)});
  const auto form = Open(SubForm::TYPE_ARENA_LOG);
  ASSERT_EQ(form->arenaLogEntries_, (Logs{open, decided}));

  // Selects the row by touch first, as the key acts on the selected entry. The row number is sent
  // as the touch's argument.
  Touch(game::GameView::VALUE_SELECT2, 1);
  Press(Canvas::KEY_USER1);
  EXPECT_TRUE(Top() == form) << "a decided entry does nothing";
  Frame();

  Touch(game::GameView::VALUE_SELECT2, 0);
  Press(Canvas::KEY_USER1);
  const auto revenge = TopScreen();
  ASSERT_TRUE(revenge);
  EXPECT_EQ(revenge->type_, SubForm::TYPE_ARENA_REVANGE);
  EXPECT_EQ(revenge->arenaLog_, open);
}

// The decided entry is made second but sorted to the end, so the two undecided ones take rows 0
// and 1 and the buttons carry VALUE_SELECT2 plus those rows.
TEST_F(Arena, TheLogsDrawingRegistersARevengeButtonForEachUndecidedRowShown) {
  for (auto& list : App().arenaLog_) list.clear();
  for (const bool decided : {false, true, false}) {
    auto log = std::make_shared<ArenaLog>(ArenaLog::Defence);
    log->decision_ = decided;
    App().arenaLog_[ArenaLog::Defence].push_back(log);
  }
  const auto form = Open(SubForm::TYPE_ARENA_LOG);
  ASSERT_EQ(form->arenaLogEntries_.size(), 3u);
  // Shown from its first update on.
  Frame();
  game::GameView& view = game::GameView::GetInstance();
  // Earlier touch areas are cleared and registration is open for this one drawing, so the areas
  // read afterwards come from it alone. Were it left open, later drawings could add more.
  view.ClearTouchComponent();
  view.SetTouchRegistEnable(true);
  orvel::Graphics g;
  form->Draw(g);
  view.SetTouchRegistEnable(false);
  std::vector<int32_t> values;
  for (const auto& area : game::GameView::GetInstance().GetComponents()) {
    if (area && area->id == game::GameView::ID_DLGSEL) values.push_back(area->value);
  }
  EXPECT_EQ(values, (std::vector<int32_t>{game::GameView::VALUE_SELECT2 + 0, game::GameView::VALUE_SELECT2 + 1}))
      << "the two undecided rows, by their place in the list";
}

TEST_F(Arena, TheRankingIsFetchedOnItsFirstVisitAndAgainOnlyByTheUpdateLabel) {
  const auto fetches = std::make_shared<std::atomic<int32_t>>(0);
  SubForm::SetThreadBody(SubForm::THMODE_ARENA_RANKING, [fetches](SubForm::ThreadFrame& frame) {
    ++*fetches;
    frame.WithScreen([](SubForm& s) {
      // An answer of two lists, the first with two records and the second empty, which the checks
      // recognise by their sizes.
      s.arenaRankingNew_ = {{std::make_shared<SubForm::ArenaRankingRecord>(),
                             std::make_shared<SubForm::ArenaRankingRecord>()},
                            {}};
    });
  });
  const auto arena = Opponents({Team(1)});
  EXPECT_TRUE(PressLabel("ﾗﾝｷﾝｸﾞ"));
  const auto log = TopScreen();
  ASSERT_TRUE(log);
  ASSERT_EQ(log->type_, SubForm::TYPE_ARENA_LOG);
  EXPECT_EQ(log->page_, 1) << "on the ranking page";
  // The fetch starts in an update of the ranking page and not with the label, so a frame is run
  // before waiting for the worker.
  Frame();
  Settle(*log);
  EXPECT_EQ(fetches->load(), 1) << "fetched at once";
  ASSERT_EQ(log->arenaRanking_.size(), 2u);
  EXPECT_EQ(log->arenaRanking_[0].size(), 2u);
  EXPECT_TRUE(log->arenaRankingSucceed_);
  EXPECT_FALSE(log->requestArenaRanking_);

  // Leaves the ranking and comes back. The frames after that give a second fetch the time to
  // start, and the count must still be 1.
  Tap(Canvas::KEY_LEFT);
  EXPECT_EQ(log->page_, 0);
  Tap(Canvas::KEY_RIGHT);
  Frames(2);
  EXPECT_EQ(fetches->load(), 1) << "a ranking received is not fetched again on a visit";
  EXPECT_TRUE(PressLabel("更新"));
  Settle(*log);
  EXPECT_EQ(fetches->load(), 2);
}

TEST_F(Arena, TheLogPageArmsTheRankingUntilOneIsReceivedAndItsSwitchTogglesTheDisplay) {
  const auto log = Open(SubForm::TYPE_ARENA_LOG);
  // Disarmed by hand, so that the armed state seen next can only come from the update.
  log->requestArenaRanking_ = false;
  Frame();
  EXPECT_TRUE(log->requestArenaRanking_) << "no ranking yet: the first visit to page 1 fetches";
  EXPECT_EQ(log->mode_, 0);
  EXPECT_TRUE(PressLabel("切替"));
  EXPECT_EQ(log->mode_, 1);
  // Marks a ranking as received. The same update must now leave the request off, or each visit
  // would fetch again.
  log->arenaRankingSucceed_ = true;
  log->requestArenaRanking_ = false;
  Frame();
  EXPECT_FALSE(log->requestArenaRanking_);
}

// The score shown depends on the kind of fight: myScore_, here 12, for an ordinary one and
// revengeScore_, here -7, for a revenge. Both are set in each case, so taking the wrong one is
// noticed.
TEST_F(Arena, TheResultTakesSelectOnlyAfterItsAnimationsSixteenthDrawnFrame) {
  const struct {
    const char* what;
    int32_t result;
    bool revenge;
    int32_t shownScore;
  } cases[] = {{"a win", 1, false, 12}, {"a lost revenge", 0, true, -7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_RESULT);
    form->arenaLog_ = std::make_shared<ArenaLog>(ArenaLog::Offence);
    form->arenaLog_->result_ = c.result;
    form->arenaLog_->isRevenge_ = c.revenge;
    form->arenaLog_->myScore_ = 12;
    form->arenaLog_->revengeScore_ = -7;
    form->arenaTeam_ = Team(3);
    Open(form);
    EXPECT_EQ(form->value1_, c.result);
    EXPECT_EQ(form->value2_, c.shownScore);
    // The first list holds the player's side and the second the opponent's, whose one pilot comes
    // from Team.
    ASSERT_EQ(form->aryList_.size(), 2u);
    EXPECT_EQ(form->aryList_[1].size(), 1u) << "the opponent's pilots";
    DrawnFrames(*form, 16);
    EXPECT_EQ(form->frame_, 16);
    Press(Canvas::KEY_SELECT);
    EXPECT_TRUE(OnStack(form)) << "frame 16 has not passed";
    orvel::Graphics g;
    // Two drawings without an update between them raise the frame from 16 to 17 once. After the
    // next frame select is accepted.
    form->Draw(g);
    form->Draw(g);
    EXPECT_EQ(form->frame_, 17) << "once per frame, however often it is drawn";
    Frame();
    Press(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(form));
  }
}

TEST_F(Arena, TheResultPutsTheLeaderFirstAmongTheSortiePilotsWithAnAircraft) {
  auto& team = App().battleTeam_;
  // The sortie team belongs to the application, so it is copied here and put back right after
  // Open. It is restored before the assertions, which may leave the test early.
  const auto saved = team;
  auto plane = std::make_shared<game::Airplane>();
  auto mate = std::make_shared<Character>(900);
  mate->plane_ = plane;
  // Given no aircraft, so he must be left out, while the leader moves from the last place to the
  // first.
  auto walker = std::make_shared<Character>(901);
  auto leader = std::make_shared<Character>(902);
  leader->type_ = Character::TYPE_PC;
  leader->plane_ = plane;
  team = {};
  team[0] = mate;
  team[1] = walker;
  team[2] = leader;
  auto form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_RESULT);
  form->arenaLog_ = std::make_shared<ArenaLog>(ArenaLog::Offence);
  Open(form);
  team = saved;
  ASSERT_EQ(form->aryList_.size(), 2u);
  ASSERT_EQ(form->aryList_[0].size(), 2u) << "the pilot without an aircraft is left out";
  EXPECT_EQ(form->aryList_[0][0]->GetChara(), leader);
  EXPECT_EQ(form->aryList_[0][1]->GetChara(), mate);
  // No opponent team was set on the form, and its list must then be empty but still present.
  EXPECT_TRUE(form->aryList_[1].empty());
}

TEST_F(Arena, TheRulesScrollWithinTheirTextAndCloseOnSelect) {
  const auto form = Open(SubForm::TYPE_ARENA_EXPLAIN);
  const std::u16string text(form->text_.View());
  EXPECT_EQ(text.substr(0, 3), u"闘技場") << "trimmed";
  EXPECT_EQ(text.substr(text.size() - 2), u"!!");
  // A text height of 100 in a view of 60 leaves a scroll range of 40. One step is 14, so three
  // steps down would be 42 and stop at 40. One step up gives 26, and three more go 12, then below
  // zero, and stop at 0.
  form->value1_ = 100;
  form->value2_ = 60;
  for (int32_t i = 0; i < 3; ++i) Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(form->scrollValue_, 40);
  Tap(Canvas::KEY_UP);
  EXPECT_EQ(form->scrollValue_, 26);
  for (int32_t i = 0; i < 3; ++i) Tap(Canvas::KEY_UP);
  EXPECT_EQ(form->scrollValue_, 0);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
}

}  // namespace
}  // namespace gametest

// The quest board's rules: dated and template postings with client groups,
// the board's run (expiry, re-posting, waiting records, random-quest times,
// finished investments), completion and failure.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/core/PlayerCalendar.h"
#include "game/data/Character.h"
#include "game/data/QuestData.h"
#include "game/menus/SubForm.h"
#include "game/model/Quest.h"
#include "game/model/TrialEvent.h"
#include "tests/support/game/QuestKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Quest;
using game::QuestData;

constexpr int64_t kHour = 3600000;

// Tests build a record from a row of columns, post it and then call the board's methods while
// moving the test clock. Times are counted from kStart.
class QuestRules : public QuestWorld {
 protected:
  void SetUp() override {
    QuestWorld::SetUp();
    // Events of the board, each counted in eventNum_.
    for (int32_t id : {113, 114, 119, 121, 122}) AddEvent(id, "");
    // UpdateQuest does nothing while this flag is off, so the tests of the board's run need it on.
    App().On(AppData::FLAG_QUEST);
  }

  // How often the event has run. The tests set the counter back to 0 where they use one
  // application for several cases.
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }

  // A posted quest of the record, as the board holds it.
  std::shared_ptr<Quest> Post(const RowKit& row) {
    auto record = AddQuest(row);
    // The record is brought into its new-game state before a quest is made from it. Without
    // posting hours in the row, the quest is on the board without limit.
    record->NewGame();
    return App().MakeQuest(record.get(), false);
  }
};

TEST_F(QuestRules, ADatedQuestCountsItsPostingFromItsDateAndIsRefusedNearItsEnd) {
  AppData& app = App();
  // Column 10 is the posting time in hours, so this record's quests stay up for one hour from
  // their date.
  auto record = AddQuest(QuestRow().Set(10, "1"));
  // A quest dated kStart - 1 h + 15001 ms ends 15001 ms from now. More than 15000 ms must be left,
  // so exactly 15000 is refused. A date in the future passes.
  struct Case {
    const char* what;
    int64_t date;
    bool posted;
  } cases[] = {{"15001 ms left", kStart - kHour + 15001, true},
               {"15000 ms left", kStart - kHour + 15000, false},
               {"dated in the future", kStart + kHour, true},
               {"long over", kStart - 5 * kHour, false}};
  for (const Case& c : cases) {
    const auto quest = app.MakeQuest(record.get(), c.date, false);
    EXPECT_EQ(quest != nullptr, c.posted) << c.what;
    if (quest) {
      EXPECT_EQ(quest->postTimeBegin_, c.date) << c.what;
      EXPECT_EQ(quest->postTimeLength_, kHour) << c.what;
    }
  }
  EXPECT_EQ(app.questList_.size(), 2u);
  // Refused quests neither join the list nor use up a quest number: four attempts, two postings,
  // counter at 2.
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_QUEST_ID], 2);
}

TEST_F(QuestRules, ATemplateGivesItsBossesLevelPrizesAndArgumentsAndARandomRecordPostsFor36Hours) {
  AppData& app = App();
  auto record = AddQuest(QuestRow().Set(0, "6").Set(5, "1").Set(6, "5").Set(7, "1").Set(10, "1"));
  // The template's values differ from those in the record's row, such as 5 against 1 in column 7,
  // so each check shows which side a value came from.
  Quest templ;
  templ.Init();
  templ.level_ = 14;
  templ.questData_ = game::IntArray{5};
  templ.boss_ = game::IntTable{game::IntArray{9, -1}};
  templ.bossLeader_ = 9;
  templ.prizeItems_ = game::IntArray{16842752, 750};
  const auto quest = app.MakeQuest(record.get(), kStart, true, &templ);
  ASSERT_NE(quest, nullptr);
  EXPECT_EQ(quest->level_, 14);
  EXPECT_EQ(quest->bossLeader_, 9);
  // The boss table is shared with the template, while the arguments are copied. A change to the
  // quest's arguments thus leaves the template alone, but a change inside the boss table would
  // show in both.
  EXPECT_TRUE(ReferenceEquals(quest->boss_, templ.boss_));
  EXPECT_EQ(quest->prizeItems_.ToVector(), (std::vector<int32_t>{16842752, 750}));
  EXPECT_EQ(quest->questData_.ToVector(), (std::vector<int32_t>{5}));
  EXPECT_FALSE(ReferenceEquals(quest->questData_, templ.questData_));
  // The row asks for one hour, yet the random posting takes the default length instead.
  EXPECT_EQ(quest->postTimeLength_, Quest::DEFAULT_POST_LENGTH);
  // A template record stays as it is.
  EXPECT_EQ(record->state_, game::BaseData::STATE_UNFINDED);
}

TEST_F(QuestRules, AClientGroupDrawsAMemberOfTheGroupPreferringThoseWithoutAQuest) {
  AppData& app = App();
  // Group 3 of client 1003 is bit 3; group 35 is bit 3 as well (mod 32).
  app.characters_[0]->groupBits_ = 1 << 3;
  app.characters_[1]->groupBits_ = 1 << 3;
  app.characters_[2]->groupBits_ = 1 << 2;
  // Character 0 becomes the client of a posted quest, which is what lowers its weight in the draws
  // below.
  auto busy = Post(QuestRow().Set(0, "4").Set(27, "0"));
  ASSERT_NE(busy, nullptr);
  auto group = AddQuest(QuestRow().Set(27, "1003"));
  auto wide = AddQuest(QuestRow().Set(0, "5").Set(27, "1035"));
  int32_t drawn[3] = {0, 0, 0};
  // 200 rounds with two records make 400 draws. With weights 1 and 100, character 0 should come up
  // about 400 / 101, or 4 times, so the limits of 40 and 300 leave wide room for chance.
  for (int32_t i = 0; i < 200; ++i) {
    for (const auto& record : {group, wide}) {
      const auto quest = app.makeQuest(record, kStart, nullptr);
      // Character 2 belongs to another group and must not be drawn; the assertion also keeps the
      // index into drawn within its three entries.
      ASSERT_TRUE(quest->client_ == 0 || quest->client_ == 1) << quest->client_;
      ++drawn[quest->client_];
    }
  }
  // Weights 1 (already a client) and 100.
  EXPECT_GT(drawn[1], 300);
  EXPECT_LT(drawn[0], 40);
  // A group without members falls back to character 5.
  EXPECT_EQ(app.makeQuest(AddQuest(QuestRow().Set(0, "7").Set(27, "1009")), kStart, nullptr)->client_, 5);
}

TEST_F(QuestRules, CompletingRunsTheEventsOfItsTypeAndTakesTheQuestOffTheBoard) {
  AppData& app = App();
  // The rows name character 5 in column 14, so the table has to reach at least that far.
  AddCharacters(6);
  // Event 119 runs for all these types. Event 113 runs for adventure and rescue, but for collect
  // and invest just with flag 2. Event 121 needs an adventure or rescue without a success script.
  // The script "0,7" adds 7 to the money.
  struct Case {
    const char* what;
    const char* type;
    const char* success;
    const char* flag;
    std::vector<int32_t> runs;  // events 113, 119, 121
    int64_t money;
  } cases[] = {{"adventure without a success script", "1", "", "0", {1, 1, 1}, 0},
               {"adventure with one", "1", "0,7", "0", {1, 1, 0}, 7},
               {"rescue", "4", "", "0", {1, 1, 1}, 0},
               {"collect", "0", "0,7", "0", {0, 1, 0}, 7},
               {"collect with its completion event", "0", "", "2", {1, 1, 0}, 0},
               {"invest", "3", "0,7", "0", {0, 1, 0}, 7},
               {"invest with its completion event", "3", "", "2", {1, 1, 0}, 0}};
  int32_t id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one application, so counters and money start from 0 each time.
    for (int32_t e : {113, 119, 121}) app.eventNum_[e] = 0;
    Long(AppData::SAVEL_MONEY) = 0;
    // Locked before each case, so that the check at the end can tell a rescue, which frees the
    // character, from the other types, which leave the lock alone.
    app.characters_[5]->mercenaryLock_ = true;
    const int32_t rescues = Int(AppData::SAVEI_RESCUE_COUNT);
    auto quest = Post(QuestRow()
                          .Set(0, std::to_string(id).c_str())
                          .Set(5, c.type)
                          .Set(6, "5,1")
                          .Set(14, "5")
                          .Set(32, c.success)
                          .Set(38, c.flag));
    ASSERT_NE(quest, nullptr);
    app.CompleteQuest(quest, false);
    EXPECT_EQ((std::vector<int32_t>{Runs(113), Runs(119), Runs(121)}), c.runs);
    EXPECT_EQ(Long(AppData::SAVEL_MONEY), c.money);
    EXPECT_EQ(quest->state_, Quest::STATE_COMPLETED);
    EXPECT_EQ(app.questData_[id]->state_, QuestData::STATE_COMPLETED);
    // A completed quest can no longer be found by its number, although the caller's pointer still
    // keeps the object alive.
    EXPECT_EQ(app.GetQuest(quest->id_), nullptr);
    const bool rescue = c.type[0] == '4';
    EXPECT_EQ(Int(AppData::SAVEI_RESCUE_COUNT), rescues + (rescue ? 1 : 0));
    EXPECT_EQ(app.characters_[5]->mercenaryLock_, !rescue);
    ++id;
  }
  // One for each of the seven cases, whatever the type.
  EXPECT_EQ(Int(AppData::SAVEI_QUEST_CLEAR_COUNT), 7);
}

TEST_F(QuestRules, ThePrizeEventGetsTheQuestNumberAndAFailingScriptStillCompletes) {
  AppData& app = App();
  // Replaces the empty event 119 of SetUp. The number in the script is a placeholder for the
  // event's first argument, so the money grows by the quest's number and not by the number written
  // here.
  AddEvent(119, "0,-2147483648");
  // The counter holds the next number to give out, so the quest posted below becomes number 31.
  app.save_->ints[AppData::SAVEI_QUEST_ID] = 31;
  app.CompleteQuest(Post(QuestRow()), false);
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 31) << "event 119 ran with {quest id}";

  // A success script naming a character the table lacks fails inside: the
  // rest of the events is dropped, the quest is completed all the same.
  auto quest = Post(QuestRow().Set(0, "4").Set(32, "11,99&0,5"));
  app.CompleteQuest(quest, false);
  // The money shows where the run stopped: "0,5" after the failing command would have made it 36,
  // and event 119 would have added the second quest's number.
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 31);
  EXPECT_EQ(quest->state_, Quest::STATE_COMPLETED);
  EXPECT_EQ(app.questData_[4]->state_, QuestData::STATE_COMPLETED);
  EXPECT_TRUE(app.questList_.empty());
  // The quest with the failing script counts as cleared too.
  EXPECT_EQ(Int(AppData::SAVEI_CLEAR_QUEST), 2);
}

TEST_F(QuestRules, TheSecondClearedQuestStartsRandomQuests) {
  AppData& app = App();
  // Switched off first, so that the flag seen at the end must come from the second completion.
  app.Off(AppData::FLAG_QUEST_RANDOM);
  app.CompleteQuest(Post(QuestRow()), false);
  EXPECT_FALSE(app.Check(AppData::FLAG_QUEST_RANDOM));
  app.CompleteQuest(Post(QuestRow().Set(0, "4")), false);
  EXPECT_TRUE(app.Check(AppData::FLAG_QUEST_RANDOM));
  EXPECT_EQ(Int(AppData::SAVEI_CLEAR_QUEST), 2);
}

TEST_F(QuestRules, ClearingCountsTodaysQuestTrialUpToItsTerms) {
  AppData& app = App();
  auto trial = std::make_shared<game::TrialEvent>();
  trial->id_ = 5;
  trial->terms_ = 2;
  // Today is day 0 of the series.
  Long(AppData::SAVEL_TRIAL_BEGIN) = kStart;
  app.trialEvents_ = sys::Array<std::shared_ptr<game::TrialEvent>>{trial};
  ASSERT_EQ(app.GetTodayTrial(), trial);
  // The count goes up just when the id given is that of today's trial; 4 is not 5, so nothing
  // happens.
  app.TrialCountUp(4);
  EXPECT_EQ(trial->count_, 0);
  // Three completions against terms of 2: the third must not push the count past its end. Each
  // uses a record id of its own.
  for (int32_t i = 0; i < 3; ++i) app.CompleteQuest(Post(QuestRow().Set(0, std::to_string(10 + i).c_str())), false);
  EXPECT_EQ(trial->count_, 2);
}

TEST_F(QuestRules, FailingRunsTheFailureEventsAndPutsTheQuestBackOnTheBoard) {
  AppData& app = App();
  // Event 114 runs in all cases. Event 122 is for adventure and escort, and a failure script takes
  // its place: with "0,9" the money rises by 9 and 122 stays at 0.
  struct Case {
    const char* what;
    const char* type;
    const char* failure;
    int32_t loss;  // runs of event 122
    int64_t money;
  } cases[] = {{"adventure", "1", "", 1, 0},
               {"escort", "2", "", 1, 0},
               {"adventure with a failure script", "1", "0,9", 0, 9},
               {"collect", "0", "", 0, 0}};
  int32_t id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.eventNum_[114] = app.eventNum_[122] = 0;
    Long(AppData::SAVEL_MONEY) = 0;
    auto quest = Post(QuestRow().Set(0, std::to_string(id++).c_str()).Set(5, c.type).Set(6, "5,1").Set(33, c.failure));
    quest->ChangeState(Quest::STATE_ACCEPT);
    // Moves the time away from the first posting, so that postTimeBegin_ shows whether the quest
    // was dated anew.
    clock_->Advance(kMinute);
    app.FailedQuest(quest, false);
    EXPECT_EQ(Runs(114), 1);
    EXPECT_EQ(Runs(122), c.loss);
    EXPECT_EQ(Long(AppData::SAVEL_MONEY), c.money);
    EXPECT_EQ(quest->state_, Quest::STATE_POST);
    EXPECT_EQ(quest->postTimeBegin_, clock_->NowMillis());
    // Unlike a completed quest, a failed one stays on the board as the same object under the same
    // number.
    EXPECT_EQ(app.GetQuest(quest->id_), quest);
  }
  // With wait, a five-frame wait screen comes first.
  const int32_t before = forms_.GetFormsNum();
  // With true the failure is put behind a wait screen that becomes the top form, so the form count
  // rises by one.
  app.FailedQuest(Post(QuestRow().Set(0, "20")), true);
  ASSERT_EQ(forms_.GetFormsNum(), before + 1);
  auto* wait = dynamic_cast<game::SubForm*>(Top().get());
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->type_, game::SubForm::TYPE_WAIT);
  EXPECT_EQ(wait->wait_, 5);
  EXPECT_EQ(wait->waitArg_, 1);
}

TEST_F(QuestRules, TheBoardDoesNothingWithoutItsFlag) {
  AppData& app = App();
  auto record = AddQuest(QuestRow());
  // A found record is one that waits to be posted; the board's run picks it up and moves it to the
  // posted state.
  record->state_ = game::BaseData::STATE_FINDED;
  app.Off(AppData::FLAG_QUEST);
  EXPECT_FALSE(app.UpdateQuest());
  EXPECT_TRUE(app.questList_.empty());
  app.On(AppData::FLAG_QUEST);
  EXPECT_FALSE(app.UpdateQuest());
  ASSERT_EQ(app.questList_.size(), 1u) << "a found record is posted";
  EXPECT_EQ(record->state_, QuestData::STATE_POST);
  // The record is now in the posted state, so a second run finds nothing to post and makes no
  // duplicate.
  EXPECT_FALSE(app.UpdateQuest());
  EXPECT_EQ(app.questList_.size(), 1u) << "once";
}

TEST_F(QuestRules, ExpiredAndWithdrawnQuestsLeaveTheBoard) {
  AppData& app = App();
  auto open = Post(QuestRow());
  auto limited = Post(QuestRow().Set(0, "4").Set(10, "1"));
  auto accepted = Post(QuestRow().Set(0, "5").Set(10, "1"));
  // Its hour is over as well when the board runs, but an accepted quest does not expire.
  accepted->ChangeState(Quest::STATE_ACCEPT);
  auto withdrawn = Post(QuestRow().Set(0, "6"));
  withdrawn->ChangeState(Quest::STATE_ACCEPT);
  // The flag on the record removes even an accepted quest, so acceptance protects against expiry
  // but not against withdrawal.
  app.questData_[6]->flag_ |= QuestData::FLAG_ABOLITION;
  clock_->Advance(2 * kHour);
  app.questData_[4]->postHour_ = game::IntArray(0);  // so that it is not posted again at once
  app.UpdateQuest();
  // Of the four quests, the limited and the withdrawn one go. The remaining two keep their order,
  // and the new posting of record 4 is added behind them.
  ASSERT_EQ(app.questList_.size(), 3u);
  EXPECT_EQ(app.questList_[0], open) << "posted without limit, never expires";
  EXPECT_EQ(app.questList_[1], accepted);
  EXPECT_EQ(app.questList_[2]->data_, app.questData_[4]) << "without a pause, the record is posted again";
  EXPECT_NE(app.questList_[2], limited);
  EXPECT_EQ(app.questList_[2]->postTimeBegin_, clock_->NowMillis());
}

TEST_F(QuestRules, AnExpiredQuestIsPostedAgainAfterItsPauseForItsWindowAndThreeMinutes) {
  AppData& app = App();
  // Column 10 gives a window of 1 hour, column 11 a pause of 2 hours before the next posting.
  auto quest = Post(QuestRow().Set(10, "1").Set(11, "2"));
  auto& record = app.questData_[3];
  clock_->Advance(kHour + kMinute);
  app.UpdateQuest();
  EXPECT_TRUE(app.questList_.empty());
  EXPECT_EQ(record->state_, QuestData::STATE_REPOST);
  // The run comes a minute late, but the pause is counted from the moment the window ended, so
  // late runs do not shift the schedule.
  EXPECT_EQ(record->rePostBeginTime_, kStart + kHour);
  EXPECT_EQ(record->rePostTimeLength_, 2 * kHour);

  clock_->Advance(2 * kHour);
  app.UpdateQuest();
  ASSERT_EQ(app.questList_.size(), 1u);
  const auto again = app.questList_[0];
  // 1 h of window and 2 h of pause put the new posting at 3 h. The clock stands at 3 h 1 min, so
  // of the hour and three minutes 1 h 2 min are left.
  EXPECT_EQ(again->postTimeBegin_, kStart + 3 * kHour);
  EXPECT_EQ(again->postTimeLength_, kHour + 180000);
  EXPECT_EQ(again->GetPostedRemainingTime(), kHour + 180000 - kMinute);
  EXPECT_EQ(record->state_, QuestData::STATE_POST);
}

TEST_F(QuestRules, ALongAbsenceSkipsTheWindowsThatPassedWhileAway) {
  AppData& app = App();
  Post(QuestRow().Set(10, "1").Set(11, "2"));
  // Posted at 0 for 1 h; pauses of 2 h and windows of 1 h: windows at 3-4 h
  // and 6-7 h passed, the one of 9-10 h is open.
  clock_->Advance(9 * kHour + 30 * kMinute);
  app.UpdateQuest();
  ASSERT_EQ(app.questList_.size(), 1u);
  // Window and pause make a cycle of 3 hours, so postings fall at 3, 6 and 9 h. At 9 h 30 min the
  // third is open until 10 h 3 min, which leaves 33 minutes.
  EXPECT_EQ(app.questList_[0]->postTimeBegin_, kStart + 9 * kHour);
  EXPECT_EQ(app.questList_[0]->GetPostedRemainingTime(), 30 * kMinute + 180000);
}

TEST_F(QuestRules, PausesAndWindowsOfNoLengthDoNotLoopForever) {
  AppData& app = App();
  // Pause and window of 0 make a cycle of 0 ms. Stepping from time 0 towards now in such cycles
  // would not advance, so the run has to end in another way.
  auto record = AddQuest(QuestRow().Set(10, "0").Set(11, "0"));
  record->state_ = QuestData::STATE_REPOST;
  record->rePostBeginTime_ = 0;
  record->rePostTimeLength_ = 0;
  app.UpdateQuest();
  EXPECT_TRUE(app.questList_.empty()) << "a window of 0 ms is never posted";
  // The record leaves the waiting state for the found state instead of staying in a schedule that
  // cannot move.
  EXPECT_EQ(record->state_, game::BaseData::STATE_FINDED);

  // A record waiting to be posted again without posting hours has no
  // window to miss: it is posted without limit, dated at its pause's end.
  auto open = AddQuest(QuestRow().Set(0, "4").Set(11, "1"));
  open->state_ = QuestData::STATE_REPOST;
  // The pause began 5 hours ago and lasted 1, so the posting is dated 4 hours back. Its length of
  // -1 stands for no limit.
  open->rePostBeginTime_ = kStart - 5 * kHour;
  open->rePostTimeLength_ = kHour;
  app.UpdateQuest();
  ASSERT_EQ(app.questList_.size(), 1u);
  EXPECT_EQ(app.questList_[0]->data_, open);
  EXPECT_EQ(app.questList_[0]->postTimeBegin_, kStart - 4 * kHour);
  EXPECT_EQ(app.questList_[0]->postTimeLength_, -1);
}

TEST_F(QuestRules, AFinishedInvestmentCompletesOnlyInTheInvestingRun) {
  AppData& app = App();
  // Type 3 is an investment, and column 12 is its duration in minutes.
  auto quest = Post(QuestRow().Set(5, "3").Set(6, "1000").Set(12, "30"));
  quest->ChangeState(Quest::STATE_ACCEPT);
  quest->ChangeState(Quest::STATE_INVEST);
  EXPECT_EQ(app.GetAcceptQuestNum(), 1);
  // One millisecond short of 30 minutes the quest is still running; the next Advance(1) reaches
  // the end exactly, which is enough.
  clock_->Advance(30 * kMinute - 1);
  EXPECT_FALSE(app.UpdateQuest());
  clock_->Advance(1);
  // With false the run leaves finished investments alone, even though the time is up, and the
  // quest waits for a later run.
  EXPECT_FALSE(app.UpdateQuest(false));
  EXPECT_EQ(quest->state_, Quest::STATE_INVEST);
  // The return value tells the caller that an investment was completed; the runs before it gave
  // false.
  EXPECT_TRUE(app.UpdateQuest());
  EXPECT_EQ(quest->state_, Quest::STATE_COMPLETED);
  EXPECT_TRUE(app.questList_.empty());
  EXPECT_EQ(app.GetAcceptQuestNum(), 0);
}

TEST_F(QuestRules, AcceptedAndRunningQuestsCountTowardsTheLimitPostedOnesDoNot) {
  AppData& app = App();
  for (int32_t i = 0; i < 4; ++i) Post(QuestRow().Set(0, std::to_string(10 + i).c_str()));
  app.questList_[1]->ChangeState(Quest::STATE_ACCEPT);
  // The state is set directly, as the count depends on the state alone. One accepted and one
  // investing quest make 2, and the two posted ones are left out.
  app.questList_[2]->state_ = Quest::STATE_INVEST;
  EXPECT_EQ(app.GetAcceptQuestNum(), 2);
  EXPECT_EQ(AppData::GetAcceptQuestMax(), 5);
}

TEST_F(QuestRules, RandomHoursPostAWaitingRandomHoursRecordAfterAGapAndMarkTheRun) {
  AppData& app = App();
  // The posting times are local hours, so the run needs a system save that names the zone. Tokyo
  // is nine hours ahead of UTC, which matches the offset used to build the instants.
  app.sysSave_ = AppData::NewSystemSave();
  app.sysSave_->strs[AppData::SYSSAVES_TIMEZONE] = orvel::String(u"Asia/Tokyo");
  const int64_t tokyo = 9 * kHour;
  app.On(AppData::FLAG_QUEST_RANDOM);
  // Column 9 marks a record that waits for the random-quest hours, so being found is not enough to
  // have it posted at once.
  auto record = AddQuest(QuestRow().Set(9, "1"));
  record->state_ = game::BaseData::STATE_FINDED;
  // 03:00 local, last run at 03:00: nothing counted before 05:00.
  const int64_t three = game::detail::LocalCalendarTime(2026, 6, 10, 3, 0, 0, 0, tokyo);
  clock_->Set(three);
  Long(AppData::SAVEL_RANDOM_QUEST_LASTUPDATE) = three;
  clock_->Set(three + kHour);
  app.UpdateQuest();
  EXPECT_TRUE(app.questList_.empty());
  // The time of the run is stored even when nothing was posted, so the next gap starts from here.
  EXPECT_EQ(Long(AppData::SAVEL_RANDOM_QUEST_LASTUPDATE), three + kHour);
  // Past 05:00: the waiting record is posted at the first counting time.
  clock_->Set(three + 2 * kHour + kMinute);
  app.UpdateQuest();
  ASSERT_EQ(app.questList_.size(), 1u);
  EXPECT_EQ(app.questList_[0]->data_, record);
  EXPECT_EQ(Long(AppData::SAVEL_RANDOM_QUEST_LASTUPDATE), three + 2 * kHour + kMinute);
  // Within a minute of the last run nothing counts.
  record->state_ = game::BaseData::STATE_FINDED;
  // The list is emptied, and the record is back in the found state, so a wrong posting would show
  // up as an entry.
  app.questList_.clear();
  clock_->Set(three + 8 * kHour + 30000);
  // The gap is 29999 + 30000 = 59999 ms, one short of a minute. It spans 11:00 local time, yet
  // nothing is posted because the gap is too short.
  Long(AppData::SAVEL_RANDOM_QUEST_LASTUPDATE) = three + 8 * kHour - 29999;
  app.UpdateQuest();
  EXPECT_TRUE(app.questList_.empty());
}

TEST_F(QuestRules, ScriptCommandsFindAQuestRecordAndHandOverAQuestsPrize) {
  AppData& app = App();
  auto record = AddQuest(QuestRow().Set(22, "16842752,500"));
  record->NewGame();
  const orvel::String none;
  // Command 14 takes a record's id and posts a quest from it; 3 is the id a row has unless column
  // 0 is set.
  EXPECT_EQ(app.ExecuteScript(game::IntArray{14, 3}, false, none, game::IntArray()), nullptr);
  EXPECT_EQ(record->state_, QuestData::STATE_POST);
  ASSERT_EQ(app.questList_.size(), 1u);
  // An id beyond the record table is not ignored but throws, in contrast to an unknown quest
  // number below.
  EXPECT_THROW(app.ExecuteScript(game::IntArray{14, 99}, false, none, game::IntArray()), sys::ArgumentOutOfRangeException);

  const int32_t before = forms_.GetFormsNum();
  // Command 12 takes the number of a quest on the board, not a record's id. A number that is not
  // there opens no screen and gives null.
  EXPECT_EQ(app.ExecuteScript(game::IntArray{12, 77}, false, none, game::IntArray()), nullptr);
  EXPECT_EQ(forms_.GetFormsNum(), before) << "no quest of that number";
  const auto quest = app.questList_[0];
  EXPECT_EQ(app.ExecuteScript(game::IntArray{12, quest->id_}, false, none, game::IntArray()), nullptr);
  ASSERT_EQ(forms_.GetFormsNum(), before + 1);
  auto* screen = dynamic_cast<game::SubForm*>(Top().get());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->type_, game::SubForm::TYPE_QUEST_PRIZE);
  // The screen holds the very quest from the board, so it shows that quest's own prizes.
  EXPECT_EQ(screen->quest_, quest);
}

}  // namespace
}  // namespace gametest

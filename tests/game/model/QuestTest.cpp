// Quests on the board: what they copy from their record, the times of
// posting and investment, completion, the clear test, prizes and the save
// record.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/io/serial/Property.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/QuestData.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/Quest.h"
#include "tests/support/game/QuestKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Quest;
using game::QuestData;

orvel::ByteArray Saved(const Quest& quest) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  quest.Serialize(os);
  return os->ToByteArray();
}

std::shared_ptr<orvel::ByteArrayInputStream> In(const orvel::ByteArray& bytes) {
  return std::make_shared<orvel::ByteArrayInputStream>(bytes);
}

class QuestBoard : public QuestWorld {
 protected:
  // Adds the row to the quest table, puts its record in the new-game state and posts a quest from
  // it. A row that leaves column 0 alone lands at id 3, the slot the tests look up. The quest has
  // to live in a shared_ptr because AcquirePrize hands the quest itself to a screen.
  std::shared_ptr<Quest> Posted(const RowKit& row) {
    auto record = AddQuest(row);
    record->NewGame();
    auto quest = std::make_shared<Quest>();
    quest->Init(record);
    return quest;
  }
};

TEST_F(QuestBoard, InitCopiesTheRecordAndPostsNow) {
  // Column 3 gives the level from its second number, so "0,6" is level 6; column 21 gives the 150
  // rank points and column 18 the boss leader 9.
  auto quest = Posted(QuestRow().Set(3, "0,6").Set(21, "150").Set(17, "4,-1").Set(18, "9").Set(22, "30,2"));
  const auto& record = App().questData_[3];
  EXPECT_EQ(quest->state_, Quest::STATE_POST);
  EXPECT_EQ(quest->postTimeBegin_, kStart);
  EXPECT_TRUE(quest->new_);
  EXPECT_FALSE(quest->read_);
  EXPECT_EQ(quest->level_, 6);
  EXPECT_EQ(quest->rankPoint_, 150);
  EXPECT_EQ(quest->bossLeader_, 9);
  EXPECT_EQ(quest->client_, 2);
  EXPECT_EQ(quest->rescueX_, -1);
  // Its own arguments; the record's bosses and prizes shared.
  quest->questData_[1] = 8;
  // Init copies the arguments, so writing 8 through the quest leaves the record at 3. Bosses and
  // prizes are the same objects on both sides: changing one element through a quest would change
  // the record too, while assigning a whole new array affects the quest alone.
  EXPECT_EQ(record->questData_[1], 3);
  EXPECT_TRUE(ReferenceEquals(quest->boss_, record->boss_));
  EXPECT_TRUE(ReferenceEquals(quest->prizeItems_, record->prizeItems_));
  EXPECT_EQ(quest->GetIcon(), 16);
  EXPECT_EQ(quest->GetChara(), 2);
}

TEST_F(QuestBoard, AcceptedQuestKeepsHowLongItWasPosted) {
  auto quest = Posted(QuestRow());
  // While a quest is posted, this field is the time allowed: 60 minutes less the 10 that pass
  // leaves 50.
  quest->postTimeLength_ = 60 * kMinute;
  clock_->Advance(10 * kMinute);
  EXPECT_EQ(quest->GetPostedRemainingTime(), 50 * kMinute);
  quest->rescueX_ = 3;
  quest->ChangeState(Quest::STATE_ACCEPT);
  // Accepting gives the field a second meaning, the time the quest had been posted: 10 minutes, or
  // 600000 ms. The rescue position is dropped in the same step.
  EXPECT_EQ(quest->postTimeLength_, 600000);
  EXPECT_EQ(quest->rescueX_, -1);
  clock_->Advance(90 * kMinute);
  // Another 90 minutes change nothing, because an accepted quest returns the stored value without
  // consulting the clock.
  EXPECT_EQ(quest->GetPostedRemainingTime(), 600000);

  // A posted quest past its time has none left; an unlimited one reads -1.
  auto late = Posted(QuestRow());
  // This quest is posted at the clock's advanced time. Two minutes against a length of one would
  // leave minus one minute, which is held at 0 and so cannot be confused with the -1 of an
  // unlimited quest.
  late->postTimeLength_ = kMinute;
  clock_->Advance(2 * kMinute);
  EXPECT_EQ(late->GetPostedRemainingTime(), 0);
  late->postTimeLength_ = -1;
  EXPECT_EQ(late->GetPostedRemainingTime(), -1);
  late->rescueX_ = 4;
  late->ChangeState(Quest::STATE_ACCEPT);
  // With an unlimited posting, accepting overwrites neither the length nor the rescue position; -1
  // must survive as the mark for no limit.
  EXPECT_EQ(late->postTimeLength_, -1);
  EXPECT_EQ(late->rescueX_, 4);
  // Accepted before its posting began by the clock: 0.
  auto early = Posted(QuestRow());
  early->postTimeLength_ = kMinute;
  // The clock stands at kStart + 102 minutes by now (10 + 90 + 2), so this start lies 897 minutes
  // ahead and the elapsed time is negative before it is held at 0.
  early->postTimeBegin_ = kStart + 999 * kMinute;
  early->ChangeState(Quest::STATE_ACCEPT);
  EXPECT_EQ(early->postTimeLength_, 0);
}

TEST_F(QuestBoard, InvestmentRatioRunsFrom0To100) {
  // The ratio is the elapsed share of the investment time in whole percent, held between 0 and
  // 100: 60 of 180 minutes is 33.3 and gives 33, and 45 of 30 gives 100. "-1" selects the default
  // length, and a length of zero has to give 0 without being used as a divisor.
  struct Case {
    const char* what;
    const char* minutes;
    int64_t startedAgo;
    int32_t ratio;
  } cases[] = {{"30 min begun 45 min ago", "30", 45 * kMinute, 100},
               {"30 min begun in the future", "30", -5 * kMinute, 0},
               {"30 min, half way", "30", 15 * kMinute, 50},
               {"default 3 hours, one hour", "-1", 60 * kMinute, 33},
               {"no time at all", "0", kMinute, 0}};
  for (const Case& c : cases) {
    auto quest = Posted(QuestRow().Set(5, "3").Set(6, "1000").Set(12, c.minutes));
    quest->ChangeState(Quest::STATE_ACCEPT);
    quest->ChangeState(Quest::STATE_INVEST);
    EXPECT_EQ(quest->investStartTime_, kStart) << c.what;
    // Entering STATE_INVEST stamps the start with the current time. The test then moves the start
    // instead of the clock, so that the clock still reads kStart for the next case.
    quest->investStartTime_ = kStart - c.startedAgo;
    EXPECT_EQ(quest->GetInvestRatio(), c.ratio) << c.what;
  }
  auto quest = Posted(QuestRow().Set(12, "30"));
  EXPECT_EQ(quest->GetInvestTimeLength(), 30 * kMinute);
  // Only an invest quest starts an investment.
  quest->investStartTime_ = 7;
  // The default row is a collect quest, so the marker 7 has to outlive the change of state.
  quest->ChangeState(Quest::STATE_INVEST);
  EXPECT_EQ(quest->investStartTime_, 7);
  EXPECT_EQ(Posted(QuestRow())->GetInvestTimeLength(), Quest::DEFAULT_INVEST_TIME);
}

TEST_F(QuestBoard, CompletionMarksTheRecordOrCountsARandomQuest) {
  auto fixed = Posted(QuestRow());
  fixed->client_ = 1;
  fixed->ChangeState(Quest::STATE_COMPLETED);
  const auto& record = App().questData_[3];
  // A fixed quest writes its completion through to the record: the state, the client taken from
  // the quest and the date from the clock. The client is set to 1 beforehand to show that the
  // quest's value is the one stored.
  EXPECT_EQ(record->state_, QuestData::STATE_COMPLETED);
  EXPECT_EQ(record->completeClient_, 1);
  EXPECT_EQ(record->completeDate_, kStart);

  const int32_t before = App().save_->ints[AppData::SAVEI_CLEAR_RANDOM_QUEST];
  auto random = Posted(QuestRow().Set(0, "4").Set(7, "1"));
  // The state is set to completed twice on purpose: the counter may rise by one only, so repeating
  // the change must not count the quest again. The record stays unfound, as it is a template that
  // further random quests can be made from.
  random->ChangeState(Quest::STATE_COMPLETED);
  random->ChangeState(Quest::STATE_COMPLETED);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_CLEAR_RANDOM_QUEST], before + 1);
  EXPECT_EQ(App().questData_[4]->state_, QuestData::STATE_UNFINDED);
}

TEST_F(QuestBoard, ClearTestLooksAtStockOrMoneyOutsideInvestmentAndCompletion) {
  auto collect = Posted(QuestRow());
  EXPECT_FALSE(collect->CheckClear());
  // The quest asks for 3, its second argument. The two additions differ in their middle value and
  // bring 2 and 1, so the test passes when both count toward the same total.
  App().AddStockItem(kItem, 1, 2);
  App().AddStockItem(kItem, 0, 1);
  EXPECT_TRUE(collect->CheckClear());

  // The investment needs 1000: 999 is one short, and exactly 1000 is enough.
  App().save_->lngs[AppData::SAVEL_MONEY] = 999;
  auto invest = Posted(QuestRow().Set(0, "4").Set(5, "3").Set(6, "1000"));
  EXPECT_FALSE(invest->CheckClear());
  App().save_->lngs[AppData::SAVEL_MONEY] = 1000;
  EXPECT_TRUE(invest->CheckClear());
  // The money still suffices here, so it is the state alone that makes the check fail.
  for (int32_t state : {Quest::STATE_INVEST, Quest::STATE_COMPLETED}) {
    invest->state_ = state;
    EXPECT_FALSE(invest->CheckClear()) << state;
  }
  // An adventure does not pass this check, whatever the player holds in stock or money.
  EXPECT_FALSE(Posted(QuestRow().Set(0, "6").Set(5, "1").Set(6, "5"))->CheckClear());
}

TEST_F(QuestBoard, PrizeListAndStageFollowTheQuest) {
  auto prized = Posted(QuestRow().Set(22, "30,2"));
  const auto list = prized->GetPrizeList();
  ASSERT_EQ(list.Length(), 1);
  // A prize is a triple of prize type, id and count; the record's "30,2" supplies the last two.
  EXPECT_EQ(list[0].ToVector(), (std::vector<int32_t>{Quest::PRIZETYPE_PACK, 30, 2}));
  EXPECT_EQ(Posted(QuestRow().Set(0, "4"))->GetPrizeList().Length(), 0);

  auto adventure = Posted(QuestRow().Set(0, "5").Set(5, "1").Set(6, "5").Set(18, "9"));
  EXPECT_EQ(adventure->GetStage(), stage_);
  EXPECT_EQ(adventure->GetField(), App().areaData_[0]);
  EXPECT_EQ(adventure->GetName().ToUtf8(), "Find Bay");
  // The collect quest's first argument is an item, not a stage.
  EXPECT_EQ(Posted(QuestRow().Set(6, "5,1"))->GetStage(), nullptr);
  // A stage id the table does not hold.
  EXPECT_EQ(Posted(QuestRow().Set(5, "2").Set(6, "50"))->GetField(), nullptr);
}

TEST_F(QuestBoard, SaveRecordCarriesTheRescuePositionOnlyForRescueQuests) {
  struct Case {
    const char* type;
    // The common record takes 42 bytes. A rescue quest, type 4, adds two 4-byte coordinates, which
    // makes 50. Changing a length breaks the reading of existing saves.
    int32_t length;
  } cases[] = {{"0", 42}, {"1", 42}, {"3", 42}, {"4", 50}};
  for (const Case& c : cases) {
    auto quest = Posted(QuestRow().Set(5, c.type).Set(6, "5"));
    quest->id_ = 77;
    quest->rescueX_ = 3;
    quest->rescueY_ = 4;
    quest->read_ = true;
    quest->postTimeLength_ = 12345;
    quest->state_ = Quest::STATE_ACCEPT;
    const orvel::ByteArray bytes = Saved(*quest);
    EXPECT_EQ(bytes.Length(), c.length) << c.type;

    // Reading starts from a fresh quest and finds its record again through the saved index, so the
    // record table must be filled first. For the other types the position 3, 4 is not written and
    // reads back as -1.
    Quest read;
    read.Deserialize(In(bytes));
    EXPECT_EQ(read.id_, 77);
    EXPECT_EQ(read.data_, App().questData_[3]);
    EXPECT_EQ(read.state_, Quest::STATE_ACCEPT);
    EXPECT_TRUE(read.read_);
    EXPECT_TRUE(read.new_);
    EXPECT_EQ(read.postTimeLength_, 12345);
    EXPECT_EQ(read.rescueX_, c.length == 50 ? 3 : -1) << c.type;
    EXPECT_EQ(read.rescueY_, c.length == 50 ? 4 : -1) << c.type;
  }
}

TEST_F(QuestBoard, RandomQuestRestoresItsOwnArgumentsWhenTheTemplateChanged) {
  auto quest = Posted(QuestRow().Set(7, "1").Set(5, "1").Set(6, "5"));
  quest->level_ = 12;
  quest->rankPoint_ = 40;
  // These values all differ from the row's, and the arrays are replaced whole, so the record does
  // not change with them.
  quest->questData_ = game::IntArray{5, 9};
  quest->boss_ = game::IntTable{game::IntArray{9, -1}, game::IntArray{8, 2}};
  quest->bossLeader_ = 9;
  quest->prizeItems_ = game::IntArray{31, 4};
  const orvel::ByteArray bytes = Saved(*quest);

  auto& record = App().questData_[3];
  // The record is altered after saving. Any value the read took from the template instead of the
  // saved bytes would now show up as a mismatch.
  record->questData_ = game::IntArray{6};
  record->level_ = 1;
  record->boss_ = game::IntTable(0);
  record->bossLeader_ = -1;
  record->prizeItems_ = game::IntArray(0);
  Quest read;
  read.Deserialize(In(bytes));
  EXPECT_EQ(read.level_, 12);
  EXPECT_EQ(read.rankPoint_, 40);
  EXPECT_EQ(read.questData_.ToVector(), (std::vector<int32_t>{5, 9}));
  ASSERT_EQ(read.boss_.Length(), 2);
  EXPECT_EQ(read.boss_[1].ToVector(), (std::vector<int32_t>{8, 2}));
  EXPECT_EQ(read.bossLeader_, 9);
  EXPECT_EQ(read.prizeItems_.ToVector(), (std::vector<int32_t>{31, 4}));

  // Counts the record cannot hold are damage, not allocations.
  for (int32_t at : {42 + 8, 42 + 8 + 4 + 8}) {
    orvel::ByteArray damaged = bytes.Clone();
    damaged[at] = 0x7F;
    EXPECT_THROW(Quest().Deserialize(In(damaged)), orvel::IllegalFileException) << at;
    damaged[at] = 0xFF;
    EXPECT_THROW(Quest().Deserialize(In(damaged)), orvel::IllegalFileException) << at;
  }
}

TEST_F(QuestBoard, RecordIndexTheTableDoesNotHoldFailsTheReadNamingIt) {
  auto quest = Posted(QuestRow());
  quest->id_ = 8;
  const orvel::ByteArray bytes = Saved(*quest);
  for (int32_t index : {3, 40, -1}) {
    orvel::ByteArray stale = bytes.Clone();
    // The record index occupies bytes 4 to 7, highest byte first: 40 becomes 0, 0, 0, 40, and -1
    // becomes four bytes of 0xFF.
    for (int32_t i = 0; i < 4; ++i) stale[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(index) >> (24 - 8 * i));
    // Index 3 is within the table, so its slot is emptied to cover a missing record as well as an
    // index out of range.
    if (index == 3) App().questData_[3] = nullptr;
    try {
      Quest().Deserialize(In(stale));
      ADD_FAILURE() << index;
    } catch (const orvel::IllegalFileException& e) {
      EXPECT_EQ(e.Message().ToUtf8(), "quest 8: no quest record " + std::to_string(index));
    }
  }
}

TEST_F(QuestBoard, StaminaCostFollowsTheRecordsRuleOverTheStagesCost) {
  auto& area = App().areaData_[0];
  // The rule is a mode and a number. Mode 0 is a fixed cost, with -1 standing for the stage's own;
  // mode 1 adds and mode 2 takes a percentage. The area's 9 reaches the rule as 8, hence 8 + 3 =
  // 11 and 250 % of 8 = 20. The added and percentage results are raised to at least 1, whereas a
  // quest without a stage cost may stay at 0.
  struct Case {
    const char* what;
    const char* rule;
    const char* type;
    int32_t stageStamina;
    int32_t cost;
  } cases[] = {{"fixed 5 whatever the stage", "0,5", "1", 9, 5},
               {"fixed 5 on a collect quest", "0,5", "0", 9, 5},
               {"the stage's cost for an adventure", "0,-1", "1", 9, 8},
               {"the stage's cost for an escort", "0,-1", "2", 9, 8},
               {"no stage cost for a rescue", "0,-1", "4", 9, 0},
               {"no stage cost for a collect quest", "0,-1", "0", 9, 0},
               {"plus 3", "1,3", "1", 9, 11},
               {"minus 20 stays at 1", "1,-20", "1", 9, 1},
               {"50 % of 1 stays at 1", "2,50", "1", 1, 1},
               {"250 % of 8", "2,250", "2", 9, 20},
               {"an unknown mode takes the stage's", "7,40", "1", 9, 8}};
  for (const Case& c : cases) {
    area->stageStamina_ = game::IntArray{c.stageStamina};
    auto quest = Posted(QuestRow().Set(2, c.rule).Set(5, c.type).Set(6, "5"));
    EXPECT_EQ(quest->GetStaminaCost(), c.cost) << c.what;
  }
  // A stage the table lacks costs nothing.
  EXPECT_EQ(Posted(QuestRow().Set(2, "1,3").Set(5, "1").Set(6, "40"))->GetStaminaCost(), 3);
}

TEST_F(QuestBoard, RankPointsMixTheStagesWithTheClearPointsOfTheQuestLevel) {
  stage_->prizeRankPoint_ = 20;
  // Clear points at level 10: (1500 - 150) / 200 + 6 = 12.
  ASSERT_EQ(game::StageData::GetPrizeClearPoint(10), 12);
  // The type's factor comes first, then the record's percentage, where 0 means no adjustment; the
  // result is averaged with the stage's 20. For example 12 at 150 % is 18, 50 % of that is 9, and
  // (9 + 20) / 2 drops to 14.
  struct Case {
    const char* what;
    const char* type;
    const char* percent;
    int32_t points;
  } cases[] = {{"adventure at 150 %", "1", "0", (18 + 20) / 2},
               {"escort at 200 %", "2", "0", (24 + 20) / 2},
               {"rescue as it is", "4", "0", (12 + 20) / 2},
               {"adventure, then the record's 50 %", "1", "50", (9 + 20) / 2},
               {"escort, then the record's 300 %", "2", "300", (72 + 20) / 2},
               {"collect: no stage", "0", "50", 0}};
  for (const Case& c : cases) {
    auto quest = Posted(QuestRow().Set(5, c.type).Set(6, "5").Set(21, c.percent));
    quest->level_ = 10;
    EXPECT_EQ(quest->GetAcquireRankPoint(), c.points) << c.what;
  }
}

TEST_F(QuestBoard, APrizeOpensThePrizeScreenOfTheQuest) {
  const int32_t before = forms_.GetFormsNum();
  Posted(QuestRow())->AcquirePrize();
  EXPECT_EQ(forms_.GetFormsNum(), before) << "a quest without a prize opens nothing";

  auto quest = Posted(QuestRow().Set(22, "16842752,500"));
  quest->AcquirePrize();
  ASSERT_EQ(forms_.GetFormsNum(), before + 1);
  auto* screen = dynamic_cast<game::SubForm*>(Top().get());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->type_, game::SubForm::TYPE_QUEST_PRIZE);
  EXPECT_EQ(screen->quest_, quest);

  // The screen keeps the quest: one that no list holds cannot hand it over.
  Quest loose;
  loose.Init(App().questData_[3]);
  loose.prizeItems_ = game::IntArray{16842752, 5};
  // A quest on the stack has no shared owner to pass on. The exception must come before a form is
  // added, which the unchanged count confirms.
  EXPECT_THROW(loose.AcquirePrize(), sys::InvalidOperationException);
  EXPECT_EQ(forms_.GetFormsNum(), before + 1);
}

}  // namespace
}  // namespace gametest

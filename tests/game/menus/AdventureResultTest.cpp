// The adventure result on the menu bench over a field of a demo stage: the
// counter rows' amounts from the stage, the party's skills and the clear
// time, the counting (by frames and by the select key), the rank-ups, the
// special prizes (marked and given in one step), what the close stores and
// pays, and the town growth it opens.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/FormManager.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PotentValue.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/model/Fighter.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {
namespace {

using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::IntArray;
using game::SkillData;
using game::StageData;

// The clear time of the test field. The clear-time row counts up to it one turn a frame, so the
// frame counts in the tests below depend on it.
constexpr int32_t kTurns = 12;

// Fixture that shares one stage, one field and one group between App() and the result form. The
// form reads its amounts as it opens, so a test sets the stage, the save and the flying members
// first and calls OpenResult afterwards.
class AdventureResult : public ScreenTable {
 protected:
  // The base set-up comes first because everything after it reads or writes App().
  void SetUp() override {
    ScreenTable::SetUp();
    // The only stage of its area: its prize and level are the area's last
    // values.
    for (const auto& s : App().stageData_) {
      if (s && s->GetArea() && s->GetArea()->stages_.Length() == 1) {
        stage_ = s;
        break;
      }
    }
    // A fatal failure here ends SetUp and keeps the test body from running, so no test uses a null
    // stage_.
    ASSERT_TRUE(stage_) << "the demo content has an area of one stage";
    stage_->prizeGold_ = 1000;
    stage_->prizeRankPoint_ = 20;
    // With -1 in both prize items no special prize pops up; the prize tests put a packed item
    // here. A best time of -1 means none is stored yet, so any clear time replaces it.
    stage_->firstPrizeItem_ = -1;
    stage_->achievePrizeItem_ = -1;
    stage_->highscoreTurn_ = -1;
    // Four route cells in a row, none seen.
    stage_->height_ = 1;
    stage_->mapchips_ = game::IntTable3(1);
    stage_->mapchips_[0] = game::IntTable(4);
    for (int32_t x = 0; x < 4; ++x) stage_->mapchips_[0][x] = IntArray{0, 0, -1, 0};
    stage_->visibleMapChips_ = sys::Array<sys::Array<uint8_t>>(1);
    stage_->visibleMapChips_[0] = sys::Array<uint8_t>(4);
    stage_->achieveRatio_ = 0;
    // Towns on this area are moved off it, so that closing a result opens no town growth unless a
    // test adds a town of its own.
    for (const auto& town : App().townData_) {
      if (town && town->field_ == stage_->area_) town->field_ = -1;
    }
    field_ = std::make_shared<game::Field>();
    field_->stage_ = stage_;
    field_->area_ = stage_->GetArea();
    field_->turn_ = kTurns;
    App().field_ = field_;
    // Far from the next rank (510 points), so that no rank-up interrupts.
    App().save_->ints[AppData::SAVEI_RANK] = 100;
    App().save_->ints[AppData::SAVEI_RANKPOINT] = 0;
    // A counted item the save keeps as it is.
    item_ = App().items_[KeptStacks(1)[0]]->itemId_;
  }
  void TearDown() override {
    App().field_.reset();
    ScreenTable::TearDown();
  }
  // Marks the first cells of the row as seen and clears the rest, so a later call can also lower
  // the count. With four route cells, See(3) stands for 7500 of 10000.
  void See(int32_t cells) {
    for (int32_t x = 0; x < 4; ++x) stage_->visibleMapChips_[0][x] = x < cells ? StageData::VISIBLE_CELL : 0;
  }
  // A member flying in the group with the potences {command, number}.
  void Fly(const std::vector<std::pair<int32_t, int32_t>>& potences) {
    auto fighter = std::make_shared<Fighter>();
    // The table of potences is created whole before any number is set, since each entry is reached
    // through its pointer.
    fighter->enchantPotence_ = SkillData::CreatePotentValues();
    for (const auto& [command, number] : potences) fighter->enchantPotence_[command]->SetNumber(number);
    const auto& leader = App().characters_[AppData::CHARA_LEADER];
    fighter->pilot_ = leader;
    App().battleTeam_[0] = leader;
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_MEMBER, fighter);
    // The group gets its full number of slots first; those not filled stay null, and a test may
    // put another unit into slot 1 afterwards.
    group_->units_.resize(FieldGroup::UNIT_NUM);
    group_->SetFrontUnit(unit, 0);
  }
  // Builds a new form on each call, so a test can run several results over the same stage. Only
  // the group is handed over; the form finds the stage itself. Without a call to Fly the group is
  // empty and no skill adds to the amounts.
  SubFormPtr OpenResult() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ADVENTURE_RESULT);
    form->fieldGroup_ = group_;
    return Open(form);
  }
  // Past the opening pause, then one select press per call until every
  // row has counted (a pop-up closed as it opens).
  void CountToTheEnd(const SubFormPtr& form) {
    Frames(10);
    // The limit of 40 turns a form that never finishes into a failed assertion instead of an
    // endless loop.
    for (int32_t i = 0; i < 40 && form->select_ < SubForm::ADVRESULT_END; ++i) {
      // While a pop-up covers the form, a key press would go to the pop-up, so it is popped and a
      // frame is run before the next press.
      if (Top() != form) {
        Top()->Pop();
        Frame();
        continue;
      }
      Tap(Canvas::KEY_SELECT);
    }
    // A fatal failure in a helper leaves only the helper; the calling test goes on with its next
    // line.
    ASSERT_EQ(form->select_, SubForm::ADVRESULT_END);
  }
  // Rows are 0 clear time, 1 rank points, 2 exploration and 3 reward. In a row, [0] is the figure
  // shown, [1] the amount still to add, [2] that amount at the start, [3] the step per frame and
  // [5] the wait counter. The reference follows the form as it counts, so copy a value that is
  // needed later.
  const IntArray& Row(const SubFormPtr& form, int32_t r) { return form->qlist2_[static_cast<size_t>(r)]; }

  // The same object App() holds in its stage data, so what the form stores on close can be read
  // here.
  std::shared_ptr<StageData> stage_;
  std::shared_ptr<game::Field> field_;
  std::shared_ptr<FieldGroup> group_ = std::make_shared<FieldGroup>();
  int32_t item_ = 0;
};

TEST_F(AdventureResult, TheRowsTakeTheClearTimeThePointsWithTheBonusTheExplorationAndTheReward) {
  Fly({{SkillData::CMDID_RANKPOINT_BONUS, 50}, {SkillData::CMDID_REVISE_MONEY, 20}});
  See(3);
  stage_->achieveRatio_ = 2500;
  const auto form = OpenResult();
  ASSERT_EQ(form->qlist2_.size(), 4u);
  ASSERT_EQ(form->fighters_.size(), 1u);
  EXPECT_EQ(form->fighters_[0], group_->units_[0]->fighter_);
  EXPECT_EQ(form->stage_, stage_);

  EXPECT_EQ(Row(form, 0)[1], kTurns);
  EXPECT_EQ(Row(form, 0)[3], 1);
  EXPECT_EQ(Row(form, 1)[1], 30) << "20 points and half as many again";
  // 510 over 30 frames is 17 a frame and half of 30 points is 15; the smaller one is the step.
  EXPECT_EQ(Row(form, 1)[3], 15) << "half the points, under the next rank's 510 over 30 frames";
  // The row starts from the ratio stored earlier. Three of four cells make 7500, so 5000 are left
  // to add, which takes 25 frames at 200 a frame.
  EXPECT_EQ(Row(form, 2)[0], 2500);
  EXPECT_EQ(Row(form, 2)[1], 5000);
  EXPECT_EQ(Row(form, 2)[3], 200);
  // The demo stage is its area's last: half as much gold again.
  ASSERT_EQ(stage_->GetPrizeGold(), 1500);
  // The division comes before the multiplication by 50, so the clear-time bonus is a multiple of
  // 50. With a ratio of 15, for example, 22500 / 5000 gives 4 and the bonus is 200, not 225. The
  // 64-bit factor keeps the product from overflowing.
  const int64_t time = int64_t{1500} * stage_->GetClearBonusRatio(kTurns) / 5000;
  EXPECT_EQ(Row(form, 3)[0], 1500);
  EXPECT_EQ(Row(form, 3)[1], 300 + time * 50) << "a fifth of the reward by the skill, and the clear-time bonus";
  for (int32_t r = 0; r < 4; ++r) {
    EXPECT_EQ(Row(form, r)[2], Row(form, r)[1]) << r;
    EXPECT_EQ(Row(form, r)[5], -5) << r;
  }
}

TEST_F(AdventureResult, ARewardAboveTheCeilingIsCutAndTheWholeRewardIsPaidOnClose) {
  struct Case {
    int32_t gold;
    int32_t shown;
  };
  // The stage adds half to its gold before the cut: 300000000 becomes 450000000, far above the
  // ceiling, 143165600 becomes 214748400, just 50 above it, and 1000 becomes 1500, which stays
  // whole.
  for (const Case& c : std::vector<Case>{{300000000, 214748350}, {143165600, 214748350}, {1000, 1500}}) {
    SCOPED_TRACE(c.gold);
    stage_->prizeGold_ = c.gold;
    // Closing adds to the money, so each case starts from 0 to compare the exact payment.
    App().save_->lngs[AppData::SAVEL_MONEY] = 0;
    const auto form = OpenResult();
    EXPECT_EQ(Row(form, 3)[0], c.shown);
    // Copied before the counting, which takes this amount down to 0.
    const int32_t bonus = Row(form, 3)[1];
    CountToTheEnd(form);
    EXPECT_TRUE(form->switch1_);
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], int64_t{c.shown} + bonus);
  }
}

TEST_F(AdventureResult, AtTheTopRankThePointsCountInOneStepAndStore0) {
  App().save_->ints[AppData::SAVEI_RANK] = 999;
  // Points left over in the save, to show that the close writes 0 over them and does not add to
  // them.
  App().save_->ints[AppData::SAVEI_RANKPOINT] = 37;
  ASSERT_EQ(App().GetNextRankPoint(), -1);
  const auto form = OpenResult();
  // With no next rank to divide by, the step is the whole amount.
  EXPECT_EQ(Row(form, 1)[3], Row(form, 1)[1]);
  // The clear time counts for 37 frames, then the rank row waits 25.
  Frames(10 + 37 + 25);
  EXPECT_EQ(Row(form, 1)[0], 0);
  CountToTheEnd(form);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_RANKPOINT], 0);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_RANK], 999);
}

TEST_F(AdventureResult, PointsPastTheNextRankRankUpAndShowTheNoticeBeforeCountingOn) {
  App().save_->ints[AppData::SAVEI_RANK] = 1;
  App().save_->ints[AppData::SAVEI_RANKPOINT] = 10;
  const auto form = OpenResult();
  Frames(10);
  // One press is enough to reach the notice: 10 saved points and 20 new ones pass the 15 that rank
  // 1 needs. The 15 left are under the 20 of rank 2, so there is only one rank-up.
  Tap(Canvas::KEY_SELECT);
  const auto notice = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(notice);
  ASSERT_EQ(notice->type_, SubForm::TYPE_RANKUP);
  EXPECT_EQ(notice->value1_, 1);
  EXPECT_EQ(notice->value2_, 2);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_RANK], 2);
  EXPECT_EQ(Row(form, 1)[0], 15) << "10 + 20 less the 15 of rank 1; rank 2 needs 20";
  EXPECT_EQ(form->select_, 1) << "the rank row still counting";
  // The notice is still on top here; CountToTheEnd closes it before pressing select for the form.
  CountToTheEnd(form);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_RANKPOINT], 15);
}

TEST_F(AdventureResult, WithoutTheSelectKeyEachRowWaitsItsFramesAndCountsByItsStep) {
  const auto form = OpenResult();
  Frames(9);
  EXPECT_EQ(form->mode_, 0);
  Frame();
  EXPECT_EQ(form->mode_, 1);
  // Row 0 starts at -5 and counts from its 20th frame, one turn a frame.
  Frames(24);
  EXPECT_EQ(Row(form, 0)[0], 0);
  Frame();
  EXPECT_EQ(Row(form, 0)[0], 1);
  Frames(kTurns - 1);
  EXPECT_EQ(Row(form, 0)[0], kTurns);
  EXPECT_EQ(form->select_, 1);
  // No key is pressed in this loop; the limit only stops a form that hangs.
  for (int32_t i = 0; i < 400 && form->select_ < 4; ++i) Frame();
  EXPECT_EQ(form->select_, 4);
  EXPECT_TRUE(OnStack(form)) << "the result waits for select";
  EXPECT_EQ(Row(form, 1)[0], 20);
  EXPECT_EQ(Row(form, 2)[0], 0);
}

TEST_F(AdventureResult, TheBestClearTimeIsStoredOnlyWhenFewerTurnsWereNeeded) {
  struct Case {
    int32_t best;
    int32_t stored;
  };
  // In order: no best time yet, a slower one, an equal one and a faster one. Only the last must
  // survive a clear in 12 turns.
  for (const Case& c : std::vector<Case>{{-1, kTurns}, {20, kTurns}, {kTurns, kTurns}, {5, 5}}) {
    SCOPED_TRACE(c.best);
    stage_->highscoreTurn_ = c.best;
    const auto form = OpenResult();
    CountToTheEnd(form);
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(stage_->highscoreTurn_, c.stored);
  }
}

TEST_F(AdventureResult, ExploringTheLastCellsShows10000AndOpensTheFullExplorationPrizeOnce) {
  auto& item = App().itemData_[item_];
  ASSERT_TRUE(item);
  stage_->achievePrizeItem_ = AppData::PackElementsInfo({0, -1, 0, item_});
  stage_->achievePrizeItemNum_ = 2;
  stage_->achieveRatio_ = 7500;
  See(4);
  const int64_t stock = App().GetStockItem(item_);
  const auto form = OpenResult();
  Frames(10);
  // Stops as soon as something covers the form. CountToTheEnd would not do here, as it closes the
  // pop-up that is to be examined.
  for (int32_t i = 0; i < 10 && Top() == form; ++i) Tap(Canvas::KEY_SELECT);
  const auto prize = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(prize);
  ASSERT_EQ(prize->type_, SubForm::TYPE_ADV_SPECIAL_BONUS);
  // 1 selects the full exploration prize, 0 the first clear prize.
  EXPECT_EQ(prize->arg1_, 1);
  EXPECT_EQ(Row(form, 2)[0], 10000);
  // Marked and given as it opens: a save at this point holds both.
  EXPECT_TRUE(stage_->acquireAchievePrize_);
  EXPECT_EQ(App().GetStockItem(item_), stock + 2);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(prize));
  EXPECT_EQ(App().GetStockItem(item_), stock + 2) << "nothing more on close";
  CountToTheEnd(form);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(stage_->achieveRatio_, 10000);

  // A second full run finds the prize taken.
  const auto again = OpenResult();
  CountToTheEnd(again);
  EXPECT_EQ(App().GetStockItem(item_), stock + 2);
}

TEST_F(AdventureResult, TheFirstClearPrizeOpensWhenTheRewardHasCounted) {
  stage_->firstPrizeItem_ = AppData::PackElementsInfo({0, -1, 0, item_});
  stage_->firstPrizeItemNum_ = 1;
  const int64_t stock = App().GetStockItem(item_);
  const auto form = OpenResult();
  Frames(10);
  for (int32_t i = 0; i < 10 && Top() == form; ++i) Tap(Canvas::KEY_SELECT);
  const auto prize = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(prize);
  ASSERT_EQ(prize->type_, SubForm::TYPE_ADV_SPECIAL_BONUS);
  EXPECT_EQ(prize->arg1_, 0);
  // The form stays on the reward row while the prize covers it, although nothing is left to add
  // there.
  EXPECT_EQ(form->select_, SubForm::ADVRESULT_PRIZE);
  EXPECT_EQ(Row(form, 3)[1], 0);
  EXPECT_TRUE(stage_->acquireFirstPrize_);
  EXPECT_FALSE(stage_->acquireAchievePrize_);
  EXPECT_EQ(App().GetStockItem(item_), stock + 1);
}

// A save while the prize shows holds the mark and the prize; one before
// it holds neither, so loading either never gives the prize twice or loses it.
TEST_F(AdventureResult, ASaveAroundTheSpecialPrizeHoldsItsMarkAndItsItemTogether) {
  stage_->firstPrizeItem_ = AppData::PackElementsInfo({0, -1, 0, item_});
  stage_->firstPrizeItemNum_ = 3;
  const int32_t stageId = stage_->id_;
  const int64_t stock = App().GetStockItem(item_);
  // Saves and reads the record back. The wait is needed because the writer may still be busy when
  // SaveGame returns, and the read could then miss the new record.
  const auto save = [this] {
    App().SaveGame(false, true);
    orvel::SaveWriter::Instance().AwaitIdle();
    return orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  };
  const auto before = save();
  const auto form = OpenResult();
  Frames(10);
  for (int32_t i = 0; i < 10 && Top() == form; ++i) Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(std::dynamic_pointer_cast<SubForm>(Top())->type_, SubForm::TYPE_ADV_SPECIAL_BONUS);
  const auto during = save();
  Tap(Canvas::KEY_SELECT);
  struct Case {
    const char* what;
    orvel::ByteArray record;
    bool marked;
    int64_t stock;
  };
  // The later save is loaded first. Loading the earlier one after it must take back both the mark
  // and the three items.
  for (const Case& c : std::vector<Case>{{"saved while it shows", during, true, stock + 3},
                                         {"saved before it opened", before, false, stock}}) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.record.IsNull());
    App().LoadGame(0, c.record);
    // The stage is looked up by its id after the load, so the check reads what App() holds now and
    // does not rely on the older pointer.
    EXPECT_EQ(App().stageData_[stageId]->acquireFirstPrize_, c.marked);
    EXPECT_EQ(App().GetStockItem(item_), c.stock);
  }
}

TEST_F(AdventureResult, ASpecialPrizeOfAStageMarkedAlreadyGivesNothing) {
  stage_->firstPrizeItem_ = AppData::PackElementsInfo({0, -1, 0, item_});
  stage_->firstPrizeItemNum_ = 4;
  // Opens the prize form directly, without a result below it. The unmarked pass gives 4 items and
  // sets the mark; the marked pass opens and closes in the same way but gives nothing. The stock
  // is read anew in each pass because the first one raises it.
  for (const bool marked : {false, true}) {
    SCOPED_TRACE(marked);
    stage_->acquireFirstPrize_ = marked;
    const int64_t stock = App().GetStockItem(item_);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ADV_SPECIAL_BONUS);
    form->stage_ = stage_;
    form->arg1_ = 0;
    Open(form);
    EXPECT_TRUE(stage_->acquireFirstPrize_);
    EXPECT_EQ(App().GetStockItem(item_), stock + (marked ? 0 : 4));
    // The prize becomes ready to close on the 45th frame, so select is pressed only after that.
    Frames(44);
    EXPECT_FALSE(form->switch1_);
    Frame();
    EXPECT_TRUE(form->switch1_);
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(form));
  }
}

TEST_F(AdventureResult, AStageWithAGrowingTownOpensTheTownGrowthAfterTheResult) {
  auto town = std::make_shared<game::TownData>();
  town->field_ = stage_->area_;
  town->state_ = game::BaseData::STATE_FINDED;
  // The array has a fixed length, so the town is added by copying into one that is longer by one.
  // SetUp has cleared the area from the other towns, which leaves this as the only match.
  sys::Array<std::shared_ptr<game::TownData>> towns(App().townData_.Length() + 1);
  for (int32_t i = 0; i < App().townData_.Length(); ++i) towns[i] = App().townData_[i];
  towns[towns.Length() - 1] = town;
  App().townData_ = towns;
  struct Case {
    int32_t state;
    int32_t growth;
    bool opens;
  };
  // Growth must be under 10000 and the town must be found: 9999 opens the form, 10000 does not,
  // and a town not found opens nothing even at 0.
  for (const Case& c : std::vector<Case>{{game::BaseData::STATE_FINDED, 9999, true},
                                         {game::BaseData::STATE_FINDED, 10000, false},
                                         {game::BaseData::STATE_UNFINDED, 0, false}}) {
    SCOPED_TRACE(c.growth);
    town->state_ = c.state;
    town->growth_ = c.growth;
    const auto form = OpenResult();
    CountToTheEnd(form);
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(form));
    const auto top = std::dynamic_pointer_cast<SubForm>(Top());
    EXPECT_EQ(top && top->type_ == SubForm::TYPE_TOWN_GROWTH, c.opens);
    if (c.opens) {
      EXPECT_EQ(top->town_, town);
      EXPECT_EQ(top->stage_, stage_);
      // The town growth is removed before the next case, which would otherwise open its result on
      // top of it.
      top->Pop(-1);
      Frame();
    }
  }
}

TEST_F(AdventureResult, AUnitWithoutAFighterInTheGroupIsPassedOverAndTheResultCloses) {
  Fly({{SkillData::CMDID_REVISE_MONEY, 20}});
  // Fly has to come first, as it gives the group its slots. This unit has none of the fighter data
  // that the skill bonus and the list of members are taken from.
  group_->units_[1] = std::make_shared<FieldUnit>();
  ASSERT_FALSE(group_->units_[1]->fighter_);
  App().save_->lngs[AppData::SAVEL_MONEY] = 0;
  const auto form = OpenResult();
  ASSERT_EQ(form->fighters_.size(), 1u) << "only the unit with a fighter is listed";
  const int32_t shown = Row(form, 3)[0];
  const int32_t bonus = Row(form, 3)[1];
  // The reward of 1500 gives at least 300 by the 20 percent skill; the clear-time bonus comes on
  // top, hence a lower bound and not an exact amount.
  EXPECT_GE(bonus, shown / 5) << "the flying member's skill still counts";
  CountToTheEnd(form);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], int64_t{shown} + bonus);
}

}  // namespace
}  // namespace gametest

// Floor and decoration records: the row, the cost and time of the next
// floor, finding medal-shop entries, decoration ranks, terms and the saved
// states.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/io/serial/Property.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/DecorationData.h"
#include "game/data/EventData.h"
#include "game/data/FloorData.h"
#include "game/data/StageData.h"
#include "game/core/MyFormBase.h"
#include "game/data/ItemData.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/DataKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::DecorationData;
using game::FloorData;

// Serializes a record into memory, so that a test can check the exact size of the saved form and
// feed the bytes back.
sys::ByteArray Saved(game::BaseData& record) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  return os->ToByteArray();
}

// Each call makes a new stream that starts at the first byte, so the same bytes can be read more
// than once.
orvel::InputStreamPtr In(const sys::ByteArray& bytes) { return std::make_shared<orvel::ByteArrayInputStream>(bytes); }

// Cell 0 is the kind, which is also the record's id, and cell 4 is the base price. The other cells
// keep the values of the default row.
FloorData Floor(int kind, int cost) {
  return FloorData(FloorRow().Set(0, std::to_string(kind)).Set(4, std::to_string(cost)).Line());
}

TEST(FloorRecord, RowCellsLandInTheirFields) {
  const FloorData f(FloorRow().Set(5, "2").Set(7, "4,1&5").Set(8, "5").Line());
  EXPECT_EQ(f.id_, 2);
  EXPECT_EQ(f.name_, orvel::String(u"Lab"));
  EXPECT_EQ(f.seb_, 5);
  EXPECT_EQ(f.buildCost_, 1000);
  EXPECT_EQ(f.buildNumBegin_, 2);
  EXPECT_TRUE(f.IsUnique());
  // The rows of the data cell may differ in length: "4,1&5" gives one of two values and one of a
  // single value.
  ASSERT_EQ(f.data_.Length(), 2);
  EXPECT_EQ(f.data_[1][0], 5);
  EXPECT_TRUE(f.Check(FloorData::FLAG_STORE));
  EXPECT_FALSE(FloorData(FloorRow().Line()).IsUnique());
  EXPECT_THROW(FloorData(FloorRow().Drop(1).Line()), orvel::IllegalFileException);
}

TEST(FloorRecord, BuildCostDoublesAndCountsHalfAboveTenTimesTheBase) {
  struct Case {
    int kind;
    int floors;
    int64_t cost;
  };
  // With a base of 1000, four floors double the price to 16000. The part above ten times the base
  // counts half, so the cost is 10000 + 6000 / 2 = 13000. Five floors give 10000 + 22000 / 2 =
  // 21000. For kind 1 the doubling starts only after the third floor, so four floors cost 2000.
  const std::vector<Case> cases = {
      {2, 0, 1000}, {2, 3, 8000}, {2, 4, 13000}, {2, 5, 21000},
      // The first three floors of kind 1 cost the base price.
      {1, 0, 1000}, {1, 3, 1000}, {1, 4, 2000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Floor(c.kind, 1000).GetBuildCost(c.floors), c.cost) << "kind " << c.kind << ", " << c.floors;
  }
  // Rounded down to hundreds.
  EXPECT_EQ(Floor(2, 1234).GetBuildCost(0), 1200);
}

TEST(FloorRecord, BuildCostOfManyFloorsStaysPositiveAndCapped) {
  const FloorData f = Floor(2, 1000);
  int64_t previous = 0;
  // Doubling 1000 this often leaves the 64-bit range long before the last counts, and 62 to 64 lie
  // around the width of the type itself. The cost must neither turn negative nor fall as floors
  // are added, and it ends at or below the cap.
  for (int floors : {40, 62, 63, 64, 1000, INT32_MAX}) {
    const int64_t cost = f.GetBuildCost(floors);
    EXPECT_GT(cost, 0) << floors;
    EXPECT_GE(cost, previous) << floors;
    previous = cost;
  }
  EXPECT_LE(previous, FloorData::BUILD_COST_CAP);
}

TEST(FloorRecord, BuildTimeFollowsTheCurveOfItsKind) {
  struct Case {
    int kind;
    int floors;
    int medal;
    int64_t minutes;
  };
  // Each medal takes 60 minutes off, and the time stops at zero. Kind 2 with 7 floors needs 10080
  // + 1440 = 11520 minutes, and two medals leave 11400. From there each floor adds 1440, so 40
  // floors need 59040 minutes, which is 3542400000 ms and more than a 32-bit integer holds.
  const std::vector<Case> cases = {
      {2, 0, 0, 60},  {2, 0, 1, 0},        {1, 0, 0, 10},
      {1, 3, 0, 35},  {2, 7, 0, 11520},    {2, 7, 2, 11400},
      {1, 6, 0, 60},  {1, 19, 0, 10080 + 1440},
      // Beyond 24 floors the milliseconds pass 32 bits; they stay exact.
      {2, 40, 0, 10080 + 1440 * 34},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Floor(c.kind, 1000).GetBuildTimeLength(c.floors, c.medal), c.minutes * 60000)
        << "kind " << c.kind << ", " << c.floors << " floors, " << c.medal << " medals";
  }
  // An hour for each of INT32_MAX medals does not fit in 32 bits, yet the result must still stop
  // at zero.
  EXPECT_EQ(Floor(2, 1000).GetBuildTimeLength(0, INT32_MAX), 0);
}

TEST(FloorRecord, BuildTimeIsRoundedByItsLength) {
  // Between the table points the curve gives odd minutes: whole hours above
  // two hours, half hours above one, five minutes below.
  const FloorData f = Floor(2, 1000);
  // The checks look at the rounded result, so a time of exactly 120 minutes is tested as a
  // multiple of 30 and one of exactly 60 as a multiple of 5.
  for (int floors = 0; floors <= 6; ++floors) {
    const int64_t m = f.GetBuildTimeLength(floors, 0) / 60000;
    if (m > 120) {
      EXPECT_EQ(m % 60, 0) << floors;
    } else if (m > 60) {
      EXPECT_EQ(m % 30, 0) << floors;
    } else {
      EXPECT_EQ(m % 5, 0) << floors;
    }
  }
  const FloorData first = Floor(1, 1000);
  EXPECT_EQ(first.GetBuildTimeLength(1, 0), 15 * 60000);  // 18 minutes down to 15
}

class FloorWorld : public GameWorld {
 protected:
  // Adds one built floor of the given kind to the hangar and makes sure that a record of that kind
  // exists. Calls add up, since the hangar is created only when there is none.
  void AddHangarFloor(int kind) {
    AppData& app = App();
    if (!app.hangar_) app.hangar_ = std::make_shared<game::Hangar>();
    auto floor = std::make_shared<game::HangarFloor>();
    floor->modelId_ = kind;
    // Records are found by using the kind as the index, so the table must reach at least kind + 1
    // entries. It is copied into a longer array, and skipped kinds stay null: adding kind 2 to an
    // empty table leaves entries 0 and 1 empty.
    if (app.floorData_.Length() <= kind) {
      sys::Array<std::shared_ptr<FloorData>> grown(kind + 1);
      for (int32_t i = 0; i < app.floorData_.Length(); ++i) grown[i] = app.floorData_[i];
      app.floorData_ = grown;
    }
    if (!app.floorData_[kind]) app.floorData_[kind] = std::make_shared<FloorData>(Floor(kind, 1000));
    auto& floors = app.hangar_->floors_;
    sys::Array<sys::Array<game::HangarFloorPtr>> grown(floors.Length() + 1);
    for (int32_t i = 0; i < floors.Length(); ++i) grown[i] = floors[i];
    // Every added floor gets an outer entry of its own, holding an array of one.
    grown[floors.Length()] = sys::Array<game::HangarFloorPtr>{floor};
    floors = grown;
  }
};

TEST_F(FloorWorld, CostAndTimeCountTheFloorsOfTheKindInTheHangar) {
  // The overloads without a floor count read the hangar through the app, so the app is brought up
  // first.
  App();
  const FloorData f = Floor(2, 1000);
  EXPECT_EQ(f.GetBuildCost(), 1000);
  for (int i = 0; i < 4; ++i) AddHangarFloor(2);
  // The floor of kind 3 must not be counted: four floors cost 13000, while five would cost 21000.
  AddHangarFloor(3);
  EXPECT_EQ(f.GetBuildCost(), 13000);
  // Mind the arguments: the short form takes only the medals, the long form the number of floors
  // and then the medals.
  EXPECT_EQ(f.GetBuildTimeLength(0), f.GetBuildTimeLength(4, 0));
}

TEST_F(FloorWorld, FindingAKindFindsTheMedalShopEntriesThatBuildIt) {
  AppData& app = App();
  // Makes an item whose script cell 61 says what it does when bought. Each id equals the item's
  // position in the array below.
  auto item = [](int id, int category, const std::string& exec) {
    return std::make_shared<game::ItemData>(
        ItemRow().Set(4, std::to_string(id)).Set(7, std::to_string(category)).Set(26, "5").Set(61, exec).Line());
  };
  const std::string build = std::to_string(game::EventData::SCR_BUILD);
  // Only the first entry is both in the medal shop and a builder of kind 2. The second builds
  // another kind, and the third has the right script in the wrong category.
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{
      item(0, game::ItemData::CATEGORY_MEDALSHOP, build + ",2"),
      item(1, game::ItemData::CATEGORY_MEDALSHOP, build + ",3"),
      item(2, game::ItemData::CATEGORY_MATERIAL, build + ",2")};
  // Puts the items into their unfound starting state, from which the change of the floor is meant
  // to move them.
  for (const auto& i : app.itemData_) i->NewGame();

  FloorData f = Floor(2, 1000);
  f.NewGame();
  f.ChangeState(FloorData::STATE_FINDED);
  EXPECT_EQ(app.itemData_[0]->state_, game::ItemData::STATE_FINDED);
  EXPECT_TRUE(app.itemData_[0]->new_);
  EXPECT_EQ(app.itemData_[1]->state_, game::ItemData::STATE_UNFINDED);
  EXPECT_EQ(app.itemData_[2]->state_, game::ItemData::STATE_UNFINDED);

  // Only the passage from unfound finds them.
  app.itemData_[0]->NewGame();
  // The floor is already found here, so the same call is no change of state and the reset item has
  // to stay unfound.
  f.ChangeState(FloorData::STATE_FINDED);
  EXPECT_EQ(app.itemData_[0]->state_, game::ItemData::STATE_UNFINDED);
}

TEST_F(FloorWorld, NewGameAndSavedStateRoundTrip) {
  App();
  FloorData f(FloorRow().Set(5, "3").Set(8, "1").Line());
  f.NewGame();
  EXPECT_EQ(f.state_, FloorData::STATE_FINDED);
  EXPECT_EQ(f.haveNum_, 3);
  f.new_ = true;
  f.buildCount_ = 7;
  // The saved count differs from the starting count of 3, and the record that reads it back comes
  // from the default row. The restored values can therefore only come from the bytes.
  f.haveNum_ = 5;
  const sys::ByteArray bytes = Saved(f);
  // One byte each for the state and the new mark, then four for each of the two counts. A change
  // in this size means that the saved form has changed.
  EXPECT_EQ(bytes.Length(), 1 + 1 + 4 + 4);
  FloorData back(FloorRow().Line());
  back.NewGame();
  back.Deserialize(In(bytes));
  EXPECT_EQ(back.state_, FloorData::STATE_FINDED);
  EXPECT_TRUE(back.new_);
  EXPECT_EQ(back.buildCount_, 7);
  EXPECT_EQ(back.haveNum_, 5);
}

// --- decorations ----------------------------------------------------------

class DecorationWorld : public GameWorld {
 protected:
  // The base class sets up first, because App() is used right after it. Each test then gets a new
  // save, as the decorations measure the counters kept there.
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
  }
  // NewGame is part of making the record: it sets the starting state that the tests compare with.
  DecorationData Deco(const RowKit& row) {
    DecorationData d(row.Line());
    d.NewGame();
    return d;
  }
};

TEST_F(DecorationWorld, RowCellsLandInTheirFields) {
  const DecorationData d = Deco(DecorationRow().Set(6, "1,5&2,6").Set(8, "3"));
  EXPECT_EQ(d.GetRankMax(), 3);
  EXPECT_EQ(d.acquireValues_[2], 1000);
  EXPECT_EQ(d.rankPoints_[1], 2);
  EXPECT_EQ(d.prizeItems_[1][1], 6);
  EXPECT_EQ(d.state_, DecorationData::STATE_FINDED);
  // There is one date for each rank, and -1 marks a rank not yet acquired.
  ASSERT_EQ(d.acquireDate_.Length(), 3);
  EXPECT_EQ(d.acquireDate_[2], -1);
  // Too many values in the rank cell are refused in the same way as a missing cell.
  EXPECT_THROW(DecorationData(DecorationRow().Set(2, "1,2,3,4,5,6").Line()), orvel::IllegalFileException);
  EXPECT_THROW(DecorationData(DecorationRow().Drop(1).Line()), orvel::IllegalFileException);
}

TEST_F(DecorationWorld, NamesCarryTheRankClassCountedFromTheTop) {
  // The default row has three ranks, so rank 3 is gold, 2 silver and 1 bronze, and rank 0 is the
  // bare name.
  const DecorationData d = Deco(DecorationRow());
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  EXPECT_EQ(d.GetName(0), orvel::String(u"X"));
  EXPECT_EQ(d.GetName(3), orvel::String(u"黄金X"));
  EXPECT_EQ(d.GetName(2), orvel::String(u"白銀X"));
  EXPECT_EQ(d.GetName(1), orvel::String(u"青銅X"));
  // A rank past the last is the last.
  EXPECT_EQ(d.GetName(9), orvel::String(u"黄金X"));
  // The language is a global setting, so tests that compare texts set it themselves. In English a
  // space stands between the class and the name, and the expected word is taken from the
  // translator, not written out here.
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  const orvel::String gold = orvel::Language::TranslateText(u"黄金", false);
  EXPECT_EQ(d.GetName(3), gold + u" X");
}

TEST_F(DecorationWorld, AcquireValueMeasuresItsCountUpToTheNeed) {
  AppData& app = App();
  DecorationData d = Deco(DecorationRow().Set(3, "100,200,300"));
  // The pair holds the measured count and the need of the next rank. A count of 250 is cut to 100
  // at rank 0 and to 200 at rank 1, and shows in full against 300. With no rank left the pair is 0
  // and 1, so the need is not zero.
  app.save_->ints[AppData::SAVEI_SHOOT_ENEMY_COUNT] = 250;
  EXPECT_EQ(d.GetAcquireValue(), (std::array<int64_t, 2>{100, 100}));
  d.acquireRank_ = 1;
  EXPECT_EQ(d.GetAcquireValue(), (std::array<int64_t, 2>{200, 200}));
  d.acquireRank_ = 2;
  EXPECT_EQ(d.GetAcquireValue(), (std::array<int64_t, 2>{250, 300}));
  d.acquireRank_ = 3;
  EXPECT_EQ(d.GetAcquireValue(), (std::array<int64_t, 2>{0, 1}));

  struct Case {
    int id;
    int slot;
  };
  // The id in cell 0 decides which counter of the save a decoration measures.
  for (const Case& c : {Case{3, AppData::SAVEI_RESCUE_COUNT}, Case{4, AppData::SAVEI_QUEST_CLEAR_COUNT},
                        Case{5, AppData::SAVEI_COLLECT_PLANE_COUNT}, Case{6, AppData::SAVEI_BOOT_DAYS_TOTAL}}) {
    app.save_->ints[c.slot] = 42;
    EXPECT_EQ(Deco(DecorationRow().Set(0, std::to_string(c.id))).GetCurrentValue(), 42) << c.id;
  }
  // Money is kept among the 64-bit values, and this amount would not survive a pass through 32
  // bits.
  app.save_->lngs[AppData::SAVEL_MONEY] = 5000000000LL;
  EXPECT_EQ(Deco(DecorationRow().Set(0, "7")).GetCurrentValue(), 5000000000LL);
  // An id that measures no counter gives 0 and does not fail.
  EXPECT_EQ(Deco(DecorationRow().Set(0, "12")).GetCurrentValue(), 0);
}

TEST_F(DecorationWorld, ExplorationCountsFullyAchievedStages) {
  AppData& app = App();
  app.stageData_ = sys::Array<std::shared_ptr<game::StageData>>(3);
  for (int i = 0; i < 3; ++i) app.stageData_[i] = std::make_shared<game::StageData>();
  // A ratio of 10000 is full. The stage at 9999 is just short and must not be counted, which
  // leaves two of the three.
  app.stageData_[0]->achieveRatio_ = 10000;
  app.stageData_[1]->achieveRatio_ = 9999;
  app.stageData_[2]->achieveRatio_ = 10000;
  EXPECT_EQ(Deco(DecorationRow().Set(0, "2")).GetCurrentValue(), 2);
}

TEST_F(DecorationWorld, TheGameRechecksEveryDecorationsNextRank) {
  AppData& app = App();
  // Entry 1 stays null on purpose: the update has to step over it and still reach entry 2.
  app.decorationData_ = sys::Array<std::shared_ptr<DecorationData>>(3);
  app.decorationData_[0] = std::make_shared<DecorationData>(Deco(DecorationRow()));
  app.decorationData_[2] = std::make_shared<DecorationData>(Deco(DecorationRow()));
  // The quest board works and a quest has been cleared.
  app.On(AppData::FLAG_QUEST);
  app.save_->ints[AppData::SAVEI_QUEST_CLEAR_COUNT] = 1;
  // One short of the 10 that the default row needs for its first rank.
  app.save_->ints[AppData::SAVEI_SHOOT_ENEMY_COUNT] = 9;
  app.UpdateAcquireDecoration();
  EXPECT_FALSE(app.decorationData_[0]->acquireOk_);
  app.save_->ints[AppData::SAVEI_SHOOT_ENEMY_COUNT] = 10;
  app.UpdateAcquireDecoration();
  for (int32_t i : {0, 2}) {
    EXPECT_TRUE(app.decorationData_[i]->acquireOk_) << i;
    EXPECT_EQ(app.decorationData_[i]->state_, DecorationData::STATE_FINDED) << i;
  }
}

TEST_F(DecorationWorld, NoDecorationIsCheckedBeforeTheQuestBoardHasAClearedQuest) {
  AppData& app = App();
  const auto deco = std::make_shared<DecorationData>(Deco(DecorationRow()));
  app.decorationData_ = sys::Array<std::shared_ptr<DecorationData>>{deco};
  // With the decoration's own term met from the start, only the condition on the quest board can
  // hold it back.
  app.save_->ints[AppData::SAVEI_SHOOT_ENEMY_COUNT] = 10;  // the term is met
  struct Case {
    const char* what;
    bool questBoard;
    int32_t cleared;
  } cases[] = {{"no quest board", false, 5}, {"no quest cleared", true, 0}, {"a negative count", true, -1}};
  // The refused cases must come before the successful one, because acquireOk_ stays set once the
  // term has been met, and all of them share one record.
  for (const Case& c : cases) {
    // The flag is written both ways, since the app carries it over from one case to the next.
    if (c.questBoard) {
      app.On(AppData::FLAG_QUEST);
    } else {
      app.Off(AppData::FLAG_QUEST);
    }
    app.save_->ints[AppData::SAVEI_QUEST_CLEAR_COUNT] = c.cleared;
    app.UpdateAcquireDecoration();
    EXPECT_FALSE(deco->acquireOk_) << c.what;
    EXPECT_EQ(deco->state_, DecorationData::STATE_UNFINDED) << c.what;
    EXPECT_FALSE(app.CheckAcquireDecoration()) << c.what;
  }
  // Both terms met: the decoration is found.
  app.On(AppData::FLAG_QUEST);
  app.save_->ints[AppData::SAVEI_QUEST_CLEAR_COUNT] = 1;
  app.UpdateAcquireDecoration();
  EXPECT_TRUE(deco->acquireOk_);
  EXPECT_TRUE(app.CheckAcquireDecoration());
}

TEST_F(DecorationWorld, MeetingTheTermFindsAndHoldsTheNextRank) {
  AppData& app = App();
  DecorationData d = Deco(DecorationRow());
  EXPECT_EQ(d.state_, DecorationData::STATE_UNFINDED);
  app.save_->ints[AppData::SAVEI_SHOOT_ENEMY_COUNT] = 9;
  EXPECT_FALSE(d.UpdateAcquireTerms());
  EXPECT_EQ(d.state_, DecorationData::STATE_UNFINDED);
  app.save_->ints[AppData::SAVEI_SHOOT_ENEMY_COUNT] = 10;
  EXPECT_TRUE(d.UpdateAcquireTerms());
  EXPECT_EQ(d.state_, DecorationData::STATE_FINDED);
  // Held until the rank is awarded, even when the count drops.
  app.save_->ints[AppData::SAVEI_SHOOT_ENEMY_COUNT] = 0;
  EXPECT_TRUE(d.UpdateAcquireTerms());
  d.acquireRank_ = 3;
  // Clearing the mark ends the hold. With all three ranks taken and the count at 0, nothing sets
  // it again.
  d.acquireOk_ = false;
  EXPECT_FALSE(d.UpdateAcquireTerms());
}

TEST_F(DecorationWorld, TermTextShowsTheRemainingAmountOrTheMoneyNeeded) {
  AppData& app = App();
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  DecorationData d = Deco(DecorationRow());
  // The first rank needs 10, so a count of 4 leaves 6 in the text.
  app.save_->ints[AppData::SAVEI_SHOOT_ENEMY_COUNT] = 4;
  EXPECT_EQ(d.GetAcquireTermsText(), orvel::String(u"あと6機"));
  // Decoration 7 measures money, so its text gives the 20000 needed, formatted by YEN, in place of
  // a plain number.
  DecorationData rich = Deco(DecorationRow().Set(0, "7").Set(3, "20000"));
  EXPECT_EQ(rich.GetAcquireTermsText(), orvel::String(u"あと") + game::MyFormBase::YEN(20000) + u"機");
  // At the last rank there is no next term to describe, and the text is empty.
  d.acquireRank_ = 3;
  EXPECT_EQ(d.GetAcquireTermsText(), orvel::String(u""));
}

TEST_F(DecorationWorld, SavedStateHoldsOneDatePerAcquiredRank) {
  DecorationData d = Deco(DecorationRow());
  d.state_ = DecorationData::STATE_FINDED;
  d.acquireOk_ = true;
  d.acquireRank_ = 2;
  d.acquireDate_[0] = 1000;
  d.acquireDate_[1] = 5000000000LL;
  const sys::ByteArray bytes = Saved(d);
  // Three single bytes come first and then eight for each acquired rank, here two of three. The
  // third date is not written, so after reading it still has the -1 from NewGame.
  EXPECT_EQ(bytes.Length(), 1 + 1 + 1 + 2 * 8);
  DecorationData back = Deco(DecorationRow());
  back.Deserialize(In(bytes));
  EXPECT_EQ(back.acquireRank_, 2);
  EXPECT_TRUE(back.acquireOk_);
  EXPECT_EQ(back.acquireDate_[1], 5000000000LL);
  EXPECT_EQ(back.acquireDate_[2], -1);

  // The copy leaves the good bytes as they were. The third byte is the rank, read as signed, and a
  // rank below zero must be refused because it says how many dates follow.
  sys::ByteArray damaged = bytes.Clone();
  damaged[2] = 0xFF;  // rank -1
  EXPECT_THROW(back.Deserialize(In(damaged)), orvel::IllegalFileException);
}

}  // namespace
}  // namespace gametest

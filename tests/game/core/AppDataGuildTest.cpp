/*
 * Checks the figures AppData derives from its data tables: the highest technology values among
 * materials, planes and parts, the play points with their breakdown, and random quest times. Each
 * test fills the tables with a few records whose values differ, so the number returned shows which
 * record was picked. The fixture's helpers keep table positions and record ids in step. Quest
 * times need no tables and are checked against a seeded generator.
 */
#include <gtest/gtest.h>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/DecorationData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/StageData.h"
#include "game/core/Util.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::ItemData;

class GuildTest : public StockWorld {
 protected:
  // Puts a plane at index id, since the table is indexed by plane id. A larger table is filled
  // with the old entries and then takes the place of the old one; ids skipped on the way stay
  // null. The two line values are stored as 8-bit numbers, and the tests pass -1 where a plane has
  // no value for a line.
  std::shared_ptr<game::AirplaneData> AddPlane(int32_t id, int32_t type, int32_t line0, int32_t line1, int32_t state,
                                               bool lottery) {
    auto plane = std::make_shared<game::AirplaneData>();
    plane->id_ = id;
    plane->type_ = type;
    plane->appearTechnology_ = sys::Array<int8_t>{static_cast<int8_t>(line0), static_cast<int8_t>(line1)};
    plane->state_ = state;
    plane->isLottery_ = lottery;
    auto& table = App().airplaneData_;
    sys::Array<std::shared_ptr<game::AirplaneData>> grown(std::max(table.Length(), id + 1));
    for (int32_t i = 0; i < table.Length(); ++i) grown[i] = table[i];
    grown[id] = plane;
    table = grown;
    return plane;
  }
  // Category c with its weapon mark and its models.
  void SetCategories(std::vector<std::pair<int32_t, std::vector<std::shared_ptr<game::PartsData>>>> categories) {
    AppData& app = App();
    app.partsDataTable_ = sys::Array<sys::Array<std::shared_ptr<game::PartsData>>>(
        static_cast<int32_t>(categories.size()));
    app.partsCategoryData_ =
        sys::Array<std::shared_ptr<game::PartsCategoryData>>(static_cast<int32_t>(categories.size()));
    for (size_t c = 0; c < categories.size(); ++c) {
      auto record = std::make_shared<game::PartsCategoryData>();
      // The first of each pair is 1 for weapons. It becomes the arms flag of the category record,
      // which decides whether the category counts without the factory.
      record->flag_ = categories[c].first == 1 ? game::PartsCategoryData::FLAG_ARMS : 0;
      app.partsCategoryData_[static_cast<int32_t>(c)] = record;
      sys::Array<std::shared_ptr<game::PartsData>> row(static_cast<int32_t>(categories[c].second.size()));
      for (size_t i = 0; i < categories[c].second.size(); ++i) {
        row[static_cast<int32_t>(i)] = categories[c].second[i];
        // The model's own category must agree with the row it stands in, so it is written here and
        // not left to the caller.
        row[static_cast<int32_t>(i)]->category_ = static_cast<int32_t>(c);
      }
      app.partsDataTable_[static_cast<int32_t>(c)] = row;
    }
  }
};

// With nothing to count, the material figures and the combined parts-and-planes figure are 1,
// while the separate plane and parts figures are 0.
TEST_F(GuildTest, HighValuesStartAtTheirFloorWhenNothingQualifies) {
  AppData& app = App();
  EXPECT_EQ(app.GetHighValueFromMaterial(), 1);
  EXPECT_EQ(app.GetHighValueFromMaterialAll(), 1);
  EXPECT_EQ(app.GetHighValueFromPartsAndPlane(), 1);
  EXPECT_EQ(app.GetHighValueFromPlane(), 0);
  EXPECT_EQ(app.GetHighValueFromPlaneAll(), 0);
  EXPECT_EQ(app.GetHighValueFromParts(), 0);
  EXPECT_EQ(app.GetHighValueFromPartsAll(), 0);
  EXPECT_EQ(app.GetHighValueFromPartsOfCategory(4), 0);
  EXPECT_EQ(app.GetHighValueFromPlanes(), (std::array<int32_t, 2>{0, 0}));
}

TEST_F(GuildTest, MaterialsCountOnlyFoundLotteryRecordsUnlessAll) {
  AppData& app = App();
  auto found = AddItemRecord(1, ItemData::CATEGORY_MATERIAL, 0, 0, 3);
  found->state_ = 1;
  found->isLottery_ = true;
  found->lotValue_ = 9;  // the lottery value is not the value
  auto unfound = AddItemRecord(2, ItemData::CATEGORY_MATERIAL, 0, 0, 6);
  unfound->isLottery_ = true;
  auto noLottery = AddItemRecord(3, ItemData::CATEGORY_MATERIAL, 0, 0, 7);
  noLottery->state_ = 1;
  auto tool = AddItemRecord(4, ItemData::CATEGORY_ITEM, 0, 0, 8);
  tool->state_ = 1;
  tool->isLottery_ = true;
  // Of the four records just the first is a material, found and in the lottery. The All variant
  // drops the last two conditions but still wants a material, so 7 wins and the tool's 8 does not
  // count.
  EXPECT_EQ(app.GetHighValueFromMaterial(), 3);
  EXPECT_EQ(app.GetHighValueFromMaterialAll(), 7);
}

TEST_F(GuildTest, PlanesByTypeAndTechnologyLine) {
  AppData& app = App();
  AddPlane(0, 1, 4, -1, 1, true);
  AddPlane(1, 2, 2, 6, 1, true);
  AddPlane(2, 2, 9, -1, 0, true);   // unfound
  AddPlane(3, 1, 8, 3, 1, false);   // no lottery
  AddPlane(4, 1, 5, 7, 2, true);    // found in another state
  // Plane 4 gives 7 on its second line: any found state will do here. Plane 3 has 8 but is not in
  // the lottery, and plane 2 has 9 but is unfound.
  EXPECT_EQ(app.GetHighValueFromPlane(), 7);
  EXPECT_EQ(app.GetHighValueFromPlane(2), 6);
  EXPECT_EQ(app.GetHighValueFromPlane(3), 0);
  EXPECT_EQ(app.GetHighValueFromPlaneAll(2), 9);
  // One maximum for each line across both types: 4, 2 and 5 give 5 on the first, 6 and 7 give 7 on
  // the second.
  EXPECT_EQ(app.GetHighValueFromPlanes(), (std::array<int32_t, 2>{5, 7}));
  // Only state 1 counts for the parts-and-planes figure.
  EXPECT_EQ(app.GetHighValueFromPartsAndPlane(), 8);
}

TEST_F(GuildTest, PartsNeedTheFactoryUnlessTheyAreWeapons) {
  AppData& app = App();
  auto gun = AddPartsModel(0, true, 0, 3);
  auto wing = AddPartsModel(1, false, 0, 5);
  auto rare = AddPartsModel(2, false, 0, 9);
  for (auto& m : {gun, wing}) {
    m->state_ = 1;
    m->isLottery_ = true;
  }
  rare->isLottery_ = true;  // unfound
  SetCategories({{1, {gun}}, {0, {wing, rare}}});
  // The factory flag is still off, so just the weapon category counts. Even the All variant gives
  // 0 for the other category until the flag is set.
  EXPECT_EQ(app.GetHighValueFromParts(), 3);
  EXPECT_EQ(app.GetHighValueFromPartsAll(0), 0);
  EXPECT_EQ(app.GetHighValueFromPartsAndPlane(), 3);
  app.On(AppData::FLAG_FACTORY);
  EXPECT_EQ(app.GetHighValueFromParts(), 5);
  // The argument here is the weapon mark, 1 for weapons and 0 for the rest. The OfCategory methods
  // below take the index of a category instead, so 1 means the wing's row there.
  EXPECT_EQ(app.GetHighValueFromParts(1), 3);
  EXPECT_EQ(app.GetHighValueFromParts(0), 5);
  EXPECT_EQ(app.GetHighValueFromPartsAll(0), 9);
  EXPECT_EQ(app.GetHighValueFromPartsOfCategory(1), 5);
  EXPECT_EQ(app.GetHighValueFromPartsAllOfCategory(1), 9);
  EXPECT_EQ(app.GetHighValueFromPartsAndPlane(), 5);
  // A category without its record is not counted.
  app.partsCategoryData_[1] = nullptr;
  EXPECT_EQ(app.GetHighValueFromPartsAll(), 3);
}

TEST_F(GuildTest, PlayPointsSumRankMoneyDecorationsAndStages) {
  AppData& app = App();
  const struct {
    int32_t rank;
    int64_t money;
    // Points are 2000 for each rank above 1 plus a twentieth of the money, rounded down. Rank 3
    // with 100 gives 4000 + 5, and 39 gives 1. Negative money adds nothing instead of taking
    // points away, but rank 0 does give -2000.
    int64_t points;
  } cases[] = {{1, 39, 1}, {1, -500, 0}, {3, 100, 4005}, {0, 0, -2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    Int(AppData::SAVEI_RANK) = c.rank;
    Long(AppData::SAVEL_MONEY) = c.money;
    EXPECT_EQ(app.GetPlayPoint(), c.points);
  }

  app.decorationData_ = sys::Array<std::shared_ptr<game::DecorationData>>(3);
  // Index 1 stays null, and the sum has to pass over it. The two acquire ranks are 1 and 3.
  for (int32_t i : {0, 2}) {
    app.decorationData_[i] = std::make_shared<game::DecorationData>();
    app.decorationData_[i]->acquireRank_ = i + 1;
  }
  app.stageData_ = sys::Array<std::shared_ptr<game::StageData>>(4);
  const int32_t states[] = {2, 3, 1, 2};
  for (int32_t i = 0; i < 4; ++i) {
    app.stageData_[i] = std::make_shared<game::StageData>();
    app.stageData_[i]->state_ = states[i];
  }
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>(2);
  app.areaData_[0] = std::make_shared<game::AreaData>();
  // The -1 here and the 9 in the next area name no stage and must be skipped. Stages 0, 1 and 3
  // are in state 2 or above and count; stage 2 is in state 1 and does not.
  app.areaData_[0]->stages_ = game::IntArray{0, -1, 2};
  app.areaData_[1] = std::make_shared<game::AreaData>();
  app.areaData_[1]->stages_ = game::IntArray{1, 3, 9};
  Int(AppData::SAVEI_RANK) = 2;
  Long(AppData::SAVEL_MONEY) = 2000;
  game::LongTable mine(4);
  // Filled with -1 so that a cell the method failed to write would show up.
  for (int32_t i = 0; i < 4; ++i) mine[i] = game::LongArray{-1, -1};
  const game::LongTable details = app.GetPlayPointDetails(mine);
  // The table passed in is filled and handed back itself, so the caller's rows are overwritten.
  EXPECT_TRUE(ReferenceEquals(details, mine));
  // Each row is a quantity and its points: rank 2, money 2000, decoration ranks 1 + 3 = 4 at 25000
  // each, and three stages at 5000 each. They add up to the 117100 checked at the end.
  const int64_t expected[4][2] = {{2, 2000}, {2000, 100}, {4, 100000}, {3, 15000}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(details[i][0], expected[i][0]) << i;
    EXPECT_EQ(details[i][1], expected[i][1]) << i;
  }
  EXPECT_EQ(app.GetPlayPoint(), 117100);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

class QuestTimeTest : public StockWorld {};

TEST_F(QuestTimeTest, RandomTimesAreWholeMinutesWithinTheRange) {
  EXPECT_EQ(AppData::GetRandomTime(game::IntArray{2}), 7200000);
  // An upper bound below or equal to the lower one gives the lower bound exactly, 3 hours.
  EXPECT_EQ(AppData::GetRandomTime(game::IntArray{3, 2}), 10800000);
  EXPECT_EQ(AppData::GetRandomTime(game::IntArray{3, 3}), 10800000);
  for (int64_t seed = 1; seed <= 30; ++seed) {
    game::Util::Randomize(seed);
    // Between 2 and 3 hours lie 60 whole minutes, drawn as 0 to 59, so the upper bound itself is
    // not reached.
    const int64_t minutes = game::Util::Random(int64_t{60});
    game::Util::Randomize(seed);
    EXPECT_EQ(AppData::GetRandomTime(game::IntArray{2, 3}), 7200000 + minutes * 60000);
  }
  game::Util::Randomize(5);
  // 2000000000 hours are 120000000000 minutes, far beyond 32 bits, so the range must be worked out
  // in 64 bits to stay positive.
  const int64_t wide = AppData::GetRandomTime(game::IntArray{0, 2000000000});
  EXPECT_GE(wide, 0);
  EXPECT_EQ(wide % 60000, 0);
  EXPECT_EQ(AppData::GetAcceptQuestMax(), 5);
}

}  // namespace
}  // namespace gametest

// Stage records: the fix-ups of a loaded row, the level and prize rules,
// exploration, bells, state changes and the saved state.

#include <gtest/gtest.h>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "tests/game/core/GameWorld.h"
#include "tests/game/data/DataKit.h"

namespace gametest {
namespace {

using game::StageData;

// A row of n path cells without events, as a source map text.
std::string PathRow(int n) {
  std::string row;
  for (int i = 0; i < n; ++i) row += (i == 0 ? "" : "&") + std::string("-1,0,-1");
  return row;
}

StageData Stage(const RowKit& row, int32_t id = 0) { return StageData(id, row.Line()); }

game::ByteArray Saved(StageData& stage) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  stage.Serialize(os);
  return os->ToByteArray();
}

void Load(StageData& stage, const game::ByteArray& bytes) {
  stage.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
}

TEST(StageData, DropRowsTakeTheirDefaults) {
  struct Case {
    const char* row;
    std::vector<int32_t> fixed;
  };
  const Case cases[] = {
      {"-3,-1,-1,-1,-1,1050", {-3, 2, 6, 80, 0, 10}},
      {"-3,-1,-1,-1,-1,1100", {-3, 2, 6, 80, 0, 20}},
      {"7,-1,-1,-1,-1,-1", {7, 2, 6, 80, 0, 20}},
      {"7,3,-1,50,9,999", {7, 3, 3, 50, 9, 999}},
      {"7,-1,5,-1,-1,0", {7, 2, 5, 80, 0, 0}},
  };
  for (const Case& c : cases) {
    const StageData s = Stage(StageRow().Set(24, c.row));
    ASSERT_EQ(s.dropItemBase_.Length(), 1);
    EXPECT_EQ(s.dropItemBase_[0].ToVector(), c.fixed) << c.row;
  }
  EXPECT_THROW(Stage(StageRow().Set(24, "1,2,3")), orvel::IllegalFileException);
  EXPECT_THROW(Stage(StageRow().Drop(1)), orvel::IllegalFileException);
}

TEST(StageData, LoadingMeasuresTheMapAndListsItsEvents) {
  const StageData s = Stage(StageRow().Set(19, "-1,0,105&-1,0,7@-1,0,-1&-1,0,112").Set(4, "2"), 9);
  EXPECT_EQ(s.height_, 2);
  EXPECT_EQ(s.width_, 2);
  EXPECT_EQ(s.seed_, 9);  // -1 is the id
  EXPECT_EQ(s.visibleMapChips_.Length(), 2);
  EXPECT_EQ(s.visibleMapChips_[1].Length(), 2);
  EXPECT_EQ(s.mapEventIds_.ToVector(), (std::vector<int32_t>{5, 12}));
  EXPECT_TRUE(s.existTown_);
  // 2 + ((10 / 3 + 70 / 8) x 150 + 1200) / 100 x 100 / 100
  EXPECT_EQ(s.timeLimit_, 30);
  EXPECT_EQ(Stage(StageRow().Set(5, "50")).timeLimit_, 14);
  EXPECT_FALSE(Stage(StageRow()).existTown_);
}

TEST(StageData, BellsRaiseTheLevel) {
  StageData s = Stage(StageRow());
  for (const auto& [bells, level] : std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {5, 13}, {6, 14}, {9, 17}, {20, 28}}) {
    s.bellUseNum_ = bells;
    EXPECT_EQ(s.GetLevel(), level) << bells;
  }
  EXPECT_EQ(StageData::GetPrizeClearPoint(1), 6);
  EXPECT_EQ(StageData::GetPrizeClearPoint(10), 12);
  EXPECT_EQ(StageData::GetPrizeGold(10), 2800);
}

TEST(StageData, ClearBonusFallsWithTheTurns) {
  const StageData s = Stage(StageRow());  // goal 10 cells away: a = 1
  EXPECT_EQ(s.GetClearBonusRatio(0), 300);
  EXPECT_GT(s.GetClearBonusRatio(1), s.GetClearBonusRatio(5));
  EXPECT_EQ(s.GetClearBonusRatio(s.timeLimit_), -75);
}

TEST(StageData, ExplorationCountsSeenPathCells) {
  StageData s = Stage(StageRow().Set(19, "-1,0,-1&-1,0,-1&-1,-1,-1@-1,-1,-1&-1,0,-1&-1,-1,-1"));
  EXPECT_EQ(s.CalcAchieveRatio(), 0);
  ASSERT_TRUE(s.SetVisible(0, 0, StageData::VISIBLE_CELL));
  ASSERT_TRUE(s.SetVisible(2, 0, StageData::VISIBLE_CELL));  // not a path cell
  EXPECT_EQ(s.CalcAchieveRatio(), 3333);
  EXPECT_FALSE(s.SetVisible(3, 0, StageData::VISIBLE_CELL));
  EXPECT_FALSE(s.SetVisible(0, -1, StageData::VISIBLE_CELL));
  // (0,0) has one path neighbour, (1,0) two, (2,0) none besides (1,0).
  EXPECT_EQ(s.GetTreasureRatio(0, 0), 1000);
  EXPECT_EQ(s.GetTreasureRatio(1, 0), 100);
  EXPECT_EQ(s.GetTreasureRatio(1, 1), 1000);
  EXPECT_EQ(Stage(StageRow().Set(19, "-1,0,-1&-1,-1,-1&-1,0,-1")).GetTreasureRatio(0, 0), 0);
  EXPECT_EQ(Stage(StageRow().Set(19, "")).CalcAchieveRatio(), 0);
}

class StageWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(3);
    App().itemData_[2] = std::make_shared<game::ItemData>();
    App().itemData_[2]->id_ = 2;
    game::DataPack::BeginDeserialize();
  }
  void TearDown() override {
    game::DataPack::BeginDeserialize();
    GameWorld::TearDown();
  }
};

TEST_F(StageWorld, ABellWithoutAFreeTreasureCellPlacesNothing) {
  // Three treasure cells, three drops still to place: no cell is free.
  StageData s = Stage(StageRow().Set(24, "5,-1,-1,-1,-1,3"));
  s.NewGame();
  s.UseBell();
  EXPECT_EQ(s.bellUseNum_, 1);
  EXPECT_EQ(s.dropItems_[0][StageData::FDROP_NUM], 3);
  // A stage without drop rows only counts the bell.
  StageData bare = Stage(StageRow());
  bare.NewGame();
  bare.UseBell();
  EXPECT_EQ(bare.bellUseNum_, 1);
}

TEST_F(StageWorld, ABellAddsDropsWhileCellsAreFree) {
  StageData s = Stage(StageRow().Set(19, PathRow(10)).Set(24, "5,-1,-1,-1,-1,2"));
  s.NewGame();
  s.UseBell();
  const int32_t num = s.dropItems_[0][StageData::FDROP_NUM];
  EXPECT_GE(num, 3);
  EXPECT_LE(num, 4);
  EXPECT_EQ(s.dropItemBase_[0][StageData::FDROP_NUM], 2);  // the table's row stays
}

TEST_F(StageWorld, FindingAndClearingRunTheirScriptsAndSwallowTheirFailures) {
  // Command 34 needs rules this tree lacks: the script fails.
  StageData s = Stage(StageRow().Set(16, "34,1").Set(17, "34,2").Set(27, "1"));
  s.NewGame();
  EXPECT_EQ(s.state_, StageData::STATE_FINDED);
  EXPECT_TRUE(s.new_);
  s.ChangeState(StageData::STATE_CLEAR);
  EXPECT_EQ(s.state_, StageData::STATE_CLEAR);
  EXPECT_TRUE(s.IsAppear());
}

TEST_F(StageWorld, TheSavedStateComesBackByteForByte) {
  StageData s = Stage(StageRow().Set(19, PathRow(4) + "@" + PathRow(4)).Set(24, "5,-1,-1,-1,-1,3&-2,1,4,10,2,1"), 6);
  s.NewGame();
  s.state_ = StageData::STATE_CLEAR;
  s.tryCnt_ = 4;
  s.clearCnt_ = 2;
  s.achieveRatio_ = 2500;
  s.highscoreTurn_ = 17;
  s.bellUseNum_ = 1;
  s.acquireFirstPrize_ = true;
  s.dropItems_[1][StageData::FDROP_NUM] = 5;
  s.appearDropItems_[0] = 2;
  s.acquireDropItem_ = 1;
  auto drop = std::make_shared<game::DataPack>(App().itemData_[2]);
  drop->SetOption(std::vector<int32_t>{1, 3, 1, -1, 1});
  s.fieldDropItems_.push_back(drop);
  s.SetVisible(3, 1, StageData::VISIBLE_CELL);
  s.SetVisible(1, 0, StageData::VISIBLE_CELL);
  s.SetVisible(2, 0, StageData::VISIBLE_WAY);
  const game::ByteArray bytes = Saved(s);

  StageData back = Stage(StageRow().Set(19, PathRow(4) + "@" + PathRow(4)).Set(24, "5,-1,-1,-1,-1,3&-2,1,4,10,2,1"), 6);
  back.NewGame();
  Load(back, bytes);
  game::DataPack::EndDeserialize();
  EXPECT_EQ(back.state_, StageData::STATE_CLEAR);
  EXPECT_EQ(back.highscoreTurn_, 17);
  EXPECT_EQ(back.dropItems_[1][StageData::FDROP_NUM], 5);
  ASSERT_EQ(back.fieldDropItems_.size(), 1u);
  EXPECT_EQ(back.fieldDropItems_[0]->GetItemData(), App().itemData_[2]);
  EXPECT_EQ(back.visibleMapChips_[0][2], StageData::VISIBLE_NONE);  // seen ways are not kept
  EXPECT_EQ(back.visibleMapChips_[1][3], StageData::VISIBLE_CELL);
  EXPECT_EQ(Saved(back).ToVector(), bytes.ToVector());
}

TEST_F(StageWorld, ADropOfAnItemOutsideTheTableIsDiscardedWhenRead) {
  StageData s = Stage(StageRow());
  s.NewGame();
  auto stale = std::make_shared<game::ItemData>();
  stale->id_ = 40;
  auto drop = std::make_shared<game::DataPack>(stale);
  drop->SetOption(std::vector<int32_t>{1, 0, 0, -1, 1});
  s.fieldDropItems_.push_back(drop);
  const game::ByteArray bytes = Saved(s);
  StageData back = Stage(StageRow());
  back.NewGame();
  Load(back, bytes);
  EXPECT_TRUE(back.fieldDropItems_.empty());
  EXPECT_EQ(game::DataPack::GetPendingCount(), 0);
  EXPECT_NO_THROW(game::DataPack::EndDeserialize());
}

TEST_F(StageWorld, AnEmptiedChallengeRecordKeepsOnlyTheCommonPart) {
  StageData s = Stage(StageRow());
  s.NewGame();
  s.ChangeState(StageData::STATE_LOST);
  EXPECT_TRUE(s.chalEmpty_);
  const game::ByteArray bytes = Saved(s);
  EXPECT_EQ(bytes.Length(), 22);
  StageData back;
  back.chalEmpty_ = true;
  Load(back, bytes);
  EXPECT_EQ(back.state_, StageData::STATE_LOST);
}

TEST_F(StageWorld, SeenCellsPastTheCountByteAreRefusedAndNeverWrapped) {
  // 20 rows of 15 path cells: 300 cells.
  std::string map;
  for (int y = 0; y < 20; ++y) map += (y == 0 ? "" : "@") + PathRow(15);
  StageData s = Stage(StageRow().Set(19, map), 11);
  s.NewGame();
  int32_t marked = 0;
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 15; ++x) marked += s.SetVisible(x, y, StageData::VISIBLE_CELL) ? 1 : 0;
  }
  EXPECT_EQ(marked, StageData::VISIBLE_CELL_MAX);
  EXPECT_EQ(s.GetVisibleCellCount(), StageData::VISIBLE_CELL_MAX);
  EXPECT_TRUE(s.SetVisible(0, 0, StageData::VISIBLE_CELL));  // marking a seen cell again
  EXPECT_EQ(Saved(s).Length() > 0, true);

  // A grid filled past the rule fails the write, naming the stage.
  s.visibleMapChips_[19][14] = StageData::VISIBLE_CELL;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  try {
    s.Serialize(os);
    FAIL() << "256 seen cells were written";
  } catch (const sys::InvalidOperationException& e) {
    EXPECT_NE(e.Message().ToUtf8().find("stage 11"), std::string::npos) << e.Message().ToUtf8();
  }
  EXPECT_EQ(os->ToByteArray().Length(), 0);
}

TEST_F(StageWorld, AGuerrillaStageKeepsItsLevelAndItsMapEventCells) {
  App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{std::make_shared<game::AreaData>()};
  App().areaData_[0]->type_ = game::AreaData::TYPE_GUERRILLA;
  const RowKit row = StageRow().Set(19, "-1,0,-1&-1,0,104&-1,0,-1");
  StageData s = Stage(row);
  s.NewGame();
  ASSERT_TRUE(s.IsGuellira());
  s.level_ = 31;
  s.mapchips_[0][1][StageData::MC_EVENT] = -1;  // the event moved to another cell
  s.mapchips_[0][2][StageData::MC_EVENT] = 104;
  const game::ByteArray bytes = Saved(s);

  StageData back = Stage(row);
  back.NewGame();
  Load(back, bytes);
  EXPECT_EQ(back.level_, 31);
  EXPECT_EQ(back.mapchips_[0][1][StageData::MC_EVENT], -1);
  EXPECT_EQ(back.mapchips_[0][2][StageData::MC_EVENT], 104);
  EXPECT_EQ(Saved(back).ToVector(), bytes.ToVector());
  EXPECT_FALSE(back.CheckRandomQuestPossible());
  // An ordinary stage writes neither.
  App().areaData_[0]->type_ = 0;
  EXPECT_EQ(Saved(back).Length(), bytes.Length() - 2 - 4 - 4 - 12);
}

TEST_F(StageWorld, RandomQuestsNeedAClearedStageOfAnAreaThatOffersThem) {
  App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{std::make_shared<game::AreaData>()};
  StageData s = Stage(StageRow());
  s.state_ = StageData::STATE_CLEAR;
  EXPECT_FALSE(s.CheckRandomQuestPossible());
  App().areaData_[0]->flag_ = 2;
  EXPECT_TRUE(s.CheckRandomQuestPossible());
  s.state_ = StageData::STATE_FINDED;
  EXPECT_FALSE(s.CheckRandomQuestPossible());
  StageData elsewhere = Stage(StageRow().Set(0, "4"));  // an area the table lacks
  elsewhere.state_ = StageData::STATE_CLEAR;
  EXPECT_FALSE(elsewhere.CheckRandomQuestPossible());
}

}  // namespace
}  // namespace gametest

// Stage records: the fix-ups of a loaded row, the level and prize rules,
// exploration, bells, state changes and the saved state.

#include <gtest/gtest.h>

#include <set>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::StageData;

// A row of n path cells without events, as a source map text.
std::string PathRow(int n) {
  // Cells are joined with "&" and rows by the caller with "@", so PathRow(2) gives
  // "-1,0,-1&-1,0,-1". In each cell the middle 0 makes it a path cell and the last -1 means no
  // event. Zero or fewer cells give an empty string.
  std::string row;
  for (int i = 0; i < n; ++i) row += (i == 0 ? "" : "&") + std::string("-1,0,-1");
  return row;
}

// The id matters beyond identification: a row whose seed is -1 takes the id as its seed, and the
// id appears in the message of a failed save.
StageData Stage(const RowKit& row, int32_t id = 0) { return StageData(id, row.Line()); }

game::ByteArray Saved(StageData& stage) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  stage.Serialize(os);
  return os->ToByteArray();
}

// Reads the bytes over an existing stage. For a full record the tests first build that stage from
// the same row and call NewGame, because the saved bytes carry the changing state and not the
// source row.
void Load(StageData& stage, const game::ByteArray& bytes) {
  stage.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
}

// A drop row has six fields: item, dice minimum, dice maximum, lock ratio, value and count. A -1
// in the middle four becomes 2, 6, 80 and 0, while given values stay. The count is treated apart:
// 0 and 999 are kept, -1 becomes 20 here, and 1050 and 1100 come out as 10 and 20.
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
  // Three fields instead of six must be refused while the row is being loaded, before any code can
  // index the absent ones.
  EXPECT_THROW(Stage(StageRow().Set(24, "1,2,3")), orvel::IllegalFileException);
  EXPECT_THROW(Stage(StageRow().Drop(1)), orvel::IllegalFileException);
}

TEST(StageData, LoadingMeasuresTheMapAndListsItsEvents) {
  // "@" ends a row and "&" a cell, so this is a grid of two by two. Events 105 and 112 are listed
  // less 100, as 5 and 12, while event 7 is left out of that list.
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
  // Integer division at each step gives 3 + 8 = 11, then 1650 + 1200 = 2850 and 28. The row above
  // adds 2 for a limit of 30; here column 5 halves 28 to 14 and nothing is added.
  EXPECT_EQ(Stage(StageRow().Set(5, "50")).timeLimit_, 14);
  EXPECT_FALSE(Stage(StageRow()).existTown_);
}

TEST(StageData, BellsRaiseTheLevel) {
  StageData s = Stage(StageRow());
  // From the row's level 3, five bells add ten levels, and bells after the fifth add one each: 20
  // bells give 3 + 10 + 15 = 28. The pairs for 5 and 6 sit on either side of that change.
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
  // Passing the stage's own limit ties the lowest expected ratio to the last turn, whatever limit
  // the row works out to.
  EXPECT_EQ(s.GetClearBonusRatio(s.timeLimit_), -75);
}

TEST(StageData, ExplorationCountsSeenPathCells) {
  // Three of the six cells are path cells: (0,0), (1,0) and (1,1). Coordinates are passed as x,
  // then y.
  StageData s = Stage(StageRow().Set(19, "-1,0,-1&-1,0,-1&-1,-1,-1@-1,-1,-1&-1,0,-1&-1,-1,-1"));
  EXPECT_EQ(s.CalcAchieveRatio(), 0);
  ASSERT_TRUE(s.SetVisible(0, 0, StageData::VISIBLE_CELL));
  ASSERT_TRUE(s.SetVisible(2, 0, StageData::VISIBLE_CELL));  // not a path cell
  // The ratio is in ten-thousandths: one seen path cell of three gives 10000 / 3 = 3333. The seen
  // cell (2,0) adds nothing, as it is not a path cell.
  EXPECT_EQ(s.CalcAchieveRatio(), 3333);
  // The grid is three cells wide, so x = 3 is the first column outside it. Cells outside are
  // reported with false and do not throw.
  EXPECT_FALSE(s.SetVisible(3, 0, StageData::VISIBLE_CELL));
  EXPECT_FALSE(s.SetVisible(0, -1, StageData::VISIBLE_CELL));
  // (0,0) has one path neighbour, (1,0) two, (2,0) none besides (1,0).
  EXPECT_EQ(s.GetTreasureRatio(0, 0), 1000);
  EXPECT_EQ(s.GetTreasureRatio(1, 0), 100);
  EXPECT_EQ(s.GetTreasureRatio(1, 1), 1000);
  // Here (0,0) has no path neighbour at all, since the cell beside it is blocked, and its ratio
  // drops to 0 and not to the 1000 of a dead end.
  EXPECT_EQ(Stage(StageRow().Set(19, "-1,0,-1&-1,-1,-1&-1,0,-1")).GetTreasureRatio(0, 0), 0);
  // An empty map has no path cells to divide by, so the ratio has to come out as 0.
  EXPECT_EQ(Stage(StageRow().Set(19, "")).CalcAchieveRatio(), 0);
}

class StageWorld : public GameWorld {
 protected:
  // The item table has three places with a record in place 2 alone, so tests can use item 2 as a
  // known item and larger ids as ones outside the table. The base set-up runs first, before App()
  // is touched.
  void SetUp() override {
    GameWorld::SetUp();
    App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(3);
    App().itemData_[2] = std::make_shared<game::ItemData>();
    App().itemData_[2]->id_ = 2;
    game::DataPack::BeginDeserialize();
  }
  // Reading is begun afresh before the world is torn down, so a test may call Load and end without
  // calling EndDeserialize.
  void TearDown() override {
    game::DataPack::BeginDeserialize();
    GameWorld::TearDown();
  }
};

TEST_F(StageWorld, ABellWithoutAFreeTreasureCellPlacesNothing) {
  // Three treasure cells, three drops still to place: no cell is free.
  StageData s = Stage(StageRow().Set(24, "5,-1,-1,-1,-1,3"));
  s.NewGame();
  // The bell itself is always counted, even when it cannot raise the row's number of drops.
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
  // Ten cells and two drops leave eight cells free, so the bell can add one or two drops. The
  // amount is drawn, hence a range of 3 to 4. Item 5 is outside the item table, which does not
  // matter while drops are merely counted.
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
  // Neither NewGame nor ChangeState may let the script's failure escape, and the state must have
  // changed all the same.
  s.NewGame();
  EXPECT_EQ(s.state_, StageData::STATE_FINDED);
  EXPECT_TRUE(s.new_);
  s.ChangeState(StageData::STATE_CLEAR);
  EXPECT_EQ(s.state_, StageData::STATE_CLEAR);
  EXPECT_TRUE(s.IsAppear());
}

TEST_F(StageWorld, TheSavedStateComesBackByteForByte) {
  // Two rows of four cells and two drop rows, so a mix-up of x with y or of one drop row with the
  // other shows up after loading.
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
  // The options of a drop are its amount, the x and y of its cell, its lock (-1 for none) and a
  // mark that is 1 while it lies on the map. This one is a single item at (3,1), unlocked and not
  // yet picked up.
  drop->SetOption(std::vector<int32_t>{1, 3, 1, -1, 1});
  s.fieldDropItems_.push_back(drop);
  s.SetVisible(3, 1, StageData::VISIBLE_CELL);
  s.SetVisible(1, 0, StageData::VISIBLE_CELL);
  s.SetVisible(2, 0, StageData::VISIBLE_WAY);
  const game::ByteArray bytes = Saved(s);

  StageData back = Stage(StageRow().Set(19, PathRow(4) + "@" + PathRow(4)).Set(24, "5,-1,-1,-1,-1,3&-2,1,4,10,2,1"), 6);
  back.NewGame();
  Load(back, bytes);
  // A loaded drop is tied to its item in two steps, so the item is looked at after this call and
  // not straight after Load.
  game::DataPack::EndDeserialize();
  EXPECT_EQ(back.state_, StageData::STATE_CLEAR);
  EXPECT_EQ(back.highscoreTurn_, 17);
  EXPECT_EQ(back.dropItems_[1][StageData::FDROP_NUM], 5);
  ASSERT_EQ(back.fieldDropItems_.size(), 1u);
  EXPECT_EQ(back.fieldDropItems_[0]->GetItemData(), App().itemData_[2]);
  EXPECT_EQ(back.visibleMapChips_[0][2], StageData::VISIBLE_NONE);  // seen ways are not kept
  EXPECT_EQ(back.visibleMapChips_[1][3], StageData::VISIBLE_CELL);
  // Saving again and comparing the bytes also covers the fields that have no check of their own
  // above, such as the try count and the first prize flag.
  EXPECT_EQ(Saved(back).ToVector(), bytes.ToVector());
}

TEST_F(StageWorld, ADropOfAnItemOutsideTheTableIsDiscardedWhenRead) {
  StageData s = Stage(StageRow());
  s.NewGame();
  auto stale = std::make_shared<game::ItemData>();
  // Id 40 lies beyond the table's three places, so the drop can be written but its item cannot be
  // found again on reading.
  stale->id_ = 40;
  auto drop = std::make_shared<game::DataPack>(stale);
  drop->SetOption(std::vector<int32_t>{1, 0, 0, -1, 1});
  s.fieldDropItems_.push_back(drop);
  const game::ByteArray bytes = Saved(s);
  StageData back = Stage(StageRow());
  back.NewGame();
  Load(back, bytes);
  EXPECT_TRUE(back.fieldDropItems_.empty());
  // The discarded drop must not stay queued either, or the closing call would still have an entry
  // without an item to deal with.
  EXPECT_EQ(game::DataPack::GetPendingCount(), 0);
  EXPECT_NO_THROW(game::DataPack::EndDeserialize());
}

// A damaged save's drop count: -1 would divide by zero when a bell rings and
// a huge count would make the map queue a drop for each.
TEST_F(StageWorld, SavedDropCountsTheGameCannotKeepFailTheLoad) {
  const RowKit row = StageRow().Set(19, PathRow(4)).Set(24, "5,-1,-1,-1,-1,3");
  StageData s = Stage(row);
  s.NewGame();
  const game::ByteArray bytes = Saved(s);
  // After the 22-byte head, three flags and the row count.
  const int32_t at = 22 + 3 + 1 + 4 * StageData::FDROP_NUM;
  const auto with = [&bytes, at](int32_t v) {
    game::ByteArray out(bytes.Length());
    for (int32_t i = 0; i < bytes.Length(); ++i) out[i] = bytes[i];
    // Writes the number with its highest byte first: 259 becomes 0, 0, 1, 3. The cast to unsigned
    // comes before the shift so that negative values move as plain bits, and -1 becomes four bytes
    // of 255.
    for (int32_t k = 0; k < 4; ++k) out[at + k] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (24 - 8 * k));
    return out;
  };
  // Guards the offset: the lowest byte of the count must hold the row's 3. Otherwise the cases
  // below would alter some other field and prove nothing.
  ASSERT_EQ(bytes[at + 3], 3);
  // The most: the map's four cells (more than the row's three) and a byte
  // of placed drops.
  const int32_t most = 4 + 255;
  // The values sit just outside the accepted range of 0 to 259 and at the ends of the integer
  // type, where a check that adds to the count could overflow.
  for (const int32_t v : {-1, INT32_MIN, most + 1, INT32_MAX}) {
    // Each value gets a new stage, so nothing left behind by an earlier load can affect it.
    StageData back = Stage(row);
    back.NewGame();
    try {
      Load(back, with(v));
      ADD_FAILURE() << v << " accepted";
    } catch (const orvel::IllegalFileException& e) {
      // The row's name in the message shows that the count was the reason, as other damage to the
      // bytes may raise the same exception type.
      EXPECT_NE(e.Message().ToUtf8().find("drop row 0"), std::string::npos) << e.Message().ToUtf8();
    }
  }
  for (const int32_t v : {0, most}) {
    StageData back = Stage(row);
    back.NewGame();
    Load(back, with(v));
    EXPECT_EQ(back.dropItems_[0][StageData::FDROP_NUM], v);
    // Ringing a bell on the loaded stage runs the division that a count of -1 would break, at both
    // ends of the accepted range.
    back.UseBell();
    EXPECT_EQ(back.bellUseNum_, 1);
  }
}

TEST_F(StageWorld, AnEmptiedChallengeRecordKeepsOnlyTheCommonPart) {
  StageData s = Stage(StageRow());
  s.NewGame();
  // Losing empties the record, so the save shrinks to the 22-byte head that other records also
  // start with.
  s.ChangeState(StageData::STATE_LOST);
  EXPECT_TRUE(s.chalEmpty_);
  const game::ByteArray bytes = Saved(s);
  EXPECT_EQ(bytes.Length(), 22);
  StageData back;
  // This stage has no row behind it and carries the flag before loading, so the head alone must be
  // enough to restore the state.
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
    // Cells are marked row by row, so the 255 allowed ones fill the first 17 rows of 15 and the
    // other 45 calls return false.
    for (int32_t x = 0; x < 15; ++x) marked += s.SetVisible(x, y, StageData::VISIBLE_CELL) ? 1 : 0;
  }
  EXPECT_EQ(marked, StageData::VISIBLE_CELL_MAX);
  EXPECT_EQ(s.GetVisibleCellCount(), StageData::VISIBLE_CELL_MAX);
  // At the limit a seen cell can still be marked, because the count does not grow.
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
  // The count has to be checked before the first byte goes out, so a refused save leaves no
  // half-written record in the stream.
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
  // A new stage built from the row has the event at (1,0). Loading must therefore clear that cell
  // as well as set (2,0), or the event would exist twice.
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
  // The same stage is saved again with just its area's type changed, so the difference in length
  // is exactly the guerrilla part, 22 bytes here. It also shows that the type is looked up at
  // saving time and not kept from construction.
  EXPECT_EQ(Saved(back).Length(), bytes.Length() - 2 - 4 - 4 - 12);
}

TEST_F(StageWorld, RandomQuestsNeedAClearedStageOfAnAreaThatOffersThem) {
  App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{std::make_shared<game::AreaData>()};
  StageData s = Stage(StageRow());
  s.state_ = StageData::STATE_CLEAR;
  EXPECT_FALSE(s.CheckRandomQuestPossible());
  // The stage was already cleared, so this flag alone turns the answer; the next check takes the
  // cleared state away and keeps the flag.
  App().areaData_[0]->flag_ = 2;
  EXPECT_TRUE(s.CheckRandomQuestPossible());
  s.state_ = StageData::STATE_FINDED;
  EXPECT_FALSE(s.CheckRandomQuestPossible());
  // The area table has one entry, so area 4 must be answered with false and not used as an index.
  StageData elsewhere = Stage(StageRow().Set(0, "4"));  // an area the table lacks
  elsewhere.state_ = StageData::STATE_CLEAR;
  EXPECT_FALSE(elsewhere.CheckRandomQuestPossible());
}


// Treasure drops placed on the field map between sorties.
class StageDrops : public StageWorld {
 protected:
  void SetUp() override {
    StageWorld::SetUp();
    App().save_ = game::AppData::NewGameSave();
    // A fixed seed makes the drawn cells, locks and amounts the same on every run.
    game::Util::Randomize(7);
  }
  // The cells of the drops lying on the map.
  static std::set<std::pair<int32_t, int32_t>> Cells(const StageData& s) {
    // Being a set, it merges drops that share a cell. Its size equals the number of drops only
    // when each one has a cell to itself.
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const auto& drop : s.fieldDropItems_) cells.insert({drop->opt_[1], drop->opt_[2]});
    return cells;
  }
};

TEST_F(StageDrops, DueDropsTakeFreeTreasureCellsAndPickedUpOnesGo) {
  // Four path cells, a row of item 2 with three drops, never locked.
  StageData s = Stage(StageRow().Set(19, PathRow(4)).Set(24, "2,-1,-1,0,-1,3"));
  s.NewGame();
  // UpdateMap places the difference between the row's count and appearDropItems_, the number it
  // has placed so far: 3 - 0 = 3 drops.
  s.UpdateMap();
  ASSERT_EQ(s.fieldDropItems_.size(), 3u);
  EXPECT_EQ(s.appearDropItems_[0], 3);
  EXPECT_EQ(Cells(s).size(), 3u);
  for (const auto& drop : s.fieldDropItems_) {
    EXPECT_EQ(drop->GetItem()->GetData(), App().itemData_[2]);
    EXPECT_EQ(drop->opt_[0], 1);
    EXPECT_EQ(drop->opt_[2], 0);
    EXPECT_EQ(drop->opt_[3], -1);
    EXPECT_EQ(drop->opt_[4], 1);
  }
  // Nothing is due: the map stays as it is.
  s.UpdateMap();
  EXPECT_EQ(s.fieldDropItems_.size(), 3u);
  // One picked up goes at the next update; the row has placed all its drops.
  s.fieldDropItems_[1]->opt_[4] = 0;
  s.UpdateMap();
  EXPECT_EQ(s.fieldDropItems_.size(), 2u);
  // A bell's extra drop lands on a cell no drop holds.
  s.dropItems_[0][StageData::FDROP_NUM] = 4;
  s.UpdateMap();
  EXPECT_EQ(Cells(s).size(), 3u);
}

TEST_F(StageDrops, ADropWithoutAFreeCellStaysPendingAndUnseenCellsComeFirst) {
  StageData s = Stage(StageRow().Set(19, PathRow(4)).Set(24, "2,-1,-1,0,-1,5"));
  s.NewGame();
  s.UpdateMap();
  EXPECT_EQ(s.fieldDropItems_.size(), 4u);
  EXPECT_EQ(s.appearDropItems_[0], 4);  // the fifth waits for a free cell

  // Three of four cells seen: a single drop always goes to the unseen one.
  for (int run = 0; run < 20; ++run) {
    StageData t = Stage(StageRow().Set(19, PathRow(4)).Set(24, "2,-1,-1,0,-1,1"));
    t.NewGame();
    for (int32_t x : {0, 1, 3}) ASSERT_TRUE(t.SetVisible(x, 0, StageData::VISIBLE_CELL));
    t.UpdateMap();
    ASSERT_EQ(t.fieldDropItems_.size(), 1u);
    EXPECT_EQ(t.fieldDropItems_[0]->opt_[1], 2);
  }
  // A stage without a source map places nothing.
  StageData bare = Stage(StageRow().Set(19, "").Set(24, "2,-1,-1,0,-1,1"));
  bare.NewGame();
  bare.UpdateMap();
  EXPECT_TRUE(bare.fieldDropItems_.empty());
}

TEST_F(StageDrops, ARowNamingNoItemPlacesNothingAndARandomRowGivesItsDrawnCount) {
  StageData s = Stage(StageRow().Set(19, PathRow(4)).Set(24, "9,-1,-1,0,-1,1"));
  s.NewGame();
  EXPECT_NO_THROW(s.UpdateMap());
  EXPECT_TRUE(s.fieldDropItems_.empty());
  // A drop that could not be made is not counted as placed.
  EXPECT_EQ(s.appearDropItems_[0], 0);

  // RANDOM_MEDAL2: item 20 five times.
  App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(21);
  App().itemData_[20] = std::make_shared<game::ItemData>();
  App().itemData_[20]->id_ = 20;
  // A negative item in the row names a random table. Both drops come from it, each with an amount
  // of five, which is separate from the row's count of two.
  StageData m = Stage(StageRow().Set(19, PathRow(4)).Set(24, "-15,-1,-1,0,-1,2"));
  m.NewGame();
  m.UpdateMap();
  ASSERT_EQ(m.fieldDropItems_.size(), 2u);
  for (const auto& drop : m.fieldDropItems_) {
    EXPECT_EQ(drop->GetItem()->GetItemId(), 20);
    EXPECT_EQ(drop->opt_[0], 5);
  }
}

TEST_F(StageDrops, LocksFollowTheRowAndTheDrop) {
  auto plain = std::make_shared<game::ItemData>();
  auto rare = std::make_shared<game::ItemData>();
  rare->rare_ = 2;
  const game::DataPack plainPack(std::make_shared<game::Item>(plain));
  const game::DataPack rarePack(std::make_shared<game::Item>(rare));
  struct Case {
    std::vector<int32_t> row;  // item, dice min, dice max, lock ratio, value, num
    const game::DataPack* pack;
    int32_t low, high;
  };
  const Case cases[] = {
      {{2, 2, 6, 0, 0, 1}, &plainPack, -1, -1},   // never locked
      {{2, 3, 6, 100, 0, 1}, &plainPack, 3, 6},   // o 6: 3 + 0..3
      {{2, 0, 6, 100, 0, 1}, &plainPack, 2, 6},   // a minimum below 1 counts as 2
      {{2, 5, 6, 100, 0, 1}, &rarePack, 6, 6},    // rarity raises the minimum to 6
  };
  for (const Case& c : cases) {
    std::set<int32_t> seen;
    // At most five values are possible, so 200 draws practically always reach both ends. The set
    // is sorted, and its first and last elements are the lowest and highest lock drawn.
    for (int i = 0; i < 200; ++i) seen.insert(StageData::DrawDropLock(game::IntArray::From(c.row), *c.pack));
    EXPECT_EQ(*seen.begin(), c.low) << c.row[1] << "," << c.row[3];
    EXPECT_EQ(*seen.rbegin(), c.high) << c.row[1] << "," << c.row[3];
  }
}

TEST_F(StageDrops, ARunningRescueQuestGetsACellNoDropTakes) {
  StageData s = Stage(StageRow().Set(19, PathRow(4)).Set(24, "2,-1,-1,0,-1,3"));
  s.NewGame();
  auto stage = std::make_shared<StageData>(s);
  App().stageData_ = sys::Array<std::shared_ptr<StageData>>{stage};
  auto quest = std::make_shared<game::Quest>();
  quest->questType_ = game::QuestData::QUESTTYPE_RESCUE;
  // The 0 is the stage's place in the table set just above, which is how the quest is matched to
  // the stage being updated.
  quest->questData_ = game::IntArray{0};
  quest->state_ = game::Quest::STATE_ACCEPT;
  App().questList_.push_back(quest);
  stage->UpdateMap();
  ASSERT_NE(quest->rescueX_, -1);
  EXPECT_EQ(quest->rescueY_, 0);
  EXPECT_EQ(stage->fieldDropItems_.size(), 3u);
  // Three drops and the rescue share four cells, so the rescue must hold the one cell left over.
  // The map has a single row, hence y is 0.
  EXPECT_EQ(Cells(*stage).count({quest->rescueX_, 0}), 0u);
  // Every cell is held: a bell places nothing more.
  stage->UseBell();
  EXPECT_EQ(stage->dropItems_[0][StageData::FDROP_NUM], 3);
  App().questList_.clear();
}

TEST_F(StageDrops, RandomTablesGiveOwnedObjectsWithTheirCounts) {
  // A reference to the world's own table, so the assignment below replaces what MakeRandomItem
  // draws from. Places 0, 3 and 20 are filled to serve as money, seed and medal.
  auto& items = App().itemData_;
  items = sys::Array<std::shared_ptr<game::ItemData>>(21);
  for (int32_t id : {0, 3, 20}) {
    items[id] = std::make_shared<game::ItemData>();
    items[id]->id_ = id;
  }
  items[3]->flag_ = game::ItemData::FLAG_SEED;
  // An ordinary item id and the end mark are not random tables, and both give an empty result
  // without an exception.
  EXPECT_FALSE(App().MakeRandomItem(7, 1, -1, false, nullptr));
  EXPECT_FALSE(App().MakeRandomItem(game::ItemData::RANDOM_END, 1, -1, false, nullptr));
  const auto medals = App().MakeRandomItem(game::ItemData::RANDOM_MEDAL2, 3, -1, false, nullptr);
  ASSERT_TRUE(medals);
  EXPECT_EQ(medals->type_, game::DataPack::TYPE_ITEM);
  EXPECT_EQ(medals->GetItem()->GetItemId(), 20);
  // The requested count multiplies the table's own amount: 3 x 5 = 15.
  EXPECT_EQ(medals->opt_[0], 15);
  App().save_->ints[game::AppData::SAVEI_RANK] = 1;
  const auto money = App().MakeRandomItem(game::ItemData::RANDOM_MONEY, 0, -1, false, nullptr);
  ASSERT_TRUE(money);
  EXPECT_EQ(money->GetItem()->GetItemId(), 0);
  EXPECT_EQ(money->opt_[0] % 50, 0);
  EXPECT_GE(money->opt_[0], 1500);  // rank 1: 1500 to 2200
  EXPECT_LE(money->opt_[0], 2200);
  // Only a rare medal record: ten draws give nothing common, then a seed.
  items[20]->rare_ = 1;
  const auto seed = App().MakeRandomItem(game::ItemData::RANDOM_MEDAL2, 2, -1, false, nullptr);
  ASSERT_TRUE(seed);
  EXPECT_EQ(seed->GetItem()->GetItemId(), 3);
  // The substitute seed comes in the requested count of 2, without the medals' factor of five.
  EXPECT_EQ(seed->opt_[0], 2);
  // With the fourth argument true the rare record is allowed, so the same table gives the medal
  // again.
  EXPECT_EQ(App().MakeRandomItem(game::ItemData::RANDOM_MEDAL2, 1, -1, true, nullptr)->GetItem()->GetItemId(), 20);
  items[3]->flag_ = 0;  // without a seed record there is nothing to give
  EXPECT_FALSE(App().MakeRandomItem(game::ItemData::RANDOM_MEDAL2, 1, -1, false, nullptr));
}

}  // namespace
}  // namespace gametest

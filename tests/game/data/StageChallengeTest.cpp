// Challenge stages: the generated stage, its checkpoints and their enemies,
// its creatures, and its whole save record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/sys/Exception.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/Util.h"
#include "game/data/MapEventData.h"
#include "tests/support/game/ChallengeKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using game::IntTable;
using game::MapEventData;
using game::StageData;

// Gives each test an area for challenge stages, the landform areas with their template stages, and
// the creatures that checkpoints draw from. Tests may empty slots or add creatures, since SetUp
// builds these anew.
class ChallengeWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
    area_ = PutChallengeWorld(App());
    PutCheckpointCreatures(App());
  }

  // Challenge stage n on the landform, drawn from a seeded generator.
  std::shared_ptr<StageData> Make(int32_t n, int32_t landform = game::AreaData::LANDFORM_MEADOW) {
    // The seed is the stage number, so a test can make the same stage twice and compare the two.
    game::Util::Randomize(n);
    auto s = std::make_shared<StageData>();
    s->MakeChallenge(n, landform, 0);
    return s;
  }

  // The record as bytes. Several tests compare whole records, which covers the fields they do not
  // name.
  static game::ByteArray SavedChallenge(const StageData& s) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    s.SaveChallenge(os);
    return os->ToByteArray();
  }
  static std::shared_ptr<orvel::ByteArrayInputStream> In(const game::ByteArray& bytes) {
    return std::make_shared<orvel::ByteArrayInputStream>(bytes);
  }

  std::shared_ptr<game::AreaData> area_;
};

// The level starts at 10 and rises by 5 a stage up to stage 10, then by 10: stage 5 is 10 + 25 =
// 35, stage 14 is 60 + 40 = 100. The prize is one of item 643 or 644 in the early cases, and
// otherwise item 20 in a number that grows slowly with the stage.
TEST_F(ChallengeWorld, LevelAndFirstPrizeFollowTheStageNumber) {
  struct Case {
    int32_t stage, level, item, count;
  };
  const Case cases[] = {
      {0, 10, 20, 3},   {1, 15, 643, 1},  {3, 25, 643, 1},  {5, 35, 644, 1},   {10, 60, 20, 5},
      {14, 100, 20, 6}, {16, 120, 20, 6}, {42, 380, 20, 9}, {44, 400, 20, 9},  {80, 760, 20, 11},
      {100, 960, 20, 12},
  };
  for (const Case& c : cases) {
    const auto s = Make(c.stage);
    EXPECT_EQ(s->id_, 100 + c.stage);
    EXPECT_EQ(s->stageNo_, c.stage);
    EXPECT_EQ(s->area_, kChallengeAreaId);
    EXPECT_EQ(s->GetBaseLevel(), c.level) << c.stage;
    // The prize is stored packed. Unpacked, entry 0 is the kind of element, 2 the quality and 3
    // the item's id.
    const auto prize = AppData::UnpackElementsInfo(s->firstPrizeItem_);
    ASSERT_TRUE(prize) << c.stage;
    EXPECT_EQ((*prize)[0], AppData::ELEMENT_ITEM);
    EXPECT_EQ((*prize)[2], 0) << "quality";
    EXPECT_EQ((*prize)[3], c.item) << c.stage;
    EXPECT_EQ(s->firstPrizeItemNum_, c.count) << c.stage;
  }
}

TEST_F(ChallengeWorld, MedalCountsAboveFifteenAreHalvedOutsideTheMiddleStages) {
  // 1000: q 250, t 123, t2 60, t3 28, count 40, halved beyond 15 to 27.
  EXPECT_EQ(Make(1000)->firstPrizeItemNum_, 27);
}

// The name is an empty string while the explanation is null; the two are not the same for the code
// that reads or saves them.
TEST_F(ChallengeWorld, TheFixedValuesOfAGeneratedStage) {
  const auto s = Make(4);
  EXPECT_TRUE(s->IsChallenge());
  EXPECT_EQ(s->name_, orvel::String(u""));
  EXPECT_TRUE(s->explain_.IsNull());
  EXPECT_EQ(s->timeLimitRatio_, 35);
  EXPECT_EQ(s->bossLevelOffset_, -1);
  EXPECT_EQ(s->enemies_.ToVector(), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(s->encount_.ToVector(), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(s->boss_.Length(), 0);
  EXPECT_EQ(s->seed_, 4);
  // No area pair or stage prize takes part: gold and rank points follow from the level through the
  // static rules.
  EXPECT_EQ(s->GetPrizeGold(), StageData::GetPrizeGold(s->GetLevel()));
  EXPECT_EQ(s->GetPrizeRankPoint(), StageData::GetPrizeClearPoint(s->GetLevel()));
  EXPECT_EQ(s->GetStaminaCost(), 0);
  // Three drop rows with LoadNext's defaults: a quarter and two eighths.
  ASSERT_EQ(s->dropItemBase_.Length(), 3);
  const int32_t cells = s->cellsNum_;
  // The share is worked out in hundredths before the division. With 80 cells it is 80 * 100 / 4 *
  // 100 / 10000 = 20, and the next row, at 50, gets 10.
  EXPECT_EQ(s->dropItemBase_[0].ToVector(), (std::vector<int32_t>{-12, 2, 6, 80, 0, cells * 100 / 4 * 100 / 10000}));
  EXPECT_EQ(s->dropItemBase_[1].ToVector(), (std::vector<int32_t>{-3, 2, 6, 80, 0, cells * 100 / 4 * 50 / 10000}));
  EXPECT_EQ(s->dropItemBase_[2][0], -11);
  EXPECT_EQ(s->dropItems_.Length(), 3);  // NewGame ran
}

// Cells are addressed row first, then column. A route value of 0 marks a cell of the path, and
// cellsNum_ must equal the number of those, because the drops and the checkpoints are shared out
// by it.
TEST_F(ChallengeWorld, TheMapIsOddInHeightWithOneStartAndOneGoal) {
  for (int32_t n : {0, 1, 7, 30, 100}) {
    const auto s = Make(n);
    EXPECT_EQ(s->height_ % 2, 1) << n;
    EXPECT_EQ(s->height_, s->mapchips_.Length());
    int32_t path = 0, starts = 0, goals = 0;
    for (const auto& row : s->mapchips_) {
      for (const auto& c : row) {
        ASSERT_EQ(c.Length(), StageData::MC_END);
        if (c[StageData::MC_ROUTE] == 0) ++path;
        // The comparison adds 1 or 0.
        starts += c[StageData::MC_EVENT] == StageData::EVENT_START;
        goals += c[StageData::MC_EVENT] == StageData::EVENT_GOAL;
      }
    }
    EXPECT_EQ(path, s->cellsNum_) << n;
    EXPECT_EQ(starts, 1) << n;
    EXPECT_EQ(goals, 1) << n;
    EXPECT_GT(s->goalDist_, 0) << n;
  }
}

TEST_F(ChallengeWorld, TheSameNumberGivesTheSameStage) {
  // Over the same event table: the checkpoint events take the same ids.
  const auto events = App().mapEventData_;
  const auto a = Make(12, game::AreaData::LANDFORM_SEA);
  // Puts the earlier table back. Otherwise the second stage's events would get ids after those of
  // the first, and the ids are part of the record compared below.
  App().mapEventData_ = events;
  const auto b = Make(12, game::AreaData::LANDFORM_SEA);
  EXPECT_EQ(SavedChallenge(*a).ToVector(), SavedChallenge(*b).ToVector());
}

// A stage on most landforms could take the template's rows as they are, as the desert does here,
// but the base landform stretches them to the height of the map.
TEST_F(ChallengeWorld, TheTemplateLendsItsChipsAndTheBaseFitsThemToTheHeight) {
  const auto s = Make(6, game::AreaData::LANDFORM_DESERT);
  const auto& model = App().stageData_[game::AreaData::LANDFORM_DESERT];
  EXPECT_EQ(s->distribution_[0].ToVector(), model->distribution_[0].ToVector());
  EXPECT_EQ(s->landChips_[0][StageData::CHIPPARAM_LINES].ToVector(), (std::vector<int32_t>{0, 2, 4}));

  const auto base = Make(6, game::AreaData::LANDFORM_BASE);
  const int32_t h = base->height_;
  std::vector<int32_t> ground, scenery;
  // The step between the template's first two rows is carried on: 0, 2 by twos and 0, 3 by threes.
  // For a height of 7 that gives ground rows 0 to 12 and scenery rows 0, 3, 6, 9 and 12.
  for (int32_t r = 0; r < h * 2 - 1; r += 2) ground.push_back(r);
  for (int32_t r = 0; r < h * 2; r += 3) scenery.push_back(r);
  EXPECT_EQ(base->landChips_[0][StageData::CHIPPARAM_LINES].ToVector(), ground);
  // These two rows are moved rather than repeated: the first stays at 1 and the second goes down
  // with the map, to 13 for a height of 7.
  EXPECT_EQ(base->landChips_[1][StageData::CHIPPARAM_LINES].ToVector(), (std::vector<int32_t>{1, 9 + h * 2 - 10}));
  EXPECT_EQ(base->sceneChips_[0][StageData::CHIPPARAM_LINES].ToVector(), scenery);
  // The template keeps its own rows.
  const auto& template8 = App().stageData_[game::AreaData::LANDFORM_BASE];
  // Stretching has to work on a copy, or the next stage made from this template would start from
  // rows already stretched.
  EXPECT_EQ(template8->landChips_[0][StageData::CHIPPARAM_LINES].ToVector(), (std::vector<int32_t>{0, 2, 4}));
  EXPECT_EQ(template8->landChips_[1][StageData::CHIPPARAM_LINES].ToVector(), (std::vector<int32_t>{1, 9}));
}

// The step is taken from the first two rows: 5 to 5 gives 0, and 9 to 4 gives -5. Carrying on with
// either would not reach the bottom of the map, so the first row alone is kept.
TEST_F(ChallengeWorld, ChipRowsThatDoNotStepKeepTheirFirstRow) {
  App().stageData_[game::AreaData::LANDFORM_BASE] = std::make_shared<StageData>(
      game::AreaData::LANDFORM_BASE, StageRow().Set(0, "18").Set(20, "1&2&5,5,5&5").Set(21, "1&2&9,4,0&5").Line());
  const auto base = Make(6, game::AreaData::LANDFORM_BASE);
  EXPECT_EQ(base->landChips_[0][StageData::CHIPPARAM_LINES].ToVector(), (std::vector<int32_t>{5}));
  EXPECT_EQ(base->sceneChips_[0][StageData::CHIPPARAM_LINES].ToVector(), (std::vector<int32_t>{9}));
}

// Without a stage to take the chips from, generation stops with an exception instead of leaving a
// half-made map.
TEST_F(ChallengeWorld, ALandformWithoutATemplateFailsTheStage) {
  App().areaData_[10 + game::AreaData::LANDFORM_NIGHT]->stages_ = IntArray(0);
  auto s = std::make_shared<StageData>();
  EXPECT_THROW(s->MakeChallenge(3, game::AreaData::LANDFORM_NIGHT, 0), sys::InvalidOperationException);
}

// The weight is the habitat in hundredths, 100 giving 10000, scaled by how well the strength suits
// the stage. A weight eased to 0, a strength too high, the hide flag or the medal boss's id keeps
// a creature out. Creature 6 is in the creature table and in the area's own list, and appears
// once, with the area's row.
TEST_F(ChallengeWorld, CreaturesAreWeightedByHabitatAndStrength) {
  auto& app = App();
  PutCreature(app, 1, 1, 0, 100);  // weak: full weight
  PutCreature(app, 2, 1, 0, 50);   // half the habitat
  PutCreature(app, 3, 5, 0, 100);  // strength 5 at stage 0: eased to 0
  PutCreature(app, 4, 6, 0, 100);  // too strong
  PutCreature(app, 5, 1, game::CreatureData::FLAG_HIDE, 100);
  PutCreature(app, game::CreatureData::ID_MEDALBOC, 1, 0, 100);
  PutCreature(app, 6, 1, 0, 100);
  area_->creatures_ = IntTable{IntArray{6, 2, 3, 1, 5000}};
  const auto s = Make(0);
  std::vector<std::vector<int32_t>> rows;
  for (const auto& row : s->GetCreatures()) {
    // Leaves out the checkpoint creatures of the fixture, whose ids start at 303.
    if (row[0] < 300) rows.push_back(row.ToVector());
  }
  EXPECT_EQ(rows, (std::vector<std::vector<int32_t>>{{1, -1, -1, 0, 10000}, {2, -1, -1, 0, 5000}, {6, 2, 3, 1, 5000}}));
}

TEST_F(ChallengeWorld, CheckpointsComeOnePerTwentyCellsWithEventsFromId1000) {
  // A table event in use above 1000: the generated ones follow it.
  auto table = std::make_shared<MapEventData>();
  table->id_ = 1200;
  App().mapEventData_ = sys::Array<std::shared_ptr<MapEventData>>(1201);
  App().mapEventData_[1200] = table;

  const auto s = Make(60);
  ASSERT_GE(s->cellsNum_, 40);
  const int32_t wanted = s->cellsNum_ / 20;
  // Checkpoints must keep a distance from each other, so there may be fewer than one for each
  // twenty cells, but not more.
  ASSERT_GE(s->mapEvents_.Length(), 1);
  EXPECT_LE(s->mapEvents_.Length(), wanted);
  int32_t lastX = -1, k = 0;
  // The ids run on without a gap from the one after the table's last event. They also follow the
  // map from left to right, and the enemy count grows by one with each, from 3.
  for (int32_t id = 1201; id < 1201 + s->mapEvents_.Length(); ++id, ++k) {
    const auto& event = App().mapEventData_[id];
    ASSERT_TRUE(event) << id;
    EXPECT_EQ(event->type_, MapEventData::TYPE_CHECKPOINT);
    EXPECT_TRUE(event->Check(MapEventData::FLAG_FORCE_FIND));
    EXPECT_TRUE(event->Check(MapEventData::FLAG_CHALLENGE));
    EXPECT_EQ(event->enemiesNum_, k + 3);
    EXPECT_EQ(event->itemNum_, 1);
    EXPECT_EQ((*AppData::UnpackElementsInfo(event->item_))[3], 69);
    EXPECT_NE(event->enemyLeader_, -1);
    // Its cell, and the cells in order of x.
    int32_t cellX = -1;
    for (int32_t y = 0; y < s->height_; ++y) {
      for (int32_t x = 0; x < s->width_; ++x) {
        // A map cell names its event by the event's id plus 100.
        if (s->mapchips_[y][x][StageData::MC_EVENT] == id + 100) cellX = x;
      }
    }
    ASSERT_NE(cellX, -1) << id;
    EXPECT_GE(cellX, lastX);
    lastX = cellX;
  }
  EXPECT_EQ(s->mapEventIds_.Length(), s->mapEvents_.Length());
}

// The map is one row built by hand, with each cell on the path. 19 / 20 is 0, so nothing is
// placed. The 45 cells further down allow 45 / 20 = 2, and the distance rule may still cut that to
// one.
TEST_F(ChallengeWorld, AMapUnderTwentyCellsGetsNoCheckpoint) {
  StageData s;
  s.mapchips_ = game::IntTable3(1);
  s.mapchips_[0] = IntTable(19);
  for (int32_t x = 0; x < 19; ++x) s.mapchips_[0][x] = IntArray{-1, 0, -1, -1};
  s.height_ = 1;
  s.width_ = 19;
  s.cellsNum_ = 19;
  s.MakeCheckPoints();
  EXPECT_EQ(s.mapEventIds_.Length(), 0);
  // The same row of 45 cells takes at most two, far apart.
  s.mapchips_[0] = IntTable(45);
  for (int32_t x = 0; x < 45; ++x) s.mapchips_[0][x] = IntArray{-1, 0, -1, -1};
  s.width_ = s.cellsNum_ = 45;
  game::Util::Randomize(3);
  s.MakeCheckPoints();
  ASSERT_GE(s.mapEventIds_.Length(), 1);
  ASSERT_LE(s.mapEventIds_.Length(), 2);
  EXPECT_EQ(s.mapEventIds_[0], 1000);
  if (s.mapEventIds_.Length() == 2) {
    EXPECT_EQ(s.mapEventIds_[1], 1001);
  }
}

// The function works on the grid alone, so no game world is needed. It lowers the weights around a
// chosen cell: 0 close by, then climbing to the full 100 from 21 columns away. That keeps the next
// checkpoint from being drawn near this one.
TEST(StageChallenge, CheckpointWeightsClimbBackFromTheCell) {
  IntTable grid(12);
  for (int32_t i = 0; i < 12; ++i) {
    grid[i] = IntArray(30);
    for (int32_t j = 0; j < 30; ++j) grid[i][j] = 100;
  }
  StageData::SetCheckPointWeight(grid, 0, 0);
  for (int32_t j = 0; j < 7; ++j) EXPECT_EQ(grid[0][j], 0) << j;
  EXPECT_GT(grid[0][18], 0);
  EXPECT_LT(grid[0][18], 100);
  for (int32_t j = 8; j < 21; ++j) EXPECT_LE(grid[0][j - 1], grid[0][j]) << j;
  EXPECT_EQ(grid[0][21], 100);
  EXPECT_EQ(grid[0][29], 100);
  // Rows count double: ten rows down weighs as twenty columns across.
  EXPECT_EQ(grid[10][0], grid[0][20]);
  EXPECT_GT(grid[10][0], grid[0][10]);
  EXPECT_EQ(grid[2][4], 0);
  // A lower weight stays.
  grid[0][25] = 3;
  // A call can lower a weight but not raise it, so the marks of several checkpoints can be laid
  // over one another.
  StageData::SetCheckPointWeight(grid, 0, 0);
  EXPECT_EQ(grid[0][25], 3);
}

// The strengths start at the drawn one and fall by one for each further enemy, with a floor of 4.
// The group is larger the further the draw lies below the top: with a top of 10, a drawn 8 brings
// three enemies, 8, 7 and 6.
TEST_F(ChallengeWorld, CheckpointEnemiesStepDownFromTheDrawnStrength) {
  StageData s = *Make(0);
  struct Case {
    int32_t rankRatio;
    int32_t top;
  };
  for (const Case c : {Case{0, 4}, Case{1000, 10}}) {
    for (int32_t seed = 0; seed < 40; ++seed) {
      game::Util::Randomize(seed);
      IntTable enemy;
      int32_t leader = -2;
      s.MakeCheckPointEnemy(c.rankRatio, enemy, leader);
      ASSERT_EQ(enemy.Length(), 4);
      std::vector<int32_t> strengths;
      // The order in which the rows are filled. Row 2 comes first and holds the leader; rows not
      // reached keep -1.
      for (int32_t row : {2, 0, 3, 1}) {
        EXPECT_EQ(enemy[row][1], -1);
        if (enemy[row][0] != -1) strengths.push_back(App().creatureData_[enemy[row][0]]->strength_);
      }
      ASSERT_FALSE(strengths.empty());
      EXPECT_EQ(leader, enemy[2][0]);
      // s, s - 1 ... (not below 4), the group as long as top - s + 1.
      const int32_t drawn = strengths[0];
      EXPECT_EQ(static_cast<int32_t>(strengths.size()), c.top - drawn + 1) << c.rankRatio;
      for (size_t k = 1; k < strengths.size(); ++k) {
        EXPECT_EQ(strengths[k], std::max(drawn - static_cast<int32_t>(k), 4)) << c.rankRatio;
      }
    }
  }
}

// The three added creatures have strength 4, so strength does not rule them out. Each fails on one
// other point: the hide flag, the missing quest flag, or a habitat of 0.
TEST_F(ChallengeWorld, CheckpointEnemiesSkipHiddenAndUnflaggedCreatures) {
  StageData s = *Make(0);
  PutCreature(App(), 400, 4, game::CreatureData::FLAG_RANDOM_QUEST | game::CreatureData::FLAG_HIDE);
  PutCreature(App(), 401, 4, 0);
  PutCreature(App(), 402, 4, game::CreatureData::FLAG_RANDOM_QUEST, 0);  // not on this landform
  for (int32_t seed = 0; seed < 30; ++seed) {
    game::Util::Randomize(seed);
    IntTable enemy;
    int32_t leader = -1;
    s.MakeCheckPointEnemy(0, enemy, leader);
    for (const auto& row : enemy) EXPECT_TRUE(row[0] == -1 || row[0] == 303 || row[0] == 304) << row[0];
  }
}

TEST_F(ChallengeWorld, CheckpointEnemiesThatCannotBeDrawnFailTheStage) {
  StageData s = *Make(0);
  App().creatureData_[304] = nullptr;  // no strength 4
  IntTable enemy;
  int32_t leader = -1;
  EXPECT_THROW(s.MakeCheckPointEnemy(0, enemy, leader), sys::InvalidOperationException);
  // Without any checkpoint creature a whole stage fails, and leaves no
  // event behind.
  for (int32_t id = 303; id <= 310; ++id) App().creatureData_[id] = nullptr;
  App().mapEventData_ = sys::Array<std::shared_ptr<MapEventData>>(0);
  auto failed = std::make_shared<StageData>();
  game::Util::Randomize(60);
  // The events are created before their enemies are drawn, so a draw that fails has to take them
  // out again. The table stays longer, but its slots are null.
  EXPECT_THROW(failed->MakeChallenge(60, 0, 0), sys::InvalidOperationException);
  ASSERT_GT(App().mapEventData_.Length(), 1000);  // one was made before the draw failed
  for (int32_t i = 0; i < App().mapEventData_.Length(); ++i) EXPECT_FALSE(App().mapEventData_[i]) << i;
}

// The new stage must be complete before the area changes anything about the ones it has. After the
// failure stage 0 is still found and still has its contents, and the area lists two stages.
TEST_F(ChallengeWorld, AStageThatFailsLosesNoEarlierStage) {
  area_->NewGame();
  for (int32_t n = 0; n < 2; ++n) area_->MakeChallengeStage(n);
  for (int32_t id = 303; id <= 310; ++id) App().creatureData_[id] = nullptr;
  EXPECT_THROW(area_->MakeChallengeStage(60), sys::InvalidOperationException);
  EXPECT_EQ(App().stageData_[100]->state_, StageData::STATE_FINDED);
  EXPECT_FALSE(App().stageData_[100]->chalEmpty_);
  EXPECT_EQ(area_->stages_.Length(), 2);
}

TEST_F(ChallengeWorld, TheChallengeRecordComesBackByteForByte) {
  const auto s = Make(9, game::AreaData::LANDFORM_FOREST);
  // Creature 258 is put in to show that loading drops the medal boss.
  s->chalCreatures_ = IntTable{IntArray{7, -1, -1, 0, 100}, IntArray{258, -1, -1, 0, 100}};
  const game::ByteArray bytes = SavedChallenge(*s);
  StageData back;
  back.LoadChallenge(In(bytes));
  EXPECT_EQ(back.id_, 109);
  EXPECT_EQ(back.chalLandform_, game::AreaData::LANDFORM_FOREST);
  ASSERT_EQ(back.chalCreatures_.Length(), 1);  // the medal boss is dropped
  EXPECT_EQ(back.chalCreatures_[0][0], 7);
  EXPECT_EQ(back.width_, s->width_);
  EXPECT_EQ(back.timeLimit_, s->timeLimit_);
  EXPECT_EQ(back.mapEventIds_.ToVector(), s->mapEventIds_.ToVector());
  // The loaded stage lacks the medal boss, so it is taken out of the source as well before the two
  // records are compared.
  s->chalCreatures_ = IntTable{IntArray{7, -1, -1, 0, 100}};
  EXPECT_EQ(SavedChallenge(back).ToVector(), SavedChallenge(*s).ToVector());
}

TEST_F(ChallengeWorld, ALostStageIsEmptiedWithItsEvents) {
  const auto s = Make(40);
  ASSERT_GE(s->mapEvents_.Length(), 1);
  // Losing a stage empties it and its events together; the flag then cuts the saved record down to
  // the stage's identity.
  s->ChangeState(StageData::STATE_LOST);
  EXPECT_TRUE(s->chalEmpty_);
  for (const auto& event : s->mapEvents_) EXPECT_TRUE(event->chalEmpty_);
  const game::ByteArray bytes = SavedChallenge(*s);
  // id, number, area, the empty name, level, landform, the flag.
  auto name = std::make_shared<orvel::ByteArrayOutputStream>();
  orvel::StreamUtil::WriteString(name, orvel::String(u""));
  // The length of the empty name is measured by writing one, so the sum does not depend on how
  // strings are stored.
  EXPECT_EQ(bytes.Length(), 4 * 3 + name->ToByteArray().Length() + 4 * 2 + 1);
  StageData back;
  back.LoadChallenge(In(bytes));
  EXPECT_TRUE(back.chalEmpty_);
  EXPECT_EQ(back.width_, 0);  // LoadNext left it alone
  // The level is part of the short record, so an emptied stage still knows it: 60 + 30 * 10 = 360.
  EXPECT_EQ(back.GetBaseLevel(), 360);
}

TEST_F(ChallengeWorld, DamagedChallengeRecordsAreRefused) {
  const game::ByteArray bytes = SavedChallenge(*Make(2));
  // Cut short at a few places.
  for (int32_t cut : {0, 3, 20, bytes.Length() / 2, bytes.Length() - 1}) {
    game::ByteArray part(cut);
    for (int32_t i = 0; i < cut; ++i) part[i] = bytes[i];
    StageData back;
    EXPECT_THROW(back.LoadChallenge(In(part)), orvel::IllegalFileException) << cut;
  }
  // An id that does not match its number.
  game::ByteArray wrongId = bytes.Clone();
  // Byte 3 is the low byte of the id, which is stored high byte first. The id then reads 7, where
  // stage number 2 calls for 102.
  wrongId[3] = 7;
  StageData a;
  EXPECT_THROW(a.LoadChallenge(In(wrongId)), orvel::IllegalFileException);
  // A creature count far beyond the bytes; it follows the identity, which
  // is as long as an emptied record.
  const auto lost = Make(2);
  lost->ChangeState(StageData::STATE_LOST);
  const int32_t at = SavedChallenge(*lost).Length();
  game::ByteArray huge = bytes.Clone();
  // Setting the high byte makes the count more than two billion. It has to be checked against the
  // bytes that are left before any room is made for it.
  huge[at] = 0x7F;
  StageData b;
  EXPECT_THROW(b.LoadChallenge(In(huge)), orvel::IllegalFileException);
}

TEST_F(ChallengeWorld, CountsBeyondTheMapAreRefused) {
  const auto stage = Make(2);
  const game::ByteArray bytes = SavedChallenge(*stage);
  // The record ends with the cell count, the goal's distance and the flag.
  const int32_t cells = bytes.Length() - 12;
  const int32_t goal = bytes.Length() - 8;
  // Writes a number over four bytes of a copy, high byte first as the record has it. The cast to
  // unsigned keeps the shift free of the sign.
  auto with = [&](int32_t at, int32_t v) {
    game::ByteArray b = bytes.Clone();
    for (int32_t i = 0; i < 4; ++i) b[at + i] = static_cast<int8_t>(static_cast<uint32_t>(v) >> (24 - 8 * i));
    return b;
  };
  for (const auto& [at, v] : {std::pair{cells, -5}, std::pair{cells, 30000000}, std::pair{goal, -1},
                              std::pair{goal, INT32_MAX}}) {
    StageData back;
    EXPECT_THROW(back.LoadChallenge(In(with(at, v))), orvel::IllegalFileException) << at << " " << v;
  }
  StageData same;
  // Writing the true count to the same place loads without trouble, which shows that the offset is
  // right and that the refusals above come from the values.
  same.LoadChallenge(In(with(cells, stage->cellsNum_)));
  EXPECT_EQ(same.cellsNum_, stage->cellsNum_);
  // A drop count below "a quarter of the cells" (-1) comes from no stage.
  ASSERT_GE(stage->dropItemBase_.Length(), 1);
  // -1 is the lowest count with a meaning, so -2 is the first one to refuse.
  stage->dropItemBase_[0][StageData::FDROP_NUM] = -2;
  StageData back;
  EXPECT_THROW(back.LoadChallenge(In(SavedChallenge(*stage))), orvel::IllegalFileException);
}

// Finding the area makes its first challenge stage, number 0. The stage goes into the table at its
// id, 100, already found, and the area lists it.
TEST_F(ChallengeWorld, TheAreaPutsItsStagesInTheTable) {
  area_->NewGame();
  area_->Find();
  ASSERT_EQ(area_->stages_.Length(), 1);
  const auto stage = App().stageData_[100];
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->GetLevel(), 10);
  EXPECT_EQ(stage->state_, StageData::STATE_FINDED);
  EXPECT_EQ(stage->GetLandform(), stage->chalLandform_);
}

}  // namespace
}  // namespace gametest

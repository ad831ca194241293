// A field's enemies: the creatures drawn for random groups within their
// limits, the sky and ground encounters, the groups of boss, battle and
// enemy cells with their formations, leaders and levels, and the creature
// kinds a field can show.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <iterator>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/PotentValue.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"
#include "game/model/ShapeData.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/FighterKit.h"
#include "tools/democontent/GameData.h"

namespace gametest {
namespace {

using game::AreaData;
using game::CreatureData;
using game::Field;
using game::FieldChip;
using game::FieldGroup;
using game::FieldUnit;
using game::IntArray;
using game::IntTable;
using Ids = std::vector<int32_t>;

constexpr int32_t KINDS = 6;
constexpr int32_t LAND = FieldUnit::AREA_LAND;
constexpr int32_t MARINE = FieldUnit::AREA_MARINE;
constexpr int32_t SKY = FieldUnit::AREA_SKY;
// Row columns: id, most in one drawing, most on the field, rare, weight.
constexpr int32_t NO_LIMIT = -1;

class EnemyGroups : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    Fresh();
  }
  void TearDown() override {
    App().field_ = nullptr;
    UnitWorld::TearDown();
  }
  // A new area, stage, creature table and field: kinds 0 to KINDS - 1, of
  // the same size, native to the land; the stage's groups of 3.
  void Fresh() {
    area_ = std::make_shared<AreaData>();
    stage_ = std::make_shared<game::StageData>();
    area_->id_ = 0;
    area_->baseLandform_ = AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    stage_->enemies_ = IntArray{3, 3};
    stage_->encount_ = IntArray{0};
    stage_->expandMap_ = game::IntTable3(0);
    App().areaData_ = sys::Array<std::shared_ptr<AreaData>>{area_};
    App().creatureData_ = sys::Array<std::shared_ptr<CreatureData>>(KINDS);
    App().creatureShape_ = sys::Array<game::ShapeDataPtr>(100 + KINDS);
    for (int32_t i = 0; i < KINDS; ++i) {
      auto creature = std::make_shared<CreatureData>();
      creature->id_ = i;
      creature->seb_ = i;
      creature->name_ = orvel::String(u"Beast");
      creature->status_ = IntArray(CreatureData::STATUS_END);
      for (int32_t s = 0; s < CreatureData::STATUS_END; ++s) creature->status_[s] = 6;
      creature->status_[CreatureData::STATUS_STEALTH] = 0;
      App().creatureData_[i] = creature;
      Size(i, 10, 10);
    }
    field_ = std::make_shared<Field>();
    App().field_ = field_;
  }

  CreatureData& Kind(int32_t id) { return *App().creatureData_[id]; }
  // A creature native to one area that also lives in every other.
  void Anywhere(int32_t id, int32_t base) {
    Kind(id).baseArea_ = base;
    Kind(id).shadowImage_ = 0;
  }
  // The render rectangle of the creature's flight pose.
  void Size(int32_t id, int32_t w, int32_t h) {
    auto shape = std::make_shared<game::ShapeData>();
    auto pose = std::make_shared<game::ShapePattern>();
    pose->type_ = game::ShapePattern::TYPE_FLIGHT;
    *pose->renderRect_ = {-w / 2, -h, w, h};
    shape->patterns_[game::ShapePattern::TYPE_FLIGHT] = pose;
    App().creatureShape_[Kind(id).GetShapeIndex()] = shape;
  }

  // The stage's creature table, rows {id, most in a drawing, most on the
  // field, rare, weight}, and the field built on the stage's map.
  void Build(const std::vector<std::vector<int32_t>>& rows) {
    area_->creatures_ = IntTable(static_cast<int32_t>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
      IntArray row(static_cast<int32_t>(rows[r].size()));
      for (size_t c = 0; c < rows[r].size(); ++c) row[static_cast<int32_t>(c)] = rows[r][c];
      area_->creatures_[static_cast<int32_t>(r)] = row;
    }
    field_->Init(area_, stage_);
  }

  // A map of one row of cells with the given events.
  void Map(const std::vector<int32_t>& events) {
    stage_->expandMap_ = game::IntTable3(1);
    stage_->expandMap_[0] = IntTable(static_cast<int32_t>(events.size()));
    for (size_t i = 0; i < events.size(); ++i) {
      stage_->expandMap_[0][static_cast<int32_t>(i)] = IntArray{0, 2, events[i], -1};
    }
  }

  std::shared_ptr<FieldChip> Cell(int32_t event) {
    auto chip = std::make_shared<FieldChip>(0, 0);
    chip->field_ = field_;
    chip->eventId_ = event;
    return chip;
  }

  // The squad's group with one unit that raises random groups by `increase`.
  void Squad(int32_t increase) {
    auto group = std::make_shared<FieldGroup>();
    group->Init(field_, nullptr, FieldGroup::TYPE_MY);
    auto fighter = std::make_shared<game::Fighter>();
    fighter->enchantPotence_ = game::SkillData::CreatePotentValues();
    fighter->enchantPotence_[game::SkillData::CMDID_ENEMY_INCREASE]->SetNumber(increase);
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_MEMBER, fighter);
    group->SetFrontUnit(unit, 0);
    field_->myGroup_ = group;
  }

  static Ids Drawn(const Ids& ids) {
    Ids out;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(out), [](int32_t id) { return id != -1; });
    return out;
  }
  static int32_t Count(const Ids& ids, int32_t id) {
    return static_cast<int32_t>(std::count(ids.begin(), ids.end(), id));
  }
  // The creature ids of the group's front slots, -1 for an empty one.
  static Ids Front(const FieldGroup& group) {
    Ids out;
    for (const auto& unit : group.units_) out.push_back(unit ? unit->fighter_->creature_->id_ : -1);
    return out;
  }
  static Ids Rear(const FieldGroup& group) {
    Ids out;
    for (const auto& unit : group.rear_) out.push_back(unit->fighter_->creature_->id_);
    return out;
  }

  std::shared_ptr<AreaData> area_;
  std::shared_ptr<game::StageData> stage_;
  std::shared_ptr<Field> field_;
};

// A random group has e[0] creatures at the first encounter, e[1] from
// encounter L on, and e[2] (else e[1]) for a boss, plus the squad's enemy
// increase; the list is padded with -1 to 8 entries.
TEST_F(EnemyGroups, ARandomGroupsSizeRunsFromTheFirstNumberToTheSecondPlusTheIncrease) {
  stage_->encount_ = IntArray{0, 0, 0, 0};  // L = 3
  Build({{0, NO_LIMIT, NO_LIMIT, 0, 10}});
  const struct {
    IntArray enemies;
    int32_t encounters;
    bool boss;
    int32_t increase;
    size_t want;
  } cases[] = {
      {{2, 5}, 0, false, 0, 2},    {{2, 5}, 1, false, 0, 3}, {{2, 5}, 2, false, 0, 4}, {{2, 5}, 3, false, 0, 5},
      {{2, 5}, 9, false, 0, 5},    {{2, 5}, 0, false, 2, 4}, {{2, 5}, 3, false, 1, 6}, {{2, 5, 7}, 0, true, 0, 7},
      {{2, 5}, 0, true, 0, 5},     {{2, 5, 7}, 0, true, 2, 9}, {{9, 10}, 3, false, 0, 10},
  };
  for (const auto& c : cases) {
    stage_->enemies_ = c.enemies;
    field_->randomEncount_ = c.encounters;
    field_->myGroup_ = nullptr;
    if (c.increase > 0) Squad(c.increase);
    field_->encountArea_ = false;
    const auto got = field_->MakeRandomEnemies(c.boss);
    EXPECT_EQ(Drawn(got.ids).size(), c.want) << c.encounters << " " << c.boss << " +" << c.increase;
    EXPECT_EQ(got.ids.size(), std::max<size_t>(8, c.want)) << "padded to 8 entries";
    EXPECT_EQ(got.ids[0], 0);
    EXPECT_EQ(got.area, LAND);
  }
}

// Column 1 keeps a kind to that many in one drawing, column 2 to that
// many on the field; a drawing that runs out after drawing creatures ends
// there instead of drawing again past the limits it reached.
TEST_F(EnemyGroups, ColumnOneLimitsADrawingAndColumnTwoTheField) {
  const struct {
    const char* what;
    std::vector<std::vector<int32_t>> rows;
    int32_t before;  // kind 0 already on the field
    int32_t num;
    Ids want;
    int32_t onField;  // kind 0 afterwards
  } cases[] = {
      {"one per drawing", {{0, 1, NO_LIMIT, 0, 10}}, 0, 4, {0}, 1},
      {"two per drawing", {{0, 2, NO_LIMIT, 0, 10}}, 5, 4, {0, 0}, 7},
      {"three on the field", {{0, NO_LIMIT, 3, 0, 10}}, 0, 5, {0, 0, 0}, 3},
      {"the field's third", {{0, NO_LIMIT, 3, 0, 10}}, 2, 5, {0}, 3},
      {"the field is full", {{0, NO_LIMIT, 3, 0, 10}}, 3, 5, {}, 3},
      {"none per drawing", {{0, 0, NO_LIMIT, 0, 10}}, 0, 2, {}, 0},
  };
  for (const auto& c : cases) {
    Build(c.rows);
    field_->creatureNum_[0] = c.before;
    EXPECT_EQ(field_->MakeRandomEnemies(LAND, c.num), c.want) << c.what;
    EXPECT_EQ(field_->creatureNum_[0], c.onField) << c.what;
  }
  // Beside an unlimited kind, the kind of column 1 = 1 comes once at most.
  Build({{0, 1, NO_LIMIT, 0, 10}, {1, NO_LIMIT, NO_LIMIT, 0, 10}});
  for (int32_t seed = 0; seed < 30; ++seed) {
    game::Util::Randomize(seed);
    const auto ids = field_->MakeRandomEnemies(LAND, 4);
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_LE(Count(ids, 0), 1) << seed;
  }
  EXPECT_EQ(field_->creatureNum_[0] + field_->creatureNum_[1], 120) << "every drawn creature counts on the field";
}

// The first creature of a drawing must be native to the area; later ones
// only need to live there; when no native one is left, one more attempt
// drops the condition. Excluded, locked and unfit creatures never come.
TEST_F(EnemyGroups, TheFirstCreatureIsNativeToTheArea) {
  Anywhere(0, SKY);  // a flyer that comes down to the ground
  Build({{0, NO_LIMIT, NO_LIMIT, 0, 100000}, {1, 1, NO_LIMIT, 0, 1}});
  for (int32_t seed = 0; seed < 20; ++seed) {
    game::Util::Randomize(seed);
    EXPECT_EQ(field_->MakeRandomEnemies(LAND, 1), (Ids{1})) << seed;
    EXPECT_EQ(field_->MakeRandomEnemies(LAND, 3), (Ids{1, 0, 0})) << seed;
  }
  Build({{0, NO_LIMIT, NO_LIMIT, 0, 10}});
  EXPECT_EQ(field_->MakeRandomEnemies(LAND, 2), (Ids{0, 0})) << "a second attempt without the native rule";
  EXPECT_EQ(field_->creatureNum_[0], 2);

  const struct {
    const char* what;
    void (*edit)(CreatureData&);
    int32_t exclude;
  } refused[] = {
      {"excluded", [](CreatureData&) {}, 2},
      {"locked out of random groups", [](CreatureData& c) { c.lockRandomAppear_ = true; }, -1},
      {"a sea creature on land", [](CreatureData& c) { c.baseArea_ = MARINE; }, -1},
  };
  for (const auto& c : refused) {
    Fresh();
    c.edit(Kind(2));
    Build({{2, NO_LIMIT, NO_LIMIT, 0, 10}, {-1, NO_LIMIT, NO_LIMIT, 0, 10}, {9, NO_LIMIT, NO_LIMIT, 0, 10}});
    EXPECT_TRUE(field_->MakeRandomEnemies(LAND, 3, c.exclude).empty()) << c.what;
    EXPECT_EQ(field_->creatureNum_[2], 0) << c.what;
  }
}

// The ids come back largest first by the flight pose's render rectangle;
// equal sizes keep the order they were drawn in (here: the native kind 0
// first, then kind 1).
TEST_F(EnemyGroups, TheLargestCreatureComesFirst) {
  const struct {
    std::array<int32_t, 2> width;
    Ids want;
  } cases[] = {{{10, 10}, {0, 1}}, {{10, 20}, {1, 0}}, {{30, 20}, {0, 1}}, {{0, 1}, {1, 0}}};
  for (const auto& c : cases) {
    Fresh();
    Anywhere(1, SKY);
    Size(0, c.width[0], 10);
    Size(1, c.width[1], 10);
    Build({{0, 1, NO_LIMIT, 0, 10}, {1, 1, NO_LIMIT, 0, 10}});
    EXPECT_EQ(field_->MakeRandomEnemies(LAND, 2), c.want) << c.width[0] << " " << c.width[1];
  }
  // A creature without a shape counts as size 0.
  Fresh();
  Anywhere(1, SKY);
  App().creatureShape_[Kind(0).GetShapeIndex()] = nullptr;
  Build({{0, 1, NO_LIMIT, 0, 10}, {1, 1, NO_LIMIT, 0, 10}});
  EXPECT_EQ(field_->MakeRandomEnemies(LAND, 2), (Ids{1, 0}));
}

// A random group is drawn for the sky or the ground as encountArea_ says,
// which flips each time; when the first area cannot give the full number,
// its draws are undone and the other area's drawing is taken, however
// short.
TEST_F(EnemyGroups, AShortDrawingIsRepeatedOnceForTheOtherArea) {
  const struct {
    const char* what;
    int32_t landform;
    bool skyFirst;
    int32_t groundMost, skyMost;
    Ids want;
    int32_t area;
  } cases[] = {
      {"the ground gives all", AreaData::LANDFORM_MEADOW, false, NO_LIMIT, NO_LIMIT, {0, 0, 0}, LAND},
      {"the sky gives all", AreaData::LANDFORM_MEADOW, true, NO_LIMIT, NO_LIMIT, {1, 1, 1}, SKY},
      {"a short ground, the sky", AreaData::LANDFORM_MEADOW, false, 1, NO_LIMIT, {1, 1, 1}, SKY},
      {"a short sky, the ground", AreaData::LANDFORM_MEADOW, true, NO_LIMIT, 2, {0, 0, 0}, LAND},
      {"both short, the second kept", AreaData::LANDFORM_MEADOW, false, 1, 2, {1, 1}, SKY},
      {"the sea's ground", AreaData::LANDFORM_SEA, false, NO_LIMIT, NO_LIMIT, {2, 2, 2}, MARINE},
  };
  for (const auto& c : cases) {
    Fresh();
    area_->baseLandform_ = c.landform;
    Kind(1).baseArea_ = SKY;
    Kind(2).baseArea_ = MARINE;
    Build({{0, NO_LIMIT, c.groundMost, 0, 10}, {1, NO_LIMIT, c.skyMost, 0, 10}, {2, NO_LIMIT, NO_LIMIT, 0, 10}});
    field_->encountArea_ = c.skyFirst;
    const auto got = field_->MakeRandomEnemies(false);
    EXPECT_EQ(Drawn(got.ids), c.want) << c.what;
    EXPECT_EQ(got.area, c.area) << c.what;
    EXPECT_EQ(field_->encountArea_, !c.skyFirst) << c.what << ": the next group is drawn for the other area";
    // Only the kept drawing counts on the field.
    for (int32_t id = 0; id < 3; ++id) EXPECT_EQ(field_->creatureNum_[id], Count(c.want, id)) << c.what << " " << id;
  }
}

// A rare row rolls (in 1/10000) before the first normal draw; a rolled
// rare creature joins again at every later pass of the drawing.
TEST_F(EnemyGroups, ARolledRareCreatureJoinsEveryPass) {
  const struct {
    int32_t chance;
    int32_t num;
    int32_t rare;
  } cases[] = {{10000, 3, 2}, {10000, 4, 2}, {10000, 1, 1}, {0, 3, 0}};
  for (const auto& c : cases) {
    Build({{0, NO_LIMIT, NO_LIMIT, 0, 10}, {1, 1, 1, 1, c.chance}});
    const auto ids = field_->MakeRandomEnemies(LAND, c.num);
    EXPECT_EQ(ids.size(), static_cast<size_t>(c.num)) << c.chance << " " << c.num;
    EXPECT_EQ(Count(ids, 1), c.rare) << c.chance << " " << c.num;
    EXPECT_EQ(field_->creatureNum_[1], c.rare);
    if (c.rare > 0) {
      EXPECT_EQ(ids[0], 1) << "drawn first, equal in size";
    }
  }
}

// Weights below 0 can leave the weighted draw past every row: the drawing
// then ends with what it has instead of reading a row before the first.
TEST_F(EnemyGroups, NegativeWeightsEndTheDrawing) {
  // Kind 1's normal weight -5 stands in both its rows, the rare one too,
  // while only the normal row lowers the total (15): draws of 10 to 14 fall
  // past the rows.
  Build({{1, NO_LIMIT, NO_LIMIT, 0, -5}, {1, NO_LIMIT, NO_LIMIT, 1, 0}, {0, NO_LIMIT, NO_LIMIT, 0, 20}});
  ASSERT_EQ(field_->creatureRatio_[1], -5);
  bool cut = false;
  for (int32_t seed = 0; seed < 40; ++seed) {
    game::Util::Randomize(seed);
    Ids ids;
    ASSERT_NO_THROW(ids = field_->MakeRandomEnemies(LAND, 3)) << seed;
    EXPECT_EQ(Count(ids, 0), static_cast<int32_t>(ids.size())) << seed;
    cut = cut || ids.size() < 3;
  }
  EXPECT_TRUE(cut) << "some drawing fell past the rows";
}

// A boss cell fields the stage's boss formation: rows 0 to 3 in the front
// slots (an empty row leaves its slot empty), later rows in the rear, each
// at the stage level plus its addition; the leader's kind gains the bonus
// (-1 gives 2) with full status; the formation counts on the field; the
// area is the first non-sky creature's.
TEST_F(EnemyGroups, ABossFormationFillsTheFrontThenTheRear) {
  Kind(0).baseArea_ = SKY;
  Kind(2).baseArea_ = MARINE;
  stage_->boss_ = IntTable{IntArray{0, 0}, IntArray{-1, -1}, IntArray{2, 3}, IntArray{1, -1}, IntArray{3, 1},
                           IntArray{1}};
  stage_->bossLeader_ = 1;
  stage_->bossLevelOffset_ = -1;
  Build({});
  const int32_t level = field_->GetLevel();
  const auto cell = Cell(FieldChip::EVENT_BOSS);
  const auto group = field_->MakeEnemyGroup(cell);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->type_, FieldGroup::TYPE_ENEMY);
  EXPECT_EQ(group->chip_, cell);
  EXPECT_TRUE(group->IsBoss());
  EXPECT_EQ(Front(*group), (Ids{0, -1, 2, 1}));
  EXPECT_EQ(Rear(*group), (Ids{3, 1}));
  EXPECT_EQ(group->area_, MARINE);
  ASSERT_TRUE(group->leader_.lock());
  EXPECT_EQ(group->leader_.lock(), group->units_[3]) << "the first unit of the leader's kind";
  const struct {
    std::shared_ptr<FieldUnit> unit;
    int32_t level;
  } levels[] = {{group->units_[0], level}, {group->units_[2], level + 3}, {group->units_[3], level + 2},
                {group->rear_[0], level + 1}, {group->rear_[1], level + 2}};
  for (const auto& c : levels) {
    const auto& fighter = *c.unit->fighter_;
    EXPECT_EQ(fighter.level_, c.level) << fighter.creature_->id_;
    EXPECT_EQ(c.unit->token_->level_, c.level) << fighter.creature_->id_;
    EXPECT_EQ(fighter.area_, MARINE);
    const auto fresh = Field::MakeEnemyUnit(fighter.creature_, c.level, MARINE);
    EXPECT_EQ(fighter.statusMax_, fresh->fighter_->statusMax_) << "the status of the level";
    EXPECT_EQ(fighter.status_, fighter.statusMax_) << "filled up";
  }
  EXPECT_EQ(field_->creatureNum_, (Ids{1, 2, 1, 1, 0, 0}));
  EXPECT_EQ(field_->allUnitList_.size(), 5u) << "the field holds every unit of the group";
  EXPECT_EQ(group->unitList_.size(), 5u);
}

// Where the formation comes from, its level, its leader bonus and the
// battle scripts it carries, by the cell's event.
TEST_F(EnemyGroups, TheCellsEventChoosesTheFormation) {
  const int32_t mapEventId = 3;
  struct Case {
    const char* what;
    bool quest;
    int32_t event;
    int32_t enemyLevelOffset;
    int32_t bonus;
    int32_t want;  // the leader's level over the field's
    bool scriptQuest, scriptEvent;
  };
  const Case cases[] = {
      {"the stage's boss", false, FieldChip::EVENT_BOSS, 0, 4, 4, false, false},
      {"the stage's boss, bonus -1", false, FieldChip::EVENT_BOSS, 0, -1, 2, false, false},
      {"the quest's boss", true, FieldChip::EVENT_BOSS, 0, 5, 5, true, false},
      {"a map-event battle", false, FieldChip::MAP_EVENT_BASE + mapEventId, 4, 1, 4 + 1, false, true},
      {"a map-event battle, bonus -1", false, FieldChip::MAP_EVENT_BASE + mapEventId, 0, -1, 2, false, true},
      {"a map-event battle, a lower offset", true, FieldChip::MAP_EVENT_BASE + mapEventId, -3, 0, 0, false, true},
  };
  for (const auto& c : cases) {
    Fresh();
    stage_->bellUseNum_ = 0;
    stage_->boss_ = IntTable{IntArray{1, 0}};
    stage_->bossLeader_ = 1;
    stage_->bossLevelOffset_ = c.bonus;
    std::shared_ptr<game::Quest> quest;
    if (c.quest) {
      quest = std::make_shared<game::Quest>();
      quest->data_ = std::make_shared<game::QuestData>();
      quest->data_->bossLevelOffset_ = c.bonus;
      quest->level_ = 40;
      quest->boss_ = IntTable{IntArray{2, 0}};
      quest->bossLeader_ = 2;
    }
    auto event = std::make_shared<game::MapEventData>();
    event->id_ = mapEventId;
    event->type_ = game::MapEventData::TYPE_BATTLE;
    event->enemy_ = IntTable{IntArray{3, 0}};
    event->enemyLeader_ = 3;
    event->bossLevelOffset_ = c.bonus;
    event->enemyLevelOffset_ = c.enemyLevelOffset;
    Put(App().mapEventData_, mapEventId, event);
    Build({});
    if (quest) field_->Init(area_, stage_, quest, AreaData::LANDFORM_MEADOW, false);
    const bool onEvent = c.event >= FieldChip::MAP_EVENT_BASE;
    // A map event fights at the stage's level, even on a quest.
    const int32_t base = onEvent ? stage_->GetLevel() : field_->GetLevel();
    const auto group = field_->MakeEnemyGroup(Cell(c.event));
    ASSERT_TRUE(group) << c.what;
    const auto leader = group->leader_.lock();
    ASSERT_TRUE(leader) << c.what;
    EXPECT_EQ(leader, group->units_[0]) << c.what;
    EXPECT_EQ(leader->fighter_->creature_->id_, onEvent ? 3 : c.quest ? 2 : 1) << c.what;
    EXPECT_EQ(leader->fighter_->level_, base + c.want) << c.what;
    EXPECT_EQ(group->battleScriptQuest_ != nullptr, c.scriptQuest) << c.what;
    EXPECT_EQ(group->battleScriptEvent_, c.scriptEvent ? event : nullptr) << c.what;
    EXPECT_EQ(group->IsBoss(), !onEvent) << c.what;
  }
}

// Without a formation (an enemy cell, the way, a boss without one, a
// finished battle or a formation of empty rows) the group is drawn at
// random, at the field's level with no leader; the largest creatures take
// the front slots (here kind 0, drawn after the native kind 1). No
// creature, no group.
TEST_F(EnemyGroups, WithoutAFormationTheGroupIsDrawn) {
  const int32_t finished = 4;
  auto done = std::make_shared<game::MapEventData>();
  done->id_ = finished;
  done->type_ = game::MapEventData::TYPE_BATTLE;
  done->state_ = game::MapEventData::STATE_FINISH;
  done->enemy_ = IntTable{IntArray{3, 0}};
  Put(App().mapEventData_, finished, done);
  Anywhere(0, SKY);
  Size(0, 40, 40);
  stage_->enemies_ = IntArray{3, 3, 2};
  const struct {
    const char* what;
    int32_t event;
    bool cell;
    IntTable boss;
    Ids front;
  } cases[] = {
      {"an enemy cell", FieldChip::EVENT_ENEMY, true, IntTable(0), {0, 0, 1, -1}},
      {"on the way", -1, false, IntTable(0), {0, 0, 1, -1}},
      {"a cell without event", -1, true, IntTable(0), {0, 0, 1, -1}},
      {"a boss without formation", FieldChip::EVENT_BOSS, true, IntTable(0), {0, 1, -1, -1}},
      {"a boss of empty rows", FieldChip::EVENT_BOSS, true, IntTable{IntArray{-1, 0}, IntArray{}, IntArray{9, 0}},
       {0, 1, -1, -1}},
      {"a finished battle", FieldChip::MAP_EVENT_BASE + finished, true, IntTable(0), {0, 0, 1, -1}},
  };
  for (const auto& c : cases) {
    stage_->boss_ = c.boss;
    Build({{0, NO_LIMIT, NO_LIMIT, 0, 10}, {1, 1, NO_LIMIT, 0, 10}});
    field_->encountArea_ = false;
    const auto group = field_->MakeEnemyGroup(c.cell ? Cell(c.event) : nullptr);
    ASSERT_TRUE(group) << c.what;
    EXPECT_EQ(Front(*group), c.front) << c.what;
    EXPECT_TRUE(group->rear_.empty()) << c.what;
    EXPECT_EQ(group->area_, LAND) << c.what;
    EXPECT_FALSE(group->leader_.lock()) << c.what;
    EXPECT_EQ(group->battleScriptEvent_, nullptr) << c.what;
    const auto units = static_cast<int32_t>(group->unitList_.size());
    EXPECT_EQ(field_->creatureNum_[0] + field_->creatureNum_[1], units) << c.what;
    for (const auto& unit : group->unitList_) EXPECT_EQ(unit->fighter_->level_, field_->GetLevel()) << c.what;
    EXPECT_TRUE(field_->encountArea_) << c.what << ": the next one in the sky";
  }
  Build({{0, NO_LIMIT, NO_LIMIT, 0, 0}});
  EXPECT_EQ(field_->MakeEnemyGroup(Cell(FieldChip::EVENT_ENEMY)), nullptr) << "nothing to draw";
  EXPECT_EQ(field_->MakeEnemyGroup(), nullptr);
  EXPECT_TRUE(field_->allUnitList_.empty());
}

// Units are placed for their area: high in the sky without a shadow, a
// flyer low over the ground with its shadow and a flat shock range, a
// walker on the ground.
TEST_F(EnemyGroups, UnitsStandWhereTheirAreaPutsThem) {
  Kind(0).baseArea_ = SKY;
  const struct {
    int32_t creature;
    int32_t area;
    float h;
    bool shadow;
    float shock;
  } cases[] = {{0, SKY, 3000, false, 30}, {0, LAND, 30, true, 15}, {0, MARINE, 30, true, 15}, {1, LAND, 0, false, 30}};
  for (const auto& c : cases) {
    const auto unit = Field::MakeEnemyUnit(App().creatureData_[c.creature], 7, c.area);
    const auto& fighter = *unit->fighter_;
    EXPECT_EQ(unit->type_, FieldUnit::TYPE_ENEMY);
    EXPECT_EQ(fighter.area_, c.area);
    EXPECT_EQ(fighter.level_, 7);
    EXPECT_EQ(fighter.GetH(), c.h) << c.creature << " " << c.area;
    EXPECT_EQ(fighter.shadow_, c.shadow) << c.creature << " " << c.area;
    EXPECT_EQ(fighter.shockRange_[2], c.shock) << c.creature << " " << c.area;
    EXPECT_EQ(fighter.dir_, game::Fighter::DIR_LEFT);
  }
  // A formation of sky creatures flies in the sky.
  stage_->boss_ = IntTable{IntArray{0, 0}};
  Build({});
  const auto group = field_->MakeEnemyGroup(Cell(FieldChip::EVENT_BOSS));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->area_, SKY);
  EXPECT_EQ(group->units_[0]->fighter_->GetH(), 3000);
}

// A sortie's field gives its enemy and battle cells their groups in row
// order, then the boss; the next random encounter follows the boss group's
// area. The creature kinds to load: those standing in the groups and those
// the table can draw.
TEST_F(EnemyGroups, TheFieldsCellsGetTheirGroupsAndItsCreaturesToLoad) {
  Kind(3).baseArea_ = SKY;
  Kind(5).baseArea_ = MARINE;  // rare, and never drawn on this meadow
  stage_->enemies_ = IntArray{1, 1};
  stage_->boss_ = IntTable{IntArray{3, 0}, IntArray{4, 0}};
  Map({FieldChip::EVENT_BOSS, FieldChip::EVENT_ENEMY, -1, FieldChip::EVENT_ENEMY});
  Build({{0, 1, NO_LIMIT, 0, 10}, {2, NO_LIMIT, NO_LIMIT, 0, 0}, {5, NO_LIMIT, NO_LIMIT, 1, 3}});
  ASSERT_EQ(field_->groups_.size(), 3u);
  EXPECT_EQ(field_->groups_[0]->chip_, field_->GetMapChip(1, 0));
  EXPECT_EQ(field_->groups_[1]->chip_, field_->GetMapChip(3, 0));
  EXPECT_EQ(field_->groups_[2]->chip_, field_->GetMapChip(0, 0));
  for (int32_t xi = 0; xi < 4; ++xi) {
    const auto& chip = field_->GetMapChip(xi, 0);
    EXPECT_EQ(chip->group_.lock() != nullptr, xi != 2) << xi;
  }
  EXPECT_EQ(Front(*field_->groups_[0]), (Ids{0, -1, -1, -1}));
  EXPECT_EQ(Front(*field_->groups_[2]), (Ids{3, 4, -1, -1}));
  EXPECT_EQ(field_->groups_[2]->area_, LAND);
  EXPECT_TRUE(field_->encountArea_) << "after a ground boss the next encounter is in the sky";
  EXPECT_EQ(field_->randomEncount_, 0);
  EXPECT_EQ(field_->allUnitList_.size(), 4u);
  const auto list = field_->GetUsingCreatureList();
  EXPECT_EQ(Ids(list.begin(), list.end()), (Ids{0, 3, 4, 5})) << "kind 2 weighs nothing";
}

// The demo's stage of every cell kind: its enemy cell, and its battle and
// boss cells while the field's limits leave creatures, meet groups of
// three of the meadow's seed and sprout beast, and those two kinds are
// the ones to load.
class EnemyGroupsDemo : public ScriptWorld {};

TEST_F(EnemyGroupsDemo, TheDemoStagesCellsMeetTheMeadowsCreatures) {
  democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
  std::shared_ptr<game::StageData> stage;
  for (const auto& s : App().stageData_) {
    if (s && s->name_ == orvel::String(u"平原の全景")) stage = s;
  }
  ASSERT_TRUE(stage);
  constexpr int32_t GIANT = 310, SEED = 311, SPROUT = 312;
  for (int32_t seed = 0; seed < 5; ++seed) {
    game::Util::Randomize(seed);
    auto field = std::make_shared<Field>();
    field->Init(stage->GetArea(), stage);
    // The enemy cell comes first in row order.
    ASSERT_FALSE(field->groups_.empty()) << seed;
    EXPECT_EQ(field->groups_[0]->chip_->eventId_, FieldChip::EVENT_ENEMY);
    int32_t bosses = 0;
    for (const auto& group : field->groups_) {
      EXPECT_EQ(group->chip_->group_.lock(), group);
      if (group->chip_->eventId_ == FieldChip::EVENT_BOSS) {
        // The boss cell's formation: the forest giant alone, its leader.
        ++bosses;
        ASSERT_EQ(group->unitList_.size(), 1u) << seed;
        EXPECT_EQ(group->unitList_[0]->fighter_->creature_->id_, GIANT);
        EXPECT_EQ(group->leader_.lock(), group->unitList_[0]);
        continue;
      }
      EXPECT_EQ(group->unitList_.size(), 3u) << seed;
      EXPECT_EQ(group->area_, LAND) << seed;
      int32_t seeds = 0;
      for (const auto& unit : group->unitList_) {
        const int32_t id = unit->fighter_->creature_->id_;
        EXPECT_TRUE(id == SEED || id == SPROUT) << id;
        seeds += id == SEED;
      }
      EXPECT_LE(seeds, 1) << "one seed to a group";
    }
    EXPECT_EQ(bosses, 1) << seed;
    EXPECT_LE(field->creatureNum_[SEED], 2);
    EXPECT_LE(field->creatureNum_[SPROUT], 4);
    const auto list = field->GetUsingCreatureList();
    EXPECT_EQ(Ids(list.begin(), list.end()), (Ids{GIANT, SEED, SPROUT})) << seed;
  }
}

}  // namespace
}  // namespace gametest

// The battle screen's set-up and states: the enemy cells and the cells a
// reinforcement may fill, the enemy tokens fitted to a cell, the arena's
// groups and weapon counts, the change of state with its soft keys, the
// command box's input and the tear-down.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/MapEventData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/game/model/BodyKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::CommandBox;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using UnitPtr = std::shared_ptr<FieldUnit>;
using Cell = std::array<int32_t, 2>;

// The battle screen with its soft keys recorded.
class RecordingBattle : public BattleForm {
 public:
  // Stores the four arguments of a call as one row, in the order left, right, soft3, soft4, and
  // does not pass them on to BattleForm, so a test sees what the screen asked for and not its
  // effect on real keys.
  void SetSoftLabel(int32_t left, int32_t right, int32_t soft3, int32_t soft4) override {
    labels.push_back({left, right, soft3, soft4});
  }
  // One row per call, oldest first. Tests clear it just before the step they look at, so that its
  // size tells how often that step alone set the keys.
  std::vector<std::array<int32_t, 4>> labels;
};

// The fixture builds a battle by hand: Fresh makes the two groups, Unit fills their slots, and the
// test then calls Init or sets the screen's fields itself. SetUp does not call Init, so a test
// that skips it works on a screen that has only its groups.
class BattleSetup : public BodyWorld {
 protected:
  void SetUp() override {
    BodyWorld::SetUp();
    // The view is 40 points taller than 240 so that layout depending on the height shows up in the
    // numbers, such as the camera at 3020 instead of 3000. TearDown puts 240 x 240 back.
    game::GameView::GetInstance().SetSize(240, 280);
    // The command box is one shared instance, so a mode or message left by another test would
    // otherwise carry over. TearDown resets it again for the tests that follow.
    CommandBox::ResetForTest();
    battle_ = std::make_shared<RecordingBattle>();
    Fresh();
  }
  void TearDown() override {
    CommandBox::ResetForTest();
    game::GameView::GetInstance().SetSize(240, 240);
    BattleForm::ResetViewSize();
    BodyWorld::TearDown();
  }
  // Two empty groups, the player's and the enemy's.
  void Fresh() {
    // Only the groups are new. The loops over cases call this again while battle_ stays the same
    // object, so its state, script and labels carry over from case to case and have to be set or
    // cleared where they matter.
    mine_ = EmptyGroup(game::FieldGroup::TYPE_MY);
    enemies_ = EmptyGroup(game::FieldGroup::TYPE_ENEMY);
    battle_->groups_ = {mine_, enemies_};
  }
  // A unit in front slot `slot` of the group, its fighter (and for the
  // enemy its token) a body of the given shape.
  UnitPtr Unit(const std::shared_ptr<FieldGroup>& group, int32_t slot, const game::ShapeDataPtr& shape = nullptr) {
    // Each call makes a creature of its own, so two units share a kind only when a test assigns
    // them the same creature afterwards. Without a shape the body is 20 by 20, centred on its
    // origin.
    auto creature = Creature(FieldUnit::AREA_SKY, shape ? shape : Shape(Pose(1, {-10, -10, 20, 20}, {})));
    auto unit = std::make_shared<FieldUnit>();
    // The unit's type is read from the group here, so a group's type_ has to be set before its
    // units are placed.
    unit->Init(group->type_ == FieldGroup::TYPE_ENEMY ? FieldUnit::TYPE_ENEMY : FieldUnit::TYPE_MEMBER,
               CreatureBody(creature));
    group->SetFrontUnit(unit, slot);
    return unit;
  }

  std::shared_ptr<RecordingBattle> battle_;
  std::shared_ptr<FieldGroup> mine_;
  std::shared_ptr<FieldGroup> enemies_;
};

// --- the set-up of a battle from the field map ---

TEST_F(BattleSetup, TheEnemyCellsCentreAGroupOfOneColumnOrRow) {
  // Slots run down the columns: slot = column x 2 + row, so slot 1 is {0, 1} and slot 2 is {1, 0}.
  // Two full columns stand at x = 240 - 134 = 106 and 240 - 67 = 173, and the lower row lies 20
  // further left. With a single column both move 33 towards each other, to 139 and 140, so
  // whichever slot is filled lands in the middle.
  const struct Case {
    const char* what;
    std::vector<int32_t> slots;
    int32_t width, height;
    std::array<Cell, 4> cells;
    // The cells of the formation as {column, row}, the occupied ones included: a lone unit in slot
    // 3 gives {1, 1}, and two units on a diagonal give all four.
    std::vector<Cell> free;
  } cases[] = {
      // 0 + 240 + 67 x (0 - 2) + 33 = 139 and 54 + 31 = 85.
      {"one cell", {0}, 1, 1, {{{139, 85}, {119, 86}, {140, 85}, {120, 86}}}, {{0, 0}}},
      {"the last cell alone", {3}, 1, 1, {{{139, 85}, {119, 86}, {140, 85}, {120, 86}}}, {{1, 1}}},
      {"one column", {0, 1}, 1, 2, {{{139, 59}, {119, 107}, {140, 59}, {120, 107}}}, {{0, 0}, {0, 1}}},
      {"one row", {0, 2}, 2, 1, {{{106, 85}, {86, 86}, {173, 85}, {153, 86}}}, {{0, 0}, {1, 0}}},
      {"a diagonal fills the whole formation",
       {0, 3},
       2,
       2,
       {{{106, 59}, {86, 107}, {173, 59}, {153, 107}}},
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"three cells",
       {1, 2, 3},
       2,
       2,
       {{{106, 59}, {86, 107}, {173, 59}, {153, 107}}},
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Unit(mine_, 0);
    for (int32_t s : c.slots) Unit(enemies_, s);
    ASSERT_TRUE(battle_->Init());
    // Width and height are the columns and rows the units span, not how many units there are:
    // slots 0 and 3 hold two units yet span 2 by 2.
    EXPECT_EQ(enemies_->width_, c.width);
    EXPECT_EQ(enemies_->height_, c.height);
    for (size_t s = 0; s < 4; ++s) EXPECT_EQ(battle_->unitCells_[s], c.cells[s]) << "slot " << s;
    EXPECT_EQ(battle_->reinforceIndicies_, c.free);
  }
}

// Groups whose slots grew only as far as their units were placed (slot 0
// alone) set up like full ones, the missing slots read as empty.
TEST_F(BattleSetup, GroupsWithFewerThanFourSlotsSetUpWithTheRestEmpty) {
  mine_ = std::make_shared<FieldGroup>();
  enemies_ = std::make_shared<FieldGroup>();
  // Set before Unit is called, which picks the enemy type for the new unit from it.
  enemies_->type_ = FieldGroup::TYPE_ENEMY;
  battle_->groups_ = {mine_, enemies_};
  Unit(mine_, 0);
  const auto enemy = Unit(enemies_, 0);
  // Makes sure the group really is short before Init; with four slots already there the test would
  // prove nothing.
  ASSERT_EQ(enemies_->units_.size(), 1u);
  ASSERT_TRUE(battle_->Init());
  // Init widens the group to four slots and keeps the unit it had in slot 0, so code that goes
  // through all four slots can index them without a check on the size.
  EXPECT_EQ(enemies_->units_.size(), 4u);
  EXPECT_EQ(enemies_->units_[0], enemy);
  EXPECT_EQ(enemies_->width_, 1);
  EXPECT_EQ(battle_->unitCells_[0], (Cell{139, 85}));
  EXPECT_EQ(battle_->reinforceIndicies_, (std::vector<Cell>{{0, 0}}));
}

TEST_F(BattleSetup, TheSetUpStartsInTheEncounterWithTheStripFilledAndTheViewsMade) {
  const auto mine = Unit(mine_, 1);
  const auto enemy = Unit(enemies_, 0);
  // A value left from an earlier battle, so that the -1 expected below can only come from Init.
  battle_->TouchRecovery = 2;
  battle_->script_.push_back({{BattleForm::SCR_WAIT, 0, 3}, {}});
  ASSERT_TRUE(battle_->Init());
  EXPECT_EQ(battle_->state_, BattleForm::STATE_ENCOUNT);
  EXPECT_EQ(battle_->battleResult_, BattleForm::BATTLERESULT_NONE);
  // Each group refers to the other through a weak reference, hence the lock. Owning pointers in
  // both directions would keep the pair alive for good.
  EXPECT_EQ(mine_->target_.lock(), enemies_);
  EXPECT_EQ(enemies_->target_.lock(), mine_);
  EXPECT_EQ(battle_->beginMembers_, std::vector<UnitPtr>{mine});
  EXPECT_EQ(battle_->TouchRecovery, -1);
  EXPECT_EQ(battle_->turnObjects_.size(), 2u);
  EXPECT_TRUE(battle_->showTurnObjects_);
  EXPECT_FALSE(battle_->pauseTurnObjects_);
  ASSERT_EQ(battle_->viewportList_.size(), 6u);
  EXPECT_EQ(App().viewportList_, battle_->viewportList_);
  for (const auto& view : battle_->viewportList_) {
    EXPECT_FALSE(view->visible_);
    EXPECT_EQ(view->viewType_, game::Viewport::ViewTypes::Battle);
  }
  EXPECT_EQ(battle_->viewportList_[3]->camera_[2], 3000.0f);
  EXPECT_EQ(battle_->viewportList_[4]->camera_[2], 0.0f);
  // The player's view at the left border, the enemy's over the view, each
  // camera raised by half the 40 points the view is taller than 240.
  const auto& own = *battle_->commandView_[0];
  const auto& foe = *battle_->commandView_[1];
  EXPECT_EQ(own.GetViewRect(), (std::array<int32_t, 4>{0, 54, 140, 166}));
  EXPECT_FALSE(own.visible_);
  EXPECT_TRUE(own.dir_);
  EXPECT_EQ(foe.GetViewRect(), (std::array<int32_t, 4>{0, 54, 240, 166}));
  EXPECT_TRUE(foe.visible_);
  EXPECT_FALSE(foe.dir_);
  EXPECT_EQ(own.camera_[2], 3020.0f);
  EXPECT_EQ(battle_->commandView_[2]->GetViewRect(), (std::array<int32_t, 4>{0, 0, 240, 280}));
  ASSERT_NE(battle_->cmdBox_, nullptr);
  EXPECT_EQ(battle_->cmdBox_->mode_, CommandBox::MODE_MESSAGE);
  ASSERT_NE(battle_->imgBuffer_, nullptr);
  // The two orders are 0 and 1, but the test leaves open which side goes first, so it checks their
  // sum.
  EXPECT_EQ(enemy->turnOrder_ + mine->turnOrder_, 1);
}

TEST_F(BattleSetup, GaugesStartFromTheLeadOffAndEveryUnitIsReadied) {
  const auto quick = Unit(mine_, 0);
  const auto plain = Unit(enemies_, 0);
  quick->fighter_->enchantPotence_[game::SkillData::CMDID_LEADOFF]->SetNumber(30);
  // Every field gets a value other than its starting one, as if left from an earlier fight, so the
  // checks after Init show that it was reset and not merely untouched.
  for (const auto& unit : {quick, plain}) {
    unit->fighter_->enchantFrame_ = 12;
    unit->fighter_->enchantSlideFrame_ = 4;
    unit->fighter_->defenseMode_ = 2;
    unit->fighter_->lastArms_ = std::make_shared<game::Parts>();
    unit->skipTurn_ = true;
    unit->turnCount_ = 6;
  }
  // The gauge numbers below hold only if both units fill at the same rate, so this is checked
  // first.
  ASSERT_EQ(quick->GetActiveGaugeSpeed(), plain->GetActiveGaugeSpeed());
  ASSERT_TRUE(battle_->Init());
  // 3000 of a head start, then both move on by the time the first needs.
  EXPECT_EQ(quick->activeGauge_, 10000);
  // The lead-off of 30 puts the quick unit at 3000, which leaves 7000 to the full 10000. At equal
  // speed the plain unit gains the same 7000 from 0.
  EXPECT_EQ(plain->activeGauge_, 7000);
  EXPECT_EQ(quick->turnOrder_, 0);
  for (const auto& unit : {quick, plain}) {
    EXPECT_EQ(unit->fighter_->enchantFrame_, 0);
    EXPECT_EQ(unit->fighter_->enchantSlideFrame_, 0);
    EXPECT_EQ(unit->fighter_->lastArms_, nullptr);
    EXPECT_EQ(unit->fighter_->defenseMode_, Fighter::DEFENSEMODE_NORMAL);
    EXPECT_FALSE(unit->skipTurn_);
    EXPECT_EQ(unit->turnCount_, 0);
  }
}

TEST_F(BattleSetup, TwoEnemiesOfOneCreatureAreLetteredAndALoneOneKeepsItsName) {
  const auto first = Unit(enemies_, 0);
  const auto second = Unit(enemies_, 1);
  const auto alone = Unit(enemies_, 2);
  const auto shared = first->fighter_->creature_;
  shared->id_ = 1;
  shared->name_ = orvel::String(u"ワイバーン");
  // A unit has two bodies, the fighter and the token, each with its own creature pointer. Both are
  // changed so that the unit counts as the same kind whichever of them is asked.
  second->fighter_->creature_ = second->token_->creature_ = shared;
  first->token_->creature_ = shared;
  alone->fighter_->creature_->id_ = 2;
  // Three entries, so that the ids 1 and 2 are valid indexes; the count per creature checked at
  // the end has the same length.
  App().creatureData_ = sys::Array<std::shared_ptr<game::CreatureData>>(3);
  Unit(mine_, 0);
  ASSERT_TRUE(battle_->Init());
  EXPECT_EQ(first->fighter_->GetName(), orvel::String(u"ワイバーン A"));
  EXPECT_EQ(second->fighter_->GetName(), orvel::String(u"ワイバーン B"));
  EXPECT_EQ(second->token_->GetName(), orvel::String(u"ワイバーン B"));
  // A unit alone of its kind gets no name of its own: name_ stays null on both bodies, where the
  // lettered ones carry the creature's name and a letter.
  EXPECT_TRUE(alone->fighter_->name_.IsNull());
  EXPECT_TRUE(alone->token_->name_.IsNull());
  // Indexed by creature id: none of id 0, two of id 1 and one of id 2.
  EXPECT_EQ(battle_->creaturesCount_, (std::vector<int32_t>{0, 2, 1}));
}

TEST_F(BattleSetup, ACreatureWithAStartingCameraSlidesTheEnemyViewIn) {
  for (const bool camera : {false, true}) {
    SCOPED_TRACE(camera);
    Fresh();
    Unit(mine_, 0);
    const auto enemy = Unit(enemies_, 0);
    if (camera) enemy->fighter_->creature_->flag_ |= game::CreatureData::FLAG_STARTING_CAMERA;
    // The creature has to be one that moves, so that the difference in startMoveUnit_ between the
    // two rounds comes from the camera flag alone.
    ASSERT_GT(enemy->token_->GetBattleMoveSpeedRevise(), 0);
    ASSERT_TRUE(battle_->Init());
    EXPECT_EQ(battle_->startMoveUnit_, !camera);
    EXPECT_EQ(battle_->commandView_[1]->camera_[0], camera ? -150.0f : 0.0f);
  }
}

TEST_F(BattleSetup, TheSetUpSeedsTheSharedGeneratorFromTheClock) {
  // Holds the time still at a known value until the end of the test, so the seed Init takes from
  // the clock is known beforehand.
  const sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(86400123));
  Unit(mine_, 0);
  Unit(enemies_, 0);
  game::Util::Randomize(86400123);
  std::vector<int32_t> expected;
  for (int32_t i = 0; i < 4; ++i) expected.push_back(game::Util::Random(1000));
  // Moves the generator to another sequence after the expected draws were taken. Without this, an
  // Init that never seeded could not be told apart so clearly from one that did. The match also
  // requires Init to draw nothing after seeding, since one extra draw would shift all four
  // numbers.
  game::Util::Randomize(7);
  ASSERT_TRUE(battle_->Init());
  std::vector<int32_t> drawn;
  for (int32_t i = 0; i < 4; ++i) drawn.push_back(game::Util::Random(1000));
  EXPECT_EQ(drawn, expected);
}

TEST_F(BattleSetup, ABattleOfTheFieldMapCountsItselfMarksItsCreaturesMetAndSetsTheGaugeBase) {
  App().field_ = std::make_shared<game::Field>();
  App().field_->battleCount_ = 4;
  App().field_->randomEncount_ = 2;
  Unit(mine_, 0);
  const auto slow = Unit(enemies_, 0);
  const auto fast = Unit(enemies_, 1);
  slow->fighter_->status_[Fighter::STATUS_SPEED] = 30;
  fast->fighter_->status_[Fighter::STATUS_SPEED] = 90;
  slow->fighter_->creature_->state_ = game::BaseData::STATE_UNFINDED;
  ASSERT_TRUE(battle_->Init());
  EXPECT_EQ(battle_->field_, App().field_);
  EXPECT_EQ(App().field_->battleCount_, 5);
  EXPECT_EQ(App().field_->randomEncount_, 3);
  EXPECT_EQ(slow->fighter_->creature_->state_, game::BaseData::STATE_FINDED);
  // The base is the slow enemy's 30, neither the fast one's 90 nor the average of 60.
  EXPECT_EQ(App().field_->turnBaseSpeed_, 30);
  App().field_.reset();
}

TEST_F(BattleSetup, AnEnemyGroupWhoseMapEventGivesAnItemMarksItsLeader) {
  for (const int32_t item : {-1, 12}) {
    SCOPED_TRACE(item);
    Fresh();
    Unit(mine_, 0);
    Unit(enemies_, 0);
    const auto leader = Unit(enemies_, 1);
    // The leader stands in slot 1 on purpose: if Init marked the first unit instead of the leader,
    // the check on slot 0 would catch it.
    enemies_->leader_ = leader;
    enemies_->battleScriptEvent_ = std::make_shared<game::MapEventData>();
    enemies_->battleScriptEvent_->item_ = item;
    ASSERT_TRUE(battle_->Init());
    // An item of -1 means the event gives nothing, so nobody is marked; with item 12 the leader
    // alone of the two enemies is.
    EXPECT_EQ(leader->isDropedItem_, item != -1);
    EXPECT_FALSE(enemies_->units_[0]->isDropedItem_);
  }
}

// A battle met on the field map of a stage whose table draws kinds 0 and
// 1, creatures of the sky, in groups of 3.
class FieldMapBattle : public BattleSetup {
 protected:
  // The field, its boss formation `bossRows` rows of kind 0.
  std::shared_ptr<game::Field> Field(int32_t bossRows) {
    // Builds the data from the bottom up: the area and its creature table, the stage, the creature
    // data, and last the field, which is initialised from area and stage and then put into App(),
    // where Init of the battle finds it. The first number of each creature row is the kind.
    auto area = std::make_shared<game::AreaData>();
    area->id_ = 0;
    area->creatures_ = game::IntTable{game::IntArray{0, -1, -1, 0, 10}, game::IntArray{1, -1, -1, 0, 10}};
    auto stage = std::make_shared<game::StageData>();
    stage->area_ = 0;
    stage->enemies_ = game::IntArray{3, 3};
    stage->encount_ = game::IntArray{0};
    stage->expandMap_ = game::IntTable3(0);
    // One row per boss unit, all of kind 0; with 0 rows the stage has no boss formation.
    stage->boss_ = game::IntTable(bossRows);
    for (auto& row : stage->boss_) row = game::IntArray{0, 0};
    App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area};
    App().creatureData_ = sys::Array<std::shared_ptr<game::CreatureData>>(2);
    for (int32_t i = 0; i < 2; ++i) {
      auto creature = Creature(FieldUnit::AREA_SKY, Shape(Pose(1, {-10, -10, 20, 20}, {})));
      // The id has to equal the index in creatureData_, because the tables name creatures by that
      // number and the field's counts are indexed by it.
      creature->id_ = i;
      creature->name_ = orvel::String(i == 0 ? u"ワイバーン" : u"グリフォン");
      App().creatureData_[i] = creature;
    }
    auto field = std::make_shared<game::Field>();
    field->Init(area, stage);
    App().field_ = field;
    return field;
  }
  void TearDown() override {
    // The field hangs on App() and not on this fixture, so it is dropped here; otherwise a later
    // battle would find it and count itself on the map.
    App().field_.reset();
    BattleSetup::TearDown();
  }
};

// The enemy group of the way is topped up to the stage's group size with
// creatures drawn from the stage's table, never of the leader's kind, into
// the free front slots; the field counts them.
TEST_F(FieldMapBattle, TheEnemyGroupIsToppedUpFromTheStagesTable) {
  const auto field = Field(0);
  Unit(mine_, 0);
  const auto leader = Unit(enemies_, 0);
  // The leader becomes kind 0 in both bodies. The table holds only kinds 0 and 1 and the leader's
  // kind is never drawn, so kind 1 is the only possible draw and the result is fixed although
  // creatures are drawn.
  leader->fighter_->creature_ = leader->token_->creature_ = App().creatureData_[0];
  enemies_->leader_ = leader;
  enemies_->area_ = FieldUnit::AREA_SKY;
  ASSERT_TRUE(battle_->Init());
  ASSERT_TRUE(enemies_->units_[1] && enemies_->units_[2]);
  // The stage's group size is 3: the leader and two drawn creatures make it full, so the fourth
  // slot stays empty even though it is free.
  EXPECT_FALSE(enemies_->units_[3]);
  for (int32_t slot : {1, 2}) {
    const auto& fighter = *enemies_->units_[static_cast<size_t>(slot)]->fighter_;
    EXPECT_EQ(fighter.creature_, App().creatureData_[1]) << slot;
    EXPECT_EQ(fighter.area_, FieldUnit::AREA_SKY) << slot;
    EXPECT_EQ(fighter.GetH(), game::Field::SKY_ALTITUDE) << slot;
  }
  // The field counts the two creatures that were drawn and not the leader, who was in the group
  // already: none of kind 0, two of kind 1.
  EXPECT_EQ(field->creatureNum_, (std::vector<int32_t>{0, 2}));
}

// A boss group the field made of 28 of one kind: the battle letters them
// A to Z, then AA and AB.
TEST_F(FieldMapBattle, LettersOfABossGroupRunOnPastZ) {
  const auto field = Field(28);
  auto cell = std::make_shared<game::FieldChip>(0, 0);
  cell->eventId_ = game::FieldChip::EVENT_BOSS;
  const auto group = field->MakeEnemyGroup(cell);
  ASSERT_TRUE(group);
  // 28 units are 4 in the front slots and 24 in the rear, which the indexes below rely on.
  ASSERT_EQ(group->rear_.size(), 24u);
  battle_->groups_ = {mine_, group};
  Unit(mine_, 0);
  ASSERT_TRUE(battle_->Init());
  EXPECT_EQ(group->units_[0]->fighter_->GetName(), orvel::String(u"ワイバーン A"));
  EXPECT_EQ(group->units_[3]->fighter_->GetName(), orvel::String(u"ワイバーン D"));
  // Lettering goes on from the front into the rear, so rear_[21] is unit 4 + 21 = 25 counted from
  // 0, the letter Z. The next, number 26, starts the two-letter names with AA.
  EXPECT_EQ(group->rear_[21]->fighter_->GetName(), orvel::String(u"ワイバーン Z"));
  EXPECT_EQ(group->rear_[22]->fighter_->GetName(), orvel::String(u"ワイバーン AA"));
  EXPECT_EQ(group->rear_[23]->token_->GetName(), orvel::String(u"ワイバーン AB"));
}

TEST_F(BattleSetup, AResultDecidedOnTheWayIntoIdleKeepsTheState) {
  const auto mine = Unit(mine_, 0);
  const auto enemy = Unit(enemies_, 0);
  ASSERT_TRUE(battle_->Init());
  // With the only enemy down and the player's unit alive, the result is a win. ChangeState looks
  // for a result before it enters idle; when it finds one it clears the box's messages and
  // returns, so the state, the active unit and the soft keys are left as they were.
  enemy->fighter_->state_ = Fighter::STATE_DEAD;
  battle_->state_ = BattleForm::STATE_BATTLE;
  battle_->activeUnit_ = mine;
  battle_->cmdBox_->messageLines_ = {{0, orvel::String(u"撃墜!")}};
  // Drops whatever was recorded up to here, so that the empty list at the end speaks for
  // ChangeState alone.
  battle_->labels.clear();
  battle_->ChangeState(BattleForm::STATE_IDLE);
  EXPECT_EQ(battle_->battleResult_, BattleForm::BATTLERESULT_WIN);
  EXPECT_EQ(battle_->state_, BattleForm::STATE_BATTLE);
  EXPECT_TRUE(battle_->cmdBox_->messageLines_.empty());
  EXPECT_EQ(battle_->activeUnit_, mine) << "the change stops at the result";
  EXPECT_TRUE(battle_->labels.empty());
}

// --- the enemy tokens ---

TEST_F(BattleSetup, AnEnemyTokenIsScaledToFitItsCell) {
  // All divisions drop the fraction, and the width is fitted first. A token 200 wide: 16 + 100 =
  // 116, held to 65, and 65 x 100 / 200 = 32. One 20 wide: 16 + 10 = 26 and 26 x 100 / 20 = 130,
  // held to 100. One 10000 wide comes to 0 and is raised to 5. A width of 0 cannot be divided by
  // and gets 5 as well.
  const struct Case {
    const char* what;
    std::array<int32_t, 4> rect;
    int32_t scale;
  } cases[] = {
      // a = min(67 x 25 / 100 + 20, 65) = 36: 36 x 100 / 40.
      {"a quarter of the cell and half the token", {-20, -30, 40, 30}, 90},
      {"never wider than the cell less 2", {-100, -20, 200, 20}, 32},
      {"never above 100", {-10, -10, 20, 10}, 100},
      // 100 high at 100: 63 x 100 / 100 x 100 / 100.
      {"a token taller than the cell", {-10, -100, 20, 100}, 63},
      // 90 % of 200 is 180: (6300 / 180) x 90 / 100.
      {"the height fitted after the width", {-20, -200, 40, 200}, 31},
      {"at least 5", {-5000, -10, 10000, 10}, 5},
      {"a token without width", {0, -10, 0, 10}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const auto unit = Unit(enemies_, 0, Shape(Pose(1, c.rect, {})));
    Fighter& token = *unit->token_;
    token.shadow_ = true;
    // A scale, a place and a shadow that are all different from the result, so that the outcome is
    // shown not to depend on what the token had before.
    token.scale_ = 40;
    token.SetPosition(5, 6, 7);
    battle_->InitNewEnemyUnitToken(unit);
    EXPECT_EQ(token.scale_, c.scale);
    EXPECT_FALSE(token.shadow_) << "in the sky";
    EXPECT_EQ(token.dir_, Fighter::DIR_LEFT);
    EXPECT_EQ(token.x_ + token.y_ + token.GetH(), 0.0f);
    // The stored rectangle has to be taken after the scale is set. A token 40 wide at 90 % gives
    // 36; taken earlier it would still have the width at the old scale of 40 %.
    EXPECT_EQ(unit->battleMapRect_, token.GetDomainRect());
    EXPECT_EQ(unit->battleMapRect_[2], c.rect[2] * c.scale / 100) << "the rectangle at the fitted scale";
  }
  // A token on the ground keeps its shadow.
  Fresh();
  const auto ground = Unit(enemies_, 0);
  // Only the unit's own area_ changes while its creature stays one of the sky, so it is the unit's
  // area that decides about the shadow.
  ground->area_ = FieldUnit::AREA_LAND;
  ground->token_->shadow_ = true;
  battle_->InitNewEnemyUnitToken(ground);
  EXPECT_TRUE(ground->token_->shadow_);
}

// --- the arena ---

class ArenaSetup : public BattleSetup {
 protected:
  // A pilot of an aircraft whose weapons were loaded with these uses (a
  // weapon that is not counted).
  std::shared_ptr<game::Character> Armed(std::vector<int32_t> uses) {
    // Gives every weapon the same number in all three counters, so a later difference between them
    // comes from Init or Finish. The weapons sit in row 1 of parts_, where Uses reads them, and
    // row 0 is left empty. An empty list makes an aircraft without weapons.
    auto pilot = std::make_shared<game::Character>(3);
    pilot->omit_ = orvel::String(u"Ken");
    auto plane = Plane(Shape(Pose(1, {-10, -10, 20, 20}, {})));
    const auto model = AddPartModel(7, CATEGORY_ARMS, true);
    sys::Array<game::PartsPtr> arms(static_cast<int32_t>(uses.size()));
    for (size_t i = 0; i < uses.size(); ++i) {
      arms[static_cast<int32_t>(i)] = NewPart(model);
      arms[static_cast<int32_t>(i)]->useMax_ = uses[i];
      arms[static_cast<int32_t>(i)]->useNum_ = uses[i];
      arms[static_cast<int32_t>(i)]->advUseMax_ = uses[i];
    }
    plane->parts_ = sys::Array<sys::Array<game::PartsPtr>>(2);
    plane->parts_[0] = sys::Array<game::PartsPtr>(0);
    plane->parts_[1] = arms;
    pilot->plane_ = plane;
    return pilot;
  }
  // The order of the three numbers is uses left, most uses, adjusted most uses. The index has to
  // be that of an existing weapon, as it is not checked here.
  static std::array<int32_t, 3> Uses(const game::Character& pilot, int32_t i) {
    const auto& arms = pilot.plane_->parts_[1][i];
    return {arms->useNum_, arms->useMax_, arms->advUseMax_};
  }
  // Fills the two teams from which Init builds the arena's groups in place of the fixture's own.
  // The player's team is cleared first, so pilots of an earlier call do not stay in the later
  // slots. An opponent may be null, which stands for an empty slot.
  void Arena(std::vector<std::shared_ptr<game::Character>> mine, std::vector<std::shared_ptr<game::Character>> theirs) {
    App().battleTeam_ = {};
    for (size_t i = 0; i < mine.size(); ++i) App().battleTeam_[i] = mine[i];
    App().battleArenaTeam_ = std::make_shared<game::ArenaTeam>();
    App().battleArenaTeam_->pilots_ = std::move(theirs);
  }
};

TEST_F(ArenaSetup, TheOpponentsWeaponsOfFiveUsesOrMoreCarryThreeTimesAsManyUntilTheTearDown) {
  const auto mine = Armed({4, 5});
  const auto theirs = Armed({4, 5, 2147483647});
  const auto second = Armed({9});
  const auto hired = Armed({});
  // The type makes this pilot a mercenary and the player's own pilot is set to another type, so
  // the sortie count can be seen to rise for the one, from 2 to 3, and to stay at 0 for the other.
  hired->type_ = 0;
  hired->sortieCount_ = 2;
  mine->type_ = game::Character::TYPE_PC;
  ASSERT_TRUE(hired->IsMercenary());
  Arena({mine, hired}, {theirs, nullptr, second});
  ASSERT_TRUE(battle_->Init());
  ASSERT_EQ(battle_->groups_.size(), 2u);
  const auto& own = battle_->groups_[BattleForm::GROUP_MY];
  const auto& foe = battle_->groups_[BattleForm::GROUP_ENEMY];
  EXPECT_EQ(own->type_, FieldGroup::TYPE_MY);
  EXPECT_EQ(foe->type_, FieldGroup::TYPE_ENEMY);
  ASSERT_TRUE(own->units_[0] && foe->units_[0] && foe->units_[2]);
  EXPECT_FALSE(foe->units_[1]) << "a slot without a pilot stays empty";
  EXPECT_EQ(foe->GetLeader(), foe->units_[0]);
  EXPECT_EQ(own->units_[0]->type_, FieldUnit::TYPE_MEMBER);
  EXPECT_EQ(foe->units_[0]->type_, FieldUnit::TYPE_ENEMY);
  EXPECT_EQ(foe->units_[0]->fighter_->dir_, Fighter::DIR_LEFT);
  EXPECT_EQ(own->units_[0]->fighter_->dir_, Fighter::DIR_RIGHT);
  EXPECT_EQ(App().statusBox_[0]->unit_, own->units_[0]);
  EXPECT_EQ(App().statusBox_[1]->unit_, own->units_[1]);
  EXPECT_EQ(App().statusBox_[2]->unit_, nullptr);
  EXPECT_EQ(hired->sortieCount_, 3) << "a mercenary counts the sortie";
  EXPECT_EQ(mine->sortieCount_, 0);
  // {uses, most uses, adjusted most}: a weapon that is not counted has one
  // use; the opponent's of five or more triple, saturating.
  EXPECT_EQ(Uses(*mine, 0), (std::array<int32_t, 3>{1, 4, 4}));
  EXPECT_EQ(Uses(*mine, 1), (std::array<int32_t, 3>{1, 5, 5}));
  EXPECT_EQ(Uses(*theirs, 0), (std::array<int32_t, 3>{1, 4, 4}));
  // Five is the smallest number that is tripled: the most uses go from 5 to 15 and the single use
  // becomes 3. The weapon of four above keeps its numbers.
  EXPECT_EQ(Uses(*theirs, 1), (std::array<int32_t, 3>{3, 15, 15}));
  // Three times 2147483647 does not fit into an int32_t, so the most uses stay at that value while
  // the single use still becomes 3.
  EXPECT_EQ(Uses(*theirs, 2), (std::array<int32_t, 3>{3, 2147483647, 2147483647}));
  EXPECT_EQ(Uses(*second, 0), (std::array<int32_t, 3>{3, 27, 27}));
  const auto& fuel = *foe->units_[0]->fighter_;
  EXPECT_EQ(fuel.statusMax_[Fighter::STATUS_FUEL], fuel.status_[Fighter::STATUS_FUEL]);
  // Both aircraft are built the same way by Armed, so the factor of ten comes from Init: the
  // opponent gets ten times the player's fuel and starts with a full tank.
  EXPECT_EQ(own->units_[0]->fighter_->statusMax_[Fighter::STATUS_FUEL] * 10, fuel.statusMax_[Fighter::STATUS_FUEL]);

  // The other player's aircraft goes back as it came.
  battle_->Finish();
  EXPECT_EQ(Uses(*theirs, 0), (std::array<int32_t, 3>{4, 4, 4}));
  EXPECT_EQ(Uses(*theirs, 1), (std::array<int32_t, 3>{5, 5, 5}));
  // Dividing the capped number by three would give 715827882, so the tear-down needs the numbers
  // from before the battle and cannot work them back. The uses also return to their old value and
  // not to the 1 the battle had set.
  EXPECT_EQ(Uses(*theirs, 2), (std::array<int32_t, 3>{2147483647, 2147483647, 2147483647}));
  EXPECT_EQ(Uses(*second, 0), (std::array<int32_t, 3>{9, 9, 9}));
  EXPECT_EQ(Uses(*mine, 1), (std::array<int32_t, 3>{1, 5, 5})) << "the player's stays as the battle left it";
}

TEST_F(ArenaSetup, ATeamOfMoreThanFourPilotsIsRefusedBeforeAnythingChanges) {
  const auto mine = Armed({5});
  // Five opponents are one more than the four slots of a formation.
  Arena({mine}, {Armed({5}), Armed({5}), Armed({5}), Armed({5}), Armed({5})});
  battle_->groups_ = {mine_, enemies_};
  EXPECT_THROW(battle_->Init(), sys::ArgumentException);
  // The size is checked before any work is done: the groups are still the old ones, and no weapon
  // has been set to one use or tripled, not even those of the fifth pilot.
  EXPECT_EQ(battle_->groups_, (std::vector<std::shared_ptr<FieldGroup>>{mine_, enemies_}));
  EXPECT_EQ(Uses(*mine, 0), (std::array<int32_t, 3>{5, 5, 5}));
  EXPECT_EQ(Uses(*App().battleArenaTeam_->pilots_[4], 0), (std::array<int32_t, 3>{5, 5, 5}));
}

// --- the change of state ---

TEST_F(BattleSetup, TheSoftKeysFollowTheStateTheResultAndTheCommandBox) {
  CommandBox& box = CommandBox::GetInstance();
  const struct Case {
    // A row sets the fields directly and asks for the labels once. A result of -1 stands for an
    // undecided battle. The last row shows that a box in command mode rules over the state: the
    // photo's cancel is not offered, although the same state with a message box has it.
    const char* what;
    int32_t state;
    int32_t result;
    int32_t boxMode;
    bool queued;
    std::array<int32_t, 4> labels;
  } cases[] = {
      {"status and escape while commanding",
       BattleForm::STATE_COMMAND,
       -1,
       CommandBox::MODE_COMMAND,
       false,
       {37, 29, -1, -1}},
      {"cancel in the photo", BattleForm::STATE_PHOTO, -1, CommandBox::MODE_MESSAGE, false, {0, 39, -1, -1}},
      {"none while idle", BattleForm::STATE_IDLE, -1, CommandBox::MODE_MESSAGE, false, {0, 0, -1, -1}},
      {"none once a result is set",
       BattleForm::STATE_COMMAND,
       BattleForm::BATTLERESULT_WIN,
       CommandBox::MODE_MESSAGE,
       false,
       {0, 0, -1, -1}},
      {"none while the box waits for the flow script",
       BattleForm::STATE_COMMAND,
       -1,
       CommandBox::MODE_COMMAND,
       true,
       {0, 0, -1, -1}},
      {"the box's card choice turns escape into back",
       BattleForm::STATE_COMMAND,
       -1,
       CommandBox::MODE_CARD,
       false,
       {37, 3, -1, -1}},
      {"the box outside its command mode leaves them",
       BattleForm::STATE_PHOTO,
       -1,
       CommandBox::MODE_COMMAND,
       false,
       {0, 0, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    battle_->labels.clear();
    battle_->cmdBox_ = &box;
    box.mode_ = c.boxMode;
    battle_->battleResult_ = c.result;
    battle_->script_.clear();
    // Any entry in the flow script will do; the labels depend on whether the script is empty, not
    // on what it holds.
    if (c.queued) battle_->AddScriptTurnObjectWait();
    battle_->state_ = c.state;
    battle_->SetStateSoftLabel();
    // Exactly one call: setting no labels in these states still means a call with zeros, unlike
    // the states without an entry further down, which make no call at all.
    ASSERT_EQ(battle_->labels.size(), 1u);
    EXPECT_EQ(battle_->labels[0], c.labels);
  }
  battle_->labels.clear();
  battle_->SetStateSoftLabel(10);
  battle_->SetStateSoftLabel(-1);
  EXPECT_TRUE(battle_->labels.empty()) << "a state without labels sets none";

  // The photo taken: no cancel.
  battle_->script_.clear();
  battle_->battleResult_ = BattleForm::BATTLERESULT_NONE;
  box.mode_ = CommandBox::MODE_MESSAGE;
  battle_->state_ = BattleForm::STATE_PHOTO;
  battle_->photoMode_ = BattleForm::PHOTOMODE_SHOT;
  battle_->SetStateSoftLabel();
  EXPECT_EQ(battle_->labels.back(), (std::array<int32_t, 4>{0, 0, -1, -1}));
}

TEST_F(BattleSetup, TheCommandBoxTakesInputOnlyInItsCommandModeWhileCommanding) {
  CommandBox& box = CommandBox::GetInstance();
  // The rows follow the order of the tests. A notice blocks first, with or without a box. Then no
  // box, or a box outside command mode, gives true whatever the state, result or script. Only a
  // box in command mode has to meet all three conditions: the commanding state, no result and an
  // empty script. A true answer alone thus does not mean that a command can be chosen.
  const struct Case {
    const char* what;
    bool hasBox;
    int32_t mode, state, result;
    bool queued, enable;
    bool notice = false;
  } cases[] = {
      {"no box", false, CommandBox::MODE_COMMAND, BattleForm::STATE_IDLE, 0, true, true},
      {"a box showing messages", true, CommandBox::MODE_MESSAGE, BattleForm::STATE_IDLE, 0, true, true},
      {"commanding", true, CommandBox::MODE_COMMAND, BattleForm::STATE_COMMAND, -1, false, true},
      {"the flow script runs", true, CommandBox::MODE_COMMAND, BattleForm::STATE_COMMAND, -1, true, false},
      {"another state", true, CommandBox::MODE_COMMAND, BattleForm::STATE_EXEC, -1, false, false},
      {"a result is set", true, CommandBox::MODE_COMMAND, BattleForm::STATE_COMMAND, 2, false, false},
      {"a notice shows", true, CommandBox::MODE_MESSAGE, BattleForm::STATE_COMMAND, -1, false, false, true},
      {"a notice shows without a box", false, CommandBox::MODE_MESSAGE, BattleForm::STATE_COMMAND, -1, false, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    battle_->cmdBox_ = c.hasBox ? &box : nullptr;
    box.mode_ = c.mode;
    battle_->state_ = c.state;
    battle_->battleResult_ = c.result;
    battle_->script_.clear();
    if (c.queued) battle_->AddScriptTurnObjectWait();
    // A null string stands for no notice, and setting it in every round also removes the text of
    // the round before.
    battle_->noticeText_ = c.notice ? orvel::String(u"敵の増援") : orvel::String();
    EXPECT_EQ(battle_->IsCmdBoxEnable(), c.enable);
  }
}

TEST_F(BattleSetup, EnteringOrLeavingTheAttackScenesReadiesEveryUnit) {
  const struct Case {
    int32_t from, to;
    // True when the attack scene changes: into one, out of one, or from the fast to the full one.
    // Staying in the same scene does not reset the defence mode.
    bool ready;
    // This goes by the state being left alone: attack scenes, execution and reinforcement restart
    // the frames, while leaving the command or the photo state keeps them, so the display does not
    // jump there.
    bool enchantFrames;
  } cases[] = {
      {BattleForm::STATE_COMMAND, BattleForm::STATE_BATTLE, true, false},
      {BattleForm::STATE_BATTLE, BattleForm::STATE_IDLE, true, true},
      {BattleForm::STATE_COMMAND, BattleForm::STATE_BATTLE_FAST, true, false},
      {BattleForm::STATE_BATTLE_FAST, BattleForm::STATE_IDLE, true, true},
      {BattleForm::STATE_BATTLE_FAST, BattleForm::STATE_BATTLE, true, true},
      {BattleForm::STATE_BATTLE, BattleForm::STATE_BATTLE, false, true},
      {BattleForm::STATE_BATTLE_FAST, BattleForm::STATE_BATTLE_FAST, false, true},
      {BattleForm::STATE_COMMAND, BattleForm::STATE_EXEC, false, false},
      {BattleForm::STATE_EXEC, BattleForm::STATE_COMMAND, false, true},
      {BattleForm::STATE_REINFORCE, BattleForm::STATE_COMMAND, false, true},
      {BattleForm::STATE_PHOTO, BattleForm::STATE_COMMAND, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    Fresh();
    const auto mine = Unit(mine_, 0);
    const auto enemy = Unit(enemies_, 1);
    for (const auto& unit : {mine, enemy}) {
      unit->fighter_->defenseMode_ = 2;
      unit->fighter_->enchantFrame_ = 37;
      unit->fighter_->enchantSlideFrame_ = 5;
    }
    auto enchant = std::make_shared<game::FighterEnchant>();
    enchant->skillId_ = -1;
    enchant->itemId_ = -1;
    enemy->fighter_->enchants_.push_back(enchant);
    battle_->state_ = c.from;
    // Both counters are set, and their sum checked below, because a change of state restarts both
    // even when the new state equals the old one.
    battle_->frame_ = battle_->battleFrame_ = 9;
    battle_->ChangeState(c.to);
    EXPECT_EQ(battle_->state_, c.to);
    EXPECT_EQ(battle_->frame_ + battle_->battleFrame_, 0);
    EXPECT_EQ(mine->fighter_->defenseMode_, c.ready ? Fighter::DEFENSEMODE_NORMAL : 2);
    EXPECT_EQ(mine->fighter_->enchantFrame_, c.enchantFrames ? 0 : 37);
    // The restart value depends on the unit: 0 without enchants and 100 with at least one, which
    // is why only the enemy was given an enchant.
    EXPECT_EQ(enemy->fighter_->enchantFrame_, c.enchantFrames ? 100 : 37) << "a unit holding enchants";
    EXPECT_EQ(mine->fighter_->enchantSlideFrame_, c.enchantFrames ? 0 : 5);
    enemy->fighter_->enchants_.clear();
  }
}

TEST_F(BattleSetup, AChangeOfStateEndsABattleAuraAndIdleReleasesTheActiveUnitAfterAnAction) {
  const struct Case {
    int32_t from;
    // Idle lets go of the active unit after a state in which it acted, the two attack scenes and
    // execution. After command, reinforcement or start it is kept. The aura below ends in all six
    // cases.
    bool released;
  } cases[] = {
      {BattleForm::STATE_BATTLE, true},   {BattleForm::STATE_BATTLE_FAST, true}, {BattleForm::STATE_EXEC, true},
      {BattleForm::STATE_COMMAND, false}, {BattleForm::STATE_REINFORCE, false},  {BattleForm::STATE_START, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Fresh();
    const auto mine = Unit(mine_, 0);
    Unit(enemies_, 0);
    auto pilot = std::make_shared<game::Character>(3);
    pilot->useAuraType_ = game::Character::USEAURA_BATTLE;
    pilot->useAuraLevel_ = 2;
    mine->fighter_->pilot_ = pilot;
    App().members_ = {pilot};
    battle_->activeUnit_ = mine;
    battle_->state_ = c.from;
    battle_->ChangeState(BattleForm::STATE_IDLE);
    EXPECT_EQ(battle_->state_, BattleForm::STATE_IDLE);
    EXPECT_EQ(battle_->activeUnit_ == nullptr, c.released);
    EXPECT_EQ(pilot->useAuraType_, -1);
    EXPECT_EQ(pilot->useAuraLevel_, -1);
  }
}

// --- reinforcements ---

class Reinforcement : public BattleSetup {
 protected:
  // A battle of a full enemy formation whose units in the given slots are
  // shot down, and the player's unit.
  void Start(std::vector<int32_t> down) {
    // The enemies are shot down only after Init, so it sees a full formation and makes all four
    // cells available. The dead units then free their own cells; without them in the formation at
    // Init it could have been smaller.
    Unit(mine_, 0);
    for (int32_t s = 0; s < FieldGroup::UNIT_NUM; ++s) Unit(enemies_, s);
    ASSERT_TRUE(battle_->Init());
    for (int32_t s : down) enemies_->units_[static_cast<size_t>(s)]->fighter_->state_ = Fighter::STATE_DEAD;
    // Removes what Init may have queued, so that the script's size later counts only the steps of
    // the reinforcement.
    battle_->script_.clear();
    battle_->state_ = BattleForm::STATE_EXEC;
  }
  // A reserve unit of the enemy; speedRank 4 stands still.
  UnitPtr Reserve(bool important, int32_t speedRank = 0) {
    // The unit is put into the group's reserve and not into a slot, so it has no cell until the
    // change to idle gives it one. The flag decides whether its arrival is announced.
    auto creature = Creature(FieldUnit::AREA_SKY, Shape(Pose(1, {-10, -10, 20, 20}, {})));
    creature->speedRank_ = speedRank;
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_ENEMY, CreatureBody(creature));
    unit->importantReinforce_ = important;
    enemies_->reinforce_.push_back(unit);
    return unit;
  }
};

TEST_F(Reinforcement, ReservesEnterTheFreeCellsAFullGaugeBehindAndStaggeredByCell) {
  Start({0, 1, 3});
  std::vector<UnitPtr> reserves;
  // Only the second reserve is marked important, yet all three come in: one such unit is enough to
  // bring the reserve on.
  for (int32_t i = 0; i < 3; ++i) reserves.push_back(Reserve(i == 1));
  battle_->ChangeState(BattleForm::STATE_IDLE);
  EXPECT_EQ(battle_->state_, BattleForm::STATE_REINFORCE);
  EXPECT_TRUE(enemies_->reinforce_.empty());
  // Cells 0, 1 and 3 in whatever order they were drawn; the counters go by
  // cell: -1, -4, -7.
  EXPECT_EQ(battle_->reinforseMoveUnits_, (std::vector<std::array<int32_t, 2>>{{0, -1}, {1, -4}, {3, -7}}));
  EXPECT_TRUE(battle_->reinforseStandUnits_.empty());
  std::vector<int32_t> slots;
  for (const auto& unit : reserves) {
    // A full gauge is 10000, so a newcomer has to fill twice the usual distance before its first
    // turn.
    EXPECT_EQ(unit->activeGauge_, -10000);
    EXPECT_FALSE(unit->rear_);
    EXPECT_EQ(enemies_->units_[static_cast<size_t>(unit->index_)], unit);
    EXPECT_EQ(unit->battleTokenScale_, unit->token_->scale_) << "its token fitted";
    slots.push_back(unit->index_);
  }
  // Which reserve gets which cell is drawn, so the slots are sorted before they are compared.
  std::sort(slots.begin(), slots.end());
  EXPECT_EQ(slots, (std::vector<int32_t>{0, 1, 3}));
  ASSERT_EQ(battle_->script_.size(), 2u) << "the announcement and its wait";
  EXPECT_EQ(battle_->script_[0].items[0], BattleForm::SCR_MESSAGE);
  EXPECT_EQ(battle_->script_[1].items[0], BattleForm::SCR_MSGWAIT);
}

TEST_F(Reinforcement, StandingReservesAreCountedApartAndOnlyTheFreeCellsAreFilled) {
  Start({1, 2});
  const auto standing = Reserve(true, 4);
  const auto moving = Reserve(false);
  const auto left = Reserve(true);
  battle_->ChangeState(BattleForm::STATE_IDLE);
  EXPECT_EQ(battle_->state_, BattleForm::STATE_REINFORCE);
  EXPECT_EQ(battle_->reinforseStandUnits_.size(), 1u);
  // Standing and moving units are counted in separate lists, so both first entries start at -1
  // even though two units come in.
  EXPECT_EQ(battle_->reinforseStandUnits_[0][1], -1);
  EXPECT_EQ(battle_->reinforseStandUnits_[0][0], standing->index_);
  EXPECT_EQ(battle_->reinforseMoveUnits_, (std::vector<std::array<int32_t, 2>>{{moving->index_, -1}}));
  // Reserves are taken in the order they were queued. The third is important too but waits for a
  // later chance, its gauge untouched because the delay is set only on entry.
  EXPECT_EQ(enemies_->reinforce_, std::vector<UnitPtr>{left}) << "no cell left for the third";
  EXPECT_EQ(left->activeGauge_, 0);
}

TEST_F(Reinforcement, AReserveWithoutAnAnnouncedUnitOrWithoutAFreeCellKeepsTheBattleIdle) {
  const struct Case {
    const char* what;
    std::vector<int32_t> down;
    bool important;
    // The two ways of staying idle differ in what becomes of the reserve: with no important unit
    // both reserves are discarded although a cell is free, and with no free cell both are kept.
    size_t reserveLeft;
  } cases[] = {
      {"nothing announced: the reserve is dropped", {0}, false, 0},
      {"every cell taken: the reserve waits", {}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Start(c.down);
    Reserve(c.important);
    Reserve(false);
    battle_->ChangeState(BattleForm::STATE_IDLE);
    EXPECT_EQ(battle_->state_, BattleForm::STATE_IDLE);
    EXPECT_EQ(enemies_->reinforce_.size(), c.reserveLeft);
    EXPECT_TRUE(battle_->reinforseMoveUnits_.empty());
    EXPECT_TRUE(battle_->script_.empty());
  }
}

TEST_F(BattleSetup, TheFinishStateHandsOverToTheBaseScreen) {
  struct Base : orvel::FormBase {
    Base() : orvel::FormBase(AppData::FORMID_GAME) {}
  };
  const auto base = std::make_shared<Base>();
  // The screen to return to has to be registered before the change, since entering the finish
  // state brings it to the top at once.
  App().frmGame_ = base;
  battle_->state_ = BattleForm::STATE_START;
  battle_->ChangeState(BattleForm::STATE_FINISH);
  EXPECT_EQ(battle_->state_, BattleForm::STATE_FINISH);
  EXPECT_EQ(game::FormManager::GetInstance().GetTopForm(), base);
  App().frmGame_.reset();
}

// --- the tear-down ---

TEST_F(BattleSetup, TheTearDownLetsGoOfTheBattleAndClearsThePotenceStops) {
  // The fixture keeps its own pointers to the groups and units, so they can still be examined
  // after the battle has dropped its share in Finish.
  const auto mine = Unit(mine_, 0);
  const auto enemy = Unit(enemies_, 0);
  ASSERT_TRUE(battle_->Init());
  battle_->stopOnPutPotence_ = true;
  mine->fighter_->stopEnchantPotentCountUp_ = true;
  enemy->fighter_->stopEnchantPotentCountUp_ = true;
  // A unit that never took a slot: Finish has to go through the reserve as well, or this one would
  // keep its counting stopped.
  auto waiting = std::make_shared<FieldUnit>();
  waiting->Init(FieldUnit::TYPE_ENEMY, CreatureBody(Creature(FieldUnit::AREA_SKY)));
  waiting->fighter_->stopEnchantPotentCountUp_ = true;
  enemies_->reinforce_.push_back(waiting);
  battle_->AddScriptTurnObjectWait();
  // Shows that there is something to clear; otherwise the empty list at the end would prove
  // nothing.
  ASSERT_FALSE(battle_->turnObjects_.empty());
  EXPECT_TRUE(battle_->Finish());
  EXPECT_FALSE(battle_->stopOnPutPotence_);
  EXPECT_FALSE(mine->fighter_->stopEnchantPotentCountUp_);
  EXPECT_FALSE(enemy->fighter_->stopEnchantPotentCountUp_);
  EXPECT_FALSE(waiting->fighter_->stopEnchantPotentCountUp_) << "a unit still waiting to enter";
  EXPECT_TRUE(battle_->groups_.empty());
  // The enemy group is still alive in the fixture, so the null target means that Finish cleared
  // the link and not that the group behind it was gone.
  EXPECT_EQ(mine_->target_.lock(), nullptr);
  EXPECT_EQ(battle_->activeUnit_, nullptr);
  EXPECT_EQ(battle_->cmdBox_, nullptr);
  EXPECT_EQ(battle_->imgBuffer_, nullptr);
  EXPECT_TRUE(battle_->viewportList_.empty());
  EXPECT_EQ(battle_->commandView_[1], nullptr);
  EXPECT_TRUE(battle_->beginMembers_.empty());
  EXPECT_TRUE(battle_->reinforceIndicies_.empty());
  EXPECT_TRUE(battle_->script_.empty());
  EXPECT_TRUE(battle_->turnObjects_.empty());
}

TEST_F(BattleSetup, ToStringNamesTheStateAndTheMarkers) {
  battle_->state_ = BattleForm::STATE_COMMAND;
  battle_->errLine_ = 1;
  // The first number is the state and the last is errLine_, both set above; the middle one is -1
  // on a screen that has not been through Init.
  EXPECT_EQ(battle_->ToString(), orvel::String(u"BattleForm:3,-1,1"));
  EXPECT_TRUE(battle_->CheckMainWindow());
}

}  // namespace
}  // namespace gametest

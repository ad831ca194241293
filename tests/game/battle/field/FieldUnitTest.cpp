// A field unit bound to its fighter and token, its gauge speed, its balloon
// and its leader test; a group's set-up, unit lists, main unit, name and
// map abilities; the size of a field's random groups.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <set>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/PotentValue.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::Field;
using game::FieldChip;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::SkillData;
using UnitPtr = std::shared_ptr<FieldUnit>;

// Checks field units and groups against one Field that the fixture shares with App(), so code
// reaching the field through either sees the same state. Builders dress a fighter first, then bind
// it with FieldUnit::Init, which builds the token from it; SetFrontUnit or SetRearUnit then ties
// the unit to its group and to the lists of group and field. A group remembers its main unit and
// its name once found, which is why tests with several cases take a fresh group, clear the name or
// fell the main unit. The last test works on the field alone.
class FieldUnits : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    field_ = std::make_shared<Field>();
    App().field_ = field_;
  }
  void TearDown() override {
    // App's reference goes before the base class tears down, so App no longer holds this test's
    // field at that point; field_ itself lives until the fixture is destroyed.
    App().field_ = nullptr;
    UnitWorld::TearDown();
  }
  // The chip passed to Init is null, so the group has no cell; a test that needs a cell event sets
  // chip_ afterwards or calls Init itself.
  std::shared_ptr<FieldGroup> Group(int32_t type) {
    auto group = std::make_shared<FieldGroup>();
    group->Init(field_, nullptr, type);
    return group;
  }
  // The unit must be owned by a shared_ptr before Init runs, because Init leaves a weak link to
  // the unit in the fighter and in the token.
  UnitPtr Bind(const std::shared_ptr<Fighter>& fighter, int32_t type = FieldUnit::TYPE_MEMBER) {
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(type, fighter);
    return unit;
  }
  // A squad unit whose pilot has the level and the character type.
  UnitPtr Member(int32_t level, int32_t charaType) {
    auto fighter = PlaneUnit();
    // The pilot has to be in place before Bind: the token takes its pilot and the unit its skill
    // uses at binding time.
    fighter->pilot_ = Pilot();
    fighter->pilot_->level_ = level;
    fighter->pilot_->type_ = charaType;
    return Bind(fighter);
  }
  // An enemy creature unit of the level, native to the area.
  UnitPtr Beast(int32_t id, int32_t level, int32_t area) {
    auto fighter = CreatureUnit(6, [id, area](game::CreatureData& c) {
      c.id_ = id;
      c.baseArea_ = area;
    });
    // Set before Bind, since the token gets its own copy of the level there; a later change to the
    // fighter would not show in that copy.
    fighter->level_ = level;
    return Bind(fighter, FieldUnit::TYPE_ENEMY);
  }

  std::shared_ptr<Field> field_;
};

// The gauge speed pulls the unit's SPEED towards the field's reference B;
// a reference below 1 counts as 1 and extreme values settle, at least 1.
TEST_F(FieldUnits, GaugeSpeedIsPulledTowardsTheReferenceAndStaysPositive) {
  const auto fighter = std::make_shared<Fighter>();
  const auto unit = Bind(fighter);
  // With reference 100 the listed speeds from 0 to 300 gain 1 for every 2 of SPEED (0 gives 60,
  // 100 gives 110, 300 gives 210); further up the gain is smaller, 300 to 500 adding 50.
  // References 0 and -5 give the same 17 for speed 40.
  const struct {
    int32_t base, speed, want;
  } cases[] = {
      {100, 300, 210}, {100, 500, 260}, {100, 0, 60},   {100, 100, 110}, {100, 50, 85},
      {0, 40, 17},     {-5, 40, 17},    {INT_MAX, 100, 1073741884},      {100, INT_MAX, 535220},
      {100, -50, 48},  {1, -400, 10},
  };
  for (const auto& c : cases) {
    // Reference and SPEED are read at the call, so one unit serves all the rows without being
    // bound again.
    field_->turnBaseSpeed_ = c.base;
    fighter->status_[Fighter::STATUS_SPEED] = c.speed;
    EXPECT_EQ(unit->GetActiveGaugeSpeed(), c.want) << c.base << " " << c.speed;
  }
  // Far below the reference the pull never reaches 1: the speed is 1.
  field_->turnBaseSpeed_ = 1;
  // The distance from reference 1 to INT_MIN is 2147483649, more than an int32_t holds, so a
  // difference formed in 32 bits would overflow here.
  fighter->status_[Fighter::STATUS_SPEED] = INT_MIN;
  EXPECT_GE(unit->GetActiveGaugeSpeed(), 1);
}

// Binding takes the area from the fighter, builds a half-size token of the
// same aircraft or creature pointing back at the unit, clears records and
// balloon, and fills the skill uses of the pilot's counted skills.
TEST_F(FieldUnits, BindingBuildsTheTokenAndTheSkillUses) {
  Skill(3).countsMax_ = sys::Array<int32_t>{2, 4};
  Skill(4).countsMax_ = sys::Array<int32_t>{0, 4};
  Skill(5).countsMax_ = sys::Array<int32_t>{3, 3};
  auto plane = PlaneUnit();
  plane->pilot_ = Pilot();
  plane->pilot_->skillLevel_[3] = 1;
  plane->pilot_->skillLevel_[4] = 2;
  auto unit = std::make_shared<FieldUnit>();
  // A record and a balloon are set before Init, so the 0 and the -1 expected below prove a reset
  // and not just the values of a new unit.
  unit->records_[FieldUnit::RECORD_HIT] = 7;
  unit->SetFukidashi(2);
  unit->Init(FieldUnit::TYPE_CONSORT, plane);
  EXPECT_EQ(unit->type_, FieldUnit::TYPE_CONSORT);
  EXPECT_EQ(unit->area_, FieldUnit::AREA_SKY);
  EXPECT_EQ(unit->battleTokenScale_, 100);
  EXPECT_EQ(unit->records_[FieldUnit::RECORD_HIT], 0);
  EXPECT_EQ(unit->fukidashiNo_, -1);
  // An ASSERT, because the next line dereferences the token.
  ASSERT_NE(unit->token_, nullptr);
  const Fighter& token = *unit->token_;
  EXPECT_EQ(token.airplane_, plane->airplane_);
  EXPECT_EQ(token.pilot_, plane->pilot_);
  EXPECT_EQ(token.coordType_, Fighter::COORDTYPE_TOKEN);
  EXPECT_EQ(token.scale_, 50);
  EXPECT_TRUE(token.shadow_);
  EXPECT_TRUE(token.token_);
  EXPECT_TRUE(token.interpolation_);
  EXPECT_EQ(token.dir_, Fighter::DIR_RIGHT);
  EXPECT_EQ(token.GetArea(), FieldUnit::AREA_SKY);
  // Fighter and token point back weakly while the unit owns them, so the three do not keep each
  // other alive in a ring.
  EXPECT_EQ(plane->unit_.lock(), unit);
  EXPECT_EQ(token.unit_.lock(), unit);
  // The array has one entry per skill number, with -1 for a skill that has no counted use; the
  // length is asserted because the loop indexes up to SKILLS.
  ASSERT_EQ(unit->skillUseNum_.Length(), SKILLS);
  for (int32_t i = 0; i < SKILLS; ++i) {
    // Skill 3: learnt and counted; 4: a first maximum of 0; 5: not learnt.
    EXPECT_EQ(unit->skillUseNum_[i], i == 3 ? Skill(3).GetCountMax(plane.get()) : -1) << i;
  }
  // Without this, a GetCountMax of -1 or 0 would let the comparison for skill 3 pass without
  // showing that any uses were filled in.
  EXPECT_GT(unit->skillUseNum_[3], 0);

  // A creature's token faces left and casts a shadow only when it flies.
  for (const int32_t area : {game::CreatureData::AREA_LAND, game::CreatureData::AREA_SKY}) {
    const auto beast = Beast(7, 3, area);
    ASSERT_NE(beast->token_, nullptr);
    EXPECT_EQ(beast->token_->creature_, beast->fighter_->creature_) << area;
    EXPECT_EQ(beast->token_->level_, 3) << area;
    EXPECT_EQ(beast->token_->dir_, Fighter::DIR_LEFT) << area;
    EXPECT_EQ(beast->token_->shadow_, area == game::CreatureData::AREA_SKY) << area;
    EXPECT_EQ(beast->area_, area);
    EXPECT_EQ(beast->skillUseNum_[0], -1) << "no pilot, no counted skill";
  }
}

// A place holder is made by the Init overload that takes a group. Its first argument is an area
// and not a unit type, the type becomes TYPE_DUMMY, and no token is built.
TEST_F(FieldUnits, APlaceHolderHasAreaAndGroupButNoFighter) {
  const auto group = Group(FieldGroup::TYPE_ENEMY);
  FieldUnit unit;
  unit.Init(FieldUnit::AREA_MARINE, group);
  EXPECT_EQ(unit.type_, FieldUnit::TYPE_DUMMY);
  EXPECT_EQ(unit.area_, FieldUnit::AREA_MARINE);
  EXPECT_EQ(unit.group_.lock(), group);
  EXPECT_EQ(unit.battleTokenScale_, 100);
  EXPECT_EQ(unit.fighter_, nullptr);
  EXPECT_EQ(unit.token_, nullptr);
  // Asking a place holder must work with a null fighter_ and answer false.
  EXPECT_FALSE(unit.IsExistFront());
}

// A squad unit's balloon goes to its status panel on the field map and on
// the battle screen outside an action scene, unless it acts; an enemy's
// stays at its fighter. The balloon hides when its time is up.
TEST_F(FieldUnits, TheBalloonGoesToThePanelOfAWaitingSquadUnit) {
  const auto savedField = App().frmField_;
  const auto savedBattle = App().frmBattle_;
  // The screen at the bottom of the stack decides.
  auto bottom = std::make_shared<BattleForm>();
  forms_.Push(nullptr, bottom, true);
  const auto mine = Group(FieldGroup::TYPE_MY);
  const auto enemies = Group(FieldGroup::TYPE_ENEMY);
  const auto member = Bind(PlaneUnit());
  const auto foe = Bind(PlaneUnit(), FieldUnit::TYPE_ENEMY);
  mine->SetFrontUnit(member, 0);
  enemies->SetFrontUnit(foe, 0);
  const auto loose = Bind(PlaneUnit());
  enum Screen { OTHER, FIELD_MAP, BATTLE };
  // The screen counts as field map or battle when frmField_ or frmBattle_ is the bottom form. On
  // the battle screen the form's state and its acting unit decide as well, so a row sets all of
  // these.
  const struct {
    const char* what;
    Screen screen;
    int32_t state;
    bool acting;
    int32_t member, foe;
  } cases[] = {
      {"another screen", OTHER, 0, false, FieldUnit::FUKIPOS_FIGHTER, FieldUnit::FUKIPOS_FIGHTER},
      {"field map", FIELD_MAP, 0, false, FieldUnit::FUKIPOS_STATUSBOX, FieldUnit::FUKIPOS_FIGHTER},
      {"battle, idle", BATTLE, BattleForm::STATE_IDLE, false, FieldUnit::FUKIPOS_STATUSBOX, FieldUnit::FUKIPOS_FIGHTER},
      {"battle, acting", BATTLE, BattleForm::STATE_IDLE, true, FieldUnit::FUKIPOS_FIGHTER, FieldUnit::FUKIPOS_FIGHTER},
      {"action scene", BATTLE, BattleForm::STATE_BATTLE, false, FieldUnit::FUKIPOS_FIGHTER, FieldUnit::FUKIPOS_FIGHTER},
  };
  for (const auto& c : cases) {
    // Screen, state and acting unit are put in place before SetFukidashi, since that call settles
    // the position that is checked right after it.
    App().frmField_ = c.screen == FIELD_MAP ? bottom : nullptr;
    App().frmBattle_ = c.screen == BATTLE ? bottom : nullptr;
    bottom->state_ = c.state;
    bottom->activeUnit_ = c.acting ? member : nullptr;
    member->SetFukidashi(4, 3);
    foe->SetFukidashi(4, 3);
    loose->SetFukidashi(4, 3);
    EXPECT_EQ(member->fukidashiPosition_, c.member) << c.what;
    EXPECT_EQ(foe->fukidashiPosition_, c.foe) << c.what;
    // The acting unit is member, so in that row loose is still a waiting unit and goes to the
    // panel; in the other rows it gets the same place as member.
    EXPECT_EQ(loose->fukidashiPosition_, c.acting ? FieldUnit::FUKIPOS_STATUSBOX : c.member)
        << c.what << ": a unit of no group counts as the squad's";
  }
  // The saved forms go back before the timing checks, so App no longer points at this test's form.
  App().frmField_ = savedField;
  App().frmBattle_ = savedBattle;
  member->SetFukidashi(6, 3);
  EXPECT_EQ(member->fukidashiTimeMax_, 3);
  EXPECT_EQ(member->fukidashiTime_, 0);
  // The number is checked before the update and the time after it: with a limit of 3 the balloon
  // is still up ahead of the third update, which takes the time to 3 and hides it.
  for (int32_t frame = 1; frame <= 3; ++frame) {
    EXPECT_EQ(member->fukidashiNo_, 6) << frame;
    member->UpdateFukidashi();
    EXPECT_EQ(member->fukidashiTime_, frame);
  }
  EXPECT_EQ(member->fukidashiNo_, -1);
  member->UpdateFukidashi();
  EXPECT_EQ(member->fukidashiTime_, 3) << "a hidden balloon stands still";
  // Without a duration the balloon gets the default of FUKIDASHI_FRAMES, and showing it again
  // replaces the old limit of 3.
  member->SetFukidashi(1);
  EXPECT_EQ(member->fukidashiTimeMax_, FieldUnit::FUKIDASHI_FRAMES);
}

// Placing lists a unit once in its group and in the field, also when it
// moves from the rear to the front; removing keeps it listed.
TEST_F(FieldUnits, PlacedUnitsStayListedOnceAfterMovesAndRemoval) {
  const auto group = Group(FieldGroup::TYPE_ENEMY);
  // Four slots come from the enemy group's 2 x 2 grid; an empty slot holds null, so units_ keeps
  // its size however many units stand in it.
  ASSERT_EQ(group->units_.size(), 4U);
  const auto a = Beast(1, 1, 2);
  const auto b = Beast(2, 1, 2);
  group->SetFrontUnit(a, 2);
  group->SetRearUnit(b);
  EXPECT_TRUE(b->rear_);
  EXPECT_EQ(b->index_, 0);
  EXPECT_EQ(group->rear_, std::vector<UnitPtr>{b});
  // The unit leaves the rear when it goes to a front slot; if it stayed in both, it would be met
  // twice by code that walks front and rear.
  group->SetFrontUnit(b, 1);
  group->RemoveUnit(a);
  // Slot 2 is empty again after the removal of a, and b stands in slot 1, to which it moved from
  // the rear.
  EXPECT_EQ(group->units_, (std::vector<UnitPtr>{nullptr, b, nullptr, nullptr}));
  EXPECT_TRUE(group->rear_.empty());
  // Both lists keep the order of the first placing, a before b, and the move of b adds no second
  // entry.
  EXPECT_EQ(group->unitList_, (std::vector<UnitPtr>{a, b}));
  EXPECT_EQ(field_->allUnitList_, (std::vector<UnitPtr>{a, b}));
  // Removal frees the slot but leaves the link to the group, so a non-null group_ does not mean
  // that the unit still stands in it.
  EXPECT_EQ(a->group_.lock(), group);
}

// The character type outweighs the level at these values: a pupil of level 5 beats a network pilot
// of level 99, and the player of level 1 beats both once the chosen pupil has fallen. The choice
// is kept while its unit stands, so a better unit that arrives later does not take over at once.
TEST_F(FieldUnits, TheSquadsMainUnitIsTheStandingPilotOfTheHighestScore) {
  const auto group = Group(FieldGroup::TYPE_MY);
  const auto network = Member(99, game::Character::TYPE_NETWORK);
  const auto pupil = Member(5, game::Character::TYPE_PUPIL);
  const auto pupil2 = Member(5, game::Character::TYPE_PUPIL);
  const auto player = Member(1, game::Character::TYPE_PC);
  group->SetFrontUnit(network, 0);
  group->SetFrontUnit(pupil, 1);
  group->SetFrontUnit(pupil2, 2);
  EXPECT_EQ(group->GetMainUnit(), pupil) << "a tie keeps the first placed";
  // No leader was set by the test, so GetLeader answers with the main unit.
  EXPECT_EQ(group->GetLeader(), pupil);
  group->SetFrontUnit(player, 3);
  EXPECT_EQ(group->GetMainUnit(), pupil) << "a standing main unit is kept";
  // The fall of the kept unit is what makes the next call choose again, this time among the three
  // that still stand.
  pupil->fighter_->ChangeState(Fighter::STATE_DEAD);
  EXPECT_EQ(group->GetMainUnit(), player);
  for (const auto& u : {network, pupil2, player}) u->fighter_->ChangeState(Fighter::STATE_DEAD);
  EXPECT_EQ(group->GetMainUnit(), player) << "no one stands: the fallen one stays";
}

TEST_F(FieldUnits, AnEnemyGroupsMainUnitIsItsLeaderOrTheLeaderCreatureOfItsCell) {
  const auto& events = App().mapEventData_;
  App().mapEventData_ = sys::Array<std::shared_ptr<game::MapEventData>>(2);
  // Event id MAP_EVENT_BASE + 1 leads to entry 1 of the map events, hence the array of two with
  // entry 0 left null.
  App().mapEventData_[1] = std::make_shared<game::MapEventData>();
  App().mapEventData_[1]->enemyLeader_ = 31;
  field_->stage_ = std::make_shared<game::StageData>();
  field_->stage_->bossLeader_ = 32;
  // A map event names its own leader creature. A boss cell asks the quest first and then the
  // stage: quest leader 30 wins over the stage's 32, while -1 means that the quest names none and
  // leaves 32.
  const struct {
    const char* what;
    int32_t event;
    int32_t questLeader;
    int32_t want;  // creature id of the main unit
  } cases[] = {
      {"map event", FieldChip::MAP_EVENT_BASE + 1, -1, 31},
      {"boss, stage", game::StageData::EVENT_BOSS, -1, 32},
      {"boss, quest", game::StageData::EVENT_BOSS, 30, 30},
      {"boss, quest without one", game::StageData::EVENT_BOSS, -1, 32},
  };
  for (const auto& c : cases) {
    field_->quest_ = std::make_shared<game::Quest>();
    field_->quest_->bossLeader_ = c.questLeader;
    // A new group for each row, because the main unit found for one event would be kept for the
    // next.
    auto group = std::make_shared<FieldGroup>();
    group->Init(field_, std::make_shared<FieldChip>(), FieldGroup::TYPE_ENEMY);
    // The event is set after Init and still counts, since the cell is looked at when the main unit
    // is asked for.
    group->chip_->eventId_ = c.event;
    // Creatures 30, 31 and 32 go to slots 0, 1 and 2, alike in level and area, so the leader's id
    // is what tells them apart.
    for (int32_t id = 30; id <= 32; ++id) group->SetFrontUnit(Beast(id, 1, 2), id - 30);
    ASSERT_NE(group->GetMainUnit(), nullptr) << c.what;
    EXPECT_EQ(group->GetMainUnit()->fighter_->creature_->id_, c.want) << c.what;
  }
  // A set leader wins over the cell.
  auto group = Group(FieldGroup::TYPE_ENEMY);
  group->chip_ = std::make_shared<FieldChip>();
  group->chip_->eventId_ = game::StageData::EVENT_BOSS;
  const auto leader = Beast(33, 1, 2);
  // Creature 32 is the stage's boss leader and the quest left by the loop names none, so by the
  // cell alone slot 0 would win over the leader in slot 1.
  group->SetFrontUnit(Beast(32, 1, 2), 0);
  group->SetFrontUnit(leader, 1);
  group->leader_ = leader;
  EXPECT_EQ(group->GetMainUnit(), leader);
  EXPECT_TRUE(group->IsBoss());
  App().mapEventData_ = events;
}

// Without a leader the top score wins, drawn at random among equals; a
// creature native to the group's area outscores any level.
TEST_F(FieldUnits, AnEnemyGroupWithoutLeaderDrawsAmongItsTopScores) {
  std::set<int32_t> drawn;
  // The draw should reach both top creatures: if it is even, the chance that 40 rounds miss one of
  // them is 2 in 2 to the power of 40.
  for (int32_t round = 0; round < 40; ++round) {
    auto group = Group(FieldGroup::TYPE_ENEMY);
    group->area_ = game::CreatureData::AREA_LAND;
    // Creature 1 has the highest level, 9, but is foreign to the land area. Creatures 2 and 3 tie
    // as natives of level 2, and creature 4 is native but one level lower, so it must never be
    // drawn.
    group->SetFrontUnit(Beast(1, 9, game::CreatureData::AREA_SKY), 0);
    group->SetFrontUnit(Beast(2, 2, game::CreatureData::AREA_LAND), 1);
    group->SetFrontUnit(Beast(3, 2, game::CreatureData::AREA_LAND), 2);
    group->SetFrontUnit(Beast(4, 1, game::CreatureData::AREA_LAND), 3);
    const auto main = group->GetMainUnit();
    ASSERT_NE(main, nullptr);
    drawn.insert(main->fighter_->creature_->id_);
    EXPECT_EQ(group->GetMainUnit(), main) << "cached";
  }
  EXPECT_EQ(drawn, (std::set<int32_t>{2, 3}));
  EXPECT_EQ(Group(FieldGroup::TYPE_ENEMY)->GetMainUnit(), nullptr) << "no unit";
}

// A group of one bears the main unit's name, and a larger one adds the suffix 達 to it. The name is
// built at the first call and then kept.
TEST_F(FieldUnits, AGroupIsNamedAfterItsMainUnit) {
  auto group = Group(FieldGroup::TYPE_ENEMY);
  const auto first = Beast(1, 5, 2);
  group->SetFrontUnit(first, 0);
  group->leader_ = first;
  EXPECT_EQ(group->GetGroupName(), orvel::String(u"Wyvern"));
  // The stored name is cleared before the second unit comes, so that the next call builds it again
  // and sees two units.
  group->name_ = sys::String();
  group->SetFrontUnit(Beast(2, 1, 2), 1);
  EXPECT_EQ(group->GetGroupName(), orvel::String(u"Wyvern達"));
  group->SetFrontUnit(Beast(3, 1, 2), 2);
  EXPECT_EQ(group->GetGroupName(), orvel::String(u"Wyvern達")) << "cached";

  // Another player's team is named by its team name alone.
  auto team = Group(FieldGroup::TYPE_OTHER);
  const auto captain = Member(3, game::Character::TYPE_NETWORK);
  captain->fighter_->pilot_->belongTeam_ = orvel::String(u"Skylarks");
  team->SetFrontUnit(captain, 0);
  team->SetFrontUnit(Member(1, game::Character::TYPE_NETWORK), 1);
  team->leader_ = captain;
  EXPECT_EQ(team->GetGroupName(), captain->fighter_->pilot_->GetBelongTeamName());
  // The line above compares two calls, which would also agree if both gave an empty name; this
  // rules that out. Although the team has two units, no suffix is added.
  EXPECT_FALSE(team->GetGroupName().IsEmpty());
}

// The map abilities over the standing front units' potence numbers.
TEST_F(FieldUnits, TheGroupAbilitiesOfTheMapAndTheBattle) {
  const auto group = Group(FieldGroup::TYPE_MY);
  std::vector<UnitPtr> units;
  for (int32_t i = 0; i < 2; ++i) {
    auto fighter = std::make_shared<Fighter>();
    // A bare Fighter needs its table of potence values first, because the set helper below indexes
    // it by ability number.
    fighter->enchantPotence_ = SkillData::CreatePotentValues();
    units.push_back(Bind(fighter));
    group->SetFrontUnit(units.back(), i);
  }
  const auto set = [&units](int32_t id, int32_t a, int32_t b) {
    units[0]->fighter_->enchantPotence_[id]->SetNumber(a);
    units[1]->fighter_->enchantPotence_[id]->SetNumber(b);
  };
  // Picking and scouting take the highest number whole and half of the other: 40 + 20 / 2 = 50 and
  // 30 + 10 / 2 = 35, whichever unit has the highest. The rest fit a mean rounded down: aura speed
  // 100 + 41 / 2 = 120, enemy increase 3 / 2 = 1, card value 30. Talisman lowers the gauge from
  // 100, so a mean of 40 leaves 60 and a mean of 160 stops at 0.
  const struct {
    const char* what;
    int32_t id, a, b;
    int32_t (FieldGroup::*get)() const;
    int32_t want;
  } cases[] = {
      {"picking", SkillData::CMDID_PICKING, 40, 20, &FieldGroup::GetPicking, 50},
      {"scouting", SkillData::CMDID_SCOUTING, 10, 30, &FieldGroup::GetScouting, 35},
      {"aura speed", SkillData::CMDID_AURA_SPEED, 10, 31, &FieldGroup::GetAuraSpeedPercent, 120},
      {"talisman", SkillData::CMDID_TALISMAN, 30, 50, &FieldGroup::GetEncountGaugeUp, 60},
      {"talisman past 100", SkillData::CMDID_TALISMAN, 150, 170, &FieldGroup::GetEncountGaugeUp, 0},
      {"enemy increase", SkillData::CMDID_ENEMY_INCREASE, 1, 2, &FieldGroup::GetEnemyIncrease, 1},
      {"card value", SkillData::CMDID_CARD_VALUE, 20, 40, &FieldGroup::GetCardValueBonus, 30},
  };
  for (const auto& c : cases) {
    set(c.id, c.a, c.b);
    EXPECT_EQ(((*group).*c.get)(), c.want) << c.what;
  }
  // Crashed units do not count as standing. With none left there is no mean to take, and both
  // percentages must fall back to the neutral 100.
  for (const auto& u : units) u->fighter_->ChangeState(Fighter::STATE_CRASH);
  EXPECT_EQ(group->GetEncountGaugeUp(), 100) << "no one stands";
  EXPECT_EQ(group->GetAuraSpeedPercent(), 100);
}

TEST_F(FieldUnits, DropsAreClearedAndCollected) {
  const auto group = Group(FieldGroup::TYPE_ENEMY);
  group->dropExp_ = 40;
  // A null item is stored like any other, so whoever reads dropItems_ may meet one.
  group->AddDropItem(nullptr);
  group->AddDropItem(nullptr);
  EXPECT_EQ(group->dropItems_.size(), 2U);
  group->ClearDropInfo();
  EXPECT_EQ(group->dropExp_, 0);
  EXPECT_TRUE(group->dropItems_.empty());
  // Init clears the drops, the rear and the reinforcements.
  group->dropExp_ = 5;
  // The group is filled and then goes through Init a second time, which shows that a used group
  // can be set up again from scratch.
  group->reinforce_.push_back(Beast(1, 1, 2));
  group->Init(field_, nullptr, FieldGroup::TYPE_ENEMY);
  EXPECT_EQ(group->dropExp_, 0);
  EXPECT_TRUE(group->reinforce_.empty());
  EXPECT_EQ(group->width_, 2);
  EXPECT_EQ(group->height_, 2);
  EXPECT_EQ(group->field_.lock(), field_);
}

// A creature unit leads when it is the group's leader or of its creature.
TEST_F(FieldUnits, TheLeadersKindLeadsToo) {
  const auto group = Group(FieldGroup::TYPE_ENEMY);
  const auto leader = Beast(5, 1, 2);
  auto kin = std::make_shared<FieldUnit>();
  kin->Init(FieldUnit::TYPE_ENEMY, CreatureUnit());
  // The creature is exchanged after binding, so IsLeader has to compare the fighter's present
  // creature. Being the same unit is not required: kin leads through the creature it shares with
  // the leader.
  kin->fighter_->creature_ = leader->fighter_->creature_;
  const auto other = Beast(6, 1, 2);
  // Placing in the rear is enough to give a unit its group, and a unit in the rear can lead too.
  for (const auto& u : {leader, kin, other}) group->SetRearUnit(u);
  EXPECT_FALSE(leader->IsLeader()) << "no leader yet";
  group->leader_ = leader;
  EXPECT_TRUE(leader->IsLeader());
  EXPECT_TRUE(kin->IsLeader());
  EXPECT_FALSE(other->IsLeader());
  EXPECT_FALSE(Bind(PlaneUnit())->IsLeader()) << "no group";
}

// A revival restores fighter and token whole: full AP and FUEL, full
// durability and flight, weapons refilled, shown and standing, gauge 0.
TEST_F(FieldUnits, ARevivalRestoresFighterAndTokenWhole) {
  const auto fighter = PlaneUnit();
  const auto& plane = fighter->airplane_;
  auto arms = std::make_shared<game::Parts>();
  // Fighter and token share this one aircraft, so its parts, durability and state need to be
  // restored only once.
  plane->parts_[game::Airplane::PARTS_ARMS] = sys::Array<game::PartsPtr>{arms};
  const auto unit = Bind(fighter);
  Fighter& token = *unit->token_;
  // Status, visibility and state belong to each body separately, so both are spoilt here and both
  // are checked after the revival.
  for (Fighter* body : {fighter.get(), &token}) {
    body->status_[Fighter::STATUS_AP] = 0;
    body->status_[Fighter::STATUS_FUEL] = 3;
    body->visible_ = false;
    body->pilotVisible_ = false;
    body->alpha_ = 40;
    body->ChangeState(Fighter::STATE_DEAD);
  }
  plane->durability_ = 0;
  plane->state_ = game::Airplane::STATE_FALL;
  arms->useNum_ = 0;
  unit->activeGauge_ = 7000;
  unit->Recovery();
  const int32_t apMax = fighter->GetStatusLimit(Fighter::STATUS_AP)[1];
  const int32_t fuelMax = fighter->GetStatusLimit(Fighter::STATUS_FUEL)[1];
  // AP was set to 0 above, so a limit of 0 would let the AP check pass without any recovery.
  ASSERT_GT(apMax, 0);
  for (const Fighter* body : {fighter.get(), &token}) {
    EXPECT_EQ(body->status_[Fighter::STATUS_AP], apMax);
    EXPECT_EQ(body->status_[Fighter::STATUS_FUEL], fuelMax);
    EXPECT_TRUE(body->visible_);
    EXPECT_TRUE(body->pilotVisible_);
    EXPECT_EQ(body->alpha_, 255);
    EXPECT_EQ(body->state_, Fighter::STATE_NORMAL);
  }
  EXPECT_EQ(plane->durability_, plane->GetDurabilityMax(true));
  EXPECT_EQ(plane->state_, game::Airplane::STATE_NORMAL);
  EXPECT_EQ(arms->useNum_, arms->GetUseMax());
  EXPECT_GT(arms->useNum_, 0);
  EXPECT_EQ(unit->activeGauge_, 0);
}

// A random group grows from the stage's first enemy number to its second
// over the encounters; a boss group has the third.
TEST_F(FieldUnits, TheRandomGroupSizeStepsWithTheEncounters) {
  field_->stage_ = std::make_shared<game::StageData>();
  field_->stage_->enemies_ = sys::Array<int32_t>{2, 6, 4};
  // Five entries give four steps, and the size is 2 + (6 - 2) x n / 4: one encounter gives 3,
  // three give 5. The count is held within 0 to 4, so -1 gives 2 and 9 gives 6.
  field_->stage_->encount_ = sys::Array<int32_t>{0, 0, 0, 0, 0};  // L = 4
  const struct {
    int32_t encounters;
    bool boss;
    int32_t want;
  } cases[] = {{-1, false, 2}, {0, false, 2}, {1, false, 3}, {3, false, 5},
               {4, false, 6},  {9, false, 6}, {0, true, 4}};
  for (const auto& c : cases) {
    field_->randomEncount_ = c.encounters;
    EXPECT_EQ(field_->GetEnemiesNum(c.boss), c.want) << c.encounters << " " << c.boss;
  }
  field_->stage_->enemies_ = sys::Array<int32_t>{3, 5};
  EXPECT_EQ(field_->GetEnemiesNum(true), 5) << "the boss takes the last number there is";
  EXPECT_TRUE(field_->MakeRandomEnemies(2, 3).empty());
}

}  // namespace
}  // namespace gametest

// The target map of a battle action: the target group and its candidates by
// target kind and area, the shapes of the scopes, the random pick of a
// limited whole-group action, the unusable marks judged on the last choice,
// and the choices themselves; the area check of enemy lists and the
// fighter of a pilot on the field.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/sys/Exception.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleTarget;
using game::CreatureData;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::PartsData;
using FieldUnitPtr = std::shared_ptr<FieldUnit>;

// Two opposing groups with a player aircraft as the actor. MakeTargetMap reaches the enemy through
// the target_ of the actor's own group, so a test changes what can be aimed at by filling,
// emptying or unlinking these groups.
class Targeting : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    mine_ = std::make_shared<FieldGroup>();
    mine_->type_ = FieldGroup::TYPE_MY;
    enemies_ = std::make_shared<FieldGroup>();
    enemies_->type_ = FieldGroup::TYPE_ENEMY;
    // Both directions are linked because creatures in the enemy group act as well and then look
    // for the player's group.
    mine_->target_ = enemies_;
    enemies_->target_ = mine_;
    actor_ = Join(mine_, 0, PlaneUnit());
  }

  // The fighter in front slot index of the group.
  static FieldUnitPtr Join(const std::shared_ptr<FieldGroup>& group, int32_t index,
                           const std::shared_ptr<Fighter>& fighter) {
    // The unit list is padded to UNIT_NUM, so a position in it equals the slot and free slots hold
    // null. Unit, group and fighter must all point at each other, and index_ must match the list
    // position, since the formation is worked out from it. Joining a slot that is taken replaces
    // its unit.
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_MEMBER, fighter);
    unit->index_ = index;
    unit->group_ = group;
    if (group->units_.size() < FieldGroup::UNIT_NUM) group->units_.resize(FieldGroup::UNIT_NUM);
    group->units_[index] = unit;
    fighter->unit_ = unit;
    return unit;
  }
  static std::shared_ptr<Fighter> Beast(int32_t area, const char16_t* name = u"Wyvern") {
    return CreatureUnit(6, [area, name](CreatureData& c) {
      c.baseArea_ = area;
      c.name_ = orvel::String(name);
    });
  }
  // Four enemy aircraft in slots 0 to 3.
  std::vector<FieldUnitPtr> EnemyPlanes() {
    // The result is in slot order, the same order in which whole-group choices list their units,
    // so tests can compare the two directly.
    std::vector<FieldUnitPtr> units;
    for (int32_t i = 0; i < 4; ++i) units.push_back(Join(enemies_, i, PlaneUnit()));
    return units;
  }
  // A weapon aimed at target with the scope and limit; air and ground say
  // whether it reaches the sky and the land and sea.
  std::shared_ptr<game::Parts> Weapon(int32_t target, int32_t scope, int32_t limit = -1, bool air = true,
                                      bool ground = true, int32_t uses = 10) {
    // A limit of -1 means no limit. The default of 10 uses covers a full enemy group, so a test
    // meets a shortage only when it passes a smaller number.
    auto model = AddPartModel(7, CATEGORY_ARMS, true);
    model->target_ = target;
    model->scope_ = scope;
    model->targetsLimit_ = limit;
    model->speck_[PartsData::SPECK_ATK_AIR] = air ? 1 : 0;
    model->speck_[PartsData::SPECK_ATK_GROUND] = ground ? 1 : 0;
    auto parts = NewPart(model);
    parts->useNum_ = uses;
    return parts;
  }
  // Skill id aimed at target with the scope and the land, marine and sky rules.
  std::shared_ptr<game::SkillData> SkillAt(int32_t id, int32_t target, int32_t scope,
                                           sys::Array<int32_t> area = sys::Array<int32_t>{-1, -1, -1}) {
    // This edits the row held in App().skillData_, not a copy, so a later call with the same id
    // changes the skill for earlier holders too. In the area rules 1 opens an area, 0 closes it
    // and -1 leaves it to the weapon.
    auto skill = App().skillData_[id];
    skill->target_ = target;
    skill->scope_ = scope;
    skill->targetsLimit_ = -1;
    skill->targetArea_ = area;
    return skill;
  }
  static std::u16string Name(const std::shared_ptr<BattleTarget>& t) { return std::u16string(t->name_.View()); }
  // An action that finds nobody to aim at still gives one disabled choice without units. That
  // differs from an empty map, which means there was no action, target kind or target group to
  // begin with.
  static bool IsNoTarget(const AppData::TargetMap& map) {
    return map.size() == 1 && map[0].size() == 1 && Name(map[0][0]) == u"ﾀｰｹﾞｯﾄなし" && !map[0][0]->enable_ &&
           map[0][0]->units_.empty();
  }

  std::shared_ptr<FieldGroup> mine_;
  std::shared_ptr<FieldGroup> enemies_;
  FieldUnitPtr actor_;
};

TEST(FieldFormation, EnemySlotsFillColumnsFirstAndOtherGroupsRows) {
  // Slot 2 shows the difference: for the enemy it is column 1, row 0, for the player column 0, row
  // 1.
  EXPECT_EQ(FieldUnit::GetXIndex(FieldGroup::TYPE_ENEMY, 2), 1);
  EXPECT_EQ(FieldUnit::GetYIndex(FieldGroup::TYPE_ENEMY, 2), 0);
  EXPECT_EQ(FieldUnit::GetXIndex(FieldGroup::TYPE_MY, 2), 0);
  EXPECT_EQ(FieldUnit::GetYIndex(FieldGroup::TYPE_MY, 2), 1);
  // Going from slot to column and row and back must return the same slot, or a choice made by
  // position would land on another unit.
  for (int32_t type : {FieldGroup::TYPE_MY, FieldGroup::TYPE_ENEMY, FieldGroup::TYPE_OTHER}) {
    for (int32_t i = 0; i < FieldGroup::UNIT_NUM; ++i) {
      EXPECT_EQ(FieldUnit::GetIndexFromXY(type, FieldUnit::GetXIndex(type, i), FieldUnit::GetYIndex(type, i)), i)
          << type << ' ' << i;
    }
  }
  // A unit without a group counts as one of a non-enemy group.
  FieldUnit loose;
  loose.index_ = 1;
  EXPECT_EQ(loose.GetXIndex(), 1);
  EXPECT_EQ(loose.GetYIndex(), 0);
  // Asking for presence at the front is allowed without a group, while the long name throws.
  EXPECT_FALSE(loose.IsExistFront());
  EXPECT_THROW(loose.GetNameLong(), sys::NullReferenceException);
}

TEST_F(Targeting, TheWeaponAndTheSkillDecideWhichAreasCanBeHit) {
  const auto plane = Join(enemies_, 0, PlaneUnit());
  const auto ship = Join(enemies_, 1, Beast(CreatureData::AREA_MARINE, u"Kraken"));
  // The weapon's air and ground flags set the areas, and the skill's entries for land, sea and sky
  // override them one by one. A weapon without air attack hits the ship alone; with {-1, -1, 1}
  // the sky is opened and the sea still follows the weapon, so both are hit.
  const struct Case {
    const char* what;
    bool weapon, air, ground;
    sys::Array<int32_t> skillArea;
    std::vector<FieldUnitPtr> hit;
  } cases[] = {
      {"no air attack", true, false, true, {}, {ship}},
      {"no ground attack", true, true, false, {}, {plane}},
      {"neither", true, false, false, {}, {}},
      {"a skill opens the sky", true, false, true, sys::Array<int32_t>{-1, -1, 1}, {plane, ship}},
      {"a skill closes the sea", true, true, true, sys::Array<int32_t>{-1, 0, -1}, {plane}},
      {"a skill of -1s follows the weapon", true, false, true, sys::Array<int32_t>{-1, -1, -1}, {ship}},
      {"no weapon allows every area", false, false, false, sys::Array<int32_t>{-1, -1, -1}, {plane, ship}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto parts = c.weapon ? Weapon(PartsData::TARGET_ENEMY, PartsData::SCOPE_RANDOM, -1, c.air, c.ground)
                                : nullptr;
    const auto skill = c.skillArea.IsNull() ? nullptr : SkillAt(3, -1, PartsData::SCOPE_RANDOM, c.skillArea);
    // With a weapon the skill's target kind of -1 leaves the choice to the weapon. Without one
    // there is nothing to fall back on, and the map would come out empty.
    if (skill && !parts) skill->target_ = PartsData::TARGET_ENEMY;
    const auto map = App().MakeTargetMap(actor_, skill, parts);
    if (c.hit.empty()) {
      EXPECT_TRUE(IsNoTarget(map));
      continue;
    }
    ASSERT_EQ(map.size(), 1u);
    ASSERT_EQ(map[0].size(), 1u);
    EXPECT_EQ(Name(map[0][0]), u"全体");
    EXPECT_EQ(map[0][0]->units_, c.hit);
  }
}

TEST_F(Targeting, OneTargetChoicesFollowTheEnemyFormation) {
  const auto units = EnemyPlanes();
  // A crashed unit keeps its place in the grid but is no candidate, which leaves a disabled choice
  // at row 1, column 1.
  units[3]->fighter_->state_ = Fighter::STATE_CRASH;
  const auto map = App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE));
  ASSERT_EQ(map.size(), 2u);
  ASSERT_EQ(map[0].size(), 2u);
  // Enemy slots 0 and 1 form the first column.
  EXPECT_EQ(map[0][0]->mainTerget_, units[0]);
  EXPECT_EQ(map[1][0]->mainTerget_, units[1]);
  EXPECT_EQ(map[0][1]->mainTerget_, units[2]);
  EXPECT_EQ(map[1][1]->mainTerget_, nullptr);
  EXPECT_FALSE(map[1][1]->enable_);
  EXPECT_TRUE(map[1][1]->units_.empty());
  for (const auto& t : {map[0][0], map[1][0], map[0][1]}) {
    EXPECT_TRUE(t->IsEnable());
    EXPECT_EQ(t->units_.size(), 1u);
    EXPECT_EQ(Name(t), u"M Model");
  }
  // The valid choices are read row by row, which gives slots 0, 2, 1 and not slot order. The
  // disabled fourth place is skipped.
  const auto valid = AppData::GetValidTargets(map);
  EXPECT_EQ(valid, (std::vector{map[0][0], map[0][1], map[1][0]}));
}

TEST_F(Targeting, OwnAndMemberTargetsOfOneUnit) {
  // Slot 3 of the player's group is row 1, column 1, diagonal to the actor, so mixed-up rows and
  // columns would not show here.
  const auto mate = Join(mine_, 3, PlaneUnit());
  const auto own = App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_OWN, PartsData::SCOPE_ONE));
  ASSERT_EQ(own.size(), 1u);
  ASSERT_EQ(own[0].size(), 1u);
  EXPECT_EQ(own[0][0]->mainTerget_, actor_);
  EXPECT_EQ(own[0][0]->units_, std::vector{actor_});
  EXPECT_TRUE(own[0][0]->IsEnable());

  // The player's slots 0 and 1 form the first row; the actor's own choice
  // holds it but cannot be taken.
  const auto member = App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_MEMBER, PartsData::SCOPE_ONE));
  ASSERT_EQ(member.size(), 2u);
  EXPECT_EQ(member[0][0]->mainTerget_, actor_);
  EXPECT_FALSE(member[0][0]->enable_);
  EXPECT_EQ(member[1][1]->mainTerget_, mate);
  EXPECT_TRUE(member[1][1]->IsEnable());
  EXPECT_EQ(AppData::GetValidTargets(member), std::vector{member[1][1]});

  // A whole-group action on members leaves out the actor, so the mate is the single unit held.
  const auto all = App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_MEMBER, PartsData::SCOPE_ALL));
  EXPECT_EQ(all[0][0]->units_, std::vector{mate});
}

TEST_F(Targeting, ALimitedWholeGroupActionDrawsDistinctUnitsAndShowsThemAll) {
  const auto units = EnemyPlanes();
  // A unit drawing no attacks at all still has weight 1.
  for (const auto& u : units) u->fighter_->status_[Fighter::STATUS_HATE] = 0;
  const std::set<FieldUnitPtr> pool(units.begin(), units.end());
  std::set<FieldUnitPtr> seen;
  // Two of four equal units are drawn per map, so a given aircraft is missed about half the time.
  // Over 40 seeds all four should turn up, which the final comparison with the pool checks.
  for (int32_t seed = 1; seed <= 40; ++seed) {
    game::Util::Randomize(seed);
    const auto map = App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_ENEMY, PartsData::SCOPE_ALL, 2));
    ASSERT_EQ(map.size(), 1u);
    const auto& t = map[0][0];
    EXPECT_EQ(Name(t), u"ランダムで 2体");
    // showUnits_ keeps the full candidate list while units_ holds the two drawn, so the display
    // does not give away the draw.
    EXPECT_EQ(t->showUnits_, units);
    ASSERT_EQ(t->units_.size(), 2u);
    EXPECT_NE(t->units_[0], t->units_[1]);
    for (const auto& u : t->units_) {
      EXPECT_TRUE(pool.count(u));
      seen.insert(u);
    }
  }
  EXPECT_EQ(seen, pool);
  // Within the limit nothing is drawn.
  const auto map = App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_ENEMY, PartsData::SCOPE_ALL, 4));
  EXPECT_EQ(Name(map[0][0]), u"全体");
  EXPECT_EQ(map[0][0]->units_, units);
}

TEST_F(Targeting, RowsAndColumnsAreNamedByTheFormation) {
  const auto units = EnemyPlanes();
  // Rows are counted by the group's height and columns by its width. Two lines get names for their
  // sides, a single line is called the middle one.
  const struct Case {
    int32_t scope, width, height;
    std::vector<std::u16string> names;
  } cases[] = {
      {PartsData::SCOPE_XLINE, 2, 2, {u"上の列", u"下の列"}},
      {PartsData::SCOPE_XLINE, 2, 1, {u"中央の列"}},
      {PartsData::SCOPE_YLINE, 2, 2, {u"左の列", u"右の列"}},
      {PartsData::SCOPE_YLINE, 1, 2, {u"中央の列"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope * 100 + c.width * 10 + c.height);
    enemies_->width_ = c.width;
    enemies_->height_ = c.height;
    const auto map = App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_ENEMY, c.scope));
    std::vector<std::shared_ptr<BattleTarget>> flat;
    for (const auto& row : map) flat.insert(flat.end(), row.begin(), row.end());
    // Rows stack as a column, columns line up in one row.
    EXPECT_EQ(map.size(), c.scope == PartsData::SCOPE_XLINE ? c.names.size() : 1u);
    ASSERT_EQ(flat.size(), c.names.size());
    // The four aircraft stay in place while width and height change, so the sum shows that no unit
    // is lost or counted twice when the lines merge into one.
    size_t held = 0;
    for (size_t i = 0; i < flat.size(); ++i) {
      EXPECT_EQ(Name(flat[i]), c.names[i]);
      held += flat[i]->units_.size();
    }
    EXPECT_EQ(held, 4u);
    if (c.names.size() == 2) {
      // Enemy slots 0 and 2 share the first row, 0 and 1 the first column.
      const auto expected = c.scope == PartsData::SCOPE_XLINE ? std::vector{units[0], units[2]}
                                                              : std::vector{units[0], units[1]};
      EXPECT_EQ(flat[0]->units_, expected);
    }
  }
}

TEST_F(Targeting, ARandomScopeHoldsEveryCandidateAndUsesOneShot) {
  const auto units = EnemyPlanes();
  // One use is enough here: a random scope counts as one shot however many candidates it holds.
  const auto map = App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_ENEMY, PartsData::SCOPE_RANDOM, -1, true,
                                                      true, 1));
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(Name(map[0][0]), u"全体");
  EXPECT_EQ(map[0][0]->units_, units);
  EXPECT_EQ(map[0][0]->GetUseNum(), 1);
  EXPECT_TRUE(map[0][0]->IsEnable());
}

TEST_F(Targeting, AWeaponShortOfUsesGivesNoTarget) {
  // A whole-group action needs one use per unit. Three aircraft against a single use leave the
  // choice unusable, and three uses are just enough.
  for (int32_t i = 0; i < 3; ++i) Join(enemies_, i, PlaneUnit());
  EXPECT_TRUE(IsNoTarget(App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_ENEMY, PartsData::SCOPE_ALL, -1, true,
                                                            true, 1))));
  const auto enough = App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_ENEMY, PartsData::SCOPE_ALL, -1, true,
                                                         true, 3));
  EXPECT_TRUE(enough[0][0]->IsEnable());
}

TEST_F(Targeting, ThePhotoSkillAndCameraItemsAimAtCreaturesOnlyJudgedOnTheLastChoice) {
  const auto plane = Join(enemies_, 0, PlaneUnit());
  const auto beast = Join(enemies_, 3, Beast(CreatureData::AREA_SKY));
  // The remainder picks a row that exists in the short table.
  const auto photo = SkillAt(game::SkillData::ID_PHOTO % UnitWorld::SKILLS, PartsData::TARGET_ENEMY,
                             PartsData::SCOPE_ONE);
  // The table is 16 skills long: the photo skill is given its id by hand.
  photo->id_ = game::SkillData::ID_PHOTO;
  const auto map = App().MakeTargetMap(actor_, photo, nullptr);
  ASSERT_EQ(map.size(), 2u);
  // The aircraft's choice stays in the map, marked by ng_, and is filtered out by GetValidTargets.
  // The map is kept because its last choice, the creature in slot 3, is usable.
  EXPECT_TRUE(map[0][0]->ng_);
  EXPECT_FALSE(map[1][1]->ng_);
  EXPECT_EQ(AppData::GetValidTargets(map), std::vector{map[1][1]});
  // The aircraft last: the whole map gives way.
  game::FieldGroup& g = *enemies_;
  // List position and index_ have to change together, since the grid place is taken from index_.
  std::swap(g.units_[0], g.units_[3]);
  plane->index_ = 3;
  beast->index_ = 0;
  EXPECT_TRUE(IsNoTarget(App().MakeTargetMap(actor_, photo, nullptr)));

  // This part builds on the swapped formation: the aircraft is still last, so the camera flag
  // turns the whole map into no target. The same skill with an item without the flag keeps its
  // targets.
  auto camera = std::make_shared<game::ItemData>();
  camera->flag_ = game::ItemData::FLAG_CAMERA;
  const auto skill = SkillAt(5, PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE);
  EXPECT_TRUE(IsNoTarget(App().MakeTargetMap(actor_, skill, nullptr, -1, camera)));
  EXPECT_FALSE(IsNoTarget(App().MakeTargetMap(actor_, skill, nullptr, -1, std::make_shared<game::ItemData>())));
}

TEST_F(Targeting, NoActionNoKindOrNoGroupGivesAnEmptyMap) {
  Join(enemies_, 0, PlaneUnit());
  EXPECT_TRUE(App().MakeTargetMap(actor_, nullptr, nullptr, -1, nullptr).empty());
  EXPECT_TRUE(App().MakeTargetMap(actor_, Weapon(-1, PartsData::SCOPE_ONE)).empty());
  // Without a target group there is nothing to search and the map is empty. A group that exists
  // but has no units, as below, gives the disabled no-target choice instead.
  mine_->target_.reset();
  EXPECT_TRUE(App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE)).empty());
  // No candidate at all.
  const auto empty = std::make_shared<FieldGroup>();
  mine_->target_ = empty;
  EXPECT_TRUE(IsNoTarget(App().MakeTargetMap(actor_, Weapon(PartsData::TARGET_ENEMY, PartsData::SCOPE_ONE))));
}

TEST_F(Targeting, ACreatureActionTakesItsTargetKindAndScopeFromItsRow) {
  auto beast = Beast(CreatureData::AREA_SKY);
  // Row 1: target the enemy, SCOPE_ALL, limit -1, no bullet.
  sys::Array<int32_t> row(CreatureData::ACTDATA_BULLET + 1);
  for (int32_t i = 0; i < row.Length(); ++i) row[i] = 0;
  row[CreatureData::ACTDATA_TARGET] = PartsData::TARGET_ENEMY;
  row[CreatureData::ACTDATA_SCOPE] = PartsData::SCOPE_ALL;
  row[CreatureData::ACTDATA_TARGETS_LIMIT] = -1;
  row[CreatureData::ACTDATA_BULLET] = -1;
  // Row 0 is empty, so the test would fail if the action number were ignored or shifted by one.
  beast->creature_->actionData_ = sys::Array<sys::Array<int32_t>>{sys::Array<int32_t>(0), row};
  const auto actor = Join(enemies_, 0, beast);
  // The second unit joins the player's group while this list is built, before the map is made. The
  // beast belongs to the enemy group, so its enemy is the player's side.
  const auto units = std::vector{actor_, Join(mine_, 1, PlaneUnit())};
  const auto map = App().MakeTargetMap(actor, 1);
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map[0][0]->units_, units);
  const auto cact = map[0][0]->GetCAction();
  ASSERT_FALSE(cact.IsNull());
  EXPECT_EQ(cact.Length(), row.Length());
  EXPECT_EQ(cact[CreatureData::ACTDATA_SCOPE], PartsData::SCOPE_ALL);
  EXPECT_EQ(map[0][0]->GetArmsCategory(), -1);
  // An action the creature does not have is no action.
  EXPECT_TRUE(App().MakeTargetMap(actor, 5).empty());
}

TEST_F(Targeting, ChoicesNameThemselvesAfterTheirFirstUnitAndCountTheirShots) {
  const auto a = Join(enemies_, 0, PlaneUnit());
  // A choice starts disabled and becomes usable with its first unit. With no units it still counts
  // one use.
  BattleTarget named(actor_, enemies_, nullptr, nullptr, -1, nullptr, orvel::String(u"全体"));
  EXPECT_FALSE(named.enable_);
  EXPECT_EQ(named.GetUseNum(), 1);
  named.AddTagetUnit(a);
  EXPECT_EQ(std::u16string(named.name_.View()), u"全体");
  EXPECT_TRUE(named.IsEnable());
  BattleTarget blank(actor_, enemies_, nullptr, nullptr, -1, nullptr);
  blank.AddTagetUnit(a);
  // The second unit adds a shot but leaves the name taken from the first.
  blank.AddTagetUnit(actor_);
  EXPECT_EQ(std::u16string(blank.name_.View()), u"M Model");
  EXPECT_EQ(blank.GetUseNum(), 2);
  blank.scope_ = BattleTarget::SCOPE_RANDOM;
  EXPECT_EQ(blank.GetUseNum(), 1);
  // The ng_ mark outweighs enable_, which is still set from adding units.
  blank.ng_ = true;
  EXPECT_FALSE(blank.IsEnable());

  // Scope and limit come from the action when the choice is made.
  const auto parts = Weapon(PartsData::TARGET_ENEMY, PartsData::SCOPE_XLINE, 3);
  // Passing a unit instead of a name makes it the main target.
  BattleTarget aimed(actor_, enemies_, nullptr, parts, -1, nullptr, a);
  EXPECT_EQ(aimed.GetScope(), PartsData::SCOPE_XLINE);
  EXPECT_EQ(aimed.GetTargetsLimit(), 3);
  EXPECT_EQ(aimed.mainTerget_, a);
  EXPECT_TRUE(aimed.IsParts());
  EXPECT_EQ(aimed.GetArmsCategory(), CATEGORY_ARMS);
  EXPECT_FALSE(aimed.IsCAction());
  EXPECT_TRUE(aimed.GetCAction().IsNull());

  // A skill used through an item is an item action.
  BattleTarget item(actor_, enemies_, App().skillData_[2], nullptr, -1, std::make_shared<game::ItemData>());
  // The skill is set here too, but the item decides the kind, so the two checks exclude each
  // other.
  EXPECT_FALSE(item.IsSkill());
  EXPECT_TRUE(item.IsItem());
}

TEST_F(Targeting, ACreatureBulletCountsAsMissileOrGun) {
  auto missile = std::make_shared<game::BulletData>();
  missile->trajectory_ = game::BulletData::TRAJECT_MISSILE;
  // Bullet 0 is a plain one and bullet 1 the missile, so the action's bullet number is an index
  // into this table.
  App().bulletData_ = sys::Array<std::shared_ptr<game::BulletData>>{std::make_shared<game::BulletData>(), missile};
  auto beast = Beast(CreatureData::AREA_SKY);
  sys::Array<int32_t> row(CreatureData::ACTDATA_BULLET + 1);
  for (int32_t i = 0; i < row.Length(); ++i) row[i] = 0;
  beast->creature_->actionData_ = sys::Array<sys::Array<int32_t>>{row};
  const auto unit = Join(enemies_, 0, beast);
  for (const auto& [bullet, category] : {std::pair{0, 21}, std::pair{1, 22}, std::pair{-1, -1}}) {
    // The array shares its storage with the creature's action row, so this write changes action 0
    // without setting actionData_ again. Bullet 0 gives 21, bullet 1 gives 22, and -1 gives no
    // category.
    row[CreatureData::ACTDATA_BULLET] = bullet;
    EXPECT_EQ(BattleTarget(unit, mine_, nullptr, nullptr, 0, nullptr).GetArmsCategory(), category) << bullet;
  }
}

TEST_F(Targeting, EnemyListsMustShareOneArea) {
  auto creature = [](int32_t area, int32_t shadow) {
    auto c = std::make_shared<CreatureData>();
    c->baseArea_ = area;
    c->shadowImage_ = shadow;
    return c;
  };
  // 0 land, 1 sea, 2 sky, 3 a land creature with a shadow (every area).
  App().creatureData_ = sys::Array<std::shared_ptr<CreatureData>>{
      creature(CreatureData::AREA_LAND, -1), creature(CreatureData::AREA_MARINE, -1),
      creature(CreatureData::AREA_SKY, -1), creature(CreatureData::AREA_LAND, 4)};
  const auto rows = [](const std::vector<int32_t>& ids) {
    sys::Array<sys::Array<int32_t>> list(static_cast<int32_t>(ids.size()));
    int32_t i = 0;
    for (int32_t id : ids) list[i++] = sys::Array<int32_t>{id, 5};
    return list;
  };
  // Entries of -1 are skipped, so {0, 0, -1} is land alone and an empty list fits as well. The
  // shadowed creature 3 goes with sky in {2, 3} and with sea in {1, 3, 1}, but land and sea in {0,
  // 1} clash.
  const struct Case {
    std::vector<int32_t> ids;
    bool fits;
  } cases[] = {{{-1, -1}, true}, {{}, true}, {{0, 0, -1}, true}, {{0, 1}, false}, {{2, 3}, true}, {{1, 3, 1}, true},
               {{0, 2}, false}};
  for (const Case& c : cases) EXPECT_EQ(AppData::CheckEnemyArea(rows(c.ids)), c.fits) << c.ids.size();
  // Id 9 lies outside the table of four creatures and raises an exception, unlike the skipped -1.
  EXPECT_THROW(AppData::CheckEnemyArea(rows({0, 9})), sys::ArgumentException);
}

TEST_F(Targeting, APilotsFighterIsFoundOnTheFieldOrInBattleOnly) {
  auto pilot = Pilot();
  actor_->fighter_->pilot_ = pilot;
  const auto beast = Join(enemies_, 0, Beast(CreatureData::AREA_SKY));
  App().field_ = std::make_shared<game::Field>();
  App().field_->groups_ = {mine_, enemies_};
  App().field_->allUnitList_ = {beast, actor_};
  EXPECT_EQ(App().GetFieldFighter(pilot), nullptr);  // no screen
  // The fighter is looked up while a field or battle form is current; before this push the same
  // call returned null.
  game::FormManager::GetInstance().Push(std::make_shared<game::FieldForm>());
  EXPECT_EQ(App().GetFieldFighter(pilot), actor_->fighter_);
  EXPECT_EQ(App().GetFieldFighter(Pilot()), nullptr);
  // A creature flies no pilot.
  EXPECT_EQ(App().GetFieldFighter(nullptr), nullptr);
  // The unit is still in allUnitList_, so the null result shows that the search goes through the
  // groups.
  App().field_->groups_.clear();
  EXPECT_EQ(App().GetFieldFighter(pilot), nullptr);
  // The form manager is one shared instance, so the field form is removed before the battle form
  // is tried on its own.
  game::FormManager::GetInstance().ResetForTest();
  App().field_->groups_ = {mine_};
  game::FormManager::GetInstance().Push(std::make_shared<game::BattleForm>());
  EXPECT_EQ(App().GetFieldFighter(pilot), actor_->fighter_);

  game::FormManager::GetInstance().ResetForTest();
  // The arguments fill battleTeam_ by position, so the third one lands in slot 2. The call without
  // arguments empties the whole team.
  App().ResetFormation(pilot, nullptr, pilot, nullptr);
  EXPECT_EQ(App().battleTeam_[2], pilot);
  App().ResetFormation();
  for (const auto& p : App().battleTeam_) EXPECT_EQ(p, nullptr);
}

}  // namespace
}  // namespace gametest

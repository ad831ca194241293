// Pilot rules: effective statuses with equipment, experience shares, energy
// over the game clock, aura steps, costs, ratings, and the team, id and
// emblems a pilot shows.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "framework/io/serial/Property.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/FloorData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/data/TechnologyData.h"
#include "game/data/WappenData.h"
#include "game/model/Item.h"
#include "tests/support/game/CalendarKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::Character;

// An item of an equipment category whose rows are {status, kind, value}.
std::shared_ptr<game::Item> Wear(int32_t category, game::IntTable rows) {
  // Each row names the status, then the kind (0 adds the value, 1 adds a percentage), then the
  // value. Tests put the result straight into equips_, so they choose the slot themselves.
  auto data = std::make_shared<game::ItemData>();
  data->category_ = category;
  data->equipStatus_ = rows;
  return std::make_shared<game::Item>(data, 0);
}

// The picture name is what a <pic=...> mark in a team name refers to, and the ratio is what that
// emblem adds to the spirit aura.
std::shared_ptr<game::WappenData> Wappen(int32_t id, const char16_t* picture, int32_t auraRatio) {
  auto w = std::make_shared<game::WappenData>();
  w->id_ = id;
  w->photoGraph_ = orvel::String(picture);
  w->auraRatio_ = auraRatio;
  return w;
}

TEST(CharacterRules, EnergyMaxFollowsTheLevel) {
  const struct {
    // Up to level 61 the maximum is 25 + level, so 61 gives 86. Beyond that it grows by one every
    // two levels: 86 + (63 - 61) / 2 = 87. It stops at 99, and INT_MAX checks that the sum does
    // not overflow.
    int32_t level, max;
  } cases[] = {{1, 26}, {2, 27}, {61, 86}, {62, 86}, {63, 87}, {86, 98}, {87, 99}, {500, 99}, {INT_MAX, 99}};
  Character c(-1);
  for (const auto& k : cases) {
    c.level_ = k.level;
    EXPECT_EQ(c.GetEnergyMax(), k.max) << k.level;
  }
}

TEST(CharacterRules, StatusAddsTrainingPowerupAndEquipment) {
  Character c(-1);
  c.status_[Character::STATUS_TOUGH] = 10;
  c.trainingStatus_[Character::STATUS_TOUGH] = 5;
  c.powerupStatus_[Character::STATUS_TOUGH] = 2;
  // 10 + 5 + 2, before any equipment.
  EXPECT_EQ(c.GetStatus(Character::STATUS_TOUGH), 17);
  // Plus 3, then plus 50 percent of 20.
  c.equips_[0] = Wear(game::ItemData::CATEGORY_ARMS, game::IntTable{game::IntArray{0, 0, 3}, game::IntArray{0, 1, 50}});
  // The flat bonus goes in before the percentage: 17 + 3 = 20, then half of 20 more makes 30.
  // Taken the other way round the result would be smaller.
  EXPECT_EQ(c.GetStatus(Character::STATUS_TOUGH), 30);
  EXPECT_EQ(c.GetStatus(Character::STATUS_IQ), 0);

  // A percentage too small to count still moves the value by one.
  Character small(-1);
  // One percent of 10 is 0 in integers, yet the status must go to 9 or 11, following the sign of
  // the percentage.
  small.status_[Character::STATUS_LUCK] = 10;
  small.equips_[3] = Wear(game::ItemData::CATEGORY_ACS, game::IntTable{game::IntArray{5, 1, -1}});
  EXPECT_EQ(small.GetStatus(Character::STATUS_LUCK), 9);
  small.equips_[3] = Wear(game::ItemData::CATEGORY_ACS, game::IntTable{game::IntArray{5, 1, 1}});
  EXPECT_EQ(small.GetStatus(Character::STATUS_LUCK), 11);
  // Never below 0.
  small.equips_[3] = Wear(game::ItemData::CATEGORY_ACS, game::IntTable{game::IntArray{5, 0, -50}});
  // 10 - 50 would be -40; the result is held at 0.
  EXPECT_EQ(small.GetStatus(Character::STATUS_LUCK), 0);
}

TEST(CharacterRules, SpecialPeopleKeepTheirBaseStatus) {
  Character c(-1);
  // With this flag the training, the powerup and the item's 30 are all ignored, which leaves the
  // plain 40.
  c.flag_ = Character::FLAG_SPECIAL;
  c.status_[Character::STATUS_AIM] = 40;
  c.trainingStatus_[Character::STATUS_AIM] = 9;
  c.powerupStatus_[Character::STATUS_AIM] = 9;
  c.equips_[0] = Wear(game::ItemData::CATEGORY_ARMS, game::IntTable{game::IntArray{3, 0, 30}});
  EXPECT_EQ(c.GetStatus(Character::STATUS_AIM), 40);
}

TEST(CharacterRules, TechniquesComeFromTheOtherStatuses) {
  const struct {
    // s is the mean of speed and aim, and c is half of s. The part of c above 80 counts half, and
    // what then still exceeds 160 is halved again: 350 becomes 215, then 160 + 55 / 2 = 187.
    int32_t speed, aim, atk;
  } cases[] = {
      {100, 100, 50},   // s = 100, c = 50
      {200, 200, 90},   // s = 200 > 161: (100 - 80) / 2 + 80
      {700, 700, 187},  // c = 350 -> 215 -> (215 - 160) / 2 + 160
      {322, 0, 80},     // s = 161: not above 161, c = 80
  };
  for (const auto& k : cases) {
    Character c(-1);
    c.status_[Character::STATUS_SPEED] = static_cast<int16_t>(k.speed);
    c.status_[Character::STATUS_AIM] = static_cast<int16_t>(k.aim);
    EXPECT_EQ(c.GetStatus(Character::STATUS_ATK_TEC), k.atk) << k.speed << "," << k.aim;
  }
  Character d(-1);
  d.status_[Character::STATUS_TOUGH] = 40;
  d.status_[Character::STATUS_REACT] = 20;
  d.status_[Character::STATUS_DEF_TEC] = 3;
  // Toughness 40 and the 5 that reaction 20 contributes are halved to 22, and the status's own 3
  // is added: 25.
  EXPECT_EQ(d.GetStatus(Character::STATUS_DEF_TEC), 3 + (40 + 5) / 2);
}

TEST(CharacterRules, EquipTestRestoresTheSlot) {
  Character c(-1);
  c.status_[Character::STATUS_IQ] = 20;
  const auto worn = Wear(game::ItemData::CATEGORY_HEAD, game::IntTable{game::IntArray{1, 0, 4}});
  c.equips_[1] = worn;
  const auto better = Wear(game::ItemData::CATEGORY_HEAD, game::IntTable{game::IntArray{1, 0, 10}});
  // The result is the change against what is worn: 30 with the new item less 24 with the old one.
  // Index -1 leaves the slot to the item's category, here slot 1.
  EXPECT_EQ(c.EquipTestStatus(Character::STATUS_IQ, better, -1), 6);
  // The trial really swaps the item in to compute the status, so the very same object must be back
  // in the slot afterwards.
  EXPECT_EQ(c.equips_[1], worn);
  // Emptying slot 1 by index.
  const auto all = c.EquipTest(nullptr, 1);
  // A null item empties the slot: 20 instead of 24 gives -4. A status the item does not touch
  // shows 0.
  EXPECT_EQ(all[Character::STATUS_IQ], -4);
  EXPECT_EQ(all[Character::STATUS_TOUGH], 0);
  EXPECT_EQ(c.equips_[1], worn);
}

TEST(CharacterRules, ExperienceShareFallsWithTheGapAndTheSquad) {
  const struct {
    // An enemy of equal or higher level, or of level -1, costs nothing. Each level below takes 7.5
    // percent, down to 25 percent at least, and a squad of two or three keeps 80 or 60 percent.
    // Five levels below with two pilots: 1000 to 620, then 496. Ten below with three: 250, then
    // 150. A squad of 0 is not reduced further.
    int32_t own, enemy, num;
    int64_t want;
  } cases[] = {
      {30, -1, 1, 1000}, {30, 25, 2, 496}, {30, 30, 1, 1000}, {30, 60, 1, 1000},
      {30, 29, 1, 920},  {30, 20, 3, 150}, {30, 0, 0, 250},
  };
  for (const auto& k : cases) {
    Character c(-1);
    c.level_ = k.own;
    EXPECT_EQ(c.GetExp(1000, k.enemy, k.num), k.want) << k.own << " vs " << k.enemy << " by " << k.num;
  }
}

TEST(CharacterRules, CostsAreHeldWithinTheIntRange) {
  Character c(-1);
  const struct {
    // The cost is 1000 + 75 x (level - 1)^2, cut down to a multiple of 50: level 2 gives 1075, so
    // 1050. Level 5352 would give 2147491075, more than an int holds, so it is held at INT_MAX and
    // cut to 2147483600.
    int32_t level, cost;
  } mercenary[] = {{1, 1000}, {2, 1050}, {3, 1300}, {5351, 2146688500}, {5352, 2147483600}, {INT_MAX, 2147483600}};
  for (const auto& k : mercenary) {
    c.level_ = k.level;
    EXPECT_EQ(c.GetMercenaryCost(), k.cost) << k.level;
  }
  // With a count given, the cost is 1 + count / 10, so the first step up comes at 10.
  EXPECT_EQ(c.GetPowerupCost(Character::STATUS_TOUGH, 0), 1);
  EXPECT_EQ(c.GetPowerupCost(Character::STATUS_TOUGH, 9), 1);
  EXPECT_EQ(c.GetPowerupCost(Character::STATUS_TOUGH, 10), 2);
  EXPECT_EQ(c.GetPowerupCost(Character::STATUS_TOUGH, INT_MAX), 1 + INT_MAX / 10);
  // Without a count the next point is priced: nine are bought, the tenth costs 1 + 10 / 10 = 2.
  c.powerupStatus_[Character::STATUS_LUCK] = 9;
  EXPECT_EQ(c.GetPowerupCost(Character::STATUS_LUCK), 2);
  EXPECT_EQ(c.GetPowerupCost(Character::STATUS_IQ), 1);
}

TEST(CharacterRules, EstimateRatingWeighsTheStars) {
  const struct {
    // The rating is the mean of 100, 200 and 300 weighted by the counts: {0, 3, 1} gives 900 / 4 =
    // 225. A total of 0 or less gives 0, which also avoids dividing by zero. Three times INT_MAX
    // needs sums wider than 32 bits.
    std::array<int32_t, 3> counts;
    int32_t rating;
  } cases[] = {{{0, 0, 0}, 0},     {{1, 0, 0}, 100}, {{0, 0, 5}, 300},
               {{1, 1, 1}, 200},   {{0, 3, 1}, 225}, {{INT_MAX, INT_MAX, INT_MAX}, 200},
               {{-5, 1, 1}, 0}};
  for (const auto& k : cases) {
    Character c(-1);
    c.estimation_ = k.counts;
    EXPECT_EQ(c.GetEstimateRating(), k.rating) << k.counts[0] << "," << k.counts[1] << "," << k.counts[2];
  }
}

TEST(CharacterRules, SortiesRemainOnlyCountForMembers) {
  Character c(-1);
  c.mercenarySortieMax_ = 16;
  c.sortieCount_ = 3;
  // Before the pilot joins, neither its own maximum nor its count matters. As a member it has 16 -
  // 3 = 13 left.
  EXPECT_EQ(c.GetSortieRemain(), Character::MERCENARY_SORTIE_MAX);
  c.state_ = Character::STATE_MEMBER;
  EXPECT_EQ(c.GetSortieRemain(), 13);
  EXPECT_EQ(c.GetSortieMax(), 16);
}

TEST(CharacterRules, AuraStepsUseRaiseAndDelay) {
  Character c(-1);
  c.auraLevel_ = 4;
  c.UseAura(Character::USEAURA_POWERUP);
  EXPECT_EQ(c.useAuraType_, Character::USEAURA_POWERUP);
  EXPECT_EQ(c.useAuraLevel_, 4);
  // Using an aura moves its level into useAuraLevel_ and leaves -1, the value for no aura, so it
  // can't be spent twice.
  EXPECT_EQ(c.auraLevel_, -1);

  const struct {
    // -1 counts as the step below 0, so adding 1 gives 0. The top is 9, and an added value of 0 or
    // less changes nothing.
    int32_t from, add, to;
  } adds[] = {{-1, 1, 0}, {3, 2, 5}, {8, 5, 9}, {9, 1, 9}, {5, 0, 5}, {5, -3, 5}};
  for (const auto& k : adds) {
    Character a(-1);
    a.auraLevel_ = k.from;
    a.AddAura(k.add);
    EXPECT_EQ(a.auraLevel_, k.to) << k.from << " + " << k.add;
  }
}

class CharacterAuraWorld : public ScriptWorld {};

TEST_F(CharacterAuraWorld, DelayedAuraAppearsWhenItsWaitRunsOut) {
  Character c(-1);
  c.delayAuraLevel_ = 3;
  // The wait is counted down first and the aura appears in the same update that brings it to 0, so
  // a wait of 1 needs one call and a wait of 3 needs three.
  c.delayAuraWait_ = 1;
  c.UpdateAura();
  EXPECT_EQ(c.auraLevel_, 3);
  EXPECT_EQ(c.delayAuraLevel_, -1);
  EXPECT_EQ(c.delayAuraWait_, 0);

  Character later(-1);
  later.delayAuraLevel_ = 2;
  later.delayAuraWait_ = 3;
  later.UpdateAura();
  later.UpdateAura();
  EXPECT_EQ(later.auraLevel_, -1);
  later.UpdateAura();
  EXPECT_EQ(later.auraLevel_, 2);
  // Nothing waits any more.
  later.auraLevel_ = 5;
  // Once shown, the delayed level is back at -1, so a further update must not overwrite the
  // current aura.
  later.UpdateAura();
  EXPECT_EQ(later.auraLevel_, 5);
}

TEST_F(CharacterAuraWorld, AuraRollCountsFinishedAuraFloorsAndTheFirstTimeBonus) {
  // 0 means that the first-time bonus is still to be had; the roll below that uses it sets the
  // flag to 1.
  Int(game::AppData::SAVEI_ROOM_AURA_BONUS) = 0;
  Character none(-1);
  none.PutAura(false, false);
  EXPECT_EQ(none.auraLevel_, 0);
  EXPECT_EQ(Int(game::AppData::SAVEI_ROOM_AURA_BONUS), 0);

  // Three finished floors of the aura model (one more is being built):
  // 100, the bonus 50 and the first-time 50 make exactly level 2.
  auto hangar = std::make_shared<game::Hangar>();
  sys::Array<game::HangarFloorPtr> row(4);
  for (int32_t i = 0; i < row.Length(); ++i) {
    row[i] = std::make_shared<game::HangarFloor>();
    row[i]->modelId_ = Character::FLOOR_MODEL_AURA;
    row[i]->state_ = i == 3 ? 1 : game::HangarFloor::STATE_BUILT;
  }
  hangar->floors_ = sys::Array<sys::Array<game::HangarFloorPtr>>{row};
  App().hangar_ = hangar;
  Character c(-1);
  c.PutAura(true, false);
  // 200 points are two full hundreds, so the level is exact.
  EXPECT_EQ(c.auraLevel_, 2);
  EXPECT_EQ(Int(game::AppData::SAVEI_ROOM_AURA_BONUS), 1);
  // The second roll (100: level 1) raises the aura it has by one instead.
  c.PutAura(false, true);
  // A rolled level 1 is below the 2 already held, so it can't replace it; the aura goes to 3
  // instead of being lowered.
  EXPECT_EQ(c.auraLevel_, 3);
}

TEST_F(CharacterAuraWorld, AuraPotenceOfTheAbilitiesRaisesTheChance) {
  Int(game::AppData::SAVEI_ROOM_AURA_BONUS) = 0;
  // The skills apply in order: 0 + 100 = 100, then 100 percent of that makes 200. With the
  // percentage first it would act on 0 and the total would stay at 100.
  struct Row {
    int32_t type;
    const char* potence;
    bool sung;
    int8_t level;
  };
  // In skill order: a passive +100, an equipped active +100 % of what
  // stands, an equipped sung skill and an unlearnt passive that count not.
  const Row specs[] = {{game::SkillData::TYPE_PASSIVE, "61@100", false, 1},
                        {game::SkillData::TYPE_ACTIVE, "61@&100", false, 3},
                        {game::SkillData::TYPE_ACTIVE, "61@500", true, 1},
                        {game::SkillData::TYPE_PASSIVE, "61@500", false, 0}};
  sys::Array<std::shared_ptr<game::SkillData>> skills(4);
  Character c(-1);
  c.skillLevel_ = sys::Array<int8_t>(4);
  for (int32_t i = 0; i < 4; ++i) {
    auto skill = std::make_shared<game::SkillData>();
    skill->id_ = i;
    skill->type_ = specs[i].type;
    skill->levels_ = sys::Array<int32_t>{1, 10};
    skill->values_ = sys::Array<int32_t>{1, 10};
    // A fuel cost of 5 is what marks the sung skill here; the others have -1.
    skill->fuels_ = sys::Array<int32_t>{specs[i].sung ? 5 : -1};
    skill->countsMax_ = sys::Array<int32_t>{-1};
    skill->enchantPotence_ = game::Util::GetInt4Array(orvel::String::FromUtf8(specs[i].potence));
    skills[i] = skill;
    c.skillLevel_[i] = specs[i].level;
  }
  App().skillData_ = skills;
  // Skills 1 and 2 are both equipped, so skill 2 is left out for being sung and not for missing a
  // slot.
  c.equipSkill_ = game::ShortArray{1, 2, -1, -1};
  c.PutAura(false, false);
  EXPECT_EQ(c.auraLevel_, 2);  // exactly 200 points
  // Unequipped, the active skill adds nothing: 100 points, level 1.
  Character d(-1);
  // The same learnt levels but no equipped skills: the passive one counts without a slot. A new
  // pilot is used because c already holds an aura.
  d.skillLevel_ = c.skillLevel_;
  d.PutAura(false, false);
  EXPECT_EQ(d.auraLevel_, 1);
}

TEST_F(CharacterAuraWorld, NextExperienceExtendsTheTableByItsLastStep) {
  // The table covers levels 1 to 4 and its last step is 100 - 70 = 30. Level 5 needs 130, and
  // level 98 needs 100 + 94 x 30 = 2920. From the cap on the answer is -1.
  App().nextExpTable_ = game::IntArray{10, 30, 70, 100};
  Int(game::AppData::SAVEI_LEVELCAP) = 99;
  const struct {
    int32_t level;
    int64_t next;
  } cases[] = {{1, 10}, {3, 70}, {4, 100}, {5, 130}, {98, 2920}, {99, -1}, {150, -1}};
  for (const auto& k : cases) {
    Character c(-1);
    c.level_ = k.level;
    EXPECT_EQ(c.GetNextExp(), k.next) << k.level;
  }
}

class CharacterEnergy : public CalendarWorld {};

TEST_F(CharacterEnergy, EnergyComesBackOverTheGameClock) {
  Character c(-1);
  c.level_ = 1;
  c.energy_ = 10;
  const int64_t start = Now();
  c.energyHealTime_ = start;
  // A point takes 8 minutes, so 20 minutes give two points. The time moves on by just the 16
  // minutes used, which keeps the other 4 for the next point.
  Advance(20 * 60 * 1000);
  c.UpdateEnergy();
  EXPECT_EQ(c.energy_, 12);
  EXPECT_EQ(c.energyHealTime_, start + 16 * 60 * 1000);

  // A clock set back restarts the count and adds nothing.
  c.energyHealTime_ = Now() + 60 * 60 * 1000;
  c.UpdateEnergy();
  EXPECT_EQ(c.energy_, 12);
  EXPECT_EQ(c.energyHealTime_, Now());

  // Reaching the maximum stops the count at now.
  c.energy_ = 25;
  // Five points are due but level 1 allows 26, so one is added. The surplus time is dropped; if it
  // were kept, energy spent later would come back at once.
  c.energyHealTime_ = Now() - 5 * Character::ENERGY_HEAL_TIME - 1000;
  c.UpdateEnergy();
  EXPECT_EQ(c.energy_, 26);
  EXPECT_EQ(c.energyHealTime_, Now());
  EXPECT_EQ(c.GetEnergyHealTime(), 480000);
}

class CharacterTeam : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    // The entry at index 1 is null, so a search for an emblem by picture name has to pass over
    // gaps.
    App().wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>{Wappen(0, u"gold", 10), nullptr,
                                                                       Wappen(2, u"plat", 25)};
  }
};

TEST_F(CharacterTeam, NetworkPilotsShowTheirOwnTeamWithoutMarkup) {
  Character net(-1);
  net.type_ = Character::TYPE_NETWORK;
  net.belongTeam_ = orvel::String(u"<pic=plat>Aces<pic=plat><b>");
  // The emblem in front stays, the second one is removed, and the brackets of other marks become
  // full-width so that they show as plain text.
  EXPECT_EQ(net.GetBelongTeamName().ToUtf8(), "<pic=plat>Aces＜b＞");
  net.belongTeam_ = orvel::String();
  // An empty team name gives the text for belonging to no team.
  EXPECT_EQ(net.GetBelongTeamName().ToUtf8(), "無所属");

  // A member shows the player's team; a pilot merely found shows none.
  Character member(-1);
  member.state_ = Character::STATE_MEMBER;
  EXPECT_EQ(member.GetBelongTeamName().ToUtf8(), "<pic=gold><pic=plat>Wing");
  Character found(-1);
  found.state_ = Character::STATE_FINDED;
  // The pilot's own team is set on purpose: a found pilot must still show none.
  found.belongTeam_ = orvel::String(u"Other");
  EXPECT_EQ(found.GetBelongTeamName().ToUtf8(), "無所属");
}

TEST_F(CharacterTeam, TeamIdAndEmblemsFollowTheKind) {
  Character member(-1);
  member.state_ = Character::STATE_MEMBER;
  // While no team id has been set, the answer is a null string and not a number.
  EXPECT_TRUE(member.GetBelongTeamId().IsNull());
  // A member's id is the player's own; without a friend id it is -1.
  member.belongTeamId_ = 77;
  EXPECT_EQ(member.GetBelongTeamId().ToUtf8(), "-1");

  Character net(-1);
  net.type_ = Character::TYPE_NETWORK;
  // The network kind goes before the member state: this pilot answers with its own id, not the
  // player's.
  net.state_ = Character::STATE_MEMBER;
  net.belongTeamId_ = 1234567;
  EXPECT_EQ(net.GetBelongTeamId().ToUtf8(), "1234567");
  // The flag asks for the form with thousands separators.
  EXPECT_EQ(net.GetBelongTeamId(true).ToUtf8(), "1,234,567");

  net.bodyEmbelm_ = 3;
  net.wingEmbelm_ = 4;
  EXPECT_EQ(net.GetEmblem(), (std::array<int32_t, 2>{3, 4}));
  Int(game::AppData::SAVEI_BODY_EMBELM) = 11;
  Int(game::AppData::SAVEI_WING_EMBELM) = 12;
  // A member's emblems are read from the save data, a network pilot's from its own fields, and
  // anyone else has -1 for both.
  EXPECT_EQ(member.GetEmblem(), (std::array<int32_t, 2>{11, 12}));
  Character stranger(-1);
  EXPECT_EQ(stranger.GetEmblem(), (std::array<int32_t, 2>{-1, -1}));
}

TEST_F(CharacterTeam, SpiritAuraRatioCountsTheEmblemsOfTheTeam) {
  Character leader(-1);
  leader.type_ = Character::TYPE_PC;
  // The player's team name carries both emblems: 10 + 25. The network pilot below has only the
  // second.
  EXPECT_EQ(leader.GetSpiritAuraRatio(), 35);

  Character net(-1);
  net.type_ = Character::TYPE_NETWORK;
  EXPECT_EQ(net.GetSpiritAuraRatio(), 0);
  net.belongTeam_ = orvel::String(u"<pic=plat>Aces");
  EXPECT_EQ(net.GetSpiritAuraRatio(), 25);
  net.auraLevel_ = 2;
  // Holding an aura lowers the ratio: 25 / 2, cut to 12.
  EXPECT_EQ(net.GetSpiritAuraRatio(), 12);
}

TEST_F(CharacterTeam, LevelCapHelperRankAndTypeName) {
  Character c(-1);
  Int(game::AppData::SAVEI_LEVELCAP) = 50;
  // A saved cap below 99 has no effect; a higher one, such as 120, does.
  EXPECT_EQ(c.GetLevelMax(), 99);
  Int(game::AppData::SAVEI_LEVELCAP) = 120;
  EXPECT_EQ(c.GetLevelMax(), 120);

  auto tech = std::make_shared<game::TechnologyData>();
  tech->level_ = 3;
  auto first = std::make_shared<game::TechnologyData>();
  first->level_ = 9;
  App().technologyData_ = sys::Array<std::shared_ptr<game::TechnologyData>>{first, tech, nullptr};
  c.level_ = 10;
  EXPECT_EQ(c.GetHelperRank(), 16);

  c.type_ = Character::TYPE_PC;
  EXPECT_EQ(c.GetTypeName().ToUtf8(), "ﾘｰﾀﾞｰ");
  c.type_ = Character::TYPE_PUPIL;
  EXPECT_EQ(c.GetTypeName().ToUtf8(), "弟子");
  c.type_ = Character::TYPE_NETWORK;
  // A pilot from the network is named with the word for a mercenary, not with one of its own.
  EXPECT_EQ(c.GetTypeName().ToUtf8(), "傭兵");
}

}  // namespace
}  // namespace gametest

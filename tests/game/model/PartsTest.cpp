// Owned parts: set-up, specks with levels, reinforcement and effects, the
// quality grade, reinforcement rows and slots, prices, levels and relations.

#include <gtest/gtest.h>

#include "framework/runtime/util/IllegalFileException.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/Util.h"
#include "game/data/FloorData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "tests/support/game/PartsKit.h"

namespace gametest {
namespace {

using game::ItemData;
using game::Parts;
using game::PartsData;
using Slot = Parts::ReinforceSlot;

// The fixture builds parts from model rows on top of PartsWorld. A row starts from a default and
// Set replaces single columns: 0 the id, 2 the category, 3 the attribute, 19 the price, 29 the
// speck list, 31 the fixed effects.
class PartsTest : public PartsWorld {
 protected:
  // A plain part of category 0 with the given speck list.
  Parts Plain(const char* specks, int id = 20) {
    // The id is also the model's index in App().partsData_, so a second model beside the first
    // passes an id of its own, as 21 does next to the default 20.
    return Parts(AddModel(PartsRow().Set(0, std::to_string(id)).Set(2, "0").Set(29, specks)));
  }
};

// Place 4 of the list is speed. The round 40 lets bonuses be read straight off
// GetSpeck(SPECK_SPEED).
constexpr const char* kSpeed40 = "1,0,0,0,40,0,0,0,0,0,0,1,0,0,100,0,0,0";

TEST_F(PartsTest, InitTakesTheModelsMagazineAttributeAndFixedEffects) {
  // Effects are split at "&" into id, value and multiplier flag. The entry with id -1 is skipped,
  // so three entries give two effects. In "6,3" the missing flag reads as 0, and each kept row
  // ends with a 1 that marks it as fixed.
  Parts p(AddModel(PartsRow().Set(3, "2").Set(31, "4,10,1&-1,5&6,3")));
  EXPECT_EQ(p.modelId_, 5);
  EXPECT_EQ(p.useNum_, 6);
  EXPECT_EQ(p.useMax_, 6);
  EXPECT_EQ(p.attribute_, 2);
  EXPECT_EQ(p.defaultAttribute_, 2);
  ASSERT_EQ(p.specialEffects_.Length(), 2);
  EXPECT_EQ(Ints(p.specialEffects_[0]), (std::vector<int32_t>{4, 10, 1, 1}));
  EXPECT_EQ(Ints(p.specialEffects_[1]), (std::vector<int32_t>{6, 3, 0, 1}));
  EXPECT_EQ(p.reinforceSlot_[0].type_, Slot::TYPE_MAIN);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(p.reinforceSlot_[static_cast<size_t>(i)].type_, Slot::TYPE_SUB);
  EXPECT_EQ(p.GetUseMax(), 6);
  // advUseMax_ lowers what GetUseMax reports, from 6 to 3, while useMax_ keeps its own value.
  // SetUseMax then caps a request for 9 at the model's capacity of 6.
  p.advUseMax_ = 3;
  EXPECT_EQ(p.GetUseMax(), 3);
  p.SetUseMax(9);
  EXPECT_EQ(p.useMax_, 6);
  EXPECT_EQ(Plain(kSpeed40).GetUseMax(), 1);
}

TEST_F(PartsTest, OffenseGrowsWithTheFirstTenLevels) {
  Parts p(AddModel(PartsRow().Set(29, "1,0,0,0,0,0,0,0,0,0,6,1,0,1,100,0,1,0")));
  const struct {
    // The steps are uneven: levels 4 and 5 both give 3, level 9 gives 5 and level 10 the full 6.
    // Level 40 checks that nothing more comes after the tenth.
    int level, offense;
  } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {9, 5}, {10, 6}, {40, 6}};
  for (const auto& c : cases) {
    p.level_ = c.level;
    EXPECT_EQ(p.GetSpeck(PartsData::SPECK_OFFENSE), c.offense) << c.level;
  }
}

TEST_F(PartsTest, LevelsGrowSpecksTowardsTheirMaximum) {
  Parts p = Plain(kSpeed40);
  EXPECT_EQ(p.GetBonusSpeckMax(PartsData::SPECK_SPEED), 40);
  // The whole bonus maximum is in by level 30: 40 + 40 = 80. Later levels still add a little, 12
  // more by level 99, so GetBonusSpeckMax is no ceiling for the speck.
  p.level_ = 30;
  EXPECT_EQ(p.GetSpeck(PartsData::SPECK_SPEED), 80);
  p.level_ = 99;
  EXPECT_EQ(p.GetSpeck(PartsData::SPECK_SPEED), 80 + 12);
  // A negative model speck grows at half the ratio.
  Parts slow = Plain("1,0,0,0,-40,0,0,-40,0,0,0,1,0,0,100,0,0,0", 21);
  // The same -40 gives 20 for speed but 10 for defence, since the ratio depends on the speck. A
  // speck of 0 has nothing to grow from and gives 0.
  EXPECT_EQ(slow.GetBonusSpeckMax(PartsData::SPECK_SPEED), 20);
  EXPECT_EQ(slow.GetBonusSpeckMax(PartsData::SPECK_DEFENSE), 10);
  EXPECT_EQ(slow.GetBonusSpeckMax(PartsData::SPECK_HIT), 0);
}

TEST_F(PartsTest, SpecialEffectsAndCapsShapeTheSpecks) {
  AddEffect(1, PartsData::SPECK_WEIGHT);
  AddEffect(2, PartsData::SPECK_SPEED);
  AddEffect(3, PartsData::SPECK_SPEED, game::SpecialEffectData::FLAG_BAD);
  Parts p = Plain("3,0,0,0,40,0,0,0,0,0,0,3,0,0,100,0,0,0");
  // Each row is id, value, multiplier flag, fixed flag. Flat values join the base first; the
  // percentages are then summed, bad ones negative, and applied once. Applied one after the other
  // they would give 50 x 1.5 x 0.8 = 60 instead of 65.
  p.specialEffects_ = sys::Array<game::IntArray>{game::IntArray{1, 50, 0, 0}, game::IntArray{2, 10, 0, 0},
                                                 game::IntArray{2, 50, 1, 0}, game::IntArray{3, 20, 1, 0}};
  // A good weight effect lowers the weight, never below 1.
  EXPECT_EQ(p.GetSpeck(PartsData::SPECK_WEIGHT), 1);
  // (40 + 10) + 50 x (50 - 20) / 100.
  EXPECT_EQ(p.GetSpeck(PartsData::SPECK_SPEED), 65);
  // The bonus of 5 alone is already past the cap. GetSpeck trims the sum to 4 and the stored bonus
  // stays as it is.
  p.bonusSpeck_[PartsData::SPECK_REINFORCE] = 5;
  EXPECT_EQ(p.GetSpeck(PartsData::SPECK_REINFORCE), 4);
}

TEST_F(PartsTest, QualityGivesBonusesOnce) {
  // Capacity 1 at grade 3 ends at 4.
  Parts p = Plain("1,0,40,0,-30,0,0,0,0,0,0,1,0,0,100,0,0,0");
  // The grade adds its own number to the reinforcement capacity, 1 + 3 = 4. HP and speed gain a
  // tenth of the size of the model's value, so a speed of -30 gets +3 and not a deeper loss.
  p.SetQuality(3);
  EXPECT_EQ(p.quality_, 3);
  EXPECT_EQ(p.GetSpeck(PartsData::SPECK_REINFORCE), 4);
  EXPECT_EQ(p.bonusSpeck_[PartsData::SPECK_HP], 4);
  EXPECT_EQ(p.bonusSpeck_[PartsData::SPECK_SPEED], 3);

  Parts gun(AddModel(PartsRow()));
  gun.SetQuality(2);
  EXPECT_EQ(gun.bonusSpeck_[PartsData::SPECK_OFFENSE], 2);
  EXPECT_EQ(gun.bonusSpeck_[PartsData::SPECK_REINFORCE], 2);

  // This model is of category 2, which takes no grade: neither the requested 3 nor the 2 in its
  // own column 6 comes through, and no bonus is written.
  Parts noSlot(AddModel(PartsRow().Set(0, "30").Set(2, "2").Set(6, "2")));
  noSlot.SetQuality(3);
  EXPECT_EQ(noSlot.quality_, 0);
  EXPECT_EQ(noSlot.bonusSpeck_[PartsData::SPECK_REINFORCE], 0);

  // With the default category the grade in column 6 does count. It is the least the part can have,
  // so asking for 0 still yields 2.
  Parts rare(AddModel(PartsRow().Set(0, "31").Set(6, "2")));
  rare.SetQuality(0);
  EXPECT_EQ(rare.quality_, 2);
}

// One reinforcement row and its expected result. The specks belong to the part's model; rows is
// the material's text as effect, percent flag and value. bonus is the pair bonus in percent, while
// effect and value are what GetReinforce should return.
struct RowCase {
  const char* name;
  const char* specks;
  const char* rows;
  int slotType, itemQuality, bonus;
  int effect, value;
};

// Gains are scaled by slot type, item quality and pair bonus, losses by none of them. A 30 in the
// main slot gives 18, 25 or 37 at quality 0, 1 or 2, and 25 with a 20 % pair bonus gives 30. Yet
// -50 % of 40 stays -20 despite a bonus of 40. For weight the sign turns round: -10 is the gain
// and +10 the loss. Fractions are dropped late, so a small row can end at 0.
TEST_F(PartsTest, ReinforcementRowsAreAttenuatedAndWeighted) {
  const RowCase cases[] = {
      {"flat main", kSpeed40, "2,0,30", Slot::TYPE_MAIN, 1, 0, 2, 25},
      {"flat sub", kSpeed40, "2,0,30", Slot::TYPE_SUB, 1, 0, 2, 7},
      {"flat main q0", kSpeed40, "2,0,30", Slot::TYPE_MAIN, 0, 0, 2, 18},
      {"flat sub q0", kSpeed40, "2,0,30", Slot::TYPE_SUB, 0, 0, 2, 5},
      {"flat main q2", kSpeed40, "2,0,30", Slot::TYPE_MAIN, 2, 0, 2, 37},
      {"small percent sub", "1,0,0,0,5,0,0,0,0,0,0,1,0,0,100,0,0,0", "2,1,10", Slot::TYPE_SUB, 1, 0, 2, 1},
      {"small percent sub q0", "1,0,0,0,5,0,0,0,0,0,0,1,0,0,100,0,0,0", "2,1,10", Slot::TYPE_SUB, 0, 0, 2, 0},
      {"percent loss is bad", kSpeed40, "2,1,-50", Slot::TYPE_MAIN, 0, 40, 2, -20},
      {"lighter is good", "40,0,0,0,0,0,0,0,0,0,0,1,0,0,100,0,0,0", "9,0,-10", Slot::TYPE_MAIN, 2, 0, 9, -15},
      {"heavier is bad", "40,0,0,0,0,0,0,0,0,0,0,1,0,0,100,0,0,0", "9,0,10", Slot::TYPE_MAIN, 2, 20, 9, 10},
      {"pair bonus", kSpeed40, "2,0,30", Slot::TYPE_MAIN, 1, 20, 2, 30},
      {"small bonus", kSpeed40, "2,0,2", Slot::TYPE_SUB, 1, -20, 2, 0},
  };
  for (const auto& c : cases) {
    Parts p = Plain(c.specks);
    const auto item = AddMaterial(40, 0, c.rows);
    const auto rows = p.GetReinforce(c.slotType, item, c.itemQuality, c.bonus);
    // The checks below index rows[0], so a wrong count has to end the test here.
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(rows[0][0], c.effect) << c.name;
    EXPECT_EQ(rows[0][1], c.value) << c.name;
  }
}

TEST_F(PartsTest, ReinforcementClimbsTheGroupTreeAndSkipsWhatIsFixed) {
  Parts gun(AddModel(PartsRow().Set(30, "1")));  // group 2, child of 1, child of 0
  // The material's rows hang on group 0, so the search from the gun's group 2 has to climb two
  // steps. Effect 10 raises a speck, 13 grants an attribute and 12 a special effect.
  const auto atRoot = AddMaterial(41, 0, "10,0,4&13,3&12,7,0,5");
  auto rows = gun.GetReinforce(Slot::TYPE_MAIN, atRoot, 1, 0);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], (std::array<int32_t, 4>{13, 3, 0, 0}));
  EXPECT_EQ(rows[2], (std::array<int32_t, 4>{12, 7, 0, 5}));
  // GetReinforceSpeck keeps the speck rows alone and turns the effect id into a speck id, so one
  // of the three rows is left.
  const auto speck = gun.GetReinforceSpeck(Slot::TYPE_MAIN, atRoot, 1, 0);
  ASSERT_EQ(speck.Length(), 1);
  EXPECT_EQ(Ints(speck[0]), (std::vector<int32_t>{PartsData::SPECK_OFFENSE, 4}));
  // Without a material the two methods differ: this one returns a null table, GetReinforce an
  // empty list. Callers must test for each in its own way.
  EXPECT_TRUE(gun.GetReinforceSpeck(Slot::TYPE_MAIN, std::shared_ptr<ItemData>(), 1, 0).IsNull());
  EXPECT_TRUE(gun.GetReinforce(Slot::TYPE_MAIN, std::shared_ptr<ItemData>(), 1, 0).empty());

  // A fixed attribute drops attribute rows.
  Parts fire(AddModel(PartsRow().Set(0, "6").Set(3, "1").Set(30, "1")));
  EXPECT_EQ(fire.GetReinforce(Slot::TYPE_MAIN, atRoot, 1, 0).size(), 2u);

  // The root group without rows ends the climb.
  const auto elsewhere = AddMaterial(42, 3, "10,0,4");
  EXPECT_TRUE(gun.GetReinforce(Slot::TYPE_MAIN, elsewhere, 1, 0).empty());

  // Six rows, one more than a material may give to a slot. This fails the call instead of being
  // cut to five.
  const auto tooMany = AddMaterial(43, 2, "10,0,1&10,0,1&10,0,1&10,0,1&10,0,1&10,0,1");
  EXPECT_THROW(gun.GetReinforce(Slot::TYPE_MAIN, tooMany, 1, 0), orvel::IllegalFileException);
}

TEST_F(PartsTest, CombiningPairsGiveEachSlotItsBonus) {
  auto good = AddMaterial(50, 0, "2,0,30");
  auto partner = AddMaterial(51, 0, "2,0,30");
  auto bad = AddMaterial(52, 0, "2,0,30");
  // Here the relation is set from both sides, since each material keeps its own bits. 1 is a good
  // pair, -1 a bad one.
  good->_setCombination(51, 1);
  partner->_setCombination(50, 1);
  good->_setCombination(52, -1);
  bad->_setCombination(50, -1);
  Parts p = Plain(kSpeed40);
  p.SetReinforceSlot(0, good, 1);
  // Filling one slot works out the bonuses of the others again: slot 0 was filled before its
  // partner came and still ends at 20.
  p.SetReinforceSlot(1, partner, 1);
  EXPECT_EQ(p.reinforceSlot_[0].bonus_, 20);
  EXPECT_EQ(p.reinforceSlot_[1].bonus_, 20);
  EXPECT_TRUE(good->IsFindCombination(51));
  // 25 in the main slot with 20 % more; the sub slot 7 + 1.
  EXPECT_EQ(p.GetSpeck(PartsData::SPECK_SPEED), 40 + 30 + 8);
  p.SetReinforceSlot(2, bad, 1);
  // Bonuses add up over the other slots: good has +20 from its partner and -20 from bad, which
  // makes 0. Bad has no relation to partner and stays at -20.
  EXPECT_EQ(p.reinforceSlot_[0].bonus_, 0);
  EXPECT_EQ(p.reinforceSlot_[2].bonus_, -20);
  p.SetReinforceSlot(1, std::shared_ptr<ItemData>(), 0);
  EXPECT_EQ(p.reinforceSlot_[1].specks_.Length(), 0);
  EXPECT_EQ(p.reinforceSlot_[0].bonus_, -20);
}

TEST_F(PartsTest, MaterialsPastTheFirst208IdsCombineWhenTheBitsFitTheTable) {
  // A table of 301 items, its materials' bits sized to it as the boot does.
  auto good = AddMaterial(215, 0, "2,0,30");
  auto partner = AddMaterial(220, 0, "2,0,30");
  auto lone = AddMaterial(300, 0, "2,0,30");
  // The bits must be sized before the pair is set, as ids 215 and 220 lie past the first 208. Ids
  // run from 0 to 300, hence 301.
  for (const auto& m : {good, partner, lone}) m->combinationBits_ = game::IntArray(ItemData::CombinationWords(301));
  // This one call relates both materials, unlike _setCombination, which is called on each side.
  ItemData::SetCombination(215, 220, 1);
  Parts p = Plain(kSpeed40);
  p.SetReinforceSlot(0, good, 1);
  p.SetReinforceSlot(1, partner, 1);
  p.SetReinforceSlot(2, lone, 1);
  EXPECT_EQ(p.reinforceSlot_[0].bonus_, 20);
  EXPECT_EQ(p.reinforceSlot_[1].bonus_, 20);
  EXPECT_EQ(p.reinforceSlot_[2].bonus_, 0);
  EXPECT_TRUE(good->IsFindCombination(220));
  EXPECT_TRUE(partner->IsFindCombination(215));
  EXPECT_FALSE(good->IsFindCombination(300));  // past the saved ids: never found
}

TEST_F(PartsTest, TakingAnItemOutKeepsOnlyWhatAnotherSlotStillGrants) {
  AddEffect(7, PartsData::SPECK_SPEED);
  auto grants = AddMaterial(60, 0, "12,7,0,5&13,3");
  Parts p(AddModel(PartsRow().Set(0, "9").Set(2, "0").Set(4, "1").Set(30, "1")));
  // Both slots hold the same material, which can grant attribute 3 and effect 7. The part is then
  // given exactly those two, the effect with its fixed flag at 0 so that it may be removed again.
  p.SetReinforceSlot(0, grants, 1);
  p.SetReinforceSlot(1, grants, 1);
  p.SetAttribute(3);
  p.specialEffects_ = sys::Array<game::IntArray>{game::IntArray{7, 5, 0, 0}};
  p.SetReinforceSlot(0, std::shared_ptr<ItemData>(), 0);
  // The checks look at what the slots still hold, so they come after the slot is emptied. Slot 1
  // still grants both here; once it is empty too, the attribute falls back to the model's 0 and
  // the effect goes.
  p.CheckAndResetAttribute();
  p.CheckAndResetSe();
  EXPECT_EQ(p.attribute_, 3);
  EXPECT_EQ(p.specialEffects_.Length(), 1);
  p.SetReinforceSlot(1, std::shared_ptr<ItemData>(), 0);
  p.CheckAndResetAttribute();
  p.CheckAndResetSe();
  EXPECT_EQ(p.attribute_, 0);
  EXPECT_EQ(p.specialEffects_.Length(), 0);
}

TEST_F(PartsTest, RandomAttributesFollowTheirWeights) {
  auto model = AddModel(PartsRow().Set(4, "1"));
  model->NewGame();
  App().attributeData_[2]->flag_ = 0;
  App().attributeData_[1]->contrary_ = 3;
  // Draws for 300 fixed seeds and counts the results by attribute id, so the counts are the same
  // in each run.
  const auto draw = [&](int32_t priority) {
    std::array<int, 4> seen{};
    for (int64_t seed = 1; seed <= 300; ++seed) {
      game::Util::Randomize(seed);
      Parts p(model);
      p.SetRandomAttribute(priority, 100);
      EXPECT_EQ(p.defaultAttribute_, p.attribute_);
      ++seen[static_cast<size_t>(p.attribute_)];
    }
    return seen;
  };
  // Off without the game flag.
  EXPECT_EQ(draw(-1), (std::array<int, 4>{300, 0, 0, 0}));
  App().On(game::AppData::FLAG_RANDOM_PARAM);
  const auto free = draw(-1);
  EXPECT_EQ(free[0], 0);  // never the current attribute
  EXPECT_EQ(free[2], 0);  // nor one that is no attack
  EXPECT_GT(free[1], 0);
  EXPECT_GT(free[3], 0);
  // The priority weighs 5 x 100 against 100 / 2; its contrary never comes.
  const auto favoured = draw(1);
  EXPECT_EQ(favoured[3], 0);
  EXPECT_EQ(favoured[2], 0);
  // 500 against 50 is ten to one. Asking for five to one leaves room for the scatter of 300 draws.
  EXPECT_GT(favoured[1], favoured[0] * 5);
}

TEST_F(PartsTest, RandomQualityDrawsEvenWhenItIsNotUsed) {
  Parts p = Plain(kSpeed40);
  game::Util::Randomize(7);
  p.SetRandomQuality(2);
  // The number after the call differs from the first one after the same seed, which shows that the
  // call used up a draw although the quality stayed 0. Later random results for a seed thus do not
  // shift with the flag.
  const int32_t after = game::Util::Random(1000000);
  game::Util::Randomize(7);
  EXPECT_NE(game::Util::Random(1000000), after);
  EXPECT_EQ(p.quality_, 0);
  App().On(game::AppData::FLAG_RANDOM_PARAM);
  int highest = 0;
  for (int64_t seed = 1; seed <= 100; ++seed) {
    game::Util::Randomize(seed);
    Parts q = Plain(kSpeed40);
    q.SetRandomQuality(2);
    highest = std::max(highest, q.quality_);
  }
  EXPECT_GE(highest, 1);
}

TEST_F(PartsTest, PricesByQuality) {
  Parts p(AddModel(PartsRow().Set(19, "1010")));
  const struct {
    int quality;
    int64_t base, price, purchase;
  } cases[] = {{0, 1000, 1000, 200}, {1, 1500, 1500, 300}, {2, 2000, 2000, 400}, {3, 3000, 3000, 600}};
  // The price of 1010 is cut to 1000, then grades 0 to 3 give 1, 1.5, 2 and 3 times that. The
  // purchase price is a fifth of the base price.
  for (const auto& c : cases) {
    p.quality_ = c.quality;
    EXPECT_EQ(p.GetBasePrice(), c.base) << c.quality;
    EXPECT_EQ(p.GetPrice(), c.price) << c.quality;
    EXPECT_EQ(p.GetPurchasePrice(), c.purchase) << c.quality;
  }
  Parts cheap(AddModel(PartsRow().Set(0, "6").Set(19, "40")));
  EXPECT_EQ(cheap.GetPurchasePrice(), 0);  // at least 50, at most the base price of 0
  Parts low(AddModel(PartsRow().Set(0, "7").Set(19, "100")));
  EXPECT_EQ(low.GetPurchasePrice(), 50);
}

TEST_F(PartsTest, LevelUpsStopAtTheTop) {
  Parts p(AddModel(PartsRow().Set(8, "1")));
  EXPECT_EQ(p.GetNextExp(1), 30);
  EXPECT_EQ(p.GetNextExp(2), 35);
  EXPECT_EQ(p.GetNextExp(99), -1);
  p.level_ = 98;
  // The result is the levels gained and the experience left over. From 98 one level reaches the
  // top, and the rest of the million is dropped.
  EXPECT_EQ(p.GetLevelUpInfo(1000000), (std::array<int32_t, 2>{1, 0}));
  p.level_ = 1;
  const int32_t need = p.GetNextExp(1);
  EXPECT_EQ(p.GetLevelUpInfo(need - 1), (std::array<int32_t, 2>{0, need - 1}));
  // 30 for level 1, 35 for level 2 and 3 on top make 68: two levels gained, 3 left.
  EXPECT_EQ(p.GetLevelUpInfo(need + p.GetNextExp(2) + 3), (std::array<int32_t, 2>{2, 3}));
}

TEST_F(PartsTest, ComposingCostsGrowWithTheMaterialsValue) {
  Parts p = Plain(kSpeed40);
  EXPECT_EQ(p.GetComposeCost(nullptr), 0);
  auto plainItem = AddMaterial(70, 0, "");
  const game::DataPack item(std::make_shared<game::Item>(plainItem));
  EXPECT_EQ(p.GetComposeCost(&item), 200);  // the lowest value: once the base of level 1
  auto top = std::make_shared<Parts>(AddModel(PartsRow().Set(0, "22").Set(8, "10")));
  const game::DataPack part(top);
  p.level_ = 2;
  EXPECT_EQ(p.GetComposeCost(&part), 4700);  // value 10: ten times 475, cut to hundreds
  // This pack holds a bare model, not an owned part, and so costs nothing, just like no pack at
  // all.
  const game::DataPack model(App().partsData_[22]);
  EXPECT_EQ(p.GetComposeCost(&model), 0);
}

// A part is worked on in a workshop (floor model 2); a laboratory (model 3)
// runs analyses and technologies, never a part's task.
TEST_F(PartsTest, AWorkshopTaskMarksItsPartWorking) {
  auto part = std::make_shared<Parts>(AddModel(PartsRow()));
  auto hangar = std::make_shared<game::Hangar>();
  hangar->floors_ = sys::Array<sys::Array<game::HangarFloorPtr>>(1);
  // Place 0 stays empty, so the search has to step over a null floor before it meets the one under
  // test.
  hangar->floors_[0] = sys::Array<game::HangarFloorPtr>(2);
  const struct {
    int32_t model, state, task;
    bool working;
  } cases[] = {{game::HangarFloor::MODEL_WORKSHOP, 0, 1, true},
               {game::HangarFloor::MODEL_LABORATORY, 0, 1, false},
               {game::HangarFloor::MODEL_WORKSHOP, 1, 1, false},
               {game::HangarFloor::MODEL_WORKSHOP, 0, -1, false}};
  App().hangar_ = hangar;
  for (const auto& c : cases) {
    auto floor = std::make_shared<game::HangarFloor>();
    floor->modelId_ = c.model;
    floor->state_ = c.state;
    floor->laboTask_.type_ = c.task;
    floor->laboTask_.target_ = game::DataPack(part);
    hangar->floors_[0][1] = floor;
    // A part counts as working when a workshop in state 0 has a task on it; task type -1 means
    // none. Each other row changes one of these three.
    EXPECT_EQ(part->IsWorking(), c.working) << c.model << "," << c.state << "," << c.task;
    EXPECT_EQ(part->GetLaboratory() == floor, c.working);
  }
  hangar->floors_[0][1]->laboTask_.target_ = game::DataPack(std::make_shared<Parts>(*part));
  EXPECT_FALSE(part->IsWorking());
}

TEST_F(PartsTest, AFittedPartKnowsItsAircraft) {
  auto part = std::make_shared<Parts>(AddModel(PartsRow()));
  auto plane = std::make_shared<game::Airplane>();
  plane->parts_ = sys::Array<sys::Array<game::PartsPtr>>(game::Airplane::PARTS_ROWS);
  plane->parts_[0] = sys::Array<game::PartsPtr>(game::Airplane::PARTS_MAX);
  plane->parts_[1] = sys::Array<game::PartsPtr>(game::Airplane::ARMS_MAX);
  App().airplanes_.push_back(plane);
  EXPECT_EQ(part->GetEquipAirplane(), nullptr);
  plane->parts_[0][1] = part;  // a weapon is looked for in the weapon row only
  EXPECT_EQ(part->GetEquipAirplane(), nullptr);
  plane->parts_[1][2] = part;
  EXPECT_EQ(part->GetEquipAirplane(), plane);
  // A part listed in the stock counts as not fitted, even though the aircraft's weapon row still
  // holds it here.
  App().parts_.push_back(part);
  EXPECT_EQ(part->GetEquipAirplane(), nullptr);
}

}  // namespace
}  // namespace gametest

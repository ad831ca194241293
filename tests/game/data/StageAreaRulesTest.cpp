// The stage rules that read the area: eased levels, costs and prizes, the
// rank-relative level, landform and creatures, chests, and the town links.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "tests/support/game/ChallengeKit.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::AreaData;
using game::IntArray;
using game::IntTable;
using game::StageData;

// Area 4 with five stages (ids 0 to 4, numbers 0 to 4) at level -1, so the
// area's pairs decide.
class AreaRulesWorld : public GameWorld {
 protected:
  // Puts the area in slot 4 and five stages that point to it in slots 0 to 4. The stages find
  // their area through these tables, so both are filled before NewGame runs.
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
    area_ = std::make_shared<AreaData>(AreaRow().Line());
    App().areaData_ = sys::Array<std::shared_ptr<AreaData>>(5);
    App().areaData_[4] = area_;
    App().stageData_ = sys::Array<std::shared_ptr<StageData>>(5);
    for (int32_t i = 0; i < 5; ++i) {
      App().stageData_[i] = std::make_shared<StageData>(i, StageRow().Set(0, "4").Set(2, "-1").Line());
    }
    area_->NewGame();
  }
  // Returns the table's own object, so what a test writes through it is what the rules read.
  std::shared_ptr<StageData> Stage(int32_t n) { return App().stageData_[n]; }

  // The same object as slot 4 of the area table. Tests set its pairs directly, and the stages see
  // the change at the next call.
  std::shared_ptr<AreaData> area_;
};

// Each stage takes its share of the way between the pair: stage 2 of 0 to 4 gets 10 + 40 * 2 / 4 =
// 30.
TEST_F(AreaRulesWorld, LevelsAreEasedOverTheAreasStages) {
  area_->stageLevel_ = IntArray{10, 50};
  EXPECT_EQ(Stage(0)->GetBaseLevel(), 10);
  EXPECT_EQ(Stage(2)->GetBaseLevel(), 30);
  EXPECT_EQ(Stage(4)->GetBaseLevel(), 50);
  Stage(2)->bellUseNum_ = 6;
  // The bells used come in through GetLevel, on top of the base level of 30.
  EXPECT_EQ(Stage(2)->GetLevel(), 41);
  // A table level stands.
  Stage(3)->level_ = 7;
  // By the pair stage 3 would be at 40. A stage level other than -1 wins over the area.
  EXPECT_EQ(Stage(3)->GetBaseLevel(), 7);
}

// A number above 1000 is a percentage of the rank with 1000 added: at rank 20, 1050 means 10, 1100
// means 20 and 1200 means 40. ResetLevel draws between the two and stores the result in level_. A
// second entry of -1, or none at all, leaves just the first.
TEST_F(AreaRulesWorld, RankRelativeLevelsAreDrawnFromTheRank) {
  App().save_->ints[AppData::SAVEI_RANK] = 20;
  struct Case {
    IntArray pair;
    int32_t low, high;
  };
  const Case cases[] = {{IntArray{1050, 1100}, 10, 20}, {IntArray{1050, -1}, 10, 10}, {IntArray{1200}, 40, 40}};
  for (const Case& c : cases) {
    area_->stageLevel_ = c.pair;
    for (int32_t i = 0; i < 20; ++i) {
      Stage(1)->ResetLevel();
      EXPECT_GE(Stage(1)->level_, c.low);
      EXPECT_LE(Stage(1)->level_, c.high);
    }
  }
  // An area of plain levels keeps the stage's.
  area_->stageLevel_ = IntArray{10, 50};
  Stage(1)->level_ = -1;
  Stage(1)->ResetLevel();
  // The -1 has to survive here: it is what makes the stage go on asking the area for its eased
  // level.
  EXPECT_EQ(Stage(1)->level_, -1);
}

// The level is drawn from the shared generator even when the range holds
// one level, so the draws after it come out as the rule has them.
TEST_F(AreaRulesWorld, ARankLevelAlwaysTakesOneDraw) {
  App().save_->ints[AppData::SAVEI_RANK] = 20;
  const struct {
    IntArray pair;
    int32_t level;
    // The draw's width: a high below the low still draws from |width|.
    int32_t width;
  } cases[] = {{IntArray{1050, -1}, 10, 1},
               {IntArray{1050, 1050}, 10, 1},
               {IntArray{1100, 1050}, 20, -9},
               {IntArray{1100, 1095}, 20, 0}};
  for (const auto& c : cases) {
    area_->stageLevel_ = c.pair;
    game::Util::Randomize(77);
    const int32_t draw = c.width == 0 ? 0 : game::Util::Random(c.width);
    // Seeding again lets ResetLevel meet the same number that was just drawn for the expected
    // value.
    game::Util::Randomize(77);
    Stage(1)->ResetLevel();
    EXPECT_EQ(Stage(1)->level_, c.level + draw) << c.pair[0] << "," << c.pair[1];
    EXPECT_LE(Stage(1)->level_, c.level + std::max(0, std::abs(c.width) - 1));
    // Compares the generator's position. The number that follows ResetLevel must be the one that
    // follows a single Random(1) from the same seed. A shortcut that skipped the draw for a width
    // of 0 or 1 would shift each later draw and fail here.
    const int32_t next = game::Util::Random(1000000);
    game::Util::Randomize(77);
    game::Util::Random(1);
    EXPECT_EQ(game::Util::Random(1000000), next) << c.pair[0] << "," << c.pair[1];
  }
}

// The pair is the same at both ends, so the departure cost is 1000 for each stage and the bell
// price can be checked without any easing.
TEST_F(AreaRulesWorld, BellsCostFromTheShopAndTheDepartureCost) {
  area_->stageDepartCost_ = IntArray{1000, 1000};
  EXPECT_EQ(Stage(2)->GetDepartCost(), 1000);
  EXPECT_EQ(Stage(2)->GetBellCost(), 500);
  App().save_->ints[AppData::SAVEI_BELLSHOP_USE_TOTAL] = 100;
  // The departure cost is unchanged; the shop's running total in the save alone lifts the price
  // from 500 to 6500.
  EXPECT_EQ(Stage(2)->GetBellCost(), 6500);
  // Below five departures the price is the plain count.
  App().save_->ints[AppData::SAVEI_BELLSHOP_USE_TOTAL] = 10;
  Stage(2)->bellUseNum_ = 2;
  // Written as its three parts with the cut to 50, which the sum of 2000 already meets.
  EXPECT_EQ(Stage(2)->GetBellCost(), (1000 + 500 + 500) / 50 * 50);
  // The departure cost is eased and cut to 50.
  area_->stageDepartCost_ = IntArray{1000, 2030};
  // 1000 + 1030 * 1 / 4 is 1257, cut down to 1250.
  EXPECT_EQ(Stage(1)->GetDepartCost(), 1250);
}

// The source is chosen in order: the stage's own prize, then the area's pair, then a rule on the
// level. The first part has neither of the first two, so level 10 decides, and the last stage gets
// 2800 * 3 / 2 = 4200.
TEST_F(AreaRulesWorld, PrizesComeFromTheStageTheAreaOrTheLevel) {
  area_->stageLevel_ = IntArray{10, 10};
  EXPECT_EQ(Stage(1)->GetPrizeGold(), 2800);
  EXPECT_EQ(Stage(4)->GetPrizeGold(), 4200);  // the last stage, half again
  EXPECT_EQ(Stage(1)->GetPrizeRankPoint(), 12);
  area_->stageClearGold_ = IntArray{1000, 2000};
  area_->stageClearPoint_ = IntArray{5, 9};
  // Stage 2 is halfway along both pairs: 1500 of 1000 to 2000, and 7 of 5 to 9.
  EXPECT_EQ(Stage(2)->GetPrizeGold(), 1500);
  EXPECT_EQ(Stage(2)->GetPrizeRankPoint(), 7);
  Stage(2)->prizeGold_ = 333;
  Stage(2)->prizeRankPoint_ = 4;
  // The stage's own gold is rounded down too, 333 to 300, while its rank points are given as they
  // stand.
  EXPECT_EQ(Stage(2)->GetPrizeGold(), 300);
  EXPECT_EQ(Stage(2)->GetPrizeRankPoint(), 4);
}

// In a normal area the cost drops by one, 5 to 4, but a cost of 1 is not taken down to 0. The last
// stage then costs 145 percent, 4 * 145 / 100 = 5. Above 1000 the number is a percentage of the
// maximum stamina, and the cost is capped at that maximum, so 500 percent costs a full bar and no
// more.
TEST_F(AreaRulesWorld, StaminaCostsFollowTheAreaType) {
  const int32_t max = App().GetStaminaMax();
  struct Case {
    int32_t type;
    IntArray pair;
    int32_t stage, cost;
  };
  const Case cases[] = {
      {AreaData::TYPE_NORMAL, IntArray{5, 5}, 1, 4},
      {AreaData::TYPE_NORMAL, IntArray{5, 5}, 4, 4 * 145 / 100},
      {AreaData::TYPE_NORMAL, IntArray{1, 1}, 1, 1},
      {AreaData::TYPE_NORMAL, IntArray{0, 0}, 1, 0},
      {AreaData::TYPE_GUERRILLA, IntArray{20, 20}, 4, std::min(16, max)},
      {AreaData::TYPE_GUERRILLA, IntArray{9, 9}, 4, std::min(9, max)},  // no step down, no last-stage rise
      {AreaData::TYPE_NORMAL, IntArray{1000 + 50, 1000 + 50}, 1, std::min(max * 50 / 100 - 1, max)},
      {AreaData::TYPE_NORMAL, IntArray{1000 + 500, 1000 + 500}, 1, max},
  };
  for (const Case& c : cases) {
    area_->type_ = c.type;
    area_->stageStamina_ = c.pair;
    EXPECT_EQ(Stage(c.stage)->GetStaminaCost(), c.cost) << c.type << " " << c.pair[0] << " " << c.stage;
  }
  area_->type_ = AreaData::TYPE_CHALLENGE;
  // The pair of the last case is still set, so it is the area's type that makes the stage free.
  EXPECT_EQ(Stage(1)->GetStaminaCost(), 0);
}

// The stage has no landform or creatures of its own and passes on what its area holds. For an
// ordinary stage the list of landform areas is that one area.
TEST_F(AreaRulesWorld, LandformAttributeAndCreaturesComeFromTheArea) {
  area_->baseLandform_ = AreaData::LANDFORM_SEA;
  area_->creatures_ = IntTable{IntArray{5, -1, -1, 0, 100}};
  EXPECT_EQ(Stage(0)->GetLandform(), AreaData::LANDFORM_SEA);
  EXPECT_EQ(Stage(0)->GetCreatures()[0][0], 5);
  const int32_t at = Stage(0)->GetAttribute();
  EXPECT_TRUE(at == 1 || at == 2) << at;
  ASSERT_EQ(Stage(0)->GetLandformAreas().size(), 1u);
  EXPECT_EQ(Stage(0)->GetLandformAreas()[0], area_);
}

// A challenge stage takes its landform from its own field, and looks up the rest in the area kept
// in slot 10 + landform. The creatures are the exception: they come from the list stored in the
// stage. The stage needs no slot in the table for this.
TEST_F(AreaRulesWorld, AChallengeStageAnswersFromItsLandform) {
  PutChallengeWorld(App());
  StageData s;
  s.area_ = kChallengeAreaId;
  s.chalLandform_ = AreaData::LANDFORM_VOLCANO;
  s.chalCreatures_ = IntTable{IntArray{9, -1, -1, 0, 100}};
  App().areaData_[10 + AreaData::LANDFORM_VOLCANO]->extLandform_ = IntTable{IntArray{3, 4}};
  EXPECT_EQ(s.GetLandform(), AreaData::LANDFORM_VOLCANO);
  EXPECT_EQ(s.GetAttribute(), AreaData::LANDFORM_VOLCANO);  // the kit's areas carry their landform as attribute
  EXPECT_EQ(s.GetExtLandform()[0].ToVector(), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(s.GetCreatures()[0][0], 9);
}

// The battle is not counted. Two chests and 3 + 2 drops give a total of 7. The chest that needs
// two bells is out of reach after one, so 6 are available. One finished chest and one drop picked
// up make 2 opened, which leaves 6 - 2 = 4.
TEST_F(AreaRulesWorld, CasketInfoCountsChestsAndDrops) {
  auto chest = [](int32_t bell, int32_t state) {
    auto e = std::make_shared<game::MapEventData>();
    e->type_ = game::MapEventData::TYPE_CASKET;
    e->bell_ = bell;
    e->state_ = state;
    return e;
  };
  StageData& s = *Stage(0);
  auto battle = std::make_shared<game::MapEventData>();
  battle->type_ = game::MapEventData::TYPE_BATTLE;
  s.mapEvents_ = sys::Array<std::shared_ptr<game::MapEventData>>{chest(0, game::MapEventData::STATE_FINISH), chest(2, 0),
                                                                 battle};
  s.bellUseNum_ = 1;
  s.dropItems_ = IntTable{IntArray{5, 2, 6, 80, 0, 3}, IntArray{6, 2, 6, 80, 0, 2}};
  s.acquireDropItem_ = 1;
  const auto info = s.GetCasketInfo();
  EXPECT_EQ(info[StageData::CASKET_OPENED], 2);
  EXPECT_EQ(info[StageData::CASKET_AVAILABLE], 6);
  EXPECT_EQ(info[StageData::CASKET_TOTAL], 7);
  EXPECT_EQ(info[StageData::CASKET_LEFT], 4);
  s.acquireDropItem_ = 9;
  // Ten opened against six available would give -4; the number left stops at 0.
  EXPECT_EQ(s.GetCasketInfo()[StageData::CASKET_LEFT], 0);
}

// An area's town is the first in the table with its number in field_. An area that no town names
// gets null.
TEST_F(AreaRulesWorld, TownsBelongToTheirAreaAndLearnTheirStage) {
  auto other = std::make_shared<game::TownData>();
  other->field_ = 7;
  auto first = std::make_shared<game::TownData>();
  first->field_ = 4;
  auto second = std::make_shared<game::TownData>();
  second->field_ = 4;
  App().townData_ = sys::Array<std::shared_ptr<game::TownData>>{other, first, second};
  EXPECT_EQ(area_->GetTown(), first);
  EXPECT_EQ(Stage(1)->GetTown(), first);
  EXPECT_FALSE(AreaData(AreaRow().Set(0, "9").Line()).GetTown());

  // The stage whose map holds a town cell; the others have none.
  App().stageData_[3] = std::make_shared<StageData>(3, StageRow().Set(0, "4").Set(19, "-1,0,7&-1,0,-1").Line());
  App().NewData();
  EXPECT_EQ(first->stage_, 3);
  EXPECT_EQ(first->GetStage(), App().stageData_[3]);
  EXPECT_EQ(other->stage_, -1);
  // The second town names the same area but does not answer GetTown, and so it is given no stage.
  EXPECT_EQ(second->stage_, -1);
}

}  // namespace
}  // namespace gametest

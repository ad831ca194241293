// The photo mini-game's steps: where the shutter lands on the timing gauge
// (also for a key stamped before the gauge began), the points it earns, the
// points counted into the creature, and the payment that ends the turn.

#include <gtest/gtest.h>

#include <memory>

#include "framework/app/Canvas.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/CreatureData.h"
#include "game/model/Fighter.h"
#include "game/online/CoinManager.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::CommandBox;
using game::FieldGroup;
using game::FieldUnit;
using orvel::Canvas;

constexpr int32_t MEDALS = 25;

class BattlePhoto : public BattleOnStack {
 protected:
  void SetUp() override {
    BattleOnStack::SetUp();
    GiveMedals(MEDALS);
    for (const int32_t id : {531, 532}) AddEvent(id, "");
    actor_ = PlaceUnit(mine_, 0, PlaneUnit(), FieldUnit::TYPE_MEMBER);
    subject_ = PlaceUnit(enemies_, 0, CreatureUnit(6, [](game::CreatureData& c) { c.strength_ = 10; }),
                         FieldUnit::TYPE_MEMBER);
    Open(BattleForm::STATE_PHOTO);
    battle_->activeUnit_ = actor_;
    battle_->photoUnit_ = subject_;
    // A gauge of 40 cells: rank 3 in the middle, nothing elsewhere.
    battle_->photoTargetGauge_.fill(0);
    battle_->photoTargetGauge_[20] = 3;
    battle_->photoTargetInterval_ = 1000;
    battle_->photoTargetMargin_ = 200;
  }
  // The shutter at key ms after the gauge began.
  void Shoot(int64_t key) {
    battle_->SetPhotoMode(BattleForm::PHOTOMODE_TRY);
    battle_->photoTargetBeginTime_ = 10000;
    battle_->photoTargetOnKeyTime_ = 10000 + key;
    battle_->UpdatePhoto(0);
  }
  game::CreatureData& Creature() { return *subject_->fighter_->creature_; }

  std::shared_ptr<FieldUnit> actor_, subject_;
};

TEST_F(BattlePhoto, TheShutterLandsOnTheGaugeByTheKeysTimeInItsCycle) {
  const struct Case {
    int64_t key;
    int32_t target;
    int32_t rank;
  } cases[] = {
      {600, 20, 2},    // (600 mod 1200) - 100 = 500: cell 20, a hit of rank 3
      {1800, 20, 2},   // a cycle later, the same cell
      {-600, 20, 2},   // stamped before the gauge began: the same place in the cycle
      {50, 0, -1},     // inside the leading margin: cell 0, a miss
      {1190, 39, -1},  // past the gauge: the last cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Shoot(c.key);
    EXPECT_EQ(battle_->photoTarget_, c.target);
    EXPECT_EQ(battle_->photoRank_, c.rank);
    EXPECT_EQ(battle_->photoMode_, BattleForm::PHOTOMODE_SHOT);
  }
}

TEST_F(BattlePhoto, AHitCountsItsPointsIntoTheCreatureAndThePhotoIsPaidAtTheEnd) {
  auto& ints = App().save_->ints;
  const int32_t points = ints[AppData::SAVEI_PHOTO_POINTS];
  battle_->photoItemIndex_ = -1;
  battle_->photoMedal_ = 4;
  Shoot(600);
  EXPECT_EQ(battle_->photoPointAdd_, game::CreatureData::PHOTORANKPOINT[2]);
  EXPECT_EQ(Creature().photoBestRank_, 2);
  EXPECT_EQ(Creature().photoCount_, 1);
  EXPECT_EQ(ints[AppData::SAVEI_PHOTO_POINTS], points + 20);
  // The picture slides in, then the points move one a step from step 55.
  for (int32_t i = 0; i < 54; ++i) battle_->UpdatePhoto(0);
  EXPECT_EQ(Creature().photoPoint_, 0);
  for (int32_t i = 0; i < 20; ++i) battle_->UpdatePhoto(0);
  EXPECT_EQ(Creature().photoPoint_, 20);
  EXPECT_TRUE(battle_->photoFin_);
  EXPECT_EQ(App().GetMedal(), MEDALS) << "nothing is paid before the select key";
  Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
  Canvas::GetInstance().DecideKeyState();
  battle_->UpdatePhoto(0);
  EXPECT_EQ(App().GetMedal(), MEDALS - 4);
  EXPECT_EQ(battle_->state_, BattleForm::STATE_EXEC);
  ASSERT_EQ(battle_->script_.size(), 2u);
  EXPECT_EQ(battle_->script_[0].items[0], BattleForm::SCR_TURNEND);
  EXPECT_EQ(battle_->script_[1].items[0], BattleForm::SCR_STATE);
  Canvas::GetInstance().DecideKeyState();
}

}  // namespace
}  // namespace gametest

// The sortie's side of a battle: the field map hands its squad, the enemy
// group and its move card to the battle and takes them back after a win,
// the arena take-off makes the battle current, and the result screen keeps
// what the battle hands it.

#include <gtest/gtest.h>

#include <memory>

#include "framework/graphics/Image.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "game/sortie/ResultForm.h"
#include "game/sortie/RunwayForm.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::FieldForm;

// Fixture that puts one battle form and one field form into the application object, where the code
// under test and the checks meet the same two instances. The tests also touch singletons (view,
// command box, form manager), so SetUp and TearDown have to bring these back to a known state.
class BattleHandOver : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    // The off-screen picture checked in the first test takes its 240 x 280 from this view size.
    game::GameView::GetInstance().SetSize(240, 280);
    // The command box outlives a test, so it is reset here and again in TearDown; otherwise the
    // scene set by one test would show in the next.
    game::CommandBox::ResetForTest();
    battle_ = std::make_shared<BattleForm>();
    field_ = std::make_shared<FieldForm>();
    App().frmBattle_ = battle_;
    App().frmField_ = field_;
  }
  void TearDown() override {
    // Both the global manager and the fixture's own are emptied. The cast gives the two list
    // elements one pointer type, which the braced list needs.
    for (orvel::FormManagerBase* forms : {static_cast<orvel::FormManagerBase*>(&game::FormManager::GetInstance()),
                                          &forms_}) {
      forms->RemoveAllForms();
      // Runs the pending inits and finishes while the application object still holds both forms,
      // so this has to come before the resets below.
      forms->ExecuteInitAndFinish();
    }
    App().frmBattle_.reset();
    App().frmField_.reset();
    App().cards_.clear();
    game::CommandBox::ResetForTest();
    UnitWorld::TearDown();
  }
  std::shared_ptr<BattleForm> battle_;
  std::shared_ptr<FieldForm> field_;
};

TEST_F(BattleHandOver, TheFieldMapHandsItsSquadEnemiesAndCardToTheBattle) {
  auto enemies = std::make_shared<game::FieldGroup>();
  enemies->type_ = game::FieldGroup::TYPE_ENEMY;
  auto chip = std::make_shared<game::FieldChip>(2, 3);
  auto card = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 4);
  field_->card_ = card;

  // The cell has no group yet, and the group passed as second argument does not take its place:
  // the result is null and the card stays with the field.
  EXPECT_EQ(field_->EnterBattle(chip, enemies), nullptr) << "a cell without a group and no field: no enemies";
  EXPECT_TRUE(battle_->groups_.empty()) << "without an enemy group nothing happens";
  EXPECT_EQ(field_->card_, card);

  chip->group_ = enemies;
  EXPECT_EQ(field_->EnterBattle(chip, nullptr), enemies) << "the cell's group is fought";
  ASSERT_EQ(battle_->groups_.size(), 2u);
  EXPECT_EQ(battle_->groups_[BattleForm::GROUP_MY], field_->myGroup_);
  EXPECT_EQ(battle_->groups_[BattleForm::GROUP_ENEMY], enemies);
  EXPECT_EQ(battle_->card_, card);
  // The card is moved, not shared: once the battle holds it the field's pointer is null.
  EXPECT_EQ(field_->card_, nullptr);
  EXPECT_EQ(field_->battleChip_, chip);
  EXPECT_TRUE(field_->encountUp_);
  ASSERT_NE(App().imgOffScreen_, nullptr) << "the battle opens over the map's picture";
  EXPECT_EQ(App().imgOffScreen_->GetWidth(), 240);
  EXPECT_EQ(App().imgOffScreen_->GetHeight(), 280);
}

TEST_F(BattleHandOver, BackFromAWonBattleUnitsStandAgainAndTheCardIsUsedUp) {
  auto fighter = PlaneUnit();
  fighter->state_ = game::Fighter::STATE_LEAVE;
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
  field_->myGroup_->unitList_.push_back(unit);
  auto card = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 4);
  App().cards_ = {card};
  // The battle and the hand hold the same card object, the state a hand-over with a card leaves
  // behind.
  battle_->card_ = card;
  // This flag makes Init take the way back from a battle; Init clears it, so it works once.
  field_->returnFromBattle_ = true;

  EXPECT_TRUE(field_->Init());
  EXPECT_FALSE(field_->returnFromBattle_);
  EXPECT_EQ(fighter->state_, game::Fighter::STATE_NORMAL);
  EXPECT_EQ(battle_->card_, nullptr);
  EXPECT_EQ(field_->card_, nullptr);
  EXPECT_TRUE(App().cards_.empty()) << "the card the battle held left the hand";
  EXPECT_EQ(game::CommandBox::GetInstance().scene_, game::CommandBox::SCENE_FIELD);
}

TEST_F(BattleHandOver, TheResultScreenKeepsWhatTheBattleHandsIt) {
  game::ResultForm result;
  auto pilot = std::make_shared<game::Character>(4);
  auto fighter = std::make_shared<game::Fighter>();
  fighter->pilot_ = pilot;
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
  // Added before Start on purpose: the entry must be gone afterwards.
  result.AddPilot(pilot, 9);
  result.Start(field_, game::ResultForm::RESULTTYPE_BATTLE_WIN, nullptr, nullptr, nullptr);
  EXPECT_TRUE(result.fighters_.empty()) << "a start begins with empty lists";
  EXPECT_EQ(result.next_, field_);
  result.AddUnit(unit, 12);
  // An experience of 0 still makes an entry, this one without a unit.
  result.AddPilot(pilot, 0);
  ASSERT_EQ(result.fighters_.size(), 2u);
  EXPECT_EQ(result.fighters_[0].pilot, pilot) << "a unit adds its fighter's pilot";
  EXPECT_EQ(result.fighters_[0].exp, 12);
  EXPECT_EQ(result.fighters_[0].unit, unit);
  EXPECT_EQ(result.fighters_[1].unit, nullptr);
  auto a = std::make_shared<game::DataPack>(1);
  auto b = std::make_shared<game::DataPack>(2);
  result.AddItem(a);
  // With true the item goes to the front, so b, added last, comes before a.
  result.AddItem(b, true);
  EXPECT_EQ(result.items_, (std::vector<std::shared_ptr<game::DataPack>>{b, a}));
  result.SetExp(50);
  // The ratio is a percentage read from the application: at 120, 50 points would become 120 * 50 /
  // 100 = 60.
  EXPECT_EQ(result.exp_, App().GetReviseExpRatio() * 50 / 100);
}

TEST_F(BattleHandOver, TheArenaTakeOffMakesTheBattleCurrent) {
  auto& forms = game::FormManager::GetInstance();
  auto runway = std::make_shared<game::RunwayForm>(game::RunwayForm::TYPE_TAKEOFF);
  forms.Push(runway);
  // Push alone is not enough: this pass brings the runway in before it is told to go on.
  forms.ExecuteInitAndFinish();
  runway->GotoBattle();
  // The runway was given only its type, so an index of 0 or more shows that it pushed the very
  // battle form SetUp stored.
  EXPECT_GE(forms.GetFormIndex(battle_), 0);
  // No further pass has run since GotoBattle, so the runway is only marked as finishing here.
  EXPECT_EQ(runway->GetProcessMode(), orvel::FormManagerBase::MODE_FINISH) << "the take-off ends";
}

}  // namespace
}  // namespace gametest

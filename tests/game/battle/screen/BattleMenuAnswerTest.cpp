// What the battle does with the command box's choices and the answers of
// the screens it opened: waiting, a heal card, the escape dialogs, and the
// card reset and camera that need their medals at hand.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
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
using game::SubForm;

// The purse of a case at its start. The refused requests ask for 26, one more than is held, and
// the granted ones for 5 and 4, so both sides of the limit are reached.
constexpr int32_t MEDALS = 25;

// Opens the battle in its command state with one aircraft on each side. A case hands it a choice,
// through ExecuteCommandChoice or as a closed screen in dialog_, and then reads the flow script
// that was queued. No frame is stepped, so the queue is seen before its entries run.
class BattleMenuAnswer : public BattleOnStack {
 protected:
  // The skills, medals and units stand before Open, which runs the form's own set-up. The active
  // unit is named after it, so a case starts from actor_ whatever that set-up left there.
  void SetUp() override {
    BattleOnStack::SetUp();
    App().skillData_ = PlainSkills(160);
    GiveMedals(MEDALS);
    AddEvent(150, "");
    actor_ = PlaceUnit(mine_, 0, PlaneUnit(), FieldUnit::TYPE_MEMBER);
    PlaceUnit(enemies_, 0, PlaneUnit(), FieldUnit::TYPE_MEMBER);
    Open(BattleForm::STATE_COMMAND);
    battle_->activeUnit_ = actor_;
  }
  void TearDown() override {
    // The hand belongs to the game state, which outlives the fixture. Cards dealt by one case
    // would otherwise still be held in the next.
    App().cards_.clear();
    BattleOnStack::TearDown();
  }
  // A closed dialog of type with its id, answer and first value, handed to
  // the battle.
  void Answer(int32_t type, int32_t id, int32_t result, int32_t value1 = 0) {
    auto dialog = std::make_shared<SubForm>(type);
    dialog->dialogId_ = id;
    dialog->result_ = result;
    dialog->value1_ = value1;
    // The dialog goes straight into dialog_ without being pushed on the form stack, and its answer
    // is read by a direct call instead of in a frame.
    battle_->dialog_ = dialog;
    battle_->UpdateMenuAnswer();
  }
  // The head of an entry's items is its command id, so the ids come out in queue order. Arguments
  // are left out and have to be checked apart.
  std::vector<int32_t> Commands() const {
    std::vector<int32_t> ids;
    for (const auto& entry : battle_->script_) ids.push_back(entry.items[0]);
    return ids;
  }

  std::shared_ptr<FieldUnit> actor_;
};

// Answer 0 is the yes of both dialogs. They queue the same four entries and differ in the fifth:
// dialog 8 goes back to the idle state, dialog 9 has the battle's result settled.
TEST_F(BattleMenuAnswer, TheEscapeDialogsLetTheActiveUnitLeave) {
  const struct Case {
    int32_t id;
    int32_t last;  // the entry behind the leave
    int32_t arg;
  } cases[] = {
      {8, BattleForm::SCR_STATE, BattleForm::STATE_IDLE},
      {9, BattleForm::SCR_CHANGE_RESULT, -1},  // decided with withdrawal as the fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Without this the entries of dialog 8 could stand before those of dialog 9, and the list
    // compared below would not be this case's own.
    battle_->script_.clear();
    Answer(SubForm::TYPE_DIALOG, c.id, 0);
    EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_MESSAGE, BattleForm::SCR_LEAVE,
                                                BattleForm::SCR_TURNEND, BattleForm::SCR_MSGWAIT, c.last}));
    EXPECT_EQ(battle_->script_.front().refs.text, actor_->GetNameP() + orvel::String(u"が離脱しました"));
    EXPECT_EQ(battle_->script_[3].items[2], 20) << "the leave is read for 20 steps";
    EXPECT_EQ(battle_->script_.back().items[2], c.arg);
  }
  // "いいえ" changes nothing.
  battle_->script_.clear();
  Answer(SubForm::TYPE_DIALOG, 9, 1);
  EXPECT_TRUE(battle_->script_.empty());
  // The dialog is let go on a no as well, so the answer is not left to be read again.
  EXPECT_EQ(battle_->dialog_, nullptr);
}

TEST_F(BattleMenuAnswer, WaitingIdlesTheActiveUnit) {
  // Choice 7 is waiting. It takes no second value, whereas the card choice 6 is followed by an
  // index into the hand.
  battle_->ExecuteCommandChoice(sys::Array<int32_t>{7});
  EXPECT_EQ(battle_->state_, BattleForm::STATE_EXEC);
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_MESSAGE, BattleForm::SCR_MSGWAIT}));
  EXPECT_EQ(battle_->script_.front().refs.text, actor_->GetNameP() + orvel::String(u"は待機"));
  EXPECT_EQ(battle_->script_.back().items[2], 15);

  // A player's name goes in as it stands, placeholders and tabs included.
  battle_->script_.clear();
  // The name holds what looks like two placeholders and a tab. Were it scanned after being put in,
  // "<0>" would be replaced and the text would differ from name plus ending.
  actor_->fighter_->name_ = orvel::String(u"Ace<1>\t<0>");
  battle_->ExecuteCommandChoice(sys::Array<int32_t>{7});
  ASSERT_FALSE(battle_->script_.empty());
  EXPECT_EQ(battle_->script_.front().refs.text, orvel::String(u"Ace<1>\t<0>は待機"));
}

TEST_F(BattleMenuAnswer, AHealCardIsThrownAndItsSkillUsedOnTheActiveUnit) {
  auto card = std::make_shared<game::Card>(game::Card::TYPE_HEAL, 3);
  App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1), card};
  // Index 1 counts from 0, so it picks the heal card of value 3 and not the attack card before it.
  EXPECT_FALSE(battle_->ExecuteCommandChoice(sys::Array<int32_t>{6, 1})) << "no screen opens";
  EXPECT_EQ(battle_->card_, card);
  EXPECT_EQ(battle_->state_, BattleForm::STATE_EXEC);
  const auto ids = Commands();
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ(ids[0], BattleForm::SCR_WAIT) << "the first heal card waits a step after its event";
  EXPECT_EQ(ids[1], BattleForm::SCR_THROW_CARD);
  // It lands on the active member where the map draws it: its place moved
  // by its offset on the map, lifted by its height.
  const game::Fighter& f = *actor_->fighter_;
  const int32_t toY = static_cast<int32_t>(f.y_) + battle_->GetBattleMapUnitOffset(actor_)[1] -
                      static_cast<int32_t>(f.h_);
  EXPECT_EQ(battle_->script_[1].items[7], toY);
  // With an offset of 0 the landing height above would match even if the offset were left out, so
  // the check needs it to differ from 0.
  EXPECT_NE(battle_->GetBattleMapUnitOffset(actor_)[1], 0);
  EXPECT_EQ(ids[2], BattleForm::SCR_COMMAND_BOX);
  EXPECT_EQ(ids[3], BattleForm::SCR_SKILL);
  EXPECT_EQ(battle_->script_[3].refs.skill->id_, game::SkillData::ID_CARD_HEAL);
  EXPECT_EQ(battle_->script_[3].items[4], 3) << "used at the card's value";

  // A card index outside the hand does nothing.
  battle_->script_.clear();
  // The throw moved the state to STATE_EXEC. It is put back so that a state left alone can be told
  // from one that was set again.
  battle_->state_ = BattleForm::STATE_COMMAND;
  // The hand holds two cards, so 0 and 1 are its indexes and 5 lies past the end.
  EXPECT_FALSE(battle_->ExecuteCommandChoice(sys::Array<int32_t>{6, 5}));
  EXPECT_TRUE(battle_->script_.empty());
  EXPECT_EQ(battle_->state_, BattleForm::STATE_COMMAND);
}

TEST_F(BattleMenuAnswer, AWeaponChosenWithAnEnabledTargetAttacks) {
  const auto weapon = NewPart(AddPartModel(30, CATEGORY_ARMS, true));
  auto target = std::make_shared<game::BattleTarget>();
  target->parts_ = weapon;
  auto arms = std::make_shared<SubForm>(SubForm::TYPE_ARMS_SELECT);
  arms->parts_ = weapon;
  arms->battleTarget_ = target;
  arms->result_ = 0;

  // A target set that is not enabled does nothing.
  battle_->dialog_ = arms;
  battle_->UpdateMenuAnswer();
  EXPECT_EQ(battle_->state_, BattleForm::STATE_COMMAND);
  EXPECT_TRUE(battle_->script_.empty());

  // The weapon screen shares this target, so enabling it here changes the answer about to be
  // given. The screen is put into dialog_ again because the first answer may have let go of it.
  target->enable_ = true;
  battle_->dialog_ = arms;
  battle_->UpdateMenuAnswer();
  EXPECT_EQ(actor_->fighter_->lastArms_, weapon) << "the weapon is remembered";
  EXPECT_EQ(battle_->state_, BattleForm::STATE_BATTLE_FAST) << "a weapon without a skill plays in the short form";
  EXPECT_EQ(battle_->actUnit_, actor_);
  EXPECT_EQ(battle_->battleTarget_, target);
  // The attack is laid out in scriptGroups_, the choreography, and not in the flow script that the
  // other choices fill.
  EXPECT_FALSE(battle_->scriptGroups_.empty());
}

TEST_F(BattleMenuAnswer, ASkillWithoutTargetIsAnnouncedAndTheBoxTakenBack) {
  // A reference to the table's own entry, so the skill handed to the select screen below has the
  // changed target too.
  auto& skill = *App().skillData_[40];
  skill.target_ = -1;
  // Uses are counted by skill id, so the array is as long as the skill table. Skill 40 starts with
  // 2 uses and has 1 left after this one.
  actor_->skillUseNum_ = sys::Array<int32_t>(160);
  actor_->skillUseNum_[40] = 2;
  auto select = std::make_shared<SubForm>(SubForm::TYPE_SKILL_SELECT);
  select->skill_ = App().skillData_[40];
  // For the skill screen 1 stands for a choice made, while the weapon screen and the dialogs above
  // give 0.
  select->result_ = 1;
  battle_->dialog_ = select;
  battle_->UpdateMenuAnswer();
  EXPECT_EQ(actor_->skillUseNum_[40], 1);
  EXPECT_EQ(battle_->state_, BattleForm::STATE_EXEC);
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_NOTICE, BattleForm::SCR_WAIT_CMDBOX,
                                              BattleForm::SCR_COMMAND_BOX, BattleForm::SCR_COMMAND_BOX}));
  EXPECT_EQ(battle_->script_.front().refs.text, orvel::String(u"Skillを使った"));
}

TEST_F(BattleMenuAnswer, TheCardResetAndTheCameraGoOnlyWithTheirMedalsAtHand) {
  CommandBox& box = CommandBox::GetInstance();
  // Too few medals: nothing is spent, reset or opened.
  Answer(SubForm::TYPE_DIALOG, SubForm::DLGID_CARDRESET, 0, MEDALS + 1);
  EXPECT_EQ(App().GetMedal(), MEDALS);
  EXPECT_TRUE(box.IsEmptyScript());
  EXPECT_TRUE(battle_->script_.empty());
  Answer(SubForm::TYPE_DIALOG, SubForm::DLGID_CAMERA, 0, MEDALS + 1);
  EXPECT_EQ(battle_->dialog_, nullptr) << "no item choice opens";

  // Enough: the reset is paid and queued; the camera opens the item choice
  // with the shop's camera, to be paid after the photo.
  Answer(SubForm::TYPE_DIALOG, SubForm::DLGID_CARDRESET, 0, 5);
  EXPECT_EQ(App().GetMedal(), MEDALS - 5);
  EXPECT_EQ(box.GetFirstScriptId(), CommandBox::SCR_CARD_RESET);
  // The battle's own queue just waits for the command box, which holds the reset itself.
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_WAIT_CMDBOX}));
  battle_->shopCamera_ = std::make_shared<game::ItemData>();
  Answer(SubForm::TYPE_DIALOG, SubForm::DLGID_CAMERA, 0, 4);
  ASSERT_NE(battle_->dialog_, nullptr);
  EXPECT_EQ(battle_->dialog_->type_, SubForm::TYPE_USE_INVENTORY_SELECT);
  EXPECT_EQ(battle_->dialog_->itemData_, battle_->shopCamera_);
  // The price is kept here while the purse stays at 20, which is 25 less the 5 paid for the reset.
  EXPECT_EQ(battle_->photoMedal_, 4);
  EXPECT_EQ(App().GetMedal(), MEDALS - 5) << "nothing is spent before the photo";
}

}  // namespace
}  // namespace gametest

// Releasing the field map after a sortie lets go of its view, its notices
// and the squadron, and leaves an empty group for the next sortie; the
// command box the map reads is its own until then, the shared one after.

#include <gtest/gtest.h>

#include <memory>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/data/SkillData.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::FieldForm;

// Fills a form, releases it with Dispose and looks at what is left. Objects given to the form are
// watched through weak pointers, which expire once the last strong reference is gone, so a member
// that Dispose forgot shows up as a pointer still alive. The command box is handed over as a raw
// pointer instead, and is told apart by the answers the form gives.
class FieldFormDispose : public GameWorld {};

TEST_F(FieldFormDispose, LetsGoOfTheSortieAndKeepsAnEmptyGroup) {
  auto form = std::make_shared<FieldForm>();
  auto unit = std::make_shared<game::FieldUnit>();
  form->myGroup_->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
  form->myGroup_->units_[0] = unit;
  form->viewScreen_ = std::make_shared<game::Viewport>();
  form->OnPutPotence(unit, {});
  const std::weak_ptr<game::FieldGroup> squad = form->myGroup_;
  const std::weak_ptr<game::Viewport> view = form->viewScreen_;
  const std::weak_ptr<game::FieldUnit> unitLeft = unit;
  // The local reference has to go before Dispose: while it lives, unitLeft cannot expire whatever
  // the form releases. After this the unit hangs on the group's slot 0 and on whatever the potence
  // notice holds.
  unit.reset();

  form->Dispose();

  EXPECT_TRUE(squad.expired());
  EXPECT_TRUE(view.expired());
  EXPECT_TRUE(unitLeft.expired());
  EXPECT_TRUE(form->potenceNotices_.empty());
  ASSERT_NE(form->myGroup_, nullptr) << "a character may still join before the next map sets up";
  EXPECT_TRUE(form->myGroup_->units_.empty());
  EXPECT_EQ(form->myGroup_->type_, game::FieldGroup::TYPE_MY);
}

TEST_F(FieldFormDispose, TheMapReadsItsOwnBoxUntilReleasedThenTheSharedOne) {
  game::CommandBox::ResetForTest();
  auto form = std::make_shared<FieldForm>();
  game::CommandBox own;
  // The two boxes are put in opposite states, so AimsMoveSkill tells which one is read: true from
  // own with its move skill, false from the shared one waiting for a command.
  own.mode_ = game::CommandBox::MODE_CARD_SKILL;
  own.skill_ = std::make_shared<game::SkillData>();
  own.skill_->movementPer_ = 50;
  game::CommandBox& shared = game::CommandBox::GetInstance();
  shared.mode_ = game::CommandBox::MODE_COMMAND;
  form->cmdBox_ = &own;

  EXPECT_EQ(&form->GetCmdBox(), &own);
  EXPECT_TRUE(form->AimsMoveSkill()) << "the own box aims a move skill";

  form->Dispose();

  EXPECT_EQ(&form->GetCmdBox(), &shared);
  EXPECT_FALSE(form->AimsMoveSkill()) << "the shared box waits for a command";
  game::CommandBox::ResetForTest();
}

TEST_F(FieldFormDispose, EmptiesTheQueuesAndDropsTheFieldItsCellsAndTheNotice) {
  auto form = std::make_shared<FieldForm>();
  auto field = std::make_shared<game::Field>();
  auto chip = std::make_shared<game::FieldChip>(1, 2);
  form->field_ = field;
  // One cell goes into eventChip_, battleChip_ and raderChips_, so chipLeft expires only if
  // Dispose lets go of all three.
  form->eventChip_ = chip;
  form->battleChip_ = chip;
  form->card_ = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 2);
  form->raderChips_ = {chip};
  form->moveRoute_ = {1, 2};
  form->AddScriptWait(4);
  form->eventBackupScript_ = form->script_;
  form->distMap_ = {{0, 1}};
  form->SetNoticeMessage(u"敵と遭遇した!!", false, -1);
  const std::weak_ptr<game::Field> fieldLeft = field;
  const std::weak_ptr<game::FieldChip> chipLeft = chip;
  field.reset();
  chip.reset();

  form->Dispose();

  EXPECT_TRUE(fieldLeft.expired());
  EXPECT_TRUE(chipLeft.expired());
  EXPECT_EQ(form->card_, nullptr);
  EXPECT_TRUE(form->script_.empty());
  EXPECT_FALSE(form->eventBackupScript_.has_value());
  EXPECT_TRUE(form->moveRoute_.empty());
  EXPECT_TRUE(form->distMap_.empty());
  EXPECT_TRUE(form->noticeText_.IsNull());
}

}  // namespace
}  // namespace gametest

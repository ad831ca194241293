// The field steps that open menu screens over the map: the contact with
// another team on the squad's cell, and the gift such a team hands over.
// They stand with the menus because they make SubForms.

#include <memory>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

// The contact's counter opens the dialog at 20 and ends the step at 30.
constexpr int32_t kContactDialogFrame = 20;
constexpr int32_t kContactFrames = 30;
constexpr int32_t kSeContact = 8;
// The gift screen opens on frame 1 and the team leaves on frame 2.
constexpr int32_t kGiftFrames = 2;

}  // namespace

FieldForm::StepEnd FieldForm::StepContact(ScriptEntry& entry, int32_t f) {
  AppData& app = AppData::GetInstance();
  if (f == 0) {
    const auto squad = Field::GetCellLocation(unitX_, unitPosY_);
    entry.refs.team.reset();
    for (const auto& team : otherTeams_) {
      if (!team || (team->state_ != OtherTeam::STATE_IDLE && team->state_ != OtherTeam::STATE_MOVE)) continue;
      if (Field::GetCellLocation(team->unitX_, team->unitPosY_) != squad) continue;
      entry.refs.team = team;
      break;
    }
    if (!entry.refs.team) {
      RemoveScriptEntry(entry);
      return StepEnd::kNext;
    }
    app.PlaySe(kSeContact);
    app.challengeContact_ = entry.refs.team;
  }
  const auto& team = entry.refs.team;
  if (!team) {
    RemoveScriptEntry(entry);
    return StepEnd::kNext;
  }
  if (++team->contactFrame_ == kContactDialogFrame) {
    auto contact = std::make_shared<SubForm>(SubForm::TYPE_CONTACT);
    dialog_ = contact;
    Push(contact);
  }
  if (team->contactFrame_ < kContactFrames) return StepEnd::kWait;
  team->contactFrame_ = 0;
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

FieldForm::StepEnd FieldForm::StepContactGift(ScriptEntry& entry, int32_t f) {
  AppData& app = AppData::GetInstance();
  if (f == 0) app.ExecEvent(AppData2::EVENT_OTHER_TEAM_TALK_GIFT);
  if (f == 1) {
    const auto stage = field_ ? field_->stage_ : nullptr;
    const int32_t attribute = stage ? stage->GetAttribute() : 0;
    if (auto drawn = app.MakeRandomItem(ItemData::RANDOM_ETC, 1, attribute, false, stage.get())) {
      auto gift = std::make_shared<SubForm>(SubForm::TYPE_GIFT);
      gift->data_ = std::make_shared<DataPack>(*drawn);
      gift->arg1_ = 1;
      if (const auto& team = app.challengeContact_) {
        const auto main = team->group_ ? team->group_->GetMainUnit() : team->unit_;
        if (main && main->fighter_) gift->chara_ = main->fighter_->pilot_;
      }
      Push(gift);
    }
  }
  if (f < kGiftFrames) return StepEnd::kWait;
  app.ExecEvent(AppData2::EVENT_OTHER_TEAM_BYE_AFTER);
  if (app.challengeContact_) app.challengeContact_->ChangeState(OtherTeam::STATE_ESCAPE);
  RemoveScriptEntry(entry);
  return StepEnd::kNext;
}

}  // namespace game

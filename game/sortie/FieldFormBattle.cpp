// The field map's hand-over into a battle and its return from a won one.

#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"

namespace game {

bool FieldForm::Init() {
  if (returnFromBattle_) {
    ReturnFromBattle();
  } else {
    PlaceOtherTeams();
  }
  return true;
}

std::shared_ptr<FieldGroup> FieldForm::EnterBattle(const std::shared_ptr<FieldChip>& chip,
                                                  std::shared_ptr<FieldGroup> group) {
  AppData& app = AppData::GetInstance();
  if (chip) group = chip->group_.lock();
  if (!group && field_) group = field_->MakeEnemyGroup();
  auto* battle = dynamic_cast<BattleForm*>(app.frmBattle_.get());
  // A battle without enemies, or without its screen, would have nothing to
  // show: the map goes on instead.
  if (!group || !battle) {
    orvel::Log::Info(u"FieldForm: no battle to enter", nullptr);
    return nullptr;
  }
  // The screen's picture for the battle's opening wipe; a failed drawing
  // costs only the picture.
  GameView& view = GameView::GetInstance();
  app.imgOffScreen_ = orvel::Image::CreateImage(view.GetGameWidth(), view.GetGameHeight(), orvel::Image::Format::RGB24,
                                                orvel::Image::Filter::Default);
  orvel::Offscreen::Render(app.imgOffScreen_, [this](orvel::Graphics& g, orvel::Offscreen&) {
    try {
      Draw(g);
    } catch (const std::exception& e) {
      orvel::Log::Info(u"FieldForm: battle picture", e);
    }
    return true;
  });
  battleChip_ = chip;
  encountUp_ = true;
  battle->groups_ = {myGroup_, group};
  battle->card_ = std::move(card_);
  card_.reset();
  FormManager::GetInstance().ChangeCurrentForm(app.frmBattle_, false);
  return group;
}

FieldForm::StepEnd FieldForm::StepBattle(ScriptEntry& entry) {
  entry.refs.group = EnterBattle(entry.refs.chip, entry.refs.group);
  RemoveStep(entry);
  return entry.refs.group ? StepEnd::kStop : StepEnd::kNext;
}

void FieldForm::ReturnFromBattle() {
  returnFromBattle_ = false;
  for (const auto& unit : myGroup_->unitList_) {
    if (!unit || !unit->fighter_) continue;
    if (unit->fighter_->state_ == Fighter::STATE_LEAVE) unit->fighter_->state_ = Fighter::STATE_NORMAL;
    unit->fighter_->SetActionInfo();
  }
  CommandBox& box = CommandBox::GetInstance();
  box.Init(CommandBox::SCENE_FIELD);
  box.SetMode(CommandBox::MODE_COMMAND);
  box.SetVisible(false);
  auto* battle = dynamic_cast<BattleForm*>(AppData::GetInstance().frmBattle_.get());
  if (battle) {
    card_ = std::move(battle->card_);
    battle->card_.reset();
  }
  if (card_) {
    box.CardUse(card_, true);
    card_.reset();
  }
}

}  // namespace game

// The field map's hand-over into a battle and its return from a won one.

#include <algorithm>
#include <vector>

#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"

namespace game {

// Hands the squad over from the map screen to the battle screen and puts the map's state back in
// order after a win. EnterBattle gives the battle form both groups and the card, and sets
// encountUp_ as a note that a battle was entered. StepBattle reaches it from the step queue.
// ReturnFromBattle settles the chip's event, takes the card back and uses up that note.
std::shared_ptr<FieldGroup> FieldForm::EnterBattle(const std::shared_ptr<FieldChip>& chip,
                                                   std::shared_ptr<FieldGroup> group) {
  AppData& app = AppData::GetInstance();
  // A given chip overrides the group argument even when its own link is empty; the null then leads
  // to MakeEnemyGroup.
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
  orvel::Offscreen::Render(app.imgOffScreen_,
                           [this](orvel::Graphics& g, orvel::Offscreen& o) { return RenderBattlePicture(g, o); });
  battleChip_ = chip;
  // Set only past the early return, so a battle that was not entered never counts as an encounter.
  encountUp_ = true;
  // The squad comes first and the enemy second, and the form is filled before it becomes current.
  battle->groups_ = {myGroup_, group};
  battle->card_ = std::move(card_);
  card_.reset();
  FormManager::GetInstance().ChangeCurrentForm(app.frmBattle_, false);
  return group;
}

// A null group means the map stays current, so the queue goes on with its next step; a group stops
// the runner.
FieldForm::StepEnd FieldForm::StepBattle(ScriptEntry& entry) {
  entry.refs.group = EnterBattle(entry.refs.chip, entry.refs.group);
  RemoveScriptEntry(entry);
  return entry.refs.group ? StepEnd::kStop : StepEnd::kNext;
}

void FieldForm::ReturnFromBattle() {
  AppData& app = AppData::GetInstance();
  succeedEvent_ = true;
  if (eventChip_) {
    // A battle event against a creature that can flee fails when it fled.
    const auto event = FieldChip::GetMapEvent(eventChip_->eventId_);
    const auto group = eventChip_->group_.lock();
    const auto leader = group ? group->GetLeader() : nullptr;
    const auto& fighter = leader ? leader->fighter_ : nullptr;
    // With an unfinished battle event, a leader in STATE_LEAVE with id 258 fails it, while one
    // with id 100 leaves it a success.
    if (event && event->type_ == MapEventData::TYPE_BATTLE && event->state_ != MapEventData::STATE_FINISH && fighter &&
        fighter->state_ == Fighter::STATE_LEAVE && fighter->creature_ &&
        (fighter->creature_->id_ == 258 || fighter->creature_->id_ == 231)) {
      succeedEvent_ = false;
    }
    // Cleared only now, because the check above reaches the leader through this link.
    eventChip_->group_.reset();
  }
  returnFromBattle_ = false;
  myGroup_->ClearDropInfo();
  for (const auto& unit : myGroup_->unitList_) {
    if (!unit || !unit->fighter_) continue;
    if (unit->fighter_->state_ == Fighter::STATE_LEAVE) unit->fighter_->state_ = Fighter::STATE_NORMAL;
    unit->fighter_->SetActionInfo();
  }
  unit_ = myGroup_->GetMainUnit();
  cmdBox_ = &CommandBox::GetInstance();
  cmdBox_->Init(CommandBox::SCENE_FIELD);
  cmdBox_->SetMode(CommandBox::MODE_COMMAND);
  cmdBox_->SetVisible(false);
  if (auto* battle = dynamic_cast<BattleForm*>(app.frmBattle_.get())) {
    card_ = std::move(battle->card_);
    battle->card_.reset();
  }
  if (card_) {
    cmdBox_->CardUse(card_, true);
    card_.reset();
  }
  encountGauge_ = 0;
  // Counts each entered battle once: encountNum_ goes from 2 to 3, and a second call without a new
  // battle leaves it at 3.
  if (encountUp_) {
    encountUp_ = false;
    ++encountNum_;
    // The raid the gauge would call is fought already.
    if (eventBackupScript_) {
      std::erase_if(*eventBackupScript_, [](const auto& e) { return e->script[0] == SCR_ENCOUNT_GAUGE_UP; });
    } else {
      RemoveScript(SCR_ENCOUNT_GAUGE_UP);
    }
  }
  // Enchants last over the battle only when their skill says so.
  for (const auto& unit : myGroup_->unitList_) {
    const auto& fighter = unit ? unit->fighter_ : nullptr;
    if (!fighter) continue;
    const auto enchants = fighter->enchants_;
    for (const auto& enchant : enchants) {
      // An enchant with skill id -1 stays; one whose skill is not found is removed below.
      if (!enchant || enchant->skillId_ == -1) continue;
      const auto skill = enchant->GetSkill();
      if (skill && skill->Check(SkillData::FLAG_CONTINUE)) continue;
      fighter->DelEnchant(enchant);
    }
    std::fill(fighter->enchantCount_.begin(), fighter->enchantCount_.end(), uint8_t{0});
  }
}

}  // namespace game

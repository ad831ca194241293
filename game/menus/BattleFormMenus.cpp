// The screens the battle opens over itself and what it does with their
// answers: the command box's choices (camera, wait, cards), the selection
// screens for skills, weapons and items, the medal dialogs for a card reset,
// a revival and a photo without a camera, the escape dialogs, and the
// result banner. They stand with the menus because they make or read
// SubForms.

#include <utility>

#include "framework/app/Canvas.h"
#include "framework/graphics/GraphicsTypes.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Turns command choices and button touches into screens, and their answers into battle actions.
// OpenDialog keeps the pushed screen in dialog_, and UpdateMenuAnswer acts on it once it reports
// closed: a selection goes to UseSelection, a confirmed dialog is routed by its dialogId_. Cards
// that need no selection skip that round trip and run through PlayCard. card_ and photoMedal_
// carry the chosen card and the photo's medal price from the opening of a screen to its answer, so
// each path sets or clears them before it opens one.
constexpr int32_t kEscapeOne = 8;
// Both ids must match the ones BattleForm::Key stores in dialogId_, which are declared separately
// there; otherwise a confirmed escape falls through to the default case and does nothing.
constexpr int32_t kEscapeAll = 9;

std::shared_ptr<SkillData> SkillAt(int32_t id) {
  const auto& skills = AppData::GetInstance().skillData_;
  return id >= 0 && id < skills.Length() ? skills[id] : nullptr;
}

// The camera of the sortie's inventory with the least tool value, the last
// of equal ones; none without a camera.
std::shared_ptr<ItemData> PickCamera() {
  const auto& slots = AppData::GetInstance().advInventory_;
  std::shared_ptr<ItemData> best;
  for (int32_t i = 0; !slots.IsNull() && i < slots.Length(); ++i) {
    const auto& item = slots[i];
    if (!item || !item->Check(ItemData::FLAG_CAMERA)) continue;
    // With tool values 30, 10 and 10, the second camera replaces the first and the third replaces
    // the second, because <= also accepts an equal value.
    if (!best || item->toolValue_ <= best->toolValue_) best = item;
  }
  return best;
}

}  // namespace

// dialog_ holds a single screen, so opening another replaces the one whose answer was awaited.
bool BattleForm::OpenDialog(std::shared_ptr<SubForm> form) {
  dialog_ = std::move(form);
  return orvel::FormBase::Push(dialog_);
}

void BattleForm::OpenInventorySelect(const std::shared_ptr<ItemData>& item, int32_t arg1) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_INVENTORY_SELECT, 0, 40);
  form->fighter_ = activeUnit_ ? activeUnit_->fighter_ : nullptr;
  form->itemData_ = item;
  form->arg1_ = arg1;
  // Using the inventory is not playing a card: a card left here would make UseSelection add to the
  // aura gauge for it.
  card_.reset();
  OpenDialog(std::move(form));
}

// choice[0] is the command and must exist; choice[1], the index in the hand, is read for command 6
// only. True means a screen was opened and its answer is still to come; false means the choice was
// carried out at once or was not usable.
bool BattleForm::ExecuteCommandChoice(const sys::Array<int32_t>& choice) {
  AppData& app = AppData::GetInstance();
  switch (choice[0]) {
    case 8:
      photoMedal_ = 0;
      OpenInventorySelect(nullptr, 0);
      return true;
    case 7:
      card_.reset();
      UnitActionIdle();
      return false;
    case 6: {
      const auto& hand = app.cards_;
      const int32_t index = choice.Length() > 1 ? choice[1] : -1;
      // A missing, out-of-range or empty hand place ends here, before card_ is overwritten.
      if (index < 0 || static_cast<size_t>(index) >= hand.size() || !hand[static_cast<size_t>(index)]) return false;
      card_ = hand[static_cast<size_t>(index)];
      const auto fighter = activeUnit_ ? activeUnit_->fighter_ : nullptr;
      switch (card_->type_) {
        case Card::TYPE_ATTACK:
        case Card::TYPE_SKILL: {
          const bool attack = card_->type_ == Card::TYPE_ATTACK;
          const int32_t event = attack ? 148 : 149;
          if (!app.CheckAlreadyEvent(event)) app.ExecEvent(event);
          auto form = attack ? std::make_shared<SubForm>(SubForm::TYPE_ARMS_SELECT)
                             : std::make_shared<SubForm>(SubForm::TYPE_SKILL_SELECT, 0, 40);
          form->fighter_ = fighter;
          // The card is held twice: card_ serves the gauge and the battle in UseSelection, while
          // the form's own copy serves the card log there.
          form->card_ = card_;
          OpenDialog(std::move(form));
          return true;
        }
        case Card::TYPE_HEAL:
          if (!app.CheckAlreadyEvent(150)) {
            app.ExecEvent(150);
            AddScriptWait(1);
          }
          PlayCard();
          return false;
        default: PlayCard(); return false;
      }
    }
    default: return false;
  }
}

// Needs card_ to be set. A heal card uses the heal skill, and every other type that gets here uses
// the trouble skill; both are aimed at the player's own group.
void BattleForm::PlayCard() {
  AddCardAuraGauge(card_);
  const auto skill = SkillAt(card_->type_ == Card::TYPE_HEAL ? SkillData::ID_CARD_HEAL : SkillData::ID_CARD_TROUBLE);
  const auto mine = groups_.empty() ? nullptr : groups_[GROUP_MY];
  auto target = std::make_shared<BattleTarget>(nullptr, mine, skill, nullptr, -1, nullptr, activeUnit_);
  const auto first = target->units_.empty() ? nullptr : target->units_.front();
  const auto at = GetBattleMapUnitPosition(first);
  // The throw ends at the first target's height. With a position of y 120 and third value 30, and
  // a y offset of -5, toY is 120 - 5 - 30 = 85; without a position it is 0.
  const int32_t toY = at ? (*at)[1] + GetBattleMapUnitOffset(first)[1] - (*at)[2] : 0;
  AddScriptThrowCard(card_->paintX_ + 16, card_->paintY_ + 25,
                     FRIENDVIEW_LEFT + (FRIENDVIEW_RIGHT - FRIENDVIEW_LEFT) / 2, toY);
  // A card of value 3 at combo level 2 passes 5, in the argument where UseSelection passes the
  // pilot's skill level.
  ExecuteSkill(nullptr, skill, nullptr, target, card_->value_ + card_->comboLevel_, nullptr);
  ChangeState(STATE_EXEC);
}

// The touches are tested in a fixed order, card reset, photo, revival, and each branch returns, so
// one call opens at most one screen.
void BattleForm::UpdateCommandTouches() {
  AppData& app = AppData::GetInstance();
  if (TouchCardReset) {
    const String text = LT(u"<0>を<co=60,100,200><1>枚</co>使って\nカードをリセットします",
                           String(MEDAL_NAME) + u"\t" + orvel::JString::ValueOf(app.GetCardResetCost()));
    OpenDialog(SubForm::MakeMedalDialogYesNo(text, app.GetCardResetCost(), SubForm::DLGID_CARDRESET));
    return;
  }
  // Here -1 names no unit but leads to the photo key; values from 0 up are indexes into the
  // player's units.
  if (TouchRecovery == -1) {
    if (!orvel::Canvas::GetInstance().CheckKeyPulse(orvel::Canvas::KEY_USER1)) {
      SpecialButtonEnable = true;
      return;
    }
    // A camera in the inventory makes the photo free of medals, hence the price of 0; without one
    // the player is asked to pay 4.
    if (const auto camera = PickCamera()) {
      photoMedal_ = 0;
      OpenInventorySelect(camera, 1);
      return;
    }
    OpenDialog(SubForm::MakeMedalDialogYesNo(
        LT(u"カメラを持っていません\nメダル<co=60,100,200><0>枚</co>で撮影しますか？", 4), 4, SubForm::DLGID_CAMERA));
    return;
  }
  const auto mine = groups_.empty() ? nullptr : groups_[GROUP_MY];
  const auto unit = mine && TouchRecovery >= 0 && static_cast<size_t>(TouchRecovery) < mine->units_.size()
                        ? mine->units_[static_cast<size_t>(TouchRecovery)]
                        : nullptr;
  if (!unit) return;
  const int32_t cost = app.GetRecoveryCost();
  const String text = ReplacePlain(LT(u"<0>を<co=60,100,200><1>枚</co>使って<br><2>を復活させます"),
                                   {String(MEDAL_NAME), orvel::JString::ValueOf(cost), unit->GetNameP()});
  auto dialog = SubForm::MakeMedalDialogYesNo(text, cost, SubForm::DLGID_RECOVERY);
  // The answer comes in a later call, so the dialog itself remembers which unit was asked about.
  dialog->value2_ = TouchRecovery;
  OpenDialog(std::move(dialog));
}

// Needs dialog_ to be set; does nothing while that screen is still open.
void BattleForm::UpdateMenuAnswer() {
  if (!dialog_->IsClosed()) return;
  // The closed screen is taken out of dialog_ first because an answer may open the next one, as
  // the camera case does. Clearing dialog_ afterwards would lose that new screen.
  const std::shared_ptr<SubForm> child = std::move(dialog_);
  dialog_.reset();
  const int32_t type = child->type_;
  const bool yes = child->result_ == 0;
  if (type == SubForm::TYPE_SKILL_SELECT || type == SubForm::TYPE_ARMS_SELECT ||
      type == SubForm::TYPE_USE_INVENTORY_SELECT) {
    // Selection screens cancel with -1, and for the inventory the result is a slot number. Slot 3
    // is therefore a valid choice, which the yes test for 0 would reject.
    if (child->result_ != -1) UseSelection(*child);
    return;
  }
  if (!yes) return;
  const int32_t id = child->dialogId_;
  if (type == SubForm::TYPE_DIALOG && (id == kEscapeOne || id == kEscapeAll)) {
    // The active unit escapes in both cases; what is queued behind it differs, a return to the
    // idle state for one unit or a change of the battle's result for the whole sortie.
    UnitActionEscape();
    if (id == kEscapeOne) {
      AddScriptState(STATE_IDLE);
    } else {
      AddScriptChangeResult(-1);
    }
    return;
  }
  switch (id) {
    case SubForm::DLGID_CAMERA:
      // Without the medals at hand no photo is started.
      if (AppData::GetInstance().GetMedal() < child->value1_) return;
      // The medals are only checked here, not taken; the price is kept in photoMedal_ because the
      // player can still cancel the selection that opens next.
      photoMedal_ = child->value1_;
      OpenInventorySelect(shopCamera_, 2);
      return;
    case SubForm::DLGID_RECOVERY: Revive(child->value2_, child->value1_); return;
    case SubForm::DLGID_CARDRESET:
      // Payment comes first, so a player short of medals gets neither the count nor the reset. The
      // counter grows by the medals spent, not by one.
      if (!PayMedals(child->value1_)) return;
      Counter::CountUp(Counter::CardReset, child->value1_);
      CommandBox::GetInstance().AddScriptCardReset();
      CommandBox::GetInstance().AddScriptActive(1);
      AddScriptWaitCommandBox();
      return;
    default: return;
  }
}

void BattleForm::Revive(int32_t index, int32_t cost) {
  const auto mine = groups_.empty() ? nullptr : groups_[GROUP_MY];
  const auto unit = mine && index >= 0 && static_cast<size_t>(index) < mine->units_.size()
                        ? mine->units_[static_cast<size_t>(index)]
                        : nullptr;
  // The unit is tested before PayMedals, so an index that no longer fits costs nothing.
  if (!unit || !PayMedals(cost)) return;
  Counter::CountUp(Counter::Recovery, cost);
  const auto box = unit->GetStatusBox();
  if (box) box->Effect(StatusBox::EFFTYPE_HEAL, nullptr);
  AppData::GetInstance().PlaySe(AppData::RESSOUND_HEAL);
  unit->Recovery();
  if (box) box->status_[0] = 0;
  // The order is made anew without any gauge moving: the active unit is
  // held full while the others are numbered.
  if (activeUnit_) activeUnit_->activeGauge_ = 10000;
  UpdateTurnOrder();
  // The full gauge was only for the numbering; the active unit goes on with an empty one.
  if (activeUnit_) activeUnit_->activeGauge_ = 0;
  UpdateTurnObjects();
  AddScriptTurnObjectWait();
}

// Ends in one of three ways: a skill without a target is settled here, a skill that needs no
// weapon choice goes to ExecuteSkill or photo mode, and everything else goes to BattleMode. The
// checks that can refuse the action come before any use, fuel or item is spent.
void BattleForm::UseSelection(SubForm& child) {
  AppData& app = AppData::GetInstance();
  const auto& skill = child.skill_;
  const auto& target = child.battleTarget_;
  const auto fighter = activeUnit_ ? activeUnit_->fighter_ : nullptr;
  // Remembered before the checks below, so the weapon stays the last one chosen even if the action
  // is then refused.
  if (child.parts_ && fighter) fighter->lastArms_ = child.parts_;
  const bool inventory = child.type_ == SubForm::TYPE_USE_INVENTORY_SELECT;
  const int32_t slot = inventory ? child.result_ : -1;
  const auto item = inventory ? child.itemData_ : nullptr;
  const bool targetless = skill && skill->target_ == -1;
  if (!targetless) {
    if (!target || !target->IsEnable()) return;
  }
  // ExecuteCheckParalysis stands last in the condition, so it runs only for an action with a
  // weapon or a targetless skill that has a target object. A paralysed unit loses its action but
  // keeps its item and skill uses.
  if (target && (target->parts_ || targetless) && fighter && fighter->ExecuteCheckParalysis()) {
    UnitActionParalysis();
    return;
  }
  if (skill && activeUnit_) {
    auto& uses = activeUnit_->skillUseNum_;
    // Stops at 0, so a skill without counted uses never goes negative.
    if (!uses.IsNull() && skill->id_ >= 0 && skill->id_ < uses.Length() && uses[skill->id_] > 0) --uses[skill->id_];
  }
  if (card_) AddCardAuraGauge(card_);
  CommandBox& box = CommandBox::GetInstance();
  if (targetless) {
    // A skill that comes from an item costs no fuel. The first fuel entry only decides whether
    // fuel is due; the amount comes from GetFuelConsumeSkill.
    if (!item && fighter && skill->fuels_.Length() > 0 && skill->fuels_[0] > 0) {
      fighter->SubStatus(Fighter::STATUS_FUEL, fighter->GetFuelConsumeSkill(*skill));
    }
    if (inventory) ConsumeInventory(slot, item);
    if (child.card_) app.AddCardLog(child.card_->type_, child.card_->value_);
    if (skill->id_ == SkillData::ID_CARDCHANGE) card_.reset();
    box.SetCardSelect(-1);
    if (const auto panel = activeUnit_ ? activeUnit_->GetStatusBox() : nullptr) {
      panel->Effect(StatusBox::EFFTYPE_SKILL, skill);
    }
    if (!skill->cardSelect_) {
      const String who = activeUnit_ ? activeUnit_->GetName() : String();
      // <1> takes the second entry of the list, the item's name if there is one and otherwise the
      // skill's; this wording does not show the unit's name.
      AddScriptNotice(ReplacePlain(LT(u"<1>を使った"), {who, item ? item->name_ : skill->name_}), false);
    }
    AddScriptWaitCommandBox();
    AddScriptCommandBox(-1, 0, -1);
    if (skill->id_ == SkillData::ID_CARDCHANGE) AddScriptWait(5);
    AddScriptCommandBox(CommandBox::MODE_NONE, 1, -1);
    ChangeState(STATE_EXEC);
    return;
  }
  if (skill && !skill->armsSelect_) {
    // A photo returns before ConsumeInventory: the camera and its slot are only noted, and the
    // item stays in the inventory at this point.
    if (skill->id_ == SkillData::ID_PHOTO) {
      photoUnit_ = target->mainTerget_;
      photoItem_ = item;
      photoItemIndex_ = slot;
      SetPhotoMode(PHOTOMODE_READY);
      return;
    }
    if (inventory) ConsumeInventory(slot, item);
    const auto& pilot = fighter ? fighter->pilot_ : nullptr;
    const auto& levels = pilot ? pilot->skillLevel_ : sys::Array<int8_t>(0);
    // The level is 1 without a pilot or when the id lies outside the table: id 12 in a table of 10
    // gives 1.
    const int32_t level =
        !pilot ? 1 : skill->id_ >= 0 && skill->id_ < levels.Length() ? static_cast<int32_t>(levels[skill->id_]) : 1;
    ExecuteSkill(activeUnit_, skill, child.parts_, target, level, item);
    ChangeState(STATE_EXEC);
    return;
  }
  // Reached by a plain attack, where skill is null and the last argument is true, and by skills
  // that choose a weapon.
  BattleMode(activeUnit_, target, card_, !skill);
}

// The slot is emptied before the stock is lowered, so item must be the caller's own pointer; a
// reference to the slot itself would already be null at the second step.
void BattleForm::ConsumeInventory(int32_t slot, const std::shared_ptr<ItemData>& item) {
  auto& slots = AppData::GetInstance().advInventory_;
  if (!slots.IsNull() && slot >= 0 && slot < slots.Length()) slots[slot] = nullptr;
  if (item) item->AddStock(-1);
}

void BattleForm::PushResultNotice() {
  static constexpr const char16_t* kBanner[] = {u"", u"全滅しました…", u"撤退しました", u"護衛失敗しました…", u"時間切れ…"};
  // The result is used as the index into kBanner, so the table must keep the order of the result
  // values; results outside this range open no notice.
  if (battleResult_ < BATTLERESULT_DESTROY || battleResult_ > BATTLERESULT_TIMELIMIT) return;
  const auto screen = GetViewScreen();
  // Centres a window 26 high in the view: with a top of 40 and a height of 226, y is 40 + 200 / 2
  // = 140.
  auto notice = std::make_shared<SubForm>(SubForm::TYPE_NOTICE, 0, screen[1] + (screen[3] - 26) / 2);
  notice->text_ = LT(kBanner[battleResult_]);
  const bool retreat = battleResult_ == BATTLERESULT_RETREAT;
  notice->arg1_ = retreat ? 0 : 1;
  // The || binds tighter than the ?:, so a retreat or an arena battle gives 0 and any other listed
  // defeat gives 1.
  notice->arg2_ = retreat || AppData::GetInstance().battleArenaTeam_ ? 0 : 1;
  OpenDialog(std::move(notice));
}

}  // namespace game

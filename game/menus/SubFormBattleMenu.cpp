// The command menus of the field map and the battle: the weapon, target,
// card and repaint choices, the return of aircraft, the contact with
// another team and the defeat notice with its continue.
//
// The form stack updates only the top form, so the choices that stay over
// a running field map or battle (weapon, target, card) give the bottom form
// its step themselves and have every form redrawn.
//
// The weapon choice's preselection: the last weapon used, when it has uses
// left and its row is usable, else the first row; from there the rows are
// scanned cyclically, that row itself first, n rows in all, and the first
// usable one is taken (none usable leaves the cursor where it was).

#include <algorithm>
#include <utility>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JSystem.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

// The rows a weapon choice shows at least once it has one.
constexpr int32_t kMenuArmsRows = 3;
// Row states of the weapon choice.
constexpr int32_t kMenuArmsUsable = 1;
// Filler rows also carry 0, but their slot is -1, so armsWeapon rejects them before this state can
// lead to a message.
constexpr int32_t kMenuArmsOffArea = 0;
constexpr int32_t kMenuArmsOffSkill = -1;
// Kept apart from the plain reach state so that Select can word the refusal for the skill instead
// of for the weapon.
constexpr int32_t kMenuArmsSkillArea = -2;
// The weapon choice's frame step in wall-clock milliseconds.
constexpr int64_t kMenuFrameMillis = 50;
// The sound of a decided target.
constexpr int32_t kMenuDecideSe = 47;
// The skill that repaints a card.
constexpr int32_t kMenuRepaintSkill = 121;
// The cards types a repaint may give: attack, skill, heal, trouble.
constexpr int32_t kMenuCardTypes = 4;
// The return choice's places.
constexpr int32_t kMenuEscapePlaces = 4;
// The contact's events: a duel, leaving.
constexpr int32_t kMenuContactFight = 520;
constexpr int32_t kMenuContactExit = 523;
// The defeat notice's continue: the sound of each restored unit.
constexpr int32_t kMenuHealSe = 41;
// The view of a unit's aircraft: its body's coordinate type, pattern and
// height, the camera's follow height and the scene's scroll speed.
constexpr int32_t kMenuViewCoordType = 4;
constexpr int32_t kMenuViewPattern = 1;
constexpr float kMenuViewHeight = 3000;
constexpr float kMenuViewFollowH = 10;
constexpr int32_t kMenuViewScroll = 3010;
constexpr int32_t kMenuViewSpeed = 16;
// An aircraft model flag: the model trails vapour.
constexpr int32_t kMenuVapourFlag = 4;

// Steps through a cyclic list in either direction. The size is added after the first remainder
// because C++ keeps the sign of a negative dividend: value 0, step -1, size 4 gives (-1 + 4) % 4 =
// 3. An empty list returns the value unchanged, which also avoids a division by zero.
int32_t MenuWrap(int32_t value, int32_t step, int32_t size) {
  return size <= 0 ? value : ((value + step) % size + size) % size;
}

// The first cell, row by row, that hits a unit; {0, 0} when none does.
std::array<int32_t, 2> MenuFirstTarget(const AppData::TargetMap& map) {
  for (size_t row = 0; row < map.size(); ++row) {
    for (size_t column = 0; column < map[row].size(); ++column) {
      if (map[row][column] && !map[row][column]->units_.empty()) {
        // The pair is column first, then row, the reverse of the order in which the map is
        // indexed.
        return {static_cast<int32_t>(column), static_cast<int32_t>(row)};
      }
    }
  }
  // The same pair also stands for a real hit in the first cell, so a caller can't read from it
  // whether a target exists.
  return {0, 0};
}

// Searches the whole stack, since the battle need not be the top form while a menu is open. Null
// means no battle is on the stack, and carryOutContinue then skips the battle's reset.
std::shared_ptr<BattleForm> MenuBattleOnStack() {
  for (const auto& form : FormManager::GetInstance().GetForms()) {
    if (auto battle = std::dynamic_pointer_cast<BattleForm>(form)) return battle;
  }
  return nullptr;
}

}  // namespace

// Form 0 is the field map or battle the menu lies over; any other bottom form gets no step. The
// redraw follows the step, so the picture shows the state after it.
void SubForm::externalUpdate() {
  FormManager& forms = FormManager::GetInstance();
  const auto bottom = forms.GetForm(0);
  if (auto* field = dynamic_cast<FieldForm*>(bottom.get())) {
    field->ExternalUpdate();
  } else if (auto* battle = dynamic_cast<BattleForm*>(bottom.get())) {
    battle->ExternalUpdate();
  }
  forms.DrawAllForms();
}

void SubForm::initBattleMenu() {
  AppData& app = AppData::GetInstance();
  CommandBox& box = CommandBox::GetInstance();
  switch (type_) {
    case TYPE_ARMS_SELECT: initArmsSelect(); break;
    case TYPE_TARGET_SELECT: {
      // The box's mode is remembered before SetMode replaces it, because the back key in
      // updateTargetSelect has to restore it.
      value1_ = box.mode_;
      const auto unit = fighter_ ? fighter_->unit_.lock() : nullptr;
      // The map is built from the unit, skill, weapon and item the opener put into this form, so
      // those must be set before init runs. A missing fighter passes a null unit.
      auto map = app.MakeTargetMap(unit, skill_, parts_, cactNo_, itemData_);
      // A fresh choice: the target of an earlier one is no longer decided.
      box.SetMode(CommandBox::MODE_TARGET);
      box.SetTargetTable(std::move(map));
      break;
    }
    case TYPE_CARD_SELECT:
      // As with the target choice, the old mode is saved first for the back key. The box then
      // receives the unit, skill, card and item before it is switched to the card mode.
      value1_ = box.mode_;
      box.skillUnit_ = fighter_ ? fighter_->unit_.lock() : nullptr;
      box.skill_ = skill_;
      box.skillCard_ = card_;
      box.item_ = itemData_;
      box.SetMode(CommandBox::MODE_CARD_SKILL, false);
      break;
    case TYPE_CARD_REPAINT: {
      std::vector<int32_t> others;
      for (int32_t t = 0; t < kMenuCardTypes; ++t) {
        // The card's own type is left out, since repainting to it would change nothing. A card of
        // type 1 gives {0, 2, 3}; with no card all of 0 to 3 are offered.
        if (!card_ || card_->type_ != t) others.push_back(t);
      }
      list1_ = IntArray(static_cast<int32_t>(others.size()));
      for (size_t i = 0; i < others.size(); ++i) list1_[static_cast<int32_t>(i)] = others[i];
      select_ = 0;
      break;
    }
    // Resizing keeps the fighters the opener entered and fills the remaining places with null, so
    // the cursor can stand on an empty place.
    case TYPE_ESCAPE_SELECT: fighters_.resize(kMenuEscapePlaces); break;
    case TYPE_CONTACT:
      // The order here is the order of the rows: updateContact looks up the command under the
      // cursor as list1_[select_].
      list1_ = IntArray({CAMPMENU_TALK, CAMPMENU_FIGHT, CAMPMENU_EXIT});
      if (app.challengeContact_ && app.challengeContact_->unit_) MakeViewport(app.challengeContact_->unit_);
      break;
    default: break;
  }
}

bool SubForm::updateBattleMenu() {
  switch (type_) {
    case TYPE_ARMS_SELECT: return updateArmsSelect();
    case TYPE_TARGET_SELECT: return updateTargetSelect();
    case TYPE_CARD_SELECT: return updateCardSelect();
    case TYPE_CARD_REPAINT: return updateCardRepaint();
    case TYPE_ESCAPE_SELECT: return updateEscapeSelect();
    case TYPE_CONTACT: return updateContact();
    case TYPE_NOTICE: return updateNotice();
    default: return true;
  }
}

// --- the weapon choice ---

std::shared_ptr<Parts> SubForm::armsWeapon(int32_t row) const {
  // Each step to the weapon is checked here, so callers may pass any row, including filler rows
  // and a cursor on an empty list, and get null back.
  if (row < 0 || static_cast<size_t>(row) >= qlist1_.size() || !fighter_ || !fighter_->airplane_) return nullptr;
  // A row is a pair: the weapon's slot on the aircraft, or -1 for none, and then its state.
  const int32_t slot = qlist1_[static_cast<size_t>(row)][0];
  const auto& planeParts = fighter_->airplane_->parts_;
  if (slot < 0 || planeParts.IsNull() || planeParts.Length() <= Airplane::PARTS_ARMS) return nullptr;
  const auto& arms = planeParts[Airplane::PARTS_ARMS];
  return !arms.IsNull() && slot < arms.Length() ? arms[slot] : nullptr;
}

// armsWeapon checks the row's range first, and the && keeps qlist1_ from being indexed when it
// returns null. Remaining uses play no part here: a weapon that has run out still counts as usable
// and is refused only on Select.
bool SubForm::armsUsable(int32_t row) const {
  return armsWeapon(row) && qlist1_[static_cast<size_t>(row)][1] == kMenuArmsUsable;
}

// Follows the weak links from the fighter to its unit, the unit's group and that group's target.
// If any link is missing or has expired, the answer is the sky area, so the reach checks always
// have an area to work with.
int32_t SubForm::armsTargetArea() const {
  const auto unit = fighter_ ? fighter_->unit_.lock() : nullptr;
  const auto group = unit ? unit->group_.lock() : nullptr;
  const auto target = group ? group->target_.lock() : nullptr;
  return target ? target->area_ : CreatureData::AREA_SKY;
}

// Brings the weapon and target preview in line with the cursor. parts_ is set even for an unusable
// row, because updateArmsSelect compares against it to see whether the weapon changed; the map
// then stays empty and the target cursor at {0, 0}.
void SubForm::armsTargets() {
  parts_ = armsWeapon(select_);
  battleTargets_.clear();
  selects_ = {0, 0};
  if (!armsUsable(select_)) return;
  // A usable row implies a fighter, since armsWeapon returns null without one, so fighter_ needs
  // no check of its own here.
  const auto unit = fighter_->unit_.lock();
  battleTargets_ = AppData::GetInstance().MakeTargetMap(unit, skill_, parts_, -1, itemData_);
  selects_ = MenuFirstTarget(battleTargets_);
}

void SubForm::initArmsSelect() {
  qlist1_.clear();
  if (!fighter_) return;
  chara_ = fighter_->pilot_;
  // Start of the wall-clock count from which updateArmsSelect derives its frame steps.
  valueL1_ = orvel::JSystem::CurrentTimeMillis();
  // Only a skill that names weapon categories restricts the weapons; one with a null or empty list
  // leaves every slot open at this stage.
  const bool bySkill = skill_ && !skill_->armsCategories_.IsNull() && skill_->armsCategories_.Length() > 0;
  const auto& planeParts = fighter_->airplane_ ? fighter_->airplane_->parts_ : sys::Array<sys::Array<PartsPtr>>();
  if (!planeParts.IsNull() && planeParts.Length() > Airplane::PARTS_ARMS && !planeParts[Airplane::PARTS_ARMS].IsNull()) {
    const auto& arms = planeParts[Airplane::PARTS_ARMS];
    for (int32_t slot = 0; slot < arms.Length(); ++slot) {
      const auto& weapon = arms[slot];
      // An empty slot may keep this state when no skill restricts the choice. It still isn't
      // usable, because its row gets slot -1 and armsWeapon returns null for it.
      int32_t state = kMenuArmsUsable;
      if (bySkill) {
        const auto& wanted = skill_->armsCategories_;
        const int32_t category = weapon ? weapon->GetCategoryId() : -1;
        bool listed = false;
        for (int32_t i = 0; weapon && i < wanted.Length(); ++i) listed = listed || wanted[i] == category;
        state = listed ? kMenuArmsUsable : kMenuArmsOffSkill;
      }
      qlist1_.push_back(IntArray({weapon ? slot : -1, state}));
    }
  }
  // An aircraft with one weapon slot gets two filler rows. With no slots the list stays empty, and
  // Select then leaves the choice as a cancel would.
  if (!qlist1_.empty()) {
    while (qlist1_.size() < static_cast<size_t>(kMenuArmsRows)) qlist1_.push_back(IntArray({-1, 0}));
  }
  // The area is the same for all rows, so it is read once before the second pass, which tests
  // reach.
  const int32_t area = armsTargetArea();
  for (size_t row = 0; row < qlist1_.size(); ++row) {
    const auto weapon = armsWeapon(static_cast<int32_t>(row));
    IntArray& entry = qlist1_[row];
    // Rows the skill's categories already ruled out are skipped, so they keep that reason and
    // Select names the skill, not the area.
    if (!weapon || entry[1] != kMenuArmsUsable) continue;
    const auto data = weapon->GetData();
    // Only the sky area asks for an attack on air; any other area counts as ground. A weapon
    // without data reaches nothing.
    const bool reaches = data && (area == CreatureData::AREA_SKY ? data->IsAttackToAir() : data->IsAttackToGround());
    if (!reaches) entry[1] = kMenuArmsOffArea;
    // This test comes after the weapon's own reach and overwrites it, so when both fail the
    // skill's refusal is reported. A skill without an area table, or with one too short for this
    // area, forbids nothing.
    if (skill_ && !skill_->targetArea_.IsNull() && area < skill_->targetArea_.Length() &&
        skill_->targetArea_[area] == 0) {
      entry[1] = kMenuArmsSkillArea;
    }
  }
  selects_ = {0, 0};
  select_ = 0;
  const auto rows = static_cast<int32_t>(qlist1_.size());
  const auto& last = fighter_->lastArms_;
  if (last && last->useNum_ >= 1) {
    for (int32_t row = 0; row < rows; ++row) {
      // The weapons are compared by pointer, so two mounted weapons of the same model are told
      // apart.
      if (armsUsable(row) && armsWeapon(row) == last) select_ = row;
    }
  }
  // With three rows and the cursor at 2, the rows are tried in the order 2, 0, 1. With no rows the
  // loop never runs, so the remainder by zero isn't reached.
  for (int32_t k = 0; k < rows; ++k) {
    const int32_t row = (select_ + k) % rows;
    if (armsUsable(row)) {
      select_ = row;
      break;
    }
  }
  // Must come after the cursor is final, so that parts_ and the target map belong to the row shown
  // first.
  armsTargets();
}

bool SubForm::updateArmsSelect() {
  // The target choice has closed. A decision is copied from the child, together with its fighter,
  // skill and weapon, and this form leaves with the same result, so the opener reads it all here.
  // After a cancel (-1) the weapon choice simply goes on with this frame.
  if (dialog_ && dialog_->type_ == TYPE_TARGET_SELECT && dialog_->IsClosed()) {
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    if (child->result_ != -1) {
      fighter_ = child->fighter_;
      skill_ = child->skill_;
      parts_ = child->parts_;
      battleTarget_ = child->battleTarget_;
      return Pop(child->result_);
    }
  }
  const int64_t now = orvel::JSystem::CurrentTimeMillis();
  // Whole 50 ms steps are taken and the rest is carried over: after 120 ms it is 2 steps, the base
  // moves on by 100 and 20 ms remain. Each update takes at least one step, so with quick updates
  // the base can run ahead of the clock.
  const int64_t steps = std::max<int64_t>((now - valueL1_) / kMenuFrameMillis, 1);
  frame_ += static_cast<int32_t>(steps);
  valueL1_ += steps * kMenuFrameMillis;
  const auto rows = static_cast<int32_t>(qlist1_.size());
  orvel::Canvas& canvas = *canvas_;
  int32_t step = 0;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) step = -1;
  if (step == 0 && canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) step = 1;
  if (step != 0 && rows > 0) {
    select_ = MenuWrap(select_, step, rows);
    // The target map is rebuilt only when the weapon under the cursor differs. Moving between two
    // empty rows compares null with null and does nothing.
    if (armsWeapon(select_) != parts_) armsTargets();
  }
  externalUpdate();
  AppData& app = AppData::GetInstance();
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // With no rows there is nothing to choose, so Select acts as a cancel instead of trapping the
    // player.
    if (rows == 0) return Pop(-1);
    const auto weapon = armsWeapon(select_);
    // An empty or filler row swallows the key without a message.
    if (!weapon) return true;
    const int32_t area = armsTargetArea();
    // The area is clamped to 0..2 before it indexes the names, as it comes from the target unit
    // unchecked.
    const String areaName(CreatureData::AREANAMES[static_cast<size_t>(std::clamp(area, 0, 2))]);
    // Each refused state has its own message and ends the frame. A usable row goes on to the check
    // of the remaining uses.
    switch (qlist1_[static_cast<size_t>(select_)][1]) {
      case kMenuArmsSkillArea: return Push(LT(u"<0>には使えません", areaName));
      case kMenuArmsOffArea: return Push(LT(u"<0>の敵には使えません", areaName));
      case kMenuArmsOffSkill:
        return Push(LT(u"<co=60,100,200><0></co>と非対応です", skill_ ? skill_->name_ : String(u"")));
      default: break;
    }
    if (weapon->useNum_ < 1) return Push(LT(u"使用回数が残っていません"));
    // The child gets everything its own target map is built from, so it must be filled before it
    // is pushed. It is kept in dialog_ because the start of a later update reads its result from
    // there.
    auto target = std::make_shared<SubForm>(TYPE_TARGET_SELECT);
    target->parts_ = parts_;
    target->fighter_ = fighter_;
    target->skill_ = skill_;
    target->itemData_ = itemData_;
    dialog_ = target;
    return orvel::FormBase::Push(target);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return Pop(-1);
  // The user key decides the previewed target straight from this screen, without opening the
  // target choice.
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_USER1)) return decideTarget();
  return true;
}

// Shared by the weapon and the target choice. Leaves with 1 only when the target is accepted;
// otherwise the form stays open. The opener finds the decision in battleTarget_.
bool SubForm::decideTarget() {
  const auto target = GetSelectTarget();
  if (!target) return true;
  // Tested before enable_, so a shortage of uses is explained while other disabled targets are
  // ignored silently. A weapon with 2 uses left against a target that needs 3 gives the message.
  if (target->ng_ && parts_ && parts_->useNum_ < target->GetUseNum()) {
    return Push(LT(u"<0>の残弾数が\n不足しています", parts_->GetName()));
  }
  if (!target->enable_) return true;
  AppData::GetInstance().PlaySe(kMenuDecideSe);
  CommandBox::GetInstance().targetDecide_ = true;
  battleTarget_ = target;
  return Pop(1);
}

// --- the target and card choices in the command box ---

bool SubForm::updateTargetSelect() {
  CommandBox& box = CommandBox::GetInstance();
  // The box takes its step first, then the field or battle below, and only then are the keys read,
  // so a decision works on this frame's state.
  box.Update(true);
  externalUpdate();
  if (canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return decideTarget();
  if (AppData::GetInstance().IsPushSoftLabel(AppData::SOFT_MODORU)) {
    // Only the cancel puts the box back into its former mode; a decision leaves it in the target
    // mode.
    box.SetMode(value1_, false);
    return Pop(-1);
  }
  return true;
}

bool SubForm::updateCardSelect() {
  AppData& app = AppData::GetInstance();
  CommandBox& box = CommandBox::GetInstance();
  // The repaint choice has closed. Its result is the new card type, passed on as this form's own
  // result, while card_ changes from the skill's own card to the card to be repainted. The opener
  // thus gets both. A cancel returns to the card choice.
  if (dialog_ && dialog_->type_ == TYPE_CARD_REPAINT && dialog_->IsClosed()) {
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    if (child->result_ != -1) {
      const int32_t at = box.cardSelect_;
      if (at >= 0 && static_cast<size_t>(at) < app.cards_.size()) card_ = app.cards_[static_cast<size_t>(at)];
      return Pop(child->result_);
    }
  }
  box.Update(true);
  externalUpdate();
  // Read after the box's step, so it is the current place; -1 means no card is chosen.
  const int32_t at = box.cardSelect_;
  if (box.visible_ && at != -1 && canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // A place beyond the hand yields null, and the key press is then ignored.
    const auto card = static_cast<size_t>(at) < app.cards_.size() ? app.cards_[static_cast<size_t>(at)] : nullptr;
    if (!card) return true;
    // card_ is the card the skill itself is played with, so it can't be its own target. The test
    // is by pointer: another card with equal values may still be chosen.
    if (card == card_) return Push(LT(u"そのカードは選べません"));
    // A movement skill is handed to the field map, which takes over with the chosen card. This
    // applies only when the field map is the bottom form.
    if (skill_ && skill_->movementPer_ != -1) {
      if (auto* field = dynamic_cast<FieldForm*>(FormManager::GetInstance().GetForm(0).get())) {
        field->MoveSelectMode(card, skill_);
      }
    } else if (skill_ && skill_->id_ == kMenuRepaintSkill) {
      auto repaint = std::make_shared<SubForm>(TYPE_CARD_REPAINT);
      // The card has to be set before the push, as the child's set-up leaves that card's type out
      // of its list.
      repaint->card_ = card;
      dialog_ = repaint;
      return orvel::FormBase::Push(repaint);
    }
    return true;
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
    box.SetMode(value1_, false);
    return Pop(-1);
  }
  return true;
}

bool SubForm::updateCardRepaint() {
  orvel::Canvas& canvas = *canvas_;
  const int32_t n = list1_.IsNull() ? 0 : list1_.Length();
  // With an empty list MenuWrap returns the cursor unchanged, and the n > 0 test keeps Select from
  // reading list1_.
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) select_ = MenuWrap(select_, -1, n);
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) select_ = MenuWrap(select_, 1, n);
  // The result is the card type itself, not the cursor: place 1 of {0, 2, 3} returns 2. Type 0 is
  // a valid answer, which is why the opener tests against -1.
  if (n > 0 && canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return Pop(list1_[select_]);
  if (AppData::GetInstance().IsPushSoftLabel(AppData::SOFT_MODORU)) return Pop(-1);
  return true;
}

// --- the return of aircraft ---

bool SubForm::askRetreat() {
  // The wording depends on whether the sortie belongs to a quest, as retreating then abandons that
  // quest.
  const auto& field = AppData::GetInstance().field_;
  const bool quest = field && field->quest_;
  const String text = quest ? LT(u"依頼を破棄して、\n退却します") : LT(u"探検を中止して、\n退却します");
  const bool pushed = Push(text, String(BUTTONSTR_HAI_IIE));
  // Marks the question as the full retreat, so that updateEscapeSelect returns all aircraft on a
  // yes. It has to follow Push, which puts the new dialog into dialog_.
  if (dialog_) dialog_->arg1_ = 1;
  return pushed;
}

bool SubForm::updateEscapeSelect() {
  if (dialog_) {
    if (!dialog_->IsClosed()) return true;
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    // 0 is the first button, yes. Any other answer drops the dialog and the choice goes on in the
    // same frame.
    if (child->result_ == 0) {
      std::vector<std::shared_ptr<Fighter>> chosen;
      for (size_t i = 0; i < fighters_.size(); ++i) {
        // Here "stays" means staying in the result list, so these are the aircraft that return.
        // With places {A, none, B, none} and the cursor at 2 the list becomes {B}; after a full
        // retreat question it becomes {A, B}.
        const bool stays = child->arg1_ == 1 || static_cast<int32_t>(i) == select_;
        if (fighters_[i] && stays) chosen.push_back(fighters_[i]);
      }
      // From here fighters_ holds only the returning aircraft, without empty places, and result 1
      // tells the opener to read it.
      fighters_ = std::move(chosen);
      return Pop(1);
    }
  }
  orvel::Canvas& canvas = *canvas_;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) select_ = MenuWrap(select_, -1, kMenuEscapePlaces);
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) select_ = MenuWrap(select_, 1, kMenuEscapePlaces);
  AppData& app = AppData::GetInstance();
  const auto here = static_cast<size_t>(select_) < fighters_.size() ? fighters_[static_cast<size_t>(select_)] : nullptr;
  if (here && canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // Sending back the only aircraft left is the same as retreating, so the player is asked the
    // retreat question instead.
    const auto candidates = std::count_if(fighters_.begin(), fighters_.end(), [](const auto& f) { return f != nullptr; });
    if (candidates == 1) return askRetreat();
    return Push(LT(u"<co=60,100,200><0></co>を\n帰還させます", here->GetNameP()), String(BUTTONSTR_HAI_IIE));
  }
  if (app.IsPushSoftLabel(AppData::SOFT_ALL_PLANE)) return askRetreat();
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return Pop(-1);
  return true;
}

// --- the contact with another team ---

bool SubForm::leaveContact() {
  AppData& app = AppData::GetInstance();
  // The exit row and the back key both come through here, so the exit event runs either way. The
  // view's trails are cleared before the form goes; without an aircraft to show there is no
  // viewport to clear.
  app.ExecEvent(kMenuContactExit);
  if (viewport_) app.ClearVapour(viewport_.get());
  return Pop(-1);
}

bool SubForm::updateContact() {
  ++frame_;
  UpdateViewport();
  orvel::Canvas& canvas = *canvas_;
  const int32_t n = list1_.IsNull() ? 0 : list1_.Length();
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) select_ = MenuWrap(select_, -1, n);
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) select_ = MenuWrap(select_, 1, n);
  AppData& app = AppData::GetInstance();
  if (n > 0 && canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // The results tell the opener what was chosen: 1 for the duel, 0 for talking, -1 for leaving.
    switch (list1_[select_]) {
      case CAMPMENU_FIGHT:
        app.ExecEvent(kMenuContactFight);
        return Pop(1);
      case CAMPMENU_TALK: return Pop(0);
      case CAMPMENU_EXIT: return leaveContact();
      default: return true;
    }
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return leaveContact();
  return true;
}

// Sets up a separate fighter and unit from the contacted unit's aircraft and pilot. The position,
// speed and animation of the view thus change this fighter and leave the one on the field map
// where it is.
void SubForm::MakeViewport(const std::shared_ptr<FieldUnit>& unit) {
  // Without an aircraft no viewport is made; UpdateViewport and leaveContact both allow for that.
  if (!unit || !unit->fighter_ || !unit->fighter_->airplane_) return;
  const Fighter& shown = *unit->fighter_;
  fighter_ = std::make_shared<Fighter>();
  fighter_->Init(kMenuViewCoordType, shown.airplane_, kMenuViewPattern, shown.pilot_, 0, 100, 100, false,
                 Fighter::DIR_RIGHT);
  fighter_->SetShapeParts();
  fighter_->SetPosition(0, 0, kMenuViewHeight);
  unit_ = std::make_shared<FieldUnit>();
  unit_->Init(unit->type_, fighter_);
  unit_->area_ = unit->area_;
  fighter_->speed_ = fighter_->ReviseMoveSpeed(kMenuViewSpeed, static_cast<float>(fighter_->GetBattleMoveSpeedRevise()));
  const auto& model = shown.airplane_->GetData();
  if (model && model->Check(kMenuVapourFlag)) fighter_->SetVapour(true);
  if (!viewport_) viewport_ = std::make_shared<Viewport>();
  viewport_->Init({unit_}, 0, 0, 100, 100, true, 0, 0, 0, kMenuViewScroll, false, Viewport::ViewTypes::Command);
  viewport_->SetCameraFollow(fighter_, 0, 0, kMenuViewFollowH, true);
  // Trails left from an earlier use of this viewport are cleared before the initial one is made.
  // The other way round, the new trail would be wiped at once.
  AppData::GetInstance().ClearVapour(viewport_.get());
  fighter_->MakeInitialVapour();
}

// One frame of the aircraft's view, framed by the viewport's begin and end calls. The trail gets
// its new piece after the fighter's own update and before all trails are updated.
void SubForm::UpdateViewport() {
  if (!viewport_ || !fighter_) return;
  viewport_->BeginUpdate();
  fighter_->UpdateUpDown();
  fighter_->Update();
  if (fighter_->IsVapour()) fighter_->AddVapour();
  AppData& app = AppData::GetInstance();
  app.UpdateVapour();
  if (app.field_) app.field_->BlinkStarlitSky();
  viewport_->EndUpdate();
}

// --- the defeat notice ---

void SubForm::carryOutContinue() {
  AppData& app = AppData::GetInstance();
  const auto& field = app.field_;
  if (field && field->myGroup_) {
    // Every unit of the player's group is restored, whatever its state. The heal effect needs a
    // status box and is skipped for a unit without one, but the recovery itself is not.
    for (const auto& unit : field->myGroup_->units_) {
      if (!unit) continue;
      if (const auto box = unit->GetStatusBox()) box->Effect(StatusBox::EFFTYPE_HEAL, nullptr);
      app.PlaySe(kMenuHealSe);
      unit->Recovery();
    }
  }
  if (const auto battle = MenuBattleOnStack()) {
    // The defeat is taken back before the battle returns to its idle state, and the turn order is
    // made anew because the recovered units take part again.
    battle->battleResult_ = BattleForm::BATTLERESULT_NONE;
    battle->UpdateTurnOrder();
    battle->UpdateTurnObjects();
    battle->AddScriptTurnObjectWait();
    battle->ChangeState(BattleForm::STATE_IDLE);
  }
  if (field) {
    // The clock goes back to turn 1, and the last turn is set to the same value so that no elapsed
    // time lies between the two.
    field->turn_ = 1;
    field->turnDecimal_ = 0;
    field->lastTurn_ = 1;
    field->lastTurnDecimal_ = 0;
  }
}

bool SubForm::updateNotice() {
  AppData& app = AppData::GetInstance();
  // The one cost sets the price offered, the medals taken and the length of the wait before the
  // units are restored.
  const int32_t cost = AppData::GetRetryCost();
  if (dialog_) {
    if (!dialog_->IsClosed()) return true;
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    // Two questions can be open here, and both answer yes with 0; the dialog id tells the paid
    // continue from giving up.
    if (child->result_ == 0 && child->dialogId_ == DLGID_CONTINUE) {
      // The payment is taken once, at this change of mode. While mode_ is 1 no key is read, so the
      // continue can't be asked for or paid again.
      mode_ = 1;
      frame_ = 0;
      Counter::CountUp(Counter::Continue, cost);
      app.SubMedal(cost, CoinLogType::GAME, IntArray(0));
    } else if (child->result_ == 0) {
      return Pop(-1);
    }
  }
  if (mode_ == 1) {
    // With a cost of 5 the wait is 5 * 2 + 14 = 24 counts, the first of them in the very update
    // that took the payment.
    if (++frame_ < cost * 2 + 14) return true;
    carryOutContinue();
    // Giving up leaves with -1 too, so the opener can't tell a continue by the result; it shows in
    // the restored units and turn counters.
    return Pop(-1);
  }
  orvel::Canvas& canvas = *canvas_;
  // The continue button is there only when the continue is offered; without
  // it the user key stands for nothing.
  if (arg2_ == 1 && canvas.CheckKeyPulse(orvel::Canvas::KEY_USER1)) {
    dialog_ = MakeMedalDialogYesNo(LT(u"<0>を使って\nｺﾝﾃｨﾆｭｰしますか？", String(MEDAL_NAME)), cost, DLGID_CONTINUE);
    return orvel::FormBase::Push(dialog_);
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // While a continue is on offer, giving it up needs a confirmation. Without the offer Select
    // closes the notice at once.
    if (arg2_ == 1) return Push(LT(u"あきらめて撤退します"), String(BUTTONSTR_HAI_IIE));
    return Pop(-1);
  }
  return true;
}

}  // namespace game

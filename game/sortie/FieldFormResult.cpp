// The field map's skills and items used outside battle, and the end of a
// sortie: the outcome the base screen reads, the planes shot down marked
// fallen and the result state.

#include <algorithm>
#include <exception>
#include <vector>

#include "framework/runtime/util/Log.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

// Applies a skill or item used on the field map, and closes a sortie once its result is known.
// ExecuteSkill charges the user, runs the skill on the units of the target and gathers one line of
// text; it shows nothing itself but queues a notice step and then a command box step on the form's
// step queue. ChangeResult works on that same queue: it saves the outcome, runs the map-event
// states still waiting, marks the planes shot down and switches to the result state. Reaching the
// goal adds two more steps, the quest's goal script and the unlocking of defeated creatures.
constexpr int32_t kSeNotice = 42;
// The outcome SAVEI_ADVENTURE_RESULT tells the base screen.
constexpr int32_t kOutcomeOther = 0;
constexpr int32_t kOutcomeGoal = 1;
constexpr int32_t kOutcomeTimeLimit = 2;

// The centre of a status panel on the field map, where effects at a unit's
// panel show.
void MissAtPanel(const FieldForm& form, const FieldUnit& unit) {
  // A unit without a status box has no place to show the miss, so nothing is drawn.
  const auto box = unit.GetStatusBox();
  if (!box) return;
  AppData::GetInstance().AddEffectMiss2(form.viewScreen_, nullptr, box->x_ + box->GetWidth() / 2, box->GetHeight() / 2,
                                        0, 200000);
}

}  // namespace

// Passing an item changes three things: the user pays nothing, the text names the item instead of
// the skill, and the item is handed on to the calls that apply the effect. A null skill does
// nothing at all, and a null user is allowed.
void FieldForm::ExecuteSkill(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<SkillData>& skill,
                             const std::shared_ptr<Parts>& /*parts*/, const std::shared_ptr<BattleTarget>& target,
                             const std::shared_ptr<ItemData>& item) {
  if (!skill) return;
  AppData& app = AppData::GetInstance();
  const std::shared_ptr<Fighter> user = from ? from->fighter_ : nullptr;
  if (from && !item) {
    // The first entry of fuels_ only decides whether fuel is charged; the amount itself comes from
    // GetFuelConsumeSkill.
    if (user && !skill->fuels_.IsNull() && skill->fuels_.Length() > 0 && skill->fuels_[0] > 0) {
      user->SubStatus(Fighter::STATUS_FUEL, user->GetFuelConsumeSkill(*skill));
    }
    // Taken by reference so that the decrement lands in the unit's own counter. The count stops at
    // 0, and a skill id outside the array leaves it alone.
    auto& uses = from->skillUseNum_;
    if (!uses.IsNull() && skill->id_ >= 0 && skill->id_ < uses.Length() && uses[skill->id_] > 0) --uses[skill->id_];
  }
  // Level 1 stands when there is no pilot or the pilot's level array has no entry for this skill.
  int32_t level = 1;
  if (user && user->pilot_) {
    const auto& levels = user->pilot_->skillLevel_;
    if (!levels.IsNull() && skill->id_ >= 0 && skill->id_ < levels.Length()) level = levels[skill->id_];
  }
  String text =
      GameText::ReplacePlain(GameText::LT(u"<1>を使った"), {String(u""), item ? item->GetName() : skill->name_});
  bool notice = false;
  // A skill whose target_ is -1 shows its effect on the user's own panel and, if it is an enchant,
  // is added to the field. It is announced even without a target, unless cardSelect_ is set.
  if (from && skill->target_ == -1) {
    if (const auto box = from->GetStatusBox()) box->Effect(StatusBox::EFFTYPE_SKILL, skill);
    if (skill->IsEnchant() && field_) field_->AddEnchant(user, skill->id_, item.get());
    notice = !skill->cardSelect_;
  }
  if (target) {
    for (const auto& unit : target->units_) {
      if (!unit || !unit->fighter_) continue;
      Fighter& fighter = *unit->fighter_;
      const auto rows = fighter.ExecuteSkill(from.get(), *skill, level, -1, false, item.get());
      // Null and empty results differ here: null passes over the unit silently, while an empty
      // array shows a miss on its panel.
      if (rows.IsNull()) continue;
      if (rows.Length() == 0) {
        MissAtPanel(*this, *unit);
        continue;
      }
      // Done before the field check below, so a unit that is not on the field still gets its dead
      // state.
      if (fighter.GetDurability() <= 0) fighter.ChangeState(Fighter::STATE_DEAD);
      if (!unit->IsExistField()) continue;
      const auto box = unit->GetStatusBox();
      if (box && skill->statusBoxType_ != -1) box->Effect(skill->statusBoxType_, skill, skill->statusBoxEffect_);
      std::vector<sys::Array<int32_t>> sorted;
      for (const auto& row : rows) {
        // The sort and the loops after it read element 0, so null and empty rows must be dropped
        // first.
        if (!row.IsNull() && row.Length() > 0) sorted.push_back(row);
      }
      // The stable sort keeps rows of the same command in the order the skill returned them, which
      // is also the order the enchants are added in.
      std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
      std::vector<sys::Array<int32_t>> enchants;
      bool arms = false;
      bool guns = false;
      for (const auto& row : sorted) {
        if (row[0] == SkillData::CMDID_ENCHANT) enchants.push_back(row);
        if (row[0] == SkillData::CMDID_ARMS_REPLENISH) arms = true;
        if (row[0] == SkillData::CMDID_GUNS_REPLENISH) guns = true;
      }
      // The replenish text replaces the "used" text. Guns win over arms when both occur, and with
      // several units the last one replenished gives the text.
      if (arms || guns) {
        text = GameText::ReplacePlain(
            GameText::LT(guns ? u"<co=0,112,192><0></co>の機銃を補充!!" : u"<co=0,112,192><0></co>の兵器を補充!!"),
            {AppData::Untagged(unit->GetNameP())});
      }
      for (const auto& row : enchants) {
        // An enchant row holds the skill id at 1, a value for AddEnchant at 2 and a percent for
        // the turns at 3. Short rows are accepted: a missing id becomes -1, a missing value 0, and
        // without a percent the turns stay unscaled.
        const int32_t skillId = row.Length() > 1 ? row[1] : -1;
        const int32_t aura = user ? user->GetUseAuraLevel(Character::USEAURA_BATTLE) : -1;
        const auto made = fighter.AddEnchant(user, skillId, row.Length() > 2 ? row[2] : 0, aura, item.get());
        if (made && row.Length() > 3 && made->turn_ != -1) {
          // The turns scaled by the row's percent, the fraction rounded up
          // with its own probability.
          const int64_t t = static_cast<int64_t>(made->turn_) * row[3];
          // With 3 turns and 50 percent, t is 150: a roll below 50 gives 250 / 100 = 2 turns, any
          // other roll 150 / 100 = 1. The 64-bit product keeps a large turn count from
          // overflowing.
          made->turn_ = static_cast<int32_t>(Util::Random(100) < t % 100 ? (t + 100) / 100 : t / 100);
        }
        const auto given = RecordAt(app.skillData_, skillId);
        if (!given) continue;
        if (given->enchantSeGive_ != -1) app.PlaySe(given->enchantSeGive_);
        if (box && given->enchantStatusBoxGive_ != -1) {
          box->Effect(given->enchantStatusBoxGive_, given, given->enchantEffectGive_);
        }
      }
    }
  }
  // Without a target, only a skill flagged above is announced; otherwise no step is queued.
  if (!target && !notice) return;
  AddScriptNotice(text, false, nullptr, kSeNotice);
  AddScriptCommandBox(CommandBox::MODE_COMMAND, 1, 1, 0);
}

// The result and its counters are set before ChangeState, so code run by the state change already
// sees them. Results other than the goal stop right after it.
void FieldForm::ChangeResult(int32_t result) {
  AppData& app = AppData::GetInstance();
  if (app.save_) {
    const int32_t outcome = result == RESULT_GOAL        ? kOutcomeGoal
                            : result == RESULT_TIMELIMIT ? kOutcomeTimeLimit
                                                         : kOutcomeOther;
    app.save_->ints[AppData::SAVEI_ADVENTURE_RESULT] = outcome;
  }
  // The map-event states still queued take effect now, once: the runner
  // goes on with the queue after this call, so they leave it.
  std::vector<std::shared_ptr<ScriptEntry>> states;
  // Collected into a second list first, because RemoveScriptEntry erases from script_ and would
  // upset this loop. The shared pointers also keep the entries alive once they have left the
  // queue.
  for (const auto& entry : script_) {
    if (entry && entry->script[0] == SCR_MAPEVENT_STATE) states.push_back(entry);
  }
  for (const auto& entry : states) {
    StepMapEventState(*entry);
    RemoveScriptEntry(*entry);
  }
  if (myGroup_ && field_) {
    // -1 records that the field had no area or no stage.
    const int32_t area = field_->area_ ? field_->area_->id_ : -1;
    const int32_t stage = field_->stage_ ? field_->stage_->id_ : -1;
    for (const auto& unit : myGroup_->unitList_) {
      const auto fighter = unit ? unit->fighter_ : nullptr;
      if (!fighter || !fighter->airplane_ || !fighter->IsShootDown()) continue;
      Airplane& plane = *fighter->airplane_;
      plane.state_ = Airplane::STATE_FALL;
      plane.fallField_ = area;
      plane.fallStage_ = stage;
      plane.fallTime_ = AppData::GetTimeMillis();
    }
  }
  result_ = result;
  resultFrame_ = 0;
  resultFireworks_.clear();
  ChangeState(STATE_RESULT);
  if (result != RESULT_GOAL || !field_) return;
  const auto quest = field_->quest_;
  if (quest && quest->data_ && !quest->data_->goalScript_.IsNull() && quest->data_->goalScript_.Length() > 0 &&
      field_->goal_) {
    // A goal script that throws is logged and dropped, so the creature unlocking below still takes
    // place.
    try {
      field_->goal_->ExecuteScript(quest->data_->goalScript_);
    } catch (const std::exception& e) {
      orvel::Log::Info(u"the quest's goal script failed", &e);
    }
  }
  // The index into this list is the creature id and the value its number of defeats.
  const auto& defeats = field_->creaturesDefeat_;
  for (size_t id = 0; id < defeats.size(); ++id) {
    if (defeats[id] < 1) continue;
    const auto creature = RecordAt(app.creatureData_, static_cast<int32_t>(id));
    if (creature && creature->Check(CreatureData::FLAG_RANDOM_QUEST)) creature->lockRandomAppear_ = false;
  }
}

}  // namespace game

// The action scene's telling commands: a skill's announcement and the
// action it records, an effect held until it signals, and the bad enchants
// that the hits left behind.

#include <array>
#include <vector>

#include "framework/runtime/lang/JString.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/SceneTelling.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Where a skill's effect is anchored on its unit.
constexpr int32_t kAnchorCentre = 34;
// The pauses of an announcement: a quick one before a skill that goes
// straight on, a longer one after any other.
constexpr int32_t kQuickWait = 5;
constexpr int32_t kAnnounceWait = 10;
// The pauses between the texts of two targets' enchants and after them.
constexpr int32_t kEnchantGap = 10;
constexpr int32_t kEnchantsDone = 40;
// An effect the screen shows outside the close-up scene draws on the map.
constexpr int32_t kMapEffectFlag = 4;

}  // namespace

// Returns true while the command must keep waiting. The countdown in wait starts once mark is set,
// so the two values have to survive between calls. With wait at 2 the marking call returns true
// with 1 left, the next returns true with 0, and the third returns false. A wait that is negative
// from the start holds nothing.
bool EffectHold(const Effect* effect, int32_t& wait, int32_t& mark) {
  AppData& app = AppData::GetInstance();
  if (wait >= 0 && mark == 0) {
    // A null effect counts as finished, so a command whose effect could not be created still runs
    // out instead of holding forever.
    if (!effect || !effect->alive_) {
      mark = 1;
    } else if (const auto evt = app.SearchEffectEvents(effect, EffectEvent::ID_UNLOCK)) {
      mark = 1;
      // The signal has done its work once mark is set, so it is taken out of the app's events.
      app.RemoveEffectEvents(evt);
    }
  }
  if (mark != 0) --wait;
  return wait >= 0;
}

// Returns a null string when nothing happened to the unit, which the caller takes as no message.
// Evasions are told only when no hit landed: one hit of 0 with two evasions gives the text for no
// damage, not the one for evading all.
sys::String PassiveMessageText(const std::shared_ptr<FieldUnit>& unit, int32_t damages, int32_t sum, int32_t evades) {
  const sys::String name = BattleForm::MessageName(unit, false);
  if (damages == 0) return evades > 0 ? BattleForm::MessageText(u"<0>は全て回避した", {name}) : sys::String();
  if (sum > 0) {
    return BattleForm::MessageText(u"<0>に <co=255,0,0><1></co>のダメージ", {name, orvel::JString::ValueOf(sum)});
  }
  return BattleForm::MessageText(u"<0>に損傷なし", {name});
}

bool BattleForm::ScriptPassiveMessage(ScriptObject& /*s*/) {
  if (!scriptLane_) return true;
  // The two lists run in step by index: entry i of the log belongs to unit i, and the shorter list
  // ends the walk.
  for (size_t i = 0; i < passiveUnit_.size() && i < passiveUnitLog_.size(); ++i) {
    const auto& unit = passiveUnit_[i];
    if (!unit || !unit->IsExistFront()) continue;
    int32_t damages = 0, sum = 0, evades = 0;
    for (const auto& record : passiveUnitLog_[i]) {
      // Records of another type, such as the crash that shootDown() logs, count for neither side.
      // Damages of 30 and 45 with one evasion give damages 2, sum 75 and evades 1, and so a
      // message of 75.
      if (record[PUNITLOG_TYPE] == PUNITLOGTYPE_DAMAGE) {
        ++damages;
        sum += record[PUNITLOG_VALUE];
      } else if (record[PUNITLOG_TYPE] == PUNITLOGTYPE_EVADE) {
        ++evades;
      }
    }
    const sys::String text = PassiveMessageText(unit, damages, sum, evades);
    if (!text.IsNull()) scriptLane_->push_back(ScriptObject::Message(text));
  }
  return true;
}

// Runs twice for one skill. The first run, at frame_ 0, pays the fuel and queues texts, sound and
// effect; the second, from the copy it queues behind them, records the action on the fighter.
bool BattleForm::ScriptSkill(ScriptObject& s) {
  const auto& unit = s.unit_;
  const auto& skill = s.objects_.skill;
  const auto& f = unit ? unit->fighter_ : nullptr;
  if (!f || !skill) return true;
  if (s.frame_ != 0) {
    const auto& bt = s.objects_.battleTarget;
    // A single target is passed on as the opponent; with several, or none, the record gets null.
    const auto& only = battleTarget_ && battleTarget_->units_.size() == 1 ? battleTarget_->units_.front() : nullptr;
    f->SetActionInfo(bt ? bt->parts_ : nullptr, bt ? bt->GetArmsCategory() : -1,
                     bt ? bt->GetCAction() : sys::Array<int32_t>(), skill,
                     f->GetUseAuraLevel(Character::USEAURA_BATTLE), only ? only->fighter_ : nullptr, -1,
                     SkillData::TIMING_OFFENSE);
    return true;
  }
  if (!scriptLane_) return true;
  ScriptLane& lane = *scriptLane_;
  const auto& item = s.objects_.item;
  const sys::String name = MasterName(item ? item->name_ : skill->name_);
  // The first fuel entry decides whether the skill costs fuel, while the amount comes from
  // GetFuelConsumeSkill(). It is paid in the announcing run, so the recording run does not charge
  // again.
  if (!skill->fuels_.IsNull() && skill->fuels_.Length() > 0 && skill->fuels_[0] >= 1) {
    f->SubStatus(Fighter::STATUS_FUEL, f->GetFuelConsumeSkill(*skill));
  }
  // A skill with this flag gets a sentence left open and its pause in front of the text, so that
  // the next step follows on directly; any other gets a closed sentence and the pause after it.
  const bool goesOn = skill->Check(SkillData::FLAG_USE_SKIP);
  const sys::String user = MessageName(unit, false);
  if (goesOn) {
    lane.push_back(ScriptObject::Wait(kQuickWait));
    lane.push_back(ScriptObject::Message(MessageText(u"<0>は<co=0,0,255><1></co>を使って、", {user, name})));
  } else {
    lane.push_back(ScriptObject::Message(MessageText(u"<0>は<co=0,0,255><1></co>を使った", {user, name})));
    lane.push_back(ScriptObject::Wait(kAnnounceWait));
  }
  const sys::String shortName = MessageName(unit, true);
  for (const auto& text : skill->textUse_) lane.push_back(ScriptObject::Message(MessageText(text, {shortName})));
  if (skill->seUser_ != -1) lane.push_back(ScriptObject::Se(unit, skill->seUser_));
  if (skill->effectUser_ != -1) {
    lane.push_back(ScriptObject::Effect(unit, 0, 0, 0, skill->effectUser_, kAnchorCentre, 0, 0, skill));
  } else if (!goesOn) {
    // The message wait is left out when a user effect was queued, or when the skill goes straight
    // on.
    lane.push_back(ScriptObject::MessageWait());
  }
  // Once more after what it queued, to record the action.
  s.frame_ = 1;
  // The copy is taken after frame_ became 1, which sends it into the recording branch. Copied
  // earlier it would announce the skill again and queue itself without end.
  ScriptObject again = s;
  lane.push_back(std::move(again));
  return true;
}

// Returns true when the command is finished. Of values_, 0 to 2 are offsets from the unit's
// position, 3 is the effect, 5 and 6 are the wait and mark of EffectHold(), and 7 is the flag;
// missing entries are filled with 0 so that these reads stay in range.
bool BattleForm::ScriptEffect(ScriptObject& s) {
  if (s.values_.size() < 8) s.values_.resize(8, 0);
  auto& v = s.values_;
  if (s.frame_ == 0) {
    const auto& unit = s.unit_;
    const auto at = GetEffectPosition(unit, false);
    // Without a position no effect is created and the command ends at once, with no hold.
    if (!at) return true;
    const auto body = unit ? GetRenderFighter(unit) : nullptr;
    const bool right = unit && unit->fighter_ && unit->fighter_->dir_ == Fighter::DIR_RIGHT;
    sys::Array<float> rotate(1);
    rotate[0] = right ? 90.0f : -90.0f;
    const int32_t flag = v[7] + (state_ != STATE_BATTLE ? kMapEffectFlag : 0);
    const auto effect = AppData::GetInstance().AddEffectObject(
        body ? body->GetViewport() : nullptr, body, v[3], static_cast<float>((*at)[0] + v[0]),
        static_cast<float>((*at)[1] + v[1]), static_cast<float>((*at)[2] + v[2]), (*at)[3], flag, rotate);
    // The skill's name marks the effect as the skill's own. FollowAura() compares it to hide that
    // skill's aura while the effect is alive.
    if (effect && s.objects_.skill) effect->arg_ = s.objects_.skill->name_;
    s.objects_.effect = effect;
  }
  // The wait and mark are passed by reference into values_, so the countdown carries over to the
  // next run of this command.
  return !EffectHold(s.objects_.effect.get(), v[5], v[6]);
}

// Turns the chances that Strike::strike() summed up per hit into at most one new enchant per
// target, then queues its texts, sound, panel effect and effect. It has to run after the hits.
bool BattleForm::ScriptAfterEnchant(ScriptObject& /*s*/) {
  if (!scriptLane_) return true;
  ScriptLane& lane = *scriptLane_;
  AppData& app = AppData::GetInstance();
  const auto& skills = app.skillData_;
  int32_t given = 0;
  for (const auto& target : actTarget_) {
    if (!target || !target->IsExistFront()) continue;
    const auto& f = target->fighter_;
    // No damaging hit was counted, so there is no chance to roll, and the average below would
    // divide by zero.
    if (f->badEnchantRatioNum_ == 0) continue;
    decltype(f->badEnchantRatio_) ratio{};
    for (size_t m = 0; m < ratio.size(); ++m) {
      const auto id = static_cast<int32_t>(m);
      const bool known = !skills.IsNull() && id < skills.Length() && skills[id];
      // The sum becomes a whole percentage averaged over the damaging hits: 20, 30 and 25 from
      // three hits give 75 / 3 = 25. The index is the skill's id as well, so ids without a skill
      // drop to 0.
      ratio[m] = known ? f->badEnchantRatio_[m] / f->badEnchantRatioNum_ : 0;
      if (ratio[m] >= 1 && !f->CheckEnchantPossible(id, nullptr)) ratio[m] = 0;
    }
    std::vector<int32_t> order;
    for (size_t m = 0; m < ratio.size(); ++m) order.push_back(static_cast<int32_t>(m));
    // Enchants are tried in random order without repeats, so that a low id gets no advantage from
    // standing first. The first roll that succeeds ends the target's turn.
    while (!order.empty()) {
      const auto at = static_cast<size_t>(Util::Random(static_cast<int32_t>(order.size())));
      const int32_t m = order[at];
      order.erase(order.begin() + static_cast<std::ptrdiff_t>(at));
      const int32_t r = ratio[static_cast<size_t>(m)];
      // A chance of 25 passes for rolls 0 to 24. A chance of 100 or more passes whatever the roll.
      if (r <= 0 || Util::Random(100) >= r) continue;
      if (given >= 1) lane.push_back(ScriptObject::MessageWait(kEnchantGap));
      if (!f->AddEnchant(f, m, 1, -1, nullptr)) break;
      const auto& skill = skills[m];
      const sys::String name = MessageName(target, true);
      const sys::String skillName = MasterName(skill->name_);
      for (const auto& text : skill->textEnchant_) {
        lane.push_back(ScriptObject::Message(MessageText(text, {name, skillName})));
      }
      if (skill->enchantSeGive_ != -1) lane.push_back(ScriptObject::Se(target, skill->enchantSeGive_));
      if (skill->enchantStatusBoxGive_ != -1) {
        lane.push_back(ScriptObject::StatusBox(target, skill->enchantStatusBoxGive_));
      }
      if (skill->enchantEffectGive_ != -1) {
        lane.push_back(
            ScriptObject::Effect(target, 0, 0, 0, skill->enchantEffectGive_, kAnchorCentre, -1, 0, skill));
      }
      ++given;
      break;
    }
  }
  if (given >= 1) lane.push_back(ScriptObject::MessageWait(kEnchantsDone));
  return true;
}

}  // namespace game

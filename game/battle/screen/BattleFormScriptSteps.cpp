// The flow script's commands: what one run of the head entry does, and
// whether it completes or stays for the next logic step.

#include <cmath>

#include "engine/sys/Exception.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/screen/SceneTelling.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// The int argument at slot i of an entry; unset slots are 0.
int32_t Arg(const BattleForm::ScriptEntry& entry, size_t i) { return i < entry.items.size() ? entry.items[i] : 0; }

// Steps the leaving unit slides and its token flies before it is gone.
constexpr int32_t kLeaveFrames = 15;
// Runs of a card thrown onto the field.
constexpr int32_t kThrowFrames = 8;
// Sound of an enemy turning to leave.
constexpr int32_t kSeLeave = 31;

}  // namespace

// Looks at the front slots of the groups, not at the rear. Turn end and crash wait ask it on each
// run and stay in the queue as long as it says yes.
bool BattleForm::CheckCrashUnit() const {
  for (const auto& group : groups_) {
    if (!group) continue;
    for (const auto& unit : group->units_) {
      if (unit && unit->fighter_ && unit->fighter_->state_ == Fighter::STATE_CRASH) return true;
    }
  }
  return false;
}

// LT gets the text with its <0> still in place. With the name filled in first, each name would
// make a different text to look up.
sys::String BattleForm::MessageText(const sys::String& text, std::initializer_list<sys::String> args) {
  return MyFormBase::ReplacePlain(MyFormBase::LT(text), args);
}

sys::String BattleForm::MasterName(const sys::String& name) { return orvel::Language::TranslateText(name, false); }

// A name from the player's group is returned as it was given, others go through MasterName.
// Without a unit or its fighter the result is a default String.
sys::String BattleForm::MessageName(const std::shared_ptr<FieldUnit>& unit, bool p) {
  if (!unit || !unit->fighter_) return sys::String();
  const sys::String name = p ? unit->GetNameP() : unit->GetName();
  return unit->GetGroupType() == FieldGroup::TYPE_MY ? name : MasterName(name);
}

// The choice rests on the unit's own type, not on its group's. A missing unit counts as the
// player's and gets the second text.
sys::String BattleForm::ShootDownMessage(const std::shared_ptr<FieldUnit>& unit, const sys::String& name) {
  const bool enemy = unit && unit->type_ == FieldUnit::TYPE_ENEMY;
  return MessageText(enemy ? u"<co=0,112,192><0></co>を撃破!!" : u"<co=0,112,192><0></co>は<co=255,0,0>墜落</co>した…",
                     {name});
}

// True means the head is done and the next entry may run within the same logic step; false keeps
// it for the next one. head refers into the queue, and queueing an entry can move the storage, so
// a case must read or copy what it needs before it calls anything that may queue.
bool BattleForm::runScript(int32_t command, int32_t c) {
  AppData& app = AppData::GetInstance();
  CommandBox& box = CommandBox::GetInstance();
  const ScriptEntry& head = script_.front();
  // The queue can be empty here, as the work done just before may have cleared it.
  const auto removeHead = [this] {
    if (!script_.empty()) script_.erase(script_.begin());
    return true;
  };
  switch (command) {
    case SCR_WAIT:
      // A wait of 3 stays for the runs 0, 1 and 2 and completes on run 3, three logic steps after
      // its first. A wait of 0 passes at once.
      if (c < Arg(head, 2)) return false;
      return removeHead();
    case SCR_MESSAGE:
      box.AddScriptMessage(head.refs.text, Arg(head, 2));
      return removeHead();
    case SCR_CLRMSG:
      box.AddScriptClearMessage();
      return removeHead();
    case SCR_MSGWAIT: {
      // A push right behind takes over the wait.
      if (script_.size() > 1 && script_[1].items[0] == SCR_MSGPUSH) return removeHead();
      const int32_t wait = Arg(head, 2);
      // The wait is handed to the box once, on the first run; later runs only look whether the box
      // has worked off its script. -1 selects the box's wait without a time.
      if (c == 0) {
        if (wait == -1) {
          box.AddScriptMessageWait();
        } else {
          box.AddScriptMessageWait(wait);
        }
      }
      if (!box.IsEmptyScript()) return false;
      return removeHead();
    }
    case SCR_MSGPUSH:
      if (c == 0) box.AddScriptMessagePush();
      if (!box.IsEmptyScript()) return false;
      return removeHead();
    case SCR_SE:
      app.PlaySe(Arg(head, 2));
      return removeHead();
    case SCR_NOTICE:
      // The first run shows the notice and always stays. The entry is over when noticeText_ has
      // become null again, so a notice queued with a null text ends on its second run.
      if (c == 0) {
        noticeFrame_ = 0;
        noticeText_ = head.refs.text;
        noticeWarn_ = Arg(head, 2) == 1;
        return false;
      }
      if (!noticeText_.IsNull()) return false;
      return removeHead();
    case SCR_COMMAND_BOX: {
      const int32_t mode = Arg(head, 2);
      const int32_t active = Arg(head, 3);
      const int32_t visible = Arg(head, 4);
      if (mode != -1) box.SetMode(mode, true);
      if (active != -1) box.active_ = active == 1;
      if (visible != -1) box.visible_ = visible == 1;
      return removeHead();
    }
    case SCR_FIGHTER_STATE: {
      const auto fighter = head.refs.fighter;
      const int32_t state = Arg(head, 2);
      // An entry queued without its fighter does nothing.
      if (!fighter) return removeHead();
      // Fighter and state were copied out first because a state change may queue entries of its
      // own and leave head dangling.
      fighter->ChangeState(state);
      if (state == Fighter::STATE_DEAD) {
        const auto unit = fighter->unit_.lock();
        // A fighter that no longer has a unit is treated as the player's, so its name is not
        // translated.
        const bool mine = !unit || unit->GetGroupType() == FieldGroup::TYPE_MY;
        const sys::String name = fighter->GetNameP();
        // The message and its wait go right behind this entry, ahead of everything queued earlier.
        // The shoot-down text is thus read to its end before the flow goes on.
        AddScriptMessage(ShootDownMessage(unit, mine ? name : MasterName(name)), 0);
        AddScriptMessageWait(-1);
      }
      return removeHead();
    }
    case SCR_ADD_ENCHANT: {
      // A copy of the refs keeps the fighter and the giver alive through the call, whatever
      // happens to the queue meanwhile.
      const ScriptRefs refs = head.refs;
      if (refs.fighter) refs.fighter->AddEnchant(refs.from, Arg(head, 2), Arg(head, 3), Arg(head, 4), nullptr);
      return removeHead();
    }
    case SCR_DEL_ENCHANT:
      if (head.refs.fighter) app.DelEnchant(*head.refs.fighter, Arg(head, 2));
      return removeHead();
    case SCR_EVENT: return runEvent(c);
    case SCR_TURNEND:
      // The turn does not end while a front unit is crashing; the entry asks again on each logic
      // step.
      if (CheckCrashUnit()) return false;
      TurnEnd();
      return removeHead();
    case SCR_TURNOBJ_WAIT:
      if (CheckTurnObjectUpdating()) return false;
      return removeHead();
    case SCR_FOCUS: return runFocus(c);
    case SCR_STATE:
      // The entries the state change queues land behind this one.
      ChangeState(Arg(head, 2));
      return removeHead();
    case SCR_TURNOBJ_SHOW:
      showTurnObjects_ = Arg(head, 2) == 1;
      return removeHead();
    case SCR_TURNOBJ_PAUSE:
      pauseTurnObjects_ = Arg(head, 2) == 1;
      return removeHead();
    case SCR_USE_CARD:
      box.CardUse(card_, false);
      card_ = nullptr;
      return removeHead();
    case SCR_SKILL: return runSkill();
    case SCR_EFFECT: return runEffect(c);
    case SCR_THROW_CARD: {
      if (card_) card_->visible_ = false;
      auto& items = script_.front().items;
      // The slots are written directly here, without the bounds check of Arg, so a short entry is
      // filled up with zeros first.
      if (items.size() < 8) items.resize(8, 0);
      items[2] = orvel::Graph::Easing(items[4], items[6], kThrowFrames, c, 0);
      items[3] = orvel::Graph::Easing(items[5], items[7], kThrowFrames, c, 60);
      // Runs 0 to 7 stay and run 8 completes, so the position is written nine times, the last with
      // c equal to the full length.
      if (c < kThrowFrames) return false;
      return removeHead();
    }
    case SCR_ENCHANT: return runEnchant();
    case SCR_LEAVE: return runLeave(c);
    case SCR_CHANGE_RESULT: {
      const int32_t result = Arg(head, 2);
      // -1 asks for the result to be worked out; any other value sets that result directly.
      if (result == -1) {
        CheckAndExecuteResult(true);
        return removeHead();
      }
      // The result empties the queue, this entry and all behind it.
      ChangeResult(result);
      // removeHead would be wrong here: the queue no longer starts with this entry, and it would
      // erase the first one queued by the change.
      return false;
    }
    case SCR_BATTLE_MODE: return runBattleMode(c);
    case SCR_PROCESS_BATTLE_SCRIPT:
      // The call comes before the test, so the entry makes one pass even when no script group is
      // waiting.
      Script();
      if (!scriptGroups_.empty()) return false;
      return removeHead();
    case SCR_CRASH_WAIT:
      if (CheckCrashUnit()) return false;
      return removeHead();
    case SCR_USE_AURA: {
      const auto& unit = head.refs.unit;
      if (unit && unit->fighter_ && unit->fighter_->pilot_) unit->fighter_->pilot_->UseAura(Character::USEAURA_BATTLE);
      return removeHead();
    }
    case SCR_ADD_AURAGAUGE: {
      const auto& unit = head.refs.unit;
      // Without a unit or fighter the pilot is null and the call is still made. A stored 150
      // becomes 1.5 again.
      const std::shared_ptr<Character> pilot = unit && unit->fighter_ ? unit->fighter_->pilot_ : nullptr;
      app.AddAuraGauge(pilot, static_cast<float>(Arg(head, 2)) / 100.0f);
      return removeHead();
    }
    case SCR_FUKIDASHI:
      if (const auto& unit = head.refs.unit) {
        const int32_t time = Arg(head, 3);
        // -1 leaves the time out of the call, so SetFukidashi uses its own.
        if (time == -1) {
          unit->SetFukidashi(Arg(head, 2));
        } else {
          unit->SetFukidashi(Arg(head, 2), time);
        }
      }
      return removeHead();
    case SCR_OPENSEED: return runOpenSeed(c);
    case SCR_WAIT_CMDBOX:
      if (box.GetFirstScriptId() != -1) return false;
      return removeHead();
    case SCR_STATUS_BOX: {
      const auto panel = head.refs.unit ? head.refs.unit->GetStatusBox() : nullptr;
      if (panel) panel->Effect(Arg(head, 2), nullptr);
      return removeHead();
    }
    case SCR_PARALLEL_SCRIPT: return runParallel();
    default:
      // An unknown command fails loudly instead of holding up the queue unnoticed. The entry is
      // not removed by the throw.
      throw sys::NotSupportedException(orvel::String(u"battle script command ") + orvel::JString::ValueOf(command));
  }
}

// The effect is made on the first run only and remembered in the entry; each run, the first
// included, then asks EffectHold whether to stay.
bool BattleForm::runEffect(int32_t c) {
  AppData& app = AppData::GetInstance();
  if (c == 0) {
    const auto unit = script_.front().refs.unit;
    const bool statusBox = Arg(script_.front(), 9) == 1;
    const auto p = GetEffectPosition(unit, statusBox);
    // Without a position there is nowhere to show the effect, so the entry goes at once and the
    // flow does not wait.
    if (!p) {
      script_.erase(script_.begin());
      return true;
    }
    const bool enemy = unit && unit->GetGroupType() == FieldGroup::TYPE_ENEMY;
    // Outside the battle state an enemy is shown by its token, so the effect is tied to that. In
    // the battle state, and for units not in the enemy group, it is tied to the fighter.
    const auto body = unit ? (state_ == STATE_BATTLE || !enemy ? unit->fighter_ : unit->token_) : nullptr;
    sys::Array<float> rotate(1);
    rotate[0] = enemy ? -90.0f : 90.0f;
    const auto effect = app.AddEffectObject(
        GetEffectView(unit, statusBox), body, Arg(script_.front(), 5), static_cast<float>((*p)[0] + Arg(script_.front(), 2)),
        static_cast<float>((*p)[1] + Arg(script_.front(), 3)), static_cast<float>((*p)[2] + Arg(script_.front(), 4)),
        (*p)[3], 4, rotate);
    if (effect) effect->arg_ = script_.front().refs.text;
    // Kept in the entry because later runs skip the creation and must find this same effect.
    script_.front().refs.effect = effect;
  }
  ScriptEntry& entry = script_.front();
  // EffectHold is given slots 7 and 8 by direct index, so they have to exist.
  if (entry.items.size() < 10) entry.items.resize(10, 0);
  auto& items = entry.items;
  if (EffectHold(entry.refs.effect.get(), items[7], items[8])) return false;
  script_.erase(script_.begin());
  return true;
}

// Works on activeUnit_, not on refs of the entry. Runs 0 to 14 stay and run 15 completes; without
// an active unit the entry still waits that long and then goes.
bool BattleForm::runLeave(int32_t c) {
  // The local pointer keeps the unit alive when RemoveUnit takes it out of its group below.
  const auto unit = activeUnit_;
  const auto fighter = unit ? unit->fighter_ : nullptr;
  if (unit && fighter) {
    if (unit->GetGroupType() == FieldGroup::TYPE_MY) {
      fighter->speed_ = static_cast<float>(orvel::Graph::Easing(-1, -10, 5, c, -80));
    } else {
      const auto& token = unit->token_;
      if (c == 0) {
        if (token) token->SetDirection(Fighter::DIR_RIGHT);
        AppData::GetInstance().PlaySe(kSeLeave);
      }
      // From run 2 to run 15 the token's frame goes up by 2 each time, 28 in all.
      if (c >= 2 && token) token->frame_ += 2;
    }
  }
  if (c < kLeaveFrames) return false;
  // The state changes while the unit is still in its group. Only units outside the player's group
  // are then removed from it; the player's own keeps its slot.
  if (fighter) fighter->ChangeState(Fighter::STATE_LEAVE);
  if (unit && unit->GetGroupType() != FieldGroup::TYPE_MY) {
    if (const auto group = unit->group_.lock()) group->RemoveUnit(unit);
  }
  script_.erase(script_.begin());
  return true;
}

// Type 0 picks the script before the battle, any other type the one for its outcome, where every
// result but a win takes the lose script. A quest goes before an event, even if the quest has no
// data. An empty script is returned as the same default Script as a missing one, so the caller
// needs one test.
sys::Array<sys::Array<int32_t>> BattleForm::GetBattleEventScript(int32_t type) const {
  using Script = sys::Array<sys::Array<int32_t>>;
  const auto enemies = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  if (!enemies) return Script();
  const bool won = battleResult_ == BATTLERESULT_WIN;
  Script script;
  if (const auto& quest = enemies->battleScriptQuest_) {
    if (const auto& data = quest->data_) {
      script = type == 0 ? data->bossScript_ : won ? data->bossWinScript_ : data->bossLoseScript_;
    }
  } else if (const auto& event = enemies->battleScriptEvent_) {
    script = type == 0 ? event->battleScript_ : won ? event->winScript_ : event->loseScript_;
  }
  return script.IsNull() || script.Length() == 0 ? Script() : script;
}

// With a script the entry takes two runs: the first starts it and stays, the second removes the
// entry. What is queued behind therefore starts no earlier than the next logic step. Without a
// script the entry goes on its first run.
bool BattleForm::runEvent(int32_t c) {
  if (c > 0) {
    script_.erase(script_.begin());
    return true;
  }
  const auto script = GetBattleEventScript(Arg(script_.front(), 2));
  if (script.IsNull()) {
    script_.erase(script_.begin());
    return true;
  }
  AppData& app = AppData::GetInstance();
  const auto enemies = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  const auto main = enemies ? enemies->GetMainUnit() : nullptr;
  sys::String args;
  if (main && main->fighter_) {
    const auto& creature = main->fighter_->creature_;
    // The creature is stored as its id plus 10000, so id 25 is saved as 10025. Without a save or a
    // creature the slot keeps its old value.
    if (app.save_ && creature) app.save_->ints[AppData::SAVEI_TALK_CHARA] = creature->id_ + 10000;
    args = main->fighter_->GetNameLong();
  }
  try {
    app.ExecuteScript(script, false, args, sys::Array<int32_t>(), 0);
  } catch (const std::exception&) {
    // A broken battle script costs the battle nothing: the step still
    // waits its run.
  }
  return false;
}

}  // namespace game

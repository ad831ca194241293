// The battle's flow script: placing entries, the builders, the queue
// operations and the executor that runs the head once per logic step.

#include <algorithm>
#include <utility>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/runtime/lang/JString.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/model/Fighter.h"

namespace game {

// Holds the battle's queue of script entries and runs it. An entry is a list of ints, the command
// first, its run counter second and the arguments behind, with the objects it needs carried in
// refs. The builders all end in AddScript, which picks the place of a new entry from the insertion
// index and the state of any parallel group. ExecFieldScript hands the head to runScript until an
// entry asks to stay or the queue is empty. runParallel puts each branch of a group into script_
// in turn and calls the same executor, so a command works alike inside and outside a branch.
void BattleForm::AddScript(std::vector<int32_t> script, ScriptRefs arg) {
  if (script.size() < 2) throw sys::ArgumentException(u"a battle script entry needs its command and run counter");
  ScriptEntry entry{std::move(script), std::move(arg)};
  // The message waits of the sub-queues of a running group collect behind
  // the group's entry, one per logic step, so no branch waits on its own.
  if (parallelScriptExecute_ && parallelScriptExecuteArgument_ && entry.items[0] == SCR_MSGWAIT) {
    // run.queue points at a local of runParallel, so it may be used only while
    // parallelScriptExecuteArgument_ is set by that call. Slot 0 of the outer queue is the group's
    // own entry and the index starts at 1 on each run: with [group, X] the first wait gives
    // [group, wait, X] and index 2.
    ParallelRun& run = *parallelScriptExecuteArgument_;
    ScriptQueue& outer = *run.queue;
    const auto at = static_cast<size_t>(std::clamp<int32_t>(run.index, 0, static_cast<int32_t>(outer.size())));
    // A wait already standing in the slot serves for the new one, which is dropped. This is how a
    // wait left by an earlier logic step absorbs one queued now.
    if (at < outer.size() && outer[at].items[0] == SCR_MSGWAIT) return;
    outer.insert(outer.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    run.index = static_cast<int32_t>(at) + 1;
    return;
  }
  // An open group is asked before the insertion index, so while one is open a running step's
  // additions also go to its last branch.
  if (parallelScriptGroup_) {
    // A group opened without a branch takes its first one here.
    if (parallelScriptGroup_->queues.empty()) parallelScriptGroup_->queues.emplace_back();
    parallelScriptGroup_->queues.back().push_back(std::move(entry));
    return;
  }
  // -1 means that no entry is running, so additions keep their call order at the end.
  if (insertScriptIndex_ == -1) {
    script_.push_back(std::move(entry));
    return;
  }
  // While an entry runs, additions go right behind it: A running in [A, B] and queueing X and Y
  // gives [A, X, Y, B]. A step must therefore queue before it erases its own entry; after the
  // erase slot 1 lies behind B. The clamp covers a queue the step has shortened meanwhile.
  insertScriptIndex_ = std::clamp<int32_t>(insertScriptIndex_, 0, static_cast<int32_t>(script_.size()));
  script_.insert(script_.begin() + insertScriptIndex_, std::move(entry));
  // Moving on by one keeps several additions of one step in call order; without it Y would land in
  // front of X.
  ++insertScriptIndex_;
}

// Returns a copy of the head's ints, so changing the result does not touch the queue. The run
// counter in slot 1 comes with it.
std::optional<std::vector<int32_t>> BattleForm::GetFirstScript() const {
  if (script_.empty()) return std::nullopt;
  return script_.front().items;
}

// During a run the index drops from 1 to 0, as no running entry is left to stand behind. Outside a
// run it stays -1, so the next entry is appended.
void BattleForm::ClearScript() {
  script_.clear();
  if (insertScriptIndex_ != -1) insertScriptIndex_ = 0;
}

// Removes each entry of the command, the head included. Going from back to front keeps the
// positions still to be visited unmoved by an erase. Entries inside the branches of a queued group
// are not searched.
void BattleForm::RemoveScript(int32_t scrId) {
  for (auto i = static_cast<std::ptrdiff_t>(script_.size()) - 1; i >= 0; --i) {
    if (script_[static_cast<size_t>(i)].items[0] == scrId) script_.erase(script_.begin() + i);
  }
}

std::shared_ptr<BattleForm::ParallelGroup> BattleForm::BeginParallelScript() {
  auto group = std::make_shared<ParallelGroup>();
  ScriptRefs refs;
  refs.group = group;
  AddScript({SCR_PARALLEL_SCRIPT, 0}, std::move(refs));
  // Set only after the group's entry is queued; the other way round AddScript would put the entry
  // into its own group. The entry and this member share one group, so branches filled from now on
  // are seen when the entry runs. If another group was open, the new entry has gone into that
  // group's last branch.
  parallelScriptGroup_ = group;
  return group;
}

// Starts the next branch: begin, add A, push, add B gives the branches [A] and [B], which advance
// side by side. Without an open group the call does nothing, and a branch left empty is dropped on
// the group's first run.
void BattleForm::PushParallelScript() {
  if (parallelScriptGroup_) parallelScriptGroup_->queues.emplace_back();
}

// --- builders ---

namespace {

// The refs share ownership of the unit, so one that leaves its group while the entry is queued
// stays valid until the entry is gone.
BattleForm::ScriptRefs UnitRefs(const std::shared_ptr<FieldUnit>& unit) {
  BattleForm::ScriptRefs refs;
  refs.unit = unit;
  return refs;
}

BattleForm::ScriptRefs TextRefs(const sys::String& text) {
  BattleForm::ScriptRefs refs;
  refs.text = text;
  return refs;
}

}  // namespace

void BattleForm::AddScriptWait(int32_t wait) { AddScript({SCR_WAIT, 0, wait}); }

void BattleForm::AddScriptMessage(const sys::String& text, int32_t anchor) {
  AddScript({SCR_MESSAGE, 0, anchor}, TextRefs(text));
}

void BattleForm::AddScriptClearMessage() { AddScript({SCR_CLRMSG, 0}); }

void BattleForm::AddScriptMessageWait(int32_t wait) { AddScript({SCR_MSGWAIT, 0, wait}); }

void BattleForm::AddScriptMessagePush() { AddScript({SCR_MSGPUSH, 0}); }

void BattleForm::AddScriptSe(int32_t se) { AddScript({SCR_SE, 0, se}); }

void BattleForm::AddScriptNotice(const sys::String& text, bool warn) {
  AddScript({SCR_NOTICE, 0, warn ? 1 : 0}, TextRefs(text));
}

// For each of the three values -1 leaves the box's setting as it is. For active and visible, 1
// switches on and any other number off.
void BattleForm::AddScriptCommandBox(int32_t mode, int32_t active, int32_t visible) {
  AddScript({SCR_COMMAND_BOX, 0, mode, active, visible});
}

void BattleForm::AddScriptFighterState(const std::shared_ptr<Fighter>& fighter, int32_t state) {
  ScriptRefs refs;
  refs.fighter = fighter;
  AddScript({SCR_FIGHTER_STATE, 0, state}, std::move(refs));
}

void BattleForm::AddScriptEvent(int32_t type) { AddScript({SCR_EVENT, 0, type}); }

void BattleForm::AddScriptTurnEnd() { AddScript({SCR_TURNEND, 0}); }

void BattleForm::AddScriptTurnObjectWait() { AddScript({SCR_TURNOBJ_WAIT, 0}); }

void BattleForm::AddScriptFocus(int32_t skip) { AddScript({SCR_FOCUS, 0, 0, 0, 0, skip}); }

void BattleForm::AddScriptState(int32_t state) { AddScript({SCR_STATE, 0, state}); }

void BattleForm::AddScriptTurnObjectShow(bool show) { AddScript({SCR_TURNOBJ_SHOW, 0, show ? 1 : 0}); }

void BattleForm::AddScriptTurnObjectPause(bool pause) { AddScript({SCR_TURNOBJ_PAUSE, 0, pause ? 1 : 0}); }

void BattleForm::AddScriptCardUse() { AddScript({SCR_USE_CARD, 0}); }

void BattleForm::AddScriptSkill(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<SkillData>& skill,
                                const std::shared_ptr<Parts>& parts, const std::shared_ptr<FieldUnit>& target,
                                bool enchant, bool sing, int32_t skillLevel, int32_t useAuraLevel, int32_t iq,
                                bool multi, const std::shared_ptr<ItemData>& item) {
  ScriptRefs refs;
  refs.unit = from;
  refs.skill = skill;
  refs.parts = parts;
  refs.target = target;
  refs.item = item;
  AddScript({SCR_SKILL, 0, enchant ? 1 : 0, sing ? 1 : 0, skillLevel, 0, useAuraLevel, iq, multi ? 1 : 0},
            std::move(refs));
}

void BattleForm::AddScriptSkill(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<SkillData>& skill,
                                const std::shared_ptr<Parts>& parts, const std::shared_ptr<FieldUnit>& target,
                                bool enchant, bool sing, int32_t skillLevel, int32_t useAuraLevel, bool multi,
                                const std::shared_ptr<ItemData>& item) {
  // The IQ is read when the skill is queued, so a change before the entry runs does not reach it.
  // Without a unit or a fighter it counts as 0.
  const int32_t iq = from && from->fighter_ ? from->fighter_->GetStatus(Fighter::STATUS_IQ) : 0;
  AddScriptSkill(from, skill, parts, target, enchant, sing, skillLevel, useAuraLevel, iq, multi, item);
}

// runEffect reads these slots by position: the offsets in 2 to 4, the effect in 5, the wait in 7.
// Slot 8 starts at 0 and is handed to EffectHold with the wait; slot 9 is 0 to place the effect
// for the field and 1 for the status box.
void BattleForm::AddScriptEffect(const std::shared_ptr<FieldUnit>& unit, int32_t ofsX, int32_t ofsY, int32_t ofsH,
                                 int32_t effectId, int32_t anchor, int32_t wait, const sys::String& arg) {
  ScriptRefs refs = UnitRefs(unit);
  refs.text = arg;
  AddScript({SCR_EFFECT, 0, ofsX, ofsY, ofsH, effectId, anchor, wait, 0, 0}, std::move(refs));
}

void BattleForm::AddScriptEffectSb(const std::shared_ptr<FieldUnit>& unit, int32_t ofsX, int32_t ofsY, int32_t ofsH,
                                   int32_t effectId, int32_t anchor, int32_t wait, const sys::String& arg) {
  ScriptRefs refs = UnitRefs(unit);
  refs.text = arg;
  AddScript({SCR_EFFECT, 0, ofsX, ofsY, ofsH, effectId, anchor, wait, 0, 1}, std::move(refs));
}

// The start point is stored twice. Slots 2 and 3 are the card's current position, rewritten on
// each run; slots 4 and 5 keep the start the easing needs, and 6 and 7 the goal.
void BattleForm::AddScriptThrowCard(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  AddScript({SCR_THROW_CARD, 0, fromX, fromY, fromX, fromY, toX, toY});
}

void BattleForm::AddScriptEnchant(const std::shared_ptr<FieldUnit>& unit,
                                  const std::shared_ptr<FighterEnchant>& enchant) {
  ScriptRefs refs = UnitRefs(unit);
  refs.enchant = enchant;
  AddScript({SCR_ENCHANT, 0}, std::move(refs));
}

void BattleForm::AddScriptLeave() { AddScript({SCR_LEAVE, 0, 0, 0, 0}); }

void BattleForm::AddScriptChangeResult(int32_t result) { AddScript({SCR_CHANGE_RESULT, 0, result}); }

void BattleForm::AddScriptBattleMode(const std::shared_ptr<FieldUnit>& unit,
                                     const std::shared_ptr<BattleTarget>& target, const std::shared_ptr<Card>& card) {
  // A skill's attack is marked, and so is a map creature's group attack or
  // its leader's attack; a marked attack on others shows the lock-on, and
  // only an unmarked one plays in the short form.
  bool other = false;
  bool marked = target && target->IsSkill();
  if (target) {
    // One target other than the acting unit is enough. A target list that is empty or holds just
    // the unit itself leaves this false.
    for (const auto& u : target->units_) other = other || u != unit;
    const auto group = unit ? unit->group_.lock() : nullptr;
    // A group is found only through the unit, so a non-null group also proves the unit non-null
    // for the dereferences that follow.
    const bool mapCreature = group && group->type_ == FieldGroup::TYPE_ENEMY && group->chip_ && unit->fighter_ &&
                             unit->fighter_->creature_;
    if (mapCreature && (target->units_.size() > 1 || unit->IsLeader())) marked = true;
  }
  ScriptRefs refs = UnitRefs(unit);
  refs.battleTarget = target;
  refs.card = card;
  // Slot 2 is the lock-on and slot 3 the short form. A skill on another unit gives 1 and 0, a
  // skill on the unit itself 0 and 0, and an unmarked attack 0 and 1, as does a missing target.
  AddScript({SCR_BATTLE_MODE, 0, marked && other ? 1 : 0, marked ? 0 : 1, 0}, std::move(refs));
}

void BattleForm::AddScriptProcessBattleScript() { AddScript({SCR_PROCESS_BATTLE_SCRIPT, 0}); }

void BattleForm::AddScriptCrashWait() { AddScript({SCR_CRASH_WAIT, 0}); }

void BattleForm::AddScriptUseAura(const std::shared_ptr<FieldUnit>& unit) {
  AddScript({SCR_USE_AURA, 0}, UnitRefs(unit));
}

void BattleForm::AddScriptAddAuraGauge(const std::shared_ptr<FieldUnit>& unit, float v) {
  // Entries hold ints only, so the amount travels in hundredths: 1.5 is stored as 150 and divided
  // again when the entry runs. Anything finer than a hundredth is lost.
  AddScript({SCR_ADD_AURAGAUGE, 0, sys::ToInt(v * 100)}, UnitRefs(unit));
}

void BattleForm::AddScriptFukidashi(const std::shared_ptr<FieldUnit>& unit, int32_t fukidashiId, int32_t time) {
  AddScript({SCR_FUKIDASHI, 0, fukidashiId, time}, UnitRefs(unit));
}

void BattleForm::AddScriptOpenSeed(const std::shared_ptr<FieldUnit>& unit) {
  AddScript({SCR_OPENSEED, 0, -1}, UnitRefs(unit));
}

void BattleForm::AddScriptWaitCommandBox() { AddScript({SCR_WAIT_CMDBOX, 0}); }

void BattleForm::AddScriptStatusBox(const std::shared_ptr<FieldUnit>& unit, int32_t type) {
  AddScript({SCR_STATUS_BOX, 0, type}, UnitRefs(unit));
}

// --- the executor ---

void BattleForm::ExecFieldScript() {
  // Entries that complete at once all run within the same logic step; the first one that stays
  // ends the step.
  while (!script_.empty()) {
    // Set anew for each entry, since the guard puts it back to -1 at the end of every round.
    insertScriptIndex_ = 1;
    // Every run, ended or failed, leaves additions to the end again.
    const sys::ScopeGuard reset([this] { insertScriptIndex_ = -1; });
    auto& items = script_.front().items;
    const int32_t command = items[0];
    // The counter goes up before the run because the step may erase the entry, after which the
    // reference is dead. The step gets the number of earlier runs, 0 on its first, and both values
    // are copies for the same reason.
    const int32_t c = items[1]++;
    if (!runScript(command, c)) return;
  }
}

bool BattleForm::runParallel() {
  // An own pointer keeps the group alive while the queue that holds its entry is moved away.
  const std::shared_ptr<ParallelGroup> group = script_.front().refs.group;
  if (group) {
    ScriptQueue outer = std::move(script_);
    script_.clear();
    const int32_t savedIndex = insertScriptIndex_;
    const bool savedExecute = parallelScriptExecute_;
    const std::optional<ParallelRun> savedArgument = parallelScriptExecuteArgument_;
    size_t i = 0;
    bool inBranch = false;
    // Restored however the branches end, so a failing branch leaves the
    // battle's own queue in place (and an enclosing group's run as it was).
    const sys::ScopeGuard restore([&] {
      // inBranch is still true only if the executor threw. The rest of the branch then goes back
      // into its slot, so the entries not yet run are kept.
      if (inBranch && i < group->queues.size()) group->queues[i] = std::move(script_);
      script_ = std::move(outer);
      insertScriptIndex_ = savedIndex;
      parallelScriptExecute_ = savedExecute;
      parallelScriptExecuteArgument_ = savedArgument;
    });
    parallelScriptExecute_ = true;
    parallelScriptExecuteArgument_ = ParallelRun{&outer, 1};
    // The size is read on each round, so a branch added to this group during the run gets its turn
    // as well.
    while (i < group->queues.size()) {
      // With the branch in script_, a command finds its own entry at the front and its additions
      // land in the branch, apart from the message waits, which go to the outer queue.
      script_ = std::move(group->queues[i]);
      inBranch = true;
      ExecFieldScript();
      inBranch = false;
      group->queues[i] = std::move(script_);
      // A container that was moved from has no promised content, so it is emptied explicitly.
      script_.clear();
      if (group->queues[i].empty()) {
        // The next branch slides into the freed slot, so i stays: when the second of three ends,
        // the third runs next at index 1.
        group->queues.erase(group->queues.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
  // The guard has already put the outer queue back, so the front is the group's entry again. It
  // stays until its last branch is empty; only then do the message waits gathered behind it begin.
  if (group && !group->queues.empty()) return false;
  if (!script_.empty()) script_.erase(script_.begin());
  return true;
}

}  // namespace game

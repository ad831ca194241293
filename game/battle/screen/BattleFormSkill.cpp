// The skill step: a skill's announcement, or its resolution on one target
// in three phases (the target's sound and effect; the outcome with its
// messages, popups and shoot-down; the enchants it gives, one at a time).
// Every step it queues goes in front of it, in the order queued.

#include <algorithm>
#include <cstdlib>

#include "framework/runtime/lang/JString.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// The slots of a skill entry.
constexpr size_t kEnchant = 2;
constexpr size_t kSing = 3;
// A level of -1 here makes runSkill look the level up from the user's pilot.
constexpr size_t kSkillLevel = 4;
// Phase 0 is the target's sound and effect, 1 the outcome and 2 the enchants. The value lives in
// the script entry, so a skill can resume on a later run.
constexpr size_t kPhase = 5;
constexpr size_t kUseAuraLevel = 6;
constexpr size_t kIq = 7;
constexpr size_t kMulti = 8;
// This has to stay one above the last slot, because runSkill pads shorter entries to this length.
constexpr size_t kSkillSlots = 9;
constexpr int32_t kAnchorCentre = 34;
// How long a damaged body flashes black.
constexpr int32_t kHitFlashFrames = 5;

sys::String Number(int32_t value) { return orvel::JString::ValueOf(value); }

}  // namespace

size_t BattleForm::skillEntryIndex() const {
  // The steps queued in front of the skill entry push it back by as many.
  const auto at = static_cast<size_t>(std::max(insertScriptIndex_, 0));
  // The insert index is tried first, since it normally points right at the entry; the search
  // covers the case where it does not. With no skill entry the script's size comes back, so a
  // caller has to check it or be sure that the entry exists.
  if (at < script_.size() && script_[at].items[0] == SCR_SKILL) return at;
  for (size_t i = 0; i < script_.size(); ++i) {
    if (script_[i].items[0] == SCR_SKILL) return i;
  }
  return script_.size();
}

bool BattleForm::removeSkillEntry() {
  const size_t at = skillEntryIndex();
  // The entry is found anew because queued steps have moved it. If it is already gone nothing is
  // erased, and the result is true either way so that callers can return it directly.
  if (at < script_.size()) script_.erase(script_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

void BattleForm::addSkillEffect(const std::shared_ptr<FieldUnit>& target, int32_t effectId, bool multi,
                                const sys::String& arg) {
  // Both calls take the same arguments; the flag just selects the variant for skills with several
  // targets.
  if (multi) {
    AddScriptEffectSb(target, 0, 0, 0, effectId, kAnchorCentre, 0, arg);
  } else {
    AddScriptEffect(target, 0, 0, 0, effectId, kAnchorCentre, 0, arg);
  }
}

bool BattleForm::runSkill() {
  // Starting from index 0 puts the queued steps ahead of the skill entry, so they play before it
  // runs again.
  insertScriptIndex_ = 0;
  // Copies: the entry moves as steps go in front of it.
  std::vector<int32_t> items = script_.front().items;
  // Missing slots read as zero, which means phase 0, a single target and no enchant turn.
  if (items.size() < kSkillSlots) items.resize(kSkillSlots, 0);
  // The references below bind to this copy, so they stay valid while steps are inserted into the
  // script or the entry is erased.
  const ScriptRefs refs = script_.front().refs;
  const auto& from = refs.unit;
  const auto& skill = refs.skill;
  const auto& target = refs.target;
  const auto& item = refs.item;
  if (!skill) return removeSkillEntry();
  int32_t level = items[kSkillLevel];
  if (level == -1) {
    const auto pilot = from && from->fighter_ ? from->fighter_->pilot_ : nullptr;
    // A user without a pilot casts at level 1.
    level = pilot ? pilot->skillLevel_[skill->id_] : 1;
  }
  // When an item triggers the skill, the messages show the item's name.
  const sys::String shownName = MasterName(item ? item->name_ : skill->name_);

  if (items[kSing] == 1) {
    if (from && from->fighter_) {
      // Fuel is spent with the announcement and not in the resolution, so resolving on several
      // targets does not charge it again.
      if (!skill->fuels_.IsNull() && skill->fuels_.Length() > 0 && skill->fuels_[0] >= 1) {
        from->fighter_->SubStatus(Fighter::STATUS_FUEL, from->fighter_->GetFuelConsumeSkill(*skill));
      }
      AddScriptMessage(MessageText(u"<0>は<co=0,0,255><1></co>を使った", {MessageName(from, false), shownName}), 0);
      // The use texts name the user; a card's skill has none.
      const sys::String user = MessageName(from, true);
      for (const auto& text : skill->textUse_) AddScriptMessage(MessageText(text, {user}), 0);
    }
    if (skill->seUser_ != -1) AddScriptSe(skill->seUser_);
    // The user's effect stands in for the message wait, which is queued just for skills without
    // one.
    if (skill->effectUser_ != -1) {
      AddScriptEffect(from, 0, 0, 0, skill->effectUser_, kAnchorCentre, 0, skill->name_);
    } else {
      AddScriptMessageWait(-1);
    }
    return removeSkillEntry();
  }

  // The rest needs a body to act on, so an entry whose target has no fighter is dropped without a
  // message.
  if (!target || !target->fighter_) return removeSkillEntry();
  const bool multi = items[kMulti] == 1;
  const bool enchantTurn = items[kEnchant] == 1;
  if (items[kPhase] == 0) {
    bool effect = false;
    // An enchant taking its turn has its own texts, sound, status box and effect, in place of the
    // skill's target sound and effect.
    if (enchantTurn) {
      const sys::String name = MessageName(target, true);
      for (const auto& text : skill->textEnchantPotence_) AddScriptMessage(MessageText(text, {name, shownName}), 0);
      if (skill->enchantSeApply_ != -1) AddScriptSe(skill->enchantSeApply_);
      if (skill->enchantStatusBoxApply_ != -1) AddScriptStatusBox(target, skill->enchantStatusBoxApply_);
      if (skill->enchantEffectApply_ != -1) {
        addSkillEffect(target, skill->enchantEffectApply_, multi, skill->name_);
        effect = true;
      }
    } else {
      if (skill->seTarget_ != -1) AddScriptSe(skill->seTarget_);
      if (skill->effectTarget_ != -1) {
        addSkillEffect(target, skill->effectTarget_, multi, skill->name_);
        effect = true;
      }
    }
    // The phase is written to the entry in the script, not to the local copy, because the next run
    // reads it from there.
    script_[skillEntryIndex()].items[kPhase] = 1;
    // The effect plays first; the outcome follows once it signals.
    if (effect) return true;
  }
  // The copy still holds 0 when no effect was queued and 1 on the run after an effect, so both
  // cases resolve here. At phase 2 the skill has already been executed and control goes straight
  // to the enchants.
  if (items[kPhase] <= 1 && resolveSkill(items, refs, level, shownName)) return true;
  return giveSkillEnchants(refs);
}

bool BattleForm::resolveSkill(const std::vector<int32_t>& items, const ScriptRefs& refs, int32_t level,
                              const sys::String& shownName) {
  AppData& app = AppData::GetInstance();
  const auto& from = refs.unit;
  const auto& skill = refs.skill;
  const auto& target = refs.target;
  Fighter& fighter = *target->fighter_;
  // The phase moves on before the skill is executed, so a later run of this entry cannot apply it
  // a second time.
  script_[skillEntryIndex()].items[kPhase] = 2;
  const auto p = GetEffectPosition(target, false);
  const bool enemy = target->GetGroupType() == FieldGroup::TYPE_ENEMY;
  // Outside the battle scene an enemy is represented by its token, so the flash and shake have to
  // go to that instead of the fighter.
  const auto shown = state_ == STATE_BATTLE || !enemy ? target->fighter_ : target->token_;
  const auto rows = fighter.ExecuteSkill(from.get(), items[kIq], *skill, level, items[kUseAuraLevel],
                                         items[kEnchant] == 1, refs.item.get());
  // A null result ends the step silently, while an empty one below tells the player that the skill
  // had no effect.
  if (rows.IsNull()) {
    removeSkillEntry();
    return true;
  }
  const auto view = GetEffectView(target);
  const sys::String name = MessageName(target, true);
  if (rows.Length() == 0) {
    AddScriptMessage(MessageText(u"<co=0,112,192><0></co>には効果が無かった", {name}), 0);
    if (p) app.AddEffectMiss2(view, nullptr, (*p)[0], (*p)[1], (*p)[2], (*p)[3]);
    AddScriptMessageWait(-1);
    removeSkillEntry();
    return true;
  }
  if (skill->statusBoxType_ != -1) {
    if (const auto panel = target->GetStatusBox()) {
      panel->Effect(skill->statusBoxType_, skill, skill->statusBoxEffect_);
    }
  }
  std::vector<sys::Array<int32_t>> sorted;
  for (const auto& row : rows) {
    if (!row.IsNull() && row.Length() > 0) sorted.push_back(row);
  }
  // Rows are handled in order of command id, and the stable sort keeps rows with the same id in
  // the order the skill gave them.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
  const auto value = [](const sys::Array<int32_t>& row) { return row.Length() > 1 ? row[1] : 0; };

  std::vector<sys::Array<int32_t>> statusRows, enchantRows, removedRows;
  // An empty value means that no damage row came, which is different from a damage of 0: that
  // still gives a message and a miss popup. If several damage rows come, the last in sorted order
  // counts.
  std::optional<int32_t> damage;
  bool skipTurn = false, arms = false, guns = false;
  for (const auto& row : sorted) {
    switch (row[0]) {
      case SkillData::CMDID_DUMMY:
      case SkillData::CMDID_FP:
      case SkillData::CMDID_HEAL_AP:
      case SkillData::CMDID_HEAL_FP: statusRows.push_back(row); break;
      case SkillData::CMDID_DAMAGE:
      case SkillData::CMDID_SLIPDAMAGE: damage = value(row); break;
      case SkillData::CMDID_ENCHANT: enchantRows.push_back(row); break;
      case SkillData::CMDID_REMOVE_ENCHANT: removedRows.push_back(row); break;
      case SkillData::CMDID_SKIP: skipTurn = true; break;
      case SkillData::CMDID_ARMS_REPLENISH: arms = true; break;
      case SkillData::CMDID_GUNS_REPLENISH: guns = true; break;
      default: break;
    }
  }

  bool message = false;
  const auto say = [&](const sys::String& text) {
    AddScriptMessage(text, 0);
    message = true;
  };
  for (const auto& text : skill->textUsePotence_) say(MessageText(text, {name}));
  if (damage) {
    const int32_t d = *damage;
    say(MessageText(d >= 1 ? u"<co=0,112,192><0></co>にﾀﾞﾒｰｼﾞ!! <co=255,0,0><1></co>"
                           : u"<co=0,112,192><0></co>はﾀﾞﾒｰｼﾞを受けなかった",
                    {name, Number(d)}));
    const int32_t r = Util::Random(10);
    const bool scene = state_ == STATE_BATTLE;
    // The roll of 0 to 9 spreads the popup's sideways speed from -5 to 4 in the battle scene, and
    // at half that elsewhere.
    const float vx = scene ? static_cast<float>(r - 5) : static_cast<float>(r - 5) * 0.5f;
    const float vh = scene ? 10.0f : 5.0f;
    if (d >= 1) {
      if (p) app.AddEffectDamage(view, nullptr, d, false, (*p)[0], (*p)[1], (*p)[2], (*p)[3], vx, 0.0f, vh);
      if (shown) {
        shown->SetSilhouette(0x000000, kHitFlashFrames, sys::Array<int32_t>{255, 0}, false);
        shown->Shake();
      }
    } else if (p) {
      app.AddEffectMiss(view, nullptr, (*p)[0], (*p)[1], (*p)[2], (*p)[3]);
    }
  }
  if (arms) say(MessageText(u"<co=0,112,192><0></co>の兵器を補充!!", {name}));
  if (guns) say(MessageText(u"<co=0,112,192><0></co>の機銃を補充!!", {name}));
  for (const auto& row : removedRows) {
    const auto removed = RecordAt(app.skillData_, value(row));
    if (!removed) continue;
    for (const auto& text : removed->textEnchantLost_) say(MessageText(text, {name, shownName}));
  }
  const auto n = static_cast<int32_t>(statusRows.size());
  for (int32_t i = 0; i < n; ++i) {
    const auto& row = statusRows[static_cast<size_t>(i)];
    const int32_t v = value(row);
    // Dummy rows and zero changes show nothing, but they are part of n and so still take up a
    // place in the popup stack.
    if (row[0] == SkillData::CMDID_DUMMY || v == 0) continue;
    const bool ap = row[0] == SkillData::CMDID_HEAL_AP;
    if (p) {
      // Popups are stacked 16 apart around the target's height: one row sits at +0, two at +8 and
      // -8, three at +16, 0 and -16.
      const int32_t h = (*p)[2] + 8 * (n - 1) - 16 * i;
      app.AddEffectStatus(view, nullptr, (*p)[0], (*p)[1], h, (*p)[3], ap ? 0 : 1, v);
    }
    const char16_t* text = ap ? (v > 0 ? u"<co=0,112,192><0></co>のAPが回復!! <co=0,112,192>+<1></co>"
                                       : u"<co=0,112,192><0></co>のAPが減少!! <co=255,0,0>-<1></co>")
                              : (v > 0 ? u"<co=0,112,192><0></co>のFPが回復!! <co=0,112,192>+<1></co>"
                                       : u"<co=0,112,192><0></co>のFPが減少!! <co=255,0,0>-<1></co>");
    // The sign is already part of the text, so the number is passed without it.
    say(MessageText(text, {name, Number(std::abs(v))}));
  }
  if (fighter.GetDurability() < 1) {
    fighter.CrashMode(state_ == STATE_BATTLE);
    say(ShootDownMessage(target, name));
    // A unit that has just been shot down receives no enchants. Clearing the rows also makes the
    // step finish here and not go on to giveSkillEnchants.
    enchantRows.clear();
  }
  if (skipTurn && target->IsExistFront()) target->skipTurn_ = true;
  // The rows are stored on the script entry because giveSkillEnchants takes them from there,
  // possibly over several runs. Returning false then keeps the entry alive for it.
  script_[skillEntryIndex()].refs.enchantRows = enchantRows;
  if (!enchantRows.empty()) return false;
  if (message) AddScriptMessageWait(-1);
  AddScriptCrashWait();
  removeSkillEntry();
  return true;
}

bool BattleForm::giveSkillEnchants(const ScriptRefs& refs) {
  AppData& app = AppData::GetInstance();
  const auto& from = refs.unit;
  const auto& skill = refs.skill;
  const auto& target = refs.target;
  // The entry itself is read here and not the padded copy, so its length is tested first; a
  // missing slot counts as a single target.
  const bool multi = script_[skillEntryIndex()].items.size() > kMulti && script_[skillEntryIndex()].items[kMulti] == 1;
  const std::shared_ptr<Fighter> giver = from ? from->fighter_ : nullptr;
  while (true) {
    // The list is fetched again on every pass, as queuing steps moves the entries and would leave
    // an older reference dangling. It is not used after the first steps are queued.
    auto& pending = script_[skillEntryIndex()].refs.enchantRows;
    if (pending.empty()) break;
    // The row is copied out before it is erased, and erasing it now means that a later run
    // continues with the next enchant.
    const sys::Array<int32_t> row = pending.front();
    pending.erase(pending.begin());
    const bool more = !pending.empty();
    const int32_t skillId = row.Length() > 1 ? row[1] : -1;
    const auto es = RecordAt(app.skillData_, skillId);
    const int32_t useAuraLevel = giver ? giver->GetUseAuraLevel(Character::USEAURA_BATTLE) : -1;
    const auto made = target->fighter_->AddEnchant(giver, skillId, row.Length() > 2 ? row[2] : 0, useAuraLevel,
                                                   refs.item.get());
    if (made && row.Length() >= 4 && made->turn_ != -1) {
      // The turns scaled by the row's percent, a fraction rounded up with
      // its own probability.
      const int64_t t = static_cast<int64_t>(made->turn_) * row[3];
      // With 3 turns and 150 percent t is 450, giving 5 turns or 4 with equal chances. An exact
      // multiple of 100 is never rounded up. A turn count of -1 is left unscaled, and the 64-bit
      // product keeps large values from overflowing.
      made->turn_ = static_cast<int32_t>(Util::Random(100) < t % 100 ? (t + 100) / 100 : t / 100);
    }
    bool shown = false;
    if (es) {
      if (es->enchantSeGive_ != -1) AddScriptSe(es->enchantSeGive_);
      if (es->enchantStatusBoxGive_ != -1) AddScriptStatusBox(target, es->enchantStatusBoxGive_);
      if (es->enchantEffectGive_ != -1) {
        addSkillEffect(target, es->enchantEffectGive_, multi, skill->name_);
        shown = true;
      }
    }
    bool texts = false;
    // The texts belong to the skill being used, while the sound, status box and effect above come
    // from the enchant's own skill data.
    for (const auto& text : skill->textEnchant_) {
      AddScriptMessage(MessageText(text, {MessageName(target, true)}), 0);
      texts = true;
    }
    if (texts) AddScriptMessageWait(-1);
    // An enchant with an effect or text pauses the step if more are waiting, so that it can play
    // before the next is given. The entry stays at phase 2 and the next run comes back here.
    // Enchants with neither are given in the same pass, even if they have a sound or a status box.
    if ((shown || texts) && more) return false;
    if (shown || texts) break;
  }
  // The last enchant ends up here, as does an empty list; the wait is queued before the entry is
  // removed.
  AddScriptCrashWait();
  removeSkillEntry();
  return true;
}

}  // namespace game

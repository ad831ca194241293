// The attack scene: the actor, its targets and the choreography queue of a
// close-up scene or of the short form on the battle map.

#include "engine/sys/Exception.h"
#include "framework/graphics/GraphicsTypes.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using S = ScriptObject;

// The effects the short form starts on the actor: an own member's, an
// enemy's, anybody else's.
constexpr int32_t kEffectOwnMember = 379;
constexpr int32_t kEffectEnemy = 376;
constexpr int32_t kEffectOther = 308;
constexpr int32_t kEffectAnchor = orvel::GraphicsTypes::ANCHOR_CENTER | orvel::GraphicsTypes::ANCHOR_MIDDLE;

// What the action is, read once for both forms.
struct Action {
  std::shared_ptr<FieldUnit> actor;
  std::shared_ptr<BattleTarget> target;
  // A creature action's row; null for any other action.
  sys::Array<int32_t> cact;
  // Only actions that shoot something get the scene from the targets' side.
  bool hasPassive = true;
  // Set when a lock-on weapon or skill is used from the sky on a first target that is not there;
  // it adds the Dive and Surge steps.
  bool dive = false;
  // Companions belong to the same group but do not count as own members, so the short form treats
  // them like anybody else.
  bool ownMember = false;
  bool enemyActor = false;
  // The one unit of the target set, when it holds exactly one.
  std::shared_ptr<FieldUnit> single;
  // The fire text and the after text, null for none.
  sys::String fireText;
  sys::String afterText;
};

// Gives -1 for a null row or one too short, which callers read as no value. The lower bound is not
// checked, so i must not be negative.
int32_t Column(const sys::Array<int32_t>& row, int32_t i) { return !row.IsNull() && i < row.Length() ? row[i] : -1; }

// Gathers what both builders need without changing the battle. The target must not be null, which
// BattleMode() checks first; the actor may be.
Action ReadAction(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<BattleTarget>& target) {
  Action a;
  a.actor = unit;
  a.target = target;
  const BattleTarget& t = *target;
  const auto& creature = unit && unit->fighter_ ? unit->fighter_->creature_ : nullptr;
  if (t.IsCAction()) a.cact = t.GetCAction();
  // False for a creature action whose bullet column is -1, and true for parts, skills and items.
  // Without it both builders leave out the passive steps and their message.
  a.hasPassive = !(t.IsCAction() && Column(a.cact, CreatureData::ACTDATA_BULLET) == -1);
  const bool lockOn = (t.parts_ && t.parts_->Check(PartsData::FLAG_LOCKON)) ||
                      (t.skill_ && t.skill_->Check(SkillData::FLAG_LOCKON));
  const auto& first = t.units_.empty() ? nullptr : t.units_[0];
  a.dive = lockOn && unit && unit->area_ == FieldUnit::AREA_SKY && first && first->area_ != FieldUnit::AREA_SKY;
  const int32_t group = unit ? unit->GetGroupType() : -1;
  // The group is tested first, so IsCompanion() is reached only for a unit of the own group.
  a.ownMember = group == FieldGroup::TYPE_MY && !unit->IsCompanion();
  a.enemyActor = group == FieldGroup::TYPE_ENEMY;
  if (t.units_.size() == 1) a.single = t.units_[0];
  const sys::String name = BattleForm::MessageName(unit, true);
  if (t.parts_) {
    // Parts take precedence over a creature's text for the firing. The after text below depends on
    // the creature action alone.
    a.fireText = BattleForm::MessageText(u"<0>を発射", {t.parts_->GetName()});
  } else if (t.IsCAction() && creature) {
    const sys::String text = creature->GetActionText(t.cactNo_);
    if (!text.IsNull()) a.fireText = MyFormBase::ReplacePlain(text, {name});
  }
  if (t.IsCAction() && creature) {
    const sys::String text = creature->GetActionTextAfter(t.cactNo_);
    if (!text.IsNull()) a.afterText = MyFormBase::ReplacePlain(text, {name});
  }
  return a;
}

// Both scenes put this record at the head of their first lane. Without a fighter the aura level is
// -1.
S ActionRecord(const Action& a) {
  const BattleTarget& t = *a.target;
  const auto& f = a.actor ? a.actor->fighter_ : nullptr;
  return S::ActionInfo(a.actor, t.parts_, t.GetArmsCategory(), t.GetCAction(), t.skill_,
                       f ? f->GetUseAuraLevel(Character::USEAURA_BATTLE) : -1, a.single, -1, 1);
}

void AddText(ScriptLane& lane, const sys::String& text) {
  if (!text.IsNull()) lane.push_back(S::Message(text));
}

// Wraps one lane in a group of its own and drops an empty lane, so optional steps leave no empty
// group behind.
void AddGroup(std::vector<ScriptGroup>& groups, ScriptLane lane) {
  if (lane.empty()) return;
  ScriptGroup g;
  g.Add(std::move(lane));
  groups.push_back(std::move(g));
}

// The actor's long name for the attack's announcement: a member's as it
// stands, anybody else's as master data.
sys::String LongName(const FieldUnit& unit) {
  const sys::String name = unit.GetNameLong();
  return unit.GetGroupType() == FieldGroup::TYPE_MY ? name : BattleForm::MasterName(name);
}

// Appends the close-up scene in playing order: announcement, optional dive, firing, return to the
// normal state, the targets' side, bad enchants, end. It only appends, so BattleMode() empties
// scriptGroups_ beforehand.
void BuildCloseUpScene(BattleForm& battle, const Action& a) {
  const auto& actor = a.actor;
  const BattleTarget& t = *a.target;
  const auto& targets = battle.actTarget_;
  auto& groups = battle.scriptGroups_;
  ScriptLane announce{ActionRecord(a), S::MessageWait()};
  if (t.IsSkill()) {
    const auto& pilot = actor && actor->fighter_ ? actor->fighter_->pilot_ : nullptr;
    // The aura steps need both a pilot with an aura level other than -1 and a skill that uses
    // aura; otherwise the skill is announced directly.
    if (pilot && pilot->auraLevel_ != -1 && t.skill_->IsUseAura()) {
      announce.push_back(S::Wait(10));
      announce.push_back(S::Fukidashi(actor, AppData::FUKIDASHI_SB_AURA, 15));
      announce.push_back(S::UseAura(actor));
      announce.push_back(S::Wait(10));
    }
    announce.push_back(S::Skill(actor, t.skill_, t.parts_, nullptr, a.target, 1, -1, nullptr));
  } else if (t.parts_ && actor) {
    announce.push_back(S::Message(BattleForm::MessageText(u"<0>の攻撃", {LongName(*actor)})));
  }
  AddGroup(groups, std::move(announce));
  if (a.dive) AddGroup(groups, {S::Wait(5), S::Dive(actor), S::Wait(5)});
  ScriptLane fire;
  AddText(fire, a.fireText);
  if (t.IsParts()) {
    fire.push_back(S::UseParts(actor, t.parts_, 0));
  } else if (t.IsSkill()) {
    // ScriptSkill() leaves no pause after the text of a skill with this flag, so a short one is
    // put here before it is used.
    if (t.skill_->Check(SkillData::FLAG_USE_SKIP)) fire.push_back(S::Wait(5));
    fire.push_back(S::UseSkill(actor, t.skill_, t.parts_, t.cactNo_, 0, nullptr));
  } else if (t.IsCAction()) {
    fire.push_back(S::UseCreatureAction(actor, t.cactNo_, 0));
  }
  AddGroup(groups, std::move(fire));
  ScriptLane follow{S::Wait(3), S::ChangeState(actor ? actor->fighter_ : nullptr, Fighter::STATE_NORMAL)};
  // Surge is the counterpart of the Dive group above and is queued under the same condition.
  if (a.dive) follow.push_back(S::Surge(actor));
  AddText(follow, a.afterText);
  const bool self = targets.size() == 1 && targets[0] == actor;
  // True as soon as somebody besides the actor can be among the targets. The actor as sole target
  // gives self, two targets including the actor give other, and an empty list gives neither.
  const bool other = targets.size() > 1 || (targets.size() == 1 && !self);
  ScriptGroup through;
  if (a.hasPassive && self) follow.push_back(S::ClearMessage());
  through.Add(std::move(follow));
  if (a.hasPassive && other) {
    const auto view = actor && actor->fighter_ ? actor->fighter_->GetViewport() : nullptr;
    // A second lane in the same group as the follow-up steps, which is why this group is built by
    // hand and not through AddGroup(). An action on the actor alone has no bullet camera and
    // clears the message in the first lane.
    through.Add({S::CameraFollowBullet(view), S::ClearMessage()});
  }
  groups.push_back(std::move(through));
  if (a.hasPassive) {
    AddGroup(groups, {S::Passive(-1)});
    AddGroup(groups, {S::PassiveMessage()});
  }
  // Comes after the passive group because ScriptAfterEnchant() averages the chances that the hits
  // have collected by then.
  AddGroup(groups, {S::MessageWait(), S::AfterEnchant()});
  AddGroup(groups, {S::BattleEnd()});
}

// The short form on the map. With error set, the texts, the skill's announcement, its sound and
// the actor's effect are left out, but the firing, the targets' side and the ending are still
// queued.
void BuildFastScene(BattleForm& battle, const Action& a, bool error) {
  const auto& actor = a.actor;
  const BattleTarget& t = *a.target;
  const auto& targets = battle.actTarget_;
  AppData& app = AppData::GetInstance();
  auto& groups = battle.scriptGroups_;
  ScriptLane announce{ActionRecord(a)};
  if (!error && !a.ownMember && app.save_ && app.save_->ints[AppData::SAVEI_AURAGUAGE_ADD] >= 1) {
    announce.push_back(S::Wait(10));
  }
  if (a.enemyActor && actor) {
    // It turns to face the player's side when most of its targets' panels
    // lie to its right.
    const auto at = battle.GetBattleMapUnitPosition(actor);
    size_t right = 0;
    for (const auto& u : targets) {
      const auto box = u ? u->GetStatusBox() : nullptr;
      if (box && at && box->x_ + box->GetWidth() / 2 > (*at)[0]) ++right;
    }
    // More than half is needed: with three targets two panels must lie to the right, with four
    // targets three. An entry without a unit or panel still counts in the total.
    if (right > targets.size() / 2) announce.push_back(S::SetDirection(actor->token_, 0));
  }
  const bool skillOrItem = t.IsSkill() || t.IsItem();
  if (!error) {
    AddText(announce, a.fireText);
    if (skillOrItem) announce.push_back(S::Skill(actor, t.skill_, t.parts_, nullptr, a.target, 1, -1, t.item_));
    if (skillOrItem && t.skill_ && t.skill_->seUser_ != -1) announce.push_back(S::Se(actor, t.skill_->seUser_));
    // The general effect stands in when the skill brings no user effect of its own; one that it
    // has is queued by ScriptSkill().
    if (!skillOrItem || !t.skill_ || t.skill_->effectUser_ == -1) {
      const int32_t id = a.ownMember ? kEffectOwnMember : a.enemyActor ? kEffectEnemy : kEffectOther;
      announce.push_back(S::Effect(actor, 0, 0, 0, id, kEffectAnchor, 0, 0, t.skill_));
    }
  }
  AddGroup(groups, std::move(announce));
  ScriptLane fire;
  if (t.IsParts()) {
    fire.push_back(S::UseParts(actor, t.parts_, 1));
  } else if (t.IsSkill()) {
    fire.push_back(S::UseSkill(actor, t.skill_, t.parts_, t.cactNo_, 1, nullptr));
  } else if (t.IsItem()) {
    fire.push_back(S::UseSkill(actor, t.skill_, t.parts_, t.cactNo_, 1, t.item_));
  } else if (t.IsCAction()) {
    fire.push_back(S::UseCreatureAction(actor, t.cactNo_, 1));
  }
  // The after text sits in the firing lane here, since the short form has no group for returning
  // to the normal state.
  if (!error) AddText(fire, a.afterText);
  AddGroup(groups, std::move(fire));
  if (a.hasPassive) {
    ScriptLane passive;
    if (!a.enemyActor && !a.ownMember && !error) passive.push_back(S::Wait(5));
    // Stays -1 for anything but a creature action with a frame in its row, and then neither change
    // of state below is queued.
    const int32_t frame = t.IsCAction() ? Column(a.cact, CreatureData::ACTDATA_FRAME) : -1;
    // An enemy outside the close-up state is posed through its map token, anyone else through the
    // fighter itself. state_ is still the one from before this attack, because BattleMode()
    // changes it after the queue is built.
    const auto shown =
        !actor ? nullptr : a.enemyActor && battle.state_ != BattleForm::STATE_BATTLE ? actor->token_ : actor->fighter_;
    if (frame != -1) passive.push_back(S::ChangeState(shown, Fighter::STATE_ACTION, frame));
    passive.push_back(S::PassiveFast());
    // Undoes the pose set before PassiveFast, so the two changes must stay a pair around it.
    if (frame != -1) passive.push_back(S::ChangeState(shown, Fighter::STATE_NORMAL));
    AddGroup(groups, std::move(passive));
    AddGroup(groups, {S::PassiveMessage(), S::CasketWait()});
  }
  AddGroup(groups, {a.hasPassive ? S::MessageWait(10) : S::MessageWait(), S::AfterEnchant()});
  AddGroup(groups, {S::BattleEnd()});
}

}  // namespace

// Starts an attack: notes the actor and targets, clears the tallies of the last attack, builds the
// queue for the form that skip selects, then enters its state. A null target throws before
// anything is changed; a null unit is tolerated.
void BattleForm::BattleMode(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<BattleTarget>& target,
                            const std::shared_ptr<Card>& card, bool skip, bool error) {
  if (!target) throw sys::ArgumentNullException(u"target");
  CommandBox::GetInstance().SetMode(CommandBox::MODE_MESSAGE);
  const auto& fighter = unit ? unit->fighter_ : nullptr;
  if (fighter) fighter->card_ = card;
  actUnit_ = unit;
  actTarget_ = target->units_;
  for (const auto& t : actTarget_) {
    if (!t || !t->fighter_) continue;
    // These tallies belong to one attack. strike() adds to them and ScriptAfterEnchant() divides
    // the sums, so leftovers would distort the average, and the tests for a first hit, hitCount_
    // == 1, would fail.
    t->fighter_->badEnchantRatioNum_ = 0;
    t->fighter_->hitCount_ = 0;
    t->fighter_->badEnchantRatio_.fill(0);
  }
  // Kept for the steps that run later: ScriptSkill() takes the single opponent from it, and
  // strike() the skill whose sound and effect show on the target.
  battleTarget_ = target;
  passiveLogMsg1_ = false;
  if (!skip) {
    // The actor alone in its view, the camera behind it.
    ResetAllViewport();
    SetUnit(actUnit_, true);
    UpdateViewportPosition();
    StartBattleViewport(nullptr);
  }
  const Action a = ReadAction(unit, target);
  if (target->parts_ && fighter) fighter->SetShapeParts(target->parts_);
  // A rebuild from inside a step ends that pass: its queue is gone.
  if (scriptLane_) scriptPassEnd_ = true;
  scriptGroups_ = {};
  if (skip) {
    BuildFastScene(*this, a, error);
    // The state decides how the bullets are handled from here on: passBullets() lines them up and
    // shows misses only in the fast state.
    ChangeState(STATE_BATTLE_FAST);
  } else {
    BuildCloseUpScene(*this, a);
    ChangeState(STATE_BATTLE);
  }
}

}  // namespace game

// The active unit's plain outcomes: waiting, leaving the battle and losing
// the turn to paralysis; and a skill used without a weapon.

#include "framework/graphics/GraphicsTypes.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"

namespace game {

// A member's name goes into the messages as it stands (a player's name is
// no text to translate and may hold what looks like a placeholder); a
// creature's is the master text's translation.
namespace {

// Tells each outcome by adding script commands in the order they are to be shown, instead of
// showing anything itself. The idle and paralysis paths also switch the form to STATE_EXEC, while
// the escape and skill paths leave the state untouched. Apart from the skill, which takes its user
// as an argument, everything works on activeUnit_ and adds no script without one. Where wording
// depends on the unit, a fighter flagged as an airplane gets the first text and everyone else the
// second.
constexpr int32_t kAnchorMiddle = orvel::GraphicsTypes::ANCHOR_MIDDLE;

bool IsAircraft(const FieldUnit& unit) { return unit.fighter_ && unit.fighter_->airplane_; }

}  // namespace

// The state and the box mode change even without an active unit; only the message and its wait are
// skipped then.
void BattleForm::UnitActionIdle() {
  ChangeState(STATE_EXEC);
  CommandBox::GetInstance().SetMode(CommandBox::MODE_MESSAGE, true);
  if (!activeUnit_) return;
  const sys::String text = IsAircraft(*activeUnit_) ? u"<0>は待機" : u"<0>は身構えている";
  AddScriptMessage(MessageText(text, {MessageName(activeUnit_, true)}), kAnchorMiddle);
  AddScriptMessageWait(15);
}

// Same course as the overload above with the caller's text, but the closing wait is -1 instead of
// 15.
void BattleForm::UnitActionIdle(const sys::String& msg) {
  ChangeState(STATE_EXEC);
  CommandBox::GetInstance().SetMode(CommandBox::MODE_MESSAGE, true);
  if (!activeUnit_) return;
  AddScriptMessage(MessageText(msg, {MessageName(activeUnit_, true)}), kAnchorMiddle);
  AddScriptMessageWait(-1);
}

// The check comes first because IsAircraft dereferences the unit.
void BattleForm::UnitActionEscape() {
  if (!activeUnit_) return;
  UnitActionEscape(IsAircraft(*activeUnit_) ? u"<0>が離脱しました" : u"<0>が逃げ出した!!");
}

// The leave command goes in before the end of the turn, and the message wait closes the sequence.
void BattleForm::UnitActionEscape(const sys::String& msg) {
  CommandBox::GetInstance().SetMode(CommandBox::MODE_MESSAGE, true);
  if (!activeUnit_) return;
  AddScriptMessage(MessageText(msg, {MessageName(activeUnit_, true)}), kAnchorMiddle);
  AddScriptLeave();
  AddScriptTurnEnd();
  AddScriptMessageWait(20);
}

void BattleForm::UnitActionParalysis() {
  if (activeUnit_ && activeUnit_->fighter_) {
    const int32_t enchant = activeUnit_->fighter_->GetParalysisEnchant();
    const auto& skills = AppData::GetInstance().skillData_;
    // An index outside the skill table, such as -1, gives a null skill; the message is then still
    // added, with an empty name.
    const auto skill = enchant >= 0 && enchant < skills.Length() ? skills[enchant] : nullptr;
    const sys::String skillName = skill ? skill->name_ : sys::String();
    AddScriptCommandBox(CommandBox::MODE_MESSAGE, -1, -1);
    AddScriptMessage(MessageText(u"<0>は<co=255,0,0><1></co>で動けない!!", {MessageName(activeUnit_, false), skillName}),
                     kAnchorMiddle);
    AddScriptSe(36);
    AddScriptEffect(activeUnit_, 0, 0, 0, 348, orvel::GraphicsTypes::ANCHOR_CENTER | kAnchorMiddle, 0);
    AddScriptWait(15);
  }
  // Runs without a unit too; the state then changes with no commands added here.
  ChangeState(STATE_EXEC);
}

// A first skill command without a target is added in every case, with its sixth argument true. The
// commands after it pass false there: one without a target if the target list is empty, otherwise
// one per unit.
void BattleForm::ExecuteSkill(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<SkillData>& skill,
                              const std::shared_ptr<Parts>& parts, const std::shared_ptr<BattleTarget>& target,
                              int32_t skillLevel, const std::shared_ptr<ItemData>& item) {
  AddScriptCommandBox(CommandBox::MODE_MESSAGE, -1, -1);
  int32_t auraLevel = -1;
  const auto& pilot = from && from->fighter_ ? from->fighter_->pilot_ : nullptr;
  // auraLevel stays -1 unless all of these hold, and the same value then goes into every skill
  // command below.
  if (pilot && pilot->auraLevel_ != -1 && skill && skill->IsUseAura()) {
    AddScriptMessage(LT(u"<co=0,0,255>オーラ発動!!</co>"), 0);
    AddScriptUseAura(from);
    AddScriptWait(5);
    auraLevel = pilot->auraLevel_;
  }
  AddScriptSkill(from, skill, parts, nullptr, false, true, skillLevel, auraLevel, item);
  const auto units = target ? target->units_ : std::vector<std::shared_ptr<FieldUnit>>{};
  if (units.empty()) {
    AddScriptSkill(from, skill, parts, nullptr, false, false, skillLevel, auraLevel, item);
    return;
  }
  BeginParallelScript();
  for (size_t k = 0; k < units.size(); ++k) {
    PushParallelScript();
    // Staggers the targets: with three units the branches wait 0, 4 and 8 before their skill
    // command.
    AddScriptWait(4 * static_cast<int32_t>(k));
    AddScriptSkill(from, skill, parts, units[k], false, false, skillLevel, auraLevel, units.size() > 1, item);
  }
  parallelScriptGroup_.reset();
}

}  // namespace game

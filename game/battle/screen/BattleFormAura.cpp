// What the battle shows of the rules of skills on its units: the glowing
// aura of the strongest aura enchant per aura group, the notice of a
// potence that took effect, and the events effect scripts raise on a unit.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/data/EffectData.h"
#include "game/data/SkillData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Effects outside the action scene stand where they are put, not on their
// fighter.
constexpr int32_t kMapEffectFlag = EffectData::FLAG_REF_ONLY;
// An aura shows in front of or behind its unit by its priority.
int32_t AuraDepth(int32_t depth, const SkillData& skill) { return depth + skill.auraPriority_ * 10 - 50; }
// The fade-in of an aura that shows.
constexpr int32_t kAuraFadeIn = 4;
constexpr int32_t kAuraFadeEdging = -80;

// Event arguments may be missing or cut short, and the caller's default then stands in.
int32_t ArgAt(const sys::Array<int32_t>& arg, int32_t i, int32_t otherwise) {
  return !arg.IsNull() && i < arg.Length() ? arg[i] : otherwise;
}

// Ends the effect by its alive_ flag and forgets it. The slot is a weak pointer, so an effect that
// is already gone needs only the reset.
void EndEffect(std::weak_ptr<Effect>& slot) {
  if (const auto effect = slot.lock()) effect->alive_ = false;
  slot.reset();
}

// Brings a running aura up to date on each update: its rotation in the close-up scene or its place
// on the map, then whether it shows and how far it has faded in.
void FollowAura(Effect& effect, const SkillData& skill, const std::optional<std::array<int32_t, 4>>& at, bool scene) {
  const auto& shown = effect.fighter_;
  auto& p = effect.param_;
  if (scene) {
    if (shown && effect.data_ && !effect.data_->fixedRotate_) {
      // The effect's own base angle is taken off: a body at 30 with a base of 90 gives -60.
      // Effects with a fixed rotation keep theirs.
      p[Effect::PARAM_ROTATE] = static_cast<float>(sys::ToInt(shown->rotate_) - effect.data_->baseRotate_);
    }
  } else if (at) {
    // On the map the effect stands where it is put, so it has to be moved along with its unit.
    p[Effect::PARAM_X] = static_cast<float>((*at)[0]);
    p[Effect::PARAM_Y] = static_cast<float>((*at)[1]);
    p[Effect::PARAM_H] = static_cast<float>((*at)[2]);
    // The priority shifts the depth in tens around 5: priority 7 adds 20, priority 5 adds nothing
    // and priority 3 takes off 20.
    p[Effect::PARAM_NDEPTH] = static_cast<float>(AuraDepth((*at)[3], skill));
  }
  // Such an aura takes no part in the hiding and fading below.
  if (skill.auraAlways_) return;
  // The skill's own effects on the same body show instead of its aura.
  const auto& objects = AppData::GetInstance().effectObjects_;
  // Matches living effects without a parent, in the same view and on the same body, that carry the
  // skill's name. The aura carries that name too, so it must leave itself out or it would hide
  // itself.
  const bool ownEffect = std::any_of(objects.begin(), objects.end(), [&](const std::shared_ptr<Effect>& other) {
    return other && other.get() != &effect && other->alive_ && !other->parent_ && other->view_ == effect.view_ &&
           other->fighter_ == shown && !skill.name_.IsNull() && other->arg_ == skill.name_;
  });
  const bool visible = !scene && shown && !shown->silhouette_ && !shown->shake_ && !ownEffect;
  // The counter is created on the change to visible and dropped on the change to hidden, so each
  // new showing fades in from the start. Both tests need the old visible_ and must stay ahead of
  // its assignment.
  if (visible && !effect.visible_) effect.option_ = sys::Array<int32_t>{0};
  if (!visible && effect.visible_) effect.option_ = sys::Array<int32_t>();
  effect.visible_ = visible;
  const int32_t alpha = effect.data_ ? effect.data_->alpha_ : 255;
  if (!effect.option_.IsNull() && effect.option_.Length() > 0) {
    const int32_t counter = effect.option_[0];
    // The fade runs on a scale of 255 and is then scaled to the effect's own alpha: a full 255
    // with an alpha of 128 ends at 128.
    p[Effect::PARAM_ALPHA] = static_cast<float>(
        orvel::Graph::Easing(0, 255, kAuraFadeIn, counter - 1, kAuraFadeEdging) * alpha / 255);
    effect.option_[0] = counter + 1;
  } else {
    p[Effect::PARAM_ALPHA] = static_cast<float>(alpha);
  }
}

}  // namespace

// For each unit and aura group it drops a skill whose enchant has ended, picks the strongest one
// held, ends an effect that no longer fits, creates a missing one and lets FollowAura() adjust it.
void BattleForm::UpdateAura() {
  AppData& app = AppData::GetInstance();
  const bool scene = state_ == STATE_BATTLE;
  for (const auto& group : groups_) {
    if (!group) continue;
    for (const auto& unit : group->units_) {
      if (!unit || !unit->fighter_) continue;
      Fighter& f = *unit->fighter_;
      const bool drawn = CheckRenderUnit(unit);
      const auto shown = GetRenderFighter(unit);
      const auto view = GetRenderView(unit);
      // Taken once, and only for a unit that shows an aura.
      std::optional<std::optional<std::array<int32_t, 4>>> place;
      const auto position = [&]() -> const std::optional<std::array<int32_t, 4>>& {
        // The outer optional tells whether the position was asked for, the inner one whether there
        // is one. A unit without a position is therefore also asked only once.
        if (!place) place = GetEffectPosition(unit, false);
        return *place;
      };
      for (size_t k = 0; k < f.auraEffect_.size(); ++k) {
        auto& skill = f.auraSkill_[k];
        auto& slot = f.auraEffect_[k];
        // An ended enchant must leave first, or its priority would go on blocking a weaker aura
        // that the unit still holds.
        if (skill && !f.CheckEnchant(skill->id_)) {
          skill.reset();
          EndEffect(slot);
        }
        const auto& groups = app.auraSkillData_;
        const auto g = static_cast<int32_t>(k);
        if (!groups.IsNull() && g < groups.Length() && !groups[g].IsNull()) {
          for (const auto& aura : groups[g]) {
            // A skill of the group without an effect of its own shows no aura.
            if (!aura || aura->auraEffect_ == -1 || !f.CheckEnchant(aura->id_)) continue;
            // A tie keeps the current skill: against priority 5 another 5 changes nothing and a 6
            // takes over. This keeps the effect from being restarted on every update.
            if (skill && skill->auraPriority_ >= aura->auraPriority_) continue;
            skill = aura;
            EndEffect(slot);
          }
        }
        auto effect = slot.lock();
        // The effect is tied to one body and one view, so a change of either ends it and a new one
        // is made below. The chosen skill stays in place, which brings the aura back once the unit
        // is drawn again.
        if (effect && (!effect->alive_ || !drawn || !skill || effect->fighter_ != shown || effect->view_ != view)) {
          EndEffect(slot);
          effect.reset();
        }
        if (!effect) slot.reset();
        if (!drawn || !skill) continue;
        const auto& at = position();
        // Without a position or a body nothing is created; the slot stays empty and the next
        // update tries again.
        if (!effect && at && shown) {
          sys::Array<float> rotate(1);
          rotate[0] = scene ? static_cast<float>(sys::ToInt(shown->rotate_))
                            : (shown->dir_ == Fighter::DIR_LEFT ? -90.0f : 90.0f);
          effect = app.AddEffectObject(GetEffectView(unit, false), shown, skill->auraEffect_,
                                       static_cast<float>((*at)[0]), static_cast<float>((*at)[1]),
                                       static_cast<float>((*at)[2]), AuraDepth((*at)[3], *skill),
                                       scene ? 0 : kMapEffectFlag, rotate);
          if (effect) {
            slot = effect;
            effect->arg_ = skill->name_;
            if (!scene) {
              const auto scale = static_cast<float>(shown->scale_);
              // The body's scale is a percentage: at 50 a parameter of 1.0 becomes 0.5. It is
              // applied once, at creation, because repeating it would shrink or grow the aura each
              // time.
              for (const int32_t p : {Effect::PARAM_SCALE_X, Effect::PARAM_SCALE_Y}) {
                effect->param_[static_cast<size_t>(p)] = effect->param_[static_cast<size_t>(p)] * scale / 100.0f;
              }
            }
          }
        }
        if (!effect) continue;
        FollowAura(*effect, *skill, at, scene);
      }
    }
  }
}

// Shows each skill that took effect. Messages appear in the close-up scene alone and for skills
// with the notice flag; the sound, the panel's effect and the effect on the unit come in both
// forms.
void BattleForm::OnPutPotence(const std::shared_ptr<FieldUnit>& unit,
                              const std::vector<std::shared_ptr<SkillData>>& skills,
                              const sys::Array<int32_t>& impactPoint) {
  if (stopOnPutPotence_ || !unit || !unit->IsExistFront() || !CheckRenderUnit(unit)) return;
  AppData& app = AppData::GetInstance();
  const bool scene = state_ == STATE_BATTLE;
  const auto shown = GetRenderFighter(unit);
  for (const auto& skill : skills) {
    if (!skill) continue;
    if (scene && skill->Check(SkillData::FLAG_POTENCE_NOTICE) && shown) {
      CommandBox& box = CommandBox::GetInstance();
      const sys::String name = shown->GetNameP();
      const sys::String unitName = unit->GetGroupType() == FieldGroup::TYPE_MY ? name : MasterName(name);
      const sys::String skillName = MasterName(skill->name_);
      box.AddScriptMessage(MessageText(u"<0>の<co=0,112,192><1></co>が発動", {unitName, skillName}));
      if (!skill->textEnchantPotence_.IsNull()) {
        for (const auto& text : skill->textEnchantPotence_) {
          box.AddScriptMessage(MessageText(text, {unitName, skillName}));
        }
      }
    }
    if (skill->enchantSeApply_ != -1) app.PlaySe(skill->enchantSeApply_);
    if (skill->enchantStatusBoxApply_ != -1) {
      if (const auto panel = unit->GetStatusBox()) panel->Effect(skill->enchantStatusBoxApply_, skill);
    }
    // Leaves just this skill; the remaining ones are still shown.
    if (skill->enchantEffectApply_ == -1) continue;
    auto at = GetEffectPosition(unit, false);
    if (!at) continue;
    // A given impact point replaces the place but not the depth, which stays that of the unit.
    // Fewer than three values are ignored.
    if (skill->Check(SkillData::FLAG_IMPACT_POINT) && !impactPoint.IsNull() && impactPoint.Length() >= 3) {
      (*at)[0] = impactPoint[0];
      (*at)[1] = impactPoint[1];
      (*at)[2] = impactPoint[2];
    }
    const auto effect = app.AddEffectObject(GetEffectView(unit, false), shown, skill->enchantEffectApply_, (*at)[0],
                                            (*at)[1], (*at)[2], (*at)[3], scene ? 0 : kMapEffectFlag);
    // Marks the effect as the skill's own, so that FollowAura() hides the aura of that skill
    // meanwhile.
    if (effect) effect->arg_ = skill->name_;
  }
}

// Returns true for a silhouette event on a fighter that has a unit, drawn or not, and false in
// every other case.
bool BattleForm::OnEffectEvent(const EffectEvent& evt) {
  const auto unit = evt.fighter_ ? evt.fighter_->unit_.lock() : nullptr;
  if (!unit) return false;
  const bool drawn = CheckRenderUnit(unit);
  const auto shown = drawn ? GetRenderFighter(unit) : nullptr;
  switch (evt.id_) {
    case EffectEvent::ID_SHAKE:
      // The panel reacts even when the unit's body is not drawn.
      if (const auto panel = unit->GetStatusBox()) panel->Shock();
      if (shown) shown->Shake();
      return false;
    case EffectEvent::ID_SILHOUETTE: {
      if (!shown) return true;
      const auto& a = evt.arg_;
      const int32_t color =
          orvel::Graphics::GetColorOfRGB(ArgAt(a, 0, 0), ArgAt(a, 1, 0), ArgAt(a, 2, 0));
      int32_t length = ArgAt(a, 3, -1);
      // A missing length and an explicit -1 both become 2.
      if (length == -1) length = 2;
      // Arguments 0 to 2 are the colour and 3 is the length; whatever follows is a row of alpha
      // values. Seven arguments give three steps, four or fewer give none and leave the single
      // value 255.
      const int32_t steps = a.IsNull() ? 0 : std::max(a.Length() - 4, 0);
      sys::Array<int32_t> alpha(std::max(steps, 1));
      alpha[0] = 255;
      for (int32_t i = 0; i < steps; ++i) alpha[i] = a[i + 4];
      // The last argument is false just for a single step of full 255; a single 128 or several
      // steps make it true.
      shown->SetSilhouette(color, length, alpha, steps > 1 || alpha[0] != 255);
      return true;
    }
    case EffectEvent::ID_REACTION:
      if (shown) shown->Reaction(ArgAt(evt.arg_, 0, 0));
      return false;
    default:
      return false;
  }
}

}  // namespace game

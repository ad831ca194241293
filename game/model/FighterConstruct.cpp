/*
 * Sets up a battle unit: gives it a number, sizes its per-skill tables and turns its pilot into a
 * list of abilities. The other constructors run the default one first, so a copy also draws a
 * number and starts with fresh effect tables. The static NUMBER ties them together, and
 * TakeNumberAndShape moves it on without building a unit. IsQuietBody judges from an aircraft's
 * data alone whether its body carries effects that matter to the potence pass.
 */
#include <algorithm>

#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/AirplaneData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "game/model/Fighter.h"

namespace game {

int32_t Fighter::NUMBER = 0;

namespace {

// Units built for a view before the game state exists (drawing tools,
// previews) have no skill rows.
size_t SkillCount() {
  const AppData* app = AppData::Current();
  // Zero leaves the per-skill tables empty, so code that indexes them by skill id has to check the
  // range first.
  if (!app || app->skillData_.IsNull()) return 0;
  return static_cast<size_t>(app->skillData_.Length());
}

}  // namespace

Fighter::Fighter() {
  // With NUMBER at 7 this unit becomes 7 and the next one 8.
  id_ = NUMBER;
  NUMBER += 1;
  const size_t n = SkillCount();
  // These five are indexed by skill id and must be as long as the skill table; enchantPotence_ is
  // indexed by command id instead.
  enchantPotenceCheck_.assign(n, false);
  enchantPotenceCheckBuffer_.assign(n, false);
  enchantPotenceCount_.assign(n, 0);
  resistEnchant_.assign(n, 0);
  enchantCount_.assign(n, 0);
  enchantPotence_ = SkillData::CreatePotentValues();
}

bool Fighter::IsQuietBody(const Airplane& airplane) {
  const AppData* app = AppData::Current();
  if (!app || app->specialEffectData_.IsNull()) return true;
  const auto& effects = app->specialEffectData_;
  const auto record = [&effects](int32_t id) -> const SpecialEffectData* {
    return id >= 0 && id < effects.Length() ? effects[id].get() : nullptr;
  };
  const auto givesPotence = [](const SpecialEffectData* effect) {
    return effect && !effect->potence_.IsNull() && effect->potence_.Length() > 0;
  };
  for (const auto& entry : airplane.specialEffects_) {
    if (givesPotence(record(entry[Airplane::SE_ID]))) return false;
  }
  // Only the first row of parts is looked at; if it is missing or empty, the body is quiet.
  const auto& rows = airplane.parts_;
  if (rows.IsNull() || rows.Length() == 0 || rows[0].IsNull()) return true;
  for (const auto& part : rows[0]) {
    if (!part || part->specialEffects_.IsNull()) continue;
    for (const auto& entry : part->specialEffects_) {
      if (entry.IsNull() || entry.Length() <= Parts::SE_ID) continue;
      const SpecialEffectData* effect = record(entry[Parts::SE_ID]);
      // A part also breaks the quiet by naming a skill to enchant, even without potence. For the
      // aircraft's own effects above, potence alone decides.
      if (givesPotence(effect) || (effect && effect->enchantSkill_ != -1)) return false;
    }
  }
  return true;
}

void Fighter::TakeNumberAndShape(const Airplane& airplane) {
  // A built unit would have taken one number, so ids given out afterwards come out the same.
  NUMBER += 1;
  if (const auto& model = airplane.GetData()) static_cast<void>(model->GetShape());
}

Fighter::Fighter(int32_t useType) : Fighter() { useType_ = useType; }

// The id is taken over from the source, yet NUMBER still advances: copying unit 3 while NUMBER is
// 7 gives another unit 3 and leaves NUMBER at 8. Members not assigned here keep their default
// state. The pilot is assigned directly, not through SetPilot, so abilities_ is not rebuilt.
Fighter::Fighter(const Fighter& copy) : Fighter() {
  unit_ = copy.unit_;
  id_ = copy.id_;
  x_ = copy.x_;
  y_ = copy.y_;
  h_ = copy.h_;
  baseH_ = copy.baseH_;
  shockVector_ = copy.shockVector_;
  shockReaction_ = copy.shockReaction_;
  shockMove_ = copy.shockMove_;
  airplane_ = copy.airplane_;
  creature_ = copy.creature_;
  name_ = copy.name_;
  frame_ = copy.frame_;
  rotate_ = copy.rotate_;
  scale_ = copy.scale_;
  flip_ = copy.flip_;
  interpolation_ = copy.interpolation_;
  silhouette_ = copy.silhouette_;
  silhouetteColor_ = copy.silhouetteColor_;
  alpha_ = copy.alpha_;
  token_ = copy.token_;
  upDownAngle_ = copy.upDownAngle_;
  upDownAngleOld_ = copy.upDownAngleOld_;
  dir_ = copy.dir_;
  state_ = copy.state_;
  coordType_ = copy.coordType_;
  status_ = copy.status_;
  statusMax_ = copy.statusMax_;
  fuelDecimal_ = copy.fuelDecimal_;
  pilot_ = copy.pilot_;
  pattern_ = copy.pattern_;
  shadow_ = copy.shadow_;
  vx_ = copy.vx_;
  vy_ = copy.vy_;
  vh_ = copy.vh_;
  speed_ = copy.speed_;
  subduction_ = copy.subduction_;
  pilotVisible_ = copy.pilotVisible_;
  visible_ = copy.visible_;
  useType_ = copy.useType_;
  propeller_ = copy.propeller_;
  isRotatePropeller_ = copy.isRotatePropeller_;
  propellerSpeed_ = copy.propellerSpeed_;
  propellerWait_ = copy.propellerWait_;
  tireDownRaio_ = copy.tireDownRaio_;
  tireRoll_ = copy.tireRoll_;
  tireUpDownState_ = copy.tireUpDownState_;
  moveSpeedRevise_ = copy.moveSpeedRevise_;
  coordOffset_ = copy.coordOffset_;
  renderRect_ = copy.renderRect_;
  domainRect_ = copy.domainRect_;
  level_ = copy.level_;
  shapeParts_ = copy.shapeParts_;
  shapeFrame_ = copy.shapeFrame_;
  shapeLoaded_ = copy.shapeLoaded_;
  shapeReload_ = copy.shapeReload_;
  domainCache_ = copy.domainCache_;
  domainCacheInfo_ = copy.domainCacheInfo_;
}

void Fighter::SetPilot(std::shared_ptr<Character> chara) {
  pilot_ = std::move(chara);
  // The list is rebuilt from nothing at each call, so a null pilot leaves the unit without
  // abilities.
  abilities_.clear();
  if (!pilot_) return;
  const auto& skills = AppData::GetInstance().skillData_;
  const int32_t n = skills.IsNull() ? 0 : skills.Length();
  const auto record = [&skills, n](int32_t id) { return id >= 0 && id < n ? skills[id] : nullptr; };
  const auto& levels = pilot_->skillLevel_;
  if (!levels.IsNull()) {
    for (int32_t i = 0; i < levels.Length(); ++i) {
      const auto skill = record(i);
      // Learned skills count only when passive and above level 0; their index in the level array
      // is the skill id.
      if (levels[i] > 0 && skill && skill->type_ == SkillData::TYPE_PASSIVE) abilities_.push_back(i);
    }
  }
  const auto& equip = pilot_->equipSkill_;
  if (equip.IsNull()) return;
  // The pilot's slot limit may be larger or smaller than the array, so the lower one bounds the
  // loop.
  const int32_t slots = std::min(pilot_->GetEquipSkillMax(), equip.Length());
  for (int32_t j = 0; j < slots; ++j) {
    const int32_t id = equip[j];
    if (id == -1) continue;
    // An id outside the skill table names no skill and gives no ability.
    const auto skill = record(id);
    if (skill && !skill->IsSing()) abilities_.push_back(id);
  }
}

}  // namespace game

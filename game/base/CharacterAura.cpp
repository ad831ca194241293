// The aura of a pilot: rolling a level, raising it and delaying a first one.

#include <algorithm>
#include <exception>

#include "framework/io/serial/Property.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/SkillData.h"

namespace game {

void Character::PutAura(bool bonus, bool delay) {
  // Chance points in hundredths of a level: 50 and 25 more per finished
  // hangar floor of the aura model, 50 with the bonus, what the aura
  // potence of the pilot's abilities adds, and 50 once per game for the
  // first roll with such a floor.
  AppData& app = AppData::GetInstance();
  const int32_t floors = app.hangar_ ? app.hangar_->GetFloorNum(FLOOR_MODEL_AURA, true) : 0;
  int32_t chance = floors == 0 ? 0 : 50 + 25 * (floors - 1);
  if (bonus) chance += 50;
  chance = addAuraPotence(chance);
  if (floors > 0 && app.save_ && app.save_->ints[AppData::SAVEI_ROOM_AURA_BONUS] == 0) {
    app.save_->ints[AppData::SAVEI_ROOM_AURA_BONUS] = 1;
    chance += 50;
  }
  const int32_t level = std::min(chance / 100 + (Util::Random(100) < chance % 100 ? 1 : 0), 9);
  PutAura(level, bonus, delay);
}

int32_t Character::addAuraPotence(int32_t chance) const {
  const AppData* app = AppData::Current();
  if (!app || skillLevel_.IsNull() || app->skillData_.IsNull()) return chance;
  int64_t c = chance;
  const auto& skills = app->skillData_;
  for (int32_t id = 0; id < skillLevel_.Length() && id < skills.Length(); ++id) {
    const int32_t level = skillLevel_[id];
    const auto& skill = skills[id];
    if (level <= 0 || !skill) continue;
    // Passive skills, and the equipped ones without limited uses.
    if (skill->type_ != SkillData::TYPE_PASSIVE && (skill->IsSing() || !CheckEquipSkill(id))) continue;
    const auto v = SkillData::GetPotentValue(nullptr, skill->enchantPotence_, SkillData::CMDID_AURA, 1, skill.get(),
                                             level, -1, nullptr);
    if (!v) continue;
    c += (*v)[0] + (*v)[1] * (c + (*v)[0]) / 100;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(c, INT32_MIN, INT32_MAX));
}

void Character::PutAura(int32_t level, bool bonus, bool delay) {
  if (auraLevel_ != -1 || !delay) {
    auraLevel_ = std::max(level, std::min(auraLevel_ + 1, 9));
    AppData& app = AppData::GetInstance();
    if (!app.CheckAlreadyEvent(EVENT_AURA_EXPLAIN)) {
      try {
        app.ExecEvent(EVENT_AURA_EXPLAIN, name_ + u"\t" + omit_);
      } catch (const std::exception&) {
        // The explanation is a courtesy; the aura stands without it.
      }
    }
    app.PlaySe(AppData::RESSOUND_AURA);
    return;
  }
  if (useAuraType_ == -1) {
    delayAuraLevel_ = level;
    delayAuraWait_ = 40 + Util::Random(40);
  }
}

}  // namespace game

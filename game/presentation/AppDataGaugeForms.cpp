// The icon of a fighter's enchantment and the aircraft and pilot forms of the
// status gauges.

#include <algorithm>
#include <cstdint>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/presentation/SpritePiece.h"

namespace game {

// Draws the enchantment icon and passes values taken from an aircraft or pilot on to the gauge
// overloads that do the drawing. For the icon a null enchantment shows the empty background, an
// item takes precedence over a skill, and a skill is drawn without a background.
void AppDataBattle::DrawEnchantIcon(orvel::Graphics& g, int32_t x, int32_t y, const Fighter::Enchant* enchant) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  const auto frame = [&](int32_t seb, int32_t f) {
    App().DrawSeb(&g, x, y, presentation::BankAt(com, seb), com.img, f, 1000, 1000);
  };
  if (enchant == nullptr) {
    frame(RESCOM_ICON_BG, 0);
  } else if (enchant->itemId_ != -1) {
    frame(RESCOM_ICON_BG, 1);
    // The item's background has already been drawn and stays even when the item is not found.
    if (const auto item = enchant->GetItem()) frame(RESCOM_ICON, item->icon_);
  } else if (const auto skill = enchant->GetSkill()) {
    frame(RESCOM_ICON_SKILL, skill->icon_);
  }
}

void AppDataBattle::DrawWideAreaCompati(orvel::Graphics& g, int32_t x, int32_t y, const Airplane& airplane,
                                  int32_t speckId) {
  // The overload called here takes no aircraft: it needs only the air flag and the grade worked
  // out from the aircraft's value.
  DrawWideAreaCompati(g, x, y, speckId == AirplaneData::SPECK_TO_AIR,
                      AirplaneData::GetCompatiFromValue(airplane.GetSpeck(speckId)));
}

void AppDataBattle::DrawWideAreaCompati(orvel::Graphics& g, int32_t x, int32_t y, const Airplane& airplane, int32_t speckId,
                                  int32_t width) {
  DrawWideAreaCompati(g, x, y, speckId == AirplaneData::SPECK_TO_AIR,
                      AirplaneData::GetCompatiFromValue(airplane.GetSpeck(speckId)), width);
}

void AppDataBattle::DrawPowerupGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, const Character& chara,
                               int32_t statusId) {
  // The full gauge is a hundred times the cost. The product is formed in 64 bits and then limited:
  // a cost of 30000000 would give 3000000000 and is held at 2147483647.
  const int64_t max = int64_t{chara.GetPowerupCost(statusId)} * 100;
  DrawPowerupGauge(g, x, y, width, chara.powerupGauge_[statusId],
                   static_cast<int32_t>(std::clamp<int64_t>(max, INT32_MIN, INT32_MAX)));
}

}  // namespace game

/*
 * Defines PlayState's defaulted special members and builds its touch guide table.
 */
#include "game/core/PlayState.h"

#include "framework/io/serial/Property.h"
#include "framework/graphics/TextLayout.h"
#include "game/model/DataPack.h"

namespace game {

PlayState::PlayState() = default;
PlayState::~PlayState() = default;
PlayState::PlayState(PlayState&&) noexcept = default;
PlayState& PlayState::operator=(PlayState&&) noexcept = default;

IntTable PlayState::MakeTouchGuide() {
  IntTable guide(TGUIDE_END);
  // A separate array for each row, so writing to one leaves the others alone.
  for (int32_t i = 0; i < TGUIDE_END; ++i) guide[i] = IntArray(2);
  return guide;
}

}  // namespace game

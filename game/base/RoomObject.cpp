#include "game/base/RoomObject.h"

#include "game/core/AppData.h"

namespace game {

void RoomObject::FlagOn(int32_t bit) {
  flag_ |= bit;
  if ((bit & FLAG_EMPHASIS) != 0) AppData::GetInstance().AddRoomObjectEmphasis(*this);
}

}  // namespace game

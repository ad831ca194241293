#include "game/base/RoomObject.h"

#include "game/core/AppData.h"

namespace game {

void RoomObject::FlagOn(int32_t bit) {
  flag_ |= bit;
  if ((bit & FLAG_EMPHASIS) != 0) AppData::GetInstance().AddRoomObjectEmphasis(*this);
}

void RoomObject::FlagOff(int32_t bit) {
  flag_ &= ~bit;
  if ((bit & FLAG_EMPHASIS) == 0) return;
  AppData& app = AppData::GetInstance();
  const int32_t index = app.SearchRoomObjectEmphasis(*this);
  if (index != -1) app.roomObjectEmphasis_.erase(app.roomObjectEmphasis_.begin() + index);
}

}  // namespace game

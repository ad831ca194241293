#pragma once
// An object shown in a room of the base: a character in the pub, an aircraft
// in the hangar ... with what it stands for.

#include <cstdint>
#include <memory>

#include "game/model/DataPack.h"

namespace game {

class RoomObject {
 public:
  static constexpr int32_t SCENE_PUB = 0;
  static constexpr int32_t SCENE_HANGAR = 1;
  static constexpr int32_t TYPE_CHARA = 0;
  static constexpr int32_t TYPE_PLANE = 1;
  static constexpr int32_t TYPE_GUEST = 8;

  int32_t scene_ = SCENE_PUB;
  int32_t type_ = TYPE_CHARA;
  // Null for an object that stands for nothing.
  std::shared_ptr<DataPack> data_;
};

using RoomObjectPtr = std::shared_ptr<RoomObject>;

}  // namespace game

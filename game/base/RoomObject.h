#pragma once
// An object shown in a room of the base: a character in the pub, an aircraft
// in the hangar ... with what it stands for.

#include <array>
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
  static constexpr int32_t TYPE_MECHANIC = 6;
  static constexpr int32_t TYPE_TOBBLE = 7;
  static constexpr int32_t TYPE_GUEST = 8;
  static constexpr int32_t TYPE_SWEEP = 10;
  static constexpr int32_t TYPE_GOLD_FRUIT = 11;
  static constexpr int32_t TYPE_POINT_FRUIT = 12;
  static constexpr int32_t TYPE_FLOOR = 19;

  // --- flags and the character shown ---
  // May be talked to; marked for attention (the game keeps the mark in its
  // emphasis list, so it survives a reload).
  static constexpr int32_t FLAG_TALK = 1;
  static constexpr int32_t FLAG_EMPHASIS = 4;
  int32_t flag_ = 0;
  // Sets the bits; FLAG_EMPHASIS also records the object in the game's
  // emphasis list.
  void FlagOn(int32_t bit);
  // Clears the bits; clearing FLAG_EMPHASIS also drops the object's entry
  // from the game's emphasis list.
  void FlagOff(int32_t bit);
  // The character the object stands for, or null.
  std::shared_ptr<Character> GetChara() const { return data_ ? data_->GetChara() : nullptr; }
  // The aircraft the object stands for, or null.
  std::shared_ptr<Airplane> GetPlane() const { return data_ ? data_->GetPlane() : nullptr; }
  // --- end of flags and the character shown ---
  // --- place and pose ---
  // Touchable but not drawn; neither drawn nor touchable.
  static constexpr int32_t FLAG_TOUCH_ONLY = 2;
  static constexpr int32_t FLAG_INVISIBLE = 8;
  // Ground position and height above the ground, in scene points.
  float x_ = 0;
  float y_ = 0;
  float h_ = 0;
  // Sprite within the object's sprite set (-1 none), its frame, and the
  // frames the object has lived (its idle animations run on it).
  int32_t seb_ = -1;
  int32_t frame_ = 0;
  int32_t count_ = 0;
  // Vertical parallax divisor in percent: 100 moves with the camera.
  int32_t scroll_ = 100;
  // The touch and clip box {left, top, width, height} relative to the foot
  // point (x, y - h); top is negative.
  std::array<int32_t, 4> boundRect_{};
  // --- end of place and pose ---
  int32_t scene_ = SCENE_PUB;
  int32_t type_ = TYPE_CHARA;
  // Null for an object that stands for nothing.
  std::shared_ptr<DataPack> data_;
};

using RoomObjectPtr = std::shared_ptr<RoomObject>;

}  // namespace game

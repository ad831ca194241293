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

  // --- flags and the character shown ---
  // May be talked to; marked for attention (the game keeps the mark in its
  // emphasis list, so it survives a reload).
  static constexpr int32_t FLAG_TALK = 1;
  static constexpr int32_t FLAG_EMPHASIS = 4;
  int32_t flag_ = 0;
  // Sets the bits; FLAG_EMPHASIS also records the object in the game's
  // emphasis list.
  void FlagOn(int32_t bit);
  // The character the object stands for, or null.
  std::shared_ptr<Character> GetChara() const { return data_ ? data_->GetChara() : nullptr; }
  // --- end of flags and the character shown ---
  int32_t scene_ = SCENE_PUB;
  int32_t type_ = TYPE_CHARA;
  // Null for an object that stands for nothing.
  std::shared_ptr<DataPack> data_;
};

using RoomObjectPtr = std::shared_ptr<RoomObject>;

}  // namespace game

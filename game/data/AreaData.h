#pragma once
// An area of the world map and whether it is found and cleared.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class AreaData : public BaseData {
 public:
  static constexpr int32_t STATE_CLEAR = 2;
  static constexpr int32_t STATE_HIDE = 3;
  static constexpr int32_t TYPE_GUERRILLA = 2;
  static constexpr int32_t ID_EGG = 61;
  static constexpr int32_t ID_MEDAL = 63;

  AreaData() = default;

  bool IsGuerrilla() const { return type_ == TYPE_GUERRILLA; }
  // Open: found, or found and cleared.
  bool IsAppear() const { return state_ == STATE_FINDED || state_ == STATE_CLEAR; }

  String name_;
  int32_t type_ = 0;
  int32_t state_ = STATE_UNFINDED;
  // Weekdays (0 Sunday to 6 Saturday) on which a guerrilla area is due.
  IntArray guerrillaDay_ = IntArray(0);
  // Hours it stays open; the game-clock time of its latest opening (0 never).
  int32_t guerrillaTime_ = 0;
  int64_t guerrillaBeginTime_ = 0;
  IntTable termsScript_ = IntTable(0);
  IntArray stages_ = IntArray(0);
};

using AreaDataPtr = std::shared_ptr<AreaData>;

}  // namespace game

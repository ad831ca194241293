#pragma once
// An area of the world map and whether it is found and cleared.

#include <cstdint>
#include <memory>
#include <vector>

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

  // Land forms and the resStage_ banks of their background layers: sky,
  // ground, clouds, then further layers; -1 none.
  static constexpr int32_t LANDFORM_MEADOW = 0;
  static constexpr int32_t LANDFORM_DESERT = 1;
  static constexpr int32_t LANDFORM_VOLCANO = 2;
  static constexpr int32_t LANDFORM_THUNDER = 3;
  static constexpr int32_t LANDFORM_SEA = 4;
  static constexpr int32_t LANDFORM_MARSH = 5;
  static constexpr int32_t LANDFORM_FOREST = 6;
  static constexpr int32_t LANDFORM_JUNGLE = 7;
  static constexpr int32_t LANDFORM_BASE = 8;
  static constexpr int32_t LANDFORM_NIGHT = 9;
  static constexpr int32_t LANDFORM_END = 10;
  static constexpr int32_t LANDFORMRES_SKY = 0;
  static constexpr int32_t LANDFORMRES_GROUND = 1;
  static constexpr int32_t LANDFORMRES_CLOUD = 2;
  static inline const std::vector<std::vector<int32_t>> LANDFORMRESOURCES = {
      {20, 14, 1}, {6, 3, 36},  {11, 10, 45},         {-1, 22, -1, 24, 21, 13, 57}, {19, 17, 1},
      {20, 46, 1}, {56, 37, 1}, {20, 42, 1, 41, 44}, {20, 29, 1},                  {53, 51, 49, 54}};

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

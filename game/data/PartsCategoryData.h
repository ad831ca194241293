#pragma once
// A category of aircraft parts of "partsCategories.txt" (engine, wing,
// gun ...): its names and icon, the material slots and magazine of its parts,
// how many an aircraft carries, the specs it shows and its reinforcement
// group. It keeps no run-time state.
//
// Columns: 0 id, 1 short name, 2 long name, 3 icon, 4 material slots,
// 5 parts an aircraft carries, 6 magazine, 7 specs shown, 8 reinforcement
// group, 9 flag.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;

class PartsCategoryData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 10;

  // A weapon category.
  static constexpr int32_t FLAG_ARMS = 1;
  static constexpr int32_t FLAG_LEVEL = 2;

  static constexpr int32_t ID_ENGINE = 0;
  static constexpr int32_t ID_FCS = 1;
  static constexpr int32_t ID_FLIGHT_CS = 2;
  static constexpr int32_t ID_ARMOR = 3;
  static constexpr int32_t ID_WING = 4;
  static constexpr int32_t ID_NOZZLE = 5;
  static constexpr int32_t ID_PROPELLER = 6;
  static constexpr int32_t ID_COCKPIT = 7;
  static constexpr int32_t ID_RADER = 8;
  static constexpr int32_t ID_DECOY = 9;
  static constexpr int32_t ID_TANK = 10;
  static constexpr int32_t ID_OPTION = 11;
  static constexpr int32_t ID_GUN = 20;
  static constexpr int32_t ID_CANNON = 21;
  static constexpr int32_t ID_MISSILE = 22;
  static constexpr int32_t ID_BOMB = 23;
  static constexpr int32_t ID_ROCKET = 24;

  PartsCategoryData() = default;
  explicit PartsCategoryData(const String& src);

  // A row of fewer than 10 cells raises IllegalFileException.
  void Load(const String& src);

  // 1 for a weapon category, 0 otherwise.
  int32_t GetTypeA() const { return Check(FLAG_ARMS) ? 1 : 0; }
  // The icon background: 1 for weapon categories, 2 for the others.
  int32_t GetIconBg() const { return Check(FLAG_ARMS) ? 1 : 2; }

  String name_;
  String longName_;
  int32_t icon_ = 0;
  int32_t materialSlot_ = 0;
  int32_t equipMax_ = 0;
  int32_t magazine_ = 0;
  IntArray specks_ = IntArray(0);
  int32_t reinforceGroup_ = -1;
};

using PartsCategoryDataPtr = std::shared_ptr<PartsCategoryData>;

}  // namespace game

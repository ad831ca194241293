#pragma once
// An element attribute of "attributes.txt" (fire, thunder, ...): its names
// and icons, the chances of the bad enchantments its shots carry, its
// opposite attribute and which aircraft defence spec resists it. The id is
// the line number; the record keeps no run-time state.
//
// Columns: 0 name, 1 bullet, 2 icon, 3 arms icon, 4 affinities, 5 enchant
// chances [kind, chance], 6 contrary, 7 explanation, 8 flag.

#include <array>
#include <cstdint>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;

class AttributeData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 9;
  static constexpr int32_t ENCHANT_KINDS = 10;

  static constexpr int32_t FLAG_ATTACK = 1;
  static constexpr int32_t FLAG_BODY = 2;

  static constexpr int32_t ID_NORMAL = 0;
  static constexpr int32_t ID_FIRE = 1;
  static constexpr int32_t ID_THUNDER = 2;
  static constexpr int32_t ID_WATER = 3;
  static constexpr int32_t ID_EARTH = 4;
  static constexpr int32_t ID_WIND = 5;
  static constexpr int32_t ID_AP = 6;
  static constexpr int32_t ID_BEEM = 7;
  static constexpr int32_t ID_PLANT = 8;
  static constexpr int32_t ID_GHOST = 9;
  static constexpr int32_t ID_ARMOR = 10;
  static constexpr int32_t ID_FORTRESS = 11;

  // The aircraft defence-affinity spec resisting attributes 0 to 7.
  static constexpr std::array<int32_t, 8> AIRPLANE_DEFENSE_SPECK = {14, 15, 16, 17, 18, 19, 20, 21};

  AttributeData() = default;
  AttributeData(int32_t no, const String& src);

  // A short row, or an enchant pair naming no kind 0 to 9, raises
  // IllegalFileException.
  void Load(const String& src);

  String name_;
  String bullet_;
  int32_t icon_ = 0;
  int32_t armsIcon_ = 0;
  IntArray affinities_ = IntArray(0);
  IntArray enchantRatio_ = IntArray(ENCHANT_KINDS);
  int32_t contrary_ = -1;
  String explain_;
};

using AttributeDataPtr = std::shared_ptr<AttributeData>;

}  // namespace game

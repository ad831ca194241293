#pragma once
// A kind of projectile of "bullets.txt": how it flies, how large its hit is,
// how it looks and sounds when fired, flying and hitting, and which bad
// enchantments it carries. The id is the line number; the record keeps no
// run-time state. Each new game and load works out the hit rectangle and
// the thrust points of every frame of the bullet's sprite set.
//
// Columns 0 name to 34 flag as the loader reads them.

#include <array>
#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace orvel {
class Seb;
}

namespace game {

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class BulletData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 35;

  static constexpr int32_t TRAJECT_STRAIGHT = 0;
  static constexpr int32_t TRAJECT_FALL = 1;
  static constexpr int32_t TRAJECT_MISSILE = 2;
  static constexpr int32_t TRAJECT_HIGH = 3;
  static constexpr int32_t TRAJECT_HOMING = 4;
  static constexpr int32_t TRAJECT_ROCKET = 5;
  static constexpr int32_t TRAJECT_VERTICAL_FALL = 6;

  static constexpr int32_t SIZE_SMALL = 0;
  static constexpr int32_t SIZE_MIDDLE = 1;
  static constexpr int32_t SIZE_LARGE = 2;
  static constexpr int32_t SIZE_XLARGE = 3;
  static constexpr std::array<int32_t, 4> SHOCK_OF_SIZE = {4, 8, 12, 16};
  static constexpr int32_t FALL_SPEED_MAX = 30;

  static constexpr int32_t FLAG_FLECHETTE = 1;
  static constexpr int32_t FLAG_CLUSTER = 2;
  static constexpr int32_t FLAG_LASER = 4;

  // The texture id of a thrust-point row of the sprite set.
  static constexpr int32_t TEXID_THRUST_POINT = -10;

  BulletData() = default;
  BulletData(int32_t no, const String& src);

  // A short row raises IllegalFileException.
  void Load(const String& src);
  // The hit rectangle, default shock and thrust points; a bullet whose
  // sprite set does not exist raises IndexOutOfRangeException.
  void NewGame() override;
  // Entry sebNo_ of the bullet resource; null when there is no such entry.
  std::shared_ptr<orvel::Seb> GetSeb() const;
  // The thrust points [x, y, order] of one frame's sprite rows: rows behind
  // the first image row count -1, -2, ... from the last one backwards, rows
  // in front 1, 2, ... in drawing order; a frame without any is (0, 0, -1).
  static sys::Array<IntArray> ThrustPoints(const sys::Array<IntArray>& rows);

  String name_;
  int32_t trajectory_ = TRAJECT_STRAIGHT;
  int32_t attribute_ = 0;
  int32_t hitSize_ = SIZE_SMALL;
  bool hitExplosion_ = false;
  bool hitReal_ = false;
  bool hitRandomShot_ = false;
  int32_t hitExplodeSe_ = -1;
  sys::Array<IntTable> hitExplodeEffect_ = sys::Array<IntTable>(0);
  int32_t hitStruckDelay_ = 0;
  int32_t hitStruckSe_ = -1;
  sys::Array<IntTable> hitStruckEffect_ = sys::Array<IntTable>(0);
  int32_t hitStruckShock_ = -1;
  bool hitStruckPierce_ = false;
  int32_t sebNo_ = 0;
  int32_t frame_ = 0;
  bool isRotate_ = false;
  int32_t baseAngle_ = 0;
  int32_t speed_ = 0;
  int32_t reaction_ = 0;
  int32_t offset_ = 0;
  IntTable enchantRatio_ = IntTable(0);
  int32_t shotSe_ = -1;
  int32_t shotSeDelay_ = 0;
  int32_t thrustEffect_ = -1;
  bool thrustAccel_ = false;
  sys::Array<IntTable> locusEffect_ = sys::Array<IntTable>(0);
  int32_t locusInterval_ = 0;
  int32_t locusOffset_ = 0;
  int32_t attrEffectType_ = 0;
  IntArray attrEffectParam_ = IntArray(0);
  IntArray attrEffectId_ = IntArray(0);
  String text_;
  IntTable data_ = IntTable(0);

  IntArray rect_ = IntArray(4);
  sys::Array<sys::Array<IntArray>> thrustPoints_ = sys::Array<sys::Array<IntArray>>(0);
};

using BulletDataPtr = std::shared_ptr<BulletData>;

}  // namespace game

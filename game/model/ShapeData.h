#pragma once
// The shape of an aircraft or creature model: per pose (land, flight,
// inverted) where its picture lies, its pilot's face, its attachment points
// and its hit outline, plus the points where scorch marks appear. Read once
// from a shape file and read-only afterwards.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"

namespace orvel {
class Seb;
}

namespace game {

class PartsData;
class ShapePattern;

class ShapePoint {
 public:
  static constexpr int32_t TYPE_NOZZLE = 0;
  static constexpr int32_t TYPE_VAPOUR = 1;
  static constexpr int32_t TYPE_GUN = 2;
  static constexpr int32_t TYPE_BAY = 3;
  static constexpr int32_t TYPE_PYLON = 4;
  static constexpr int32_t TYPE_RAIL = 5;
  static constexpr int32_t TYPE_EMBLEM = 6;
  static constexpr int32_t TYPE_END = 7;
  static constexpr int32_t OPTEMBLEM_END = 5;

  int32_t type_ = 0;
  int32_t x_ = 0;
  int32_t y_ = 0;
  // Below 0 behind the body, 0..9 on it, 10 and above on the wing layer.
  int32_t z_ = 0;
  // Emblems only.
  sys::Array<int32_t> option_;

  // The drawing depth of the point on the pattern.
  int32_t GetDepth(const ShapePattern& pattern) const;
  // {x, y, z}, moved by the part's attachment offset for this point type.
  std::array<int32_t, 3> GetOffset() const { return GetOffset(nullptr); }
  std::array<int32_t, 3> GetOffset(const PartsData* parts) const;
  // The offset moved further to the part's bullet point bulletNo, unless the
  // part has no hardpoints or always shows its bullet without an image of
  // its own; x is 2147483647 when the part has no such bullet point.
  std::array<int32_t, 3> GetBulletOffset(const PartsData* parts) const { return GetBulletOffset(parts, 0); }
  std::array<int32_t, 3> GetBulletOffset(const PartsData* parts, int32_t bulletNo) const;
};

class ShapePattern {
 public:
  static constexpr int32_t TYPE_LAND = 0;
  static constexpr int32_t TYPE_FLIGHT = 1;
  static constexpr int32_t TYPE_INVERT = 2;
  static constexpr int32_t TYPE_END = 3;
  static constexpr int32_t PILOT_UNSET = 2147483647;

  using PointGroups = std::vector<std::vector<std::shared_ptr<ShapePoint>>>;

  ShapePattern();
  // Shares the points, outline and rectangles; copies the face; wing depth 0.
  std::shared_ptr<ShapePattern> Clone() const;
  // The drawing depth of a point at y with depth code z.
  int32_t GetSPDepth(int32_t y, int32_t z) const;

  int32_t type_ = 0;
  int32_t frame_ = 0;
  // By point type, groups of points.
  std::shared_ptr<std::array<PointGroups, ShapePoint::TYPE_END>> points_;
  // One row per outline edge {x0, y0, x1, y1, nx, ny}.
  std::shared_ptr<std::vector<std::array<float, 6>>> domain_;
  std::shared_ptr<std::array<int32_t, 4>> domainRect_;
  std::shared_ptr<std::array<int32_t, 4>> renderRect_;
  int32_t center_ = 0;
  std::array<int32_t, 2> face_{};
  int32_t rotate_ = 0;
  bool flip_ = false;
  int32_t wingDepth_ = 0;
  int32_t pilotX_ = PILOT_UNSET;
  int32_t pilotY_ = PILOT_UNSET;
};

class ShapeData {
 public:
  ShapeData() = default;

  // Reads one shape file; a cut file, a pattern index outside 0..2 or a file
  // without a flight pattern raises an exception.
  void Load(const sys::Array<uint8_t>& src);
  // Takes the wing depth and the pilot position of the land and flight
  // poses from the model's bank; nothing without one.
  void UpdateSeb(orvel::Seb* seb);
  // The file had a land pose of its own.
  bool CheckExclusiveLand() const;

  std::array<std::shared_ptr<ShapePattern>, ShapePattern::TYPE_END> patterns_{};
  // {sprite frame, x, y}.
  std::vector<std::array<int32_t, 3>> scorchingList_;
};

using ShapeDataPtr = std::shared_ptr<ShapeData>;

}  // namespace game

#pragma once
// Shape files of aircraft and creature models, in the layout the game's
// ShapeData reads: big-endian, a pattern count, the patterns (index, render
// rectangle, centre, face, points, outline corners), then the scorch points.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace democontent {

struct ShapePointSpec {
  uint8_t type = 0;  // 0 nozzle .. 6 emblem
  int16_t x = 0;
  int16_t y = 0;
  int8_t z = 0;
  std::array<int8_t, 5> option{};  // emblems only
};

struct ShapePatternSpec {
  uint8_t index = 1;  // 0 land, 1 flight, 2 inverted
  std::array<int16_t, 4> renderRect{};
  int16_t center = 0;
  int16_t faceX = 0;
  int16_t faceY = 0;
  std::vector<ShapePointSpec> points;
  std::vector<std::pair<int16_t, int16_t>> outline;  // corners, clockwise
};

struct ScorchSpec {
  int8_t frame = 0;
  int16_t x = 0;
  int16_t y = 0;
};

// Throws std::invalid_argument when a count does not fit its byte.
std::vector<uint8_t> WriteShape(const std::vector<ShapePatternSpec>& patterns, const std::vector<ScorchSpec>& scorches);

// The column of a standing model's picture (facing right, from its left
// edge) over its place, in flight as on the ground: its tail end, so the
// picture lies ahead of the place. The runway's delivery parks a plane by
// its place two points inside the view's right edge, and the plane,
// facing left there, lies inside the view; a centred plane would stand
// half past the edge.
constexpr int16_t STANDING_PLACE_X = 0;

// The placeholder shape of a model drawn width x height: a land and a
// flight pattern with one point of every type (two pylons), a clockwise
// outline inside the picture and two scorch points. The flight pose is
// drawn around its centre and the land pose too; a `standing` model's
// poses lie ahead of the place by its column STANDING_PLACE_X, the land
// pose above it (the picture's foot on it, as an aircraft stands on the
// ground).
std::vector<uint8_t> ModelShape(int16_t width, int16_t height, bool standing);

}  // namespace democontent

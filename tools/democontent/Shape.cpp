#include "tools/democontent/Shape.h"

#include <stdexcept>

namespace democontent {

namespace {

void U8(std::vector<uint8_t>& out, int32_t v) { out.push_back(static_cast<uint8_t>(v)); }
void I16(std::vector<uint8_t>& out, int32_t v) {
  U8(out, static_cast<uint32_t>(v) >> 8);
  U8(out, v);
}
void Count(std::vector<uint8_t>& out, size_t n) {
  if (n > 127) throw std::invalid_argument("a shape count above 127");
  U8(out, static_cast<int32_t>(n));
}

}  // namespace

std::vector<uint8_t> WriteShape(const std::vector<ShapePatternSpec>& patterns, const std::vector<ScorchSpec>& scorches) {
  std::vector<uint8_t> out;
  Count(out, patterns.size());
  for (const ShapePatternSpec& p : patterns) {
    U8(out, p.index);
    for (int16_t v : p.renderRect) I16(out, v);
    I16(out, p.center);
    I16(out, p.faceX);
    I16(out, p.faceY);
    Count(out, p.points.size());
    for (const ShapePointSpec& pt : p.points) {
      U8(out, pt.type);
      I16(out, pt.x);
      I16(out, pt.y);
      U8(out, pt.z);
      if (pt.type == 6) {
        for (int8_t o : pt.option) U8(out, o);
      }
    }
    Count(out, p.outline.size());
    for (const auto& [x, y] : p.outline) {
      I16(out, x);
      I16(out, y);
    }
  }
  Count(out, scorches.size());
  for (const ScorchSpec& s : scorches) {
    U8(out, s.frame);
    I16(out, s.x);
    I16(out, s.y);
  }
  return out;
}

std::vector<uint8_t> ModelShape(int16_t width, int16_t height, bool standing) {
  const auto hw = static_cast<int16_t>(width / 2);
  const auto hh = static_cast<int16_t>(height / 2);
  // A standing model's poses, flight and land alike, lie ahead of the
  // place by their column STANDING_PLACE_X, so a change of pose keeps the
  // body where it was; the rest are centred on it.
  const int32_t ahead = standing ? hw - STANDING_PLACE_X : 0;
  auto at = [](int32_t v) { return static_cast<int16_t>(v); };
  auto x = [ahead](int32_t v) { return static_cast<int16_t>(v + ahead); };
  ShapePatternSpec flight;
  flight.index = 1;
  flight.renderRect = {x(-hw), at(-hh), width, height};
  flight.center = 0;
  flight.faceX = x(hw / 4);
  flight.faceY = at(-hh / 2);
  flight.points = {
      {0, x(-hw + 2), 0, 1, {}},                     // nozzle
      {1, x(-hw / 2), at(hh - 2), 11, {}},           // vapour, on the wing
      {2, x(hw - 2), 0, 2, {}},                      // gun
      {3, x(0), at(hh / 2), 1, {}},                  // bay
      {4, x(-hw / 3), at(hh / 2), 12, {}},           // pylons, a pair
      {4, x(hw / 3), at(hh / 2), 13, {}},
      {5, x(0), at(-hh / 2), 11, {}},                // rail
      {6, x(0), 0, 3, {0, 0, 0, 100, 100}},          // emblem on the body
  };
  flight.outline = {{x(-hw + 2), at(-hh + 2)}, {x(hw - 2), at(-hh + 2)}, {x(hw - 2), at(hh - 2)}, {x(-hw + 2), at(hh - 2)}};
  ShapePatternSpec land = flight;
  land.index = 0;
  land.points.clear();
  // A standing pose is the flight pose raised by half its height.
  const int32_t lift = standing ? -hh : 0;
  land.renderRect[1] = at(-hh + lift);
  land.center = at(lift);
  land.faceY = at(-hh / 2 + lift);
  land.outline = {{x(-hw + 2), at(-hh + 4 + lift)},
                  {x(hw - 2), at(-hh + 4 + lift)},
                  {x(hw - 2), at(hh - 2 + lift)},
                  {x(-hw + 2), at(hh - 2 + lift)}};
  return WriteShape({land, flight}, {{1, x(-hw / 2), 0}, {1, x(hw / 2), 0}});
}

}  // namespace democontent

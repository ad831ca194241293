// Hit tests and rectangle arithmetic for laying out and registering touch
// areas, the even division of a span into cells, and a descending sort.

#include <algorithm>
#include <utility>

#include "engine/sys/IntMath.h"
#include "game/core/AppData.h"

namespace game {

// Computes on plain coordinates and keeps no state. The ColRect tests take edges, while the
// intersection and union methods take position and size, so values must be converted between them.
// This point test excludes the border itself. The array forms of CompositeRect treat null as no
// rectangle yet, which lets a union be built up from nothing, and BubbleSort reorders the caller's
// array.
bool AppDataDrawing::ColRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return left < x && x < right && top < y && y < bottom;
}

// Unlike the point test, edges that only touch count as a hit: right1 = 10 and left2 = 10 overlap.
bool AppDataDrawing::ColRect(int32_t left1, int32_t top1, int32_t right1, int32_t bottom1, int32_t left2, int32_t top2,
                      int32_t right2, int32_t bottom2) {
  return bottom1 >= top2 && right1 >= left2 && right2 >= left1 && bottom2 >= top1;
}

std::array<int32_t, 4> AppDataDrawing::GetContainRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2,
                                               int32_t y2, int32_t w2, int32_t h2) {
  const int32_t x = std::max(x1, x2);
  const int32_t y = std::max(y1, y2);
  // Without an overlap the size is clamped to 0, never negative: spans 0 to 10 and 20 to 30 give x
  // = 20 and width 0.
  return {x, y, std::max(std::min(x1 + w1, x2 + w2) - x, 0), std::max(std::min(y1 + h1, y2 + h2) - y, 0)};
}

std::array<int32_t, 4> AppDataDrawing::CompositeRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2,
                                              int32_t y2, int32_t w2, int32_t h2) {
  const int32_t x = std::min(x1, x2);
  const int32_t y = std::min(y1, y2);
  // An empty rectangle still stretches the result: x 0 with width 10 and x 30 with width 0 give
  // width 30.
  return {x, y, std::max(x1 + w1, x2 + w2) - x, std::max(y1 + h1, y2 + h2) - y};
}

// One null argument returns a copy of the other; both null give no value. A non-null array needs
// at least four elements.
std::optional<std::array<int32_t, 4>> AppDataDrawing::CompositeRect(const IntArray& rc1, const IntArray& rc2) {
  auto copy = [](const IntArray& rc) { return std::array<int32_t, 4>{rc[0], rc[1], rc[2], rc[3]}; };
  if (rc1.IsNull() && rc2.IsNull()) return std::nullopt;
  if (rc1.IsNull()) return copy(rc2);
  if (rc2.IsNull()) return copy(rc1);
  return CompositeRect(rc1[0], rc1[1], rc1[2], rc1[3], rc2[0], rc2[1], rc2[2], rc2[3]);
}

std::array<int16_t, 4> AppDataDrawing::CompositeRect(int16_t x1, int16_t y1, int16_t w1, int16_t h1, int16_t x2,
                                              int16_t y2, int16_t w2, int16_t h2) {
  const int16_t x = std::min(x1, x2);
  const int16_t y = std::min(y1, y2);
  // The far edges are held in 32 bits: 20000 + 20000 = 40000 would not fit in 16, though the width
  // after subtracting x does. The final size must still fit.
  const int32_t right = std::max(x1 + w1, x2 + w2);
  const int32_t bottom = std::max(y1 + h1, y2 + h2);
  return {x, y, static_cast<int16_t>(right - x), static_cast<int16_t>(bottom - y)};
}

std::optional<std::array<int16_t, 4>> AppDataDrawing::CompositeRect(const sys::Array<int16_t>& rc1,
                                                             const sys::Array<int16_t>& rc2) {
  auto copy = [](const sys::Array<int16_t>& rc) { return std::array<int16_t, 4>{rc[0], rc[1], rc[2], rc[3]}; };
  if (rc1.IsNull() && rc2.IsNull()) return std::nullopt;
  if (rc1.IsNull()) return copy(rc2);
  if (rc2.IsNull()) return copy(rc1);
  // The int16_t elements select the 16-bit overload.
  return CompositeRect(rc1[0], rc1[1], rc1[2], rc1[3], rc2[0], rc2[1], rc2[2], rc2[3]);
}

// Returns the cell's left, right and centre. From 0 to 100 with padding 5 and three cells, a cell
// is 30 wide and index 1 spans 35 to 65, centre 50. Without padding the widths are 33, 33 and 34.
std::array<int32_t, 3> AppDataDrawing::GetEvenlyDivisionArea(int32_t left, int32_t right, int32_t padding, int32_t index,
                                                      int32_t max) {
  // A single cell takes the whole span, whatever the index or padding.
  if (max == 1) return {left, right, left + (right - left) / 2};
  // Computed in floats so that the cells share the remainder; 0.1 keeps a
  // boundary that lands on a whole pixel from truncating one short.
  const float cell = static_cast<float>(right - left - padding * (max - 1)) / static_cast<float>(max);
  // An index past the end yields the last cell.
  const float offset = (cell + static_cast<float>(padding)) * static_cast<float>(std::min(index, max - 1));
  const int32_t cellLeft = left + sys::ToInt(offset + 0.1f);
  const int32_t cellRight = left + sys::ToInt(cell + offset + 0.1f);
  return {cellLeft, cellRight, cellLeft + (cellRight - cellLeft) / 2};
}

void AppDataDrawing::BubbleSort(const IntArray& list) {
  IntArray a = list;
  const int32_t n = a.Length();
  // Each pass brings the largest remaining value to index i: {1, 3, 2} becomes {3, 1, 2}, then {3,
  // 2, 1}. Equal values are not swapped.
  for (int32_t i = 0; i < n - 1; ++i) {
    for (int32_t j = n - 1; j > i; --j) {
      if (a[j - 1] < a[j]) std::swap(a[j - 1], a[j]);
    }
  }
}

}  // namespace game

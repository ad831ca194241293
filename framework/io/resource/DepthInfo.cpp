/*
 * Turns a depth-line record into line end points, and packs a bounding box into one 64-bit value
 * that is unpacked again on reading. The packed box stays unmirrored: the bank's flips are applied
 * at each read, before the caller's offset is added.
 */
#include "framework/io/resource/DepthInfo.h"

#include "framework/io/resource/Seb.h"

namespace orvel {

void DepthInfo::CreateDepthLines(const IntArray& sp, int32_t scale) {
  const int32_t sx = sp[Seb::SP_TRANS_X];
  const int32_t sy = sp[Seb::SP_TRANS_Y];
  const int32_t u = sp[Seb::SP_U];
  const int32_t v = sp[Seb::SP_V];
  const int32_t w = sp[Seb::SP_W];
  const int32_t h = sp[Seb::SP_H];
  const bool first = u != 0 || v != 0;
  const bool second = w != 0 || h != 0;
  const int32_t size = (first && second) ? 2 * DLINE_SIZE : DLINE_SIZE;
  if (depthLines.IsNull() || depthLines.Length() != size) depthLines = IntArray(size);
  if (!first && !second) return;
  int32_t at = 0;
  auto put = [&](int32_t dx, int32_t dy) {
    depthLines[at + DLINE_X1] = sx;
    depthLines[at + DLINE_Y1] = sy;
    depthLines[at + DLINE_X2] = sx + dx;
    depthLines[at + DLINE_Y2] = sy + dy;
    at += DLINE_SIZE;
  };
  if (first) put(u, v);
  if (second) put(w, h);
  // The factor applies to the whole y, offset included: sy 10, v 5 and scale 2 give 20 and 30.
  for (int32_t i = 0; i < size; i += DLINE_SIZE) {
    depthLines[i + DLINE_Y1] *= scale;
    depthLines[i + DLINE_Y2] *= scale;
  }
}

void DepthInfo::SetBoundingRect(int32_t x0, int32_t y0, int32_t width, int32_t height) {
  // Cutting to 16 unsigned bits first keeps a negative value's sign bits out of the neighbouring
  // fields; the int16_t casts in GetBoundingRect bring the sign back.
  auto f = [](int32_t value) { return static_cast<uint64_t>(static_cast<uint16_t>(value)); };
  bound = static_cast<int64_t>(f(x0) << 48 | f(y0) << 32 | f(width) << 16 | f(height));
}

std::array<int32_t, 4> DepthInfo::GetBoundingRect(int32_t x0, int32_t y0) const {
  const auto b = static_cast<uint64_t>(bound);
  int32_t bx = static_cast<int16_t>(b >> 48);
  int32_t by = static_cast<int16_t>(b >> 32);
  const int32_t bw = static_cast<int16_t>(b >> 16);
  const int32_t bh = static_cast<int16_t>(b);
  // Mirrors about the origin: x 3 with width 10 spans 3 to 13 and becomes -13, spanning -13 to -3.
  if (seb != nullptr && seb->IsFlipHorizontal()) bx = -2 * (bw / 2) - bx;
  if (seb != nullptr && seb->IsFlipVertical()) by = -2 * (bh / 2) - by;
  return {bx + x0, by + y0, bw, bh};
}

}  // namespace orvel

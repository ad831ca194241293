#pragma once
// One depth group of a drawn frame of a sprite-animation bank: a run of layers
// with one depth, a sort position, a bounding box and optional depth lines.
// The bank makes and keeps its groups; the game's depth sorting reads them.

#include <array>
#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Seb;

class DepthInfo : public sys::Object {
 public:
  // Positions of one depth line in depthLines.
  static constexpr int32_t DLINE_X1 = 0;
  static constexpr int32_t DLINE_Y1 = 1;
  static constexpr int32_t DLINE_X2 = 2;
  static constexpr int32_t DLINE_Y2 = 3;
  static constexpr int32_t DLINE_SIZE = 4;

  // `seb` owns the group and outlives it; its mirroring applies to the box.
  explicit DepthInfo(const Seb* seb) : seb(seb) {}

  // The lines of a depth-line record (Seb::TEXID_HIDELINE): from its offset
  // to offset + (u, v), then to offset + (w, h), each only when that pair is
  // not (0, 0); every y is multiplied by `scale`. The array is reused when its
  // length fits. With both pairs (0, 0) the one line is left as it was.
  void CreateDepthLines(const IntArray& sp, int32_t scale);

  // Packs the box, each value kept to 16 bits, into `bound`.
  void SetBoundingRect(int32_t x, int32_t y, int32_t width, int32_t height);
  // The box {x, y, width, height}, mirrored by the bank and moved by (x, y).
  std::array<int32_t, 4> GetBoundingRect(int32_t x, int32_t y) const;

  int32_t GetLast() const { return start + length - 1; }

  const Seb* seb = nullptr;
  int32_t depth = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t scale = 1;
  int32_t start = 0;
  int32_t length = 0;
  bool isDefaultDepth = false;
  int64_t bound = 0;
  IntArray depthLines;
};

}  // namespace orvel

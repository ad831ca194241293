#pragma once
// The edges of a box (the platform bridge keeps the side of the screen's
// sensor housing in one).

#include <cstdint>

namespace orvel {

enum class Alignment : int32_t {
  None = 0,
  Left = 1,
  Top = 2,
  Right = 3,
  Bottom = 4,
};

}  // namespace orvel

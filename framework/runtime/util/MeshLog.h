#pragma once
// One record of the mesh statistics of a repaint.

#include "framework/runtime/lang/Base.h"

namespace orvel {

struct MeshLog {
  String Image;
  float X = 0;
  float Y = 0;
  float Z = 0;
};

}  // namespace orvel

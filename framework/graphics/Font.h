#pragma once
// A drawing font: the default face, size and style. The paint bracket sets
// the canvas's default font on every context it opens.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Font : public sys::Object {
 public:
  Font() = default;
};

}  // namespace orvel

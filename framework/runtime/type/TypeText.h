#pragma once
// Number texts of the value types: ints in plain decimal, floats in the
// platform's general format (the shortest digits that read back to the same
// float, switching to exponent form for very large or very small values).

#include <cstdint>

#include "engine/sys/String.h"

namespace orvel::typetext {

sys::String Int(int64_t v);
sys::String Float(float v);

}  // namespace orvel::typetext

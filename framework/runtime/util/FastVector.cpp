/*
 * Keeps the throw for a bad index out of the template.
 */
#include "framework/runtime/util/FastVector.h"

namespace orvel::detail {

void ThrowFastVectorIndex() { throw sys::IndexOutOfRangeException(); }

}  // namespace orvel::detail

/*
 * Throws the exception that ends a Vector walk once its storage has changed.
 */
#include "framework/runtime/util/Vector.h"

namespace orvel::detail {

void ThrowCollectionModified() {
  throw sys::InvalidOperationException(
      sys::String(u"Collection was modified; enumeration operation may not execute."));
}

}  // namespace orvel::detail

/*
 * Throws the error for a node that is in another list.
 */
#include "framework/runtime/util/FastLinkedList.h"

namespace orvel::detail {

void ThrowForeignNode() {
  throw sys::InvalidOperationException(
      sys::String(u"The LinkedList node does not belong to current LinkedList."));
}

}  // namespace orvel::detail

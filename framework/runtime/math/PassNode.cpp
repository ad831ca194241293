/*
 * Builds a node whose maximal costs let the first finite estimate that reaches it win.
 */
#include "framework/runtime/math/PassNode.h"

#include <limits>

namespace orvel {

PassNode::PassNode(int32_t xi, int32_t yi)
    : Cost(std::numeric_limits<int32_t>::max()),
      Hcost(std::numeric_limits<int32_t>::max()),
      Xi(static_cast<int16_t>(xi)),
      Yi(static_cast<int16_t>(yi)) {}

}  // namespace orvel

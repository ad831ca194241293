// The game's usage counters on the client's record.

#include "framework/service/OrvelBase.h"

namespace orvel {

bool OrvelBase::AccessCounter(int32_t kind, const String& name, int64_t value) {
  const bool counted = AddAccessCount(kind, name, value);
  Save();
  return counted;
}

}  // namespace orvel

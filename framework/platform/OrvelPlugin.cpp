#include "framework/platform/OrvelPlugin.h"

#include "framework/runtime/lang/JSystem.h"

namespace orvel {

bool OrvelPlugin::SetClockTime(int64_t /*time*/, int32_t /*precision*/) { return false; }

int64_t OrvelPlugin::GetClockTime() { return JSystem::CurrentTimeMillis(); }

}  // namespace orvel

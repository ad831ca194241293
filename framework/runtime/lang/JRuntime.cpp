/*
 * Gives access to one shared runtime object whose memory figures come from the platform bridge.
 */
#include "framework/runtime/lang/JRuntime.h"

#include <cstdlib>

#include "framework/platform/JavaPlugin.h"

namespace orvel {

JRuntime& JRuntime::GetRuntime() {
  static JRuntime instance;
  return instance;
}

// Runs exit handlers and static destructors, but does not destroy the callers' local objects.
void JRuntime::Exit(int32_t status) { std::exit(status); }

int64_t JRuntime::FreeMemory() { return JavaPlugin::FreeMemory(); }
int64_t JRuntime::TotalMemory() { return JavaPlugin::TotalMemory(); }

}  // namespace orvel

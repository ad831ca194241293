#include "framework/platform/JavaPlugin.h"

namespace orvel {

namespace {
// The managed heap size and its used part: this build has no managed heap
// of the engine's kind, so both are 0.
constexpr int64_t kManagedHeapSize = 0;
constexpr int64_t kManagedHeapUsed = 0;
}  // namespace

int64_t JavaPlugin::FreeMemory() { return kManagedHeapSize - kManagedHeapUsed; }

int64_t JavaPlugin::TotalMemory() { return kManagedHeapSize; }

std::pair<String, String> JavaPlugin::GetDefaultLocale() { return {String(u"ja"), String(u"JP")}; }

}  // namespace orvel

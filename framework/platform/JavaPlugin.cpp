#include "framework/platform/JavaPlugin.h"

#include <string_view>
#include <unordered_map>

#include "framework/platform/ZoneOffsetTable.h"
#include "framework/runtime/util/OmbraUtil.h"

namespace orvel {

// Only an Android build outside the editor would ask the Android runtime,
// its default time zone and its default locale (on the UI thread). This
// build has no Android side, so it always answers as a build off the device
// does; those answers touch no engine object and need no UI-thread hop.

int64_t JavaPlugin::FreeMemory() { return OmbraUtil::GetRuntimeHeapSize() - OmbraUtil::GetRuntimeUsedSize(); }

int64_t JavaPlugin::TotalMemory() { return OmbraUtil::GetRuntimeHeapSize(); }

String JavaPlugin::GetDefaultTimeZone() { return String(u"Asia/Tokyo"); }

int64_t JavaPlugin::GetUtcOffset(const String& timezone) {
  if (timezone.IsNull()) return 0;
  // Built by the first caller; later callers only read it.
  static const std::unordered_map<std::u16string_view, int64_t> byId = [] {
    std::unordered_map<std::u16string_view, int64_t> map;
    for (const UtcOffsetEntry& row : CreateUtcOffsetTable()) map.emplace(row.id, row.offset);
    return map;
  }();
  const auto it = byId.find(timezone.View());
  return it == byId.end() ? 0 : it->second;
}

std::pair<String, String> JavaPlugin::GetDefaultLocale() { return {String(u"ja"), String(u"JP")}; }

std::span<const JavaPlugin::UtcOffsetEntry> JavaPlugin::CreateUtcOffsetTable() {
  return {zone_table::kRows, zone_table::kRowCount};
}

}  // namespace orvel

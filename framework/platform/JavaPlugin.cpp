/*
 * Answers memory, locale and time-zone queries, from Android's classes on the device and from
 * fixed or built-in data elsewhere. Each device query hands a closure to the UI thread, fetches an
 * object from a static factory method, reads it and releases it, then returns the result through a
 * local variable. The time-zone and locale queries first mark the class as set up if Init() has
 * not run.
 */
#include "framework/platform/JavaPlugin.h"

#include <string_view>
#include <unordered_map>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/platform/AndroidBridge.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/ZoneOffsetTable.h"
#include "framework/runtime/util/OmbraUtil.h"

namespace orvel {

namespace {

const String kLocale(u"java.util.Locale");
const String kTimeZone(u"java.util.TimeZone");
const String kRuntime(u"java.lang.Runtime");

// Calls `read` on the object that the static method `factory` of `javaClass`
// answers, and releases the object however the call ends.
template <class T, class Read>
T WithObject(AndroidBridge& bridge, const String& javaClass, const String& factory, const JavaArgs& args,
             Read read) {
  const JavaObject object = JavaAs<JavaObject>(bridge.CallStatic(javaClass, factory, args));
  // Set up before `read` runs, so a failing call or an answer of the wrong type still releases the
  // handle.
  auto release = sys::ScopeGuard([&] { bridge.Release(object); });
  return read(object);
}

int64_t RuntimeMemory(const char16_t* method) {
  int64_t answer = 0;
  // The closure writes to `answer` by reference; the final `true` makes the caller wait, so the
  // local still exists when it is written and is filled when returned.
  IApplication::RunOnUiThread(
      [&] {
        auto bridge = AndroidBridge::Current();
        answer = WithObject<int64_t>(*bridge, kRuntime, u"getRuntime", {}, [&](JavaObject runtime) {
          return JavaAs<int64_t>(bridge->Call(runtime, method, {}));
        });
      },
      true);
  return answer;
}

}  // namespace

void JavaPlugin::Init() { init_.store(true); }

int64_t JavaPlugin::FreeMemory() {
  if (!OrvelPlugin::IsDevicePlatform()) return OmbraUtil::GetRuntimeHeapSize() - OmbraUtil::GetRuntimeUsedSize();
  return RuntimeMemory(u"freeMemory");
}

int64_t JavaPlugin::TotalMemory() {
  if (!OrvelPlugin::IsDevicePlatform()) return OmbraUtil::GetRuntimeHeapSize();
  return RuntimeMemory(u"totalMemory");
}

String JavaPlugin::GetDefaultTimeZone() {
  if (!init_.load()) Init();
  if (!OrvelPlugin::IsDevicePlatform()) return String(u"Asia/Tokyo");
  String id;
  IApplication::RunOnUiThread(
      [&] {
        auto bridge = AndroidBridge::Current();
        id = WithObject<String>(*bridge, kTimeZone, u"getDefault", {},
                                [&](JavaObject zone) { return JavaAs<String>(bridge->Call(zone, u"getID", {})); });
      },
      true);
  return id;
}

int64_t JavaPlugin::GetUtcOffset(const String& timezone) {
  if (!init_.load()) Init();
  if (OrvelPlugin::IsDevicePlatform()) {
    int64_t offset = 0;
    IApplication::RunOnUiThread(
        [&] {
          auto bridge = AndroidBridge::Current();
          // getRawOffset answers a Java int, so it must be read as int32_t; JavaAs<int64_t> would
          // throw on it. The value is widened afterwards: nine hours east is 32400000.
          offset = WithObject<int32_t>(*bridge, kTimeZone, u"getTimeZone", {timezone}, [&](JavaObject zone) {
            return JavaAs<int32_t>(bridge->Call(zone, u"getRawOffset", {}));
          });
        },
        true);
    return offset;
  }
  if (timezone.IsNull()) return 0;
  // Built by the first caller; later callers only read it.
  static const std::unordered_map<std::u16string_view, int64_t> byId = [] {
    // The keys are views of the ids in the table, not copies, and the map lives until the program
    // ends, so the table's texts must last as long.
    std::unordered_map<std::u16string_view, int64_t> map;
    // emplace keeps the first row if an id occurs twice.
    for (const UtcOffsetEntry& row : CreateUtcOffsetTable()) map.emplace(row.id, row.offset);
    return map;
  }();
  const auto it = byId.find(timezone.View());
  // An unknown id answers 0, which a caller can't tell from a zone whose offset is 0.
  return it == byId.end() ? 0 : it->second;
}

std::pair<String, String> JavaPlugin::GetDefaultLocale() {
  if (!init_.load()) Init();
  if (!OrvelPlugin::IsDevicePlatform()) return {String(u"ja"), String(u"JP")};
  std::pair<String, String> locale;
  IApplication::RunOnUiThread(
      [&] {
        auto bridge = AndroidBridge::Current();
        // Both parts come from one Locale object, so a locale change between two queries can't
        // pair a language with another locale's country.
        locale = WithObject<std::pair<String, String>>(*bridge, kLocale, u"getDefault", {}, [&](JavaObject l) {
          String language = JavaAs<String>(bridge->Call(l, u"getLanguage", {}));
          String country = JavaAs<String>(bridge->Call(l, u"getCountry", {}));
          return std::pair{language, country};
        });
      },
      true);
  return locale;
}

std::span<const JavaPlugin::UtcOffsetEntry> JavaPlugin::CreateUtcOffsetTable() {
  return {zone_table::kRows, zone_table::kRowCount};
}

}  // namespace orvel

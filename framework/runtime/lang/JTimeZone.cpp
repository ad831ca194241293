/*
 * Builds a fixed-offset zone from an id, with the offset supplied by JavaPlugin.
 */
#include "framework/runtime/lang/JTimeZone.h"

#include "framework/platform/JavaPlugin.h"

namespace orvel {

// Members are initialized in declaration order, so utcOffset_ must stay declared before timezone_,
// which reads it.
JTimeZone::JTimeZone(const String& id)
    : id_(id),
      utcOffset_(JavaPlugin::GetUtcOffset(id)),
      timezone_(sys::TimeZoneInfo::CreateCustomTimeZone(id, utcOffset_, id, id)) {}

std::shared_ptr<JTimeZone> JTimeZone::GetDefault() {
  return std::make_shared<JTimeZone>(JavaPlugin::GetDefaultTimeZone());
}

std::shared_ptr<JTimeZone> JTimeZone::GetTimeZone(const String& ID) {
  try {
    return std::make_shared<JTimeZone>(ID);
  } catch (const std::exception&) {
    // Failures of the offset lookup or of the zone's construction both end here as null.
    return nullptr;
  }
}

}  // namespace orvel

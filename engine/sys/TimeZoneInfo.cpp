/*
 * Checks the arguments of a fixed-offset zone and then builds it; the first check that fails
 * decides the error, and the two names are passed on unchecked, null included.
 */
#include "engine/sys/TimeZoneInfo.h"

#include "engine/sys/Exception.h"

namespace sys {

std::shared_ptr<const TimeZoneInfo> TimeZoneInfo::CreateCustomTimeZone(const String& id, int64_t offsetMillis,
                                                                       const String& displayName,
                                                                       const String& standardName) {
  if (id.IsNull()) throw ArgumentNullException(u"Value cannot be null.\nParameter name: id");
  if (id.IsEmpty()) throw ArgumentException(u"The specified ID parameter '' is not supported.\nParameter name: id");
  constexpr int64_t kMinute = 60000;
  constexpr int64_t kLimit = 14 * 60 * kMinute;
  // The remainder is non-zero for negative offsets too, so -90000 ms (a minute and a half) is
  // refused just like 90000.
  if (offsetMillis % kMinute != 0) {
    throw ArgumentException(u"The TimeSpan parameter cannot be specified more precisely than whole minutes.");
  }
  if (offsetMillis > kLimit || offsetMillis < -kLimit) {
    throw ArgumentOutOfRangeException(
        u"The TimeSpan parameter must be within plus or minus 14.0 hours.\nParameter name: baseUtcOffset");
  }
  return std::make_shared<const TimeZoneInfo>(Key{}, id, offsetMillis, displayName, standardName);
}

}  // namespace sys

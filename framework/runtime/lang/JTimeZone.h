#pragma once
// A zone id with its fixed standard offset from UTC (no daylight saving).
// The offset of an id comes from JavaPlugin::GetUtcOffset.

#include <cstdint>
#include <memory>

#include "engine/sys/TimeZoneInfo.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class JTimeZone : public sys::Object {
 public:
  // Raises the platform's argument error for an offset that is not whole
  // minutes or lies beyond 14 hours, and for a null or empty id.
  explicit JTimeZone(const String& id);

  // A new zone of the device's zone id on every call.
  static std::shared_ptr<JTimeZone> GetDefault();
  // A new zone of the id; null when it cannot be built.
  static std::shared_ptr<JTimeZone> GetTimeZone(const String& ID);

  const String& GetID() const { return id_; }
  String ToString() const override { return id_; }
  // The standard offset in milliseconds, east of UTC positive.
  int64_t UtcOffset() const { return utcOffset_; }
  // The platform zone: this offset, the id as its id, display and standard name.
  const std::shared_ptr<const sys::TimeZoneInfo>& GetTimeZoneInfo() const { return timezone_; }

  std::shared_ptr<JTimeZone> Clone() const { return std::make_shared<JTimeZone>(id_); }

 private:
  String id_;
  int64_t utcOffset_;
  std::shared_ptr<const sys::TimeZoneInfo> timezone_;
};

using JTimeZonePtr = std::shared_ptr<JTimeZone>;

}  // namespace orvel

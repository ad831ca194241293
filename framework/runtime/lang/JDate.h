#pragma once
// One instant, held as a UTC date-time of the platform (100-nanosecond steps,
// years 1 to 9999). Milliseconds count from 1970-01-01 00:00:00 UTC.

#include <cstdint>
#include <memory>

#include "engine/sys/DateTime.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class JDate : public sys::Object {
 public:
  // 1970-01-01 00:00:00 UTC.
  static inline const sys::DateTime UNIX_TIME{sys::DateTime::UnixEpochTicks, sys::DateTimeKind::Utc};

  // The current time of the installed clock.
  JDate();
  explicit JDate(int64_t date) { SetTime(date); }
  // A local or unmarked value is read as the device's local time.
  explicit JDate(const sys::DateTime& date) { SetTime(date); }

  // Milliseconds from UNIX_TIME, the fraction cut off toward zero.
  int64_t GetTime() const;
  // Raises sys::ArgumentOutOfRangeException outside years 1 to 9999.
  void SetTime(int64_t time);
  void SetTime(const sys::DateTime& date);
  const sys::DateTime& GetDateTime() const { return date_; }

  std::shared_ptr<JDate> Clone() const;

  // The same instant to the millisecond.
  bool Equals(const sys::Object* other) const override;
  int32_t GetHashCode() const override;

 private:
  sys::DateTime date_ = UNIX_TIME;
};

using JDatePtr = std::shared_ptr<JDate>;

}  // namespace orvel

#include "framework/runtime/util/TimeElements.h"

namespace orvel {

void TimeElements::Set(int64_t milis) {
  // The days field is 16 bits wide: durations beyond 32767 days wrap, as
  // the field's width says.
  days_ = static_cast<int16_t>(milis / MILLIS_PER_DAY);
  hour_ = static_cast<int8_t>(milis / 3600000 % 24);
  minute_ = static_cast<int8_t>(milis / 60000 % 60);
  second_ = static_cast<int8_t>(milis / 1000 % 60);
  milisecond_ = static_cast<int16_t>(milis % 1000);
}

void TimeElements::Set(int32_t days, int32_t hour, int32_t minute, int32_t second, int32_t milisecond) {
  Set(int64_t{days} * MILLIS_PER_DAY + int64_t{hour} * 3600000 + int64_t{minute} * 60000 + int64_t{second} * 1000 +
      milisecond);
}

int64_t TimeElements::GetTime() const {
  return int64_t{days_} * MILLIS_PER_DAY + int64_t{hour_} * 3600000 + int64_t{minute_} * 60000 +
         int64_t{second_} * 1000 + milisecond_;
}

}  // namespace orvel

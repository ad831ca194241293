/*
 * Holds the instant in ticks and converts to milliseconds on reading; equality and hashing both
 * use that coarser value.
 */
#include "framework/runtime/lang/JDate.h"

namespace orvel {

JDate::JDate() : date_(sys::DateTime::UtcNow()) {}

int64_t JDate::GetTime() const {
  // Integer division cuts toward zero: 15,000 ticks before the epoch give -1, not -2.
  return (date_.Ticks() - UNIX_TIME.Ticks()) / sys::DateTime::TicksPerMillisecond;
}

void JDate::SetTime(int64_t time) { date_ = UNIX_TIME.AddMilliseconds(time); }

void JDate::SetTime(const sys::DateTime& date) { date_ = date.ToUniversalTime(); }

std::shared_ptr<JDate> JDate::Clone() const {
  auto copy = std::make_shared<JDate>();
  // Copying the date-time itself keeps the part below a millisecond, which GetTime would drop.
  copy->date_ = date_;
  return copy;
}

bool JDate::Equals(const sys::Object* other) const {
  const auto* date = dynamic_cast<const JDate*>(other);
  return date != nullptr && date->GetTime() == GetTime();
}

int32_t JDate::GetHashCode() const {
  const int64_t t = GetTime();
  return static_cast<int32_t>(t ^ (t >> 32));
}

}  // namespace orvel

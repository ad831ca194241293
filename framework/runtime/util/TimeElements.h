#pragma once
// A duration split into days, hours, minutes, seconds and milliseconds.
// Every setter recomputes the total and splits it again, so hours beyond 23,
// minutes beyond 59 and so on carry into the larger units.

#include <cstdint>

namespace orvel {

class TimeElements {
 public:
  static constexpr int64_t MILLIS_PER_DAY = 86400000;

  TimeElements() = default;
  explicit TimeElements(int64_t milis) { Set(milis); }

  // Splits `milis`; every division cuts toward zero, so a negative total
  // gives negative fields.
  void Set(int64_t milis);
  void Set(int32_t days, int32_t hour, int32_t minute, int32_t second, int32_t milisecond);

  int16_t Days() const { return days_; }
  int8_t Hour() const { return hour_; }
  int8_t Minute() const { return minute_; }
  int8_t Second() const { return second_; }
  int16_t Milisecond() const { return milisecond_; }
  void SetDays(int32_t v) { Set(v, hour_, minute_, second_, milisecond_); }
  void SetHour(int32_t v) { Set(days_, v, minute_, second_, milisecond_); }
  void SetMinute(int32_t v) { Set(days_, hour_, v, second_, milisecond_); }
  void SetSecond(int32_t v) { Set(days_, hour_, minute_, v, milisecond_); }
  void SetMilisecond(int32_t v) { Set(days_, hour_, minute_, second_, v); }

  // The total in milliseconds.
  int64_t GetTime() const;

  bool operator==(const TimeElements&) const = default;

 private:
  int16_t days_ = 0;
  int8_t hour_ = 0;
  int8_t minute_ = 0;
  int8_t second_ = 0;
  int16_t milisecond_ = 0;
};

}  // namespace orvel

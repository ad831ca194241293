#pragma once
// The process's source of time. Every read of the wall clock and every sleep
// of the system goes through the installed clock, so tests install a
// VirtualClock and never sleep for real.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace sys {

// A thread's place on a clock that runs the process's threads on its own
// time (engine::FrameClock). The starting thread takes it before the start,
// so the clock counts the new thread from then on; the new thread calls Enter
// before its body and Leave after it, however the body ended.
class ThreadAdmission {
 public:
  virtual ~ThreadAdmission() = default;
  // Waits until the clock lets the thread run.
  virtual void Enter() = 0;
  virtual void Leave() = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // UTC milliseconds since 1970-01-01 00:00:00.
  virtual int64_t NowMillis() = 0;
  // Monotonic nanoseconds for measuring durations.
  virtual int64_t MonotonicNanos() = 0;
  // Blocks the calling thread (or, for a virtual clock, moves time on).
  virtual void SleepMillis(int32_t millis) = 0;
  // True when a sleep is real waiting: a waiter may then block on an event
  // for the same time instead, and wake as soon as it happens. Other clocks
  // must be slept on, since their sleeps are what moves their time.
  virtual bool IsRealTime() const { return false; }
  // The admission of a thread the calling thread is about to start; null
  // for a clock that lets every thread run as it comes (all but FrameClock).
  virtual std::shared_ptr<ThreadAdmission> AdmitThread() { return nullptr; }
  // Outside work that the clock's time must wait for (a transfer carried by
  // a thread the clock does not schedule): while the answer is held, a
  // clock that moves by frames moves no further and wakes no sleeper, so the
  // work ends between the same two frames on every run. Null for a clock
  // that waits for nothing (all but FrameClock).
  virtual std::shared_ptr<void> HoldForWork() { return nullptr; }

  // The installed clock (the real one unless a test installed another).
  static Clock& Current();
  // Installs a clock for the whole process; nullptr restores the real clock.
  static void Install(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
 public:
  int64_t NowMillis() override;
  int64_t MonotonicNanos() override;
  void SleepMillis(int32_t millis) override;
  bool IsRealTime() const override { return true; }
};

// Time that moves only when told to, or when somebody sleeps: a sleep adds its
// length to the clock and yields the processor, so polling loops progress at
// full speed and time-outs expire without waiting.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(int64_t startMillis = 0) : now_(startMillis) {}
  int64_t NowMillis() override { return now_.load(); }
  int64_t MonotonicNanos() override { return now_.load() * 1000000; }
  void SleepMillis(int32_t millis) override;
  void Advance(int64_t millis) { now_.fetch_add(millis); }
  void Set(int64_t millis) { now_.store(millis); }

 private:
  std::atomic<int64_t> now_;
};

// The body of a thread the caller is about to start, admitted to the
// installed clock: it runs when that clock lets it (at once under most).
std::function<void()> AdmittedThreadBody(std::function<void()> body);

// Installs a clock for the lifetime of the guard (tests).
class ScopedClock {
 public:
  explicit ScopedClock(std::shared_ptr<Clock> clock) { Clock::Install(std::move(clock)); }
  ~ScopedClock() { Clock::Install(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace sys

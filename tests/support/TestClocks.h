#pragma once
// Clocks for tests of code that polls and waits on sys::Clock while real
// work (a loopback HTTP transfer) runs on other threads.
//
//   HeldClock    time moves only when the test says; sleeps only yield, so
//                a poll loop waits for the real transfer without a time-out.
//   CoarseClock  like HeldClock, but a sleep of at least `threshold` ms moves
//                time on by its length: long waits (retry pauses) are
//                counted exactly, short polls not at all.
//   GateClock    every sleep blocks until the test opens the gate for one
//                step, so a background loop advances one step at a time.
//   DrivenClock  time moves when the test says and, as sys::VirtualClock's,
//                by every sleep; once a thread drives it, only that
//                thread's sleeps move it and every other thread's sleep
//                only yields, so a worker that polls while the driver draws
//                a frame costs no time, however often the machine lets it
//                go round.
//   PacedClock   time moves when the test says and by every sleep, and each
//                sleep also takes a millisecond of real time: a request's
//                wait on the clock outlasts a real server's answer instead
//                of timing out at once. Driven from one thread, only that
//                thread's sleeps move it, for a test that measures a
//                boundary across steps of its own.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/sys/Clock.h"

namespace testsupport {

class HeldClock : public sys::Clock {
 public:
  explicit HeldClock(int64_t startMillis = 0) : now_(startMillis) {}
  int64_t NowMillis() override { return now_.load(); }
  int64_t MonotonicNanos() override { return mono_.load() * 1000000; }
  void SleepMillis(int32_t) override { std::this_thread::yield(); }
  // Moves both the wall time and the monotonic time.
  void Advance(int64_t millis) {
    now_.fetch_add(millis);
    mono_.fetch_add(millis);
  }
  // Sets the wall time only (a device clock changed by hand).
  void Set(int64_t millis) { now_.store(millis); }

 protected:
  std::atomic<int64_t> now_;
  std::atomic<int64_t> mono_{0};
};

class CoarseClock final : public HeldClock {
 public:
  CoarseClock(int64_t startMillis, int32_t threshold) : HeldClock(startMillis), threshold_(threshold) {}
  void SleepMillis(int32_t millis) override {
    if (millis >= threshold_) Advance(millis);
    std::this_thread::yield();
  }

 private:
  int32_t threshold_;
};

class GateClock final : public HeldClock {
 public:
  using HeldClock::HeldClock;
  ~GateClock() override { Open(); }

  void SleepMillis(int32_t) override {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_ || permits_ > 0; });
    if (permits_ > 0) --permits_;
  }
  // Lets one waiting (or the next) sleep return.
  void Step() {
    std::lock_guard lock(mutex_);
    ++permits_;
    changed_.notify_all();
  }
  // Lets every sleep return from now on.
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Sleeps begun so far.
  int64_t Entered() {
    std::lock_guard lock(mutex_);
    return entered_;
  }
  // Blocks until at least `count` sleeps have begun (the sleeping thread
  // announces each one); false when that never happened. The bound only
  // keeps a broken test from hanging; nothing is timed.
  bool AwaitEntered(int64_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::minutes(2), [&] { return entered_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int64_t entered_ = 0;
  int64_t permits_ = 0;
  bool open_ = false;
};

class DrivenClock final : public sys::Clock {
 public:
  explicit DrivenClock(int64_t startMillis = 0) : now_(startMillis) {}
  int64_t NowMillis() override { return now_.load(); }
  int64_t MonotonicNanos() override { return now_.load() * 1000000; }
  // A sleep of another thread than the driver returns at once with time
  // where it was: a wait that watches the clock ends as the driver moves
  // time on.
  void SleepMillis(int32_t millis) override {
    const std::thread::id driver = driver_.load();
    if (millis > 0 && (driver == std::thread::id() || driver == std::this_thread::get_id())) now_.fetch_add(millis);
    std::this_thread::yield();
  }
  void Advance(int64_t millis) { now_.fetch_add(millis); }
  void Set(int64_t millis) { now_.store(millis); }
  // From here on only the sleeps of `driver` move time.
  void DriveFrom(std::thread::id driver) { driver_.store(driver); }

 private:
  std::atomic<int64_t> now_;
  std::atomic<std::thread::id> driver_{};
};

class PacedClock final : public sys::Clock {
 public:
  explicit PacedClock(int64_t startMillis = 1'000'000) : now_(startMillis) {}
  int64_t NowMillis() override { return now_.load(); }
  int64_t MonotonicNanos() override { return now_.load() * 1000000; }
  void SleepMillis(int32_t millis) override {
    if (millis <= 0) {
      std::this_thread::yield();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::thread::id driver = driver_.load();
    if (driver == std::thread::id() || driver == std::this_thread::get_id()) now_.fetch_add(millis);
  }
  void Advance(int64_t millis) { now_.fetch_add(millis); }
  // While set, only the sleeps of `driver` move time: a test that measures
  // a boundary across steps of its own holds the workers' sleeps out.
  // A default id gives every thread's sleeps back.
  void DriveFrom(std::thread::id driver) { driver_.store(driver); }

 private:
  std::atomic<int64_t> now_;
  std::atomic<std::thread::id> driver_{};
};

}  // namespace testsupport

#pragma once
// The clock of a headless run of a whole process: virtual time that only the
// frame loop's sleeps move, and a schedule that runs the process's other
// threads inside those sleeps, so a run follows its frame count and never the
// machine's speed.
//
// Work held through HoldForWork (a web transfer on the engine's own transfer
// thread) is waited for in the driver's next sleep before any parked thread
// is woken, so a thread that polls for the work's end sees it end in the
// same frame on every run.
//
// The frame loop's thread (the driver) is the only one whose sleeps move
// time. Another thread that sleeps is parked until time has reached the end
// of its sleep; each sleep of the driver moves time on, lets every thread
// whose sleep has ended run (together), and returns only once each of them
// has parked again or ended. A thread started through AdmitThread (JThread
// does) is parked from its start until the driver's next sleep, so its first
// steps too run between frames. The frames therefore see the other threads
// only between their sleeps, and the work a thread does between two sleeps
// costs no frames, however long it takes.
//
// Two guards keep a wait from lasting for ever: a thread the driver waits for
// that neither parks nor ends within a long real while (blocked on something
// other than this clock) is no longer waited for until its next sleep, and a
// parked thread goes on when the driver has not slept for a long real while
// (it waits on that thread in another way). Open ends the schedule: parked
// threads go on, and later sleeps of other threads wait 100 ms of real time
// at most.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/sys/Clock.h"

namespace engine {

class FrameClock final : public sys::Clock {
 public:
  // `driver` is the frame loop's thread.
  explicit FrameClock(std::thread::id driver, int64_t startMillis = 0);
  ~FrameClock() override;
  FrameClock(const FrameClock&) = delete;
  FrameClock& operator=(const FrameClock&) = delete;

  int64_t NowMillis() override;
  int64_t MonotonicNanos() override { return NowMillis() * 1000000; }
  void SleepMillis(int32_t millis) override;
  std::shared_ptr<sys::ThreadAdmission> AdmitThread() override;
  std::shared_ptr<void> HoldForWork() override;
  void Open();

  struct Schedule;

 private:
  std::shared_ptr<Schedule> schedule_;
};

}  // namespace engine

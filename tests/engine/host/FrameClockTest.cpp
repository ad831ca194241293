#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/host/FrameClock.h"

namespace engine {
namespace {

// The driver sleeps a frame at a time until `done`.
template <class Done>
int32_t FramesUntil(FrameClock& clock, Done done, int32_t frameMillis = 16) {
  int32_t frames = 0;
  while (!done() && frames < 100000) {
    clock.SleepMillis(frameMillis);
    ++frames;
  }
  return frames;
}

TEST(FrameClock, OnlyTheDriversSleepsMoveTime) {
  FrameClock clock(std::this_thread::get_id(), 1000);
  clock.SleepMillis(16);
  clock.SleepMillis(0);
  EXPECT_EQ(clock.NowMillis(), 1016);
  EXPECT_EQ(clock.MonotonicNanos(), 1016LL * 1000000);
}

// A thread's sleeps end at the first driver sleep that reaches their end, and
// each time it reads is the time of that sleep: the same on every run.
TEST(FrameClock, AThreadWakesAtTheFirstFrameAfterItsSleep) {
  auto clock = std::make_shared<FrameClock>(std::this_thread::get_id());
  sys::ScopedClock installed(clock);
  std::vector<int64_t> woke;
  std::atomic<bool> done{false};
  std::thread worker(sys::AdmittedThreadBody([&] {
    for (int i = 0; i < 3; ++i) {
      clock->SleepMillis(100);
      woke.push_back(clock->NowMillis());
    }
    done = true;
  }));
  // Started in the first frame's sleep (16): 116 is reached at 128, 228 at
  // 240, 340 at 352.
  EXPECT_EQ(FramesUntil(*clock, [&] { return done.load(); }), 22);
  worker.join();
  EXPECT_EQ(woke, (std::vector<int64_t>{128, 240, 352}));
}

// Work between two sleeps costs no frames: the driver's sleep returns only
// once the woken thread has parked again, however long its work takes.
TEST(FrameClock, TheDriverWaitsForAWokenThreadToParkAgain) {
  FrameClock clock(std::this_thread::get_id());
  auto admission = clock.AdmitThread();
  ASSERT_NE(admission, nullptr);
  std::atomic<int32_t> steps{0};
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    admission->Enter();
    while (!stop.load()) {
      // Real work of a few milliseconds, far longer than the driver needs
      // to go round its loop.
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
      while (std::chrono::steady_clock::now() < until) {
      }
      steps.fetch_add(1);
      clock.SleepMillis(16);
    }
    admission->Leave();
  });
  for (int32_t frame = 1; frame <= 10; ++frame) {
    clock.SleepMillis(16);
    EXPECT_EQ(steps.load(), frame) << "after frame " << frame;
  }
  stop = true;
  clock.SleepMillis(16);
  worker.join();
  EXPECT_EQ(steps.load(), 10);
}

// An admitted thread does not run before the driver's next sleep, so its first
// look at the clock is that sleep's time, and the sleep waits for it to end.
TEST(FrameClock, AnAdmittedThreadStartsInTheDriversNextSleep) {
  FrameClock clock(std::this_thread::get_id(), 500);
  std::atomic<int64_t> seen{-1};
  std::atomic<bool> ended{false};
  {
    sys::ScopedClock installed(std::shared_ptr<sys::Clock>(&clock, [](sys::Clock*) {}));
    std::thread paced(sys::AdmittedThreadBody([&] {
      seen = clock.NowMillis();
      ended = true;
    }));
    clock.SleepMillis(16);
    EXPECT_EQ(seen.load(), 516);
    EXPECT_TRUE(ended.load());
    paced.join();
  }
}

// A thread admitted by a thread the driver waits for runs in the same sleep.
TEST(FrameClock, AThreadStartedByAWokenThreadRunsInTheSameSleep) {
  auto clock = std::make_shared<FrameClock>(std::this_thread::get_id());
  sys::ScopedClock installed(clock);
  std::atomic<int64_t> childSaw{-1};
  std::thread child;
  std::thread parent(sys::AdmittedThreadBody([&] {
    clock->SleepMillis(10);  // from 16, woken at 32
    child = std::thread(sys::AdmittedThreadBody([&] { childSaw = clock->NowMillis(); }));
  }));
  clock->SleepMillis(16);
  EXPECT_EQ(childSaw.load(), -1);
  clock->SleepMillis(16);
  EXPECT_EQ(childSaw.load(), 32);
  parent.join();
  child.join();
}

// A worker polling for the driver's answer polls once a frame, so it cannot
// run the process's time ahead of the frames.
TEST(FrameClock, AWorkerPollingDuringFramesPollsOnceAFrame) {
  auto clock = std::make_shared<FrameClock>(std::this_thread::get_id());
  sys::ScopedClock installed(clock);
  std::atomic<bool> answered{false};
  std::atomic<int> polls{0};
  std::thread worker(sys::AdmittedThreadBody([&] {
    while (!answered.load()) {
      clock->SleepMillis(1);
      polls.fetch_add(1);
    }
  }));
  clock->SleepMillis(16);  // the worker's start and first sleep
  for (int frame = 1; frame <= 10; ++frame) {
    clock->SleepMillis(16);
    EXPECT_EQ(polls.load(), frame);
  }
  answered = true;
  clock->SleepMillis(16);
  worker.join();
  EXPECT_EQ(clock->NowMillis(), 12 * 16);
}

// Held work (a transfer on a thread the clock does not schedule) ends inside
// the driver's next sleep, and a sleeper due in that sleep wakes only after
// it: a worker polling for the work's end sees it in the same frame however
// long the work takes.
TEST(FrameClock, HeldWorkEndsInsideTheNextSleepBeforeAnySleeperWakes) {
  for (const int32_t workMillis : {0, 5, 60}) {
    SCOPED_TRACE(workMillis);
    auto clock = std::make_shared<FrameClock>(std::this_thread::get_id());
    sys::ScopedClock installed(clock);
    std::atomic<bool> workDone{false};
    std::atomic<int64_t> sawDoneAt{-1};
    std::thread worker(sys::AdmittedThreadBody([&] {
      while (!workDone.load()) clock->SleepMillis(1);
      sawDoneAt = clock->NowMillis();
    }));
    clock->SleepMillis(16);  // the worker's start and first sleep
    std::shared_ptr<void> hold = clock->HoldForWork();
    ASSERT_NE(hold, nullptr);
    std::thread transfer([&, hold = std::move(hold)]() mutable {
      std::this_thread::sleep_for(std::chrono::milliseconds(workMillis));
      workDone = true;
      hold.reset();
    });
    clock->SleepMillis(16);
    EXPECT_TRUE(workDone.load()) << "the sleep returns only once the work has ended";
    EXPECT_EQ(sawDoneAt.load(), 32) << "the sleeper due in that sleep saw it ended";
    transfer.join();
    worker.join();
  }
}

TEST(FrameClock, NoHoldOnceOpen) {
  FrameClock clock(std::this_thread::get_id());
  clock.Open();
  EXPECT_EQ(clock.HoldForWork(), nullptr);
  EXPECT_EQ(sys::SystemClock().HoldForWork(), nullptr);
}

// After Open a parked thread goes on, and later sleeps are short real waits.
TEST(FrameClock, OpenReleasesParkedThreads) {
  auto clock = std::make_shared<FrameClock>(std::this_thread::get_id());
  sys::ScopedClock installed(clock);
  std::atomic<bool> ended{false};
  std::thread worker(sys::AdmittedThreadBody([&] {
    clock->SleepMillis(1000000);
    clock->SleepMillis(1000000);
    ended = true;
  }));
  clock->SleepMillis(16);
  EXPECT_FALSE(ended.load());
  clock->Open();
  worker.join();
  EXPECT_TRUE(ended.load());
  EXPECT_EQ(clock->NowMillis(), 16);
  EXPECT_EQ(clock->AdmitThread(), nullptr);
}

}  // namespace
}  // namespace engine

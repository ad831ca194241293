#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/host/FrameClock.h"

namespace engine {
namespace {

TEST(FrameClock, OnlyTheFrameLoopsSleepsMoveTime) {
  FrameClock clock(std::this_thread::get_id(), 1000);
  clock.SleepMillis(16);
  clock.SleepMillis(0);
  EXPECT_EQ(clock.NowMillis(), 1016);
  EXPECT_EQ(clock.MonotonicNanos(), 1016LL * 1000000);

  std::thread passenger([&] {
    for (int i = 0; i < 5; ++i) clock.SleepMillis(1000);
  });
  passenger.join();
  EXPECT_EQ(clock.NowMillis(), 1016);
}

// A worker that polls for the frame loop's answer (a queued UI task) sleeps
// many times per frame; the process's time must still be the frames' time.
TEST(FrameClock, AWorkerPollingDuringFramesDoesNotRunTimeAhead) {
  FrameClock clock(std::this_thread::get_id());
  std::atomic<bool> answered{false};
  std::atomic<int> polls{0};
  std::thread worker([&] {
    while (!answered.load()) {
      clock.SleepMillis(1);
      polls.fetch_add(1);
    }
  });
  for (int frame = 0; frame < 10; ++frame) clock.SleepMillis(16);
  while (polls.load() < 3) clock.SleepMillis(16);
  answered = true;
  worker.join();
  EXPECT_EQ(clock.NowMillis() % 16, 0);
  EXPECT_GE(clock.NowMillis(), 160);
}

}  // namespace
}  // namespace engine

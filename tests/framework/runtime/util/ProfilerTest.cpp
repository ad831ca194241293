/*
 * Checks how the profiler turns opened and closed samples into a table of millisecond figures in
 * its display modes. The fixture puts a virtual clock in place and switches the profiler on; a
 * test then advances the clock while samples are open, ends the frame with FrameUpdate and reads
 * the figures after SecondUpdate. The profiler's state is static, so TearDown puts the switch,
 * visibility and mode back for the next test.
 */
#include <gtest/gtest.h>

#include "engine/sys/Clock.h"
#include "framework/runtime/util/Profiler.h"

namespace orvel {
namespace {

// Times come from a virtual clock, so the figures are exact.
class ProfilerTest : public ::testing::Test {
 protected:
  void SetUp() override { Profiler::SetEnabled(true); }
  void TearDown() override {
    Profiler::SetEnabled(false);
    Profiler::SetVisible(false);
    Profiler::SetMode(Profiler::Modes::Normal);
  }
  // A parent that spends 1 ms itself around a child that spends 3 ms, in
  // each of two frames, then the second step.
  void RunParentAndChild() {
    for (int frame = 0; frame < 2; ++frame) {
      Profiler::Controller parent(u"parent");
      clock_->Advance(1);
      {
        Profiler::Controller child(u"child");
        clock_->Advance(3);
      }
      // Closed by hand because the destructor runs only at the end of the loop body, after
      // FrameUpdate, so the sample would still be open at the frame end.
      parent.Dispose();
      Profiler::FrameUpdate();
    }
    Profiler::SecondUpdate();
  }
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1000);
  // Must stay below clock_: members are initialised in declaration order, and this one is built
  // from clock_.
  sys::ScopedClock scoped_{clock_};
};

TEST_F(ProfilerTest, ModesChargeNestedTimeInclusivelyOrExclusively) {
  struct Case {
    Profiler::Modes mode;
    double parent, child;
    bool nested;
  };
  // Per frame the parent covers 1 + 3 = 4 ms. Normal charges it all 4, Unit and Flat only its own
  // 1, and Flat also drops the indent. Two frames still give 4, not 8, so a figure is per frame.
  const Case cases[] = {{Profiler::Modes::Normal, 4, 3, true},
                        {Profiler::Modes::Unit, 1, 3, true},
                        {Profiler::Modes::Flat, 1, 3, false}};
  for (const Case& c : cases) {
    Profiler::SetMode(c.mode);
    RunParentAndChild();
    EXPECT_DOUBLE_EQ(Profiler::GetSampleTime(u"parent"), c.parent) << static_cast<int>(c.mode);
    EXPECT_DOUBLE_EQ(Profiler::GetSampleTime(u"child"), c.child) << static_cast<int>(c.mode);
    const auto& logs = Profiler::Logs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0][1], String(u"parent (1)"));
    EXPECT_EQ(logs[1][1], c.nested ? String(u"\u3000child (1)") : String(u"child (1)"));
    EXPECT_EQ(logs[1][2], String(u"  3.00 ms "));
  }
}

TEST_F(ProfilerTest, AnOpenSampleIsDroppedAtTheFrameEndWithItsTimeCounted) {
  EXPECT_TRUE(Profiler::BeginSample(u"open"));
  clock_->Advance(2);
  Profiler::FrameUpdate();
  EXPECT_EQ(Profiler::GetOpenCount(), 0);
  Profiler::EndSample();  // nothing open: nothing happens
  Profiler::SecondUpdate();
  EXPECT_DOUBLE_EQ(Profiler::GetSampleTime(u"open"), 2);
}

TEST_F(ProfilerTest, ADisabledProfilerOpensNothingAndKeepsItsRows) {
  RunParentAndChild();
  Profiler::SetEnabled(false);
  EXPECT_FALSE(Profiler::BeginSample(u"off"));
  Profiler::SecondUpdate();
  EXPECT_DOUBLE_EQ(Profiler::GetSampleTime(u"parent"), 4) << "the table freezes";
  // Changing the mode while samples are open forgets them safely.
  Profiler::SetEnabled(true);
  Profiler::BeginSample(u"left open");
  Profiler::SetEnabled(false);
  Profiler::SetMode(Profiler::Modes::Unit);
  EXPECT_EQ(Profiler::GetOpenCount(), 0);
  EXPECT_TRUE(Profiler::Logs().empty());
}

TEST_F(ProfilerTest, ChangePatternStepsThroughTheDisplays) {
  Profiler::SetEnabled(false);
  struct Step {
    bool visible, enabled;
    Profiler::Modes mode;
  };
  // Each mode takes two steps, first running, then frozen but still visible; the seventh step
  // hides the table and returns to Normal.
  const Step steps[] = {{true, true, Profiler::Modes::Normal}, {true, false, Profiler::Modes::Normal},
                        {true, true, Profiler::Modes::Unit},   {true, false, Profiler::Modes::Unit},
                        {true, true, Profiler::Modes::Flat},   {true, false, Profiler::Modes::Flat},
                        {false, false, Profiler::Modes::Normal}};
  int i = 0;
  for (const Step& s : steps) {
    Profiler::ChangePattern();
    EXPECT_EQ(Profiler::Visible(), s.visible) << i;
    EXPECT_EQ(Profiler::Enabled(), s.enabled) << i;
    EXPECT_EQ(Profiler::Mode(), s.mode) << i;
    ++i;
  }
}

}  // namespace
}  // namespace orvel

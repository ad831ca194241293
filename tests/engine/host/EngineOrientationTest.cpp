/*
 * Checks which screen orientation the engine reports: one derived from the screen's shape, or one
 * held by the setter. A headless host run puts a size into the engine's process-wide state, and
 * the tests read it back after that run. The fixture resets the state before and after each test,
 * so no size or held value carries over.
 */
#include <gtest/gtest.h>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"

namespace {

class NoOpComponent final : public engine::Component {};

class EngineOrientationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::ResetForTest(); }
  void TearDown() override { engine::Engine::ResetForTest(); }
  static void RunAt(int32_t width, int32_t height) {
    // Component and host end with this call, so what the tests read afterwards has to live in
    // Engine itself.
    NoOpComponent component;
    engine::Host host(component);
    engine::HeadlessOptions o;
    o.width = width;
    o.height = height;
    o.clock = std::make_shared<sys::VirtualClock>(0);
    host.RunHeadless(o);
  }
};

TEST_F(EngineOrientationTest, AFreeScreenReadsAsItsShape) {
  // No host has run yet, so this reads the size after a reset, which is wider than high.
  EXPECT_EQ(engine::Engine::GetScreenOrientation(), engine::ScreenOrientation::LandscapeLeft) << "960 x 540";
  RunAt(540, 960);
  EXPECT_EQ(engine::Engine::GetScreenOrientation(), engine::ScreenOrientation::Portrait);
  RunAt(600, 600);
  EXPECT_EQ(engine::Engine::GetScreenOrientation(), engine::ScreenOrientation::Portrait) << "square is not wider";
}

TEST_F(EngineOrientationTest, AHeldOrientationStandsWhateverTheShapeAndTurnsNoScreen) {
  // Set before the run, so the held value must also survive the host's start.
  engine::Engine::SetScreenOrientation(engine::ScreenOrientation::PortraitUpsideDown);
  RunAt(960, 540);
  EXPECT_EQ(engine::Engine::GetScreenOrientation(), engine::ScreenOrientation::PortraitUpsideDown);
  EXPECT_EQ(engine::Engine::GetScreenWidth(), 960);
  EXPECT_EQ(engine::Engine::GetScreenHeight(), 540);
  // AutoRotation ends the hold, and the 960 by 540 shape decides again.
  engine::Engine::SetScreenOrientation(engine::ScreenOrientation::AutoRotation);
  EXPECT_EQ(engine::Engine::GetScreenOrientation(), engine::ScreenOrientation::LandscapeLeft);
}

TEST_F(EngineOrientationTest, UnknownIsRefusedAndTheResetFreesTheScreen) {
  engine::Engine::SetScreenOrientation(engine::ScreenOrientation::LandscapeRight);
  EXPECT_THROW(engine::Engine::SetScreenOrientation(engine::ScreenOrientation::Unknown), sys::ArgumentException);
  // The refused call leaves the earlier held value in place.
  EXPECT_EQ(engine::Engine::GetScreenOrientation(), engine::ScreenOrientation::LandscapeRight);
  engine::Engine::SetAutorotateToPortrait(false);
  EXPECT_FALSE(engine::Engine::IsAutorotateToPortrait());
  engine::Engine::ResetForTest();
  EXPECT_EQ(engine::Engine::GetScreenOrientation(), engine::ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(engine::Engine::IsAutorotateToPortrait());
}

}  // namespace

// The base screen's cached picture of the play area and its reset.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>

#include "engine/render/RenderDevice.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Offscreen.h"
#include "game/base/GameForm.h"
#include "tests/support/TestApplication.h"

namespace gametest {
namespace {

using game::GameForm;
using orvel::Offscreen;

// Checks that ResetOffscreen empties the cached picture and marks the shown scene's camera entry
// as unset, leaving the other scene's entry alone. The fixture resets the static state of the
// render device, materials and offscreens around each test, since it would otherwise carry over to
// the next. TearDown disposes of the offscreens before it resets the rest. DrawnPicture supplies a
// picture with content, so that the emptying can be seen.
class BasePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    Offscreen::ResetForTest();
  }
  void TearDown() override {
    Offscreen::DisposeAll();
    Offscreen::ResetForTest();
    orvel::Canvas::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    engine::RenderDevice::ResetForTest();
  }
  // A picture that has been drawn: a filled corner.
  static std::shared_ptr<Offscreen> DrawnPicture() {
    auto picture = Offscreen::CreateOffscreen(
        [](orvel::Graphics& g, Offscreen& o) {
          o.Clear(0);
          g.FillRect(0, 0, 8, 8, orvel::Graphics::RED);
          return true;
        },
        nullptr,
        [](int32_t& width, int32_t& height, int32_t& format, int32_t& filter) {
          width = 32;
          height = 32;
          format = -1;
          filter = -1;
        },
        0, 1);
    // The picture must have been drawn to count as non-empty, which the test asserts before the
    // reset.
    picture->Render();
    return picture;
  }
  testsupport::TestApplication app_;
};

TEST_F(BasePicture, AResetClearsThePictureAndRetakesTheScenesCamera) {
  const struct {
    const char* name;
    int32_t state;
    size_t scene;
  } cases[] = {
      {"opening", GameForm::STATE_OPEN, 0},
      {"pub", GameForm::STATE_PUB, 0},
      {"hangar", GameForm::STATE_HANGAR, 1},
  };
  for (const auto& c : cases) {
    GameForm base;
    base.offscreen_ = DrawnPicture();
    ASSERT_FALSE(base.offscreen_->IsEmpty()) << c.name;
    base.state_ = c.state;
    // Distinct values show which entry changed: for the hangar {3, 4} becomes INT_MAX twice and
    // {1, 2} stays.
    base.qCam_ = {{{1, 2}, {3, 4}}};
    EXPECT_EQ(base.GetSceneType(), static_cast<int32_t>(c.scene)) << c.name;
    base.ResetOffscreen();
    EXPECT_TRUE(base.offscreen_->IsEmpty()) << c.name << ": the picture is drawn again";
    EXPECT_EQ(base.qCam_[c.scene], (std::array<int32_t, 2>{INT_MAX, INT_MAX})) << c.name;
    EXPECT_EQ(base.qCam_[1 - c.scene], c.scene == 0 ? (std::array<int32_t, 2>{3, 4}) : (std::array<int32_t, 2>{1, 2}))
        << c.name;
  }
  // This form has no picture, yet the reset must still mark the camera entry of scene 0.
  GameForm bare;
  EXPECT_NO_THROW(bare.ResetOffscreen()) << "no picture outside the screen";
  EXPECT_EQ(bare.qCam_[0], (std::array<int32_t, 2>{INT_MAX, INT_MAX}));
}

}  // namespace
}  // namespace gametest

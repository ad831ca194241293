// The demo content's shots on the software screen, drawn as the battle
// draws them: turned along their flight, a missile by its yaw and mirrored
// for the far side. Each is told by its red nose (or seeker), which leads
// the flight.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Png.h"
#include "game/battle/field/Bullet.h"
#include "game/core/AppData.h"
#include "game/data/BulletData.h"
#include "game/model/Fighter.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"
#include "tools/democontent/GameData.h"

namespace gametest {
namespace {

using game::AppData;
using game::Bullet;

// The demo table's kinds.
constexpr int32_t SHELL = 1;
constexpr int32_t BOMB = 2;
constexpr int32_t MISSILE = 3;
constexpr int32_t ROCKET = 4;

class BulletDrawing : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
    App().InitZLists();
    ClearScreen();
  }
  void TearDown() override {
    App().bullets_.clear();
    SceneWorld::TearDown();
  }

  // A shot of the kind flying at rotate (and yaw), drawn with its place at
  // (x, y) of the screen.
  void Draw(int32_t kind, float rotate, float yaw, int32_t x, int32_t y) {
    auto from = std::make_shared<game::Fighter>();
    auto b = Bullet::Shot(from, nullptr, {}, sys::Array<int32_t>(0), nullptr, nullptr, sys::Array<int32_t>(),
                          App().bulletData_[kind], 0, 0, 0, 0, 0, rotate);
    b->ChangeState(Bullet::STATE_FOLLOW);
    b->rotateZ_ = yaw;
    App().ClearZSortObjects(0);
    b->Render(x, y);
    App().Zsort(0);
    App().DrawZSortObjects(g, 0, false);
  }
  // Left to look at under the build's test output.
  static void Keep(const std::string& name, const engine::FrameImage& picture) {
    const auto path = TestOutput(name);
    std::filesystem::create_directories(path.parent_path());
    engine::WritePng(path.string(), picture.View());
  }
  // Red pixels of the nose in the box.
  static int32_t Red(int32_t x, int32_t y, int32_t w, int32_t h) {
    return CountPixels(x, y, w, h, [](engine::Color32 c) { return c.r > 200 && c.g < 110 && c.b < 110; });
  }
};

TEST_F(BulletDrawing, ShotsLeadWithTheirNoses) {
  const struct {
    const char* what;
    int32_t kind;
    float rotate, yaw;
    // The side of the place the nose shows on: {dx, dy}.
    int32_t dx, dy;
  } cases[] = {
      {"a missile side on, flying right", MISSILE, 90, 0, 1, 0},
      {"a missile side on beyond the turn, flying left", MISSILE, 90, 170, -1, 0},
      {"a rocket climbing", ROCKET, 0, 0, 0, -1},
      {"a rocket diving left", ROCKET, 270, 0, -1, 0},
      {"a bomb falling", BOMB, 180, 0, 0, 0},
  };
  int32_t x = 20;
  for (const auto& c : cases) {
    Draw(c.kind, c.rotate, c.yaw, x, 40);
    const int32_t ahead = Red(x + (c.dx > 0 ? 1 : c.dx < 0 ? -10 : -4), 40 + (c.dy > 0 ? 1 : c.dy < 0 ? -10 : -4),
                              c.dx == 0 ? 8 : 10, c.dy == 0 ? 8 : 10);
    const int32_t behind = Red(x + (c.dx > 0 ? -10 : c.dx < 0 ? 1 : -4), 40 + (c.dy > 0 ? -10 : c.dy < 0 ? 1 : -4),
                               c.dx == 0 ? 8 : 10, c.dy == 0 ? 8 : 10);
    if (c.dx != 0 || c.dy != 0) {
      EXPECT_GT(ahead, 0) << c.what;
      EXPECT_EQ(behind, 0) << c.what;
    } else {
      EXPECT_EQ(ahead, 0) << c.what << ": the bomb has no red";
    }
    x += 40;
  }
  // The shell is drawn unturned, round and whole.
  Draw(SHELL, 45, 0, x, 40);
  EXPECT_GT(CountPixels(x - 3, 37, 7, 7, [](engine::Color32 c) { return c.a == 255 && c.r > 150; }), 20);
  Keep("bullet_noses.png", CaptureScreen(240, 80));
}

// Every view of the missile, by yaw from side on to nose on: each frame
// is a picture of its own, and the five differ.
TEST_F(BulletDrawing, AMissilesViewsDifferByYaw) {
  std::vector<engine::FrameImage> views;
  for (const float yaw : {0.0f, 45.0f, 90.0f, 300.0f, 250.0f}) {
    ClearScreen();
    Draw(MISSILE, 90, yaw, 16, 16);
    views.push_back(CaptureScreen(32, 32));
  }
  for (size_t i = 0; i < views.size(); ++i) {
    for (size_t j = i + 1; j < views.size(); ++j) {
      EXPECT_GT(Compare(views[i], views[j]).offPixels, 0) << "views " << i << " and " << j;
    }
  }
  Keep("missile_views.png", Tile(views, 5));
}

}  // namespace
}  // namespace gametest

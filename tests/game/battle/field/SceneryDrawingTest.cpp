// The demo content's backdrops on the software screen, drawn as a battle's
// view draws them: each landform's sky, ground and clouds with its scenery
// rows in front of the sky and behind the units' ground line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Png.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"
#include "tools/democontent/GameData.h"
#include "tools/democontent/Generator.h"

namespace gametest {
namespace {

using game::AreaData;
using game::Field;
using game::Viewport;

constexpr int32_t WIDTH = 240;
constexpr int32_t HEIGHT = 148;
// A camera a little over the ground, as the flying creatures of a land
// battle are.
constexpr float CAMERA_H = 30;

class SceneryDrawing : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    // The stage pack with its pictures, read as the game reads a pack.
    static const auto files = democontent::BuildFiles(testsupport::SourceDir() / "tools" / "democontent" / "data");
    auto stage = std::make_shared<orvel::ResourceManager>();
    stage->SetRecordNameBits(0);
    stage->Load(sys::ByteArray::From(files.at("stage.dat")), 3);
    App().resStage_ = stage;
    App().InitZLists();
    // The game view of the phone, whose height places the jungle's
    // foreground.
    game::GameView::GetInstance().SetSize(WIDTH, 240);
  }

  // The backdrop of the landform in a view over the whole picture, the
  // camera at x, after count drawn frames; without rows, the
  // landform's sky, ground and clouds alone.
  engine::FrameImage Backdrop(int32_t landform, float x, int32_t count, bool rows = true) {
    Field field;
    field.landform_ = landform;
    field.InitStructure();
    if (!rows) field.structureTable_.clear();
    Viewport view;
    view.SetViewportRect(0, 0, WIDTH, HEIGHT);
    view.camera_ = {x, 0, CAMERA_H};
    ClearScreen();
    App().ClearZSortObjects(0);
    App().RenderZBackGround(view, field, count);
    App().Zsort(0);
    App().DrawZSortObjects(g, 0, false);
    return CaptureScreen(WIDTH, HEIGHT);
  }
  static void Keep(const std::string& name, const engine::FrameImage& picture) {
    const auto path = TestOutput(name);
    std::filesystem::create_directories(path.parent_path());
    engine::WritePng(path.string(), picture.View());
  }
};

// Every landform's scenery shows: its rows change the picture, and but for
// the sea's lone island they do so across the whole width (their far row
// joins edge to edge) and move with the camera while the sky stays.
TEST_F(SceneryDrawing, EveryLandformsRowsShowInFrontOfItsSky) {
  std::vector<engine::FrameImage> all;
  for (int32_t landform = 0; landform < AreaData::LANDFORM_END; ++landform) {
    SCOPED_TRACE(landform);
    const engine::FrameImage with = Backdrop(landform, 0, 0);
    const engine::FrameImage without = Backdrop(landform, 0, 0, false);
    all.push_back(with);
    EXPECT_GT(Compare(with, without).offPixels, 150);
    if (landform == AreaData::LANDFORM_SEA) continue;
    for (int32_t part = 0; part < 8; ++part) {
      const int32_t x0 = part * WIDTH / 8;
      const auto sub = [&](const engine::FrameImage& p) {
        engine::FrameImage out(WIDTH / 8, HEIGHT);
        for (int32_t y = 0; y < HEIGHT; ++y) std::copy_n(p.Row(y) + x0 * 4, WIDTH / 8 * 4, out.Row(y));
        return out;
      };
      EXPECT_GT(Compare(sub(with), sub(without)).offPixels, 40) << "eighth " << part;
    }
    EXPECT_GT(Compare(with, Backdrop(landform, 64, 0)).offPixels, 200) << "the rows follow the camera";
  }
  Keep("scenery_landforms.png", Tile(all, 2));
}

// The plains' stages of the demo content stand on the meadow without extra
// landforms: they need the meadow's sky, ground and clouds and its two
// scenery rows, no more.
TEST_F(SceneryDrawing, ThePlainsStagesNeedTheMeadowsBanks) {
  democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
  int32_t plains = 0;
  for (const auto& stage : App().stageData_) {
    if (!stage || stage->area_ != 0) continue;
    ++plains;
    SCOPED_TRACE(stage->name_.ToUtf8());
    ASSERT_EQ(stage->GetLandform(), AreaData::LANDFORM_MEADOW);
    Field field;
    field.Init(stage->GetArea(), stage, nullptr, stage->GetLandform(), true);
    const auto banks = field.GetUsingSebList();
    EXPECT_EQ(std::vector<int32_t>(banks.begin(), banks.end()), (std::vector<int32_t>{1, 7, 14, 15, 20}));
  }
  EXPECT_EQ(plains, 2) << "the plains' gate and 平原の全景";
}

}  // namespace
}  // namespace gametest

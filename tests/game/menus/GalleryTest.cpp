// The menu screens' pictures kept as goldens: each case opens a type by its
// number over the base on the menu bench with the records it needs and the
// demo content's picture packs, runs a few frames each drawn as the game
// view's repaint draws the form stack, and compares the picture with
// golden/<band>/<type>.png beside this file (equal size, at most 0.1 % of
// the pixels off by more than 2 in a channel). A type that draws nothing
// shows the bare base's picture instead: drawn over the base it adds
// nothing to the base drawn alone in the same frame. Setting SKYBASE_WRITE_GOLDEN
// (scripts/golden.sh) writes the goldens; a failed comparison leaves the
// picture and its difference under the build's test-output/gallery, and
// every band's cases tiled into one sheet there.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Png.h"
#include "engine/render/RenderDevice.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "game/base/GameForm.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "tests/game/menus/ScreenTable.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

// Frames each case runs, each drawn; the last one is the picture.
constexpr int32_t kFrames = 4;

// Band 1: the types that draw a picture of their own, and those that draw
// nothing over the base (the absent rows among them).
constexpr int32_t kBand1Drawn[] = {0,   1,   2,   3,   4,   5,   6,   10,  12,  14,  125, 160, 190, 191, 192,
                                   15,  16,  17,  18,  19,  23,  34,  44,  49,  69,  86,  87,  109, 112, 113,
                                   136, 137, 141, 157, 161, 181, 196, 197, 198, 208, 209, 21,  30,  31,  73,
                                   97,  98,  99,  100, 153, 114, 180};
constexpr int32_t kBand1Blank[] = {13,  20,  33,  42,  48,  54,  67,  120, 127,
                                   142, 152, 159, 202, 171, 172, 173, 174, 183, 184};

class Gallery : public ScreenTable {
 protected:
  void SetUp() override {
    // The bench's screens keep cameras of the device they are made on.
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    ScreenTable::SetUp();
    if (HasFatalFailure()) return;
    LoadPicturePacks(App(), BuiltAssets());
    orvel::Graphics::InitGUIGroup();
  }
  void TearDown() override {
    g_.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    ScreenTable::TearDown();
  }

  // The screen as the repaint leaves it: the form stack drawn inside the
  // game view's touch registration on a cleared screen.
  engine::FrameImage Shot() {
    return ShotOf([](orvel::Graphics& g) { game::FormManager::GetInstance().Draw(g); });
  }
  engine::FrameImage ShotOf(const std::function<void(orvel::Graphics&)>& draw) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g_.Init();
    RecordTouches(g_, draw);
    const game::GameView& view = game::GameView::GetInstance();
    return CaptureScreen(view.GetWidth(), view.GetHeight());
  }
  // The case's screen: the table's first maker of the type, else a bare one.
  SubFormPtr MakeType(int32_t type) {
    for (const Row& row : Rows()) {
      if (row.type == type && row.make) return row.make(*this);
    }
    return std::make_shared<SubForm>(type);
  }
  // Opens the type, runs the frames and returns the last picture; every
  // screen over the base is closed again. With `alone`, also what the screen
  // adds: the base drawn alone, then the base with the screen drawn over it,
  // in the same frame.
  struct Pictures {
    engine::FrameImage shot, base, over;
  };
  Pictures Run(int32_t type, bool alone = false) {
    const SubFormPtr form = Open(MakeType(type));
    Pictures p;
    for (int32_t i = 0; i < kFrames; ++i) {
      Frame();
      p.shot = Shot();
    }
    if (alone) {
      p.base = ShotOf([this](orvel::Graphics& g) { Base().Draw(g); });
      p.over = ShotOf([&](orvel::Graphics& g) {
        Base().Draw(g);
        form->Draw(g);
      });
    }
    CloseToBase();
    return p;
  }
  void CloseToBase() {
    auto& forms = game::FormManager::GetInstance();
    for (int32_t i = 0; i < 16 && !BaseOnTop(); ++i) {
      forms.Pop(Top());
      forms.ExecuteInitAndFinish();
    }
    ASSERT_TRUE(BaseOnTop()) << "the screens over the base did not close";
    Frame();
  }

  orvel::Graphics g_;
};

TEST_F(Gallery, BandOneMatchesItsGoldensAndTheBlankTypesShowTheBareBase) {
  const auto started = std::chrono::steady_clock::now();
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/menus/golden", TestOutput("gallery"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  std::vector<engine::FrameImage> sheet;
  const engine::FrameImage base = Shot();
  sheet.push_back(base);
  EXPECT_EQ(golden.Check("1/base", base), "");
  for (const int32_t type : kBand1Drawn) {
    SCOPED_TRACE("type " + std::to_string(type));
    const engine::FrameImage shot = Run(type).shot;
    sheet.push_back(shot);
    EXPECT_EQ(golden.Check("1/" + std::to_string(type), shot), "");
  }
  for (const int32_t type : kBand1Blank) {
    SCOPED_TRACE("type " + std::to_string(type) + ", which draws nothing");
    const Pictures p = Run(type, true);
    sheet.push_back(p.shot);
    const engine::FrameImage& shot = p.over;
    const engine::FrameImage& before = p.base;
    const PictureDiff d = Compare(shot, before);
    if (!d.Passes()) {
      const fs::path actual = golden.OutDir() / ("blank-" + std::to_string(type) + ".actual.png");
      const fs::path diff = golden.OutDir() / ("blank-" + std::to_string(type) + ".diff.png");
      engine::WritePng(actual.string(), shot.View());
      engine::WritePng(diff.string(), DiffPicture(shot, before).View());
      ADD_FAILURE() << d.offPixels << " pixels differ from the bare base; the picture is " << actual.string()
                    << ", the difference " << diff.string();
    }
  }
  const fs::path sheetFile = golden.OutDir() / "band1.png";
  engine::WritePng(sheetFile.string(), Tile(sheet, 8).View());
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  RecordProperty("sheet", sheetFile.string());
  RecordProperty("milliseconds", static_cast<int>(took.count()));
}

}  // namespace
}  // namespace gametest

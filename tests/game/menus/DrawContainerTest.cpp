// The lottery's container on the software screen (its doors at three
// openings, the floor alone or under them, the whole scaled about its place,
// the silhouette's frame by the aircraft's model) and the analysis line of
// an item by what its analysis yields, nothing for a yield the item table
// lacks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/RenderDevice.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "tests/game/menus/DrawBookKit.h"
#include "tests/game/menus/DrawSeenKit.h"
#include "tests/game/menus/DrawSkillKit.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using drawseen::FrameRgb;
using drawseen::Seen;
using game::AppData;
using game::SubForm;
using orvel::String;
using orvel::Graphics;

class ContainerDraw : public drawskillkit::FontPackBench {
 protected:
  void SetUp() override {
    // A fresh software screen that the primitives reach directly.
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    Graphics::InitGUIGroup();
    FontPackBench::SetUp();
    // The container: a floor of 40 x 10 standing 5 below its place, doors
    // of 20 x 10 above it, the left one kept open two widths left of the
    // place, the right one a width right of it; the silhouette's frames 10
    // and 14 wide. All cut from a coordinate sheet.
    auto lot = MakeSet(11, 2);
    lot->img[1] = CoordSheet(60, 60);
    const std::vector<democontent::bank::Rec> spare{Piece(0, 1, 0, 0, 0, 50, 2, 2)};
    PutBank(lot, 2,
            PieceBank(1, {spare, spare, {Piece(0, 1, -20, 5, 0, 40, 40, 10)}, {Piece(0, 1, -40, -10, 0, 0, 20, 10)},
                          {Piece(0, 1, 20, -10, 20, 0, 20, 10)}}));
    PutBank(lot, 10, PieceBank(2, {{Piece(0, 1, 0, 0, 0, 20, 10, 6), Piece(1, 1, 0, 0, 0, 20, 14, 6)}}));
    App().resLottery_ = lot;
    ClearScreen();
  }
  void TearDown() override {
    App().resLottery_.reset();
    FontPackBench::TearDown();
    g.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    engine::RenderDevice::ResetForTest();
  }
  // The sheet's (u, v) a screen pixel shows, or none.
  static std::optional<std::array<int32_t, 2>> SheetAt(int32_t x, int32_t y) {
    const auto p = testsupport::ScreenAt(x, y);
    if (p.b != 0x99 || p.r < 10 || p.g < 10) return std::nullopt;
    return std::array<int32_t, 2>{(p.r - 10) / 3, (p.g - 10) / 3};
  }
  static bool Black(int32_t x, int32_t y) {
    const auto p = testsupport::ScreenAt(x, y);
    return p.r == 0 && p.g == 0 && p.b == 0 && p.a == 255;
  }
};

TEST_F(ContainerDraw, TheDoorsSlideFromClosedToTheirRecordsPlaces) {
  struct Case {
    int32_t open;
    int32_t left;   // the left door's left edge
    int32_t right;  // the right door's left edge
  } cases[] = {{0, 80, 100}, {50, 70, 110}, {100, 60, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    ClearScreen();
    SubForm::DrawContainerWall(g, 100, 100, 0, c.open);
    EXPECT_EQ(SheetAt(c.left, 95), (std::array<int32_t, 2>{0, 5}));
    EXPECT_EQ(SheetAt(c.left + 19, 95), (std::array<int32_t, 2>{19, 5}));
    EXPECT_FALSE(SheetAt(c.left - 1, 95)) << "half its width out at 50";
    EXPECT_EQ(SheetAt(c.right, 90), (std::array<int32_t, 2>{20, 0}));
    EXPECT_FALSE(SheetAt(c.right + 20, 95));
    EXPECT_FALSE(SheetAt(100, 107)) << "no floor with the doors alone";
  }
}

TEST_F(ContainerDraw, TheFloorStandsAloneOrUnderTheDoors) {
  SubForm::DrawContainerFloor(g, 100, 100, 0);
  EXPECT_EQ(SheetAt(80, 105), (std::array<int32_t, 2>{0, 40}));
  EXPECT_EQ(SheetAt(119, 114), (std::array<int32_t, 2>{39, 49}));
  EXPECT_FALSE(SheetAt(85, 95)) << "no doors";
  ClearScreen();
  SubForm::DrawContainer(g, 100, 100, 0, 0);
  EXPECT_EQ(SheetAt(80, 105), (std::array<int32_t, 2>{0, 40}));
  EXPECT_EQ(SheetAt(85, 95), (std::array<int32_t, 2>{5, 5}));
}

TEST_F(ContainerDraw, UnderAScaleTheContainerShrinksAboutItsPlace) {
  g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
  SubForm::DrawContainer(g, 100, 100, 0, 0);
  g.PopMatrix();
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1) << "the local coordinates are ended";
  EXPECT_FALSE(g.CheckLocalCoordinate());
  // The closed left door from 100 - 10, the floor 20 wide from 90 at 102.
  ASSERT_TRUE(SheetAt(91, 97));
  EXPECT_FALSE(SheetAt(88, 97));
  ASSERT_TRUE(SheetAt(109, 104));
  EXPECT_FALSE(SheetAt(111, 104));
}

TEST_F(ContainerDraw, TheSilhouetteIsBlackInTheFrameOfTheAircraftsContainer) {
  auto form = Open(SubForm::TYPE_DIALOG);
  std::shared_ptr<game::AirplaneData> first;
  for (const auto& m : App().airplaneData_) {
    if (!first && m) first = m;
  }
  ASSERT_TRUE(first) << "the content has an aircraft model";
  auto model = std::make_shared<game::AirplaneData>(*first);
  model->container_ = 1;
  auto plane = std::make_shared<game::Airplane>();
  plane->Init(model);
  struct Case {
    const char* what;
    std::shared_ptr<game::DataPack> data;
    int32_t width;
  } cases[] = {{"no pack", nullptr, 10}, {"an aircraft of container 1", std::make_shared<game::DataPack>(plane), 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.SetColor(255, 255, 255);
    g.FillRect(0, 0, 240, 240);
    form->DrawContainerShadow(g, 50, 50, c.data);
    EXPECT_TRUE(Black(50, 52));
    EXPECT_TRUE(Black(50 + c.width - 1, 55));
    EXPECT_FALSE(Black(50 + c.width, 52));
    EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_NONE) << "the tint is popped";
  }
}

// --- the analysis line ---

class AnalyzeLine : public drawskillkit::FontPackBench {
 protected:
  void SetUp() override {
    FontPackBench::SetUp();
    saved_ = App().itemData_;
    yield_ = std::make_shared<game::ItemData>();
    yield_->name_ = String(u"鉄板");
    yield_->icon_ = 7;
    App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{nullptr, yield_};
  }
  void TearDown() override {
    App().itemData_ = saved_;
    FontPackBench::TearDown();
  }
  static std::shared_ptr<game::Item> Analysed(int32_t num, bool known, int32_t potent) {
    auto d = std::make_shared<game::ItemData>();
    d->analyzeItem_ = 1;
    d->analyzeItemNum_ = num;
    d->analyzed_ = known;
    d->analyzePotentType_ = potent;
    return std::make_shared<game::Item>(d);
  }

  sys::Array<std::shared_ptr<game::ItemData>> saved_;
  std::shared_ptr<game::ItemData> yield_;
};

TEST_F(AnalyzeLine, TheLineTellsTheYieldItsCountOrThatItIsNotKnown) {
  auto form = Open(SubForm::TYPE_DIALOG);
  struct Case {
    const char* what;
    std::shared_ptr<game::Item> item;
    std::string text;
    int32_t rgb;
    float x;
    bool icon;
  } cases[] = {
      {"one item", Analysed(1, true, -1), "鉄板", drawbookkit::RefRgb(30, 30, 30), 70, true},
      {"three items", Analysed(3, true, -1), "鉄板 " + yield_->GetNumText(3).ToUtf8(), drawbookkit::RefRgb(30, 30, 30),
       70, true},
      {"pending", Analysed(3, false, -1), "？？？", drawbookkit::RefRgb(128, 128, 128), 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seen seen;
    form->DrawAnalyzeResult(g, 50, 60, *c.item);
    const auto text = seen.Texts(c.text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].args[0], c.x);
    EXPECT_EQ(text[0].args[1], 60);
    EXPECT_EQ(text[0].rgb, c.rgb);
    const auto icon = seen.Frames(7, 6, 6);
    ASSERT_EQ(icon.size(), c.icon ? 1u : 0u);
    if (c.icon) {
      EXPECT_EQ(icon[0].args[0], 50);
      EXPECT_EQ(icon[0].args[1], 59);
    }
  }
  {
    // A known result naming no item of the table shows nothing.
    auto none = Analysed(3, true, -1);
    none->GetData()->analyzeItem_ = -1;
    Seen seen;
    form->DrawAnalyzeResult(g, 50, 60, *none);
    EXPECT_TRUE(seen.calls.empty());
  }
  Seen seen;
  form->DrawAnalyzeResult(g, 50, 60, *Analysed(3, true, 2));
  const auto potential = seen.Named("DrawString2");
  ASSERT_EQ(potential.size(), 1u) << "a potential's tagged text, no icon";
  EXPECT_EQ(potential[0].rgb, drawbookkit::RefRgb(30, 30, 30));
  EXPECT_TRUE(seen.Frames(7, 6, 6).empty());
}

}  // namespace
}  // namespace gametest

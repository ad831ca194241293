// Photographs: the paper frame and the point gauge on the software screen,
// the bonus check and the soft blur of low grades.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/PhotoBonusData.h"
#include "game/model/Fighter.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;

class PhotoScreen : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(60, 60);
    SetBank(AppData::RESCOM_PHOTO_GAGUE, RowBank(5, 1));
    App().resCom_ = pack;
    App().save_ = AppData::NewGameSave();
    ClearScreen();
  }
  static bool Is(int32_t x, int32_t y, uint8_t v) {
    const auto p = At(x, y);
    return p.r == v && p.g == v && p.b == v;
  }
  static int32_t Count(int32_t row, int32_t y) { return CountSheetRow(row, y); }
};

TEST_F(PhotoScreen, FrameDrawsPaperBorderAndPhotoAreaWithOrWithoutALocalMatrix) {
  for (bool local : {false, true}) {
    ClearScreen();
    if (local) g.PushMatrix(orvel::Matrix::Translate(0, 0));
    const auto area = App().DrawPhotoFrame(g, 10, 20, nullptr, AppData::PHOTO_WIDTH, AppData::PHOTO_HEIGHT);
    if (local) g.PopMatrix();
    EXPECT_EQ(area, (std::array<int32_t, 4>{5, 5, 77, 76})) << local;
    EXPECT_TRUE(Is(10, 20, 86)) << local;
    EXPECT_TRUE(Is(97, 127, 86)) << local;
    EXPECT_TRUE(Is(11, 21, 247)) << local;
    EXPECT_TRUE(Is(14, 24, 197)) << local;
    EXPECT_TRUE(Is(15 + 77, 30, 146)) << local;
    EXPECT_TRUE(Is(15, 25, 0)) << local;
    EXPECT_TRUE(Is(15 + 76, 25 + 75, 0)) << local;
    EXPECT_TRUE(Is(15 + 40, 25 + 76, 197)) << local;  // the lower edge of the area
    EXPECT_TRUE(Is(40, 25 + 78, 247)) << local;
  }
}

TEST_F(PhotoScreen, FramePhotographShowsAtHalfSize) {
  const auto sheet = CoordSheet(40, 40);
  App().DrawPhotoFrame(g, 0, 0, sheet, AppData::PHOTO_WIDTH, AppData::PHOTO_HEIGHT);
  const auto at = SourceAt(5 + 3, 5 + 7);
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, std::make_pair(7, 15));  // each screen pixel samples the centre of two texels
  EXPECT_FALSE(SourceAt(5 + 20, 5 + 5));  // the sheet ends at half its width
}

TEST_F(PhotoScreen, GaugeHasSixPixelStepsAndFillsToThePoints) {
  constexpr int32_t anchor = orvel::Graphics::ANCHOR_TOP | orvel::Graphics::ANCHOR_LEFT;
  const auto p = orvel::Graphics::GetAnchorPosition(20, 40, 61, 9, anchor);
  ASSERT_EQ(p, (std::array<int32_t, 2>{20, 40}));
  const int32_t bar = p[1] + 3;
  struct Case {
    int32_t point, max;
    int32_t empty, filling, full;
  } cases[] = {{0, 10, 59, 0, 0}, {1, 10, 58, 1, 0}, {10, 10, 0, 0, 59}, {12, 10, 0, 0, 59}, {1, 1, 0, 0, 59}};
  for (const auto& c : cases) {
    ClearScreen();
    App().DrawPhotoGauge(g, 20, 40, 61, c.point, c.max, anchor);
    EXPECT_EQ(Count(2, bar), c.empty) << c.point << "/" << c.max;
    EXPECT_EQ(Count(3, bar), c.filling) << c.point << "/" << c.max;
    EXPECT_EQ(Count(4, bar), c.full) << c.point << "/" << c.max;
  }
  ClearScreen();
  App().DrawPhotoGauge(g, 20, 40, 61, 5, 10, anchor);
  EXPECT_GT(Count(3, bar), 1);
  EXPECT_LT(Count(3, bar), 59);
  // The frame at the anchor and ten step marks, one every 6 pixels.
  EXPECT_EQ(SheetRow(p[0], p[1]), 0);
  EXPECT_EQ(Count(1, p[1]), 10);
  for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(SheetRow(p[0] + 1 + 6 * k, p[1]), 1) << k;
}

TEST_F(PhotoScreen, BonusWaitsOnlyWhileThePhotoFeatureIsOpen) {
  auto reached = std::make_shared<game::PhotoBonusData>();
  reached->state_ = game::PhotoBonusData::STATE_FINDED;
  auto locked = std::make_shared<game::PhotoBonusData>();
  App().photoBonusData_ = sys::Array<std::shared_ptr<game::PhotoBonusData>>{nullptr, locked};
  App().On(AppData::FLAG_PHOTO_REQUEST);
  EXPECT_FALSE(App().CheckAcquirePhotoBonus());
  App().photoBonusData_[0] = reached;
  EXPECT_TRUE(App().CheckAcquirePhotoBonus());
  App().Off(AppData::FLAG_PHOTO_REQUEST);
  EXPECT_FALSE(App().CheckAcquirePhotoBonus());
}

TEST(PhotoBlur, EachPassReadsOnlyTheUnblurredPixels) {
  // 2 x 2: the top-left and bottom-right pixels are each other's diagonal
  // neighbours; the other two corners have none.
  sys::Array<engine::Color> px{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 0, 1}};
  AppData::BlurPhotoPixels(px, 2, 2);
  EXPECT_NEAR(px[0].r, 41.0f / 81, 1e-5);
  EXPECT_NEAR(px[3].r, 40.0f / 81, 1e-5);
  EXPECT_EQ(px[1], (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(px[2], (engine::Color{0, 0, 1, 1}));
  EXPECT_NEAR(px[0].a, 1.0f, 1e-5);
}

TEST(PhotoBlur, EdgesUseTheOneNeighbourThere) {
  // 3 x 1: no pixel has a diagonal neighbour, nothing changes.
  sys::Array<engine::Color> row{{1, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 1, 1}};
  const auto before = std::vector<engine::Color>{row[0], row[1], row[2]};
  AppData::BlurPhotoPixels(row, 3, 1);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(row[i], before[static_cast<size_t>(i)]) << i;

  // 3 x 3 of black with white at the centre: after one pass the two
  // diagonal neighbours along the main diagonal would lighten; after four,
  // the anti-diagonal corners stay black and the main-diagonal ones do not.
  sys::Array<engine::Color> sq(9);
  for (int32_t i = 0; i < 9; ++i) sq[i] = {0, 0, 0, 1};
  sq[4] = {1, 1, 1, 1};
  AppData::BlurPhotoPixels(sq, 3, 3);
  EXPECT_EQ(sq[2].r, 0.0f);
  EXPECT_EQ(sq[6].r, 0.0f);
  EXPECT_GT(sq[0].r, 0.0f);
  EXPECT_GT(sq[8].r, 0.0f);
  EXPECT_EQ(sq[1].r, 0.0f);  // (1, 0)'s diagonals are (0, -1) and (2, 1): both black
  EXPECT_LT(sq[4].r, 1.0f);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST(PhotoSteps, ComeFromTheCreaturesOwnGeneratorAndLeaveTheSharedOne) {
  for (int32_t id : {0, 7, 123, 99999}) {
    const int32_t n = AppData::GetPhotoSceneSteps(id);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 40);
    EXPECT_EQ(AppData::GetPhotoSceneSteps(id), n) << id;
    game::Util::Randomize(id);  // the moment the shared generator would give, reseeded with the id
    EXPECT_EQ(game::Util::Random(40), n) << id;
  }
  game::Util::Randomize(5);
  game::Util::Random(1000);
  const int32_t second = game::Util::Random(1000);
  game::Util::Randomize(5);
  game::Util::Random(1000);
  AppData::GetPhotoSceneSteps(7);
  EXPECT_EQ(game::Util::Random(1000), second);
}

TEST(PhotoZoom, ShotsThatLeaveTheViewZoomOut) {
  struct Case {
    std::array<int32_t, 4> rect;
    int32_t ofsX, ofsY;
    std::array<int32_t, 3> zoom;
  } cases[] = {
      {{-20, -30, 40, 30}, 38, 60, {100, 77, 76}},    // inside: the bottom is not tested
      {{-77, -50, 154, 50}, 38, 60, {200, 154, 152}},  // 154 wide
      {{-10, -90, 20, 90}, 38, 60, {150, 115, 114}},   // 90 high, 30 of it above the top
      {{-10, -5, 20, 5}, 5, 0, {100, 77, 76}},         // touching the left edge fits
      {{-10, -5, 20, 5}, 4, 5, {100, 77, 76}},         // one left of it: no width to gain, no height lost
  };
  for (const auto& c : cases) EXPECT_EQ(AppData::GetPhotoZoom(c.rect, c.ofsX, c.ofsY), c.zoom) << c.rect[2];
  EXPECT_EQ(AppData::GetPhotoZoom({0, -10, 10, 10}, 0, 0), (std::array<int32_t, 3>{100, 77, 76}));
  EXPECT_EQ(AppData::GetPhotoZoom({0, -10, 10, 10}, 0, -1)[0], 100);
  EXPECT_EQ(AppData::GetPhotoZoom({0, -20, 10, 10}, 0, 10)[0], 100);  // top + height 0: no division
}

class PhotoRender : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    App().resStage_ = MakeSet(30, 0);
    // The meadow's ground: one 77 x 10 strip.
    democontent::bank::Rec strip = democontent::bank::Img(0, 0, 0, 77, 10, orvel::Seb::TEXID_FRECT);
    strip.color = 0xFFC06020u;
    PutBank(App().resStage_, 14, PieceBank(1, {{strip}}));
    view_.SetViewportRect(0, 0, AppData::PIC_WIDTH, AppData::PIC_HEIGHT);
    field_.landform_ = game::AreaData::LANDFORM_MEADOW;
  }
  std::shared_ptr<orvel::Image> Photo(int32_t rank, const std::shared_ptr<game::Fighter>& fighter = nullptr,
                                      int32_t w = AppData::PIC_WIDTH, int32_t h = AppData::PIC_HEIGHT) {
    return App().RenderPhoto(view_, field_, fighter, rank, 38, 60, w, h);
  }
  static uint32_t Rgb(const std::shared_ptr<orvel::Image>& image, int32_t x, int32_t y) {
    return static_cast<uint32_t>(image->GetRGBPixel(x, y)) & 0xFFFFFFu;
  }

  game::Viewport view_;
  game::Field field_;
};

TEST_F(PhotoRender, TheRenderIsResizedToTwiceThePhotographArea) {
  for (const auto& [w, h] : {std::pair{77, 76}, std::pair{154, 152}, std::pair{100, 98}}) {
    const auto image = Photo(game::CreatureData::PHOTORANK_A, nullptr, w, h);
    EXPECT_EQ(image->GetWidth(), AppData::PHOTO_IMAGE_WIDTH) << w;
    EXPECT_EQ(image->GetHeight(), AppData::PHOTO_IMAGE_HEIGHT) << w;
  }
  // The ground line lies 2 above the view's top (38 - 40) and is 10 high:
  // rows 0 to 7 of the render, about 0 to 15 of the photograph (the resize
  // blends the rows at the edge).
  const auto image = Photo(game::CreatureData::PHOTORANK_A);
  EXPECT_EQ(Rgb(image, 77, 4), 0xC06020u);
  EXPECT_EQ(Rgb(image, 77, 14), 0xC06020u);
  EXPECT_EQ(Rgb(image, 77, 18), 0u);
  EXPECT_EQ(Rgb(image, 77, 100), 0u);
}

TEST_F(PhotoRender, GradeMinusOneShowsTheBackgroundAlone) {
  auto fighter = std::make_shared<game::Fighter>();  // would queue a record of its own if rendered
  const auto alone = Photo(-1, fighter);
  const auto none = Photo(game::CreatureData::PHOTORANK_A);
  for (int32_t y = 0; y < AppData::PHOTO_IMAGE_HEIGHT; y += 7) {
    for (int32_t x = 0; x < AppData::PHOTO_IMAGE_WIDTH; x += 7) {
      ASSERT_EQ(Rgb(alone, x, y), Rgb(none, x, y)) << x << "," << y;
    }
  }
  EXPECT_TRUE(App().fighters_.empty());
  EXPECT_EQ(App().gameObjectSize_[0], 0);
}

TEST_F(PhotoRender, GradesCAndBAreBlurredAcrossEdgesOnly) {
  const auto sharp = Photo(game::CreatureData::PHOTORANK_A);
  for (int32_t rank : {game::CreatureData::PHOTORANK_C, game::CreatureData::PHOTORANK_B}) {
    const auto soft = Photo(rank);
    EXPECT_EQ(Rgb(soft, 77, 4), Rgb(sharp, 77, 4)) << rank;     // inside the strip
    EXPECT_EQ(Rgb(soft, 77, 100), Rgb(sharp, 77, 100)) << rank; // inside the black
    EXPECT_NE(Rgb(soft, 77, 18), Rgb(sharp, 77, 18)) << rank;   // rows below the strip pick up its colour
  }
  const auto s = Photo(game::CreatureData::PHOTORANK_S);
  EXPECT_EQ(Rgb(s, 77, 18), Rgb(sharp, 77, 18));
}

}  // namespace
}  // namespace gametest

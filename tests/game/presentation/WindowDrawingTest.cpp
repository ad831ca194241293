// Boxes and speech balloons drawn on the software screen from synthetic
// frame banks: caps, tail and box corners are shapes coloured by their frame
// number, the tiled middles and the edges are cut from a coordinate sheet.

#include <gtest/gtest.h>

#include "framework/graphics/Matrix.h"
#include "game/core/AppData.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using Place = std::optional<std::pair<int32_t, int32_t>>;

// A shape of w x h at (x, y) coloured as frame `colour` of a font bank.
democontent::bank::Rec Shape(int16_t frame, int16_t x, int16_t y, int16_t w, int16_t h, int32_t colour) {
  democontent::bank::Rec r = democontent::bank::Img(frame, x, y, w, h, orvel::Seb::TEXID_FRECT);
  r.color = 0xFF000000u | (static_cast<uint32_t>(FrameRed(colour)) << 16) | 0x4080u;
  return r;
}

class Windows : public SceneScreen {
 protected:
  void SetUp() override {
    SceneScreen::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(60, 60);
    // Balloon pieces: the left cap 2 px left of its place, the right cap at
    // it, a 3 px middle cut at (0, 0), the tail below the base line.
    SetBank(AppData::RESCOM_FUKIDASHI_BASE,
            PieceBank(4, {{Shape(0, -2, 0, 2, 4, 0), Shape(1, 0, 0, 2, 4, 1), Piece(2, 0, 0, 0, 0, 0, 3, 4),
                           Shape(3, 0, 4, 1, 2, 3)}}));
    // A picture balloon of 10 x 6 above and left of its place.
    SetBank(AppData::RESCOM_FUKIDASHI, PieceBank(1, {{Shape(0, -5, -6, 10, 6, 7)}}));
    // Box pieces: edges cut from the sheet, corners as shapes.
    SetBank(AppData::RESCOM_FUKIBOX,
            PieceBank(6, {{Piece(0, 0, 0, 0, 0, 0, 3, 50), Shape(1, 0, 0, 3, 3, 1), Piece(2, 0, 0, 0, 3, 0, 3, 50),
                           Shape(3, 0, 0, 3, 3, 3), Piece(4, 0, 0, 0, 0, 10, 50, 3), Piece(5, 0, 0, 0, 0, 20, 50, 3)}}));
    app_.resCom_ = pack;
  }

  AppData app_;
};

TEST_F(Windows, AnOddBalloonWindowIsRoundedUpAndReportsItsTextArea) {
  const auto area = app_.DrawFukidashiWindow(g, 100, 50, 7);
  EXPECT_EQ(area, (std::array<int32_t, 4>{94, 35, 12, 12}));
  // 7 + 1 + 4 = 12 wide: caps at 94 - 2 and 106, the middle tiled between.
  EXPECT_EQ(FrameAt(91, 50), -1);
  EXPECT_EQ(FrameAt(92, 50), 0);
  EXPECT_EQ(SourceAt(94, 50), Place(std::make_pair(0, 0)));
  EXPECT_EQ(SourceAt(105, 50), Place(std::make_pair(2, 0)));
  EXPECT_EQ(FrameAt(106, 50), 1);
  EXPECT_EQ(FrameAt(108, 50), -1);
  EXPECT_EQ(FrameAt(100, 54), 3);  // the tail at x

  ClearScreen();
  app_.DrawFukidashiWindow(g, 100, 50, 8, false);  // even widths keep their size
  EXPECT_EQ(FrameAt(106, 50), 1);
  EXPECT_EQ(FrameAt(100, 54), -1);
}

TEST_F(Windows, ABalloonWindowIsKeptInsideItsView) {
  struct Case {
    float x;
    int32_t left;
  };
  // Width 36 is 40 wide: asked at 10 it moves to 26, at 90 to 74.
  for (const Case c : {Case{10, 6}, Case{90, 54}, Case{50, 30}}) {
    EXPECT_EQ(app_.DrawFukidashiWindow(g, c.x, 50, 36, true, 0, 100)[0], c.left) << c.x;
  }
  // Without a view width nothing moves.
  EXPECT_EQ(app_.DrawFukidashiWindow(g, 10, 50, 36, true, 0, 0)[0], -10);
}

TEST_F(Windows, UnderALocalTransformTheWindowDrawsAboutItsPlace) {
  g.PushMatrix(orvel::Matrix::Translate(0, 0));
  const auto area = app_.DrawFukidashiWindow(g, 100, 50, 7);
  g.PopMatrix();
  EXPECT_EQ(area, (std::array<int32_t, 4>{-6, -15, 12, 12}));
  EXPECT_EQ(FrameAt(92, 50), 0);
  EXPECT_EQ(FrameAt(106, 50), 1);
}

TEST_F(Windows, BalloonMotionAndPriority) {
  ASSERT_EQ(AppData::FUKIDASHIPARAM[AppData::FUKIDASHI_KANRYOU][AppData::FUKIDASHIPARAM_TYPE], 1);
  std::vector<float> ys;
  for (int32_t t : {0, 3, 4, 7, 8, 12, 15, 16, 20}) ys.push_back(AppData::GetFukidashiY(50, AppData::FUKIDASHI_KANRYOU, t));
  EXPECT_EQ(ys, (std::vector<float>{50, 50, 49, 49, 50, 49, 49, 50, 50}));
  EXPECT_EQ(AppData::GetFukidashiY(50, AppData::FUKIDASHI_YATTA, 5), 50);  // still
  EXPECT_EQ(AppData::GetFukidashiY(50, AppData::FUKIDASHI_END, 5), 50);
  EXPECT_EQ(AppData::GetFukidashiY(50, -1, 5), 50);

  EXPECT_FALSE(AppData::CheckFukidashiPriority(-1, 5));
  EXPECT_TRUE(AppData::CheckFukidashiPriority(3, 5));
  EXPECT_TRUE(AppData::CheckFukidashiPriority(-1, -1));
  EXPECT_EQ(AppData::GetFukidashiPriority(-1), -1);
  EXPECT_EQ(AppData::GetFukidashiPriority(12), 0);
}

TEST_F(Windows, BalloonsOutsideTheTableDrawNothing) {
  for (int32_t id : {AppData::FUKIDASHI_END, 99, -1, -7}) {
    app_.DrawFukidashi(g, 100, 100, id, 0, true);
    EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1) << id;
  }
  app_.DrawFukidashiImage(g, 100, 100, -1, 0, true);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
  // A text balloon of the table draws.
  app_.DrawFukidashi(g, 100, 100, AppData::FUKIDASHI_YATTA, 0, false);
  EXPECT_NE(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(Windows, APictureBalloonIsClampedToTheSquareScreen) {
  app_.DrawFukidashiImage(g, 238, 260, 0, 0, true);
  // Right edge at 240, bottom edge at 240 (not 280).
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{230, 234, 240, 240}));
  ClearScreen();
  app_.DrawFukidashiImage(g, 1, 2, 0, 0, true);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{0, 0, 10, 6}));
  ClearScreen();
  app_.DrawFukidashiImage(g, 1, 2, 0, 0, false);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{0, 0, 6, 2}));
}

TEST_F(Windows, BoxesAndTalkBoxesDrawTheSamePixels) {
  app_.DrawBox(g, 20, 30, 60, 70);
  const engine::Color32 fill = At(40, 50);
  EXPECT_EQ((std::array<int32_t, 3>{fill.r, fill.g, fill.b}), (std::array<int32_t, 3>{255, 247, 209}));
  // Left edge 37 high from the sheet, corner at the bottom, top edge 34 long.
  EXPECT_EQ(SourceAt(20, 30), Place(std::make_pair(0, 0)));
  EXPECT_EQ(SourceAt(20, 66), Place(std::make_pair(0, 36)));
  EXPECT_EQ(FrameAt(20, 67), 1);
  EXPECT_EQ(FrameAt(57, 67), 3);
  EXPECT_EQ(SourceAt(56, 30), Place(std::make_pair(33, 10)));
  EXPECT_EQ(SourceAt(23, 68), Place(std::make_pair(0, 21)));
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{20, 30, 60, 70}));
  const auto& s = engine::RenderDevice::Instance().GetScreen();
  const std::vector<engine::Color32> box(s->Data(), s->Data() + s->GetWidth() * s->GetHeight());
  ClearScreen();
  app_.DrawTalkBox(g, 20, 30, 60, 70);
  EXPECT_TRUE(std::equal(box.begin(), box.end(), s->Data()));
  ClearScreen();
  app_.DrawBoxRing(g, 20, 30, 70);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);
}

TEST_F(Windows, TheSidewaysBalloonTilesItsMiddle) {
  SetBank(AppData::RESCOM_SIDE_FUKIDASHI,
          PieceBank(3, {{Shape(0, 0, 0, 8, 4, 0), Piece(1, 0, 0, 0, 0, 0, 5, 4), Shape(2, 0, 0, 4, 4, 2)}}));
  app_.DrawSideFukidashi(g, 10, 10, 30);
  EXPECT_EQ(FrameAt(17, 11), 0);
  EXPECT_EQ(SourceAt(18, 11), Place(std::make_pair(0, 1)));
  EXPECT_EQ(SourceAt(35, 11), Place(std::make_pair(2, 1)));  // 18 px of a 5 px middle: cut at 3
  EXPECT_EQ(FrameAt(36, 11), 2);
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{10, 10, 40, 14}));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

std::array<int32_t, 3> Rgb(const engine::Color32& p) { return {p.r, p.g, p.b}; }

TEST_F(Windows, ABevelledBoxHasOutlineHighlightShadowAndFace) {
  const game::IntTable colors{game::IntArray{200, 0, 0}, game::IntArray{0, 200, 0}, game::IntArray{0, 0, 200},
                              game::IntArray{200, 200, 0}};
  AppData::Draw3DBox(g, 10, 10, 10, 8, colors);
  using C = std::array<int32_t, 3>;
  EXPECT_EQ(Rgb(At(10, 10)), (C{200, 0, 0}));
  EXPECT_EQ(Rgb(At(19, 17)), (C{200, 0, 0}));
  EXPECT_EQ(Rgb(At(12, 11)), (C{0, 0, 200}));    // top highlight
  EXPECT_EQ(Rgb(At(11, 14)), (C{0, 0, 200}));    // left highlight
  EXPECT_EQ(Rgb(At(14, 16)), (C{200, 200, 0}));  // bottom shadow
  EXPECT_EQ(Rgb(At(18, 13)), (C{200, 200, 0}));  // right shadow
  EXPECT_EQ(Rgb(At(14, 13)), (C{0, 200, 0}));
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{10, 10, 20, 18}));
}

TEST_F(Windows, AFilledRoundedRectangleStaysInsideItsOutline) {
  AppData::DrawFillArcRect(g, 20, 20, 30, 20, 4, 0, 200, 0, 200, 0, 0);
  using C = std::array<int32_t, 3>;
  EXPECT_EQ(Rgb(At(35, 30)), (C{0, 200, 0}));
  EXPECT_EQ(Rgb(At(35, 20)), (C{200, 0, 0}));  // the straight top of the outline
  EXPECT_EQ(Rgb(At(20, 30)), (C{200, 0, 0}));
  EXPECT_EQ(Rgb(At(20, 20)), (C{0, 0, 0}));    // the corner is rounded off
  const auto lit = testsupport::ScreenLitBounds();
  EXPECT_GE(lit[0], 20);
  EXPECT_LE(lit[2], 50);
  EXPECT_LE(lit[3], 40);
}

TEST_F(Windows, ATitledWindowIsCentredWithItsBarOutlinesAndFill) {
  // The title tile: 7 x 5 cut from the sheet at (10, 20).
  SetBank(AppData::RESCOM_TITLEBAR, PieceBank(2, {{Piece(1, 0, 0, 0, 10, 20, 7, 5)}}));
  const auto rgb = [](int32_t x, int32_t y) {
    const engine::Color32 c = testsupport::ScreenAt(x, y);
    return std::array<int32_t, 3>{c.r, c.g, c.b};
  };
  // GTop 0, GHeight 100, GWidth 101: L = 120 - 50 = 70, T = 70, H1 = 5.
  app_.DrawWindow(g, 101, 100, 0, orvel::String(u""));
  EXPECT_EQ(rgb(69, 69), (std::array<int32_t, 3>{112, 77, 77})) << "the title outline from y 69";
  EXPECT_EQ(SourceAt(70, 70), Place(std::make_pair(10, 20))) << "the tiles from (70, 70)";
  EXPECT_EQ(SourceAt(77, 70), Place(std::make_pair(10, 20))) << "the second tile";
  // 101 = 14 tiles of 7 and 3 columns: the last tile is cut after 3.
  EXPECT_EQ(SourceAt(170, 74), Place(std::make_pair(12, 24)));
  EXPECT_EQ(SourceAt(171, 74), std::nullopt) << "nothing past the width";
  EXPECT_EQ(rgb(171, 72), (std::array<int32_t, 3>{112, 77, 77}));
  EXPECT_EQ(rgb(69, 76), (std::array<int32_t, 3>{52, 41, 35})) << "the body outline below the bar";
  EXPECT_EQ(rgb(69, 169), (std::array<int32_t, 3>{52, 41, 35}));
  EXPECT_EQ(rgb(120, 120), (std::array<int32_t, 3>{212, 220, 113})) << "the fill";

  // Without a width no tile is drawn, the outlines still are.
  ClearScreen();
  app_.DrawWindow(g, 0, 100, 0, orvel::String(u""));
  EXPECT_EQ(SourceAt(120, 72), std::nullopt);
  EXPECT_EQ(rgb(119, 69), (std::array<int32_t, 3>{112, 77, 77}));
  EXPECT_EQ(rgb(119, 76), (std::array<int32_t, 3>{52, 41, 35}));
}

}  // namespace
}  // namespace gametest

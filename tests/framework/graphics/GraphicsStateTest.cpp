/*
 * Checks the arithmetic and the bookkeeping behind drawing without looking at a pixel. Most tests
 * build their own frame context, change its state through setters and pushes, and read it back
 * after a pop, a reset or the end of a state. The coordinate tests send points through the world
 * matrix and the stacked local levels, where the order of the steps decides the result. The last
 * tests cover the matrix, image transform and rectangle types on their own. The image expansion is
 * read at class level, so the tests that push it also undo it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sys/Exception.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

// A frame context, initialised and reset as at the start of a paint.
struct FrameContext {
  FrameContext() { g.Init(); }
  Graphics g;
};

TEST(GraphicsColor, ConversionsClampAndTruncate) {
  // Parts outside 0 to 255 are clamped, not wrapped: 300 becomes FF and -5 becomes 00.
  EXPECT_EQ(static_cast<uint32_t>(Graphics::GetColorOfRGB(300, -5, 128)), 0xFFFF0080u);
  EXPECT_EQ(static_cast<uint32_t>(Graphics::GetColorOfRGB(1, 2, 3, 400)), 0xFF010203u);
  // 0.5 * 255 = 127.5 is cut to 127, hence 7F and not 80.
  EXPECT_EQ(static_cast<uint32_t>(Graphics::ColorToArgb({1, 0.5f, 0, 1})), 0xFFFF7F00u);
  EXPECT_EQ(static_cast<uint32_t>(Graphics::ColorToRgb({1, 0.5f, 0, 0})), 0xFFFF7F00u) << "alpha 255";
  EXPECT_EQ(Graphics::GetColorElements(static_cast<int32_t>(0x80FF4001u)), (Graphics::ARGB{128, 255, 64, 1}));
  const engine::Color c = Graphics::ArgbToColor(static_cast<int32_t>(0x80FF0000u));
  EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(Graphics::RgbToColor(0x00FF00).a, 1.0f);
  Graphics g;
  g.SetColor(10, 20, 30, 999);
  EXPECT_EQ(static_cast<uint32_t>(g.GetColor()), 0xFF0A141Eu);
  EXPECT_FLOAT_EQ(g.GetTextColor().b, 30.0f / 255.0f) << "the text colour mirrors the colour";
}

TEST(GraphicsAnchor, CentreAndMiddleWinAndHalvesTruncate) {
  using G = Graphics;
  struct Case {
    int32_t anchor;
    std::array<int32_t, 2> at;
  };
  // The size is 5 x 5. Centring subtracts 5 / 2 = 2 and gives 8; the right or bottom edge
  // subtracts 5 and gives 5. When flags conflict, centre beats right and middle beats bottom, and
  // an axis without a flag of its own stays at 10.
  const Case cases[] = {
      {G::ANCHOR_CENTER | G::ANCHOR_MIDDLE, {8, 8}},
      {G::ANCHOR_CENTER | G::ANCHOR_RIGHT, {8, 10}},
      {G::ANCHOR_RIGHT | G::ANCHOR_BOTTOM, {5, 5}},
      {G::ANCHOR_MIDDLE | G::ANCHOR_BOTTOM, {10, 8}},
      {G::ANCHOR_LEFT | G::ANCHOR_TOP, {10, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(G::GetAnchorPosition(10, 10, 5, 5, c.anchor), c.at) << c.anchor;
    // The float form cuts the half as well: 8, not 7.5.
    const auto f = G::GetAnchorPositionF(10, 10, 5, 5, c.anchor);
    EXPECT_EQ(f[0], static_cast<float>(c.at[0])) << c.anchor;
    EXPECT_EQ(f[1], static_cast<float>(c.at[1])) << c.anchor;
  }
}

TEST(GraphicsState, ResetRenderRestoresEveryDefault) {
  FrameContext f;
  Graphics& g = f.g;
  // Each state is moved off its default first, so a reset that forgot one of them would show
  // below.
  g.SetColor(Graphics::RED);
  g.PushRenderMode(Graphics::OP_ADD, 100, 100);
  g.PushBlendMode(Graphics::BLEND_COLOR, Graphics::RED);
  g.PushOrigin(5, 5, false);
  g.PushClip(1, 1, 2, 2);
  g.SetImageClip(1, 2, 3, 4);
  g.PushCulling(0, 0, 5, 5);
  g.SetFlipMode(Graphics::FLIP_VERTICAL);
  g.PushRenderQueue(4);
  g.Scale(150);
  g.ResetRender();
  EXPECT_EQ(static_cast<uint32_t>(g.GetColor()), 0xFF000000u);
  EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL);
  EXPECT_EQ(g.GetRenderModeSrcRatio(), 255);
  EXPECT_EQ(g.GetRenderModeDstRatio(), 0);
  EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_NONE);
  EXPECT_EQ(g.GetOriginFX(), 0);
  EXPECT_EQ(g.GetScale(), 100);
  EXPECT_EQ(g.GetFlipMode(), Graphics::FLIP_NONE);
  EXPECT_EQ(g.GetRenderQueue(), 0);
  EXPECT_FALSE(g.GetImageClip().has_value());
  EXPECT_TRUE(g.GetCulling().IsEmpty());
  EXPECT_EQ(g.GetClip(), (std::array<int32_t, 4>{0, 0, g.GetWidth(), g.GetHeight()}));
  EXPECT_TRUE(g.IsClipEnable()) << "the frame context clips";
  // Values were pushed before the reset. Had it restored the current values but kept the stacks,
  // these pops would bring old state back.
  g.PopClip();
  g.PopRenderQueue();
  EXPECT_EQ(g.GetClip(), (std::array<int32_t, 4>{0, 0, g.GetWidth(), g.GetHeight()})) << "the stacks are empty";
  EXPECT_EQ(g.GetRenderQueue(), 0);
}

TEST(GraphicsState, PopsRestoreAndEmptyPopsDoNothing) {
  FrameContext f;
  Graphics& g = f.g;
  g.PopRenderMode();
  g.PopBlendMode();
  g.PopOrigin();
  g.PopImageExpand();
  EXPECT_EQ(g.GetRenderModeSrcRatio(), 255);
  // Two levels are needed here: the pop must return to the first push with its ratio 20, not to
  // the default.
  g.PushRenderMode(Graphics::OP_SUB, 10, 20);
  g.PushRenderMode(Graphics::OP_ADD, 30, 40);
  g.PopRenderMode();
  EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_SUB);
  EXPECT_EQ(g.GetRenderModeDstRatio(), 20);
  g.PushImageExpand(0.5f);
  EXPECT_EQ(Graphics::GetImageExpand(), 0.5f);
  g.PopImageExpand();
  EXPECT_NE(Graphics::GetImageExpand(), 0.5f);
  g.PushCulling(1, 2, 3, 4);
  g.PopCulling();
  EXPECT_TRUE(g.GetCulling().IsEmpty());
  // The rejected mode throws before anything is changed, so the current mode survives.
  EXPECT_THROW(g.SetBlendMode(4, 0), sys::ArgumentException);
  EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_NONE);
}

TEST(GraphicsState, ClipsReplaceIntersectAndNeverGoNegative) {
  FrameContext f;
  Graphics& g = f.g;
  // A clip is left, top, width and height, and the fraction of 10.5 is cut. Its region holds edges
  // instead: right is 10 + 30 = 40.
  g.SetClip(10.5f, 20, 30, 40);
  EXPECT_EQ(g.GetClip(), (std::array<int32_t, 4>{10, 20, 30, 40}));
  EXPECT_EQ(g.GetClipRegion().right, 40);
  // Intersecting x 10 to 40 with 30 to 130 leaves 30 to 40, and y 20 to 60 lies wholly inside 0 to
  // 100, hence {30, 20, 10, 40}. The true saves the former clip for the pop.
  g.ClipRect(30, 0, 100, 100, true);
  EXPECT_EQ(g.GetClip(), (std::array<int32_t, 4>{30, 20, 10, 40}));
  // The areas do not meet: the right edge 40 lies left of 200, and the width is held at 0 instead
  // of becoming -160. Nothing is saved this time, so the single pop below undoes both
  // intersections.
  g.ClipRect(200, 200, 10, 10, false);
  const auto clip = g.GetRenderRect();
  EXPECT_EQ(clip[0], 200);
  EXPECT_EQ(clip[2], 0) << "never negative";
  EXPECT_EQ(clip[3], 0);
  g.PopClip();
  EXPECT_EQ(g.GetClip(), (std::array<int32_t, 4>{10, 20, 30, 40}));
}

TEST(GraphicsState, RenderRectScalesAndResetsOriginAndClip) {
  FrameContext f;
  Graphics& g = f.g;
  g.SetOrigin(3, 3);
  g.Scale(150);
  g.SetRenderRect(10, 20, 100, 50);
  // At 150 percent 10, 20, 100 and 50 become 15, 30, 150 and 75. The clip is set to the same
  // scaled box, and the origin 3, 3 is dropped.
  EXPECT_EQ(g.GetRenderRectangle(), (std::array<int32_t, 4>{15, 30, 150, 75}));
  EXPECT_EQ(g.GetOriginFX(), 0);
  EXPECT_EQ(g.GetClip(), (std::array<int32_t, 4>{15, 30, 150, 75}));
}

TEST(GraphicsState, EndStatePopsWhatTheStateOpened) {
  FrameContext f;
  Graphics& g = f.g;
  g.EndState();  // none open: nothing
  g.SetClip(0, 0, 50, 50);
  g.BeginState();
  g.PushClip(1, 1, 5, 5);
  g.PushOrigin(7, 7, false);
  // States nest, and each end takes back just the pushes made since its own begin. The inner one
  // closes the render mode, the matrix and the expansion; the clip and the origin wait for the
  // outer one.
  g.BeginState();
  g.PushRenderMode(Graphics::OP_ADD, 1, 2);
  g.PushMatrix(Matrix::Translate(1, 1));
  g.PushImageExpand(0.7f);
  g.EndState();
  EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL);
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
  EXPECT_EQ(g.GetOriginFX(), 7) << "the outer state's origin stays";
  EXPECT_NE(Graphics::GetImageExpand(), 0.7f);
  g.EndState();
  EXPECT_EQ(g.GetOriginFX(), 0);
  EXPECT_EQ(g.GetClip(), (std::array<int32_t, 4>{0, 0, 50, 50}));
}

TEST(GraphicsCoordinates, WorldMatrixAppliesOriginScaleAndRenderRect) {
  FrameContext f;
  Graphics& g = f.g;
  g.SetRenderRect(100, 50, 100, 100);
  g.SetOrigin(10, 5);
  g.Scale(200);
  // The scale applies to origin and point alike, but not to the render rectangle's position: 100 +
  // (10 + 1) * 2 = 122 and 50 + (5 + 1) * 2 = 62.
  EXPECT_EQ(g.GetTransPoint(1, 1), (std::array<float, 2>{122, 62}));
  const Matrix replaced = Matrix::Translate(1000, 0);
  g.SetMatrix(replaced);
  EXPECT_EQ(g.GetTransPoint(0, 0)[0], 1000) << "SetMatrix with no level replaces the world matrix";
  // Setting the origin rebuilds the world matrix from rectangle, origin and scale, which discards
  // the replacement: 100 + 0 = 100.
  g.SetOrigin(0, 0);
  EXPECT_EQ(g.GetTransPoint(0, 0)[0], 100) << "until the next rebuild";
}

TEST(GraphicsCoordinates, LocalLevelsActTopFirstAndPopUnderflowLogsOnce) {
  FrameContext f;
  Graphics& g = f.g;
  g.PushMatrix(Matrix::RotateTemporary(90));
  g.PushMatrix(Matrix::TranslateTemporary(10, 0));
  // The level pushed last acts first: 0, 0 moves to 10, 0 and the quarter turn takes that to 0,
  // 10. The other order would give 10, 0.
  const auto p = g.GetTransPoint(0, 0);  // translated first, then turned
  EXPECT_NEAR(p[0], 0, 1e-4);
  EXPECT_NEAR(p[1], 10, 1e-4);
  g.PopMatrix();
  g.PopMatrix();
  const bool printing = Config::PRINT.load();
  Config::PRINT = true;
  testsupport::ConsoleCapture console;
  // A null matrix still opens a level, so the first pop is matched and only the second is one too
  // many.
  g.PushMatrix(nullptr);
  g.PopMatrix();
  g.PopMatrix();
  Config::PRINT = printing;
  int logged = 0;
  for (const auto& line : console.Lines()) {
    if (line.ToUtf8().find("PopMatrix の呼び出し回数が PushMatrix を超えています") != std::string::npos) ++logged;
  }
  EXPECT_EQ(logged, 1);
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
}

TEST(GraphicsCoordinates, LocalCoordinatesInsertBelowLaterLevels) {
  FrameContext f;
  Graphics& g = f.g;
  g.BeginLocalCoordination();
  g.PushMatrix(Matrix::ScaleTemporary(2, 2));
  float x = 5, y = 0;
  // Placing the position below the scale gives 1 * 2 + 5 = 7; on top of it the result would be (1
  // + 5) * 2 = 12. The variables are set to 0 because the matrix now carries the offset, and
  // drawing at them must not add it twice.
  g.BeginLocalCoordination(x, y);  // the position goes below the scale
  EXPECT_EQ(x, 0);
  EXPECT_EQ(g.GetTransPoint(1, 0)[0], 7) << "scaled in its own frame, then placed";
  g.EndLocalCoordination();
  EXPECT_EQ(g.GetTransPoint(1, 0)[0], 2);
  g.PopMatrix();
  g.EndLocalCoordination();
  EXPECT_FALSE(g.CheckLocalMatrix());
}

TEST(GraphicsCoordinates, GlFormsFlipAndRectsMapTwoCorners) {
  FrameContext f;
  Graphics& g = f.g;
  const float h = static_cast<float>(g.GetHeight());
  EXPECT_EQ(g.GetTransPointGL(3, 4), (std::array<float, 2>{3, h - 4}));
  std::array<engine::Vector3, 4> v;
  // Corner 2 is the one opposite the start: x 1 + 3 = 4, and y 2 + 4 = 6 counted from the bottom,
  // h - 6.
  g.GetTransRectGL(1, 2, 3, 4, v, true, nullptr);
  EXPECT_EQ(v[2].x, 4);
  EXPECT_EQ(v[2].y, h - 6);
  g.PushMatrix(Matrix::RotateTemporary(90));
  RectangleF r;
  // Only the corners 0, 0 and 10, 5 are mapped. The turn sends the second to -5, 10, so right ends
  // up less than left.
  g.GetTransRect(0, 0, 10, 5, r);
  EXPECT_GT(r.left, r.right - 1e-3f) << "under a turn the result is no box";
  g.SetClip(0, 0, 10, 10);
  EXPECT_EQ(g.GetTransPointGUI(0, 0)[0], g.GetTransPoint(0, 0)[0] - static_cast<float>(g.GetClipRegion().left));
}

TEST(GraphicsCoordinates, GravityPointsMatchWithinOnePixel) {
  Graphics g;
  g.AddGravityPoint(50, 0, 123.25f, 7);
  g.AddGravityPoint(50.5f, 0.5f, 1, 1);  // near the first: not added
  // The distance is 0.9 on each axis, within one pixel. The target 123.25 shows that the first
  // point was kept and the second, close to it, ignored.
  const auto* p = g.GetGravityPoint(50.9f, -0.9f);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->To.X, 123.25f);
  EXPECT_EQ(g.GetGravityPoint(52, 0), nullptr);
}

TEST(MatrixOps, StepsConcatenateInOrder) {
  Matrix m;
  // Post steps run in the order written: (1 + 10) * 2 = 22.
  m.PostTranslate(10, 0).PostScale(2, 2);
  float x = 1, y = 1;
  m.MapPoints(x, y);
  EXPECT_EQ(x, 22);
  EXPECT_EQ(y, 2);
  Matrix pre;
  // Each pre step goes in front of the earlier ones, so the scale runs first: 1 * 2 + 10 = 12.
  pre.PreTranslate(10, 0).PreScale(2, 2);
  x = 1, y = 1;
  pre.MapPoints(x, y);
  EXPECT_EQ(x, 12) << "pre steps run first";
  Matrix pivot = Matrix::Rotate(180, 5, 5);
  x = 5, y = 5;
  pivot.MapPoints(x, y);
  EXPECT_NEAR(x, 5, 1e-4) << "the pivot stays";
  EXPECT_TRUE(Matrix::Translate(1, 2).Equals(&Matrix::TranslateTemporary(1, 2)));
  EXPECT_FALSE(Matrix().Equals(&Matrix::TranslateTemporary(1, 2)));
  EXPECT_THROW(m.PostScale(std::nanf(""), 1), sys::ArgumentException);
  EXPECT_THROW(m.PreRotate(std::nanf("")), sys::ArgumentException);
}

TEST(ImageTransformOps, PointFollowsOffsetAndTurn) {
  ImageTransform t;
  t.Set(10, 20, 1, 1, 0, 3, 4);
  EXPECT_EQ(t.GetPoint(), (std::array<int32_t, 2>{13, 24}));
  t.SetRotate(90);
  // A quarter turn takes the offset 3, 4 to -4, 3, and adding 10, 20 gives 6, 23.
  EXPECT_EQ(t.GetPoint(), (std::array<int32_t, 2>{6, 23}));
  EXPECT_EQ(ImageTransform::GetPoint(10, 20, 1, 1, 90, 3, 4), (std::array<int32_t, 2>{6, 23}));
  EXPECT_EQ(t.GetTransform(false)[0], 0);
  // The entries are fixed-point numbers in which 4096 is 1: the cosine of 90 degrees gives 0, the
  // sine 4096.
  EXPECT_EQ(t.GetTransform(false)[3], 4096);
}

TEST(Rectangles, EdgesSizesAndEquality) {
  const RectangleF f(1, 2, 4, 8);
  EXPECT_EQ(f.Width(), 3);
  EXPECT_EQ(f.Height(), 6);
  // The rectangle stores four edges, the engine's type a position and a size: 4 - 1 = 3 and 8 - 2
  // = 6.
  EXPECT_EQ(f.ToRect(), (engine::Rect{1, 2, 3, 6}));
  // Edges are taken as given and not swapped, so the width is 2 - 5 = -3.
  const Rectangle inverted(5, 0, 2, 1);
  EXPECT_EQ(inverted.Width(), -3);
  const Rectangle a(1, 2, 4, 8), b(1, 2, 4, 8);
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_FALSE(a.Equals(&f)) << "a Rectangle never equals a RectangleF";
  EXPECT_TRUE(RectangleF(a).Equals(&f));
}

}  // namespace
}  // namespace orvel

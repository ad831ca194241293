#include <gtest/gtest.h>

#include "framework/graphics/Balloon.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "engine/render/Texture.h"
#include "tests/framework/graphics/TextFixture.h"
#include "tests/framework/io/resource/SebWriter.h"

namespace texttest {
namespace {

// A balloon animation of filled rectangles: corners 4 (left) and 3 (right)
// wide, the top row 5 high, the bottom row 6, and a tail 10 x 6.
std::shared_ptr<Seb> BalloonBank() {
  const std::array<std::array<int16_t, 2>, 10> sizes{
      {{4, 5}, {2, 5}, {3, 5}, {4, 2}, {2, 2}, {3, 2}, {4, 6}, {2, 6}, {3, 6}, {10, 6}}};
  std::vector<sebtest::Rec> recs;
  for (int16_t f = 0; f < 10; ++f) {
    sebtest::Rec r;
    r.frame = f;
    r.tex = static_cast<int16_t>(Seb::TEXID_FRECT);
    r.w = sizes[static_cast<size_t>(f)][0];
    r.h = sizes[static_cast<size_t>(f)][1];
    r.color = f == 9 ? 0xFFFF0000u : 0xFFFFFFFFu;
    recs.push_back(r);
  }
  return std::make_shared<Seb>(sebtest::Bank(1, 10, {recs}));
}

class BalloonTest : public ScreenTextFixture {
 protected:
  void TearDown() override {
    Balloon::SetBorder(NAN, NAN, NAN, NAN);
    ScreenTextFixture::TearDown();
  }
  // A balloon of the bank with a text of n fixed-font characters (6 pixels
  // each at 9 points).
  static Balloon Make(int32_t n) {
    Balloon b(String(std::u16string(static_cast<size_t>(n), u'A')), Balloon::COLOR_BLACK);
    b.Seb = BalloonBank();
    return b;
  }
};

TEST_F(BalloonTest, WidthsAndHeightsFollowTheTextAndTheSlices) {
  struct Case {
    int32_t textWidth, fontSize, width, height;
  };
  // inner = ((tw - 3) / 2) x 2; L + R = 7; T + B = 11, plus size - 9 from 10.
  const Case cases[] = {{40, 9, 36 + 7, 11}, {41, 9, 38 + 7, 11}, {1, 9, 7, 11}, {2, 9, 7, 11}, {40, 12, 43, 14}};
  const Balloon b = Make(1);
  for (const Case& c : cases) {
    EXPECT_EQ(b.GetSize(c.textWidth, c.fontSize), (std::array<int32_t, 2>{c.width, c.height})) << c.textWidth;
  }
  Balloon plain(u"A", Balloon::COLOR_BLACK);
  EXPECT_EQ(plain.GetSize(40, 9)[0], 36) << "no animation: no slices";
  Balloon spaced = Make(1);
  spaced.SetSpace(5, 6, 1, 2, Balloon::BalloonRender());
  EXPECT_EQ(spaced.GetSize(40, 9), (std::array<int32_t, 2>{36 + 7 + 11, 14}));
}

TEST_F(BalloonTest, TheBalloonStandsAboveThePointAndItsTailBelow) {
  Balloon b = Make(6);  // 36 pixels: inner 32, width 39, height 11
  b.Draw(g, 100, 100);
  ASSERT_TRUE(b.IsLastDrawn());
  const RectangleF& r = b.GetLastRect();
  // Relative to the point: W / 2 + 1 to the left, 2 above.
  EXPECT_FLOAT_EQ(r.left, -19 - 1);
  EXPECT_FLOAT_EQ(r.right, -20 + 39);
  EXPECT_FLOAT_EQ(r.top, -11 - 2);
  EXPECT_FLOAT_EQ(r.bottom, -2);
  EXPECT_EQ(b.Frame, 1);
  const auto p = Pixel(81, 88);
  EXPECT_EQ(p.r, 255) << "the frame is drawn";
  const auto tail = Pixel(96, 97);
  EXPECT_TRUE(tail.r == 255 && tail.g == 0) << "the tail at x - 5, bottom - 4";
  ClearScreen();
  Balloon narrow = Make(1);  // 7 wide: no room for the tail
  narrow.Draw(g, 100, 100);
  int32_t red = 0;
  for (const auto& px : Screen()) red += px.r == 255 && px.g == 0 ? 1 : 0;
  EXPECT_EQ(red, 0);
}

TEST_F(BalloonTest, AWidthLimitShrinksTheFontDownToSixThenFive) {
  Balloon b = Make(10);
  b.WidthMax = 70;
  b.Draw(g, 100, 100);
  EXPECT_EQ(b.GetLastFontSize(), 9);
  b.WidthMax = 50;  // 60 pixels at every size the fixed font has below 12
  b.Draw(g, 100, 100);
  EXPECT_EQ(b.GetLastFontSize(), 5);
}

TEST_F(BalloonTest, BordersMoveTheBalloonAndMasksCutOrHideIt) {
  Balloon b = Make(6);
  Balloon::SetBorder(90, NAN, NAN, NAN);
  b.Draw(g, 100, 100);
  EXPECT_FLOAT_EQ(b.GetLastRect().left, -10) << "a left border right of the start moves it right";
  Balloon::SetBorder(90, 120, NAN, NAN);
  b.Draw(g, 100, 100);
  EXPECT_FLOAT_EQ(b.GetLastRect().left, 20 - 39) << "the right border then limits it";
  Balloon::SetBorder(NAN, NAN, NAN, NAN);

  Balloon cut = Make(6);
  cut.AddMask(0, 94, 300, 50);  // over the balloon's lower band
  ClearScreen();
  // Forms draw inside the GL bracket, where shapes clip too.
  g.BeginGLRender(true);
  cut.Draw(g, 100, 100);
  g.EndGLRender(false);
  EXPECT_TRUE(cut.IsLastDrawn());
  EXPECT_FLOAT_EQ(cut.GetLastRect().bottom, -2);
  int32_t below = 0;
  for (int32_t y = 94; y < 100; ++y) below += Pixel(85, y).r;
  EXPECT_EQ(below, 0) << "nothing below the mask's top";
  EXPECT_EQ(Pixel(85, 88).r, 255) << "the upper part stays";
  Balloon hidden = Make(6);
  hidden.AddMask(95, 90, 4, 4);  // in its middle
  ClearScreen();
  hidden.Draw(g, 100, 100);
  EXPECT_FALSE(hidden.IsLastDrawn());
  EXPECT_EQ(Lit(), 0);
  EXPECT_EQ(hidden.Frame, 1) << "a hidden balloon still counts its draw";
}

TEST_F(BalloonTest, ACopyKeepsEverythingAndTheShadowDrawsFirst) {
  Balloon b = Make(3);
  b.SetShadow(true, Graphics::RED);
  b.TextColor = Graphics::GREEN;
  b.Frame = 4;
  Balloon copy(b);
  EXPECT_EQ(copy.Text(), String(u"AAA"));
  EXPECT_EQ(copy.Frame, 4);
  EXPECT_EQ(copy.Seb, b.Seb);
  copy.Seb = nullptr;  // text only
  copy.Draw(g, 100, 100);
  bool red = false, green = false;
  for (const auto& px : Screen()) {
    red |= px.r == 255 && px.g == 0;
    green |= px.g == 128 && px.r == 0;
  }
  EXPECT_TRUE(red && green);
}

TEST_F(BalloonTest, PictureSlicesAreDrawnThroughImageDrawingAndTiledUncut) {
  // A 4 x 4 tile at (2, 1) of an 8 x 8 picture: its top-left pixel red, the
  // rest of the picture white.
  auto texture = std::make_shared<engine::Texture2D>(8, 8);
  std::vector<engine::Color32> texels(64, engine::Color32{255, 255, 255, 255});
  texels[static_cast<size_t>(8 - 1 - 1) * 8 + 2] = {255, 0, 0, 255};
  texture->SetPixels32(texels);
  texture->SetFilterMode(engine::FilterMode::Point);
  auto pack = std::make_shared<ResourceManager>();
  pack->img = Array<std::shared_ptr<Image>>(1);
  pack->img[0] = std::make_shared<Image>(texture);
  pack->img[0]->SetAlphaType(Image::ALPHATYPE_OPAQUE);
  sebtest::Rec tile = sebtest::Img(0, 0, 0, 4, 4, 0);
  tile.u = 2;
  tile.v = 1;
  auto seb = std::make_shared<Seb>(sebtest::Bank(1, 1, {{tile}}));
  seb->SetResource(pack);
  Balloon::DrawRepeat(g, 10, 20, 10, 6, seb.get(), 0);
  const auto box = LitBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->left, 10);
  EXPECT_EQ(box->top, 20);
  EXPECT_EQ(box->right, 19) << "the last column draws 2 of the tile's 4 pixels";
  EXPECT_EQ(box->bottom, 25);
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{10, 20}, {14, 20}, {18, 20}, {10, 24}, {18, 24}}) {
    const auto p = Pixel(x, y);
    EXPECT_TRUE(p.r == 255 && p.g == 0) << "a tile starts at " << x << ", " << y;
  }
  EXPECT_EQ(Pixel(19, 20).g, 255) << "unscaled: the next pixel is the picture's next";
}

}  // namespace
}  // namespace texttest

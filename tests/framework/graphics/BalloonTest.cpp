/*
 * Draws speech balloons into a test screen and checks their geometry by reading rectangles and
 * pixels back. Most cases build a balloon from a bank of ten plain rectangles whose red tail can
 * be told from the white frame, draw it at a point and compare the result with sums worked out
 * from the slice sizes. A second fixture installs the same bank as the framework's own animation,
 * so that the prebuilt template image can be made and compared with drawing from slices. Borders,
 * the template and the framework pack are static, which is why each fixture clears what it uses on
 * the way out.
 */
#include <gtest/gtest.h>

#include "framework/graphics/Balloon.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "engine/render/Texture.h"
#include "tests/framework/graphics/TextFixture.h"
#include "tests/framework/io/resource/SebWriter.h"

namespace graphicstest {
namespace {

// A balloon animation of filled rectangles: corners 4 (left) and 3 (right)
// wide, the top row 5 high, the bottom row 6, and a tail 10 x 6.
std::shared_ptr<Seb> BalloonBank() {
  // Frames 0 to 8 are the nine slices, row by row: columns 4, 2 and 3 wide, rows 5, 2 and 6 high.
  // Frame 9 is the tail. The expected sizes below rest on these numbers, for example 4 + 3 = 7 for
  // the two side columns.
  const std::array<std::array<int16_t, 2>, 10> sizes{
      {{4, 5}, {2, 5}, {3, 5}, {4, 2}, {2, 2}, {3, 2}, {4, 6}, {2, 6}, {3, 6}, {10, 6}}};
  std::vector<democontent::bank::Rec> recs;
  for (int16_t f = 0; f < 10; ++f) {
    democontent::bank::Rec r;
    r.frame = f;
    r.tex = static_cast<int16_t>(Seb::TEXID_FRECT);
    r.w = sizes[static_cast<size_t>(f)][0];
    r.h = sizes[static_cast<size_t>(f)][1];
    // Only the tail is red, so a pixel with full red and no green identifies it against the white
    // slices.
    r.color = f == 9 ? 0xFFFF0000u : 0xFFFFFFFFu;
    recs.push_back(r);
  }
  return std::make_shared<Seb>(democontent::bank::Bank(1, 10, {recs}));
}

class BalloonTest : public ScreenTextFixture {
 protected:
  // The borders are static and would shift the balloons of later tests; NAN stands for no border
  // on that side.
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
  // The first two spaces widen the balloon by 5 + 6 = 11 and the last two heighten it by 1 + 2 =
  // 3, giving 54 by 14.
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
  // The tail starts at x 95, y 94. Row 97 still belongs to the white lower band, so red here also
  // shows that the tail is painted over the frame.
  const auto tail = Pixel(96, 97);
  EXPECT_TRUE(tail.r == 255 && tail.g == 0) << "the tail at x - 5, bottom - 4";
  ClearScreen();
  Balloon narrow = Make(1);  // 7 wide: no room for the tail
  narrow.Draw(g, 100, 100);
  int32_t red = 0;
  // Counts tail-coloured pixels over the whole screen, so a tail drawn at an unexpected place
  // would be found too.
  for (const auto& px : Screen()) red += px.r == 255 && px.g == 0 ? 1 : 0;
  EXPECT_EQ(red, 0);
}

TEST_F(BalloonTest, AWidthLimitShrinksTheFontDownToSixThenFive) {
  Balloon b = Make(10);
  // Ten characters measure 60 pixels: the inner width is 56 and the balloon 63 wide, which fits
  // into 70 at the full size.
  b.WidthMax = 70;
  b.Draw(g, 100, 100);
  EXPECT_EQ(b.GetLastFontSize(), 9);
  b.WidthMax = 50;  // 60 pixels at every size the fixed font has below 12
  b.Draw(g, 100, 100);
  EXPECT_EQ(b.GetLastFontSize(), 5);
}

TEST_F(BalloonTest, BordersMoveTheBalloonAndMasksCutOrHideIt) {
  Balloon b = Make(6);
  // Unbordered, the balloon would start at x 80. The border at 90 pushes it 10 to the right, so
  // its left edge is 10 from the point instead of 20.
  Balloon::SetBorder(90, NAN, NAN, NAN);
  b.Draw(g, 100, 100);
  EXPECT_FLOAT_EQ(b.GetLastRect().left, -10) << "a left border right of the start moves it right";
  // With the right border at 120 the right edge is held at 20 from the point, and the left falls
  // back to -19, screen x 81. That is left of the border at 90: when both cannot be met, the right
  // one wins.
  Balloon::SetBorder(90, 120, NAN, NAN);
  b.Draw(g, 100, 100);
  EXPECT_FLOAT_EQ(b.GetLastRect().left, 20 - 39) << "the right border then limits it";
  // Cleared before the mask cases, whose pixel positions assume the balloon's unshifted place.
  Balloon::SetBorder(NAN, NAN, NAN, NAN);

  Balloon cut = Make(6);
  cut.AddMask(0, 94, 300, 50);  // over the balloon's lower band
  ClearScreen();
  // Forms draw inside the GL bracket, where shapes clip too.
  g.BeginGLRender(true);
  cut.Draw(g, 100, 100);
  g.EndGLRender(false);
  EXPECT_TRUE(cut.IsLastDrawn());
  // The reported rectangle stays that of the whole balloon; clipping changes only what reaches the
  // screen.
  EXPECT_FLOAT_EQ(cut.GetLastRect().bottom, -2);
  int32_t below = 0;
  // Column 85 lies left of the tail, which begins at 95, so this sum sees the lower band alone.
  for (int32_t y = 94; y < 100; ++y) below += Pixel(85, y).r;
  EXPECT_EQ(below, 0) << "nothing below the mask's top";
  EXPECT_EQ(Pixel(85, 88).r, 255) << "the upper part stays";
  Balloon hidden = Make(6);
  // The balloon spans y 87 to 97, and this mask starts and ends inside it. Such a mask drops the
  // whole balloon, text included, instead of cutting it.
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
  // The copy points at the same animation object. Clearing the pointer in the copy below leaves
  // the source balloon's animation alone.
  EXPECT_EQ(copy.Seb, b.Seb);
  copy.Seb = nullptr;  // text only
  copy.Draw(g, 100, 100);
  bool red = false, green = false;
  // Without an animation there are no white slices, so red can come only from the shadow and green
  // only from the text. Finding both shows that neither hides the other completely.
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
  // Texture rows run from the bottom up: y 1 from the top in an 8 high picture is row 6, so the
  // index is 6 x 8 + 2 = 50.
  texels[static_cast<size_t>(8 - 1 - 1) * 8 + 2] = {255, 0, 0, 255};
  texture->SetPixels32(texels);
  // Point filtering keeps neighbouring texels from blending, which the exact comparisons of single
  // pixels rely on.
  texture->SetFilterMode(engine::FilterMode::Point);
  auto pack = std::make_shared<ResourceManager>();
  pack->img = Array<std::shared_ptr<Image>>(1);
  pack->img[0] = std::make_shared<Image>(texture);
  pack->img[0]->SetAlphaType(Image::ALPHATYPE_OPAQUE);
  democontent::bank::Rec tile = democontent::bank::Img(0, 0, 0, 4, 4, 0);
  tile.u = 2;
  tile.v = 1;
  auto seb = std::make_shared<Seb>(democontent::bank::Bank(1, 1, {{tile}}));
  seb->SetResource(pack);
  // A 4 x 4 tile over 10 x 6 starts columns at x 10, 14 and 18 and rows at y 20 and 24. The last
  // column and row have room for 2 pixels each, so the lit area ends at 19 and 25.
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

// The framework pack holding the balloon animation, and the template made
// from it, for the cases of one test.
class BalloonTemplateTest : public BalloonTest {
 protected:
  void SetUp() override {
    BalloonTest::SetUp();
    auto pack = std::make_shared<ResourceManager>();
    // Sized so that the balloon's index is the last valid one; the entries before it stay empty.
    pack->seb = Array<std::shared_ptr<Seb>>(Orvellib::BALLOON + 1);
    pack->seb[Orvellib::BALLOON] = BalloonBank();
    Orvellib::SetResource(pack);
  }
  // Undoes the static state in which the template and the pack live, so that a following test
  // starts without a template.
  void TearDown() override {
    Balloon::ResetTemplateForTest();
    Orvellib::ResetForTest();
    Offscreen::ResetForTest();
    BalloonTest::TearDown();
  }
  // A texel of the template image, y from the top.
  static engine::Color32 TemplateTexel(int32_t x, int32_t y) {
    const auto& t = Balloon::GetTemplateImage()->GetTexture2D();
    // The texture data starts with the bottom row, so y 0 from the top reads row height - 1.
    return t->Data()[static_cast<size_t>(t->GetHeight() - 1 - y) * static_cast<size_t>(t->GetWidth()) +
                     static_cast<size_t>(x)];
  }
};

TEST_F(BalloonTemplateTest, TheTemplateHoldsElevenWidthsInSixRows) {
  EXPECT_FALSE(Balloon::HasTemplate());
  Balloon::MakeTemplate();
  ASSERT_TRUE(Balloon::HasTemplate());
  // Frames 0 and 6 are the top and bottom rows; the middle row adds nothing at this height. With 3
  // more lines per row, row 5 starts at y 5 x 14 = 70.
  const int32_t h = 5 + 6;  // frame 0's height + frame 6's
  EXPECT_EQ(Balloon::GetTemplateHeight(), h);
  const auto& image = Balloon::GetTemplateImage();
  EXPECT_EQ(image->GetName(), String(u"Balloon"));
  EXPECT_EQ(image->GetWidth(), 128);
  EXPECT_EQ(image->GetHeight(), 128) << "the power of two above 6 x (11 + 3)";
  const auto& list = Balloon::GetTemplateList();
  ASSERT_EQ(list.size(), 11u);
  for (size_t i = 0; i < list.size(); ++i) {
    const Rect& r = list[i];
    EXPECT_EQ(r.Width, 10 * static_cast<int32_t>(i + 1)) << "ascending widths";
    EXPECT_EQ(r.Height, h + 2) << "room for the tail";
  }
  // Row 5 holds 50 at x 0 and 60 right after it; row 0 only 110.
  EXPECT_EQ((std::array<int32_t, 2>{list[4].X, list[4].Y}), (std::array<int32_t, 2>{0, 5 * (h + 3)}));
  EXPECT_EQ((std::array<int32_t, 2>{list[5].X, list[5].Y}), (std::array<int32_t, 2>{51, 5 * (h + 3)}));
  EXPECT_EQ((std::array<int32_t, 2>{list[10].X, list[10].Y}), (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(TemplateTexel(0, 70).r, 255) << "the 50 frame's corner";
  EXPECT_EQ(TemplateTexel(49, 80).r, 255) << "its bottom-right corner";
  EXPECT_EQ(TemplateTexel(50, 75).a, 0) << "a clear column between the two";
  EXPECT_EQ(TemplateTexel(51, 70).r, 255) << "the 60 frame";
  // The tail (red) under the 50 frame at 25 - 5, 4 above its bottom.
  const auto tail = TemplateTexel(21, 70 + h - 4 + 1);
  EXPECT_TRUE(tail.r == 255 && tail.g == 0) << int(tail.r) << "," << int(tail.g);
  // Row 0's frame fills y 0 to 10, and y 11 is the first line below it. At x 5 this is far from
  // the tail under the middle, so the texel stays clear.
  EXPECT_EQ(TemplateTexel(5, 11).a, 0) << "no frame of width 0 in row 1's first place";
}

TEST_F(BalloonTemplateTest, ABalloonStretchesTheNarrowestTemplateAtLeastAsWideOrFallsBackToSlices) {
  Balloon::MakeTemplate();
  ASSERT_TRUE(Balloon::HasTemplate());
  // Paint the template green: a balloon drawn from it shows green, one
  // assembled from slices the slices' white.
  const auto& texture = Balloon::GetTemplateImage()->GetTexture2D();
  texture->SetPixels32(std::vector<engine::Color32>(
      static_cast<size_t>(texture->GetWidth()) * static_cast<size_t>(texture->GetHeight()),
      engine::Color32{0, 255, 0, 255}));
  struct Case {
    const char* label;
    int32_t chars;  // 6 pixels each
    std::function<void(Balloon&)> setup;
    bool fromTemplate;
  };
  // The first case is the one that may use the template; each other case breaks one condition. The
  // widest template is 110, the tail is already part of the image, and its height of 11 suits size
  // 9 only. The last case uses an equal bank in a different object, which shows that identity
  // counts, not content.
  const Case cases[] = {
      {"43 wide: the 50 template stretched", 7, nullptr, true},
      {"123 wide: wider than every template", 20, nullptr, false},
      {"7 wide: below 25 only an exact width", 1, nullptr, false},
      {"no tail", 7, [](Balloon& b) { b.SetTail(false); }, false},
      {"a taller balloon", 7, [](Balloon& b) { b.FontSize = 12; }, false},
      {"a border set", 7, [](Balloon&) { Balloon::SetBorder(0, NAN, NAN, NAN); }, false},
      {"another animation", 7, [](Balloon& b) { b.Seb = BalloonBank(); }, false},
  };
  for (const Case& c : cases) {
    // The border is static, so the case that sets it would otherwise also decide the case after
    // it.
    Balloon::SetBorder(NAN, NAN, NAN, NAN);
    Balloon b(String(std::u16string(static_cast<size_t>(c.chars), u'A')), Balloon::COLOR_BLACK);
    ASSERT_EQ(b.Seb, Orvellib::GetSeb(Orvellib::BALLOON)) << "the framework's balloon by default";
    if (c.setup) c.setup(b);
    // Colour only: the context keeps the stencil of its last clip, as a
    // frame does between its draws.
    engine::RenderDevice::Instance().Clear(false, true, {0, 0, 0, 1});
    b.Draw(g, 160, 100);
    ASSERT_TRUE(b.IsLastDrawn()) << c.label;
    const auto corner = Pixel(160 + static_cast<int32_t>(b.GetLastRect().left),
                              100 + static_cast<int32_t>(b.GetLastRect().top));
    // White and green both have full green, so this check proves that something was drawn; the red
    // channel then tells slices from template.
    EXPECT_EQ(corner.g, 255) << c.label;
    EXPECT_EQ(corner.r, c.fromTemplate ? 0 : 255) << c.label;
  }
}

TEST_F(BalloonTemplateTest, WithoutTheFrameworkAnimationNoTemplateIsMade) {
  // Drops the pack that SetUp installed. Making a template without it does nothing, and later
  // balloons get no default animation.
  Orvellib::ResetForTest();
  Balloon::MakeTemplate();
  EXPECT_FALSE(Balloon::HasTemplate());
  Balloon b(u"AAAA", Balloon::COLOR_BLACK);
  EXPECT_FALSE(b.Seb) << "no pack: a balloon of text alone";
}

TEST_F(BalloonTest, MirroredPictureTilesAreDrawnMirrored) {
  // A 4 x 4 tile whose top-left pixel is red, mirrored left to right: the
  // red pixel shows at the right end of every tile.
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  std::vector<engine::Color32> texels(16, engine::Color32{255, 255, 255, 255});
  // Row 3 from the bottom is the top row of the 4 high picture, so index 12 is its top-left texel.
  texels[static_cast<size_t>(3) * 4] = {255, 0, 0, 255};
  texture->SetPixels32(texels);
  texture->SetFilterMode(engine::FilterMode::Point);
  auto pack = std::make_shared<ResourceManager>();
  pack->img = Array<std::shared_ptr<Image>>(1);
  pack->img[0] = std::make_shared<Image>(texture);
  pack->img[0]->SetAlphaType(Image::ALPHATYPE_OPAQUE);
  democontent::bank::Rec tile = democontent::bank::Img(0, 0, 0, 4, 4, 0);
  tile.flags = 1;
  auto seb = std::make_shared<Seb>(democontent::bank::Bank(1, 1, {{tile}}));
  seb->SetResource(pack);
  // Eight pixels hold two whole tiles, x 10 to 13 and 14 to 17, so the mirrored red texel falls on
  // 13 and 17.
  Balloon::DrawRepeat(g, 10, 20, 8, 4, seb.get(), 0);
  for (const int32_t x : {13, 17}) {
    const auto p = Pixel(x, 20);
    EXPECT_TRUE(p.r == 255 && p.g == 0) << "mirrored tile ends at " << x;
  }
  EXPECT_EQ(Pixel(10, 20).g, 255);
  ClearScreen();
  Balloon::DrawFrame(g, *seb, 0, 10, 20);
  EXPECT_TRUE(Pixel(13, 20).r == 255 && Pixel(13, 20).g == 0) << "a corner slice is mirrored too";
  EXPECT_EQ(Pixel(10, 20).g, 255);
}

}  // namespace
}  // namespace graphicstest

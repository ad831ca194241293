// Image, textured-quad and polygon drawing through Graphics, checked on the
// software device's screen pixels, immediate and batched.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlas.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/MeshBuilder.h"
#include "framework/graphics/MeshManager.h"
#include "tests/framework/graphics/ImageFixture.h"
#include "tests/support/ScreenPixels.h"

namespace orvel {
namespace {

using namespace graphicstest;

using Px = engine::Color32;

// An image of w x h whose pixel (x, y) (y down) is f(x, y).
std::shared_ptr<Image> MakeImage(int32_t w, int32_t h, const std::function<Px(int32_t, int32_t)>& f,
                                 int32_t alphaType = Image::ALPHATYPE_OPAQUE) {
  // The texture is built row by row from f, and the image wraps it in the same size, so a logical
  // pixel is one texel until SetStandardResolution changes that.
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  std::vector<Px> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    // Texture rows run bottom up while f counts y down, so row y is stored at h - 1 - y: with h =
    // 16, y = 0 goes to row 15. Without the flip, pictures that vary in y would come out upside
    // down.
    for (int32_t x = 0; x < w; ++x) texels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = f(x, y);
  }
  texture->SetPixels32(texels);
  // Point filtering keeps each screen pixel an exact texel colour. Any blending between texels
  // would break the exact colour comparisons at column edges.
  texture->SetFilterMode(engine::FilterMode::Point);
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  auto image = std::make_shared<Image>(texture);
  image->SetAlphaType(alphaType);
  return image;
}

// Columns of 8 pixels in red, green, blue, white, ...
Px Columns(int32_t x, int32_t /*y*/) {
  static const Px kinds[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  // Pixel 17 gives 17 / 8 = 2, blue; at 32 the pattern starts again with red. x must not be
  // negative, or the index into kinds would be too.
  return kinds[(x / 8) % 4];
}

// Gives each test a fresh device, fresh materials and an initialised Graphics with a black screen.
// The tests draw through g and judge the result by the helpers that read the screen, so whatever
// draws twice in one test clears in between.
class ImageDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Graphics::InitGUIGroup();
    g.Init();
    Clear();
  }
  void TearDown() override {
    // The context is disposed while the materials it drew with still exist; they are reset
    // afterwards.
    g.Dispose(false);
    MaterialManager::ResetForTest();
    // Config is static and outlives the test, so the flag is put back for the tests that follow.
    Config::COUNT_ENABLE = true;
  }
  // The background is opaque black, so a pixel nothing was drawn on reads {0, 0, 0, 255}. The
  // tests for gaps compare with exactly that value.
  static void Clear() { engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true); }
  static std::vector<Px> Screen() {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    // The two pointers form an iterator range, so the pixels are copied. ExpectSameBothWays needs
    // the copy, because the screen is cleared and redrawn before the comparison.
    return {s->Data(), s->Data() + static_cast<size_t>(s->GetWidth()) * static_cast<size_t>(s->GetHeight())};
  }
  // The pixel at (x, y), y down.
  static Px At(int32_t x, int32_t y) { return testsupport::ScreenAt(x, y); }
  // Counts pixels with any colour in them. Alpha is left out because the cleared background is
  // opaque too; something drawn in pure black is not counted.
  static int32_t Lit() {
    int32_t n = 0;
    for (const Px& p : Screen()) n += (p.r | p.g | p.b) != 0 ? 1 : 0;
    return n;
  }
  // The lit rectangle's bounds: left, top, right (exclusive), bottom.
  static std::array<int32_t, 4> LitBounds() { return testsupport::ScreenLitBounds(); }
  // Draws once at once and once batched; both screens must agree.
  void ExpectSameBothWays(const std::function<void(Graphics&)>& draw, const char* what) {
    // draw runs twice and must issue the same calls both times, so any random generator it uses
    // has to be seeded inside it. The batched picture is left on the screen, and a caller may go
    // on to inspect it.
    Clear();
    g.ResetRender();
    draw(g);
    const auto immediate = Screen();
    Clear();
    g.ResetRender();
    g.BeginGLRender(true);
    draw(g);
    g.EndGLRender(false);
    EXPECT_EQ(Screen(), immediate) << what;
  }
  // Builders and Vertices look into the mesh manager, so they are called while a batch is still
  // open. One image quad adds 4 vertices.
  int32_t Builders() { return static_cast<int32_t>(g.GetMeshManager()->MeshList().size()); }
  int32_t Vertices() {
    int32_t n = 0;
    for (auto& [m, b] : g.GetMeshManager()->MeshList()) n += b->GetVertexCount();
    return n;
  }

  Graphics g;  // the frame context
};

TEST_F(ImageDrawingTest, ASourceRectangleLandsAtItsDestinationBothWays) {
  const auto image = MakeImage(32, 16, Columns);
  for (bool batched : {false, true}) {
    Clear();
    g.ResetRender();
    if (batched) g.BeginGLRender(true);
    // The source starts at column 8, so screen x 50 to 57 shows source 8 to 15 (green) and 58 to
    // 65 shows 16 to 23 (blue). The probes sit on both sides of that seam and in opposite corners
    // of the rectangle.
    g.DrawImage(image, 50, 60, 8, 0, 16, 16);  // green then blue columns
    if (batched) g.EndGLRender(false);
    const char* how = batched ? "batched" : "immediate";
    EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{50, 60, 66, 76})) << how;
    EXPECT_EQ(At(50, 60), (Px{0, 255, 0, 255})) << how;
    EXPECT_EQ(At(57, 75), (Px{0, 255, 0, 255})) << how;
    EXPECT_EQ(At(58, 60), (Px{0, 0, 255, 255})) << how;
    EXPECT_EQ(At(65, 75), (Px{0, 0, 255, 255})) << how;
  }
}

TEST_F(ImageDrawingTest, TheImageClipCropsPerAxisAndKeepsAFlippedWindowMirrored) {
  // A 40-wide strip of 8-pixel columns: source x tells the colour.
  const auto image = MakeImage(40, 10, Columns);
  // A mirrored image shows source column 39 - x at screen x, hence 29 at x 10 and 9 at x 30. The
  // window 30..50 is the telling one: cropping source 30..39 first and mirroring that would put
  // column 39, red, at x 30 instead of column 9, green. The window 10..30 lies centred on the
  // image, so both orders give 29 there.
  struct Case {
    const char* name;
    float clipX, clipW;
    int32_t flip;
    std::array<int32_t, 4> bounds;  // lit rectangle
    int32_t probeX;                 // a screen column ...
    Px probe;                       // ... and its colour
  } const cases[] = {
      {"clip 10..30", 10, 20, Graphics::FLIP_NONE, {10, 0, 30, 10}, 10, Columns(10, 0)},
      {"clip 10..30 at the right end", 10, 20, Graphics::FLIP_NONE, {10, 0, 30, 10}, 29, Columns(29, 0)},
      {"clip 30..50 ends at the image", 30, 20, Graphics::FLIP_NONE, {30, 0, 40, 10}, 30, Columns(30, 0)},
      {"mirrored, clip 10..30", 10, 20, Graphics::FLIP_HORIZONTAL, {10, 0, 30, 10}, 10, Columns(29, 0)},
      {"mirrored, clip 30..50", 30, 20, Graphics::FLIP_HORIZONTAL, {30, 0, 40, 10}, 30, Columns(9, 0)},
  };
  for (const Case& c : cases) {
    Clear();
    g.ResetRender();
    g.SetFlipMode(c.flip);
    // NAN leaves an axis unclipped: the expected bounds keep the full height of 10 while x is
    // cropped.
    g.SetImageClip(c.clipX, NAN, c.clipW, NAN);
    g.DrawImage(image, 0, 0, 0, 0, 40, 10);
    EXPECT_EQ(LitBounds(), c.bounds) << c.name;
    EXPECT_EQ(At(c.probeX, 5), c.probe) << c.name;
  }
  Clear();
  g.ResetRender();
  // The window 100..120 does not meet the image at 0..40, so the cropped width is empty and no
  // quad may appear.
  g.SetImageClip(100, NAN, 20, NAN);
  g.DrawImage(image, 0, 0, 0, 0, 40, 10);
  EXPECT_EQ(Lit(), 0) << "a clip beside the image leaves nothing";
}

TEST_F(ImageDrawingTest, AFlippedImageFillsItsOwnRectangleMirrored) {
  const auto image = MakeImage(32, 8, Columns);
  // The left edge tells whether x was mirrored: column 0 is red, column 31 is white. A vertical
  // flip leaves the columns in place, while FLIP_ROTATE turns both axes and so brings the white
  // column to the left.
  struct Case {
    int32_t flip;
    Px left;
  } const cases[] = {{Graphics::FLIP_NONE, Columns(0, 0)}, {Graphics::FLIP_HORIZONTAL, Columns(31, 0)},
                     {Graphics::FLIP_VERTICAL, Columns(0, 0)}, {Graphics::FLIP_ROTATE, Columns(31, 0)}};
  for (const Case& c : cases) {
    Clear();
    g.ResetRender();
    g.SetFlipMode(c.flip);
    g.DrawImage(image, 20, 30);
    // Each flip must stay in the same place, 20 + 32 = 52 and 30 + 8 = 38; mirroring about the
    // origin instead of the image's own rectangle would move it.
    EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{20, 30, 52, 38})) << "flip " << c.flip;
    EXPECT_EQ(At(20, 34), c.left) << "flip " << c.flip;
  }
}

TEST_F(ImageDrawingTest, CullingSkipsImagesThatMissItUnlessALocalMatrixIsOpen) {
  const auto image = MakeImage(10, 10, [](int32_t, int32_t) { return Px{255, 255, 255, 255}; });
  // The culling area ends at 100. An image starting exactly there still counts as touching, one
  // starting at 101 does not. Under a pushed matrix the coordinates are local and cannot be
  // compared with the area, so the same image is drawn.
  struct Case {
    const char* name;
    float x, y;
    bool local;
    bool drawn;
  } const cases[] = {
      {"touching corner", 100, 100, false, true},
      {"beside", 101, 0, false, false},
      {"beside, local matrix", 101, 0, true, true},
  };
  for (const Case& c : cases) {
    Clear();
    g.ResetRender();
    g.PushCulling(0, 0, 100, 100);
    if (c.local) g.PushMatrix(Matrix());
    g.DrawImage(image, c.x, c.y);
    if (c.local) g.PopMatrix();
    EXPECT_EQ(Lit() > 0, c.drawn) << c.name;
  }
}

TEST_F(ImageDrawingTest, TheStandardSizeIsTheDrawingSizeOfTheWholeTexture) {
  const auto image = MakeImage(64, 32, Columns);
  // The 64 x 32 texture now counts as 32 x 16, two texels to each logical pixel. Screen pixel 31
  // has its centre at 31.5, which samples texel 63.
  image->SetStandardResolution(32, 16);
  g.DrawImage(image, 0, 0);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{0, 0, 32, 16}));
  EXPECT_EQ(At(0, 0), Columns(0, 0));
  EXPECT_EQ(At(31, 0), Columns(63, 0)) << "the whole texture is shrunk into the standard size";
  Clear();
  g.ResetRender();
  // Logical source (16, 0, 8, 16) is texture (32, 0, 16, 32).
  g.DrawImage(image, 0, 0, 16, 0, 8, 16);
  EXPECT_EQ(At(0, 0), Columns(32, 0));
  EXPECT_EQ(At(7, 0), Columns(47, 0));
}

TEST_F(ImageDrawingTest, ASourceBeyondTheTextureIsClampedAndStretched) {
  const auto image = MakeImage(32, 32, Columns);
  // Source -8..24 is cut to 0..24 and still fills 32 pixels, 0.75 texels each. The centre of pixel
  // 31 lands at 31.5 * 0.75 = 23.6, which is column 23, blue.
  g.DrawImage(image, 0, 0, -8, 0, 32, 32);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{0, 0, 32, 32})) << "the destination keeps its size";
  EXPECT_EQ(At(0, 0), Columns(0, 0));
  EXPECT_EQ(At(31, 0), Columns(23, 0)) << "24 texture columns stretched over 32";
  Clear();
  g.ResetRender();
  g.DrawImage(image, 0, 0, 40, 0, 8, 8);
  EXPECT_EQ(Lit(), 0) << "a source wholly outside draws nothing";
}

TEST_F(ImageDrawingTest, RunsOfOneImageShareTheirBuildersAndAModeChangeStartsAfresh) {
  const auto image = MakeImage(16, 16, Columns);
  // The batch stays open through all the counts below, which watch how the queued geometry grows
  // with each draw.
  g.BeginGLRender(true);
  g.DrawImage(image, 0, 0);
  // A different source rectangle of the same image still joins the first builder, giving two quads
  // of 4 vertices.
  g.DrawImage(image, 20, 0, 0, 0, 8, 8);
  EXPECT_EQ(Builders(), 1);
  EXPECT_EQ(Vertices(), 8);
  // From here each image is queued twice, once per pass, so one draw adds 8 vertices instead of 4.
  g.SetRenderMode(Graphics::OP_ADD, 100, 200);
  g.DrawImage(image, 40, 0);
  EXPECT_EQ(Vertices(), 8 + 2 * 4) << "two passes after the mode change";
  // The second draw in the new mode must not fall back to a single pass: 8 + 16 = 24 vertices in
  // total.
  g.DrawImage(image, 60, 0);
  EXPECT_EQ(Vertices(), 8 + 4 * 4) << "the cache repeats both passes";
  g.EndGLRender(false);
}

TEST_F(ImageDrawingTest, AnImageDrawStampsTheDrawFrameAndCountsItsArea) {
  const auto image = MakeImage(16, 16, Columns);
  Config::COUNT_ENABLE = true;
  // Both draws below happen in frame 77. The second one adds to the count and the drawn area but
  // not to the source area, because the image already carries this frame's stamp.
  Config::checkCount_ = 77;
  Config::drawImageCount_ = 0;
  Config::drawImageArea_ = 0;
  Config::drawSourceImageArea_ = 0;
  g.DrawImage(image, 0, 0, 0, 0, 8, 4);
  g.DrawImage(image, 0, 0, 0, 0, 8, 4);
  EXPECT_EQ(image->GetCheckCount(), 77);
  EXPECT_EQ(Config::drawImageCount_.load(), 2);
  // The drawn area is the destination, 2 * 8 * 4 = 64. The source area is the whole 16 x 16 image,
  // not the rectangle that was asked for.
  EXPECT_EQ(Config::drawImageArea_.load(), 64);
  EXPECT_EQ(Config::drawSourceImageArea_.load(), 256) << "the source image counts once per frame";
  // The source starts at 40, beyond the 16-wide image, so the draw is dropped before it reaches
  // the counters.
  g.DrawImage(image, 0, 0, 40, 0, 8, 4);
  EXPECT_EQ(Config::drawImageCount_.load(), 2) << "nothing drawn, nothing counted";
}

TEST_F(ImageDrawingTest, GrayscaleDrawsOneCopyPerSourceRectangle) {
  const auto image = MakeImage(32, 8, Columns);
  // The copies are named after the file without its folder and extension, so this one yields
  // sheet_grayscale, which the loop below looks for.
  image->SetName(String(u"img/sheet.png"));
  // The list already holds other images, so the test compares growth and not absolute sizes.
  const size_t before = Image::All().size();
  g.PushBlendMode(Graphics::BLEND_GRAYSCALE, 0);
  g.DrawImage(image, 0, 0, 0, 0, 8, 8);
  g.DrawImage(image, 0, 0, 0, 0, 8, 8);
  EXPECT_EQ(Image::All().size(), before + 1) << "one copy for one rectangle";
  // The mean of (255, 0, 0) is 255 / 3 = 85. Pure green gives the same value, which is why the
  // second rectangle expects 85 as well.
  EXPECT_EQ(At(0, 0), (Px{85, 85, 85, 255})) << "red becomes its mean";
  g.DrawImage(image, 10, 0, 8, 0, 8, 8);
  EXPECT_EQ(Image::All().size(), before + 2);
  EXPECT_EQ(At(10, 0), (Px{85, 85, 85, 255}));
  // Counting the matches proves that the loop met both copies; otherwise its checks could pass by
  // never running.
  int32_t named = 0;
  for (Image* i : Image::All()) {
    if (i->GetName() != String(u"sheet_grayscale")) continue;
    ++named;
    EXPECT_TRUE(i->IsExpiration()) << "the cache releases a copy left undrawn";
    EXPECT_EQ(ImageTestPeer::LocalFrames(*i), 20);
  }
  EXPECT_EQ(named, 2);
}

TEST_F(ImageDrawingTest, PolygonsFillInTheColourOrMapTheirImage) {
  // Vertices are x, y, z triples, and the index list splits the square into two triangles sharing
  // the diagonal from corner 0 to corner 2. The probe at (20, 20) lies on that diagonal, where a
  // gap between the triangles would show.
  const float square[12] = {10, 10, 0, 30, 10, 0, 30, 30, 0, 10, 30, 0};
  const int32_t quad[6] = {0, 1, 2, 0, 2, 3};
  for (bool batched : {false, true}) {
    Clear();
    g.ResetRender();
    g.SetColor(Graphics::YELLOW);
    if (batched) g.BeginGLRender(true);
    g.DrawPolygons(nullptr, square, {}, {}, quad, {});
    if (batched) g.EndGLRender(false);
    EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{10, 10, 30, 30})) << batched;
    EXPECT_EQ(At(20, 20), (Px{255, 255, 0, 255})) << batched;
  }
  const auto image = MakeImage(32, 32, Columns);
  // Texture coordinates are given in image pixels, not as 0 to 1. The 32-pixel image covers 64
  // screen pixels, so screen x 17 samples 17.5 / 2 = 8.75, column 8.
  const float uv[8] = {0, 0, 32, 0, 32, 32, 0, 32};
  Clear();
  g.ResetRender();
  const float big[12] = {0, 0, 0, 64, 0, 0, 64, 64, 0, 0, 64, 0};
  g.DrawPolygons(image, big, uv, {}, quad, {});
  EXPECT_EQ(At(1, 1), Columns(0, 0));
  EXPECT_EQ(At(17, 40), Columns(8, 0)) << "texture x 8 lands at screen x 16";
  EXPECT_EQ(At(62, 62), Columns(31, 0));
  // Four vertices allow indexes 0 to 3, so 4 is the first one out of range and must be refused.
  const int32_t bad[3] = {0, 1, 4};
  EXPECT_THROW(g.DrawPolygons(nullptr, square, {}, {}, bad, {}), sys::IndexOutOfRangeException);
}

TEST_F(ImageDrawingTest, TheRepeatedImageTilesItsRectangle) {
  const auto image = MakeImage(16, 16, Columns);
  g.BeginGLRender(true);
  // A 48-wide source on a 16-wide image gives three tiles. The probes below hit the red and the
  // green half of each one.
  g.DrawImageRepeat(image, 0, 0, 0, 0, 48, 16);
  g.EndGLRender(false);
  // MakeImage set Clamp, so the draw itself switched the texture to Repeat, and it stays that way
  // afterwards.
  EXPECT_EQ(image->GetImage()->GetWrapMode(), engine::TextureWrapMode::Repeat);
  for (int32_t x : {1, 9, 17, 25, 33, 41}) EXPECT_EQ(At(x, 8), Columns(x % 16, 0)) << "x " << x;
}

TEST_F(ImageDrawingTest, AnArcShowsTheSweptPartOfTheImage) {
  const auto white = MakeImage(40, 40, [](int32_t, int32_t) { return Px{255, 255, 255, 255}; });
  g.DrawImageArc(white, 0, 0, 0, 0.05f);
  EXPECT_EQ(Lit(), 0) << "below 0.1 degrees nothing";
  // Angles run counter-clockwise from the right, so 0 to 90 is the top right quarter. A negative
  // arc sweeps back: 180 with -90 covers 90 to 180. A sweep may pass 360: 270 with 180 covers the
  // bottom right, then the top right.
  struct Case {
    const char* name;
    float start, arc;
    std::array<bool, 4> quadrants;  // top-left, top-right, bottom-left, bottom-right lit
  } const cases[] = {
      {"90 to 180: top left", 90, 90, {true, false, false, false}},
      {"0 to 90: top right", 0, 90, {false, true, false, false}},
      {"180 backwards 90: top left", 180, -90, {true, false, false, false}},
      {"270 to 450: right half", 270, 180, {false, true, false, true}},
      {"full turn", 0, 360, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    Clear();
    g.ResetRender();
    g.DrawImageArc(white, 0, 0, c.start, c.arc);
    // Each probe is the middle of a 20 x 20 quadrant, well away from the sweep's edges. The image
    // is white, so the red channel alone tells whether it was drawn.
    const std::array<bool, 4> lit = {(At(10, 10).r) != 0, (At(30, 10).r) != 0, (At(10, 30).r) != 0,
                                     (At(30, 30).r) != 0};
    EXPECT_EQ(lit, c.quadrants) << c.name;
  }
}

// An opaque random scene of images, polygons, quads and shapes gives the
// same pixels drawn at once and batched.
TEST_F(ImageDrawingTest, AnOpaqueRandomSceneIsTheSameImmediateAndBatched) {
  // Coordinates reach 63, so every channel is at most 63 * 4 = 252 and fits a byte. Almost every
  // texel differs from its neighbours, so a sampling shift between the two ways would show.
  const auto sheet = MakeImage(64, 64, [](int32_t x, int32_t y) {
    return Px{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>((x ^ y) * 4), 255};
  });
  const auto tiles = MakeImage(16, 16, Columns);
  const auto scene = [&](Graphics& gr) {
    // The generator is created inside the lambda, so the immediate and the batched run see the
    // same sequence of numbers.
    std::mt19937 rng(11);
    // Positions from -20 let shapes hang over the top and left edges. A source can start at 48 and
    // be 48 / 3 + 1 = 17 wide, ending at 65 and so one past the sheet, which brings source
    // clamping into the scene.
    std::uniform_int_distribution<int> pos(-20, 240), size(1, 48), kind(0, 7), channel(0, 255), src(0, 48);
    for (int i = 0; i < 400; ++i) {
      const auto x = static_cast<float>(pos(rng)), y = static_cast<float>(pos(rng));
      const int32_t w = size(rng), h = size(rng);
      // C++ leaves the order in which arguments are evaluated open, so the scene may differ
      // between compilers. Both runs go through this same code, so the comparison still holds.
      gr.SetColor(channel(rng), channel(rng), channel(rng));
      switch (kind(rng)) {
        case 0: gr.DrawImage(sheet, x, y); break;
        case 1: gr.DrawImage(sheet, x, y, src(rng), src(rng), w / 3 + 1, h / 3 + 1); break;
        case 2: gr.DrawScaledImage(tiles, x, y, static_cast<float>(w), static_cast<float>(h), 0, 0, 16, 16); break;
        case 3: {
          const float v[9] = {x, y, 0, x + static_cast<float>(w), y, 0, x, y + static_cast<float>(h), 0};
          const int32_t t[3] = {0, 1, 2};
          gr.DrawPolygons(nullptr, v, {}, {}, t, {});
          break;
        }
        case 4: {
          const float v[12] = {x, y, 0, x + 32, y, 0, x + 32, y + 32, 0, x, y + 32, 0};
          const float uv[8] = {0, 0, 64, 0, 64, 64, 0, 64};
          const int32_t t[6] = {0, 1, 2, 0, 2, 3};
          gr.DrawPolygons(sheet, v, uv, {}, t, {});
          break;
        }
        case 5: gr.FillRect(x, y, static_cast<float>(w), static_cast<float>(h)); break;
        case 6: gr.FillArc(x, y, static_cast<float>(w), static_cast<float>(h), 30, 200); break;
        // Kind 7 lands here. The start reaches 255, so a sweep of 140 can run past the full turn,
        // up to 395 degrees.
        default: gr.DrawImageArc(sheet, x, y, static_cast<float>(channel(rng)), 140); break;
      }
    }
  };
  ExpectSameBothWays(scene, "the random scene");
  // Two blank screens would also be equal, so this makes sure the scene really drew something.
  EXPECT_GT(Lit(), 20000) << "the scene covers the screen";
}

// Big-endian option-file bytes: sizes, counts and seven-value records.
struct OptionBytes {
  std::vector<uint8_t> b;
  // Only the low 8 bits are kept, and the struct is returned so that calls can be chained in file
  // order.
  OptionBytes& Byte(int32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // Each value takes two bytes, high byte first, so a record is 14 bytes. -1 becomes FF FF and 16
  // becomes 00 10.
  OptionBytes& Piece(const Image::OptimizeRecord& r) {
    for (int32_t v : r) {
      b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
      b.push_back(static_cast<uint8_t>(v));
    }
    return *this;
  }
  ByteArray Bytes() const { return ByteArray::From(b); }
};

// These match the first three colours of Columns.
const Px kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

TEST_F(ImageDrawingTest, ABlockFormImageDrawsEachBlockFromItsPieces) {
  // Texture columns: red 0-7, green 8-15, blue 16-23. Block (0, 0) is held
  // by the green column, block (1, 0) by a 4-wide part of the blue one
  // starting 2 pixels into the block; block (2, 0) is empty.
  const auto image = MakeImage(24, 8, Columns);
  OptionBytes opt;
  // The grid header is block width, block height, columns and rows. Then each block follows with
  // its piece count and that many records.
  opt.Byte(8).Byte(8).Byte(3).Byte(1);
  opt.Byte(1).Piece({-1, 0, 0, 8, 0, 8, 8});
  // A record reads: image reference (-1 is the image itself), offset inside the block, source
  // position, size. Here a 4 x 8 part from texture x 16 is placed 2 pixels into the block.
  opt.Byte(1).Piece({-1, 2, 0, 16, 0, 4, 8});
  // An empty block still needs its zero count, or the reader would run off the end of the data.
  opt.Byte(0);
  image->LoadOptimize(opt.Bytes(), Array<std::shared_ptr<Image>>());
  ASSERT_TRUE(image->HasOptimize());
  Config::COUNT_ENABLE = true;
  for (bool batched : {false, true}) {
    Clear();
    g.ResetRender();
    Config::drawImageCount_ = 0;
    Config::drawImageArea_ = 0;
    if (batched) g.BeginGLRender(true);
    g.DrawImage(image, 10, 20);
    if (batched) g.EndGLRender(false);
    const char* how = batched ? "batched" : "immediate";
    EXPECT_EQ(Config::drawImageCount_.load(), 4) << how << ": two pieces, each counted with its quad";
    EXPECT_EQ(Config::drawImageArea_.load(), 2 * (8 * 8 + 4 * 8)) << how;
    EXPECT_EQ(At(10, 20), kGreen) << how;
    EXPECT_EQ(At(17, 27), kGreen) << how;
    // Block (1, 0) starts at screen x 18, so its piece covers 20 to 23, and 19 and 24 keep the
    // background.
    EXPECT_EQ(At(19, 24), (Px{0, 0, 0, 255})) << how << ": the piece starts 2 pixels in";
    EXPECT_EQ(At(20, 24), kBlue) << how;
    EXPECT_EQ(At(23, 24), kBlue) << how;
    EXPECT_EQ(At(24, 24), (Px{0, 0, 0, 255})) << how << ": and is 4 wide";
    EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{10, 20, 24, 28})) << how << ": the empty block shows nothing";
  }
  // A request inside one block; one outside the grid draws nothing.
  Clear();
  g.ResetRender();
  // The request covers the first 4 columns of block (1, 0). The piece begins at column 2, so only
  // 2 of its 4 columns remain, at 52 and 53.
  g.DrawImage(image, 50, 50, 8, 0, 4, 8);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{52, 50, 54, 58})) << "block columns 0-1 are empty";
  EXPECT_EQ(At(52, 50), kBlue);
  Clear();
  // Three blocks of 8 end at 24, so this request starts at the first column outside the grid.
  g.DrawImage(image, 50, 50, 24, 0, 8, 8);
  EXPECT_EQ(Lit(), 0);
}

TEST_F(ImageDrawingTest, ASpriteFormImageDrawsOnlyRequestsNamingASprite) {
  // Sprite 0 (0, 0, 8, 8) is held by the green column, sprite 1 (8, 0, 8, 8)
  // by the red one, its piece 2 pixels in and 6 wide.
  const auto image = MakeImage(16, 8, Columns);
  OptionBytes opt;
  // A first byte of 0xFF selects the sprite form, and the next byte is the number of sprites. Each
  // sprite gives its piece count, its x, y, width and height, then the pieces.
  opt.Byte(0xFF).Byte(2);
  opt.Byte(1).Byte(0).Byte(0).Byte(8).Byte(8).Piece({-1, 0, 0, 8, 0, 8, 8});
  opt.Byte(1).Byte(8).Byte(0).Byte(8).Byte(8).Piece({-1, 2, 0, 0, 0, 6, 8});
  image->LoadOptimize(opt.Bytes(), Array<std::shared_ptr<Image>>());
  struct Case {
    const char* name;
    int32_t sx, sy, sw, sh;
    std::array<int32_t, 4> bounds;
    Px colour;
  };
  const Case cases[] = {
      {"sprite 0", 0, 0, 8, 8, {10, 20, 18, 28}, kGreen},
      {"sprite 1", 8, 0, 8, 8, {12, 20, 18, 28}, kRed},
      {"not a sprite", 0, 0, 8, 4, {1 << 30, 1 << 30, -1, -1}, {}},
  };
  for (const Case& c : cases) {
    Clear();
    g.ResetRender();
    g.DrawImage(image, 10, 20, c.sx, c.sy, c.sw, c.sh);
    EXPECT_EQ(LitBounds(), c.bounds) << c.name;
    if (c.bounds[2] > 0) {
      EXPECT_EQ(At(c.bounds[0], c.bounds[1]), c.colour) << c.name;
    }
  }
  // The image clip cannot cut a sprite request: it is ignored.
  Clear();
  g.ResetRender();
  // Applied as usual, this window would cut the sprite at x 14; the expected right edge of 18
  // shows the whole sprite.
  g.SetImageClip(0, std::nanf(""), 14, std::nanf(""));
  g.DrawImage(image, 10, 20, 0, 0, 8, 8);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{10, 20, 18, 28}));
}

TEST_F(ImageDrawingTest, AnAtlasMemberIsDrawnFromItsPlaceOnThePage) {
  // The atlas manager's state is shared between tests, so it is reset before the atlas is made and
  // again at the end.
  ImageAtlasManager::ResetForTest();
  const auto atlas = ImageAtlas::CreateImageAtlas(0, 64, 64, Image::Format::Default, Image::Filter::Point);
  const auto other = MakeImage(8, 8, [](int32_t, int32_t) { return Px{255, 255, 255, 255}; });
  const auto image = MakeImage(16, 8, Columns);
  // The white image goes in first so that it takes the page's first place. A draw that forgot to
  // add the region's offset would then show the wrong pixels, not pass by luck.
  atlas->ImageToAtlas(*other);
  atlas->ImageToAtlas(*image);
  ASSERT_TRUE(image->HasValidAtlasRegion());
  ASSERT_NE(image->GetAtlasRegion()->X + image->GetAtlasRegion()->Y, 0) << "the image does not sit at the origin";
  for (bool batched : {false, true}) {
    Clear();
    g.ResetRender();
    if (batched) g.BeginGLRender(true);
    g.DrawImage(image, 10, 20);
    if (batched) g.EndGLRender(false);
    const char* how = batched ? "batched" : "immediate";
    EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{10, 20, 26, 28})) << how << ": the region's size";
    EXPECT_EQ(At(10, 20), kRed) << how;
    EXPECT_EQ(At(25, 27), kGreen) << how;
  }
  ImageAtlasManager::ResetForTest();
}

}  // namespace
}  // namespace orvel

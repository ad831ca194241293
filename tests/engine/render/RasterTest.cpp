/*
 * Draws small shapes through RenderDevice and compares the resulting colour, depth and stencil
 * values with numbers worked out by hand. In the RasterTest cases the path is the same: SetUp
 * selects and clears a 64x64 target, a generated shader text becomes a Material, SetPass makes it
 * current, a draw call uses it, and the helpers read the target's buffers directly. SetPass
 * therefore has to come before the draw it is meant for. The RenderTarget tests build their own
 * devices to cover cameras, read-back and screen capture, and the last test checks the rounding of
 * alpha blending over a grid of values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/sys/Exception.h"
#include "tests/engine/render/ShaderText.h"

namespace {

using namespace engine;
using namespace rendertest;

// Equals the colour SetUp clears to. Alpha takes part in the comparison, so a pixel whose alpha
// alone has changed also counts as lit.
constexpr Color32 kBlack{0, 0, 0, 255};

// A device drawing into its own 64x64 target in pixel coordinates.
class RasterTest : public ::testing::Test {
 protected:
  // The target is selected first because the matrix and the clear are meant for it and not for the
  // 16x16 screen of dev_. The 24 depth bits give the target both a depth and a stencil buffer, and
  // the tests read both.
  void SetUp() override {
    target_ = std::make_shared<RenderTexture>(64, 64, 24);
    dev_.SetRenderTarget(target_);
    dev_.LoadPixelMatrix();
    dev_.Clear(true, true, Color(0, 0, 0, 1), true);
  }

  // Shapes leave tex null, and the null is handed to SetMainTexture as well, so such a material
  // has no main texture.
  Material Mat(const std::string& text, std::shared_ptr<Texture> tex = nullptr) {
    Material m(Shader::Parse(text));
    m.SetMainTexture(std::move(tex));
    return m;
  }
  // Each argument is pasted into the shader text as a statement of its own, so depth can carry
  // more than ZWrite, as in "ZWrite On ColorMask 0". Depth writing is off by default; tests that
  // read depths back pass "ZWrite On".
  Material Shape(const std::string& blend = "Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha",
                 const std::string& clip = "", const std::string& depth = "ZWrite Off") {
    DrawingPieces p;
    p.name = "Orvel/Shape";
    p.blend = blend;
    p.clip = clip;
    p.depth = depth;
    return Mat(DrawingShader(p));
  }
  // Unlike Shape, this writes depth by default. The blend is left at the default of DrawingPieces,
  // ordinary alpha blending, so texels of alpha 255 under a white vertex colour replace what was
  // there.
  Material TexMat(std::shared_ptr<Texture> t, const std::string& alpha = "", const std::string& tex = "primary",
                  const std::string& depth = "ZWrite On") {
    DrawingPieces p;
    p.name = "Orvel/Texture";
    p.alpha = alpha;
    p.tex = tex;
    p.depth = depth;
    return Mat(DrawingShader(p), std::move(t));
  }
  // The corners run (x0,y0), (x1,y0), (x1,y1), (x0,y1), with u following x and v following y.
  // Under the pixel matrix the stored depth is the negated z, so z = -10 gives depth 10 and a more
  // negative z lies farther away.
  void Quad(float x0, float y0, float x1, float y1, Color c, float z = 0, float u0 = 0, float v0 = 0,
            float u1 = 1, float v1 = 1) {
    const Vertex q[4] = {{{x0, y0, z}, c, {u0, v0}},
                         {{x1, y0, z}, c, {u1, v0}},
                         {{x1, y1, z}, c, {u1, v1}},
                         {{x0, y1, z}, c, {u0, v1}}};
    dev_.DrawQuads(q);
  }
  // The buffers are row by row and 64 wide, as SetUp made them. Nothing checks the range here, so
  // x and y must stay within 0 to 63.
  Color32 At(int x, int y) const { return target_->Data()[y * 64 + x]; }
  float DepthAt(int x, int y) const { return target_->DepthData()[y * 64 + x]; }
  uint8_t StencilAt(int x, int y) const { return target_->StencilData()[y * 64 + x]; }
  int CountNot(Color32 c) const {
    int n = 0;
    for (int i = 0; i < 64 * 64; ++i) n += !(target_->Data()[i] == c);
    return n;
  }
  // The bounding box of pixels that differ from c: x0, y0, x1, y1 (inclusive).
  RectInt Lit(Color32 c) const {
    // The start values lie outside the target on the wrong sides, so the first differing pixel
    // replaces all four. If no pixel differs they come back as they are, {64, 64, -1, -1}, which
    // the fill rule table expects for an empty quad.
    int x0 = 64, y0 = 64, x1 = -1, y1 = -1;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (!(At(x, y) == c)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    return {x0, y0, x1, y1};
  }

  // The screen is smaller than the target, so drawing that used the screen's size by mistake would
  // miss the expected pixels.
  RenderDevice dev_{16, 16};
  std::shared_ptr<RenderTexture> target_;
};

// 20 columns by 5 rows make 100 pixels. The box is inclusive, so the edges at 30 and 15 show up as
// 29 and 14.
TEST_F(RasterTest, OpaqueQuadLightsExactlyItsPixels) {
  Material m = Shape();
  dev_.SetPass(m);
  Quad(10, 10, 30, 15, Color(1, 1, 1, 1));
  EXPECT_EQ(CountNot(kBlack), 100);
  EXPECT_EQ(Lit(kBlack), (RectInt{10, 10, 29, 14}));
}

// A pixel is lit when its centre, at +0.5, lies inside the quad. From 10.5 to 12.5 the left edge
// takes column 10 and the right edge leaves column 12, giving columns 10 and 11; vertically the
// bottom edge leaves row 10 and the top edge takes row 12, giving rows 11 and 12. From 10.6 to
// 11.4 no centre is reached. The last two cases run over the target's border and are cut there.
TEST_F(RasterTest, FillRuleAtPixelCentres) {
  // Left edges and top edges (y grows upward) own the centres they pass through.
  struct Case {
    float x0, y0, x1, y1;
    RectInt lit;  // inclusive box, or x1 < x0 for nothing
    int count;
  } cases[] = {
      {.x0 = 10.5f, .y0 = 10.5f, .x1 = 12.5f, .y1 = 12.5f, .lit = {10, 11, 11, 12}, .count = 4},
      {.x0 = 10.4f, .y0 = 10.4f, .x1 = 10.6f, .y1 = 10.6f, .lit = {10, 10, 10, 10}, .count = 1},
      {.x0 = 10.6f, .y0 = 10.6f, .x1 = 11.4f, .y1 = 11.4f, .lit = {64, 64, -1, -1}, .count = 0},
      {.x0 = -5, .y0 = -5, .x1 = 2, .y1 = 3, .lit = {0, 0, 1, 2}, .count = 6},
      {.x0 = 60, .y0 = 62, .x1 = 80, .y1 = 90, .lit = {60, 62, 63, 63}, .count = 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1);
    // Without a clear for each case the pixels of earlier quads would be counted again.
    dev_.Clear(true, true, Color(0, 0, 0, 1));
    Material m = Shape();
    dev_.SetPass(m);
    Quad(c.x0, c.y0, c.x1, c.y1, Color(1, 1, 1, 1));
    EXPECT_EQ(CountNot(kBlack), c.count);
    EXPECT_EQ(Lit(kBlack), c.lit);
  }
}

TEST_F(RasterTest, SharedEdgesAreDrawnOnce) {
  // Additive drawing shows a pixel drawn twice. A rotated square goes through
  // the triangle path; two side-by-side and two stacked rectangles through the
  // rectangle path.
  Material add = Shape("Blend SrcAlpha One");
  dev_.SetPass(add);
  const Color c(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1);
  // The slanted sides keep this quad off the rectangle path. It is filled as triangles, so the
  // edge they share inside the diamond is tested along with the outline.
  const Vertex diamond[4] = {{{32, 2, 0}, c, {}}, {{52, 22.5f, 0}, c, {}}, {{32, 43, 0}, c, {}}, {{11.5f, 22.5f, 0}, c, {}}};
  dev_.DrawQuads(diamond);
  // The seam at x = 10.5 runs through the centres of column 10, which belongs to the right-hand
  // quad because that is its left edge. The seam at y = 50.5 below runs through row 50, which
  // belongs to the lower quad as its top edge.
  Quad(2, 50, 10.5f, 60, c);
  Quad(10.5f, 50, 20, 60, c);
  Quad(40, 45.5f, 50, 50.5f, c);
  Quad(40, 50.5f, 50, 60, c);
  int lit = 0;
  for (int i = 0; i < 64 * 64; ++i) {
    const Color32 p = target_->Data()[i];
    // One draw adds 100 and a second would give 200, so any value other than 0 or 100 means
    // overlap or wrong blending.
    ASSERT_TRUE(p.r == 0 || p.r == 100) << "pixel " << i << " has " << int(p.r);
    lit += p.r == 100;
  }
  // The side-by-side pair alone covers columns 2 to 19 and rows 50 to 59, which is 180 pixels.
  // More than that shows that other shapes were drawn too.
  EXPECT_GT(lit, 18 * 10);
  // No gap either: the seam columns and rows are lit.
  EXPECT_EQ(At(10, 55).r, 100);
  EXPECT_EQ(At(45, 50).r, 100);
}

TEST_F(RasterTest, BlendEquations) {
  struct Case {
    const char* blend;
    Color dst;
    Color src;
    // Results are rounded to the nearest value and clamped to 0 to 255. With source alpha 128,
    // darkening 200 gives 200 x 127/255 = 99.6, so 100. Adding 255 to 200 stops at 255. RevSub
    // takes the source term from the destination term: 255 - 128 = 127 for the colour, and with
    // the factors One and OneMinusSrcAlpha the alpha is 127 - 128, which stops at 0.
    Color32 expect;
  } cases[] = {
      {"Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha", {0, 0, 0, 0}, {1, 1, 1, 128 / 255.0f}, {128, 128, 128, 128}},
      {"Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha", {0, 0, 0, 1}, {1, 1, 1, 128 / 255.0f}, {128, 128, 128, 255}},
      {"Blend SrcAlpha One", {100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1}, {1, 1, 1, 128 / 255.0f}, {228, 228, 228, 255}},
      {"Blend SrcAlpha One", {200 / 255.0f, 0, 0, 1}, {1, 0, 0, 1}, {255, 0, 0, 255}},
      {"Blend Zero OneMinusSrcAlpha, One OneMinusSrcAlpha", {200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1}, {1, 1, 1, 128 / 255.0f}, {100, 100, 100, 255}},
      // The alpha channel takes the colour factors too: 255 - 128 x 128/255.
      {"Blend SrcAlpha One BlendOp RevSub", {1, 1, 1, 1}, {1, 1, 1, 128 / 255.0f}, {127, 127, 127, 191}},
      {"Blend SrcAlpha One, One OneMinusSrcAlpha BlendOp RevSub", {1, 1, 1, 1}, {1, 1, 1, 128 / 255.0f}, {127, 127, 127, 0}},
      {"Blend SrcAlpha One BlendOp RevSub", {50 / 255.0f, 1, 1, 1}, {1, 0, 0, 1}, {0, 255, 255, 0}},
      {"Blend Off", {1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 128 / 255.0f}, {51, 102, 153, 128}},
      {"Blend Zero One", {0.2f, 0.4f, 0.6f, 1}, {1, 1, 1, 1}, {51, 102, 153, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blend);
    dev_.Clear(true, true, c.dst);
    Material m = Shape(c.blend);
    dev_.SetPass(m);
    Quad(0, 0, 4, 4, c.src);
    EXPECT_EQ(At(1, 1), c.expect);
    // The quad ends at 4, so this pixel must still hold the clear colour. It guards against a
    // blend that touches pixels the quad does not cover.
    EXPECT_EQ(At(5, 5), ToColor32(c.dst)) << "outside the quad";
  }
}

TEST_F(RasterTest, AlphaTestDropsFragments) {
  auto tex = std::make_shared<Texture2D>(4, 1);
  tex->SetFilterMode(FilterMode::Point);
  // The alphas sit on both sides of the thresholds: 0.01 x 255 = 2.55 lies between 2 and 3, and
  // 0.99 x 255 = 252.45 lies between 3 and 255. The first three texels have a colour of their own,
  // so a kept one differs from black even at a low alpha.
  const Color32 texels[4] = {{255, 0, 0, 0}, {0, 255, 0, 2}, {0, 0, 255, 3}, {255, 255, 0, 255}};
  tex->SetPixels32(texels);
  struct Case {
    const char* test;
    bool kept[4];
  } cases[] = {
      {"AlphaTest GEqual 0.01", {false, false, true, true}},
      {"AlphaTest Greater 0.99", {false, false, false, true}},
      {"AlphaTest LEqual  0.99", {true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test);
    dev_.Clear(true, true, Color(0, 0, 0, 1));
    DrawingPieces p;
    p.name = "Orvel/Texture-Alpha";
    p.alpha = c.test;
    p.blend = "Blend Off";  // so that a kept texel of alpha 0 still shows
    p.tex = "plain";
    Material m = Mat(DrawingShader(p), tex);
    dev_.SetPass(m);
    // Four texels over four pixels put texel x exactly on pixel x, so each column shows the
    // outcome for one alpha.
    Quad(0, 0, 4, 1, Color(1, 1, 1, 1), -5);  // depth 5
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(x);
      EXPECT_EQ(!(At(x, 0) == kBlack), c.kept[x]);
      // A dropped fragment writes no depth either.
      EXPECT_EQ(DepthAt(x, 0) == 5.0f, c.kept[x]);
    }
  }
}

TEST_F(RasterTest, StencilClipLimitsDrawing) {
  // The first flag of ClipShader picks the value written to the stencil: false writes 1 and true
  // writes 0. Both shaders blend with Zero One, which leaves the colour as it was.
  Material writeClip = Mat(ClipShader("Orvel/Clip/Shape", false, false));
  Material writeMask = Mat(ClipShader("Orvel/Mask/Shape", true, false));
  dev_.SetPass(writeClip);
  Quad(8, 8, 24, 24, Color(1, 1, 1, 1));
  EXPECT_EQ(CountNot(kBlack), 0) << "writing the clip leaves the colour alone";
  EXPECT_EQ(StencilAt(8, 8), 1);
  // The quad's right and top edges lie at 24, so the pixel at (24, 24) is just outside it.
  EXPECT_EQ(StencilAt(24, 24), 0);
  dev_.SetPass(writeMask);
  Quad(8, 8, 12, 12, Color(1, 1, 1, 1));  // cut a corner out again
  EXPECT_EQ(StencilAt(9, 9), 0);

  // Drawing passes where the stencil differs from 0, that is inside the clip and outside the part
  // cut out again.
  Material clipped = Shape("Blend SrcAlpha OneMinusSrcAlpha, One OneMinusSrcAlpha", "Stencil { Ref 0 Comp NotEqual }");
  dev_.SetPass(clipped);
  Quad(0, 0, 64, 64, Color(1, 0, 0, 1));
  // 256 clipped pixels less the 16 of the corner leave 240. The lit box still starts at 8 because
  // only columns and rows 8 to 11 were cut, and the rest of the first row and column remains.
  EXPECT_EQ(CountNot(kBlack), 16 * 16 - 4 * 4);
  EXPECT_EQ(Lit(kBlack), (RectInt{8, 8, 23, 23}));
  EXPECT_EQ(At(9, 9), kBlack);
  EXPECT_EQ(At(20, 20), (Color32{255, 0, 0, 255}));
}

TEST_F(RasterTest, ClearShaderWritesOnlyWhatItsStateAllows) {
  dev_.Clear(true, true, Color(0, 0, 1, 1));
  Material opaque = Shape("Blend Off", "", "ZWrite On");
  dev_.SetPass(opaque);
  Quad(0, 0, 64, 64, Color(0, 1, 0, 1), -7);  // depth 7, stencil untouched
  Material stencilSet = Mat(ClipShader("Orvel/Clip/Shape", false, false));
  dev_.SetPass(stencilSet);
  // This quad lies at depth 0, in front of the green one at depth 7, so the depth test lets it
  // through to the stencil.
  Quad(0, 0, 64, 64, Color(1, 1, 1, 1));
  ASSERT_EQ(StencilAt(3, 3), 1);

  // ColorMask 0 and ZWrite Off: only the stencil is reset.
  Material clearStencil = Mat(ClearShader("Orvel/Clear/Stencil", false, false, true));
  dev_.SetPass(clearStencil);
  // Depth 100 lies behind the stored 7, so an ordinary depth test would reject this quad and leave
  // the stencil at 1.
  Quad(0, 0, 64, 64, Color(1, 0, 0, 1), -100);
  EXPECT_EQ(At(3, 3), (Color32{0, 255, 0, 255}));
  EXPECT_FLOAT_EQ(DepthAt(3, 3), 7.0f);
  EXPECT_EQ(StencilAt(3, 3), 0);

  // ZTest Always with ZWrite On: colour and depth are replaced from behind.
  Material clearColorDepth = Mat(ClearShader("Orvel/Clear/ColorDepth", true, true, false));
  dev_.SetPass(clearColorDepth);
  Quad(0, 0, 64, 64, Color(1, 0, 0, 1), -100);
  EXPECT_EQ(At(3, 3), (Color32{255, 0, 0, 255}));
  EXPECT_FLOAT_EQ(DepthAt(3, 3), 100.0f);
}

TEST_F(RasterTest, DepthTestKeepsTheNearerPrimitive) {
  Material opaque = Shape("Blend Off", "", "ZWrite On");
  Material noWrite = Shape("Blend Off", "", "ZWrite Off");
  dev_.SetPass(opaque);
  Quad(0, 0, 8, 8, Color(1, 0, 0, 1), -10);  // depth 10
  // Columns 4 to 7 are covered by both quads and keep the red of depth 10. Columns 8 to 11 are
  // covered by the green quad alone.
  Quad(4, 0, 12, 8, Color(0, 1, 0, 1), -20);  // behind: hidden where they overlap
  EXPECT_EQ(At(5, 5), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(9, 5), (Color32{0, 255, 0, 255}));
  dev_.SetPass(noWrite);
  // Blue passes the test at depth 5 and changes the colour, while the stored depths stay 10 and
  // 20. A later quad is thus still tested against the older depths.
  Quad(0, 0, 12, 8, Color(0, 0, 1, 1), -5);  // in front, but leaves the depth
  EXPECT_EQ(At(5, 5), (Color32{0, 0, 255, 255}));
  EXPECT_FLOAT_EQ(DepthAt(5, 5), 10.0f);
  EXPECT_FLOAT_EQ(DepthAt(9, 5), 20.0f);
}

TEST_F(RasterTest, ColorMaskZeroWritesOnlyTheDepthsItsTestLetsThrough) {
  dev_.Clear(true, true, Color(0, 0, 1, 1));
  Material opaque = Shape("Blend Off", "", "ZWrite On");
  dev_.SetPass(opaque);
  Quad(0, 0, 8, 8, Color(1, 0, 0, 1), -10);  // depth 10
  // The colour writes are switched off through the depth piece. Colour checks below must therefore
  // find what was there before, while depth checks follow the test.
  Material depthOnly = Shape("Blend Off", "", "ZWrite On ColorMask 0");
  dev_.SetPass(depthOnly);
  Quad(4, 0, 12, 8, Color(0, 1, 0, 1), -20);  // behind the red quad, in front of the cleared depth
  EXPECT_EQ(At(5, 5), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(9, 5), (Color32{0, 0, 255, 255}));
  EXPECT_FLOAT_EQ(DepthAt(5, 5), 10.0f);
  EXPECT_FLOAT_EQ(DepthAt(9, 5), 20.0f);
  Quad(0, 0, 12, 8, Color(0, 1, 0, 1), -5);  // in front of both
  EXPECT_EQ(At(5, 5), (Color32{255, 0, 0, 255}));
  EXPECT_FLOAT_EQ(DepthAt(5, 5), 5.0f);
  EXPECT_FLOAT_EQ(DepthAt(9, 5), 5.0f);
  // No quad has reached column 13 yet, so this is the cleared depth: infinity, which any finite
  // depth lies in front of.
  EXPECT_FLOAT_EQ(DepthAt(13, 5), std::numeric_limits<float>::infinity());

  // ZTest Always: the depth is replaced from behind, the colours stay.
  Material clearDepth = Mat(ClearShader("Orvel/Clear/Depth", false, true, false));
  dev_.SetPass(clearDepth);
  Quad(0, 0, 64, 64, Color(1, 1, 1, 1), -100);
  EXPECT_EQ(At(5, 5), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(13, 5), (Color32{0, 0, 255, 255}));
  EXPECT_FLOAT_EQ(DepthAt(5, 5), 100.0f);
  EXPECT_FLOAT_EQ(DepthAt(13, 5), 100.0f);
}

TEST_F(RasterTest, TexturedQuadSamplesTexelsOneToOne) {
  auto tex = std::make_shared<Texture2D>(4, 4);
  std::vector<Color32> px;
  // The three channels change at different rates, so a swapped channel or a shifted texel gives a
  // wrong colour and not an equal one by chance.
  for (int i = 0; i < 16; ++i) px.push_back({uint8_t(i * 16), uint8_t(255 - i * 7), uint8_t(i * 3), 255});
  tex->SetPixels32(px);
  // At one texel per pixel each pixel centre falls on a texel centre. Bilinear filtering then
  // gives that texel the full weight, and both filters must return it unchanged.
  for (FilterMode f : {FilterMode::Point, FilterMode::Bilinear}) {
    SCOPED_TRACE(int(f));
    tex->SetFilterMode(f);
    dev_.Clear(true, true, Color(0, 0, 0, 1));
    Material m = TexMat(tex);
    dev_.SetPass(m);
    Quad(20, 30, 24, 34, Color(1, 1, 1, 1));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(At(20 + x, 30 + y), px[y * 4 + x]) << x << "," << y;
  }
  // Vertex colour multiplies (texture * primary).
  tex->SetFilterMode(FilterMode::Point);
  Material m = TexMat(tex);
  dev_.SetPass(m);
  Quad(20, 30, 24, 34, Color(0.5f, 1, 1, 1));
  // Pixel (23, 30) shows texel 3, whose red is 3 x 16 = 48. Half of it is 24.
  EXPECT_EQ(At(23, 30).r, (px[3].r + 1) / 2);
}

TEST_F(RasterTest, StretchedAndRepeatedTexturesAlongARow) {
  auto tex = std::make_shared<Texture2D>(2, 1);
  const Color32 texels[2] = {{0, 0, 0, 255}, {200, 0, 0, 255}};
  tex->SetPixels32(texels);
  struct Case {
    FilterMode filter;
    TextureWrapMode wrap;
    float u1;
    int width;
    // For four pixels over two texels the bilinear position is (x + 0.5) / 2 - 0.5: -0.25, 0.25,
    // 0.75 and 1.25. That gives 0, 50, 150 and 200, the outer two held at the border texels. With
    // u1 = 3 over six pixels each texel covers one pixel; Repeat starts again after every second
    // one and Clamp stays on the last.
    std::vector<int> red;  // expected red of the pixels along the row
  } cases[] = {
      {FilterMode::Bilinear, TextureWrapMode::Clamp, 1, 4, {0, 50, 150, 200}},
      {FilterMode::Point, TextureWrapMode::Clamp, 1, 4, {0, 0, 200, 200}},
      {FilterMode::Point, TextureWrapMode::Repeat, 3, 6, {0, 200, 0, 200, 0, 200}},
      {FilterMode::Point, TextureWrapMode::Clamp, 3, 6, {0, 200, 200, 200, 200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.filter) << " " << int(c.wrap) << " " << c.u1);
    tex->SetFilterMode(c.filter);
    tex->SetWrapMode(c.wrap);
    dev_.Clear(true, true, Color(0, 0, 1, 1));
    Material m = TexMat(tex);
    dev_.SetPass(m);
    Quad(0, 0, float(c.width), 1, Color(1, 1, 1, 1), 0, 0, 0, c.u1, 1);
    for (int x = 0; x < c.width; ++x) EXPECT_EQ(At(x, 0).r, c.red[x]) << x;
    // The same through the triangle path (a tint keeps it off the sprite loop).
    dev_.Clear(true, true, Color(0, 0, 1, 1));
    // The alpha of 254 is just enough to make the tint differ from white. Red stays exact because
    // the tint's red is 1 and the material below uses Blend Off, so alpha does not scale it.
    const Color nearWhite(1, 1, 1, 254 / 255.0f);
    const Vertex tri[6] = {{{0, 0, 0}, nearWhite, {0, 0}}, {{float(c.width), 0, 0}, nearWhite, {c.u1, 0}},
                           {{float(c.width), 1, 0}, nearWhite, {c.u1, 1}}, {{0, 0, 0}, nearWhite, {0, 0}},
                           {{float(c.width), 1, 0}, nearWhite, {c.u1, 1}}, {{0, 1, 0}, nearWhite, {0, 1}}};
    DrawingPieces p;
    p.name = "Orvel/Texture";
    p.blend = "Blend Off";
    p.tex = "primary";
    Material opaque = Mat(DrawingShader(p), tex);
    dev_.SetPass(opaque);
    dev_.DrawTriangles(tri);
    for (int x = 0; x < c.width; ++x) {
      EXPECT_EQ(At(x, 0).r, c.red[x]) << "triangles " << x;
      // The clear leaves alpha 255, so 254 can only come from the tinted draw. It also tells a
      // pixel with an expected red of 0 from one that was not drawn.
      EXPECT_EQ(At(x, 0).a, 254) << "the tinted path ran";
    }
  }
}

TEST_F(RasterTest, BlendColorProgramMixesTheConstant) {
  auto tex = std::make_shared<Texture2D>(1, 1);
  tex->SetPixel(0, 0, Color(0, 0, 1, 1));
  DrawingPieces p;
  p.name = "Orvel/TextureBlend";
  p.tex = "blendcolor";
  p.blend = "Blend Off";
  Material m = Mat(DrawingShader(p), tex);
  struct Case {
    // The program mixes from the texture to _BlendColor: 0 shows the blue texel, 1 shows the red
    // constant, and 128/255 gives red 128 and blue 127.
    float blendAlpha;
    Color32 expect;
  } cases[] = {{1.0f, {255, 0, 0, 255}}, {0.0f, {0, 0, 255, 255}}, {128 / 255.0f, {128, 0, 127, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blendAlpha);
    m.SetColor(sys::String("_BlendColor"), Color(1, 0, 0, 1));
    m.SetFloat(sys::String("_BlendAlpha"), c.blendAlpha);
    // The pass is set again after the properties have changed, so each draw goes out with the
    // values of its own case.
    dev_.SetPass(m);
    Quad(0, 0, 2, 2, Color(1, 1, 1, 1));
    EXPECT_EQ(At(0, 0), c.expect);
  }
}

TEST_F(RasterTest, LinesLightOnePixelPerColumn) {
  Material m = Shape();
  dev_.SetPass(m);
  // The line runs along the centres of row 5 from x = 2 to x = 10 and lights columns 2 to 9. The
  // pixel that begins at the end point is not lit.
  const Vertex line[2] = {{{2, 5.5f, 0}, Color(1, 1, 1, 1), {}}, {{10, 5.5f, 0}, Color(1, 1, 1, 1), {}}};
  dev_.DrawLines(line);
  EXPECT_EQ(CountNot(kBlack), 8);
  EXPECT_EQ(Lit(kBlack), (RectInt{2, 5, 9, 5}));
  dev_.Clear(true, true, Color(0, 0, 0, 1));
  dev_.Begin(PrimitiveMode::Lines);
  dev_.AddVertex(3.5f, 1, 0);
  // This line goes 5 units across and 10 up, so its rows decide the count: 10 pixels for rows 1 to
  // 10. No colour is set before the vertices, and the count relies on the default not being black.
  dev_.AddVertex(8.5f, 11, 0);
  dev_.End();
  EXPECT_EQ(CountNot(kBlack), 10);  // steep: one pixel per row
}

TEST_F(RasterTest, BrokenCoordinatesDrawNothingAndDoNotTrap) {
  auto tex = std::make_shared<Texture2D>(4, 4);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  for (FilterMode f : {FilterMode::Point, FilterMode::Bilinear}) {
    tex->SetFilterMode(f);
    Material m = TexMat(tex);
    dev_.SetPass(m);
    // Infinity and NaN spoil comparisons and sums, while 1e30 is finite but far beyond what an int
    // can hold, so a conversion to pixel numbers without a range check would go wrong.
    const float bad[] = {inf, -inf, nan, 1e30f, -1e30f};
    for (float b : bad) {
      SCOPED_TRACE(b);
      dev_.Clear(true, true, Color(0, 0, 0, 1));
      Material fill = Shape();
      dev_.SetPass(fill);
      // This quad keeps to rows 0 to 9 and the next one to columns 0 to 9, whatever b is. Pixels
      // with both x and y from 10 upward must therefore stay black.
      Quad(b, 0, 10, 10, Color(1, 1, 1, 1));
      Quad(0, 0, 10, b, Color(1, 1, 1, 1));
      // Whatever these light, it lies in their rows or columns.
      for (int y = 10; y < 64; ++y)
        for (int x = 10; x < 64; ++x) ASSERT_EQ(At(x, y), kBlack) << x << "," << y;
      dev_.SetPass(m);
      // The huge quad covers the whole target, so the broken texture coordinates are really
      // sampled. Neither this draw nor the line after it has an expected picture; they only have
      // to return.
      Quad(0, 0, 1e7f, 1e7f, Color(1, 1, 1, 1), 0, 0, 0, b, b);  // texture coordinates only
      const Vertex line[2] = {{{0, 0, 0}, Color(1, 1, 1, 1), {}}, {{b, 5, 0}, Color(1, 1, 1, 1), {}}};
      dev_.DrawLines(line);
    }
  }
  dev_.Clear(true, true, Color(0, 0, 0, 1));
  Material fill = Shape();
  dev_.SetPass(fill);
  // Left and right are both 3, so the projection has no width, and scaling by it would divide by
  // zero.
  dev_.LoadPixelMatrix(3, 3, 0, 64);  // an empty projection
  Quad(0, 0, 10, 10, Color(1, 1, 1, 1));
  EXPECT_EQ(CountNot(kBlack), 0) << "an empty projection draws nothing";
}

TEST_F(RasterTest, ViewportClipsAndMapsDrawing) {
  Material m = Shape();
  dev_.SetPass(m);
  dev_.Viewport(Rect{16, 16, 32, 32});
  // 64 units fall on 32 pixels, so a pixel position is 16 + x/2. The quad from 0 to 64 fills
  // pixels 16 to 47 in both directions.
  dev_.LoadPixelMatrix(0, 64, 0, 64);  // the whole 64-unit space onto the viewport
  Quad(0, 0, 64, 64, Color(1, 1, 1, 1));
  EXPECT_EQ(CountNot(kBlack), 32 * 32);
  EXPECT_EQ(Lit(kBlack), (RectInt{16, 16, 47, 47}));
}

TEST(RenderTarget, CameraDrawsAMeshIntoARenderTextureThatReadsBack) {
  RenderDevice dev(8, 8);
  auto rt = std::make_shared<RenderTexture>(32, 32, 24);
  Camera cam(dev);
  cam.SetTargetTexture(rt);
  // The size is half the visible height, so 32 units fill the 32 pixels. With the camera centred
  // on (16, 16), world x and y equal pixel positions, and the mesh corners can be compared with
  // pixel loops.
  cam.SetOrthographicSize(16);
  cam.SetPosition({16, 16, -10});
  cam.SetClearFlags(Camera::ClearFlags::SolidColor);
  cam.SetBackgroundColor(Color(0, 0, 0, 0));
  DrawingPieces p;
  p.name = "Orvel/Shape";
  p.blend = "Blend Off";
  Material mat(Shader::Parse(DrawingShader(p)));
  Mesh mesh;
  const Vector3 v[8] = {{4, 4, 5}, {12, 4, 5}, {12, 8, 5}, {4, 8, 5}, {8, 6, 3}, {20, 6, 3}, {20, 20, 3}, {8, 20, 3}};
  const Color red(1, 0, 0, 1), green(0, 1, 0, 1);
  const Color cols[8] = {red, red, red, red, green, green, green, green};
  // Two triangles for each rectangle, and the second rectangle starts at vertex 4. The colours are
  // per vertex and follow the same split.
  const int32_t tris[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  mesh.SetVertices(v);
  mesh.SetColors(cols);
  mesh.SetTriangles(tris);
  // The callback runs within Render while rt is the target, so the mesh drawn here ends up in the
  // texture.
  cam.SetPostRender([&](Camera& c) {
    c.GetDevice().SetPass(mat);
    c.GetDevice().DrawMeshNow(mesh, Matrix4x4::Identity());
  });
  cam.Render();
  EXPECT_EQ(dev.GetRenderTarget(), dev.GetScreen()) << "the target is restored";

  // ReadPixels copies from the current target, and Render has put the screen back, so rt has to be
  // selected again first.
  dev.SetRenderTarget(rt);
  Texture2D out(32, 32);
  dev.ReadPixels({0, 0, 32, 32}, out, 0, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool inGreen = x >= 8 && x < 20 && y >= 6 && y < 20;  // nearer (z 3) covers red
      const bool inRed = !inGreen && x >= 4 && x < 12 && y >= 4 && y < 8;
      const Color expect = inGreen ? green : inRed ? red : Color(0, 0, 0, 0);
      ASSERT_EQ(out.GetPixel(x, y), expect) << x << "," << y;
    }
  // A block cut at the target's edge lands where its uncut part would.
  Texture2D corner(4, 4);
  corner.SetPixel(2, 2, Color(0, 0, 1, 1));
  // The block starts at 18, so its pixel (1, 1) is target pixel (19, 19), the last green one, and
  // (2, 2) is (20, 20), already background. The blue set before shows that background pixels are
  // copied too.
  dev.ReadPixels({18, 18, 4, 4}, corner, 0, 0);
  EXPECT_EQ(corner.GetPixel(1, 1), green);
  EXPECT_EQ(corner.GetPixel(2, 2), Color(0, 0, 0, 0));
  corner.SetPixel(2, 2, Color(0, 0, 1, 1));
  // Only target pixels 30 and 31 exist in each direction. Pixel (2, 2) of the block would be (32,
  // 32), so it keeps its blue.
  dev.ReadPixels({30, 30, 4, 4}, corner, 0, 0);
  EXPECT_EQ(corner.GetPixel(2, 2), Color(0, 0, 1, 1)) << "outside the target nothing is copied";
  EXPECT_THROW(dev.ReadPixels({0, 0, 8, 8}, corner, 0, 0), sys::ArgumentException);
}

TEST(RenderTarget, ARenderTextureIsDrawnAsATexture) {
  RenderDevice dev(8, 8);
  auto rt = std::make_shared<RenderTexture>(32, 32, 24);
  rt->SetFilterMode(FilterMode::Point);
  dev.SetRenderTarget(rt);
  dev.Clear(true, true, Color(0, 0, 0, 1));
  dev.LoadPixelMatrix();
  DrawingPieces shape;
  shape.name = "Orvel/Shape";
  shape.blend = "Blend Off";
  Material fill(Shader::Parse(DrawingShader(shape)));
  dev.SetPass(fill);
  const Color red(1, 0, 0, 1);
  const Vertex q[4] = {{{0, 0, 0}, red, {}}, {{16, 0, 0}, red, {}}, {{16, 32, 0}, red, {}}, {{0, 32, 0}, red, {}}};
  dev.DrawQuads(q);  // left half red

  // A null target selects the screen. The matrix is loaded again because the screen is 8 pixels
  // wide and not 32, and the blue clear tells a missing draw from the black half of the texture.
  dev.SetRenderTarget(nullptr);
  dev.Clear(true, true, Color(0, 0, 1, 1));
  dev.LoadPixelMatrix();
  DrawingPieces tex;
  tex.name = "Orvel/Unc/Texture-Opaque";
  tex.blend = "Blend Off";
  tex.bind = false;
  tex.tex = "plain";
  Material show(Shader::Parse(DrawingShader(tex)));
  show.SetMainTexture(rt);
  dev.SetPass(show);
  const Color w(1, 1, 1, 1);
  const Vertex s[4] = {{{0, 0, 0}, w, {0, 0}}, {{8, 0, 0}, w, {1, 0}}, {{8, 8, 0}, w, {1, 1}}, {{0, 8, 0}, w, {0, 1}}};
  dev.DrawQuads(s);
  const auto& screen = *dev.GetScreen();
  // Column 1 samples u = 1.5/8, which is texel 6 in the red half. Column 6 samples u = 6.5/8,
  // which is texel 26 in the black half.
  EXPECT_EQ(screen.Data()[8 * 3 + 1], (Color32{255, 0, 0, 255}));
  EXPECT_EQ(screen.Data()[8 * 3 + 6], (Color32{0, 0, 0, 255}));
}

TEST(RenderTarget, ScreenCaptureCopiesTheScreen) {
  // Width and height differ, so a capture that swapped them would fail the size checks.
  RenderDevice dev(20, 10);
  dev.Clear(true, true, Color(0, 0, 0, 1));
  Material m(Shader::Parse(ClearShader("Orvel/Clear/Color", true, false, false)));
  dev.SetPass(m);
  dev.LoadPixelMatrix();
  const Vertex q[4] = {{{0, 0, 0}, Color(1, 1, 0, 1), {}}, {{5, 0, 0}, Color(1, 1, 0, 1), {}},
                       {{5, 10, 0}, Color(1, 1, 0, 1), {}}, {{0, 10, 0}, Color(1, 1, 0, 1), {}}};
  dev.DrawQuads(q);
  auto shot = dev.CaptureScreen();
  ASSERT_EQ(shot->GetWidth(), 20);
  ASSERT_EQ(shot->GetHeight(), 10);
  EXPECT_EQ(shot->GetPixel(4, 9), Color(1, 1, 0, 1));
  EXPECT_EQ(shot->GetPixel(5, 0), Color(0, 0, 0, 1));
}

TEST(RenderTarget, CamerasRenderInDepthOrderAndRestoreOnFailure) {
  RenderDevice dev(8, 8);
  std::vector<int> order;
  Camera a(dev), b(dev);
  a.SetDepth(5);
  b.SetDepth(-3);
  a.SetPostRender([&](Camera&) { order.push_back(5); });
  b.SetPostRender([&](Camera&) { order.push_back(-3); });
  // The device has a main camera of its own. Disabling it leaves a and b as the only cameras in
  // the pass.
  dev.GetMainCamera().SetEnabled(false);
  dev.RenderCameras();
  EXPECT_EQ(order, (std::vector<int>{-3, 5}));

  auto rt = std::make_shared<RenderTexture>(16, 16, 0);
  a.SetTargetTexture(rt);
  // The target is 16x16 and the screen 8x8, so the viewport check below also proves that the
  // viewport went back to the screen's size when the exception left Render.
  a.SetPostRender([](Camera&) { throw std::runtime_error("draw failed"); });
  EXPECT_THROW(a.Render(), std::runtime_error);
  EXPECT_EQ(dev.GetRenderTarget(), dev.GetScreen());
  EXPECT_EQ(dev.GetViewport(), (Rect{0, 0, 8, 8}));
}

TEST(RenderTarget, APassSkipsCamerasDestroyedDuringItAndDisabledOnes) {
  RenderDevice dev(8, 8);
  dev.GetMainCamera().SetEnabled(false);
  std::vector<int> order;
  // Declared before the camera whose callback resets it, and after dev and order, so everything a
  // callback or camera refers to outlives it.
  auto later = std::make_unique<Camera>(dev);
  later->SetDepth(2);
  later->SetPostRender([&](Camera&) { order.push_back(2); });
  Camera off(dev);
  off.SetEnabled(false);
  off.SetPostRender([&](Camera&) { order.push_back(-1); });
  std::unique_ptr<Camera> made;
  Camera first(dev);
  first.SetDepth(1);
  first.SetPostRender([&](Camera&) {
    order.push_back(1);
    later.reset();
    // The callback runs in both passes. The test keeps the second pass from replacing the camera
    // made in the first, and resetting later again does nothing.
    if (!made) {
      made = std::make_unique<Camera>(dev);
      made->SetPostRender([&](Camera&) { order.push_back(0); });
    }
  });
  dev.RenderCameras();
  EXPECT_EQ(order, (std::vector<int>{1})) << "the destroyed camera is skipped, the one made waits";
  order.clear();
  dev.RenderCameras();
  // The new camera keeps its default depth and comes before the one at depth 1.
  EXPECT_EQ(order, (std::vector<int>{0, 1}));
}

TEST(RenderTarget, StencilOnlyWithTwentyFourBits) {
  // 24 bits give depth and stencil, 16 depth alone and 0 neither. Too large a width is cut to
  // kMaxTextureSize, whereas a width of zero or a depth of 8 bits throws.
  EXPECT_TRUE(RenderTexture(32, 32, 24).HasStencil());
  EXPECT_FALSE(RenderTexture(32, 32, 16).HasStencil());
  EXPECT_TRUE(RenderTexture(32, 32, 16).HasDepth());
  EXPECT_FALSE(RenderTexture(32, 32, 0).HasDepth());
  EXPECT_EQ(RenderTexture(kMaxTextureSize * 2, 32, 0).GetWidth(), kMaxTextureSize);
  EXPECT_THROW(RenderTexture(0, 32, 24), sys::ArgumentException);
  EXPECT_THROW(RenderTexture(32, 32, 8), sys::ArgumentException);
}

}  // namespace

namespace {

TEST(BlendRounding, AlphaBlendRoundsEveryChannelToNearest) {
  // 256 source alphas against 16 destinations, through the sprite loop.
  RenderDevice dev(4, 4);
  auto target = std::make_shared<RenderTexture>(256, 16, 0);
  dev.SetRenderTarget(target);
  dev.LoadPixelMatrix();
  auto tex = std::make_shared<Texture2D>(256, 1);
  std::vector<Color32> src(256);
  // Alpha equals the column, so every source alpha from 0 to 255 occurs once, and red is equal to
  // alpha. The texture is one texel high and is stretched over all 16 rows.
  for (int i = 0; i < 256; ++i) src[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), uint8_t(i)};
  tex->SetPixels32(src);
  tex->SetFilterMode(FilterMode::Point);
  std::vector<Color32> dst(256 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 256; ++x) dst[y * 256 + x] = {uint8_t(y * 17), uint8_t(255 - y * 17), uint8_t(y * 5), uint8_t(y * 16)};
  std::copy(dst.begin(), dst.end(), target->MutableData());
  DrawingPieces p;
  p.name = "Orvel/Texture-Trans";
  p.depth = "ZWrite Off";
  p.tex = "primary";
  Material m(Shader::Parse(DrawingShader(p)));
  m.SetMainTexture(tex);
  dev.SetPass(m);
  const Color w(1, 1, 1, 1);
  const Vertex q[4] = {{{0, 0, 0}, w, {0, 0}}, {{256, 0, 0}, w, {1, 0}}, {{256, 16, 0}, w, {1, 1}}, {{0, 16, 0}, w, {0, 1}}};
  dev.DrawQuads(q);
  // Rounds v/255 to the nearest integer: 127 gives 254/255 = 0 and 128 gives 255/255 = 1. There
  // are no ties because 255 is odd.
  auto round = [](int v) { return (v + 127) / 255; };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 256; ++x) {
      // The destination comes from the saved copy because the draw has overwritten the target. At
      // column 128 of row 15, red is 128 x 128 + 255 x 127 = 48769, which rounds to 191.
      const Color32 s = src[x], d = dst[y * 256 + x], got = target->Data()[y * 256 + x];
      const int a = s.a, ia = 255 - a;
      const Color32 want{uint8_t(round(s.r * a + d.r * ia)), uint8_t(round(s.g * a + d.g * ia)),
                         uint8_t(round(s.b * a + d.b * ia)), uint8_t(round(a * 255 + d.a * ia))};
      ASSERT_EQ(got, want) << "alpha " << a << " row " << y;
    }
}

}  // namespace

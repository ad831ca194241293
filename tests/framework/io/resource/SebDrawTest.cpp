// Sprite-animation banks drawn through Graphics on the software device's
// screen: records, anchors, blends, tiling, stretching, depth groups and the
// automatic animation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/RenderContents.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/TestApplication.h"
#include "tests/support/ScreenPixels.h"

namespace orvel {
namespace {

using Px = engine::Color32;
using democontent::bank::Bank;
using democontent::bank::Img;
using democontent::bank::Rec;

// A 16 x 16 piece: the top-left pixel red, the last column green, the last
// row blue, the bottom-right pixel yellow, the rest white.
Px Piece(int32_t x, int32_t y) {
  // The corner comes first because (15, 15) lies in both the last column and the last row; tested
  // later, it would come out green and yellow would never appear.
  const bool right = x == 15, bottom = y == 15;
  if (right && bottom) return {255, 255, 0, 255};
  if (right) return {0, 255, 0, 255};
  if (bottom) return {0, 0, 255, 255};
  if (x == 0 && y == 0) return {255, 0, 0, 255};
  return {255, 255, 255, 255};
}

// f is asked in screen order, with y = 0 as the top row, while the texel array is filled from the
// bottom row up. In a 16 x 16 image the top-left pixel f(0, 0) therefore lands at index 15 * 16 +
// 0 = 240.
std::shared_ptr<Image> MakeImage(int32_t w, int32_t h, const std::function<Px(int32_t, int32_t)>& f) {
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  std::vector<Px> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) texels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = f(x, y);
  }
  texture->SetPixels32(texels);
  // Point sampling keeps the marker colours unmixed when a piece is stretched, and clamping keeps
  // an edge sample from picking up the opposite edge. The tests compare exact colours and depend
  // on both.
  texture->SetFilterMode(engine::FilterMode::Point);
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  auto image = std::make_shared<Image>(texture);
  image->SetAlphaType(Image::ALPHATYPE_OPAQUE);
  return image;
}

// Takes the texture id second, whereas Img takes it last. The colour is packed with alpha in the
// top byte: 0xFF00FF00 is opaque green.
Rec Shape(int16_t frame, int16_t tex, int16_t x, int16_t y, int16_t w, int16_t h, uint32_t color) {
  Rec r = Img(frame, x, y, w, h, tex);
  r.color = color;
  return r;
}

// Each test draws through g onto the one software screen and reads pixels back. Device, materials
// and the animation switches are shared by the whole process, so set-up and tear-down put them
// back for the next test.
class SebDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Graphics::InitGUIGroup();
    g.Init();
    Clear();
    // The pack holds a single image, so records that show the piece refer to slot 0.
    pack->img = Array<std::shared_ptr<Image>>(1);
    pack->img[0] = MakeImage(16, 16, Piece);
  }
  void TearDown() override {
    g.Dispose(false);
    MaterialManager::ResetForTest();
    // These are static members of Seb: left switched on, or with banks still noted, they would
    // carry over into whichever test runs next.
    Seb::AutoAnimation = false;
    Seb::ResetThisFrameRender();
  }
  // The background is opaque black, so an untouched pixel reads {0, 0, 0, 255} and anything
  // brighter counts as drawn.
  static void Clear() { engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true); }
  static Px At(int32_t x, int32_t y) { return testsupport::ScreenAt(x, y); }
  // Left, top, right, bottom, with right and bottom exclusive: a 16 x 16 piece at (10, 10) gives
  // {10, 10, 26, 26}.
  static std::array<int32_t, 4> LitBounds() { return testsupport::ScreenLitBounds(); }
  std::shared_ptr<Seb> Owned(const sys::ByteArray& bytes) {
    auto bank = std::make_shared<Seb>(bytes);
    bank->SetResource(pack);
    return bank;
  }
  // The left edges of the red top-left pixels drawn in row y.
  static std::vector<int32_t> RedColumns(int32_t y) {
    // An unscaled piece has one red pixel in its top row, so each hit marks where a tile begins.
    // Only x from 0 to 239 is scanned.
    std::vector<int32_t> xs;
    for (int32_t x = 0; x < 240; ++x) {
      if (At(x, y) == Px{255, 0, 0, 255}) xs.push_back(x);
    }
    return xs;
  }

  // Declared first, so it is constructed before the pack and the graphics context and destroyed
  // after them.
  testsupport::TestApplication app;
  std::shared_ptr<ResourceManager> pack = std::make_shared<ResourceManager>();
  Graphics g;  // the frame context
};

TEST_F(SebDrawTest, RecordsDrawImagesAndShapesAtTheirOffsets) {
  // Offsets add to the draw point: the piece covers 110..125 by 120..135, and the rectangle
  // 140..144 by 120..124, which makes x = 145 the first column outside it.
  auto bank = Owned(Bank(1, 1, {{Img(0, 10, 20, 16, 16)}, {Shape(0, Seb::TEXID_FRECT, 40, 20, 5, 5, 0xFF00FF00u)}}));
  bank->Draw(g, 100, 100, 0, -1);
  EXPECT_EQ(At(110, 120), (Px{255, 0, 0, 255})) << "the piece's top-left pixel";
  EXPECT_EQ(At(125, 135), (Px{255, 255, 0, 255}));
  EXPECT_EQ(At(142, 122), (Px{0, 255, 0, 255})) << "the filled rectangle in its colour";
  EXPECT_EQ(At(145, 122), (Px{0, 0, 0, 255}));
}

TEST_F(SebDrawTest, AnAnchorPlacesTheFrameRectangle) {
  // Bounding rectangle (-8, -16, 16, 16).
  auto bank = Owned(Bank(1, 1, {{Img(0, -8, -16, 16, 16)}}));
  // The rectangle runs from -8 to 8 across and -16 to 0 down, so its centre is (0, -8); shifting
  // by (0, 8) brings that centre onto the draw point.
  const auto at = bank->GetAnchorPosition(0, 0, 0, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  EXPECT_EQ(at, (std::array<float, 2>{0, 8}));
  struct Case {
    int32_t anchor;
    std::array<int32_t, 4> bounds;
  } const cases[] = {
      {0, {92, 84, 108, 100}},
      {Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, {92, 92, 108, 108}},
      {Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, {100, 100, 116, 116}},
      {Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM, {84, 84, 100, 100}},
  };
  for (const Case& c : cases) {
    // Drawn pixels stay on the screen between cases; without a clear the bounds would cover the
    // previous case as well.
    Clear();
    g.ResetRender();
    bank->DrawAnchor(g, 100, 100, 0, c.anchor);
    EXPECT_EQ(LitBounds(), c.bounds) << "anchor " << c.anchor;
    EXPECT_EQ(bank->GetOffset(), (std::array<float, 2>{0, 0})) << "the offset is cleared";
  }
}

TEST_F(SebDrawTest, BlendedRecordsPushTheirRenderMode) {
  struct Case {
    const char* name;
    uint8_t blend;
    uint32_t alpha;
    int32_t contextSrc;
    uint8_t expect;  // red of the white piece over black
  } const cases[] = {
      {"add 128 over 127", 1, 128, 255, 128},
      {"add with the context's ratio 128", 1, 255, 128, 128},
      {"pure addition", 2, 255, 255, 255},
      {"subtraction", 3, 255, 255, 0},
  };
  for (const Case& c : cases) {
    Rec r = Img(0, 0, 0, 16, 16);
    r.blend = c.blend;
    // Only the alpha byte is set, leaving the colour bytes zero, yet the piece still shows white:
    // for these image records the alpha alone scales the blend.
    r.color = c.alpha << 24;
    auto bank = Owned(Bank(1, 1, {{r}}));
    Clear();
    g.ResetRender();
    g.SetRenderMode(Graphics::OP_REPL, c.contextSrc, 0);
    bank->Draw(g, 0, 0, 0, -1);
    // (5, 5) lies in the white interior. Record alpha and context ratio multiply: 255 * 128 / 255
    // = 128 whichever of the two is 128. Subtracting white from black stops at 0. The tolerance of
    // 1 absorbs rounding.
    EXPECT_NEAR(At(5, 5).r, c.expect, 1) << c.name;
    EXPECT_EQ(g.GetRenderModeSrcRatio(), c.contextSrc) << c.name << ": the mode is popped";
  }
}

TEST_F(SebDrawTest, TilingCutsTheLastColumnAndRow) {
  auto bank = Owned(Bank(1, 1, {{Img(0, 0, 0, 16, 16)}}));
  bank->DrawRepeatLayer(g, 10, 10, 40, 20, 0, 0);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{10, 10, 50, 30}));
  EXPECT_EQ(RedColumns(10), (std::vector<int32_t>{10, 26, 42})) << "columns 16, 16 and 8 wide";
  EXPECT_EQ(RedColumns(26), (std::vector<int32_t>{10, 26, 42})) << "a second row 4 high";
  // The last tile starts at (42, 26), so this is its pixel (7, 3), which is white. Had the tile
  // been squeezed to 8 x 4 instead of cut, the yellow corner would be here.
  EXPECT_EQ(At(49, 29), (Px{255, 255, 255, 255})) << "a cut tile shows the piece's top-left part";
}

TEST_F(SebDrawTest, ClampStretchesTheLastColumnRowAndCorner) {
  auto bank = Owned(Bank(1, 1, {{Img(0, 0, 0, 16, 16)}}));
  // Past the piece's 16 pixels each coordinate sticks at 15: (30, 5) reads piece pixel (15, 5),
  // (5, 25) reads (5, 15) and (30, 25) reads (15, 15).
  bank->DrawRectLayer(g, 0, 0, 40, 30, 0, 0, Seb::WrapModes::Clamp, Seb::WrapModes::Clamp);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{0, 0, 40, 30}));
  EXPECT_EQ(At(0, 0), (Px{255, 0, 0, 255})) << "the piece once";
  EXPECT_EQ(At(30, 5), (Px{0, 255, 0, 255})) << "the strip right from the last column";
  EXPECT_EQ(At(5, 25), (Px{0, 0, 255, 255})) << "the strip below from the last row";
  EXPECT_EQ(At(30, 25), (Px{255, 255, 0, 255})) << "the corner from the last pixel";
}

TEST_F(SebDrawTest, ScaleAcrossAndRepeatDownStretchesEachRow) {
  auto bank = Owned(Bank(1, 1, {{Img(0, 0, 0, 16, 16)}}));
  // Across, 16 pixels become 40, a factor of 2.5, so column 39 samples piece column 15. Down, the
  // rows start at 0, 16 and 32, the last one cut to 8.
  bank->DrawRectLayer(g, 0, 0, 40, 40, 0, 0, Seb::WrapModes::Scale, Seb::WrapModes::Repeat);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{0, 0, 40, 40}));
  for (int32_t row : {0, 16, 32}) EXPECT_EQ(At(0, row), (Px{255, 0, 0, 255})) << "row at " << row;
  EXPECT_EQ(At(39, 5), (Px{0, 255, 0, 255})) << "the whole piece stretched across";
}

TEST_F(SebDrawTest, ARecordOfNoSizeDrawsNothingWhenTiled) {
  for (const auto& [w, h] : std::vector<std::pair<int16_t, int16_t>>{{0, 16}, {16, 0}, {0, 0}}) {
    auto bank = Owned(Bank(1, 1, {{Img(0, 0, 0, w, h)}}));
    Clear();
    g.ResetRender();
    bank->DrawRepeatLayer(g, 0, 0, 40, 40, 0, 0);
    bank->DrawRectLayer(g, 0, 0, 40, 40, 0, 0, Seb::WrapModes::Repeat, Seb::WrapModes::Repeat);
    bank->DrawRatioLayer(g, 0, 0, 200, 200, 0, 0);
    // The right bound is -1 when no pixel is lit. The three draws share one screen, so this single
    // check covers them all.
    EXPECT_EQ(LitBounds()[2], -1) << w << " x " << h;
  }
}

TEST_F(SebDrawTest, MarkersSplitAFrameIntoDepthGroups) {
  Rec rect = Shape(0, Seb::TEXID_HIDERECT, 0, 0, 6, 5, 0);
  Rec line = Img(0, 0, 0, 0, 0, Seb::TEXID_HIDELINE);
  line.u = 4;
  line.v = 0;
  // The layers count from 0, and the markers at 2 and 4 belong to no group. That leaves layers
  // 0-1, 3 and 5, hence the starts 0, 3 and 5.
  auto bank = Owned(Bank(1, 1, {{Img(0, 0, 0)}, {Img(0, 2, 2)}, {rect}, {Img(0, 4, 4)}, {line}, {Img(0, 6, 6)}}));
  Seb::SetDefaultDepth(7);
  const auto groups = bank->GetDepthInfo(0, 2);
  // The default depth is static, so it is put back before the assertions, which could leave the
  // test early.
  Seb::SetDefaultDepth(0);
  ASSERT_FALSE(groups.IsNull());
  ASSERT_EQ(groups.Length(), 3);
  struct Want {
    int32_t start, length, depth;
    bool isDefault;
  } const want[] = {{0, 2, 14, true}, {3, 1, 10, false}, {5, 1, 14, true}};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(groups[i]->start, want[i].start) << i;
    EXPECT_EQ(groups[i]->length, want[i].length) << i;
    EXPECT_EQ(groups[i]->depth, want[i].depth) << i;
    EXPECT_EQ(groups[i]->isDefaultDepth, want[i].isDefault) << i;
  }
  EXPECT_FALSE(groups[2]->depthLines.IsNull()) << "the depth line's group has its lines";
  // The third argument stands in for the default depth: 1 * 4 = 4 for default groups, while the
  // marker's own depth becomes 5 * 4 = 20.
  const auto again = bank->GetDepthInfo(0, 4, 1);
  EXPECT_EQ(again[1]->depth, 20) << "a renewed scale rescales the own depth";
  EXPECT_EQ(again[0]->depth, 4) << "default groups take the new default";
  EXPECT_TRUE(bank->GetDepthInfo(1, 1).IsNull()) << "a frame beyond the bank";
}

TEST_F(SebDrawTest, AutomaticAnimationStepsEveryBankDrawnInTheRepaint) {
  // Four frames with records only at 0 and 3; the empty frames 1 and 2 still take their turn.
  auto bank = Owned(Bank(1, 4, {{Img(0, 0, 0), Img(3, 0, 0)}}));
  Seb::AutoAnimation = true;
  std::vector<int32_t> shown;
  int32_t frame = 10;
  for (int32_t repaint = 0; repaint < 5; ++repaint) {
    app.SetTotalFrames(++frame);
    // The step must come before the reset, since it advances the banks noted by the previous
    // repaint's draws. The reset then empties the list for this repaint. In the first pass nothing
    // is noted yet, so frame 0 is shown.
    Seb::ThisFrameRenderAnimation();
    Seb::ResetThisFrameRender();
    shown.push_back(bank->GetCurFrame());
    bank->Draw(g, 0, 0);
    bank->Draw(g, 0, 0);  // a second draw in one repaint is noted once
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 0}));
  // The last draw was at frame 15 and this is 18. An ordinary step would move the bank from 0 to
  // 1, so the expected 0 tells a restart apart.
  app.SetTotalFrames(frame + 3);  // not drawn for two frames
  Seb::ThisFrameRenderAnimation();
  Seb::ResetThisFrameRender();
  bank->Draw(g, 0, 0);
  EXPECT_EQ(bank->GetCurFrame(), 0) << "a bank that was not drawn restarts";
}

TEST_F(SebDrawTest, ThePackDrawsItsAnimationsAnchoredAndByDepth) {
  pack->seb = Array<std::shared_ptr<Seb>>(1);
  pack->seb[0] = Owned(Bank(1, 2, {{Img(0, -8, -8, 16, 16), Img(1, -8, -8, 16, 16)}}));
  pack->DrawSebAnchor(g, 50, 50, 0, 3, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{50, 50, 66, 66})) << "frame 3 wraps to 1";
  Clear();
  g.ResetRender();
  pack->DrawSeb(g, 50, 50, 0, 0);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{42, 42, 58, 58}));
}

TEST_F(SebDrawTest, ANinePartBoxFillsItsOuterSizeAndStaysHollowWithoutACentre) {
  for (bool hollow : {false, true}) {
    std::vector<std::vector<Rec>> layers;
    for (int16_t row = 0; row < 3; ++row) {
      for (int16_t col = 0; col < 3; ++col) {
        Rec part = Img(0, static_cast<int16_t>(col * 4), static_cast<int16_t>(row * 4), 4, 4);
        // The centre keeps its layer and rectangle and only loses its texture, so the box still
        // has nine parts.
        if (hollow && row == 1 && col == 1) part.tex = Seb::TEXID_NONE;
        layers.push_back({part});
      }
    }
    auto bank = Owned(Bank(1, 1, layers));
    Clear();
    g.ResetRender();
    // The corners keep their 4 x 4 size: the bottom-right one starts at (60 - 4, 50 - 4) = (56,
    // 46). The left edge tiles from y = 24, so its second tile starts at 28.
    bank->DrawRectLayer(g, 20, 20, 40, 30, 0, 0);
    EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{20, 20, 60, 50})) << hollow;
    EXPECT_EQ(At(20, 20), (Px{255, 0, 0, 255})) << "the top-left corner";
    EXPECT_EQ(At(56, 46), (Px{255, 0, 0, 255})) << "the bottom-right corner at the outer edge";
    EXPECT_EQ(At(20, 28), (Px{255, 0, 0, 255})) << "the left edge tiled below the corner";
    EXPECT_EQ(At(40, 36).r == 0, hollow) << "the centre";
  }
}

TEST_F(SebDrawTest, RenderContentsDrawTheBankThenTheMethodUnderTheBlendMode) {
  auto bank = Owned(Bank(1, 2, {{Img(0, 0, 0, 16, 16), Img(1, 30, 0, 16, 16)}}));
  bank->SetName(String(u"icon"));
  const RenderContents plain = bank;
  EXPECT_EQ(plain.Frame(), 0);
  EXPECT_EQ(plain.BlendMode(), 0);
  EXPECT_EQ(plain.ToString(), u"icon");
  plain.Draw(g, 10, 10);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{10, 10, 26, 26}));
  std::vector<RectF> areas;
  std::vector<int32_t> modes;
  // The callback records the blend mode while it runs, which shows that the mode is in force
  // during the method and not just around the bank's own draw.
  RenderContents both(bank, 1, [&](Graphics& gr, const RectF& rc) {
    areas.push_back(rc);
    modes.push_back(gr.GetBlendMode());
  }, Graphics::BLEND_LIGHT, static_cast<int32_t>(0xFF808080u));
  both.Draw(g, 100, 50);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].X, 130) << "the bank's rectangle of frame 1 at the point";
  EXPECT_EQ(areas[0].Width, 16);
  EXPECT_EQ(modes, (std::vector<int32_t>{Graphics::BLEND_LIGHT}));
  EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_NONE) << "popped afterwards";
}

TEST_F(SebDrawTest, ThreePartBarsSpanTheirOuterLength) {
  // Head, middle and tail as layers placed one below / beside the other.
  auto vertical = Owned(Bank(1, 1, {{Img(0, 0, 0, 4, 4)}, {Img(0, 0, 4, 4, 4)}, {Img(0, 0, 8, 4, 4)}}));
  // Head and tail take 4 pixels each, leaving 22 for the middle. That is no multiple of 4, yet the
  // bar must end exactly at 20 + 30 = 50.
  vertical->DrawVerticalLayer(g, 30, 20, 30, 0, 0);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{30, 20, 34, 50}));
  Clear();
  g.ResetRender();
  auto horizontal = Owned(Bank(1, 1, {{Img(0, 0, 0, 4, 4)}, {Img(0, 4, 0, 4, 4)}, {Img(0, 8, 0, 4, 4)}}));
  horizontal->DrawHorizontalLayer(g, 30, 20, 30, 0, 0);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{30, 20, 60, 24}));
  Clear();
  g.ResetRender();
  // The frame form: frames 0, 1, 2 as head, middle and tail.
  auto frames = Owned(Bank(1, 3, {{Img(0, 0, 0, 4, 4), Img(1, 0, 0, 4, 4), Img(2, 0, 0, 4, 4)}}));
  frames->DrawVertical(g, 30, 20, 30, 0);
  EXPECT_EQ(LitBounds(), (std::array<int32_t, 4>{30, 20, 34, 50}));
}

}  // namespace
}  // namespace orvel

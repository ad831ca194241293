// The static helpers over sprites and texts: frame bounds, silhouettes and
// texts over a shadow; and the search of object arrays by reference.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "game/core/Util.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::Util;
using orvel::Graphics;
using orvel::String;

// Search takes the list, the object, an offset and a length, where -1 means up to the end of the
// list. The result is relative to the offset and is -1 when nothing matches.
TEST(UtilObjectSearch, MatchesByReferenceCountedFromTheOffset) {
  const auto a = std::make_shared<sys::Object>();
  const auto b = std::make_shared<sys::Object>();
  // The object a stands at both ends, so a search from 1 has to pass over b and the null and finds
  // it at index 3, which is 3 - 1 = 2 from the offset.
  const sys::Array<sys::ObjectPtr> list{a, b, nullptr, a};
  EXPECT_EQ(Util::Search(list, a, 0, -1), 0);
  EXPECT_EQ(Util::Search(list, a, 1, -1), 2) << "the later a, counted from the offset";
  // A length of 1 covers index 0 alone, and b is at index 1; a length of 2 just reaches it.
  EXPECT_EQ(Util::Search(list, b, 0, 1), -1) << "outside the length";
  EXPECT_EQ(Util::Search(list, b, 0, 2), 1);
  EXPECT_EQ(Util::Search(list, sys::ObjectPtr(), 0, -1), 2) << "null matches null";
  EXPECT_EQ(Util::Search(list, std::make_shared<sys::Object>(), 0, -1), -1) << "another object is no match";
  EXPECT_EQ(Util::Search(list, a, 0, 0), -1);
  EXPECT_EQ(Util::Search(sys::Array<sys::ObjectPtr>(), a, 0, -1), -1);
}

// Both frames of the one bank have different sizes and offsets, one of them negative, so a mix-up
// of frames, or of a piece's place on the sheet with its place on the screen, shows in the
// numbers.
class UtilDrawing : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    // The sheet's colours encode their own coordinates, which is how SourceAt can tell whether a
    // screen pixel came from it.
    pack->img[0] = CoordSheet(40, 40);
    // Frame 0: a 4 x 5 piece cut at (2, 3), placed 1 right and 2 down;
    // frame 1: a 6 x 2 piece at (-3, -1).
    SetBank(0, PieceBank(2, {{Piece(0, 0, 1, 2, 2, 3, 4, 5)}, {Piece(1, 0, -3, -1, 0, 0, 6, 2)}}));
  }
  orvel::Seb& Bank() { return *pack->seb[0]; }
};

// The rectangle is {x, y, width, height} relative to the drawing point. Frame 0 gives {1, 2, 4,
// 5}: the placement (1, 2) counts, not the cut at (2, 3). A frame of -1 stands for the bank's
// current frame.
TEST_F(UtilDrawing, BoundingRectOfAFrameOrOfTheCurrentOne) {
  EXPECT_EQ(Util::GetBoundingRect(Bank(), 0), (std::array<int32_t, 4>{1, 2, 4, 5}));
  EXPECT_EQ(Util::GetBoundingRect(Bank(), 1), (std::array<int32_t, 4>{-3, -1, 6, 2}));
  Bank().SetCurFrame(1);
  EXPECT_EQ(Util::GetBoundingRect(Bank(), -1), (std::array<int32_t, 4>{-3, -1, 6, 2}));
}

TEST_F(UtilDrawing, ASilhouetteTintsTheWholeFrameAndPutsTheBlendModeBack) {
  Util::DrawSilhouette(g, 20, 20, Bank(), 0, static_cast<int32_t>(0xFFFF0000u));
  // Lit bounds are left, top, right and bottom, the last two exclusive: 20 + 1 and 20 + 2, then 21
  // + 4 and 22 + 5.
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{21, 22, 25, 27}));
  const engine::Color32 p = At(22, 24);
  EXPECT_EQ((std::array<int32_t, 3>{p.r, p.g, p.b}), (std::array<int32_t, 3>{255, 0, 0}));
  EXPECT_FALSE(SourceAt(22, 24)) << "no sheet colour shows through";
  EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_NONE);
  // A blend mode of the caller's comes back as it was.
  g.SetBlendMode(Graphics::BLEND_COLOR, static_cast<int32_t>(0x8000FF00u));
  // The colour is read back from the context rather than compared with the literal, so the check
  // does not depend on how the context stores it.
  const int32_t callers = g.GetBlendColor();
  Util::DrawSilhouette(g, 20, 20, Bank(), 1, static_cast<int32_t>(0xFFFF0000u));
  EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_COLOR);
  EXPECT_EQ(g.GetBlendColor(), callers);
  g.SetBlendMode(Graphics::BLEND_NONE, 0);
}

class ShadowTextTest : public UtilDrawing {
 protected:
  // The lit bounds of str drawn plainly in white at (x, y).
  std::array<int32_t, 4> Plain(int32_t x, int32_t y, int32_t anchor = 17) {
    // Without this, pixels from an earlier draw would widen the measured bounds.
    ClearScreen();
    g.SetColor(Graphics::WHITE);
    g.DrawString(u"AB", static_cast<float>(x), static_cast<float>(y), anchor);
    return testsupport::ScreenLitBounds();
  }
  // Checks one shadowed draw at (20, 20) against the plain text.
  // plainX: where the plain text stands for the same anchor (a fitted text
  // anchors within its width).
  void Check(const char* what, const std::function<void()>& draw, int32_t anchor = 17, int32_t plainX = 20) {
    // First measures the plain text, then clears the screen and runs the shadowed draw. The
    // default anchor of 17 has to match the one the helpers use when the caller passes none.
    SCOPED_TRACE(what);
    const auto plain = Plain(plainX, 20, anchor);
    // An empty text would leave nothing to compare, so the check stops here.
    ASSERT_LT(plain[0], plain[2]) << "the text draws";
    ClearScreen();
    g.SetColor(Graphics::WHITE);
    draw();
    const auto shadowed = testsupport::ScreenLitBounds();
    // The front covers the plain text's place and the shadow is shifted by (1, 1), so only the
    // right and bottom edges move, by one pixel each.
    EXPECT_EQ(shadowed, (std::array<int32_t, 4>{plain[0], plain[1], plain[2] + 1, plain[3] + 1}));
    bool red = false, white = false;
    for (int32_t y = shadowed[1]; y < shadowed[3]; ++y) {
      for (int32_t x = shadowed[0]; x < shadowed[2]; ++x) {
        const engine::Color32 p = At(x, y);
        // Only pure red and pure white count; a pixel blended from both proves neither layer.
        red |= p.r == 255 && p.g == 0 && p.b == 0;
        white |= p.r == 255 && p.g == 255 && p.b == 255;
      }
    }
    EXPECT_TRUE(red) << "the shadow in the given colour";
    EXPECT_TRUE(white) << "the front in the context's colour";
    // The shadow needs a colour of its own, so the helper has to put the caller's back.
    EXPECT_EQ(g.GetColor(), Graphics::WHITE);
  }
};

TEST_F(ShadowTextTest, TheShadowLiesOnePixelDownAndRightUnderTheFront) {
  const String text(u"AB");
  Check("string", [&] { Util::DrawStringShadow(g, text, 20, 20, Graphics::RED); });
  Check("fitted text", [&] { Util::DrawTextShadow(g, text, 20, 20, 100, Graphics::RED); });
}

TEST_F(ShadowTextTest, TheCallersAnchorPlacesBothTexts) {
  const String text(u"AB");
  const int32_t rightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
  Check("string", [&] { Util::DrawStringShadow(g, text, 20, 20, Graphics::RED, rightTop); }, rightTop);
  // A fitted text is anchored within its box, which starts at 20 and is 100 wide. Anchored right
  // it ends at 120, so the plain text to compare with is drawn at 120.
  Check("fitted text", [&] { Util::DrawTextShadow(g, text, 20, 20, 100, Graphics::RED, rightTop); }, rightTop, 120);
}

TEST_F(ShadowTextTest, PictographsComeBackAsTheyWere) {
  // Both settings are tried, since a helper that simply switched pictographs on or off at its end
  // would pass with one of them.
  for (const bool visible : {true, false}) {
    orvel::TextLayout::SetPictographVisible(visible);
    Util::DrawStringShadow(g, String(u"AB"), 20, 20, Graphics::RED);
    EXPECT_EQ(orvel::TextLayout::IsPictographVisible(), visible);
    Util::DrawTextShadow(g, String(u"AB"), 20, 20, 100, Graphics::RED, 17);
    EXPECT_EQ(orvel::TextLayout::IsPictographVisible(), visible);
  }
  // The setting is static and the loop ends with it off, which would carry over into later tests.
  orvel::TextLayout::SetPictographVisible(true);
}

}  // namespace
}  // namespace gametest

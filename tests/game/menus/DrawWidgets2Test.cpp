// The later links' shared widgets drawn over the menu bench: the sprite
// button's size, font and lit look, a data pack's icon (its anchored place,
// under a caller's scale, and nothing for another pack), the table grid's
// shared borders, the comment bar's caps and middle, the check and text
// boxes, the caption boxes' results, the got-item window's dimming, title
// and revealed text, and the container shine's particles.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/sys/Random.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "tests/game/menus/DrawSeenKit.h"
#include "tests/game/menus/DrawSkillKit.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"
#include "tools/democontent/BankWriter.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::IntArray;
using game::MyFormBase;
using game::SubForm;
using orvel::Graphics;
using orvel::String;

// Packs one byte per channel as 0xRRGGBB and leaves the top byte zero. The channels are not
// masked, so arguments must stay within 0 to 255. A colour that carries a top byte has to be cut
// with 0xFFFFFF before it is compared with one of these.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }
using drawseen::FrameRgb;
using drawseen::Seen;

// Takes a recorded call's first four arguments as integers, dropping any fraction, so that a
// rectangle compares exactly in one step. Where half a pixel matters, as in the button label's y,
// the tests read args directly instead.
std::array<int32_t, 4> Args(const Seen::Call& c) {
  return {static_cast<int32_t>(c.args[0]), static_cast<int32_t>(c.args[1]), static_cast<int32_t>(c.args[2]),
          static_cast<int32_t>(c.args[3])};
}

// The bench with the process-wide render device and material manager reset on both sides of every
// test, so that no screen content or material passes from one test to the next.
class Widgets2 : public drawskillkit::FontPackBench {
 protected:
  void SetUp() override {
    // A fresh software screen that the primitives reach directly.
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    Graphics::InitGUIGroup();
    FontPackBench::SetUp();
  }
  // Undoes SetUp from the inside out: the bench first, then the graphics object, and only then the
  // material manager and the device beneath them.
  void TearDown() override {
    FontPackBench::TearDown();
    g.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    engine::RenderDevice::ResetForTest();
  }
  // Reads one pixel back from the screen in the packing of Rgb, so that it can be compared with a
  // bank frame's colour. This checks where a sprite really landed, while Seen records the calls
  // that were made.
  static int32_t PixelRgb(int32_t x, int32_t y) {
    const auto p = testsupport::ScreenAt(x, y);
    return Rgb(p.r, p.g, p.b);
  }
  // An item whose icon is frame `icon` of the common icon bank.
  std::shared_ptr<game::Item> IconItem(int32_t icon) {
    auto data = std::make_shared<game::ItemData>();
    data->icon_ = icon;
    return std::make_shared<game::Item>(data);
  }
};

// --- the sprite button ---

TEST_F(Widgets2, ButtonScalesItsSpriteAndFontAndGreysTheDisabledFrame) {
  // Three frames of 40 x 20, each recognisable by its FrameRgb colour. The same bank is both
  // registered with the common resources and passed to the button call.
  const auto seb = FontBank(3, 40, 20);
  PutBank(App().resCom_, 100, seb);
  struct Case {
    const char* what;
    // The scale is a percentage: 50 turns the 40 x 20 frame into 20 x 10 and the font of 20 into
    // 10.
    int32_t frame, scale;
    int32_t font, textRgb;
    std::array<int32_t, 4> rect;
  } cases[] = {
      {"full size", 1, 100, 20, Rgb(0, 0, 0), {100, 50, 40, 20}},
      {"half size", 1, 50, 10, Rgb(0, 0, 0), {100, 50, 20, 10}},
      {"the disabled frame", 0, 100, 20, Rgb(128, 128, 128), {100, 50, 40, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for the outside probe below. The full-size case paints up to (139, 69), and the
    // half-size case then expects (121, 61) to be free of the same frame's colour.
    ClearScreen();
    Seen seen;
    const auto& r = SubForm::DrawButton(g, String(u"OK"), 100, 50, seb, c.frame, c.scale, 0,
                                        Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    EXPECT_EQ(r, c.rect);
    // The rectangle is available in two ways, as the return value and in the static result, and
    // both must agree.
    EXPECT_EQ(SubForm::DrawButton_Result, c.rect);
    const auto label = seen.Texts("OK");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].font, c.font);
    EXPECT_EQ(label[0].rgb, c.textRgb);
    EXPECT_FLOAT_EQ(label[0].args[0], 100 + c.rect[2] / 2.0f);
    // The label is anchored on the button's centre but half a pixel higher: 50 + 20 / 2 - 0.5 =
    // 59.5 at full size and 54.5 at half size.
    EXPECT_FLOAT_EQ(label[0].args[1], 50 + c.rect[3] / 2.0f - 0.5f);
    EXPECT_EQ(static_cast<int32_t>(label[0].args[2]), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    // The sprite covers the scaled rectangle on screen, not beyond it.
    EXPECT_EQ(PixelRgb(101, 51), FrameRgb(c.frame));
    EXPECT_EQ(PixelRgb(100 + c.rect[2] - 1, 50 + c.rect[3] - 1), FrameRgb(c.frame));
    EXPECT_NE(PixelRgb(100 + c.rect[2] + 1, 50 + c.rect[3] + 1), FrameRgb(c.frame));
  }
}

TEST_F(Widgets2, ButtonPlacedByAnchorAndLitByFocusDrawsItsSpriteTwiceAndRestoresTheModes) {
  const auto seb = FontBank(3, 40, 20);
  PutBank(App().resCom_, 100, seb);
  // Zero is the unlit button and one the lit button; the rectangle, the stack depths and the final
  // operator must be the same for both.
  for (const int32_t focus : {0, 1}) {
    SCOPED_TRACE(focus);
    const Depths before = DepthsOf(g);
    Seen seen;
    SubForm::DrawButton(g, String(u"Go"), 120, 100, seb, 2, 100, focus,
                        Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    // The anchor point is the button's centre, so the corner is 120 - 40 / 2 = 100 and 100 - 20 /
    // 2 = 90. The result holds the resolved corner, not the point passed in.
    EXPECT_EQ(SubForm::DrawButton_Result, (std::array<int32_t, 4>{100, 90, 40, 20}));
    // The bank's frames are recorded as fills in their own colour, so counting fills of frame 2's
    // colour counts the sprite draws.
    const auto sprites = seen.Named("FillRect", FrameRgb(2));
    ASSERT_EQ(sprites.size(), focus == 1 ? 2u : 1u);
    if (focus == 1) {
      EXPECT_EQ(sprites[1].op, Graphics::OP_ADD) << "the light is added over the sprite";
    }
    EXPECT_EQ(DepthsOf(g), before);
    // The lit draw switches the operator to OP_ADD. If it stayed set, whatever is drawn after the
    // button would be added to the screen instead of replacing it.
    EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL);
  }
}

// --- a data pack's icon ---

TEST_F(Widgets2, IconOfAnotherPackTypeDrawsNothingAndLeavesTheMatrixStack) {
  // Two packs that hold no Item: one made from a bare type number, the other from an ItemData,
  // which is an item's description and not the item itself.
  const std::vector<std::shared_ptr<DataPack>> packs{std::make_shared<DataPack>(7),
                                                     std::make_shared<DataPack>(std::make_shared<game::ItemData>())};
  for (const bool outerScale : {false, true}) {
    for (const auto& pack : packs) {
      SCOPED_TRACE(std::to_string(pack->type_) + (outerScale ? " under a scale" : ""));
      // The outer scale is pushed before the depths are noted, so the baseline includes it and
      // only what DrawIcon itself leaves behind can make a difference.
      if (outerScale) g.PushMatrix(orvel::Matrix::Scale(2, 2, 0, 0));
      const Depths before = DepthsOf(g);
      const int32_t matrixIndex = g.GetLocalMatrixIndex();
      Seen seen;
      SubForm::DrawIcon(g, *pack, 60, 60, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, true, true);
      EXPECT_TRUE(seen.calls.empty());
      EXPECT_EQ(DepthsOf(g), before);
      // The matrix index is compared as well as the depths, since an early return after a push
      // would leave the caller drawing under the wrong transform.
      EXPECT_EQ(g.GetLocalMatrixIndex(), matrixIndex);
      if (outerScale) g.PopMatrix();
    }
  }
}

TEST_F(Widgets2, ItemIconIsFourteenSquareAboutItsAnchorAndScaledAboutTheAnchoredPoint) {
  PutBank(App().resCom_, AppData::RESCOM_ICON, FontBank(10, 14, 14));
  const DataPack item(IconItem(4));
  const int32_t centre = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

  ClearScreen();
  SubForm::DrawIcon(g, item, 60, 60, centre, false, false);
  // A 14-pixel icon centred on 60 covers 53 to 66 inclusive, so the four probes sit on the first
  // and last covered pixels and on their neighbours just outside.
  EXPECT_EQ(PixelRgb(53, 53), FrameRgb(4)) << "top-left 60 - 7";
  EXPECT_EQ(PixelRgb(66, 66), FrameRgb(4));
  EXPECT_NE(PixelRgb(52, 52), FrameRgb(4));
  EXPECT_NE(PixelRgb(67, 67), FrameRgb(4));

  // Under the caller's double scale the icon grows about (60, 60): 46 to 74.
  ClearScreen();
  const int32_t matrixIndex = g.GetLocalMatrixIndex();
  // This scale has its pivot at (0, 0), so applied plainly it would move the icon's corner from 53
  // to 106. The probes near 46 and 74 show that the icon grows around its anchored point instead.
  g.PushMatrix(orvel::Matrix::Scale(2, 2, 0, 0));
  SubForm::DrawIcon(g, item, 60, 60, centre, false, false);
  g.PopMatrix();
  EXPECT_EQ(g.GetLocalMatrixIndex(), matrixIndex);
  // The probes lie one pixel to either side of the edges at 46 and 74; the edge pixels themselves
  // are not checked.
  EXPECT_EQ(PixelRgb(47, 47), FrameRgb(4));
  EXPECT_EQ(PixelRgb(73, 73), FrameRgb(4));
  EXPECT_NE(PixelRgb(75, 75), FrameRgb(4));
  EXPECT_NE(PixelRgb(45, 45), FrameRgb(4));
}

// --- the table, the comment bar, the boxes ---

TEST_F(Widgets2, TableCellsShareTheirBordersAndOnlyColouredColumnsAreFilled) {
  Seen seen;
  // Two rows and three columns from (10, 5). The first array gives the column widths, the second
  // the fill colours, where -1 means that the column is left unfilled.
  SubForm::DrawTable(g, 10, 5, 2, 3, IntArray{30, 20, 25}, IntArray{Rgb(1, 2, 3), -1, Rgb(4, 5, 6)});
  const auto outlines = seen.Named("DrawRect", Rgb(250, 220, 140));
  // DrawRect covers width + 1: a cell of 30 is outlined as 29 x 17.
  const std::vector<std::array<int32_t, 4>> wantOutlines{{10, 5, 29, 17}, {39, 5, 19, 17}, {58, 5, 24, 17},
                                                         {10, 22, 29, 17}, {39, 22, 19, 17}, {58, 22, 24, 17}};
  ASSERT_EQ(outlines.size(), wantOutlines.size());
  for (size_t i = 0; i < outlines.size(); ++i) EXPECT_EQ(Args(outlines[i]), wantOutlines[i]) << i;
  const auto first = seen.Named("FillRect", Rgb(1, 2, 3));
  const auto third = seen.Named("FillRect", Rgb(4, 5, 6));
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(third.size(), 2u);
  // A fill lies strictly inside its outline: one pixel in from (10, 5), and 28 x 16, which ends
  // just before the shared borders at 39 and 22.
  EXPECT_EQ(Args(first[0]), (std::array<int32_t, 4>{11, 6, 28, 16}));
  EXPECT_EQ(Args(third[1]), (std::array<int32_t, 4>{59, 23, 23, 16}));
  EXPECT_EQ(seen.Named("FillRect").size(), 4u) << "the middle column has no fill";
}

TEST_F(Widgets2, CommentBarTilesItsMiddleOnlyWhenWiderThanItsCaps) {
  // Frames 0 to 2 are 12 x 8 pieces of one sheet, frame f lowered by f so
  // that each draw tells its frame.
  App().resCom_ = MakeSet(230, 1);
  // The three pieces lie side by side on the sheet, at x 0, 12 and 24.
  App().resCom_->img[0] = CoordSheet(64, 64);
  std::vector<democontent::bank::Rec> recs;
  for (int16_t f = 0; f < 3; ++f) recs.push_back(Piece(f, 0, 0, f, static_cast<int16_t>(12 * f), 0, 12, 8));
  PutBank(App().resCom_, 212, PieceBank(3, {recs}));
  struct Case {
    int32_t width;
    int32_t rightCap;
    // The right cap starts at 10 + width - 12 and the middle fills the gap from 22 up to it. Width
    // 60 leaves 58 - 22 = 36, three whole tiles; width 30 leaves 6, one tile cut to 6. At 24 the
    // caps touch, and at 20 they overlap by 4 pixels with no middle at all.
    std::vector<std::array<int32_t, 2>> middles;  // {x, width}
  } cases[] = {{60, 10 + 48, {{22, 12}, {34, 12}, {46, 12}}},
               {30, 10 + 18, {{22, 6}}},
               {24, 10 + 12, {}},
               {20, 10 + 8, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Seen seen;
    SubForm::DrawCommentBar(g, 10, 40, c.width);
    std::vector<std::array<int32_t, 4>> byFrame[3];
    for (const auto& call : seen.Named("DrawImage")) {
      // The bar is drawn at y 40, so what remains of the y is the amount the piece was lowered,
      // which is its frame number.
      const int32_t f = static_cast<int32_t>(call.args[1]) - 40;
      // The check has to come before the value is used, because byFrame has just three entries.
      ASSERT_TRUE(f >= 0 && f < 3) << call.args[1];
      byFrame[f].push_back(Args(call));
    }
    ASSERT_EQ(byFrame[0].size(), 1u);
    ASSERT_EQ(byFrame[2].size(), 1u);
    EXPECT_EQ(byFrame[0][0][0], 10);
    EXPECT_EQ(byFrame[2][0][0], c.rightCap);
    ASSERT_EQ(byFrame[1].size(), c.middles.size());
    for (size_t i = 0; i < c.middles.size(); ++i) {
      EXPECT_EQ(byFrame[1][i][0], c.middles[i][0]);
      EXPECT_EQ(byFrame[1][i][2], c.middles[i][1]) << "the last tile cut";
    }
  }
}

TEST_F(Widgets2, CheckAndTextBoxesShowTheirTickCursorAndSelectedColours) {
  // The tick is 9 x 9 and the cursor 5 x 5, so the size alone tells the two apart in the recorded
  // frames.
  PutBank(App().resCom_, SubForm::RESCOM_CHECK, FontBank(1, 9, 9));
  PutBank(App().resCom_, 2, FontBank(1, 5, 5));
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    Seen seen;
    // One flag drives both the ticked and the selected state, so the two are tested together,
    // never one without the other.
    SubForm::DrawCheckBox(g, 30, 20, String(u"音"), on, on);
    ASSERT_EQ(seen.Named("DrawRect", Rgb(0, 0, 0)).size(), 1u);
    // An outline of 11 covers 12 pixels, 30 to 41, and the 10 x 10 fill from 31 takes up exactly
    // the inside. The caption then starts 14 pixels right of the box's x, at 44.
    EXPECT_EQ(Args(seen.Named("DrawRect", Rgb(0, 0, 0))[0]), (std::array<int32_t, 4>{30, 20, 11, 11}));
    EXPECT_EQ(Args(seen.Named("FillRect", Rgb(250, 250, 250)).at(0)), (std::array<int32_t, 4>{31, 21, 10, 10}));
    ASSERT_EQ(seen.Texts("音").size(), 1u);
    EXPECT_EQ(seen.Texts("音")[0].rgb, Rgb(30, 30, 30));
    EXPECT_EQ(seen.Texts("音")[0].args[0], 44.0f);
    ASSERT_EQ(seen.Frames(0, 9, 9).size(), on ? 1u : 0u);
    ASSERT_EQ(seen.Frames(0, 5, 5).size(), on ? 1u : 0u);
    if (on) {
      EXPECT_EQ(Args(seen.Frames(0, 9, 9)[0]), (std::array<int32_t, 4>{31, 20, 9, 9})) << "the tick";
      EXPECT_EQ(Args(seen.Frames(0, 5, 5)[0]), (std::array<int32_t, 4>{18, 26, 5, 5})) << "the cursor hand";
    }

    Seen box;
    SubForm::DrawTextBox(g, 50, 80, 40, String(u"名前"), on);
    // The outline runs around the given rectangle, not within it: it covers 49 to 90 across, while
    // the fill keeps the full 40 pixels from 50 to 89.
    EXPECT_EQ(Args(box.Named("DrawRect", Rgb(0, 0, 0)).at(0)), (std::array<int32_t, 4>{49, 79, 41, 13}));
    // The recorded colour has no top byte, so the theme colour is cut to its lower 24 bits before
    // the search. Without that, the selected fill would not be found.
    const int32_t bg = on ? (AppData::COLOR_SELECT_BG & 0xFFFFFF) : Rgb(250, 250, 250);
    ASSERT_EQ(box.Named("FillRect", bg).size(), 1u);
    EXPECT_EQ(Args(box.Named("FillRect", bg)[0]), (std::array<int32_t, 4>{50, 80, 40, 12}));
    const auto text = box.Texts("名前");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].rgb, on ? (AppData::COLOR_SELECT_TEXT & 0xFFFFFF) : Rgb(30, 30, 30));
    // The text is centred on the box: 50 + 40 / 2 = 70.
    EXPECT_EQ(text[0].args[0], 70.0f);
    EXPECT_EQ(static_cast<int32_t>(text[0].args[2]), Graphics::ANCHOR_CENTER);
    EXPECT_EQ(box.Frames(0, 5, 5).size(), on ? 1u : 0u);
  }
}

TEST_F(Widgets2, CaptionBoxesKeepTheirRectangleInTheirResults) {
  Seen seen;
  const auto four = SubForm::FillCaption4(g, 10, 20, 50, 30, Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3), Rgb(4, 4, 4));
  EXPECT_EQ(four, (std::array<int32_t, 4>{10, 20, 50, 30}));
  EXPECT_EQ(SubForm::FillCaption4_result, four);
  // Each ring lies one pixel further in and is two pixels smaller each way. An outline of 49 x 29
  // covers the full 50 x 30, and after three rings the fill has 50 - 6 = 44 by 30 - 6 = 24 left.
  EXPECT_EQ(Args(seen.Named("DrawRect", Rgb(1, 1, 1)).at(0)), (std::array<int32_t, 4>{10, 20, 49, 29}));
  EXPECT_EQ(Args(seen.Named("DrawRect", Rgb(2, 2, 2)).at(0)), (std::array<int32_t, 4>{11, 21, 47, 27}));
  EXPECT_EQ(Args(seen.Named("DrawRect", Rgb(3, 3, 3)).at(0)), (std::array<int32_t, 4>{12, 22, 45, 25}));
  EXPECT_EQ(Args(seen.Named("FillRect", Rgb(4, 4, 4)).at(0)), (std::array<int32_t, 4>{13, 23, 44, 24}));
  // Different numbers from the four-colour box, so that a result shared between the two widgets
  // would show up in the last check.
  SubForm::FillCaption(g, 5, 6, 7, 8, Rgb(9, 9, 9));
  EXPECT_EQ(SubForm::FillCaption_result, (std::array<int32_t, 4>{5, 6, 7, 8}));
  EXPECT_EQ(SubForm::FillCaption4_result, four) << "each widget keeps its own result";
}

// --- the got-item window ---

TEST_F(Widgets2, GetWindowRevealsItsTextDownToFrameAndDimsOnlyAtHighQuality) {
  PutBank(App().resCom_, 215, FontBank(1, 7, 7));
  auto form = Open(SubForm::TYPE_DIALOG);
  // The same layout numbers as the window uses itself; the comparison with its return value below
  // confirms that, and the positions checked afterwards depend on it.
  const auto w = MyFormBase::GetWindowLayout(214, 118, 6, 4, 7);
  const int32_t boxLeft = w[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t boxTop = w[MyFormBase::WNDRET_BOX_TOP];
  // The revealed text starts 41 pixels below the top of the inner box, and its clip keeps this top
  // on every frame.
  const int32_t top = boxTop + 41;
  const int32_t viewW = game::GameView::GetInstance().GetGameWidth();
  const int32_t viewH = game::GameView::GetInstance().GetGameHeight();
  struct Case {
    int32_t frame, quality;
    float clipHeight;
    bool dimmed;
  } cases[] = {{0, 1, 0, true}, {10, 0, 10, false}, {5000, 2, static_cast<float>(viewH - top), false}};
  const String title(u"称号");
  const String text(u"本文");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    form->frame_ = c.frame;
    App().save_->ints[AppData::SAVEI_QUALITY] = c.quality;
    Seen seen;
    const auto got = form->DrawGetWindow(g, String(u"入手"), &title, &text, false);
    EXPECT_EQ(got, w);
    const auto shown = seen.Texts("本文");
    // The text is submitted even at frame 0, where the clip height is 0, so the reveal is done by
    // clipping and not by leaving out the call.
    ASSERT_FALSE(shown.empty());
    for (const auto& t : shown) {
      // The clip is compared as y and height, at indices 1 and 3.
      EXPECT_EQ(t.clip[1], static_cast<float>(top));
      EXPECT_EQ(t.clip[3], c.clipHeight);
    }
    const auto plate = seen.Texts("称号");
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].rgb, Rgb(0, 128, 255));
    EXPECT_EQ(plate[0].args[0], static_cast<float>(boxLeft + 120));
    EXPECT_EQ(plate[0].args[1], static_cast<float>(boxTop + 19));
    EXPECT_EQ(Args(seen.Frames(0, 7, 7).at(0))[0], boxLeft + 94) << "the title's plate";
    size_t dims = 0;
    for (const auto& f : seen.Named("FillRect", 0)) {
      // Colour alone would not single out the dimming, so the fill must also use the add operator
      // and span the whole view.
      if (f.op == Graphics::OP_ADD && Args(f) == (std::array<int32_t, 4>{0, 0, viewW, viewH})) ++dims;
    }
    EXPECT_EQ(dims, c.dimmed ? 1u : 0u);
    EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL);
  }
}

TEST_F(Widgets2, GetWindowWithoutTitleOrTextDrawsNeitherAndItsPushMarkerSitsInTheCorner) {
  PutBank(App().resCom_, 215, FontBank(1, 7, 7));
  // The push marker gets a size of its own, 3 x 3, so that it cannot be mistaken for the 7 x 7
  // title plate.
  PutBank(App().resCom_, SubForm::RESCOM_PUSH, FontBank(1, 3, 3));
  auto form = Open(SubForm::TYPE_DIALOG);
  form->frame_ = 100;
  const auto w = MyFormBase::GetWindowLayout(214, 118, 6, 4, 7);
  Seen seen;
  form->DrawGetWindow(g, String(u"入手"), nullptr, nullptr, true);
  EXPECT_TRUE(seen.Frames(0, 7, 7).empty()) << "no title plate";
  ASSERT_EQ(seen.Frames(0, 3, 3).size(), 1u);
  const auto marker = seen.Frames(0, 3, 3)[0];
  // The marker's corner is measured from the window's outer right and bottom edges, 17 and 14
  // pixels in, not from the inner box.
  EXPECT_EQ(Args(marker), (std::array<int32_t, 4>{w[MyFormBase::WNDRET_RIGHT] - 17, w[MyFormBase::WNDRET_BOTTOM] - 14,
                                                  3, 3}));
  EXPECT_TRUE(seen.Texts("本文").empty());
}

// The figure beside the got item comes from the friend service's pack,
// which the boot hands over: without it the window stands without the
// figure, with it frame 0 of its bank 5 stands in the box's corner.
TEST_F(Widgets2, GetWindowShowsTheFriendPacksFigureOnceTheBootHasGivenThePack) {
  auto form = Open(SubForm::TYPE_DIALOG);
  const auto w = MyFormBase::GetWindowLayout(214, 118, 6, 4, 7);
  const auto friends = FontBankSet(8, 2, 6, 6);
  // No other bank set up in this test has frames of 11 x 13, so a frame of that size can only be
  // the figure.
  PutBank(friends, 5, FontBank(2, 11, 13));
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "with the pack" : "without the pack");
    SubForm::OnlineScreens screens;
    // The pack is supplied through a callback that keeps its own copy of the handle. In the first
    // round the callback stays empty, which the window must accept.
    if (given) screens.friendPictures = [friends] { return friends; };
    SubForm::SetOnlineScreens(screens);
    Seen seen;
    form->DrawGetWindow(g, String(u"入手"), nullptr, nullptr, false);
    const auto figure = seen.Frames(0, 11, 13);
    if (!given) {
      EXPECT_TRUE(figure.empty());
      continue;
    }
    ASSERT_EQ(figure.size(), 1u);
    EXPECT_EQ(Args(figure[0]), (std::array<int32_t, 4>{w[MyFormBase::WNDRET_BOX_LEFT] + 4,
                                                       w[MyFormBase::WNDRET_BOX_TOP] + 6, 11, 13}));
    EXPECT_TRUE(seen.Frames(1, 11, 13).empty()) << "the figure's first frame alone";
  }
  // The screens are shared by all forms and outlive this one, so an empty set is put back for the
  // tests that follow.
  SubForm::SetOnlineScreens({});
}

// --- the container shine ---

class Shine : public Widgets2 {
 protected:
  void SetUp() override {
    Widgets2::SetUp();
    // The container's two lid halves, 30 x 40 each, side by side.
    using democontent::bank::NamedRect;
    App().resLottery_ = MakeSet(3, 0);
    PutBank(App().resLottery_, 2, PieceBank(1, {{NamedRect(0, 0, 0, 30, 40, 0)}, {NamedRect(0, 30, 0, 30, 40, 1)}}));
    // A fixed seed makes the particles the same on every run, so the counts and positions checked
    // below are repeatable.
    SubForm::ShineRandom() = sys::Random(7);
  }
};

TEST_F(Shine, LidsTooLowOrTooNarrowForARangeDrawFromTheirTopEdge) {
  // Halves 2 wide and 10 high: the height's range (10 - 15) and the outer
  // part's width (2 - 2 / 3 = 2, then 0 for a width of 1) hold no number,
  // which counts as a range of one, the edge.
  using democontent::bank::NamedRect;
  PutBank(App().resLottery_, 2, PieceBank(1, {{NamedRect(0, 0, 0, 1, 10, 0)}, {NamedRect(0, 1, 0, 1, 10, 1)}}));
  auto form = Open(SubForm::TYPE_DIALOG);
  form->ary2_.clear();
  // Two chances in ten per call over 500 calls give about 100 particles, so the loop below has
  // something to check.
  for (int32_t i = 0; i < 500; ++i) form->AddShineContainerEffect(100, 50, 0, 100);
  ASSERT_FALSE(form->ary2_.empty()) << "no particle in 500 calls";
  for (const auto& p : form->ary2_) {
    const auto& o = p->opt_;
    // Here o[3] is the particle's y. With no height to choose from, it is always 50 + 5 = 55, the
    // same lowest value that the 40-high lids give.
    EXPECT_EQ(o[3], 50 + 0 + 0 + 5) << "a particle below the lid's top edge";
  }
}

TEST_F(Shine, ParticlesAreRareAtMostTwoACallAndStayOnTheirLidHalf) {
  auto form = Open(SubForm::TYPE_DIALOG);
  form->ary2_.clear();
  int32_t calls = 2000, most = 0;
  for (int32_t i = 0; i < calls; ++i) {
    const size_t before = form->ary2_.size();
    form->AddShineContainerEffect(100, 50, 0, 100);
    // The growth is measured call by call, because the total alone could not show that one call
    // added too many.
    most = std::max(most, static_cast<int32_t>(form->ary2_.size() - before));
  }
  EXPECT_LE(most, 2);
  const auto n = static_cast<int32_t>(form->ary2_.size());
  // One in ten per layer: about 400 of the 4000 chances.
  EXPECT_GT(n, 300);
  EXPECT_LT(n, 500);
  for (const auto& p : form->ary2_) {
    const auto& o = p->opt_;
    ASSERT_EQ(o.size(), 7u);
    EXPECT_EQ(o[0], 2);
    EXPECT_EQ(o[1], 0);
    // The three values are joined by OR, which gives zero only if each of them is zero.
    EXPECT_EQ(o[4] | o[5] | o[6], 0);
    // The inner top is 0, so every particle keeps off the inner third:
    // the left half's x 110 to 129, the right half's 130 to 149.
    EXPECT_GE(o[2], 110);
    EXPECT_LT(o[2], 150);
    EXPECT_GE(o[3], 55);
    // The height range is the lid's 40 less 15, so 25 values from 50 + 5: y runs from 55 to 79.
    EXPECT_LT(o[3], 80);
  }
}

TEST_F(Shine, TheClosedLidsLeftHalfStartsItsWidthToTheLeftAndTheSharedGeneratorIsUntouched) {
  auto form = Open(SubForm::TYPE_DIALOG);
  game::Util::Randomize(99);
  const int32_t expected = game::Util::Random(1000);
  // Seeding again with the same number rewinds the shared generator to just before the value noted
  // above. Had the shine taken a number from it, the draw after the loop would continue from a
  // later place.
  game::Util::Randomize(99);
  form->ary2_.clear();
  // The last argument is 0 here and 100 in the tests above; it moves the left half's first x from
  // 110 to 80.
  for (int32_t i = 0; i < 500; ++i) form->AddShineContainerEffect(100, 50, 0, 0);
  EXPECT_EQ(game::Util::Random(1000), expected) << "the shine draws from its own generator";
  ASSERT_FALSE(form->ary2_.empty());
  bool left = false;
  for (const auto& p : form->ary2_) {
    const int32_t x = p->opt_[2];
    // Closed: the left half from 100 - 30 + 10, the right half from 100.
    EXPECT_TRUE((x >= 80 && x < 100) || (x >= 100 && x < 120)) << x;
    // The range check would also pass if every particle fell on the right half, so this notes that
    // at least one landed left of 100.
    left = left || x < 100;
  }
  EXPECT_TRUE(left);
}

}  // namespace
}  // namespace gametest

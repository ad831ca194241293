// Command and select rows, scroll bars and gradients on the software
// screen. Rows measure with the fixed test face (6 pixels a character in a
// 12-pixel font); the finger and scroll pieces are cut from rows of a
// coordinate sheet, so the piece drawn at a pixel is read from its sheet row.

#include <gtest/gtest.h>

#include "engine/font/FontAsset.h"
#include "framework/forms/FormBase.h"
#include "framework/graphics/Font.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using game::IntTable;
using orvel::Graphics;
using Rect = std::array<int32_t, 4>;
using Rgb3 = std::array<int32_t, 3>;

// A form with no behaviour of its own: it exists to be pushed on the form stack, or deliberately
// left off it, and passed as the owner of a row.
class PlainForm final : public orvel::FormBase {
 public:
  PlainForm() : orvel::FormBase(1) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

// The first sheet rows hold the finger banks (rows 0 to 3), the scroll
// pieces (rows 10 to 15).
constexpr int16_t kFingerLRow = 0;
// Each finger bank has two frames, so the left one takes rows 0 and 1 and this one rows 2 and 3.
// The ranges must stay disjoint, because a sheet row is how a test tells which bank and frame was
// drawn.
constexpr int16_t kFingerRRow = 2;
// The bank made from here has 12 pieces: type 0 takes the first six, from row 10, and type 1 the
// next six, from row 16.
constexpr int16_t kScrollRow = 10;

class Rows : public SceneScreen {
 protected:
  // The base set-up runs first because the graphics and the piece pack used below come from it.
  // Form stack, font resources and font statics are shared between tests, so they are reset here
  // as well as in TearDown.
  void SetUp() override {
    SceneScreen::SetUp();
    app.SetScaleRatio(100);
    engine::FontAsset::ResetResources();
    // The fixed face is registered before the font is created below, so that text widths can be
    // worked out by hand: "ABCDE" is 5 x 6 = 30 pixels.
    engine::FontAsset::Register("Fonts/default", engine::FontAsset::FixedFactory());
    orvel::Font::ResetStatics();
    g.SetFont(std::make_shared<orvel::Font>());
    game::FormManager::ResetForTest();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    // The sheet must be tall enough for the highest row any bank cuts, which is scroll row 10 + 11
    // = 21.
    pack->img[0] = CoordSheet(60, 60);
    SetBank(AppData::RESCOM_FINGER_L, SheetBank(2, kFingerLRow, 2));
    SetBank(AppData::RESCOM_FINGER_R, SheetBank(2, kFingerRRow, 2));
    SetBank(AppData::RESCOM_SCROLL_UI, SheetBank(12, kScrollRow, 3));
    app_.resCom_ = pack;
    ClearScreen();
  }
  void TearDown() override {
    game::FormManager::ResetForTest();
    orvel::Font::ResetStatics();
    engine::FontAsset::ResetResources();
    SceneScreen::TearDown();
  }
  // Frame f is a w x 1 piece of sheet row firstRow + f.
  static std::shared_ptr<orvel::Seb> SheetBank(int16_t frames, int16_t firstRow, int16_t w) {
    std::vector<democontent::bank::Rec> recs;
    for (int16_t f = 0; f < frames; ++f) {
      recs.push_back(Piece(f, 0, 0, 0, 0, static_cast<int16_t>(firstRow + f), w, 1));
    }
    return PieceBank(frames, {recs});
  }
  // Pushes a new form and returns it, so the caller can pass its raw pointer as a row's owner. A
  // second call puts the first form below the new one.
  std::shared_ptr<PlainForm> OnTop() {
    auto form = std::make_shared<PlainForm>();
    game::FormManager::GetInstance().Push(form);
    return form;
  }
  // Alpha is dropped, so comparisons are on red, green and blue alone.
  static Rgb3 Pixel(int32_t x, int32_t y) {
    const engine::Color32 p = At(x, y);
    return {p.r, p.g, p.b};
  }
  // The first and last x of row y lit in colour c, or {-1, -1}.
  static std::array<int32_t, 2> Span(const Rgb3& c, int32_t y) {
    // Gaps do not end the span: pixels of another colour between the two ends are skipped. A
    // result of {46, 83} therefore fixes both edges but does not prove that everything between
    // them is lit.
    std::array<int32_t, 2> s{-1, -1};
    for (int32_t x = 0; x < 240; ++x) {
      if (Pixel(x, y) != c) continue;
      if (s[0] < 0) s[0] = x;
      s[1] = x;
    }
    return s;
  }
  // How many pixels of column x show sheet row `row`; the first such y.
  static std::array<int32_t, 2> Column(int32_t row, int32_t x) {
    // The count comes first and the top second, with {0, -1} when the row is not found. As in
    // Span, the matching pixels need not be adjacent.
    std::array<int32_t, 2> c{0, -1};
    for (int32_t y = 0; y < 240; ++y) {
      if (SheetRow(x, y) != row) continue;
      if (c[1] < 0) c[1] = y;
      ++c[0];
    }
    return c;
  }
  // The right and bottom edges are exclusive. Lit means any colour but black, so a background fill
  // counts just as text does.
  static bool AnyLit(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    for (int32_t y = top; y < bottom; ++y) {
      for (int32_t x = left; x < right; ++x) {
        if (Pixel(x, y) != Rgb3{0, 0, 0}) return true;
      }
    }
    return false;
  }

  static constexpr Rgb3 kCommandBg{6, 245, 230};
  static constexpr Rgb3 kSelectBg{0, 110, 218};
  AppData app_;
};

TEST_F(Rows, IsTopFormNamesOnlyTheFormOnTop) {
  // Asked while the stack is still empty, so that a null form is not mistaken for the missing top.
  EXPECT_FALSE(AppData::IsTopForm(nullptr));
  const auto below = OnTop();
  EXPECT_TRUE(AppData::IsTopForm(below.get()));
  const auto top = OnTop();
  EXPECT_TRUE(AppData::IsTopForm(top.get()));
  EXPECT_FALSE(AppData::IsTopForm(below.get()));
}

TEST_F(Rows, AnActiveCommandRowCoversItsTextWithTheMargin) {
  const auto form = OnTop();
  // White differs from the row's text colour, so the later GetColor check can tell that
  // DrawCommand changed it.
  g.SetColor(255, 255, 255);
  const Rect r = app_.DrawCommand(g, u"ABCDE", 50, 40, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, true, 4,
                                  true, form.get(), 3);
  // The text is 30 wide and 12 high. A margin of 4 on both sides gives x = 50 - 4 = 46 and width
  // 30 + 8 = 38; vertically the row adds one pixel above and one below, whatever the margin,
  // giving y = 39 and height 14.
  EXPECT_EQ(r, (Rect{46, 39, 38, 14}));
  EXPECT_EQ(Span(kCommandBg, 39), (std::array<int32_t, 2>{46, 83}));
  EXPECT_EQ(Span(kCommandBg, 52), (std::array<int32_t, 2>{46, 83}));
  EXPECT_EQ(Span(kCommandBg, 53)[0], -1);
  EXPECT_EQ(Span(kCommandBg, 38)[0], -1);
  EXPECT_EQ(g.GetColor(), AppData::COLOR_COMMAND_TEXT) << "the text colour stays set";
  // The finger at the row's right end, frame 3 of 2 taken as 1.
  EXPECT_EQ(SheetRow(50 + 30 + 4 + 7, 46), kFingerLRow + 1);

  // Anchors move the row about the point; the select row has its own
  // background and text colour.
  ClearScreen();
  g.SetColor(255, 255, 255);
  const Rect c = app_.DrawSelect(g, u"ABCD", 100, 100, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM, true, 2,
                                 false, form.get(), 0);
  // The 24-pixel text centred on 100 starts at 88, and the margin of 2 moves the row to 86 with
  // width 28. With its bottom at 100 the 12-pixel text starts at 88, and the row one line higher
  // at 87.
  EXPECT_EQ(c, (Rect{86, 87, 28, 14}));
  EXPECT_EQ(Span(kSelectBg, 87), (std::array<int32_t, 2>{86, 113}));
  EXPECT_EQ(g.GetColor(), AppData::COLOR_SELECT_TEXT);
  // Column 121 is where the finger would stand: the row ends at 86 + 28 = 114, plus the same
  // offset of 7 as above. Both frames are counted, so neither may appear.
  EXPECT_EQ(Column(kFingerLRow, 121)[0] + Column(kFingerLRow + 1, 121)[0], 0) << "no cursor, no finger";
}

// The background needs an active row and an owner on top. Under those conditions the given active
// colour replaces the current one, except that grey text stays grey while still getting its
// background. Otherwise the current colour is kept.
TEST_F(Rows, ActiveTextColourKeepsGreyAndFollowsTheTopForm) {
  const auto form = OnTop();
  const auto other = std::make_shared<PlainForm>();
  struct Case {
    int32_t colour;
    const orvel::FormBase* owner;
    bool active;
    int32_t want;
    bool background;
  } cases[] = {
      {AppData::COLOR_FONT_GRAY, form.get(), true, AppData::COLOR_FONT_GRAY, true},
      {static_cast<int32_t>(0xFF102030u), form.get(), true, static_cast<int32_t>(0xFF0A0B0Cu), true},
      {static_cast<int32_t>(0xFF102030u), form.get(), false, static_cast<int32_t>(0xFF102030u), false},
      {static_cast<int32_t>(0xFF102030u), other.get(), true, static_cast<int32_t>(0xFF102030u), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.colour << " active " << c.active);
    ClearScreen();
    g.SetColor(c.colour);
    app_.DrawCommand(g, u"AB", 20, 20, 17, c.active, 3, true, c.owner, 0, static_cast<int32_t>(0xFF0A0B0Cu));
    EXPECT_EQ(g.GetColor(), c.want);
    // With margin 3 the row starts at 20 - 3 = 17, one line above the text, so this is the corner
    // of the background and no glyph can cover it.
    EXPECT_EQ(Pixel(17, 19) == kCommandBg, c.background);
    // The finger shows only while the owner is on top.
    EXPECT_EQ(SheetRow(20 + 12 + 3 + 7, 26) == kFingerLRow, c.owner == form.get());
  }
}

// The finger stands 7 pixels outside the row: left of it from the R bank (20 - 7 = 13) or right of
// it from the L bank (60 + 80 + 7 = 147). The last two cases pin the switch to a single pixel of
// width: at x = 30, width 82 points from the left and width 83 from the right.
TEST_F(Rows, FixedRowsPointFromTheSideNearerTheCentre) {
  const auto form = OnTop();
  struct Case {
    int32_t x, w;
    int16_t fingerRow;
    int32_t fingerX;
  } cases[] = {{20, 80, kFingerRRow, 13}, {60, 80, kFingerLRow, 147}, {30, 82, kFingerRRow, 23}, {30, 83, kFingerLRow, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    ClearScreen();
    const Rect r = app_.DrawCommand(g, u"AB", c.x, 30, c.w, 17, true, true, form.get(), 0);
    // The given width is the row's width with no margin added, and the text "AB" does not affect
    // it.
    EXPECT_EQ(r, (Rect{c.x, 29, c.w, 14}));
    EXPECT_EQ(SheetRow(c.fingerX, 36), c.fingerRow);
    EXPECT_EQ(Span(kCommandBg, 29), (std::array<int32_t, 2>{c.x, c.x + c.w - 1}));
  }
  // The background follows active alone, the finger still needs the top.
  ClearScreen();
  // This form is never pushed, so the row is active while its owner is not on top. An anchored row
  // would lose its background here; a fixed one keeps it.
  const auto other = std::make_shared<PlainForm>();
  g.SetColor(255, 255, 255);
  const Rect m = app_.DrawCommand(g, u"AB", 20, 30, 80, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, true,
                                  true, other.get(), 0);
  EXPECT_EQ(m, (Rect{20, 35, 80, 14}));
  EXPECT_EQ(Span(kCommandBg, 29)[0], 20);
  EXPECT_EQ(g.GetColor(), AppData::COLOR_COMMAND_TEXT);
  // Pixel 13 is where the finger of a row at x = 20 was found above; -1 means that no sheet piece
  // is there.
  EXPECT_EQ(SheetRow(13, 36), -1);
  // The centred text sits about the row's middle.
  EXPECT_TRUE(AnyLit(54, 30, 60, 41));
}

// The row lies far enough left that a fixed command row would take its finger on the left. A
// select row still uses the L bank at its right end: 20 + 24 + 7 = 51.
TEST_F(Rows, FixedSelectRowsAlwaysPointFromTheRight) {
  const auto form = OnTop();
  g.SetColor(255, 255, 255);
  const Rect r = app_.DrawSelect(g, u"AB CD EF", 20, 30, 24, 17, true, true, form.get(), 1);
  EXPECT_EQ(r, (Rect{20, 29, 24, 14}));
  EXPECT_EQ(SheetRow(20 + 24 + 7, 36), kFingerLRow + 1);
  // The text has 8 characters, 48 pixels, yet the background keeps to the 24 pixels of the given
  // width.
  EXPECT_EQ(Span(kSelectBg, 29), (std::array<int32_t, 2>{20, 43}));
  EXPECT_EQ(g.GetColor(), AppData::COLOR_SELECT_TEXT);
  // The text starts at the row's left edge.
  EXPECT_TRUE(AnyLit(20, 30, 26, 41));
}

// The scale has maximum + 1 steps. For {8, 9, 5} on a track of 100 from y = 10, the thumb starts
// at 10 + 100 x 8 / 10 = 90 and would be 50 long, but is cut to 20 at the track's end, 110. Value
// 10 would start at 110 and a negative maximum leaves no scale, so neither shows a thumb.
TEST_F(Rows, VerticalScrollThumbCoversItsShareAndIsCutAtTheEnd) {
  struct Case {
    int32_t value, maximum, largeChange;
    int32_t thumbTop, thumbLen;
  } cases[] = {
      {0, 9, 5, 10, 50}, {8, 9, 5, 90, 20}, {0, 0, 1, 10, 100}, {3, 3, 2, 85, 25}, {10, 9, 5, -1, 0},
      {0, -4, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value * 100 + c.maximum);
    ClearScreen();
    app_.DrawVerticalScrollSeb(g, 10, 10, 100, c.value, c.maximum, c.largeChange, AppData::RESCOM_SCROLL_UI, 1);
    // Type 1 uses pieces 6 to 11; the track is tiled over the whole height.
    const int32_t base = kScrollRow + 6;
    // Column returns the count before the top, so the expected pair is length first, the reverse
    // of the order in Case.
    EXPECT_EQ(Column(base + 4, 11), (std::array<int32_t, 2>{c.thumbLen, c.thumbTop}));
    // The thumb's bottom cap covers a track line unless it sits on the
    // track's own bottom cap.
    const bool capOnTrack = c.thumbLen > 0 && c.thumbTop + c.thumbLen < 110;
    EXPECT_EQ(Column(base + 1, 11)[0], 100 - c.thumbLen - (capOnTrack ? 1 : 0));
    EXPECT_EQ(SheetRow(11, 110), c.thumbLen > 0 && c.thumbTop + c.thumbLen == 110 ? base + 5 : base + 2);
    EXPECT_EQ(Column(kScrollRow, 11)[0], 0) << "type 0's pieces are not used";
  }
  // The plain form is type 0 over h - 1.
  ClearScreen();
  app_.DrawVerticalScroll(g, 10, 10, 7, 101, 0, 0, 1);
  EXPECT_EQ(Column(kScrollRow + 4, 11), (std::array<int32_t, 2>{100, 10}));
  EXPECT_EQ(SheetRow(11, 110), kScrollRow + 5);
  ClearScreen();
  // This form draws over h - 2, so a height of 102 gives the same 100-line thumb as 101 did above.
  app_.DrawVerticalScroll2(g, 10, 10, 7, 102, 0, 0, 1);
  EXPECT_EQ(Column(kScrollRow + 4, 11), (std::array<int32_t, 2>{100, 10}));
}

TEST_F(Rows, HorizontalScrollIsDrawnFromFills) {
  const Rgb3 track{196, 27, 123};
  const Rgb3 thumb{242, 30, 129};
  app_.DrawHorizontallScroll(g, 10, 20, 100, 4, 2, 9, 5);
  // D = 10: the thumb is 50 wide from x = 30.
  EXPECT_EQ(Pixel(10, 21), track);
  EXPECT_EQ(Pixel(10, 23), track);
  EXPECT_EQ(Pixel(107, 23), track);
  EXPECT_EQ(Pixel(29, 21), track);
  EXPECT_EQ(Pixel(29, 20), (Rgb3{0, 0, 0}));
  // The thumb is the full 50 wide on this line but one pixel shorter at both ends on its top line,
  // 31 to 78. Those corners show the track colour, although the top line beside the thumb, at x =
  // 29, stays black.
  EXPECT_EQ(Span(thumb, 21), (std::array<int32_t, 2>{30, 79}));
  EXPECT_EQ(Span(thumb, 20), (std::array<int32_t, 2>{31, 78}));
  EXPECT_EQ(Pixel(30, 20), track);
  EXPECT_EQ(Pixel(79, 23), track);
  // A thumb past the end is not drawn.
  ClearScreen();
  // Value 10 on a scale of 10 steps puts the thumb's start at 10 + 100 = 110, the track's end; the
  // track is still drawn.
  app_.DrawHorizontallScroll(g, 10, 20, 100, 4, 10, 9, 5);
  EXPECT_EQ(Span(thumb, 21)[0], -1);
  EXPECT_EQ(Pixel(10, 21), track);
}

TEST_F(Rows, BandsStepDownTheRectangleAndTheRestTakesTheLastBand) {
  const IntArray from{100, 100, 100};
  const IntArray to{200, 0, 50};
  // A band's colour is set by how far down it starts: bands of 3 in a height of 10 start at 0, 30
  // and 60 %. Red is then 100, 130 and 160. The tenth line is too short for a band of its own and
  // repeats the 60 % colour, so the end colour is never reached.
  AppData::FillRect(g, 5, 5, 20, 10, from, to, 3);
  const Rgb3 want[] = {{100, 100, 100}, {100, 100, 100}, {100, 100, 100}, {130, 70, 85}, {130, 70, 85},
                       {130, 70, 85},   {160, 40, 70},   {160, 40, 70},   {160, 40, 70}, {160, 40, 70}};
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(Pixel(5, 5 + i), want[i]) << i;
    EXPECT_EQ(Pixel(24, 5 + i), want[i]) << i;
  }
  EXPECT_EQ(Pixel(5, 15), (Rgb3{0, 0, 0}));
  EXPECT_EQ(Pixel(25, 5), (Rgb3{0, 0, 0}));
  // Steps below 2 are single lines.
  ClearScreen();
  AppData::FillRect(g, 5, 5, 4, 4, from, to, 0);
  EXPECT_EQ(Pixel(5, 6), (Rgb3{125, 75, 88}));  // -12.5 truncates to -12
  // Lower than a band: the strip in the start colour.
  ClearScreen();
  AppData::FillRect(g, 5, 5, 4, 2, from, to, 3);
  EXPECT_EQ(Pixel(5, 6), (Rgb3{100, 100, 100}));
  // Empty rectangles and missing colours draw nothing.
  ClearScreen();
  // In turn: zero width, negative height, an empty start colour, and an end colour with two
  // components instead of three. All four must return quietly without touching the screen.
  AppData::FillRect(g, 5, 5, 0, 4, from, to, 1);
  AppData::FillRect(g, 5, 5, 4, -1, from, to, 1);
  AppData::FillRect(g, 5, 5, 4, 4, IntArray(), to, 1);
  AppData::FillRect(g, 5, 5, 4, 4, from, IntArray{1, 2}, 1);
  EXPECT_FALSE(AnyLit(0, 0, 30, 30));
}

TEST_F(Rows, GradientsEaseEveryLine) {
  // Line i of h is i / h of the way, so with 4 lines red goes 0, 50, 100, 150. The end colour 200
  // is approached but not drawn.
  AppData::FillGradientRect(g, 0, 0, 10, 4, 0, 0, 0, 200, 100, 40, 0);
  EXPECT_EQ(Pixel(3, 0), (Rgb3{0, 0, 0}));
  EXPECT_EQ(Pixel(3, 1), (Rgb3{50, 25, 10}));
  EXPECT_EQ(Pixel(3, 3), (Rgb3{150, 75, 30}));
  EXPECT_EQ(Pixel(10, 3), (Rgb3{0, 0, 0}));
  const int32_t black = static_cast<int32_t>(0xFF000000u);
  // The same end colour in packed form: C8, 64 and 28 in hex are 200, 100 and 40, so both
  // overloads must give equal lines.
  const int32_t orange = static_cast<int32_t>(0xFFC86428u);
  ClearScreen();
  AppData::FillGradientRect(g, 0, 0, 10, 4, black, orange, 0);
  EXPECT_EQ(Pixel(3, 1), (Rgb3{50, 25, 10}));
  EXPECT_EQ(Pixel(3, 3), (Rgb3{150, 75, 30}));
  // The second form reaches color2 at mid-height and comes back.
  ClearScreen();
  AppData::FillGradientRect2(g, 0, 0, 10, 4, black, orange, 0);
  EXPECT_EQ(Pixel(3, 0), (Rgb3{0, 0, 0}));
  EXPECT_EQ(Pixel(3, 1), (Rgb3{100, 50, 20}));
  EXPECT_EQ(Pixel(3, 2), (Rgb3{200, 100, 40}));
  EXPECT_EQ(Pixel(3, 3), (Rgb3{100, 50, 20}));
}

TEST_F(Rows, InformationBarsHaveADoubleBorderAroundTheirGradient) {
  struct Case {
    int32_t type;
    Rgb3 border, start;
  } cases[] = {{AppData::INFO_BAR_COLOR_BLUE, {33, 88, 110}, {87, 176, 248}},
               {AppData::INFO_BAR_COLOR_GREEN, {92, 136, 36}, {177, 249, 99}},
               {AppData::INFO_BAR_COLOR_ORANGE4, {74, 60, 49}, {190, 150, 50}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ClearScreen();
    // The bar covers 10 to 49 by 10 to 29. The outer border is one pixel in the type's colour, the
    // inner one is the same pale colour for the three types tried, and the gradient starts two
    // pixels in, at (12, 12).
    AppData::DrawInfoBar(g, 10, 10, 40, 20, c.type);
    EXPECT_EQ(Pixel(10, 10), c.border);
    EXPECT_EQ(Pixel(49, 29), c.border);
    EXPECT_EQ(Pixel(30, 10), c.border);
    EXPECT_EQ(Pixel(50, 30), (Rgb3{0, 0, 0}));
    EXPECT_EQ(Pixel(11, 11), (Rgb3{223, 245, 255}));
    EXPECT_EQ(Pixel(48, 28), (Rgb3{223, 245, 255}));
    EXPECT_EQ(Pixel(12, 12), c.start);
    EXPECT_EQ(Pixel(47, 13), c.start);
  }
  EXPECT_THROW(AppData::DrawInfoBar(g, 0, 0, 10, 10, 10), std::exception);
}

TEST_F(Rows, GradationBoxesWithOneOrNestedBorders) {
  const IntTable colors{IntArray{200, 0, 0}, IntArray{0, 0, 200}};
  AppData::DrawGradationBox2(g, 10, 10, 20, 11, static_cast<int32_t>(0xFF00FF00u), colors);
  EXPECT_EQ(Pixel(10, 10), (Rgb3{0, 255, 0}));
  EXPECT_EQ(Pixel(29, 20), (Rgb3{0, 255, 0}));
  EXPECT_EQ(Pixel(11, 11), (Rgb3{200, 0, 0}));
  // Bands of 3 over 9 lines: 0, 33 and 66 % of the way.
  EXPECT_EQ(Pixel(11, 17), (Rgb3{68, 0, 132}));
  EXPECT_EQ(Pixel(30, 10), (Rgb3{0, 0, 0}));

  ClearScreen();
  const sys::Array<IntTable> nested{IntTable{IntArray{255, 255, 0}, IntArray{0, 255, 255}},
                                    IntTable{IntArray{10, 20, 30}, IntArray{10, 20, 30}}};
  // Each further table is drawn one pixel inside the one before. The second has equal ends, so its
  // colour can be checked at both corners without regard to bands.
  AppData::DrawGradationBox3(g, 10, 10, 20, 20, nested);
  EXPECT_EQ(Pixel(10, 10), (Rgb3{255, 255, 0}));
  EXPECT_EQ(Pixel(29, 29), (Rgb3{255, 255, 0}));
  EXPECT_EQ(Pixel(11, 11), (Rgb3{10, 20, 30}));
  EXPECT_EQ(Pixel(28, 28), (Rgb3{10, 20, 30}));
}

}  // namespace
}  // namespace gametest

// --- rows a screen draws as their owner -------------------------------------

#include "game/core/MyFormBase.h"

namespace gametest {
namespace {

class CommandScreen : public game::MyFormBase {
 public:
  CommandScreen() : MyFormBase(AppData::FORMID_RANK) {}
};

// Widens every anchor-and-margin row by ten pixels of margin.
class WideScreen final : public CommandScreen {
 public:
  Rect DrawCommand(Graphics& g, const orvel::String& str, int32_t x, int32_t y, int32_t anchor, bool active,
                   int32_t margin, bool cursor) override {
    // The call is qualified to reach the base version; an unqualified one would come back to this
    // override without end.
    return CommandScreen::DrawCommand(g, str, x, y, anchor, active, margin + 10, cursor);
  }
  using CommandScreen::DrawCommand;
};

class ScreenRows : public Rows {
 protected:
  void SetUp() override {
    Rows::SetUp();
    // A screen's DrawCommand is handed no AppData, so the shared instance is given the same pieces
    // as app_. Without that the two could not be compared pixel by pixel.
    AppData::GetInstance().resCom_ = pack;
  }
  void TearDown() override {
    // The shared instance outlives the test, so it is reset before the base fixture is taken down.
    AppData::ResetForTest();
    Rows::TearDown();
  }
  // Copies the whole screen line by line, so comparing two snapshots also catches stray pixels
  // outside the row.
  static std::vector<Rgb3> Snap() {
    std::vector<Rgb3> pixels;
    for (int32_t y = 0; y < 240; ++y) {
      for (int32_t x = 0; x < 240; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  }
  // The rectangle and pixels of one drawing on a cleared screen.
  template <typename F>
  std::pair<Rect, std::vector<Rgb3>> Drawn(F&& draw) {
    // A row leaves its text colour set, so the screen and the colour are both reset to give each
    // drawing the same start.
    ClearScreen();
    g.SetColor(255, 255, 255);
    const Rect r = draw();
    return {r, Snap()};
  }
};

// The cases show what a screen fills in when an argument is left out: anchor 0, margin 1, itself
// as owner, and its loop counter as the finger frame.
TEST_F(ScreenRows, AScreensRowsAreTheGameRowsOwnedByItAndAnimatedByItsLoop) {
  auto screen = std::make_shared<CommandScreen>();
  game::FormManager::GetInstance().Push(screen);
  screen->loopCounter_ = 7;
  const int32_t lt = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
  const int32_t red = static_cast<int32_t>(0xFFFF0000u);
  struct Case {
    const char* name;
    std::function<Rect()> viaScreen, viaGame;
  };
  const Case cases[] = {
      {"plain", [&] { return screen->DrawCommand(g, u"AB", 20, 30, true, true); },
       [&] { return app_.DrawCommand(g, u"AB", 20, 30, 0, true, 1, true, screen.get(), 7); }},
      {"anchored", [&] { return screen->DrawCommand(g, u"AB", 20, 30, lt, true, true); },
       [&] { return app_.DrawCommand(g, u"AB", 20, 30, lt, true, 1, true, screen.get(), 7); }},
      {"margin", [&] { return screen->DrawCommand(g, u"AB", 20, 30, lt, true, 4, true); },
       [&] { return app_.DrawCommand(g, u"AB", 20, 30, lt, true, 4, true, screen.get(), 7); }},
      {"colour", [&] { return screen->DrawCommand(g, u"AB", 20, 30, lt, true, 4, false, red); },
       [&] { return app_.DrawCommand(g, u"AB", 20, 30, lt, true, 4, false, screen.get(), 7, red); }},
      {"fixed", [&] { return screen->DrawCommand(g, u"AB", 20, 30, 80, lt, true, true); },
       [&] { return app_.DrawCommand(g, u"AB", 20, 30, 80, lt, true, true, screen.get(), 7); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mine = Drawn(c.viaScreen);
    const auto game = Drawn(c.viaGame);
    EXPECT_EQ(mine.first, game.first);
    EXPECT_TRUE(mine.second == game.second);
    // The game's drawing is still on the screen here; this keeps two blank pictures from passing
    // as equal.
    EXPECT_TRUE(AnyLit(0, 0, 240, 240));
  }
  // Another frame of the loop moves the animated finger.
  const auto at7 = Drawn([&] { return screen->DrawCommand(g, u"AB", 20, 30, true, true); });
  // The finger has two frames, so 7 shows frame 1 and 0 shows frame 0. An even counter in place of
  // 7 would give the same picture twice and fail the check below.
  screen->loopCounter_ = 0;
  const auto at0 = Drawn([&] { return app_.DrawCommand(g, u"AB", 20, 30, 0, true, 1, true, screen.get(), 0); });
  EXPECT_TRUE(at7.second != at0.second);
}

// The shorter forms must go through the virtual margin form, or the override would miss them.
// Their default margin of 1 becomes 11, so the row is 12 + 22 = 34 wide instead of 14.
TEST_F(ScreenRows, OverridingTheMarginFormChangesTheShorterForms) {
  auto screen = std::make_shared<WideScreen>();
  game::FormManager::GetInstance().Push(screen);
  const Rect plain = screen->DrawCommand(g, u"AB", 20, 30, true, false);
  const Rect anchored = screen->DrawCommand(g, u"AB", 20, 30, 0, true, false);
  const Rect wide = app_.DrawCommand(g, u"AB", 20, 30, 0, true, 11, false, screen.get(), 0);
  EXPECT_EQ(plain, wide);
  EXPECT_EQ(anchored, wide);
  EXPECT_NE(wide, app_.DrawCommand(g, u"AB", 20, 30, 0, true, 1, false, screen.get(), 0));
}

}  // namespace
}  // namespace gametest

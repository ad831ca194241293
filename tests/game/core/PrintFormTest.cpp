/*
 * Checks the on-screen display of running figures: which cells are drawn for a screen height,
 * where they go, and how a number in hundredths is painted. A recording subclass overrides the
 * cell drawing, notes the position and text it is given and passes the call on, so the layout
 * comes from the real drawing path. The remaining checks read pixels and font frames back from the
 * screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/AppData.h"
#include "game/core/PrintForm.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::PrintForm;

// Notes where each cell is drawn, then draws it.
class RecordingPrintForm : public PrintForm {
 public:
  struct Cell {
    int32_t x, y, w, color;
    std::string text;
  };
  void DrawInfo(orvel::Graphics& g, int64_t value, std::array<int32_t, 2>& pos, int32_t w, int32_t color,
                bool percent, const orvel::String& text) override {
    // Noted before the base class runs, because pos is a reference to the shared cursor, which
    // moves on from cell to cell.
    cells.push_back({pos[0], pos[1], w, color, text.ToUtf8()});
    PrintForm::DrawInfo(g, value, pos, w, color, percent, text);
  }
  std::vector<Cell> cells;
};

class PrintFormTest : public SceneWorld {};

TEST_F(PrintFormTest, CellsFollowTheScreenHeight) {
  struct Want {
    int32_t x, y, w;
    const char* text;
  };
  // At 240 the cells stack 12 pixels apart. At 480 they form a row in which each starts 5 pixels
  // after the last one ends: 2 + 21 + 5 = 28, then 28 + 42 + 5 = 75.
  struct Case {
    int32_t height;
    std::vector<Want> cells;
  } cases[] = {
      {240, {{2, 24, 21, "FPS"}, {2, 36, 21, "drw"}, {2, 48, 21, "upd"}}},
      {480,
       {{2, 240, 21, "FPS"}, {28, 240, 42, "HEAP"}, {75, 240, 28, "icnt"}, {108, 240, 21, "drw"},
        {134, 240, 21, "upd"}}},
  };
  for (const Case& c : cases) {
    RecordingPrintForm form;
    form.screenHeight_ = c.height;
    form.Draw(g);
    form.cells.clear();
    form.Draw(g);  // the cursor starts over on every draw
    ASSERT_EQ(form.cells.size(), c.cells.size()) << c.height;
    for (size_t i = 0; i < c.cells.size(); ++i) {
      EXPECT_EQ(form.cells[i].x, c.cells[i].x) << c.height << " " << i;
      EXPECT_EQ(form.cells[i].y, c.cells[i].y) << c.height << " " << i;
      EXPECT_EQ(form.cells[i].w, c.cells[i].w) << c.height << " " << i;
      EXPECT_EQ(form.cells[i].text, c.cells[i].text) << c.height << " " << i;
    }
    EXPECT_EQ(form.loop_, 2);
  }
}

TEST_F(PrintFormTest, TallScreenDrawsTheWhiteBandShortScreenDoesNot) {
  struct Case {
    int32_t height;
    bool band;
  } cases[] = {{240, false}, {300, true}};
  for (const Case& c : cases) {
    ClearScreen();
    RecordingPrintForm form;
    form.screenHeight_ = c.height;
    form.Draw(g);
    // The point is at row 250, just below the first 240 rows, where the taller screen has its
    // band.
    const engine::Color32 p = At(230, 250);
    EXPECT_EQ(p.r == 255 && p.g == 255 && p.b == 255, c.band) << c.height;
  }
}

TEST_F(PrintFormTest, HundredthsDrawTwoDecimalsAndTheWholePartBehindAPoint) {
  App().resCom_ = pack;
  // Ten frames, one for each digit, so the frame number read back is the digit itself.
  SetBank(26, FontBank(10, 6, 8));
  PrintForm form;
  form.DrawNum(g, 1234, 100, 100, 50, true);
  // Digits 6 wide: "34" ends at 149, "12" at 150 - 12 - 7.
  EXPECT_EQ(Row(122, 100, 6, 5), (std::vector<int32_t>{1, 2, -1, 3, 4}));
  EXPECT_EQ(FrameAt(116, 100), -1);
  const engine::Color32 dot = At(133, 103);
  EXPECT_EQ(dot.r, 64);
  EXPECT_EQ(dot.g, 46);
  EXPECT_EQ(dot.b, 64);

  ClearScreen();
  // 5 hundredths keep their leading zero and draw as "05". The whole part is 0, so neither it nor
  // the point appears.
  form.DrawNum(g, 5, 100, 100, 50, true);
  EXPECT_EQ(FrameAt(140, 100), 0);
  EXPECT_EQ(FrameAt(146, 100), 5);
  EXPECT_EQ(FrameAt(122, 100), -1);
  EXPECT_NE(At(133, 103).g, 46);
}

}  // namespace
}  // namespace gametest

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"

namespace people_art_test {

namespace art = democontent::art;
using democontent::CELL_SIZE;
using democontent::HEAD_HEIGHT;
using democontent::SHEET_SIZE;

constexpr int32_t kRows = SHEET_SIZE / CELL_SIZE;
// Where a body bank's head record stands in its 32 x 32 cell: 16 wide,
// HEAD_HEIGHT high, its lower edge on the cell's middle row.
constexpr int32_t kHeadX = CELL_SIZE / 2 - 8;
constexpr int32_t kHeadY = CELL_SIZE / 2 - HEAD_HEIGHT;

// One sheet's pixels, read by place.
class Sheet {
 public:
  Sheet(void (*draw)(art::Canvas&, int32_t), int32_t index) : canvas_(SHEET_SIZE, SHEET_SIZE) {
    draw(canvas_, index);
    px_ = canvas_.Rgba8();
  }
  uint8_t Alpha(int32_t x, int32_t y) const { return px_[At(x, y) + 3]; }
  bool Outline(int32_t x, int32_t y) const {
    const size_t i = At(x, y);
    return px_[i] == art::palette::OUTLINE.r && px_[i + 1] == art::palette::OUTLINE.g &&
           px_[i + 2] == art::palette::OUTLINE.b && px_[i + 3] == 255;
  }
  // The cell's pixels, rows top first.
  std::vector<uint8_t> Cell(int32_t col, int32_t row) const {
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < CELL_SIZE; ++y) {
      const auto from = px_.begin() + static_cast<ptrdiff_t>(At(col * CELL_SIZE, row * CELL_SIZE + y));
      out.insert(out.end(), from, from + CELL_SIZE * 4);
    }
    return out;
  }
  const std::vector<uint8_t>& Pixels() const { return px_; }
  const art::Canvas& Canvas() const { return canvas_; }

 private:
  static size_t At(int32_t x, int32_t y) {
    return (static_cast<size_t>(y) * static_cast<size_t>(SHEET_SIZE) + static_cast<size_t>(x)) * 4;
  }
  art::Canvas canvas_;
  std::vector<uint8_t> px_;
};

// The game draws a pilot's body cell, over the head the body bank's head
// record shows (the head sheet's box at the top left of the same cell,
// the cap sheet's same box over it): the
// head meets the neck, nothing of the body stands where the face is, and
// every cap sits on the crown without hiding the eyes, whichever head,
// cap and clothes the numbers pick.
TEST(PeopleArt, EveryHeadCapAndBodySheetCombineIntoAPilot) {
  std::vector<Sheet> heads, caps, bodies;
  for (int32_t n = 0; n < 10; ++n) heads.emplace_back(&art::DrawHeadSheet, n);
  for (int32_t n = 0; n < 10; ++n) caps.emplace_back(&art::DrawCapSheet, n);
  for (int32_t n = 0; n < 4; ++n) bodies.emplace_back(&art::DrawBodySheet, n);
  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t col = 0; col < kRows; ++col) {
      const int32_t cx = col * CELL_SIZE, cy = row * CELL_SIZE;
      const std::string where = "cell " + std::to_string(col) + "," + std::to_string(row);
      for (size_t b = 0; b < bodies.size(); ++b) {
        EXPECT_EQ(bodies[b].Alpha(cx + CELL_SIZE / 2, cy + CELL_SIZE / 2), 255) << "body " << b << " " << where;
        // The row above the trunk may hold its outline, which closes the chin.
        for (int32_t y = kHeadY; y < CELL_SIZE / 2; ++y) {
          for (int32_t x = kHeadX + 3; x < kHeadX + 13; ++x) {
            const bool clear = bodies[b].Alpha(cx + x, cy + y) == 0;
            EXPECT_TRUE(clear || (y == CELL_SIZE / 2 - 1 && bodies[b].Outline(cx + x, cy + y)))
                << "body " << b << " " << where << " at " << x << "," << y;
          }
        }
      }
      for (size_t h = 0; h < heads.size(); ++h) {
        // The chin on the head box's last row, the crown on its second.
        EXPECT_EQ(heads[h].Alpha(cx + 8, cy + HEAD_HEIGHT - 1), 255) << "head " << h << " " << where;
        EXPECT_EQ(heads[h].Alpha(cx + 8, cy + 1), 255) << "head " << h << " " << where;
      }
      for (size_t c = 0; c < caps.size(); ++c) {
        EXPECT_EQ(caps[c].Alpha(cx + 8, cy + 2), 255) << "cap " << c << " " << where;
        if (row != 0) continue;  // the face is seen from the front on the first row
        for (int32_t y = 6; y < HEAD_HEIGHT; ++y) {
          for (int32_t x = 5; x < 11; ++x) {
            EXPECT_EQ(caps[c].Alpha(cx + x, cy + y), 0) << "cap " << c << " at " << x << "," << y;
          }
        }
      }
    }
  }
  // The front face's eyes stand where an aircraft's canopy shows the head
  // (the head box's columns 4 to 11 of its top eight rows).
  for (size_t h = 0; h < heads.size(); ++h) {
    int32_t eyes = 0;
    for (int32_t y = 5; y < 8; ++y) {
      for (int32_t x = 4; x < 12; ++x) eyes += heads[h].Outline(x, y);
    }
    EXPECT_GE(eyes, 2) << "head " << h;
  }
}

// Heads, caps, clothes and residents of neighbouring numbers look different.
TEST(PeopleArt, NeighbouringNumbersDrawDifferentPeople) {
  struct Pack {
    const char* name;
    void (*draw)(art::Canvas&, int32_t);
    int32_t count;
  };
  for (const Pack& p : {Pack{"head", &art::DrawHeadSheet, 6}, Pack{"cap", &art::DrawCapSheet, 5},
                        Pack{"body", &art::DrawBodySheet, 4}, Pack{"resident", &art::DrawResidentSheet, 10}}) {
    for (int32_t n = 0; n + 1 < p.count; ++n) {
      EXPECT_NE(Sheet(p.draw, n).Pixels(), Sheet(p.draw, n + 1).Pixels()) << p.name << " " << n;
    }
  }
}

// A resident's sheet: whole figures standing inside their cells (the
// close-up row is cut at the shoulders), the mouth moving between frames
// of the talking row, and the rows showing the figure turned.
TEST(PeopleArt, AResidentSheetHoldsWholeFiguresThatTalkAndTurn) {
  for (int32_t n = 0; n < 10; ++n) {
    const Sheet s(&art::DrawResidentSheet, n);
    for (int32_t row = 0; row < kRows; ++row) {
      for (int32_t col = 0; col < kRows; ++col) {
        const int32_t cx = col * CELL_SIZE, cy = row * CELL_SIZE;
        int32_t cut = 0, solid = 0;
        for (int32_t y = 0; y < CELL_SIZE; ++y) {
          for (int32_t x = 0; x < CELL_SIZE; ++x) {
            solid += s.Alpha(cx + x, cy + y) == 255;
            const bool edge = x == 0 || y == 0 || x == CELL_SIZE - 1 || (y == CELL_SIZE - 1 && row != 1);
            cut += edge && s.Alpha(cx + x, cy + y) >= 128 && !s.Outline(cx + x, cy + y);
          }
        }
        EXPECT_EQ(cut, 0) << "resident " << n << " cell " << col << "," << row;
        EXPECT_GT(solid, 150) << "resident " << n << " cell " << col << "," << row;
      }
    }
    EXPECT_NE(s.Cell(0, 0), s.Cell(1, 0)) << "resident " << n << " talks";
    EXPECT_NE(s.Cell(0, 0), s.Cell(0, 2)) << "resident " << n << " turns";
    EXPECT_NE(s.Cell(0, 2), s.Cell(0, 3)) << "resident " << n << " turns";
  }
}

}  // namespace people_art_test

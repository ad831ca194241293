#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/AppData.h"
#include "tests/support/SourceDir.h"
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
// A clothes sheet holds a row for each body bank, a resident's sheet one
// for each resident bank (archives.txt's `cellrows`).
constexpr int32_t kBodyBanks = 28;
constexpr int32_t kResidentBanks = game::AppData::RESRESIDENT_DRINK_L + 1;
// The resident pack's sheets (archives.txt's `sheets`).
constexpr int32_t kResidentSheets = 21;
// Where a body bank's head record stands in its 32 x 32 cell: 16 wide,
// HEAD_HEIGHT high, its lower edge on the cell's middle row.
constexpr int32_t kHeadX = CELL_SIZE / 2 - 8;
constexpr int32_t kHeadY = CELL_SIZE / 2 - HEAD_HEIGHT;

// One sheet's pixels, read by place.
class Sheet {
 public:
  Sheet(void (*draw)(art::Canvas&, int32_t), int32_t index, int32_t rows = kRows)
      : canvas_(SHEET_SIZE, rows * CELL_SIZE) {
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

// The drinking banks of the body sheet, whose frame 1 lifts the cup to
// the mouth, before the face.
bool CupAtTheMouth(int32_t bank, int32_t frame) {
  return bank >= game::AppData::RESBODY_DRINK_R && bank <= game::AppData::RESBODY_DRINK_L && frame == 1;
}

// The game draws a pilot's body cell, over the head the body bank's head
// record shows (the head sheet's box at the top left of a cell, the cap
// sheet's same box over it): the head meets the neck, nothing of the body
// stands where the face is (but the cup a drinker lifts to the mouth),
// and every cap sits on the crown without hiding the eyes, whichever
// head, cap and clothes the numbers pick and whichever body bank draws.
TEST(PeopleArt, EveryHeadCapAndBodySheetCombineIntoAPilot) {
  std::vector<Sheet> heads, caps, bodies;
  for (int32_t n = 0; n < 10; ++n) heads.emplace_back(&art::DrawHeadSheet, n);
  for (int32_t n = 0; n < 10; ++n) caps.emplace_back(&art::DrawCapSheet, n);
  for (int32_t n = 0; n < 4; ++n) bodies.emplace_back(&art::DrawBodySheet, n, kBodyBanks);
  for (int32_t row = 0; row < kBodyBanks; ++row) {
    for (int32_t col = 0; col < kRows; ++col) {
      const int32_t cx = col * CELL_SIZE, cy = row * CELL_SIZE;
      const std::string where = "cell " + std::to_string(col) + "," + std::to_string(row);
      for (size_t b = 0; b < bodies.size(); ++b) {
        EXPECT_EQ(bodies[b].Alpha(cx + CELL_SIZE / 2, cy + CELL_SIZE / 2), 255) << "body " << b << " " << where;
        if (CupAtTheMouth(row, col)) continue;
        // The row above the trunk may hold its outline, which closes the chin.
        for (int32_t y = kHeadY; y < CELL_SIZE / 2; ++y) {
          for (int32_t x = kHeadX + 3; x < kHeadX + 13; ++x) {
            const bool clear = bodies[b].Alpha(cx + x, cy + y) == 0;
            EXPECT_TRUE(clear || (y == CELL_SIZE / 2 - 1 && bodies[b].Outline(cx + x, cy + y)))
                << "body " << b << " " << where << " at " << x << "," << y;
          }
        }
      }
      if (row >= kRows) continue;  // the head and cap sheets hold four rows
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
                        Pack{"body", &art::DrawBodySheet, 4}, Pack{"resident", &art::DrawResidentSheet, kResidentSheets}}) {
    for (int32_t n = 0; n + 1 < p.count; ++n) {
      EXPECT_NE(Sheet(p.draw, n).Pixels(), Sheet(p.draw, n + 1).Pixels()) << p.name << " " << n;
    }
  }
}

// Every resident is a person of their own: no two sheets show the same
// talking figure, however far apart their numbers.
TEST(PeopleArt, NoTwoResidentSheetsShowTheSameFigure) {
  std::vector<std::vector<uint8_t>> figures;
  for (int32_t n = 0; n < kResidentSheets; ++n) {
    figures.push_back(Sheet(&art::DrawResidentSheet, n, kResidentBanks).Cell(0, game::AppData::RESRESIDENT_TALK));
  }
  for (size_t a = 0; a < figures.size(); ++a) {
    for (size_t b = a + 1; b < figures.size(); ++b) EXPECT_NE(figures[a], figures[b]) << "sheets " << a << " and " << b;
  }
}

// The bodies that stand on their place by the feet (archives.txt's
// `standing`) rest on BODY_FEET_ROW in every frame: the lowest opaque row
// of each cell, on every clothes sheet, is the row above it, so the feet
// neither float over the floor line nor sink under it.
TEST(PeopleArt, AStandingBodysFeetRestOnTheRowItsPlaceIsTakenFrom) {
  using game::AppData;
  for (int32_t n = 0; n < 4; ++n) {
    const Sheet s(&art::DrawBodySheet, n, kBodyBanks);
    for (const int32_t bank : {AppData::RESBODY_STAND_R, AppData::RESBODY_STAND_D, AppData::RESBODY_HAPPY_R}) {
      for (int32_t col = 0; col < kRows; ++col) {
        int32_t lowest = -1;
        for (int32_t y = 0; y < CELL_SIZE; ++y) {
          for (int32_t x = 0; x < CELL_SIZE; ++x) {
            if (s.Alpha(col * CELL_SIZE + x, bank * CELL_SIZE + y) >= 128) lowest = y;
          }
        }
        EXPECT_EQ(lowest, democontent::BODY_FEET_ROW - 1) << "sheet " << n << " bank " << bank << " frame " << col;
      }
    }
  }
}

// A resident's sheet: whole figures standing inside their cells on every
// bank's row, the mouth moving between frames of the talking row, and the
// rows showing the figure turned.
TEST(PeopleArt, AResidentSheetHoldsWholeFiguresThatTalkAndTurn) {
  for (int32_t n = 0; n < kResidentSheets; ++n) {
    const Sheet s(&art::DrawResidentSheet, n, kResidentBanks);
    for (int32_t row = 0; row < kResidentBanks; ++row) {
      for (int32_t col = 0; col < kRows; ++col) {
        const int32_t cx = col * CELL_SIZE, cy = row * CELL_SIZE;
        int32_t cut = 0, solid = 0;
        for (int32_t y = 0; y < CELL_SIZE; ++y) {
          for (int32_t x = 0; x < CELL_SIZE; ++x) {
            solid += s.Alpha(cx + x, cy + y) == 255;
            const bool edge = x == 0 || y == 0 || x == CELL_SIZE - 1 || y == CELL_SIZE - 1;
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

// The opaque box {left, top, right, bottom} (right and bottom past the
// last opaque pixel) of the cell's box (x, y, w, h), in cell coordinates;
// {w, h, 0, 0} when nothing shows there.
std::array<int32_t, 4> OpaqueBox(const Sheet& s, int32_t col, int32_t row, int32_t x0, int32_t y0, int32_t w,
                                 int32_t h) {
  std::array<int32_t, 4> r{x0 + w, y0 + h, 0, 0};
  for (int32_t y = y0; y < y0 + h; ++y) {
    for (int32_t x = x0; x < x0 + w; ++x) {
      if (s.Alpha(col * CELL_SIZE + x, row * CELL_SIZE + y) < 128) continue;
      r = {std::min(r[0], x), std::min(r[1], y), std::max(r[2], x + 1), std::max(r[3], y + 1)};
    }
  }
  return r;
}

// The list rows draw every pilot's bust alike: a resident's bust (its bank
// standing by the row under the feet, archives.txt's `standing`) covers,
// from the row standing on its place, the rows and columns a pilot's covers
// from its own (the body bust by row 21, its `standrows`, the head record
// over the neck), so it stays as small inside its row (17 rows over the
// place) on every frame, whoever the resident is.
TEST(PeopleArt, AResidentsBustIsAsSmallAsAPilotsOnItsPlace) {
  using game::AppData;
  constexpr int32_t kBustStandRow = 21;
  const Sheet head(&art::DrawHeadSheet, 0);
  const Sheet body(&art::DrawBodySheet, 2, kBodyBanks);
  for (int32_t col = 0; col < kRows; ++col) {
    const auto h = OpaqueBox(head, col, 0, 0, 0, CELL_SIZE / 2, HEAD_HEIGHT);
    const auto b = OpaqueBox(body, col, AppData::RESBODY_BUSTUP, 0, 0, CELL_SIZE, CELL_SIZE);
    // The pilot's head box stands at (kHeadX, kHeadY) of the body's cell.
    const std::array<int32_t, 4> pilot{std::min(h[0] + kHeadX, b[0]) - CELL_SIZE / 2,
                                       std::min(h[1] + kHeadY, b[1]) - kBustStandRow,
                                       std::max(h[2] + kHeadX, b[2]) - CELL_SIZE / 2, b[3] - kBustStandRow};
    EXPECT_GE(pilot[1], -17) << "frame " << col;
    EXPECT_LE(pilot[3], 0) << "frame " << col;
    for (int32_t n = 0; n < kResidentSheets; ++n) {
      const Sheet s(&art::DrawResidentSheet, n, kResidentBanks);
      const auto r = OpaqueBox(s, col, AppData::RESRESIDENT_BUSTUP, 0, 0, CELL_SIZE, CELL_SIZE);
      const std::array<int32_t, 4> resident{r[0] - CELL_SIZE / 2, r[1] - democontent::BODY_FEET_ROW,
                                            r[2] - CELL_SIZE / 2, r[3] - democontent::BODY_FEET_ROW};
      EXPECT_EQ(resident, pilot) << "resident " << n << " frame " << col;
    }
  }
}

// The opaque pixels of a cell in rows [top, bottom): their count and the
// mean column of their centres.
struct Mass {
  int32_t count = 0;
  double column = 0;
};
Mass MassOf(const Sheet& s, int32_t col, int32_t row, int32_t top, int32_t bottom) {
  Mass m;
  double sum = 0;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = 0; x < CELL_SIZE; ++x) {
      if (s.Alpha(col * CELL_SIZE + x, row * CELL_SIZE + y) != 255) continue;
      ++m.count;
      sum += x + 0.5;
    }
  }
  m.column = m.count > 0 ? sum / m.count : 0;
  return m;
}

// The cup's glass (the palette's light sky) in a cell's rows [top, bottom).
int32_t CupPixels(const Sheet& s, int32_t col, int32_t row, int32_t top, int32_t bottom) {
  const std::vector<uint8_t> cell = s.Cell(col, row);
  int32_t n = 0;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = 0; x < CELL_SIZE; ++x) {
      const size_t i = (static_cast<size_t>(y) * CELL_SIZE + static_cast<size_t>(x)) * 4;
      n += cell[i] == art::palette::SKY_LOW.r && cell[i + 1] == art::palette::SKY_LOW.g &&
           cell[i + 2] == art::palette::SKY_LOW.b && cell[i + 3] == 255;
    }
  }
  return n;
}

// Where the lap of a seated figure goes, by the way it faces: to the right
// or the left of the trunk turned to a side, under it from the front, and
// nothing below the seat seen from behind.
enum class Lap { RIGHT, LEFT, UNDER, HIDDEN };

void ExpectLap(const Sheet& s, int32_t row, Lap lap, int32_t seatRow, const std::string& where) {
  const Mass below = MassOf(s, 0, row, seatRow, CELL_SIZE);
  switch (lap) {
    case Lap::RIGHT: EXPECT_GT(below.column, CELL_SIZE / 2 + 2) << where; break;
    case Lap::LEFT: EXPECT_LT(below.column, CELL_SIZE / 2 - 2) << where; break;
    case Lap::UNDER:
      EXPECT_GT(below.count, 0) << where;
      EXPECT_NEAR(below.column, CELL_SIZE / 2, 1) << where;
      break;
    case Lap::HIDDEN: EXPECT_EQ(MassOf(s, 0, row, seatRow + 3, CELL_SIZE).count, 0) << where; break;
  }
}

// The people a pub scene draws on its chairs: a seated bank shows the lap
// the way the sitter faces, and the drinking bank of the same facing is
// that seated figure but on frame 1, where the hand lifts the cup to the
// mouth (the glass in the head's rows); the body sheet's and every
// resident's alike (a body's neck on row 16, a resident's on row 17).
// Meanwhile the drink beside the sitter, on its frame 1, has left the
// table: none of its glass is left there, only less of the drink's
// picture than on frame 0, so one glass shows at a time.
TEST(PeopleArt, ThePubsSittersShowTheirLapAndLiftTheirCupOnFrameOne) {
  using game::AppData;
  struct Facing {
    int32_t bodySit, bodyDrink, residentSit, residentDrink;
    Lap lap;
  };
  const Facing facings[] = {
      {AppData::RESBODY_SIT_U, AppData::RESBODY_DRINK_U, AppData::RESRESIDENT_SIT_U,
       AppData::RESRESIDENT_DRINK_U, Lap::HIDDEN},
      {AppData::RESBODY_SIT_R, AppData::RESBODY_DRINK_R, AppData::RESRESIDENT_SIT_U + 1,
       AppData::RESRESIDENT_DRINK_R, Lap::RIGHT},
      {AppData::RESBODY_SIT_D, AppData::RESBODY_DRINK_D, AppData::RESRESIDENT_SIT_U + 2,
       AppData::RESRESIDENT_DRINK_D, Lap::UNDER},
      {AppData::RESBODY_SIT_L, AppData::RESBODY_DRINK_L, AppData::RESRESIDENT_SIT_L,
       AppData::RESRESIDENT_DRINK_L, Lap::LEFT},
  };
  std::vector<std::pair<std::string, Sheet>> sheets;
  for (int32_t n = 0; n < 4; ++n) sheets.emplace_back("body " + std::to_string(n), Sheet(&art::DrawBodySheet, n, kBodyBanks));
  for (int32_t n = 0; n < kResidentSheets; ++n) {
    sheets.emplace_back("resident " + std::to_string(n), Sheet(&art::DrawResidentSheet, n, kResidentBanks));
  }
  for (const auto& [name, s] : sheets) {
    const bool resident = name.rfind("resident", 0) == 0;
    const int32_t neck = CELL_SIZE / 2 + (resident ? 1 : 0);
    for (const Facing& f : facings) {
      const int32_t sit = resident ? f.residentSit : f.bodySit;
      const int32_t drink = resident ? f.residentDrink : f.bodyDrink;
      const std::string where = name + " banks " + std::to_string(sit) + ", " + std::to_string(drink);
      ExpectLap(s, sit, f.lap, neck + 8, where);
      for (const int32_t frame : {0, 2, 3}) EXPECT_EQ(s.Cell(frame, drink), s.Cell(0, sit)) << where << " frame " << frame;
      EXPECT_EQ(CupPixels(s, 0, drink, 0, neck), 0) << where;
      EXPECT_GE(CupPixels(s, 1, drink, neck - HEAD_HEIGHT, neck), 4) << where;
    }
  }
  const std::vector<std::vector<democontent::FramePicture>> pub =
      democontent::BankPictures(testsupport::SourceDir() / "tools/democontent/data", "pub");
  for (int32_t bank = game::AppData::RESPUB_DRINK00; bank < game::AppData::RESPUB_DRINK00 + 8; ++bank) {
    const auto opaque = [&](int32_t frame) {
      const auto& p = pub.at(static_cast<size_t>(bank)).at(static_cast<size_t>(frame));
      int32_t n = 0, glass = 0;
      for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        n += p.rgba[i + 3] == 255;
        glass += p.rgba[i] == art::palette::SKY_LOW.r && p.rgba[i + 1] == art::palette::SKY_LOW.g &&
                 p.rgba[i + 2] == art::palette::SKY_LOW.b && p.rgba[i + 3] == 255;
      }
      return std::pair{n, glass};
    };
    EXPECT_GT(opaque(0).second, 0) << "drink bank " << bank;
    EXPECT_EQ(opaque(1).second, 0) << "drink bank " << bank;
    EXPECT_LT(opaque(1).first, opaque(0).first / 2) << "drink bank " << bank;
  }
}

// A resident's seated action runs in pairs of frames (the act's first
// motion on frames 0 and 1, its second on 2 and 3), each pair moving from
// the resting sitter; a walk steps on every frame, the same two steps in
// turn; and the talk turned right moves the mouth as the front one does.
TEST(PeopleArt, AResidentActsWalksAndTalksFrameByFrame) {
  using game::AppData;
  for (int32_t n = 0; n < kResidentSheets; ++n) {
    const Sheet s(&art::DrawResidentSheet, n, kResidentBanks);
    const std::string where = "resident " + std::to_string(n);
    for (int32_t d = 0; d < 4; ++d) {
      const int32_t act = AppData::RESRESIDENT_SIT_ACT_U + d, sit = AppData::RESRESIDENT_SIT_U + d;
      for (const int32_t rest : {0, 2}) {
        EXPECT_EQ(s.Cell(rest, act), s.Cell(0, sit)) << where << " act " << act << " frame " << rest;
        EXPECT_NE(s.Cell(rest + 1, act), s.Cell(rest, act)) << where << " act " << act << " frame " << rest + 1;
      }
      EXPECT_NE(s.Cell(1, act), s.Cell(3, act)) << where << " act " << act;
    }
    for (const int32_t walk : {AppData::RESRESIDENT_WALK_R, AppData::RESRESIDENT_WALK_D}) {
      EXPECT_NE(s.Cell(0, walk), s.Cell(1, walk)) << where << " walk " << walk;
      EXPECT_EQ(s.Cell(0, walk), s.Cell(2, walk)) << where << " walk " << walk;
      EXPECT_EQ(s.Cell(1, walk), s.Cell(3, walk)) << where << " walk " << walk;
    }
    EXPECT_NE(s.Cell(0, AppData::RESRESIDENT_WALK_R), s.Cell(0, AppData::RESRESIDENT_WALK_D)) << where;
    EXPECT_NE(s.Cell(0, AppData::RESRESIDENT_TALK_R), s.Cell(1, AppData::RESRESIDENT_TALK_R)) << where;
  }
}

// A pilot the screens also show whole from a resident sheet looks the same
// on both: the sheet's talking figure (frame 0, the mouth shut) wears the
// head of the pilot's head sheet, pixel for pixel, and clothes of the
// colour of the pilot's clothes sheet (its standing figure's shoulder).
TEST(PeopleArt, APilotsResidentSheetShowsThePilotsHeadAndClothes) {
  const struct {
    const char* who;
    int32_t resident, head, clothes;
  } pilots[] = {{"the first pilot", 10, 3, 12}, {"the pub's master", 11, 5, 10}};
  const auto same = [](democontent::Rgba a, democontent::Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  for (const auto& p : pilots) {
    SCOPED_TRACE(p.who);
    const Sheet resident(&art::DrawResidentSheet, p.resident, kResidentBanks);
    const Sheet head(&art::DrawHeadSheet, p.head);
    const Sheet clothes(&art::DrawBodySheet, p.clothes, kBodyBanks);
    // The head box stands at (8, 5) of a resident's cell; its last row
    // meets the shoulders.
    for (int32_t y = 0; y + 1 < HEAD_HEIGHT; ++y) {
      for (int32_t x = 0; x < 16; ++x) {
        EXPECT_TRUE(same(resident.Canvas().At(8 + x, 5 + y), head.Canvas().At(x, y))) << x << "," << y;
      }
    }
    // The body lies a row lower in a resident's cell than in a clothes cell.
    const int32_t stand = game::AppData::RESBODY_STAND_D * CELL_SIZE;
    EXPECT_TRUE(same(resident.Canvas().At(11, 18), clothes.Canvas().At(11, stand + 17)));
    EXPECT_FALSE(same(resident.Canvas().At(11, 18), art::palette::PAPER)) << "the shoulder is cloth, not the apron";
  }
}

}  // namespace people_art_test

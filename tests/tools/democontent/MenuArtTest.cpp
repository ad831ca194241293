// The common pack's pictures as the menu screens lay them out: the menu
// rows, icons, slots, value fonts and slim gauges from their corners at the sizes the
// screens step them by, the technology's level bar as long as the highest
// level, the value fonts' signs, the talk box's tail joined to the box's
// edge and the go-on mark bobbing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/data/CreatureData.h"
#include "game/data/TechnologyData.h"
#include "game/online/RankForm.h"
#include "tests/support/SourceDir.h"
#include "tests/tools/democontent/ArtChecks.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/art/Palette.h"

namespace menu_art_test {

namespace pal = democontent::art::palette;
using democontent::FramePicture;
using democontent::Rgba;
using orvel::Seb;

const std::vector<Seb>& CommonBanks() {
  static const std::vector<Seb> banks = [] {
    const democontent::Files files = democontent::BuildArchives(
        testsupport::SourceDir() / "tools/democontent/data",
        democontent::BuildTables(testsupport::SourceDir() / "tools/democontent/data"));
    orvel::JarInflater jar(sys::ByteArray::From(files.at("com.dat")));
    std::vector<Seb> out;
    const sys::StringArray names = orvel::StringUtil::LoadStringArray(jar, u"seb.inf");
    for (int32_t i = 0; i < names.Length(); ++i) out.emplace_back(jar.GetData(names[i]));
    jar.Close();
    return out;
  }();
  return banks;
}

struct Placed {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

Placed RecordOf(int32_t bank, int32_t frame) {
  Seb copy(CommonBanks().at(static_cast<size_t>(bank)));
  const sys::IntArray sp = copy.GetSpriteLocal(frame, 0);
  if (sp.IsNull()) return {};
  return {sp[Seb::SP_TRANS_X], sp[Seb::SP_TRANS_Y], sp[Seb::SP_W], sp[Seb::SP_H]};
}

const FramePicture& PictureOf(int32_t bank, int32_t frame) {
  return artchecks::PackBanks("com").at(static_cast<size_t>(bank)).at(static_cast<size_t>(frame));
}

Rgba PixelOf(const FramePicture& p, int32_t x, int32_t y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  return {p.rgba[at], p.rgba[at + 1], p.rgba[at + 2], p.rgba[at + 3]};
}

bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The rows of a picture holding colour other than clear and the outline.
std::set<int32_t> InkRows(const FramePicture& p) {
  std::set<int32_t> rows;
  for (int32_t y = 0; y < p.height; ++y) {
    for (int32_t x = 0; x < p.width; ++x) {
      const Rgba c = PixelOf(p, x, y);
      if (c.a != 0 && !Same(c, pal::OUTLINE)) rows.insert(y);
    }
  }
  return rows;
}

// Each piece stands with its top-left corner on the point the screen gives
// and is as large as the screen's layout: the menu rows (layout k's plain
// and selected plates on frames 2k and 2k + 1, a point inside the menu's
// 82, 75 and 42 wide frames, 26 high in rows 25 apart, so no line of what
// lies under the menu shows between two rows or under the last), the item and skill
// icons and the slot under them (slots 15 points apart), the job icons
// beside the job's name, and the value fonts, whose digits the screens
// step by the width of frame 0; the cards in hand, 12 by 14. The energy
// font's count sits between the card's 34th row and its gauge, whose five
// rows end on the 47th.
TEST(MenuArt, PiecesStandFromTheirCornersAtTheSizeTheScreensLayThemOut) {
  const struct {
    int32_t bank, frames, width, height;
  } cases[] = {
      {9, 16, 14, 14},  {70, 16, 14, 14}, {104, 2, 14, 14}, {79, 4, 16, 16},        {35, 16, 6, 10},
      {36, 16, 6, 10},  {77, 16, 10, 16},  {89, 16, 6, 10},  {111, 16, 6, 47 - 5 - 34}, {97, 16, 12, 14},
  };
  for (const auto& c : cases) {
    for (int32_t f = 0; f < c.frames; ++f) {
      SCOPED_TRACE("bank " + std::to_string(c.bank) + " frame " + std::to_string(f));
      const Placed r = RecordOf(c.bank, f);
      EXPECT_EQ(r.x, 0);
      EXPECT_EQ(r.y, 0);
      EXPECT_EQ(r.w, c.width);
      EXPECT_EQ(r.h, c.height);
    }
  }
  const int32_t rowWidths[] = {81, 81, 74, 74, 41, 41};
  for (int32_t f = 0; f < 6; ++f) {
    SCOPED_TRACE("menu row frame " + std::to_string(f));
    const Placed r = RecordOf(13, f);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, rowWidths[f]);
    EXPECT_EQ(r.h, 26);
  }
}

// The slim gauges' pieces as the screens lay them: caps a column wide at
// both ends, the track between them cut to the gauge's length (the energy
// gauge is up to 30 points long, its track on frame 1 and its right cap on
// 2; the aircraft values gauge the other way round), the fill a row inside it, all
// from their corners, five rows high.
TEST(MenuArt, TheSlimGaugesPiecesAreWhereTheirGaugesLookForThem) {
  const struct {
    int32_t bank, track, rightCap;
  } cases[] = {{56, 1, 2}, {57, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("bank " + std::to_string(c.bank));
    for (const int32_t f : {0, c.track, c.rightCap, 3}) {
      const Placed r = RecordOf(c.bank, f);
      EXPECT_EQ(r.x, 0) << f;
      EXPECT_EQ(r.y, 0) << f;
    }
    EXPECT_EQ(RecordOf(c.bank, 0).w, 1);
    EXPECT_EQ(RecordOf(c.bank, c.rightCap).w, 1);
    EXPECT_EQ(RecordOf(c.bank, 0).h, 5);
    EXPECT_GE(RecordOf(c.bank, c.track).w, 30);
    EXPECT_EQ(RecordOf(c.bank, c.track).h, 5);
    EXPECT_GE(RecordOf(c.bank, 3).w, 30);
    EXPECT_EQ(RecordOf(c.bank, 3).h, 3);
  }
}

// The aircraft card's durability gauge and payload line, every piece from
// its corner as the gauges lay them: the durability frame's ends two
// columns wide and 12 rows high, its cells stepped 2 to 5 columns (frame
// width - 2 lost, width + 8 sound) in the 8 rows two below its top; the
// payload box's ends three columns wide, the gauge's one, the gauge three
// rows under the box's top and its bars a row inside it, the weights set
// three rows under the gauge's top within the bars' rows; the weight fonts'
// decimal point (frame 11) narrower than a digit's step.
TEST(MenuArt, TheCardsGaugePiecesAreWhereTheirGaugesLayThem) {
  for (const int32_t bank : {67, 68, 189, 190, 191, 192, 193, 194, 195, 29, 30}) {
    for (int32_t f = 0; f < 12; ++f) {
      const Placed r = RecordOf(bank, f);
      EXPECT_EQ(r.x, 0) << "bank " << bank << " frame " << f;
      EXPECT_EQ(r.y, 0) << "bank " << bank << " frame " << f;
    }
  }
  EXPECT_EQ(RecordOf(67, 0).w, 2);
  EXPECT_EQ(RecordOf(67, 2).w, 2);
  for (const int32_t f : {0, 1, 2}) EXPECT_EQ(RecordOf(67, f).h, 12);
  for (int32_t width = 2; width <= 5; ++width) {
    EXPECT_EQ(RecordOf(68, width - 2).w, width);
    EXPECT_EQ(RecordOf(68, width + 8).w, width);
    EXPECT_EQ(RecordOf(68, width + 8).h, 12 - 4);
  }
  EXPECT_EQ(RecordOf(189, 0).w, 3);
  EXPECT_EQ(RecordOf(189, 2).w, 3);
  EXPECT_EQ(RecordOf(190, 0).w, 1);
  EXPECT_EQ(RecordOf(190, 2).w, 1);
  const int32_t box = RecordOf(189, 1).h, gauge = RecordOf(190, 1).h;
  EXPECT_LE(3 + gauge, box) << "the gauge inside the box";
  for (int32_t f = 0; f < 4; ++f) EXPECT_EQ(RecordOf(191, f).h, gauge - 2);
  for (const int32_t font : {192, 193}) {
    SCOPED_TRACE("font " + std::to_string(font));
    EXPECT_LE(3 + RecordOf(font, 0).h, 1 + gauge - 2) << "the weights within the bars";
    EXPECT_LT(RecordOf(font, 11).w, RecordOf(font, 0).w);
    EXPECT_GE(RecordOf(font, 11).w, 4) << "the point's picture reaches back over the gap";
  }
}

// The durability gauge's sound cells (bank 68, frames 10 to 13) read as
// sound: green, not the red of the count a low durability is written in
// (font 195), and brighter than a cell lost to damage.
TEST(MenuArt, TheSoundDurabilityCellsAreGreenApartFromTheLowCountsRed) {
  const auto luma = [](Rgba c) { return 299 * c.r + 587 * c.g + 114 * c.b; };
  const FramePicture& low = PictureOf(195, 8);
  Rgba lowFace{};
  for (int32_t y = 0; y < low.height; ++y) {
    for (int32_t x = 0; x < low.width; ++x) {
      const Rgba p = PixelOf(low, x, y);
      if (p.a == 255 && p.r > lowFace.r) lowFace = p;
    }
  }
  ASSERT_GT(lowFace.r, lowFace.g) << "the low count is red";
  for (int32_t width = 2; width <= 5; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    const FramePicture& sound = PictureOf(68, width + 8);
    const FramePicture& lost = PictureOf(68, width - 2);
    const Rgba face = PixelOf(sound, 0, sound.height / 2);
    EXPECT_GT(face.g, face.r) << "a sound cell is green";
    EXPECT_GT(face.g, face.b);
    EXPECT_GT(luma(face), luma(PixelOf(lost, 0, lost.height / 2))) << "brighter than a lost cell";
  }
}

// The payload line writes its name in (60,100,200) and a fitted part's
// weight change in (30,30,30) or blue on the payload box (bank 189): the
// box's middle piece, which the line lies on, is light under them.
TEST(MenuArt, ThePayloadBoxIsLightUnderItsBlueNameAndDarkFigures) {
  const auto luma = [](Rgba c) { return 299 * c.r + 587 * c.g + 114 * c.b; };
  const int32_t name = luma({60, 100, 200, 255});
  const FramePicture& p = PictureOf(189, 1);
  for (const int32_t y : {p.height / 3, p.height / 2, 2 * p.height / 3}) {
    SCOPED_TRACE("row " + std::to_string(y));
    EXPECT_GT(luma(PixelOf(p, p.width / 2, y)) * 10, name * 17) << "the blue name stands out on the box";
  }
}

// The arms-bonus arrow (bank 208) stands from its corner 8 points left of a
// parts-table row's right end, on the paper between the row's bar (it ends
// 10 points in) and the box's frame (its last three columns): it spans the
// columns right - 8 to right - 3 at most.
TEST(MenuArt, TheArmsBonusArrowFitsBetweenTheRowsBarAndTheBoxsFrame) {
  constexpr int32_t PLACE = -8, BAR_END = -10, PAPER_END = -3;
  const Placed arrow = RecordOf(208, 0);
  EXPECT_GT(PLACE + arrow.x, BAR_END) << "clear of the bar";
  EXPECT_LE(PLACE + arrow.x + arrow.w - 1, PAPER_END) << "clear of the frame";
  EXPECT_GE(arrow.w, 5) << "still an arrow with a stem";
}

// The ranking list's page buttons, laid out at the left end of their 7 by 5
// touch areas (x 117, y 36 over the list and y 213 under it) in the box
// (41, 34)-(199, 220), whose paper is (44, 37)-(196, 217): each head
// stands on the paper, centred across its touch area and the box, meeting
// the area, clear of the ten rows (from y 46, 14 apart) between them, and
// points the way it pages, wide at the foot of the up head and at the top
// of the down one.
TEST(MenuArt, TheListsPageButtonsStandOverTheirTouchAreasOnTheBoxsPaper) {
  constexpr int32_t BOX_L = 41, BOX_T = 34, BOX_R = 199, BOX_B = 220, FRAME = 3;
  constexpr int32_t TOUCH_X = 117, TOUCH_W = 7, TOUCH_H = 5;
  constexpr int32_t FIRST_ROW = 46, ROW_STEP = 14, ROWS = 10;
  const struct {
    const char* what;
    int32_t frame, y;
    bool up;
  } buttons[] = {{"up", 0, 36, true}, {"down", 1, 213, false}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.what);
    const Placed record = RecordOf(game::RankForm::RESCOM_PAGE_BUTTON, b.frame);
    const FramePicture& p = PictureOf(game::RankForm::RESCOM_PAGE_BUTTON, b.frame);
    ASSERT_EQ(record.w, p.width);
    ASSERT_EQ(record.h, p.height);
    int32_t left = BOX_R, right = BOX_L, top = BOX_B, bottom = BOX_T;
    std::vector<int32_t> widths;  // the head's width (its outline aside) on each row it has, top first
    bool onTouch = false;
    for (int32_t y = 0; y < p.height; ++y) {
      int32_t width = 0;
      for (int32_t x = 0; x < p.width; ++x) {
        if (PixelOf(p, x, y).a == 0) continue;
        const int32_t sx = TOUCH_X + record.x + x, sy = b.y + record.y + y;
        left = std::min(left, sx), right = std::max(right, sx);
        top = std::min(top, sy), bottom = std::max(bottom, sy);
        onTouch = onTouch || (sx >= TOUCH_X && sx < TOUCH_X + TOUCH_W && sy >= b.y && sy < b.y + TOUCH_H);
        if (!Same(PixelOf(p, x, y), pal::OUTLINE)) ++width;
      }
      if (width > 0) widths.push_back(width);
    }
    ASSERT_GE(widths.size(), 3u) << "a head, not a line";
    EXPECT_TRUE(onTouch) << "meets its touch area";
    EXPECT_GE(left, BOX_L + FRAME);
    EXPECT_LT(right, BOX_R - FRAME);
    EXPECT_GE(top, BOX_T + FRAME);
    EXPECT_LT(bottom, BOX_B - FRAME);
    EXPECT_EQ(left + right, 2 * TOUCH_X + TOUCH_W - 1) << "centred across its touch area";
    EXPECT_EQ(left + right, BOX_L + BOX_R) << "centred across the box";
    if (b.up) {
      EXPECT_LT(bottom, FIRST_ROW) << "above the first row";
    } else {
      EXPECT_GE(top, FIRST_ROW + ROWS * ROW_STEP) << "below the last row";
    }
    const auto& narrow = b.up ? widths.front() : widths.back();
    const auto& wide = b.up ? widths.back() : widths.front();
    EXPECT_EQ(wide, *std::max_element(widths.begin(), widths.end())) << "the head's base is its widest row";
    EXPECT_LT(narrow, wide / 2) << "the head narrows to its point";
  }
}

// The plain row is dark under the light caption and the selected one light
// under the dark caption: the plate's middle, where the caption stands, is
// darker than the caption's colour on a plain row and lighter than it on the
// selected one.
TEST(MenuArt, TheMenuRowsUnderTheirCaptionsContrast) {
  const auto luma = [](Rgba c) { return 299 * c.r + 587 * c.g + 114 * c.b; };
  const int32_t light = luma({255, 235, 218, 255});
  const int32_t dark = luma({0, 20, 37, 255});
  for (int32_t f = 0; f < 6; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const FramePicture& p = PictureOf(13, f);
    const int32_t middle = luma(PixelOf(p, p.width / 2, p.height / 2));
    if (f % 2 == 0) {
      EXPECT_LT(middle * 2, light) << "a plain row is dark under its light caption";
    } else {
      EXPECT_GT(middle, dark * 4) << "the selected row is light under its dark caption";
    }
  }
}

// A value font's ten digits differ; its frame 11 is the sign the screens
// put before a value: '+' on the gains' font (ink above and below its
// middle row) and '-' on the losses' (one band of ink); frame 10 is the
// ':' between the energy and its maximum.
TEST(MenuArt, TheValueFontsCarryTheirDigitsAndSigns) {
  const struct {
    int32_t font;
    char sign;
  } cases[] = {{35, '+'}, {36, '-'}, {77, '+'}, {89, '+'}, {111, '+'}, {29, '-'}, {30, '-'}};
  for (const auto& c : cases) {
    SCOPED_TRACE("font " + std::to_string(c.font));
    std::set<std::vector<uint8_t>> digits;
    for (int32_t f = 0; f < 10; ++f) digits.insert(PictureOf(c.font, f).rgba);
    EXPECT_EQ(digits.size(), 10u);
    const std::set<int32_t> sign = InkRows(PictureOf(c.font, 11));
    ASSERT_FALSE(sign.empty());
    const int32_t spread = *sign.rbegin() - *sign.begin() + 1;
    if (c.sign == '-') {
      EXPECT_LE(spread, 2);
    } else {
      EXPECT_GE(spread, 3);
    }
    EXPECT_GE(InkRows(PictureOf(c.font, 10)).size(), 2u) << "the colon";
  }
}

// The talk box's tail hangs from the box's bottom edge (the cell's middle
// on the box's bottom line, the edge three rows above it): the row above
// the edge, inside the box, is left to the box, the tail's paper opens
// through the edge there, and the tail reaches down to the right, where the
// speaker stands.
TEST(MenuArt, TheTalkTailOpensOutOfTheBoxsEdgeTowardsTheSpeaker) {
  const FramePicture& p = PictureOf(6, 0);
  const int32_t edgeTop = 16 - 3;
  for (int32_t x = 0; x < p.width; ++x) EXPECT_EQ(PixelOf(p, x, edgeTop - 1).a, 0) << x;
  int32_t paper = 0;
  for (int32_t x = 0; x < p.width; ++x) {
    if (Same(PixelOf(p, x, edgeTop), pal::PAPER)) ++paper;
  }
  EXPECT_GE(paper, 4) << "the paper opening through the edge";
  const std::set<int32_t> rows = InkRows(p);
  ASSERT_FALSE(rows.empty());
  const int32_t bottom = *rows.rbegin();
  EXPECT_GE(bottom, 24);
  int32_t tipX = -1;
  for (int32_t x = 0; x < p.width; ++x) {
    if (PixelOf(p, x, bottom).a != 0) tipX = std::max(tipX, x);
  }
  EXPECT_GT(tipX, 16) << "the tip is right of the tail's place";
}

// The side balloon holds the line the screens write in it, 3 points under
// its place and 12 high: its left end, middle and right end are paper on
// every row of the line, with the outline above and below it.
TEST(MenuArt, TheSideBalloonHoldsTheLineWrittenInIt) {
  constexpr int32_t SIDE_BALLOON = 91, LINE_TOP = 3, LINE_HEIGHT = 12;
  // Each piece from its corner: the left end up to where the balloon
  // repeats its middle, 8 points on, the right end its last 4 points; a
  // column of each inside its body.
  const struct {
    int32_t width, column;
  } pieces[] = {{8, 7}, {0, 0}, {4, 1}};
  for (int32_t f = 0; f < 3; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Placed r = RecordOf(SIDE_BALLOON, f);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    if (pieces[f].width > 0) {
      EXPECT_EQ(r.w, pieces[f].width);
    }
    const FramePicture& p = PictureOf(SIDE_BALLOON, f);
    const int32_t x = pieces[f].column;
    for (int32_t y = LINE_TOP; y < LINE_TOP + LINE_HEIGHT; ++y) {
      const int32_t row = y - r.y;
      ASSERT_GE(row, 0);
      ASSERT_LT(row, p.height);
      const Rgba c = PixelOf(p, x, row);
      EXPECT_TRUE(c.a == 255 && !Same(c, pal::OUTLINE)) << "line row " << y;
    }
  }
}

// The mark that the page goes on bobs: its frames do not all stand at one
// height, and it comes back to where it started.
TEST(MenuArt, TheGoOnMarkBobsAndReturns) {
  std::set<int32_t> tops;
  for (int32_t f = 0; f < 8; ++f) {
    const std::set<int32_t> rows = InkRows(PictureOf(42, f));
    ASSERT_FALSE(rows.empty()) << f;
    tops.insert(*rows.begin());
  }
  EXPECT_GE(tops.size(), 2u);
  EXPECT_EQ(PictureOf(42, 0).rgba, PictureOf(42, 7).rgba);
}

// Each job has an icon of its own.
TEST(MenuArt, EveryJobHasItsOwnIcon) {
  std::set<std::vector<uint8_t>> icons;
  for (int32_t f = 0; f < 4; ++f) icons.insert(PictureOf(79, f).rgba);
  EXPECT_EQ(icons.size(), 4u);
}

// A part's icon is its category's (a category's icon is its id: 0 to 11,
// and 20 to 24 for the weapons): each category's shows a picture of its
// own, 14 points square from its corner as the items' icons, and none is
// the picture of an item's icon, so a cannon never shows a fuel can.
TEST(MenuArt, EveryPartCategoryHasAnIconNoItemShows) {
  std::vector<int32_t> categories;
  for (int32_t c = 0; c <= 11; ++c) categories.push_back(c);
  for (int32_t c = 20; c <= 24; ++c) categories.push_back(c);
  std::set<std::vector<uint8_t>> items;
  for (int32_t f = 0; f < 16; ++f) items.insert(PictureOf(9, f).rgba);
  std::set<std::vector<uint8_t>> parts;
  for (const int32_t c : categories) {
    SCOPED_TRACE("category " + std::to_string(c));
    const Placed r = RecordOf(71, c);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, 14);
    EXPECT_EQ(r.h, 14);
    const FramePicture& icon = PictureOf(71, c);
    EXPECT_FALSE(InkRows(icon).empty()) << "the icon shows";
    EXPECT_EQ(items.count(icon.rgba), 0u) << "an item's icon";
    parts.insert(icon.rgba);
  }
  // The weapons' machine gun, cannon, bomb and rocket are those of the
  // plain categories 0 to 3; the homing missile is a picture of its own.
  EXPECT_EQ(parts.size(), categories.size() - 4);
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(PictureOf(71, 20 + (k < 2 ? k : k + 1)).rgba, PictureOf(71, k).rgba) << k;
  }
}

// The wappens' aura is drawn over a person at the person's place, a
// standing one's feet: it stands on that place round the figure, as tall
// as a standing person (its body's 31 rows and its head), centred across,
// and clear at its middle, so the figure shows through it rather than
// under a blob at its feet.
TEST(MenuArt, TheWappenAuraStandsRoundAFigureAndLeavesItSeen) {
  for (int32_t f = 0; f < 16; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Placed r = RecordOf(207, f);
    EXPECT_EQ(r.x, -r.w / 2);
    EXPECT_EQ(r.y + r.h, 1) << "its last row on the place";
    EXPECT_GE(r.h, 31);
    const FramePicture& p = PictureOf(207, f);
    EXPECT_LT(PixelOf(p, p.width / 2, p.height / 2).a, 40) << "clear at its middle";
    uint8_t rim = 0;
    for (int32_t x = 0; x < p.width / 2; ++x) rim = std::max(rim, PixelOf(p, x, p.height / 2).a);
    EXPECT_GT(rim, 60) << "a rim round the figure";
  }
}

// The rows, relative to a bank's place, that a frame covers with paint.
std::set<int32_t> PaintRowsAtPlace(int32_t bank, int32_t frame) {
  const FramePicture& p = PictureOf(bank, frame);
  const int32_t top = RecordOf(bank, frame).y;
  std::set<int32_t> rows;
  for (int32_t y = 0; y < p.height; ++y) {
    for (int32_t x = 0; x < p.width; ++x) {
      if (PixelOf(p, x, y).a != 0) rows.insert(top + y);
    }
  }
  return rows;
}

// The balloons hold the line the screens write in them: the balloon
// window's band stands above its place, where its line is written 15
// points up and 12 high, and its tail reaches below the place; the side
// balloon's band hangs from its place over the line written 3 points
// below it.
TEST(MenuArt, TheBalloonsHoldTheLinesWrittenInThem) {
  const struct {
    const char* what;
    int32_t bank, frame, lineTop, lineBottom;  // the line's first and last rows
  } bands[] = {{"the balloon window's middle", 3, 2, -15, -4}, {"the side balloon's middle", 91, 1, 3, 14}};
  for (const auto& b : bands) {
    SCOPED_TRACE(b.what);
    const std::set<int32_t> rows = PaintRowsAtPlace(b.bank, b.frame);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(*rows.begin(), b.lineTop) << "the band starts above its line";
    EXPECT_GT(*rows.rbegin(), b.lineBottom) << "and ends below it";
    EXPECT_LE(*rows.rbegin() - *rows.begin(), 20) << "a band one line high";
  }
  const std::set<int32_t> tail = PaintRowsAtPlace(3, 3);
  ASSERT_FALSE(tail.empty());
  EXPECT_GT(*tail.rbegin(), 2) << "the tail points below the place, at the speaker";
}

// A font of what the player cannot pay is its twin font in red: each digit
// of the same size and place, so that the value stands where a payable one
// would.
void ExpectTheFontInRed(int32_t shortOfBank, int32_t payableBank) {
  for (int32_t f = 0; f < 10; ++f) {
    SCOPED_TRACE("bank " + std::to_string(shortOfBank) + " digit " + std::to_string(f));
    const Placed shortOf = RecordOf(shortOfBank, f), payable = RecordOf(payableBank, f);
    EXPECT_EQ(shortOf.x, payable.x);
    EXPECT_EQ(shortOf.y, payable.y);
    EXPECT_EQ(shortOf.w, payable.w);
    EXPECT_EQ(shortOf.h, payable.h);
    const FramePicture& p = PictureOf(shortOfBank, f);
    bool red = false;
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) red = red || Same(PixelOf(p, x, y), pal::RED);
    }
    EXPECT_TRUE(red) << "the warning colour";
  }
}

// The marks of the skill and job lists fit their text rows: the price the
// player cannot pay is the points' font (bank 38) in red, each digit of
// the same size and place, and the crown of a skill at its top level
// hangs from its corner no taller than a row.
TEST(MenuArt, TheSkillListsPricesAndCrownFitTheirRows) {
  ExpectTheFontInRed(41, 38);
  const Placed crown = RecordOf(12, 0);
  EXPECT_EQ(crown.x, 0);
  EXPECT_EQ(crown.y, 0);
  EXPECT_LE(crown.h, 14);
  EXPECT_FALSE(InkRows(PictureOf(12, 0)).empty());
}

// A weapon's magazine stands from its corner beside the weapon's icon: the
// column two points right of the 14-point icon and no wider than the gap
// to the next icon 22 points on, its rounds two points wide, stacked two
// rows apart inside it, a loaded round unlike a spent one.
TEST(MenuArt, TheMagazineStandsBesideItsWeaponsIcon) {
  const Placed column = RecordOf(166, 0);
  EXPECT_EQ(column.x, 0);
  EXPECT_EQ(column.y, 0);
  EXPECT_LE(column.w, 22 - 16);
  EXPECT_LE(column.h, 15);
  for (int32_t f = 1; f <= 2; ++f) {
    SCOPED_TRACE("round " + std::to_string(f));
    const Placed round = RecordOf(166, f);
    EXPECT_EQ(round.x, 0);
    EXPECT_EQ(round.y, 0);
    EXPECT_EQ(round.w, 2);
    EXPECT_LE(round.h, 2);
  }
  EXPECT_NE(PictureOf(166, 1).rgba, PictureOf(166, 2).rgba);
}

// The field bar stands round the bar's rectangle from its corners: the
// area pictures run from the bar's corner 20 points down (the name's line
// 4 points down in their middle, the touch row a point round them), every
// tile the same size, so that the bar tiles them; the frame's caps and
// middle stand 3 points out of it on every side, the middle a column wide
// so that it runs to the bar's length.
TEST(MenuArt, TheFieldBarsPicturesAndFrameStandRoundTheBar) {
  for (int32_t f = 0; f < 12; ++f) {
    SCOPED_TRACE("area picture " + std::to_string(f));
    const Placed r = RecordOf(141, f);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, RecordOf(141, 0).w);
    EXPECT_GE(r.w, 14) << "the icon's cut";
    EXPECT_EQ(r.h, 20);
  }
  EXPECT_NE(PictureOf(141, 0).rgba, PictureOf(141, 1).rgba) << "two landforms look alike";
  const struct {
    int32_t frame, width;
  } pieces[] = {{0, 3}, {1, 1}, {2, 3}};
  for (const auto& p : pieces) {
    SCOPED_TRACE("frame piece " + std::to_string(p.frame));
    const Placed r = RecordOf(142, p.frame);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, p.width);
    EXPECT_EQ(r.h, 3 + 20 + 3);
  }
}

// A stamina cost beyond the squadron's stamina is the stamina font (bank
// 164) in red.
TEST(MenuArt, TheStaminaCostOutOfReachIsTheStaminaFontInRed) { ExpectTheFontInRed(165, 164); }

// The chest stands on its foot, centred across its point, no taller than
// the text row the stage screens set it on beside its count (their bell
// stands the same way a point lower).
TEST(MenuArt, TheChestStandsOnItsFootInATextRow) {
  for (int32_t f = 0; f < 4; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Placed r = RecordOf(186, f);
    EXPECT_EQ(r.y + r.h, 0);
    EXPECT_LE(r.h, 15);
    EXPECT_LE(std::abs(2 * r.x + r.w), 1);
    EXPECT_FALSE(InkRows(PictureOf(186, f)).empty());
  }
}

// The manual's title picture, centred 55 points down the view, stands
// between the window's title bar (its foot 45 points down in the narrowest
// layout) and its own mirror below, inside the page box's 166 points; it is
// a picture, not the neutral frame.
TEST(MenuArt, TheManualsTitlePictureFitsUnderTheTitleBar) {
  constexpr int32_t kCentre = 55, kTitleFoot = 45, kBoxWidth = 166;
  const FramePicture& p = PictureOf(92, 0);
  EXPECT_NE(p.rgba, artchecks::NeutralCell());
  EXPECT_GT(p.width, democontent::CELL_SIZE) << "a strip wider than a cell";
  EXPECT_LE(p.height, 2 * (kCentre - kTitleFoot));
  EXPECT_LE(p.width, kBoxWidth);
}

// The sortie result's record mark hangs from 4 points under its row's top
// (the row 16 points high): a picture, no taller than the rest of the row.
TEST(MenuArt, TheRecordMarkHangsInsideItsRow) {
  constexpr int32_t kRowHeight = 16, kHangs = 4;
  const FramePicture& p = PictureOf(7, 0);
  EXPECT_NE(p.rgba, artchecks::NeutralCell());
  EXPECT_LE(p.height, kRowHeight - kHangs);
}

// The training's marks beside a status it moves stand in the 8 points
// right of the number, on the status's line: rises and falls of each size
// are marks of their own, none the neutral frame.
TEST(MenuArt, TheTrainingsStatusMarksFitBesideTheNumber) {
  const auto& marks = artchecks::PackBanks("game").at(19);
  ASSERT_GE(marks.size(), 8u);
  std::set<std::vector<uint8_t>> seen;
  for (const int32_t f : {0, 1, 2, 5, 6, 7}) {
    const FramePicture& p = marks.at(static_cast<size_t>(f));
    EXPECT_NE(p.rgba, artchecks::NeutralCell()) << "frame " << f;
    EXPECT_LE(p.width, 8) << "frame " << f;
    EXPECT_LE(p.height, 12) << "frame " << f;
    EXPECT_TRUE(seen.insert(p.rgba).second) << "frame " << f << " repeats another";
  }
}

// The quality stars stand ten points apart on their plate: each star is a
// picture narrower than that, centred on its place as the screens set it,
// and the plate holds five of them.
TEST(MenuArt, TheQualityStarsFitTenApartOnTheirPlate) {
  for (const int32_t f : {0, 1}) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Placed star = RecordOf(73, f);
    EXPECT_LT(star.w, 10);
    EXPECT_LT(star.h, 12);
    EXPECT_LE(std::abs(2 * star.x + star.w), 1) << "centred across its place";
    EXPECT_LE(std::abs(2 * star.y + star.h), 1) << "centred up and down";
  }
  const Placed plate = RecordOf(148, 0);
  EXPECT_GE(plate.w, 4 * 10 + RecordOf(73, 0).w) << "five stars ten apart";
  EXPECT_GE(plate.h, RecordOf(73, 0).h);
  EXPECT_FALSE(InkRows(PictureOf(148, 0)).empty());
}

// A name's quality is written with the star pictograph at the quality's
// frame: frame q shows q stars, each a letter's width, so the mark grows by
// one step a quality.
TEST(MenuArt, TheNamesQualityPictographGrowsByAStarAQuality) {
  const Placed one = RecordOf(174, 1);
  ASSERT_GT(one.w, 0);
  EXPECT_LE(one.h, 12) << "a letter high";
  for (int32_t q = 2; q <= 5; ++q) {
    SCOPED_TRACE("quality " + std::to_string(q));
    const Placed r = RecordOf(174, q);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w - one.w, 8 * (q - 1));
    EXPECT_EQ(r.h, one.h);
  }
}

// The finger that points down at the chosen card, on every frame, as its
// record stands on its place (the card's top middle, four points down,
// the card 33 wide from 17 left of it): its tip, the lowest row of skin,
// is a narrow finger on the card's middle column and on the card's top;
// the hand stays over the card's width and below the line of text over
// the cards' box (18 points above the place); its frames move the tip.
TEST(MenuArt, TheDownFingerPointsAtTheChosenCardsTopFromBelowTheHeader) {
  constexpr int32_t FINGER_D = 61;
  std::set<int32_t> tips;
  const int32_t frames = static_cast<int32_t>(artchecks::PackBanks("com").at(FINGER_D).size());
  ASSERT_GE(frames, 2);
  for (int32_t f = 0; f < frames; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Placed r = RecordOf(FINGER_D, f);
    const FramePicture& p = PictureOf(FINGER_D, f);
    int32_t tip = -1000, top = 1000, left = 1000, right = -1000;
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) {
        const Rgba c = PixelOf(p, x, y);
        if (c.a == 0) continue;
        top = std::min(top, r.y + y);
        left = std::min(left, r.x + x);
        right = std::max(right, r.x + x);
        if (Same(c, pal::SKIN) || Same(c, pal::SKIN_SHADE)) tip = std::max(tip, r.y + y);
      }
    }
    ASSERT_NE(tip, -1000) << "a hand of skin";
    int32_t tipLeft = 1000, tipRight = -1000;
    for (int32_t x = 0; x < p.width; ++x) {
      const Rgba c = PixelOf(p, x, tip - r.y);
      if (Same(c, pal::SKIN) || Same(c, pal::SKIN_SHADE)) {
        tipLeft = std::min(tipLeft, r.x + x);
        tipRight = std::max(tipRight, r.x + x);
      }
    }
    EXPECT_LE(tipRight - tipLeft, 4) << "a fingertip";
    EXPECT_GE(tipLeft, -3);
    EXPECT_LE(tipRight, 3);
    EXPECT_GE(tip, -4) << "on the card";
    EXPECT_LE(tip, 10) << "on the card's top";
    EXPECT_GE(top, -17) << "below the header's line";
    EXPECT_GE(left, -17);
    EXPECT_LE(right, 15);
    tips.insert(tip);
  }
  EXPECT_GE(tips.size(), 2u) << "the finger moves";
}

// A creature's body attribute mark, a frame per attribute of the table,
// stands from the corner of its row in the creature list (a row 14 points
// high from 7 above its middle) and ends before the name 20 points right
// of its place; the header puts it on the caption's line the same way.
TEST(MenuArt, TheBodyAttributeMarkStandsInItsRowBeforeTheName) {
  constexpr int32_t kRowHeight = 14, kToName = 20;
  std::ifstream table(testsupport::SourceDir() / "tools/democontent/data/tables/attributes.txt");
  int32_t attributes = 0;
  for (std::string line; std::getline(table, line);) attributes += line.rfind("- name:", 0) == 0 ? 1 : 0;
  ASSERT_GT(attributes, 1);
  const std::vector<uint8_t> neutral = artchecks::NeutralCell();
  for (int32_t f = 0; f < attributes; ++f) {
    SCOPED_TRACE("attribute " + std::to_string(f));
    EXPECT_NE(PictureOf(17, f).rgba, neutral);
    const Placed r = RecordOf(17, f);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_GT(r.w, 0);
    EXPECT_LT(r.w, kToName) << "a point of air before the name";
    EXPECT_GT(r.h, 0);
    EXPECT_LE(r.h, kRowHeight);
  }
}

// The photograph's rank stamp, a frame a rank (C, B, A, S), each of its
// own, is centred on its place. The creature list draws it at a third of
// its size in the middle of a 14-point row, 7 points before the photo
// gauge's left end; the album at two thirds 7 points right of and 68 below
// the photograph's corner, inside the photo frame's 5-point border and
// above the caption 80 points down.
TEST(MenuArt, ThePhotoRankStampFitsTheListRowAndTheAlbumsPhoto) {
  constexpr double kList = 0.34, kAlbum = 0.67;
  constexpr int32_t kRowHeight = 14, kToGauge = 7, kAlbumX = 7, kAlbumY = 68, kBorder = 5, kCaption = 80;
  const std::vector<uint8_t> neutral = artchecks::NeutralCell();
  for (int32_t f = 0; f < game::CreatureData::PHOTORANK_END; ++f) {
    SCOPED_TRACE("rank " + std::to_string(f));
    const FramePicture& p = PictureOf(199, f);
    EXPECT_NE(p.rgba, neutral);
    for (int32_t e = 0; e < f; ++e) EXPECT_NE(p.rgba, PictureOf(199, e).rgba) << "looks like rank " << e;
    const Placed r = RecordOf(199, f);
    ASSERT_GT(r.w, 0);
    ASSERT_GT(r.h, 0);
    EXPECT_LE(std::abs(2 * r.x + r.w), 1) << "centred across";
    EXPECT_LE(std::abs(2 * r.y + r.h), 1) << "centred down";
    EXPECT_LE(kList * r.h, kRowHeight);
    EXPECT_LE(kList * (r.x + r.w), kToGauge);
    EXPECT_GE(kAlbumX + kAlbum * r.x, -kBorder);
    EXPECT_LE(kAlbumY + kAlbum * (r.y + r.h), kCaption);
  }
}

// A technology's level bar stands from its corner under the technology's
// name, as long as the content's highest level needs: nine points a level
// and the closing column. Each level's pip, eight points wide, lies a
// point inside the frame at its level's place, on the trough between two
// outline columns, so the pips of a full bar stay apart and end inside it.
TEST(MenuArt, TheTechnologyBarHoldsTheHighestLevelsPipsInsideItsFrame) {
  constexpr int32_t kStep = 9, kPip = 8;
  const auto tables = democontent::BuildTables(testsupport::SourceDir() / "tools/democontent/data");
  std::istringstream lines(tables.at("technology.txt"));
  int32_t highest = 0, id = 0;
  for (std::string line; std::getline(lines, line); ++id) {
    const game::TechnologyData tech(id, game::String::FromUtf8(line));
    highest = std::max(highest, tech.levelups_.Length());
  }
  ASSERT_GT(highest, 1);
  const Placed bar = RecordOf(209, 0);
  EXPECT_EQ(bar.x, 0);
  EXPECT_EQ(bar.y, 0);
  EXPECT_EQ(bar.w, kStep * highest + 1);
  const Placed pip = RecordOf(209, 1);
  EXPECT_EQ(pip.x, 0);
  EXPECT_EQ(pip.y, 0);
  EXPECT_EQ(pip.w, kPip);
  EXPECT_LE(pip.h, bar.h - 2) << "a point inside the frame, above and below";
  const FramePicture& frame = PictureOf(209, 0);
  const FramePicture& fill = PictureOf(209, 1);
  for (int32_t level = 0; level < highest; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    EXPECT_TRUE(Same(PixelOf(frame, kStep * level, 1), pal::OUTLINE)) << "the column before the pip";
    EXPECT_TRUE(Same(PixelOf(frame, kStep * (level + 1), 1), pal::OUTLINE)) << "the column after the pip";
    for (const int32_t x : {kStep * level + 1, kStep * level + kPip}) {
      EXPECT_FALSE(Same(PixelOf(frame, x, 1 + pip.h / 2), PixelOf(fill, x - kStep * level - 1, pip.h / 2)))
          << "the pip shows on the trough at " << x;
    }
  }
}

}  // namespace menu_art_test

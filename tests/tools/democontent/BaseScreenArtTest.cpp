// The base screen's pictures as the screen lays them out: the bars from
// their corners across the design width, the gauges in their slots, the
// fonts at the steps the bars' counts take, and the pub's distant view
// over the whole scene wherever the camera looks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestApplication.h"
#include "tests/tools/democontent/ArtChecks.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"

namespace base_screen_art_test {

namespace pal = democontent::art::palette;
using democontent::FramePicture;
using democontent::Rgba;
using game::AppData;
using game::GameForm;
using orvel::Seb;

// The archives as the tool writes them (unscrambled), made once.
const democontent::Files& Archives() {
  static const democontent::Files files = democontent::BuildArchives(
      testsupport::SourceDir() / "tools/democontent/data",
      democontent::BuildTables(testsupport::SourceDir() / "tools/democontent/data"));
  return files;
}

// An archive's banks as the game reads them.
std::vector<Seb> ReadBanks(const std::string& name) {
  orvel::JarInflater jar(sys::ByteArray::From(Archives().at(name + ".dat")));
  std::vector<Seb> banks;
  const sys::StringArray names = orvel::StringUtil::LoadStringArray(jar, u"seb.inf");
  for (int32_t i = 0; i < names.Length(); ++i) banks.emplace_back(jar.GetData(names[i]));
  jar.Close();
  return banks;
}

// Where a frame's record puts its picture relative to the point, and its size.
struct Placed {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

Placed RecordOf(const std::vector<Seb>& banks, int32_t bank, int32_t frame, int32_t line = 0) {
  Seb copy(banks.at(static_cast<size_t>(bank)));
  const sys::IntArray sp = copy.GetSpriteLocal(frame, line);
  if (sp.IsNull()) return {};
  return {sp[Seb::SP_TRANS_X], sp[Seb::SP_TRANS_Y], sp[Seb::SP_W], sp[Seb::SP_H]};
}

Rgba PixelOf(const FramePicture& p, int32_t x, int32_t y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  return {p.rgba[at], p.rgba[at + 1], p.rgba[at + 2], p.rgba[at + 3]};
}

bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

const FramePicture& PictureOf(const std::string& archive, int32_t bank, int32_t frame) {
  return artchecks::PackBanks(archive).at(static_cast<size_t>(bank)).at(static_cast<size_t>(frame));
}

// ---- the bars -------------------------------------------------------------------

constexpr int32_t DESIGN_WIDTH = 240;

// Each camera height the pub allows at view heights 280, 320 and 400, with
// the view set to that height; the callback also gets the game height and
// the scene view's width.
template <class F>
void ForEachPubCamera(F each) {
  for (const int32_t viewHeight : {280, 320, 400}) {
    game::GameView::GetInstance().SetSize(DESIGN_WIDTH, viewHeight);
    GameForm base;
    const auto bounds = base.GetSceneView(GameForm::SCENE_PUB);
    const int32_t gameHeight = base.GetGameHeight();
    const int32_t lowest = bounds[1], highest = std::max(bounds[1], bounds[1] + bounds[3] - gameHeight);
    for (int32_t camY = lowest; camY <= highest; ++camY) {
      SCOPED_TRACE("view height " + std::to_string(viewHeight) + ", camera y " + std::to_string(camY));
      each(camY, gameHeight, bounds[2]);
    }
  }
}

// The top bar, the bottom bar and the bar of what the cursor points at
// (and the bank whose height lays that bar's middle line out) stand from
// their corners and run the whole design width without a hole, at the
// heights the screen gives them: the top bar down to the play area, the
// bottom bar up from the view's foot to the play area's end, the pointed-at
// bar two rows over it.
TEST(BaseScreenArt, TheBarsSpanTheDesignWidthFromTheirCorners) {
  const std::vector<Seb> game = ReadBanks("game");
  const struct {
    int32_t bank, frame, height;
  } cases[] = {
      {1, 0, GameForm::VIEW_Y},
      {54, 0, GameForm::BOTTOM_INFO_BAR},
      {16, 0, GameForm::BOTTOM_INFO_BAR + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("bank " + std::to_string(c.bank));
    const Placed r = RecordOf(game, c.bank, c.frame);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, DESIGN_WIDTH);
    EXPECT_EQ(r.h, c.height);
    const FramePicture& p = PictureOf("game", c.bank, c.frame);
    ASSERT_EQ(p.width, DESIGN_WIDTH);
    ASSERT_EQ(p.height, c.height);
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) ASSERT_EQ(PixelOf(p, x, y).a, 255) << x << "," << y;
    }
  }
}

// What the screen lays on a bar, at the places its layout gives (relative
// to the bar's corner; the bottom bar stands at the view's height less 24,
// the pointed-at bar two rows higher), stays on the bar: inside its width
// and clear of the outline row along the edge that meets the play area.
// The counts' digits are laid out for the widest of them (three digits of
// a maximum of 100 and more).
TEST(BaseScreenArt, ThePiecesLaidOnTheBarsStayOnThem) {
  struct Piece {
    const char* archive;
    int32_t bank, frame, x, y;
  };
  const struct {
    const char* what;
    int32_t bar, frame;
    int32_t firstRow, lastRow;  // the rows a piece may take
    std::vector<Piece> pieces;
  } bars[] = {
      {"top bar", 1, 0, 0, GameForm::VIEW_Y - 2,
       {{"com", 83, 0, 47 - 3 * 7, 5}, {"com", 164, 0, 84 - 3 * 7, 11}, {"com", 84, 0, 113 - 5 * 5, 3},
        {"game", 11, 0, 10, 16}, {"game", 13, 0, 57, 5}, {"game", 77, 0, 94, 3}}},
      {"bottom bar", 54, 0, 1, GameForm::BOTTOM_INFO_BAR - 1,
       {{"game", AppData::RESGAME_INFOBAR_ICON, 0, 4, 6}, {"game", AppData::RESGAME_INFOBAR_ICON, 1, 2, 5},
        {"game", 53, 0, 21, 19}, {"game", 53, 1, 22, 20}, {"game", AppData::RESGAME_INFOBAR_ICON, 2, 91, 5},
        {"game", AppData::RESGAME_INFOBAR_ICON, 3, 156, 5}, {"game", AppData::RESGAME_INFOBAR_ICON, 4, 192, 6},
        {"game", AppData::RESGAME_INFOBAR_ICON, 5, 186, 6}, {"game", AppData::RESGAME_INFOBAR_ICON, 6, 186, 6},
        {"game", AppData::RESGAME_INFOBAR_ICON, 7, 186, 6}, {"com", 178, 0, 77 - 3 * 7, 10},
        {"com", 178, 0, 68 - 6 * 7, 8}, {"com", 176, 0, 160 - 3 * 8, 8}, {"com", 176, 0, 150 - 10 - 6 * 8, 8},
        {"com", 177, 0, 174 - 8, 8}, {"com", 176, 0, 227 - 8, 8}}},
      {"pointed-at bar", 16, 0, 1, GameForm::BOTTOM_INFO_BAR + 1,
       {{"com", 117, 0, 8, 6}, {"com", 88, 0, 240 - 58 - 17 - 1 - 2 * 7, 8}, {"com", 10, 0, 240 - 58 - 17 - 16 - 11, 11},
        {"com", 66, 0, 240 - 58 - 17, 13 - 5}}},
  };
  for (const auto& bar : bars) {
    const FramePicture& b = PictureOf("game", bar.bar, bar.frame);
    for (const Piece& piece : bar.pieces) {
      SCOPED_TRACE(std::string(bar.what) + ": " + piece.archive + " bank " + std::to_string(piece.bank) + " frame " +
                   std::to_string(piece.frame));
      const FramePicture& p = PictureOf(piece.archive, piece.bank, piece.frame);
      for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
          if (PixelOf(p, x, y).a == 0) continue;
          const int32_t bx = piece.x + x, by = piece.y + y;
          ASSERT_TRUE(bx >= 0 && bx < b.width) << "column " << bx;
          ASSERT_TRUE(by >= bar.firstRow && by <= bar.lastRow) << "row " << by;
        }
      }
    }
  }
}

// Every piece laid on the bars, and every bar, stands from its corner: the
// screen gives the top left of each, and the number fonts' glyphs step
// from the point the count starts at.
TEST(BaseScreenArt, ThePiecesOnTheBarsStandFromTheirCorners) {
  const struct {
    const char* archive;
    std::set<int32_t> banks;
  } packs[] = {
      {"game", {1, 11, 13, 16, 53, 54, AppData::RESGAME_INFOBAR_ICON, 77, 111}},
      {"com", {10, 37, 65, 66, 83, 84, 88, 117, 164, 176, 177, 178, 179, 218, 223, 224}},
  };
  for (const auto& pack : packs) {
    const std::vector<Seb> banks = ReadBanks(pack.archive);
    for (const int32_t b : pack.banks) {
      const int32_t frames = static_cast<int32_t>(artchecks::PackBanks(pack.archive).at(static_cast<size_t>(b)).size());
      for (int32_t f = 0; f < frames; ++f) {
        const Placed r = RecordOf(banks, b, f);
        EXPECT_EQ(r.x, 0) << pack.archive << " bank " << b << " frame " << f;
        EXPECT_EQ(r.y, 0) << pack.archive << " bank " << b << " frame " << f;
        EXPECT_GT(r.w, 0) << pack.archive << " bank " << b << " frame " << f;
      }
    }
  }
}

// A gauge's fill laid at its place over its slot, at any cut from the
// left (or, for the stamina column, any height up from the slot's foot),
// shows only on the slot's inside, and the full fill covers all of it:
// the rank gauge in the top bar's slot, the stamina column in its slot,
// the sweep gauge's fill in its frame.
TEST(BaseScreenArt, EachGaugesFillCoversItsSlotsInsideAndNothingElse) {
  const struct {
    const char* what;
    const FramePicture& base;
    int32_t bx, by;  // where the screen puts the slot's picture
    const FramePicture& fill;
    int32_t fx, fy;  // and the fill's
    Rgba inside;     // the slot's inside in the slot's picture
  } cases[] = {
      {"rank gauge", PictureOf("game", 1, 0), 0, 0, PictureOf("game", 11, 0), 10, 16, pal::ASPHALT_SHADE},
      {"stamina column", PictureOf("game", 1, 0), 0, 0, PictureOf("game", 13, 0), 57, 21 - 16, pal::ASPHALT_SHADE},
      {"sweep gauge", PictureOf("game", 53, 0), 21, 0, PictureOf("game", 53, 1), 22, 1, pal::ASPHALT_SHADE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The slot's inside round the fill's place, and how much of it the full
    // fill covers.
    int32_t insidePixels = 0, covered = 0;
    for (int32_t y = 0; y < c.base.height; ++y) {
      for (int32_t x = 0; x < c.base.width; ++x) {
        const int32_t sx = c.bx + x, sy = c.by + y;
        const int32_t fx = sx - c.fx, fy = sy - c.fy;
        const bool onFill = fx >= 0 && fy >= 0 && fx < c.fill.width && fy < c.fill.height &&
                            PixelOf(c.fill, fx, fy).a != 0;
        const bool onInside = Same(PixelOf(c.base, x, y), c.inside);
        if (onFill) {
          EXPECT_TRUE(onInside) << sx << "," << sy;
        }
        insidePixels += onInside && sx >= c.fx - 1 && sx <= c.fx + c.fill.width && sy >= c.fy - 1 &&
                        sy <= c.fy + c.fill.height;
        covered += onInside && onFill;
      }
    }
    EXPECT_GT(covered, 0);
    EXPECT_EQ(covered, insidePixels) << "the full fill covers the slot's inside";
  }
}

// Pieces the screen cuts to a length (the rank gauge, the sweep gauge's
// fill) are the same all along each row, and the stamina column, repeated
// up to any height, the same on every row: any cut ends clean.
TEST(BaseScreenArt, CutPiecesAreUniformAlongTheirCut) {
  const struct {
    int32_t bank, frame;
    bool alongRows;
  } cases[] = {{11, 0, true}, {53, 1, true}, {13, 0, false}};
  for (const auto& c : cases) {
    const FramePicture& p = PictureOf("game", c.bank, c.frame);
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) {
        const Rgba ref = c.alongRows ? PixelOf(p, 0, y) : PixelOf(p, x, 0);
        ASSERT_TRUE(Same(PixelOf(p, x, y), ref)) << "bank " << c.bank << " at " << x << "," << y;
        ASSERT_EQ(ref.a, 255) << "bank " << c.bank << " at " << x << "," << y;
      }
    }
  }
}

// ---- the fonts ------------------------------------------------------------------

// The ink's columns and rows of a frame.
struct Ink {
  std::vector<int32_t> xs, ys;
};

Ink InkOf(const FramePicture& p) {
  Ink ink;
  for (int32_t y = 0; y < p.height; ++y) {
    for (int32_t x = 0; x < p.width; ++x) {
      const Rgba c = PixelOf(p, x, y);
      if (c.a == 0 || Same(c, pal::OUTLINE)) continue;
      ink.xs.push_back(x);
      ink.ys.push_back(y);
    }
  }
  return ink;
}

// The bars' fonts step by the width of frame 0 (as the screen's number
// drawing does): the counts' layouts move a slash and a count 8 points (the
// aircraft, fonts 176 and 177) or 7 points (the stored items, 178 and 179)
// for each digit, and the clock's minutes, colon and seconds stand 5
// apart (84). Every digit of a font is its own picture, as wide as the
// step; frame 10, drawn alone between a count and its maximum, is a slash
// (its ink leaning right: higher on the right) in the count fonts and the
// colon (two dots, one over the other) in the clock's.
TEST(BaseScreenArt, TheBarsFontsStepAsTheCountsAreLaidOutAndCarryTheirSign) {
  const std::vector<Seb> com = ReadBanks("com");
  const struct {
    int32_t font, pitch;
    char sign;
  } cases[] = {
      {176, 8, '/'}, {177, 8, '/'}, {178, 7, '/'}, {179, 7, '/'}, {84, 5, ':'},
      {83, 7, ':'},  {164, 7, ':'}, {88, 7, ':'},  {65, 6, ':'},  {224, 6, ':'}, {38, 6, ':'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("font " + std::to_string(c.font));
    EXPECT_EQ(RecordOf(com, c.font, 0).w, c.pitch);
    std::set<std::vector<uint8_t>> digits;
    for (int32_t f = 0; f < 10; ++f) {
      const FramePicture& p = PictureOf("com", c.font, f);
      EXPECT_EQ(p.width, c.pitch) << "digit " << f;
      EXPECT_FALSE(InkOf(p).xs.empty()) << "digit " << f;
      digits.insert(p.rgba);
    }
    EXPECT_EQ(digits.size(), 10u);
    const Ink sign = InkOf(PictureOf("com", c.font, 10));
    ASSERT_FALSE(sign.xs.empty());
    const int32_t top = *std::min_element(sign.ys.begin(), sign.ys.end());
    const int32_t bottom = *std::max_element(sign.ys.begin(), sign.ys.end());
    double topX = 0, bottomX = 0;
    int32_t topN = 0, bottomN = 0;
    std::set<int32_t> rows(sign.ys.begin(), sign.ys.end());
    for (size_t i = 0; i < sign.xs.size(); ++i) {
      if (sign.ys[i] == top) topX += sign.xs[i], ++topN;
      if (sign.ys[i] == bottom) bottomX += sign.xs[i], ++bottomN;
    }
    topX /= topN;
    bottomX /= bottomN;
    if (c.sign == '/') {
      EXPECT_GT(topX, bottomX) << "a slash leans right";
    } else {
      EXPECT_DOUBLE_EQ(topX, bottomX) << "the dots stand one over the other";
      EXPECT_LT(static_cast<int32_t>(rows.size()), bottom - top + 1) << "a gap between the dots";
    }
  }
}

// The number fonts the other screens read are pictures of their glyph's
// own size standing from their corners, as narrow as the step their
// readers lay a number out at: the turn counter two digits to its plate's
// rolling window, its numbers 14 rows apart; the money eight points a
// digit, the mini clock at half size (its pictures a point to two pixels).
// Frame 0 of a number drawn digit by digit is the step, never the cell.
TEST(BaseScreenArt, TheOtherScreensNumberFontsAreGlyphSizedPicturesFromTheirCorners) {
  const std::vector<Seb> com = ReadBanks("com");
  const struct {
    int32_t font, pitch, height;
  } cases[] = {
      {18, 6, 12}, {19, 6, 12},  {23, 7, 10},  {26, 6, 9},   {31, 6, 12},  {146, 6, 12},
      {147, 5, 9}, {98, 8, 9},   {113, 8, 12}, {134, 8, 13}, {135, 8, 13}, {217, 11, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("font " + std::to_string(c.font));
    std::set<std::vector<uint8_t>> digits;
    for (int32_t f = 0; f < 10; ++f) {
      const Placed r = RecordOf(com, c.font, f);
      EXPECT_EQ((std::vector<int32_t>{r.x, r.y, r.w, r.h}), (std::vector<int32_t>{0, 0, c.pitch, c.height}))
          << "digit " << f;
      const FramePicture& p = PictureOf("com", c.font, f);
      EXPECT_EQ(p.width, c.pitch) << "digit " << f;
      // The dark fonts set on a light ground are all outline colour.
      bool inked = false;
      for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) inked = inked || PixelOf(p, x, y).a == 255;
      }
      EXPECT_TRUE(inked) << "digit " << f;
      digits.insert(p.rgba);
    }
    EXPECT_EQ(digits.size(), 10u);
  }
}

// The signs the readers set on frames 10 and 11: a signed count's comma
// (a dot on the digits' foot, in the lower third) and minus (one band at
// mid-height), money's comma and its coin mark nine points wide in gold,
// the limit's slash on the turn counter, the mini clock's colon a point
// wide between two digits' outlines.
TEST(BaseScreenArt, TheNumberFontsSignsAreTheOnesTheirReadersSet) {
  const auto inkRows = [](const FramePicture& p) {
    std::set<int32_t> rows;
    const Ink ink = InkOf(p);
    rows.insert(ink.ys.begin(), ink.ys.end());
    return rows;
  };
  for (const int32_t font : {19, 23}) {
    SCOPED_TRACE("font " + std::to_string(font));
    const FramePicture& comma = PictureOf("com", font, 10);
    const std::set<int32_t> rows = inkRows(comma);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(*rows.begin(), comma.height * 2 / 3) << "the comma sits on the foot";
    EXPECT_LE(comma.width, 3);
  }
  const std::set<int32_t> minus = inkRows(PictureOf("com", 19, 11));
  ASSERT_FALSE(minus.empty());
  EXPECT_LE(*minus.rbegin() - *minus.begin(), 2) << "one band";
  EXPECT_NEAR((*minus.begin() + *minus.rbegin()) / 2.0, 6, 1.5) << "at mid-height";
  const FramePicture& coin = PictureOf("com", 23, 11);
  EXPECT_EQ(coin.width, 9);
  int32_t gold = 0;
  for (int32_t y = 0; y < coin.height; ++y) {
    for (int32_t x = 0; x < coin.width; ++x) gold += Same(PixelOf(coin, x, y), pal::GOLD);
  }
  EXPECT_GT(gold, 10);
  const Ink slash = InkOf(PictureOf("com", 147, 10));
  ASSERT_FALSE(slash.xs.empty());
  const auto topAt = std::min_element(slash.ys.begin(), slash.ys.end()) - slash.ys.begin();
  const auto bottomAt = std::max_element(slash.ys.begin(), slash.ys.end()) - slash.ys.begin();
  EXPECT_GT(slash.xs[static_cast<size_t>(topAt)], slash.xs[static_cast<size_t>(bottomAt)]) << "a slash leans right";
  const FramePicture& colon = PictureOf("com", 217, 10);
  EXPECT_EQ(colon.width, 2);
  EXPECT_EQ(inkRows(colon).size(), 4u) << "two dots, two pixels each";
}

// The value font 35's signs as its readers set them: frame 11 the plus
// before a gain (a grade, experience, points), frame 13 the times sign
// before a count ("x3" under a got item, a floor's stock). Neither is a
// band: a plus has a row inked across its width and its corners clear; a
// times sign inks its corners, not its top row's middle, and mirrors
// itself both ways.
TEST(BaseScreenArt, TheValueFontsPlusAndTimesSignsAreTheOnesItsReadersSet) {
  const struct {
    int32_t frame;
    bool cross;  // diagonal strokes (times) or upright ones (plus)
  } cases[] = {{11, false}, {13, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    const Ink ink = InkOf(PictureOf("com", 35, c.frame));
    ASSERT_FALSE(ink.xs.empty());
    const int32_t left = *std::min_element(ink.xs.begin(), ink.xs.end());
    const int32_t right = *std::max_element(ink.xs.begin(), ink.xs.end());
    const int32_t top = *std::min_element(ink.ys.begin(), ink.ys.end());
    const int32_t bottom = *std::max_element(ink.ys.begin(), ink.ys.end());
    EXPECT_GE(bottom - top, 2) << "more than a band";
    std::set<std::pair<int32_t, int32_t>> at;
    for (size_t i = 0; i < ink.xs.size(); ++i) at.insert({ink.xs[i], ink.ys[i]});
    const bool corner = at.count({left, top}) > 0;
    EXPECT_EQ(corner, c.cross);
    if (!c.cross) {
      bool across = false;
      for (int32_t y = top; y <= bottom; ++y) {
        bool whole = true;
        for (int32_t x = left; x <= right; ++x) whole = whole && at.count({x, y}) > 0;
        across = across || whole;
      }
      EXPECT_TRUE(across) << "a row across the plus";
      continue;
    }
    EXPECT_EQ(bottom - top, right - left) << "as high as wide";
    EXPECT_EQ(at.count({(left + right) / 2, top}) + at.count({(left + right + 1) / 2, top}), 0u)
        << "the top row's middle clear";
    for (const auto& [x, y] : at) {
      EXPECT_EQ(at.count({left + right - x, y}), 1u) << "mirrored across at " << x << "," << y;
      EXPECT_EQ(at.count({x, top + bottom - y}), 1u) << "mirrored upright at " << x << "," << y;
    }
  }
}

// An amount gained rises with the coin mark (money font 23, frame 11) at its
// left and the shine's frames (bank 24) drawn three points right of the
// mark's corner and a row above it: the light of the running band lies on
// the coin's face, in every frame that shows it.
TEST(BaseScreenArt, TheMoneyShineRunsOverTheCoinMark) {
  const std::vector<Seb> com = ReadBanks("com");
  const FramePicture& mark = PictureOf("com", 23, 11);
  std::set<std::vector<uint8_t>> frames;
  for (int32_t f = 0; f < 3; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const Placed r = RecordOf(com, 24, f);
    const FramePicture& shine = PictureOf("com", 24, f);
    frames.insert(shine.rgba);
    int32_t lit = 0;
    for (int32_t y = 0; y < shine.height; ++y) {
      for (int32_t x = 0; x < shine.width; ++x) {
        if (PixelOf(shine, x, y).a == 0) continue;
        ++lit;
        const int32_t mx = 3 + r.x + x, my = -1 + r.y + y;
        const bool onFace = mx >= 0 && my >= 0 && mx < mark.width && my < mark.height &&
                            PixelOf(mark, mx, my).a == 255 && !Same(PixelOf(mark, mx, my), pal::OUTLINE);
        EXPECT_TRUE(onFace) << "at " << x << "," << y;
      }
    }
    EXPECT_GT(lit, 0);
  }
  EXPECT_EQ(frames.size(), 3u) << "the band runs on";
}

// A small card's number is drawn from frame value - 1: frame 0 shows the
// one, the digit of least ink, and the five values differ.
TEST(BaseScreenArt, TheSmallCardsNumberShowsTheValueOneOnFrameZero) {
  std::vector<size_t> ink;
  for (int32_t f = 0; f < 5; ++f) {
    const FramePicture& p = PictureOf("com", 98, f);
    size_t n = 0;
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) n += PixelOf(p, x, y).a == 255;
    }
    ink.push_back(n);
  }
  for (size_t f = 1; f < ink.size(); ++f) EXPECT_LT(ink[0], ink[f]) << "value " << f + 1;
}

// A price the player cannot pay is set in font 41 where one he can pay is
// in the counters' font 22 (38): the same digits at the same size, only
// red, so that the two read as one number in two states.
TEST(BaseScreenArt, TheUnaffordablePriceFontIsTheCountersFontInRed) {
  const std::vector<Seb> com = ReadBanks("com");
  EXPECT_EQ(RecordOf(com, 41, 0).w, RecordOf(com, 38, 0).w);
  EXPECT_EQ(RecordOf(com, 41, 0).h, RecordOf(com, 38, 0).h);
  for (int32_t f = 0; f < 10; ++f) {
    SCOPED_TRACE("digit " + std::to_string(f));
    const FramePicture& red = PictureOf("com", 41, f);
    const FramePicture& plain = PictureOf("com", 38, f);
    ASSERT_EQ(red.width, plain.width);
    ASSERT_EQ(red.height, plain.height);
    const Ink ink = InkOf(red);
    ASSERT_FALSE(ink.xs.empty());
    EXPECT_EQ(ink.xs, InkOf(plain).xs) << "the same strokes";
    size_t reds = 0;
    for (size_t i = 0; i < ink.xs.size(); ++i) reds += Same(PixelOf(red, ink.xs[i], ink.ys[i]), pal::RED);
    EXPECT_GT(reds, ink.xs.size() / 2) << "the strokes are red";
  }
}

// ---- the medal and point counters ---------------------------------------------------

// A picture placed on the screen: its top left and the picture.
struct OnScreen {
  std::string what;
  int32_t x = 0, y = 0;
  const FramePicture* picture = nullptr;
};

constexpr int32_t COUNTER_FONT = 38;
constexpr int32_t POINT_PLATE = 202, MEDAL_PLATE = 203, MEDAL_MARK = 145, POINT_MARK = 106, MEDAL_PLUS = 211;

// One counter as the screen lays it out at plate corner (bx, y): the plate
// through its record, the mark centred across at its point with its top
// there (the bank's own record set aside), the plus button from its
// corner, and a four-digit count right-aligned at its point, each digit
// through the font's record and stepping by the width of frame 0.
struct Counter {
  const char* what;
  int32_t plate, mark, markX, markY, countX, countY;
  bool plus;
};

// The medals then the points, the pair ending 53 + 63 points from the
// view's right edge, just below the top bar.
const Counter COUNTERS[] = {
    {"medals", MEDAL_PLATE, MEDAL_MARK, 27, -3, 60, 1, true},
    {"points", POINT_PLATE, POINT_MARK, 18, 1, 50, 1, false},
};

int32_t CounterX(const Counter& c) { return c.plate == MEDAL_PLATE ? DESIGN_WIDTH - 63 - 53 : DESIGN_WIDTH - 53; }

std::vector<OnScreen> CounterPieces(const std::vector<Seb>& com, const Counter& c, int32_t digit) {
  const int32_t bx = CounterX(c), y = GameForm::VIEW_Y;
  std::vector<OnScreen> pieces;
  const Placed plate = RecordOf(com, c.plate, 0);
  pieces.push_back({"plate", bx + plate.x, y + plate.y, &PictureOf("com", c.plate, 0)});
  const Placed mark = RecordOf(com, c.mark, 0);
  pieces.push_back({"mark", bx + c.markX - mark.w / 2, y + c.markY, &PictureOf("com", c.mark, 0)});
  if (c.plus) pieces.push_back({"plus", bx + 6, y, &PictureOf("com", MEDAL_PLUS, 0)});
  const int32_t pitch = RecordOf(com, COUNTER_FONT, 0).w;
  const Placed glyph = RecordOf(com, COUNTER_FONT, digit);
  for (int32_t i = 0; i < 4; ++i) {
    pieces.push_back({"digit " + std::to_string(i), bx + c.countX - 4 * pitch + i * pitch + glyph.x,
                      y + c.countY + glyph.y, &PictureOf("com", COUNTER_FONT, digit)});
  }
  return pieces;
}

// Calls `each` with the screen place of every pixel of the piece's ink.
template <typename F>
void ForInk(const OnScreen& piece, F each) {
  for (int32_t y = 0; y < piece.picture->height; ++y) {
    for (int32_t x = 0; x < piece.picture->width; ++x) {
      if (PixelOf(*piece.picture, x, y).a != 0) each(piece.x + x, piece.y + y);
    }
  }
}

// Each plate holds its mark, its plus button and a four-digit count of any
// digits: all their ink lies on the plate's opaque body, and no two of
// them meet (the count's digits close up to the mark without covering it).
TEST(BaseScreenArt, TheCountersPlatesHoldTheirMarkAndAFourDigitCount) {
  const std::vector<Seb> com = ReadBanks("com");
  for (const Counter& c : COUNTERS) {
    for (int32_t digit = 0; digit < 10; ++digit) {
      SCOPED_TRACE(std::string(c.what) + ", digit " + std::to_string(digit));
      const std::vector<OnScreen> pieces = CounterPieces(com, c, digit);
      const OnScreen& plate = pieces.front();
      std::map<std::pair<int32_t, int32_t>, std::string> taken;
      for (size_t k = 1; k < pieces.size(); ++k) {
        bool inked = false;
        ForInk(pieces[k], [&](int32_t x, int32_t y) {
          inked = true;
          const int32_t px = x - plate.x, py = y - plate.y;
          const bool onPlate = px >= 0 && py >= 0 && px < plate.picture->width && py < plate.picture->height &&
                               PixelOf(*plate.picture, px, py).a == 255;
          EXPECT_TRUE(onPlate) << pieces[k].what << " off the plate at " << x << "," << y;
          const auto [at, fresh] = taken.emplace(std::make_pair(x, y), pieces[k].what);
          EXPECT_TRUE(fresh) << pieces[k].what << " meets " << at->second << " at " << x << "," << y;
        });
        EXPECT_TRUE(inked) << pieces[k].what;
      }
    }
  }
}

// The pair stands inside the view's width and below the top bar (the play
// area's top), the two plates side by side without meeting, and the medal
// plate's touch area (80 x 25 from five points above and left of its
// corner) takes the plus button.
TEST(BaseScreenArt, TheCountersPairStaysBelowTheTopBarInsideTheView) {
  const std::vector<Seb> com = ReadBanks("com");
  std::vector<std::vector<int32_t>> plateColumns;
  for (const Counter& c : COUNTERS) {
    SCOPED_TRACE(c.what);
    for (const OnScreen& piece : CounterPieces(com, c, 8)) {
      std::vector<int32_t> columns;
      ForInk(piece, [&](int32_t x, int32_t y) {
        EXPECT_TRUE(x >= 0 && x < DESIGN_WIDTH) << piece.what << " column " << x;
        EXPECT_GE(y, GameForm::VIEW_Y) << piece.what << " row " << y;
        columns.push_back(x);
        if (piece.what == "plus") {
          const int32_t tx = CounterX(c) - 5, ty = GameForm::VIEW_Y - 5;
          EXPECT_TRUE(x >= tx && x < tx + 80 && y >= ty && y < ty + 25) << "plus outside the touch area";
        }
      });
      if (piece.what == "plate") plateColumns.push_back(columns);
    }
  }
  ASSERT_EQ(plateColumns.size(), 2u);
  ASSERT_FALSE(plateColumns[0].empty());
  ASSERT_FALSE(plateColumns[1].empty());
  EXPECT_LT(*std::max_element(plateColumns[0].begin(), plateColumns[0].end()),
            *std::min_element(plateColumns[1].begin(), plateColumns[1].end()));
}

// The counters' banks are drawn, and the plates hold still while the
// screen runs through their frames: every frame is the plate but frame 1,
// the plate lit (which the screen adds over a held plate), lighter on the
// whole than the plate.
TEST(BaseScreenArt, TheCountersPlatesHoldStillButForTheirLitFrame) {
  const std::vector<uint8_t> neutral = artchecks::NeutralCell();
  for (const int32_t bank : {POINT_PLATE, MEDAL_PLATE, MEDAL_MARK, POINT_MARK, MEDAL_PLUS, COUNTER_FONT}) {
    const auto& frames = artchecks::PackBanks("com").at(static_cast<size_t>(bank));
    for (size_t f = 0; f < frames.size(); ++f) {
      EXPECT_NE(frames[f].rgba, neutral) << "bank " << bank << " frame " << f;
      EXPECT_FALSE(InkOf(frames[f]).xs.empty()) << "bank " << bank << " frame " << f;
    }
  }
  const auto brightness = [](const FramePicture& p) {
    int64_t sum = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) sum += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2];
    return sum;
  };
  for (const int32_t bank : {POINT_PLATE, MEDAL_PLATE}) {
    SCOPED_TRACE("bank " + std::to_string(bank));
    const auto& frames = artchecks::PackBanks("com").at(static_cast<size_t>(bank));
    ASSERT_GE(frames.size(), 3u);
    for (size_t f = 2; f < frames.size(); ++f) EXPECT_EQ(frames[f].rgba, frames[0].rgba) << "frame " << f;
    EXPECT_NE(frames[1].rgba, frames[0].rgba);
    EXPECT_GT(brightness(frames[1]), brightness(frames[0]));
  }
}

// ---- the pub's distant view -------------------------------------------------------

// The pub's scene seen through views 240 wide and of several heights, the
// camera anywhere its bounds let it go: the three layers of the distant
// view, each placed as the screen places it (from x = VIEW_X, y = VIEW_Y +
// the layer's y - the camera's y scaled by the layer's scroll) through the
// record the game reads, cover every point of the play area from its top
// down to the near layer's foot, across the scene's width; the pub's own
// picture stands below that. And the places the distant traffic takes off,
// lands and swims at, on the far layer, stay in sight: no nearer layer
// covers them.
class PubView : public ::testing::Test {
 protected:
  void TearDown() override { game::GameView::GetInstance().SetSize(width_, height_); }
  testsupport::TestApplication app_;
  int32_t width_ = game::GameView::GetInstance().GetWidth();
  int32_t height_ = game::GameView::GetInstance().GetHeight();
};

TEST_F(PubView, TheDistantViewCoversTheSceneWhereverTheCameraLooks) {
  const std::vector<Seb> pub = ReadBanks("pub");
  struct Layer {
    int32_t y, scroll;
    Placed record;
    const FramePicture* picture;
  };
  std::vector<Layer> layers;
  for (const auto& row : GameForm::DISTVIEW_INFO) {
    layers.push_back({row[0], row[1], RecordOf(pub, row[2], 0), &PictureOf("pub", row[2], 0)});
  }
  const Layer& far = layers[0];
  // The traffic's places on the far layer, over its foot: the helicopter's,
  // the aeroplanes' and the boat's pads, and the corners of the box the
  // whales and yachts are put in.
  const std::vector<std::pair<int32_t, int32_t>> traffic{{81, 44}, {100, 48}, {121, 28}, {155, 50},
                                                         {214, 50}, {155, 33}, {214, 33}};
  ForEachPubCamera([&](int32_t camY, [[maybe_unused]] int32_t gameHeight, int32_t viewWidth) {
    const auto placeY = [&](const Layer& l) { return GameForm::VIEW_Y + l.y - camY * 100 / l.scroll + l.record.y; };
    const auto opaque = [&](const Layer& l, int32_t x, int32_t y) {
      const int32_t px = x - GameForm::VIEW_X - l.record.x, py = y - placeY(l);
      return px >= 0 && py >= 0 && px < l.picture->width && py < l.picture->height &&
             PixelOf(*l.picture, px, py).a == 255;
    };
    const Layer& nearest = layers[2];
    const int32_t foot = placeY(nearest) + nearest.record.h;
    ASSERT_GT(foot, GameForm::VIEW_Y);
    for (int32_t y = GameForm::VIEW_Y; y < foot; ++y) {
      for (int32_t x = GameForm::VIEW_X; x < GameForm::VIEW_X + viewWidth; ++x) {
        const bool covered = std::any_of(layers.begin(), layers.end(), [&](const Layer& l) { return opaque(l, x, y); });
        ASSERT_TRUE(covered) << "a hole at " << x << "," << y;
      }
    }
    const int32_t farFoot = placeY(far) + far.record.h;
    for (const auto& [tx, over] : traffic) {
      const int32_t x = GameForm::VIEW_X + tx, y = farFoot - over;
      EXPECT_TRUE(opaque(far, x, y)) << "the far layer holds the place " << tx << "," << over;
      EXPECT_FALSE(opaque(layers[1], x, y) || opaque(layers[2], x, y))
          << "a nearer layer hides the place " << tx << "," << over;
    }
  });
}

// The quest board seen through the hangar's small window: the window (33 x
// 19 from one point right of and 12 below the play area's corner) looks at
// the board as the quest object at (122, 177), 39 high, shows it, the
// board drawn at its furniture place (120, 176) moved by the object's own
// offset (17, 7) against the camera the window takes from the object; the
// board's picture, standing on that point, fills the whole window.
TEST(BaseScreenArt, TheQuestBoardFillsTheHangarsWindow) {
  const std::vector<Seb> pub = ReadBanks("pub");
  const Placed r = RecordOf(pub, 9, 0);
  const FramePicture& board = PictureOf("pub", 9, 0);
  constexpr int32_t objectX = 122, objectY = 177, objectH = 39;
  const int32_t camX = objectX - 1, camY = objectY - objectH;
  const int32_t px = GameForm::VIEW_X - camX + 137, py = GameForm::VIEW_Y - camY + 183;
  for (int32_t y = GameForm::VIEW_Y + 12; y < GameForm::VIEW_Y + 12 + 19; ++y) {
    for (int32_t x = GameForm::VIEW_X + 1; x < GameForm::VIEW_X + 1 + 33; ++x) {
      const int32_t bx = x - px - r.x, by = y - py - r.y;
      ASSERT_TRUE(bx >= 0 && by >= 0 && bx < board.width && by < board.height) << x << "," << y;
      EXPECT_EQ(PixelOf(board, bx, by).a, 255) << x << "," << y;
    }
  }
}

// ---- the pub's room, furniture and people -------------------------------------------

// The room (pub bank 0) as the pub's furniture places it: from the scene's
// left edge on the line y 191, in two bands of depth. The bank over its
// back wall sorts into the back list, under the distant view, and shows
// wherever the near layer's foot leaves the scene open above the wall;
// the wall and the floor sort before the distant view and behind anybody
// standing or sitting on the floor (at y 30 and below). Together with the
// three layers they cover the whole play area, for every view height and
// camera place, and the floor is whole from the wall to the scene's foot.
constexpr int32_t ROOM_Y = 191;
constexpr int32_t ROOM_WALL = 20;

TEST_F(PubView, TheRoomMeetsTheDistantViewAndStandsBehindThePubsPeople) {
  const std::vector<Seb> pub = ReadBanks("pub");
  Seb room(pub.at(0));
  const auto groups = room.GetDepthInfo(0, 200, 0);
  ASSERT_EQ(groups.Length(), 2);
  const int32_t place = ROOM_Y * 200;
  EXPECT_LE(place + groups[0]->depth, -200000) << "the bank behind goes to the back list";
  const auto& nearest = GameForm::DISTVIEW_INFO[2];
  const int32_t nearDepth = nearest[0] * 200 + (100 - nearest[1]) * 2000 - 20000;
  EXPECT_GT(place + groups[1]->depth, nearDepth) << "the floor before the near layer";
  EXPECT_LT(place + groups[1]->depth, 30 * 200) << "the floor behind the people on it";
  const FramePicture& picture = PictureOf("pub", 0, 0);
  struct Band {
    Placed record;
    int32_t firstRow;
  };
  std::vector<Band> bands;
  int32_t row = 0;
  for (int32_t g = 0; g < groups.Length(); ++g) {
    ASSERT_EQ(groups[g]->length, 1);
    const Placed r = RecordOf(pub, 0, 0, groups[g]->start);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.w, picture.width);
    bands.push_back({r, row});
    row += r.h;
  }
  ASSERT_EQ(row, picture.height) << "the bands cut the whole picture";
  EXPECT_EQ(bands[1].record.y + ROOM_Y, ROOM_WALL) << "the floor's band starts at the wall";
  EXPECT_EQ(bands[1].record.y + bands[1].record.h, 0) << "the room stands on its line";
  std::vector<std::pair<Placed, const FramePicture*>> layers;
  for (const auto& r : GameForm::DISTVIEW_INFO) layers.emplace_back(RecordOf(pub, r[2], 0), &PictureOf("pub", r[2], 0));
  ForEachPubCamera([&](int32_t camY, [[maybe_unused]] int32_t gameHeight, int32_t viewWidth) {
    const auto inLayer = [&](size_t k, int32_t x, int32_t y) {
      const auto& [r, p] = layers[k];
      const int32_t scroll = GameForm::DISTVIEW_INFO[k][1];
      const int32_t px = x - GameForm::VIEW_X - r.x;
      const int32_t py = y - (GameForm::VIEW_Y + GameForm::DISTVIEW_INFO[k][0] - camY * 100 / scroll + r.y);
      return px >= 0 && py >= 0 && px < p->width && py < p->height && PixelOf(*p, px, py).a == 255;
    };
    const auto inRoom = [&](int32_t x, int32_t y) {
      for (const Band& b : bands) {
        const int32_t px = x - GameForm::VIEW_X - b.record.x;
        const int32_t py = y - (GameForm::VIEW_Y + ROOM_Y - camY + b.record.y);
        if (px >= 0 && py >= 0 && px < b.record.w && py < b.record.h &&
            PixelOf(picture, px, b.firstRow + py).a == 255) {
          return true;
        }
      }
      return false;
    };
    for (int32_t y = GameForm::VIEW_Y; y < GameForm::VIEW_Y + gameHeight; ++y) {
      for (int32_t x = GameForm::VIEW_X; x < GameForm::VIEW_X + viewWidth; ++x) {
        const bool covered = inRoom(x, y) || inLayer(0, x, y) || inLayer(1, x, y) || inLayer(2, x, y);
        ASSERT_TRUE(covered) << "a hole at " << x << "," << y;
      }
    }
  });
  for (int32_t y = bands[1].firstRow; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) ASSERT_EQ(PixelOf(picture, x, y).a, 255) << x << "," << y;
  }
}

bool Wooden(Rgba c) { return Same(c, pal::WOOD) || Same(c, pal::WOOD_SHADE); }

// The pub's furniture holds its people at the heights the seats give them:
// a chair's seat (bank 2, a frame for each way its sitter faces) 5 over
// its point, a stool's (bank 5) 7 over it, a table's top (bank 4) 12 over
// it, where the drinks stand, wider than its foot. A table shows its group
// (frame 0 the guests', 1 the squadron's) and, 10 frames on, the same
// table while somebody sits at it; the four facings of a chair differ. In
// the room, the counter stands behind the four stools (x 67 to 154) and
// ends above their feet (y 43), and the master's place (21, 42) is on the
// open floor.
TEST(BaseScreenArt, ThePubsFurnitureHoldsItsPeopleAtTheirHeights) {
  const std::vector<Seb> pub = ReadBanks("pub");
  const auto opaqueOver = [&](int32_t bank, int32_t frame, int32_t over) {
    const Placed r = RecordOf(pub, bank, frame);
    const FramePicture& p = PictureOf("pub", bank, frame);
    const int32_t px = -r.x, py = -over - r.y;
    return px >= 0 && py >= 0 && px < p.width && py < p.height && PixelOf(p, px, py).a == 255;
  };
  for (int32_t d = 0; d < 4; ++d) {
    EXPECT_TRUE(opaqueOver(2, d, 5)) << "chair frame " << d;
    for (int32_t e = d + 1; e < 4; ++e) EXPECT_NE(PictureOf("pub", 2, d).rgba, PictureOf("pub", 2, e).rgba) << d << e;
  }
  EXPECT_TRUE(opaqueOver(5, 0, 7)) << "stool";
  for (const int32_t frame : {0, 1, 10, 11}) {
    EXPECT_TRUE(opaqueOver(4, frame, 12)) << "table frame " << frame;
    const Placed r = RecordOf(pub, 4, frame);
    const FramePicture& p = PictureOf("pub", 4, frame);
    int32_t top = 0, foot = 0;
    for (int32_t x = 0; x < p.width; ++x) {
      top += PixelOf(p, x, -12 - r.y).a == 255;
      foot += PixelOf(p, x, -2 - r.y).a == 255;
    }
    EXPECT_GT(top, 2 * foot) << "table frame " << frame;
  }
  EXPECT_NE(PictureOf("pub", 4, 0).rgba, PictureOf("pub", 4, 1).rgba);
  EXPECT_NE(PictureOf("pub", 4, 10).rgba, PictureOf("pub", 4, 0).rgba);
  EXPECT_NE(PictureOf("pub", 4, 11).rgba, PictureOf("pub", 4, 1).rgba);
  for (int32_t frame = 2; frame < 10; ++frame) {
    EXPECT_EQ(PictureOf("pub", 4, frame).rgba, PictureOf("pub", 4, frame % 2).rgba) << "table frame " << frame;
  }
  const Placed r = RecordOf(pub, 0, 0, 3);
  const FramePicture& room = PictureOf("pub", 0, 0);
  const auto at = [&](int32_t x, int32_t y) { return PixelOf(room, x - r.x, y - ROOM_Y + room.height); };
  for (const int32_t x : {67, 95, 126, 154}) {
    EXPECT_FALSE(Wooden(at(x, 32))) << "the counter behind the stool at " << x;
    EXPECT_TRUE(Wooden(at(x, 42))) << "the floor under the stool at " << x;
  }
  for (int32_t y = 31; y <= 42; ++y) EXPECT_TRUE(Wooden(at(21, y))) << "the master's floor at y " << y;
}

// The floor's lamps (35), plants (36) and fountain stand on their points,
// centred across. The fountain's water (38) and the bowl's front (37),
// placed at one point, are one size; the water's jet rises and falls over
// its four frames (the frames' tops in the order 0, 3, 1, 2 from low to
// high), and at the bowl's rim the pool keeps inside the bowl.
TEST(BaseScreenArt, TheFloorsLampsPlantsAndFountainStandOnTheirPoints) {
  const std::vector<Seb> pub = ReadBanks("pub");
  for (const int32_t bank : {35, 36, 37, 38}) {
    for (int32_t f = 0; f < 4; ++f) {
      const Placed r = RecordOf(pub, bank, f);
      const FramePicture& p = PictureOf("pub", bank, f);
      EXPECT_EQ(r.y, -p.height) << "bank " << bank << " frame " << f;
      EXPECT_EQ(r.x, -p.width / 2) << "bank " << bank << " frame " << f;
    }
  }
  const FramePicture& bowl = PictureOf("pub", 37, 0);
  std::vector<int32_t> tops;
  for (int32_t f = 0; f < 4; ++f) {
    const FramePicture& water = PictureOf("pub", 38, f);
    ASSERT_EQ(water.width, bowl.width);
    ASSERT_EQ(water.height, bowl.height);
    int32_t top = water.height;
    for (int32_t y = water.height - 1; y >= 0; --y) {
      for (int32_t x = 0; x < water.width; ++x) top = PixelOf(water, x, y).a == 255 ? y : top;
    }
    tops.push_back(top);
    int32_t rim = -1;
    for (int32_t y = 0; y < bowl.height && rim < 0; ++y) {
      for (int32_t x = 0; x < bowl.width; ++x) rim = PixelOf(bowl, x, y).a == 255 ? y : rim;
    }
    ASSERT_GE(rim, 0);
    for (int32_t x = 0; x < water.width; ++x) {
      if (PixelOf(water, x, rim).a == 255) {
        EXPECT_EQ(PixelOf(bowl, x, rim).a, 255) << "frame " << f << " x " << x;
      }
    }
  }
  EXPECT_GT(tops[0], tops[3]);
  EXPECT_GT(tops[3], tops[1]);
  EXPECT_GT(tops[1], tops[2]);
}

// The people's banks as the game reads them: a body bank's frame f shows
// cell f of the clothes sheet's row for that bank (the sheet of the
// person's body number, one for each of the numbers 0 to 5), under a head
// record on every frame that takes the head sheet's row for the way the
// bank's body faces (the right side for those turned right, the back for
// those seen from behind, the left side for those turned left, else the
// front). A
// resident bank's frame f shows cell f of the resident sheet's row for
// that bank, the bank's picture as the sheet draws it.
TEST(BaseScreenArt, ThePeoplesBanksShowTheirOwnRowsAndTurnTheirHeads) {
  using game::AppData;
  const std::map<int32_t, int32_t> headRows{
      {AppData::RESBODY_STAND_R, 1}, {AppData::RESBODY_SIT_R, 1}, {AppData::RESBODY_DRINK_R, 1},
      {AppData::RESBODY_SIT_U, 2},   {AppData::RESBODY_DRINK_U, 2}, {AppData::RESBODY_SIT_L, 3},
      {AppData::RESBODY_DRINK_L, 3},
  };
  const std::vector<Seb> body = ReadBanks("body");
  ASSERT_EQ(body.size(), 28u);
  for (int32_t b = 0; b < 28; ++b) {
    Seb bank(body[static_cast<size_t>(b)]);
    ASSERT_EQ(bank.GetMaxFrame(), 4) << "body bank " << b;
    const auto turned = headRows.find(b);
    const int32_t headRow = turned != headRows.end() ? turned->second : 0;
    for (int32_t f = 0; f < 4; ++f) {
      int32_t heads = 0, bodies = 0;
      for (int32_t line = 0; line < bank.GetLayersNum(); ++line) {
        const sys::IntArray sp = bank.GetSpriteLocal(f, line);
        if (sp.IsNull()) continue;
        if (sp[Seb::SP_TEX_ID] == 0) {
          ++heads;
          EXPECT_EQ(sp[Seb::SP_V], headRow * democontent::CELL_SIZE) << "body bank " << b << " frame " << f;
          EXPECT_EQ(sp[Seb::SP_U], 0) << "body bank " << b << " frame " << f;
        } else {
          ++bodies;
          EXPECT_EQ(sp[Seb::SP_TEX_ID], democontent::CLOTHES_TEXTURE) << "body bank " << b << " frame " << f;
          EXPECT_EQ(sp[Seb::SP_U], f * democontent::CELL_SIZE) << "body bank " << b << " frame " << f;
          EXPECT_EQ(sp[Seb::SP_V], b * democontent::CELL_SIZE) << "body bank " << b << " frame " << f;
        }
      }
      EXPECT_EQ(heads, 1) << "body bank " << b << " frame " << f;
      EXPECT_EQ(bodies, 1) << "body bank " << b << " frame " << f;
    }
  }
  {
    // A clothes sheet for each body number the people take (0 to 5).
    orvel::JarInflater jar(sys::ByteArray::From(Archives().at("body.dat")));
    EXPECT_EQ(orvel::StringUtil::LoadStringArray(jar, u"img.inf").Length(), democontent::CLOTHES_TEXTURE + 6);
    jar.Close();
  }
  const std::vector<Seb> resident = ReadBanks("resident");
  constexpr int32_t banks = AppData::RESRESIDENT_DRINK_L + 1;
  // The resident pack's sheets.
  constexpr int32_t kSheets = 21;
  std::vector<democontent::art::Canvas> sheets;
  for (int32_t n = 0; n < kSheets; ++n) {
    sheets.emplace_back(democontent::SHEET_SIZE, banks * democontent::CELL_SIZE);
    democontent::art::DrawResidentSheet(sheets.back(), n);
  }
  for (int32_t b = 0; b < banks; ++b) {
    for (int32_t f = 0; f < 4; ++f) {
      Seb bank(resident.at(static_cast<size_t>(b)));
      const sys::IntArray sp = bank.GetSpriteLocal(f, 0);
      ASSERT_FALSE(sp.IsNull()) << "resident bank " << b << " frame " << f;
      EXPECT_EQ(sp[Seb::SP_U], f * democontent::CELL_SIZE) << "resident bank " << b << " frame " << f;
      EXPECT_EQ(sp[Seb::SP_V], b * democontent::CELL_SIZE) << "resident bank " << b << " frame " << f;
      // The pack's picture of the bank is its sheet's cell.
      const FramePicture& p = PictureOf("resident", b, f);
      const democontent::art::Canvas& sheet = sheets[static_cast<size_t>(b % kSheets)];
      for (int32_t y = 0; y < p.height; y += 3) {
        for (int32_t x = 0; x < p.width; x += 3) {
          const Rgba want = sheet.At(f * democontent::CELL_SIZE + x, b * democontent::CELL_SIZE + y);
          ASSERT_TRUE(Same(PixelOf(p, x, y), want)) << "resident bank " << b << " frame " << f << " at " << x << "," << y;
        }
      }
    }
  }
}

// The screens draw these people whole from their resident sheets (the
// character's `talk`), and a character without one shows nobody: each
// names a sheet the resident pack holds.
TEST(BaseScreenArt, EveryResidentTheScreensNameHasASheetInThePack) {
  orvel::JarInflater jar(sys::ByteArray::From(Archives().at("resident.dat")));
  const int32_t sheets = orvel::StringUtil::LoadStringArray(jar, u"img.inf").Length();
  jar.Close();
  const std::string table =
      democontent::BuildTables(testsupport::SourceDir() / "tools/democontent/data").at("charas.txt");
  std::vector<std::string> lines;
  for (size_t start = 0; start <= table.size();) {
    const size_t end = std::min(table.find('\n', start), table.size());
    lines.push_back(table.substr(start, end - start));
    start = end + 1;
  }
  const struct {
    int32_t chara;
    const char* where;
  } residents[] = {
      {0, "the squadron's guide (arena, contact, consort)"},
      {3, "the escorts' client on the quest's reward"},
      {AppData::CHARA_TANSEL, "the merchant's shop"},
      {5, "the pub's master serving the sortie's lunch"},
      {7, "the laboratory and workshop resident"},
      {AppData::CHARA_ABFALLA, "the lottery's keeper"},
      {AppData::CHARA_INSTRUCTOR, "the special training's coach"},
      {AppData::CHARA_PLANE_SHOP, "the aircraft shop"},
      {AppData::CHARA_WEAPON_SHOP, "the weapon dealer"},
      {AppData::CHARA_PAINT_SHOP, "the painter"},
      {15, "the base's builder"},
      {16, "the singer of the play rating"},
      {18, "the team's clerk"},
      {AppData::CHARA_BELL, "the lighthouse keeper ringing the bell"},
      {20, "the guild's president"},
      {21, "the guild's staff, the pupils' speaker and the album's resident"},
      {AppData::CHARA_CUSTOM_SHOP, "the parts dealer"},
      {AppData::CHARA_TOOL_SHOP, "the tool shop's keeper"},
      {31, "the medal shop's keeper and the medal's guide"},
      {33, "the news's speaker"},
      {34, "the aircraft trunk's keeper"},
  };
  for (const auto& r : residents) {
    SCOPED_TRACE(r.where);
    ASSERT_LT(static_cast<size_t>(r.chara), lines.size());
    const game::Character c(r.chara, orvel::String::FromUtf8(lines[static_cast<size_t>(r.chara)]));
    EXPECT_GE(c.talk_, 0) << "character " << r.chara << " has no resident sheet";
    EXPECT_LT(c.talk_, sheets) << "character " << r.chara << " names a sheet past the pack's";
  }
}

}  // namespace base_screen_art_test

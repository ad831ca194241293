// The drawing library of the pack's art, the pictures of the drawn packs
// and the contact sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "game/boot/TitleForm.h"
#include "tests/support/SourceDir.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/ContactSheet.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"

namespace democontent_art_test {

namespace fs = std::filesystem;
using democontent::FramePicture;
using democontent::Rgba;
using democontent::art::BankArt;
using democontent::art::Canvas;
namespace pal = democontent::art::palette;

fs::path ArtDataDir() { return testsupport::SourceDir() / "tools" / "democontent" / "data"; }

bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

Rgba PixelOf(const std::vector<uint8_t>& rgba, int32_t width, int32_t x, int32_t y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

const BankArt& ArtOf(const std::vector<BankArt>& art, int32_t bank) {
  for (const BankArt& a : art) {
    if (a.bank == bank) return a;
  }
  throw std::out_of_range("no art for bank " + std::to_string(bank));
}

// Frame f of a drawn bank at its own picture size, or the cell's.
Canvas Draw(const BankArt& a, int32_t frame, int32_t cellHeight = democontent::CELL_SIZE) {
  const auto size = a.size ? a.size(frame) : democontent::art::PictureSize{};
  Canvas c(size.width > 0 ? size.width : democontent::CELL_SIZE, size.height > 0 ? size.height : cellHeight);
  a.draw(c, frame);
  return c;
}

// ---- the canvas ---------------------------------------------------------------

TEST(ArtCanvas, ThePngIsTheCodecsAndHoldsTheStraightColoursOfTranslucentPixels) {
  // Colours at several opacities over a clear canvas: the PNG the codec
  // writes decodes to the canvas's own pixels, and a straight colour comes
  // back from the premultiplied surface within the rounding of its alpha.
  const Rgba cases[] = {{200, 40, 10, 255}, {200, 40, 10, 200}, {30, 220, 90, 128}, {250, 250, 250, 17}, {0, 0, 0, 0}};
  Canvas c(5, 1);
  std::vector<uint8_t> px;
  for (const Rgba& k : cases) px.insert(px.end(), {k.r, k.g, k.b, k.a});
  c.SetRgba8(px);
  const std::vector<uint8_t> back = c.Rgba8();
  for (int32_t x = 0; x < 5; ++x) {
    const Rgba want = cases[x], got = PixelOf(back, 5, x, 0);
    EXPECT_EQ(got.a, want.a) << x;
    if (want.a == 0) continue;
    const int slack = 255 / want.a + 1;
    EXPECT_NEAR(got.r, want.r, slack) << x;
    EXPECT_NEAR(got.g, want.g, slack) << x;
    EXPECT_NEAR(got.b, want.b, slack) << x;
  }
  const std::vector<uint8_t> png = c.Png();
  const engine::DecodedImage decoded = engine::DecodeImage(png, 16);
  ASSERT_EQ(decoded.width, 5);
  ASSERT_EQ(decoded.height, 1);
  EXPECT_EQ(decoded.rgba, back);
  EXPECT_EQ(png, engine::EncodePng({back.data(), 5, 1, 20, engine::RowOrder::TopFirst}));
}

TEST(ArtCanvas, HardEdgesLeaveNoPartCoveredPixelAndAntialiasingDoes) {
  for (const bool smooth : {false, true}) {
    Canvas c(16, 16);
    c.Antialias(smooth);
    c.Ellipse(7.5, 8.2, 5.3, 4.1);
    c.Fill(pal::RED);
    std::set<uint8_t> alphas;
    const std::vector<uint8_t> px = c.Rgba8();
    for (size_t i = 3; i < px.size(); i += 4) alphas.insert(px[i]);
    if (smooth) {
      EXPECT_GT(alphas.size(), 2u) << "an anti-aliased rim has part-covered pixels";
    } else {
      EXPECT_EQ(alphas, (std::set<uint8_t>{0, 255}));
    }
  }
}

TEST(ArtCanvas, TheOutlineRingsWhatIsDrawnAlongItsSidesOnly) {
  // One opaque pixel: its four side neighbours take the outline, the
  // corners and the pixel itself do not.
  Canvas c(5, 5);
  c.Box(2, 2, 1, 1, pal::GOLD);
  c.Outline(pal::OUTLINE);
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 5; ++x) {
      const bool side = (x == 2) != (y == 2) && std::abs(x - 2) + std::abs(y - 2) == 1;
      const Rgba want = x == 2 && y == 2 ? pal::GOLD : side ? pal::OUTLINE : pal::CLEAR;
      EXPECT_TRUE(Same(c.At(x, y), want)) << x << "," << y;
    }
  }
}

TEST(ArtCanvas, TheShadeFallsOnTheLowerRightOfAShapeAndSparesTheOutline) {
  // A 4 x 4 block, outlined: with depth 1 its right column and bottom row
  // take the shade; with depth 2 two of each; the outline stays.
  for (const int32_t depth : {1, 2}) {
    Canvas c(8, 8);
    c.Box(2, 2, 4, 4, pal::BLUE);
    c.Outline(pal::OUTLINE);
    c.ShadeEdges(pal::BLUE_SHADE, pal::OUTLINE, depth);
    for (int32_t y = 2; y < 6; ++y) {
      for (int32_t x = 2; x < 6; ++x) {
        const bool shaded = x >= 6 - depth || y >= 6 - depth;
        EXPECT_TRUE(Same(c.At(x, y), shaded ? pal::BLUE_SHADE : pal::BLUE)) << depth << ": " << x << "," << y;
      }
    }
    EXPECT_TRUE(Same(c.At(6, 3), pal::OUTLINE));
    EXPECT_TRUE(Same(c.At(3, 6), pal::OUTLINE));
  }
}

TEST(ArtCanvas, PinningTheRasteriserSetsTheEnvironmentOnce) {
  democontent::art::PinRasteriser();
  const char* set = std::getenv("PIXMAN_DISABLE");
  ASSERT_NE(set, nullptr);
  EXPECT_STREQ(set, democontent::art::PinnedPaths());
  EXPECT_TRUE(democontent::art::PinRasteriser()) << "a second call finds the setting in place";
  EXPECT_NE(std::string(set).find("sse2"), std::string::npos);
}

// ---- the drawn packs -----------------------------------------------------------

// Every frame of the drawn packs shows a drawing: never one flat colour
// (the look of a labelled placeholder's fill) and never empty, except the
// frames whose picture is a shape the screens darken or light through.
TEST(ArtPacks, NoFrameOfTheDrawnPacksIsOneFlatColour) {
  for (const char* pack : {"com", "title", "load", "connect", "friend", "lobby"}) {
    const auto banks = democontent::BankPictures(ArtDataDir(), pack);
    ASSERT_FALSE(banks.empty()) << pack;
    for (size_t b = 0; b < banks.size(); ++b) {
      for (size_t f = 0; f < banks[b].size(); ++f) {
        const FramePicture& p = banks[b][f];
        std::set<uint32_t> colours;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
          colours.insert(static_cast<uint32_t>(p.rgba[i]) << 24 | static_cast<uint32_t>(p.rgba[i + 1]) << 16 |
                         static_cast<uint32_t>(p.rgba[i + 2]) << 8 | p.rgba[i + 3]);
        }
        EXPECT_GE(colours.size(), 2u) << pack << " bank " << b << " frame " << f;
      }
    }
  }
}

// The banks the boot, terms and title screens draw are drawn, not the
// neutral frame every other bank shows.
TEST(ArtPacks, TheBanksTheScreensDrawAreNotTheNeutralFrame) {
  const std::tuple<const char*, int32_t, int32_t> cases[] = {
      {"title", game::TitleForm::BANK_BUTTON, 0}, {"title", game::TitleForm::BANK_BUTTON, 1},
      {"title", game::TitleForm::BANK_LOGO, 0},   {"title", game::TitleForm::BANK_GROUND, 0},
      {"title", game::TitleForm::BANK_SKY, 0},    {"title", game::TitleForm::BANK_SHADOW, 0},
      {"title", game::TitleForm::BANK_HIGHLIGHT, 0}, {"title", 3, 0}, {"title", 4, 0}, {"title", 6, 1},
      {"title", 9, 1}, {"title", 10, 0}, {"title", 11, 1},
      {"load", 0, 0}, {"load", 1, 0}, {"load", 2, 1}, {"load", 3, 2}, {"load", 10, 0}, {"load", 11, 3}, {"load", 12, 1},
      {"connect", 0, 1}, {"connect", 1, 2}, {"connect", 2, 3},
      {"com", 1, 0}, {"com", 2, 5}, {"com", 46, 1}, {"com", 87, 0}, {"com", 219, 1}, {"com", 23, 7}, {"com", 106, 0},
  };
  Canvas neutral(democontent::CELL_SIZE, democontent::CELL_SIZE);
  democontent::art::DrawNeutral(neutral);
  const std::vector<uint8_t> plain = neutral.Rgba8();
  std::map<std::string, std::vector<std::vector<FramePicture>>> packs;
  for (const auto& [pack, bank, frame] : cases) {
    if (!packs.count(pack)) packs[pack] = democontent::BankPictures(ArtDataDir(), pack);
    const auto& banks = packs[pack];
    ASSERT_LT(static_cast<size_t>(bank), banks.size()) << pack;
    ASSERT_LT(static_cast<size_t>(frame), banks[static_cast<size_t>(bank)].size()) << pack << " " << bank;
    EXPECT_NE(banks[static_cast<size_t>(bank)][static_cast<size_t>(frame)].rgba, plain)
        << pack << " bank " << bank << " frame " << frame;
  }
}

// The title's pictures drawn at their own size stay inside their records:
// on a record's outer ring of pixels only the outline round the shapes, or
// the glow faded nearly clear (no shape cut off at the edge); and the word
// the title writes on a button (at most 52 x 10 points round its middle,
// at half scale) stands on the pill's face: the navy the white word reads
// on, or the gold of the chosen button its dark word reads on.
TEST(ArtPacks, TheTitlesButtonsLogoAndGlowStayInsideTheirRecordsAndCarryTheWord) {
  const auto banks = democontent::BankPictures(ArtDataDir(), "title");
  for (const int32_t bank : {game::TitleForm::BANK_BUTTON, game::TitleForm::BANK_LOGO, game::TitleForm::BANK_HIGHLIGHT}) {
    for (int32_t frame = 0; frame < 2; ++frame) {
      const FramePicture& p = banks[static_cast<size_t>(bank)][static_cast<size_t>(frame)];
      ASSERT_GT(p.width, democontent::CELL_SIZE) << "bank " << bank << " is drawn at its own size";
      for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
          if (x != 0 && y != 0 && x != p.width - 1 && y != p.height - 1) continue;
          const Rgba px = PixelOf(p.rgba, p.width, x, y);
          const bool edge = bank == game::TitleForm::BANK_HIGHLIGHT ? px.a <= 32 : px.a == 0 || Same(px, pal::OUTLINE);
          ASSERT_TRUE(edge) << "bank " << bank << " frame " << frame << " at " << x << "," << y;
        }
      }
    }
  }
  for (const auto& [frame, face] : {std::pair{0, pal::NAVY}, std::pair{1, pal::GOLD}}) {
    const FramePicture& p = banks[static_cast<size_t>(game::TitleForm::BANK_BUTTON)][static_cast<size_t>(frame)];
    for (int32_t y = p.height / 2 - 10; y < p.height / 2 + 10; ++y) {
      for (int32_t x = p.width / 2 - 52; x < p.width / 2 + 52; ++x) {
        ASSERT_TRUE(Same(PixelOf(p.rgba, p.width, x, y), face)) << "frame " << frame << " at " << x << "," << y;
      }
    }
  }
}

// The title's ground strip is read GROUND_TILE columns wide from its record
// and repeated at that pace: its picture repeats after GROUND_TILE columns.
TEST(ArtPacks, TheTitlesGroundStripRepeatsAtTheScreensTile) {
  const Canvas ground = Draw(ArtOf(democontent::art::TitleArt(), game::TitleForm::BANK_GROUND), 0);
  ASSERT_GE(ground.Width(), game::TitleForm::GROUND_TILE + 1);
  const std::vector<uint8_t> px = ground.Rgba8();
  for (int32_t y = 0; y < ground.Height(); ++y) {
    for (int32_t x = 0; x + game::TitleForm::GROUND_TILE < ground.Width(); ++x) {
      ASSERT_TRUE(Same(PixelOf(px, ground.Width(), x, y),
                       PixelOf(px, ground.Width(), x + game::TitleForm::GROUND_TILE, y)))
          << x << "," << y;
    }
    EXPECT_EQ(PixelOf(px, ground.Width(), 0, y).a, 255) << "row " << y << " is opaque";
  }
}

// Pieces the screens repeat across (the sky, the window's title bar, a
// balloon's middle) or stretch are the same all along each row, so any cut
// joins without a seam.
TEST(ArtPacks, PiecesRepeatedAcrossAreUniformAlongEachRow) {
  const std::tuple<std::vector<BankArt>, int32_t, int32_t, int32_t> cases[] = {
      {democontent::art::TitleArt(), game::TitleForm::BANK_SKY, 0, 32},
      {democontent::art::CommonArt(), 46, 1, 15},
      {democontent::art::CommonArt(), 3, 2, 32},
      {democontent::art::CommonArt(), 91, 1, 32},
      {democontent::art::CommonArt(), 8, 2, 32},
      {democontent::art::CommonArt(), 8, 4, 32},
  };
  for (const auto& [art, bank, frame, height] : cases) {
    const Canvas c = Draw(ArtOf(art, bank), frame, height);
    const std::vector<uint8_t> px = c.Rgba8();
    for (int32_t y = 0; y < c.Height(); ++y) {
      for (int32_t x = 1; x < c.Width(); ++x) {
        ASSERT_TRUE(Same(PixelOf(px, c.Width(), x, y), PixelOf(px, c.Width(), 0, y)))
            << "bank " << bank << " frame " << frame << " at " << x << "," << y;
      }
    }
  }
}

// The box as the screens put it together from the common pack's bank 5:
// the left and right edges read down from their top, the top and bottom
// edges across, the lower corners centred on their place. Its outer ring
// is the outline all round and the ring inside it never the outline nor
// clear: the nine pieces join without a seam, whatever the box's size.
TEST(ArtPacks, TheBoxsPiecesJoinIntoOneUnbrokenFrame) {
  const std::vector<BankArt> common = democontent::art::CommonArt();
  const BankArt& box = ArtOf(common, 5);
  std::vector<Canvas> pieces;
  for (int32_t f = 0; f < 6; ++f) pieces.push_back(Draw(box, f));
  const int32_t sizes[][2] = {{12, 9}, {40, 30}, {101, 57}, {230, 200}};
  for (const auto& [bw, bh] : sizes) {
    const int32_t x1 = 40, y1 = 40, x2 = x1 + bw, y2 = y1 + bh;
    democontent::Picture out(bw + 80, bh + 80);
    const auto put = [&out](const Canvas& piece, int32_t x, int32_t y, int32_t w, int32_t h) {
      const std::vector<uint8_t> all = piece.Rgba8();
      std::vector<uint8_t> part;
      for (int32_t j = 0; j < h; ++j) {
        const auto row = all.begin() + static_cast<ptrdiff_t>(j) * piece.Width() * 4;
        part.insert(part.end(), row, row + w * 4);
      }
      out.Over(x, y, w, h, part);
    };
    const int32_t h = y2 - y1 - 3, w = x2 - x1 - 6, cell = democontent::CELL_SIZE;
    put(pieces[0], x1, y1, cell, h);
    put(pieces[1], x1 - cell / 2, y2 - 3 - cell / 2, cell, cell);
    put(pieces[2], x2 - 3, y1, cell, h);
    put(pieces[3], x2 - 3 - cell / 2, y2 - 3 - cell / 2, cell, cell);
    put(pieces[4], x1 + 3, y1, w, cell);
    put(pieces[5], x1 + 3, y2 - 3, w, cell);
    out.Fill(x1 + 3, y1 + 3, w, h - 3, pal::PAPER);
    for (int32_t ring = 0; ring < 2; ++ring) {
      const int32_t l = x1 + ring, t = y1 + ring, r = x2 - 1 - ring, b = y2 - 1 - ring;
      std::vector<std::pair<int32_t, int32_t>> at;
      for (int32_t x = l; x <= r; ++x) at.insert(at.end(), {{x, t}, {x, b}});
      for (int32_t y = t; y <= b; ++y) at.insert(at.end(), {{l, y}, {r, y}});
      for (const auto& [x, y] : at) {
        const Rgba p = out.At(x, y);
        if (ring == 0) {
          ASSERT_TRUE(Same(p, pal::OUTLINE)) << bw << "x" << bh << " outer ring at " << x << "," << y;
        } else {
          ASSERT_FALSE(Same(p, pal::OUTLINE) || p.a == 0) << bw << "x" << bh << " inner ring at " << x << "," << y;
        }
      }
    }
  }
}

// Digits of the money font stand at a pitch of 7 points: each fits that
// pitch (its outline shared with the next), and the ten read apart. (Bank
// 24 beside it is no font: the shine the money gain runs over the coin.)
TEST(ArtPacks, TheSmallMoneyDigitsFitTheirPitchAndDifferFromEachOther) {
  const auto banks = democontent::BankPictures(ArtDataDir(), "com");
  for (const int32_t bank : {23}) {
    std::set<std::vector<uint8_t>> digits;
    for (int32_t f = 0; f < 10; ++f) {
      const FramePicture& p = banks[static_cast<size_t>(bank)][static_cast<size_t>(f)];
      int32_t left = p.width, right = -1;
      for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t x = 0; x < p.width; ++x) {
          if (PixelOf(p.rgba, p.width, x, y).a == 0) continue;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
      ASSERT_GE(right, left) << "bank " << bank << " digit " << f << " is empty";
      EXPECT_LE(right - left + 1, 8) << "bank " << bank << " digit " << f;
      digits.insert(p.rgba);
    }
    EXPECT_EQ(digits.size(), 10u) << "bank " << bank;
  }
}

// ---- the contact sheet ---------------------------------------------------------

// Two banks of plain blocks: each frame stands, zoomed, in its slot beside
// its bank's number, the number written on the sheet and not in the frame.
TEST(ArtContactSheet, EachFrameStandsZoomedInItsSlotBesideItsBanksNumber) {
  const auto block = [](Rgba c, int32_t w, int32_t h) {
    FramePicture p{w, h, {}};
    for (int32_t i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {c.r, c.g, c.b, c.a});
    return p;
  };
  const Rgba red{220, 20, 20, 255}, blue{20, 20, 220, 255};
  const std::vector<std::vector<FramePicture>> banks{{block(red, 6, 4), block(blue, 6, 4)}, {block(blue, 6, 4)}};
  const democontent::Picture sheet = democontent::ContactSheet(banks, 3);
  // Find each block's zoomed place by its colour: 18 x 12 of one colour.
  const auto count = [&sheet](Rgba c) {
    int32_t n = 0;
    for (int32_t y = 0; y < sheet.Height(); ++y) {
      for (int32_t x = 0; x < sheet.Width(); ++x) n += Same(sheet.At(x, y), c);
    }
    return n;
  };
  EXPECT_EQ(count(red), 18 * 12);
  EXPECT_EQ(count(blue), 2 * 18 * 12);
  // The bank numbers stand left of the frames, in the ink of the labels.
  int32_t inkLeft = 0;
  for (int32_t y = 0; y < sheet.Height(); ++y) {
    for (int32_t x = 0; x < 24; ++x) inkLeft += Same(sheet.At(x, y), pal::OUTLINE);
  }
  EXPECT_GT(inkLeft, 0);
}

// Frames so wide that a row of sixteen, or a second column, would pass a
// picture's largest size (a scene's width, twelve frames of a bank) wrap
// onto more rows of one column: the sheet is made, at the size that fits,
// and shows every frame whole.
TEST(ArtContactSheet, FramesTooWideForOneRowWrapOntoMoreRows) {
  const auto block = [](Rgba c, int32_t w, int32_t h) {
    FramePicture p{w, h, {}};
    for (int32_t i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {c.r, c.g, c.b, c.a});
    return p;
  };
  const Rgba red{220, 20, 20, 255}, blue{20, 20, 220, 255};
  std::vector<std::vector<FramePicture>> banks(61, std::vector<FramePicture>{block(blue, 32, 32)});
  banks[5] = std::vector<FramePicture>(12, block(red, 380, 20));
  const democontent::Picture sheet = democontent::ContactSheet(banks, 2);
  EXPECT_LE(sheet.Width(), 8192);
  int32_t reds = 0, blues = 0;
  for (int32_t y = 0; y < sheet.Height(); ++y) {
    for (int32_t x = 0; x < sheet.Width(); ++x) {
      reds += Same(sheet.At(x, y), red);
      blues += Same(sheet.At(x, y), blue);
    }
  }
  // Every frame whole, all at the one size the sheet was made at.
  const int32_t area = reds / (12 * 380 * 20);
  EXPECT_GE(area, 1);
  EXPECT_EQ(reds, 12 * 380 * 20 * area);
  EXPECT_EQ(blues, 60 * 32 * 32 * area);
}

// docs/sheets holds the contact sheets of the common, title, load, aircraft
// and resident packs as the tool makes them (the command in
// tools/democontent/README.md).
TEST(ArtContactSheet, TheSheetsInTheDocumentsAreTheToolsOutput) {
  const fs::path dir = fs::temp_directory_path() / ("democontent_sheets_" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const char* pack : {"com", "title", "load", "airplane", "resident"}) {
    const fs::path out = dir / (std::string(pack) + ".png");
    const std::string command = std::string("'") + DEMOCONTENT_TOOL + "' --sheet '" + ArtDataDir().string() + "' " +
                                pack + " '" + out.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto bytes = [](const fs::path& p) {
      std::ifstream in(p, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string made = bytes(out);
    ASSERT_FALSE(made.empty()) << pack;
    EXPECT_TRUE(made == bytes(testsupport::SourceDir() / "docs" / "sheets" / (std::string(pack) + ".png")))
        << "docs/sheets/" << pack << ".png is not the pack's sheet: run tools/democontent/sheets.sh";
  }
  fs::remove_all(dir);
}

}  // namespace democontent_art_test

// The drawn pictures of the game, result, lottery, billing and parts packs:
// which banks are drawn, how the pieces the screens put side by side join,
// and the parts pack's records and emblem sheet as the game reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/TouchEffect.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormTrunk.h"
#include "game/online/FriendForm.h"
#include "tests/support/SourceDir.h"
#include "tests/tools/democontent/ArtChecks.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"

namespace game_pack_art_test {

namespace fs = std::filesystem;
namespace pal = democontent::art::palette;
using democontent::CELL_SIZE;
using democontent::FramePicture;
using democontent::Rgba;
using game::AppData;
using orvel::Seb;

fs::path DataDir() { return testsupport::SourceDir() / "tools/democontent/data"; }

std::vector<std::vector<FramePicture>> Banks(const std::string& archive) {
  return democontent::BankPictures(DataDir(), archive);
}

// The archives as the tool writes them (unscrambled), made once.
const democontent::Files& Archives() {
  static const democontent::Files files = democontent::BuildArchives(DataDir(), democontent::BuildTables(DataDir()));
  return files;
}

// An archive's banks and pictures read back as the game's readers take them.
struct Archive {
  std::vector<Seb> banks;
  std::vector<engine::DecodedImage> images;
};

Archive ReadArchive(const std::string& name) {
  orvel::JarInflater jar(sys::ByteArray::From(Archives().at(name + ".dat")));
  Archive out;
  const sys::StringArray banks = orvel::StringUtil::LoadStringArray(jar, u"seb.inf");
  for (int32_t i = 0; i < banks.Length(); ++i) out.banks.emplace_back(jar.GetData(banks[i]));
  const sys::StringArray images = orvel::StringUtil::LoadStringArray(jar, u"img.inf");
  for (int32_t i = 0; i < images.Length(); ++i) {
    const sys::ByteArray png = jar.GetData(images[i]);
    const std::vector<uint8_t> bytes = png.ToVector();
    out.images.push_back(engine::DecodeImage(bytes, 4096));
  }
  jar.Close();
  return out;
}

Rgba PixelOf(const std::vector<uint8_t>& rgba, int32_t width, int32_t x, int32_t y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

Rgba PixelOf(const FramePicture& p, int32_t x, int32_t y) { return PixelOf(p.rgba, p.width, x, y); }

bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The banks the code draws, by the game's names: the squadron rank's badge,
// the parts cart, the instructor's bicycle, the work sign's icons and
// gauge, the laboratory's board, the pop-up notice, the history box and the
// pictographs of the texts (yarrow 81, the stage mark 100 and the medal man
// 109, as the boot registers them), the base screen's bars and the pieces
// laid on them (the top bar 1, the rank gauge 11, the stamina column 13,
// the pointed-at bar 16, the sweep
// gauge 53, the bottom bar and hangar strip 54, the full mark 77, the arena
// pane 111); the character card's kind mark 15, the pupils' place 62 with
// its empty places 51 and the current pupil's ring 52, the painter at work 50 and the paint swatches 72,
// and the quest rows' rank bar 104; the coach on the runway strip 43, the
// builder stamping a room down 46, walking 48, building 49, hanging from
// the winch's rope 57 and working the winch 58, and the winch 59; the stage route's cursor 38, points 39 and
// trophy 42, the mini map's frame 63, route chips 64, land 65, event
// markers 68, the rescue target's marker 79 and special chips 83, the
// closed field's shutter 91 and its word 92, the new stage's letters 84,
// the bell 67 and the challenge tickets 110; the laboratory's puff 60 and bonus balloon 61; the
// stored aircraft's plate 102 and the storage counter's panel 101; the newspaper's emblem 74; the training's status marks 19; the rarity
// mark of an aircraft or a prize 31; the composition's great success
// banner 82; the trials' stamp of a cleared day 105 and today's tag 106; the lottery's stage 0, its pull button 18
// and the containers its prizes fall in
// (the parts' capsule 1, the aircraft's crates 2 and their silhouette 10,
// the items' capsule 14), the new aircraft's light 3, the opening puff 4,
// the sparkles 5 and 6, the ropes 8 and 13 with their slots 15, the hand 9,
// the capsules' shadows 11 and 12, the pointer 19 and the sample windows'
// frame 20;
// the emblem sheet; the play rating's cheering audience 70, the got-item
// box's plate 36, light band 32, icon socket 35, new badge 87 and end cap
// 33 (which the bonus rows show too), the got-item window's title ribbon 88, its
// word 90 and its OK button 89, the promotion's rating badges 6, and the install
// bonus's sky 5, plane 2, crate 8 and puff 9 of the billing pack; the sortie preparation's bag and lunch tray
// 96.
// The result screen's background tile 0, item band 2 with its rail 1 and
// slot 3, title band 4 and panel tile 6 of the result pack.
// Each is drawn on every frame and shows more than one colour; every other
// bank of those packs shows the neutral frame.
TEST(GamePackArt, TheBanksTheCodeDrawsAreDrawnAndTheRestNeutral) {
  struct Pack {
    std::string archive;
    std::set<int32_t> drawn;
  };
  const Pack packs[] = {
      {"game",
       {game::FriendForm::RESGAME_GUILD_RANK, AppData::RESGAME_CART, 44, AppData::RESGAME_INFOBAR_ICON,
        AppData::RESGAME_WORK_GAUGE, AppData::RESGAME_LABO_BAR, AppData::RESGAME_NOTICE, AppData::RESGAME_RIREKI, 81,
        100, 103, 109, 1, 11, 12, 13, 16, 37, 50, 51, 52, 72, 53, 54, 77, 111, 2, 99, 15, 62, 104, 38, 39, 42, 63, 64, 65, 68,
        83, 91, 110, 60, 61, 102, game::SubForm::Trunk::RESGAME_TRUNK_BG, 67, 79, 84, 92, 74, 19, 33, 31, 70, 36, 32, 35, 87, 88, 90, 89,
        82, game::SubForm::RESGAME_SETTLED, game::SubForm::RESGAME_TODAY, game::SubForm::RESGAME_RANKING_STAR, 96,
        43, 46, 48, 49, 57, 58, 59}},
      {"lottery", {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, game::TouchEffect::LOTTERY_BUTTON_SEB, 19, 20}},
      {"parts", {AppData::RESPARTS_EMBLEM}},
      {"result", {0, 1, 2, 3, 4, 6}},
      {"billing", {2, 5, 8, 9}},
  };
  std::map<std::string, std::set<int32_t>> byArchive;
  for (const Pack& p : packs) byArchive[p.archive] = p.drawn;
  artchecks::ExpectDrawnAndRestNeutral(byArchive);
}

// The coach and the builder stand on the points their screens put them
// at: the coach on the runway strip's ground line as the pilot beside him
// stands (his lowest row as far from the point as a pilot's standing body
// bank's from its place), the builder on the room's floor by his lowest
// row, walking, building, at rest between stamps and the winch's floor 15
// points under the rope's foot, where the winch's trestle stands. The
// winch's rope piece stands on its point and is as high as the step the
// screen repeats it upwards by (its record's height), each row alike, so
// its pieces join into one rope down to the winch's head, which hangs
// from the same point.
TEST(GamePackArt, TheCoachTheBuilderAndTheWinchStandWhereTheScreensPutThem) {
  const Archive game = ReadArchive("game");
  const auto banks = Banks("game");
  // The lowest and the highest row of a frame with a pixel, from its point.
  const auto rows = [&](int32_t bank, int32_t frame) {
    Seb seb(game.banks[static_cast<size_t>(bank)]);
    const sys::IntArray sp = seb.GetSpriteLocal(frame, 0);
    EXPECT_FALSE(sp.IsNull()) << "bank " << bank << " frame " << frame;
    const FramePicture& p = banks[static_cast<size_t>(bank)][static_cast<size_t>(frame)];
    int32_t top = p.height, bottom = -1;
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) {
        if (PixelOf(p, x, y).a == 0) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    const int32_t at = sp.IsNull() ? 0 : sp[Seb::SP_TRANS_Y];
    return std::array<int32_t, 2>{at + top, at + bottom};
  };
  // A pilot's standing body (the pilots' clothes sheet, body number 2).
  democontent::art::Canvas body(democontent::SHEET_SIZE, 28 * CELL_SIZE);
  democontent::art::DrawBodySheet(body, 12);
  int32_t pilotLowest = -1;
  for (int32_t y = 0; y < CELL_SIZE; ++y) {
    for (int32_t x = 0; x < CELL_SIZE; ++x) {
      if (body.At(x, AppData::RESBODY_STAND_D * CELL_SIZE + y).a != 0) pilotLowest = y;
    }
  }
  EXPECT_EQ(rows(43, 0)[1], pilotLowest - democontent::BODY_FEET_ROW) << "the coach beside the pilot";

  const struct {
    int32_t bank;
    int32_t frames;
    std::vector<int32_t> standing;  // the frames with the feet on the floor
    int32_t floor;
  } builder[] = {
      {48, 4, {0, 1, 2, 3}, 0},
      {49, 31, {0, 1, 2, 3, 4, 5, 6, 12, 18, 24, 29, 30}, 0},
      {46, 30, {0, 4, 5, 6, 10, 11, 28, 29}, 0},
      {58, 4, {0, 1, 2, 3}, 15},
  };
  for (const auto& b : builder) {
    SCOPED_TRACE(b.bank);
    ASSERT_EQ(Seb(game.banks[static_cast<size_t>(b.bank)]).GetMaxFrame(), b.frames);
    for (const int32_t f : b.standing) EXPECT_EQ(rows(b.bank, f)[1], b.floor) << "frame " << f;
  }
  // Between two stamps the builder is off the floor.
  EXPECT_LT(rows(46, 2)[1], 0);
  // The winch's trestle on the floor the builder winding it stands on.
  EXPECT_EQ(rows(59, 0)[1], 15);
  EXPECT_EQ(rows(59, 0)[0], 0) << "the winch's head hangs from the rope's foot";
  EXPECT_LE(rows(57, 0)[0], 0) << "the builder grips the rope's foot";

  Seb winch(game.banks[59]);
  ASSERT_EQ(winch.GetMaxFrame(), 2);
  const orvel::Rect rope = winch.GetBRect(1);
  const FramePicture& piece = banks[59][1];
  EXPECT_EQ(rope.Height, piece.height);
  EXPECT_EQ(rope.Y, -rope.Height) << "the piece stands on its point";
  EXPECT_EQ(rows(59, 1), (std::array<int32_t, 2>{-rope.Height, -1}));
  for (int32_t y = 1; y < piece.height; ++y) {
    for (int32_t x = 0; x < piece.width; ++x) {
      EXPECT_TRUE(Same(PixelOf(piece, x, y), PixelOf(piece, x, 0))) << x << "," << y;
    }
  }
}

// A strip the screen's pieces are put on, as the game draws a record: the
// frame's picture with its top left at the point plus the record's offset,
// `width` columns of it (the record's width when -1).
class Strip {
 public:
  Strip(int32_t w, int32_t h) : width_(w), height_(h), rgba_(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

  void Put(const Seb& bank, const FramePicture& picture, int32_t frame, int32_t x, int32_t y, int32_t width = -1) {
    Seb copy(bank);
    const sys::IntArray sp = copy.GetSpriteLocal(frame, 0);
    ASSERT_FALSE(sp.IsNull());
    const int32_t w = width == -1 ? sp[Seb::SP_W] : std::min(width, static_cast<int32_t>(sp[Seb::SP_W]));
    for (int32_t dy = 0; dy < sp[Seb::SP_H]; ++dy) {
      for (int32_t dx = 0; dx < w; ++dx) {
        const int32_t tx = x + sp[Seb::SP_TRANS_X] + dx, ty = y + sp[Seb::SP_TRANS_Y] + dy;
        if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
        const Rgba c = PixelOf(picture, dx, dy);
        if (c.a == 0) continue;
        const size_t at = (static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)) * 4;
        rgba_[at] = c.r;
        rgba_[at + 1] = c.g;
        rgba_[at + 2] = c.b;
        rgba_[at + 3] = c.a;
      }
    }
  }
  // Repeated across `width` from x, as DrawSebRepeat does.
  void Repeat(const Seb& bank, const FramePicture& picture, int32_t frame, int32_t x, int32_t y, int32_t width) {
    while (width > 0) {
      const int32_t w = std::min(CELL_SIZE, width);
      Put(bank, picture, frame, x, y, w);
      x += w;
      width -= w;
    }
  }
  Rgba At(int32_t x, int32_t y) const { return PixelOf(rgba_, width_, x, y); }
  // The columns of row y that are not clear: first and last, and whether
  // every column between them is covered.
  struct Run {
    int32_t first = -1;
    int32_t last = -1;
    bool unbroken = true;
  };
  Run RunOf(int32_t y) const {
    Run r;
    for (int32_t x = 0; x < width_; ++x) {
      if (At(x, y).a == 0) continue;
      if (r.first == -1) r.first = x;
      if (r.last != -1 && r.last != x - 1) r.unbroken = false;
      r.last = x;
    }
    return r;
  }

 private:
  int32_t width_;
  int32_t height_;
  std::vector<uint8_t> rgba_;
};

// The work gauge and the history box put together as the screens do (the
// gauge: left cap at x, the track repeated from x + 2, the right cap at the
// end less 2, the fill from x + 2 two rows down; the box: left end at x,
// the middle repeated from x + 10, the right end at the end less 10), for
// short and long lengths: each is one unbroken band on every row it takes,
// both ends of the same length on each row and closed by the outline, and
// the gauge's fill lies on the track's inside.
TEST(GamePackArt, TheGaugeAndTheHistoryBoxJoinIntoOneBand) {
  const Archive game = ReadArchive("game");
  const auto banks = Banks("game");
  const auto& gauge = banks[AppData::RESGAME_WORK_GAUGE];
  const auto& box = banks[AppData::RESGAME_RIREKI];
  const Seb& gaugeBank = game.banks[AppData::RESGAME_WORK_GAUGE];
  const Seb& boxBank = game.banks[AppData::RESGAME_RIREKI];
  constexpr int32_t X = 60, Y = 40;
  for (const int32_t width : {26, 40, 90}) {
    SCOPED_TRACE("width " + std::to_string(width));
    Strip s(240, 100);
    s.Put(gaugeBank, gauge[0], 0, X, Y);
    s.Repeat(gaugeBank, gauge[1], 1, X + 2, Y, width - 4);
    s.Put(gaugeBank, gauge[2], 2, X + width - 2, Y);
    Strip filled = s;
    filled.Repeat(gaugeBank, gauge[3], 3, X + 2, Y + 2, width - 4);
    std::set<std::pair<int32_t, int32_t>> ends;
    int32_t rows = 0;
    for (int32_t y = 0; y < 100; ++y) {
      const Strip::Run r = s.RunOf(y);
      if (r.first == -1) continue;
      ++rows;
      EXPECT_TRUE(r.unbroken) << "row " << y;
      ends.insert({r.first, r.last});
      EXPECT_TRUE(Same(s.At(r.first, y), pal::OUTLINE)) << "row " << y;
      EXPECT_TRUE(Same(s.At(r.last, y), pal::OUTLINE)) << "row " << y;
      // The fill changes only the track's inside, never its outline or
      // anything past its ends.
      const Strip::Run f = filled.RunOf(y);
      EXPECT_EQ(f.first, r.first) << "row " << y;
      EXPECT_EQ(f.last, r.last) << "row " << y;
      EXPECT_TRUE(Same(filled.At(r.first, y), pal::OUTLINE)) << "row " << y;
      EXPECT_TRUE(Same(filled.At(r.last, y), pal::OUTLINE)) << "row " << y;
    }
    EXPECT_GE(rows, 5);
    EXPECT_EQ(ends.size(), 1u);
    // The full gauge is filled along its whole inside between the caps
    // (each the outline and one column).
    const int32_t mid = Y + 3;
    const Strip::Run inside = s.RunOf(mid);
    ASSERT_EQ(inside.last - inside.first + 1, width);
    for (int32_t x = inside.first + 2; x < inside.last - 1; ++x) {
      EXPECT_FALSE(Same(filled.At(x, mid), s.At(x, mid))) << "column " << x;
    }

    Strip h(240, 100);
    h.Put(boxBank, box[0], 0, X, Y);
    h.Repeat(boxBank, box[1], 1, X + 10, Y, width - 20);
    h.Put(boxBank, box[2], 2, X + width - 10, Y);
    std::set<std::pair<int32_t, int32_t>> boxEnds;
    rows = 0;
    for (int32_t y = 0; y < 100; ++y) {
      const Strip::Run r = h.RunOf(y);
      if (r.first == -1) continue;
      ++rows;
      EXPECT_TRUE(r.unbroken) << "box row " << y;
      boxEnds.insert({r.first, r.last});
      EXPECT_TRUE(Same(h.At(r.first, y), pal::OUTLINE)) << "box row " << y;
      EXPECT_TRUE(Same(h.At(r.last, y), pal::OUTLINE)) << "box row " << y;
    }
    EXPECT_GE(rows, 10);
    EXPECT_EQ(boxEnds.size(), 1u);
    ASSERT_FALSE(boxEnds.empty());
    // The box is as long as the screen asks.
    EXPECT_EQ(boxEnds.begin()->second - boxEnds.begin()->first + 1, width);
  }
}

// The laboratory's bar, drawn one point right of and below the board and
// cut to the progress from its left, fills the board's slot: at every
// progress it shows only on the slot, and at the full progress it covers
// the whole slot.
TEST(GamePackArt, TheLaboratoryBarFillsTheBoardsSlot) {
  const auto banks = Banks("game");
  const auto& bank = banks[AppData::RESGAME_LABO_BAR];
  const FramePicture& board = bank[0];
  const FramePicture& bar = bank[1];
  const Rgba slot = pal::ASPHALT_SHADE;
  int32_t slotPixels = 0, covered = 0;
  for (int32_t y = 0; y < board.height; ++y) {
    for (int32_t x = 0; x < board.width; ++x) {
      const bool onSlot = Same(PixelOf(board, x, y), slot);
      const bool barHere = x >= 1 && y >= 1 && PixelOf(bar, x - 1, y - 1).a != 0;
      slotPixels += onSlot;
      covered += onSlot && barHere;
      if (barHere) {
        EXPECT_TRUE(onSlot) << x << "," << y;
      }
    }
  }
  EXPECT_GT(slotPixels, 40);
  EXPECT_EQ(covered, slotPixels);
}

// The lottery draws an aircraft's crate (bank 2, frame 2 c for container c
// and 2 c + 1 for its rare crate) layer by layer: the floor (layer 2), then
// the left and the right door (3 and 4), each eased from its closed place
// (the left door a width left of the place, the right one on it) to its
// record's; layer 1 is the box it reads the crate's width and middle from.
// Put together as the lottery does, the doors close over the whole floor
// below the crate's top with no gap at the seam, slide out by their own
// width (half of it at an opening of 50), and open show the floor between
// them; the silhouette (bank 10 at the container's frame) covers the closed
// crate's pixels and no other.
TEST(GamePackArt, TheCratesDoorsCloseOverItsFloorAndSlideOutByTheirWidth) {
  const Archive lottery = ReadArchive("lottery");
  ASSERT_GT(lottery.banks.size(), 10u);
  Seb crates(lottery.banks[2]);
  Seb silhouettes(lottery.banks[10]);
  ASSERT_EQ(crates.GetMaxFrame(), 8);
  ASSERT_EQ(crates.GetLayersNum(), 5);
  // The picture's pixel a record shows at its offset (dx, dy), or clear.
  const auto shown = [&](const sys::IntArray& sp, int32_t dx, int32_t dy) {
    const auto& image = lottery.images.at(static_cast<size_t>(sp[Seb::SP_TEX_ID]));
    return PixelOf(image.rgba, image.width, sp[Seb::SP_U] + dx, sp[Seb::SP_V] + dy);
  };
  for (int32_t f = 0; f < 8; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const sys::IntArray body = crates.GetSpriteLocal(f, 1);
    const sys::IntArray floor = crates.GetSpriteLocal(f, 2);
    const sys::IntArray left = crates.GetSpriteLocal(f, 3);
    const sys::IntArray right = crates.GetSpriteLocal(f, 4);
    ASSERT_FALSE(body.IsNull() || floor.IsNull() || left.IsNull() || right.IsNull());
    const int32_t w = left[Seb::SP_W], h = left[Seb::SP_H];
    ASSERT_GT(w, 0);
    EXPECT_EQ(right[Seb::SP_W], w);
    EXPECT_EQ(right[Seb::SP_H], h);
    EXPECT_EQ(left[Seb::SP_TRANS_X], -2 * w) << "open, the left door stands its width out";
    EXPECT_EQ(right[Seb::SP_TRANS_X], w) << "open, the right door stands its width out";
    EXPECT_EQ(orvel::Graph::Easing(-w, left[Seb::SP_TRANS_X], 100, 50, 0), -w - w / 2);
    EXPECT_EQ(left[Seb::SP_TRANS_Y] + h, 0) << "the doors stand on the place";
    EXPECT_EQ(right[Seb::SP_TRANS_Y], left[Seb::SP_TRANS_Y]);
    EXPECT_EQ((std::array<int32_t, 4>{body[Seb::SP_TRANS_X], body[Seb::SP_TRANS_Y], body[Seb::SP_W], body[Seb::SP_H]}),
              (std::array<int32_t, 4>{-w, -h, 2 * w, h}))
        << "the body box is the closed crate";
    EXPECT_EQ(floor[Seb::SP_TRANS_X], -w);
    EXPECT_EQ(floor[Seb::SP_W], 2 * w);
    EXPECT_EQ(floor[Seb::SP_TRANS_Y] + floor[Seb::SP_H], 0);
    // The closed crate and the open one, on a strip of x -2w .. 2w and the
    // floor's rows above the place.
    const int32_t top = floor[Seb::SP_TRANS_Y];
    const auto at = [&](int32_t x, int32_t y, bool open) {
      const int32_t lx = open ? -2 * w : -w, rx = open ? w : 0;
      if (y >= -h && x >= lx && x < lx + w) return shown(left, x - lx, y + h);
      if (y >= -h && x >= rx && x < rx + w) return shown(right, x - rx, y + h);
      if (x >= -w && x < w) return shown(floor, x + w, y - top);
      return Rgba{0, 0, 0, 0};
    };
    // Every row inside the crate's top and foot outlines, every column.
    for (int32_t y = -h + 1; y < -1; ++y) {
      for (int32_t x = -w; x < w; ++x) {
        ASSERT_EQ(at(x, y, false).a, 255) << "closed, the doors cover " << x << "," << y;
        const bool drawnHere = shown(silhouettes.GetSpriteLocal(f / 2, 0), x + w, y + h).a != 0;
        EXPECT_TRUE(drawnHere) << "the silhouette covers " << x << "," << y;
      }
    }
    const sys::IntArray shadow = silhouettes.GetSpriteLocal(f / 2, 0);
    ASSERT_FALSE(shadow.IsNull());
    EXPECT_EQ((std::array<int32_t, 4>{shadow[Seb::SP_TRANS_X], shadow[Seb::SP_TRANS_Y], shadow[Seb::SP_W],
                                      shadow[Seb::SP_H]}),
              (std::array<int32_t, 4>{-w, -h, 2 * w, h}))
        << "the silhouette is the closed crate's";
    // Open, the middle shows the floor, which the closed doors hid.
    const Rgba middle = at(0, -h / 2, true);
    EXPECT_EQ(middle.a, 255);
    EXPECT_FALSE(Same(middle, at(0, -h / 2, false)));
    EXPECT_TRUE(Same(middle, shown(floor, w, -h / 2 - top)));
  }
}

// Every part bank keeps the records the aircraft's composition reads: four
// frames of one cell-sized picture centred on the point, showing a place
// inside its picture, and on frame 0 the two bullet points after it.
TEST(GamePackArt, PartBanksKeepTheirRecordSizesAnchorsAndBulletPoints) {
  const Archive parts = ReadArchive("parts");
  ASSERT_EQ(parts.banks.size(), 220u);
  for (size_t b = 0; b < parts.banks.size(); ++b) {
    SCOPED_TRACE("bank " + std::to_string(b));
    Seb bank(parts.banks[b]);
    ASSERT_EQ(bank.GetMaxFrame(), 4);
    ASSERT_EQ(bank.GetLayersNum(), 3);
    for (int32_t f = 0; f < bank.GetMaxFrame(); ++f) {
      const sys::IntArray sp = bank.GetSpriteLocal(f, 0);
      ASSERT_FALSE(sp.IsNull()) << "frame " << f;
      EXPECT_EQ(sp[Seb::SP_W], CELL_SIZE);
      EXPECT_EQ(sp[Seb::SP_H], CELL_SIZE);
      EXPECT_EQ(sp[Seb::SP_TRANS_X], -CELL_SIZE / 2);
      EXPECT_EQ(sp[Seb::SP_TRANS_Y], -CELL_SIZE / 2);
      const int32_t tex = sp[Seb::SP_TEX_ID];
      ASSERT_GE(tex, 0);
      ASSERT_LT(tex, static_cast<int32_t>(parts.images.size()));
      const engine::DecodedImage& image = parts.images[static_cast<size_t>(tex)];
      EXPECT_LE(sp[Seb::SP_U] + sp[Seb::SP_W], image.width);
      EXPECT_LE(sp[Seb::SP_V] + sp[Seb::SP_H], image.height);
    }
    const std::vector<std::pair<int32_t, int32_t>> points{{CELL_SIZE / 2 - 2, -4}, {CELL_SIZE / 2 - 2, 4}};
    for (int32_t layer = 1; layer <= 2; ++layer) {
      const sys::IntArray sp = bank.GetSpriteLocal(0, layer);
      ASSERT_FALSE(sp.IsNull()) << "layer " << layer;
      EXPECT_EQ(sp[Seb::SP_TEX_ID], democontent::BULLET_POINT);
      EXPECT_EQ(sp[Seb::SP_TRANS_X], points[static_cast<size_t>(layer - 1)].first);
      EXPECT_EQ(sp[Seb::SP_TRANS_Y], points[static_cast<size_t>(layer - 1)].second);
      EXPECT_EQ(sp[Seb::SP_W], 0);
      EXPECT_EQ(sp[Seb::SP_H], 0);
    }
  }
}

// The emblem sheet as the game cuts it: from the top left corner of the
// picture the emblem bank's record names (not from the record's place),
// emblem e at column e mod 10 (17 wide) and row e / 10 (7 high), large
// 17 x 6 and small 9 x 6 four in and half the record's height down. The
// emblem table's two pictures (0 red, 1 blue) are plates of their paint
// with the outline along their sides and a white star; emblem 4's places
// are clear.
TEST(GamePackArt, TheEmblemSheetHoldsTheTablesEmblemsWhereTheGameCutsThem) {
  const Archive parts = ReadArchive("parts");
  Seb bank(parts.banks[AppData::RESPARTS_EMBLEM]);
  const sys::IntArray sp = bank.GetSpriteLocal(0, 0);
  ASSERT_FALSE(sp.IsNull());
  const int32_t tex = sp[Seb::SP_TEX_ID];
  ASSERT_GE(tex, 0);
  ASSERT_LT(tex, static_cast<int32_t>(parts.images.size()));
  const engine::DecodedImage& sheet = parts.images[static_cast<size_t>(tex)];
  ASSERT_GE(sheet.width, 10 * 17);
  ASSERT_GE(sheet.height, sp[Seb::SP_H] / 2 + 6);
  struct Cut {
    int32_t emblem;
    bool small;
  };
  const auto place = [&](const Cut& c) {
    const int32_t x = c.emblem % 10 * 17 + (c.small ? 4 : 0);
    const int32_t y = c.emblem / 10 * 7 + (c.small ? sp[Seb::SP_H] / 2 : 0);
    return std::pair<int32_t, int32_t>{x, y};
  };
  const Rgba paints[] = {pal::RED, pal::BLUE, pal::GREEN, pal::GOLD};
  for (const Cut& c : {Cut{0, false}, Cut{0, true}, Cut{1, false}, Cut{1, true}, Cut{2, false}, Cut{2, true},
                       Cut{3, false}, Cut{3, true}}) {
    SCOPED_TRACE("emblem " + std::to_string(c.emblem) + (c.small ? " small" : " large"));
    const auto [x, y] = place(c);
    const int32_t w = c.small ? 9 : 17;
    int32_t paint = 0, white = 0;
    for (int32_t dy = 0; dy < 6; ++dy) {
      for (int32_t dx = 0; dx < w; ++dx) {
        const Rgba p = PixelOf(sheet.rgba, sheet.width, x + dx, y + dy);
        const bool edge = dx == 0 || dy == 0 || dx == w - 1 || dy == 5;
        const bool corner = (dx == 0 || dx == w - 1) && (dy == 0 || dy == 5);
        if (corner) continue;  // the outline goes round the plate's sides only
        if (edge) {
          EXPECT_TRUE(Same(p, pal::OUTLINE)) << dx << "," << dy;
          continue;
        }
        EXPECT_EQ(p.a, 255) << dx << "," << dy;
        paint += Same(p, paints[c.emblem]);
        white += Same(p, pal::WHITE);
      }
    }
    EXPECT_GT(paint, 4);
    EXPECT_GT(white, 0);
  }
  for (const Cut& c : {Cut{4, false}, Cut{4, true}}) {
    const auto [x, y] = place(c);
    for (int32_t dy = 0; dy < 6; ++dy) {
      for (int32_t dx = 0; dx < (c.small ? 9 : 17); ++dx) {
        EXPECT_EQ(PixelOf(sheet.rgba, sheet.width, x + dx, y + dy).a, 0) << "emblem 4 at " << dx << "," << dy;
      }
    }
  }
}

// The work sign shows the icon a floor names (HangarFloor::GetWorkIcon: 5
// the workshop, 6 the laboratory, 7 a floor being built): each of those
// frames is there and no two of them are the same picture.
TEST(GamePackArt, TheWorkSignHasADistinctIconForEveryFrameTheFloorsName) {
  const auto banks = Banks("game");
  ASSERT_GT(banks.size(), static_cast<size_t>(AppData::RESGAME_INFOBAR_ICON));
  const auto& sign = banks[static_cast<size_t>(AppData::RESGAME_INFOBAR_ICON)];
  ASSERT_EQ(sign.size(), 8u);
  for (const int32_t a : {5, 6, 7}) {
    for (const int32_t b : {5, 6, 7}) {
      if (a < b) {
        EXPECT_NE(sign[static_cast<size_t>(a)].rgba, sign[static_cast<size_t>(b)].rgba) << a << " " << b;
      }
    }
  }
}

// The pupils' place stands from its corner and is opaque wherever a screen
// shows it: the card's portrait box (60 by 38 from column 40, 15 further on
// for each later pupil of the three) and the pupil manager's stage (187 by
// 40 from the corner).
TEST(GamePackArt, ThePupilsPlaceFillsEveryBoxThatShowsIt) {
  constexpr int32_t PLACE = 62;
  const Archive game = ReadArchive("game");
  Seb bank(game.banks[PLACE]);
  const sys::IntArray sp = bank.GetSpriteLocal(0, 0);
  ASSERT_FALSE(sp.IsNull());
  EXPECT_EQ(sp[Seb::SP_TRANS_X], 0);
  EXPECT_EQ(sp[Seb::SP_TRANS_Y], 0);
  const auto banks = Banks("game");
  const FramePicture& place = banks[PLACE][0];
  const struct {
    const char* what;
    int32_t x, y, w, h;
  } boxes[] = {{"card, first pupil", 40, 0, 60, 38},
               {"card, third pupil", 70, 0, 60, 38},
               {"manager's stage", 0, 0, 187, 40}};
  for (const auto& box : boxes) {
    ASSERT_LE(box.x + box.w, place.width) << box.what;
    ASSERT_LE(box.y + box.h, place.height) << box.what;
    int32_t holes = 0;
    for (int32_t y = box.y; y < box.y + box.h; ++y) {
      for (int32_t x = box.x; x < box.x + box.w; ++x) holes += PixelOf(place, x, y).a != 255;
    }
    EXPECT_EQ(holes, 0) << box.what;
  }
}

// The quest rows' rank bar stands from its corner, and the rank gauge's
// fill, put from (8, 14) with its own record, lies on the bar's slot and
// covers all of it; the slot is closed by the outline on every side.
TEST(GamePackArt, TheRankGaugeFillsTheQuestRankBarsSlot) {
  constexpr int32_t BAR = 104, GAUGE = 11;
  const Archive game = ReadArchive("game");
  const auto banks = Banks("game");
  const FramePicture& bar = banks[BAR][0];
  Strip under(bar.width, bar.height);
  under.Put(game.banks[BAR], bar, 0, 0, 0);
  Strip filled = under;
  filled.Put(game.banks[GAUGE], banks[GAUGE][0], 0, 8, 14);
  int32_t slot = 0;
  for (int32_t y = 0; y < bar.height; ++y) {
    for (int32_t x = 0; x < bar.width; ++x) {
      const Rgba own = PixelOf(bar, x, y);
      EXPECT_TRUE(own.a == 0 ? under.At(x, y).a == 0 : Same(under.At(x, y), own))
          << "the bar stands from its corner, at " << x << "," << y;
      const bool onSlot = Same(under.At(x, y), pal::ASPHALT_SHADE);
      const bool fillHere = !Same(filled.At(x, y), under.At(x, y));
      slot += onSlot;
      EXPECT_EQ(onSlot, fillHere) << x << "," << y;
    }
  }
  EXPECT_EQ(slot, 38 * 5);
  for (int32_t x = 7; x <= 46; ++x) {
    EXPECT_TRUE(Same(under.At(x, 13), pal::OUTLINE)) << "above, column " << x;
    EXPECT_TRUE(Same(under.At(x, 19), pal::OUTLINE)) << "below, column " << x;
  }
  for (int32_t y = 13; y <= 19; ++y) {
    EXPECT_TRUE(Same(under.At(7, y), pal::OUTLINE)) << "left, row " << y;
    EXPECT_TRUE(Same(under.At(46, y), pal::OUTLINE)) << "right, row " << y;
  }
}

// The card's kind mark, drawn at half size: the player's pilot, a pupil
// and a mercenary are three different badges, each pixel of the picture
// one of a two by two block, so a screen point shows one of its pixels.
TEST(GamePackArt, TheKindMarksDifferAndAreDrawnAtHalfSize) {
  constexpr int32_t KIND = 15;
  const auto banks = Banks("game");
  const auto& marks = banks[KIND];
  ASSERT_GE(marks.size(), 3u);
  EXPECT_NE(marks[0].rgba, marks[1].rgba);
  EXPECT_NE(marks[0].rgba, marks[2].rgba);
  EXPECT_NE(marks[1].rgba, marks[2].rgba);
  for (size_t f = 0; f < 3; ++f) {
    const FramePicture& m = marks[f];
    for (int32_t y = 0; y < m.height; ++y) {
      for (int32_t x = 0; x < m.width; ++x) {
        EXPECT_TRUE(Same(PixelOf(m, x, y), PixelOf(m, x & ~1, y & ~1))) << "frame " << f << " at " << x << "," << y;
      }
    }
  }
}

// The medal the texts show as a pictograph (frame 1) at half scale: each
// pixel one of a two by two block, so the shrunk medal keeps all of it, and
// a picture of its own rather than the counters' medal (frame 0) halved.
TEST(GamePackArt, TheMedalPictographIsDrawnForItsHalfScale) {
  constexpr int32_t MEDAL = 145;
  const auto banks = Banks("com");
  ASSERT_GE(banks[MEDAL].size(), 2u);
  const FramePicture& counter = banks[MEDAL][0];
  const FramePicture& mark = banks[MEDAL][1];
  EXPECT_NE(mark.rgba, counter.rgba);
  ASSERT_EQ(mark.width % 2, 0);
  ASSERT_EQ(mark.height % 2, 0);
  int32_t lit = 0;
  for (int32_t y = 0; y < mark.height; ++y) {
    for (int32_t x = 0; x < mark.width; ++x) {
      EXPECT_TRUE(Same(PixelOf(mark, x, y), PixelOf(mark, x & ~1, y & ~1))) << "at " << x << "," << y;
      lit += PixelOf(mark, x, y).a > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(lit, mark.width * mark.height / 2) << "the medal fills its picture";
}

// The pupil's card draws its rating stars 6 points apart at two-thirds
// scale from the top of their text line: each stands from its corner, and
// what that scale keeps of it (the pixels p with p * 2 / 3 on each screen
// point) lies in the line's 10 points and leaves a clear point before the
// next star. Earned (frame 1) and unearned stars differ.
TEST(GamePackArt, TheRatingStarsStandInTheirStepsOfTheirTextLine) {
  constexpr int32_t STAR = 180;
  const Archive com = ReadArchive("com");
  Seb bank(com.banks[STAR]);
  const auto banks = Banks("com");
  ASSERT_GE(banks[STAR].size(), 2u);
  for (int32_t f = 0; f < 2; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const sys::IntArray sp = bank.GetSpriteLocal(f, 0);
    ASSERT_FALSE(sp.IsNull());
    EXPECT_EQ(sp[Seb::SP_TRANS_X], 0);
    EXPECT_EQ(sp[Seb::SP_TRANS_Y], 0);
    const FramePicture& star = banks[STAR][static_cast<size_t>(f)];
    int32_t shown = 0, outside = 0;
    for (int32_t y = 0; y < star.height; ++y) {
      for (int32_t x = 0; x < star.width; ++x) {
        if (PixelOf(star, x, y).a == 0) continue;
        ++shown;
        outside += x * 2 / 3 >= 5 || y * 2 / 3 >= 10;
      }
    }
    EXPECT_GT(shown, 10) << "a star, not a speck";
    EXPECT_EQ(outside, 0) << "pixels in the next star's step or below the line";
  }
  EXPECT_NE(banks[STAR][0].rgba, banks[STAR][1].rgba);
}

// The marks the trials, the lobby's bonus rows and the composition's result
// press over a row or an aircraft, as the screens place them: the cleared
// stamp (the lobby puts it by its place from its corner at half scale over
// the 16 points of a row; the trials centre it by its size) and the failed
// one (the photo puts it by its place on the photo's middle) are round
// seals of 32 pixels drawn for half scale, their corners clear, in their
// ink round a paper heart; today's tag stands from its corner at two
// thirds from 14 points left of the row, so it ends before the row's badge
// 21 points on and inside the row's band of 15, and points right with its
// tip on its middle row; the great success's banner is centred over the
// aircraft and, zoomed to twice, still fits the screen's 240 points, its
// gold word on a red burst.
TEST(GamePackArt, TheTrialAndCompositionMarksStandWhereTheScreensPressThem) {
  constexpr int32_t FAILED = 31;  // the battle pack's failed stamp
  constexpr int32_t GREAT = 82;   // the game pack's great success banner
  struct Mark {
    std::string archive;
    int32_t bank;
    int32_t width, height, transX, transY;
    Rgba ink, ground;
    bool seal;
  };
  const Mark marks[] = {
      {"game", game::SubForm::RESGAME_SETTLED, CELL_SIZE, CELL_SIZE, 0, 0, pal::RED, pal::PAPER, true},
      {"battle", FAILED, CELL_SIZE, CELL_SIZE, -CELL_SIZE / 2, -CELL_SIZE / 2, pal::BLUE, pal::PAPER, true},
      {"game", game::SubForm::RESGAME_TODAY, 32, 22, 0, 0, pal::GOLD, pal::GOLD_SHADE, false},
      {"game", GREAT, 80, 24, -40, -12, pal::GOLD, pal::RED, false},
  };
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.archive + " bank " + std::to_string(m.bank));
    const Archive archive = ReadArchive(m.archive);
    ASSERT_LT(static_cast<size_t>(m.bank), archive.banks.size());
    Seb bank(archive.banks[static_cast<size_t>(m.bank)]);
    const sys::IntArray sp = bank.GetSpriteLocal(0, 0);
    ASSERT_FALSE(sp.IsNull());
    EXPECT_EQ(sp[Seb::SP_W], m.width);
    EXPECT_EQ(sp[Seb::SP_H], m.height);
    EXPECT_EQ(sp[Seb::SP_TRANS_X], m.transX);
    EXPECT_EQ(sp[Seb::SP_TRANS_Y], m.transY);
    const auto banks = Banks(m.archive);
    const FramePicture& p = banks[static_cast<size_t>(m.bank)][0];
    ASSERT_EQ(p.width, m.width);
    ASSERT_EQ(p.height, m.height);
    int32_t ink = 0, ground = 0, lastX = -1, lastY = -1, tipY = -1;
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) {
        const Rgba c = PixelOf(p, x, y);
        ink += Same(c, m.ink) ? 1 : 0;
        ground += Same(c, m.ground) ? 1 : 0;
        if (c.a == 0) continue;
        lastY = std::max(lastY, y);
        if (x > lastX) tipY = y;
        lastX = std::max(lastX, x);
        if (m.seal) {
          EXPECT_TRUE(Same(c, PixelOf(p, x & ~1, y & ~1))) << "at " << x << "," << y;
        }
      }
    }
    EXPECT_GT(ink, m.width * m.height / 16);
    EXPECT_GT(ground, m.width * m.height / 32);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{m.width - 1, 0}, std::pair{0, m.height - 1},
                               std::pair{m.width - 1, m.height - 1}}) {
      EXPECT_EQ(PixelOf(p, x, y).a, 0) << "corner " << x << "," << y;
    }
    if (m.seal) {
      EXPECT_TRUE(Same(PixelOf(p, 1, m.height / 2), pal::OUTLINE)) << "round to the picture's side";
    }
    if (m.bank == game::SubForm::RESGAME_TODAY && m.archive == "game") {
      EXPECT_LE((lastX + 1) * 2 / 3, 21);
      EXPECT_LE((lastY + 1) * 2 / 3, 15);
      EXPECT_NEAR(tipY, m.height / 2, 1);
    }
    if (m.bank == GREAT && m.archive == "game") {
      EXPECT_LE(2 * m.width, 240);
    }
  }
}

// The got-item box's end cap where the box puts it, its right edge five
// points inside the box's right and its top on the name's line ten points
// down: it closes the name's groove, the groove's last column under it and
// none of it on the paper round the groove. The bonus screens stand it
// from its corner two points below a row's amount, right of the amount
// and inside the row's band (18 rows from three above the amount, to 31
// points right of the place).
TEST(GamePackArt, TheEndCapClosesTheGotItemGrooveAndStandsInABonusRowsBand) {
  constexpr int32_t BOX = 36, CAP = 33;
  const Archive game = ReadArchive("game");
  const auto banks = Banks("game");
  const FramePicture& box = banks[BOX][0];
  const FramePicture& cap = banks[CAP][0];
  Seb capBank(game.banks[CAP]);
  const auto rect = capBank.GetBoundingRect(0);
  const int32_t right = box.width - 5, top = 10;
  Strip alone(box.width, box.height);
  alone.Put(game.banks[CAP], cap, 0, right - rect[2] - rect[0], top - rect[1]);

  // The groove: the run of its colour along the name's line from the
  // name's start, and the rows of that colour at its start.
  const int32_t line = top + 6;
  const Rgba groove = PixelOf(box, 50, line);
  ASSERT_FALSE(Same(groove, PixelOf(box, 50, 4))) << "the groove is a shade apart from the paper";
  int32_t grooveEnd = 50;
  while (grooveEnd + 1 < box.width && Same(PixelOf(box, grooveEnd + 1, line), groove)) ++grooveEnd;
  int32_t grooveTop = line, grooveBottom = line;
  while (grooveTop > 0 && !Same(PixelOf(box, 50, grooveTop - 1), PixelOf(box, 50, 4))) --grooveTop;
  while (grooveBottom + 1 < box.height && Same(PixelOf(box, 50, grooveBottom + 1), groove)) ++grooveBottom;
  int32_t inked = 0;
  for (int32_t y = 0; y < box.height; ++y) {
    for (int32_t x = 0; x < box.width; ++x) {
      if (alone.At(x, y).a == 0) continue;
      ++inked;
      EXPECT_TRUE(x <= grooveEnd && y >= grooveTop && y <= grooveBottom)
          << "the cap's pixel (" << x << ", " << y << ") lies on the paper, past the groove (" << grooveEnd << ", "
          << grooveTop << " to " << grooveBottom << ")";
    }
  }
  EXPECT_GT(inked, 40) << "a cap, not a speck";
  EXPECT_NE(alone.At(grooveEnd, line).a, 0) << "the groove's last column on the name's line is under the cap";

  const sys::IntArray sp = capBank.GetSpriteLocal(0, 0);
  ASSERT_FALSE(sp.IsNull());
  EXPECT_GE(sp[Seb::SP_TRANS_X], 0) << "right of the amount";
  EXPECT_LE(sp[Seb::SP_TRANS_X] + sp[Seb::SP_W], 31) << "inside the band's right end";
  EXPECT_GE(sp[Seb::SP_TRANS_Y], -5) << "below the band's top";
  EXPECT_LE(sp[Seb::SP_TRANS_Y] + sp[Seb::SP_H], 13) << "above the band's foot";
}

}  // namespace game_pack_art_test

// The field and effect packs' pictures: the banks the game draws are drawn
// and every other shows the neutral frame; the viewport's frame and the
// target frame join as the screens lay their pieces out; the aura gauge's
// fill lands in its trough; the centred pictures stay inside their cells;
// the map's fog hides its cell and none round it; the explosions, the sparkle and the power-up read as one motion; the
// money bar keeps the money readable; the lock judge's panel closes its
// rim at its foot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/battle/command/Card.h"
#include "game/core/AppData.h"
#include "game/core/GameFront.h"
#include "game/core/TouchEffect.h"
#include "game/menus/SubForm.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/SourceDir.h"
#include "tests/tools/democontent/ArtChecks.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"

namespace effect_art_test {

using democontent::CELL_SIZE;
using democontent::FramePicture;
using democontent::Rgba;
using game::AppData;
using game::Card;
using game::FieldForm;
using game::GameFront;
using game::SubForm;
using game::TouchEffect;
namespace pal = democontent::art::palette;

using Banks = std::vector<std::vector<FramePicture>>;

using artchecks::PackBanks;

// The town shop's money bar, of the field pack.
constexpr int32_t MONEY_BAR = 40;

const FramePicture& FrameOf(const std::string& archive, int32_t bank, int32_t frame) {
  const Banks& banks = PackBanks(archive);
  const auto& b = banks.at(static_cast<size_t>(bank));
  return b.at(static_cast<size_t>(frame));
}

Rgba PixelAt(const FramePicture& p, int32_t x, int32_t y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

bool Same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool Solid(Rgba c) { return c.a >= 128; }

// A screen to lay pieces on: clear, each piece's pixels laid over it where
// they are not clear.
struct Screen {
  Screen(int32_t w, int32_t h) : width(w), height(h), px(static_cast<size_t>(w) * static_cast<size_t>(h), Rgba{0, 0, 0, 0}) {}
  // The piece's columns and rows from (sx, sy), w by h of them, at (x, y).
  void Lay(const FramePicture& p, int32_t x, int32_t y, int32_t sx = 0, int32_t sy = 0, int32_t w = -1,
           int32_t h = -1) {
    if (w < 0) w = p.width - sx;
    if (h < 0) h = p.height - sy;
    for (int32_t j = 0; j < h; ++j) {
      for (int32_t i = 0; i < w; ++i) {
        const int32_t tx = x + i, ty = y + j;
        if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
        const Rgba c = PixelAt(p, sx + i, sy + j);
        if (c.a != 0) px[static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx)] = c;
      }
    }
  }
  // A piece standing centred on (x, y), as a record of a centred bank.
  void Centred(const FramePicture& p, int32_t x, int32_t y) { Lay(p, x - CELL_SIZE / 2, y - CELL_SIZE / 2); }
  Rgba At(int32_t x, int32_t y) const {
    return px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  int32_t width;
  int32_t height;
  std::vector<Rgba> px;
};

// The banks the game draws by constant: the field pack's viewport frame,
// status icons, map cell, marker and arrows, sparkle, target frame, turn
// plate and time-limit balloon, explosions, aura gauge, card reset, the
// cards' faces, backs and values, the town shop's money bar (40), the status
// bar, the notice's banner and the retry button, the ending's clear mark
// and eagle, the status panel with its portrait window, the empty-tank mark
// and the recovery button, the command box's frame; the effect pack's card discard, power-up, bell and
// the battle's effects. Each is drawn on every frame, never one
// flat colour, and every other bank of the two packs is the neutral frame.
TEST(EffectArt, TheBanksTheGameDrawsAreDrawnAndTheRestNeutral) {
  std::map<std::string, std::set<int32_t>> packs{
      {"field",
       {AppData::RESFIELD_SCREEN_FRAME, AppData::RESFIELD_DURABILITY, TouchEffect::FIELD_CELL_SEB,
        TouchEffect::FIELD_ARROW_SEB, AppData::RESFIELD_KIRAKIRA, AppData::RESFIELD_SELECT_FRAME,
        TouchEffect::FIELD_MARKER_SEB, AppData::RESFIELD_TURN, AppData::RESFIELD_FUKI_TIMELIMIT,
        AppData::RESFIELD_EXPLOSION_S, AppData::RESFIELD_EXPLOSION_L, AppData::RESFIELD_AURA_GAUGE,
        AppData::RESFIELD_FUEL, AppData::RESFIELD_HP, AppData::RESFIELD_STEALTH, GameFront::RESFIELD_CARDRESET,
        GameFront::RESFIELD_CARDRESET_COST, MONEY_BAR, AppData::RESFIELD_STATUSBAR, SubForm::RESFIELD_MSGBOX,
        SubForm::RESFIELD_RETRY, SubForm::RESFIELD_SB_AURA, Card::RESFIELD_CARD, Card::RESFIELD_CARDBACK,
        Card::RESFIELD_CARDNUM,
        SubForm::RESFIELD_CLEAR, SubForm::RESFIELD_EAGLE, AppData::RESFIELD_STATUSWINDOW, AppData::RESFIELD_BOX,
        AppData::RESFIELD_FUEL_EMPTY, AppData::RESFIELD_RECOVERY, AppData::RESFIELD_ATTRIBUTE_GAUGE,
        AppData::RESFIELD_CAARDWINDOW, FieldForm::RESFIELD_REACH, FieldForm::RESFIELD_FOG,
        FieldForm::RESFIELD_FOG_OPEN, FieldForm::RESFIELD_CURSOR_SHADOW, FieldForm::RESFIELD_SKY,
        FieldForm::RESFIELD_DICE, FieldForm::RESFIELD_DICE_NUM, FieldForm::RESFIELD_JUDGE_PANEL,
        FieldForm::RESFIELD_TOUCH_BAND, FieldForm::RESFIELD_PICK_MARK, FieldForm::RESFIELD_MEDAL_SHINE,
        FieldForm::RESFIELD_RADER, FieldForm::RESFIELD_RADER_BLIP, FieldForm::RESFIELD_TITLE,
        FieldForm::RESFIELD_TITLE_MARK, FieldForm::RESFIELD_EVENT_ROW, FieldForm::RESFIELD_TARGET_PANEL,
        FieldForm::RESFIELD_TARGET_CELL, FieldForm::RESFIELD_TARGET_NUM, FieldForm::RESFIELD_TARGET_MARK,
        FieldForm::RESFIELD_RADER_NOTICE}},
      {"effect",
       {Card::RESEFFECT_DISCARD, AppData::RESEFFECT_POWUP, AppData::RESEFFECT_BELL, FieldForm::RESEFFECT_FIREWORK,
        FieldForm::RESEFFECT_FIREWORK + 1, FieldForm::RESEFFECT_FIREWORK + 2}},
  };
  using B = democontent::art::BattleEffectBanks;
  packs["effect"].insert({B::SMOKE, B::DUST, B::EXPLOSION, B::HIT_NORMAL, B::HIT_FIRE, B::HIT_AP, B::HIT_BEAM,
                          B::HIT_HYDRO, B::HIT_EARTH, B::HIT_THUNDER, B::HIT_WIND, B::WATER_COLUMN, B::HOLE,
                          B::SHIELD, B::GLOW_SKILL, B::GLOW_ENEMY, B::GLOW_OWN, B::GLOW_SEED, B::RINGS_ECM,
                          B::RINGS_STEALTH, B::ALARM, B::SHINE, B::AURA_BARRIER, B::AURA_ARMOUR});
  artchecks::ExpectDrawnAndRestNeutral(packs);
}

// The frames a screen picks as different things are different pictures,
// and a bank has every frame the screens ask for (the target frame's focused
// pieces reach frame 17, past the pack's four, the retry button's pulse 5,
// the aura mark 19 at the top aura level).
TEST(EffectArt, TheFramesTheScreensTellApartDiffer) {
  struct Case {
    const char* what;
    std::string archive;
    int32_t bank;
    std::vector<int32_t> frames;
  };
  const Case cases[] = {
      {"viewport frame pieces", "field", AppData::RESFIELD_SCREEN_FRAME, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"target frame pieces", "field", AppData::RESFIELD_SELECT_FRAME, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"focused target frame pieces", "field", AppData::RESFIELD_SELECT_FRAME, {10, 11, 12, 13, 14, 15, 16, 17}},
      {"focus against none", "field", AppData::RESFIELD_SELECT_FRAME, {0, 10}},
      {"move arrows", "field", TouchEffect::FIELD_ARROW_SEB, {0, 1, 2, 3}},
      {"a route's end blinking", "field", FieldForm::RESFIELD_ROUTE_CELL, {0, 1}},
      {"a reachable cell and the origin", "field", FieldForm::RESFIELD_REACH, {0, 1}},
      {"the fog drifting", "field", FieldForm::RESFIELD_FOG, {0, 1}},
      {"the fog lifting", "field", FieldForm::RESFIELD_FOG_OPEN, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"turns left", "field", AppData::RESFIELD_FUKI_TIMELIMIT, {0, 1, 2}},
      {"card reset off and on", "field", GameFront::RESFIELD_CARDRESET, {0, 1}},
      {"list cards by kind", "field", Card::RESFIELD_CARD, {0, 1, 2, 3}},
      {"card backs by kind", "field", Card::RESFIELD_CARDBACK, {0, 1, 2, 3}},
      {"list card values 1 to 5", "field", Card::RESFIELD_CARDNUM, {0, 1, 2, 3, 4}},
      {"aura gauge and fill", "field", AppData::RESFIELD_AURA_GAUGE, {0, 1}},
      {"status icons", "field", -1, {}},
      {"small explosion", "field", AppData::RESFIELD_EXPLOSION_S, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"large explosion", "field", AppData::RESFIELD_EXPLOSION_L, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"sparkle", "field", AppData::RESFIELD_KIRAKIRA, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"aura mark by level, flickering", "field", SubForm::RESFIELD_SB_AURA, {0, 1, 8, 9, 18, 19}},
      {"power-up", "effect", AppData::RESEFFECT_POWUP, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"a discarded card's burst", "effect", Card::RESEFFECT_DISCARD, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"the barrier's aura", "effect", democontent::art::BattleEffectBanks::AURA_BARRIER, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"the armour's aura", "effect", democontent::art::BattleEffectBanks::AURA_ARMOUR, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"the die's faces", "field", FieldForm::RESFIELD_DICE, {0, 1, 2, 3, 4, 5}},
      {"the pips to reach", "field", FieldForm::RESFIELD_DICE_NUM, {0, 1, 2, 3, 4, 5}},
      {"the radar's sweep", "field", FieldForm::RESFIELD_RADER, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"the radar's alarms", "field", FieldForm::RESFIELD_RADER, {3, 13, 23}},
      {"a rescue's blip and another", "field", FieldForm::RESFIELD_RADER_BLIP, {0, 1}},
      {"the title ribbon's ends and middle", "field", FieldForm::RESFIELD_TITLE, {0, 1, 2}},
      {"good and bad rows in both columns", "field", FieldForm::RESFIELD_EVENT_ROW, {0, 1, 2, 3}},
      {"gauge cells by count", "field", FieldForm::RESFIELD_TARGET_CELL, {0, 1, 2, 3, 4}},
      {"gauge cells lit and not", "field", FieldForm::RESFIELD_TARGET_CELL, {2, 12}},
      {"gauge counts", "field", FieldForm::RESFIELD_TARGET_NUM, {0, 1, 2, 3, 4}},
      {"the gold firework bursting", "effect", FieldForm::RESEFFECT_FIREWORK, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"the fireworks' kinds", "effect", -2, {}},
  };
  // The retry button pulses through the six steps the notice counts
  // ((loop / 3) mod 6), each step, and the wrap to the first, moving it.
  const auto& retry = PackBanks("field").at(static_cast<size_t>(SubForm::RESFIELD_RETRY));
  ASSERT_EQ(retry.size(), 6u);
  for (size_t f = 0; f < retry.size(); ++f) {
    EXPECT_NE(retry[f].rgba, retry[(f + 1) % retry.size()].rgba) << "retry steps " << f << " and " << f + 1;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<const FramePicture*> pictures;
    if (c.bank == -2) {
      for (int32_t k = 0; k < 3; ++k) pictures.push_back(&FrameOf(c.archive, FieldForm::RESEFFECT_FIREWORK + k, 2));
    } else if (c.bank < 0) {
      for (const int32_t b :
           {AppData::RESFIELD_DURABILITY, AppData::RESFIELD_HP, AppData::RESFIELD_FUEL, AppData::RESFIELD_STEALTH}) {
        pictures.push_back(&FrameOf(c.archive, b, 0));
      }
    } else {
      for (const int32_t f : c.frames) {
        ASSERT_LT(static_cast<size_t>(f), PackBanks(c.archive)[static_cast<size_t>(c.bank)].size()) << f;
        pictures.push_back(&FrameOf(c.archive, c.bank, f));
      }
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
      for (size_t j = i + 1; j < pictures.size(); ++j) {
        EXPECT_NE(pictures[i]->rgba, pictures[j]->rgba) << i << " and " << j;
      }
    }
  }
}

// The viewport's frame as the battle draws it (the corners at the box's
// corners, the edges repeated between them, each piece from its record's
// top left): one unbroken band RIM pixels deep, the outline on its outer
// and inner sides, each side one colour along its run at every depth, and
// nothing inside or outside the band, for boxes wider and narrower than a
// piece.
TEST(EffectArt, TheViewportsFramePiecesJoinIntoOneBand) {
  constexpr int32_t RIM = 5;
  const auto piece = [](int32_t f) -> const FramePicture& {
    return FrameOf("field", AppData::RESFIELD_SCREEN_FRAME, f);
  };
  for (const auto& [w, h] : std::vector<std::pair<int32_t, int32_t>>{{40, 30}, {100, 76}, {12, 11}, {200, 140}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const int32_t m = 8;  // a margin round the box
    Screen s(w + 2 * m, h + 2 * m);
    const int32_t x = m, y = m;
    // Each edge repeated at its record's size, the last piece cut.
    const auto across = [&](int32_t f, int32_t ex, int32_t ey, int32_t len) {
      for (int32_t d = 0; d < len; d += CELL_SIZE) s.Lay(piece(f), ex + d, ey, 0, 0, std::min(CELL_SIZE, len - d));
    };
    const auto down = [&](int32_t f, int32_t ex, int32_t ey, int32_t len) {
      for (int32_t d = 0; d < len; d += CELL_SIZE) s.Lay(piece(f), ex, ey + d, 0, 0, -1, std::min(CELL_SIZE, len - d));
    };
    s.Lay(piece(0), x, y);
    s.Lay(piece(1), x + w - RIM, y);
    s.Lay(piece(2), x, y + h - RIM);
    s.Lay(piece(3), x + w - RIM, y + h - RIM);
    across(4, x + RIM, y, w - 2 * RIM);
    down(7, x, y + RIM, h - 2 * RIM);
    across(6, x + RIM, y + h - RIM, w - 2 * RIM);
    down(5, x + w - RIM, y + RIM, h - 2 * RIM);
    for (int32_t j = 0; j < s.height; ++j) {
      for (int32_t i = 0; i < s.width; ++i) {
        const int32_t bx = i - x, by = j - y;
        const Rgba c = s.At(i, j);
        const bool inBox = bx >= 0 && by >= 0 && bx < w && by < h;
        const int32_t depth = std::min({bx, by, w - 1 - bx, h - 1 - by});
        if (!inBox || depth >= RIM) {
          EXPECT_EQ(c.a, 0) << i << "," << j;
          continue;
        }
        ASSERT_EQ(c.a, 255) << i << "," << j;
        if (depth == 0 || depth == RIM - 1) {
          EXPECT_TRUE(Same(c, pal::OUTLINE)) << i << "," << j;
        }
      }
    }
    // Along each side, away from the corners, every depth is one colour.
    for (int32_t d = 0; d < RIM; ++d) {
      for (int32_t i = RIM; i < w - RIM; ++i) {
        EXPECT_TRUE(Same(s.At(x + i, y + d), s.At(x + RIM, y + d))) << "top " << i << " depth " << d;
        EXPECT_TRUE(Same(s.At(x + i, y + h - 1 - d), s.At(x + RIM, y + h - 1 - d))) << "bottom " << i;
      }
      for (int32_t j = RIM; j < h - RIM; ++j) {
        EXPECT_TRUE(Same(s.At(x + d, y + j), s.At(x + d, y + RIM))) << "left " << j << " depth " << d;
        EXPECT_TRUE(Same(s.At(x + w - 1 - d, y + j), s.At(x + w - 1 - d, y + RIM))) << "right " << j;
      }
    }
    // The light from the top left: the top's lit line, the bottom's shade.
    EXPECT_FALSE(Same(s.At(x + w / 2, y + 1), s.At(x + w / 2, y + h - 2)));
  }
}

// The lock judge's panel stands on the view's foot, which may lie above
// other surfaces (the game pad), so its rim closes below as it does above:
// down the panel's middle, the rim's four rows at the top and at the foot
// are opaque and none of them is the panel's paper.
TEST(EffectArt, TheJudgePanelsRimClosesAtItsFoot) {
  const FramePicture& panel = FrameOf("field", FieldForm::RESFIELD_JUDGE_PANEL, 0);
  ASSERT_GT(panel.height, 8);
  const int32_t mid = panel.width / 2;
  const Rgba paper = PixelAt(panel, mid, panel.height / 2);
  for (int32_t d = 0; d < 4; ++d) {
    for (const int32_t y : {d, panel.height - 1 - d}) {
      const Rgba c = PixelAt(panel, mid, y);
      EXPECT_EQ(c.a, 255) << "row " << y;
      EXPECT_FALSE(Same(c, paper)) << "row " << y;
    }
  }
}

// The target frame as the battle draws it round a unit (corners at the
// box's corners, dashes every 20 points between them, every piece centred
// on its place): every stroke lies on the box's sides, two pixels deep
// inside it, each corner of the box is covered, and the focused frame is
// gold where the other is white.
TEST(EffectArt, TheTargetFrameLiesOnTheBoxsSides) {
  for (const bool focus : {false, true}) {
    for (const auto& [w, h] : std::vector<std::pair<int32_t, int32_t>>{{94, 74}, {40, 36}, {61, 120}}) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + (focus ? " focused" : ""));
      const int32_t f = focus ? 10 : 0;
      const int32_t m = 20;
      Screen s(w + 2 * m, h + 2 * m);
      const int32_t left = m, top = m, right = m + w, bottom = m + h;
      const auto piece = [&](int32_t k) -> const FramePicture& {
        return FrameOf("field", AppData::RESFIELD_SELECT_FRAME, f + k);
      };
      s.Centred(piece(0), left, top);
      s.Centred(piece(1), right, top);
      s.Centred(piece(2), left, bottom);
      s.Centred(piece(3), right, bottom);
      if (w - 34 >= 20) {
        const int32_t x0 = left + (w - 34) % 20 / 2 + 20;
        for (int32_t i = 0; i < (w - 34) / 20; ++i) {
          s.Centred(piece(4), x0 + 20 * i, top);
          s.Centred(piece(5), x0 + 20 * i, bottom);
        }
      }
      if (h - 34 >= 20) {
        const int32_t y0 = top + (h - 34) % 20 / 2 + 20;
        for (int32_t i = 0; i < (h - 34) / 20; ++i) {
          s.Centred(piece(6), left, y0 + 20 * i);
          s.Centred(piece(7), right, y0 + 20 * i);
        }
      }
      const Rgba face = focus ? pal::GOLD : pal::WHITE;
      int32_t faces = 0;
      for (int32_t j = 0; j < s.height; ++j) {
        for (int32_t i = 0; i < s.width; ++i) {
          const Rgba c = s.At(i, j);
          if (c.a == 0 || Same(c, pal::OUTLINE)) continue;
          const bool onTop = j >= top && j < top + 2, onBottom = j <= bottom && j > bottom - 2;
          const bool onLeft = i >= left && i < left + 2, onRight = i <= right && i > right - 2;
          const bool inX = i >= left && i <= right, inY = j >= top && j <= bottom;
          EXPECT_TRUE(((onTop || onBottom) && inX) || ((onLeft || onRight) && inY)) << i << "," << j;
          faces += Same(c, face);
        }
      }
      EXPECT_GT(faces, 0);
      for (const auto& [cx, cy] : std::vector<std::pair<int32_t, int32_t>>{
               {left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
        const Rgba c = s.At(cx, cy);
        EXPECT_TRUE(c.a == 255 && !Same(c, pal::OUTLINE)) << "corner " << cx << "," << cy;
      }
    }
  }
}

// The aura gauge as the field draws it: the gauge at (x, y), the aura's
// light 5 right and 2 below on its socket, the fill 26 right and 4 below.
// The fill is the same down every column, so a cut anywhere ends it
// cleanly, and its rows are those of the trough it continues.
TEST(EffectArt, TheAuraGaugesFillContinuesItsTrough) {
  const FramePicture& gauge = FrameOf("field", AppData::RESFIELD_AURA_GAUGE, 0);
  const FramePicture& fill = FrameOf("field", AppData::RESFIELD_AURA_GAUGE, 1);
  for (int32_t j = 0; j < fill.height; ++j) {
    for (int32_t i = 1; i < fill.width; ++i) EXPECT_TRUE(Same(PixelAt(fill, i, j), PixelAt(fill, 0, j))) << i << "," << j;
  }
  constexpr int32_t x = 40, y = 40;
  Screen onlyGauge(100, 80), onlyFill(100, 80);
  onlyGauge.Centred(gauge, x, y);
  onlyFill.Centred(fill, x + 26, y + 4);
  EXPECT_TRUE(Solid(onlyGauge.At(x + 5, y + 2)));
  // Right of the socket, where both reach, the fill's rows are the
  // trough's.
  bool shared = false;
  for (int32_t i = x + 14; i < x + 16; ++i) {
    std::set<int32_t> troughRows, fillRows;
    for (int32_t j = 0; j < 80; ++j) {
      if (Solid(onlyGauge.At(i, j))) troughRows.insert(j);
      if (Solid(onlyFill.At(i, j))) fillRows.insert(j);
    }
    if (troughRows.empty() || fillRows.empty()) continue;
    shared = true;
    EXPECT_EQ(troughRows, fillRows) << "column " << i;
  }
  EXPECT_TRUE(shared);
}

// The pictures that stand free on their place (marks, balloons and the
// effects the battle scales) keep clear of their cell's sides, so no
// picture is cut off by its record.
TEST(EffectArt, TheFreeStandingPicturesStayInsideTheirCells) {
  const std::vector<std::pair<std::string, int32_t>> banks{
      {"field", AppData::RESFIELD_KIRAKIRA},       {"field", AppData::RESFIELD_EXPLOSION_S},
      {"field", AppData::RESFIELD_EXPLOSION_L},    {"field", AppData::RESFIELD_FUKI_TIMELIMIT},
      {"field", TouchEffect::FIELD_MARKER_SEB},    {"field", TouchEffect::FIELD_ARROW_SEB},
      {"field", GameFront::RESFIELD_CARDRESET},
      {"effect", AppData::RESEFFECT_POWUP},        {"effect", AppData::RESEFFECT_BELL},
  };
  for (const auto& [archive, bank] : banks) {
    const auto& frames = PackBanks(archive).at(static_cast<size_t>(bank));
    for (size_t f = 0; f < frames.size(); ++f) {
      const FramePicture& p = frames[f];
      for (int32_t k = 0; k < CELL_SIZE; ++k) {
        for (const auto& [i, j] : std::vector<std::pair<int32_t, int32_t>>{
                 {k, 0}, {k, CELL_SIZE - 1}, {0, k}, {CELL_SIZE - 1, k}}) {
          EXPECT_EQ(PixelAt(p, i, j).a, 0) << archive << " bank " << bank << " frame " << f << " at " << i << "," << j;
        }
      }
    }
  }
}

// The card reset's cost plate under the numbers the front overlay sets on
// it at two thirds of their font's size: the cost with its foot at (-3, -2)
// from the plate's place, the medals held (up to four digits) centred at
// (5, 1). Each lands on the plate, none over a clear pixel or past its
// picture.
TEST(EffectArt, TheCardResetsCostPlateHoldsTheCostAndTheMedalsHeld) {
  constexpr double kScale = 0.67;
  const auto art = democontent::art::PackArtOf("field");
  const auto entry = std::find_if(art.begin(), art.end(),
                                  [](const auto& a) { return a.bank == GameFront::RESFIELD_CARDRESET_COST; });
  ASSERT_NE(entry, art.end());
  ASSERT_TRUE(entry->origin) << "the plate stands on its place by a point of its own";
  const democontent::art::PicturePoint place = entry->origin(0);
  const FramePicture& plate = FrameOf("field", GameFront::RESFIELD_CARDRESET_COST, 0);
  for (const int32_t font : {GameFront::FONT_COST, GameFront::FONT_COST_WARN}) {
    const FramePicture& digit = FrameOf("com", font, 0);
    const double w = digit.width * kScale, h = digit.height * kScale;
    struct Box {
      std::string what;
      double left, top, right, bottom;
    };
    const double costRight = place.x - 3 * kScale, costFoot = place.y - 2 * kScale;
    std::vector<Box> boxes{{"the cost", costRight - w, costFoot - h, costRight, costFoot}};
    const double mx = place.x + 5 * kScale, my = place.y + 1 * kScale;
    for (int32_t digits = 1; digits <= 4; ++digits) {
      boxes.push_back({std::to_string(digits) + " digits of medals", mx - digits * w / 2, my - h / 2,
                       mx + digits * w / 2, my + h / 2});
    }
    for (const Box& b : boxes) {
      SCOPED_TRACE(b.what + " in font " + std::to_string(font));
      EXPECT_GE(b.left, 0);
      EXPECT_GE(b.top, 0);
      EXPECT_LE(b.right, plate.width);
      EXPECT_LE(b.bottom, plate.height);
      const int32_t bottom = std::min(plate.height, static_cast<int32_t>(std::ceil(b.bottom)));
      const int32_t right = std::min(plate.width, static_cast<int32_t>(std::ceil(b.right)));
      for (int32_t y = std::max(0, static_cast<int32_t>(b.top)); y < bottom; ++y) {
        for (int32_t x = std::max(0, static_cast<int32_t>(b.left)); x < right; ++x) {
          EXPECT_TRUE(Solid(PixelAt(plate, x, y))) << "clear under the number at " << x << "," << y;
        }
      }
    }
  }
}

// The status labels as the status lines lay them out: lines 10 points
// apart, each label from its top left on the line's top, the bar 17 points
// right of it (1 below the top, 4 high) and the value's digits (8 high)
// on the line. Every label shows across the line's height, its two lines'
// labels keep a clear row between them, and none reaches the bar.
TEST(EffectArt, TheStatusLabelsFitTheLinesTheyLabel) {
  constexpr int32_t kLinePitch = 10, kBarLeft = 17, kDigitsHigh = 8;
  for (const int32_t bank :
       {AppData::RESFIELD_DURABILITY, AppData::RESFIELD_HP, AppData::RESFIELD_FUEL, AppData::RESFIELD_STEALTH}) {
    SCOPED_TRACE(bank);
    const FramePicture& p = FrameOf("field", bank, 0);
    Screen s(40, 3 * kLinePitch);
    for (int32_t line = 0; line < 2; ++line) s.Lay(p, 0, line * kLinePitch);
    int32_t top = s.height, bottom = -1;
    for (int32_t y = 0; y < s.height; ++y) {
      for (int32_t x = 0; x < s.width; ++x) {
        if (!Solid(s.At(x, y))) continue;
        EXPECT_LT(x, kBarLeft - 1) << "clear of the bar at " << x << "," << y;
        if (y < kLinePitch) top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_LE(top, 1) << "from the line's top";
    EXPECT_GE(bottom - top + 1, kDigitsHigh) << "as high as the value";
    EXPECT_LT(bottom, kLinePitch - 1) << "a clear row before the next line's label";
  }
}

// The marker stands 11 points over the touch point with its tip on it, and
// each move arrow points its own way (up, right, down, left): the arrow's
// weight, its head, lies on that side of the middle.
TEST(EffectArt, TheMarkersTipAndTheArrowsPointWhereTheMapMeans) {
  const FramePicture& marker = FrameOf("field", TouchEffect::FIELD_MARKER_SEB, 0);
  int32_t lowest = -1, lowestX = -1;
  for (int32_t j = 0; j < CELL_SIZE; ++j) {
    for (int32_t i = 0; i < CELL_SIZE; ++i) {
      if (PixelAt(marker, i, j).a != 0) {
        lowest = j;
        lowestX = i;
      }
    }
  }
  EXPECT_GE(lowest, CELL_SIZE / 2 + 11 - 1);
  EXPECT_LE(lowest, CELL_SIZE / 2 + 11 + 1);
  EXPECT_NEAR(lowestX, CELL_SIZE / 2, 1);

  // The tip: the solid pixels farthest along the arrow's way stand on the
  // line through the middle, well out from it.
  const std::pair<int32_t, int32_t> ways[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int32_t f = 0; f < 4; ++f) {
    const FramePicture& arrow = FrameOf("field", TouchEffect::FIELD_ARROW_SEB, f);
    const auto [wx, wy] = ways[f];
    double farthest = -100, across = 0, n = 0;
    for (int32_t j = 0; j < CELL_SIZE; ++j) {
      for (int32_t i = 0; i < CELL_SIZE; ++i) {
        if (!Solid(PixelAt(arrow, i, j)) || Same(PixelAt(arrow, i, j), pal::OUTLINE)) continue;
        const double dx = i + 0.5 - CELL_SIZE / 2.0, dy = j + 0.5 - CELL_SIZE / 2.0;
        const double along = dx * wx + dy * wy;
        if (along > farthest + 0.01) {
          farthest = along;
          across = 0;
          n = 0;
        }
        if (std::abs(along - farthest) < 0.01) {
          across += dx * wy - dy * wx;
          ++n;
        }
      }
    }
    ASSERT_GT(n, 0) << f;
    EXPECT_GT(farthest, 8) << "frame " << f;
    EXPECT_LE(std::abs(across / n), 1.0) << "frame " << f;
  }
}

// The cell highlight leans as the map's cells do: each row of a cell lies
// half a row's height to the left of the one above it (the map's cells are
// 30 wide and 16 high), so its top edge starts 8 points right of its
// bottom one, at the same width.
TEST(EffectArt, TheCellHighlightLeansAsTheMapsCells) {
  const FramePicture& cell = FrameOf("field", TouchEffect::FIELD_CELL_SEB, 0);
  std::vector<std::pair<int32_t, int32_t>> spans;  // the first and last lit column of each row
  for (int32_t j = 0; j < cell.height; ++j) {
    int32_t first = -1, last = -1;
    for (int32_t i = 0; i < cell.width; ++i) {
      const Rgba c = PixelAt(cell, i, j);
      if (c.a == 0 || Same(c, pal::OUTLINE)) continue;
      if (first < 0) first = i;
      last = i;
    }
    if (first >= 0) spans.push_back({first, last});
  }
  ASSERT_GE(spans.size(), 12u);
  EXPECT_NEAR(spans.front().first - spans.back().first, 8 * (static_cast<double>(spans.size()) - 1) / 16, 1.5);
  EXPECT_NEAR(spans.front().second - spans.front().first, spans.back().second - spans.back().first, 1);
  for (size_t k = 1; k < spans.size(); ++k) EXPECT_LE(spans[k].first, spans[k - 1].first) << "row " << k;
}

// The archives as the tool writes them (unscrambled), made once.
const democontent::Files& Archives() {
  static const democontent::Files files = democontent::BuildArchives(
      testsupport::SourceDir() / "tools/democontent/data",
      democontent::BuildTables(testsupport::SourceDir() / "tools/democontent/data"));
  return files;
}

// Where the record of an archive's bank and frame puts the picture's top
// left, from the place it is drawn at.
std::pair<int32_t, int32_t> RecordOffset(const std::string& archive, int32_t bank, int32_t frame) {
  orvel::JarInflater jar(sys::ByteArray::From(Archives().at(archive + ".dat")));
  const sys::StringArray names = orvel::StringUtil::LoadStringArray(jar, u"seb.inf");
  orvel::Seb seb(jar.GetData(names[bank]));
  jar.Close();
  const sys::IntArray sp = seb.GetSpriteLocal(frame, 0);
  if (sp.IsNull()) return {0, 0};
  return {sp[orvel::Seb::SP_TRANS_X], sp[orvel::Seb::SP_TRANS_Y]};
}

// The fog as the map draws it over a hidden cell, on the cell's corner,
// with the plain plates of the cells round it laid from their corners: the
// drifting fog's two frames hide every pixel of the cell's own plate, and
// neither they nor any frame of the fog lifting reach a pixel of the plate
// of a cell round it (beside it, above, below or on the lean), whether the
// cells sit side by side, as on the forest trail, or with a way between
// them. The fog's pictures keep clear of their edges, so no cloud is cut.
TEST(EffectArt, TheFogHidesItsCellAndLeavesTheCellsRoundIt) {
  constexpr int32_t PLATE = 2;  // the map chip pack's cell plates
  constexpr int32_t M = 80;     // the hidden cell's corner, from the screen's
  const FramePicture& plate = FrameOf("mapchip", PLATE, 0);
  const auto plateAt = RecordOffset("mapchip", PLATE, 0);
  const auto corner = [](int32_t xi, int32_t yi) { return std::pair{xi * 30 - yi * 8, yi * 16}; };
  struct Fog {
    int32_t bank;
    int32_t frame;
    bool hides;
  };
  std::vector<Fog> fogs{{FieldForm::RESFIELD_FOG, 0, true}, {FieldForm::RESFIELD_FOG, 1, true}};
  for (int32_t f = 0; f < 8; ++f) fogs.push_back({FieldForm::RESFIELD_FOG_OPEN, f, false});
  const struct Spacing {
    const char* what;
    int32_t step;  // cells from one to the next
  } spacings[] = {{"side by side", 1}, {"a way between", 2}};
  for (const Fog& fog : fogs) {
    SCOPED_TRACE("bank " + std::to_string(fog.bank) + " frame " + std::to_string(fog.frame));
    const FramePicture& p = FrameOf("field", fog.bank, fog.frame);
    int32_t onEdges = 0;
    for (int32_t y = 0; y < p.height; ++y) {
      for (int32_t x = 0; x < p.width; ++x) {
        const bool edge = x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1;
        if (edge && PixelAt(p, x, y).a != 0) ++onEdges;
      }
    }
    EXPECT_EQ(onEdges, 0) << "pixels on the picture's edges";
    const auto at = RecordOffset("field", fog.bank, fog.frame);
    Screen fogged(2 * M, 2 * M);
    fogged.Lay(p, M + at.first, M + at.second);
    for (const Spacing& s : spacings) {
      for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const bool own = dx == 0 && dy == 0;
          if (own && !fog.hides) continue;
          const std::string cell = own ? "the hidden cell" : "the cell " + std::to_string(dx) + "," + std::to_string(dy);
          SCOPED_TRACE(std::string(s.what) + ", " + cell);
          const auto [cx, cy] = corner(dx * s.step, dy * s.step);
          Screen plates(2 * M, 2 * M);
          plates.Lay(plate, M + cx + plateAt.first, M + cy + plateAt.second);
          // The plate's pixels the fog gets wrong: left showing on the
          // hidden cell, covered on another; the first of them.
          int32_t shown = 0, wrong = 0;
          std::string first;
          for (int32_t y = 0; y < plates.height; ++y) {
            for (int32_t x = 0; x < plates.width; ++x) {
              if (plates.At(x, y).a == 0) continue;
              ++shown;
              const uint8_t a = fogged.At(x, y).a;
              if (own ? a == 255 : a == 0) continue;
              if (wrong++ == 0) first = std::to_string(x - M) + "," + std::to_string(y - M);
            }
          }
          ASSERT_GT(shown, 0) << "the plate lies on the screen";
          EXPECT_EQ(wrong, 0) << (own ? "plate pixels left showing" : "plate pixels under the fog") << ", first at "
                              << first;
        }
      }
    }
  }
}

// What a frame shows: pixels of the fire's colours (red, gold, white) and
// the solid smoke's (the greys at any opacity).
struct Count {
  int32_t fire = 0;
  int32_t smoke = 0;
  int32_t smokeTop = CELL_SIZE;
  int32_t smokeAlpha = 0;  // the smoke's greatest opacity
  int32_t lit = 0;         // every pixel not clear
};

Count CountOf(const FramePicture& p) {
  Count c;
  for (int32_t j = 0; j < p.height; ++j) {
    for (int32_t i = 0; i < p.width; ++i) {
      const Rgba px = PixelAt(p, i, j);
      if (px.a == 0) continue;
      ++c.lit;
      const Rgba opaque{px.r, px.g, px.b, 255};
      if (Same(opaque, pal::RED) || Same(opaque, pal::GOLD) || Same(opaque, pal::WHITE)) ++c.fire;
      // Translucent smoke comes back from its premultiplied pixels a step
      // off its colour.
      const auto near = [&opaque](Rgba c) {
        return std::abs(opaque.r - c.r) <= 3 && std::abs(opaque.g - c.g) <= 3 && std::abs(opaque.b - c.b) <= 3;
      };
      if (near(pal::GREY) || near(pal::GREY_SHADE)) {
        ++c.smoke;
        c.smokeTop = std::min(c.smokeTop, j);
        c.smokeAlpha = std::max<int32_t>(c.smokeAlpha, px.a);
      }
    }
  }
  return c;
}

// An explosion flashes, swells and breaks into smoke that rises and thins;
// the large one covers more than the small one while it burns. The sparkle
// flares and dies; the power-up's gold climbs.
TEST(EffectArt, TheAnimationsReadAsOneMotion) {
  for (const int32_t bank : {AppData::RESFIELD_EXPLOSION_S, AppData::RESFIELD_EXPLOSION_L}) {
    SCOPED_TRACE(bank);
    std::vector<Count> counts;
    for (int32_t f = 0; f < 8; ++f) counts.push_back(CountOf(FrameOf("field", bank, f)));
    for (int32_t f = 1; f <= 2; ++f) EXPECT_GT(counts[f].fire, counts[f - 1].fire) << "swells at " << f;
    EXPECT_EQ(counts[0].smoke, 0);
    EXPECT_GT(counts[3].smoke, 0) << "breaks into smoke";
    EXPECT_EQ(counts[7].fire, 0) << "burnt out";
    for (int32_t f = 5; f < 8; ++f) {
      EXPECT_LT(counts[f].smokeTop, counts[f - 1].smokeTop) << "rises at " << f;
      EXPECT_LT(counts[f].smokeAlpha, counts[f - 1].smokeAlpha) << "thins at " << f;
    }
  }
  for (int32_t f = 0; f < 4; ++f) {
    EXPECT_GT(CountOf(FrameOf("field", AppData::RESFIELD_EXPLOSION_L, f)).lit,
              CountOf(FrameOf("field", AppData::RESFIELD_EXPLOSION_S, f)).lit)
        << "frame " << f;
  }

  std::vector<int32_t> sparkle;
  for (int32_t f = 0; f < 8; ++f) sparkle.push_back(CountOf(FrameOf("field", AppData::RESFIELD_KIRAKIRA, f)).lit);
  const auto peak = std::max_element(sparkle.begin(), sparkle.end()) - sparkle.begin();
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, 7);
  for (auto f = peak + 1; f < 8; ++f) EXPECT_LT(sparkle[f], sparkle[f - 1]) << "dies at " << f;

  // The power-up's solid gold (its arrows and a sparkle) climbs frame by
  // frame while it is solid.
  int32_t last = CELL_SIZE;
  for (int32_t f = 0; f < 6; ++f) {
    const FramePicture& p = FrameOf("effect", AppData::RESEFFECT_POWUP, f);
    int32_t top = CELL_SIZE;
    for (int32_t j = 0; j < CELL_SIZE && top == CELL_SIZE; ++j) {
      for (int32_t i = 0; i < CELL_SIZE; ++i) {
        if (Same(PixelAt(p, i, j), pal::GOLD)) top = j;
      }
    }
    ASSERT_LT(top, CELL_SIZE) << f;
    EXPECT_LT(top, last) << "frame " << f;
    last = top;
  }
}

// The town shop writes the player's money in white, right-aligned six
// points in from the money bar's right edge and three rows down: the bar
// keeps a dark slot under the 64 points a seven-figure sum takes there, and
// it is no taller than the header line it hangs over (19 rows).
TEST(EffectArt, TheMoneyBarKeepsADarkSlotUnderTheMoney) {
  const FramePicture& bar = FrameOf("field", MONEY_BAR, 0);
  ASSERT_GE(bar.width, 6 + 64 + 4);
  EXPECT_LE(bar.height, 19);
  for (int32_t y = 4; y < 15; ++y) {
    for (int32_t x = bar.width - 6 - 64; x < bar.width - 6; ++x) {
      EXPECT_TRUE(Same(PixelAt(bar, x, y), pal::NAVY_SHADE)) << x << "," << y;
    }
  }
}

}  // namespace effect_art_test

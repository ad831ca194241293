// The field map's screen pieces of the field and effect packs: the sky's
// light over the view, the die and its pips, the bands that ask for a
// touch, the lock judge's panel, the pick's mark and the medal button's
// shine; the radar with its blips and notice plate, the stage title's
// ribbon and its star, the random-event rows, the timing gauge's panel,
// cells, counts and watch; and the goal's fireworks.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

BankArt Centred(int32_t bank, BankArt::Draw draw, PictureSize size) {
  return BankArt::Sized(bank, std::move(draw), [size](int32_t) { return size; });
}

// ---- the overlays ----------------------------------------------------------

// The sky's light the screen adds over the map view's top, from its
// corner, 240 across (repeated along a wider view): the horizon's tone
// fading out downwards.
constexpr PictureSize SKY_BAND{240, 24};
void SkyBand(Canvas& c, int32_t) {
  c.Rect(0, 0, c.Width(), c.Height());
  c.FillLinear(0, 0, 0, c.Height(),
               {{0, pal::WithAlpha(pal::SKY_LOW, 90)}, {0.5, pal::WithAlpha(pal::SKY_LOW, 30)}, {1, pal::CLEAR}});
}

// The die, centred on its place: a white cube's face with frame + 1 pips,
// the single pip red; its lower right edge in the shade.
constexpr PictureSize DIE{22, 22};
void Die(Canvas& c, int32_t frame) {
  const int32_t pips = frame % 6 + 1;
  Piece(c, pal::WHITE, pal::CLOUD_SHADE, [](Canvas& s) { s.RoundRect(1, 1, 20, 20, 4); });
  c.Box(4, 2, 12, 1, pal::CLOUD);
  Finish(c);
  // The pips on a 3 x 3 grid of the face.
  const int32_t at[3] = {6, 10, 14};
  std::vector<std::pair<int32_t, int32_t>> spots;
  switch (pips) {
    case 1: spots = {{1, 1}}; break;
    case 2: spots = {{0, 0}, {2, 2}}; break;
    case 3: spots = {{0, 0}, {1, 1}, {2, 2}}; break;
    case 4: spots = {{0, 0}, {2, 0}, {0, 2}, {2, 2}}; break;
    case 5: spots = {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}; break;
    default: spots = {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}; break;
  }
  for (const auto& [col, row] : spots) {
    if (pips == 1) {
      c.Box(8, 8, 5, 5, pal::RED);
      c.Box(9, 7, 3, 7, pal::RED);
      c.Box(7, 9, 7, 3, pal::RED);
      c.Box(9, 9, 1, 1, pal::WHITE);
    } else {
      c.Box(at[col], at[row], 3, 3, pal::NAVY);
      c.Box(at[col], at[row], 1, 1, pal::BLUE);
    }
  }
}

// The pips to reach and each row's face: frame f shows f + 1, gold strokes
// with the outline, from the picture's corner.
constexpr PictureSize PIP_DIGIT{12, 16};
void PipDigit(Canvas& c, int32_t frame) {
  Glyph(c, static_cast<char>('1' + frame % 6), 2, 1, 8, 13, 2.5, pal::GOLD);
  Finish(c);
}

// The band at the view's top left that asks for a touch, from its corner:
// a dark strip the text is written on, its right end cut aslant, a gold
// line under it.
constexpr PictureSize TOUCH_BAND{186, 18};
void TouchBand(Canvas& c, int32_t) {
  const double w = c.Width();
  c.Polygon({{0, 0}, {w, 0}, {w - 10, 16}, {0, 16}});
  c.Fill(pal::WithAlpha(pal::NAVY_SHADE, 210));
  c.Box(0, 0, c.Width() - 1, 1, pal::WithAlpha(pal::BLUE, 220));
  c.Polygon({{0, 16}, {w - 10, 16}, {w - 11, 18}, {0, 18}});
  c.Fill(pal::GOLD);
}

// The lock judge's panel at the screen's foot, from its corner: paper in a
// navy rim closed on every side, since the view's foot need not be the
// screen's edge (the game pad may lie below it), the caption's line along
// its top, and on its right the slot the locked prize stands in.
constexpr PictureSize JUDGE_PANEL{202, 56};
void JudgePanel(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [w, h](Canvas& s) { s.RoundRect(0, 0, w, h, 6); });
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [w, h](Canvas& s) { s.RoundRect(4, 4, w - 8, h - 8, 4); });
  c.Box(10, 22, 132, 1, pal::PAPER_SHADE);
  // The prize's slot.
  Piece(c, pal::PAPER_SHADE, pal::WOOD_SHADE, [](Canvas& s) { s.RoundRect(150, 8, 44, 40, 4); });
  c.Box(153, 44, 38, 2, pal::WOOD);
  Finish(c);
}

// The mark over a picked die, centred on its place: "+1" in gold.
constexpr PictureSize PICK_MARK{22, 14};
void PickMark(Canvas& c, int32_t) {
  Glyph(c, '+', 2, 3, 8, 8, 2.5, pal::GOLD);
  Glyph(c, '1', 11, 1, 8, 12, 2.5, pal::GOLD);
  Finish(c);
}

// The medal button, which opens the lock for medals. Bank 58, drawn at
// half size and centred on its place, is its socket: a navy ring whose
// gold light swells and fades over six steps (frame 0, the button held,
// unlit). Bank 59, at full size and centred five points above the socket
// (one below while the medals fly), is the button itself: a gold cap with
// an opened padlock on its upper half; the medal and the cost the screen
// sets on the cap's lower half overhang its foot onto the socket.
constexpr PictureSize MEDAL_SOCKET{80, 80};
void MedalSocket(Canvas& c, int32_t frame) {
  HalfScaled(c, [frame](Canvas& h) {
    const double mid = h.Width() / 2.0;
    static constexpr double SWELL[6] = {0, 1, 2, 3, 1.5, 0.5};
    const double swell = SWELL[frame % 6];
    if (swell > 0) {
      h.Ellipse(mid, mid, 16.5 + 0.8 * swell, 16.5 + 0.8 * swell);
      h.Fill(pal::WithAlpha(pal::GOLD, static_cast<uint8_t>(50 + 45 * swell)));
    }
    Piece(h, pal::NAVY, pal::NAVY_SHADE, [mid](Canvas& s) { s.Ellipse(mid, mid, 15.5, 15.5); });
    Finish(h);
    h.Ellipse(mid, mid, 12.5, 12.5);
    h.Stroke(pal::NAVY_SHADE, 1);
  });
}

constexpr PictureSize MEDAL_SHINE{40, 40};
void MedalShine(Canvas& c, int32_t) {
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) { s.Ellipse(20, 20, 16, 16); });
  c.Box(14, 5, 8, 1, pal::WHITE);
  // The padlock, its shackle raised out of the body on the left.
  c.Box(14, 7, 12, 2, pal::METAL_SHADE);
  c.Box(14, 9, 2, 3, pal::METAL_SHADE);
  c.Box(24, 9, 2, 5, pal::METAL_SHADE);
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& s) { s.RoundRect(12, 14, 16, 10, 2); });
  Finish(c);
  c.Box(13, 15, 14, 1, pal::WHITE);
  c.Box(19, 17, 2, 5, pal::OUTLINE);
  c.Box(18, 18, 4, 2, pal::OUTLINE);
}

// ---- the head-up display layer ----------------------------------------------

// The radar, from its corner: a dish centred 14 right of and 14 below its
// place, the sweep's wedge on sector f % 10 (a sector an eighth of a turn,
// clockwise from the top); frames from 10 ring it gold (an encounter two
// moves off), from 20 red (the next move may meet one).
constexpr PictureSize RADER{29, 29};
void Rader(Canvas& c, int32_t frame) {
  const int32_t sector = frame % 10 % 8;
  const int32_t alarm = frame / 10;
  const Rgba rim = alarm == 2 ? pal::RED : alarm == 1 ? pal::GOLD : pal::METAL;
  const Rgba rimShade = alarm == 2 ? pal::RED_SHADE : alarm == 1 ? pal::GOLD_SHADE : pal::METAL_SHADE;
  Piece(c, rim, rimShade, [](Canvas& s) { s.Ellipse(14.5, 14.5, 13, 13); });
  c.Ellipse(14.5, 14.5, 10.5, 10.5);
  c.Fill(alarm == 2 ? pal::RED_SHADE : pal::NAVY_SHADE);
  // The sweep: a wedge over its sector, brightest at its leading edge.
  const double a0 = (sector * 45 - 90) * M_PI / 180.0, a1 = ((sector + 1) * 45 - 90) * M_PI / 180.0;
  c.MoveTo(14.5, 14.5);
  for (int32_t k = 0; k <= 6; ++k) {
    const double a = a0 + (a1 - a0) * k / 6;
    c.LineTo(14.5 + 10 * std::cos(a), 14.5 + 10 * std::sin(a));
  }
  c.Close();
  c.Fill(pal::WithAlpha(pal::GREEN, 130));
  c.MoveTo(14.5, 14.5);
  c.LineTo(14.5 + 10 * std::cos(a1), 14.5 + 10 * std::sin(a1));
  c.Stroke(pal::GREEN, 1);
  // The rings and the cross of the dish.
  c.Ellipse(14.5, 14.5, 5.5, 5.5);
  c.Stroke(pal::WithAlpha(pal::GREEN, 120), 1);
  c.Box(14, 5, 1, 19, pal::WithAlpha(pal::GREEN, 90));
  c.Box(5, 14, 19, 1, pal::WithAlpha(pal::GREEN, 90));
  c.Box(14, 14, 1, 1, pal::WHITE);
  Finish(c);
}

// A blip, centred on its place: frame 0 a rescue (green), 1 anything else
// the radar finds (gold).
constexpr PictureSize BLIP{5, 5};
void Blip(Canvas& c, int32_t frame) {
  const bool rescue = frame % 2 == 0;
  c.Box(1, 0, 3, 5, rescue ? pal::GREEN : pal::GOLD);
  c.Box(0, 1, 5, 3, rescue ? pal::GREEN : pal::GOLD);
  c.Box(1, 1, 1, 1, pal::WHITE);
}

// The radar notice's plate, from its corner, left of the radar: a dark
// strip rounded on its left, lit along its foot.
constexpr PictureSize RADER_NOTICE{90, 18};
void RaderNotice(Canvas& c, int32_t) {
  c.RoundRect(0, 1, 96, 16, 7);
  c.Fill(pal::WithAlpha(pal::NAVY_SHADE, 220));
  c.Box(6, 15, 84, 1, pal::WithAlpha(pal::GREEN, 200));
}

// The stage title's ribbon, each piece standing on its place by the
// middle of its left edge: frame 0 the left end (40 across), 1 the middle
// (repeated under the name), 2 the right end. Paper between gold rims,
// each end folded under into a navy swallowtail.
constexpr int32_t RIBBON_H = 24;
constexpr PictureSize RIBBON_END{40, RIBBON_H};
constexpr PictureSize RIBBON_MIDDLE{16, RIBBON_H};
void RibbonBody(Canvas& c, int32_t x, int32_t w) {
  c.Box(x, 3, w, 18, pal::PAPER);
  c.Box(x, 3, w, 1, pal::OUTLINE);
  c.Box(x, 4, w, 2, pal::GOLD);
  c.Box(x, 6, w, 1, pal::WHITE);
  c.Box(x, 17, w, 1, pal::PAPER_SHADE);
  c.Box(x, 18, w, 2, pal::GOLD_SHADE);
  c.Box(x, 20, w, 1, pal::OUTLINE);
}
void Ribbon(Canvas& c, int32_t frame) {
  const int32_t w = c.Width();
  switch (frame % 3) {
    case 1: {
      // Lifted as the ends' bodies are, so the rims run straight across.
      Canvas body(w, c.Height());
      RibbonBody(body, 0, w);
      c.Draw(body, 0, -2);
      return;
    }
    case 0: {
      Piece(c, pal::NAVY, pal::NAVY_SHADE,
            [](Canvas& s) { s.Polygon({{1, 6}, {24, 6}, {24, 22}, {1, 22}, {8, 14}}); });
      Finish(c);
      Canvas body(w, c.Height());
      RibbonBody(body, 14, w - 14);
      body.Box(14, 3, 1, 18, pal::OUTLINE);
      c.Draw(body, 0, -2);
      return;
    }
    default: {
      const double r = w;
      Piece(c, pal::NAVY, pal::NAVY_SHADE,
            [r](Canvas& s) { s.Polygon({{15, 6}, {r - 2, 6}, {r - 9, 14}, {r - 2, 22}, {15, 22}}); });
      Finish(c);
      Canvas body(w, c.Height());
      RibbonBody(body, 0, 26);
      body.Box(25, 3, 1, 18, pal::OUTLINE);
      c.Draw(body, 0, -2);
      return;
    }
  }
}

// The star after the stage's name, centred on its place.
constexpr PictureSize TITLE_STAR{16, 16};
void TitleStar(Canvas& c, int32_t) {
  Star(c, 8, 8.5, 7, pal::GOLD, pal::GOLD_SHADE);
  Finish(c);
}

// A row of the random-event table, 116 across: frames 0 and 1 stand on
// their place by their top left (the left column, at the screen's left
// edge), 2 and 3 by their top right (the right column); 1 and 3 the bad
// events' red, 0 and 2 the navy. The face's slot is at the row's inner end.
constexpr PictureSize EVENT_ROW{116, 20};
void EventRow(Canvas& c, int32_t frame) {
  const bool bad = frame % 2 == 1;
  const bool right = frame % 4 >= 2;
  const int32_t w = c.Width();
  const Rgba face = bad ? pal::RED : pal::NAVY;
  const Rgba shade = bad ? pal::RED_SHADE : pal::NAVY_SHADE;
  Piece(c, face, shade, [w, right](Canvas& s) {
    if (right) {
      s.RoundRect(1, 1, w + 8, 18, 6);
    } else {
      s.RoundRect(-8, 1, w + 7, 18, 6);
    }
  });
  c.Box(right ? 6 : 0, 2, w - 6, 1, pal::WithAlpha(pal::WHITE, 110));
  // The face's slot.
  const int32_t slot = right ? 2 : w - 19;
  c.RoundRect(slot, 3, 17, 14, 3);
  c.Fill(shade);
  Finish(c);
}

// The timing gauge's panel, from its corner: navy in a metal rim, the
// trough of its 40 cells, and the strip under it where the counts stand.
constexpr PictureSize TARGET_PANEL{216, 58};
void TargetPanel(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  Piece(c, pal::METAL, pal::METAL_SHADE, [w, h](Canvas& s) { s.RoundRect(0, 0, w, h, 6); });
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [w, h](Canvas& s) { s.RoundRect(3, 3, w - 6, h - 6, 4); });
  c.Box(6, 7, w - 12, 32, pal::OUTLINE);
  c.Box(7, 8, w - 14, 30, pal::NAVY_SHADE);
  c.Box(6, 40, w - 12, 1, pal::BLUE);
  Finish(c);
}

// A cell of the timing gauge, from its corner: a bar whose height tells
// how many units the position strikes (frame % 10, 0 to 4), navy while
// unlit and gold from frame 10, once the cursor has passed over it.
constexpr PictureSize TARGET_CELL{4, 28};
void TargetCell(Canvas& c, int32_t frame) {
  const int32_t v = std::min(frame % 10, 4);
  const bool lit = frame >= 10;
  const int32_t h = 4 + v * 6;
  const int32_t top = c.Height() - h;
  const Rgba face = v == 0 ? (lit ? pal::GOLD_SHADE : pal::BLUE_SHADE) : (lit ? pal::GOLD : pal::BLUE);
  c.Box(0, top, 4, h, face);
  c.Box(0, top, 4, 1, v == 0 ? face : pal::WHITE);
  c.Box(3, top + 1, 1, h - 1, lit ? pal::GOLD_SHADE : pal::BLUE_SHADE);
}

// The count under a run of cells, centred on its place: frame v shows v
// in white.
constexpr PictureSize TARGET_NUM{8, 11};
void TargetNum(Canvas& c, int32_t frame) {
  Glyph(c, static_cast<char>('0' + frame % 10), 1, 1, 6, 9, 1.5, pal::WHITE);
  Finish(c);
}

// The stopwatch in the timing panel's corner.
constexpr PictureSize TARGET_WATCH{14, 16};
void TargetWatch(Canvas& c, int32_t) {
  c.Box(5, 0, 4, 2, pal::METAL_SHADE);
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& s) { s.Ellipse(7, 9, 6, 6); });
  Finish(c);
  c.Ellipse(7, 9, 4, 4);
  c.Fill(pal::WHITE);
  c.Box(7, 6, 1, 4, pal::RED);
  c.Box(7, 9, 3, 1, pal::OUTLINE);
}

// ---- the goal's fireworks -------------------------------------------------------

// A firework, centred on its place, over eight frames: the shell's flash,
// then a ring of sixteen stars bursting out on their trails, slowing, and
// falling as they fade. Bank 208 gold, 209 pink, 210 blue.
constexpr PictureSize FIREWORK{72, 72};
void Firework(Canvas& c, int32_t frame, Rgba face, Rgba shade) {
  const int32_t f = frame % 8;
  const double cx = 36, cy = 34;
  if (f == 0) {
    Sparkle(c, cx, cy, 7, face);
    Sparkle(c, cx, cy, 4, pal::WHITE);
    return;
  }
  const double reach = 8 + 26 * (1 - std::pow(0.55, f));
  const double fall = f > 3 ? (f - 3) * (f - 3) * 0.8 : 0;
  const uint8_t fade = static_cast<uint8_t>(f <= 4 ? 255 : 255 - (f - 4) * 55);
  for (int32_t k = 0; k < 16; ++k) {
    const double a = k * M_PI / 8 + (k % 2) * 0.1;
    const double r = reach * (k % 2 == 0 ? 1.0 : 0.82);
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a) + fall;
    // The trail back towards the burst's heart, shorter as the stars slow.
    const double trail = f <= 2 ? r * 0.6 : f <= 4 ? r * 0.3 : 0;
    if (trail > 0) {
      c.MoveTo(cx + (r - trail) * std::cos(a), cy + (r - trail) * std::sin(a) + fall * 0.5);
      c.LineTo(x, y);
      c.Stroke(pal::WithAlpha(shade, 200), 1.5);
    }
    const double star = f <= 3 ? 3.5 : f <= 5 ? 2.5 : 1.5;
    Sparkle(c, x, y, star, pal::WithAlpha(face, fade));
    if (f <= 3) c.Box(static_cast<int32_t>(x), static_cast<int32_t>(y), 1, 1, pal::WHITE);
  }
  if (f <= 2) Sparkle(c, cx, cy, 8 - 3 * f, pal::WHITE);
}

}  // namespace

std::vector<BankArt> FieldScreenArt(const std::string& archive) {
  if (archive == "field") {
    return {
        BankArt::AtCorner(9, SkyBand, SKY_BAND),  // FieldForm::RESFIELD_SKY
        Centred(14, Die, DIE),  // FieldForm::RESFIELD_DICE
        BankArt::AtCorner(17, PipDigit, PIP_DIGIT),  // FieldForm::RESFIELD_DICE_NUM
        BankArt::AtCorner(22, Rader, RADER),  // FieldForm::RESFIELD_RADER
        Centred(23, Blip, BLIP),  // FieldForm::RESFIELD_RADER_BLIP
        BankArt::Anchored(
            25, Ribbon, [](int32_t f) { return f % 3 == 1 ? RIBBON_MIDDLE : RIBBON_END; },
            [](int32_t) { return PicturePoint{0, RIBBON_H / 2}; }),  // FieldForm::RESFIELD_TITLE
        Centred(26, TitleStar, TITLE_STAR),  // FieldForm::RESFIELD_TITLE_MARK
        BankArt::Anchored(
            29, EventRow, [](int32_t) { return EVENT_ROW; },
            [](int32_t f) { return PicturePoint{f % 4 >= 2 ? EVENT_ROW.width : 0, 0}; }),  // FieldForm::RESFIELD_EVENT_ROW
        BankArt::AtCorner(30, TargetPanel, TARGET_PANEL),  // FieldForm::RESFIELD_TARGET_PANEL
        BankArt::AtCorner(31, TargetCell, TARGET_CELL),  // FieldForm::RESFIELD_TARGET_CELL
        Centred(32, TargetNum, TARGET_NUM),  // FieldForm::RESFIELD_TARGET_NUM
        BankArt::AtCorner(33, JudgePanel, JUDGE_PANEL),  // FieldForm::RESFIELD_JUDGE_PANEL
        BankArt::AtCorner(34, TouchBand, TOUCH_BAND),  // FieldForm::RESFIELD_TOUCH_BAND
        Centred(35, TargetWatch, TARGET_WATCH),  // FieldForm::RESFIELD_TARGET_MARK
        BankArt::AtCorner(38, RaderNotice, RADER_NOTICE),  // FieldForm::RESFIELD_RADER_NOTICE
        Centred(57, PickMark, PICK_MARK),  // FieldForm::RESFIELD_PICK_MARK
        Centred(58, MedalSocket, MEDAL_SOCKET),  // FieldForm::RESFIELD_MEDAL_PICK
        Centred(59, MedalShine, MEDAL_SHINE),  // FieldForm::RESFIELD_MEDAL_SHINE
    };
  }
  if (archive == "effect") {
    // FieldForm::RESEFFECT_FIREWORK and the two kinds after it.
    return {
        Centred(208, [](Canvas& c, int32_t f) { Firework(c, f, pal::GOLD, pal::GOLD_SHADE); }, FIREWORK),
        Centred(209, [](Canvas& c, int32_t f) { Firework(c, f, pal::PAINT_PINK, pal::RED); }, FIREWORK),
        Centred(210, [](Canvas& c, int32_t f) { Firework(c, f, pal::SKY_LOW, pal::BLUE); }, FIREWORK),
    };
  }
  return {};
}

}  // namespace democontent::art

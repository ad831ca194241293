/*
 * Paints small pictures onto a caller's Canvas: icons, clouds, stars, lettering and an explosion.
 * Calls such as Ellipse, Rect and Polygon gather a path, the next Fill or Stroke paints it, and
 * Box paints at once in its own colour. Later paint covers earlier paint, so the order of the
 * calls decides what shows. TransferIcon and Explosion end with Finish themselves; the other
 * shapes leave the outline to their caller. Lettering takes two routes: Glyph strokes lines, while
 * PixelWord looks up rows of dots and hands them to DotText. Apart from constant tables, what
 * lasts between calls is held in the canvas.
 */
#include "tools/democontent/art/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/Palette.h"

namespace democontent::art {

namespace pal = palette;

// Goes after the last shape of a picture, because anything painted later is not taken into this
// outline.
void Finish(Canvas& c) { c.Outline(pal::OUTLINE); }

void TransferIcon(Canvas& c, int32_t frame) {
  c.RoundRect(10, 1, 10, 16, 2);
  c.Fill(pal::NAVY);
  c.Box(12, 3, 6, 10, pal::SKY_LOW);
  // Both arrows share one box, x 21 to 27 and y 4 to 12. On even frames the tip is at x 27, away
  // from the phone, and on odd frames at x 21, against it.
  const bool out = frame % 2 == 0;
  const double y = 7;
  c.Polygon(out ? std::vector<Point>{{21, y - 3}, {27, y + 1}, {21, y + 5}}
                : std::vector<Point>{{27, y - 3}, {21, y + 1}, {27, y + 5}});
  c.Fill(out ? pal::GREEN : pal::GOLD);
  Finish(c);
}

// The id is a direct index into the table, so the order of the entries is part of the contract and
// a new pair belongs at the end. Negative ids and ids from 12 up give the same grey pair as id 6.
AttributeLook AttributeColours(int32_t attribute) {
  static constexpr AttributeLook kLooks[] = {
      {pal::METAL, pal::METAL_SHADE},         {pal::RED, pal::RED_SHADE},       {pal::GOLD, pal::GOLD_SHADE},
      {pal::BLUE, pal::BLUE_SHADE},           {pal::WOOD, pal::WOOD_SHADE},     {pal::GREEN, pal::GREEN_SHADE},
      {pal::GREY, pal::GREY_SHADE},           {pal::NAVY, pal::NAVY_SHADE},     {pal::GRASS, pal::GRASS_SHADE},
      {pal::HIDE_DUSK, pal::HIDE_DUSK_SHADE}, {pal::ASPHALT, pal::ASPHALT_SHADE}, {pal::PAINT_BLACK, pal::PAINT_BLACK_SHADE},
  };
  constexpr int32_t kAttributes = static_cast<int32_t>(sizeof(kLooks) / sizeof(kLooks[0]));
  return attribute >= 0 && attribute < kAttributes ? kLooks[attribute] : AttributeLook{pal::GREY, pal::GREY_SHADE};
}

void HalfScaled(Canvas& c, const std::function<void(Canvas&)>& draw) {
  const int32_t w = c.Width() / 2, h = c.Height() / 2;
  // Halving drops the remainder, so a side of 33 gives 16, and 16 * 2 is not 33. The check comes
  // before anything is drawn, so c is untouched when it throws.
  if (w * 2 != c.Width() || h * 2 != c.Height()) throw std::invalid_argument("a half-scaled picture has even sides");
  Canvas half(w, h);
  draw(half);
  const std::vector<uint8_t> small = half.Rgba8();
  std::vector<uint8_t> big(static_cast<size_t>(c.Width()) * static_cast<size_t>(c.Height()) * 4);
  for (int32_t y = 0; y < c.Height(); ++y) {
    for (int32_t x = 0; x < c.Width(); ++x) {
      // Four bytes make a pixel, and the halved coordinates pick the source. With c 64 wide, w is
      // 32, and pixel (5, 3) reads small at (1 * 32 + 2) * 4 = 136 and writes big at (3 * 64 + 5)
      // * 4 = 788. Pixels (4, 2), (5, 2) and (4, 3) read the same source.
      const auto from = small.begin() + (static_cast<ptrdiff_t>(y / 2) * w + x / 2) * 4;
      std::copy(from, from + 4, big.begin() + (static_cast<ptrdiff_t>(y) * c.Width() + x) * 4);
    }
  }
  c.SetRgba8(big);
}

void Piece(Canvas& c, Rgba face, Rgba shade, const std::function<void(Canvas&)>& path) {
  // The layer has the size of c and is laid at (0, 0), so path uses the coordinates of c. Shading
  // happens on the layer, which keeps it off whatever c already holds.
  Canvas layer(c.Width(), c.Height());
  path(layer);
  layer.Fill(face);
  layer.ShadeEdges(shade, pal::OUTLINE);
  c.Draw(layer, 0, 0);
}

// The factors keep the cloud inside its box: the puffs reach from 0.02 to 0.98 of the width and
// from 0.01 to 0.98 of the height. The rectangle fills the gaps between the puffs and gives a flat
// base.
void Cloud(Canvas& c, double x, double y, double w, double h) {
  c.Ellipse(x + w * 0.30, y + h * 0.62, w * 0.28, h * 0.36);
  c.Ellipse(x + w * 0.55, y + h * 0.45, w * 0.30, h * 0.44);
  c.Ellipse(x + w * 0.76, y + h * 0.66, w * 0.22, h * 0.32);
  c.Rect(x + w * 0.25, y + h * 0.62, w * 0.55, h * 0.36);
  c.Fill(pal::CLOUD);
  // The underside away from the light.
  c.Save();
  c.Rect(x, y + h * 0.78, w, h);
  c.Clip();
  // The path is traced again because the first Fill used it up. The middle puff is left out:
  // within the clipped band it is no wider than 0.35 to 0.75 of w, which the rectangle covers
  // already. A change to a puff above must be repeated here, or the shade will no longer fit the
  // cloud.
  c.Ellipse(x + w * 0.30, y + h * 0.62, w * 0.28, h * 0.36);
  c.Ellipse(x + w * 0.76, y + h * 0.66, w * 0.22, h * 0.32);
  c.Rect(x + w * 0.25, y + h * 0.62, w * 0.55, h * 0.36);
  c.Fill(pal::CLOUD_SHADE);
  c.Restore();
}

// Each measure is a multiple of t, so the aircraft keeps its proportions at any length: at length
// 48, t is 2 and the fin's top lies 14 above y. The parts overlap on purpose. The body covers the
// foot of the fin, and the stripe, wing, canopy and nose piece are then painted over the body.
void Plane(Canvas& c, double x, double y, double length, Rgba paint, Rgba trim) {
  const double L = length;
  const double t = L / 24.0;  // the drawing's unit
  // The tail fin, then the body (a tapered capsule), the wing and the canopy.
  c.Polygon({{x + 1 * t, y - 7 * t}, {x + 5 * t, y - 7 * t}, {x + 8 * t, y - 1 * t}, {x + 2 * t, y - 1 * t}});
  c.Fill(trim);
  c.MoveTo(x + 1 * t, y - 2 * t);
  c.LineTo(x + 18 * t, y - 3 * t);
  c.CurveTo(x + 22 * t, y - 3 * t, x + L, y - 2 * t, x + L, y);
  c.CurveTo(x + L, y + 2 * t, x + 22 * t, y + 3 * t, x + 18 * t, y + 3 * t);
  c.LineTo(x + 4 * t, y + 1 * t);
  c.Close();
  c.Fill(paint);
  c.Rect(x + 4 * t, y + 0.5 * t, 14 * t, 1.2 * t);
  c.Fill(trim);
  c.Polygon({{x + 9 * t, y + 1 * t}, {x + 17 * t, y + 1 * t}, {x + 15 * t, y + 5 * t}, {x + 10 * t, y + 5 * t}});
  c.Fill(trim);
  c.Ellipse(x + 14 * t, y - 3.2 * t, 3.2 * t, 2.0 * t);
  c.Fill(pal::SKY_LOW);
  c.Rect(x + L - 1.5 * t, y - 2 * t, 1.5 * t, 4 * t);
  c.Fill(pal::METAL_SHADE);
}

void Star(Canvas& c, double cx, double cy, double r, Rgba face, Rgba shade) {
  std::vector<Point> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up since y grows downwards, alternate
    // between tip and notch. With r 10, corner 0 is (cx, cy - 10) and corner 1, at radius 4.5, is
    // about (cx + 2.6, cy - 3.6).
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = i % 2 == 0 ? r : r * 0.45;
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  c.Polygon(pts);
  c.Fill(face);
  // The lower right arms in the shade.
  c.Save();
  // The far corners lie 2 * r out, well past the tips, so the clip cuts the star only along the
  // two edges that meet at its centre. Filling the same points again then keeps the shade within
  // the star.
  c.Polygon({{cx, cy}, {cx + 2 * r, cy - 0.2 * r}, {cx + 2 * r, cy + 2 * r}, {cx - 0.2 * r, cy + 2 * r}});
  c.Clip();
  c.Polygon(pts);
  c.Fill(shade);
  c.Restore();
}

void Sparkle(Canvas& c, double cx, double cy, double r, Rgba face) {
  // The floor of 1 keeps a small star's waist from thinning away: r 3 would give 0.84 and gets 1,
  // while r 10 gives 2.8.
  const double w = std::max(1.0, r * 0.28);
  c.Polygon({{cx, cy - r}, {cx + w, cy - w}, {cx + r, cy}, {cx + w, cy + w}, {cx, cy + r}, {cx - w, cy + w}, {cx - r, cy},
             {cx - w, cy - w}});
  c.Fill(face);
  // The heart covers the pixels on both sides of the centre, 15 and 16 for cx 16. Rounding with
  // floor rather than by the cast alone keeps that true for centres left of or above the origin.
  if (r >= 3) c.Box(static_cast<int32_t>(std::floor(cx)) - 1, static_cast<int32_t>(std::floor(cy)) - 1, 2, 2, pal::WHITE);
}

void Coin(Canvas& c, double cx, double cy, double r) {
  c.Ellipse(cx, cy, r, r);
  c.Fill(pal::GOLD_SHADE);
  // The smaller disc sits up and to the left, so the darker one shows as an uneven rim: with r 10
  // it is 0.6 wide on the left and 3 on the right.
  c.Ellipse(cx - r * 0.12, cy - r * 0.12, r * 0.82, r * 0.82);
  c.Fill(pal::GOLD);
  // A raised bar across the face.
  c.Rect(cx - r * 0.15, cy - r * 0.5, r * 0.3, r * 0.9);
  c.Fill(pal::GOLD_SHADE);
}

void Finger(Canvas& c, double tipX, double cy, bool right) {
  c.Save();
  // The origin moves to the fingertip before the flip, so mirroring leaves the tip at tipX. The
  // hand reaches 23 back from it, to the left when right is true and to the right otherwise.
  c.Translate(tipX, cy);
  if (!right) c.Scale(-1, 1);
  // Drawn pointing to +x with the tip at the origin: the finger, then the
  // fist and the cuff.
  c.RoundRect(-12, -2, 12, 4, 2);
  c.Fill(pal::SKIN);
  c.RoundRect(-19, -3, 10, 9, 3);
  c.Fill(pal::SKIN);
  c.Rect(-17, 3, 7, 3);
  c.Fill(pal::SKIN_SHADE);
  c.Rect(-23, -3, 4, 9);
  c.Fill(pal::BLUE);
  c.Restore();
}

void Glyph(Canvas& c, char ch, double x, double y, double w, double h, double t, Rgba face) {
  // Points of a 4 x 6 grid inside the box, strokes along them.
  const double l = x + t / 2, r = x + w - t / 2, top = y + t / 2, bot = y + h - t / 2, mid = y + h / 2;
  const double cxm = x + w / 2;
  // Needs at least one point. Each call starts with a MoveTo, so a character may add several
  // separate lines to the path before the one Stroke after the switch.
  auto line = [&](std::vector<Point> pts) {
    c.MoveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) c.LineTo(pts[i].x, pts[i].y);
  };
  switch (ch) {
    case '0': line({{l, top}, {r, top}, {r, bot}, {l, bot}, {l, top}}); break;
    case '1': line({{cxm - w * 0.2, top + t * 0.5}, {cxm, top}, {cxm, bot}}); line({{cxm - w * 0.3, bot}, {cxm + w * 0.3, bot}}); break;
    case '2': line({{l, top}, {r, top}, {r, mid}, {l, mid}, {l, bot}, {r, bot}}); break;
    case '3': line({{l, top}, {r, top}, {r, bot}, {l, bot}}); line({{l + w * 0.2, mid}, {r, mid}}); break;
    case '4': line({{l, top}, {l, mid}, {r, mid}}); line({{r, top}, {r, bot}}); break;
    case '5': line({{r, top}, {l, top}, {l, mid}, {r, mid}, {r, bot}, {l, bot}}); break;
    case '6': line({{r, top}, {l, top}, {l, bot}, {r, bot}, {r, mid}, {l, mid}}); break;
    case '7': line({{l, top + t * 0.5}, {l, top}, {r, top}, {cxm, bot}}); break;
    case '8': line({{l, top}, {r, top}, {r, bot}, {l, bot}, {l, top}}); line({{l, mid}, {r, mid}}); break;
    case '9': line({{r, mid}, {l, mid}, {l, top}, {r, top}, {r, bot}, {l, bot}}); break;
    // The upright is measured from w and not h, so both arms have length w - t even in a tall box.
    case '+': line({{l, mid}, {r, mid}}); line({{cxm, mid - w / 2 + t / 2}, {cxm, mid + w / 2 - t / 2}}); break;
    case '-': line({{l, mid}, {r, mid}}); break;
    case '/': line({{r, top}, {l, bot}}); break;
    case ':': c.Rect(cxm - t / 2, y + h * 0.25 - t / 2, t, t); c.Rect(cxm - t / 2, y + h * 0.72 - t / 2, t, t); break;
    case '%': line({{r, top}, {l, bot}}); break;
    // Sized from w, unlike the capital 'X' that spans the box: with w 8 and t 2 it reaches 2 above
    // and below mid.
    case 'x': line({{l, mid - w / 2 + t}, {r, mid + w / 2 - t}}); line({{r, mid - w / 2 + t}, {l, mid + w / 2 - t}}); break;
    case 'N': line({{l, bot}, {l, top}, {r, bot}, {r, top}}); break;
    case 'E': line({{r, top}, {l, top}, {l, bot}, {r, bot}}); line({{l, mid}, {r - w * 0.2, mid}}); break;
    case 'W': line({{l, top}, {l, bot}, {cxm, mid}, {r, bot}, {r, top}}); break;
    case 'M': line({{l, bot}, {l, top}, {cxm, mid}, {r, top}, {r, bot}}); break;
    case 'I': line({{cxm, top}, {cxm, bot}}); break;
    case 'S': line({{r, top}, {l, top}, {l, mid}, {r, mid}, {r, bot}, {l, bot}}); break;
    case 'L': line({{l, top}, {l, bot}, {r, bot}}); break;
    case 'V': line({{l, top}, {l, mid}, {cxm, bot}, {r, mid}, {r, top}}); break;
    case 'X': line({{l, top}, {r, bot}}); line({{r, top}, {l, bot}}); break;
    case 'P': line({{l, bot}, {l, top}, {r, top}, {r, mid}, {l, mid}}); break;
    // The line is stroked before the dot is traced, otherwise the dot would join the path and be
    // stroked too. The early return skips the shared Stroke below.
    case '!': line({{cxm, top}, {cxm, y + h * 0.62}}); c.Stroke(face, t); c.Rect(cxm - t / 2, bot - t / 2, t, t); c.Fill(face); return;
    // The stem stops at 0.7 of h to leave a gap: with h 20 and t 2 it ends at y + 14 and the dot
    // starts at y + 18.
    case '?': line({{l, top + t}, {l, top}, {r, top}, {r, mid}, {cxm, mid}, {cxm, y + h * 0.7}}); c.Stroke(face, t); c.Rect(cxm - t / 2, bot - t / 2, t, t); c.Fill(face); return;
    default: break;
  }
  // The colon consists of two squares, which are filled; a stroke would thicken them beyond t.
  if (ch == ':') {
    c.Fill(face);
    return;
  }
  c.Stroke(face, t);
  if (ch == '%') {
    c.Rect(l - t / 2, top - t / 2, t, t);
    c.Rect(r - t / 2, bot - t / 2, t, t);
    c.Fill(face);
  }
}

// Rows are null-terminated strings and may differ in length. A space counts as a dot, since only
// '.' is skipped. With x 10 and dot 2, column 3 starts at 16.
void DotText(Canvas& c, std::span<const char* const> rows, int32_t x, int32_t y, int32_t dot, Rgba face) {
  for (size_t row = 0; row < rows.size(); ++row) {
    const std::string_view line(rows[row]);
    for (size_t col = 0; col < line.size(); ++col) {
      if (line[col] == '.') continue;
      c.Box(x + dot * static_cast<int32_t>(col), y + dot * static_cast<int32_t>(row), dot, dot, face);
    }
  }
}

namespace {

// Hands back a bare pointer without a length, so each letter must have exactly PIXEL_LETTER_H
// rows, the count PixelWord reads. The arrays are static, which keeps the pointer valid after the
// return.
const char* const* LetterRows(char ch) {
  static constexpr std::array<const char*, 7> A{".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
  static constexpr std::array<const char*, 7> B{"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."};
  static constexpr std::array<const char*, 7> C{".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."};
  static constexpr std::array<const char*, 7> D{"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."};
  static constexpr std::array<const char*, 7> E{"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
  static constexpr std::array<const char*, 7> G{".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."};
  static constexpr std::array<const char*, 7> L{"#....", "#....", "#....", "#....", "#....", "#....", "#####"};
  static constexpr std::array<const char*, 7> N{"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"};
  static constexpr std::array<const char*, 7> O{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
  static constexpr std::array<const char*, 7> R{"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
  static constexpr std::array<const char*, 7> S{".####", "#....", "#....", ".###.", "....#", "....#", "####."};
  static constexpr std::array<const char*, 7> T{"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
  static constexpr std::array<const char*, 7> W{"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"};
  static constexpr std::array<const char*, 7> BANG{".##..", ".##..", ".##..", ".##..", ".....", ".##..", ".##.."};
  switch (ch) {
    case 'A': return A.data();
    case 'B': return B.data();
    case 'C': return C.data();
    case 'D': return D.data();
    case 'E': return E.data();
    case 'G': return G.data();
    case 'L': return L.data();
    case 'N': return N.data();
    case 'O': return O.data();
    case 'R': return R.data();
    case 'S': return S.data();
    case 'T': return T.data();
    case '!': return BANG.data();
    // W doubles as the fallback, so lower-case letters and spaces come out as W too.
    default: return W.data();
  }
}

}  // namespace

void PixelWord(Canvas& c, const std::string& word, int32_t x, int32_t y, int32_t dot, Rgba face) {
  for (const char ch : word) {
    DotText(c, std::span<const char* const>(LetterRows(ch), PIXEL_LETTER_H), x, y, dot, face);
    // One extra column separates the letters: at dot 2 each letter advances x by 12, and a word of
    // three covers 34 dots' worth of pixels without the trailing gap.
    x += (PIXEL_LETTER_W + 1) * dot;
  }
}

std::span<const char* const> DotDigit(int32_t digit) {
  static constexpr std::array<std::array<const char*, 5>, 10> DIGITS{{
      {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
      {"###", "..#", ".##", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
      {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
      {"###", "#.#", "###", "..#", "###"},
  }};
  // The remainder keeps the index inside the table, so 12 gives the rows of 2. The table is
  // static, so the span outlives the call.
  return DIGITS[static_cast<size_t>(digit) % DIGITS.size()];
}

// An explosion of `size` (1 the cell's reach): a white flash, a ball of
// fire that swells with sparks flying off, breaks into smoke, and the
// smoke rising and thinning away; eight frames.
void Explosion(Canvas& c, int32_t frame, double size) {
  const int32_t f = frame % 8;
  const double cx = 16, cy = 16;
  if (f <= 3) {
    // Times size, the radius is 4, 7.5, 10 and 12.5 over frames 0 to 3.
    const double r = size * (f == 0 ? 4 : 5 + 2.5 * f);
    if (f == 1 || f == 2) {
      for (int32_t k = 0; k < 8; ++k) {
        // The extra eighth of a half turn sets the sparks between the upright and level
        // directions. At size 1 on frame 2 they run from 11.5 to 14 out, still inside the 16 from
        // centre to cell edge.
        const double a = k * M_PI / 4 + M_PI / 8;
        const double r0 = r + 1.5, r1 = r0 + size * 2.5;
        c.MoveTo(cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        c.LineTo(cx + r1 * std::cos(a), cy + r1 * std::sin(a));
      }
      c.Stroke(pal::GOLD, 1);
    }
    // The ball breaks on the last: smoke wells up behind its top and the
    // fire shrinks into it.
    const double ball = f == 3 ? r * 0.8 : r;
    if (f == 3) {
      for (int32_t k = 0; k < 3; ++k) {
        const double a = -M_PI / 2 + (k - 1) * M_PI / 3;
        // At size 1 the puffs reach 12.5 from the centre and the ball only 10, so they show past
        // its upper edge. They have to be painted before the ball to lie behind it.
        c.Ellipse(cx + r * 0.6 * std::cos(a), cy + r * 0.6 * std::sin(a), r * 0.4, r * 0.4);
      }
      c.Fill(pal::GREY);
    }
    c.Ellipse(cx, cy, ball, ball);
    c.Fill(f == 0 ? pal::GOLD : pal::RED);
    // Each inner disc is smaller and shifted further up and left, which leaves the darker tones
    // widest at the lower right.
    c.Ellipse(cx - ball * 0.15, cy - ball * 0.15, ball * 0.7, ball * 0.7);
    c.Fill(f == 0 ? pal::WHITE : pal::GOLD);
    c.Ellipse(cx - ball * 0.3, cy - ball * 0.3, ball * 0.35, ball * 0.35);
    c.Fill(pal::WHITE);
    Finish(c);
    return;
  }
  // Smoke: a cluster of puffs that rises, spreads and thins; the embers
  // die in its heart in the first.
  const int32_t k = f - 4;
  // Over k 0 to 3 the alpha falls 240, 205, 170, 135, while at size 1 the centre climbs 16, 14,
  // 12, 10 and the puffs shrink from 5.5 to 3.7.
  const uint8_t alpha = static_cast<uint8_t>(240 - 35 * k);
  const double y = cy - size * 2 * k;
  const double spread = size * (5 + 1.2 * k);
  const double puff = size * (5.5 - 0.6 * k);
  // All five puffs go into one path that Piece fills once, so the translucent smoke does not grow
  // denser where they overlap.
  Piece(c, pal::WithAlpha(pal::GREY, alpha), pal::WithAlpha(pal::GREY_SHADE, alpha), [&](Canvas& l) {
    l.Ellipse(cx, y - spread * 0.5, puff, puff);
    l.Ellipse(cx - spread, y + 1, puff * 0.9, puff * 0.9);
    l.Ellipse(cx + spread, y + 1, puff * 0.9, puff * 0.9);
    l.Ellipse(cx - spread * 0.5, y + spread * 0.4, puff, puff * 0.9);
    l.Ellipse(cx + spread * 0.5, y + spread * 0.4, puff, puff * 0.9);
  });
  // Painted after the smoke so that the embers show on top of it.
  if (k == 0) {
    c.Ellipse(cx, y + 1, size * 3, size * 3);
    c.Fill(pal::RED);
    c.Ellipse(cx, y + 1, size * 1.5, size * 1.5);
    c.Fill(pal::GOLD);
  }
  Finish(c);
}

}  // namespace democontent::art

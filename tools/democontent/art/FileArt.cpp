// The pictures held as files of their own: the game view's controls, the
// line-up's entry pictures and the line-up screen's band.

#include "tools/democontent/art/FileArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// A page arrow: a wedge pointing to its side, the house blue, gold while
// held (the view also flashes the held picture as light when it is tapped).
void Arrow(Canvas& c, bool right, bool held) {
  const double w = c.Width(), h = c.Height();
  c.Save();
  if (!right) {
    c.Translate(w, 0);
    c.Scale(-1, 1);
  }
  c.Polygon({{2, 1.5}, {w - 1.5, h / 2}, {2, h - 1.5}, {w * 0.3, h / 2}});
  c.Restore();
  c.Fill(held ? pal::GOLD : pal::BLUE);
  c.ShadeEdges(held ? pal::GOLD_SHADE : pal::BLUE_SHADE, pal::OUTLINE, 2);
  Finish(c);
}

// A round minus or plus button, navy with a white sign, gold while held.
void SignButton(Canvas& c, bool plus, bool held) {
  const int32_t w = c.Width(), h = c.Height();
  c.Ellipse(w / 2.0, h / 2.0, w / 2.0 - 1.5, h / 2.0 - 1.5);
  c.Fill(held ? pal::GOLD : pal::NAVY);
  c.ShadeEdges(held ? pal::GOLD_SHADE : pal::NAVY_SHADE, pal::OUTLINE, 2);
  const int32_t bar = std::max(2, h / 7);
  const int32_t len = w / 2;
  const Rgba sign = held ? pal::NAVY : pal::WHITE;
  c.Box((w - len) / 2, (h - bar) / 2, len, bar, sign);
  if (plus) c.Box((w - bar) / 2, (h - len) / 2, bar, len, sign);
  Finish(c);
}

// A piece of the focus marker, which the view adds onto the screen as light
// round the focused control: bands along the top and bottom (the middle is
// the same along each row, as the view stretches it), and for an end the
// upright bar that closes the frame, its corners cut round.
void Marker(Canvas& c, int end) {
  const int32_t w = c.Width(), h = c.Height();
  const Rgba core = pal::GOLD, soft = pal::WithAlpha(pal::GOLD, 110);
  // Columns [from, to) of the bands; an end starts them past its bar.
  const auto bands = [&](int32_t from, int32_t to) {
    for (const int32_t y : {1, h - 4}) {
      c.Box(from, y, to - from, 1, soft);
      c.Box(from, y + 1, to - from, 1, core);
      c.Box(from, y + 2, to - from, 1, soft);
    }
  };
  if (end == 0) {
    bands(0, w);
    return;
  }
  // Drawn as the left end; the right one is its mirror.
  Canvas left(w, h);
  left.Box(1, 4, 1, h - 8, soft);
  left.Box(2, 3, 1, h - 6, core);
  left.Box(3, 4, 1, h - 8, soft);
  for (const int32_t y : {1, h - 4}) {
    left.Box(3, y, w - 3, 1, soft);
    left.Box(3, y + 1, w - 3, 1, core);
    left.Box(3, y + 2, w - 3, 1, soft);
  }
  if (end < 0) {
    c.Draw(left, 0, 0);
    return;
  }
  const std::vector<uint8_t> px = left.Rgba8();
  std::vector<uint8_t> mirrored(px.size());
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const size_t from = (static_cast<size_t>(y) * w + x) * 4, to = (static_cast<size_t>(y) * w + (w - 1 - x)) * 4;
      for (size_t k = 0; k < 4; ++k) mirrored[to + k] = px[from + k];
    }
  }
  c.SetRgba8(mirrored);
}

// The slider's knob: an upright metal grip with grooves across it.
void Knob(Canvas& c) {
  const int32_t w = c.Width(), h = c.Height();
  c.RoundRect(1, 1, w - 2, h - 2, 2);
  c.Fill(pal::METAL);
  c.ShadeEdges(pal::METAL_SHADE, pal::OUTLINE, 1);
  for (int32_t y = h / 2 - 4; y <= h / 2 + 4; y += 4) c.Box(3, y, w - 6, 1, pal::METAL_SHADE);
  c.Box(2, 2, w - 5, 1, pal::WHITE);
  Finish(c);
}

void DrawControl(Canvas& c, ViewControl control) {
  switch (control) {
    case ViewControl::ArrowLeft: Arrow(c, false, false); break;
    case ViewControl::ArrowRight: Arrow(c, true, false); break;
    case ViewControl::ArrowLeftHeld: Arrow(c, false, true); break;
    case ViewControl::ArrowRightHeld: Arrow(c, true, true); break;
    case ViewControl::Minus: SignButton(c, false, false); break;
    case ViewControl::Plus: SignButton(c, true, false); break;
    case ViewControl::MinusHeld: SignButton(c, false, true); break;
    case ViewControl::PlusHeld: SignButton(c, true, true); break;
    case ViewControl::MarkerLeft: Marker(c, -1); break;
    case ViewControl::MarkerMiddle: Marker(c, 0); break;
    case ViewControl::MarkerRight: Marker(c, 1); break;
    case ViewControl::Knob: Knob(c); break;
  }
}

// The sky in bands from its deep blue at `top` to the haze at `bottom`.
void SkyBands(Canvas& c, int32_t top, int32_t bottom) {
  for (int32_t y = top; y < bottom; ++y) {
    const double t = static_cast<double>(y - top) / std::max(1, bottom - top - 1);
    const auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    c.Box(0, y, c.Width(), 1,
          {mix(pal::SKY_HIGH.r, pal::SKY_LOW.r), mix(pal::SKY_HIGH.g, pal::SKY_LOW.g),
           mix(pal::SKY_HIGH.b, pal::SKY_LOW.b), 255});
  }
}

// An island in the sea under a cloud, an aircraft crossing the sky.
void IslandIcon(Canvas& c) {
  const int32_t s = c.Width();
  SkyBands(c, 0, s * 2 / 3);
  c.Box(0, s * 2 / 3, s, s - s * 2 / 3, pal::SEA);
  c.Box(0, s * 2 / 3, s, 2, pal::SEA_SHADE);
  c.Box(0, s - 6, s, 6, pal::SEA_SHADE);
  // The shapes on a layer of their own, outlined over the sky and sea.
  Canvas l(s, s);
  Cloud(l, s * 0.52, s * 0.10, s * 0.38, s * 0.20);
  l.Ellipse(s * 0.44, s * 0.70, s * 0.30, s * 0.16);
  l.Fill(pal::PAPER_SHADE);
  l.Ellipse(s * 0.42, s * 0.66, s * 0.24, s * 0.14);
  l.Fill(pal::GRASS);
  l.Save();
  l.Rect(0, s * 0.68, s, s);
  l.Clip();
  l.Ellipse(s * 0.42, s * 0.66, s * 0.24, s * 0.14);
  l.Fill(pal::GRASS_SHADE);
  l.Restore();
  Plane(l, s * 0.10, s * 0.36, s * 0.46, pal::RED, pal::METAL);
  Finish(l);
  c.Draw(l, 0, 0);
}

// A gear on a workbench's planks, a spanner across it.
void WorkshopIcon(Canvas& c) {
  const int32_t s = c.Width();
  for (int32_t y = 0; y < s; ++y) c.Box(0, y, s, 1, y % 10 == 9 ? pal::WOOD_SHADE : pal::WOOD);
  const double cx = s * 0.56, cy = s * 0.44, r = s * 0.30;
  std::vector<Point> teeth;
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth * 4; ++i) {
    const double a = i * std::numbers::pi * 2 / (kTeeth * 4);
    const double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.78;
    teeth.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  // The gear and the spanner on layers of their own, each outlined, the
  // spanner over the gear.
  Canvas gear(s, s);
  Piece(gear, pal::METAL, pal::METAL_SHADE, [&](Canvas& p) { p.Polygon(teeth); });
  gear.Ellipse(cx, cy, r * 0.38, r * 0.38);
  gear.Fill(pal::GOLD);
  gear.Ellipse(cx, cy, r * 0.16, r * 0.16);
  gear.Fill(pal::OUTLINE);
  Finish(gear);
  c.Draw(gear, 0, 0);
  Canvas spanner(s, s);
  spanner.MoveTo(s * 0.14, s * 0.86);
  spanner.LineTo(s * 0.42, s * 0.58);
  spanner.Stroke(pal::RED, s * 0.11);
  spanner.Ellipse(s * 0.46, s * 0.54, s * 0.10, s * 0.10);
  spanner.Fill(pal::METAL_SHADE);
  // The jaw's opening.
  std::vector<uint8_t> px = spanner.Rgba8();
  for (int32_t y = static_cast<int32_t>(s * 0.46); y < static_cast<int32_t>(s * 0.52); ++y) {
    for (int32_t x = static_cast<int32_t>(s * 0.46); x < static_cast<int32_t>(s * 0.52); ++x) {
      px[(static_cast<size_t>(y) * s + x) * 4 + 3] = 0;
    }
  }
  spanner.SetRgba8(px);
  Finish(spanner);
  c.Draw(spanner, 0, 0);
}

}  // namespace

void DrawViewControls(Canvas& sheet, const std::vector<ControlPlace>& places) {
  for (const ControlPlace& p : places) {
    if (p.w <= 0 || p.h <= 0 || p.u < 0 || p.v < 0 || p.u + p.w > sheet.Width() || p.v + p.h > sheet.Height()) {
      throw std::invalid_argument("a control's region lies outside the sheet");
    }
    Canvas region(p.w, p.h);
    DrawControl(region, p.control);
    sheet.Draw(region, p.u, p.v);
  }
}

void DrawLineupPicture(Canvas& c, int32_t index) {
  const int32_t w = c.Width(), h = c.Height();
  // The icon's rounded plate holds the scene.
  Canvas scene(w, h);
  if (index % 2 == 0) {
    IslandIcon(scene);
  } else {
    WorkshopIcon(scene);
  }
  c.Save();
  c.RoundRect(1, 1, w - 2, h - 2, w / 6.0);
  c.Clip();
  c.Draw(scene, 0, 0);
  c.Restore();
  Finish(c);
}

void DrawLineupBand(Canvas& c, int32_t entryHeight) {
  const int32_t w = c.Width(), h = c.Height();
  // The button's panel: the band's last rows.
  constexpr int32_t BUTTON_PANEL = 48;
  if (entryHeight < 8 || entryHeight >= h - BUTTON_PANEL) {
    throw std::invalid_argument("the band's two panels do not fit it");
  }
  const auto row = [&](int32_t y, Rgba colour) { c.Box(0, y, w, 1, colour); };
  // The entry's panel: white text on the house navy.
  row(0, pal::OUTLINE);
  row(1, pal::BLUE);
  for (int32_t y = 2; y < entryHeight - 3; ++y) row(y, pal::NAVY);
  row(entryHeight - 3, pal::NAVY_SHADE);
  row(entryHeight - 2, pal::NAVY_SHADE);
  row(entryHeight - 1, pal::OUTLINE);
  // The button's panel, paper under the screen's blue button.
  const int32_t panel = h - BUTTON_PANEL;
  row(panel, pal::OUTLINE);
  row(panel + 1, pal::WHITE);
  for (int32_t y = panel + 2; y < h - 3; ++y) row(y, pal::PAPER);
  row(h - 3, pal::PAPER_SHADE);
  row(h - 2, pal::PAPER_SHADE);
  row(h - 1, pal::OUTLINE);
}

void DrawNewsBanner(Canvas& c, int32_t look) {
  if (look < 0 || look >= NEWS_BANNER_LOOKS) throw std::invalid_argument("no such news banner");
  const int32_t w = c.Width(), h = c.Height();
  Canvas scene(w, h);
  Canvas shapes(w, h);
  const int32_t dot = std::max(1, h / 16);
  const int32_t wordY = (h - PIXEL_LETTER_H * dot) / 2;
  if (look == 0) {
    SkyBands(scene, 0, h * 3 / 4);
    scene.Box(0, h * 3 / 4, w, h - h * 3 / 4, pal::SEA);
    scene.Box(0, h * 3 / 4, w, 2, pal::SEA_SHADE);
    Cloud(shapes, w * 0.30, h * 0.08, w * 0.14, h * 0.26);
    Plane(shapes, w * 0.04, h * 0.58, w * 0.24, pal::RED, pal::METAL);
    PixelWord(shapes, "SALE!", w / 2, wordY, dot, pal::GOLD);
    Finish(shapes);
  } else if (look == 1) {
    for (int32_t y = 0; y < h; ++y) scene.Box(0, y, w, 1, y < h / 2 ? pal::NAVY : pal::NAVY_SHADE);
    for (int32_t i = 0; i < 6; ++i) {
      const double x = w * (0.06 + 0.07 * i);
      Star(shapes, x, h * (i % 2 == 0 ? 0.32 : 0.66), h * 0.12, pal::GOLD, pal::GOLD_SHADE);
    }
    PixelWord(shapes, "NEWS", w / 2, wordY, dot, pal::WHITE);
    Finish(shapes);
  } else {
    for (int32_t y = 0; y < h; ++y) scene.Box(0, y, w, 1, y % 10 == 9 ? pal::WOOD_SHADE : pal::WOOD);
    for (int32_t i = 0; i < 3; ++i) Coin(shapes, w * (0.12 + 0.10 * i), h * (0.62 - 0.12 * i), h * 0.20);
    PixelWord(shapes, "GOLD", w / 2, wordY, dot, pal::GOLD);
    Finish(shapes);
  }
  scene.Draw(shapes, 0, 0);
  c.Save();
  c.RoundRect(1, 1, w - 2, h - 2, h / 6.0);
  c.Clip();
  c.Draw(scene, 0, 0);
  c.Restore();
  Finish(c);
}

}  // namespace democontent::art

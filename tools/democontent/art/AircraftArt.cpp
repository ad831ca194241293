// The aircraft models' colour pictures. The game shows an aircraft from the
// side, nose to the right (a model's picture faces the way its table row's
// direction says, and the demo models face right); the model's bank shows
// the whole picture as the body and its lower half again, over the fitted
// parts, as the near wing, and draws the pilot's head under the canopy
// (the 8 x 8 square two rows below the picture's top, across its middle),
// so the canopy glass lets the head show through.
//
// The sixteen pictures of a model are the eight paints solid (colours 0 to
// 7: grey, black, orange, green, pink, blue, red, yellow) and the same
// paints under a camouflage of blotches (8 to 15). The silhouette follows
// the model number, so neighbouring models differ in shape as well.

#include <array>
#include <cmath>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

using Paint = pal::Paint;
// The paints in the order of the colour pictures.
constexpr const Paint (&PAINTS)[8] = pal::PAINTS;

Rgba Mix(Rgba a, Rgba b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

// The silhouettes.
enum class Frame { Fighter, Biplane, Heavy };

Frame FrameOf(int32_t model) {
  constexpr std::array<Frame, 3> ORDER{Frame::Fighter, Frame::Biplane, Frame::Heavy};
  const int32_t n = model < 100 ? 0 : model - 100;
  return ORDER[static_cast<size_t>(n % 3)];
}

// Blotches over the painted pieces drawn so far (a camouflage): a fixed
// scatter of ovals, kept to the pixels already painted in `face`.
void Camouflage(Canvas& c, Rgba face, Rgba blotch) {
  Canvas spots(c.Width(), c.Height());
  constexpr std::array<std::array<double, 4>, 9> OVALS{{{10, 10, 4, 2},
                                                       {20, 14, 5, 2},
                                                       {30, 18, 4, 2},
                                                       {42, 12, 5, 2},
                                                       {52, 16, 3, 2},
                                                       {16, 20, 4, 1.5},
                                                       {38, 21, 5, 1.5},
                                                       {26, 6, 4, 1.5},
                                                       {48, 7, 4, 1.5}}};
  for (const auto& o : OVALS) spots.Ellipse(o[0], o[1], o[2], o[3]);
  spots.Fill(blotch);
  std::vector<uint8_t> px = c.Rgba8();
  const std::vector<uint8_t> mask = spots.Rgba8();
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    const bool painted = px[i] == face.r && px[i + 1] == face.g && px[i + 2] == face.b && px[i + 3] == 255;
    if (painted && mask[i + 3] != 0) {
      px[i] = blotch.r;
      px[i + 1] = blotch.g;
      px[i + 2] = blotch.b;
    }
  }
  c.SetRgba8(px);
}

// The propeller at the nose (x): a grey blur of the turning blades round a
// spinner in the trim colour.
void Propeller(Canvas& c, double x, double cy, double reach, Rgba spinner) {
  c.Antialias(true);
  c.Ellipse(x + 1, cy, 1.2, reach);
  c.Fill(pal::WithAlpha(pal::METAL, 120));
  c.Antialias(false);
  c.Ellipse(x - 1, cy, 2, 2);
  c.Fill(spinner);
}

// A wheel on a short leg, fixed under the body.
void Wheel(Canvas& c, double x, double top, double bottom) {
  c.Box(static_cast<int32_t>(x), static_cast<int32_t>(top), 1, static_cast<int32_t>(bottom - top - 2),
        pal::METAL_SHADE);
  c.Ellipse(x + 0.5, bottom - 2.5, 2.5, 2.5);
  c.Fill(pal::OUTLINE);
  c.Ellipse(x + 0.5, bottom - 2.5, 1, 1);
  c.Fill(pal::GREY);
}

// The wheels of a silhouette, main gear first.
std::array<AircraftWheel, 2> WheelsOf(Frame f) {
  switch (f) {
    case Frame::Fighter: return {{{36, 23, 30}, {8, 17, 22}}};
    case Frame::Biplane: return {{{44, 22, 30}, {7, 16, 21}}};
    case Frame::Heavy: break;
  }
  return {{{36, 25, 30}, {10, 19, 24}}};
}

void Wheels(Canvas& c, Frame f) {
  for (const AircraftWheel& w : WheelsOf(f)) Wheel(c, w.x, w.top, w.bottom);
}

// The canopy: glass the head behind it shows through, in a metal frame.
void Canopy(Canvas& c, double x, double y, double w, double h) {
  c.Antialias(true);
  c.MoveTo(x, y + h);
  c.CurveTo(x + w * 0.15, y - h * 0.1, x + w * 0.7, y - h * 0.2, x + w, y + h);
  c.Close();
  c.Fill(pal::WithAlpha(pal::SKY_LOW, 110));
  c.MoveTo(x, y + h);
  c.CurveTo(x + w * 0.15, y - h * 0.1, x + w * 0.7, y - h * 0.2, x + w, y + h);
  c.Stroke(pal::METAL_SHADE, 1);
  c.Antialias(false);
  // A glint on the glass towards the light.
  c.Box(static_cast<int32_t>(x + w * 0.62), static_cast<int32_t>(y + 1), 2, 1, pal::WHITE);
}

// A one-engine monoplane with a low wing and a tall fin.
void Fighter(Canvas& c, const Paint& p, Rgba trim, bool camouflage, Rgba blotch) {
  Piece(c, trim, Mix(trim, pal::OUTLINE, 0.35), [](Canvas& l) {
    l.Polygon({{3, 3}, {8, 3}, {15, 12}, {4, 13}});  // fin
  });
  Piece(c, p.face, p.shade, [](Canvas& l) {
    l.MoveTo(4, 12);
    l.LineTo(24, 10);
    l.LineTo(46, 10);
    l.CurveTo(54, 10, 58, 12, 59, 15);
    l.CurveTo(58, 19, 54, 21, 46, 21);
    l.LineTo(24, 21);
    l.LineTo(6, 16);
    l.Close();
  });
  Piece(c, p.face, p.shade, [](Canvas& l) {
    l.Polygon({{2, 14}, {14, 14}, {16, 17}, {3, 17}});  // tailplane
  });
  if (camouflage) Camouflage(c, p.face, blotch);
  // A band of the trim behind the engine and a stripe along the body.
  c.Box(48, 11, 2, 10, trim);
  c.Box(14, 16, 30, 1, trim);
  // The near wing, low on the body: the lower half.
  Piece(c, p.face, p.shade, [](Canvas& l) {
    l.MoveTo(22, 20);
    l.LineTo(42, 19);
    l.CurveTo(46, 19, 47, 21, 45, 22);
    l.LineTo(22, 23);
    l.Close();
  });
  if (camouflage) Camouflage(c, p.face, blotch);
  c.Box(24, 22, 18, 1, p.shade);
  Wheels(c, Frame::Fighter);
  Canopy(c, 26, 3, 14, 7);
  Propeller(c, 60, 15, 11, trim);
}

// Two wings one above the other, held by struts, and an open cockpit.
void Biplane(Canvas& c, const Paint& p, Rgba trim, bool camouflage, Rgba blotch) {
  Piece(c, trim, Mix(trim, pal::OUTLINE, 0.35), [](Canvas& l) {
    l.Polygon({{3, 5}, {7, 4}, {13, 13}, {4, 14}});  // fin
  });
  Piece(c, p.face, p.shade, [](Canvas& l) {
    l.MoveTo(4, 13);
    l.LineTo(22, 11);
    l.LineTo(48, 11);
    l.CurveTo(55, 11, 58, 13, 58, 16);
    l.CurveTo(58, 19, 55, 21, 48, 21);
    l.LineTo(22, 20);
    l.LineTo(6, 16);
    l.Close();
  });
  // The upper wing ahead of the cockpit, in the body's top half, so the
  // head behind it stays in sight.
  Piece(c, p.face, p.shade, [](Canvas& l) {
    l.MoveTo(38, 4);
    l.LineTo(54, 3);
    l.CurveTo(58, 3, 58, 6, 54, 6);
    l.LineTo(38, 7);
    l.Close();
  });
  if (camouflage) Camouflage(c, p.face, blotch);
  // Struts from the upper wing down to the body and the lower wing.
  for (const int32_t x : {41, 52}) c.Box(x, 7, 1, 13, pal::WOOD_SHADE);
  c.Box(12, 15, 34, 1, trim);
  // The lower wing: the lower half.
  Piece(c, p.face, p.shade, [](Canvas& l) {
    l.MoveTo(34, 20);
    l.LineTo(52, 19);
    l.CurveTo(56, 19, 56, 22, 52, 22);
    l.LineTo(34, 23);
    l.Close();
  });
  if (camouflage) Camouflage(c, p.face, blotch);
  Wheels(c, Frame::Biplane);
  // The open cockpit: a low screen in front of the head's place.
  c.Antialias(true);
  c.Polygon({{36, 8}, {37, 8}, {38, 11}, {35, 11}});
  c.Fill(pal::WithAlpha(pal::SKY_LOW, 150));
  c.Antialias(false);
  Propeller(c, 59, 16, 10, trim);
}

// A big two-engine aircraft: a deep body with a glazed nose, an engine on
// the near wing.
void Heavy(Canvas& c, const Paint& p, Rgba trim, bool camouflage, Rgba blotch) {
  Piece(c, trim, Mix(trim, pal::OUTLINE, 0.35), [](Canvas& l) {
    l.Polygon({{1, 2}, {7, 2}, {13, 11}, {2, 12}});  // fin
  });
  Piece(c, p.face, p.shade, [](Canvas& l) {
    l.MoveTo(2, 11);
    l.LineTo(20, 8);
    l.LineTo(48, 8);
    l.CurveTo(56, 8, 60, 12, 60, 16);
    l.CurveTo(60, 20, 56, 23, 48, 23);
    l.LineTo(20, 23);
    l.LineTo(4, 16);
    l.Close();
  });
  if (camouflage) Camouflage(c, p.face, blotch);
  c.Box(8, 17, 40, 1, trim);
  // The glazed nose and a row of windows.
  c.Antialias(true);
  c.Ellipse(56, 15, 3, 4);
  c.Fill(pal::WithAlpha(pal::SKY_LOW, 170));
  c.Antialias(false);
  for (int32_t x = 12; x <= 24; x += 4) c.Box(x, 12, 2, 2, pal::SKY_LOW);
  // The near wing with its engine: the lower half.
  Piece(c, p.face, p.shade, [](Canvas& l) {
    l.MoveTo(18, 21);
    l.LineTo(44, 20);
    l.CurveTo(48, 20, 48, 23, 44, 23);
    l.LineTo(18, 24);
    l.Close();
  });
  Piece(c, trim, Mix(trim, pal::OUTLINE, 0.35), [](Canvas& l) {
    l.RoundRect(32, 18, 12, 7, 3);  // engine
  });
  if (camouflage) Camouflage(c, p.face, blotch);
  Wheels(c, Frame::Heavy);
  Canopy(c, 25, 3, 15, 6);
  Propeller(c, 45, 21, 6, trim);
}

}  // namespace

std::array<AircraftWheel, 2> AircraftWheels(int32_t model) { return WheelsOf(FrameOf(model)); }

void DrawAircraftTyre(Canvas& c) {
  // The wheel stands as the model's picture draws it, its leg in column
  // TYRE_WIDTH / 2, so a line over the picture's wheel shows the same.
  for (int32_t band = 0; band * TYRE_ROWS < c.Height(); ++band) {
    Wheel(c, TYRE_WIDTH / 2, band * TYRE_ROWS + 1, (band + 1) * TYRE_ROWS);
  }
  Finish(c);
}

void DrawAircraftModel(Canvas& c, int32_t model, int32_t colour) {
  const int32_t k = ((colour % 16) + 16) % 16;
  const Paint& p = PAINTS[static_cast<size_t>(k % 8)];
  const bool camouflage = k >= 8;
  // The trim: the house navy, gold on the dark paints so it shows.
  const Rgba trim = k % 8 == 1 || k % 8 == 5 ? pal::GOLD : pal::NAVY;
  const Rgba blotch = Mix(p.face, pal::GRASS_SHADE, 0.55);
  switch (FrameOf(model)) {
    case Frame::Fighter: Fighter(c, p, trim, camouflage, blotch); break;
    case Frame::Biplane: Biplane(c, p, trim, camouflage, blotch); break;
    case Frame::Heavy: Heavy(c, p, trim, camouflage, blotch); break;
  }
  Finish(c);
}

}  // namespace democontent::art

/*
 * Builds the panel shapes from a one-point outline, a solid fill and a line, repeating them with
 * the corner moved in and the size reduced to match. Coordinates stay whole numbers until the
 * Graphics call, so neighbouring rings meet without gaps or overlap. The primitives set their own
 * colour before drawing, which lets a shape chain them freely without saving any state. The
 * gradient works apart from these and paints its own bands.
 */
#include "game/core/BoxShapes.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"

namespace game {

namespace {

using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

}  // namespace

void BoxShapes::DrawLine(Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color) {
  g.SetColor(color);
  g.DrawLine(F(x1), F(y1), F(x2), F(y2), 1.0f);
}

void BoxShapes::DrawDotLine(Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color) {
  g.SetColor(color);
  // The loop tests where a dash starts: from x1 = 0 to x2 = 7 dashes start at 0, 3 and 6, and the
  // last ends at 7. Nothing is drawn when x2 is not above x1.
  for (int32_t a = x1; a < x2; a += 3) g.DrawLine(F(a), F(y1), F(a + 1), F(y2), 1.0f);
}

void BoxShapes::DrawRect(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
  g.SetColor(color);
  g.DrawRect(F(x), F(y), F(width), F(height));
}

void BoxShapes::DrawRect2(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                          int32_t color2) {
  DrawRect(g, x, y, width, height, color1);
  // Moving in by one on both sides takes two off the size: at x = 0 and width 10 the outer ring
  // stands on columns 0 and 10, this one on 1 and 9.
  DrawRect(g, x + 1, y + 1, width - 2, height - 2, color2);
}

void BoxShapes::DrawRect3(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                          int32_t color2, int32_t color3) {
  DrawRect2(g, x, y, width, height, color1, color2);
  DrawRect(g, x + 2, y + 2, width - 4, height - 4, color3);
}

void BoxShapes::FillRect(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
  g.SetColor(color);
  g.FillRect(F(x), F(y), F(width), F(height));
}

void BoxShapes::FillRect2(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                          int32_t color2) {
  DrawRect(g, x, y, width - 1, height - 1, color1);
  FillRect(g, x + 1, y + 1, width - 2, height - 2, color2);
}

void BoxShapes::FillRect3(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                          int32_t color2, int32_t color3) {
  DrawRect(g, x, y, width - 1, height - 1, color1);
  DrawRect(g, x + 1, y + 1, width - 3, height - 3, color2);
  FillRect(g, x + 2, y + 2, width - 4, height - 4, color3);
}

void BoxShapes::FillRect4(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                          int32_t color2, int32_t color3, int32_t color4) {
  // At x = 0 and width 10 the rings stand on columns 0 and 9, 1 and 8, 2 and 7, and the fill takes
  // 3 to 6.
  DrawRect(g, x, y, width - 1, height - 1, color1);
  DrawRect(g, x + 1, y + 1, width - 3, height - 3, color2);
  DrawRect(g, x + 2, y + 2, width - 5, height - 5, color3);
  FillRect(g, x + 3, y + 3, width - 6, height - 6, color4);
}

void BoxShapes::FillRectShadow(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                               int32_t color2, int32_t color3) {
  DrawRect(g, x, y, width - 1, height - 1, color1);
  // At x = 0 and width 10 the frame takes columns 0 and 9, the shadow column 8, and the fill below
  // 1 to 7, so it leaves the shadow uncovered.
  DrawLine(g, x + 1, y + height - 2, x + width - 2, y + height - 2, color2);
  DrawLine(g, x + width - 2, y + 1, x + width - 2, y + height - 2, color2);
  FillRect(g, x + 1, y + 1, width - 3, height - 3, color3);
}

void BoxShapes::DrawObi(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                        int32_t color2) {
  FillRect(g, x, y, width, 1, color1);
  FillRect(g, x, y + 1, width, height - 2, color2);
  FillRect(g, x, y + height - 1, width, 1, color1);
}

void BoxShapes::DrawGradation(Graphics& g, int32_t dx, int32_t dy, int32_t /*sx*/, int32_t sy, int32_t w, int32_t h,
                              int32_t sr, int32_t sg, int32_t sb, int32_t dr, int32_t dg, int32_t db) {
  if (w < 1 || h < 1) return;
  // The whole-number division plus one keeps n at 1 or more, so the steps never divide by zero. A
  // height of 40 gives n = 11 but ten bands, so from phase 0 the last band lies 9/11 of the way to
  // the end colour.
  const double n = static_cast<double>(h / 4 + 1);
  const double step[3] = {(dr - sr) / n, (dg - sg) / n, (db - sb) / n};
  const int32_t phase = sy / 4;
  double c[3] = {sr + step[0] * phase, sg + step[1] * phase, sb + step[2] * phase};
  int32_t band = sy % 4 > 0 ? sy % 4 : 4;
  // y moves on by the old band before band becomes 4, so a short first band is followed without a
  // gap.
  for (int32_t y = dy; y < dy + h; y += band, band = 4) {
    for (double& v : c) v = std::clamp(v, 0.0, 255.0);
    g.SetColor(static_cast<int32_t>(c[0]), static_cast<int32_t>(c[1]), static_cast<int32_t>(c[2]));
    // The last band is cut to what remains: a height of 10 gives bands of 4, 4 and 2.
    g.FillRect(F(dx), F(y), F(w), F(std::min(band, dy + h - y)));
    for (int32_t i = 0; i < 3; ++i) c[i] += step[i];
  }
}

}  // namespace game

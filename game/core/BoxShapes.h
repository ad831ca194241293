#pragma once
// Lines, framed boxes, bands and the stepped vertical gradient the screens
// draw their panels with, as static members a screen class takes over as
// its own (the sub-screens' SubForm::FillRect2 …). Each sets the colour itself (packed ARGB, as
// `Graphics::GetColorOfRGB` makes it) and leaves it set to the last one it
// used; rectangles are x, y, width, height in the current origin.
//
// `Graphics::DrawRect(x, y, w, h)` outlines w + 1 by h + 1 points while
// `FillRect` fills exactly w by h: the framed fills outline with width - 1
// and height - 1, so that the whole box covers exactly x .. x + width - 1
// and y .. y + height - 1, each ring inset by one point.

#include <cstdint>

namespace orvel {
class Graphics;
}

namespace game {

struct BoxShapes {
  static void DrawLine(orvel::Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color);
  // Dashes two points long with a one-point gap, one every 3 points from x1
  // while below x2 (meant for horizontal lines).
  static void DrawDotLine(orvel::Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color);
  // An outline width + 1 by height + 1.
  static void DrawRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color);
  // Outline color1, then color2 at (x + 1, y + 1, width - 2, height - 2).
  static void DrawRect2(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                        int32_t color2);
  // As DrawRect2, then color3 at (x + 2, y + 2, width - 4, height - 4).
  static void DrawRect3(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                        int32_t color2, int32_t color3);
  static void FillRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color);
  // A color1 frame around a color2 fill.
  static void FillRect2(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                        int32_t color2);
  // Frames color1 and color2 around a color3 fill.
  static void FillRect3(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                        int32_t color2, int32_t color3);
  // Frames color1, color2 and color3 (the third one point narrower on its
  // right and bottom) around a color4 fill.
  static void FillRect4(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                        int32_t color2, int32_t color3, int32_t color4);
  // A color1 frame around a color3 fill whose innermost right column and
  // bottom row are a color2 shadow.
  static void FillRectShadow(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                             int32_t color2, int32_t color3);
  // A band: 1-point lines of color1 at its top and bottom, color2 between.
  static void DrawObi(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                      int32_t color2);
  // A vertical gradient at (dx, dy), w by h, in bands of 4 points from the
  // start colour towards the end colour over h / 4 + 1 steps (nothing when w
  // or h is below 1). The phase sy starts the colours sy / 4 steps in, with a
  // first band of sy mod 4 points when that is not 0; each channel is clamped
  // to 0..255 before a band and the step is added to the clamped value. sx is
  // not used.
  static void DrawGradation(orvel::Graphics& g, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t w, int32_t h,
                            int32_t sr, int32_t sg, int32_t sb, int32_t dr, int32_t dg, int32_t db);
};

}  // namespace game

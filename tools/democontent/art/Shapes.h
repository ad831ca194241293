#pragma once
// Shapes more than one pack draws, in the style of the palette: each fills
// with its light tone, shades its lower right and leaves the outline to the
// caller's Finish (so touching shapes share one outline).

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "tools/democontent/Picture.h"

namespace democontent::art {

class Canvas;

// The outline round everything drawn so far.
void Finish(Canvas& c);

// A data-transfer row's icon in a cell one row (18) high, from its corner:
// a phone with an arrow out on even frames (send), in on odd ones
// (receive). The title's and the framework's transfer rows both show it.
void TransferIcon(Canvas& c, int32_t frame);

// A picture the screen draws at half its size, so that a point of the
// screen still shows one pixel of the drawing: `draw` paints it into a
// canvas of half c's size, and each of its pixels covers two by two of c
// (replacing what c held). c's sides are even.
void HalfScaled(Canvas& c, const std::function<void(Canvas&)>& draw);
// A piece of one material: `path` traced on a layer of its own, filled in
// `face`, shaded on its lower right in `shade`, then laid over the picture.
void Piece(Canvas& c, Rgba face, Rgba shade, const std::function<void(Canvas&)>& path);

// An attribute's colours by its id: plain, fire, thunder, water, earth,
// wind, armour piercing, beam, plant, spirit, armour and fortress; grey
// past them.
struct AttributeLook {
  Rgba face;
  Rgba shade;
};
AttributeLook AttributeColours(int32_t attribute);

// A cloud of three puffs in the box (x, y, w, h).
void Cloud(Canvas& c, double x, double y, double w, double h);
// A small propeller aircraft seen from the side, nose to the right, its
// body `length` long with the nose at (x + length, y); `paint` and `trim`
// its two tones.
void Plane(Canvas& c, double x, double y, double length, Rgba paint, Rgba trim);
// A five-pointed star centred on (cx, cy).
void Star(Canvas& c, double cx, double cy, double r, Rgba face, Rgba shade);
// A twinkle: a four-pointed star centred on (cx, cy), its points r out
// and its waist thin, in `face` with a white heart.
void Sparkle(Canvas& c, double cx, double cy, double r, Rgba face);
// An explosion centred in a cell, `size` its reach (1 the cell's): a
// white flash, a ball of fire that swells with sparks flying off, breaks
// into smoke, and the smoke rising and thinning away; eight frames.
void Explosion(Canvas& c, int32_t frame, double size);
// A coin centred on (cx, cy).
void Coin(Canvas& c, double cx, double cy, double r);
// A pointing hand, the finger towards +x when `right`, else -x; its
// fingertip at (tipX, cy).
void Finger(Canvas& c, double tipX, double cy, bool right);
// Digit 0-9, a sign ('+', '-', '/', ':', '%', 'x', '!', '?') or a letter of
// N, E, W, M, I, S, L, V, X, P as thick strokes in the box (x, y, w, h), in
// `face`.
void Glyph(Canvas& c, char ch, double x, double y, double w, double h, double thickness, Rgba face);
// A pixel word or figure: each row a string, every character but '.' a
// square dot of `dot` pixels in `face`, the first row's first dot at (x, y).
// For lettering too small for drawn strokes, which blur there.
void DotText(Canvas& c, std::span<const char* const> rows, int32_t x, int32_t y, int32_t dot, Rgba face);
// Pixel capitals PIXEL_LETTER_W by PIXEL_LETTER_H dots, for the words the
// screens show in capitals: A, B, C, D, E, G, L, N, O, R, S, T, W and '!'
// (any other character shows as W). A word from (x, y), a column of dots
// between letters, through DotText.
constexpr int32_t PIXEL_LETTER_W = 5;
constexpr int32_t PIXEL_LETTER_H = 7;
void PixelWord(Canvas& c, const std::string& word, int32_t x, int32_t y, int32_t dot, Rgba face);
// The rows of digit 0-9 as dots, three by five, for DotText.
std::span<const char* const> DotDigit(int32_t digit);

}  // namespace democontent::art

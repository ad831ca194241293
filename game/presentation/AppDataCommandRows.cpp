// Selectable text rows with the pointing finger, the scroll bars of lists
// and the gradient fills and boxes that panels and information bars use.

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graph;
using orvel::Graphics;

// Also serves as the mark of a disabled row: ActiveText compares the context's colour with this
// value, so a caller that greys out a row has to use the same RGB for the grey to survive
// selection.
const int32_t AppDataDrawing::COLOR_FONT_GRAY = static_cast<int32_t>(0xFF808080u);

namespace {

// Drops the alpha byte, so a half-transparent grey such as 0x80808080 compares equal to the opaque
// 0xFF808080.
constexpr int32_t kRgbMask = 0xFFFFFF;

// The colour an active row draws its text in: a disabled (grey) text keeps
// its colour.
int32_t ActiveText(int32_t current, int32_t selectTextColor) {
  // The text keeps its full current value, alpha included, when it is grey; otherwise the select
  // colour replaces it whole.
  return (current & kRgbMask) == (AppData::COLOR_FONT_GRAY & kRgbMask) ? current : selectTextColor;
}

// Frame f of bank seb of set at (x, y), the frame taken modulo the bank's
// frame count.
void Frame(Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t f, int32_t x, int32_t y) {
  presentation::BankAt(set, seb);
  set.DrawSeb(g, static_cast<float>(x), static_cast<float>(y), seb, f);
}

// A variable-width row: measured with the context's font, placed by anchor.
std::array<int32_t, 4> VariableRow(AppData& app, Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                   bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                   int32_t frame, int32_t background, int32_t selectTextColor) {
  // The font is dereferenced at once, so one has to be set in the context before a row is drawn.
  // The box and the returned rectangle both follow from its measurements.
  orvel::Font& font = *g.GetFont();
  const int32_t width = font.StringWidth(str);
  const int32_t height = font.GetHeight();
  // Resolves the anchor once into the top-left corner. Background, text and returned rectangle
  // share this corner, which is why the string is drawn below with a plain left-top anchor:
  // passing the caller's anchor again would shift it twice.
  const auto [px, py] = Graphics::GetAnchorPosition(x, y, width, height, anchor);
  // A null form is not the top form, so such a row shows neither background nor finger, whatever
  // active and cursor say.
  const bool top = AppData::IsTopForm(form);
  // Read before the background fill changes the context's colour, since the caller hands over the
  // text colour through the context.
  int32_t c = g.GetColor();
  if (active && top) {
    g.SetColor(background);
    // The box is wider than the text by the margin on both sides and one pixel taller above and
    // below. A text of 40 by 12 with margin 3 gets a box of 46 by 14.
    g.FillRect(static_cast<float>(px - margin), static_cast<float>(py - 1), static_cast<float>(width + 2 * margin),
               static_cast<float>(height + 2));
    c = ActiveText(c, selectTextColor);
  }
  // Needed after the fill, or the text would take the background colour. The context is left in
  // this colour, so a caller drawing several rows sets its own colour again after an active one.
  g.SetColor(c);
  g.DrawString(str, static_cast<float>(px), static_cast<float>(py), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  if (cursor && top) {
    // The finger stands 7 pixels right of the padded box, not of the text, so a larger margin
    // moves it outwards.
    Frame(g, presentation::SetAt(app.resCom_), AppData::RESCOM_FINGER_L, frame, px + width + margin + 7, py + 6);
  }
  // The same box the background fills, returned for inactive rows as well, so the result does not
  // depend on the selection state.
  return {px - margin, py - 1, width + 2 * margin, height + 2};
}

// The text offsets of a fixed-width row of that height.
std::array<int32_t, 2> FixedOffsets(int32_t w, int32_t height, int32_t anchor) {
  // The offset moves the anchor point, not the text's corner: with w 80 a centred text is anchored
  // at x + 40 and a right-aligned one at x + 80. The centre flag is tested first and wins if both
  // are set.
  const int32_t dx = (anchor & Graphics::ANCHOR_CENTER) != 0  ? w / 2
                     : (anchor & Graphics::ANCHOR_RIGHT) != 0 ? w
                                                              : 0;
  const int32_t dy = (anchor & Graphics::ANCHOR_MIDDLE) != 0  ? height / 2
                     : (anchor & Graphics::ANCHOR_BOTTOM) != 0 ? height
                                                               : 0;
  return {dx, dy};
}

// Starts a fixed-width row: the background when active, then the text colour.
void FixedBackground(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t height, bool active, int32_t background,
                     int32_t text) {
  // Unlike in VariableRow, the form plays no part here: an active row keeps its background when
  // another form lies on top, and just the finger disappears.
  int32_t c = g.GetColor();
  if (active) {
    g.SetColor(background);
    g.FillRect(static_cast<float>(x), static_cast<float>(y - 1), static_cast<float>(w),
               static_cast<float>(height + 2));
    c = ActiveText(c, text);
  }
  g.SetColor(c);
}

// Expects at least three entries, red, green and blue, each from 0 to 255.
void SetRgb(Graphics& g, const IntArray& c) { g.SetColor(c[0], c[1], c[2]); }

// FillRect uses this to draw nothing at all when either end colour is null or too short to index.
bool IsColour(const IntArray& c) { return !c.IsNull() && c.Length() >= 3; }

}  // namespace

// Compares by address, so an equal-looking second form does not count. The null test comes first
// because an empty form stack could otherwise match a null argument.
bool AppDataDrawing::IsTopForm(const orvel::FormBase* formBase) {
  return formBase != nullptr && FormManager::GetInstance().GetTopForm().get() == formBase;
}

// Shares its whole layout with the DrawSelect of the same parameters; just the background colour
// differs. The result is left, top, width and height.
std::array<int32_t, 4> AppDataDrawing::DrawCommand(Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                            bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                            int32_t frame, int32_t selectTextColor) {
  return VariableRow(App(), g, str, x, y, anchor, active, margin, cursor, form, frame, COLOR_COMMAND_BG,
                     selectTextColor);
}

std::array<int32_t, 4> AppDataDrawing::DrawSelect(Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                           bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                           int32_t frame, int32_t selectTextColor) {
  return VariableRow(App(), g, str, x, y, anchor, active, margin, cursor, form, frame, COLOR_SELECT_BG,
                     selectTextColor);
}

// The overload with a width before the anchor: the row spans w whatever the text measures, so rows
// of a list line up. A text longer than w is not shortened here.
std::array<int32_t, 4> AppDataDrawing::DrawCommand(Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                            int32_t anchor, bool active, bool cursor, const orvel::FormBase* form,
                                            int32_t frame) {
  const int32_t height = g.GetFont()->GetHeight();
  FixedBackground(g, x, y, w, height, active, COLOR_COMMAND_BG, COLOR_COMMAND_TEXT);
  const auto [dx, dy] = FixedOffsets(w, height, anchor);
  // The caller's anchor is passed on because the offsets have moved the point to the matching edge
  // or centre of the row.
  g.DrawString(str, static_cast<float>(x + dx), static_cast<float>(y + dy), anchor);
  if (cursor && IsTopForm(form)) {
    // A row ending right of the screen's centre points from its right end.
    orvel::ResourceManager& com = presentation::SetAt(resCom_);
    // The finger changes sides to stay near the row: with x 10 and w 100 the right-hand place
    // would be 117, so it goes to x - 7 = 3; with x 20 it would be 127 and stays on the right.
    if (x + w + 7 > 119) {
      Frame(g, com, RESCOM_FINGER_L, frame, x + w + 7, y + 6);
    } else {
      Frame(g, com, RESCOM_FINGER_R, frame, x - 7, y + 6);
    }
  }
  return {x, y + dy - 1, w, height + 2};
}

std::array<int32_t, 4> AppDataDrawing::DrawSelect(Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                           int32_t anchor, bool active, bool cursor, const orvel::FormBase* form,
                                           int32_t frame) {
  const int32_t height = g.GetFont()->GetHeight();
  FixedBackground(g, x, y, w, height, active, COLOR_SELECT_BG, COLOR_SELECT_TEXT);
  // Just the vertical offset is used. DrawText receives the row's left edge and its width and
  // aligns the text inside them by the anchor, so adding dx as well would shift the text a second
  // time.
  const int32_t dy = FixedOffsets(w, height, anchor)[1];
  g.DrawText(str, static_cast<float>(x), static_cast<float>(y + dy), static_cast<float>(w), anchor);
  if (cursor && IsTopForm(form)) {
    Frame(g, presentation::SetAt(resCom_), RESCOM_FINGER_L, frame, x + w + 7, y + 6);
  }
  return {x, y + dy - 1, w, height + 2};
}

void AppDataDrawing::DrawVerticalScrollSeb(Graphics& g, int32_t x, int32_t y, int32_t h, int32_t value, int32_t maximum,
                                    int32_t largeChange, int32_t seb, int32_t type) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  // A bank holds six frames per type: top, middle and bottom of the track, then the same three for
  // the thumb. Type 1 therefore uses frames 6 to 11.
  const int32_t base = type * 6;
  const int32_t bx = x + 1;
  Frame(g, com, seb, base, bx, y);
  Frame(g, com, seb, base + 2, bx, y + h);
  DrawSebRepeat(g, com, bx, y, seb, base + 1, -1, h);
  // At least 1, so the divisions below cannot fail on an empty list, and at least largeChange, so
  // a list that fits on one page gets a thumb as long as the track.
  const int32_t d = std::max({maximum, largeChange - 1, 0}) + 1;
  int32_t thumbLen = h * largeChange / d;
  // With h 100, maximum 19 and largeChange 5, d is 20 and the thumb is 25 long; value 10 puts its
  // top at y + 50.
  const int32_t thumbTop = y + value * h / d;
  // Near the end the thumb is cut at the track's edge rather than moved back: in the same example
  // value 19 starts at y + 95 and leaves 5 pixels.
  if (thumbTop + thumbLen > y + h) thumbLen = y + h - thumbTop;
  // A thumb cut to nothing, as when value lies beyond the range, is skipped while the track stays
  // visible.
  if (thumbLen < 1) return;
  Frame(g, com, seb, base + 3, bx, thumbTop);
  Frame(g, com, seb, base + 5, bx, thumbTop + thumbLen);
  DrawSebRepeat(g, com, bx, thumbTop, seb, base + 4, -1, thumbLen);
}

void AppDataDrawing::DrawHorizontallScroll(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                                    int32_t maximum, int32_t largeChange) {
  const auto fill = [&g](int32_t fx, int32_t fy, int32_t fw, int32_t fh) {
    g.FillRect(static_cast<float>(fx), static_cast<float>(fy), static_cast<float>(fw), static_cast<float>(fh));
  };
  g.SetColor(196, 27, 123);
  // The track is one line of w - 2 pixels with a full-height stop on its first and last pixel; for
  // w 100 the right stop is at x + 97.
  fill(x, y + 1, w - 2, 1);
  fill(x, y, 1, h);
  fill(x + w - 3, y, 1, h);
  // The same thumb arithmetic as in DrawVerticalScrollSeb, with the width in place of the height.
  const int32_t d = std::max({maximum, largeChange - 1, 0}) + 1;
  int32_t thumbLen = w * largeChange / d;
  const int32_t thumbLeft = x + value * w / d;
  if (thumbLeft + thumbLen > x + w) thumbLen = x + w - thumbLeft;
  if (thumbLen < 1) return;
  g.SetColor(242, 30, 129);
  fill(thumbLeft, y, thumbLen, h);
  g.SetColor(196, 27, 123);
  // The four corner pixels go over the thumb in the track's colour to make it look rounded, so
  // they have to follow its fill.
  fill(thumbLeft, y, 1, 1);
  fill(thumbLeft, y + h - 1, 1, 1);
  fill(thumbLeft + thumbLen - 1, y, 1, 1);
  fill(thumbLeft + thumbLen - 1, y + h - 1, 1, 1);
}

void AppDataDrawing::FillGradientRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t red1,
                               int32_t green1, int32_t blue1, int32_t red2, int32_t green2, int32_t blue2,
                               int32_t easing) {
  // One fill of a pixel's height per line. A height of zero or less skips the loop, so Easing is
  // not called with an empty length.
  for (int32_t i = 0; i < h; ++i) {
    g.SetColor(Graph::Easing(red1, red2, h, i, easing), Graph::Easing(green1, green2, h, i, easing),
               Graph::Easing(blue1, blue2, h, i, easing));
    g.FillRect(static_cast<float>(x), static_cast<float>(y + i), static_cast<float>(w), 1.0f);
  }
}

namespace {

// One fill a line, each ARGB channel eased as a fraction by ease.
template <class Ease>
void FillArgbLines(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t color1, int32_t color2,
                   int32_t easing, Ease ease) {
  // Split into float channels so that alpha is eased along with red, green and blue, which the
  // overload with separate colour components cannot do.
  const engine::Color c1 = Graphics::ArgbToColor(color1);
  const engine::Color c2 = Graphics::ArgbToColor(color2);
  const float length = static_cast<float>(h);
  const float edging = static_cast<float>(easing);
  for (int32_t i = 0; i < h; ++i) {
    const float f = static_cast<float>(i);
    const engine::Color c(ease(c1.r, c2.r, length, f, edging), ease(c1.g, c2.g, length, f, edging),
                          ease(c1.b, c2.b, length, f, edging), ease(c1.a, c2.a, length, f, edging));
    // The eased colour is packed back into one ARGB value because the context takes its colour in
    // that form, alpha included.
    g.SetColor(Graphics::ColorToArgb(c));
    g.FillRect(static_cast<float>(x), static_cast<float>(y + i), static_cast<float>(w), 1.0f);
  }
}

}  // namespace

void AppDataDrawing::FillGradientRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t color1,
                               int32_t color2, int32_t easing) {
  // FillGradientRect and FillGradientRect2 share the line loop and differ just in the easing
  // function handed to it.
  FillArgbLines(g, x, y, w, h, color1, color2, easing,
                [](float a, float b, float l, float f, float e) { return Graph::Easing(a, b, l, f, e); });
}

void AppDataDrawing::FillGradientRect2(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t color1,
                                int32_t color2, int32_t easing) {
  FillArgbLines(g, x, y, w, h, color1, color2, easing,
                [](float a, float b, float l, float f, float e) { return Util::Easing2(a, b, l, f, e); });
}

void AppDataDrawing::FillRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, const IntArray& startColor,
                       const IntArray& endColor, int32_t step) {
  if (w <= 0 || h <= 0 || !IsColour(startColor) || !IsColour(endColor)) return;
  // A step below 2, zero and negative values included, means bands of one pixel; without this the
  // loop below would not advance.
  const int32_t s = step < 2 ? 1 : step;
  // A rectangle lower than one band has no band colour to continue: its
  // strip takes the start colour.
  std::array<int32_t, 3> band{startColor[0], startColor[1], startColor[2]};
  // Paints whole bands only. For h 10 and step 3 they start at 0, 3 and 6, and the one line left
  // over is filled after the loop.
  for (int32_t b = 0; b + s <= h; b += s) {
    // The position is a whole percentage, widened to 64 bits before the multiplication. In that
    // example p is 0, 30 and 60, so a channel from 0 to 200 takes 0, 60 and 120. As b stays below
    // h, p stays below 100 and the last band stops short of the end colour.
    const int32_t p = static_cast<int32_t>(int64_t{b} * 100 / h);
    for (int32_t k = 0; k < 3; ++k) band[k] = startColor[k] + (endColor[k] - startColor[k]) * p / 100;
    g.SetColor(band[0], band[1], band[2]);
    g.FillRect(static_cast<float>(x), static_cast<float>(y + b), static_cast<float>(w), static_cast<float>(s));
  }
  const int32_t rest = h % s;
  // The strip goes on in the last band's colour, which is why band lives outside the loop.
  if (rest != 0) {
    g.SetColor(band[0], band[1], band[2]);
    g.FillRect(static_cast<float>(x), static_cast<float>(y + h - rest), static_cast<float>(w),
               static_cast<float>(rest));
  }
}

void AppDataDrawing::DrawGradationBox(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colorType,
                               const IntArray& topColor, const IntArray& bottomColor) {
  // The gradient leaves two pixels free on every side for the two outlines. Boxes of 4 pixels or
  // less give a size of 0, which FillRect ignores.
  FillRect(g, x + 2, y + 2, std::max(w - 4, 0), std::max(h - 4, 0), topColor, bottomColor, 2);
  // colorType indexes the border table here and both gradient tables in DrawInfoBar, so it has to
  // be valid in all three.
  g.SetColor(DEF_INFO_BAR_BORDER_COLORS[colorType]);
  g.DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(std::max(w - 1, 0)),
             static_cast<float>(std::max(h - 1, 0)));
  g.SetColor(223, 245, 255);
  g.DrawRect2(static_cast<float>(x + 1), static_cast<float>(y + 1), static_cast<float>(w - 2),
              static_cast<float>(h - 2));
}

void AppDataDrawing::DrawGradationBox2(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t borderColor,
                                const IntTable& colors) {
  // Entry 0 of colors is the top colour and entry 1 the bottom one. FillRect does its own size
  // test, so a box too small for an inside still gets its border.
  FillRect(g, x + 1, y + 1, w - 2, h - 2, colors[0], colors[1], 3);
  g.SetColor(borderColor);
  g.DrawRect2(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

void AppDataDrawing::DrawGradationBox3(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                const sys::Array<IntTable>& colors) {
  // Table 0 lists the border colours from the outside in; table 1 holds the start and end colour
  // of the gradient.
  const IntTable& borders = colors[0];
  for (int32_t i = 0; i < borders.Length(); ++i) {
    SetRgb(g, borders[i]);
    // Border i is inset by i on all sides: a box 40 wide gets outlines 40, 38 and 36 wide for
    // three colours.
    g.DrawRect2(static_cast<float>(x + i), static_cast<float>(y + i), static_cast<float>(w - 2 * i),
                static_cast<float>(h - 2 * i));
  }
  FillRect(g, x + 1, y + 1, w - 2, h - 2, colors[1][0], colors[1][1], 3);
}

void AppDataDrawing::DrawInfoBar(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colorType) {
  DrawGradationBox(g, x, y, w, h, colorType, DEF_GRADATION_START_COLORS[colorType],
                   DEF_GRADATION_END_COLORS[colorType]);
}

}  // namespace game

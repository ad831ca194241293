// Framed boxes, rounded and bevelled rectangles and the speech balloons
// shown above people and objects.

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Balloon.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;
using orvel::Seb;

namespace {

// Builds windows, boxes and balloons from sprite frames of resCom_ combined with plain rectangles,
// arcs and text. Balloon bodies that stretch consist of two end caps and a middle repeated between
// them, with an optional tail on top. Balloons chosen by id go through DrawFukidashi, which moves
// y by GetFukidashiY and then draws either a text balloon or, when the id has no text, a picture.
// Methods that set the drawing colour leave it set, so later drawing must choose its own.
float F(int32_t v) { return static_cast<float>(v); }

// Without leading and trailing characters up to U+0020.
String Trimmed(const String& s) {
  // The view only narrows over the characters of s, and the copy is made at the end. A text of
  // nothing but spaces becomes an empty string.
  std::u16string_view v = s.View();
  while (!v.empty() && v.front() <= u' ') v.remove_prefix(1);
  while (!v.empty() && v.back() <= u' ') v.remove_suffix(1);
  return String(std::u16string(v));
}

// Line 0 of a frame of a bank of resCom_.
IntArray Line0(orvel::ResourceManager& res, int32_t seb, int32_t frame) {
  return presentation::BankAt(res, seb).GetSprite(frame, 0);
}

// Tiles line 0 of the frame across width from x (the record's x offset
// left out when withOffsetX is false), the last piece cut.
void Tile(Graphics& g, orvel::ResourceManager& res, int32_t seb, int32_t frame, float x, float y, int32_t width,
          bool withOffsetX) {
  const IntArray sp = Line0(res, seb, frame);
  if (sp.IsNull()) return;
  const int32_t w = sp[Seb::SP_W];
  // A piece without width would keep the loop below from advancing.
  if (w <= 0) return;
  const auto img = presentation::BankAt(res, seb).GetImage(res.img, sp[Seb::SP_TEX_ID]);
  if (!img) return;
  const float ox = withOffsetX ? F(sp[Seb::SP_TRANS_X]) : 0;
  // A width of 50 with pieces of 20 draws them at 0, 20 and 40, the last cut to 10. A width of 0
  // or less draws nothing.
  for (int32_t s = 0; s < width; s += w) {
    g.DrawImage(img, x + F(s) + ox, y + F(sp[Seb::SP_TRANS_Y]), sp[Seb::SP_U], sp[Seb::SP_V], std::min(w, width - s),
                sp[Seb::SP_H]);
  }
}

}  // namespace

// ---- windows ------------------------------------------------------------------------

void AppDataDrawing::DrawWindow(Graphics& g, int32_t GWidth, int32_t GHeight, int32_t GTop, const String& T_S,
                         bool /*center*/) {
  orvel::ResourceManager& res = presentation::SetAt(resCom_);
  // The window is centred on x = 120 and on y = 120 + GTop: a size of 200 by 100 with GTop 0 puts
  // L at 20 and T at 70.
  const int32_t L = 120 - GWidth / 2;
  const int32_t T = 120 + GTop - GHeight / 2;
  const IntArray tile = Line0(res, RESCOM_TITLEBAR, 1);
  // The title bar takes its height from the tile, and everything below is placed from H1. Without
  // the tile the bar shrinks to nothing and the body moves up.
  const int32_t H1 = tile.IsNull() ? 0 : tile[Seb::SP_H];
  g.SetColor(112, 77, 77);
  g.DrawRect2(F(L - 1), F(T - 1), F(GWidth + 2), F(H1 + 2));
  Tile(g, res, RESCOM_TITLEBAR, 1, F(L), F(T), GWidth, true);
  g.SetColor(10, 0, 14);
  g.DrawString(T_S, 120, F(T + 1 + H1 / 2), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  g.SetColor(52, 41, 35);
  g.DrawRect2(F(L - 1), F(T + 1 + H1), F(GWidth + 2), F(GHeight - H1));
  g.SetColor(212, 220, 113);
  // The body ends at T + GHeight whatever the bar's height: with T = 70, GHeight = 100 and H1 = 16
  // it starts at 87 and is 83 high, so it ends at 170.
  g.FillRect(F(L), F(T + 1 + H1), F(GWidth), F(GHeight - 1 - H1));
}

// ---- boxes --------------------------------------------------------------------------

void AppDataDrawing::DrawBoxFrame(Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2,
                           int32_t /*head*/) {
  orvel::ResourceManager& res = presentation::SetAt(resCom_);
  // The frame is 3 thick. The sides leave out only the bottom corners, while the top and bottom
  // edges leave out both sides: a box from (10, 10) to (60, 40) gives W = 44 and H = 27.
  const int32_t H = BoxY2 - BoxY1 - 3;
  const int32_t W = BoxX2 - BoxX1 - 6;
  // An edge: the frame's source corner, cut or run to the given size.
  const auto edge = [&](int32_t frame, float x, float y, int32_t width, int32_t height) {
    const IntArray sp = Line0(res, RESCOM_FUKIBOX, frame);
    if (sp.IsNull()) return;
    const auto img = presentation::BankAt(res, RESCOM_FUKIBOX).GetImage(res.img, sp[Seb::SP_TEX_ID]);
    if (!img) return;
    // A negative width or height stands for the frame's own size, so each edge stretches in one
    // direction only.
    g.DrawImage(img, x, y, sp[Seb::SP_U], sp[Seb::SP_V], width < 0 ? sp[Seb::SP_W] : width,
                height < 0 ? sp[Seb::SP_H] : height);
  };
  // The side pieces start at the very top and so form the upper corners too; only the lower
  // corners have frames of their own, 1 and 3.
  edge(0, F(BoxX1), F(BoxY1), -1, H);
  res.DrawSeb(g, F(BoxX1), F(BoxY2 - 3), RESCOM_FUKIBOX, 1);
  edge(2, F(BoxX2 - 3), F(BoxY1), -1, H);
  res.DrawSeb(g, F(BoxX2 - 3), F(BoxY2 - 3), RESCOM_FUKIBOX, 3);
  edge(4, F(BoxX1 + 3), F(BoxY1), W, -1);
  edge(5, F(BoxX1 + 3), F(BoxY2 - 3), W, -1);
}

void AppDataDrawing::DrawBox(Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2, int32_t head) {
  DrawBoxFrame(g, BoxX1, BoxY1, BoxX2, BoxY2, head);
  g.SetColor(255, 247, 209);
  // Fills just the area inside the 3 thick frame, so the edges drawn before stay visible.
  g.FillRect(F(BoxX1 + 3), F(BoxY1 + 3), F(BoxX2 - BoxX1 - 6), F(BoxY2 - BoxY1 - 6));
}

// The right and bottom lines lie at x + w and y + h, so the outline spans one unit more than w and
// h. Both must be at least 2 * r, or the straight parts run backwards.
void AppDataDrawing::DrawArcRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r) {
  g.DrawLine(F(x), F(y + r), F(x), F(y + h - r), 1);
  g.DrawLine(F(x + w), F(y + r), F(x + w), F(y + h - r), 1);
  g.DrawLine(F(x + r), F(y), F(x + w - r), F(y), 1);
  g.DrawLine(F(x + r), F(y + h), F(x + w - r), F(y + h), 1);
  const float d = F(2 * r);
  // Each corner is a quarter of a circle in a square of side 2 * r. Angles start at the right and
  // grow anticlockwise, so 90 to 180 is the upper left corner.
  g.DrawArc(F(x), F(y), d, d, 90, 90, 1);
  g.DrawArc(F(x), F(y + h - 2 * r), d, d, 180, 90, 1);
  g.DrawArc(F(x + w - 2 * r), F(y), d, d, 0, 90, 1);
  g.DrawArc(F(x + w - 2 * r), F(y + h - 2 * r), d, d, 270, 90, 1);
}

void AppDataDrawing::FillArcRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r) {
  // Five rectangles form a cross that leaves out the corner squares, which the arcs fill. The
  // rectangles do not overlap, so a translucent render mode does not blend their area twice.
  g.FillRect(F(x), F(y + r), F(r), F(h - 2 * r));
  g.FillRect(F(x + w - r), F(y + r), F(r), F(h - 2 * r));
  g.FillRect(F(x + r), F(y), F(w - 2 * r), F(r));
  g.FillRect(F(x + r), F(y + h - r), F(w - 2 * r), F(r));
  g.FillRect(F(x + r), F(y + r), F(w - 2 * r), F(h - 2 * r));
  const float d = F(2 * r);
  g.FillArc(F(x), F(y), d, d, 90, 90);
  g.FillArc(F(x), F(y + h - 2 * r), d, d, 180, 90);
  g.FillArc(F(x + w - 2 * r), F(y), d, d, 0, 90);
  g.FillArc(F(x + w - 2 * r), F(y + h - 2 * r), d, d, 270, 90);
}

void AppDataDrawing::DrawFillArcRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t r0,
                              int32_t g0, int32_t b0, int32_t r1, int32_t g1, int32_t b1) {
  g.SetColor(r0, g0, b0);
  // The fill is inset by one and the outline gets w - 1 and h - 1, so both stay within the given
  // size: x = 10 and w = 40 fill from 11 to 48, with outline sides at 10 and 49.
  FillArcRect(g, x + 1, y + 1, w - 2, h - 2, r);
  g.SetColor(r1, g1, b1);
  DrawArcRect(g, x, y, w - 1, h - 1, r);
}

void AppDataDrawing::DrawFillArcRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t color1,
                              int32_t color2) {
  g.SetColor(color1);
  FillArcRect(g, x + 1, y + 1, w - 2, h - 2, r);
  g.SetColor(color2);
  DrawArcRect(g, x, y, w - 1, h - 1, r);
}

// The table needs at least four rows of three components: row 0 is the outer line, row 1 the face,
// row 2 the top and left edges, row 3 the bottom and right edges.
void AppDataDrawing::Draw3DBox(Graphics& g, int32_t X, int32_t Y, int32_t width, int32_t height, const IntTable& colors) {
  const auto color = [&](int32_t k) { g.SetColor(colors[k][0], colors[k][1], colors[k][2]); };
  color(0);
  g.DrawRect(F(X), F(Y), F(width - 1), F(height - 1));
  color(2);
  g.DrawLine(F(X + 1), F(Y + 1), F(X + width - 2), F(Y + 1), 1);
  // The side lines start at Y + 2 and stop at Y + height - 3 because the horizontal lines already
  // cover the corners.
  g.DrawLine(F(X + 1), F(Y + 2), F(X + 1), F(Y + height - 3), 1);
  color(3);
  g.DrawLine(F(X + 1), F(Y + height - 2), F(X + width - 2), F(Y + height - 2), 1);
  g.DrawLine(F(X + width - 2), F(Y + 2), F(X + width - 2), F(Y + height - 3), 1);
  color(1);
  g.FillRect(F(X + 2), F(Y + 2), F(width - 4), F(height - 4));
}

// ---- balloon windows ------------------------------------------------------------------

std::array<int32_t, 4> AppDataDrawing::DrawFukidashiWindow(Graphics& g, float x, float y, int32_t width, bool tail, float vx,
                                                    int32_t vw, float fukiX) {
  const bool local = g.CheckLocalMatrix();
  if (local) {
    // With a local matrix the position moves into the matrix and x and y become 0. From then on
    // vx, fukiX and the returned rectangle count from the balloon's own position.
    g.PushMatrix(orvel::Matrix::Translate(x, y));
    x = 0;
    y = 0;
  }
  // Made after the push, so the matrix is popped on every way out, an exception from a draw
  // included.
  const sys::ScopeGuard pop([&] {
    if (local) g.PopMatrix();
  });
  // An odd width is rounded up so that both halves are equal: 31 gives w = 36 and a = 18.
  const int32_t w = width + sys::Mod(width, 2) + 4;
  const int32_t a = w / 2;
  if (vw != 0) {
    const float lo = vx + 6;
    // Keeps the body 6 inside the view: with vx = 0, vw = 240 and a = 18, an x of 5 becomes 24 and
    // an x of 235 becomes 216. The right limit is applied last and wins when the balloon is wider
    // than the room.
    if (x - F(a) < lo) x = lo + F(a);
    const float hi = vx + F(vw) - 6;
    if (x + F(a) > hi) x = hi - F(a);
  }
  const std::array<int32_t, 4> result{sys::ToInt(x - F(a)), sys::ToInt(y - 15), w, 12};
  orvel::ResourceManager& res = presentation::SetAt(resCom_);
  res.DrawSeb(g, x - F(a), y, RESCOM_FUKIDASHI_BASE, 0);
  res.DrawSeb(g, x + F(a), y, RESCOM_FUKIDASHI_BASE, 1);
  Tile(g, res, RESCOM_FUKIDASHI_BASE, 2, x - F(a), y, w, true);
  // The tail stays at fukiX even when the body was shifted, so it goes on pointing at its target.
  if (tail) res.DrawSeb(g, fukiX, y, RESCOM_FUKIDASHI_BASE, 3);
  return result;
}

// Unlike DrawFukidashiWindow, x is the left edge here, and the width is taken as it is, without
// rounding or limits.
void AppDataDrawing::DrawFukidashiWindow2(Graphics& g, int32_t x, int32_t y, int32_t width, bool tail, int32_t fukiX) {
  orvel::ResourceManager& res = presentation::SetAt(resCom_);
  res.DrawSeb(g, F(x), F(y), RESCOM_FUKIDASHI_BASE, 0);
  res.DrawSeb(g, F(x + width), F(y), RESCOM_FUKIDASHI_BASE, 1);
  Tile(g, res, RESCOM_FUKIDASHI_BASE, 2, F(x), F(y), width, true);
  if (tail) res.DrawSeb(g, F(fukiX), F(y), RESCOM_FUKIDASHI_BASE, 3);
}

void AppDataDrawing::DrawFukidashiWindow2(Graphics& g, int32_t x, int32_t y, int32_t width, bool tail, int32_t fukiX,
                                   const String& str, bool warn) {
  DrawFukidashiWindow2(g, x, y, width, tail, fukiX);
  const float cx = F(x + width / 2);
  g.SetColor(208, 214, 192);
  // The pale copy lies one unit lower and is drawn first, so the coloured text covers all but its
  // lower rim.
  g.DrawString(str, cx, F(y - 14), Graphics::ANCHOR_CENTER);
  if (warn) {
    g.SetColor(225, 55, 75);
  } else {
    g.SetColor(55, 164, 75);
  }
  g.DrawString(str, cx, F(y - 15), Graphics::ANCHOR_CENTER);
}

void AppDataDrawing::DrawSideFukidashi(Graphics& g, int32_t x, int32_t y, int32_t width) {
  orvel::ResourceManager& res = presentation::SetAt(resCom_);
  res.DrawSeb(g, F(x), F(y), RESCOM_SIDE_FUKIDASHI, 0);
  // The caps take 8 on the left and 4 on the right: a width of 60 leaves a middle of 48, which
  // ends at x + 56, where the right cap begins.
  DrawSebRepeat(g, res, x + 8, y, RESCOM_SIDE_FUKIDASHI, 1, width - 12);
  res.DrawSeb(g, F(x + width - 4), F(y), RESCOM_SIDE_FUKIDASHI, 2);
}

// ---- fixed and free balloons ------------------------------------------------------------

float AppDataDrawing::GetFukidashiY(float y, int32_t fukidashiId, int32_t time) {
  if (fukidashiId < 0 || fukidashiId >= FUKIDASHITEXT.Length()) return y;
  // Lifts the balloon by 1 during every second group of four time steps: 0 to 3 rest, 4 to 7 are
  // raised.
  const auto bob = [&] { return y - F(sys::Mod(time / 4, 2)); };
  switch (FUKIDASHIPARAM[fukidashiId][FUKIDASHIPARAM_TYPE]) {
    // Type 1 bobs up to time 15 and then rests at y, while type 4 never stops. Types 2 and 3 use
    // the same easing, one upwards and the other downwards.
    case 1: return time > 15 ? y : bob();
    case 4: return bob();
    case 2: return y - F(orvel::Graph::Easing(0, 3, 3, time, 0));
    case 3: return y + F(orvel::Graph::Easing(0, 3, 3, time, 0));
    default: return y;
  }
}

// The clamp flag reaches only the picture branch; a text balloon is drawn at x and the moved y as
// they are.
void AppDataDrawing::DrawFukidashi(Graphics& g, float x, float y, int32_t fukidashiId, int32_t time, bool clamp) {
  // Negative ids stand for "no balloon" and draw nothing, like ids past the
  // table.
  if (fukidashiId < 0 || fukidashiId >= FUKIDASHITEXT.Length()) return;
  const float by = GetFukidashiY(y, fukidashiId, time);
  const String& text = FUKIDASHITEXT[fukidashiId];
  if (text.IsNull() || text.Length() == 0) {
    DrawFukidashiImage(g, x, by, fukidashiId, 0, clamp);
    return;
  }
  orvel::Balloon balloon(Trimmed(orvel::Language::LT(text, String(u""))), orvel::Balloon::COLOR_BLUE);
  switch (FUKIDASHIPARAM[fukidashiId][FUKIDASHIPARAM_WARN]) {
    case 1: balloon.TextColor = Graphics::GetColorOfRGB(225, 55, 75); break;
    case 2: balloon.TextColor = Graphics::GetColorOfRGB(55, 75, 255); break;
    default: break;
  }
  balloon.Draw(g, x, by);
}

void AppDataDrawing::DrawFukidashiImage(Graphics& g, float x, float y, int32_t fukidashiId, int32_t /*time*/, bool clamp) {
  if (fukidashiId < 0) return;
  if (clamp) {
    // The rectangle is relative to the drawing point. With a left offset of -20 and a width of 40,
    // an x of 5 becomes 20 and an x of 235 becomes 220. Right and bottom are tested last, so they
    // win for a picture larger than 240.
    const auto r = presentation::BankAt(resCom_, RESCOM_FUKIDASHI).GetBoundingRect(fukidashiId);
    const float bx = r[0], by = r[1], bw = r[2], bh = r[3];
    if (y + by < 0) y = -by;
    if (x + bx < 0) x = -bx;
    if (x + bx + bw > 240) x = 240 - bx - bw;
    if (y + by + bh > 240) y = 240 - by - bh;
  }
  presentation::SetAt(resCom_).DrawSeb(g, x, y, RESCOM_FUKIDASHI, fukidashiId);
}

void AppDataDrawing::DrawVariableFukidashi(Graphics& g, int32_t x, int32_t y, int32_t /*left*/, int32_t /*right*/,
                                    const String& msg) {
  orvel::Balloon balloon(msg, orvel::Balloon::COLOR_BLUE);
  balloon.TextColor = Graphics::GetColorOfRGB(34, 78, 87);
  balloon.Draw(g, F(x), F(y));
}

// The body runs from left to right and the text is centred between them; x places only the tail.
void AppDataDrawing::DrawVariableFukidashiImage(Graphics& g, int32_t x, int32_t y, int32_t left, int32_t right,
                                         const String& msg) {
  orvel::ResourceManager& res = presentation::SetAt(resCom_);
  res.DrawSeb(g, F(left), F(y), RESCOM_FUKIDASHI_BASE, 0);
  res.DrawSeb(g, F(right), F(y), RESCOM_FUKIDASHI_BASE, 1);
  Tile(g, res, RESCOM_FUKIDASHI_BASE, 2, F(left), F(y), right - left, false);
  res.DrawSeb(g, F(x), F(y), RESCOM_FUKIDASHI_BASE, 3);
  const float cx = F(left + (right - left) / 2);
  g.SetColor(208, 214, 192);
  g.DrawString(msg, cx, F(y - 14), Graphics::ANCHOR_CENTER);
  g.SetColor(34, 78, 87);
  g.DrawString(msg, cx, F(y - 15), Graphics::ANCHOR_CENTER);
}

}  // namespace game

// The friend pages' small drawing routines: outlined and filled boxes, bands,
// the vertical gradient and the digit images of the friend pictures.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/BoxShapes.h"
#include "game/online/FriendForm.h"

namespace game {

namespace {

using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

// The pages give packed RGB colours, the shapes take ARGB: opaque.
int32_t Opaque(int32_t rgb) { return static_cast<int32_t>(0xFF000000u | (static_cast<uint32_t>(rgb) & 0xFFFFFFu)); }

}  // namespace

// The colour passes through Opaque, which keeps the low 24 bits and forces the top byte to FF. A
// value such as 0x80FF0000 is therefore handed on as 0xFFFF0000, and a page cannot get a
// translucent shape from this or the sibling routines that take packed colours.
void FriendForm::FillRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c) {
  BoxShapes::FillRect(g, x, y, w, h, Opaque(c));
}

void FriendForm::DrawRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c) {
  BoxShapes::DrawRect(g, x, y, w, h, Opaque(c));
}

void FriendForm::DrawRect2(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2) {
  BoxShapes::DrawRect2(g, x, y, w, h, Opaque(c1), Opaque(c2));
}

void FriendForm::DrawRect3(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                           int32_t c3) {
  BoxShapes::DrawRect3(g, x, y, w, h, Opaque(c1), Opaque(c2), Opaque(c3));
}

void FriendForm::FillRect2(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2) {
  BoxShapes::FillRect2(g, x, y, w, h, Opaque(c1), Opaque(c2));
}

void FriendForm::FillRect3(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                           int32_t c3) {
  BoxShapes::FillRect3(g, x, y, w, h, Opaque(c1), Opaque(c2), Opaque(c3));
}

void FriendForm::FillRect4(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                           int32_t c3, int32_t c4) {
  BoxShapes::FillRect4(g, x, y, w, h, Opaque(c1), Opaque(c2), Opaque(c3), Opaque(c4));
}

void FriendForm::FillRectShadow(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                                int32_t c3) {
  BoxShapes::FillRectShadow(g, x, y, w, h, Opaque(c1), Opaque(c2), Opaque(c3));
}

void FriendForm::DrawLine(Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c) {
  BoxShapes::DrawLine(g, x1, y1, x2, y2, Opaque(c));
}

void FriendForm::DrawDotLine(Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c) {
  BoxShapes::DrawDotLine(g, x1, y1, x2, y2, Opaque(c));
}

void FriendForm::DrawObi(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2) {
  BoxShapes::DrawObi(g, x, y, w, h, Opaque(c1), Opaque(c2));
}

// Builds a band from plain fills: five rows of c1 at the top and bottom, one row of c2 inside
// each, and c3 between them. With h = 20, c1 covers rows 0-4 and 15-19, c2 rows 5 and 14, and c3
// the eight rows 6-13.
void FriendForm::DrawBonusObi(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                              int32_t c3) {
  // A height of 5 or less draws nothing at all, which also keeps negative heights away from the
  // fills.
  if (h <= 5) return;
  FillRect(g, x, y, w, 5, c1);
  FillRect(g, x, y + h - 5, w, 5, c1);
  if (h > 6) {
    FillRect(g, x, y + 5, w, 1, c2);
    FillRect(g, x, y + h - 6, w, 1, c2);
  }
  // At h = 12 the two c2 rows already touch (rows 5 and 6), so the middle needs at least 13 to
  // have a row of its own.
  if (h > 12) FillRect(g, x, y + 6, w, h - 12, c3);
}

// The end colours arrive as separate channels and not as packed values, so they are passed on
// without Opaque.
void FriendForm::DrawGradation(Graphics& g, int32_t dx, int32_t dy, int32_t sx, int32_t sy, int32_t w, int32_t h,
                               int32_t sr, int32_t sg, int32_t sb, int32_t dr, int32_t dg, int32_t db) {
  BoxShapes::DrawGradation(g, dx, dy, sx, sy, w, h, sr, sg, sb, dr, dg, db);
}

// Draws a signed number from a bank in which frame d is the picture of digit d. Sprite (0, 0)
// gives the cell size for the whole number, so the digits are laid out at one fixed width.
void FriendForm::DrawNumImage(Graphics& g, int32_t seb, int32_t value, int32_t x, int32_t y, int32_t padding,
                              int32_t anchor) {
  const auto res = GetResource();
  // Without the resource, or with an index outside the bank table or an empty slot, the number is
  // skipped.
  if (!res || res->seb.IsNull() || seb < 0 || seb >= res->seb.Length() || !res->seb[seb]) return;
  const orvel::Seb& bank = *res->seb[seb];
  const orvel::IntArray piece = res->seb[seb]->GetSprite(0, 0);
  const int32_t dw = piece.IsNull() ? 0 : piece[orvel::Seb::SP_W];
  const int32_t dh = piece.IsNull() ? 0 : piece[orvel::Seb::SP_H];
  const bool negative = value < 0;
  // The digits of |value|, most significant first; INT_MIN's magnitude too.
  const auto magnitude = static_cast<uint32_t>(negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value));
  std::vector<int32_t> digits;
  // The empty test makes the loop run once even for zero, so 0 comes out as one digit and not as
  // nothing.
  for (uint32_t v = magnitude; digits.empty() || v > 0; v /= 10) digits.insert(digits.begin(), static_cast<int32_t>(v % 10));
  const int32_t count = static_cast<int32_t>(digits.size()) + (negative ? 1 : 0);
  // Padding stands between cells only, so the last one is taken off. With dw = 8, padding = 1 and
  // value = -12 there are three cells: 9 * 3 - 1 = 26, and a right anchor moves x left by 26, a
  // centre anchor by 13.
  const int32_t total = (dw + padding) * count - padding;
  if ((anchor & Graphics::ANCHOR_CENTER) != 0) x -= total / 2;
  if ((anchor & Graphics::ANCHOR_RIGHT) != 0) x -= total;
  if ((anchor & Graphics::ANCHOR_MIDDLE) != 0) y -= dh / 2;
  if ((anchor & Graphics::ANCHOR_BOTTOM) != 0) y -= dh;
  if (negative) {
    // Frame 45 is used as the minus sign, but only if the bank reaches that far. Other banks get a
    // text dash in black over a white copy one pixel lower right.
    if (bank.GetMaxFrame() > 45) {
      res->DrawSeb(g, F(x), F(y), seb, 45);
    } else {
      g.SetColor(255, 255, 255);
      g.DrawString(String(u"-"), F(x + 1), F(y + 1), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
      g.SetColor(0, 0, 0);
      g.DrawString(String(u"-"), F(x), F(y), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    }
    // The sign takes a full cell whichever way it was drawn, matching the extra cell counted into
    // the total width.
    x += dw + padding;
  }
  for (const int32_t d : digits) {
    res->DrawSeb(g, F(x), F(y), seb, d);
    x += dw + padding;
  }
}

void FriendForm::drawPilot(Graphics& g, Character& pilot, int32_t x, int32_t y, int32_t body, int32_t counter) {
  try {
    AppData& app = AppData::GetInstance();
    app.DrawHuman(g, x, y, body, app.GetBodyFrame(body, counter), pilot, 0, 0, -1);
  } catch (const std::exception&) {
    // Pictures the pilot needs are missing: the page goes on without it.
  }
}

}  // namespace game

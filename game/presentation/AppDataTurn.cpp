// The turn counter of the field map and the battle, the connecting sign
// shown while the game talks to the online service, and the frame around a
// battle viewport.

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;

namespace {

// The window the turn numbers roll through.
constexpr int32_t WINDOW_TOP = 1;
constexpr int32_t WINDOW_BOTTOM = 17;
constexpr int32_t LINE_PITCH = 14;

// 0 to -4 pixels as a turn's decimal runs from 0 to 99.
int32_t DecimalOffset(int32_t v) { return v / -25 + v / -75; }

// Frame f of bank seb of res at (x, y); a missing set or bank raises the
// sprite helpers' clear error.
void Seb(Graphics& g, orvel::ResourceManager& res, int32_t seb, int32_t f, int32_t x, int32_t y) {
  presentation::BankAt(res, seb);
  res.DrawSeb(g, static_cast<float>(x), static_cast<float>(y), seb, f);
}

// The same at the bank's current animation frame.
void SebCurrent(Graphics& g, orvel::ResourceManager& res, int32_t seb, int32_t x, int32_t y) {
  presentation::BankAt(res, seb);
  res.DrawSeb(g, static_cast<float>(x), static_cast<float>(y), seb);
}

// Number n with its top at t, right-aligned at x + 22 and cut to the window
// y + 1 to y + 17.
void DrawTurnNumber(Graphics& g, orvel::ResourceManager& com, int32_t bankId, int32_t n, int32_t x, int32_t y,
                    int32_t t) {
  orvel::Seb& bank = presentation::BankAt(com, bankId);
  const IntArray zero = bank.GetSprite(0, 0);
  if (zero.IsNull()) return;
  const int32_t h0 = zero[orvel::Seb::SP_H];
  const int32_t w0 = zero[orvel::Seb::SP_W];
  const int32_t ct = std::max(y + WINDOW_TOP - t, 0);
  const int32_t cb = std::max(t + h0 - (y + WINDOW_BOTTOM), 0);
  if (h0 - ct - cb <= 0) return;
  const String text = orvel::JString::ValueOf(n);
  int32_t left = x + 22 - w0;
  for (int32_t i = text.Length() - 1; i >= 0; --i) {
    const char16_t c = text[i];
    if (c < u'0' || c > u'9') continue;
    const IntArray sp = bank.GetSprite(c - u'0', 0);
    if (sp.IsNull()) continue;
    const presentation::Piece p(sp);
    const auto img = bank.GetImage(com.img, p.tex);
    if (img && p.h - ct - cb > 0) {
      g.DrawImage(img, static_cast<float>(left), static_cast<float>(t + ct), p.u, p.v + ct, p.w, p.h - ct - cb);
    }
    left -= p.w;
  }
}

}  // namespace

void AppDataDrawing::DrawTurn(Graphics& g, int32_t x, int32_t y) {
  if (!field_) return;
  Field& field = *field_;
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  orvel::ResourceManager& fld = presentation::SetAt(resField_);
  const int32_t T = field.turn_;
  const int32_t L = field.GetTimeLimit();
  const int32_t last = field.lastTurn_;
  const int32_t c = field.turnChangeFrame_;
  auto font = [L](int32_t n) { return n > L ? RESCOM_NUM_TURN3 : RESCOM_NUM_TURN1; };

  SebCurrent(g, fld, RESFIELD_TURN, x + 24, y + 3);
  if (c > 6 || T == last) {
    for (int32_t i = -1; i <= 1; ++i) {
      const int32_t n = T + i;
      if (n < 1 || n > L + 1) continue;
      DrawTurnNumber(g, com, font(n), n, x, y, y + 3 + LINE_PITCH * i + DecimalOffset(field.turnDecimal_));
    }
  } else {
    const int32_t topT =
        c == 6 ? y + 3 + DecimalOffset(field.turnDecimal_)
               : y + 3 + orvel::Graph::Easing((T - last) * LINE_PITCH + DecimalOffset(field.lastTurnDecimal_), -1,
                                              6, c + 1, -60);
    DrawTurnNumber(g, com, font(T), T, x, y, topT);
    const int32_t d = T > last ? 1 : -1;
    for (int32_t k = 1;; ++k) {
      const int32_t n = T - k * d;
      const int32_t t = topT - LINE_PITCH * k * d;
      // Past the window every further number lies further away (no digit is
      // 256 pixels high).
      if (d == 1 ? t < y + WINDOW_TOP - 256 : t > y + WINDOW_BOTTOM) break;
      DrawTurnNumber(g, com, font(n), n, x, y, t);
      if (n == last) break;
    }
  }
  Seb(g, com, RESCOM_NUM_TURN2, 10, x + 25, y + 8);
  DrawNumImage(g, RESCOM_NUM_TURN2, L, static_cast<float>(x + 40), static_cast<float>(y + 8), 0, 4);

  const int32_t r = L - T - 1;
  if (c >= 5 && c <= 49 && r >= 0 && r <= 2) {
    const int32_t b = c <= 39 ? (std::max(c - 10, 0) / 5) % 2 : 0;
    Seb(g, fld, RESFIELD_FUKI_TIMELIMIT, r, x + 36 + std::min(c - 6, 0), y + 10 - b);
  }
  field.turnChangeFrame_ = std::min(c + 1, 100);
}

void AppDataDrawing::DrawConnecting(Graphics& g, int32_t x, int32_t y, bool simple) {
  // The set counts as loaded once it holds its three banks: a disposed set
  // has none.
  const auto& set = resConnect_;
  if (!set || set->seb.IsNull() || set->seb.Length() <= RESCONNECT_FONT) return;
  for (const int32_t bank : {RESCONNECT_BG, RESCONNECT_PLANE, RESCONNECT_FONT}) {
    if (!set->seb[bank]) return;
  }
  const int32_t k = connectFrame_;
  if (!simple) Seb(g, *set, RESCONNECT_BG, (k / 12) % 2, x, y);
  SebCurrent(g, *set, RESCONNECT_FONT, x, y + 11);
  if (!simple) Seb(g, *set, RESCONNECT_PLANE, (k / 2) % 3, x, y - 5 - ((k / 6) % 2));
  connectFrame_ = k == INT32_MAX ? 0 : k + 1;
}

void AppDataDrawing::DrawScreenFrame(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height) {
  orvel::ResourceManager& fld = presentation::SetAt(resField_);
  Seb(g, fld, RESFIELD_SCREEN_FRAME, 0, x, y);
  Seb(g, fld, RESFIELD_SCREEN_FRAME, 1, x + width - 5, y);
  Seb(g, fld, RESFIELD_SCREEN_FRAME, 2, x, y + height - 5);
  Seb(g, fld, RESFIELD_SCREEN_FRAME, 3, x + width - 5, y + height - 5);
  DrawSebRepeat(g, fld, x + 5, y, RESFIELD_SCREEN_FRAME, 4, width - 10, -1);
  DrawSebRepeat(g, fld, x, y + 5, RESFIELD_SCREEN_FRAME, 7, -1, height - 10);
  DrawSebRepeat(g, fld, x + 5, y + height - 5, RESFIELD_SCREEN_FRAME, 6, width - 10, -1);
  DrawSebRepeat(g, fld, x + width - 5, y + 5, RESFIELD_SCREEN_FRAME, 5, -1, height - 10);
}

}  // namespace game

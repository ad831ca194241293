// The friend pages' small drawing routines: outlined and filled boxes, bands,
// the vertical gradient and the digit images of the friend pictures.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/online/FriendForm.h"

namespace game {

namespace {

using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

// An opaque packed RGB colour.
void Color(Graphics& g, int32_t rgb) { g.SetColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

void FriendForm::FillRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c) {
  Color(g, c);
  g.FillRect(F(x), F(y), F(w), F(h));
}

void FriendForm::DrawRect(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c) {
  Color(g, c);
  g.DrawRect(F(x), F(y), F(w), F(h));
}

void FriendForm::DrawRect2(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2) {
  DrawRect(g, x, y, w, h, c1);
  DrawRect(g, x + 1, y + 1, w - 2, h - 2, c2);
}

void FriendForm::DrawRect3(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                           int32_t c3) {
  DrawRect(g, x, y, w, h, c1);
  DrawRect(g, x + 1, y + 1, w - 2, h - 2, c2);
  DrawRect(g, x + 2, y + 2, w - 4, h - 4, c3);
}

void FriendForm::FillRect2(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2) {
  DrawRect(g, x, y, w - 1, h - 1, c1);
  FillRect(g, x + 1, y + 1, w - 2, h - 2, c2);
}

void FriendForm::FillRect3(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                           int32_t c3) {
  DrawRect(g, x, y, w - 1, h - 1, c1);
  DrawRect(g, x + 1, y + 1, w - 3, h - 3, c2);
  FillRect(g, x + 2, y + 2, w - 4, h - 4, c3);
}

void FriendForm::FillRect4(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                           int32_t c3, int32_t c4) {
  DrawRect(g, x, y, w - 1, h - 1, c1);
  DrawRect(g, x + 1, y + 1, w - 3, h - 3, c2);
  DrawRect(g, x + 2, y + 2, w - 5, h - 5, c3);
  FillRect(g, x + 3, y + 3, w - 6, h - 6, c4);
}

void FriendForm::FillRectShadow(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                                int32_t c3) {
  DrawRect(g, x, y, w - 1, h - 1, c1);
  // The shadow along the inner bottom and right edges, under the fill.
  FillRect(g, x + 1, y + h - 2, w - 2, 1, c2);
  FillRect(g, x + w - 2, y + 1, 1, h - 2, c2);
  FillRect(g, x + 1, y + 1, w - 3, h - 3, c3);
}

void FriendForm::DrawLine(Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c) {
  Color(g, c);
  g.DrawLine(F(x1), F(y1), F(x2), F(y2), 1.0f);
}

void FriendForm::DrawDotLine(Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c) {
  Color(g, c);
  for (int32_t x = x1; x < x2; x += 3) g.DrawLine(F(x), F(y1), F(std::min(x + 2, x2)), F(y2), 1.0f);
}

void FriendForm::DrawObi(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2) {
  FillRect(g, x, y, w, 1, c1);
  FillRect(g, x, y + h - 1, w, 1, c1);
  if (h > 2) FillRect(g, x, y + 1, w, h - 2, c2);
}

void FriendForm::DrawBonusObi(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t c1, int32_t c2,
                              int32_t c3) {
  if (h <= 5) return;
  FillRect(g, x, y, w, 5, c1);
  FillRect(g, x, y + h - 5, w, 5, c1);
  if (h > 6) {
    FillRect(g, x, y + 5, w, 1, c2);
    FillRect(g, x, y + h - 6, w, 1, c2);
  }
  if (h > 12) FillRect(g, x, y + 6, w, h - 12, c3);
}

void FriendForm::DrawGradation(Graphics& g, int32_t dx, int32_t dy, int32_t /*sx*/, int32_t sy, int32_t w,
                               int32_t h, int32_t sr, int32_t sg, int32_t sb, int32_t dr, int32_t dg, int32_t db) {
  if (w < 1 || h < 1) return;
  const auto steps = static_cast<float>(static_cast<uint32_t>(h) / 4 + 1);
  const float step[3] = {static_cast<float>(dr - sr) / steps, static_cast<float>(dg - sg) / steps,
                         static_cast<float>(db - sb) / steps};
  float c[3] = {static_cast<float>(sr), static_cast<float>(sg), static_cast<float>(sb)};
  const auto advance = [&] {
    for (int32_t i = 0; i < 3; ++i) c[i] = std::clamp(c[i], 0.0f, 255.0f) + step[i];
  };
  for (int32_t i = 0; i < std::abs(sy / 4); ++i) advance();
  int32_t strip = sy % 4 > 0 ? sy % 4 : 4;
  for (int32_t y = dy; y < dy + h; y += strip, strip = 4) {
    g.SetColor(static_cast<int32_t>(std::clamp(c[0], 0.0f, 255.0f)), static_cast<int32_t>(std::clamp(c[1], 0.0f, 255.0f)),
               static_cast<int32_t>(std::clamp(c[2], 0.0f, 255.0f)));
    g.FillRect(F(dx), F(y), F(w), F(std::min(strip, dy + h - y)));
    advance();
  }
}

void FriendForm::DrawNumImage(Graphics& g, int32_t seb, int32_t value, int32_t x, int32_t y, int32_t padding,
                              int32_t anchor) {
  const auto res = GetResource();
  if (!res || res->seb.IsNull() || seb < 0 || seb >= res->seb.Length() || !res->seb[seb]) return;
  const orvel::Seb& bank = *res->seb[seb];
  const orvel::IntArray piece = res->seb[seb]->GetSprite(0, 0);
  const int32_t dw = piece.IsNull() ? 0 : piece[orvel::Seb::SP_W];
  const int32_t dh = piece.IsNull() ? 0 : piece[orvel::Seb::SP_H];
  const bool negative = value < 0;
  // The digits of |value|, most significant first; INT_MIN's magnitude too.
  const auto magnitude = static_cast<uint32_t>(negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value));
  std::vector<int32_t> digits;
  for (uint32_t v = magnitude; digits.empty() || v > 0; v /= 10) digits.insert(digits.begin(), static_cast<int32_t>(v % 10));
  const int32_t count = static_cast<int32_t>(digits.size()) + (negative ? 1 : 0);
  const int32_t total = (dw + padding) * count - padding;
  if ((anchor & Graphics::ANCHOR_CENTER) != 0) x -= total / 2;
  if ((anchor & Graphics::ANCHOR_RIGHT) != 0) x -= total;
  if ((anchor & Graphics::ANCHOR_MIDDLE) != 0) y -= dh / 2;
  if ((anchor & Graphics::ANCHOR_BOTTOM) != 0) y -= dh;
  if (negative) {
    if (bank.GetMaxFrame() > 45) {
      res->DrawSeb(g, F(x), F(y), seb, 45);
    } else {
      g.SetColor(255, 255, 255);
      g.DrawString(String(u"-"), F(x + 1), F(y + 1), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
      g.SetColor(0, 0, 0);
      g.DrawString(String(u"-"), F(x), F(y), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    }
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

// Numbers of AppData drawn in the image fonts of the common resource set:
// plain and signed numbers, times, money, shot counts and skill levels.

#include <cstdlib>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include <string>
#include "game/core/AppData.h"

namespace game {

using orvel::Graphics;

namespace {

// Decimal digits of |value|, 1 for 0.
int32_t Digits(int64_t value) {
  // Negating in unsigned arithmetic keeps the smallest int64 value valid: its magnitude, 2 to the
  // power 63, does not fit a signed 64-bit integer.
  uint64_t a = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  int32_t n = 1;
  while (a >= 10) {
    a /= 10;
    ++n;
  }
  return n;
}

uint64_t Magnitude(int64_t value) { return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value); }

}  // namespace

// Draws header, minus sign, digits and footer from left to right on one fixed pitch, the width of
// frame 0 plus padding. The whole width is worked out first, so the anchor can shift the starting
// offset before anything is drawn.
void AppDataDrawing::DrawNumImage(Graphics& g, int32_t seb, const String& header, int64_t value, const String& footer,
                           float x, float y, float padding, int32_t anchor) {
  // A font the common set lacks draws nothing.
  if (!resCom_ || resCom_->seb.IsNull() || seb < 0 || seb >= resCom_->seb.Length() || !resCom_->seb[seb]) return;
  const auto& bank = resCom_->seb[seb];
  const orvel::Rect glyph = bank->GetBRect(0, 0);
  const float pitch = static_cast<float>(glyph.Width) + padding;
  uint64_t a = Magnitude(value);
  const int32_t n = Digits(value);
  uint64_t p = 1;
  // p becomes the place value of the leading digit: 345 has n = 3, so p = 100. The longest
  // magnitude has 19 digits, and 10 to the power 18 still fits.
  for (int32_t i = 1; i < n; ++i) p *= 10;
  const int32_t chars = n + (value < 0 ? 1 : 0) + header.Length() + footer.Length();
  // The last glyph carries no padding: three characters 6 wide with padding 1 take 7 * 3 - 1 = 20.
  // The added 0.1 keeps a product that lands just under a whole number from being cut to one less.
  const auto total = static_cast<int64_t>(pitch * static_cast<float>(chars) - padding + 0.1f);
  float cx = 0;
  if ((anchor & Graphics::ANCHOR_CENTER) != 0) {
    // Halving as an integer keeps the text on whole pixels: a total of 21 shifts it by -10.
    cx = static_cast<float>(-(total / 2));
  } else if ((anchor & Graphics::ANCHOR_RIGHT) != 0) {
    cx = static_cast<float>(-total);
  }
  float cy = 0;
  if ((anchor & Graphics::ANCHOR_MIDDLE) != 0) {
    cy = -static_cast<float>(glyph.Height) * 0.5f;
  } else if ((anchor & Graphics::ANCHOR_BOTTOM) != 0) {
    cy = -static_cast<float>(glyph.Height);
  }
  g.PushMatrix(nullptr);
  const auto glyphAt = [&](int32_t frame) {
    // cx and cy hold the full offset from (x, y), not a step from the previous glyph, so cx must
    // be advanced after each character.
    g.SetMatrix(orvel::Matrix::Translate(cx, cy));
    bank->DrawFrame(g, x, y, resCom_->img, frame, -1);
  };
  const auto text = [&](const String& s) {
    for (int32_t i = 0; i < s.Length(); ++i) {
      // Frames follow the character codes from '0' on: '0' is frame 0 and ':' is frame 10. A space
      // draws nothing but still takes one pitch.
      if (s[i] != u' ') glyphAt(static_cast<int32_t>(s[i]) - 48);
      cx += pitch;
    }
  };
  text(header);
  if (value < 0) {
    // A font with enough frames has its own minus at frame 45, the character code of '-'. Other
    // fonts get a text minus, the white copy first so that the black one lies over it.
    if (bank->GetMaxFrame() > 45) {
      glyphAt(45);
    } else {
      g.SetMatrix(orvel::Matrix::Translate(cx + 1, cy + 1));
      g.SetColor(255, 255, 255);
      g.DrawString(u"-", x + 1, y + 1);
      g.SetMatrix(orvel::Matrix::Translate(cx, cy));
      g.SetColor(0, 0, 0);
      g.DrawString(u"-", x, y);
    }
    cx += pitch;
  }
  for (int32_t i = 0; i < n; ++i) {
    // Peels digits from the left: 305 with p = 100 gives 3 and leaves 5, then p = 10 gives 0 and p
    // = 1 gives 5. p reaches 0 only after the last digit, so it never divides.
    glyphAt(static_cast<int32_t>(a / p));
    a %= p;
    p /= 10;
    cx += pitch;
  }
  text(footer);
  g.PopMatrix();
}

void AppDataDrawing::DrawNumImage(Graphics& g, int32_t seb, int64_t value, float x, float y, int32_t padding,
                           int32_t anchor) {
  DrawNumImage(g, seb, String(u""), value, String(u""), x, y, static_cast<float>(padding), anchor);
}

// Draws a ready-made string with the same character-to-frame rule, and returns its width in pixels
// with the fraction cut off. The caller must have the common resources loaded and pass a font they
// hold. Centring here may fall on half pixels.
int32_t AppDataDrawing::DrawNumImage(Graphics& g, int32_t seb, const String& value, float x, float y, float padding,
                              int32_t anchor) {
  const auto& bank = resCom_->seb[seb];
  g.PushMatrix(nullptr);
  const orvel::Rect glyph = bank->GetBRect(0, 0);
  const float pitch = static_cast<float>(glyph.Width) + padding;
  const float total = pitch * static_cast<float>(value.Length()) - padding;
  float cx = 0;
  if ((anchor & Graphics::ANCHOR_CENTER) != 0) {
    cx = -total * 0.5f;
  } else if ((anchor & Graphics::ANCHOR_RIGHT) != 0) {
    cx = -total;
  }
  float cy = 0;
  if ((anchor & Graphics::ANCHOR_MIDDLE) != 0) {
    cy = static_cast<float>(-(glyph.Height / 2));
  } else if ((anchor & Graphics::ANCHOR_BOTTOM) != 0) {
    cy = static_cast<float>(-glyph.Height);
  }
  for (int32_t i = 0; i < value.Length(); ++i) {
    if (value[i] != u' ') {
      g.SetMatrix(orvel::Matrix::Translate(cx, cy));
      bank->DrawFrame(g, x, y, resCom_->img, static_cast<int32_t>(value[i]) - 48, -1);
    }
    cx += pitch;
  }
  g.PopMatrix();
  return static_cast<int32_t>(total);
}

// Shows milliseconds as h:mm:ss, or as m:ss below one hour; a negative time counts as 0. 3723000
// gives h = 1, m = 2, s = 3 and is drawn as 1:02:03.
void AppDataDrawing::DrawNumTime(Graphics& g, int32_t x, int32_t y, int64_t time, int32_t anchor) {
  if (time < 0) time = 0;
  const int64_t h = time / 3600000;
  const int64_t m = (time / 60000) % 60;
  const int64_t s = (time / 1000) % 60;
  // Five pixels per character: m:ss takes 20, mm:ss 25, and the ":mm:ss" behind the hours 30. The
  // steps below use the same 5, while DrawNumImage spaces by the glyph's own width, so the two
  // must agree.
  const int32_t width = h < 1 ? (m < 10 ? 20 : 25) : 5 * Digits(h) + 30;
  auto [px, py] = Graphics::GetAnchorPosition(x, y, width, 8, anchor);
  if (h >= 1) {
    DrawNumImage(g, RESCOM_NUM33, u"", h, u":", static_cast<float>(px), static_cast<float>(py), 0, 0);
    px += 5 * Digits(h) + 5;
  }
  // Minutes get a leading zero only behind hours: 1:02:03, but 2:03.
  const String mHeader = h >= 1 && m <= 9 ? String(u"0") : String(u"");
  DrawNumImage(g, RESCOM_NUM33, mHeader, m, u":", static_cast<float>(px), static_cast<float>(py), 0, 0);
  const int32_t sx = px + 5 * Digits(m) + 5 * mHeader.Length() + 5;
  DrawNumImage(g, RESCOM_NUM33, s < 10 ? String(u"0") : String(u""), s, u"", static_cast<float>(sx),
               static_cast<float>(py), 0, 0);
}

// Draws from the last digit leftwards, in cells of 6 pixels, with a comma between groups of three
// and a minus in front. Negative values use the red font.
void AppDataDrawing::DrawNumFont(Graphics& g, int32_t x, int32_t y, int64_t value, int32_t anchor) {
  uint64_t a = Magnitude(value);
  const int32_t n = Digits(value);
  const bool neg = value < 0;
  // (n - 1) / 3 is the number of commas: 1234567 has 7 digits and 2 commas, so 9 cells or 54
  // pixels.
  const int32_t width = (n + (n - 1) / 3 + (neg ? 1 : 0)) * 6;
  const auto [px, py] = Graphics::GetAnchorPosition(x, y, width, 12, anchor);
  const int32_t seb = neg ? RESCOM_NUM_RED : RESCOM_NUM_BLACK;
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  int32_t c = px + width - 6;
  int32_t next = c;
  for (int32_t k = 1;; ++k) {
    resCom_->DrawSeb(g, fx(c), fx(py), seb, static_cast<int32_t>(a % 10));
    next = c - 6;
    // A comma is drawn only while more digits follow on its left, so 123456 gets one comma and
    // none in front.
    if (a > 9 && k % 3 == 0) {
      resCom_->DrawSeb(g, fx(next), fx(py), seb, 10);
      next = c - 12;
    }
    if (a <= 9) break;
    c = next;
    a /= 10;
  }
  // next is the free cell left of the leading digit, which the width above already reserves for
  // the sign.
  if (neg) resCom_->DrawSeb(g, fx(next), fx(py), seb, 11);
}

int32_t AppDataDrawing::DrawArmsShotNum(Graphics& g, int32_t x, int32_t y, int32_t shots, int32_t anchor) {
  g.BeginLocalCoordination(x, y);
  const auto [px, py] = Graphics::GetAnchorPosition(x, y, 14, 12, anchor);
  resCom_->DrawSeb(g, static_cast<float>(px), static_cast<float>(py), RESCOM_NUM24, 10);
  if (shots <= 9) {
    DrawNumImage(g, RESCOM_NUM24, shots, static_cast<float>(px + 6), static_cast<float>(py), 0, 0);
  } else {
    // From 10 on the whole count is a single frame: 12 shots use frame 22. The font must hold a
    // frame for every count passed in.
    resCom_->DrawSeb(g, static_cast<float>(px + 6), static_cast<float>(py), RESCOM_NUM24, shots + 10);
  }
  g.EndLocalCoordination();
  return 14;
}

// Splits the value into digits and comma marks from the low end in drawMoney_tmp1, then reverses
// them into drawMoney_tmp2; both buffers are members that each call overwrites. It returns the x
// of the first digit, not the end of the text.
int32_t AppDataDrawing::DrawMoney(Graphics& g, int32_t x, int32_t y, int32_t value, int32_t anchor, int32_t seb,
                           bool yenMark) {
  constexpr int32_t COMMA = -1;
  int32_t count = 0;
  int32_t digits = 0;
  for (int32_t i = 0, rest = value; rest > 0; ++i, rest /= 10) {
    if (i > 0 && i % 3 == 0) drawMoney_tmp1[count++] = COMMA;
    drawMoney_tmp1[count++] = rest % 10;
    ++digits;
  }
  for (int32_t i = 0; i < count; ++i) drawMoney_tmp2[i] = drawMoney_tmp1[count - 1 - i];
  const int32_t width = (yenMark ? 9 : 0) + 8 * digits;
  if ((anchor & Graphics::ANCHOR_CENTER) != 0) {
    x -= width / 2;
  } else if ((anchor & Graphics::ANCHOR_RIGHT) != 0) {
    x -= width;
  } else if ((anchor & Graphics::ANCHOR_MIDDLE) != 0) {
    y -= 5;
  } else if ((anchor & Graphics::ANCHOR_BOTTOM) != 0) {
    y -= 10;
  }
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  if (yenMark) {
    resCom_->DrawSeb(g, fx(x), fx(y), seb, 11);
    x += 11;
  }
  int32_t c = x;
  for (int32_t i = 0; i < count; ++i) {
    if (drawMoney_tmp2[i] == COMMA) continue;
    resCom_->DrawSeb(g, fx(c), fx(y), seb, drawMoney_tmp2[i]);
    // A comma takes no cell of its own; it sits 2 pixels left of the digit behind it. 1234 puts
    // its digits at 0, 8, 16 and 24 and the comma at 6, which is why the width counts digits only.
    if (i > 0 && drawMoney_tmp2[i - 1] == COMMA) resCom_->DrawSeb(g, fx(c - 2), fx(y), seb, 10);
    c += 8;
  }
  return x;
}

// Returns the left and right edges of the drawn amount, including the 9 pixels for frame 10 behind
// the digits. One static array serves all calls, so read both values before calling again.
IntArray AppDataDrawing::DrawMoney(Graphics& g, int32_t x, int32_t y, int64_t value, int32_t anchor) {
  static IntArray result(2);
  const int32_t n = Digits(value);
  auto [px, py] = Graphics::GetAnchorPosition(x, y, n * 7 + 9, 10, anchor);
  result[0] = px;
  result[1] = px + n * 7 + 9;
  // A 64-bit place value: every digit of a long amount is drawn right.
  uint64_t p = 1;
  for (int32_t i = 1; i < n; ++i) p *= 10;
  const uint64_t a = Magnitude(value);
  for (int32_t i = 0; i < n; ++i) {
    resCom_->DrawSeb(g, static_cast<float>(px), static_cast<float>(py), RESCOM_NUM5, static_cast<int32_t>(a / p % 10));
    p /= 10;
    px += 7;
  }
  resCom_->DrawSeb(g, static_cast<float>(px), static_cast<float>(py), RESCOM_NUM5, 10);
  return result;
}

String AppDataDrawing::CommaSeparate(int64_t value) {
  const std::string digits = std::to_string(Magnitude(value));
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come form whole groups: 1234567 gets one with 6
    // left and one with 3 left. The test on i keeps 123456 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return String::FromUtf8((value < 0 ? "-" : "") + out);
}

void AppDataDrawing::DrawSkillLevel(Graphics& g, float x, float y, int32_t /*skill*/, int32_t level, int32_t anchor) {
  // Level 0 draws nothing at all, not a zero.
  if (level != 0) DrawNumImage(g, RESCOM_NUM_LEVEL, level, x, y, 0, anchor);
}

}  // namespace game

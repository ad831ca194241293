// Small status drawings among the game rules: the technology level bar, the
// history box frame, a duration in sprite digits and the stamina and
// experience labels.

#include <cstdint>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/lang/Language.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JLong.h"
#include "game/core/AppData.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;
using orvel::Seb;

namespace {

// Draws a single frame of a bank with its corner at whole pixels; the bank lookup goes through
// BankAt, so a caller only needs the set and the bank number.
void Frame(AppData&, Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t f, int32_t x, int32_t y) {
  presentation::BankAt(set, seb).DrawFrame(g, static_cast<float>(x), static_cast<float>(y), set.img, f, -1);
}

// Pads to at least two digits, so 5 gives "05" and 12 stays "12". The clock text passes remainders
// from 0 to 59.
String TwoDigits(int64_t v) { return (v < 10 ? String(u"0") : String(u"")) + orvel::JLong::ToString(v); }

}  // namespace

// The frame comes first and one cell per level goes over it, 9 pixels apart and 1 pixel inside.
// Level 3 puts cells at x + 1, x + 10 and x + 19; level 0 or less leaves the empty bar.
void AppDataDrawing::DrawTechnologyBar(Graphics& g, int32_t x, int32_t y, int32_t level) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  Frame(App(), g, com, RESCOM_BAR_TECH, 0, x, y);
  for (int32_t i = 0; i < level; ++i) Frame(App(), g, com, RESCOM_BAR_TECH, 1, x + 9 * i + 1, y + 1);
}

// The box is two end pieces with a 10 pixel share each and a repeated middle. At width 100 the
// middle runs from x + 10 for 80 pixels and the right end starts at x + 90. At width 20 or less
// there is no middle.
void AppDataDrawing::DrawRirekiBox(Graphics& g, int32_t x, int32_t y, int32_t width) {
  orvel::ResourceManager& game = presentation::SetAt(resGame_);
  Frame(App(), g, game, RESGAME_RIREKI, 0, x, y);
  if (width - 20 > 0) DrawSebRepeat(g, game, x + 10, y, RESGAME_RIREKI, 1, width - 20);
  Frame(App(), g, game, RESGAME_RIREKI, 2, x + width - 10, y);
}

// Milliseconds are cut off, not rounded, and a negative time counts as 0. The leading unit is
// unpadded and the units after it take two digits: 59999 gives "59", 60000 gives "1:00" and
// 3725000 gives "1:02:05". Hours do not wrap into days, so 25 hours read "25:00:00".
String AppDataDrawing::GetTimeDigitalText(int64_t time) {
  const int64_t seconds = time < 0 ? 0 : time / 1000;
  if (seconds < 60) return orvel::JLong::ToString(seconds);
  if (seconds < 3600) return orvel::JLong::ToString(seconds / 60) + u":" + TwoDigits(seconds % 60);
  return orvel::JLong::ToString(seconds / 3600) + u":" + TwoDigits(seconds / 60 % 60) + u":" + TwoDigits(seconds % 60);
}

// The normal size is left to DrawNumImage. The mini size lays out its own glyphs, since its digits
// overlap and its colon is narrower than a digit.
void AppDataDrawing::DrawTimeDigital(Graphics& g, int32_t x, int32_t y, int64_t time, int32_t anchor, bool mini) {
  const String text = GetTimeDigitalText(time);
  if (!mini) {
    DrawNumImage(g, RESCOM_NUM33, text, static_cast<float>(x), static_cast<float>(y), 0.0f, anchor);
    return;
  }
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  Seb& bank = presentation::BankAt(com, RESCOM_NUM33B);
  // The glyph of digit 0 gives the size for all digits, so the layout relies on digits of equal
  // size.
  const IntArray glyph = bank.GetSprite(0, 0);
  const int32_t width = glyph.IsNull() ? 0 : glyph[Seb::SP_W];
  const int32_t height = glyph.IsNull() ? 0 : glyph[Seb::SP_H];
  // A digit moves on by one pixel less than its width, so neighbours share a column. With digits 6
  // wide, "1:05" measures 5 + 2 + 5 + 5 = 17.
  const auto advance = [&](char16_t c) { return c == u':' ? 2 : width - 1; };
  int32_t total = 0;
  for (int32_t i = 0; i < text.Length(); ++i) total += advance(text[i]);
  // The tests run in order, so middle wins over bottom here and centre over right below. Halves
  // drop the fraction: a height of 9 moves up by 4.
  const int32_t dy = (anchor & Graphics::ANCHOR_MIDDLE) != 0   ? -height / 2
                     : (anchor & Graphics::ANCHOR_BOTTOM) != 0 ? -height
                                                                : 0;
  int32_t dx = (anchor & Graphics::ANCHOR_CENTER) != 0 ? -total / 2 : (anchor & Graphics::ANCHOR_RIGHT) != 0 ? -total : 0;
  // Each glyph at (x, y) moved by a translation of its own level, so that a
  // transform the caller has open (the half scale under an item's icon)
  // applies to the whole time, its steps included.
  g.PushMatrix(nullptr);
  // The guard pops the level however the function is left, also when a bank lookup below throws,
  // so the caller's matrix stack stays balanced.
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  for (int32_t i = 0; i < text.Length(); ++i) {
    const char16_t c = text[i];
    if (c != u' ') {
      // Frames 0 to 9 are the digits and frame 10 is the colon.
      const int32_t frame = c == u':' ? 10 : c - u'0';
      g.SetMatrix(orvel::Matrix::Translate(static_cast<float>(dx), static_cast<float>(dy)));
      Frame(App(), g, com, RESCOM_NUM33B, frame, x, y);
    }
    // dx keeps the full distance from the anchor, not the last step alone. It must advance by the
    // same rule that measured total, or centred and right-aligned times would drift.
    dx += advance(c);
  }
}

void AppDataDrawing::DrawStamina(Graphics& g, int32_t x, int32_t y, int32_t anchor) {
  Seb& bank = presentation::BankAt(presentation::SetAt(resCom_), RESCOM_STAMINA);
  const bool scaled = !orvel::Language::Japanese();
  if (scaled) g.PushMatrix(orvel::Matrix::ScaleTemporary(0.86f, 0.86f));
  // The pop tests the same flag as the push, so the Japanese label, drawn at full size, takes no
  // level off the caller's stack.
  const sys::ScopeGuard pop([&] {
    if (scaled) g.PopMatrix();
  });
  bank.DrawAnchor(g, static_cast<float>(x), static_cast<float>(y), bank.GetCurFrame(), anchor);
}

// For the language code zh-CN the label is a separate image; for other languages it is the current
// frame of a sprite bank.
void AppDataDrawing::DrawExp(Graphics& g, int32_t x, int32_t y) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  if (orvel::Language::GetLanguageCode() != u"zh-CN") {
    Seb& bank = presentation::BankAt(com, RESCOM_EXP);
    bank.DrawFrame(g, static_cast<float>(x), static_cast<float>(y), com.img, bank.GetCurFrame(), -1);
    return;
  }
  // The image list may be absent or too short for this index, and then the label is left out.
  if (com.img.IsNull() || com.img.Length() <= RESCOM_IMG_EXP) return;
  const auto image = com.GetImage(RESCOM_IMG_EXP);
  if (!image) return;
  // The whole image is fitted into 17 by 10 pixels, whatever its own size.
  g.DrawScaledImage(image, static_cast<float>(x), static_cast<float>(y), 17, 10, 0, 0, image->GetWidth(),
                    image->GetHeight());
}

}  // namespace game

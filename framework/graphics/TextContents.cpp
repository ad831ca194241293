/*
 * Keeps a text's style as flag bits and draws it at a size that fits its width limit. The public
 * constructors all end in the private one, which takes the default bits for whatever the caller
 * left out. Draw asks FitSize for the size and downward shift while the context's own font is
 * still current, and only then pushes the fitted size and paints.
 */
#include "framework/graphics/TextContents.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "engine/sys/ScopeGuard.h"

namespace orvel {

namespace {

constexpr int32_t kOpaqueBlack = static_cast<int32_t>(0xFF000000u);
constexpr int32_t kShadowBlack = 0x40000000;

}  // namespace

TextContents::TextContents(const String& text, int32_t color, Styles style, int32_t color2, int32_t size,
                           int32_t flags)
    : Text(text), fontSize_(size), color_(color) {
  // SetStyle goes first because it overwrites Color2 and clears StyleDefault. A nonzero color2
  // then replaces the style's own colour, 0 keeps it, and flags puts StyleDefault back when no
  // style was given.
  SetStyle(style);
  if (color2 != 0) Color2 = color2;
  flag_ = (flag_ & (Bold | Shadow)) | flags;
}

TextContents::TextContents(const String& text)
    : TextContents(text, kOpaqueBlack, Styles::Plain, 0, DEFAULT_SIZE, SizeDefault | ColorDefault | StyleDefault) {}

TextContents::TextContents(const String& text, int32_t color)
    : TextContents(text, color, Styles::Plain, 0, DEFAULT_SIZE, SizeDefault | StyleDefault) {}

TextContents::TextContents(const String& text, int32_t color, int32_t size)
    : TextContents(text, color, Styles::Plain, 0, size, StyleDefault) {}

TextContents::TextContents(const String& text, int32_t color, Styles style, int32_t color2)
    : TextContents(text, color, style, color2, DEFAULT_SIZE, SizeDefault) {}

TextContents::TextContents(const String& text, int32_t color, Styles style, int32_t color2, int32_t size)
    : TextContents(text, color, style, color2, size, 0) {}

// SizeDefault and ColorDefault stay unset, so the size and colour taken from the context count as
// given.
TextContents::TextContents(const Graphics& g, const String& label)
    : TextContents(label, g.GetColor(), Styles::Plain, 0, g.GetFontSize(), StyleDefault) {}

TextContents::TextContents(const Graphics& g, const String& label, Styles style)
    : TextContents(label, g.GetColor(), style, 0, g.GetFontSize(), 0) {}

TextContents::TextContents(const Graphics& g, const String& label, Styles style, int32_t color2)
    : TextContents(label, g.GetColor(), style, color2, g.GetFontSize(), 0) {}

TextContents::Styles TextContents::GetStyle() const {
  // SetBold and SetShadow can leave both bits set; this then reports Bold, while Draw paints the
  // shadow and the outline.
  if (IsBold()) return Styles::Bold;
  if (IsShadow()) return Styles::Shadow;
  return Styles::Plain;
}

void TextContents::SetStyle(Styles style) {
  switch (style) {
    case Styles::Plain:
      flag_ &= ~(Bold | Shadow);
      Color2 = 0;
      break;
    case Styles::Shadow:
      flag_ = (flag_ & ~Bold) | Shadow;
      Color2 = kShadowBlack;
      break;
    case Styles::Bold:
      flag_ = (flag_ & ~Shadow) | Bold;
      Color2 = kOpaqueBlack;
      break;
  }
  flag_ &= ~StyleDefault;
}

std::pair<int32_t, float> TextContents::FitSize(const Graphics& g, int32_t anchor) const {
  int32_t size = fontSize_;
  float dy = 0;
  if (WidthMax <= 0 || Text.IsNull() || !g.GetFont()) return {size, dy};
  const bool keepLine = (anchor & (Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM)) == 0;
  Font font(*g.GetFont());
  font.SetSize(size, true);
  // Below the smallest size the text stays wider than asked rather than
  // vanishing.
  while (size > MIN_FIT_SIZE && font.StringWidth(Text) > WidthMax) {
    --size;
    // A size of 12 that first fits at 9 takes three steps and gives a shift of 1.5.
    if (keepLine) dy += 0.5f;
    font.SetSize(size, true);
  }
  return {size, dy};
}

void TextContents::Draw(Graphics& g, float x, float y, int32_t anchor) const {
  if (Text.IsNull()) return;
  const auto [size, dy] = FitSize(g, anchor);
  y += dy;
  g.PushFont(size);
  // A text that fails to draw leaves the caller's font on top.
  const sys::ScopeGuard pop([&g] { g.PopFont(); });
  if (IsShadow()) {
    g.SetColor(kShadowBlack);
    g.DrawString(Text, x + 1, y, anchor);
    g.DrawString(Text, x + 1, y + 1, anchor);
    g.DrawString(Text, x, y + 1, anchor);
  }
  // Set after the shadow, which left its own colour in the context.
  g.SetColor(color_);
  if (IsBold()) {
    g.DrawStringBold(Text, x, y, Color2, anchor);
  } else {
    g.DrawString(Text, x, y, anchor);
  }
}

}  // namespace orvel

#pragma once
// A text with its font size, colour and style (plain, outlined or
// shadowed), drawn through Graphics, its font shrunk to fit a maximum width
// when one is given. The "default" bits tell a user which of size, colour
// and style were not given, so it may put its own defaults in their place.
// A plain value: copied freely, owning nothing beyond its text.

#include <cstdint>
#include <utility>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Graphics;

class TextContents {
 public:
  enum Flags : int32_t { Bold = 1, Shadow = 2, SizeDefault = 4, ColorDefault = 8, StyleDefault = 16 };
  enum class Styles : int32_t { Plain = 0, Bold = 1, Shadow = 2 };
  static constexpr int32_t DEFAULT_SIZE = 12;
  // The smallest size the width fitting goes down to: fonts read sizes
  // below 3 as presets, not as heights.
  static constexpr int32_t MIN_FIT_SIZE = 3;

  // Opaque black, plain, size 12; size, colour and style are defaults.
  TextContents(const String& text);  // NOLINT(google-explicit-constructor): a text is a TextContents
  TextContents(const char16_t* text) : TextContents(String(text)) {}  // NOLINT(google-explicit-constructor)
  TextContents(const String& text, int32_t color);
  TextContents(const String& text, int32_t color, int32_t size);
  TextContents(const String& text, int32_t color, Styles style, int32_t color2);
  TextContents(const String& text, int32_t color, Styles style, int32_t color2, int32_t size);
  // The context's colour and font size, plain; the style is a default.
  TextContents(const Graphics& g, const String& label);
  TextContents(const Graphics& g, const String& label, Styles style);
  TextContents(const Graphics& g, const String& label, Styles style, int32_t color2);

  friend bool operator==(const TextContents& a, const String& b) { return a.Text == b; }
  friend bool operator!=(const TextContents& a, const String& b) { return !(a == b); }
  // The text; empty for a null text.
  String ToString() const { return Text.IsNull() ? String(u"") : Text; }

  int32_t GetFontSize() const { return fontSize_; }
  void SetFontSize(int32_t size) {
    fontSize_ = size;
    SetBit(SizeDefault, false);
  }
  int32_t GetColor() const { return color_; }
  void SetColor(int32_t color) {
    color_ = color;
    SetBit(ColorDefault, false);
  }
  Styles GetStyle() const;
  // Plain clears the outline and shadow and Color2; Shadow gives a black
  // shadow at alpha 64, Bold an opaque black outline.
  void SetStyle(Styles style);
  bool IsBold() const { return (flag_ & Bold) != 0; }
  void SetBold(bool on) { SetBit(Bold, on); }
  bool IsShadow() const { return (flag_ & Shadow) != 0; }
  void SetShadow(bool on) { SetBit(Shadow, on); }
  bool IsSizeDefault() const { return (flag_ & SizeDefault) != 0; }
  void SetSizeDefault(bool on) { SetBit(SizeDefault, on); }
  bool IsColorDefault() const { return (flag_ & ColorDefault) != 0; }
  void SetColorDefault(bool on) { SetBit(ColorDefault, on); }
  bool IsStyleDefault() const { return (flag_ & StyleDefault) != 0; }
  void SetStyleDefault(bool on) { SetBit(StyleDefault, on); }
  int32_t GetFlags() const { return flag_; }

  // The size Draw uses and how far it moves y: with WidthMax set, the size
  // goes down by one while the text measured in the context's font is wider,
  // and y moves down 0.5 a step unless the anchor has MIDDLE or BOTTOM.
  std::pair<int32_t, float> FitSize(const Graphics& g, int32_t anchor) const;
  // Nothing for a null text; the shadow (three black copies at alpha 64)
  // first, then the text in its colour, outlined in Color2 when bold. The
  // context's colour stays at the text's colour.
  void Draw(Graphics& g, float x, float y, int32_t anchor) const;

  String Text;
  // The outline or shadow colour.
  int32_t Color2 = static_cast<int32_t>(0xFF000000u);
  // 0: no limit.
  int32_t WidthMax = 0;

 private:
  TextContents(const String& text, int32_t color, Styles style, int32_t color2, int32_t size, int32_t flags);
  void SetBit(int32_t bit, bool on) { flag_ = on ? (flag_ | bit) : (flag_ & ~bit); }

  int32_t flag_ = 0;
  int32_t fontSize_ = DEFAULT_SIZE;
  int32_t color_ = static_cast<int32_t>(0xFF000000u);
};

}  // namespace orvel

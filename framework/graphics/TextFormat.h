#pragma once
// A small parsed format that overrides the size, position and anchor
// arguments of string drawing: "size,x,y,anchor", each part optional
// ("10,-3,+1", ",-20", "10,,+1"). x and y take an optional operator ("+"
// add, "-" subtract, "*" multiply, "/" divide; none: absolute) and keep one
// decimal place. A size or anchor that is no number, or an x or y that is
// no float, raises sys::FormatException.

#include <array>
#include <optional>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class TextFormat : public sys::Object {
 public:
  static constexpr int32_t OP_SET = 0;
  static constexpr int32_t OP_ADD = 1;
  static constexpr int32_t OP_SUB = 2;
  static constexpr int32_t OP_MUL = 3;
  static constexpr int32_t OP_DIV = 4;

  TextFormat() { Init(String()); }
  explicit TextFormat(const String& format) { Init(format); }

  // Re-initialises the one shared instance; valid until the next Create.
  static TextFormat& Create(const String& format);
  void Init(const String& format);

  // The font size, -1 for unchanged.
  int32_t GetFont() const { return font_; }
  float GetX(float x) const { return apply(x_, x); }
  float GetY(float y) const { return apply(y_, y); }
  // The format's horizontal and vertical bits replace those of the given
  // anchor where the format has any.
  int32_t GetAnchor(int32_t anchor) const;

 private:
  using Coordinate = std::optional<std::array<int32_t, 2>>;  // operator, value x 10
  static float apply(const Coordinate& c, float basis);

  int32_t font_ = -1;
  Coordinate x_;
  Coordinate y_;
  int32_t anchor_ = -1;
};

}  // namespace orvel

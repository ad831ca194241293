#pragma once
// A decimal number with exactly two decimal places, held as a signed count of
// hundredths (1.25 is 125), so that amounts are held and compared exactly.
//
// Integer arithmetic wraps and a zero divisor gives 0. A float becomes
// hundredths by rounding its shortest decimal text half away from zero, so
// 0.53f is 0.53 and -0.5f is -0.50 exactly; the same rule reads texts.

#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/String.h"

namespace orvel {

class InputStream;
class OutputStream;

class FixedFloat {
 public:
  constexpr FixedFloat() = default;
  // magnitude = |intValue| x 100 + (|decimalValue| mod 100), in int; negative
  // when either argument is.
  FixedFloat(int32_t intValue, int32_t decimalValue);
  // value x 100 (in int, then widened).
  FixedFloat(int32_t value) : value_(static_cast<int64_t>(value * 100)) {}
  FixedFloat(float value);

  static constexpr FixedFloat FromValue(int64_t value) {
    FixedFloat f;
    f.value_ = value;
    return f;
  }

  int64_t GetValue() const { return value_; }
  void SetValue(int64_t v) { value_ = v; }
  // value / 100 truncated (-1.25 gives -1).
  int32_t GetInteger() const { return static_cast<int32_t>(value_ / 100); }
  // Keeps the decimals; negative exactly when v is (so 0 on -3.25 gives 0.25).
  void SetInteger(int32_t v);
  // The hundredths with the sign of the value (-1.25 gives -25).
  int32_t GetDecimal() const { return static_cast<int32_t>(value_ % 100); }
  // Keeps the whole part; v is not reduced (150 carries into the whole part);
  // negative exactly when v is.
  void SetDecimal(int32_t v);

  explicit operator int32_t() const { return GetInteger(); }
  operator float() const { return static_cast<float>(value_) / 100.0f; }

  // Hundredths of a float, rounded half away from zero from its shortest
  // decimal text; NaN gives 0 and out-of-range values saturate.
  static int64_t HundredthsOf(float v);

  // ---- arithmetic ----
  friend int32_t operator+(int32_t z, const FixedFloat& w) { return z + static_cast<int32_t>(w.value_ / 100); }
  friend int64_t operator+(int64_t z, const FixedFloat& w) { return z + static_cast<int32_t>(w.value_ / 100); }
  friend float operator+(float z, const FixedFloat& w) { return z + static_cast<float>(w.value_) / 100.0f; }
  friend FixedFloat operator+(const FixedFloat& z, int32_t w) { return FromValue(z.value_ + static_cast<int64_t>(w * 100)); }
  friend FixedFloat operator+(const FixedFloat& z, int64_t w) { return FromValue(z.value_ + w * 100); }
  friend FixedFloat operator+(const FixedFloat& z, float w) { return FromValue(z.value_ + HundredthsOf(w)); }
  friend FixedFloat operator+(const FixedFloat& z, const FixedFloat& w) { return FromValue(z.value_ + w.value_); }

  friend int32_t operator-(int32_t z, const FixedFloat& w) { return z - static_cast<int32_t>(w.value_ / 100); }
  friend int64_t operator-(int64_t z, const FixedFloat& w) { return z - static_cast<int32_t>(w.value_ / 100); }
  friend float operator-(float z, const FixedFloat& w) { return z - static_cast<float>(w.value_) / 100.0f; }
  friend FixedFloat operator-(const FixedFloat& z, int32_t w) { return FromValue(z.value_ - static_cast<int64_t>(w * 100)); }
  friend FixedFloat operator-(const FixedFloat& z, int64_t w) { return FromValue(z.value_ - w * 100); }
  friend FixedFloat operator-(const FixedFloat& z, float w) { return FromValue(z.value_ - HundredthsOf(w)); }
  friend FixedFloat operator-(const FixedFloat& z, const FixedFloat& w) { return FromValue(z.value_ - w.value_); }

  friend int32_t operator*(int32_t z, const FixedFloat& w) {
    return static_cast<int32_t>(static_cast<int64_t>(z) * w.value_ / 100);
  }
  friend int64_t operator*(int64_t z, const FixedFloat& w) { return z * w.value_ / 100; }
  friend float operator*(float z, const FixedFloat& w) { return static_cast<float>(w.value_) * z / 100.0f; }
  friend FixedFloat operator*(const FixedFloat& z, int32_t w) { return FromValue(z.value_ * w); }
  friend FixedFloat operator*(const FixedFloat& z, int64_t w) { return FromValue(z.value_ * w); }
  friend FixedFloat operator*(const FixedFloat& z, float w) {
    return FromValue(sys::FloatTo<int64_t>(static_cast<float>(z.value_) * w));
  }
  friend FixedFloat operator*(const FixedFloat& z, const FixedFloat& w) { return FromValue(z.value_ * w.value_ / 100); }

  friend int32_t operator/(int32_t z, const FixedFloat& w) {
    return static_cast<int32_t>(sys::Div(static_cast<int64_t>(z * 100), w.value_));
  }
  friend int64_t operator/(int64_t z, const FixedFloat& w) { return sys::Div(z * 100, w.value_); }
  friend float operator/(float z, const FixedFloat& w) { return z * 100.0f / static_cast<float>(w.value_); }
  friend FixedFloat operator/(const FixedFloat& z, int32_t w) { return FromValue(sys::Div(z.value_, static_cast<int64_t>(w))); }
  friend FixedFloat operator/(const FixedFloat& z, int64_t w) { return FromValue(sys::Div(z.value_, w)); }
  friend FixedFloat operator/(const FixedFloat& z, float w) {
    return FromValue(sys::FloatTo<int64_t>(static_cast<float>(z.value_) / w));
  }
  friend FixedFloat operator/(const FixedFloat& z, const FixedFloat& w) {
    return FromValue(sys::Div(z.value_ * 100, w.value_));
  }

  FixedFloat& operator++() {
    value_ += 100;
    return *this;
  }
  FixedFloat& operator--() {
    value_ -= 100;
    return *this;
  }
  FixedFloat operator++(int) {
    FixedFloat old = *this;
    value_ += 100;
    return old;
  }
  FixedFloat operator--(int) {
    FixedFloat old = *this;
    value_ -= 100;
    return old;
  }

  // ---- comparisons (the left operand is always a FixedFloat) ----
#define ORVEL_FIXEDFLOAT_RELATIONS(RightType, LeftExpr, RightExpr)                                   \
  friend bool operator<(const FixedFloat& z, RightType w) { return (LeftExpr) < (RightExpr); }   \
  friend bool operator>(const FixedFloat& z, RightType w) { return (LeftExpr) > (RightExpr); }   \
  friend bool operator<=(const FixedFloat& z, RightType w) { return (LeftExpr) <= (RightExpr); } \
  friend bool operator>=(const FixedFloat& z, RightType w) { return (LeftExpr) >= (RightExpr); }

  friend bool operator==(const FixedFloat& z, int32_t w) { return z.value_ == static_cast<int64_t>(w * 100); }
  friend bool operator==(const FixedFloat& z, int64_t w) { return z.value_ == w * 100; }
  friend bool operator==(const FixedFloat& z, float w) { return z.value_ == HundredthsOf(w); }
  friend bool operator==(const FixedFloat& z, const FixedFloat& w) { return z.value_ == w.value_; }
  ORVEL_FIXEDFLOAT_RELATIONS(int32_t, z.value_, static_cast<int64_t>(w * 100))
  ORVEL_FIXEDFLOAT_RELATIONS(int64_t, z.value_, w * 100)
  // Ordered against a float in float: a NaN makes every relation false.
  ORVEL_FIXEDFLOAT_RELATIONS(float, static_cast<float>(z.value_), w * 100.0f)
  ORVEL_FIXEDFLOAT_RELATIONS(const FixedFloat&, z.value_, w.value_)
#undef ORVEL_FIXEDFLOAT_RELATIONS

  // The platform's Equals and CompareTo with a number of each kind.
  bool Equals(int32_t w) const { return *this == w; }
  bool Equals(int64_t w) const { return *this == w; }
  bool Equals(float w) const { return *this == w; }
  bool Equals(const FixedFloat& w) const { return *this == w; }
  int32_t CompareTo(const FixedFloat& w) const { return Sign(value_, w.value_); }
  int32_t CompareTo(int32_t w) const { return Sign(value_, static_cast<int64_t>(w * 100)); }
  int32_t CompareTo(int64_t w) const { return Sign(value_, w * 100); }
  // 0 when the float is NaN.
  int32_t CompareTo(float w) const;

  // Low 32 bits exclusive-or high 32 bits of the value.
  int32_t GetHashCode() const;
  // Always two decimals: 1.25, 1.05, 1.00, -0.05.
  sys::String ToString() const;

  // Reads a decimal number: optional white space, an optional sign, digits
  // with an optional fraction, optional white space ("1.5", "-0.50", ".25").
  // More than two decimals round half away from zero. Raises
  // FormatException for other text, OverflowException beyond the range of
  // the value and NullReferenceException for null text.
  static FixedFloat Parse(const sys::String& s);
  // Parse that answers false and 0 instead of raising.
  static bool TryParse(const sys::String& s, FixedFloat& result);

  // The serialisable form: value_ as a 64-bit integer, big-endian, no flag.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  static int32_t Sign(int64_t a, int64_t b) { return a > b ? 1 : (a < b ? -1 : 0); }

  int64_t value_ = 0;
};

}  // namespace orvel

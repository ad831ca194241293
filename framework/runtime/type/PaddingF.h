#pragma once
// The float twin of Padding.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/String.h"
#include "framework/runtime/type/SizeF.h"

namespace orvel {

class InputStream;
class OutputStream;

class Padding;

class PaddingF {
 public:
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;

  static const PaddingF Null;

  constexpr PaddingF() = default;
  constexpr explicit PaddingF(float all) : Left(all), Top(all), Right(all), Bottom(all) {}
  constexpr PaddingF(float left, float top, float right, float bottom)
      : Left(left), Top(top), Right(right), Bottom(bottom) {}
  constexpr PaddingF(float left, float top, float right, float bottom, bool empty)
      : Left(left), Top(top), Right(right), Bottom(bottom), empty_(empty) {}

  void Set(float all) { Set(all, all, all, all); }
  void Set(float left, float top, float right, float bottom) {
    Left = left;
    Top = top;
    Right = right;
    Bottom = bottom;
  }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const PaddingF& a, const PaddingF& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
  }
  friend bool operator==(const PaddingF& a, std::nullptr_t) { return a.empty_; }
  bool Equals(const PaddingF& o) const;

  int32_t GetHashCode() const;
  sys::String ToString() const;

  // Truncates each component; the flag is copied.
  explicit operator Padding() const;

  SizeF GetSize() const { return {Left + Right, Top + Bottom}; }

  // The serialisable form: Left, Top, Right, Bottom as floats, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr PaddingF PaddingF::Null{0, 0, 0, 0, true};

}  // namespace orvel

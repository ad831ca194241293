#pragma once
// The four margins of a box.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/String.h"
#include "framework/runtime/type/Size.h"

namespace orvel {

class InputStream;
class OutputStream;

class PaddingF;

class Padding {
 public:
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  static const Padding Null;

  constexpr Padding() = default;
  constexpr explicit Padding(int32_t all) : Left(all), Top(all), Right(all), Bottom(all) {}
  constexpr Padding(int32_t left, int32_t top, int32_t right, int32_t bottom)
      : Left(left), Top(top), Right(right), Bottom(bottom) {}
  constexpr Padding(int32_t left, int32_t top, int32_t right, int32_t bottom, bool empty)
      : Left(left), Top(top), Right(right), Bottom(bottom), empty_(empty) {}

  void Set(int32_t all) { Set(all, all, all, all); }
  void Set(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Left = left;
    Top = top;
    Right = right;
    Bottom = bottom;
  }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const Padding& a, const Padding& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
  }
  friend bool operator==(const Padding& a, std::nullptr_t) { return a.empty_; }
  bool Equals(const Padding& o) const {
    return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom && empty_ == o.empty_;
  }

  int32_t GetHashCode() const;
  sys::String ToString() const;

  operator PaddingF() const;

  // (Left + Right, Top + Bottom), not empty.
  Size GetSize() const { return {Left + Right, Top + Bottom}; }

  // The serialisable form: Left, Top, Right, Bottom as 32-bit integers, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr Padding Padding::Null{0, 0, 0, 0, true};

}  // namespace orvel

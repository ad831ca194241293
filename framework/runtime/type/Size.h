#pragma once
// A width and a height, with the empty flag of the framework's value types.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/String.h"

namespace orvel {

class InputStream;
class OutputStream;

class SizeF;

class Size {
 public:
  int32_t Width = 0;
  int32_t Height = 0;

  static const Size Null;

  constexpr Size() = default;
  constexpr Size(int32_t width, int32_t height) : Width(width), Height(height) {}
  constexpr Size(int32_t width, int32_t height, bool empty) : Width(width), Height(height), empty_(empty) {}

  void Set(int32_t width, int32_t height) {
    Width = width;
    Height = height;
  }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const Size& a, const Size& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.Width == b.Width && a.Height == b.Height;
  }
  friend bool operator==(const Size& a, std::nullptr_t) { return a.empty_; }
  bool Equals(const Size& o) const { return Width == o.Width && Height == o.Height && empty_ == o.empty_; }

  int32_t GetHashCode() const { return Width + Height; }
  sys::String ToString() const;

  operator SizeF() const;

  // The serialisable form: Width, Height as 32-bit integers, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr Size Size::Null{0, 0, true};

}  // namespace orvel

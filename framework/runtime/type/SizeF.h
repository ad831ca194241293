#pragma once
// The float twin of Size. There is no conversion back to Size.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/String.h"

namespace orvel {

class InputStream;
class OutputStream;

class SizeF {
 public:
  float Width = 0;
  float Height = 0;

  static const SizeF Null;

  constexpr SizeF() = default;
  constexpr SizeF(float width, float height) : Width(width), Height(height) {}
  constexpr SizeF(float width, float height, bool empty) : Width(width), Height(height), empty_(empty) {}

  void Set(float width, float height) {
    Width = width;
    Height = height;
  }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const SizeF& a, const SizeF& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.Width == b.Width && a.Height == b.Height;
  }
  friend bool operator==(const SizeF& a, std::nullptr_t) { return a.empty_; }
  bool Equals(const SizeF& o) const;

  int32_t GetHashCode() const;
  sys::String ToString() const;

  // The serialisable form: Width, Height as floats, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr SizeF SizeF::Null{0, 0, true};

}  // namespace orvel

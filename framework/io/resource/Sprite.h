#pragma once
// A view of one unpacked sprite record of a sprite-animation bank (the 12-int
// array of Seb::SP_*). The record is shared, not copied: a Sprite made from a
// bank's look-up shows the values of the bank's next look-up of that layer.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Sprite {
 public:
  Sprite() = default;
  // Conversions both ways with the record array itself.
  Sprite(IntArray sp) : value_(std::move(sp)) {}  // NOLINT(google-explicit-constructor)
  operator IntArray() const { return value_; }    // NOLINT(google-explicit-constructor)

  // Indexes of the record (the same as Seb::SP_*).
  int32_t FrameNo() const { return value_[0]; }
  int32_t TexId() const { return value_[1]; }
  int32_t U() const { return value_[2]; }
  int32_t V() const { return value_[3]; }
  int32_t W() const { return value_[4]; }
  int32_t H() const { return value_[5]; }
  int32_t X() const { return value_[6]; }
  int32_t Y() const { return value_[7]; }
  int32_t TransX() const { return value_[6]; }
  int32_t TransY() const { return value_[7]; }
  int32_t ReverseU() const { return value_[8]; }
  int32_t ReverseV() const { return value_[9]; }
  int32_t Blend() const { return value_[10]; }
  int32_t Color() const { return value_[11]; }

  // Reads and writes the record directly.
  int32_t& operator[](int32_t index) const { return value_[index]; }

  bool IsEmpty() const { return value_.IsNull(); }
  explicit operator bool() const { return !value_.IsNull(); }

  // Identity of the record array (two empty views are equal); a plain record
  // array compares through the conversion above.
  friend bool operator==(const Sprite& a, const Sprite& b) { return ReferenceEquals(a.value_, b.value_); }

 private:
  IntArray value_;
};

}  // namespace orvel

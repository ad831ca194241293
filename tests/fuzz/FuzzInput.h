#pragma once
// What the fuzz targets that build game objects from raw bytes share: the
// input read a byte at a time, and the check that stops the run.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

// Reads the input a byte at a time; 0 once it is used up.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t S8() { return static_cast<int8_t>(U8()); }
  // Two bytes, high first, as a signed 16-bit value.
  int32_t S16() {
    const int32_t high = U8();
    return static_cast<int16_t>(high << 8 | U8());
  }
  // A value in 0 .. n - 1 (n above 0).
  int32_t Below(int32_t n) { return U8() % n; }
  bool Done() const { return at_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A broken property ends the run at once, so the fuzzer keeps the input.
inline void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace fuzz

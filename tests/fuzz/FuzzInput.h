#pragma once
// What the fuzz targets that build game objects from raw bytes share: the
// input read a byte at a time, the check that stops the run and the split of
// a text input into its fields.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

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

// The parts of text between each at (one more than the ats in it).
inline std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t cut = text.find(at);
    parts.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) return parts;
    text.remove_prefix(cut + 1);
  }
}

}  // namespace fuzz

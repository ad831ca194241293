#pragma once
// Flag-bit tests and the packing of two integer halves into one integer and
// back. Every operation is pure: Split returns its two halves as a value
// (entry 0 the high half, entry 1 the low half), so callers on different
// threads never share a result.

#include <array>
#include <cstdint>

namespace orvel {

class BitUtil {
 public:
  BitUtil() = delete;

  static constexpr bool Check(int64_t v, int64_t bit) noexcept { return (v & bit) != 0; }
  static constexpr bool CheckAll(int64_t v, int64_t bit) noexcept { return (bit & ~v) == 0; }
  static constexpr int64_t On(int64_t v, int64_t bit) noexcept { return v | bit; }
  static constexpr int64_t Off(int64_t v, int64_t bit) noexcept { return v & ~bit; }

  static constexpr bool Check(int32_t v, int32_t bit) noexcept { return (v & bit) != 0; }
  static constexpr bool CheckAll(int32_t v, int32_t bit) noexcept { return (bit & ~v) == 0; }
  static constexpr int32_t On(int32_t v, int32_t bit) noexcept { return v | bit; }
  static constexpr int32_t Off(int32_t v, int32_t bit) noexcept { return v & ~bit; }

  // The 8-bit forms: On widens to int32, Off keeps the argument's width.
  static constexpr int32_t On(uint8_t v, uint8_t bit) noexcept { return v | bit; }
  static constexpr uint8_t Off(uint8_t v, uint8_t bit) noexcept { return static_cast<uint8_t>(v & ~bit); }
  static constexpr int32_t On(int8_t v, int8_t bit) noexcept { return static_cast<int8_t>(v | bit); }
  static constexpr int8_t Off(int8_t v, int8_t bit) noexcept { return static_cast<int8_t>(v & ~bit); }

  static constexpr int16_t On(int16_t v, int16_t bit) noexcept { return static_cast<int16_t>(v | bit); }
  static constexpr int16_t Off(int16_t v, int16_t bit) noexcept { return static_cast<int16_t>(v & ~bit); }

  static constexpr int16_t Join(uint8_t high, uint8_t low) noexcept {
    return static_cast<int16_t>(static_cast<uint16_t>(high * 256 + low));
  }
  static constexpr int16_t Join(int8_t high, int8_t low) noexcept {
    return static_cast<int16_t>(static_cast<uint16_t>((static_cast<uint8_t>(high) << 8) | static_cast<uint8_t>(low)));
  }
  static constexpr int32_t Join(int16_t high, int16_t low) noexcept {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16) |
                                static_cast<uint16_t>(low));
  }
  static constexpr int64_t Join(int32_t high, int32_t low) noexcept {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
                                static_cast<uint32_t>(low));
  }

  static constexpr std::array<int8_t, 2> Split(int16_t value) noexcept {
    return {static_cast<int8_t>(value >> 8), static_cast<int8_t>(value)};
  }
  static constexpr std::array<int16_t, 2> Split(int32_t value) noexcept {
    return {static_cast<int16_t>(value >> 16), static_cast<int16_t>(value)};
  }
  static constexpr std::array<int32_t, 2> Split(int64_t value) noexcept {
    return {static_cast<int32_t>(value >> 32), static_cast<int32_t>(value)};
  }
};

}  // namespace orvel

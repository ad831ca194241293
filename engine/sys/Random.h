#pragma once
// The platform's seeded pseudo-random generator: Knuth's subtractive method
// in the form the base class library ships it, so that one seed gives one
// sequence on every device.

#include <array>
#include <cstdint>

namespace sys {

class Random {
 public:
  // Seeded with the millisecond tick count since start-up.
  Random();
  explicit Random(int32_t seed);
  virtual ~Random() = default;

  // 0 to 2147483646.
  virtual int32_t Next();
  // 0 to maxValue - 1 (0 when maxValue is 0); a negative bound raises
  // ArgumentOutOfRangeException.
  virtual int32_t Next(int32_t maxValue);
  // 0.0 up to, not including, 1.0.
  virtual double NextDouble();

  // The tick count a default-seeded generator uses.
  static int32_t TickCount();

 protected:
  // Moves the second read position; a variant of the generator starts it
  // elsewhere right after seeding.
  void SetSecondIndex(int32_t inextp) { inextp_ = inextp; }

 private:
  void Seed(int32_t seed);
  int32_t InternalSample();

  std::array<int32_t, 56> state_{};  // position 0 is never used
  int32_t inext_ = 0;
  int32_t inextp_ = 21;
};

}  // namespace sys

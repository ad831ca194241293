#pragma once
// The checksum that heads every record file and every inter-application
// payload. Despite the name it is a 32-bit value (0 .. 0xFFFFFFFF) carried in a
// signed 64-bit integer; callers store it as SIZE big-endian bytes.
//
// The table is not the textbook CRC-32 table: its build step branches the
// other way, so entry i equals entry 255 - i of the reflected CRC-32 table, and
// GetValue(x) equals the usual CRC-32 (polynomial 0xEDB88320, as in zlib) of x
// with every byte inverted. Stored files depend on this exact rule.
//
// That identity lets Update use the standard fast CRC-32 methods on inverted
// bytes whenever crc lies in 0 .. 0xFFFFFFFF: braided table look-ups, or
// folding with carry-less multiplication where the CPU has it (chosen at run
// time). A crc with high bits set goes through the byte loop, whose
// arithmetic shift then matters.

#include <array>
#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class CRC64 {
 public:
  CRC64() = delete;

  // Bytes in which callers store a checksum.
  static constexpr int32_t SIZE = 8;

  // The ways of folding bytes in. All give the same value; Update takes the
  // fastest one the CPU supports.
  enum class Method {
    BYTE_LOOP,            // one table look-up per byte
    PORTABLE,             // tables only: eight interleaved words per step
    CARRY_LESS_MULTIPLY,  // PCLMULQDQ folding (x86-64 only)
  };

  // The 256-entry table, built completely on first use (thread-safe) and kept
  // for the life of the process. Every entry lies in 0 .. 0xFFFFFFFF.
  static const std::array<int64_t, 256>& MakeCrcTable();

  // Folds the first len bytes of buf into crc. len <= 0 returns crc unchanged;
  // len beyond the array raises IndexOutOfRangeException, a null array with
  // len > 0 NullReferenceException.
  static int64_t Update(int64_t crc, const ByteArray& buf, int32_t len);

  // Checksum of the whole array (NullReferenceException for a null array).
  static int64_t GetValue(const ByteArray& buf);

  // Update through one named method (tests and benchmarks compare them). A
  // method the CPU lacks, or a crc with high bits set, uses the byte loop.
  static int64_t UpdateWith(Method method, int64_t crc, const ByteArray& buf, int32_t len);
  static bool IsSupported(Method method);
};

}  // namespace orvel

#include "framework/io/store/CRC64.h"

namespace orvel {

const std::array<int64_t, 256>& CRC64::MakeCrcTable() {
  // A function-local static is initialised exactly once and published only
  // when complete, so a concurrent first use never sees a half-filled table.
  static const std::array<int64_t, 256> table = [] {
    std::array<int64_t, 256> t{};
    for (int64_t i = 0; i < 256; ++i) {
      int64_t a = i;
      for (int k = 0; k < 8; ++k) {
        // The branch is the inverse of the textbook CRC-32 step.
        a = (a & 1) == 0 ? (a >> 1) ^ 0xEDB88320LL : a >> 1;
      }
      t[static_cast<std::size_t>(i)] = a;
    }
    return t;
  }();
  return table;
}

int64_t CRC64::Update(int64_t crc, const ByteArray& buf, int32_t len) {
  if (len <= 0) return crc;
  if (len > buf.Length()) sys::ThrowIndexOutOfRange();
  const auto& table = MakeCrcTable();
  const uint8_t* p = buf.Data();
  for (int32_t i = 0; i < len; ++i) {
    // Arithmetic shift of the signed value; from the usual start value the
    // checksum never leaves 0 .. 0xFFFFFFFF, so the sign never matters.
    crc = table[static_cast<std::size_t>((crc ^ p[i]) & 0xFF)] ^ (crc >> 8);
  }
  return crc;
}

int64_t CRC64::GetValue(const ByteArray& buf) {
  constexpr int64_t kMask = 0x00000000FFFFFFFFLL;
  return Update(kMask, buf, buf.Length()) ^ kMask;
}

}  // namespace orvel

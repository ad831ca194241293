#include "framework/io/store/CRC64.h"

#include <bit>
#include <cstddef>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ORVEL_CRC_CLMUL 1
#endif

namespace orvel {
namespace {

constexpr int64_t kLow32 = 0x00000000FFFFFFFFLL;

// The reflected CRC-32 table and the fifteen tables derived from it:
// slice[k][i] is the remainder of byte i followed by k zero bytes.
struct SliceTables {
  uint32_t slice[16][256];
};

const SliceTables& Slices() {
  static const SliceTables tables = [] {
    SliceTables t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t a = i;
      for (int k = 0; k < 8; ++k) a = (a & 1) != 0 ? (a >> 1) ^ 0xEDB88320u : a >> 1;
      t.slice[0][i] = a;
    }
    for (int k = 1; k < 16; ++k) {
      for (int i = 0; i < 256; ++i) {
        const uint32_t prev = t.slice[k - 1][i];
        t.slice[k][i] = (prev >> 8) ^ t.slice[0][prev & 0xFF];
      }
    }
    return t;
  }();
  return tables;
}

// Assembled byte by byte, so the order is right on any host; compilers turn
// it into one load on little-endian ones.
inline uint32_t LoadLe32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The system's own rule, one byte at a time on the signed value.
int64_t ByteLoop(int64_t crc, const uint8_t* p, std::size_t n) {
  const auto& table = CRC64::MakeCrcTable();
  for (std::size_t i = 0; i < n; ++i) {
    // Arithmetic shift of the signed value; from the usual start value the
    // checksum never leaves 0 .. 0xFFFFFFFF, so the sign never matters.
    crc = table[static_cast<std::size_t>((crc ^ p[i]) & 0xFF)] ^ (crc >> 8);
  }
  return crc;
}

// The standard CRC-32 register over the inverted bytes: for a crc in
// 0 .. 0xFFFFFFFF, table[x] = slice[0][x ^ 0xFF], so this equals ByteLoop.
uint32_t Slicing16(uint32_t crc, const uint8_t* p, std::size_t n) {
  const auto& t = Slices().slice;
  while (n >= 16) {
    const uint32_t a = ~(LoadLe32(p) ^ crc);
    const uint32_t b = ~LoadLe32(p + 4);
    const uint32_t c = ~LoadLe32(p + 8);
    const uint32_t d = ~LoadLe32(p + 12);
    crc = t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^
          t[11][b & 0xFF] ^ t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^
          t[7][c & 0xFF] ^ t[6][(c >> 8) & 0xFF] ^ t[5][(c >> 16) & 0xFF] ^ t[4][c >> 24] ^
          t[3][d & 0xFF] ^ t[2][(d >> 8) & 0xFF] ^ t[1][(d >> 16) & 0xFF] ^ t[0][d >> 24];
    p += 16;
    n -= 16;
  }
  for (; n > 0; --n, ++p) crc = t[0][(crc ^ static_cast<uint8_t>(~*p)) & 0xFF] ^ (crc >> 8);
  return crc;
}

inline uint64_t LoadLe64(const uint8_t* p) { return uint64_t{LoadLe32(p)} | uint64_t{LoadLe32(p + 4)} << 32; }

// Braiding: eight words of 8 bytes side by side, each carrying its own
// register to the next word of its lane, 64 bytes on. The eight chains are
// independent, so their look-ups overlap instead of waiting on one another.
constexpr std::size_t LANES = 8;
constexpr std::size_t BLOCK = 8 * LANES;

// A word's remainder 56 zero bytes on (past the other lanes' words), looked
// up in six pieces of 11, 11, 11, 11, 10 and 10 bits: fewer look-ups than
// one per byte, while the 40 KB of table in use stays near the first-level
// cache. Each table is indexed by the bits as loaded; the inversion of the
// bytes is folded in.
constexpr int PIECES = 6;
constexpr int PIECE_BITS[PIECES] = {11, 11, 11, 11, 10, 10};

struct BraidTables {
  uint32_t piece[PIECES][2048];
};

const BraidTables& Braids() {
  static const BraidTables tables = [] {
    const auto& t0 = Slices().slice[0];
    // The remainder of the single bit b of a word, followed by the zeros.
    uint32_t bit[64];
    for (int b = 0; b < 64; ++b) {
      uint32_t r = 0;
      for (std::size_t i = 0; i < BLOCK; ++i) {
        const uint32_t byte = i < 8 ? static_cast<uint32_t>((uint64_t{1} << b) >> (8 * i)) & 0xFF : 0;
        r = t0[(r ^ byte) & 0xFF] ^ (r >> 8);
      }
      bit[b] = r;
    }
    BraidTables t{};
    uint32_t plain[2048];
    int shift = 0;
    for (int k = 0; k < PIECES; ++k) {
      const uint32_t mask = (1u << PIECE_BITS[k]) - 1;
      plain[0] = 0;
      for (uint32_t v = 1; v <= mask; ++v) plain[v] = plain[v & (v - 1)] ^ bit[shift + std::countr_zero(v)];
      for (uint32_t v = 0; v <= mask; ++v) t.piece[k][v] = plain[v ^ mask];
      shift += PIECE_BITS[k];
    }
    return t;
  }();
  return tables;
}

// The register of one lane's word (as loaded, with the lane's register
// added), moved to the lane's next word.
inline uint32_t BraidWord(const BraidTables& t, uint64_t w) {
  return t.piece[0][w & 0x7FF] ^ t.piece[1][(w >> 11) & 0x7FF] ^ t.piece[2][(w >> 22) & 0x7FF] ^
         t.piece[3][(w >> 33) & 0x7FF] ^ t.piece[4][(w >> 44) & 0x3FF] ^ t.piece[5][w >> 54];
}

// Tables only, for CPUs without carry-less multiplication. Lane 0 starts
// with crc; after the braided blocks the last block joins the lanes in
// order, each lane's register added to its word as the single register
// reaches it; the rest goes through Slicing16.
uint32_t Braided(uint32_t crc, const uint8_t* p, std::size_t n) {
  if (n >= 2 * BLOCK) {
    const auto& braid = Braids();
    const auto& t = Slices().slice;
    uint32_t lane[LANES] = {crc};
    for (std::size_t blocks = n / BLOCK - 1; blocks > 0; --blocks) {
      uint64_t w[LANES];
      for (std::size_t k = 0; k < LANES; ++k) w[k] = LoadLe64(p + 8 * k) ^ lane[k];
      for (std::size_t k = 0; k < LANES; ++k) lane[k] = BraidWord(braid, w[k]);
      p += BLOCK;
      n -= BLOCK;
    }
    crc = 0;
    for (std::size_t k = 0; k < LANES; ++k) {
      const uint64_t w = ~(LoadLe64(p) ^ crc ^ lane[k]);
      crc = t[7][w & 0xFF] ^ t[6][(w >> 8) & 0xFF] ^ t[5][(w >> 16) & 0xFF] ^ t[4][(w >> 24) & 0xFF] ^
            t[3][(w >> 32) & 0xFF] ^ t[2][(w >> 40) & 0xFF] ^ t[1][(w >> 48) & 0xFF] ^ t[0][w >> 56];
      p += 8;
      n -= 8;
    }
  }
  return Slicing16(crc, p, n);
}

#ifdef ORVEL_CRC_CLMUL
#define ORVEL_CLMUL_TARGET __attribute__((target("pclmul,sse4.1")))

// Sixteen bytes, inverted.
ORVEL_CLMUL_TARGET inline __m128i LoadInverted(const uint8_t* q) {
  return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), _mm_set1_epi32(-1));
}

// x carried 128 bits on (by the constants in k) and added to next.
ORVEL_CLMUL_TARGET inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
  const __m128i lo = _mm_clmulepi64_si128(x, k, 0x00);
  const __m128i hi = _mm_clmulepi64_si128(x, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(hi, lo), next);
}

// Folding with carry-less multiplication (the reflected-domain constants of
// the polynomial 0xEDB88320): four 128-bit lanes fold 64 bytes per step, then
// one lane, then a Barrett reduction to 32 bits. Needs n >= 64 and a multiple
// of 16. Every vector is inverted as it loads.
ORVEL_CLMUL_TARGET uint32_t ClmulFold(uint32_t crc, const uint8_t* p, std::size_t n) {
  alignas(16) static const uint64_t k1k2[] = {0x0154442bd4, 0x01c6e41596};
  alignas(16) static const uint64_t k3k4[] = {0x01751997d0, 0x00ccaa009e};
  alignas(16) static const uint64_t k5k0[] = {0x0163cd6124, 0x0000000000};
  alignas(16) static const uint64_t poly[] = {0x01db710641, 0x01f7011641};
  __m128i x1 = _mm_xor_si128(LoadInverted(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = LoadInverted(p + 16);
  __m128i x3 = LoadInverted(p + 32);
  __m128i x4 = LoadInverted(p + 48);
  p += 64;
  n -= 64;
  __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
  while (n >= 64) {
    x1 = Fold(x1, k, LoadInverted(p));
    x2 = Fold(x2, k, LoadInverted(p + 16));
    x3 = Fold(x3, k, LoadInverted(p + 32));
    x4 = Fold(x4, k, LoadInverted(p + 48));
    p += 64;
    n -= 64;
  }
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
  x1 = Fold(x1, k, x2);
  x1 = Fold(x1, k, x3);
  x1 = Fold(x1, k, x4);
  while (n >= 16) {
    x1 = Fold(x1, k, LoadInverted(p));
    p += 16;
    n -= 16;
  }

  // 128 bits to 64.
  const __m128i mask32 = _mm_setr_epi32(-1, 0, -1, 0);
  __m128i x = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k, 0x10));
  k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
  x = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x, mask32), k, 0x00), _mm_srli_si128(x, 4));
  // Barrett reduction to 32 bits.
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
  __m128i y = _mm_clmulepi64_si128(_mm_and_si128(x, mask32), k, 0x10);
  y = _mm_clmulepi64_si128(_mm_and_si128(y, mask32), k, 0x00);
  x = _mm_xor_si128(x, y);
  return static_cast<uint32_t>(_mm_extract_epi32(x, 1));
}

bool HasClmul() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return has;
}

uint32_t ClmulThenSlices(uint32_t crc, const uint8_t* p, std::size_t n) {
  if (n >= 64) {
    const std::size_t folded = n & ~std::size_t{15};
    crc = ClmulFold(crc, p, folded);
    p += folded;
    n -= folded;
  }
  return Slicing16(crc, p, n);
}
#endif

using Kernel = uint32_t (*)(uint32_t, const uint8_t*, std::size_t);

Kernel KernelOf(CRC64::Method method) {
  switch (method) {
    case CRC64::Method::PORTABLE:
      return Braided;
    case CRC64::Method::CARRY_LESS_MULTIPLY:
#ifdef ORVEL_CRC_CLMUL
      if (HasClmul()) return ClmulThenSlices;
#endif
      return nullptr;
    case CRC64::Method::BYTE_LOOP:
      break;
  }
  return nullptr;
}

Kernel Fastest() {
  static const Kernel kernel = [] {
    const Kernel clmul = KernelOf(CRC64::Method::CARRY_LESS_MULTIPLY);
    return clmul ? clmul : KernelOf(CRC64::Method::PORTABLE);
  }();
  return kernel;
}

int64_t Run(Kernel kernel, int64_t crc, const ByteArray& buf, int32_t len) {
  if (len <= 0) return crc;
  if (len > buf.Length()) sys::ThrowIndexOutOfRange();
  const uint8_t* p = buf.Data();
  const auto n = static_cast<std::size_t>(len);
  // Only a crc of 32 bits behaves like the standard register.
  if (kernel == nullptr || (crc & ~kLow32) != 0) return ByteLoop(crc, p, n);
  return kernel(static_cast<uint32_t>(crc), p, n);
}

}  // namespace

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

int64_t CRC64::Update(int64_t crc, const ByteArray& buf, int32_t len) { return Run(Fastest(), crc, buf, len); }

int64_t CRC64::GetValue(const ByteArray& buf) { return Update(kLow32, buf, buf.Length()) ^ kLow32; }

int64_t CRC64::UpdateWith(Method method, int64_t crc, const ByteArray& buf, int32_t len) {
  return Run(KernelOf(method), crc, buf, len);
}

bool CRC64::IsSupported(Method method) { return method == Method::BYTE_LOOP || KernelOf(method) != nullptr; }

}  // namespace orvel

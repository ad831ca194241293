#include "framework/io/store/Encrypter.h"

#include <algorithm>
#include <mutex>
#include <numeric>
#include <vector>

namespace orvel {
namespace {

struct KeyState {
  std::mutex mutex;
  // One zero byte: scrambling before any key is installed changes nothing.
  ByteArray key{0};
  ByteArray storedKey;
  std::vector<ByteArray> keyStack;
};

KeyState& State() {
  static KeyState state;
  return state;
}

ByteArray CopyOf(const SByteArray& key) {
  if (key.IsNull()) return {};
  ByteArray copy(key.Length());
  std::transform(key.begin(), key.end(), copy.begin(),
                 [](int8_t b) { return static_cast<uint8_t>(b); });
  return copy;
}

// The key repeated to a whole number of 128-byte blocks, so that src can be
// XORed a vector at a time with the key phase back at 0 after every stretch.
// Kept per thread for the last key used; it is checked against the key's
// bytes on every call, since a key held by reference may change.
struct UnrolledKey {
  std::vector<uint8_t> key;
  std::vector<uint8_t> bytes;

  const std::vector<uint8_t>& For(const uint8_t* k, std::size_t n) {
    if (key.size() != n || !std::equal(key.begin(), key.end(), k)) {
      key.assign(k, k + n);
      // A multiple of both n and 128, and at least 1 KB, so that the vector
      // loop covers it whole and runs long between restarts.
      const std::size_t block = std::lcm(n, std::size_t{128});
      const std::size_t length = block * ((1024 + block - 1) / block);
      bytes.resize(length);
      for (std::size_t i = 0; i < length; ++i) bytes[i] = k[i % n];
    }
    return bytes;
  }
};

// Thirty-two bytes as one value of GCC and Clang's vector extension: XOR
// compiles to SIMD instructions of whatever width the function is built for.
// The packed wrapper lets it be read and written at any address (and alias
// the bytes). XorBytes is built twice, for AVX2 and for the base instruction
// set, and the loader picks the one the CPU runs.
using Bytes32 = uint8_t __attribute__((vector_size(32)));
struct __attribute__((packed, may_alias)) Unaligned32 {
  Bytes32 v;
};

// p[i] ^= k[i] for i < n. A thread-sanitized build keeps one version: the
// loader runs the version picker before the sanitizer's runtime is up.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void XorBytes(uint8_t* p, const uint8_t* k, std::size_t n) {
  std::size_t i = 0;
  for (; i + 128 <= n; i += 128) {
    auto* dst = reinterpret_cast<Unaligned32*>(p + i);
    const auto* key = reinterpret_cast<const Unaligned32*>(k + i);
    for (int j = 0; j < 4; ++j) dst[j].v ^= key[j].v;
  }
  for (; i < n; ++i) p[i] ^= k[i];
}

// Short arrays, where building the unrolled key would cost more than it saves,
// and long keys, whose own stretches are long enough, go key length by key
// length.
constexpr int32_t kUnrollFrom = 256;
constexpr int32_t kUnrollKeysBelow = 1024;

void Scramble(const ByteArray& src, const ByteArray& key) {
  const int32_t len = src.Length();
  if (len == 0) return;
  const int32_t n = key.Length();
  if (n == 0) sys::ThrowIndexOutOfRange();
  uint8_t* p = src.Data();
  const uint8_t* k = key.Data();
  if (len < kUnrollFrom || n >= kUnrollKeysBelow) {
    // src[i] ^= key[i mod n], one key length at a time.
    for (int32_t start = 0; start < len; start += n) {
      XorBytes(p + start, k, static_cast<std::size_t>(std::min(n, len - start)));
    }
    return;
  }
  thread_local UnrolledKey unrolled;
  const std::vector<uint8_t>& u = unrolled.For(k, static_cast<std::size_t>(n));
  // Every stretch is a whole number of key lengths, so the phase restarts at 0.
  const auto total = static_cast<std::size_t>(len);
  for (std::size_t start = 0; start < total; start += u.size()) {
    XorBytes(p + start, u.data(), std::min(u.size(), total - start));
  }
}

ByteArray CurrentKey() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.key;
}

}  // namespace

void Encrypter::SetEncryptionKey(const ByteArray& key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.key = key;
  s.keyStack.clear();
}

void Encrypter::SetEncryptionKey(const SByteArray& key) { SetEncryptionKey(CopyOf(key)); }

void Encrypter::PushEncryptionKey(const ByteArray& key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.keyStack.push_back(s.key);
  s.key = key;
}

void Encrypter::PushEncryptionKey(const SByteArray& key) { PushEncryptionKey(CopyOf(key)); }

void Encrypter::PopEncryptionKey() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.keyStack.empty()) return;
  s.key = s.keyStack.back();
  s.keyStack.pop_back();
}

void Encrypter::BackupKey() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.storedKey = s.key;
}

void Encrypter::RestoreKey() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.storedKey.IsNull()) s.key = s.storedKey;
}


void Encrypter::Encode(const ByteArray& src) { Scramble(src, CurrentKey()); }
void Encrypter::Decode(const ByteArray& src) { Scramble(src, CurrentKey()); }
void Encrypter::Encode(const ByteArray& src, const ByteArray& key) { Scramble(src, key); }
void Encrypter::Decode(const ByteArray& src, const ByteArray& key) { Scramble(src, key); }
void Encrypter::Encode(const ByteArray& src, const SByteArray& key) { Scramble(src, CopyOf(key)); }
void Encrypter::Decode(const ByteArray& src, const SByteArray& key) { Scramble(src, CopyOf(key)); }

void Encrypter::ResetForTest() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.key = ByteArray{0};
  s.storedKey = {};
  s.keyStack.clear();
}

}  // namespace orvel

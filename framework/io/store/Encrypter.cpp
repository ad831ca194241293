#include "framework/io/store/Encrypter.h"

#include <algorithm>
#include <mutex>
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

void Scramble(const ByteArray& src, const ByteArray& key) {
  const int32_t len = src.Length();
  if (len == 0) return;
  const int32_t n = key.Length();
  if (n == 0) sys::ThrowIndexOutOfRange();
  uint8_t* p = src.Data();
  const uint8_t* k = key.Data();
  // src[i] ^= key[i mod n], one key length at a time.
  for (int32_t start = 0; start < len; start += n) {
    const int32_t count = std::min(n, len - start);
    for (int32_t j = 0; j < count; ++j) p[start + j] ^= k[j];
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

// Scrambles arbitrary data with arbitrary keys, explicit and installed, nested
// on the key stack: every scramble must be undone by the same key, and a pop
// must bring back the key that was current before the push.
//
// Input: first byte = key length (0 .. 255), then the key, then the data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/io/store/Encrypter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t keyLen = data[0];
  if (size - 1 < keyLen) return 0;
  const auto key = orvel::ByteArray::From(data + 1, data + 1 + keyLen);
  const auto original = orvel::ByteArray::From(data + 1 + keyLen, data + size);
  const orvel::ByteArray work = original.Clone();

  // The empty key is refused for non-empty data and leaves it unchanged.
  try {
    orvel::Encrypter::Encode(work, key);
  } catch (const sys::IndexOutOfRangeException&) {
    if (keyLen != 0 || original.Length() == 0) std::abort();
    if (!SequenceEqual(work, original)) std::abort();
    return 0;
  }
  for (int32_t i = 0; i < work.Length(); ++i) {
    if (work[i] != (original[i] ^ key[static_cast<int32_t>(i % keyLen)])) std::abort();
  }
  orvel::Encrypter::Decode(work, key);
  if (!SequenceEqual(work, original)) std::abort();

  // Installed keys: push over the start key, scramble both ways, pop back.
  orvel::Encrypter::ResetForTest();
  orvel::Encrypter::PushEncryptionKey(key);
  orvel::Encrypter::Encode(work);
  orvel::Encrypter::Decode(work);
  orvel::Encrypter::PopEncryptionKey();
  if (!SequenceEqual(work, original)) std::abort();
  orvel::Encrypter::Encode(work);  // the start key changes nothing
  if (!SequenceEqual(work, original)) std::abort();
  return 0;
}

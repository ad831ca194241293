#pragma once
// The byte scrambler of record files, packaged data assets, the service
// client's stored data and inter-application payloads: a repeating-key XOR
// with one current key, one remembered key and a stack of nested keys.
//
// This is obfuscation, not protection: it hides data from a casual look and
// nothing more (see ScrambleSettings, where the keys are configured).
//
// Keys are held by reference: the ByteArray overloads keep the caller's array
// (changing it later changes the key), the signed-byte overloads copy. The key
// state is process-wide; it is changed on the UI thread at start or around a
// call into a contained application and read by workers, so it is guarded by a
// lock (the scrambling itself runs outside it).

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

using SByteArray = sys::Array<int8_t>;

class Encrypter {
 public:
  Encrypter() = delete;

  // Makes key current and empties the key stack.
  static void SetEncryptionKey(const ByteArray& key);
  static void SetEncryptionKey(const SByteArray& key);
  // Pushes the current key, then makes key current.
  static void PushEncryptionKey(const ByteArray& key);
  static void PushEncryptionKey(const SByteArray& key);
  // Pops the top of the stack into the current key; nothing on an empty stack.
  static void PopEncryptionKey();
  // Remembers the current key (replacing any earlier one).
  static void BackupKey();
  // Makes the remembered key current again; nothing when none is remembered.
  static void RestoreKey();

  // Scramble / unscramble src in place (the same operation). The key starts at
  // the first byte of src, so scrambling twice restores it. An empty src is
  // left alone whatever the key; an empty key with a non-empty src raises
  // IndexOutOfRangeException, a null one NullReferenceException.
  static void Encode(const ByteArray& src);
  static void Decode(const ByteArray& src);
  static void Encode(const ByteArray& src, const ByteArray& key);
  static void Decode(const ByteArray& src, const ByteArray& key);
  static void Encode(const ByteArray& src, const SByteArray& key);
  static void Decode(const ByteArray& src, const SByteArray& key);

  // Back to the start state: the one-zero-byte key, nothing remembered, an
  // empty stack.
  static void ResetForTest();
};

}  // namespace orvel

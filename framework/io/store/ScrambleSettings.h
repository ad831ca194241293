#pragma once
// The scrambling keys of the system, kept in one place instead of inside the
// code that uses them. The game's configuration installs them at start, before
// any record or payload is read or written.
//
// Scrambling is a repeating-key XOR (see Encrypter): it keeps casual readers
// and editors out of stored files and payloads, nothing more. It is
// obfuscation, not protection: anyone holding a scrambled file and a little
// known plain text recovers the key. Never rely on it to keep a secret.
//
// A key is given as 32-bit words, each contributing its four bytes lowest byte
// first (eleven words make the 44-byte keys of records and payloads); stored
// files and the partner applications depend on the exact bytes.

#include <cstdint>
#include <span>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class ScrambleSettings {
 public:
  ScrambleSettings() = delete;

  // The key the game installs for its record files and packaged data assets.
  static void SetRecordKeyWords(std::span<const int32_t> words);
  // The key shared with partner applications for inter-application payloads.
  static void SetPayloadKeyWords(std::span<const int32_t> words);

  // A fresh byte array of the configured key each call (callers may keep or
  // change it without touching the setting); null while none is configured.
  static ByteArray RecordKey();
  static ByteArray PayloadKey();

  // The bytes of words, four per word, lowest byte first; null for no words.
  static ByteArray KeyFromWords(std::span<const int32_t> words);

  // The key of the online service's request queries (three bytes; the
  // service uses the same); null while none is configured.
  static void SetQueryKey(const ByteArray& key);
  static ByteArray QueryKey();

  // The checksum table of the packaged data assets of the build (handed to
  // AssetReader::SetSecurity); null while none is configured.
  static void SetAssetChecksums(std::span<const int64_t> table);
  static LongArray AssetChecksums();

  // Forgets every key and table.
  static void ResetForTest();
};

}  // namespace orvel

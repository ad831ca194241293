/*
 * Holds the process's keys and checksum table in one mutex-guarded static object. Setters replace
 * a whole value, and getters build a new array from it under the same lock, so a reader gets
 * either the old value or the new one, not a mix. An empty vector stands for "not configured" and
 * comes back as a null array.
 */
#include "framework/io/store/ScrambleSettings.h"

#include <algorithm>
#include <mutex>

namespace orvel {
namespace {

struct Keys {
  std::mutex mutex;
  std::vector<int32_t> record;
  std::vector<int32_t> payload;
  std::vector<uint8_t> query;
  std::vector<int64_t> assetChecksums;
};

// Built on the first call, so a setter that runs during static initialization still finds a
// constructed object.
Keys& State() {
  static Keys keys;
  return keys;
}

}  // namespace

void ScrambleSettings::SetRecordKeyWords(std::span<const int32_t> words) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.record.assign(words.begin(), words.end());
}

void ScrambleSettings::SetPayloadKeyWords(std::span<const int32_t> words) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.payload.assign(words.begin(), words.end());
}

ByteArray ScrambleSettings::RecordKey() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // KeyFromWords takes no lock itself, so calling it with the non-recursive mutex held does not
  // deadlock.
  return KeyFromWords(s.record);
}

ByteArray ScrambleSettings::PayloadKey() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return KeyFromWords(s.payload);
}

ByteArray ScrambleSettings::KeyFromWords(std::span<const int32_t> words) {
  if (words.empty()) return {};
  ByteArray key(static_cast<int32_t>(words.size() * 4));
  uint8_t* out = key.Data();
  for (int32_t w : words) {
    // Unsigned, so the shifts bring in zero bits for negative words too. The word 0x01020304 gives
    // the bytes 04 03 02 01.
    const auto u = static_cast<uint32_t>(w);
    *out++ = static_cast<uint8_t>(u);
    *out++ = static_cast<uint8_t>(u >> 8);
    *out++ = static_cast<uint8_t>(u >> 16);
    *out++ = static_cast<uint8_t>(u >> 24);
  }
  return key;
}

void ScrambleSettings::ResetForTest() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.record.clear();
  s.payload.clear();
  s.query.clear();
  s.assetChecksums.clear();
}

void ScrambleSettings::SetQueryKey(const ByteArray& key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // A null key unsets the setting; a zero-length one ends the same way, since QueryKey returns
  // null for both.
  if (key.IsNull()) {
    s.query.clear();
  } else {
    s.query.assign(key.Data(), key.Data() + key.Length());
  }
}

ByteArray ScrambleSettings::QueryKey() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.query.empty()) return {};
  ByteArray key(static_cast<int32_t>(s.query.size()));
  std::copy(s.query.begin(), s.query.end(), key.Data());
  return key;
}

void ScrambleSettings::SetAssetChecksums(std::span<const int64_t> table) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.assetChecksums.assign(table.begin(), table.end());
}

LongArray ScrambleSettings::AssetChecksums() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.assetChecksums.empty()) return {};
  LongArray table(static_cast<int32_t>(s.assetChecksums.size()));
  std::copy(s.assetChecksums.begin(), s.assetChecksums.end(), table.Data());
  return table;
}

}  // namespace orvel

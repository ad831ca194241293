// Reads arbitrary bytes as the online client's service record, its game-save
// block and the maker's app list, and as the game's client's record with its
// save tails (the sub-services' records). Each either raises the system's
// error for damaged data or reads; a record that reads writes back bytes
// that read to the same record, and a damaged framework record leaves the
// client as it was.
//
// Input: the first byte picks the reader (odd: the app list; 2 modulo 4:
// the game's client, its record with the system-save tail, then the data as
// its game block; otherwise the framework's record and block); the rest is
// the data.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "framework/service/OrvelBase.h"
#include "game/online/OrvelService.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

class FuzzClient final : public orvel::OrvelBase {
 public:
  FuzzClient() { init_.store(true); }
  void Save() override {}
  void SaveAll() override {}
};

// The game's client without the saves: its tails go to the sub-services.
class FuzzHub final : public game::OrvelService {
 public:
  FuzzHub() { init_.store(true); }
  void Save() override {}
  void SaveAll() override {}
};

bool Same(const orvel::ByteArray& a, const orvel::ByteArray& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// A record that read writes bytes that read back to the same record.
template <typename Client>
void RequireRoundTrip(Client& client) {
  const orvel::ByteArray written = client.Write();
  Client again;
  again.Load(written);
  Require(Same(again.Write(), written));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  orvel::ByteArray bytes(static_cast<int32_t>(size - 1));
  for (size_t i = 1; i < size; ++i) bytes[static_cast<int32_t>(i - 1)] = data[i];

  if (data[0] % 2 == 1) {
    int32_t date = 0;
    try {
      const auto list = orvel::OrvelBase::LoadAppList(bytes, date);
      // One app per line after the header.
      Require(list.size() <= size);
    } catch (const std::exception&) {
      Require(date == -1);
    }
    return 0;
  }

  if (data[0] % 4 == 2) {
    FuzzHub hub;
    // Empty data loads nothing: the client keeps its unstarted record.
    bool loaded = bytes.Length() > 0;
    try {
      hub.Load(bytes);
    } catch (const std::exception&) {
      loaded = false;
    }
    if (loaded) {
      // The sub-services now hold what the tail gave them: the record they
      // write reads back to itself.
      RequireRoundTrip(hub);
    }
    try {
      hub.LoadGame(bytes);
    } catch (const std::exception&) {
    }
    // The game block: the flag word, then four slots of at least a length.
    Require(hub.WriteGame().Length() >= 4 + 3 * 4);
    return 0;
  }

  FuzzClient client;
  const orvel::ByteArray before = client.Write();
  try {
    client.Load(bytes);
  } catch (const std::exception&) {
    Require(Same(client.Write(), before));
    return 0;
  }
  RequireRoundTrip(client);

  try {
    client.LoadGame(bytes);
  } catch (const std::exception&) {
  }
  const orvel::ByteArray block = client.WriteGame();
  Require(block.Length() == 4);
  return 0;
}

// Reads arbitrary bytes as the install bonus's record of the system save.
// Properties: damage gives the system's errors only and leaves the state as
// it was; a record that reads is written again, and what is written reads
// to the same state (the received flag, the last time, the state and both
// lists), which the payload for the companion app then carries.
//
// Input: the record's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "game/online/IbHelper.h"
#include "game/online/InstallManager.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

struct State {
  int8_t received;
  int64_t last;
  int32_t state;
  std::vector<std::pair<int32_t, int64_t>> installs;
  std::vector<game::GameAppliState> apps;
  bool operator==(const State&) const = default;
};

State StateOf(const game::InstallManager& m) {
  State s{m.GetHasReceivedToday(), m.GetLastReceivedTimeMillis(), m.GetState(), {}, m.GetGameAppliStateList()};
  for (const game::InstallDataInfo& info : m.GetInstallList()) s.installs.emplace_back(info.gid_, info.gottenTime_);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const auto bytes = orvel::ByteArray::From(data, data + size);
  game::InstallManager manager;
  manager.Init();
  const State before = StateOf(manager);
  try {
    manager.Load(bytes);
  } catch (const std::exception&) {
    fuzz::Check(StateOf(manager) == before);
    return 0;
  }
  const State read = StateOf(manager);
  // A count is checked against the bytes before anything is kept.
  fuzz::Check(read.installs.size() * 12 <= size && read.apps.size() * 8 <= size);
  game::InstallManager again;
  again.Init();
  again.Load(manager.Write());
  fuzz::Check(StateOf(again) == read);
  // The payload carries both lists behind their counts.
  const orvel::ByteArray sent = again.WriteSendData(orvel::String());
  fuzz::Check(static_cast<size_t>(sent.Length()) >= read.installs.size() * 12 + read.apps.size() * 8);
  return 0;
}

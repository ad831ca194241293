// Data received from the support endpoint. Properties: decoding writes
// nothing; what it accepts names records of the store only, each of them
// non-empty, with the system save last, and scratch pads 0 and 1 only, in
// order; anything else is refused with the system's own errors.
#include <cstdint>
#include <cstdlib>

#include "engine/sys/Exception.h"
#include "game/boot/SpForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int32_t kRecords = 6;
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  game::SpForm::Received received;
  try {
    received = game::SpForm::DecodeReceived(bytes, kRecords);
  } catch (const sys::Exception&) {
    return 0;
  }
  for (size_t i = 0; i < received.records.size(); ++i) {
    const auto& [rcId, record] = received.records[i];
    if (rcId < 0 || rcId >= kRecords || record.IsNull() || record.Length() == 0) std::abort();
    if (rcId == 0 && i + 1 != received.records.size()) std::abort();
  }
  if (received.gameSave && received.records.size() != 1) std::abort();
  for (size_t i = 0; i < received.pads.size(); ++i) {
    const auto& [pad, bytes] = received.pads[i];
    if (pad < 0 || pad > 1 || bytes.IsNull() || (i > 0 && pad <= received.pads[i - 1].first)) std::abort();
  }
  return 0;
}

// The data-transfer payload from the service. Properties: a payload that
// passes the checks gives two records that make the same payload again; any
// other payload is refused with the system's own errors.
#include <cstdint>
#include <cstdlib>

#include "engine/sys/Exception.h"
#include "game/online/MigrationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  game::MigrationData::Records records;
  try {
    records = game::MigrationData::Check(game::MigrationData::ReadPieces(bytes));
  } catch (const sys::Exception&) {
    return 0;
  }
  if (records[0].IsNull() || records[1].IsNull()) std::abort();
  const auto again = game::MigrationData::Make(records);
  if (again.Length() != bytes.Length()) std::abort();
  for (int32_t i = 0; i < again.Length(); ++i) {
    if (again[i] != bytes[i]) std::abort();
  }
  return 0;
}

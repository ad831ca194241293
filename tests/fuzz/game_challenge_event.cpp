// Generated challenge events read from their whole-record form. Properties:
// damage gives the system's errors only, and a record that loads writes a
// form that loads back into the same form.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/data/MapEventData.h"

namespace {

std::vector<uint8_t> Written(const game::MapEventData& e) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  e.SaveChallenge(os);
  const auto bytes = os->ToByteArray();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  game::MapEventData e;
  try {
    e.LoadChallenge(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  } catch (const sys::Exception&) {
    return 0;
  }
  const std::vector<uint8_t> once = Written(e);
  game::MapEventData back;
  back.LoadChallenge(std::make_shared<orvel::ByteArrayInputStream>(orvel::ByteArray::From(std::span(once))));
  if (Written(back) != once) std::abort();
  return 0;
}

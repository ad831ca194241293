// Generated challenge stages read from their whole-record form. Properties:
// damage gives the system's errors only, and the form a loaded record
// writes loads again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/data/StageData.h"

namespace {

orvel::ByteArray Written(const game::StageData& s) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  s.SaveChallenge(os);
  return os->ToByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  game::StageData s;
  try {
    s.LoadChallenge(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  } catch (const sys::Exception&) {
    return 0;
  }
  game::StageData back;
  try {
    back.LoadChallenge(std::make_shared<orvel::ByteArrayInputStream>(Written(s)));
  } catch (const sys::Exception&) {
    std::abort();
  }
  if (back.id_ != s.id_ || back.chalEmpty_ != s.chalEmpty_ || back.height_ != s.height_ || back.width_ != s.width_) {
    std::abort();
  }
  return 0;
}

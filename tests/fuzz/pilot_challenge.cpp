// The challenge info text of a rival's pilot. Properties: damage gives the
// system's errors only; a text that reads gives a challenge info that reads
// into a fresh pilot with the same text again; names stay within their cap.
#include <cstdint>
#include <cstdlib>

#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "tests/fuzz/PilotTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  static const bool ready = (fuzz::PilotTables(app), true);
  (void)ready;
  const orvel::String text = orvel::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  game::Character got(-1);
  try {
    got.FromChallengeInfo(text);
  } catch (const sys::Exception&) {
    return 0;
  }
  if (!got.name_.IsNull() && got.name_.Length() > game::Character::WIRE_NAME_MAX) std::abort();
  const orvel::String once = got.ToChallengeInfo();
  game::Character again(-1);
  again.FromChallengeInfo(once);
  if (again.ToChallengeInfo() != once) std::abort();
  return 0;
}

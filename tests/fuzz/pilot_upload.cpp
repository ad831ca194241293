// The pilot upload form, as other players send it. Properties: damage gives
// the system's errors only; a form that reads writes itself again, and that
// writing reads back into the same bytes; names stay within their cap.
#include <cstdint>
#include <cstdlib>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "tests/fuzz/PilotTables.h"

namespace {

game::ByteArray Upload(const game::Character& c) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  c.SerializeUpload(os);
  return os->ToByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  static const bool ready = (fuzz::PilotTables(app), true);
  (void)ready;
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  game::Character got(-1);
  try {
    got.DeserializeUpload(std::make_shared<orvel::ByteArrayInputStream>(bytes), nullptr);
  } catch (const sys::Exception&) {
    return 0;
  }
  if (!got.name_.IsNull() && got.name_.Length() > game::Character::WIRE_NAME_MAX) std::abort();
  if (!got.omit_.IsNull() && got.omit_.Length() > game::Character::WIRE_NAME_MAX) std::abort();
  const game::ByteArray once = Upload(got);
  game::Character again(-1);
  again.DeserializeUpload(std::make_shared<orvel::ByteArrayInputStream>(once), nullptr);
  if (Upload(again).ToVector() != once.ToVector()) std::abort();
  return 0;
}

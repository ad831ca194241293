// A recruitment candidate entry as another player's service answer brings
// it: the owner's header, then the pilot's upload form. Properties: damage
// gives the system's errors only; a candidate that reads is a network
// pilot whose owner fields are the header's, and the names it shows (its
// own, its short name and its squad's) hold no angle bracket or control
// character, so they add no markup to the texts that show them, and stay
// within the wire's cap. The seeds are the upload seed of pilot_upload
// behind a header, once with marked names.
#include <cstdint>
#include <cstdlib>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/menus/SubFormRecruit.h"
#include "tests/fuzz/PilotTables.h"

namespace {

void CheckShown(const orvel::String& name, int32_t cap) {
  if (name.IsNull()) return;
  if (cap >= 0 && name.Length() > cap) std::abort();
  for (const char16_t c : name.View()) {
    if (c == u'<' || c == u'>' || c < u' ' || c == u'\x7f') std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  static const bool ready = (fuzz::PilotTables(app), true);
  (void)ready;
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  std::shared_ptr<game::Character> got;
  try {
    got = game::SubForm::Recruit::readCandidate(bytes);
  } catch (const sys::Exception&) {
    return 0;
  }
  if (!got || got->type_ != game::Character::TYPE_NETWORK || got->id_ != -1) std::abort();
  const auto in = std::make_shared<orvel::ByteArrayInputStream>(bytes);
  if (orvel::StreamUtil::ReadLong(in) != got->belongTeamId_) std::abort();
  orvel::StreamUtil::ReadString(in);
  if (orvel::StreamUtil::ReadInt(in) != got->belongNumber_) std::abort();
  if (orvel::StreamUtil::ReadInt(in) != got->belongCharaId_) std::abort();
  CheckShown(got->name_, game::Character::WIRE_NAME_MAX);
  CheckShown(got->omit_, game::Character::WIRE_NAME_MAX);
  CheckShown(got->belongTeam_, -1);
  return 0;
}

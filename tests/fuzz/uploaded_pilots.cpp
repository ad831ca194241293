// Other players' uploaded pilots, as the lobby and the pilot exchange read
// them. The first input byte picks the layout: even a team record of at most
// two pilots, odd one pilot whose upload form and aircraft form split the
// rest at the next two bytes (high first). Properties: damage gives the
// system's errors only; a record that reads holds at most two pilots, each
// with an aircraft at full durability and the owner it was read for, names
// within their cap; and the pilots read write a record that reads back into
// the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/online/UploadedPilots.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/PilotTables.h"

namespace {

using fuzz::Check;
namespace uploaded = game::uploaded;

// The pilots' tables and one aircraft model, which the aircraft forms name.
void Tables(game::AppData& app) {
  fuzz::PilotTables(app);
  auto model = std::make_shared<game::AirplaneData>();
  model->id_ = 0;
  model->colorPattern_ = game::AirplaneData::COLORPAT_SOLID;
  model->color_ = 0;
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{model};
}

orvel::ByteArray Slice(const uint8_t* data, size_t size) {
  return orvel::ByteArray::From(std::span<const uint8_t>(data, size));
}

orvel::ByteArray Write(const auto& write) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  write(os);
  return os->ToByteArray();
}

uploaded::Owner Owner() {
  uploaded::Owner owner;
  owner.friendId = 77;
  owner.teamName = orvel::String(u"owner");
  owner.number = 1;
  owner.charaId = 5;
  owner.teamRank = 12;
  return owner;
}

void CheckPilot(const game::Character& pilot) {
  Check(pilot.type_ == game::Character::TYPE_NETWORK);
  Check(pilot.belongTeamId_ == 77 && pilot.belongNumber_ == 1 && pilot.belongCharaId_ == 5 && pilot.teamRank_ == 12);
  Check(pilot.name_.IsNull() || pilot.name_.Length() <= game::Character::WIRE_NAME_MAX);
  Check(pilot.omit_.IsNull() || pilot.omit_.Length() <= game::Character::WIRE_NAME_MAX);
  Check(pilot.plane_ && pilot.plane_->durability_ == pilot.plane_->GetDurabilityMax(true));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  static const bool ready = (Tables(app), true);
  (void)ready;
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    std::vector<std::shared_ptr<game::Character>> pilots;
    try {
      pilots = uploaded::ReadTeam(Slice(data + 1, size - 1), uploaded::CHALLENGE_PILOTS_MAX, Owner());
    } catch (const sys::Exception&) {
      return 0;
    }
    Check(pilots.size() <= static_cast<size_t>(uploaded::CHALLENGE_PILOTS_MAX));
    for (const auto& pilot : pilots) CheckPilot(*pilot);
    const auto once = Write([&](const auto& os) { game::ArenaTeam::SerializeTeamData(os, pilots); });
    const auto again = uploaded::ReadTeam(once, uploaded::CHALLENGE_PILOTS_MAX, Owner());
    Check(Write([&](const auto& os) { game::ArenaTeam::SerializeTeamData(os, again); }).ToVector() == once.ToVector());
    return 0;
  }
  if (size < 3) return 0;
  const size_t split = std::min<size_t>(size - 3, static_cast<size_t>(data[1] << 8 | data[2]));
  std::shared_ptr<game::Character> pilot;
  try {
    pilot = uploaded::ReadPilot(Slice(data + 3, split), Slice(data + 3 + split, size - 3 - split), Owner());
  } catch (const sys::Exception&) {
    return 0;
  }
  Check(pilot != nullptr);
  CheckPilot(*pilot);
  const auto form = Write([&](const auto& os) { pilot->SerializeUpload(os); });
  const auto plane = Write([&](const auto& os) { pilot->plane_->SerializeUpload(os); });
  const auto back = uploaded::ReadPilot(form, plane, Owner());
  Check(Write([&](const auto& os) { back->SerializeUpload(os); }).ToVector() == form.ToVector());
  Check(Write([&](const auto& os) { back->plane_->SerializeUpload(os); }).ToVector() == plane.ToVector());
  return 0;
}

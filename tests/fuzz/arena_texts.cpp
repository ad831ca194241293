// Texts and data other players send: the arena team text, arena team data
// and the lobby text. Properties: damage gives the system's errors only,
// and a refused text or data changes nothing of what it was read into.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/LobbyPlayer.h"

namespace {

// Gives job numbers 0 to 2 and skill numbers 0 to 19 a default record each; any other number an
// input names lies outside these arrays.
void Tables(game::AppData& app) {
  app.jobData_ = sys::Array<std::shared_ptr<game::JobData>>(3);
  for (int32_t i = 0; i < 3; ++i) app.jobData_[i] = std::make_shared<game::JobData>();
  app.skillData_ = sys::Array<std::shared_ptr<game::SkillData>>(20);
  for (int32_t i = 0; i < 20; ++i) app.skillData_[i] = std::make_shared<game::SkillData>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  game::AppData& app = game::AppData::GetInstance();
  // The static initialiser fills the tables on the first non-empty input only; the comma
  // expression yields true, and later runs reuse the same records.
  static const bool ready = (Tables(app), true);
  (void)ready;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  // The remainder picks the reader, so a first byte of 7 gives 7 % 3 = 1, the team data.
  switch (data[0] % 3) {
    case 0: {
      game::ArenaLog log(game::ArenaLog::Defence);
      // A marker set before the read: if UnpackInfo stored a new name and then threw, the handler
      // would find the marker gone and abort.
      log.teamName_ = orvel::String(u"kept");
      log.vsInfo_ = orvel::String::FromUtf8(rest);
      try {
        log.UnpackInfo();
      } catch (const sys::Exception&) {
        if (log.teamName_ != orvel::String(u"kept") || log.members_.Length() != 0) std::abort();
      }
      break;
    }
    case 1: {
      game::ArenaTeam team;
      orvel::ByteArray bytes(static_cast<int32_t>(rest.size()));
      for (size_t i = 0; i < rest.size(); ++i) bytes[static_cast<int32_t>(i)] = static_cast<uint8_t>(rest[i]);
      try {
        team.DeserializeTeamData(std::make_shared<orvel::ByteArrayInputStream>(bytes));
      } catch (const sys::Exception&) {
        // The team is new in each run, so a pilot present after a throw can only come from the
        // refused data.
        if (!team.pilots_.empty()) std::abort();
      }
      break;
    }
    default: {
      orvel::GameDataRecord row(1, 0, false);
      row.Add(orvel::String(u"s_info"), orvel::String::FromUtf8(rest));
      game::LobbyPlayer player;
      try {
        player.Init(row);
      } catch (const sys::Exception&) {
        // Checked only after a throw; a text that reads may fill both fields.
        if (!player.info_.IsNull() || player.members_.Length() != 0) std::abort();
      }
      break;
    }
  }
  return 0;
}

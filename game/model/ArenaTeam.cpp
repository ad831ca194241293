/*
 * Writes a squad's pilots as team data and reads such data back into pilots_. Both directions go
 * through the pilots in order and leave the bytes to Character and Airplane, so a pilot's form has
 * to be followed directly by that of its plane.
 */
#include "game/model/ArenaTeam.h"

#include "engine/sys/Exception.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"

namespace game {

using orvel::StreamUtil;

ArenaTeam::ArenaTeam() : chara_code(Character::UPLOAD_CODE), plane_code(Airplane::UPLOAD_CODE) {}

void ArenaTeam::SerializeTeamData(const orvel::OutputStreamPtr& os,
                                  const std::vector<std::shared_ptr<Character>>& pilots) {
  for (const auto& pilot : pilots) {
    if (!pilot || !pilot->plane_) throw sys::InvalidOperationException(u"team data: a pilot without a plane");
  }
  StreamUtil::WriteInt(os, static_cast<int32_t>(pilots.size()));
  for (const auto& pilot : pilots) {
    pilot->SerializeUpload(os);
    pilot->plane_->SerializeUpload(os);
  }
}

void ArenaTeam::DeserializeTeamData(const orvel::InputStreamPtr& stream) {
  std::vector<std::shared_ptr<Character>> pilots;
  try {
    const int32_t n = StreamUtil::ReadInt(stream);
    // The size test multiplies in 64 bits, since a count such as 600000000 times 8 would overflow
    // 32.
    const int64_t remaining = stream->Remaining();
    // A pilot and its plane take well over 8 bytes each.
    if (n < 0 || (remaining >= 0 && int64_t{n} * 8 > remaining)) {
      throw orvel::IllegalFileException(u"team data: bad pilot count");
    }
    for (int32_t i = 0; i < n; ++i) {
      auto pilot = std::make_shared<Character>(-1);
      // The pilot copies teamName_ and friendId_ from this team, so both must be set before the
      // data is read.
      pilot->DeserializeUpload(stream, this);
      auto plane = std::make_shared<Airplane>();
      plane->DeserializeUpload(stream);
      pilot->plane_ = std::move(plane);
      pilots.push_back(std::move(pilot));
    }
  } catch (const orvel::IllegalFileException&) {
    throw;
  } catch (const std::exception& e) {
    // Other errors from the readers are turned into the same type, so a caller handles one
    // exception for all bad data.
    throw orvel::IllegalFileException(u"team data: " + sys::ExceptionText(e));
  }
  pilots_ = std::move(pilots);
}

}  // namespace game

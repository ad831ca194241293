#pragma once
// An opponent team of the arena, as another player uploaded it.
//
// Team data carries a team's pilots: a 32-bit count, then per pilot its
// upload form followed by its plane's upload code.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace game {

class Character;

class ArenaTeam {
 public:
  static constexpr int64_t DEFENSED_INTERVAL = 10800000;
  static constexpr int32_t SCORE_MAX = 5000;

  // Shown and fightable, with the current pilot and plane form codes.
  ArenaTeam();

  // The team data of pilots; each must have a plane (InvalidOperationException
  // before anything is written otherwise).
  static void SerializeTeamData(const orvel::OutputStreamPtr& os, const std::vector<std::shared_ptr<Character>>& pilots);
  // Reads team data into pilots_ as network pilots of this team, each with
  // its plane. The data comes from another player: a negative count, one
  // beyond what the stream holds, or any pilot or plane that does not read
  // refuses the whole data (IllegalFileException) and leaves pilots_ as it
  // was.
  void DeserializeTeamData(const orvel::InputStreamPtr& stream);

  int32_t friendId_ = 0;
  orvel::String teamName_;
  int32_t teamRank_ = 0;
  int32_t score_ = 0;
  int64_t defensed_ = 0;
  int32_t chara_code;
  int32_t plane_code;
  bool exist_ = true;
  std::vector<std::shared_ptr<Character>> pilots_;
};

}  // namespace game

#pragma once
// Another player of a challenge-mode lobby, as the service's lobby row
// shows them: team name, rank, signal state, emblem and pilots. The row is
// kept whole; it is what the save holds.
//
// The lobby text ("s_info") is "emblem|member|member...", each member a
// pilot's challenge info, possibly padded with blanks; a blank member is
// none. It comes from another player, so it is read whole or not at all.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"
#include "framework/service/GameDataRecord.h"

namespace game {

class Character;

class LobbyPlayer {
 public:
  // Nothing yet: for reading.
  LobbyPlayer() = default;
  explicit LobbyPlayer(const orvel::GameDataRecord& record) { Init(record); }

  // Every field from the row. A lobby text whose emblem is no number, or
  // a member that is no challenge info, fails (the number parser's error or
  // IllegalFileException) and leaves the player as it was.
  void Init(const orvel::GameDataRecord& record);
  // The kept row in the service row's stored form.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  // Reads a row in that form and runs Init on it.
  void Deserialize(const orvel::InputStreamPtr& stream);

  // One player per row, none where the row is none; null for a null array.
  static sys::Array<std::shared_ptr<LobbyPlayer>> MakePlayer(
      const sys::Array<std::shared_ptr<orvel::GameDataRecord>>& records);
  static std::shared_ptr<LobbyPlayer> MakePlayer(const std::shared_ptr<orvel::GameDataRecord>& record);

  orvel::GameDataRecord record_;
  int32_t friendId_ = 0;
  int32_t number_ = 0;
  int32_t rank_ = 1;
  orvel::String teamName_;
  orvel::String info_;
  int32_t signal_ = 0;
  int32_t emblem_ = 0;
  sys::Array<std::shared_ptr<Character>> members_ = sys::Array<std::shared_ptr<Character>>(0);
};

using LobbyPlayerPtr = std::shared_ptr<LobbyPlayer>;

}  // namespace game

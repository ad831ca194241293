#pragma once
// Pilots that other players uploaded to the service's game-data tables, read
// into network pilots of this game. Two layouts travel: a team ("d0" of the
// arena and challenge records: a 32-bit count, then per pilot its upload form
// followed by its aircraft's upload form) and a single pilot ("d0" the
// pilot's upload form, "d1" its aircraft's). The bytes come from other
// installations, so a reader either hands back whole pilots, each with its
// aircraft, or refuses the record as a whole; no partly read pilot leaves it.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {
class GameDataRecord;
}

namespace game {

class Character;

namespace uploaded {

// A challenge record carries the first two pilots of its owner's team.
constexpr int32_t CHALLENGE_PILOTS_MAX = 2;

// Who uploaded the pilots, as the pilots are to show it.
struct Owner {
  int64_t friendId = -1;
  String teamName;
  int32_t number = 0;
  int32_t charaId = -1;
  int32_t teamRank = -1;
};

// The owner as an answered record names it: its friend id and number, and
// "t_user.name", "chara_id" and "rank" where it carries them (none, -1 and
// -1 when it does not).
Owner OwnerOf(const orvel::GameDataRecord& record);

// The pilots of a team layout, at most maxPilots of them. Each is a network
// pilot (id -1) of the owner, its aircraft's magazines adjusted and its
// durability at the maximum. Null or empty bytes, a negative count, more than
// maxPilots, or a pilot or aircraft that does not read refuse the whole
// record with orvel::IllegalFileException.
std::vector<std::shared_ptr<Character>> ReadTeam(const ByteArray& d0, int32_t maxPilots, const Owner& owner);

// One pilot from its upload form and its aircraft from the other, prepared
// as ReadTeam prepares each pilot; refused the same way.
std::shared_ptr<Character> ReadPilot(const ByteArray& d0, const ByteArray& d1, const Owner& owner);

}  // namespace uploaded
}  // namespace game

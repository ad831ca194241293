#pragma once
// What the lobby's bodies and its lists share: the challenge record's
// table and the conditions they search it with.

#include <cstdint>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/service/GameDataRecord.h"

namespace game::lobbyrows {

constexpr const char16_t* TABLE = u"t_gamedata_chal";
// How long a raised signal waits for a player before a friend stands in.
constexpr int64_t FRIEND_STANDS_IN_AFTER = 1800000;

orvel::String Decimal(int64_t v);
// Live players of this product and of the current pilot and plane forms;
// with signalling, only those who ask for a partner.
orvel::String Condition(bool signalling);
// The player's own record (never, without a friend id).
bool IsOwn(const orvel::GameDataRecord& record);
// Whether a record sent now reaches the service: online with a user id.
// Offline the requests send nothing, so nothing is remembered as sent.
bool CanSend();
// The challenge records of the friends (but those in skip) who play the
// current forms, live and unbanned, whatever their stage.
std::vector<orvel::GameDataRecord> QualifyingFriends(const std::vector<int32_t>& skip);

}  // namespace game::lobbyrows

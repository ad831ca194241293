#pragma once
// The worker bodies of the arena, the lobby and the departure, which talk to
// the service: the arena's opponent search and ranking, the lobby's list,
// signal and partner, and the departure's online steps around the loading
// of the sortie (SubForm::LoadSortie). Every request throws on failure and
// so ends the run in THSTATE_NG; the arena's searches try once more first.
// What other players uploaded is read whole or not at all.

#include <functional>
#include <memory>
#include <vector>

#include "game/menus/SubFormWorker.h"

namespace game {

class Character;

// A step of the departure that the installer gives: the pilot exchange
// records and the sortie's friend counts, outside challenge areas and the
// arena.
using DepartureStep = std::function<void(SubFormWorker::ThreadFrame&)>;

// Gives the screens' worker the bodies of THMODE_ARENA_SEARCH,
// THMODE_ARENA_RANKING, THMODE_LOBBY_ENTER to THMODE_LOBBY_UPDATE_COOP_ASYNC
// and THMODE_DEPARTURE; in the departure exchangeRecords runs before the
// challenge record's refresh and friendCounts after it (either may be
// empty).
void InstallMenuWorkerBodies(DepartureStep exchangeRecords, DepartureStep friendCounts = {});

namespace arena {

// THMODE_ARENA_SEARCH: the revenge target's team from the log's data (none
// when the service has no data), else up to four live opponents near the
// player's score (a range of 100 to 300 by the score; not attacked in the
// last three hours unless ARENA_DEFENSE_DISABLE, not the player's own
// unless ARENA_TEST) or the one team of arenaRequestFriendId_. A team
// whose pilots do not read stays in the list, not shown as existing.
void Search(SubFormWorker::ThreadFrame& frame);
// THMODE_ARENA_RANKING: the top list and the list around the player, a
// nameless row named by its friend id with thousands separators.
void Ranking(SubFormWorker::ThreadFrame& frame);
// The departure's check of an arena plan without a revenge: an opponent
// attacked less than three hours ago is busy (UserException "相手が他の
// チームと対戦中です"), unless ARENA_DEFENSE_DISABLE.
void CheckOpponent(SubFormWorker::ThreadFrame& frame);
// The departure's registration of the player's arena team, when due (the
// first one at rank 15 before the arena opens, or on an arena plan).
void RegistTeam(SubFormWorker::ThreadFrame& frame);
// The departure's bookkeeping of an arena plan: a revenge's score, or the
// opponent marked attacked and the offence log added.
void RecordDeparture(SubFormWorker::ThreadFrame& frame);

}  // namespace arena

namespace lobby {

// THMODE_LOBBY_ENTER to THMODE_LOBBY_UPDATE_COOP_ASYNC.
void Enter(SubFormWorker::ThreadFrame& frame);
void Update(SubFormWorker::ThreadFrame& frame);
void RaiseSignal(SubFormWorker::ThreadFrame& frame);
void LowerSignal(SubFormWorker::ThreadFrame& frame);
void UpdatePartner(SubFormWorker::ThreadFrame& frame);
// The departure of a lobby: the rival teams (AppData::challengeOtherTeams_),
// and with a lobby player the join (its signal taken when it still asks)
// or the partner's pilots (AppData::challengeCoop_); the co-operating
// pilots come back.
std::vector<std::shared_ptr<Character>> DepartureTeams(SubFormWorker::ThreadFrame& frame);
// The departure's refresh of the player's challenge record outside
// challenge areas, when the player has a nickname and something changed;
// its failure is swallowed.
void RefreshRecord(SubFormWorker::ThreadFrame& frame);

}  // namespace lobby
}  // namespace game

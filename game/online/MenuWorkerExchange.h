#pragma once
// The worker bodies that lend and borrow pilots through the pilot-exchange
// records of the service's default game-data table: one record per pupil of
// a player (its friend id and pupil number), which its owner writes at every
// departure and other players read, and to whose counters and gifts they
// add with the service's "+" expressions ("helper+1", "gift_medal+5"). The
// owner's game collects the gifts later.
//
// Every request throws on failure and so ends the run in THSTATE_NG; what
// another player uploaded is read whole or left out.

#include "game/menus/SubFormWorker.h"

namespace game {

// Gives the screens' worker the bodies of THMODE_CONSORT, THMODE_RECRUIT,
// THMODE_MERCENARY and THMODE_ESTIMATE.
void InstallExchangeBodies();

// A departure's pilot-exchange records, sent together in one request: every
// pupil's record marked not current (its gifts and life cleared when the
// pupil it names is gone or replaced), the current pupil's record written
// whole with the aircraft it flies (its own in the battle team, else the
// first team member's), one guest use for the owner of a guest from another
// player (with a medal gift when the owner is a friend), and a medal gift
// for each friend whose hired pilot flies. Runs on the departure's worker
// outside challenge areas and the arena; offline it sends nothing.
void SendExchangeRecords(SubFormWorker::ThreadFrame& frame);
// The friend counts of the sortie result, asked after the records and the
// challenge record's refresh: the player's own and the guest owner's (-1
// without a guest from another player); offline both stay unknown (-1).
void SendSortieFriendCounts(SubFormWorker::ThreadFrame& frame);

namespace exchange {

// THMODE_CONSORT: up to 30 other players' pupils near the leader's helper
// rank, scored by what the battle team lacks, the screen's area and their
// ammunition, the best five that are not the player's own, not hired yet
// and armed, read from their uploads; non-player pilots fill up to five.
// The result is a ConsortAnswer, other players' pilots first.
void FindGuests(SubFormWorker::ThreadFrame& frame);
// THMODE_RECRUIT: the friends' live pupils classed by their hiring cost
// against the budget class of list1_ and the player's money, a few by the
// team's rank, those not the player's own and of no friend already hired,
// stored with the request as recruit entries.
void PostRecruit(SubFormWorker::ThreadFrame& frame);
// THMODE_MERCENARY: the owner of the hired pilot (the offer of a recruit
// screen, the member of a contract renewal) gets a hire, a gold gift of a
// hundredth of its cost and, the first time today, a medal gift. A pilot of
// no owner or of the player's own sends nothing.
void CreditHire(SubFormWorker::ThreadFrame& frame);
// THMODE_ESTIMATE: the rating value1_ of the screen's pilot goes to its
// owner's record, with a point gift for a good rating; the run lasts at
// least 500 ms, 1500 ms for grade 2 and 3000 ms for grade 3.
void RecordRating(SubFormWorker::ThreadFrame& frame);

}  // namespace exchange
}  // namespace game

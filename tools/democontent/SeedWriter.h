#pragma once
// The demo's other players, as the service stand-in's seed (tools/standin/
// Seed.h): a dozen players with their friend links, and the rows each one's
// game would have uploaded: an arena team, a challenge record (some with a
// raised co-op signal) and a record per pupil. Their pilots and aircraft are
// made from the pack's master data by the game's own rules and written by
// its own upload writers, so every row reads back through the game's
// readers.
//
// Only other players can be seeded: the player is not known before its
// first login, so the pending requests are between seeded players, and the
// player meets everyone through searches, the random player and the lobby.
//
// The draws come from a generator of fixed seed (the shared generator is not
// moved), so the seed is the same bytes on every run and machine.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/standin/Seed.h"

namespace game {
class AppData;
}  // namespace game

namespace democontent {

// The seed over the master data installed in app, which is AppData's one
// object (the game's writers read it) and holds no game save: the upload
// forms carry the emblems and version of the save, which stand for the
// player's own game, not for another player's.
standin::seed::Seed BuildSeed(game::AppData& app);

// The seed file of a pack whose unscrambled "xls.dat" is xls: the master data
// installed into AppData's object (made when there is none), then the seed
// in its file form.
std::string SeedFile(const std::vector<uint8_t>& xls);

}  // namespace democontent

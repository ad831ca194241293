#pragma once
// The pack's game data put into the game, as the boot puts it there: the
// master data ("xls") read by the game's MasterDataLoader and the bullet
// sprite sets, which a bullet record needs for its new-game state. The
// game-save fuzz target and the tests that play the demo content start from it.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace game {
class AppData;
}  // namespace game

namespace democontent {

// Builds the pack from the descriptions in dataDir (BuildFiles) and loads it
// into app. Throws what the descriptions or the loader throw.
void InstallGameData(game::AppData& app, const std::filesystem::path& dataDir);
// The master data alone, from a pack's unscrambled "xls.dat".
void InstallMasterData(game::AppData& app, const std::vector<uint8_t>& xls);

}  // namespace democontent

#pragma once
// The coin log the stand-in takes ("com/cgi/coin.php", CoinScript.cpp).

#include <cstdint>
#include <vector>

#include "tools/standin/Database.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Tables.h"

namespace standin {

// One day's report of a player's medals: its first change's time in
// seconds and the medals gained and spent.
struct CoinEntry {
  int32_t seconds = 0;
  int32_t gained = 0;
  int32_t spent = 0;
  friend bool operator==(const CoinEntry&, const CoinEntry&) = default;
};

void AddCoinScripts(ScriptRegistry& scripts);
// The entries taken from the player, in the order they came. The caller
// holds the database's lock.
std::vector<CoinEntry> CoinEntries(Database& db, int32_t userId);

}  // namespace standin

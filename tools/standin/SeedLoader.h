#pragma once
// Puts a seed (Seed.h) into the stand-in's database before it serves.

#include <cstdint>

#include "tools/standin/Seed.h"

namespace standin {

class Service;

// Loads the seed into a database that has no players yet and answers true;
// a database that has players is left as it is (false), so a database kept
// between runs keeps what was played on it. The seed is checked whole
// before anything is written, and written in one transaction:
// - players: friend ids of 9 digits, each once; minutes not negative. A
//   player with a name is registered with the friend service. Each gets a
//   user id of its own, drawn as a login's is, which no client knows.
// - links: between two named players of the seed, not with itself.
// - rows: of a seeded player, in one of the three game-data tables, each
//   cell a stored column of that table given once, its value of the
//   column's kind (numbers for number columns, texts for text columns,
//   bytes for data columns) or null. A data value is the bytes as the game
//   reads them back; it is stored as a client sends an uncompressed value.
//   pid is productId.
// - arena logs: between two players of the seed, not with itself.
// - gift codes: not empty, each once.
// Raises std::invalid_argument naming the first record that breaks a rule,
// and writes nothing then.
bool LoadSeed(const seed::Seed& seed, Service& service, int32_t productId);

}  // namespace standin

#pragma once
// Puts a seed (Seed.h) into the stand-in's database before it serves.

#include "tools/standin/Seed.h"

namespace standin {

class Service;

// Loads the seed into a database that has no players yet and answers true;
// a database that has players is left as it is (false), so a database kept
// between runs keeps what was played on it. The seed is checked whole
// before anything is written, and written in one transaction: friend ids
// of 9 digits, each player once; links, rows and arena logs between seeded
// players only; rows of the game-data tables' stored columns, each value of
// its column's kind (numbers for number columns, texts for text columns,
// bytes for data columns, or null). Raises std::invalid_argument naming the
// first record that breaks a rule, and writes nothing then.
bool LoadSeed(const seed::Seed& seed, Service& service);

}  // namespace standin

#pragma once
// A candidate of the banded lottery pools (AppDataRules::RandomChoiceData):
// the pack drawn and its value level. Apart from AppDataRules.h because it
// holds the pack by value.

#include <cstdint>

#include "game/core/AppDataRules.h"
#include "game/model/DataPack.h"

namespace game {

struct AppDataRules::LotCandidate {
  DataPack pack;
  int32_t level = 0;
};

}  // namespace game

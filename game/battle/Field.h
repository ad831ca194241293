#pragma once
// The battle field of a sortie: the turn it has reached and its turn limit.
// The field resets turnChangeFrame_ to 0 when the turn changes; the turn
// counter of AppData counts it up once per drawn frame, to at most 100.

#include <cstdint>

namespace game {

class Field {
 public:
  Field() = default;

  // The turn limit of the stage.
  int32_t GetTimeLimit() const { return timeLimit_; }

  int32_t timeLimit_ = 0;
  int32_t turn_ = 1;
  // Progress within the turn, 0 to 99.
  int32_t turnDecimal_ = 0;
  // The values before the last change.
  int32_t lastTurn_ = 1;
  int32_t lastTurnDecimal_ = 0;
  int32_t turnChangeFrame_ = 100;
};

}  // namespace game

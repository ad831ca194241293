#pragma once
// Pieces of the action scene's telling commands that the battle's flow
// script shares or that stand on their own: the weights a hit ratio gives a
// shot's speech bubble, the damage summary of one target and the hold of an
// effect step.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/String.h"

namespace game {

class Effect;
class FieldUnit;

// The bubble weights (indexed by bubble id) a hit ratio adds to: a hopeful
// bubble below 50 %, a mocking one above 80 %.
void AddRatioFukidashi(std::vector<int32_t>& weights, int32_t ratio);

// The damage summary of one target of the passive scene from the counts of
// its hit log: every shot evaded, the damage taken, or no harm; null when
// the log holds neither damage nor evasion.
sys::String PassiveMessageText(const std::shared_ptr<FieldUnit>& unit, int32_t damages, int32_t sum,
                               int32_t evades);

// The hold of an effect step: mark is set once the effect ends or sends
// event 1, and from then on wait counts down; true while it holds.
bool EffectHold(const Effect* effect, int32_t& wait, int32_t& mark);

}  // namespace game

#pragma once
// The battle body of a pilot's aircraft as a sortie readies it, shared by
// the squad, the other teams of a challenge field and an arena's sides.

#include <memory>

#include "game/model/Fighter.h"

namespace game {

class Character;

// The pilot's aircraft fitted for the sortie: an overweight one has all its
// magazines adjusted; the body (centred, flight pattern, no shadow, facing
// dir) shows its weapons and stands at (0, 0, Field::SKY_ALTITUDE); every
// weapon keeps its model maximum, takes the adjusted one as its sortie
// maximum and is refilled to it. Null for a pilot without an aircraft.
std::shared_ptr<Fighter> MakeSortieFighter(const std::shared_ptr<Character>& pilot, Fighter::Direction dir);

}  // namespace game

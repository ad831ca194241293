#pragma once
// Another player's team met on the challenge field: the unit that stands
// for it on the field map and the names it goes by.

#include <cstdint>
#include <memory>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace game {

class Character;
class FieldUnit;

class OtherTeam {
 public:
  std::shared_ptr<FieldUnit> unit_;
  // One or two team names; the first is the one shown.
  sys::Array<sys::String> teamName_ = sys::Array<sys::String>(0);
  // The pilots: entries 0 and 1 of the first team, 2 and 3 of the second;
  // none where a slot is empty.
  sys::Array<std::shared_ptr<Character>> members_ = sys::Array<std::shared_ptr<Character>>(4);
  // The team's rank, which each of its pilots counts with.
  int32_t teamRank_ = 0;
};

using OtherTeamPtr = std::shared_ptr<OtherTeam>;

}  // namespace game

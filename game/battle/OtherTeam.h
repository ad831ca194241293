#pragma once
// Another player's team met on the challenge field: the unit that stands
// for it on the field map and the names it goes by.

#include <memory>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace game {

class FieldUnit;

class OtherTeam {
 public:
  std::shared_ptr<FieldUnit> unit_;
  // One or two team names; the first is the one shown.
  sys::Array<sys::String> teamName_ = sys::Array<sys::String>(0);
};

using OtherTeamPtr = std::shared_ptr<OtherTeam>;

}  // namespace game

#pragma once
// Another player's team met on the challenge field: the unit that stands
// for it on the field map.

#include <memory>

namespace game {

class FieldUnit;

class OtherTeam {
 public:
  std::shared_ptr<FieldUnit> unit_;
};

using OtherTeamPtr = std::shared_ptr<OtherTeam>;

}  // namespace game

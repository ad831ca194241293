#pragma once
// An opponent team of the arena, as another player uploaded it.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace game {

class Character;

class ArenaTeam {
 public:
  ArenaTeam() = default;

  int32_t friendId_ = 0;
  orvel::String teamName_;
  int32_t teamRank_ = 0;
  int32_t score_ = 0;
  std::vector<std::shared_ptr<Character>> pilots_;
};

}  // namespace game

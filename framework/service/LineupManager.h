#pragma once
// The maker's app line-up: the entries the service lists for the studio's
// other games. Offline there is no list.

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

struct LineupData {
  int32_t gameId_ = 0;  // the product number
  String explain_;
};

class LineupManager {
 public:
  virtual ~LineupManager() = default;
  // The entries, or none while no list has come from the service.
  virtual std::optional<std::vector<LineupData>> GetLineups() { return std::nullopt; }
};

}  // namespace orvel

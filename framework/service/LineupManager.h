#pragma once
// The maker's app line-up: the entries the service lists for the studio's
// other games. Offline there is no list.
//
// Its record (a sub-record of the game client's system-save tail) holds how
// often each app was shown on this device: int16 count n, then n bytes, the
// low 8 bits of each count, read back as signed bytes (200 reads as -56).

#include <cstdint>
#include <mutex>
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

  // --- the shown counts and their record -----------------------------------------
  void Init() {}
  // Replaces the counts with the record's; a failure while reading is
  // swallowed (a short record leaves the remaining counts 0, a damaged
  // count leaves the counts as they were).
  void Load(const ByteArray& data);
  // The record; null when the counts do not fit its int16 count.
  ByteArray Write() const;
  std::vector<int32_t> GetShowCount() const;
  void SetShowCount(std::vector<int32_t> counts);

 private:
  mutable std::mutex lock_;
  std::vector<int32_t> showCount_;  // indexed by application id
};

}  // namespace orvel

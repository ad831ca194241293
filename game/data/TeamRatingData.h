#pragma once
// One class of the squadron's rating ladder ("team_ratings.txt", the line
// number is the id): its name, the prize rows and the script of the
// promotion into it. No run-time state; not saved.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class TeamRatingData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 5;

  TeamRatingData() = default;
  TeamRatingData(int32_t id, const String& src);

  void Load(const String& src);

  String name_;
  // Rows {packed element, count}; an element of -1 grants nothing.
  IntTable prizeItems_ = IntTable(0);
  IntTable termsScript_ = IntTable(0);
  IntTable clearScript_ = IntTable(0);
};

using TeamRatingDataPtr = std::shared_ptr<TeamRatingData>;

}  // namespace game

#pragma once
// A game world for the quest tests: a held wall clock, a running game save,
// stage 5 ("Cove", base level 7, position 1) in area 0 ("Bay", found),
// character 2 ("Ann"), creature 9 ("Wyrm"), item 12 ("Ore") with owned
// stacks, and quest records loaded from QuestRow lines at their ids.

#include <memory>

#include "framework/runtime/util/ClockTime.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {

class QuestWorld : public StockWorld {
 protected:
  static constexpr int64_t kMinute = 60000;
  static constexpr int64_t kStart = 1'700'000'000'000;
  static constexpr int32_t kStage = 5;
  static constexpr int32_t kItem = 12;

  void SetUp() override;
  void TearDown() override;

  // A record read from the row and placed at its id in the quest table.
  std::shared_ptr<game::QuestData> AddQuest(const RowKit& row);

  // The table long enough to hold index id.
  template <class T>
  static void Grow(sys::Array<T>& table, int32_t id) {
    if (table.Length() > id) return;
    sys::Array<T> grown(id + 1);
    for (int32_t i = 0; i < table.Length(); ++i) grown[i] = table[i];
    table = grown;
  }

  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(kStart);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<game::StageData> stage_;
};

}  // namespace gametest

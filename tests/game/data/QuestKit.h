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
#include "tests/game/core/StockWorld.h"
#include "tests/game/data/DataKit.h"
#include "tests/support/TestClocks.h"

namespace gametest {

class QuestWorld : public StockWorld {
 protected:
  static constexpr int64_t kMinute = 60000;
  static constexpr int64_t kStart = 1'700'000'000'000;
  static constexpr int32_t kStage = 5;
  static constexpr int32_t kItem = 12;

  void SetUp() override {
    StockWorld::SetUp();
    orvel::ClockTime::ResetForTest();
    game::AppData& app = App();
    auto area = std::make_shared<game::AreaData>();
    area->name_ = orvel::String(u"Bay");
    area->state_ = game::BaseData::STATE_FINDED;
    app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area};
    stage_ = std::make_shared<game::StageData>();
    stage_->id_ = kStage;
    stage_->name_ = orvel::String(u"Cove");
    stage_->level_ = 7;
    stage_->stageNo_ = 1;
    Grow(app.stageData_, kStage);
    app.stageData_[kStage] = stage_;
    sys::Array<std::shared_ptr<game::Character>> charas(3);
    for (int32_t i = 0; i < 3; ++i) charas[i] = std::make_shared<game::Character>(i);
    charas[2]->name_ = orvel::String(u"Ann");
    app.characters_ = charas;
    auto creature = std::make_shared<game::CreatureData>();
    creature->name_ = orvel::String(u"Wyrm");
    Grow(app.creatureData_, 9);
    app.creatureData_[9] = creature;
    AddItemRecord(kItem, game::ItemData::CATEGORY_MATERIAL, 0)->name_ = orvel::String(u"Ore");
  }
  void TearDown() override {
    orvel::ClockTime::ResetForTest();
    StockWorld::TearDown();
  }

  // A record read from the row and placed at its id in the quest table.
  std::shared_ptr<game::QuestData> AddQuest(const RowKit& row) {
    auto record = std::make_shared<game::QuestData>(row.Line());
    Grow(App().questData_, record->id_);
    App().questData_[record->id_] = record;
    return record;
  }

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

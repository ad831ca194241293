/*
 * Lays one area, stage, creature and item and three characters over the stock world, so that quest
 * rows have something to name. Records sit at the index equal to their id, and Grow lengthens a
 * table before a write past its end. The held clock is a member, so it is in place before SetUp
 * runs and until after TearDown.
 */
#include "tests/support/game/QuestKit.h"

namespace gametest {

void QuestWorld::SetUp() {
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
  // Grow copies the entries already there, so stage 5 needs at least six places and earlier stages
  // stay.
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

void QuestWorld::TearDown() {
  orvel::ClockTime::ResetForTest();
  StockWorld::TearDown();
}

std::shared_ptr<game::QuestData> QuestWorld::AddQuest(const RowKit& row) {
  auto record = std::make_shared<game::QuestData>(row.Line());
  Grow(App().questData_, record->id_);
  // The id comes from the row itself; a second row with the same id takes the place of the first
  // in the table.
  App().questData_[record->id_] = record;
  return record;
}

}  // namespace gametest

#pragma once
// A field map for the tests of its steps: a stage's map written in letters
// as the sortie's field, the map screen on the form stack with the marker
// on a cell, squad units in its front slots with their status panels, and
// a frame that runs the command box and then the step queue as the frame
// loop does.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/FighterKit.h"
#include "tests/support/game/LetterMap.h"

namespace gametest {

class FieldStepsWorld : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    game::GameView::GetInstance().SetSize(240, 280);
    game::CommandBox::ResetForTest();
    area_->id_ = 0;
    area_->baseLandform_ = game::AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area_};
    form_ = std::make_shared<game::FieldForm>();
    App().frmField_ = form_;
    Forms().Push(form_);
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    for (auto& box : App().statusBox_) box.reset();
    App().frmField_.reset();
    App().field_.reset();
    App().challengeContact_.reset();
    game::CommandBox::ResetForTest();
    UnitWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static game::CommandBox& Box() { return game::CommandBox::GetInstance(); }

  // The map as the sortie's field, every cell open.
  std::shared_ptr<game::Field> Map(const std::vector<std::string>& rows) {
    PutLetterMap(*stage_, rows);
    field_ = std::make_shared<game::Field>();
    field_->Init(area_, stage_);
    for (const auto& cell : field_->cellList_) cell->blind_ = 0;
    App().field_ = field_;
    form_->field_ = field_;
    return field_;
  }
  game::FieldChip& Chip(int32_t xi, int32_t yi) { return *field_->GetMapChip(xi, yi); }
  // The marker at the centre of the cell.
  void PutMarker(int32_t xi, int32_t yi) {
    const auto centre = game::Field::GetCellCenter(xi, yi);
    form_->unitX_ = centre[0];
    form_->unitPosY_ = centre[1];
  }

  // A plane named name in front slot `slot` of the squad, shown by status
  // panel `slot`, at full AP and FUEL; edit changes its model.
  std::shared_ptr<game::FieldUnit> Member(int32_t slot, const char* name,
                                          const std::function<void(game::AirplaneData&)>& edit = {}) {
    auto fighter = PlaneUnit(edit);
    fighter->name_ = orvel::String::FromUtf8(name);
    fighter->status_ = fighter->statusMax_;
    auto unit = std::make_shared<game::FieldUnit>();
    unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
    auto& group = *form_->myGroup_;
    if (group.units_.size() < game::FieldGroup::UNIT_NUM) group.units_.resize(game::FieldGroup::UNIT_NUM);
    group.units_[static_cast<size_t>(slot)] = unit;
    unit->group_ = form_->myGroup_;
    unit->index_ = slot;
    fighter->unit_ = unit;
    auto& box = App().statusBox_[static_cast<size_t>(slot)];
    box = std::make_shared<game::StatusBox>(slot);
    box->SetUnit(unit);
    return unit;
  }

  // A frame of the map's logic as far as the steps go: the command box's
  // own queue, then the step queue.
  void Frame() {
    Box().Update(false);
    form_->ExecFieldScript();
  }
  // Frames until the queue is empty, at most limit; the frames run.
  int32_t FramesUntilEmpty(int32_t limit) {
    int32_t frames = 0;
    while (!form_->script_.empty() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
  // The operations queued, head first.
  std::vector<int32_t> Ops() const {
    std::vector<int32_t> ops;
    for (const auto& entry : form_->script_) ops.push_back(entry->script[0]);
    return ops;
  }
  // The message lines the command box has queued, in order.
  std::vector<std::string> BoxMessages() const {
    std::vector<std::string> lines;
    for (const auto& step : Box().scripts_) {
      if (step.script[0] == game::CommandBox::SCR_MESSAGE) lines.push_back(step.text.ToUtf8());
    }
    return lines;
  }

  std::shared_ptr<game::AreaData> area_ = std::make_shared<game::AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
  std::shared_ptr<game::FieldForm> form_;
  std::shared_ptr<game::Field> field_;
};

}  // namespace gametest

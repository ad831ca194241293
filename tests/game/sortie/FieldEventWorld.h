#pragma once
// The world of the field map's event tests: a field map of a stage written
// in letters (tests/support/game/LetterMap.h) whose squad stands on one of
// its cells, a random event table of blank records at their ids, a medal
// wallet and a service client that keeps the usage counters in memory, and
// the frames of the die, the event modes and the steps as the frame loop
// runs them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/service/OrvelBase.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/RandomEventData.h"
#include "game/data/StageData.h"
#include "game/model/CoinLogType.h"
#include "game/model/Fighter.h"
#include "game/online/CoinManager.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/FighterKit.h"
#include "tests/support/game/LetterMap.h"

namespace gametest {

// Keeps the usage counters in memory.
class CountingClient final : public orvel::OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

class FieldEventWorld : public UnitWorld {
 protected:
  using FieldForm = game::FieldForm;
  using RandomEventData = game::RandomEventData;

  void SetUp() override {
    UnitWorld::SetUp();
    App().save_ = game::AppData::NewGameSave();
    game::CommandBox::ResetForTest();
    game::MyCoin::ResetForTest();
    orvel::OrvelBase::SetInstance(client_);
    area_->id_ = 4;
    area_->baseLandform_ = game::AreaData::LANDFORM_MEADOW;
    stage_->id_ = 9;
    stage_->area_ = area_->id_;
    Put(App().areaData_, area_->id_, area_);
    Put(App().stageData_, stage_->id_, stage_);
    sys::Array<std::shared_ptr<RandomEventData>> events(RandomEventData::ID_NONE + 1);
    for (int32_t id = 0; id < events.Length(); ++id) {
      events[id] = std::make_shared<RandomEventData>();
      events[id]->id_ = id;
      events[id]->name_ = orvel::String(u"R") + orvel::JString::ValueOf(id);
    }
    App().randomEventData_ = events;
    form_ = std::make_shared<FieldForm>();
    App().frmField_ = form_;
  }
  void TearDown() override {
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    App().frmField_.reset();
    App().field_.reset();
    orvel::OrvelBase::SetInstance(nullptr);
    game::MyCoin::ResetForTest();
    game::CommandBox::ResetForTest();
    UnitWorld::TearDown();
  }

  // The stage's map as the field map's field, its squad's group set up on
  // it with empty slots.
  std::shared_ptr<game::Field> Map(const std::vector<std::string>& rows) {
    PutLetterMap(*stage_, rows);
    field_ = std::make_shared<game::Field>();
    field_->Init(area_, stage_);
    App().field_ = field_;
    form_->field_ = field_;
    form_->myGroup_ = std::make_shared<game::FieldGroup>();
    form_->myGroup_->Init(field_, nullptr, game::FieldGroup::TYPE_MY);
    field_->myGroup_ = form_->myGroup_;
    return field_;
  }

  // n aircraft units in the squad's front slots 0 to n - 1.
  std::vector<std::shared_ptr<game::FieldUnit>> Squad(int32_t n) {
    std::vector<std::shared_ptr<game::FieldUnit>> units;
    for (int32_t i = 0; i < n; ++i) {
      auto unit = std::make_shared<game::FieldUnit>();
      unit->Init(game::FieldUnit::TYPE_MEMBER, PlaneUnit());
      form_->myGroup_->SetFrontUnit(unit, i);
      units.push_back(unit);
    }
    return units;
  }

  // The marker stands on the cell, whose event plays in STATE_EVENT with
  // an empty queue.
  std::shared_ptr<game::FieldChip> EventOn(int32_t xi, int32_t yi) {
    const auto centre = game::Field::GetCellCenter(xi, yi);
    form_->unitX_ = centre[0];
    form_->unitPosY_ = centre[1];
    form_->eventChip_ = field_->GetMapChip(xi, yi);
    form_->state_ = FieldForm::STATE_EVENT;
    form_->eventMode_ = FieldForm::EVENTMODE_START;
    form_->script_.clear();
    form_->dialog_.reset();
    return form_->eventChip_;
  }

  // One logic frame of the die with key clicked in it (0: none).
  void DiceFrame(int32_t key = 0) {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    if (key != 0) canvas.KeyClick(key);
    canvas.DecideKeyState();
    form_->UpdateDice();
    canvas.DecideKeyState();
  }
  // One logic frame of the running event with its queue empty, as the
  // frame loop runs it; key clicked in it (0: none).
  void EventFrame(int32_t key = 0) {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    if (key != 0) canvas.KeyClick(key);
    canvas.DecideKeyState();
    ++form_->frame_;
    form_->UpdateEventMode();
    canvas.DecideKeyState();
  }

  // The operations of the queue, head first.
  std::vector<int32_t> Ops() const {
    std::vector<int32_t> ops;
    for (const auto& entry : form_->script_) ops.push_back(entry->script[0]);
    return ops;
  }
  // The queued entries of an operation, in order.
  std::vector<std::shared_ptr<FieldForm::ScriptEntry>> Steps(int32_t op) const {
    std::vector<std::shared_ptr<FieldForm::ScriptEntry>> steps;
    for (const auto& entry : form_->script_) {
      if (entry->script[0] == op) steps.push_back(entry);
    }
    return steps;
  }

  void SetMedals(int32_t medals) {
    game::MyCoin& wallet = game::MyCoin::GetInstance();
    wallet.UseCoin(wallet.GetCoin(), -1, game::IntArray(0));
    wallet.AddCoin(medals, -1, game::IntArray(0));
  }
  // The common usage counter of that name, -1 when there is none.
  int64_t Count(const char* name) const {
    for (const auto& c : client_->GetAccessCounts(orvel::OrvelBase::ACCESSCOUNT_COMMON)) {
      if (c.name_.ToUtf8() == name) return c.value_;
    }
    return -1;
  }

  RandomEventData& Event(int32_t id) { return *App().randomEventData_[id]; }

  std::shared_ptr<CountingClient> client_ = std::make_shared<CountingClient>();
  std::shared_ptr<game::AreaData> area_ = std::make_shared<game::AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
  std::shared_ptr<FieldForm> form_;
  std::shared_ptr<game::Field> field_;
};

}  // namespace gametest

// The sortie's field: built on the departure's worker, where nothing else
// uses it, then handed over to the UI thread with the outcome. The worker
// draws from the run's own generator and writes nothing outside the field:
// the field holds back its writes to the town and the characters, the
// screen publishes the answer through the worker's state, and the UI thread
// makes the field current and writes the rest only once it sees the run
// done.

#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// The arena's backdrop: the first stage of an open area of the normal kind,
// taken at random; none (a plain field) when no area qualifies.
void InitArenaField(Field& field) {
  const AppData& app = AppData::GetInstance();
  std::vector<std::shared_ptr<AreaData>> areas;
  for (int32_t i = 0; !app.areaData_.IsNull() && i < app.areaData_.Length(); ++i) {
    const auto& area = app.areaData_[i];
    if (area && area->type_ == AreaData::TYPE_NORMAL && area->state_ != 0) areas.push_back(area);
  }
  if (areas.empty()) {
    field.Init(nullptr, std::shared_ptr<StageData>());
    return;
  }
  const auto& area = areas[static_cast<size_t>(Util::Random(static_cast<int32_t>(areas.size())))];
  const int32_t first = area->stages_.Length() > 0 ? area->stages_[0] : -1;
  const auto& stages = app.stageData_;
  const bool listed = !stages.IsNull() && first >= 0 && first < stages.Length();
  field.Init(area, listed ? stages[first] : nullptr);
}

}  // namespace

bool SubFormWorker::DrawsOwnNumbers(int32_t mode) { return mode == SubForm::THMODE_DEPARTURE; }

void SubFormWorker::BuildSortieField(ThreadFrame& frame) {
  int32_t type = -1;
  std::shared_ptr<AreaData> area;
  std::shared_ptr<StageData> stage;
  std::shared_ptr<Quest> quest;
  if (!frame.WithScreen([&](SubForm& s) {
        type = s.type_;
        area = s.area_;
        stage = s.stage_;
        quest = s.quest_;
      })) {
    return;
  }
  auto answer = std::make_shared<SortieFieldAnswer>();
  answer->field = std::make_shared<Field>();
  Field& field = *answer->field;
  field.holdWrites_ = true;
  if (type == SubForm::TYPE_ARENA_PLAN) {
    InitArenaField(field);
  } else if (quest) {
    field.Init(area, quest);
    answer->adventure = true;
  } else {
    field.Init(area, stage);
    answer->adventure = true;
  }
  answer->sebs = field.GetUsingSebList();
  const auto& kinds = AppData::GetInstance().creatureData_;
  const auto ids = field.GetUsingCreatureList();
  for (int32_t i = 0; i < ids.Length(); ++i) {
    const int32_t id = ids[i];
    if (id >= 0 && id < kinds.Length() && kinds[id]) answer->creatures.push_back(kinds[id]);
  }
  frame.SetResult(answer);
}

void SubForm::takeSortieField() {
  const auto answer = std::dynamic_pointer_cast<SortieFieldAnswer>(thResult_);
  if (!answer || !answer->field) return;
  AppData& app = AppData::GetInstance();
  const auto& field = answer->field;
  field->holdWrites_ = false;
  field->HandOver();
  app.field_ = field;
  if (answer->adventure && app.save_) {
    auto& ints = app.save_->ints;
    ints[AppData::SAVEI_ADVENTURE_AREA] = field->area_ ? field->area_->id_ : -1;
    ints[AppData::SAVEI_ADVENTURE_STAGE] = field->stage_ ? field->stage_->id_ : -1;
    ints[AppData::SAVEI_ADVENTURE_QUEST] = field->quest_ ? field->quest_->id_ : -1;
    ints[AppData::SAVEI_ADVENTURE_RESULT] = -1;
  }
  app.LoadPhotoStageImages(answer->sebs);
  // The creatures' action data and pictures load here, on the UI thread,
  // where every other resource of the game loads.
  for (const auto& creature : answer->creatures) {
    creature->Use();
    app.LoadPhotoCreatureImages(*creature);
  }
}

}  // namespace game

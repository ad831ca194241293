// The sortie's field: built on the departure's worker, where nothing else
// uses it, then handed over to the UI thread with the outcome. The worker
// draws from the run's own generator and writes nothing outside the field
// but the roaming events on the stage's map, which no screen reads while
// the departure waits: the field holds back its writes to the town and the
// characters, the shapes and pictures change on the UI thread while the
// worker waits (SubFormSortieLoad.cpp), the screen publishes the answer
// through the worker's state, and the UI thread makes the field current and
// writes the rest only once it sees the run done.

#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// The battle team's place of the first co-operating pilot.
constexpr size_t kCoopFirstPlace = 2;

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

bool SubFormWorker::DrawsOwnNumbers(int32_t mode) {
  return mode == SubForm::THMODE_DEPARTURE || mode == SubForm::THMODE_LOTTERY;
}

void SubFormWorker::BuildSortieField(ThreadFrame& frame) { LoadSortie(frame, {}); }

void SubFormWorker::LoadSortie(ThreadFrame& frame, const std::vector<std::shared_ptr<Character>>& coopPilots) {
  int32_t type = -1;
  std::shared_ptr<AreaData> area;
  std::shared_ptr<StageData> stage;
  std::shared_ptr<Quest> quest;
  std::shared_ptr<ArenaTeam> arenaTeam;
  if (!frame.WithScreen([&](SubForm& s) {
        type = s.type_;
        area = s.area_;
        stage = s.stage_;
        quest = s.quest_;
        arenaTeam = s.arenaTeam_;
      })) {
    return;
  }
  // The roaming events stand on the stage's map before the field reads it.
  if (!quest && stage && stage->area_ == ROAMING_AREA) PlaceRoamingEvents(*stage);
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
  LoadSortieResources(field, coopPilots, arenaTeam);
  if (type != SubForm::TYPE_ARENA_PLAN) answer->coopPilots = coopPilots;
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
  // The co-operating team flies in the places after the player's two; the
  // battle team is the lobby's drawing's, so it changes here.
  for (size_t k = 0; k < answer->coopPilots.size() && kCoopFirstPlace + k < app.battleTeam_.size(); ++k) {
    const auto& pilot = answer->coopPilots[k];
    if (!pilot) continue;
    app.AddNewCharacter(pilot);
    app.battleTeam_[kCoopFirstPlace + k] = pilot;
  }
}

}  // namespace game

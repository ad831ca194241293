// The base screen settles the sortie it comes back from: the stamina clock,
// a rescue or quest sortie's quest, or the stage's outcome with its events,
// clears and the next stage's pop-up.

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/Config.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// Outcomes of a sortie (SAVEI_ADVENTURE_RESULT).
constexpr int32_t RESULT_NONE = -1;
constexpr int32_t RESULT_OTHER = 0;
constexpr int32_t RESULT_GOAL = 1;

// Said by the secretary after a sortie that ended short of the goal.
constexpr std::array<int32_t, 3> EVENTS_SECRETARY = {420, 421, 422};
// Said by a mercenary of the team.
constexpr std::array<int32_t, 2> EVENTS_MERCENARY = {423, 424};

// The pop-up script that announces a newly open stage.
constexpr int32_t SCRIPT_NEW_STAGE = 19;

// The position of id in the stage list, or -1.
int32_t IndexIn(const IntArray& stages, int32_t id) {
  if (stages.IsNull()) return -1;
  for (int32_t i = 0; i < stages.Length(); ++i) {
    if (stages[i] == id) return i;
  }
  return -1;
}

std::u16string TwoDigits(int64_t v) {
  std::u16string s;
  for (const char c : (v < 10 && v >= 0 ? "0" : "") + std::to_string(v)) s += static_cast<char16_t>(c);
  return s;
}

// The debug log's line of a cleared area: real days and hours since the
// game began, the rank and the area.
void LogAreaClear(AppData& app, const String& area) {
  const int64_t played = AppData::GetTimeMillis() - app.save_->lngs[AppData::SAVEL_CREATE_TIME];
  const int64_t hours = played / 3600000;
  String& log = app.save_->strs[AppData::SAVES_LOG];
  const String line = String(TwoDigits(hours / 24)) + u"日 " + String(TwoDigits(hours % 24)) + u"時 " +
                      String(TwoDigits(app.save_->ints[AppData::SAVEI_RANK])) + u" " + area + u"\n";
  log = log.IsNull() ? line : log + line;
}

// A sortie that ended short of the goal: one remark among the team's.
void RemarkOnSortie(AppData& app) {
  auto& ints = app.save_->ints;
  if (ints[AppData::SAVEI_ADVENTURE_COUNT] == 1) {
    app.ExecEvent(AppData2::EVENT_FIRST_FIELD_FAILURE);
    app.EndEvent(AppData2::EVENT_TUTO_TRAINING);
    return;
  }
  // {event, speaking character id or -1}
  std::vector<std::pair<int32_t, int32_t>> remarks = {{AppData2::EVENT_FIRST_FIELD_FAILURE, -1}};
  if (app.Check(AppData::FLAG_YARROW)) {
    for (const int32_t e : EVENTS_SECRETARY) remarks.emplace_back(e, -1);
  }
  for (const auto& member : app.battleTeam_) {
    if (!member || !member->IsMercenary()) continue;
    for (const int32_t e : EVENTS_MERCENARY) remarks.emplace_back(e, member->id_);
  }
  const auto& [event, speaker] = remarks[static_cast<size_t>(Util::Random(static_cast<int32_t>(remarks.size())))];
  if (speaker != -1) ints[AppData::SAVEI_TALK_CHARA] = speaker;
  app.ExecEvent(event);
}

}  // namespace

bool GameForm::checkSortieReturn() {
  AppData& app = *apdat_;
  auto& ints = app.save_->ints;
  auto& lngs = app.save_->lngs;
  if (ints[AppData::SAVEI_ADVENTURE_RESULT] == RESULT_NONE) return true;
  // Only the time before the departure counts towards stamina.
  if (lngs[AppData::SAVEL_DEPARTURE_TIME] != 0) {
    const int64_t before =
        std::max<int64_t>(lngs[AppData::SAVEL_DEPARTURE_TIME] - lngs[AppData::SAVEL_STAMINA_TIME], 0);
    lngs[AppData::SAVEL_STAMINA_TIME] = AppData::GetTimeMillis() - before;
    lngs[AppData::SAVEL_DEPARTURE_TIME] = 0;
  }
  const int32_t result = ints[AppData::SAVEI_ADVENTURE_RESULT];
  if (ints[AppData::SAVEI_RESCUE_QUEST] != -1) {
    if (const auto quest = app.GetQuest(ints[AppData::SAVEI_RESCUE_QUEST])) app.CompleteQuest(quest, false);
    ints[AppData::SAVEI_RESCUE_QUEST] = -1;
  } else if (ints[AppData::SAVEI_ADVENTURE_QUEST] != -1) {
    const int32_t id = ints[AppData::SAVEI_ADVENTURE_QUEST];
    if (const auto quest = app.GetQuest(id)) {
      if (result == RESULT_GOAL) {
        app.CompleteQuest(quest, false);
      } else {
        app.FailedQuest(quest, false);
      }
    }
    if (!app.GetQuest(id)) ints[AppData::SAVEI_ADVENTURE_QUEST] = -1;
  } else if (result == RESULT_OTHER) {
    RemarkOnSortie(app);
  } else if (result == RESULT_GOAL && !app.Check(AppData::FLAG_YARROW)) {
    // The result waits until the contract has been answered.
    app.ExecEvent(AppData2::EVENT_FIRST_FIELD_CLEAR);
    PushContract();
    return false;
  } else if (result == RESULT_GOAL) {
    if (const auto stage = RecordAt(app.stageData_, ints[AppData::SAVEI_ADVENTURE_STAGE])) {
      if (stage->state_ != StageData::STATE_CLEAR) {
        stage->ChangeState(StageData::STATE_CLEAR);
        app.playPointClearArea_ = stage->area_;
        app.playPointClearStage_ = stage->id_;
      }
      ++stage->clearCnt_;
      if (stage->IsChallenge()) {
        if (stage->stageNo_ >= ints[AppData::SAVEI_CHALLENGE_STAGE]) {
          ++ints[AppData::SAVEI_CHALLENGE_STAGE];
          ints[AppData::SAVEI_LAST_STAGE] = -1;
        }
      } else if (const auto area = RecordAt(app.areaData_, stage->area_)) {
        const IntArray& stages = area->stages_;
        const int32_t at = IndexIn(stages, stage->id_);
        const auto next = at >= 0 && at + 1 < stages.Length() ? RecordAt(app.stageData_, stages[at + 1]) : nullptr;
        if (next) {
          if (next->state_ == StageData::STATE_UNFINDED) {
            app.AddPopupScriptBuffer(IntArray{SCRIPT_NEW_STAGE, next->id_}, -1, String());
            ints[AppData::SAVEI_LAST_STAGE] = -1;
          }
        } else if (at >= 0 && at + 1 == stages.Length() && area->state_ != AreaData::STATE_CLEAR) {
          area->ChangeState(AreaData::STATE_CLEAR);
          if (orvel::Config::DEBUG) LogAreaClear(app, area->name_);
          if (!area->clearScript_.IsNull() && area->clearScript_.Length() > 0) {
            app.ExecuteScript(area->clearScript_, true, area->name_, IntArray(), 0);
          }
          app.ExecEvent(AppData2::EVENT_FIELD_CLEAR, area->name_);
          ints[AppData::SAVEI_ADVENTURE_RESULT] = RESULT_NONE;
          return false;
        }
      }
    }
  }
  ints[AppData::SAVEI_ADVENTURE_RESULT] = RESULT_NONE;
  return true;
}

}  // namespace game

// The mini map of a stage list, the reveal of a newly built challenge stage,
// the bell scene and the pop-up of a newly found field.
//
// The mini map is a table of cell codes with a frame of -1 cells: 100 a
// route, 200 to 203 the start pointing to its route, then what the player
// has seen (goal, town, treasure, rescue target, checkpoints) over the
// route; 304 marks the goal once every route cell has been seen and the
// stage is not fully explored.
//
// Until the screens' drawing lands, the drawing of a stage list only makes
// the reveal table the update grows: each cell starts at 0 or below, the
// farther from the top left corner the lower, so the map opens from there.

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"

namespace game {

namespace {

using orvel::Canvas;

// A mini map is at least this large, the stage's map framed inside.
constexpr int32_t kFsMapRowsMin = 7;
constexpr int32_t kFsMapColumnsMin = 30;
// The exploration ratio of a stage fully seen.
constexpr int32_t kFsFullyExplored = 10000;
// A map event's state once passed or opened.
constexpr int32_t kFsMapEventDone = 2;
// Each step away from the top left corner lowers a reveal value by this.
constexpr int32_t kFsRevealSlope = 4;
// The bell's sound and the frame of the scene it plays at; the frame the
// select key moves the scene to.
constexpr int32_t kFsBellSound = 24;
constexpr int32_t kFsBellSoundFrame = 20;
constexpr int32_t kFsBellRungFrame = 200;
// The new field's music, the frames before select is taken and the frames
// of its closing.
constexpr int32_t kFsNewFieldBgm = 19;
constexpr int32_t kFsNewFieldAccept = 16;
constexpr int32_t kFsNewFieldClose = 5;

// The route code of chip [i][j], -1 off the map or off a route.
int32_t FsRoute(const IntTable3& chips, int32_t i, int32_t j) {
  if (i < 0 || i >= chips.Length() || chips[i].IsNull() || j < 0 || j >= chips[i].Length()) return -1;
  const IntArray& chip = chips[i][j];
  return chip.IsNull() || chip.Length() <= StageData::MC_ROUTE ? -1 : chip[StageData::MC_ROUTE];
}

bool FsVisible(const StageData& stage, int32_t i, int32_t j) {
  const auto& seen = stage.visibleMapChips_;
  if (seen.IsNull() || i < 0 || i >= seen.Length() || seen[i].IsNull() || j < 0 || j >= seen[i].Length()) {
    return false;
  }
  return seen[i][j] != 0;
}

// Writes code at the table cell of chip [i][j] when that chip is seen and
// is not the start, which keeps its own code (-1 when no route leads off).
void FsMarkSeen(IntTable& table, const IntTable3& chips, const StageData& stage, int32_t i, int32_t j,
                int32_t code) {
  if (!FsVisible(stage, i, j) || i < 0 || j < 0 || i + 1 >= table.Length() || j + 1 >= table[i + 1].Length()) return;
  if (i < chips.Length() && !chips[i].IsNull() && j < chips[i].Length()) {
    const IntArray& chip = chips[i][j];
    if (!chip.IsNull() && chip.Length() > StageData::MC_EVENT && chip[StageData::MC_EVENT] == StageData::EVENT_START) {
      return;
    }
  }
  table[i + 1][j + 1] = code;
}

// The start chip's code: it points to its first route neighbour, tested
// right, left, down, up.
int32_t FsStartCode(const IntTable3& chips, int32_t i, int32_t j) {
  static constexpr std::array<std::array<int32_t, 3>, 4> kNeighbours{
      {{0, 1, 1}, {0, -1, 3}, {1, 0, 2}, {-1, 0, 0}}};
  for (const auto& [di, dj, dir] : kNeighbours) {
    if (FsRoute(chips, i + di, j + dj) != -1) return SubForm::MINIMAP_START + dir;
  }
  return SubForm::MINIMAP_NONE;
}

// The aircraft a new field shows flying: the leader's, else the first
// owned; with the leader as its pilot when found.
std::pair<std::shared_ptr<Airplane>, std::shared_ptr<Character>> FsFlyer(const AppData& app) {
  std::shared_ptr<Character> leader;
  for (const auto& member : app.members_) {
    if (member && member->type_ == Character::TYPE_PC) {
      leader = member;
      break;
    }
  }
  if (leader && leader->plane_) return {leader->plane_, leader};
  return {app.airplanes_.empty() ? nullptr : app.airplanes_.front(), leader};
}

// Starts the pop-up's event animation. Its pictures only decorate the
// scene: resources that do not load leave the scene without them, and the
// pop-up still finds its field or rings its bell.
void FsStartAnimation(SubForm& form) {
  form.eventIds_ = IntArray{SubForm::EVENT_SPECIAL};
  form.resEvents_.assign(SubForm::EVENT_TECK + 1, nullptr);
  form.TrySetEvent(0);
}

}  // namespace

IntTable SubForm::MakeMiniMap(const std::shared_ptr<StageData>& stage) {
  const IntTable3 chips = stage ? stage->mapchips_ : IntTable3(0);
  const int32_t rows = chips.IsNull() ? 0 : chips.Length();
  const int32_t columns = rows > 0 && !chips[0].IsNull() ? chips[0].Length() : 0;
  const int32_t height = std::max(rows + 2, kFsMapRowsMin);
  const int32_t width = std::max(columns + 1, kFsMapColumnsMin);
  IntTable table(height);
  for (int32_t r = 0; r < height; ++r) {
    table[r] = IntArray(width);
    for (int32_t c = 0; c < width; ++c) table[r][c] = MINIMAP_NONE;
  }
  if (!stage) return table;
  const AppData& app = AppData::GetInstance();
  bool allSeen = true;
  int32_t lastGoalRow = -1;
  int32_t lastGoalColumn = -1;
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; !chips[i].IsNull() && j < chips[i].Length() && j + 1 < width; ++j) {
      const IntArray& chip = chips[i][j];
      if (chip.IsNull() || chip.Length() <= StageData::MC_EVENT) continue;
      int32_t& cell = table[i + 1][j + 1];
      const int32_t event = chip[StageData::MC_EVENT];
      if (chip[StageData::MC_ROUTE] != -1) {
        cell = MINIMAP_ROUTE;
        if (!FsVisible(*stage, i, j)) allSeen = false;
      }
      if (event == StageData::EVENT_START) {
        cell = FsStartCode(chips, i, j);
        continue;
      }
      if (event == StageData::EVENT_BOSS || event == StageData::EVENT_GOAL) {
        lastGoalRow = i;
        lastGoalColumn = j;
      }
      if (!FsVisible(*stage, i, j)) continue;
      if (event == StageData::EVENT_BOSS || event == StageData::EVENT_GOAL) {
        cell = MINIMAP_GOAL;
      } else if (event == StageData::EVENT_TOWN) {
        cell = MINIMAP_TOWN;
      } else if (event >= StageData::EVENT_MAP) {
        const int32_t id = event - StageData::EVENT_MAP;
        const auto& events = app.mapEventData_;
        const auto mapEvent = !events.IsNull() && id < events.Length() ? events[id] : nullptr;
        if (!mapEvent) continue;
        if (mapEvent->type_ == MapEventData::TYPE_CASKET && mapEvent->state_ != kFsMapEventDone) {
          cell = MINIMAP_TREASURE;
        } else if (mapEvent->type_ == MapEventData::TYPE_CHECKPOINT) {
          cell = mapEvent->state_ == kFsMapEventDone ? MINIMAP_CHECKPOINT_PASSED : MINIMAP_CHECKPOINT;
        }
      }
    }
  }
  for (const auto& drop : stage->fieldDropItems_) {
    if (drop && drop->opt_.size() > 2) FsMarkSeen(table, chips, *stage, drop->opt_[2], drop->opt_[1], MINIMAP_TREASURE);
  }
  for (const auto& quest : app.questList_) {
    if (quest && quest->state_ == Quest::STATE_ACCEPT && quest->questType_ == QuestData::QUESTTYPE_RESCUE &&
        quest->GetStage() == stage) {
      FsMarkSeen(table, chips, *stage, quest->rescueY_, quest->rescueX_, MINIMAP_RESCUE);
    }
  }
  if (lastGoalRow != -1 && allSeen && stage->achieveRatio_ < kFsFullyExplored) {
    table[lastGoalRow + 1][lastGoalColumn + 1] = MINIMAP_LAST_GOAL;
  }
  return table;
}

int32_t SubForm::BellThreshold(int32_t rank) {
  const int32_t x = 5 * rank - 5;
  if (x <= 40) return x;
  const int32_t a = 5 * rank - 45;
  const int32_t b = a / 2;
  if (a < 122) return b + 40;
  const int32_t c = (b - 60) / 2;
  if (a < 324) return c + 100;
  return (c - 50) / 2 + 150;
}

void SubForm::DrawMiniMap(orvel::Graphics& /*g*/, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/,
                          int32_t /*height*/, int32_t /*ofsX*/, int32_t /*ofsY*/,
                          const std::shared_ptr<StageData>& stage, const IntTable& map) {
  if (!stage || !stage->IsChallenge() || mode_ != 1 || !qlist1_.empty() || map.IsNull()) return;
  for (int32_t r = 0; r < map.Length(); ++r) {
    const int32_t columns = map[r].IsNull() ? 0 : map[r].Length();
    IntArray row(columns);
    for (int32_t c = 0; c < columns; ++c) row[c] = -kFsRevealSlope * (r + c);
    qlist1_.push_back(row);
  }
}

void SubForm::drawStageList(orvel::Graphics& g) {
  if (page_ < 0 || page_ >= list1_.Length() || static_cast<size_t>(page_) >= miniMaps_.size()) return;
  const auto& stages = AppData::GetInstance().stageData_;
  const int32_t id = list1_[page_];
  if (stages.IsNull() || id < 0 || id >= stages.Length()) return;
  DrawMiniMap(g, 0, 0, 0, 0, 0, 0, stages[id], miniMaps_[static_cast<size_t>(page_)]);
}

void SubForm::initBellExec() {
  FsStartAnimation(*this);
  if (!stage_) return;
  stageMap_ = stage_->GetMap();
  qlist1_ = {IntArray(10), IntArray(10)};
  qlist1_[0][0] = stage_->GetLevel();
  qlist1_[1][0] = stage_->GetCasketInfo()[StageData::CASKET_LEFT];
  stage_->UseBell();
  qlist1_[0][1] = stage_->GetLevel();
  qlist1_[1][1] = stage_->GetCasketInfo()[StageData::CASKET_LEFT];
  for (IntArray& row : qlist1_) row[2] = row[1] - row[0];
}

bool SubForm::updateBellExec() {
  AppData& app = AppData::GetInstance();
  if (frame_ == kFsBellSoundFrame && bellSoundFrame_ != frame_) {
    bellSoundFrame_ = frame_;
    app.PlaySe(kFsBellSound);
  }
  if (!canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return true;
  if (!switch1_) {
    switch1_ = true;
    frame_ = kFsBellRungFrame;
    return true;
  }
  auto& ints = app.save_->ints;
  ++ints[AppData::SAVEI_BELLSHOP_USE_COUNT];
  ++ints[AppData::SAVEI_BELLSHOP_USE_TOTAL];
  const int32_t threshold = BellThreshold(ints[AppData::SAVEI_RANK]);
  if (Util::Random(100) < ints[AppData::SAVEI_BELLSHOP_USE_COUNT] * 45 - threshold - 40) {
    app.ExecEvent(AppData2::EVENT_BELL_SOLDOUT);
    app.SetGuestChara(-1, true);
    ints[AppData::SAVEI_BELL_ABSENCE] = 1;
    app.save_->lngs[AppData::SAVEL_BELL_ABSENCE_TIME] = AppData::GetTimeMillis();
    return Pop(1);
  }
  return Pop(-1);
}

void SubForm::initNewField() {
  AppData& app = AppData::GetInstance();
  FsStartAnimation(*this);
  frame2_ = -2;
  if (area_ && !area_->stages_.IsNull() && area_->stages_.Length() > 0) {
    const int32_t id = area_->stages_[0];
    if (!app.stageData_.IsNull() && id >= 0 && id < app.stageData_.Length() && app.stageData_[id]) {
      stageMap_ = app.stageData_[id]->GetMap();
    }
  }
  const auto [plane, pilot] = FsFlyer(app);
  if (!plane) return;
  fighter_ = std::make_shared<Fighter>();
  fighter_->Init(Fighter::COORDTYPE_CENTER, plane, 1, pilot, 0, 100, 100, false, 0);
  fighter_->SetShapeParts();
  unit_ = std::make_shared<FieldUnit>();
  unit_->Init(FieldUnit::AREA_LAND, fighter_);
  unit_->type_ = FieldUnit::TYPE_MEMBER;
  airplane_ = plane;
}

bool SubForm::updateNewField() {
  AppData& app = AppData::GetInstance();
  ++frame2_;
  if (mode_ == 1) return frame2_ > kFsNewFieldClose ? Pop(-1) : true;
  if (app.GetBgm() != kFsNewFieldBgm) app.PlayBgm(kFsNewFieldBgm);
  if (frame2_ > kFsNewFieldAccept) switch1_ = true;
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU) || (switch1_ && canvas_->CheckKeyPulse(Canvas::KEY_SELECT))) {
    if (area_ && area_->state_ == BaseData::STATE_UNFINDED) area_->Find(true);
    frame2_ = 0;
    mode_ = 1;
  }
  return true;
}

}  // namespace game

// The mini map of a stage list, the reveal of a newly built challenge stage,
// the bell scene and the pop-up of a newly found field.
//
// The mini map is a table of cell codes with a frame of -1 cells: 100 a
// route, 200 to 203 the start pointing to its route, then what the player
// has seen (goal, town, treasure, rescue target, checkpoints) over the
// route; 304 marks the goal once every route cell has been seen and the
// stage is not fully explored.
//
// The mini map is drawn on 7 x 6 point cells over the stage's land; a
// challenge stage fits its whole map into the view and, while its new
// stage is revealed, makes the reveal table the update grows: each cell
// starts at 0 or below, the farther from the top left corner the lower, so
// the map opens from there.

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/field/FieldUnit.h"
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

namespace {

// The mini map's banks of the game set.
constexpr int32_t RESGAME_MINIMAP_CELL = 64;
constexpr int32_t RESGAME_MINIMAP_FIELD = 65;
constexpr int32_t RESGAME_MINIMAP_EVT = 68;
constexpr int32_t RESGAME_MINIMAP_RESCUE = 79;
constexpr int32_t RESGAME_MINIMAP_CHECK = 83;
// The marker kind drawn animated.
constexpr int32_t kFsMarkerRescue = 7;
// A cell of the mini map, in points.
constexpr int32_t kFsCellW = 7;
constexpr int32_t kFsCellH = 6;

// Draws through draw(x, y) at the cell (cx, cy): at the origin under a
// translation when the map is drawn through one (moved) or the cell
// appears (clock 0 to 99: growing and turning about the cell's middle);
// nothing while the cell's clock is negative.
template <typename Draw>
void FsCell(orvel::Graphics& g, bool moved, const int32_t* clock, int32_t cx, int32_t cy, const Draw& draw) {
  if (clock && *clock < 0) return;
  const bool appearing = clock && *clock < 100;
  if (!moved && !appearing) {
    draw(static_cast<float>(cx), static_cast<float>(cy));
    return;
  }
  g.PushMatrix(orvel::Matrix::Translate(static_cast<float>(cx), static_cast<float>(cy)));
  if (appearing) {
    const float k = orvel::Graph::Easing(0.0f, 1.0f, 100.0f, static_cast<float>(*clock), 80.0f);
    const float angle = orvel::Graph::Easing(180.0f, 360.0f, 100.0f, static_cast<float>(*clock), 80.0f);
    orvel::Matrix turn = orvel::Matrix::Scale(k, k, 3.5f, 3.0f);
    turn.PostRotate(angle, 3.5f, 3.0f);
    g.PushMatrix(turn);
  }
  const sys::ScopeGuard restored([&] {
    if (appearing) g.PopMatrix();
    g.PopMatrix();
  });
  draw(0.0f, 0.0f);
}

}  // namespace

int32_t SubForm::DrawMiniMap(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t ofsX,
                             int32_t ofsY, const std::shared_ptr<StageData>& stage, const IntTable& map) {
  if (!stage || map.IsNull() || map.Length() == 0 || map[0].IsNull()) return 100;
  const AppData& app = AppData::GetInstance();
  const int32_t rows = map.Length();
  const int32_t cols = map[0].Length();
  const bool challenge = stage->IsChallenge();
  int32_t s = 100;
  if (challenge) {
    const int32_t d = AppData::ClampMax(height * 100 / std::max(ofsY + rows * kFsCellH, 1), 100);
    const int32_t e = AppData::ClampMax(width * 100 / std::max(ofsX + cols * kFsCellW, 1), d);
    s = e < 95 ? e : 100;
    ofsY = ofsY * s / 100 + height / 2 - rows * s * kFsCellH / 200;
    ofsX = ofsX * s / 100 + width / 2 - cols * kFsCellW * s / 200;
  }
  // A map fitted into the view fills the view black first; one scaled
  // down is drawn through a translation to its top-left corner.
  if (challenge) {
    g.SetColor(0, 0, 0);
    g.FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
  }
  const int32_t scale = std::max(s, 1);
  const bool moved = s < 100;
  if (moved) {
    orvel::Matrix to;
    to.PreTranslate(static_cast<float>(x + ofsX), static_cast<float>(y + ofsY));
    g.PushMatrix(to);
    x = y = ofsX = ofsY = 0;
  }
  // The cells the view holds, counted from the map's corner: under the
  // translation the whole view.
  const int32_t vc = ((width - ofsX) * 100 / scale + 6) / kFsCellW;
  const int32_t vr = ((height - ofsY) * 100 / scale + 5) / kFsCellH;
  const sys::ScopeGuard unmoved([&] {
    if (moved) g.PopMatrix();
  });
  const int32_t mc = std::min(vc, cols);
  int32_t bc = std::max(vc, mc);
  const int32_t mr = std::min(vr, rows);
  int32_t br = std::max(vr, mr);
  const int32_t mx = x + ofsX;
  const int32_t my = y + ofsY;
  const int32_t bx = mx - ((bc - mc) / 2) * kFsCellW;
  if (bx < 0) bc += kFsCellW * ((6 - bx) / kFsCellW);
  const int32_t by = my - ((br - mr) / 2) * kFsCellH;
  if (by < 0) br += kFsCellH * ((5 - by) / kFsCellH);
  const int32_t ro = (br - mr) / 2;
  const int32_t co = (bc - mc) / 2;
  const bool appear = challenge && mode_ == 1;
  if (appear && qlist1_.empty() && br > 0 && bc > 0) {
    for (int32_t i = 0; i < br; ++i) {
      IntArray row(bc);
      for (int32_t j = 0; j < bc; ++j) row[j] = (-85 * i) / br - (150 * j) / bc;
      qlist1_.push_back(row);
    }
  }
  const auto clockAt = [&](int32_t i, int32_t j) -> const int32_t* {
    if (!appear || i < 0 || static_cast<size_t>(i) >= qlist1_.size()) return nullptr;
    const IntArray& row = qlist1_[static_cast<size_t>(i)];
    if (row.IsNull() || j < 0 || j >= row.Length()) return nullptr;
    return &row[j];
  };
  const auto& set = app.resGame_;
  // Frames the set lacks draw nothing.
  const auto has = [&](int32_t seb, int32_t frame) {
    return set && !set->seb.IsNull() && seb < set->seb.Length() && set->seb[seb] && frame >= 0 &&
           frame < set->seb[seb]->GetMaxFrame();
  };
  const auto sprite = [&](int32_t seb, int32_t frame) {
    return [&, seb, frame](float px, float py) {
      if (has(seb, frame)) set->DrawSeb(g, px, py, seb, frame);
    };
  };
  const int32_t land = stage->GetLandform();
  for (int32_t i = 0; i < br; ++i) {
    for (int32_t j = 0; j < bc; ++j) {
      FsCell(g, moved, clockAt(i, j), bx + kFsCellW * j, by + kFsCellH * i, sprite(RESGAME_MINIMAP_FIELD, land));
    }
  }
  const auto discovered = [&](int32_t v, int32_t k, int32_t j) {
    if (v < 100 || v > 299 || stage->achieveRatio_ < 1) return false;
    const auto& seen = stage->visibleMapChips_;
    const int32_t r = k - 1;
    const int32_t c = j - 1;
    return !seen.IsNull() && r >= 0 && r < seen.Length() && !seen[r].IsNull() && c >= 0 && c < seen[r].Length() &&
           seen[r][c] != 0;
  };
  const auto valueAt = [&](int32_t k, int32_t j) {
    return map[k].IsNull() || j >= map[k].Length() ? MINIMAP_NONE : map[k][j];
  };
  for (int32_t pass = 0; pass < 2; ++pass) {
    for (int32_t j = 0; j < mc; ++j) {
      for (int32_t k = 0; k < mr; ++k) {
        const int32_t v = valueAt(k, j);
        const int32_t cx = mx + kFsCellW * j;
        const int32_t cy = my + kFsCellH * k;
        const int32_t* clock = clockAt(k + ro, co + j);
        const bool seen = discovered(v, k, j);
        if (pass == 0) {
          if (v >= 100 && v <= 299) FsCell(g, moved, clock, cx, cy, sprite(RESGAME_MINIMAP_CELL, seen ? 0 : 1));
          if (v >= 400) FsCell(g, moved, clock, cx, cy, sprite(RESGAME_MINIMAP_CHECK, v - 400));
        } else if (v >= 200 && v <= 299) {
          const int32_t kind = v % 100;
          if (kind == kFsMarkerRescue) {
            FsCell(g, moved, clock, cx, cy + (seen ? 1 : 2), sprite(RESGAME_MINIMAP_RESCUE, (loopCounter_ / 5) % 3));
          } else {
            FsCell(g, moved, clock, cx, cy + (seen ? 0 : 1), sprite(RESGAME_MINIMAP_EVT, kind));
          }
        }
      }
    }
  }
  if (type_ == TYPE_CHALLENGE_AREA && mode_ == 0 && page_ >= 0 && static_cast<size_t>(page_) < clist2_.size() &&
      page_ < list3_.Length()) {
    const IntTable& points = clist2_[static_cast<size_t>(page_)];
    const int32_t chosen = list3_[page_];
    if (!points.IsNull() && chosen >= 0 && chosen < points.Length() && !points[chosen].IsNull() &&
        points[chosen].Length() >= 3) {
      // A start point is kept as {event, row, column}.
      const int32_t cx = mx + kFsCellW * points[chosen][2];
      const int32_t cy = my + kFsCellH * points[chosen][1];
      const int32_t t = sys::Mod(frame3_, 15);
      const int32_t m = orvel::Graph::Easing(6, -2, 10, t, 0);
      const int32_t alpha = orvel::Graph::Easing(255, 0, 10, t, -80);
      g.SetColor(255, 255, 0, alpha);
      g.DrawArc(static_cast<float>(cx + 6 - m), static_cast<float>(cy + 3 - m), static_cast<float>(2 * m + 8),
                static_cast<float>(2 * m + 8), 0, 360, 2);
    }
  }
  return s;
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
  fighter_->Init(Fighter::COORDTYPE_CENTER, plane, 1, pilot, 0, 100, 100, false, Fighter::DIR_RIGHT);
  fighter_->SetShapeParts();
  unit_ = std::make_shared<FieldUnit>();
  unit_->Init(FieldUnit::TYPE_MEMBER, fighter_);
  // The picture flies the unit's token in: off the field, its fighter.
  unit_->token_ = fighter_;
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

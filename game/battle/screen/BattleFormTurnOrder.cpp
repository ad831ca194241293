// The turn order of a battle: the active gauges, the turn-order strip's
// steps, the end of a turn and the active unit.
//
// Strip step, in this order: a first fill when the strip is empty; the
// leaving entries age and go (after 5 steps or once wholly left of the
// screen), and while any is still leaving nothing else moves; arriving
// entries settle after 3 steps; units without an entry get one at the end;
// the list is sorted by turn order (stable); then every entry is placed at
// its slot (entry index + turnObjectHead_): a settled entry walks there,
// first sideways onto the slot diagonal, then along it; an arriving one is
// put there. Three settled steps after the head was freed the strip slides
// forward into it.

#include <algorithm>
#include <cstdlib>

#include "engine/sys/IntMath.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// The strip's cards and the gauges take units of the two fighting groups.
constexpr size_t kTurnGroups = 2;
// A leaving card goes once its frame passes this; an arriving one settles
// once its frame passes the other.
constexpr int32_t kTurnRemoveFrames = 4;
constexpr int32_t kTurnInsertFrames = 2;
// Settled steps before a freed head slot is taken back.
constexpr int32_t kTurnHeadWait = 3;
// Where the active player unit is posed alone in its view.
constexpr float kTurnPoseHeight = 3000;

bool TakesPartInTurns(const FieldUnit* unit) { return unit && unit->IsExistFront() && !unit->IsEscort(); }

// The units of the two fighting groups, group 0 first, each in slot order,
// that take part in the turn order.
std::vector<std::shared_ptr<FieldUnit>> TurnUnits(const std::vector<std::shared_ptr<FieldGroup>>& groups) {
  std::vector<std::shared_ptr<FieldUnit>> units;
  for (size_t g = 0; g < std::min(groups.size(), kTurnGroups); ++g) {
    if (!groups[g]) continue;
    for (const auto& unit : groups[g]->units_) {
      if (TakesPartInTurns(unit.get())) units.push_back(unit);
    }
  }
  return units;
}

int32_t Sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// One step of a settled card toward (tx, ty): onto the slot diagonal (8
// points left per 16 down) sideways, then along it.
void StepTowards(std::array<int32_t, BattleForm::TURNOBJ_END>& obj, int32_t tx, int32_t ty) {
  const int32_t dx = tx - obj[BattleForm::TURNOBJ_X];
  const int32_t dy = ty - obj[BattleForm::TURNOBJ_Y];
  if (dx == 0 && dy == 0) return;
  const int32_t c = (-8 * dy) / 16;
  if (dx == c) {
    obj[BattleForm::TURNOBJ_X] += Sign(dx) * std::min(2, std::abs(dx));
    obj[BattleForm::TURNOBJ_Y] += Sign(dy) * std::min(4, std::abs(dy));
  } else {
    obj[BattleForm::TURNOBJ_X] += Sign(dx - c) * std::min(7, std::abs(dx - c));
  }
}

}  // namespace

void BattleForm::ResetViewSize() {
  GameView& view = GameView::GetInstance();
  VIEW_W = view.GetGameWidth() - VIEW_X;
  VIEW_H = view.GetGameHeight() - (VIEW_Y + 60);
  BORDERLEFT_WIDTH = sys::ToInt(static_cast<float>(VIEW_H) * 92.0f / 136.0f) + 9;
  if (BORDERLEFT_WIDTH <= 139) BORDERLEFT_WIDTH = 140;
  BORDERRIGHT_WIDTH = VIEW_W - 30;
  FRIENDVIEW_RIGHT = VIEW_X + BORDERLEFT_WIDTH - 30;
}

void BattleForm::UpdateTurnOrder() {
  struct Timed {
    std::shared_ptr<FieldUnit> unit;
    int32_t speed;
    float time;
  };
  std::vector<Timed> order;
  for (auto& unit : TurnUnits(groups_)) {
    const int32_t speed = unit->GetActiveGaugeSpeed();
    const float time =
        static_cast<float>(FieldUnit::ACTIVE_GAUGE_MAX - unit->activeGauge_) / static_cast<float>(speed);
    order.push_back({std::move(unit), speed, time});
  }
  // Equal times keep the collection order.
  std::stable_sort(order.begin(), order.end(), [](const Timed& a, const Timed& b) { return a.time < b.time; });
  if (!order.empty() && order.front().time > 0) {
    const float t = order.front().time;
    for (const Timed& e : order) {
      const int32_t advance = sys::ToInt(t * static_cast<float>(e.speed));
      e.unit->activeGauge_ += std::clamp(advance, 0, FieldUnit::ACTIVE_GAUGE_MAX);
    }
  }
  for (size_t i = 0; i < order.size(); ++i) order[i].unit->turnOrder_ = static_cast<int32_t>(i);
}

std::array<int32_t, 2> BattleForm::GetTurnOrderPosition(int32_t order) {
  const int32_t diagonal = std::min(order, 3);
  const int32_t beyond = std::max(order - 3, 0);
  return {VIEW_X + 35 - 8 * diagonal - 30 * beyond, VIEW_Y + VIEW_H - 64 + 16 * diagonal};
}

int32_t BattleForm::SearchTurnObject(const std::shared_ptr<FieldUnit>& unit) const {
  for (size_t i = 0; i < turnObjects_.size(); ++i) {
    if (turnObjects_[i].unit == unit) return static_cast<int32_t>(i);
  }
  return -1;
}

bool BattleForm::CheckTurnObjectUpdating() const {
  // An empty strip has nothing to move: a wait for it ends although its
  // head stays shifted while no unit takes part.
  if (turnObjects_.empty()) return false;
  if (turnObjectHead_ > 0) return true;
  for (size_t i = 0; i < turnObjects_.size(); ++i) {
    const auto& obj = turnObjects_[i].obj;
    const auto slot = GetTurnOrderPosition(static_cast<int32_t>(i) + turnObjectHead_);
    if (obj[TURNOBJ_STATE] != TURNOBJSTATE_NORMAL || obj[TURNOBJ_X] != slot[0] || obj[TURNOBJ_Y] != slot[1]) {
      return true;
    }
  }
  return false;
}

void BattleForm::UpdateTurnObjects() {
  const bool firstFill = turnObjects_.empty();
  if (firstFill) {
    turnObjectHead_ = 1;
    turnObjectHeadWait_ = kTurnHeadWait;
  }

  bool leaving = false;
  for (size_t i = turnObjects_.size(); i-- > 0;) {
    auto& entry = turnObjects_[i];
    auto& obj = entry.obj;
    if (obj[TURNOBJ_STATE] == TURNOBJSTATE_REMOVE) {
      ++obj[TURNOBJ_FRAME];
      if (obj[TURNOBJ_FRAME] > kTurnRemoveFrames || obj[TURNOBJ_X] <= -TURNOBJWIDTH) {
        turnObjects_.erase(turnObjects_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    } else if (!entry.unit || !entry.unit->IsExistFront()) {
      obj[TURNOBJ_STATE] = TURNOBJSTATE_REMOVE;
      obj[TURNOBJ_FRAME] = 0;
    }
    if (obj[TURNOBJ_STATE] == TURNOBJSTATE_REMOVE) {
      leaving = true;
      if (i == 0) {
        turnObjectHead_ = 1;
        turnObjectHeadWait_ = kTurnHeadWait;
      }
    }
  }
  if (leaving) return;

  for (auto& entry : turnObjects_) {
    auto& obj = entry.obj;
    if (obj[TURNOBJ_STATE] != TURNOBJSTATE_INSERT) continue;
    ++obj[TURNOBJ_FRAME];
    if (obj[TURNOBJ_FRAME] > kTurnInsertFrames || obj[TURNOBJ_Y] >= VIEW_Y + VIEW_H) {
      obj[TURNOBJ_STATE] = TURNOBJSTATE_NORMAL;
      obj[TURNOBJ_FRAME] = 0;
    }
  }

  for (const auto& unit : TurnUnits(groups_)) {
    if (SearchTurnObject(unit) < 0) turnObjects_.push_back({{0, 0, TURNOBJSTATE_INSERT, 0}, unit});
  }

  std::stable_sort(turnObjects_.begin(), turnObjects_.end(), [](const TurnObject& a, const TurnObject& b) {
    return a.unit->turnOrder_ < b.unit->turnOrder_;
  });

  bool settled = true;
  for (size_t k = 0; k < turnObjects_.size(); ++k) {
    auto& obj = turnObjects_[k].obj;
    const auto slot = GetTurnOrderPosition(static_cast<int32_t>(k) + turnObjectHead_);
    if (firstFill) {
      obj = {slot[0], slot[1], TURNOBJSTATE_NORMAL, 0};
    } else if (obj[TURNOBJ_STATE] == TURNOBJSTATE_NORMAL) {
      StepTowards(obj, slot[0], slot[1]);
    } else if (obj[TURNOBJ_STATE] == TURNOBJSTATE_INSERT) {
      obj[TURNOBJ_X] = slot[0];
      obj[TURNOBJ_Y] = slot[1];
      if (obj[TURNOBJ_X] <= -TURNOBJWIDTH) {
        obj[TURNOBJ_STATE] = TURNOBJSTATE_NORMAL;
        obj[TURNOBJ_FRAME] = 0;
      }
    }
    if (obj[TURNOBJ_STATE] != TURNOBJSTATE_NORMAL || obj[TURNOBJ_X] != slot[0] || obj[TURNOBJ_Y] != slot[1]) {
      settled = false;
    }
  }

  if (settled) {
    if (turnObjectHeadWait_ <= 1) turnObjectHead_ = 0;
    --turnObjectHeadWait_;
  }
}

void BattleForm::TurnEnd() {
  if (turnObjects_.empty()) return;
  auto& head = turnObjects_.front().obj;
  if (head[TURNOBJ_STATE] == TURNOBJSTATE_NORMAL) {
    head[TURNOBJ_STATE] = TURNOBJSTATE_REMOVE;
    head[TURNOBJ_FRAME] = 0;
  }
  SetActiveUnit(nullptr);
  UpdateTurnOrder();
  CommandBox::GetInstance().ClearMessage();
}

void BattleForm::SetActiveUnit(const std::shared_ptr<FieldUnit>& unit) {
  if (unit) {
    unit->Ready();
    if (Fighter* fighter = unit->fighter_.get(); fighter && fighter->airplane_) {
      const auto& model = fighter->airplane_->GetData();
      if (model && model->Check(AirplaneData::FLAG_VAPOUR)) fighter->SetVapour(true);
      fighter->InitVapour();
    }
    unit->activeGauge_ = 0;
  }
  activeUnit_ = unit;
  AppData::GetInstance().ClearVapour();
  if (!activeUnit_ || activeUnit_->GetGroupType() != FieldGroup::TYPE_MY || !activeUnit_->fighter_) return;
  Fighter& fighter = *activeUnit_->fighter_;
  fighter.scale_ = 100;
  fighter.shadow_ = false;
  fighter.rotate_ = static_cast<float>(fighter.GetBaseRotate());
  fighter.SetDirection(Fighter::DIR_RIGHT);
  fighter.SetPosition(0, 0, kTurnPoseHeight);
  fighter.vx_ = fighter.vy_ = fighter.vh_ = 0;
  fighter.speed_ = 0;
}

}  // namespace game

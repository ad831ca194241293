// The field map's moves: the move choice a card starts, the route search
// and the camera.
#include <algorithm>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/data/SkillData.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

using Route = std::vector<std::shared_ptr<FieldChip>>;
using RouteMap = std::vector<std::vector<std::vector<Route>>>;

// lo wins when hi < lo, so a map smaller than the view keeps its left or
// top edge in view.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::max(std::min(v, hi), lo); }

// The depth-first search over one field. The route is walked in place (a
// chip appended on the way down, taken off on the way back); a recorded
// route is a copy.
class RouteSearch {
 public:
  RouteSearch(const Field& field, RouteMap& routes, bool recordEvery)
      : field_(field), routes_(routes), recordEvery_(recordEvery) {}

  void Visit(Route& route, int32_t xi, int32_t yi, int32_t dist) {
    const auto chip = field_.GetMapChip(xi, yi);
    if (!chip) return;
    const FieldChip* prev = route.empty() ? nullptr : route.back().get();
    route.push_back(chip);
    const bool ends = dist < 1 || chip->CheckEventFalg(FieldChip::EVENTFLAG_STOP);
    if (ends || recordEvery_) {
      routes_[static_cast<size_t>(yi)][static_cast<size_t>(xi)].push_back(route);
    }
    if (dist >= 1) {
      const auto& direct = AppData::DIRECT1;
      for (int32_t d = 0; d < direct.Length(); ++d) {
        const int32_t nx = xi + direct[d][0];
        const int32_t ny = yi + direct[d][1];
        if (nx < 0 || ny < 0 || nx >= field_.GetWidth() || ny >= field_.GetHeight()) continue;
        const auto next = field_.GetMapChip(nx, ny);
        if (!next || next.get() == prev) continue;
        if (next->IsCell()) {
          Visit(route, nx, ny, dist - 1);
        } else if (next->IsWay() && !WayMetSinceLastCell(route, *next)) {
          Visit(route, nx, ny, dist);
        }
      }
    }
    route.pop_back();
  }

 private:
  // Ways cost nothing, so a way met twice with no cell between would lead
  // the search round the same ways for ever.
  static bool WayMetSinceLastCell(const Route& route, const FieldChip& way) {
    for (auto at = route.rbegin(); at != route.rend() && !(*at)->IsCell(); ++at) {
      if (at->get() == &way) return true;
    }
    return false;
  }

  const Field& field_;
  RouteMap& routes_;
  const bool recordEvery_;
};

}  // namespace

void FieldForm::MoveSelectMode(const std::shared_ptr<Card>& card, const std::shared_ptr<SkillData>& skill) {
  int32_t steps = card ? card->value_ : 0;
  if (skill && skill->movementPer_ != -1) steps = steps * skill->movementPer_ / 100;
  moveDist_ = std::max(steps, 1);
}

void FieldForm::MakeRoute(int32_t dist) {
  const int32_t height = field_ ? field_->GetHeight() : 0;
  const int32_t width = field_ ? field_->GetWidth() : 0;
  routeMap_.resize(static_cast<size_t>(height));
  for (auto& row : routeMap_) {
    row.resize(static_cast<size_t>(width));
    for (auto& routes : row) routes.clear();
  }
  if (!field_) return;
  const auto at = Field::GetCellLocation(unitX_, unitPosY_);
  MakeRoute({}, at[0], at[1], dist);
}

void FieldForm::MakeRoute(std::vector<std::shared_ptr<FieldChip>> route, int32_t xi, int32_t yi, int32_t dist) {
  if (!field_) return;
  const bool freeStop = cmdBox_ != nullptr && cmdBox_->mode_ == CommandBox::MODE_CARD_SKILL && cmdBox_->skill_ &&
                        cmdBox_->skill_->id_ == SkillData::ID_FREE_STOP;
  RouteSearch(*field_, routeMap_, freeStop).Visit(route, xi, yi, dist);
}

void FieldForm::SetUnitPosition(int32_t x, int32_t y, bool moveCamera) {
  unitX_ = x;
  unitPosY_ = y;
  if (moveCamera) SetCursor();
}

void FieldForm::SetCursor() { SetCursor(unitX_ + VIEW_W / 4, unitPosY_ - 20); }

void FieldForm::SetCursor(int32_t x, int32_t y) {
  const auto corner = GetCameraPosition(x, y);
  camX_ = corner[0];
  camY_ = corner[1];
}

std::array<int32_t, 2> FieldForm::GetCameraPosition(int32_t x, int32_t y) const {
  const std::array<int32_t, 4> view = field_ ? field_->view_ : std::array<int32_t, 4>{};
  const int32_t vx = view[0], vy = view[1], vw = view[2], vh = view[3];
  const int32_t px = Clamp(x, vx, vx + vw - 6);
  const int32_t py = Clamp(y, vy, vy + vh - 12);
  return {Clamp(px - VIEW_W / 2, vx, vx + vw - VIEW_W), Clamp(py - VIEW_H / 2, vy, vy + vh - VIEW_H)};
}

void FieldForm::SetCameraPosition(int32_t x, int32_t y) {
  const std::array<int32_t, 4> view = field_ ? field_->view_ : std::array<int32_t, 4>{};
  camX_ = Clamp(x, view[0], view[0] + view[2] - VIEW_W);
  camY_ = Clamp(y, view[1], view[1] + view[3] - VIEW_H);
}

void FieldForm::inertialCameraMove() {
  if (touchCameraSpeed_.GetX() == 0 && touchCameraSpeed_.GetZ() == 0) return;
  touchCameraDecimal_.Add(touchCameraSpeed_);
  touchCameraSpeed_ = touchCameraSpeed_ / 1.75F;
  if (std::fabs(touchCameraSpeed_.GetX()) < 0.5F) touchCameraSpeed_.SetX(0);
  if (std::fabs(touchCameraSpeed_.GetZ()) < 0.5F) touchCameraSpeed_.SetZ(0);
  const int32_t dx = sys::ToInt(touchCameraDecimal_.GetX());
  const int32_t dz = sys::ToInt(touchCameraDecimal_.GetZ());
  touchCameraDecimal_.SetX(touchCameraDecimal_.GetX() - static_cast<float>(dx));
  touchCameraDecimal_.SetZ(touchCameraDecimal_.GetZ() - static_cast<float>(dz));
  SetCameraPosition(camX_ + dx, camY_ + dz);
}

}  // namespace game

// The field map's touches, which the command box takes first while it is
// active and visible, and the map area's own: the camera dragged and left
// drifting, taps on reachable cells and on the move arrows turned into the
// keys the move choice reads, and the feedback under a finger going down.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/OrvelMath.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffect.h"
#include "game/data/SkillData.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

using orvel::Canvas;
using orvel::TouchEvent;
using Route = std::vector<std::shared_ptr<FieldChip>>;

// A touch that stays this close to where it went down, in both directions,
// neither drags nor stops being a tap.
constexpr int32_t kTapSlop = 3;

// The keys of the directions up, right, down, left.
constexpr std::array<int32_t, 4> kDirectionKeys = {Canvas::KEY_UP, Canvas::KEY_RIGHT, Canvas::KEY_DOWN,
                                                   Canvas::KEY_LEFT};

// The card a tap on the map considers: the move's card, or the card the
// command box has chosen (with the box's moving skill when it aims one)
// while the map waits for a command.
struct TapCard {
  std::shared_ptr<Card> card;
  std::shared_ptr<SkillData> skill;
  bool fromBox = false;
};

TapCard CardOfTap(const FieldForm& form) {
  TapCard tap{form.card_, nullptr, false};
  // Only while the map waits for a command: during the route choice the box
  // still holds the card that started it, and choosing it again would move
  // the route's start to the preview marker.
  if (form.state_ != FieldForm::STATE_COMMAND) return tap;
  const CommandBox& box = form.GetCmdBox();
  const auto& hand = AppData::GetInstance().cards_;
  const bool inHand = box.cardSelect_ >= 0 && static_cast<size_t>(box.cardSelect_) < hand.size();
  if (!inHand) return tap;
  const auto& chosen = hand[static_cast<size_t>(box.cardSelect_)];
  if (box.mode_ == CommandBox::MODE_CARD) tap = {chosen, nullptr, true};
  if (form.AimsMoveSkill()) {
    tap = {chosen, box.skill_, true};
  }
  return tap;
}

bool CellsMayAct(const FieldForm& form, const TapCard& tap) {
  return tap.card && (tap.fromBox || form.state_ == FieldForm::STATE_MOVE_SELECT);
}

// The chips the stepped route has passed, from the cell the move began on:
// each direction goes one chip on, and one more over a way.
Route SteppedPath(const FieldForm& form) {
  Route path;
  if (!form.field_) return path;
  const Field& field = *form.field_;
  int32_t xi = form.moveBeginPosition_[FieldForm::MOVEPOS_XI];
  int32_t yi = form.moveBeginPosition_[FieldForm::MOVEPOS_YI];
  path.push_back(field.GetMapChip(xi, yi));
  const auto& direct = AppData::DIRECT1;
  for (const int32_t d : form.moveRoute_) {
    if (d < 0 || d >= direct.Length()) continue;
    xi += direct[d][0];
    yi += direct[d][1];
    auto chip = field.GetMapChip(xi, yi);
    const bool way = chip && chip->IsWay();
    path.push_back(std::move(chip));
    if (!way) continue;
    xi += direct[d][0];
    yi += direct[d][1];
    path.push_back(field.GetMapChip(xi, yi));
  }
  return path;
}

bool SamePlace(const FieldChip* a, const FieldChip* b) {
  return a != nullptr && b != nullptr && a->xi_ == b->xi_ && a->yi_ == b->yi_;
}

// How many chips from the first on the route shares with the path.
size_t SharedLead(const Route& route, const Route& path) {
  size_t n = 0;
  while (n < route.size() && n < path.size() && SamePlace(route[n].get(), path[n].get())) ++n;
  return n;
}

// The route that follows the stepped path furthest; the earlier on equal
// shares, the first when none shares a chip.
const Route& RouteAlongPath(const std::vector<Route>& routes, const Route& path) {
  size_t best = 0;
  size_t bestLead = 0;
  for (size_t i = 0; i < routes.size(); ++i) {
    const size_t lead = SharedLead(routes[i], path);
    if (lead > bestLead) {
      best = i;
      bestLead = lead;
    }
  }
  return routes[best];
}

// The direction from one chip to its neighbour, -1 when they are not
// neighbours.
int32_t DirectionTo(const FieldChip& from, const FieldChip& to) {
  const int32_t dx = to.xi_ - from.xi_;
  const int32_t dy = to.yi_ - from.yi_;
  if (dy == 0 && dx == -1) return 3;
  if (dy == 0 && dx == 1) return 1;
  if (dx == 0 && dy == -1) return 0;
  if (dx == 0 && dy == 1) return 2;
  return -1;
}

// The directions of a route as the move choice keeps them: one per cell
// stepped, a way and the chip after it counting as one step.
std::vector<int32_t> DirectionsOf(const Route& route) {
  std::vector<int32_t> dirs;
  if (route.empty() || !route.front()) return dirs;
  const FieldChip* prev = route.front().get();
  for (size_t i = 1; i < route.size(); ++i) {
    const FieldChip* chip = route[i].get();
    if (chip == nullptr) continue;
    if (const int32_t d = DirectionTo(*prev, *chip); d != -1) dirs.push_back(d);
    prev = chip;
    if (chip->IsWay() && i + 1 < route.size() && route[i + 1]) prev = route[++i].get();
  }
  return dirs;
}

// The widened touch box {x, y, w, h} of the arrow of direction d whose
// sprite box is `box` at (ax, ay): outwards from the marker.
std::array<int32_t, 4> ArrowBox(int32_t d, const std::array<int16_t, 4>& box, int32_t ax, int32_t ay) {
  int32_t x = ax + box[0], y = ay + box[1], w = box[2] + 10, h = box[3] + 10;
  switch (d) {
    case 0: x -= 5; y -= 10; break;
    case 1: y -= 5; break;
    case 2: x -= 5; break;
    default: x -= 10; y -= 5; break;
  }
  return {x, y, w, h};
}

bool InDiamond(const std::array<int32_t, 4>& box, int32_t x, int32_t y) {
  const int32_t hw = box[2] / 2, hh = box[3] / 2;
  return hw + hh - std::abs(x - (box[0] + hw)) - std::abs(y - (box[1] + hh)) >= 1;
}

}  // namespace

bool FieldForm::OnTouchEvent(orvel::TouchEvent& e) {
  if (CommandBox* box = CommandBox::GetLive(); box != nullptr && !box->OnTouchEvent(e)) return false;
  if (!e.component || e.component->id != GameView::ID_CAMERA) return true;
  OnTouchCamera(e.type, 0, e);
  return false;
}

int32_t FieldForm::GetTouchValue(int32_t type, int32_t index) {
  if (const CommandBox* box = CommandBox::GetLive()) {
    const int32_t value = box->GetTouchValue(type, index);
    if (value != CommandBox::NO_TOUCH_VALUE) return value;
  }
  return MyFormBase::GetTouchValue(CommandBox::TouchKind(type), index);
}

void FieldForm::SetTouchValue(int32_t type, int32_t value) {
  if (CommandBox* box = CommandBox::GetLive()) {
    if (box->SetTouchValue(type, value)) return;
  }
  MyFormBase::SetTouchValue(CommandBox::TouchKind(type), value);
}

void FieldForm::OnTouchCamera(int32_t type, int32_t /*v*/, const orvel::TouchEvent& e) {
  const TapCard tap = CardOfTap(*this);
  const int32_t fx = camX_ + e.x;
  const int32_t fy = camY_ + e.y - VIEW_Y;
  switch (type) {
    case TouchEvent::TYPE_DOWN: {
      touchCameraPoint_.clear();
      touchCameraSpeed_.Set(0, 0, 0);
      touchDragCamera_ = true;
      cameraLock_ = true;
      cameraDownX_ = e.x;
      cameraDownY_ = e.y;
      GameView& view = GameView::GetInstance();
      if (CellsMayAct(*this, tap)) {
        if (auto cell = GetTouchMoveCell(fx, fy)) {
          view.AddEffect(TouchEffect::ID_FIELD_CELL, e.x, e.y, -1, e.component)->arg_ =
              TouchEffect::FieldCellArg{std::move(cell), unitX_, unitPosY_, loopCounter_};
          break;
        }
      }
      if (const auto arrow = GetTouchArrow(fx, fy)) {
        view.AddEffect(TouchEffect::ID_FIELD_ARW, e.x, e.y, -1, e.component)->arg_ = *arrow;
      }
      break;
    }
    case TouchEvent::TYPE_GRID_DRAG: {
      if (cameraLock_ && std::abs(e.x - cameraDownX_) <= kTapSlop && std::abs(e.y - cameraDownY_) <= kTapSlop) break;
      cameraLock_ = false;
      if (touchDragCamera_) SetCameraPosition(camX_ - e.dx, camY_ - e.dy);
      // Five steps at most: the oldest one's place takes the newest.
      if (touchCameraPoint_.size() < TOUCH_DRAG_STEPS) touchCameraPoint_.emplace_back();
      std::rotate(touchCameraPoint_.rbegin(), touchCameraPoint_.rbegin() + 1, touchCameraPoint_.rend());
      touchCameraPoint_.front() = {e.dx, e.dy};
      break;
    }
    case TouchEvent::TYPE_UP:
      if (!touchCameraPoint_.empty() && touchDragCamera_) {
        const auto& newest = touchCameraPoint_.front();
        touchCameraSpeed_.Set(static_cast<float>(e.dx - newest[0]), 0, static_cast<float>(e.dy - newest[1]));
        touchCameraDecimal_.Set(0, 0, 0);
      }
      touchDragCamera_ = false;
      break;
    case TouchEvent::TYPE_CLICK: {
      if (!touchCameraPoint_.empty()) break;
      UpdateDistMapForOrigin();
      Canvas& canvas = Canvas::GetInstance();
      if (CellsMayAct(*this, tap)) {
        if (const auto cell = GetTouchMoveCell(fx, fy)) {
          if (tap.fromBox) MoveSelectMode(tap.card, tap.skill);
          const auto held = Field::GetCellLocation(unitX_, unitPosY_);
          if (cell->xi_ == held[0] && cell->yi_ == held[1]) {
            canvas.KeyClick(Canvas::KEY_SELECT);
            break;
          }
          const auto& routes = routeMap_[static_cast<size_t>(cell->yi_)][static_cast<size_t>(cell->xi_)];
          if (routes.empty()) break;
          const Route& route = RouteAlongPath(routes, SteppedPath(*this));
          moveRoute_ = DirectionsOf(route);
          const FieldChip& last = *route.back();
          const auto centre = Field::GetCellCenter(last.xi_, last.yi_);
          unitX_ = centre[0];
          unitPosY_ = centre[1];
          canvas.KeyClick(Canvas::KEY_SELECT);
          break;
        }
      }
      if (const auto arrow = GetTouchArrow(fx, fy)) canvas.KeyClick(kDirectionKeys[static_cast<size_t>((*arrow)[2])]);
      break;
    }
    default: break;
  }
}

std::shared_ptr<FieldChip> FieldForm::GetTouchMoveCell(int32_t x, int32_t y) const {
  if (!field_) return nullptr;
  for (size_t yi = 0; yi < field_->mapchips_.size() && yi < routeMap_.size(); ++yi) {
    const auto& row = field_->mapchips_[yi];
    for (size_t xi = 0; xi < row.size() && xi < routeMap_[yi].size(); ++xi) {
      const auto& chip = row[xi];
      if (!chip || !chip->IsCell() || routeMap_[yi][xi].empty()) continue;
      if (orvel::OrvelMath::CheckHitPointRect(x, y, chip->x_ - 11, chip->y_ - 11, 45, 27)) return chip;
    }
  }
  return nullptr;
}

std::optional<std::array<int32_t, 3>> FieldForm::GetTouchArrow(int32_t x, int32_t y) const {
  if (state_ != STATE_MOVE_SELECT || !script_.empty() || !field_) return std::nullopt;
  const auto chip = field_->GetMapChipFromPosition(unitX_, unitPosY_);
  const auto& set = AppData::GetInstance().resField_;
  if (!chip || !set || set->seb.IsNull() || RESFIELD_ARROW >= set->seb.Length() || !set->seb[RESFIELD_ARROW]) {
    return std::nullopt;
  }
  const orvel::Seb& arrows = *set->seb[RESFIELD_ARROW];
  const bool grows = static_cast<int64_t>(moveRoute_.size()) < moveDist_;
  std::optional<std::array<int32_t, 3>> found;
  for (const int32_t d : chip->link_) {
    if (d < 0 || d > 3) continue;
    const bool back = !moveRoute_.empty() && (d + 2) % 4 == moveRoute_.back();
    if (!grows && !back) continue;
    const int32_t step = frame_ / 8 % 2 + (d == 0 ? 9 : 5);
    const auto& offset = ARROW_OFFSET[static_cast<size_t>(d)];
    const int32_t ax = unitX_ + offset[0] * step;
    // Where the map layer draws it: the side arrows stand 5 higher.
    const int32_t ay = unitPosY_ + offset[1] * step - 4 - (d == 1 || d == 3 ? 5 : 0);
    const auto box = ArrowBox(d, arrows.GetBoundingRect(d), ax, ay);
    if (!orvel::OrvelMath::CheckHitPointRect(x, y, box[0], box[1], box[2], box[3])) continue;
    if (!found || InDiamond(box, x, y)) found = std::array<int32_t, 3>{ax, ay, d};
  }
  return found;
}

}  // namespace game

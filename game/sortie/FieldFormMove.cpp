// The field map's moves: the move choice a card starts, the route search
// and the camera.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormManagerBase.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/SkillData.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

using orvel::Canvas;
using Route = std::vector<std::shared_ptr<FieldChip>>;
using RouteMap = std::vector<std::vector<std::vector<Route>>>;

// lo wins when hi < lo, so a map smaller than the view keeps its left or
// top edge in view.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::max(std::min(v, hi), lo); }

// The keys of the directions up, right, down, left.
constexpr std::array<int32_t, 4> kDirectionKeys = {Canvas::KEY_UP, Canvas::KEY_RIGHT, Canvas::KEY_DOWN,
                                                   Canvas::KEY_LEFT};
// Direction numbers index kDirectionKeys and AppData::DIRECT1, and serve as bit positions in the
// links mask of UpdateMoveSelect, so the order must stay the same in all three.
constexpr int32_t kDirUp = 0;
constexpr int32_t kDirDown = 2;
constexpr int32_t kSeDecide = 46;
// Frames of the waits around a move's walk, and the camera's pan speed.
constexpr int32_t kWalkWait = 5;
constexpr int32_t kCameraSpeed = 100;
// A move's walk reveals the cells beside its last one at half the chance
// for each further cell.
constexpr int32_t kScoutingFalloff = 50;

// Filters link_ and route entries before they are used as an array index or a shift count.
bool IsDirection(int32_t d) { return d >= 0 && d < 4; }

// The cell a step in direction d from (xi, yi) reaches: the neighbour, or
// the chip beyond it when the neighbour is a way.
std::array<int32_t, 2> StepCell(const Field& field, int32_t xi, int32_t yi, int32_t d) {
  const auto& direct = AppData::DIRECT1;
  int32_t nx = xi + direct[d][0];
  int32_t ny = yi + direct[d][1];
  // Only one way is hopped, and the result is not checked to be a cell, so callers look the chip
  // up again.
  if (const auto chip = field.GetMapChip(nx, ny); chip && chip->IsWay()) {
    nx += direct[d][0];
    ny += direct[d][1];
  }
  return {nx, ny};
}

// The depth-first search over one field. The route is walked in place (a
// chip appended on the way down, taken off on the way back); a recorded
// route is a copy.
class RouteSearch {
 public:
  RouteSearch(const Field& field, RouteMap& routes, bool recordEvery)
      : field_(field), routes_(routes), recordEvery_(recordEvery) {}

  // Here dist is the number of cells still to walk. From a start with dist 2, a neighbouring cell
  // is visited with 1 and the one after it with 0, where the route is recorded.
  void Visit(Route& route, int32_t xi, int32_t yi, int32_t dist) {
    const auto chip = field_.GetMapChip(xi, yi);
    if (!chip) return;
    // Taken before the push, so it is the chip the walk came from. Only stepping straight back is
    // barred; a route may meet an earlier cell again by going round a loop.
    const FieldChip* prev = route.empty() ? nullptr : route.back().get();
    route.push_back(chip);
    // A stop chip records a route but does not end the search: with dist left, the walk below
    // still goes on past it.
    const bool ends = dist < 1 || chip->CheckEventFalg(FieldChip::EVENTFLAG_STOP);
    if (ends || recordEvery_) {
      // The index is not checked here. Neighbours are range-checked before the recursive call, and
      // MakeRoute must have sized the map to the field.
      routes_[static_cast<size_t>(yi)][static_cast<size_t>(xi)].push_back(route);
    }
    if (dist >= 1) {
      const auto& direct = AppData::DIRECT1;
      for (int32_t d = 0; d < direct.Length(); ++d) {
        const int32_t nx = xi + direct[d][0];
        const int32_t ny = yi + direct[d][1];
        if (nx < 0 || ny < 0 || nx >= field_.GetWidth() || ny >= field_.GetHeight()) continue;
        const auto next = field_.GetMapChip(nx, ny);
        // With the way back barred, a dead end reached with dist left adds no route, unless it is
        // a stop chip or every chip is recorded.
        if (!next || next.get() == prev) continue;
        if (next->IsCell()) {
          Visit(route, nx, ny, dist - 1);
        } else if (next->IsWay() && !OnRoute(route, *next)) {
          Visit(route, nx, ny, dist);
        }
      }
    }
    // Matches the push above. The early return for a missing chip comes before that push, so the
    // route leaves each call as it entered.
    route.pop_back();
  }

 private:
  // Ways cost nothing: a route that could meet a way again could go round
  // ways that close a loop among themselves for ever.
  static bool OnRoute(const Route& route, const FieldChip& way) {
    return std::any_of(route.begin(), route.end(), [&way](const auto& chip) { return chip.get() == &way; });
  }

  const Field& field_;
  RouteMap& routes_;
  const bool recordEvery_;
};

}  // namespace

void FieldForm::MoveSelectMode(const std::shared_ptr<Card>& card, const std::shared_ptr<SkillData>& skill) {
  card_ = card;
  // Without a card the distance is 0, though a moving skill below still raises it to 1. With the
  // skill, value 3 at 50 percent gives 150 / 100 = 1, and value 1 gives 0, raised to 1.
  moveDist_ = card ? card->value_ : 0;
  // A moving skill never shrinks a move below one cell.
  if (skill && skill->movementPer_ != -1) moveDist_ = std::max(moveDist_ * skill->movementPer_ / 100, 1);
  if (cmdBox_ != nullptr) cmdBox_->SetVisible(false);
  moveRoute_.clear();
  const auto cell = Field::GetCellLocation(unitX_, unitPosY_);
  // Keeps both the map position, which cancelling and deciding restore, and the grid cell, from
  // which queueWalk replays the route.
  moveBeginPosition_ = {unitX_, unitPosY_, cell[0], cell[1], unitDir_};
  ChangeState(STATE_MOVE_SELECT);
  MakeRoute(moveDist_);
}

// Choosing moves the marker one queued step at a time. While a step is queued no key is read, so
// each press is judged from the cell the marker has reached.
void FieldForm::UpdateMoveSelect() {
  if (!script_.empty()) {
    ExecFieldScript();
    touchCameraSpeed_.Set(0, 0, 0);
    return;
  }
  Canvas& canvas = Canvas::GetInstance();
  const auto chip = field_ ? field_->GetMapChipFromPosition(unitX_, unitPosY_) : nullptr;
  int32_t dir = -1;
  int32_t links = 0;
  if (chip) {
    // Collects the linked directions as bits, so links up and down give 1 + 4 = 5. If several
    // direction keys are held, the last one in link_ order wins.
    for (const int32_t d : chip->link_) {
      if (!IsDirection(d)) continue;
      if (canvas.CheckKeyState(kDirectionKeys[static_cast<size_t>(d)])) dir = d;
      links |= 1 << d;
    }
  }
  // Where the chip has no link to the side, left goes down and right goes
  // up (the rows lean, so those are the cells to that side).
  if (dir == -1) {
    if ((links & (1 << kDirDown)) != 0 && canvas.CheckKeyState(Canvas::KEY_LEFT)) {
      dir = kDirDown;
    } else if ((links & (1 << kDirUp)) != 0 && canvas.CheckKeyState(Canvas::KEY_RIGHT)) {
      dir = kDirUp;
    }
  }
  bool moved = false;
  if (dir == -1) {
    inertialCameraMove();
  } else {
    touchCameraSpeed_.Set(0, 0, 0);
    // A direction is only set when a chip was found, which needs a field, so field_ and chip are
    // not null here.
    const auto target = StepCell(*field_, chip->xi_, chip->yi_, dir);
    const auto centre = Field::GetCellCenter(target[0], target[1]);
    // Stepping against the last direction shortens the route: after right (1), left (3) gives (3 +
    // 2) % 4 = 1. This is tested before the length limit so that a full route can still be taken
    // back.
    if (!moveRoute_.empty() && moveRoute_.back() == (dir + 2) % 4) {
      moveRoute_.pop_back();
      moved = true;
    } else if (static_cast<int64_t>(moveRoute_.size()) < moveDist_) {
      moveRoute_.push_back(dir);
      moved = true;
    }
    if (moved) AddScriptMove(centre[0], centre[1], false);
  }
  // A decision waits for a frame without a step, because chip was looked up before the step and
  // would be the wrong cell to judge.
  if (!moved && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    decideMove(chip);
  } else if (AppData::GetInstance().IsPushSoftLabel(AppData::SOFT_MODORU)) {
    touchCameraSpeed_.Set(0, 0, 0);
    if (cmdBox_ != nullptr) {
      const int32_t mode =
          cmdBox_->mode_ == CommandBox::MODE_CARD_SKILL ? CommandBox::MODE_CARD_SKILL : CommandBox::MODE_CARD;
      cmdBox_->AddScriptMode(mode, 0);
      cmdBox_->AddScriptVisible(1);
    }
    // Puts the marker back where the move began. The route itself is left alone, as MoveSelectMode
    // clears it before the next choice.
    unitX_ = moveBeginPosition_[MOVEPOS_X];
    unitPosY_ = moveBeginPosition_[MOVEPOS_Y];
    unitDir_ = moveBeginPosition_[MOVEPOS_DIR];
    ChangeState(STATE_COMMAND);
  }
}

void FieldForm::decideMove(const std::shared_ptr<FieldChip>& here) {
  touchCameraSpeed_.Set(0, 0, 0);
  // The route must use the whole distance or end on a stop chip. Without a chip, only the length
  // counts.
  const bool mayEnd = static_cast<int64_t>(moveRoute_.size()) == moveDist_ ||
                      (here && here->CheckEventFalg(FieldChip::EVENTFLAG_STOP));
  if (cmdBox_ != nullptr && cmdBox_->mode_ == CommandBox::MODE_CARD_SKILL) {
    const bool freeStop = cmdBox_->skill_ && cmdBox_->skill_->id_ == SkillData::ID_FREE_STOP;
    // The free stop skill accepts any length, even an empty route. This test precedes ExecuteSkill
    // so that a refused press does not run the skill.
    if (!mayEnd && !freeStop) return;
    ExecuteSkill(cmdBox_->skillUnit_, cmdBox_->skill_, nullptr, nullptr, cmdBox_->item_);
    popFormsAbove();
  } else if (!mayEnd) {
    return;
  }
  AppData::GetInstance().PlaySe(kSeDecide);
  ChangeState(STATE_MOVE_EXEC);
  // Choosing has already carried the marker to the end of the route, so the unit goes back to the
  // start for the queued walk to replay it.
  unitX_ = moveBeginPosition_[MOVEPOS_X];
  unitPosY_ = moveBeginPosition_[MOVEPOS_Y];
  unitDir_ = moveBeginPosition_[MOVEPOS_DIR];
  queueWalk();
}

// Turns the chosen directions into script steps in the order they are to run; the unit's position
// is not changed here.
void FieldForm::queueWalk() {
  AddScriptCamera(moveBeginPosition_[MOVEPOS_X], moveBeginPosition_[MOVEPOS_Y], kCameraSpeed);
  AddScriptWait(kWalkWait);
  passageTurn_ = true;
  int32_t xi = moveBeginPosition_[MOVEPOS_XI];
  int32_t yi = moveBeginPosition_[MOVEPOS_YI];
  // Starting from the first cell's centre gives moveTargetPosition_ a valid value even when the
  // route is empty.
  auto centre = Field::GetCellCenter(xi, yi);
  for (size_t i = 0; i < moveRoute_.size(); ++i) {
    const bool last = i + 1 == moveRoute_.size();
    const int32_t d = moveRoute_[i];
    if (!IsDirection(d) || !field_) continue;
    // Uses the same hop as the choice did, so the walk lands on the same cells. A way and the cell
    // behind it make one step and use fuel once.
    const auto next = StepCell(*field_, xi, yi, d);
    xi = next[0];
    yi = next[1];
    centre = Field::GetCellCenter(xi, yi);
    const auto chip = field_->GetMapChip(xi, yi);
    AddScriptConsumeFuelMove();
    AddScriptAddAuraGauge(static_cast<float>(2 * myGroup_->GetAuraSpeedPercent() / 100));
    AddScriptMove(centre[0], centre[1], -1, true);
    if (last) AddScriptContact();
    // Cells passed in between get only their move. The last cell and any forced stop go on to the
    // opening, the surprise and the event, queued in that order.
    if (!last && !(chip && chip->CheckForceStop())) continue;
    const auto chips = chipsToOpen(chip, last);
    if (!chips.empty()) {
      AddScriptOpenMapChip(chips, 1);
      AddScriptWait(kWalkWait);
    }
    if (chip && chip->CheckSurprise()) AddScriptEventSurprise();
    AddScriptEvent();
  }
  moveTargetPosition_ = {centre[0], centre[1], xi, yi, moveBeginPosition_[MOVEPOS_DIR]};
  AddScriptWait(kWalkWait);
  AddScriptEncountGaugeUp(myGroup_->GetEncountGaugeUp());
  AddScriptLanding();
}

// The chip itself comes first if it is closed. Only the last cell of the walk also scouts its
// neighbours; a forced stop on the way opens just its own chip.
std::vector<std::shared_ptr<FieldChip>> FieldForm::chipsToOpen(const std::shared_ptr<FieldChip>& chip, bool last) {
  std::vector<std::shared_ptr<FieldChip>> chips;
  if (!chip) return chips;
  if (chip->blind_ == FieldChip::BLIND_CLOSED) chips.push_back(chip);
  int32_t scouting = last ? myGroup_->GetScouting() : 0;
  if (scouting <= 0) return chips;
  std::vector<std::shared_ptr<FieldChip>> beside;
  for (const int32_t d : chip->link_) {
    if (!IsDirection(d)) continue;
    const auto at = StepCell(*field_, chip->xi_, chip->yi_, d);
    const auto cell = field_->GetMapChip(at[0], at[1]);
    if (cell && cell->IsCell() && cell->blind_ == FieldChip::BLIND_CLOSED) beside.push_back(cell);
  }
  const auto n = static_cast<int32_t>(beside.size());
  // Mixes the cells, because the draws below favour the front of the list and would otherwise
  // follow the order of link_.
  for (int32_t i = 0; i < n; ++i) std::swap(beside[static_cast<size_t>(i)], beside[static_cast<size_t>(Util::Random(n))]);
  for (const auto& cell : beside) {
    // The first failed draw ends the scouting. With scouting 80, the second cell is tried at 40
    // and the third at 20, each only if the one before succeeded.
    if (Util::Random(100) >= scouting) break;
    chips.push_back(cell);
    scouting = scouting * kScoutingFalloff / 100;
  }
  return chips;
}

void FieldForm::popFormsAbove() {
  orvel::FormManagerBase* forms = GetFormManager();
  if (forms == nullptr) return;
  const int32_t at = forms->GetFormIndex(this);
  // Without this return, a negative index would let the loop below pop every form.
  if (at < 0) return;
  // Goes from the top down, so the indexes of the forms still to be popped do not shift.
  for (int32_t i = forms->GetFormsNum() - 1; i > at; --i) forms->Pop(forms->GetForm(i));
}

void FieldForm::MakeRoute(int32_t dist) {
  const int32_t height = field_ ? field_->GetHeight() : 0;
  const int32_t width = field_ ? field_->GetWidth() : 0;
  // Rows are yi and columns xi. Without a field the map shrinks to no rows, so no routes of an
  // earlier field remain.
  routeMap_.resize(static_cast<size_t>(height));
  for (auto& row : routeMap_) {
    row.resize(static_cast<size_t>(width));
    for (auto& routes : row) routes.clear();
  }
  if (!field_) return;
  const auto at = Field::GetCellLocation(unitX_, unitPosY_);
  MakeRoute({}, at[0], at[1], dist);
}

// Adds to routeMap_ without clearing it; the overload above does that. The route is taken by value
// because the search pushes and pops on it.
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

// Aims a quarter of the view to the right of the unit, which puts the unit a quarter in from the
// left edge unless the field's border holds the camera.
void FieldForm::SetCursor() { SetCursor(unitX_ + VIEW_W / 4, unitPosY_ - 20); }

void FieldForm::SetCursor(int32_t x, int32_t y) {
  const auto corner = GetCameraPosition(x, y);
  camX_ = corner[0];
  camY_ = corner[1];
}

// Clamps the point first, then the view's corner around it. With a field 400 wide from 0 and a
// view of 240, x 500 becomes 394, the corner 274, and finally 160. Without a field the result is
// {0, 0}.
std::array<int32_t, 2> FieldForm::GetCameraPosition(int32_t x, int32_t y) const {
  const std::array<int32_t, 4> view = field_ ? field_->view_ : std::array<int32_t, 4>{};
  const int32_t vx = view[0], vy = view[1], vw = view[2], vh = view[3];
  const int32_t px = Clamp(x, vx, vx + vw - 6);
  const int32_t py = Clamp(y, vy, vy + vh - 12);
  return {Clamp(px - VIEW_W / 2, vx, vx + vw - VIEW_W), Clamp(py - VIEW_H / 2, vy, vy + vh - VIEW_H)};
}

// Takes the view's top left corner, unlike SetCursor, which takes the point to look at.
void FieldForm::SetCameraPosition(int32_t x, int32_t y) {
  const std::array<int32_t, 4> view = field_ ? field_->view_ : std::array<int32_t, 4>{};
  camX_ = Clamp(x, view[0], view[0] + view[2] - VIEW_W);
  camY_ = Clamp(y, view[1], view[1] + view[3] - VIEW_H);
}

// Lets a pan run out over several frames. A speed of 7 adds 7, 4, 2.29, 1.31 and 0.75, then falls
// below 0.5 and becomes 0.
void FieldForm::inertialCameraMove() {
  if (touchCameraSpeed_.GetX() == 0 && touchCameraSpeed_.GetZ() == 0) return;
  touchCameraDecimal_.Add(touchCameraSpeed_);
  touchCameraSpeed_ = touchCameraSpeed_ / 1.75F;
  if (std::fabs(touchCameraSpeed_.GetX()) < 0.5F) touchCameraSpeed_.SetX(0);
  if (std::fabs(touchCameraSpeed_.GetZ()) < 0.5F) touchCameraSpeed_.SetZ(0);
  const int32_t dx = sys::ToInt(touchCameraDecimal_.GetX());
  const int32_t dz = sys::ToInt(touchCameraDecimal_.GetZ());
  // The camera moves in whole units, so the fraction is carried to the next frame: of 2.29, 2 is
  // applied and 0.29 kept. Dropping it would shorten slow pans.
  touchCameraDecimal_.SetX(touchCameraDecimal_.GetX() - static_cast<float>(dx));
  touchCameraDecimal_.SetZ(touchCameraDecimal_.GetZ() - static_cast<float>(dz));
  SetCameraPosition(camX_ + dx, camY_ + dz);
}

}  // namespace game

// Another player's team on the challenge field: its walks between cells, its
// drawn place beside the squad and the teams before it, and its drawing.

#include "game/battle/field/OtherTeam.h"

#include <cmath>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

// Update ends the escape at this frame and Draw fades the team over the same span, so both have to
// use this one value.
constexpr int32_t kEscapeFrames = 10;
// Map pixels covered per update, along x inside a row and along y between rows.
constexpr int32_t kRowStep = 2;
// A walk between rows follows their slant: one across for two down.
constexpr int32_t kSlantStep = 1;
// Teams and the squad closer than this (in map pixels, rows counting half)
// push the drawn team away, by up to kDrawShift points.
constexpr int32_t kCloseDistance = 50;
constexpr int32_t kDrawShift = 12;
constexpr int32_t kContactMarkSeb = 140;
constexpr int32_t kContactMarkFrames = 9;

// The squad's cell as the team avoids it: the target of an executed move,
// the start of a move being chosen, else the cell under the marker.
std::array<int32_t, 2> SquadCell(const FieldForm& form) {
  if (form.state_ == FieldForm::STATE_MOVE_EXEC) {
    return {form.moveTargetPosition_[FieldForm::MOVEPOS_XI], form.moveTargetPosition_[FieldForm::MOVEPOS_YI]};
  }
  if (form.state_ == FieldForm::STATE_MOVE_SELECT) {
    return {form.moveBeginPosition_[FieldForm::MOVEPOS_XI], form.moveBeginPosition_[FieldForm::MOVEPOS_YI]};
  }
  return Field::GetCellLocation(form.unitX_, form.unitPosY_);
}

}  // namespace

OtherTeam::OtherTeam(const sys::Array<std::shared_ptr<Character>>& members) : members_(members) {
  AppData& app = AppData::GetInstance();
  form_ = std::dynamic_pointer_cast<FieldForm>(app.frmField_);
  field_ = app.field_;
  const auto member = [&](int32_t i) {
    return !members.IsNull() && i < members.Length() ? members[i] : std::shared_ptr<Character>();
  };
  // Only slots 0 and 2 supply a team name and id. The lists are packed, so with slot 0 empty the
  // entry of slot 2 lands at index 0, and both arrays may have length zero.
  std::vector<std::shared_ptr<Character>> heads;
  if (member(0)) heads.push_back(member(0));
  if (member(2)) heads.push_back(member(2));
  teamName_ = sys::Array<sys::String>(static_cast<int32_t>(heads.size()));
  friendId_ = sys::Array<int64_t>(static_cast<int32_t>(heads.size()));
  for (int32_t i = 0; i < teamName_.Length(); ++i) {
    teamName_[i] = heads[static_cast<size_t>(i)]->GetBelongTeamName();
    friendId_[i] = heads[static_cast<size_t>(i)]->belongTeamId_;
  }
  group_ = std::make_shared<FieldGroup>();
  state_ = STATE_IDLE;
  frame_ = 0;
  // The base of 40 keeps this divisor of the frame test in Update away from zero, and the random
  // part gives teams different rhythms.
  moveInterval_ = 40 + Util::Random(40);
  if (member(0)) teamRank_ = member(0)->teamRank_;
}

void OtherTeam::ChangeState(int32_t state) {
  state_ = state;
  frame_ = 0;
  if (unit_ && unit_->token_) {
    int32_t& angle = unit_->token_->upDownAngle_;
    // Drops the count to the start of its ten, 27 becoming 20, so the next bob begins on a full
    // step. The second Mod keeps the remainder from going negative: -3 has remainder 7 and becomes
    // -10.
    angle -= sys::Mod(sys::Mod(angle, 10) + 10, 10);
  }
}

void OtherTeam::Update() {
  if (state_ == STATE_LOST) return;
  const auto form = form_.lock();
  const auto field = field_.lock();
  UpdateDrawPos();
  const auto chip = field ? field->GetMapChipFromPosition(unitX_, unitPosY_) : nullptr;
  ++frame_;
  switch (state_) {
    case STATE_ESCAPE:
      ++unitH_;
      // The frame restarts at 0 on entry, so the tenth update of the escape ends it. A lost team
      // stays lost, since Update and Draw then return at once.
      if (frame_ >= kEscapeFrames) ChangeState(STATE_LOST);
      break;
    case STATE_MOVE: {
      bool arrived = false;
      // Cell indices, not pixels, decide the kind of walk: a differing column means a walk along
      // the row, an equal one a walk between rows.
      if (move_[MOVE_FROM_XI] != move_[MOVE_TO_XI]) {
        const bool right = move_[MOVE_TO_XI] > move_[MOVE_FROM_XI];
        unitX_ += right ? kRowStep : -kRowStep;
        unitDir_ = right ? Fighter::DIR_RIGHT : Fighter::DIR_LEFT;
        arrived = right ? unitX_ >= move_[MOVE_X] : unitX_ <= move_[MOVE_X];
      } else {
        const bool up = move_[MOVE_TO_YI] < move_[MOVE_FROM_YI];
        unitX_ += up ? kSlantStep : -kSlantStep;
        unitPosY_ += up ? -kRowStep : kRowStep;
        if (up) unitDir_ = Fighter::DIR_RIGHT;
        arrived = up ? unitPosY_ <= move_[MOVE_Y] : unitPosY_ >= move_[MOVE_Y];
      }
      if (arrived) {
        // Steps of two can pass an odd distance, which is why arrival is tested with an inequality
        // and the team is then set on the exact centre. From x 0 to 25 the thirteenth step reaches
        // 26 and is pulled back to 25.
        unitX_ = move_[MOVE_X];
        unitPosY_ = move_[MOVE_Y];
        ChangeState(STATE_IDLE);
      }
      break;
    }
    case STATE_IDLE:
      // The chip was looked up before this step, so a team reaching the goal spends one update
      // idle before it escapes. The check comes first so that no new walk starts from the goal.
      if (chip && chip->eventId_ == FieldChip::EVENT_GOAL) {
        ChangeState(STATE_ESCAPE);
        break;
      }
      if (unit_ && unit_->token_) ++unit_->token_->upDownAngle_;
      // With an interval of 55 a walk is tried at frames 55, 110 and so on. A turn that falls into
      // the squad's move is skipped until the next multiple, while a walk already under way goes
      // on.
      if (sys::Mod(frame_, moveInterval_) == 0 && form && form->state_ != FieldForm::STATE_MOVE_SELECT &&
          form->state_ != FieldForm::STATE_MOVE_EXEC) {
        MoveStart();
      }
      break;
    default:
      break;
  }
}

// Gathers the cells reachable along the links of the present one, draws one by weight and enters
// STATE_MOVE. With no candidate the team stays idle and its frame count runs on to the next try.
void OtherTeam::MoveStart() {
  const auto form = form_.lock();
  const auto field = field_.lock();
  if (!field) return;
  const auto from = field->GetMapChipFromPosition(unitX_, unitPosY_);
  if (!from) return;
  const std::optional<std::array<int32_t, 2>> squad =
      form ? std::optional<std::array<int32_t, 2>>(SquadCell(*form)) : std::nullopt;
  const auto prev = prev_.lock();
  std::vector<std::shared_ptr<FieldChip>> candidates;
  std::vector<int32_t> weights;
  const auto& direct = AppData::DIRECT1;
  for (const int32_t dir : from->link_) {
    if (dir < 0 || dir >= direct.Length()) continue;
    int32_t xi = from->xi_;
    int32_t yi = from->yi_;
    std::shared_ptr<FieldChip> to;
    // Straight on over the ways; a chip without passage ends the walk.
    for (;;) {
      xi += direct[dir][0];
      yi += direct[dir][1];
      to = field->GetMapChip(xi, yi);
      if (!to || to->IsCell() || !to->IsWay()) break;
    }
    // The straight run can also end on a missing chip or one without passage; only a cell is a
    // destination.
    if (!to || !to->IsCell()) continue;
    if (to->group_.lock()) continue;
    if (field->startPoint_ && (*field->startPoint_)[0] == xi && (*field->startPoint_)[1] == yi) continue;
    if (squad && (*squad)[0] == xi && (*squad)[1] == yi) continue;
    candidates.push_back(to);
    // The cell the team came from stays possible but unlikely: beside two others it has 1 chance
    // in 201. As the only candidate it is certain, so a team in a dead end turns back.
    weights.push_back(to == prev ? 1 : 100);
  }
  if (candidates.empty()) return;
  int32_t sum = 0;
  for (const int32_t w : weights) sum += w;
  const int32_t draw = Util::Random(sum);
  size_t chosen = 0;
  // Picks the first candidate whose running sum exceeds the draw. With weights 100, 1, 100 a draw
  // of 99 takes the first, 100 the second and 101 the third.
  for (int32_t running = 0; chosen < candidates.size(); ++chosen) {
    running += weights[chosen];
    if (running > draw) break;
  }
  const auto& to = candidates[chosen];
  const auto centre = Field::GetCellCenter(to->xi_, to->yi_);
  // The order has to match the MOVE_ indices Update reads: target centre in pixels, then the cell
  // left, then the cell entered.
  move_ = {centre[0], centre[1], from->xi_, from->yi_, to->xi_, to->yi_};
  prev_ = from;
  ChangeState(STATE_MOVE);
}

void OtherTeam::UpdateDrawPos() {
  if (state_ != STATE_IDLE && state_ != STATE_MOVE) return;
  // Saved before the overwrite because it still holds the last shift. Comparing against it below
  // keeps a team on the side it was already pushed to instead of flipping between frames.
  const int32_t prevY = drawPos_[1];
  drawPos_ = {unitX_, unitPosY_, unitH_};
  const auto form = form_.lock();
  if (!form) return;
  int32_t closest = 0;
  int32_t closestY = 0;
  const auto weigh = [&](int32_t x, int32_t y) {
    const int64_t dx = int64_t{x} - unitX_;
    // Halving the row difference makes 30 across and 80 down count as a distance of 50. The 64-bit
    // operands keep the squares from overflowing.
    const int64_t dy = (int64_t{y} - unitPosY_) / 2;
    const auto distance = sys::ToInt(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    const int32_t closeness = orvel::Graph::Easing(100, 0, kCloseDistance, distance, 0);
    // The strict comparison lets the earlier of two equally close neighbours win, and the squad is
    // weighed first.
    if (closeness > closest) {
      closest = closeness;
      closestY = y;
    }
  };
  if (form->state_ == FieldForm::STATE_MOVE_SELECT) {
    weigh(form->moveBeginPosition_[FieldForm::MOVEPOS_X], form->moveBeginPosition_[FieldForm::MOVEPOS_Y]);
  } else {
    weigh(form->unitX_, form->unitPosY_);
  }
  for (const auto& team : form->otherTeams_) {
    // Stopping at itself means that of two close teams only the later in the list gives way to the
    // other.
    if (team.get() == this) break;
    if (team) weigh(team->unitX_, team->unitPosY_);
  }
  if (closest <= 0) return;
  // Away from the kept one: down when it stands above the place drawn last.
  const int32_t shift = kDrawShift * closest / 100;
  drawPos_[1] += closestY <= prevY ? shift : -shift;
}

void OtherTeam::Draw(int32_t ofsX, int32_t ofsY) {
  if (state_ == STATE_LOST) return;
  UpdateDrawPos();
  if (!unit_ || !unit_->token_) return;
  const int32_t alpha = state_ == STATE_ESCAPE ? orvel::Graph::Easing(255, 0, kEscapeFrames, frame_, 0) : 255;
  // The bob adds one point during every second ten of the count: 0 to 9 add nothing, 10 to 19 add
  // one.
  const int32_t height = drawPos_[2] + sys::Mod(unit_->token_->upDownAngle_ / 10, 2);
  FieldForm::RenderUnit(ofsX, ofsY, *unit_, static_cast<float>(drawPos_[0]), static_cast<float>(drawPos_[1]),
                        static_cast<float>(height), unitDir_, alpha);
  if (contactFrame_ >= 1 && contactFrame_ <= kContactMarkFrames) {
    const int32_t r = orvel::Graph::Easing(0, 10, 5, contactFrame_, 80);
    AppData::GetInstance().InsertGameObject(AppData::ZLIST_NORMAL, AppData::GOBJTYPE_COM, -1,
                                            drawPos_[1] * 200 + 10, kContactMarkSeb, 0, ofsX + drawPos_[0],
                                            ofsY + drawPos_[1] - height - r - 20);
  }
}

}  // namespace game

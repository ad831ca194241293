// The field map's other teams: placing them on a challenge stage, their
// frame, their drawing, and the map token drawer they share with the squad.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/battle/field/SortieFighter.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

constexpr int32_t kTeamHeight = 20;

// A cell a team may be placed on, with its share in the draw: 100 at most, sinking towards 0 as
// teams are placed near it.
struct Spot {
  int32_t weight;
  int32_t xi;
  int32_t yi;
};

// The whole part of the straight distance between two cells, in cells.
int32_t CellDistance(int32_t xi0, int32_t yi0, int32_t xi1, int32_t yi1) {
  const double dx = static_cast<double>(xi1) - xi0;
  const double dy = static_cast<double>(yi1) - yi0;
  return sys::ToInt(std::sqrt(dx * dx + dy * dy));
}

// 0 closer than `near` cells, rising to 100 over `length` cells.
int32_t Farness(int32_t distance, int32_t near, int32_t length) {
  // With near 3 and length 6, a cell 3 away still scores 0 and one 9 away scores 100.
  return orvel::Graph::Easing(0, 100, length, distance - near, 0);
}

// Allows cells with no event or with a red, yellow or blue one; any other event keeps teams off
// its cell.
bool TeamMayStandOn(const FieldChip& chip) {
  if (!chip.IsCell()) return false;
  const int32_t e = chip.eventId_;
  return e == -1 || e == FieldChip::EVENT_RED || e == FieldChip::EVENT_YELLOW || e == FieldChip::EVENT_BLUE;
}

}  // namespace

// Places each team by a weighted draw over the free cells, then lowers the weights around it so
// that the next ones spread out. The list is cleared first, so a stage that is no challenge ends
// up with no teams.
void FieldForm::PlaceOtherTeams() {
  AppData& app = AppData::GetInstance();
  otherTeams_.clear();
  const auto& field = app.field_;
  if (!field || !field->stage_ || !field->stage_->IsChallenge()) return;
  // The teams keep away from where the squad starts, ends and checks in.
  std::vector<std::array<int32_t, 2>> landmarks;
  if (field->startPoint_) landmarks.push_back(*field->startPoint_);
  if (field->goalPoint_) landmarks.push_back(*field->goalPoint_);
  for (const auto& chip : field->cellList_) {
    if (!chip || chip->eventId_ < FieldChip::MAP_EVENT_BASE) continue;
    const auto event = FieldChip::GetMapEvent(chip->eventId_);
    if (event && event->type_ == MapEventData::TYPE_CHECKPOINT) landmarks.push_back({chip->xi_, chip->yi_});
  }
  std::vector<Spot> spots;
  for (int32_t yi = 0; yi < field->GetHeight(); ++yi) {
    for (int32_t xi = 0; xi < field->GetWidth(); ++xi) {
      const auto chip = field->GetMapChip(xi, yi);
      if (!chip || !TeamMayStandOn(*chip)) continue;
      int32_t weight = 100;
      // The closest landmark decides: a cell 9 from the start but 3 from the goal gets 0 and is
      // left out. Without landmarks the weight stays 100.
      for (const auto& at : landmarks) weight = std::min(weight, Farness(CellDistance(xi, yi, at[0], at[1]), 3, 6));
      if (weight > 0) spots.push_back({weight, xi, yi});
    }
  }
  Util::Randomize(orvel::JSystem::CurrentTimeMillis());
  const auto& teams = app.challengeOtherTeams_;
  for (int32_t t = 0; !teams.IsNull() && t < teams.Length(); ++t) {
    int64_t sum = 0;
    for (const auto& spot : spots) sum += spot.weight;
    // Once no cell has weight left, the remaining teams are not placed. This also keeps an empty
    // list from reaching spots.size() - 1 below.
    if (sum <= 0) continue;
    const int64_t draw = Util::Random(sum);
    size_t chosen = 0;
    for (int64_t running = 0; chosen < spots.size(); ++chosen) {
      // With weights 50, 100 and 30 and a draw of 120, the running sum goes 50, 150 and stops at
      // the second spot. The strict comparison means a spot of weight 0 is never chosen.
      running += spots[chosen].weight;
      if (running > draw) break;
    }
    // A copy, as the loop below changes the weights in the list.
    const Spot at = spots[std::min(chosen, spots.size() - 1)];
    for (auto& spot : spots) {
      // Weights only ever go down. The chosen cell is at distance 0 and drops to 0, so no two
      // teams share a cell; the effect ends 15 cells away.
      spot.weight = std::min(spot.weight, Farness(CellDistance(spot.xi, spot.yi, at.xi, at.yi), 5, 10));
    }
    const auto& members = teams[t];
    auto team = std::make_shared<OtherTeam>(members);
    team->group_->Init(field, nullptr, FieldGroup::TYPE_OTHER);
    // A pilot past the group's front slots has no place in it.
    const int32_t count = members.IsNull() ? 0 : std::min(members.Length(), FieldGroup::UNIT_NUM);
    for (int32_t i = 0; i < count; ++i) {
      const auto fighter = MakeSortieFighter(members[i], Fighter::DIR_RIGHT);
      // A pilot without a fighter leaves its slot empty, and those after it keep their own slot
      // numbers.
      if (!fighter) continue;
      auto unit = std::make_shared<FieldUnit>();
      // Slots 0 and 1 hold members, later ones consorts.
      unit->Init(i > 1 ? FieldUnit::TYPE_CONSORT : FieldUnit::TYPE_MEMBER, fighter);
      team->group_->SetFrontUnit(unit, i);
    }
    // Read only after the slots are filled, since the main unit comes from the group.
    team->unit_ = team->group_->GetMainUnit();
    const auto centre = Field::GetCellCenter(at.xi, at.yi);
    team->unitX_ = centre[0];
    team->unitPosY_ = centre[1];
    team->unitH_ = kTeamHeight;
    team->unitDir_ = Fighter::DIR_RIGHT;
    otherTeams_.push_back(std::move(team));
  }
}

void FieldForm::UpdateOtherTeams() {
  // Runs backwards so that erasing a lost team does not shift the ones still to be updated.
  for (size_t i = otherTeams_.size(); i-- > 0;) {
    // Holding its own pointer keeps the team alive during its update, even if the list changes
    // meanwhile.
    const auto team = otherTeams_[i];
    if (!team) continue;
    team->Update();
    if (team->state_ == OtherTeam::STATE_LOST) otherTeams_.erase(otherTeams_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void FieldForm::DrawOtherTeams(int32_t ofsX, int32_t ofsY) {
  // A copy: a team's drawing leaves the list as it is, but the list may be
  // replaced while the teams are drawn.
  const auto teams = otherTeams_;
  for (const auto& team : teams) {
    if (team) team->Draw(ofsX, ofsY);
  }
}

// Borrows the fighter for one drawing: its place, scale and look are overwritten, it is rendered,
// and the guard puts the old values back.
void FieldForm::RenderUnit(int32_t ofsX, int32_t ofsY, Fighter& token, float x, float y, float h, int32_t dir,
                           int32_t alpha) {
  const float oldX = token.x_, oldY = token.y_, oldH = token.h_;
  const int32_t oldScale = token.scale_, oldAlpha = token.alpha_;
  const Fighter::Direction oldDir = token.dir_;
  const bool oldFlip = token.flip_;
  const float oldRotate = token.rotate_;
  // Set up before the first change, so the values return however the function is left. flip_ and
  // rotate_ are covered too, although no line here assigns them, and shadowAltitude_ goes to 0.
  const sys::ScopeGuard restore([&] {
    token.x_ = oldX;
    token.y_ = oldY;
    token.h_ = oldH;
    token.scale_ = oldScale;
    token.alpha_ = oldAlpha;
    token.dir_ = oldDir;
    token.flip_ = oldFlip;
    token.rotate_ = oldRotate;
    token.shadowAltitude_ = 0;
  });
  token.scale_ = GetUnitScale(token);
  token.x_ = x;
  token.y_ = y;
  token.h_ = h;
  token.shadowAltitude_ = 4;
  token.alpha_ = alpha;
  // Any direction other than left is drawn facing right.
  token.SetDirection(dir == Fighter::DIR_LEFT ? Fighter::DIR_LEFT : Fighter::DIR_RIGHT);
  token.Render(ofsX, ofsY);
}

void FieldForm::RenderUnit(int32_t ofsX, int32_t ofsY, const FieldUnit& unit, float x, float y, float h, int32_t dir,
                           int32_t alpha) {
  // A unit without a token draws nothing.
  if (unit.token_) RenderUnit(ofsX, ofsY, *unit.token_, x, y, h, dir, alpha);
}

}  // namespace game

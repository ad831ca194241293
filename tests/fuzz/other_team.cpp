// Other teams placed on a random challenge map from random challenge teams
// (any number of teams, entries of any count, holes, pilots with and
// without aircraft, any team names), then run for a few hundred frames while the
// squad idles, chooses and executes moves on random cells and contacts
// come and go. Properties: nothing fails; each placed team starts idle at
// the centre of an event-less or colour cell, its walk every 40 to 79
// frames, one or two names, its units in their front slots and its token
// unit the group's; an idle or walking team is always over the grid, and
// an idle one at a cell's centre; a walk starts only while the squad is
// not moving, to a real cell that is neither the start, an enemy's nor the
// squad's; a team is drawn within 12 points of its place; an escaping team
// rises and leaves the list once lost.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/game/LetterMap.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;
using Cell = std::array<int32_t, 2>;
using game::FieldChip;
using game::FieldForm;
using game::OtherTeam;

Cell CellUnder(int32_t x, int32_t y) { return game::Field::GetCellLocation(x, y); }

bool AtCentre(const OtherTeam& team) {
  const Cell at = CellUnder(team.unitX_, team.unitPosY_);
  return game::Field::GetCellCenter(at[0], at[1]) == (std::array<int32_t, 2>{team.unitX_, team.unitPosY_});
}

Cell SquadCell(const FieldForm& form) {
  if (form.state_ == FieldForm::STATE_MOVE_EXEC) {
    return {form.moveTargetPosition_[FieldForm::MOVEPOS_XI], form.moveTargetPosition_[FieldForm::MOVEPOS_YI]};
  }
  if (form.state_ == FieldForm::STATE_MOVE_SELECT) {
    return {form.moveBeginPosition_[FieldForm::MOVEPOS_XI], form.moveBeginPosition_[FieldForm::MOVEPOS_YI]};
  }
  return CellUnder(form.unitX_, form.unitPosY_);
}

std::shared_ptr<game::Character> Pilot(Bytes& in, int32_t id) {
  auto pilot = std::make_shared<game::Character>(id);
  pilot->type_ = game::Character::TYPE_NETWORK;
  std::u16string name;
  for (int32_t n = in.Below(6); n > 0; --n) name.push_back(static_cast<char16_t>(in.U8() < 128 ? in.U8() : 0x3042 + in.U8()));
  pilot->belongTeam_ = in.Below(4) == 0 ? orvel::String() : orvel::String(name);
  pilot->belongTeamId_ = in.Below(3) == 0 ? -1 : in.U8();
  pilot->teamRank_ = in.U8();
  if (in.Below(4) != 0) pilot->plane_ = std::make_shared<game::Airplane>(game::AppData::GetInstance().airplaneData_[0]);
  return pilot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  game::AppData& app = game::AppData::GetInstance();
  auto model = std::make_shared<game::AirplaneData>();
  model->id_ = 0;
  model->colorPattern_ = game::AirplaneData::COLORPAT_SOLID;
  model->color_ = 0;
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{model};

  auto area = std::make_shared<game::AreaData>();
  area->id_ = 0;
  area->type_ = game::AreaData::TYPE_CHALLENGE;
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area};
  auto stage = std::make_shared<game::StageData>();
  stage->area_ = 0;
  // A rectangle of letters: cells, ways, walls, the start, the goal,
  // enemies and colour cells.
  static const char kLetters[] = "ooooo--==..SGERYUBT";
  const int32_t height = 1 + in.Below(8);
  const int32_t width = 1 + in.Below(12);
  std::vector<std::string> rows(static_cast<size_t>(height));
  for (auto& row : rows) {
    for (int32_t xi = 0; xi < width; ++xi) row.push_back(kLetters[in.Below(static_cast<int32_t>(sizeof(kLetters) - 1))]);
  }
  gametest::PutLetterMap(*stage, rows);
  auto field = std::make_shared<game::Field>();
  field->Init(area, stage);
  app.field_ = field;
  // Enemy groups on some enemy cells.
  std::vector<std::shared_ptr<game::FieldGroup>> enemies;
  for (const auto& chip : field->cellList_) {
    if (chip->eventId_ != FieldChip::EVENT_ENEMY || in.Below(2) == 0) continue;
    auto group = std::make_shared<game::FieldGroup>();
    group->type_ = game::FieldGroup::TYPE_ENEMY;
    chip->group_ = group;
    enemies.push_back(std::move(group));
  }

  auto form = std::make_shared<FieldForm>();
  app.frmField_ = form;
  const int32_t teams = in.Below(7);
  app.challengeOtherTeams_ = sys::Array<sys::Array<std::shared_ptr<game::Character>>>(teams);
  for (int32_t t = 0; t < teams; ++t) {
    if (in.Below(6) == 0) continue;  // a null team
    sys::Array<std::shared_ptr<game::Character>> members(in.Below(7));
    for (int32_t i = 0; i < members.Length(); ++i) {
      if (in.Below(4) != 0) members[i] = Pilot(in, t * 10 + i);
    }
    app.challengeOtherTeams_[t] = members;
  }
  form->PlaceOtherTeams();
  Check(form->otherTeams_.size() <= static_cast<size_t>(teams));
  for (const auto& team : form->otherTeams_) {
    Check(team && team->state_ == OtherTeam::STATE_IDLE && AtCentre(*team) && team->unitH_ == 20);
    const auto chip = field->GetMapChipFromPosition(team->unitX_, team->unitPosY_);
    Check(chip && chip->IsCell());
    const int32_t e = chip->eventId_;
    Check(e == -1 || e == FieldChip::EVENT_RED || e == FieldChip::EVENT_YELLOW || e == FieldChip::EVENT_BLUE);
    Check(team->moveInterval_ >= 40 && team->moveInterval_ <= 79);
    Check(team->teamName_.Length() <= 2 && team->teamName_.Length() == team->friendId_.Length());
    Check(team->group_ && team->group_->type_ == game::FieldGroup::TYPE_OTHER);
    for (size_t i = 0; i < team->group_->units_.size(); ++i) {
      const auto& unit = team->group_->units_[i];
      if (unit) Check(unit->index_ == static_cast<int32_t>(i) && unit->fighter_ && unit->fighter_->pilot_);
    }
    Check(team->unit_ == team->group_->GetMainUnit());
  }

  const auto pickCell = [&](Bytes& b) -> Cell {
    if (field->cellList_.empty()) return {0, 0};
    const auto& chip = field->cellList_[static_cast<size_t>(b.Below(static_cast<int32_t>(field->cellList_.size())))];
    return {chip->xi_, chip->yi_};
  };
  for (int32_t frame = 0; frame < 400; ++frame) {
    if (!in.Done() && in.Below(16) == 0) {
      form->state_ = in.Below(6);
      const Cell begin = pickCell(in);
      const Cell target = pickCell(in);
      const auto at = game::Field::GetCellCenter(begin[0], begin[1]);
      form->moveBeginPosition_ = {at[0], at[1], begin[0], begin[1], 0};
      const auto to = game::Field::GetCellCenter(target[0], target[1]);
      form->moveTargetPosition_ = {to[0], to[1], target[0], target[1], 0};
      const Cell squad = pickCell(in);
      const auto where = game::Field::GetCellCenter(squad[0], squad[1]);
      form->unitX_ = where[0];
      form->unitPosY_ = where[1];
    }
    if (!in.Done() && in.Below(32) == 0 && !form->otherTeams_.empty()) {
      form->otherTeams_[static_cast<size_t>(in.Below(static_cast<int32_t>(form->otherTeams_.size())))]->contactFrame_ = in.Below(30);
    }
    const auto before = form->otherTeams_;
    std::vector<int32_t> states, heights;
    for (const auto& team : before) {
      states.push_back(team->state_);
      heights.push_back(team->unitH_);
    }
    const Cell squad = SquadCell(*form);
    form->UpdateOtherTeams();
    for (size_t i = 0; i < before.size(); ++i) {
      const OtherTeam& team = *before[i];
      const bool kept = std::find(form->otherTeams_.begin(), form->otherTeams_.end(), before[i]) != form->otherTeams_.end();
      Check(kept == (team.state_ != OtherTeam::STATE_LOST));
      if (states[i] == OtherTeam::STATE_ESCAPE) Check(team.unitH_ == heights[i] + 1);
      if (team.state_ == OtherTeam::STATE_IDLE || team.state_ == OtherTeam::STATE_MOVE) {
        Check(field->GetMapChipFromPosition(team.unitX_, team.unitPosY_) != nullptr);
      }
      if (team.state_ == OtherTeam::STATE_IDLE) Check(AtCentre(team));
      if (states[i] == OtherTeam::STATE_IDLE && team.state_ == OtherTeam::STATE_MOVE) {
        Check(form->state_ != FieldForm::STATE_MOVE_SELECT && form->state_ != FieldForm::STATE_MOVE_EXEC);
        const Cell to = {team.move_[OtherTeam::MOVE_TO_XI], team.move_[OtherTeam::MOVE_TO_YI]};
        const auto chip = field->GetMapChip(to[0], to[1]);
        Check(chip && chip->IsCell() && !chip->group_.lock());
        Check(!(field->startPoint_ && *field->startPoint_ == to));
        Check(to != squad);
      }
    }
    app.ClearZSortObjects();
    form->DrawOtherTeams(0, 54);
    for (const auto& team : form->otherTeams_) {
      if (team->state_ == OtherTeam::STATE_ESCAPE) continue;
      const auto& pos = team->GetDrawPos();
      Check(pos[0] == team->unitX_ && pos[2] == team->unitH_);
      Check(pos[1] >= team->unitPosY_ - 12 && pos[1] <= team->unitPosY_ + 12);
    }
  }
  form->otherTeams_.clear();
  app.frmField_.reset();
  app.field_.reset();
  field->Dispose();
  app.ClearZSortObjects();
  app.fighters_.clear();
  return 0;
}

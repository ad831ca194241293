// Other teams drawn over the demo content's plains on the software screen,
// as the field map lays its records: the cells and ways of the map, the
// squad's token and the teams' tokens in one depth list. A team on the
// squad's spot is drawn just above it, one met by the squad shows the
// contact mark over its token, and one escaping from the goal fades. The
// picture is left under the build's test output to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/host/Png.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::Field;
using game::FieldForm;
using game::OtherTeam;

class OtherTeamPicture : public PackedBench<MenuBench> {
 protected:
  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    for (const auto& s : App().stageData_) {
      if (s && s->name_ == orvel::String(u"平原の全景")) stage_ = s;
    }
    ASSERT_TRUE(stage_);
    field_ = std::make_shared<Field>();
    field_->Init(stage_->GetArea(), stage_);
    App().field_ = field_;
    form_ = std::make_shared<FieldForm>();
    form_->state_ = 1;
    App().frmField_ = form_;
  }
  void TearDown() override {
    App().frmField_.reset();
    App().field_.reset();
    App().fighters_.clear();
    PackedBench<MenuBench>::TearDown();
  }

  // A unit of a pilot flying the demo's k-th aircraft model, in front
  // slot 0 of a group of the type.
  std::shared_ptr<game::FieldUnit> Unit(int32_t k, int32_t groupType) {
    std::vector<std::shared_ptr<game::AirplaneData>> models;
    for (const auto& m : App().airplaneData_) {
      if (m) models.push_back(m);
    }
    EXPECT_FALSE(models.empty());
    auto pilot = std::make_shared<game::Character>(900 + k);
    pilot->plane_ = std::make_shared<game::Airplane>(models[static_cast<size_t>(k) % models.size()]);
    auto fighter = std::make_shared<game::Fighter>();
    fighter->Init(game::Fighter::COORDTYPE_CENTER, pilot->plane_, 1, pilot, 0, 100, 100, false,
                  game::Fighter::DIR_RIGHT);
    auto group = std::make_shared<game::FieldGroup>();
    group->Init(field_, nullptr, groupType);
    groups_.push_back(group);
    auto unit = std::make_shared<game::FieldUnit>();
    unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
    group->SetFrontUnit(unit, 0);
    return unit;
  }

  std::shared_ptr<OtherTeam> Team(const std::shared_ptr<game::FieldChip>& chip, int32_t model) {
    auto team = std::make_shared<OtherTeam>(sys::Array<std::shared_ptr<game::Character>>(4));
    team->unit_ = Unit(model, game::FieldGroup::TYPE_OTHER);
    const auto centre = Field::GetCellCenter(chip->xi_, chip->yi_);
    team->unitX_ = centre[0];
    team->unitPosY_ = centre[1];
    team->unitH_ = 20;
    form_->otherTeams_.push_back(team);
    return team;
  }

  // The map's land, ways and cells, the squad and the teams, in one depth
  // list as the field map draws them.
  void DrawMap(int32_t ofsX, int32_t ofsY, const std::shared_ptr<game::FieldUnit>& squad) {
    AppData& app = App();
    Clear();
    app.ClearZSortObjects();
    for (const auto& row : field_->mapchips_) {
      for (const auto& chip : row) {
        const int32_t a = chip->y_ * 200;
        if (chip->land_ != -1) {
          app.InsertGameObject(0, AppData::GOBJTYPE_MAPCHIP, 0, chip->landBack_ ? a - 200000 : a, 1, chip->land_,
                               ofsX + chip->x_, ofsY + chip->y_);
        }
        if (chip->route_ != -1) {
          app.InsertGameObject(0, AppData::GOBJTYPE_MAPCHIP, 0, a - 90, 0, chip->route_, ofsX + chip->x_,
                               ofsY + chip->y_);
        }
        if (chip->GetCellFrame() != -1) {
          app.InsertGameObject(0, AppData::GOBJTYPE_MAPCHIP, 0, a - 100, 2, chip->GetCellFrame(), ofsX + chip->x_,
                               ofsY + chip->y_);
        }
      }
    }
    form_->DrawOtherTeams(ofsX, ofsY);
    FieldForm::RenderUnit(ofsX, ofsY, *squad, static_cast<float>(form_->unitX_), static_cast<float>(form_->unitPosY_),
                          20, 0, 255);
    app.Zsort(0);
    app.DrawZSortObjects(g_, 0, false);
  }

  std::shared_ptr<game::StageData> stage_;
  std::shared_ptr<Field> field_;
  std::shared_ptr<FieldForm> form_;
  std::vector<std::shared_ptr<game::FieldGroup>> groups_;
};

TEST_F(OtherTeamPicture, TeamsStandBesideTheSquadWithTheirContactMarkAndFadeFromTheGoal) {
  ASSERT_GE(field_->cellList_.size(), 3u);
  const auto start = field_->GetMapChip((*field_->startPoint_)[0], (*field_->startPoint_)[1]);
  const auto goal = field_->GetMapChip((*field_->goalPoint_)[0], (*field_->goalPoint_)[1]);
  // The squad on a cell of the map, a team on the same spot, another
  // met on a cell of its own, a third escaping from the goal.
  std::shared_ptr<game::FieldChip> squadCell, metCell;
  for (const auto& chip : field_->cellList_) {
    if (chip == start || chip == goal) continue;
    if (!squadCell) {
      squadCell = chip;
    } else if (!metCell && std::abs(chip->xi_ - squadCell->xi_) + std::abs(chip->yi_ - squadCell->yi_) >= 3) {
      metCell = chip;
    }
  }
  ASSERT_TRUE(squadCell && metCell);
  const auto squad = Unit(0, game::FieldGroup::TYPE_MY);
  const auto at = Field::GetCellCenter(squadCell->xi_, squadCell->yi_);
  form_->unitX_ = at[0];
  form_->unitPosY_ = at[1];
  const auto beside = Team(squadCell, 1);
  const auto met = Team(metCell, 2);
  met->contactFrame_ = 6;
  const auto leaving = Team(goal, 3);
  leaving->Update();
  ASSERT_EQ(leaving->state_, OtherTeam::STATE_ESCAPE);
  for (int32_t f = 0; f < 4; ++f) leaving->Update();

  // The map with the squad in the middle of the view.
  const int32_t ofsX = 120 - at[0];
  const int32_t ofsY = 150 - at[1];
  // The first drawing loads the aircraft's pictures.
  DrawMap(ofsX, ofsY, squad);
  DrawMap(ofsX, ofsY, squad);
  const auto shot = CaptureScreen(240, 280);
  std::filesystem::create_directories(TestOutput(""));
  engine::WritePng(TestOutput("other-teams.png").string(), shot.View());

  EXPECT_EQ(beside->GetDrawPos()[1], form_->unitPosY_ - 12) << "the team stands just above the squad";
  // The contact mark: sprite 140 of the common set over the met team.
  std::vector<sys::Array<int32_t>> marks;
  for (int32_t i = 0; i < App().gameObjectSize_[0]; ++i) {
    const auto& r = App().gameObjects_[0][i];
    if (r[AppData::GOBJP_TYPE] == AppData::GOBJTYPE_COM && r[AppData::GOBJP_SEB] == 140) marks.push_back(r);
  }
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0][AppData::GOBJP_X], ofsX + met->GetDrawPos()[0]);
  // Something of the mark shows above the met team's token.
  const int32_t markY = marks[0][AppData::GOBJP_Y];
  const int32_t markX = marks[0][AppData::GOBJP_X];
  EXPECT_GT(CountPixels(markX - 12, markY - 20, 24, 24, [](engine::Color32 p) { return p.r + p.g + p.b > 60; }), 0);
  // The tokens draw where they stand: beside the squad there is more drawn
  // than the map alone shows.
  const int32_t x0 = ofsX + at[0] - 14, y0 = ofsY + at[1] - 40;
  ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + 28 <= 240 && y0 + 40 <= 280);
  const auto drawnAround = [&] {
    const auto now = CaptureScreen(240, 280);
    int32_t n = 0;
    for (int32_t y = y0; y < y0 + 40; ++y) {
      for (int32_t x = x0; x < x0 + 28; ++x) n += now.Row(y)[x * 4] != shot.Row(y)[x * 4] ? 1 : 0;
    }
    return n;
  };
  form_->otherTeams_.clear();
  DrawMap(ofsX, ofsY, squad);
  EXPECT_GT(drawnAround(), 0) << "without the teams the spot beside the squad looks different";
}

}  // namespace
}  // namespace gametest

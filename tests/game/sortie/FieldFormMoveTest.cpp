// The field map's moves: the routes a card allows from the marker's cell
// (cells cost a step, ways none, stop cells end a route, ways in a loop
// among themselves), the command box's card cursor showing them, and the
// camera that follows the marker, stays on the map and drifts after a drag.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/LetterMap.h"

namespace gametest {
namespace {

using game::CommandBox;
using game::Field;
using game::FieldForm;
using Cell = std::array<int32_t, 2>;

class FieldFormMove : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    CommandBox::ResetForTest();
    area_->id_ = 0;
    area_->baseLandform_ = game::AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area_};
    map_ = std::make_shared<FieldForm>();
    map_->cmdBox_ = &CommandBox::GetInstance();
    App().frmField_ = map_;
  }
  void TearDown() override {
    FieldForm::VIEW_W = 240;
    FieldForm::VIEW_H = 126;
    App().frmField_.reset();
    App().field_.reset();
    App().cards_.clear();
    CommandBox::ResetForTest();
    ScriptWorld::TearDown();
  }

  // The stage's map as the screen's field, the marker on the cell.
  void Map(const std::vector<std::string>& rows, Cell at) {
    PutLetterMap(*stage_, rows);
    field_ = std::make_shared<Field>();
    field_->Init(area_, stage_);
    App().field_ = field_;
    map_->field_ = field_;
    PutMarker(at);
  }
  void PutMarker(Cell at) {
    const auto centre = Field::GetCellCenter(at[0], at[1]);
    map_->unitX_ = centre[0];
    map_->unitPosY_ = centre[1];
  }

  // The routes that end on the cell, each as "x,y>x,y>...".
  std::vector<std::string> RoutesTo(Cell at) const {
    std::vector<std::string> out;
    for (const auto& route : map_->routeMap_.at(static_cast<size_t>(at[1])).at(static_cast<size_t>(at[0]))) {
      std::string text;
      for (const auto& chip : route) {
        if (!text.empty()) text += '>';
        text += std::to_string(chip->xi_) + ',' + std::to_string(chip->yi_);
      }
      out.push_back(text);
    }
    return out;
  }
  // Every cell on which some route ends, in row order.
  std::vector<Cell> Ends() const {
    std::vector<Cell> out;
    for (size_t yi = 0; yi < map_->routeMap_.size(); ++yi) {
      for (size_t xi = 0; xi < map_->routeMap_[yi].size(); ++xi) {
        if (!map_->routeMap_[yi][xi].empty()) out.push_back({static_cast<int32_t>(xi), static_cast<int32_t>(yi)});
      }
    }
    return out;
  }

  static std::shared_ptr<game::SkillData> Skill(int32_t id, int32_t movementPer) {
    auto skill = std::make_shared<game::SkillData>();
    skill->id_ = id;
    skill->movementPer_ = movementPer;
    return skill;
  }

  std::shared_ptr<game::AreaData> area_ = std::make_shared<game::AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
  std::shared_ptr<Field> field_;
  std::shared_ptr<FieldForm> map_;
};

// --- the route search ---

TEST_F(FieldFormMove, RoutesListEveryWayACardAllowsInTheOrderUpRightDownLeft) {
  const std::vector<std::string> ring = {"ooo", "o.o", "ooo"};
  const struct {
    const char* what;
    std::vector<std::string> rows;
    Cell start;
    int32_t dist;
    Cell end;
    std::vector<std::string> routes;
  } cases[] = {
      {"right comes before down", ring, {0, 0}, 4, {2, 2}, {"0,0>1,0>2,0>2,1>2,2", "0,0>0,1>0,2>1,2>2,2"}},
      {"up comes before left", ring, {2, 2}, 4, {0, 0}, {"2,2>2,1>2,0>1,0>0,0", "2,2>1,2>0,2>0,1>0,0"}},
      {"a loop leads back to the start", {"oo", "oo"}, {0, 0}, 4, {0, 0},
       {"0,0>1,0>1,1>0,1>0,0", "0,0>0,1>1,1>1,0>0,0"}},
      {"ways cost nothing", {"o-o-o"}, {0, 0}, 2, {4, 0}, {"0,0>1,0>2,0>3,0>4,0"}},
      {"a cell short of the card is no end", {"o-o-o"}, {0, 0}, 2, {2, 0}, {}},
      {"a card of 0 ends where it starts", {"o-o"}, {0, 0}, 0, {0, 0}, {"0,0"}},
      {"no step straight back from a dead end", {"oo"}, {0, 0}, 2, {0, 0}, {}},
      {"a stop cell ends a route early", {"oGo"}, {0, 0}, 2, {1, 0}, {"0,0>1,0"}},
      {"and the search goes on past it", {"oGo"}, {0, 0}, 2, {2, 0}, {"0,0>1,0>2,0"}},
      {"cells above each other meet without a way", {"o", "o"}, {0, 0}, 1, {0, 1}, {"0,0>0,1"}},
      {"no passage holds no route", {"o.o"}, {0, 0}, 2, {2, 0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Map(c.rows, c.start);
    map_->MakeRoute(c.dist);
    EXPECT_EQ(RoutesTo(c.end), c.routes);
  }
}

TEST_F(FieldFormMove, WaysThatCloseALoopAmongThemselvesEndTheBranchThatMeetsOneAgain) {
  // A square of four ways between two cells: without a cell between, the
  // search could go round the square for ever.
  Map({"o--o", ".--."}, {0, 0});
  map_->MakeRoute(1);
  EXPECT_EQ(RoutesTo({3, 0}), (std::vector<std::string>{"0,0>1,0>2,0>3,0", "0,0>1,0>1,1>2,1>2,0>3,0"}));
  EXPECT_EQ(Ends(), (std::vector<Cell>{Cell{3, 0}}));

  // Round a ring of cells the same way comes again with cells between: the
  // card's distance bounds that route, and it stands.
  Map({"o-o", "=.=", "o-o"}, {0, 0});
  map_->MakeRoute(5);
  EXPECT_EQ(RoutesTo({2, 0}), std::vector<std::string>{"0,0>1,0>2,0>2,1>2,2>1,2>0,2>0,1>0,0>1,0>2,0"});
  EXPECT_EQ(RoutesTo({0, 2}), std::vector<std::string>{"0,0>0,1>0,2>1,2>2,2>2,1>2,0>1,0>0,0>0,1>0,2"});
}

TEST_F(FieldFormMove, TheFreeStopCardSkillRecordsEveryChipItReaches) {
  CommandBox& box = CommandBox::GetInstance();
  const std::vector<Cell> line = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  const struct {
    const char* what;
    int32_t mode;
    int32_t skill;
    std::vector<Cell> ends;
  } cases[] = {
      {"the free stop in the card-skill mode", CommandBox::MODE_CARD_SKILL, game::SkillData::ID_FREE_STOP, line},
      {"another card skill", CommandBox::MODE_CARD_SKILL, game::SkillData::ID_FREE_STOP + 1, {{4, 0}}},
      {"the free stop held outside that mode", CommandBox::MODE_CARD, game::SkillData::ID_FREE_STOP, {{4, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box.mode_ = c.mode;
    box.skill_ = Skill(c.skill, 100);
    Map({"o-o-o"}, {0, 0});
    map_->MakeRoute(2);
    EXPECT_EQ(Ends(), c.ends);
  }
}

TEST_F(FieldFormMove, ANewSearchForgetsTheRoutesOfTheLastAndFitsTheField) {
  Map({"o-o-o"}, {0, 0});
  map_->MakeRoute(1);
  ASSERT_EQ(Ends(), (std::vector<Cell>{Cell{2, 0}}));
  PutMarker({4, 0});
  map_->MakeRoute(2);
  EXPECT_EQ(Ends(), (std::vector<Cell>{Cell{0, 0}})) << "from the far end, two cells back";

  // A marker off the map finds no chip to start from.
  map_->unitX_ = -500;
  map_->MakeRoute(2);
  EXPECT_TRUE(Ends().empty());
  ASSERT_EQ(map_->routeMap_.size(), 1U);
  EXPECT_EQ(map_->routeMap_[0].size(), 5U);

  Map({"oo", "oo", "oo"}, {0, 0});
  map_->MakeRoute(1);
  ASSERT_EQ(map_->routeMap_.size(), 3U) << "the lists follow the field's size";
  EXPECT_EQ(map_->routeMap_[2].size(), 2U);
  EXPECT_EQ(Ends(), (std::vector<Cell>{{1, 0}, {0, 1}}));
}

TEST_F(FieldFormMove, TheCardCursorOnTheFieldShowsTheRoutesOfTheCardsReach) {
  CommandBox& box = CommandBox::GetInstance();
  box.Init(CommandBox::SCENE_FIELD);
  App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 4),
                  std::make_shared<game::Card>(game::Card::TYPE_SKILL, 1)};
  Map({"o-o-o-o-o"}, {0, 0});
  const struct {
    const char* what;
    int32_t mode;
    int32_t movementPer;
    int32_t card;
    std::vector<Cell> ends;
  } cases[] = {
      {"a card of 4", CommandBox::MODE_CARD, -1, 0, {{8, 0}}},
      {"a card of 1", CommandBox::MODE_CARD, -1, 1, {{2, 0}}},
      {"half the reach for a moving skill", CommandBox::MODE_CARD_SKILL, 50, 0, {{4, 0}}},
      {"half of 1 is no step at all", CommandBox::MODE_CARD_SKILL, 50, 1, {{0, 0}}},
      {"a skill that does not move keeps the value", CommandBox::MODE_CARD_SKILL, -1, 1, {{2, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box.skill_ = Skill(7, c.movementPer);
    box.mode_ = c.mode;
    box.SetCardSelect(c.card);
    EXPECT_EQ(box.cardSelect_, c.card);
    EXPECT_EQ(Ends(), c.ends);
  }

  // Off the hand, or in battle, the routes stay as they were.
  box.mode_ = CommandBox::MODE_CARD;
  box.SetCardSelect(0);
  box.SetCardSelect(5);
  EXPECT_EQ(Ends(), (std::vector<Cell>{Cell{8, 0}}));
  box.scene_ = CommandBox::SCENE_BATTLE;
  box.SetCardSelect(1);
  EXPECT_EQ(box.cardSelect_, 1);
  EXPECT_EQ(Ends(), (std::vector<Cell>{Cell{8, 0}}));
}

// --- the camera ---

TEST_F(FieldFormMove, TheCameraShowsAPointFromInsideTheMapsViewRectangle) {
  Map({"o"}, {0, 0});
  const struct {
    const char* what;
    std::array<int32_t, 4> view;
    Cell point;
    Cell corner;
  } cases[] = {
      {"the point in the middle of the view", {0, 0, 1000, 600}, {500, 300}, {380, 237}},
      {"past the right and bottom edges", {0, 0, 1000, 600}, {2000, 1000}, {760, 474}},
      {"before the left and top edges", {0, 0, 1000, 600}, {-50, -50}, {0, 0}},
      {"a view rectangle that does not start at 0", {-100, 40, 1000, 600}, {-100, 40}, {-100, 40}},
      {"a map smaller than the view keeps its left and top edge", {10, 20, 100, 50}, {60, 40}, {10, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    field_->view_ = c.view;
    const auto corner = map_->GetCameraPosition(c.point[0], c.point[1]);
    EXPECT_EQ((Cell{corner[0], corner[1]}), c.corner);
    map_->SetCursor(c.point[0], c.point[1]);
    EXPECT_EQ((Cell{map_->camX_, map_->camY_}), c.corner);
  }

  // The view's size is the game view's: a wider view shows more to each side.
  field_->view_ = {0, 0, 1000, 600};
  FieldForm::VIEW_W = 300;
  FieldForm::VIEW_H = 200;
  const auto wide = map_->GetCameraPosition(500, 300);
  EXPECT_EQ((Cell{wide[0], wide[1]}), (Cell{350, 200}));
}

TEST_F(FieldFormMove, TheCursorLooksAQuarterViewAheadOfTheMarker) {
  Map({"o"}, {0, 0});
  field_->view_ = {0, 0, 2000, 1000};
  map_->camX_ = map_->camY_ = 7;
  map_->SetUnitPosition(400, 300, false);
  EXPECT_EQ((Cell{map_->unitX_, map_->unitPosY_}), (Cell{400, 300}));
  EXPECT_EQ((Cell{map_->camX_, map_->camY_}), (Cell{7, 7})) << "the camera stays";
  map_->SetUnitPosition(400, 300, true);
  // (400 + 240 / 4 - 120, 300 - 20 - 126 / 2)
  EXPECT_EQ((Cell{map_->camX_, map_->camY_}), (Cell{340, 217}));
  FieldForm::VIEW_W = 250;
  map_->SetCursor();
  EXPECT_EQ(map_->camX_, 400 + 62 - 125) << "a quarter of the view, divided in whole pixels";
}

TEST_F(FieldFormMove, SettingTheCameraKeepsTheCornerOnTheMap) {
  Map({"o"}, {0, 0});
  field_->view_ = {-20, 10, 1000, 600};
  const struct {
    Cell to;
    Cell corner;
  } cases[] = {
      {{100, 200}, {100, 200}},
      {{-500, -500}, {-20, 10}},
      {{5000, 5000}, {-20 + 1000 - 240, 10 + 600 - 126}},
  };
  for (const auto& c : cases) {
    map_->SetCameraPosition(c.to[0], c.to[1]);
    EXPECT_EQ((Cell{map_->camX_, map_->camY_}), c.corner) << c.to[0] << "," << c.to[1];
  }
}

TEST_F(FieldFormMove, ADriftMovesTheCameraByItsWholePixelsAndDiesAway) {
  Map({"o"}, {0, 0});
  field_->view_ = {0, 0, 2000, 1000};
  map_->SetCameraPosition(500, 500);
  map_->touchCameraSpeed_.Set(10, 0, -7);
  // Each frame the speed joins the fraction and loses 1.75 of its size; a
  // part below 0.5 stops.
  const Cell steps[] = {{10, -7}, {5, -4}, {3, -2}, {2, -1}, {1, -1}, {1, 0}, {0, 0}};
  for (const Cell& step : steps) {
    const Cell before{map_->camX_, map_->camY_};
    map_->inertialCameraMove();
    EXPECT_EQ((Cell{map_->camX_ - before[0], map_->camY_ - before[1]}), step);
  }
  EXPECT_EQ(map_->touchCameraSpeed_.GetX(), 0.0F);
  EXPECT_EQ(map_->touchCameraSpeed_.GetZ(), 0.0F);

  // Height alone is no drift.
  map_->touchCameraSpeed_.Set(0, 9, 0);
  map_->touchCameraDecimal_.Set(3, 0, 3);
  map_->inertialCameraMove();
  EXPECT_EQ((Cell{map_->camX_, map_->camY_}), (Cell{522, 485}));
  EXPECT_EQ(map_->touchCameraDecimal_.GetX(), 3.0F) << "the fraction waits";

  // A drift into the edge stops the corner there.
  map_->touchCameraSpeed_.Set(-4000, 0, 0);
  map_->touchCameraDecimal_.Set(0, 0, 0);
  map_->inertialCameraMove();
  EXPECT_EQ(map_->camX_, 0);
}

}  // namespace
}  // namespace gametest

// Other players' teams on a challenge field: the team a set of pilots
// makes, the walks it chooses and steps along, its escape from the goal,
// where it is drawn beside the squad and the teams before it, the token
// drawer, and their placing on a new sortie's map.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/AircraftKit.h"
#include "tests/support/game/LetterMap.h"

namespace gametest {
namespace {

using game::AppData;
using game::Field;
using game::FieldChip;
using game::FieldForm;
using game::OtherTeam;
using Cell = std::array<int32_t, 2>;
using Pilots = sys::Array<std::shared_ptr<game::Character>>;
using Record = sys::Array<int32_t>;

// Runs other teams over small maps written in letters and checks where they walk, how they are
// drawn and where a new sortie puts them. The form and the field are shared through App, and a
// team picks both up when it is made, so a test lays its map before it makes a team. Walks are
// started by MoveStart on a seeded generator or by Update when the interval runs out, and the
// results are read from the team's fields or from the depth list. The form lives through the whole
// test, so tests that loop over cases on one form clear its team list for each case. The fixture
// derived from this one turns the area into a challenge area and tests the placing through the
// form.
class OtherTeams : public AircraftWorld {
 protected:
  void SetUp() override {
    AircraftWorld::SetUp();
    area_->id_ = 0;
    area_->baseLandform_ = game::AreaData::LANDFORM_MEADOW;
    stage_->area_ = 0;
    App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area_};
    form_ = std::make_shared<FieldForm>();
    // State 1 is neither of the two move states, so the squad's cell follows from its position and
    // idle teams may set off.
    form_->state_ = 1;
    App().frmField_ = form_;
    // Pilot builds its aircraft from model 0, so the model has to be there before a pilot is made.
    AddModel(0);
    App().ClearZSortObjects();
  }
  void TearDown() override {
    // App holds its own references to the form and the field; they are dropped here, before the
    // base fixture takes down the rest.
    App().frmField_.reset();
    App().field_.reset();
    App().fighters_.clear();
    AircraftWorld::TearDown();
  }

  // The map as the field in use; the squad stands far off the map.
  std::shared_ptr<Field> Map(const std::vector<std::string>& rows) {
    PutLetterMap(*stage_, rows);
    field_ = std::make_shared<Field>();
    field_->Init(area_, stage_);
    App().field_ = field_;
    // This also undoes the squad position an earlier case left on the shared form, so PutSquad has
    // to come after Map.
    form_->unitX_ = -2000;
    form_->unitPosY_ = -1000;
    return field_;
  }

  // The friendId argument becomes the pilot's belongTeamId_, which a team then lists in its
  // friendId_.
  std::shared_ptr<game::Character> Pilot(int32_t id, const char* team, int64_t friendId, int32_t rank) {
    auto pilot = std::make_shared<game::Character>(id);
    pilot->type_ = game::Character::TYPE_NETWORK;
    pilot->belongTeam_ = orvel::String::FromUtf8(team);
    pilot->belongTeamId_ = friendId;
    pilot->teamRank_ = rank;
    pilot->plane_ = std::make_shared<game::Airplane>(App().airplaneData_[0]);
    return pilot;
  }

  // A team of one pilot standing at the cell's centre, with a token.
  std::shared_ptr<OtherTeam> TeamAt(Cell cell) {
    // The team reads the field from App as it is constructed, so Map must have run. The pilot sits
    // in slot 0, the slot the team's rank comes from.
    auto team = std::make_shared<OtherTeam>(Pilots{Pilot(50, "Far", 9, 3), nullptr, nullptr, nullptr});
    // A bare unit with a bare token is enough here: the bobbing count lives on the token, and no
    // group or aircraft picture is needed for the walks.
    team->unit_ = std::make_shared<game::FieldUnit>();
    team->unit_->token_ = std::make_shared<game::Fighter>();
    const auto centre = Field::GetCellCenter(cell[0], cell[1]);
    team->unitX_ = centre[0];
    team->unitPosY_ = centre[1];
    team->unitH_ = 20;
    // The order of this list matters, since a team's drawn place gives way to the teams that stand
    // before it.
    form_->otherTeams_.push_back(team);
    return team;
  }

  // This place counts as the squad's cell while the form is in neither move state; during a move
  // the cell comes from the form's begin or target position instead.
  void PutSquad(Cell cell) {
    const auto centre = Field::GetCellCenter(cell[0], cell[1]);
    form_->unitX_ = centre[0];
    form_->unitPosY_ = centre[1];
  }

  // An enemy group stands on the cell.
  void PutEnemy(Cell cell) {
    auto group = std::make_shared<game::FieldGroup>();
    group->type_ = game::FieldGroup::TYPE_ENEMY;
    // Keeping the group here makes it last as long as the test, whatever kind of reference the
    // cell holds.
    enemies_.push_back(group);
    field_->GetMapChip(cell[0], cell[1])->group_ = group;
  }

  // Any point inside a cell gives that cell, so this alone does not show that a team stands on the
  // centre.
  static Cell CellOf(const OtherTeam& team) {
    const auto at = Field::GetCellLocation(team.unitX_, team.unitPosY_);
    return {at[0], at[1]};
  }

  // The cells the team's walk goes to over many draws of the generator; a
  // walk that does not start gives none.
  std::set<Cell> Targets(OtherTeam& team) {
    std::set<Cell> out;
    // MoveStart overwrites prev_ with the cell being left, so the first value is put back before
    // each draw; otherwise the later draws would run with other weights.
    const auto prev = team.prev_;
    // Fixed seeds make the outcome the same on each run. Forty draws are plenty for two equal
    // choices but could easily miss a previous cell, which is drawn about once in 101, so the
    // cases with two targets set no previous cell.
    for (int32_t seed = 0; seed < 40; ++seed) {
      game::Util::Randomize(seed);
      // With the state back at idle, a walk that fails to start stays idle and the move_ left from
      // an earlier seed is not counted. The position needs no reset, as MoveStart does not step
      // the team.
      team.state_ = OtherTeam::STATE_IDLE;
      team.prev_ = prev;
      team.MoveStart();
      if (team.state_ == OtherTeam::STATE_MOVE) out.insert({team.move_[OtherTeam::MOVE_TO_XI], team.move_[OtherTeam::MOVE_TO_YI]});
    }
    team.state_ = OtherTeam::STATE_IDLE;
    return out;
  }

  std::vector<Record> Records() {
    std::vector<Record> out;
    // The list's size sets how far to read, so after ClearZSortObjects the result is empty until
    // something is drawn.
    for (int32_t i = 0; i < App().gameObjectSize_[0]; ++i) out.push_back(App().gameObjects_[0][i]);
    return out;
  }

  std::shared_ptr<game::AreaData> area_ = std::make_shared<game::AreaData>();
  std::shared_ptr<game::StageData> stage_ = std::make_shared<game::StageData>();
  std::shared_ptr<FieldForm> form_;
  std::shared_ptr<Field> field_;
  std::vector<std::shared_ptr<game::FieldGroup>> enemies_;
};

// Slots 0 and 2 are the heads of the two teams that may be joined, and the rank comes from slot 0
// alone. With a, b and c the names are Alpha and Beta and the rank is 7. With slot 0 empty, b in
// slot 1 does not stand in for the head, so Alpha is missing, and c's rank of 2 is not taken
// either: the rank is 0.
TEST_F(OtherTeams, ATeamTakesItsNamesIdsAndRankFromTheHeadsOfItsTeams) {
  Map({"ooo"});
  const auto a = Pilot(1, "Alpha", 11, 7);
  const auto b = Pilot(2, "Alpha", 11, 7);
  const auto c = Pilot(3, "Beta", 22, 2);
  struct Case {
    const char* what;
    Pilots members;
    std::vector<std::string> names;
    std::vector<int64_t> ids;
    int32_t rank;
  } cases[] = {
      {"one team", Pilots{a, b, nullptr, nullptr}, {"Alpha"}, {11}, 7},
      {"two teams joined", Pilots{a, b, c, nullptr}, {"Alpha", "Beta"}, {11, 22}, 7},
      {"no head of the first team", Pilots{nullptr, b, c, nullptr}, {"Beta"}, {22}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const OtherTeam team(k.members);
    EXPECT_EQ(team.form_.lock(), form_);
    EXPECT_EQ(team.field_.lock(), field_);
    ASSERT_EQ(team.teamName_.Length(), static_cast<int32_t>(k.names.size()));
    for (int32_t i = 0; i < team.teamName_.Length(); ++i) {
      EXPECT_EQ(team.teamName_[i].ToUtf8(), k.names[static_cast<size_t>(i)]);
      EXPECT_EQ(team.friendId_[i], k.ids[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(team.teamRank_, k.rank);
    // Both handles point at the same storage, so a later change to the pilots' array is seen by
    // the team as well.
    EXPECT_EQ(team.members_.Data(), k.members.Data()) << "the pilots' array is the team's";
    ASSERT_NE(team.group_, nullptr);
    EXPECT_TRUE(team.group_->units_.empty()) << "the field map fills the group";
    EXPECT_EQ(team.state_, OtherTeam::STATE_IDLE);
    EXPECT_EQ(team.frame_, 0);
    EXPECT_TRUE(team.prev_.expired());
    // The interval is drawn at random, so its range is checked, not its value.
    EXPECT_GE(team.moveInterval_, 40);
    EXPECT_LE(team.moveInterval_, 79);
  }
}

// The sets are compared whole, so an extra target fails a case just as a missing one does. Cells
// are counted in letters, ways included: in "o-o" the neighbour of column 0 is column 2, and in
// the upright map the cells lie on rows 0, 2 and 4.
TEST_F(OtherTeams, AWalkGoesToANeighbouringCellButNeverOntoTheSquadsAnEnemysOrTheStart) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    Cell team;
    std::optional<Cell> prev;
    std::optional<Cell> squad;
    std::optional<Cell> enemy;
    std::set<Cell> targets;
  } cases[] = {
      {"a dead end walks back to where it came from", {"ooo"}, {2, 0}, Cell{1, 0}, {}, {}, {{1, 0}}},
      {"a corridor: either side", {"ooo"}, {1, 0}, {}, {}, {}, {{0, 0}, {2, 0}}},
      {"over a way to the next cell", {"o-o"}, {0, 0}, {}, {}, {}, {{2, 0}}},
      {"up and down through route-1 ways", {"o", "=", "o", "=", "o"}, {0, 2}, {}, {}, {}, {{0, 0}, {0, 4}}},
      {"not onto the start", {"Soo"}, {1, 0}, {}, {}, {}, {{2, 0}}},
      {"not onto the squad", {"ooo"}, {1, 0}, {}, Cell{0, 0}, {}, {{2, 0}}},
      {"not onto an enemy group", {"ooo"}, {1, 0}, {}, {}, Cell{2, 0}, {{0, 0}}},
      {"hemmed in: stays idle", {"Soo"}, {1, 0}, {}, Cell{2, 0}, {}, {}},
      {"a way into no passage leads nowhere", {"o-.o"}, {0, 0}, {}, {}, {}, {}},
      {"no link, no walk", {"o.o"}, {0, 0}, {}, {}, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The map comes first because it replaces the field and moves the squad away; the previous
    // cell, the squad and the enemy are then set on the new field.
    Map(k.rows);
    form_->otherTeams_.clear();
    const auto team = TeamAt(k.team);
    if (k.prev) team->prev_ = field_->GetMapChip((*k.prev)[0], (*k.prev)[1]);
    if (k.squad) PutSquad(*k.squad);
    if (k.enemy) PutEnemy(*k.enemy);
    EXPECT_EQ(Targets(*team), k.targets);
  }
}

// The squad's own position stays far off the map, so what blocks a cell here is the form's move
// alone. Entries 2 and 3 of a position array are the column and the row. While choosing, the begin
// cell 0 is closed and the team goes to 2; while executing, the target cell 2 is closed and it
// goes to 0.
TEST_F(OtherTeams, TheSquadsCellIsItsMoveStartOrTargetWhileItMoves) {
  struct Case {
    const char* what;
    int32_t state;
    Cell begin;
    Cell target;
    std::set<Cell> targets;
  } cases[] = {
      {"choosing a move: the cell it began on", FieldForm::STATE_MOVE_SELECT, {0, 0}, {2, 0}, {{2, 0}}},
      {"executing a move: the cell it goes to", FieldForm::STATE_MOVE_EXEC, {0, 0}, {2, 0}, {{0, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Map({"ooo"});
    form_->otherTeams_.clear();
    const auto team = TeamAt({1, 0});
    form_->state_ = k.state;
    form_->moveBeginPosition_ = {0, 0, k.begin[0], k.begin[1], 0};
    form_->moveTargetPosition_ = {0, 0, k.target[0], k.target[1], 0};
    EXPECT_EQ(Targets(*team), k.targets);
  }
}

TEST_F(OtherTeams, TheLesserWeightOfThePreviousCellIsStillDrawn) {
  Map({"ooo"});
  const auto team = TeamAt({1, 0});
  const auto prev = field_->GetMapChip(0, 0);
  int32_t back = 0;
  constexpr int32_t kDraws = 2000;
  for (int32_t seed = 0; seed < kDraws; ++seed) {
    game::Util::Randomize(seed);
    team->state_ = OtherTeam::STATE_IDLE;
    team->prev_ = prev;
    team->MoveStart();
    // Cell 2 is free in each draw, so a walk starts and move_ belongs to this seed.
    if (team->move_[OtherTeam::MOVE_TO_XI] == 0) ++back;
  }
  // 1 in 101 on average.
  EXPECT_GT(back, 0);
  // About 20 of the 2000 draws should go back (2000 / 101). The limit of 80 leaves room for chance
  // yet lies far below the 1000 or so that equal weights would give.
  EXPECT_LT(back, kDraws / 25);
}

// Facing 0 is right and 1 is left. The first three cases start with the opposite facing, so the
// turn is seen; the downward one starts at 1 and must keep it.
TEST_F(OtherTeams, AWalkStepsAlongTheRowOrTheSlantAndEndsIdleOnTheCentre) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    Cell from;
    Cell to;
    int32_t startDir;
    int32_t frames;
    int32_t dir;
  } cases[] = {
      {"right along a row", {"oo"}, {0, 0}, {1, 0}, 1, 15, 0},
      {"left along a row, over a way", {"o-o"}, {2, 0}, {0, 0}, 0, 30, 1},
      {"up a slant faces right", {"o", "=", "o"}, {0, 2}, {0, 0}, 1, 16, 0},
      {"down a slant keeps the facing", {"o", "=", "o"}, {0, 0}, {0, 2}, 1, 16, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Map(k.rows);
    form_->otherTeams_.clear();
    const auto team = TeamAt(k.from);
    team->unitDir_ = k.startDir;
    // Each team starts at an end of its map, so the one neighbour is the target whatever the
    // generator gives. Naming that neighbour as the previous cell also lets the check below see
    // prev_ change to the cell being left.
    team->prev_ = field_->GetMapChip(k.to[0], k.to[1]);
    team->MoveStart();
    ASSERT_EQ(team->state_, OtherTeam::STATE_MOVE);
    const auto start = Field::GetCellCenter(k.from[0], k.from[1]);
    const auto end = Field::GetCellCenter(k.to[0], k.to[1]);
    // The six entries are the target's centre in points, then the cell left, then the cell walked
    // to.
    EXPECT_EQ(team->move_, (std::array<int32_t, 6>{end[0], end[1], k.from[0], k.from[1], k.to[0], k.to[1]}));
    EXPECT_EQ(team->prev_.lock(), field_->GetMapChip(k.from[0], k.from[1]));
    int32_t frames = 0;
    // The cap ends the loop if a walk never arrives; the longest expected one takes 30 frames. The
    // update that reaches the centre and turns the team idle is counted too.
    while (team->state_ == OtherTeam::STATE_MOVE && frames < 100) {
      team->Update();
      ++frames;
      if (team->state_ == OtherTeam::STATE_MOVE) {
        // Every step lies on the straight line between the centres.
        const int64_t cross = int64_t{team->unitX_ - start[0]} * (end[1] - start[1]) -
                              int64_t{team->unitPosY_ - start[1]} * (end[0] - start[0]);
        EXPECT_EQ(cross, 0) << "frame " << frames;
      }
    }
    EXPECT_EQ(frames, k.frames);
    EXPECT_EQ(team->state_, OtherTeam::STATE_IDLE);
    EXPECT_EQ(team->unitX_, end[0]);
    EXPECT_EQ(team->unitPosY_, end[1]);
    EXPECT_EQ(team->unitDir_, k.dir);
    EXPECT_EQ(team->frame_, 0);
  }
}

// With an interval of 5, four updates leave the team idle with a count of 4, and the fifth starts
// the walk, where the change of state brings the count down to 0.
TEST_F(OtherTeams, AnIdleTeamBobsAndWalksEveryIntervalUnlessTheSquadIsMoving) {
  struct Case {
    const char* what;
    int32_t state;
    bool walks;
  } cases[] = {
      {"the squad idles", 1, true},
      {"the player chooses a move", FieldForm::STATE_MOVE_SELECT, false},
      {"the squad moves", FieldForm::STATE_MOVE_EXEC, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Map({"ooo"});
    form_->otherTeams_.clear();
    form_->state_ = k.state;
    // Cell 40, 40 is off the map, so neither neighbour is closed by the squad and it must be the
    // form's state that holds the team back.
    form_->moveBeginPosition_ = {-2000, -1000, 40, 40, 0};
    form_->moveTargetPosition_ = {-2000, -1000, 40, 40, 0};
    const auto team = TeamAt({1, 0});
    team->moveInterval_ = 5;
    for (int32_t f = 1; f <= 4; ++f) team->Update();
    EXPECT_EQ(team->state_, OtherTeam::STATE_IDLE);
    EXPECT_EQ(team->unit_->token_->upDownAngle_, 4) << "one bobbing count per idle frame";
    team->Update();
    EXPECT_EQ(team->state_, k.walks ? OtherTeam::STATE_MOVE : OtherTeam::STATE_IDLE);
    if (k.walks) {
      EXPECT_EQ(team->unit_->token_->upDownAngle_, 0) << "a state change rounds the count down";
    }
  }
}

// The rounding goes towards lower numbers, not towards zero: 37 becomes 30 and -3 becomes -10,
// where a plain integer division would give 0.
TEST_F(OtherTeams, AStateChangeRoundsTheBobbingCountDownToTens) {
  Map({"o"});
  const auto team = TeamAt({0, 0});
  const struct {
    int32_t before, after;
  } cases[] = {{0, 0}, {9, 0}, {10, 10}, {37, 30}, {-3, -10}};
  for (const auto& c : cases) {
    team->unit_->token_->upDownAngle_ = c.before;
    team->frame_ = 12;
    team->ChangeState(OtherTeam::STATE_MOVE);
    EXPECT_EQ(team->unit_->token_->upDownAngle_, c.after) << c.before;
    EXPECT_EQ(team->state_, OtherTeam::STATE_MOVE);
    EXPECT_EQ(team->frame_, 0);
  }
}

// The first update just turns the team to escaping. The next nine raise it a point each, from 20
// to 29, and the tenth brings it to 30 and makes it lost.
TEST_F(OtherTeams, ATeamOnTheGoalRisesTenPointsFadingOutThenLeavesTheList) {
  Map({"oG"});
  const auto team = TeamAt({1, 0});
  const auto other = TeamAt({0, 0});
  // The long interval keeps the second team idle through the eleven updates, so it has to remain
  // in the list.
  other->moveInterval_ = 1000;
  form_->UpdateOtherTeams();
  ASSERT_EQ(team->state_, OtherTeam::STATE_ESCAPE);
  EXPECT_EQ(other->state_, OtherTeam::STATE_IDLE);
  for (int32_t f = 1; f <= 9; ++f) {
    form_->UpdateOtherTeams();
    EXPECT_EQ(team->state_, OtherTeam::STATE_ESCAPE) << f;
    EXPECT_EQ(team->unitH_, 20 + f);
  }
  // The same call that makes the team lost also takes it off the list; the test's own reference
  // keeps it alive for the checks after that.
  form_->UpdateOtherTeams();
  EXPECT_EQ(team->unitH_, 30);
  EXPECT_EQ(team->state_, OtherTeam::STATE_LOST);
  ASSERT_EQ(form_->otherTeams_.size(), 1u) << "a lost team leaves the list";
  EXPECT_EQ(form_->otherTeams_[0], other);
  // A lost team stands still and draws nothing.
  team->Update();
  EXPECT_EQ(team->unitH_, 30);
  App().ClearZSortObjects();
  // Contact frame 3 would show the mark on a team still on the map, so an empty list shows that
  // the lost state stops the drawing.
  team->contactFrame_ = 3;
  team->Draw(0, 0);
  EXPECT_TRUE(Records().empty());
}

TEST_F(OtherTeams, TheDrawnPlaceMovesAwayFromTheSquadAndTheTeamsBefore) {
  // Distances count rows at half: the squad 0, 25 and 50 off gives a
  // shift of 12, 6 and none, away from where the team was drawn.
  struct Case {
    const char* what;
    // The squad's offset from the team, with y growing downwards: a positive squadDy puts the
    // squad below, and the team is pushed up.
    int32_t squadDx, squadDy;
    // The expected shift fits 12 * (50 - distance) / 50 with the fraction cut off. For the squad
    // 20 below, the distance counts as 10, and 12 * 40 / 50 = 9.6 gives 9.
    int32_t shift;
  } cases[] = {
      {"on the squad", 0, 0, -12},
      {"half way off across", 25, 0, -6},
      {"half way off in depth, below", 0, 50, -6},
      {"out of reach", 50, 0, 0},
      {"just above the squad", 0, 20, -9},
      {"just below the squad", 0, -20, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Map({"oooooo", "oooooo", "oooooo"});
    form_->otherTeams_.clear();
    const auto team = TeamAt({2, 1});
    form_->unitX_ = team->unitX_ + k.squadDx;
    form_->unitPosY_ = team->unitPosY_ + k.squadDy;
    // The first drawing knows no earlier place; the second settles.
    team->UpdateDrawPos();
    // Repeated frames must give the same place; a shift added to the last drawn place each time
    // would drift.
    for (int32_t f = 0; f < 3; ++f) {
      team->UpdateDrawPos();
      EXPECT_EQ(team->GetDrawPos(), (std::array<int32_t, 3>{team->unitX_, team->unitPosY_ + k.shift, 20}))
          << "settled, frame " << f;
    }
  }

  // Two teams on one spot, the squad away: the later one moves off by 12
  // and stays there; the earlier one stays put.
  form_->otherTeams_.clear();
  // Moving x alone is enough, as the squad has no effect from a distance of 50.
  form_->unitX_ = -2000;
  const auto first = TeamAt({2, 1});
  const auto later = TeamAt({2, 1});
  // The earlier team is updated first, so the later one is measured against a place already
  // settled for this frame.
  for (int32_t f = 0; f < 4; ++f) {
    first->UpdateDrawPos();
    later->UpdateDrawPos();
    EXPECT_EQ(first->GetDrawPos()[1], first->unitPosY_);
    EXPECT_EQ(later->GetDrawPos()[1], first->GetDrawPos()[1] - 12) << f;
  }
  // Escaping, the drawn place stays where it was.
  const auto kept = later->GetDrawPos();
  later->ChangeState(OtherTeam::STATE_ESCAPE);
  // The drawn place carries the height as its third value, so the new height of 25 must not show
  // in it either.
  later->unitH_ = 25;
  later->UpdateDrawPos();
  EXPECT_EQ(later->GetDrawPos(), kept);
}

// The drawer borrows the token, so a caller's token must come back with its place, scale, alpha
// and facing untouched. The values set here differ from the ones passed to the drawer, so one that
// is not restored shows up.
TEST_F(OtherTeams, TheTokenDrawerPutsTheTokenBackAsItWas) {
  auto pilot = Pilot(1, "Alpha", 11, 7);
  auto token = std::make_shared<game::Fighter>();
  token->Init(game::Fighter::COORDTYPE_TOKEN, pilot->plane_, 1, pilot, 0, 100, 100, true, game::Fighter::DIR_LEFT);
  token->SetPosition(5, 6, 7);
  token->scale_ = 80;
  token->alpha_ = 99;
  const auto x = token->x_, y = token->y_, h = token->h_;
  const auto rotate = token->rotate_;
  const bool flip = token->flip_;
  // Both facings are tried, so at least one of them differs from the token's own.
  for (const int32_t dir : {0, 1}) {
    FieldForm::RenderUnit(10, 20, *token, 100, 50, 20, dir, 128);
    EXPECT_EQ(token->x_, x);
    EXPECT_EQ(token->y_, y);
    EXPECT_EQ(token->h_, h);
    EXPECT_EQ(token->scale_, 80);
    EXPECT_EQ(token->alpha_, 99);
    EXPECT_EQ(token->dir_, game::Fighter::DIR_LEFT);
    EXPECT_EQ(token->rotate_, rotate);
    EXPECT_EQ(token->flip_, flip);
    EXPECT_EQ(token->shadowAltitude_, 0);
  }
  // A unit without a token draws nothing.
  App().ClearZSortObjects();
  FieldForm::RenderUnit(0, 0, game::FieldUnit(), 1, 2, 3, 0, 255);
  EXPECT_TRUE(Records().empty());
}

TEST_F(OtherTeams, AContactShowsItsMarkOverTheTeamDuringItsFirstNineFrames) {
  Map({"ooo"});
  const auto team = TeamAt({1, 0});
  team->unit_->token_->upDownAngle_ = 10;  // bobbed up by one
  constexpr int32_t kOfsX = 7, kOfsY = 54;
  // The range goes past both ends: frame 0 means no contact, 1 to 9 show the mark, and 10 and 11
  // show none again.
  for (int32_t contact = 0; contact <= 11; ++contact) {
    SCOPED_TRACE(contact);
    App().ClearZSortObjects();
    team->contactFrame_ = contact;
    team->Draw(kOfsX, kOfsY);
    std::vector<Record> marks;
    for (const auto& r : Records()) {
      if (r[AppData::GOBJP_TYPE] == AppData::GOBJTYPE_COM && r[AppData::GOBJP_SEB] == 140) marks.push_back(r);
    }
    if (contact < 1 || contact > 9) {
      EXPECT_TRUE(marks.empty());
      continue;
    }
    ASSERT_EQ(marks.size(), 1u);
    const auto& pos = team->GetDrawPos();
    // The rise is eased from 0 to 10 over five frames.
    const int32_t rise = orvel::Graph::Easing(0, 10, 5, contact, 80);
    // Depth grows by 200 per point of y, so the added 10 puts the mark in front of its own team
    // but behind what stands a point lower.
    EXPECT_EQ(marks[0][AppData::GOBJP_DEPTH], pos[1] * 200 + 10);
    EXPECT_EQ(marks[0][AppData::GOBJP_FRAME], 0);
    EXPECT_EQ(marks[0][AppData::GOBJP_X], kOfsX + pos[0]);
    // The mark sits 20 above the token's height with its bob and the rise added. At frame 5 with a
    // height of 20 that is 54 + y - 21 - 10 - 20, or y + 3.
    EXPECT_EQ(marks[0][AppData::GOBJP_Y], kOfsY + pos[1] - (pos[2] + 1) - rise - 20);
  }
  EXPECT_EQ(orvel::Graph::Easing(0, 10, 5, 5, 80), 10) << "the mark has risen fully by frame 5";
}

// Teams are placed in a challenge area and not in a normal one, so the type is set before a test
// lays its map.
class PlacedTeams : public OtherTeams {
 protected:
  void SetUp() override {
    OtherTeams::SetUp();
    area_->type_ = game::AreaData::TYPE_CHALLENGE;
  }
  // A full set is two joined pairs, T and U; otherwise slots 2 and 3 stay empty. The pilots take
  // up to four ids from first on, so callers keep their numbers at least four apart.
  Pilots Team(int32_t first, bool full) {
    return Pilots{Pilot(first, "T", first, 1), Pilot(first + 1, "T", first, 1), full ? Pilot(first + 2, "U", 99, 1) : nullptr,
                  full ? Pilot(first + 3, "U", 99, 1) : nullptr};
  }
};

TEST_F(PlacedTeams, EachTeamFindsACellAwayFromTheLandmarksAndTheTeamsBefore) {
  // The start and the goal at the ends of a long row with a check point in
  // the middle; colour cells and an enemy among plain ones.
  const std::string row = "SooooooRoooYooooUooooEoooo0ooooooooooooG";
  auto checkpoint = std::make_shared<game::MapEventData>();
  checkpoint->type_ = game::MapEventData::TYPE_CHECKPOINT;
  checkpoint->state_ = game::MapEventData::STATE_FINDED;
  // The letter 0 in the row stands for entry 0 of this list, which makes column 26 the check
  // point.
  Put(App().mapEventData_, 0, checkpoint);
  Map({row, row, row});
  // The row is laid three times, so S and G occur three times each, and the last one read, on row
  // 2, becomes the point.
  ASSERT_EQ(field_->startPoint_, (Cell{0, 2}));
  ASSERT_EQ(field_->goalPoint_, (Cell{39, 2}));
  // The start and the goal count once, on row 2, but the check point's cell counts on each of the
  // three rows.
  const std::vector<Cell> landmarks = {{0, 2}, {39, 2}, {26, 0}, {26, 1}, {26, 2}};
  App().challengeOtherTeams_ = sys::Array<Pilots>{Team(10, true), Team(20, false), Team(30, true)};
  form_->PlaceOtherTeams();
  ASSERT_EQ(form_->otherTeams_.size(), 3u);
  std::vector<Cell> cells;
  for (const auto& team : form_->otherTeams_) {
    const Cell at = CellOf(*team);
    const auto chip = field_->GetMapChip(at[0], at[1]);
    ASSERT_NE(chip, nullptr);
    // CellOf accepts any point of a cell, so this is the check that the team stands exactly on the
    // centre.
    EXPECT_EQ(Field::GetCellCenter(at[0], at[1]), (std::array<int32_t, 2>{team->unitX_, team->unitPosY_}));
    EXPECT_TRUE(chip->eventId_ == -1 || (chip->eventId_ >= 4 && chip->eventId_ <= 6)) << chip->eventId_;
    for (const Cell mark : landmarks) {
      // Distances are straight lines measured in cells: at least 4 from a landmark and at least 5
      // from a team placed before.
      EXPECT_GE(std::hypot(at[0] - mark[0], at[1] - mark[1]), 4.0) << "far from a landmark";
    }
    for (const Cell& before : cells) EXPECT_GE(std::hypot(at[0] - before[0], at[1] - before[1]), 5.0);
    cells.push_back(at);
    EXPECT_EQ(team->unitH_, 20);
    EXPECT_EQ(team->unitDir_, 0);
    EXPECT_EQ(team->state_, OtherTeam::STATE_IDLE);
    ASSERT_NE(team->group_, nullptr);
    EXPECT_EQ(team->group_->type_, game::FieldGroup::TYPE_OTHER);
    EXPECT_EQ(team->unit_, team->group_->GetMainUnit());
    ASSERT_NE(team->unit_, nullptr);
    EXPECT_NE(team->unit_->token_, nullptr);
  }
  // Every pilot with an aircraft has its unit in its own front slot.
  const auto& full = *form_->otherTeams_[0];
  for (int32_t i = 0; i < 4; ++i) {
    const auto& unit = full.group_->units_[static_cast<size_t>(i)];
    ASSERT_NE(unit, nullptr) << i;
    EXPECT_EQ(unit->fighter_->pilot_, full.members_[i]);
    // Slots 0 and 1 are members and slots 2 and 3, the joined second pair, are consorts.
    EXPECT_EQ(unit->type_, i > 1 ? game::FieldUnit::TYPE_CONSORT : game::FieldUnit::TYPE_MEMBER) << i;
    EXPECT_EQ(unit->index_, i);
  }
  const auto& half = *form_->otherTeams_[1];
  EXPECT_EQ(half.group_->units_[2], nullptr);
  EXPECT_EQ(half.teamName_.Length(), 1);
}

// A pilot keeps the slot of its own index. Slot 1 stays empty for the pilot without an aircraft,
// and pilots 4 and 5 are not moved into it, so three units remain.
TEST_F(PlacedTeams, PilotsPastTheFourFrontSlotsAndPilotsWithoutAircraftGetNoUnit) {
  Map({"Soooooooooooo"});
  auto members = Pilots(6);
  for (int32_t i = 0; i < members.Length(); ++i) members[i] = Pilot(40 + i, "Many", 5, 1);
  members[1]->plane_.reset();
  App().challengeOtherTeams_ = sys::Array<Pilots>{members};
  form_->PlaceOtherTeams();
  ASSERT_EQ(form_->otherTeams_.size(), 1u);
  const auto& group = *form_->otherTeams_[0]->group_;
  ASSERT_EQ(group.units_.size(), 4u);
  EXPECT_EQ(group.units_[1], nullptr) << "no aircraft, no unit";
  for (const int32_t i : {0, 2, 3}) {
    ASSERT_NE(group.units_[static_cast<size_t>(i)], nullptr) << i;
    EXPECT_EQ(group.units_[static_cast<size_t>(i)]->fighter_->pilot_, members[i]);
  }
  EXPECT_EQ(group.unitList_.size(), 3u) << "pilots 4 and 5 have no slot";
}

// The rows follow from the distances. In "Sooooo" columns 4 and 5 are far enough from the start,
// but once one is taken the other is a single cell away, so one team is placed. In "Sooo" the
// farthest cell is 3 away, and in the last row the cells from 4 on hold events.
TEST_F(PlacedTeams, TeamsThatFindNoRoomAndOrdinaryStagesPlaceNone) {
  struct Case {
    const char* what;
    int32_t areaType;
    std::vector<std::string> rows;
    size_t placed;
  } cases[] = {
      {"an ordinary stage", game::AreaData::TYPE_NORMAL, {"Soooooooooooooo"}, 0},
      {"room for one: the first team only", game::AreaData::TYPE_CHALLENGE, {"Sooooo"}, 1},
      {"all near the start", game::AreaData::TYPE_CHALLENGE, {"Sooo"}, 0},
      {"only event cells", game::AreaData::TYPE_CHALLENGE, {"SoooEEEEEE"}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    area_->type_ = k.areaType;
    Map(k.rows);
    // A team is left in the list beforehand, so a result of 0 also shows that the placing empties
    // the list, on an ordinary stage too.
    form_->otherTeams_ = {TeamAt({0, 0})};
    App().challengeOtherTeams_ = sys::Array<Pilots>{Team(10, false), Team(20, false)};
    form_->PlaceOtherTeams();
    EXPECT_EQ(form_->otherTeams_.size(), k.placed);
  }
}

TEST_F(PlacedTeams, ANewSortiePlacesTeamsAndAReturnFromBattleKeepsThem) {
  Map({"Soooooooooooo"});
  App().challengeOtherTeams_ = sys::Array<Pilots>{Team(10, false)};
  form_->Init();
  ASSERT_EQ(form_->otherTeams_.size(), 1u);
  const auto placed = form_->otherTeams_[0];
  // The pilots are still set in App, so the second Init could place teams anew; the flag is what
  // keeps it from doing so.
  form_->returnFromBattle_ = true;
  form_->Init();
  ASSERT_EQ(form_->otherTeams_.size(), 1u);
  // The same object has to be there, not an equal one, so its walk and position last through the
  // battle.
  EXPECT_EQ(form_->otherTeams_[0], placed);
}

}  // namespace
}  // namespace gametest

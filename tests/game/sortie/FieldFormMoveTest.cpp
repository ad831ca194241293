// The field map's moves: the move choice a card starts, the route stepped
// out with the direction keys and back, the decide key that needs the full
// distance (or a stop cell, or the free-stop card skill) and the walk it
// queues, the way back with "戻る"; the routes a card allows from the
// marker's cell (cells cost a step, ways none, stop cells end a route, ways
// in a loop among themselves), the command box's card cursor showing them,
// and the camera that follows the marker, stays on the map and drifts after
// a drag.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/LetterMap.h"

namespace gametest {
namespace {

using game::AppData;
using game::CommandBox;
using game::Field;
using game::FieldChip;
using game::FieldForm;
using game::SkillData;
using orvel::Canvas;
using Cell = std::array<int32_t, 2>;
using Ops = std::vector<int32_t>;

// Drives the move choice as a player would, without running whole frames. Choose builds a map and
// hands the form a card, Step feeds held keys through the Canvas into UpdateMoveSelect, and Land
// plays the part of the queue by putting the marker on the queued target and emptying the script.
// Walk repeats the two, and Queue and Queued read what a decided move has queued. The command box
// is the real singleton, reset around each test.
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
    // Init is not run in these tests, so the form gets its command box by hand.
    map_->cmdBox_ = &CommandBox::GetInstance();
    App().frmField_ = map_;
    // On the stack its soft labels show.
    forms_.Push(map_);
  }
  void TearDown() override {
    // The Canvas is shared by all tests, so every direction is released and the key state decided
    // once more; a key left held would act in the next test.
    for (const int32_t key : {Canvas::KEY_UP, Canvas::KEY_RIGHT, Canvas::KEY_DOWN, Canvas::KEY_LEFT}) {
      Canvas::GetInstance().KeyUp(key);
    }
    Canvas::GetInstance().DecideKeyState();
    // The view's size is static and some camera tests change it. 240 by 126 are the numbers the
    // expected corners are worked out from.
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
    // The marker's position is in map pixels, not in cells, so it is put on the cell's centre,
    // which MarkerCell turns back into the same cell.
    const auto centre = Field::GetCellCenter(at[0], at[1]);
    map_->unitX_ = centre[0];
    map_->unitPosY_ = centre[1];
  }

  // The routes that end on the cell, each as "x,y>x,y>...".
  std::vector<std::string> RoutesTo(Cell at) const {
    std::vector<std::string> out;
    // routeMap_ is indexed by row and then column, and each entry lists the routes ending on that
    // chip in the order they were found. The checked access throws for a cell outside the lists.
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
    // Rows are walked before columns, so expected lists have to name (1, 0) before (0, 1).
    for (size_t yi = 0; yi < map_->routeMap_.size(); ++yi) {
      for (size_t xi = 0; xi < map_->routeMap_[yi].size(); ++xi) {
        if (!map_->routeMap_[yi][xi].empty()) out.push_back({static_cast<int32_t>(xi), static_cast<int32_t>(yi)});
      }
    }
    return out;
  }

  // The move choice of a card of value from the cell, the box in its card
  // mode, every chip of the map open.
  void Choose(const std::vector<std::string>& rows, Cell at, int32_t value) {
    Map(rows, at);
    // Steps left over from an earlier case would run before any key is read.
    map_->script_.clear();
    // With every chip open, a decided walk reveals nothing unless the test closes cells after this
    // call.
    for (const auto& row : field_->mapchips_) {
      for (const auto& chip : row) chip->blind_ = 0;
    }
    // The mode is set before the form is asked, because the route search reads it: in the
    // card-skill mode the free stop changes which routes are kept.
    box().mode_ = CommandBox::MODE_CARD;
    card_ = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, value);
    map_->MoveSelectMode(card_, nullptr);
  }
  // One step of the move choice with the keys held and select pressed.
  void Step(std::vector<int32_t> held, bool select = false) {
    Canvas& canvas = Canvas::GetInstance();
    // All four keys are released first, so exactly the keys in held are down, whatever the step
    // before pressed.
    for (const int32_t key : {Canvas::KEY_UP, Canvas::KEY_RIGHT, Canvas::KEY_DOWN, Canvas::KEY_LEFT}) {
      canvas.KeyUp(key);
    }
    for (const int32_t key : held) canvas.KeyDown(key, false);
    if (select) canvas.KeyClick(Canvas::KEY_SELECT);
    // Key events become the state that the update reads only through this call, so it has to come
    // after the presses and before UpdateMoveSelect.
    canvas.DecideKeyState();
    map_->UpdateMoveSelect();
  }
  // The queued preview move lands: the marker on its target, the queue
  // empty. False when no move was queued.
  bool Land() {
    // Anything but a single queued move counts as no step. Walk uses this to fail where a key
    // should have moved the marker and did not.
    if (map_->script_.size() != 1 || map_->script_[0]->script[0] != FieldForm::SCR_MOVE) return false;
    const auto& move = map_->script_[0]->script;
    // Entries 2 and 3 of a move step are its target in pixels.
    map_->unitX_ = move[2];
    map_->unitPosY_ = move[3];
    // The queue runs before the keys are read, so it must be empty for the next Step to take
    // effect.
    map_->script_.clear();
    return true;
  }
  // Steps with each key held in turn, landing after each.
  void Walk(std::vector<int32_t> keys) {
    for (const int32_t key : keys) {
      Step({key});
      EXPECT_TRUE(Land()) << "a step with key " << key;
    }
  }
  Cell MarkerCell() const {
    const auto at = Field::GetCellLocation(map_->unitX_, map_->unitPosY_);
    return {at[0], at[1]};
  }
  Ops Queue() const {
    Ops out;
    for (const auto& entry : map_->script_) out.push_back(entry->script[0]);
    return out;
  }
  // The queued steps of an operation, in order.
  std::vector<std::shared_ptr<FieldForm::ScriptEntry>> Queued(int32_t op) const {
    std::vector<std::shared_ptr<FieldForm::ScriptEntry>> out;
    for (const auto& entry : map_->script_) {
      if (entry->script[0] == op) out.push_back(entry);
    }
    return out;
  }
  // A squad unit whose fighter has the potence numbers {id, value}.
  void AddUnit(std::vector<std::array<int32_t, 2>> potences) {
    auto fighter = std::make_shared<game::Fighter>();
    fighter->enchantPotence_ = SkillData::CreatePotentValues();
    // Potences are looked up by command id, and the ones not listed keep what CreatePotentValues
    // gave them.
    for (const auto& [id, value] : potences) fighter->enchantPotence_[id]->SetNumber(value);
    auto unit = std::make_shared<game::FieldUnit>();
    unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
    // Units take the places from the front on. A test that swaps in a new group must set units_
    // back to 0, or the new group's first unit would not stand in place 0.
    map_->myGroup_->SetFrontUnit(unit, units_++);
  }
  static CommandBox& box() { return CommandBox::GetInstance(); }

  // movementPer is a percentage of the card's value, and -1 marks a skill that does not move,
  // which leaves the value as it is.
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
  std::shared_ptr<game::Card> card_;
  int32_t units_ = 0;
};

// These are key codes. The numbers in moveRoute_ are directions instead: 0 is up, 1 right and 2
// down.
constexpr int32_t U = Canvas::KEY_UP;
constexpr int32_t R = Canvas::KEY_RIGHT;
constexpr int32_t D = Canvas::KEY_DOWN;
constexpr int32_t L = Canvas::KEY_LEFT;

// --- the move choice ---

TEST_F(FieldFormMove, ACardStartsTheMoveChoiceFromTheMarkersPlace) {
  // The distance is value times percentage over 100 in whole numbers, but at least 1. So 4 at 50 %
  // gives 2, 2 at 250 % gives 5, and 1 at 50 % gives 0, which is raised to 1.
  const struct {
    const char* what;
    int32_t value;
    int32_t movementPer;  // -2: no skill
    int32_t dist;
  } cases[] = {
      {"a plain card", 3, -2, 3},
      {"a skill that does not move", 3, -1, 3},
      {"half of 4", 4, 50, 2},
      {"half of 1 still moves one cell", 1, 50, 1},
      {"a skill of no movement at all still moves one cell", 5, 0, 1},
      {"two and a half times 2", 2, 250, 5},
  };
  // Eleven cells with ways between them, long enough for the farthest move of five cells, which
  // ends on column 10.
  Map({"o-o-o-o-o-o-o-o-o-o-o"}, {0, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutMarker({0, 0});
    // The direction, state, route and box are given old values first, so the checks below show
    // that starting the choice replaces them.
    map_->unitDir_ = 1;
    map_->state_ = FieldForm::STATE_COMMAND;
    map_->moveRoute_ = {1, 1};
    box().visible_ = true;
    box().mode_ = CommandBox::MODE_CARD;
    const auto card = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, c.value);
    map_->MoveSelectMode(card, c.movementPer == -2 ? nullptr : Skill(9, c.movementPer));
    EXPECT_EQ(map_->moveDist_, c.dist);
    EXPECT_EQ(map_->card_, card);
    EXPECT_EQ(map_->state_, FieldForm::STATE_MOVE_SELECT);
    EXPECT_EQ(map_->frame_, 0);
    EXPECT_TRUE(map_->moveRoute_.empty());
    EXPECT_FALSE(box().visible_) << "the box is hidden";
    const auto centre = Field::GetCellCenter(0, 0);
    // The place to return to is kept as pixel x and y, column, row and direction; the last 1 is
    // the direction set above.
    EXPECT_EQ(map_->moveBeginPosition_, (std::array<int32_t, 5>{centre[0], centre[1], 0, 0, 1}));
    // Cells lie on the even columns, so a distance of 3 ends on column 6.
    EXPECT_EQ(Ends(), (std::vector<Cell>{{2 * c.dist, 0}})) << "the routes of the move";
  }
  Canvas::GetInstance().UpdateSoftLabel();
  EXPECT_EQ(Canvas::GetInstance().GetSoftLabelR(), AppData::softLabels_[AppData::SOFT_MODORU]);
}

TEST_F(FieldFormMove, DirectionKeysStepTheRouteOutAndBackWithinTheCard) {
  // Three cells lie ahead but the card is worth 2, so the card's limit is met before the map's
  // end.
  Choose({"o-o-o-o"}, {0, 0}, 2);
  Step({R});
  EXPECT_EQ(map_->moveRoute_, Ops{1});
  ASSERT_EQ(Queue(), Ops{FieldForm::SCR_MOVE});
  const auto& move = map_->script_[0]->script;
  const auto over = Field::GetCellCenter(2, 0);
  EXPECT_EQ((Cell{move[2], move[3]}), (Cell{over[0], over[1]})) << "over the way to the next cell";
  EXPECT_EQ(move[6], 3) << "a preview of three frames";
  EXPECT_EQ(move[7], 0) << "without the camera";

  ASSERT_TRUE(Land());
  Walk({R});
  EXPECT_EQ(map_->moveRoute_, (Ops{1, 1}));
  EXPECT_EQ(MarkerCell(), (Cell{4, 0}));
  // The route already holds two steps, so a third is refused although the map goes on to column 6.
  Step({R});
  EXPECT_TRUE(map_->script_.empty()) << "a step past the card moves nothing";
  EXPECT_EQ(map_->moveRoute_, (Ops{1, 1}));
  // A key against the route's last direction removes that entry instead of adding a new one. This
  // also makes a way back possible at the full distance.
  Walk({L});
  EXPECT_EQ(map_->moveRoute_, Ops{1}) << "a step back shortens the route";
  EXPECT_EQ(MarkerCell(), (Cell{2, 0}));
  Walk({L});
  EXPECT_TRUE(map_->moveRoute_.empty());
  Step({L});
  EXPECT_TRUE(map_->script_.empty()) << "no link to the left of the first cell";
  Step({U});
  Step({D});
  EXPECT_TRUE(map_->script_.empty()) << "nor up or down";
}

TEST_F(FieldFormMove, WithoutASideLinkLeftGoesDownAndRightGoesUp) {
  // The rows lean left: the cell below a way lies down-left on the screen.
  const std::vector<std::string> column = {"o", "=", "o", "=", "o"};
  // Starts on the middle cell, which has links up and down but none to the side, so left and right
  // have to be read as down and up.
  Choose(column, {0, 2}, 2);
  Walk({L});
  EXPECT_EQ(map_->moveRoute_, Ops{2});
  EXPECT_EQ(MarkerCell(), (Cell{0, 4}));
  // Right stands for up here, the reverse of the last entry 2, so the route is shortened and not
  // extended by a 0.
  Walk({R});
  EXPECT_TRUE(map_->moveRoute_.empty()) << "right went up, back along the route";
  Walk({R});
  EXPECT_EQ(map_->moveRoute_, Ops{0});
  EXPECT_EQ(MarkerCell(), (Cell{0, 0}));

  // Where the cell links to the side, left and right keep their own way.
  Choose({"o-o", "=..", "o.."}, {0, 0}, 1);
  // The same key that went up in the column goes right here, because a real link to the side comes
  // before the replacement.
  Walk({R});
  EXPECT_EQ(map_->moveRoute_, Ops{1});
  // Left without a link to the left goes down, a link to the right or not.
  Choose({"o-o", "=..", "o.."}, {0, 0}, 1);
  Walk({L});
  EXPECT_EQ(map_->moveRoute_, Ops{2});
  // And right without a link to the right goes up, here back.
  Walk({R});
  EXPECT_TRUE(map_->moveRoute_.empty());
  EXPECT_EQ(MarkerCell(), (Cell{0, 0}));

  // Two linked keys at once: the later link in the list wins.
  Choose({"o-o", "=..", "o.."}, {0, 0}, 1);
  Step({R, D});
  EXPECT_EQ(map_->moveRoute_, Ops{2}) << "down comes after right";
}

TEST_F(FieldFormMove, TheDecideKeyEndsAMoveOnlyWhereItMay) {
  // A move may end when the route is as long as the card's distance, when the marker is on a stop
  // cell such as 'G', or when the free-stop skill is used in the card-skill mode.
  const struct {
    const char* what;
    std::vector<std::string> rows;
    int32_t value;
    std::vector<int32_t> walk;
    int32_t boxMode;
    int32_t skill;
    bool ends;
  } cases[] = {
      {"the full distance", {"o-o-o"}, 2, {R, R}, CommandBox::MODE_CARD, 0, true},
      {"short of it", {"o-o-o"}, 2, {R}, CommandBox::MODE_CARD, 0, false},
      {"not a step taken", {"o-o-o"}, 2, {}, CommandBox::MODE_CARD, 0, false},
      {"short of it on a stop cell", {"o-G-o"}, 2, {R}, CommandBox::MODE_CARD, 0, true},
      {"the free-stop card skill short of it", {"o-o-o"}, 2, {R}, CommandBox::MODE_CARD_SKILL,
       SkillData::ID_FREE_STOP, true},
      {"another card skill short of it", {"o-o-o"}, 2, {R}, CommandBox::MODE_CARD_SKILL, 5, false},
      {"another card skill at the full distance", {"o-o-o"}, 2, {R, R}, CommandBox::MODE_CARD_SKILL, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Choose(c.rows, {0, 0}, c.value);
    Walk(c.walk);
    // Set after Choose, which puts the box into its card mode. The decide key therefore has to
    // look at the mode and skill of this moment, not at those from the start of the choice.
    box().mode_ = c.boxMode;
    box().skill_ = Skill(c.skill, 100);
    // Cleared for each case because an ended move sets it, and the flag would carry over to the
    // next one.
    map_->passageTurn_ = false;
    Step({}, true);
    EXPECT_EQ(map_->state_, c.ends ? FieldForm::STATE_MOVE_EXEC : FieldForm::STATE_MOVE_SELECT);
    EXPECT_EQ(map_->script_.empty(), !c.ends);
    EXPECT_EQ(map_->passageTurn_, c.ends);
  }

  // A step that moves the marker takes the decide key's pulse with it.
  Choose({"o-o-o"}, {0, 0}, 2);
  Walk({R});
  Step({R}, true);
  EXPECT_EQ(map_->state_, FieldForm::STATE_MOVE_SELECT);
  // The queue holds the preview alone. Had the decide key been taken as well, the walk's camera
  // and fuel steps would be here.
  EXPECT_EQ(Queue(), Ops{FieldForm::SCR_MOVE});
}

TEST_F(FieldFormMove, ADecidedRouteIsWalkedFromItsBeginCellAsQueuedSteps) {
  Choose({"o-o-o-E"}, {0, 0}, 3);
  Walk({R, R, R});
  // Differs from the direction recorded when the choice began, so the return to the begin position
  // can be seen.
  map_->unitDir_ = 1;
  // Closed after Choose, which opens everything, so the walk has a hidden last cell to reveal.
  field_->GetMapChip(6, 0)->blind_ = FieldChip::BLIND_CLOSED;
  Step({}, true);
  const auto begin = Field::GetCellCenter(0, 0);
  EXPECT_EQ((Cell{map_->unitX_, map_->unitPosY_}), (Cell{begin[0], begin[1]})) << "the marker goes back to the start";
  EXPECT_EQ(map_->unitDir_, 0) << "and to its direction there";
  using F = FieldForm;
  const Ops walk = {F::SCR_CONSUME_FUEL_MOVE, F::SCR_ADD_AURAGAUGE, F::SCR_MOVE};
  Ops want = {F::SCR_CAMERA, F::SCR_WAIT};
  // Each cell of the route costs fuel, adds aura and moves, in that order. Three cells give nine
  // steps, with the two before them and eight after them making 19.
  for (int32_t i = 0; i < 3; ++i) want.insert(want.end(), walk.begin(), walk.end());
  want.insert(want.end(), {F::SCR_CONTACT, F::SCR_OPEN_MAPCHIP, F::SCR_WAIT, F::SCR_EVENTSURPRISE, F::SCR_EVENT,
                           F::SCR_WAIT, F::SCR_ENCOUNT_GAUGE_UP, F::SCR_LANDING});
  EXPECT_EQ(Queue(), want);

  const auto& camera = map_->script_[0]->script;
  // The camera goes to the begin cell first, because the previews have moved the marker three
  // cells ahead of it.
  EXPECT_EQ((Ops{camera[2], camera[3], camera[7]}), (Ops{begin[0], begin[1], 100}));
  EXPECT_EQ(map_->script_[1]->script[2], 5);
  const auto moves = Queued(F::SCR_MOVE);
  ASSERT_EQ(moves.size(), 3U);
  for (size_t i = 0; i < moves.size(); ++i) {
    const auto centre = Field::GetCellCenter(2 * static_cast<int32_t>(i + 1), 0);
    const auto& move = moves[i]->script;
    // The real moves differ from the previews in the last two numbers: -1 frames in place of 3,
    // and 1 in place of 0, so the camera goes along.
    EXPECT_EQ((Ops{move[2], move[3], move[6], move[7]}), (Ops{centre[0], centre[1], -1, 1})) << "cell " << i;
  }
  const auto open = Queued(F::SCR_OPEN_MAPCHIP);
  ASSERT_EQ(open.size(), 1U);
  EXPECT_EQ(open[0]->script[2], 1) << "it waits for the fog";
  // The hidden cell is handed over as a chip reference, and only the one that was closed is in the
  // list.
  EXPECT_EQ(open[0]->refs.chips, std::vector<std::shared_ptr<FieldChip>>{field_->GetMapChip(6, 0)});
  EXPECT_EQ(Queued(F::SCR_ENCOUNT_GAUGE_UP)[0]->script[2], 100) << "the squad's gauge rise";
  const auto last = Field::GetCellCenter(6, 0);
  EXPECT_EQ(map_->moveTargetPosition_, (std::array<int32_t, 5>{last[0], last[1], 6, 0, 0}))
      << "the cell the walk goes to";
  EXPECT_TRUE(map_->passageTurn_);
}

TEST_F(FieldFormMove, AWalkStopsForTheEventsOfForcedStopsAndRevealsOnlyHiddenCells) {
  using F = FieldForm;
  // hidden lists the cells closed before the decide key. tail holds the steps that depend on the
  // last cell, without the closing wait, gauge and landing that all cases share.
  const struct {
    const char* what;
    std::vector<std::string> rows;
    std::vector<Cell> hidden;
    Ops tail;  // after the second cell's walk
  } cases[] = {
      {"an open last cell", {"o-o-o"}, {}, {F::SCR_CONTACT, F::SCR_EVENT}},
      {"a hidden last cell", {"o-o-o"}, {{4, 0}}, {F::SCR_CONTACT, F::SCR_OPEN_MAPCHIP, F::SCR_WAIT, F::SCR_EVENT}},
      {"a hidden cell passed over", {"o-o-o"}, {{2, 0}}, {F::SCR_CONTACT, F::SCR_EVENT}},
      {"the goal passed over", {"o-G-o"}, {{2, 0}}, {F::SCR_CONTACT, F::SCR_EVENT}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Choose(c.rows, {0, 0}, 2);
    Walk({R, R});
    // The preview needs no open cells afterwards, so the fog is put back just before the decision,
    // when the steps are chosen.
    for (const Cell& at : c.hidden) field_->GetMapChip(at[0], at[1])->blind_ = FieldChip::BLIND_CLOSED;
    Step({}, true);
    const Ops queue = Queue();
    // camera, wait, the first cell's three steps, then what the goal
    // adds, the second cell's three steps and the tail.
    Ops want = {F::SCR_CAMERA, F::SCR_WAIT, F::SCR_CONSUME_FUEL_MOVE, F::SCR_ADD_AURAGAUGE, F::SCR_MOVE};
    // The goal is handled even when the walk goes on past it: its fog opens and its event runs
    // between the two moves. A plain hidden cell passed over gets no such steps and stays hidden.
    if (c.rows[0][2] == 'G') want.insert(want.end(), {F::SCR_OPEN_MAPCHIP, F::SCR_WAIT, F::SCR_EVENT});
    want.insert(want.end(), {F::SCR_CONSUME_FUEL_MOVE, F::SCR_ADD_AURAGAUGE, F::SCR_MOVE});
    want.insert(want.end(), c.tail.begin(), c.tail.end());
    want.insert(want.end(), {F::SCR_WAIT, F::SCR_ENCOUNT_GAUGE_UP, F::SCR_LANDING});
    EXPECT_EQ(queue, want);
  }
}

TEST_F(FieldFormMove, TheSquadsAuraSpeedAndTalismanSetTheWalksGains) {
  // The aura gain is 2 x (100 + speed) / 100 cut to a whole number and then recorded times 100, so
  // 49 still gives 200 and 50 gives 300. The talisman is taken off a gauge rise of 100, which
  // stops at 0 for a talisman of 150.
  const struct {
    int32_t auraSpeed;
    int32_t talisman;
    int32_t aura;  // the aura step's record, a hundredth of the gain
    int32_t gauge;
  } cases[] = {
      {0, 0, 200, 100},
      {49, 30, 200, 70},   // 2 x 149 / 100 in whole numbers
      {50, 100, 300, 0},
      {-100, 150, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.auraSpeed);
    // A new group for each case, since the units of the earlier cases would add their potences to
    // the sum.
    map_->myGroup_ = std::make_shared<game::FieldGroup>();
    units_ = 0;
    AddUnit({{SkillData::CMDID_AURA_SPEED, c.auraSpeed}, {SkillData::CMDID_TALISMAN, c.talisman}});
    Choose({"o-o"}, {0, 0}, 1);
    Walk({R});
    Step({}, true);
    EXPECT_EQ(Queued(FieldForm::SCR_ADD_AURAGAUGE).at(0)->script[2], c.aura);
    EXPECT_EQ(Queued(FieldForm::SCR_ENCOUNT_GAUGE_UP).at(0)->script[2], c.gauge);
  }
}

TEST_F(FieldFormMove, ScoutingRevealsHiddenCellsBesideTheLastOneAtFallingChances) {
  // The last cell (2, 2) links up over a way, right and left; down there is
  // no way.
  const std::vector<std::string> rows = {"..o..", "..=..", "o-o-o", ".....", "..o.."};
  // Also closes the cell the walk starts from, which makes it one of the hidden cells beside the
  // last one.
  const auto hideAll = [this] {
    for (const auto& row : field_->mapchips_) {
      for (const auto& chip : row) chip->blind_ = FieldChip::BLIND_CLOSED;
    }
  };
  const auto opened = [this] {
    std::vector<Cell> out;
    for (const auto& entry : Queued(FieldForm::SCR_OPEN_MAPCHIP)) {
      for (const auto& chip : entry->refs.chips) out.push_back({chip->xi_, chip->yi_});
    }
    // Cells sort by column and then by row, so the expected lists have (0, 2) before (2, 0).
    std::sort(out.begin(), out.end());
    return out;
  };

  Choose(rows, {0, 2}, 1);
  Walk({R});
  // The fog is closed after the steps and before the decision, which looks at what is hidden at
  // that time.
  hideAll();
  Step({}, true);
  EXPECT_EQ(opened(), (std::vector<Cell>{Cell{2, 2}})) << "no scouting: the cell alone";

  // Scouting far above 100 takes every hidden cell beside, however the
  // halving goes; an open one stays out.
  AddUnit({{SkillData::CMDID_SCOUTING, 1000}});
  Choose(rows, {0, 2}, 1);
  Walk({R});
  hideAll();
  // This neighbour is linked but already open, so even certain scouting must not put it in the
  // list. The cell at (2, 4) has no way to the last one and is missing for that reason.
  field_->GetMapChip(4, 2)->blind_ = 0;
  Step({}, true);
  EXPECT_EQ(opened(), (std::vector<Cell>{{0, 2}, {2, 0}, {2, 2}}));

  // At a chance of 100 the first cell beside is always taken, the second at
  // 50: over many walks both counts show.
  map_->myGroup_ = std::make_shared<game::FieldGroup>();
  units_ = 0;
  AddUnit({{SkillData::CMDID_SCOUTING, 100}});
  // A fixed seed makes the counts below the same on every run.
  game::Util::Randomize(7);
  int32_t two = 0, three = 0, four = 0;
  // Each round gives the last cell and one to three beside it. All three need the 50 and then the
  // 25 to succeed, one walk in eight or about 7 of 60, so the limit of 20 leaves ample room.
  for (int32_t i = 0; i < 60; ++i) {
    Choose(rows, {0, 2}, 1);
    Walk({R});
    hideAll();
    Step({}, true);
    const size_t n = opened().size();
    two += n == 2;
    three += n == 3;
    four += n == 4;
  }
  // A count of 1 would fall into none of the three groups, so a sum of 60 shows that the first
  // neighbour was taken every time.
  EXPECT_EQ(two + three + four, 60) << "the cell and at least one beside";
  EXPECT_GT(two, 10);
  EXPECT_GT(three, 5);
  EXPECT_LT(four, 20) << "the third beside comes at a quarter";
}

TEST_F(FieldFormMove, BackReturnsToTheCardChoiceWithTheMarkerAtItsStart) {
  const struct {
    const char* what;
    int32_t mode;
  } cases[] = {
      {"a card of the hand", CommandBox::MODE_CARD},
      {"a card for a skill", CommandBox::MODE_CARD_SKILL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before Choose, which records the direction to return to; the 1 set after the step must
    // be undone by going back.
    map_->unitDir_ = 0;
    Choose({"o-o-o"}, {0, 0}, 2);
    box().mode_ = c.mode;
    Walk({R});
    map_->unitDir_ = 1;
    map_->touchCameraSpeed_.Set(3, 0, 3);
    // Empties the box's own queue, so the two entries checked below can only come from the back
    // key.
    box().ClearScript();
    Canvas::GetInstance().UpdateSoftLabel();
    // The click is raised before Step, which decides the key state and so delivers it to the
    // update.
    Canvas::GetInstance().KeyClick(Canvas::KEY_SOFT2);
    Step({});
    EXPECT_EQ(map_->state_, FieldForm::STATE_COMMAND);
    EXPECT_EQ(MarkerCell(), (Cell{0, 0}));
    EXPECT_EQ(map_->unitDir_, 0);
    EXPECT_EQ(map_->touchCameraSpeed_.GetX(), 0.0F);
    ASSERT_EQ(box().scripts_.size(), 2U);
    // The box goes back to the mode it was in, card or card skill, and is then shown again, since
    // the move choice had hidden it.
    EXPECT_EQ(box().scripts_[0].script, (std::vector<int32_t>{CommandBox::SCR_MODE, 0, c.mode, 0}));
    EXPECT_EQ(box().scripts_[1].script, (std::vector<int32_t>{CommandBox::SCR_VISIBLE, 0, 1}));
  }
}

TEST_F(FieldFormMove, TheCardSkillsMoveUsesTheSkillAndClosesTheScreensOverTheMap) {
  // A form that does nothing and stands for any screen opened above the map, such as one a skill
  // is chosen on.
  class Over : public orvel::FormBase {
   public:
    Over() : orvel::FormBase(99) {}
    bool Init() override { return true; }
    bool Update() override { return true; }
    bool Finish() override { return true; }
  };
  Choose({"o-o-o"}, {0, 0}, 2);
  // Set after Choose, because that call switches the box to the plain card mode.
  box().mode_ = CommandBox::MODE_CARD_SKILL;
  box().skill_ = Skill(SkillData::ID_FREE_STOP, 100);
  AddUnit({});
  const auto user = map_->myGroup_->units_[0];
  // The use counts are indexed by skill id, so the array needs one entry more than the id itself.
  user->skillUseNum_ = sys::Array<int32_t>(SkillData::ID_FREE_STOP + 1);
  user->skillUseNum_[SkillData::ID_FREE_STOP] = 2;
  box().skillUnit_ = user;
  auto lower = std::make_shared<Over>(), upper = std::make_shared<Over>();
  forms_.Push(lower);
  forms_.Push(upper);
  // One step of a card of 2: the free stop lets the move end here, and its use is counted down
  // when it does.
  Walk({R});
  Step({}, true);
  EXPECT_EQ(map_->state_, FieldForm::STATE_MOVE_EXEC);
  EXPECT_EQ(user->skillUseNum_[SkillData::ID_FREE_STOP], 1) << "the skill is used once";
  // Both forms above the map are closed, not just the top one, while the map and base_ below it
  // stay usable.
  EXPECT_FALSE(orvel::FormManagerBase::CheckUsable(upper));
  EXPECT_FALSE(orvel::FormManagerBase::CheckUsable(lower));
  EXPECT_TRUE(orvel::FormManagerBase::CheckUsable(map_)) << "the map stays";
  EXPECT_TRUE(orvel::FormManagerBase::CheckUsable(base_)) << "and what is below it";
}

TEST_F(FieldFormMove, QueuedStepsRunBeforeAnyKeyAndStopTheDrift) {
  Choose({"o-o-o"}, {0, 0}, 2);
  map_->AddScriptWait(3);
  map_->touchCameraSpeed_.Set(5, 0, 5);
  // Right and select are both pressed, and neither may act while the queue has a step.
  Step({R}, true);
  EXPECT_EQ(map_->script_.size(), 1U) << "the wait runs";
  // Entry 1 of a step counts its frames, so the wait has run for exactly one of its three.
  EXPECT_EQ(map_->script_[0]->script[1], 1);
  EXPECT_TRUE(map_->moveRoute_.empty()) << "no key acts";
  EXPECT_EQ(map_->touchCameraSpeed_.GetX(), 0.0F);

  // Without a key the camera drifts on.
  map_->script_.clear();
  // A view rectangle much larger than the screen, so the drift is not stopped at the map's edge.
  field_->view_ = {0, 0, 2000, 1000};
  map_->SetCameraPosition(100, 100);
  map_->touchCameraSpeed_.Set(8, 0, 0);
  Step({});
  // The speed of 8 moves the camera by 8 in one update, from 100 to 108.
  EXPECT_EQ(map_->camX_, 108);
  // A held key stops it.
  Step({R});
  EXPECT_EQ(map_->camX_, 108);
  // The speed is cleared and not just paused, so the drift does not go on when the key is
  // released.
  EXPECT_EQ(map_->touchCameraSpeed_.GetX(), 0.0F);
}

// --- the route search ---

TEST_F(FieldFormMove, RoutesListEveryWayACardAllowsInTheOrderUpRightDownLeft) {
  const std::vector<std::string> ring = {"ooo", "o.o", "ooo"};
  // Routes are compared as text in the order of the search. Chips of ways are written out too,
  // though they do not count towards dist.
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
    // Called directly with the distance, so no card, skill or key takes part; the search starts
    // from the chip under the marker.
    map_->MakeRoute(c.dist);
    EXPECT_EQ(RoutesTo(c.end), c.routes);
  }
}

TEST_F(FieldFormMove, ARouteEndsWhereItWouldMeetAWayItHasPassed) {
  // A square of four ways between two cells: ways cost nothing, so the
  // search could go round the square for ever.
  Map({"o--o", ".--."}, {0, 0});
  // The straight route and the detour below both reach the far cell at a cost of one. Another turn
  // round the square would meet the way (1, 0) or (2, 0) again and is cut there, which is what
  // ends the search.
  map_->MakeRoute(1);
  EXPECT_EQ(RoutesTo({3, 0}), (std::vector<std::string>{"0,0>1,0>2,0>3,0", "0,0>1,0>1,1>2,1>2,0>3,0"}));
  EXPECT_EQ(Ends(), (std::vector<Cell>{Cell{3, 0}}));

  // Round a ring of cells: a lap comes back to the start, and a route that
  // would cross the lap's first way again stops before it.
  Map({"o-o", "=.=", "o-o"}, {0, 0});
  // Four cells and four ways in a ring: four steps make one full lap in either direction, and no
  // way is used twice.
  map_->MakeRoute(4);
  EXPECT_EQ(RoutesTo({0, 0}), (std::vector<std::string>{"0,0>1,0>2,0>2,1>2,2>1,2>0,2>0,1>0,0",
                                                         "0,0>0,1>0,2>1,2>2,2>2,1>2,0>1,0>0,0"}));
  // A fifth step would have to cross the lap's first way again, so neither direction gives a
  // route.
  map_->MakeRoute(5);
  EXPECT_TRUE(Ends().empty());
  // Over cells without ways between them a lap goes on.
  Map({"oo", "oo"}, {0, 0});
  map_->MakeRoute(5);
  // Cells may be visited twice, unlike ways: the route passes its start after four steps and takes
  // (1, 0) a second time as its fifth.
  EXPECT_EQ(RoutesTo({1, 0}), (std::vector<std::string>{"0,0>1,0>1,1>0,1>0,0>1,0"}));
}

TEST_F(FieldFormMove, TheFreeStopCardSkillRecordsEveryChipItReaches) {
  CommandBox& box = CommandBox::GetInstance();
  // All five chips of the row, so the ways at columns 1 and 3 and the start itself are recorded as
  // ends as well.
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
    // Mode and skill are set before the search, and both have to match for the free stop to count.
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
  // The field stays the same and only the marker moves, so the route to (2, 0) would still be
  // listed if the old lists were kept.
  PutMarker({4, 0});
  map_->MakeRoute(2);
  EXPECT_EQ(Ends(), (std::vector<Cell>{Cell{0, 0}})) << "from the far end, two cells back";

  // A marker off the map finds no chip to start from.
  map_->unitX_ = -500;
  map_->MakeRoute(2);
  EXPECT_TRUE(Ends().empty());
  // Without a starting chip the lists are still made in the field's size, so looking up a cell
  // stays within them.
  ASSERT_EQ(map_->routeMap_.size(), 1U);
  EXPECT_EQ(map_->routeMap_[0].size(), 5U);

  // A higher and narrower map than before, so lists left in the old size of one row by five would
  // show.
  Map({"oo", "oo", "oo"}, {0, 0});
  map_->MakeRoute(1);
  ASSERT_EQ(map_->routeMap_.size(), 3U) << "the lists follow the field's size";
  EXPECT_EQ(map_->routeMap_[2].size(), 2U);
  EXPECT_EQ(Ends(), (std::vector<Cell>{{1, 0}, {0, 1}}));
}

TEST_F(FieldFormMove, TheCardCursorOnTheFieldShowsTheRoutesOfTheCardsReach) {
  CommandBox& box = CommandBox::GetInstance();
  // SetCardSelect refreshes the routes only in the field scene, as the battle case at the end
  // shows.
  box.Init(CommandBox::SCENE_FIELD);
  App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 4),
                  std::make_shared<game::Card>(game::Card::TYPE_SKILL, 1)};
  Map({"o-o-o-o-o"}, {0, 0});
  // ends follows from the card's value and the skill: 4 reaches column 8, half of it column 4.
  // Half of 1 is 0 in whole numbers and is raised to 1, which gives column 2.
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
      {"half of 1 still shows the one cell the move takes", CommandBox::MODE_CARD_SKILL, 50, 1, {{2, 0}}},
      {"a skill that does not move keeps the value", CommandBox::MODE_CARD_SKILL, -1, 1, {{2, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before SetCardSelect, which works out the reach as it moves the cursor.
    box.skill_ = Skill(7, c.movementPer);
    box.mode_ = c.mode;
    box.SetCardSelect(c.card);
    EXPECT_EQ(box.cardSelect_, c.card);
    EXPECT_EQ(Ends(), c.ends);
  }

  // Off the hand, or in battle, the routes stay as they were.
  box.mode_ = CommandBox::MODE_CARD;
  box.SetCardSelect(0);
  // The hand has two cards, so index 5 names none and the routes of card 0 remain.
  box.SetCardSelect(5);
  EXPECT_EQ(Ends(), (std::vector<Cell>{Cell{8, 0}}));
  box.scene_ = CommandBox::SCENE_BATTLE;
  box.SetCardSelect(1);
  EXPECT_EQ(box.cardSelect_, 1);
  // In the field this card of 1 would have given column 2; the cursor moves, but the old routes
  // stay.
  EXPECT_EQ(Ends(), (std::vector<Cell>{Cell{8, 0}}));
}

// --- the camera ---

TEST_F(FieldFormMove, TheCameraShowsAPointFromInsideTheMapsViewRectangle) {
  Map({"o"}, {0, 0});
  // The corner is the point less half the view, (500 - 120, 300 - 63) in the first case, kept
  // within the rectangle. Its largest value there is (1000 - 240, 600 - 126). For the small map
  // that limit is 10 + 100 - 240 = -130, below the left edge, and the left edge wins.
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
    // Replaces the rectangle the letter map produced, so the expected corners do not depend on
    // cell sizes.
    field_->view_ = c.view;
    const auto corner = map_->GetCameraPosition(c.point[0], c.point[1]);
    EXPECT_EQ((Cell{corner[0], corner[1]}), c.corner);
    // SetCursor with a point must put the camera on the same corner that GetCameraPosition
    // returns.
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
  // A corner that neither call would arrive at by itself, so a camera moved in spite of the false
  // below would be noticed.
  map_->camX_ = map_->camY_ = 7;
  map_->SetUnitPosition(400, 300, false);
  EXPECT_EQ((Cell{map_->unitX_, map_->unitPosY_}), (Cell{400, 300}));
  EXPECT_EQ((Cell{map_->camX_, map_->camY_}), (Cell{7, 7})) << "the camera stays";
  map_->SetUnitPosition(400, 300, true);
  // (400 + 240 / 4 - 120, 300 - 20 - 126 / 2)
  EXPECT_EQ((Cell{map_->camX_, map_->camY_}), (Cell{340, 217}));
  FieldForm::VIEW_W = 250;
  // Without arguments the cursor is taken from the marker's present position, here still (400,
  // 300).
  map_->SetCursor();
  // 250 / 4 is cut to 62 and 250 / 2 is 125, so the corner is at 337.
  EXPECT_EQ(map_->camX_, 400 + 62 - 125) << "a quarter of the view, divided in whole pixels";
}

TEST_F(FieldFormMove, SettingTheCameraKeepsTheCornerOnTheMap) {
  Map({"o"}, {0, 0});
  field_->view_ = {-20, 10, 1000, 600};
  // The coordinates given here are the corner itself and not a point to centre, so a value inside
  // the limits comes back unchanged.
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
  // The drift uses x and z, where z moves the camera's height on the map; y is not used.
  map_->touchCameraSpeed_.Set(10, 0, -7);
  // Each frame the speed joins the fraction and loses 1.75 of its size; a
  // part below 0.5 stops.
  const Cell steps[] = {{10, -7}, {5, -4}, {3, -2}, {2, -1}, {1, -1}, {1, 0}, {0, 0}};
  // For x the speed is divided by 1.75 each frame: 10 moves 10, then 5.71 moves 5 and keeps 0.71,
  // then 3.27 + 0.71 moves 3 and keeps 0.98. After the sixth frame the speed is 0.35, below 0.5,
  // and becomes 0.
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
  // The steps above add up to 22 and -15 from (500, 500), so the camera has not moved since. With
  // no speed in x or z the call leaves even a fraction of 3 unused.
  EXPECT_EQ((Cell{map_->camX_, map_->camY_}), (Cell{522, 485}));
  EXPECT_EQ(map_->touchCameraDecimal_.GetX(), 3.0F) << "the fraction waits";

  // A drift into the edge stops the corner there.
  map_->touchCameraSpeed_.Set(-4000, 0, 0);
  map_->touchCameraDecimal_.Set(0, 0, 0);
  // The speed is far larger than the distance to the edge, so the camera must end on the
  // rectangle's left side at 0.
  map_->inertialCameraMove();
  EXPECT_EQ(map_->camX_, 0);
}

}  // namespace
}  // namespace gametest

// The battle's turn order: the gauge advance and numbering, the turn-order
// strip's slots, fill, arrivals, departures and head shift, the turn end,
// the active unit, and the flow script's wait for the strip.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Exception.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::CommandBox;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using UnitPtr = std::shared_ptr<FieldUnit>;
using Pos = std::array<int32_t, 2>;

// Drives a battle's turn order on small hand-made groups and compares gauges, numbers and card
// places with worked tables. UpdateTurnOrder advances the gauges and writes each unit's
// turnOrder_; UpdateTurnObjects then takes one step of the strip, sorting and moving the cards by
// those numbers. Strip tests often write turnOrder_ by hand and skip the first call, so they
// depend on no gauge arithmetic. Time is counted in calls, never in real time. The view measures
// are statics of BattleForm and the command box is a singleton, so the fixture saves or resets
// both around each test.
class TurnOrder : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // Read before ResetViewSize below, which works the view measures out anew; saved any later,
    // TearDown would put back this fixture's values instead of the earlier ones.
    saved_ = {BattleForm::VIEW_W, BattleForm::VIEW_H, BattleForm::BORDERLEFT_WIDTH, BattleForm::BORDERRIGHT_WIDTH,
              BattleForm::FRIENDVIEW_RIGHT};
    // The phone's 240 by 280 game view.
    game::GameView::GetInstance().SetSize(240, 280);
    // ResetViewSize takes its measures from the GameView, so the size has to be set first. The
    // slot coordinates in the tests below hold for this 240 by 280 size.
    BattleForm::ResetViewSize();
    Fresh();
  }
  // Puts the statics back by index, in the order SetUp listed them, so that a test run later in
  // the same process does not inherit this view.
  void TearDown() override {
    BattleForm::VIEW_W = saved_[0];
    BattleForm::VIEW_H = saved_[1];
    BattleForm::BORDERLEFT_WIDTH = saved_[2];
    BattleForm::BORDERRIGHT_WIDTH = saved_[3];
    BattleForm::FRIENDVIEW_RIGHT = saved_[4];
    CommandBox::ResetForTest();
    GameWorld::TearDown();
  }
  // A fresh battle with two empty groups, the player's and the enemy's, and
  // a fresh command box: each case of a table starts from it.
  void Fresh() {
    // The box outlives each battle, so message lines left by one table case would otherwise show
    // up in the next.
    CommandBox::ResetForTest();
    mine_ = EmptyGroup(FieldGroup::TYPE_MY);
    enemies_ = EmptyGroup(FieldGroup::TYPE_ENEMY);
    battle_ = std::make_shared<BattleForm>();
    battle_->groups_ = {mine_, enemies_};
  }

  // A unit in front slot `slot` of group g (0 the player's, 1 the enemy)
  // whose gauge fills by `speed` per tick (off a field the speed is the
  // fighter's SPEED + 10).
  UnitPtr Unit(int32_t g, int32_t slot, int32_t gauge, int32_t speed) {
    // Any g other than 0 means the enemy's group. The fixture's mine_ and enemies_ keep the groups
    // alive, since a unit reaches its group through a weak pointer that has to be locked.
    const auto& group = g == 0 ? mine_ : enemies_;
    auto fighter = std::make_shared<Fighter>();
    // Undoes the 10 that is added off a field: a wanted speed of 100 is stored as a status of 90.
    fighter->status_[Fighter::STATUS_SPEED] = speed - 10;
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_MEMBER, fighter);
    unit->index_ = slot;
    unit->group_ = group;
    unit->activeGauge_ = gauge;
    fighter->unit_ = unit;
    // Indexing does not grow the list, so slot must lie within the slots EmptyGroup made. A second
    // unit put in the same slot replaces the first.
    group->units_[static_cast<size_t>(slot)] = unit;
    return unit;
  }
  // Units in slots 0, 1 of the player's group, then 0, 1, 2, 3 of the
  // enemy's, numbered 0 to n - 1 in that order.
  std::vector<UnitPtr> Line(int32_t n) {
    // With n = 5 the units take the player's slots 0 and 1 and the enemy's 0 to 2, which leaves
    // enemy slot 3 free for a late arrival. All gauges are 0; only the numbers matter to the
    // strip.
    std::vector<UnitPtr> units;
    for (int32_t i = 0; i < n; ++i) {
      units.push_back(i < 2 ? Unit(0, i, 0, 100) : Unit(1, i - 2, 0, 100));
      units.back()->turnOrder_ = i;
    }
    return units;
  }
  // Strip steps until it is still; the steps taken.
  int32_t Settle() {
    // The step comes before the check because a strip that was never stepped already counts as
    // still, and a plain while loop would leave it empty. The limit of 100 turns a strip that
    // never settles into a failed expectation instead of a hang.
    int32_t steps = 0;
    do {
      battle_->UpdateTurnObjects();
      ++steps;
    } while (battle_->CheckTurnObjectUpdating() && steps < 100);
    return steps;
  }
  // Reads the card at strip index i, which is its rank and not its slot on the screen: while the
  // head slot is free, card 0 stands at slot 1. The at() call throws on an index past the end.
  Pos At(size_t i) const {
    const auto& obj = battle_->turnObjects_.at(i).obj;
    return {obj[BattleForm::TURNOBJ_X], obj[BattleForm::TURNOBJ_Y]};
  }
  int32_t State(size_t i) const { return battle_->turnObjects_.at(i).obj[BattleForm::TURNOBJ_STATE]; }
  int32_t Frame(size_t i) const { return battle_->turnObjects_.at(i).obj[BattleForm::TURNOBJ_FRAME]; }
  std::vector<Pos> Places() const {
    std::vector<Pos> places;
    for (size_t i = 0; i < battle_->turnObjects_.size(); ++i) places.push_back(At(i));
    return places;
  }
  // The expected places of n cards in a row from slot first on: Slots(1, 5) is slots 1 to 5, the
  // strip shifted one back.
  static std::vector<Pos> Slots(int32_t first, int32_t n) {
    std::vector<Pos> slots;
    for (int32_t k = 0; k < n; ++k) slots.push_back(BattleForm::GetTurnOrderPosition(first + k));
    return slots;
  }
  std::vector<UnitPtr> StripUnits() const {
    std::vector<UnitPtr> units;
    for (const auto& entry : battle_->turnObjects_) units.push_back(entry.unit);
    return units;
  }

  // View width, view height, left border, right border and friend view edge, in that order. SetUp
  // and TearDown both rely on it, so a static added to one must be added to the other.
  std::array<int32_t, 5> saved_{};
  std::shared_ptr<FieldGroup> mine_;
  std::shared_ptr<FieldGroup> enemies_;
  std::shared_ptr<BattleForm> battle_;
};

// --- the gauge advance ---

TEST_F(TurnOrder, TheGaugesJumpByTheLeastTimeAndTheUnitsAreNumberedByIt) {
  // One unit of a table row: where it stands and how it fills, then the gauge and number expected
  // after a single advance.
  struct U {
    int32_t group, slot, gauge, speed;
    int32_t gaugeAfter, order;
  };
  // The least time is the smallest (10000 - gauge) / speed, and every gauge grows by its speed
  // times that. For the three-way tie the times are 8000 / 80 = 100, 10000 / 100 = 100 and 5000 /
  // 20 = 250, so the slow unit gains 20 x 100 and ends at 7000. In the clamp row the least time is
  // 200: the second unit would gain 20000, is held to 10000 and ends at 0, yet is numbered first
  // because the numbering goes by time, not by the gauge reached.
  const struct Case {
    const char* what;
    std::vector<U> units;
  } cases[] = {
      {"equal times keep the collection order", {{0, 0, 0, 100, 10000, 0}, {1, 0, 5000, 50, 10000, 1}}},
      {"group 0 is collected before group 1", {{1, 0, 0, 100, 10000, 1}, {0, 3, 5000, 50, 10000, 0}}},
      {"a lower slot is collected first", {{0, 2, 0, 100, 10000, 1}, {0, 1, 5000, 50, 10000, 0}}},
      {"the faster fills first", {{0, 0, 0, 100, 5000, 1}, {1, 0, 0, 200, 10000, 0}}},
      {"a reinforcement stays behind by its deficit", {{0, 0, 0, 100, 10000, 0}, {1, 0, -10000, 100, 0, 1}}},
      {"the clamp bounds the increase, not the gauge", {{0, 0, 0, 40, 8000, 1}, {1, 0, -10000, 100, 0, 0}}},
      {"a full gauge moves nothing", {{0, 0, 3000, 50, 3000, 1}, {1, 0, 10000, 100, 10000, 0}}},
      {"an over-full gauge moves nothing", {{0, 0, 0, 100, 0, 1}, {1, 1, 12000, 100, 12000, 0}}},
      // 9999 / 70 and its product with 70 in single precision give 9998
      // (9999 in double precision); 333.33 x 30 truncates to 4285.
      {"times and increases are single-precision and truncate",
       {{0, 0, 0, 30, 4285, 1}, {1, 0, 1, 70, 9999, 0}}},
      {"ties among three, the slow one behind",
       {{0, 0, 2000, 80, 10000, 0}, {0, 1, 0, 100, 10000, 1}, {1, 0, 5000, 20, 7000, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    std::vector<UnitPtr> units;
    // Units are made in table order, which need not be the collection order; the rows on groups
    // and slots list them the other way round on purpose, so that creation order cannot decide a
    // tie.
    for (const U& u : c.units) units.push_back(Unit(u.group, u.slot, u.gauge, u.speed));
    battle_->UpdateTurnOrder();
    for (size_t i = 0; i < units.size(); ++i) {
      EXPECT_EQ(units[i]->activeGauge_, c.units[i].gaugeAfter) << "unit " << i;
      EXPECT_EQ(units[i]->turnOrder_, c.units[i].order) << "unit " << i;
    }
  }
}

TEST_F(TurnOrder, UnitsOutsideTheOrderKeepTheirGaugeAndNumberAndGetNoCard) {
  const struct Case {
    const char* what;
    // Takes one unit out of the order. The lambdas capture nothing, which lets them convert to
    // this plain function pointer.
    void (*make)(const UnitPtr&, BattleForm&);
  } cases[] = {
      {"shot down", [](const UnitPtr& u, BattleForm&) { u->fighter_->state_ = Fighter::STATE_DEAD; }},
      {"an escort", [](const UnitPtr& u, BattleForm&) { u->fighter_->escort_ = true; }},
      {"without a fighter", [](const UnitPtr& u, BattleForm&) { u->fighter_.reset(); }},
      {"in a third group",
       [](const UnitPtr& u, BattleForm& battle) {
         auto third = std::make_shared<FieldGroup>();
         third->units_ = {u};
         // Cleared so that the unit is listed in the third group alone. Its own group_ still names
         // the player's group, so the case shows that the groups' lists decide who takes part.
         u->group_.lock()->units_[static_cast<size_t>(u->index_)] = nullptr;
         battle.groups_.push_back(third);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // 1234 and 7 are values that an advance would not produce here, so any write to this unit
    // shows.
    const auto out = Unit(0, 0, 1234, 100);
    out->turnOrder_ = 7;
    const auto in = Unit(1, 0, 0, 100);
    c.make(out, *battle_);
    battle_->UpdateTurnOrder();
    // The strip must leave out the same units as the numbering, so both calls run on the same
    // setup.
    battle_->UpdateTurnObjects();
    EXPECT_EQ(out->activeGauge_, 1234);
    EXPECT_EQ(out->turnOrder_, 7);
    EXPECT_EQ(in->activeGauge_, 10000);
    EXPECT_EQ(in->turnOrder_, 0) << "numbered as the only one";
    EXPECT_EQ(battle_->SearchTurnObject(out), -1);
    EXPECT_EQ(battle_->SearchTurnObject(in), 0);
  }
}

// --- the strip ---

TEST_F(TurnOrder, TheSlotsStepDownADiagonalThenGoOnLeft) {
  EXPECT_EQ(BattleForm::VIEW_W, 240);
  EXPECT_EQ(BattleForm::VIEW_H, 166);
  EXPECT_EQ(BattleForm::BORDERLEFT_WIDTH, 140) << "121 is raised to 140";
  EXPECT_EQ(BattleForm::BORDERRIGHT_WIDTH, 210);
  EXPECT_EQ(BattleForm::FRIENDVIEW_RIGHT, 110);
  const std::vector<Pos> slots = {{35, 156}, {27, 172}, {19, 188}, {11, 204}, {-19, 204}, {-49, 204}, {-79, 204}};
  // Slots 0 to 3 go 8 left and 16 down each, reaching y 204; from slot 3 on the height stays and
  // each slot lies 30 further left, so slot 4 is at 11 - 30 = -19.
  EXPECT_EQ(Slots(0, 7), slots);

  // A taller view moves the strip down with the view's bottom.
  game::GameView::GetInstance().SetSize(240, 400);
  BattleForm::ResetViewSize();
  EXPECT_EQ(BattleForm::VIEW_H, 286);
  EXPECT_EQ(BattleForm::BORDERLEFT_WIDTH, 202);
  // The first slot keeps its x and lies 10 above the view's bottom: 286 - 10 = 276, as 166 - 10 =
  // 156 before. Slot 4 lies 48 lower than that, after three diagonal steps of 16.
  EXPECT_EQ(BattleForm::GetTurnOrderPosition(0), (Pos{35, 276}));
  EXPECT_EQ(BattleForm::GetTurnOrderPosition(4), (Pos{-19, 324}));
}

TEST_F(TurnOrder, TheFirstFillLeavesTheHeadSlotFreeForThreeStepsThenSlidesForward) {
  const auto units = Line(5);
  // Turn order differs from collection order.
  const int32_t orders[] = {3, 0, 4, 1, 2};
  // Sorted by these numbers the units come out as 1, 3, 4, 0, 2, so a strip filled in collection
  // order would fail.
  for (size_t i = 0; i < units.size(); ++i) units[i]->turnOrder_ = orders[i];
  EXPECT_FALSE(battle_->CheckTurnObjectUpdating()) << "an empty strip that was never stepped";
  battle_->UpdateTurnObjects();
  EXPECT_EQ(StripUnits(), (std::vector<UnitPtr>{units[1], units[3], units[4], units[0], units[2]}));
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(State(i), BattleForm::TURNOBJSTATE_NORMAL) << i;
    EXPECT_EQ(Frame(i), 0) << i;
  }
  EXPECT_EQ(Places(), Slots(1, 5)) << "each card one slot back";
  EXPECT_TRUE(battle_->CheckTurnObjectUpdating());

  // {head, head wait} after each step: the fill counts as the first settled step.
  const std::array<int32_t, 2> heads[] = {{1, 2}, {1, 1}, {0, 0}};
  // A head of 1 means every card aims one slot further back. The wait stands at 2 after the fill,
  // and the step that brings it to 0 also sets the head back to 0.
  EXPECT_EQ((std::array<int32_t, 2>{battle_->turnObjectHead_, battle_->turnObjectHeadWait_}), heads[0]);
  for (int32_t step = 1; step < 3; ++step) {
    battle_->UpdateTurnObjects();
    EXPECT_EQ((std::array<int32_t, 2>{battle_->turnObjectHead_, battle_->turnObjectHeadWait_}), heads[step]) << step;
    EXPECT_EQ(Places(), Slots(1, 5)) << "nothing moves while the head is free";
  }
  EXPECT_TRUE(battle_->CheckTurnObjectUpdating()) << "the cards are off their slots";

  // Along the diagonal 2 across and 4 up a step; on the bottom line 7 a step.
  const std::vector<std::vector<Pos>> path = {
      {{29, 168}, {21, 184}, {13, 200}, {-12, 204}, {-42, 204}},
      {{31, 164}, {23, 180}, {15, 196}, {-5, 204}, {-35, 204}},
      {{33, 160}, {25, 176}, {17, 192}, {2, 204}, {-28, 204}},
      {{35, 156}, {27, 172}, {19, 188}, {9, 204}, {-21, 204}},
      {{35, 156}, {27, 172}, {19, 188}, {11, 204}, {-19, 204}},
  };
  // Four steps cover a diagonal gap of 8 by 16. The fourth and fifth cards cross 30 at 7 a step,
  // which takes four steps of 7 and a last one of 2, so they settle the strip one step after the
  // others.
  for (size_t step = 0; step < path.size(); ++step) {
    battle_->UpdateTurnObjects();
    EXPECT_EQ(Places(), path[step]) << "slide step " << step;
    // The strip is still on the very step that lands the last card, not one step later.
    EXPECT_EQ(battle_->CheckTurnObjectUpdating(), step + 1 < path.size()) << "slide step " << step;
  }
  EXPECT_EQ(battle_->turnObjectHead_, 0);
}

TEST_F(TurnOrder, ACardThatChangesPlacesGoesSidewaysOntoTheDiagonalThenAlongIt) {
  const auto units = Line(5);
  Settle();
  ASSERT_EQ(Places(), Slots(0, 5));
  // The last card moves up to the third slot, the two before it one back.
  units[4]->turnOrder_ = 2;
  units[2]->turnOrder_ = 3;
  units[3]->turnOrder_ = 4;
  std::vector<Pos> path;
  do {
    battle_->UpdateTurnObjects();
    // Index 2 already holds the moved card after the first step, since sorting comes before
    // moving; the unit is checked once the loop ends.
    path.push_back(At(2));
  } while (battle_->CheckTurnObjectUpdating() && path.size() < 30);
  ASSERT_EQ(battle_->turnObjects_[2].unit, units[4]);
  // From (-19, 204) to (19, 188): sideways until 8 right of it, then the
  // diagonal.
  const std::vector<Pos> expected = {{-12, 204}, {-5, 204}, {2, 204}, {9, 204}, {11, 204},
                                     {13, 200},  {15, 196}, {17, 192}, {19, 188}};
  EXPECT_EQ(path, expected);
  EXPECT_EQ(Places(), Slots(0, 5));

  // A card above its slot and off the diagonal goes sideways onto the
  // diagonal, past the slot's x if need be, then down along it.
  battle_->turnObjects_[0].obj[BattleForm::TURNOBJ_X] = 33;
  battle_->turnObjects_[0].obj[BattleForm::TURNOBJ_Y] = 140;
  path.clear();
  do {
    battle_->UpdateTurnObjects();
    path.push_back(At(0));
  } while (battle_->CheckTurnObjectUpdating() && path.size() < 30);
  EXPECT_EQ(path, (std::vector<Pos>{{40, 140}, {43, 140}, {41, 144}, {39, 148}, {37, 152}, {35, 156}}));
}

TEST_F(TurnOrder, ANewCardArrivesAtItsSlotAndSettlesAfterThreeSteps) {
  const struct Case {
    const char* what;
    // The list's length is also the number of steps until the strip is still. A card whose slot
    // cannot be seen skips the arrival and is settled in the step that adds it.
    int32_t before;
    // {state, frame} after each step from the one that adds the card.
    std::vector<std::array<int32_t, 2>> states;
  } cases[] = {
      {"a slot on the screen",
       2,
       {{BattleForm::TURNOBJSTATE_INSERT, 0},
        {BattleForm::TURNOBJSTATE_INSERT, 1},
        {BattleForm::TURNOBJSTATE_INSERT, 2},
        {BattleForm::TURNOBJSTATE_NORMAL, 0}}},
      {"a slot wholly left of the screen", 5, {{BattleForm::TURNOBJSTATE_NORMAL, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Line(c.before);
    Settle();
    // Enemy slot 3 is the one that neither Line(2) nor Line(5) fills, so the arrival replaces no
    // unit.
    const auto arrival = Unit(1, 3, 0, 100);
    arrival->turnOrder_ = c.before;
    for (size_t step = 0; step < c.states.size(); ++step) {
      battle_->UpdateTurnObjects();
      const auto index = static_cast<size_t>(battle_->SearchTurnObject(arrival));
      ASSERT_EQ(index, static_cast<size_t>(c.before));
      EXPECT_EQ((std::array<int32_t, 2>{State(index), Frame(index)}), c.states[step]) << "step " << step;
      EXPECT_EQ(At(index), BattleForm::GetTurnOrderPosition(c.before)) << "put at its slot, step " << step;
      EXPECT_EQ(battle_->CheckTurnObjectUpdating(), step + 1 < c.states.size()) << "step " << step;
    }
  }
}

TEST_F(TurnOrder, ALeavingCardStopsTheStripUntilItGoes) {
  const struct Case {
    const char* what;
    size_t leaver;
    // Steps from the one that marks the card to the one that drops it.
    int32_t steps;
    bool head;
  } cases[] = {
      {"the head card, after five steps", 0, 6, true},
      {"a middle card, after five steps", 2, 6, false},
      {"a card wholly left of the screen, at once", 5, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const auto units = Line(6);
    Settle();
    ASSERT_EQ(Places(), Slots(0, 6));
    // A unit shot down falls out of the order, and the next strip step finds its card without a
    // place and marks it.
    units[c.leaver]->fighter_->state_ = Fighter::STATE_DEAD;
    const auto late = Unit(0, 2, 0, 100);
    // Any number above the others puts the newcomer last. It has to wait, as no card is added
    // while another is leaving.
    late->turnOrder_ = 9;
    for (int32_t step = 1; step < c.steps; ++step) {
      battle_->UpdateTurnObjects();
      ASSERT_EQ(battle_->turnObjects_.size(), 6u) << "step " << step;
      EXPECT_EQ(State(c.leaver), BattleForm::TURNOBJSTATE_REMOVE) << "step " << step;
      EXPECT_EQ(Frame(c.leaver), step - 1) << "step " << step;
      EXPECT_EQ(Places(), Slots(0, 6)) << "nothing moves, nothing arrives, step " << step;
      // When the head card leaves, the head shifts as soon as the card is marked, so the others
      // later stay one slot back instead of closing up at once.
      EXPECT_EQ(battle_->turnObjectHead_, c.head ? 1 : 0) << "step " << step;
      EXPECT_TRUE(battle_->CheckTurnObjectUpdating());
    }
    battle_->UpdateTurnObjects();
    EXPECT_EQ(battle_->SearchTurnObject(units[c.leaver]), -1) << "dropped";
    EXPECT_GE(battle_->SearchTurnObject(late), 0) << "the strip goes on in the same step";
    if (c.head) {
      // The others keep their places one slot back for three settled steps.
      EXPECT_EQ(At(0), BattleForm::GetTurnOrderPosition(1));
      // The step that dropped the card was the first of the three settled ones, so two more bring
      // the head back to 0.
      for (int32_t step = 0; step < 2; ++step) {
        EXPECT_EQ(battle_->turnObjectHead_, 1) << step;
        battle_->UpdateTurnObjects();
        EXPECT_EQ(At(0), BattleForm::GetTurnOrderPosition(1)) << step;
      }
      EXPECT_EQ(battle_->turnObjectHead_, 0);
      battle_->UpdateTurnObjects();
      EXPECT_EQ(At(0), (Pos{29, 168})) << "then they slide forward";
    }
    Settle();
    EXPECT_EQ(StripUnits().size(), 6u);
    // The units still carry numbers with a gap, such as 0, 1, 3, 4, 5, 9, yet fill slots 0 to 5: a
    // slot follows from a card's rank, not from the number itself.
    EXPECT_EQ(Places(), Slots(0, 6));
  }
}

// --- the turn end and the active unit ---

TEST_F(TurnOrder, TheTurnEndSendsTheHeadCardAwayAndMovesTheGaugesOn) {
  const struct Case {
    const char* what;
    bool filled;
    int32_t headState;
  } cases[] = {
      {"an empty strip: nothing at all", false, -1},
      {"a settled head card leaves", true, BattleForm::TURNOBJSTATE_NORMAL},
      {"an arriving head card is not marked", true, BattleForm::TURNOBJSTATE_INSERT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const auto first = Unit(0, 0, 0, 100);
    const auto second = Unit(1, 0, 5000, 100);
    if (c.filled) {
      // The least time is 5000 / 100 = 50, so the second unit is filled to 10000 and numbered 0
      // while the first reaches 5000. The head card is thus the second unit's.
      battle_->UpdateTurnOrder();
      Settle();
      // Forced after settling, so that the same still strip is seen once with a settled and once
      // with an arriving head card.
      battle_->turnObjects_[0].obj[BattleForm::TURNOBJ_STATE] = c.headState;
    }
    const int32_t secondGauge = second->activeGauge_;
    // The active unit is not the owner of the head card here: the turn end marks whatever card is
    // at index 0.
    battle_->activeUnit_ = first;
    first->activeGauge_ = 0;
    CommandBox& box = CommandBox::GetInstance();
    box.messageLines_ = {{0, orvel::String(u"攻撃!")}};
    box.messageFrame_ = 12;
    battle_->TurnEnd();
    if (!c.filled) {
      EXPECT_TRUE(battle_->turnObjects_.empty());
      // With no card the turn end returns before any of its work, so the unit stays active and the
      // message stays on the box.
      EXPECT_EQ(battle_->activeUnit_, first);
      EXPECT_EQ(first->activeGauge_, 0);
      EXPECT_EQ(second->activeGauge_, secondGauge);
      EXPECT_EQ(box.messageLines_.size(), 1u);
      EXPECT_EQ(box.messageFrame_, 12);
    } else {
      // Only a settled card turns into a leaving one. The gauges, the active unit and the message
      // are dealt with either way.
      EXPECT_EQ(State(0), c.headState == BattleForm::TURNOBJSTATE_NORMAL ? BattleForm::TURNOBJSTATE_REMOVE
                                                                           : c.headState);
      EXPECT_EQ(Frame(0), 0);
      EXPECT_EQ(State(1), BattleForm::TURNOBJSTATE_NORMAL);
      EXPECT_EQ(battle_->activeUnit_, nullptr);
      // The second is full since the first advance: no gauge moves.
      EXPECT_EQ(second->activeGauge_, 10000);
      EXPECT_EQ(first->activeGauge_, 0);
      EXPECT_EQ(second->turnOrder_, 0);
      EXPECT_EQ(first->turnOrder_, 1);
      EXPECT_TRUE(box.messageLines_.empty());
      EXPECT_EQ(box.messageFrame_, 0);
    }
  }
}

TEST_F(TurnOrder, TheActiveUnitIsReadiedItsGaugeEmptiedAndAPlayerUnitPosedAlone) {
  const auto mine = Unit(0, 0, 7000, 100);
  const auto enemy = Unit(1, 0, 9000, 100);
  // Both fighters start with values that differ from the pose and from the readied state, so a
  // field that was skipped keeps a telltale value.
  for (const auto& unit : {mine, enemy}) {
    Fighter& f = *unit->fighter_;
    f.scale_ = 150;
    f.shadow_ = true;
    f.SetPosition(40, 50, 60);
    f.vx_ = f.vy_ = f.vh_ = 3;
    f.speed_ = 4;
    f.defenseMode_ = 2;
  }
  const struct Case {
    const char* what;
    UnitPtr unit;
    bool posed;
  } cases[] = {
      {"the player's unit", mine, true},
      {"an enemy unit", enemy, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Added anew for each case, since the call before has emptied the list.
    App().AddVapour(nullptr, 0, 0, 0, 0, 10, 10, 10, 10);
    battle_->SetActiveUnit(c.unit);
    EXPECT_EQ(battle_->activeUnit_, c.unit);
    EXPECT_TRUE(App().vapourList_.empty()) << "every trail is cleared";
    const Fighter& f = *c.unit->fighter_;
    EXPECT_EQ(c.unit->activeGauge_, 0);
    EXPECT_EQ(f.defenseMode_, Fighter::DEFENSEMODE_NORMAL) << "readied";
    // Only the player's unit is moved to the origin at height 3000, scaled to 100 and stopped,
    // without a shadow. The enemy keeps its place, scale and speeds; its gauge and defence mode
    // are reset all the same.
    EXPECT_EQ(f.scale_, c.posed ? 100 : 150);
    EXPECT_EQ(f.shadow_, !c.posed);
    EXPECT_EQ(f.dir_, c.posed ? Fighter::DIR_RIGHT : Fighter::DIR_LEFT);
    EXPECT_EQ(f.rotate_, c.posed ? 90.0f : 270.0f);
    EXPECT_EQ(f.x_, c.posed ? 0.0f : 40.0f);
    EXPECT_EQ(f.y_, c.posed ? 0.0f : 50.0f);
    EXPECT_EQ(f.GetH(), c.posed ? 3000.0f : 60.0f);
    EXPECT_EQ(f.vx_ + f.vy_ + f.vh_, c.posed ? 0.0f : 9.0f);
    EXPECT_EQ(f.speed_, c.posed ? 0.0f : 4.0f);
  }
  App().AddVapour(nullptr, 0, 0, 0, 0, 10, 10, 10, 10);
  battle_->SetActiveUnit(nullptr);
  EXPECT_EQ(battle_->activeUnit_, nullptr);
  EXPECT_TRUE(App().vapourList_.empty());
  EXPECT_EQ(enemy->activeGauge_, 0) << "releasing touches no unit";
}

// --- the flow script's wait for the strip ---

TEST_F(TurnOrder, TheStripWaitHoldsTheScriptUntilTheStripIsStill) {
  Line(2);
  // One step makes the strip move, since the fill leaves the head slot free; without it the check
  // below would be false at once and the wait would never be seen to hold.
  battle_->UpdateTurnObjects();
  battle_->AddScriptTurnObjectWait();
  battle_->AddScriptTurnObjectWait();
  ASSERT_EQ(battle_->script_.size(), 2u);
  // An entry's first item is the command and the second its run counter, which starts at 0.
  EXPECT_EQ(battle_->script_[0].items, (std::vector<int32_t>{BattleForm::SCR_TURNOBJ_WAIT, 0}));
  EXPECT_EQ(battle_->script_[0].refs.unit, nullptr);
  int32_t runs = 0;
  while (battle_->CheckTurnObjectUpdating()) {
    battle_->ExecFieldScript();
    ++runs;
    ASSERT_EQ(battle_->script_.size(), 2u) << "waits while the strip moves";
    EXPECT_EQ(battle_->script_[0].items[1], runs) << "the run counter";
    EXPECT_EQ(battle_->insertScriptIndex_, -1);
    battle_->UpdateTurnObjects();
  }
  // Fill and head wait take three steps and the diagonal slide of 8 by 16 four more. The first
  // step came before the loop, which leaves six runs.
  EXPECT_EQ(runs, 6) << "the seventh strip step settles it";
  battle_->ExecFieldScript();
  // A finished command hands over to the next one within the same call, so a second wait costs no
  // extra step.
  EXPECT_TRUE(battle_->script_.empty()) << "both waits complete in the same logic step";
  EXPECT_EQ(battle_->insertScriptIndex_, -1);
}

TEST_F(TurnOrder, AWaitForAnEmptyStripEnds) {
  // No unit takes part: every step is a first fill that shifts the head.
  for (int32_t step = 0; step < 3; ++step) battle_->UpdateTurnObjects();
  EXPECT_EQ(battle_->turnObjectHead_, 1);
  // The head is still shifted, but with no card the strip counts as still. If the head alone
  // decided, a wait would hold the script forever in a battle without takers.
  EXPECT_FALSE(battle_->CheckTurnObjectUpdating());
  battle_->AddScriptTurnObjectWait();
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->script_.empty());
  // Once a unit takes part its card arrives one slot back and the strip
  // moves again.
  Unit(1, 0, 0, 100);
  battle_->UpdateTurnObjects();
  EXPECT_TRUE(battle_->CheckTurnObjectUpdating());
}

TEST_F(TurnOrder, AScriptCommandThatIsNotAvailableFailsAndStaysAtTheHead) {
  // One past the last command used here, so no handler answers to it.
  constexpr int32_t kUnknown = BattleForm::SCR_PARALLEL_SCRIPT + 1;
  battle_->AddScript({kUnknown, 0, 5}, {});
  battle_->AddScriptTurnObjectWait();
  EXPECT_THROW(battle_->ExecFieldScript(), sys::NotSupportedException);
  ASSERT_EQ(battle_->script_.size(), 2u);
  // The counter is raised before the command is looked up, hence 1 after the throw. The entry is
  // not removed, and the insert index is back at -1 even on this path.
  EXPECT_EQ(battle_->script_[0].items, (std::vector<int32_t>{kUnknown, 1, 5}));
  EXPECT_EQ(battle_->insertScriptIndex_, -1);
  // An entry needs at least the command and its counter; a single item is turned away before it is
  // queued.
  EXPECT_THROW(battle_->AddScript({BattleForm::SCR_TURNOBJ_WAIT}, {}), sys::ArgumentException);
  EXPECT_EQ(battle_->script_.size(), 2u) << "a short entry is refused";
}

}  // namespace
}  // namespace gametest

// The choices a screen makes in the command box: the target selection
// starts on the first cell with a unit, walks an own-group list in reading
// order over the enabled cells and moves over an enemy grid only onto cells
// with units; the card cursor moves over the hand and wraps.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::BattleTarget;
using game::CommandBox;
using orvel::Canvas;
using TargetPtr = std::shared_ptr<BattleTarget>;

class CommandBoxChoice : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    CommandBox::ResetForTest();
  }
  void TearDown() override {
    CommandBox::ResetForTest();
    App().cards_.clear();
    GameWorld::TearDown();
  }
  static TargetPtr Choice(bool enabled, bool unit) {
    auto target = std::make_shared<BattleTarget>();
    target->enable_ = enabled;
    if (unit) target->units_.push_back(std::make_shared<game::FieldUnit>());
    return target;
  }
  // One step of the box with key clicked.
  static void Step(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    CommandBox::GetInstance().Update(true);
    canvas.DecideKeyState();
  }
};

TEST_F(CommandBoxChoice, AnOwnGroupListWalksInReadingOrderOverTheEnabledCells) {
  CommandBox& box = CommandBox::GetInstance();
  const auto a = Choice(false, true), b = Choice(true, true), c = Choice(true, true), d = Choice(true, true);
  const auto empty = Choice(true, false);
  box.SetMode(CommandBox::MODE_TARGET, true);
  box.SetTargetTable({{empty, a}, {b, c}, {d, nullptr}});
  EXPECT_EQ(box.GetSelectTarget(), a) << "the first cell with a unit, row by row, enabled or not";
  const struct Case {
    int32_t key;
    TargetPtr lands;
  } moves[] = {
      {Canvas::KEY_RIGHT, b},  // on to the next row
      {Canvas::KEY_RIGHT, c},
      {Canvas::KEY_RIGHT, d},
      {Canvas::KEY_RIGHT, empty},  // past the empty last cell, back to the first row
      {Canvas::KEY_LEFT, d},       // left from column 0 of row 0: the last row
      {Canvas::KEY_UP, d},         // up and down do nothing here
      {Canvas::KEY_DOWN, d},
  };
  for (const Case& m : moves) {
    Step(m.key);
    EXPECT_EQ(box.GetSelectTarget(), m.lands) << "key " << m.key;
  }
  box.SetMode(CommandBox::MODE_COMMAND, false);
  EXPECT_EQ(box.GetSelectTarget(), nullptr) << "nothing is chosen outside the target mode";

  // With one enabled cell the walk comes back to where it began.
  const auto only = Choice(true, true);
  box.SetMode(CommandBox::MODE_TARGET, true);
  box.SetTargetTable({{Choice(false, true), only, Choice(false, true)}});
  Step(Canvas::KEY_LEFT);
  EXPECT_EQ(box.GetSelectTarget(), only);
  Step(Canvas::KEY_RIGHT);
  EXPECT_EQ(box.GetSelectTarget(), only);
}

TEST_F(CommandBoxChoice, AnEnemyGridMovesOntoCellsWithUnitsAndSlidesPastEmptyOnes) {
  CommandBox& box = CommandBox::GetInstance();
  // Two rows of three columns; x marks a cell with a unit.
  //   row 0:  .  x  .
  //   row 1:  x  .  x
  const auto enemy = std::make_shared<game::FieldGroup>();
  enemy->type_ = game::FieldGroup::TYPE_ENEMY;
  const auto cell = [&](bool unit) {
    auto t = Choice(true, unit);
    t->group_ = enemy;
    return t;
  };
  const auto e00 = cell(false), e01 = cell(true), e02 = cell(false);
  const auto e10 = cell(true), e11 = cell(false), e12 = cell(true);
  box.SetMode(CommandBox::MODE_TARGET, true);
  box.SetTargetTable({{e00, e01, e02}, {e10, e11, e12}});
  EXPECT_EQ(box.GetSelectTarget(), e10) << "column by column from the left, each from the top";
  const struct Case {
    int32_t key;
    TargetPtr lands;
  } moves[] = {
      {Canvas::KEY_UP, e01},     // row 0 of column 0 is empty: slides to column 1
      {Canvas::KEY_UP, e12},     // wraps to row 1; (1,1) empty, slides to column 2
      {Canvas::KEY_RIGHT, e10},  // wraps to column 0
      {Canvas::KEY_RIGHT, e01},  // (1,1) empty, slides to row 0 of column 1
      {Canvas::KEY_LEFT, e10},   // (0,0) empty, slides to row 1
      {Canvas::KEY_DOWN, e01},   // wraps to row 0; (0,0) empty, slides to column 1
  };
  for (const Case& m : moves) {
    Step(m.key);
    EXPECT_EQ(box.GetSelectTarget(), m.lands) << "key " << m.key;
  }
  // Nowhere to go: every other cell of the grid is empty.
  const auto lone = cell(true);
  box.SetTargetTable({{cell(false), cell(false)}, {cell(false), lone}});
  for (int32_t key : {Canvas::KEY_UP, Canvas::KEY_LEFT, Canvas::KEY_DOWN, Canvas::KEY_RIGHT}) {
    Step(key);
    EXPECT_EQ(box.GetSelectTarget(), lone) << "key " << key;
  }
  // A decided target takes no keys.
  box.SetTargetTable({{e00, e01, e02}, {e10, e11, e12}}, 1, 0);
  box.targetDecide_ = true;
  Step(Canvas::KEY_RIGHT);
  EXPECT_EQ(box.GetSelectTarget(), e01);
}

TEST_F(CommandBoxChoice, TheCardCursorMovesOverTheHandAndWraps) {
  CommandBox& box = CommandBox::GetInstance();
  App().cards_ = {std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1),
                  std::make_shared<game::Card>(game::Card::TYPE_HEAL, 2),
                  std::make_shared<game::Card>(game::Card::TYPE_SKILL, 3)};
  box.SetMode(CommandBox::MODE_CARD_SKILL, false);
  ASSERT_EQ(box.cardSelect_, -1);
  const struct Case {
    int32_t key;
    int32_t lands;
  } moves[] = {
      {Canvas::KEY_LEFT, 2},   // from none, left starts at the last card
      {Canvas::KEY_RIGHT, 0},  // and wraps forward
      {Canvas::KEY_RIGHT, 1},
      {Canvas::KEY_LEFT, 0},
  };
  for (const Case& m : moves) {
    Step(m.key);
    EXPECT_EQ(box.cardSelect_, m.lands) << "key " << m.key;
  }
  App().cards_.clear();
  Step(Canvas::KEY_RIGHT);
  EXPECT_EQ(box.cardSelect_, -1) << "an empty hand has no card under the cursor";
}

}  // namespace
}  // namespace gametest

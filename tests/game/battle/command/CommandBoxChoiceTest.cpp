// The choices a screen makes in the command box: the target cursor starts
// on the first enabled choice, moves within its row and over the rows and
// wraps, names nothing outside the target mode; the card cursor moves over
// the hand and wraps.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/battle/field/BattleTarget.h"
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
  static TargetPtr Choice(bool enabled) {
    auto target = std::make_shared<BattleTarget>();
    target->enable_ = enabled;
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

TEST_F(CommandBoxChoice, TheTargetCursorStartsOnTheFirstEnabledChoiceAndWrapsBothWays) {
  CommandBox& box = CommandBox::GetInstance();
  const auto a = Choice(false), b = Choice(true), c = Choice(true), d = Choice(true);
  box.SetMode(CommandBox::MODE_TARGET, false);
  box.SetTargetTable({{a, b}, {c}, {d}});
  EXPECT_EQ(box.GetSelectTarget(), b) << "a disabled choice is passed over";
  const struct Case {
    int32_t key;
    TargetPtr lands;
  } moves[] = {
      {Canvas::KEY_RIGHT, a},  // within the row, wrapping
      {Canvas::KEY_DOWN, c},   // the next row, its one choice
      {Canvas::KEY_DOWN, d},
      {Canvas::KEY_DOWN, a},   // back to the first row
      {Canvas::KEY_UP, d},     // and up past it
  };
  for (const Case& m : moves) {
    Step(m.key);
    EXPECT_EQ(box.GetSelectTarget(), m.lands) << "key " << m.key;
  }
  box.SetMode(CommandBox::MODE_COMMAND, false);
  EXPECT_EQ(box.GetSelectTarget(), nullptr) << "nothing is chosen outside the target mode";
  box.SetMode(CommandBox::MODE_TARGET, true);
  EXPECT_EQ(box.GetSelectTarget(), b) << "init puts the cursor back on the first choice";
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

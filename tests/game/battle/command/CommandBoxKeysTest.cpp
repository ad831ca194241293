// The command box's keys, soft labels and touch values: the command column
// and the hand answer with selection results, the soft labels follow the
// box's state, touch values name the card, the target cell and the command
// row (values outside the hand or the table are ignored), and the battle
// screen hands them and its back key through the box.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Card;
using game::CommandBox;
using game::GameView;
using orvel::Canvas;

// The box is a singleton and the hand lives in App(), so both outlast a test; the fixture resets
// them before and after each one, so that no mode, cursor or queued step carries over.
class CommandBoxKeys : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
    CommandBox::ResetForTest();
    App().cards_.clear();
    // The card at index i has the value i + 1, so a test can tell the two apart: playing the
    // second card must give 1, its index, not 2, its value.
    for (int32_t i = 0; i < 5; ++i) App().cards_.push_back(std::make_shared<Card>(Card::TYPE_ATTACK, i + 1));
  }
  void TearDown() override {
    CommandBox::ResetForTest();
    App().cards_.clear();
    GameWorld::TearDown();
  }
  static CommandBox& Box() { return CommandBox::GetInstance(); }
  // One step of the box with key clicked (-1 none); its result.
  static sys::Array<int32_t> Step(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    if (key != -1) canvas.KeyClick(key);
    // This makes the click the current key state, which the update below reads. The call after the
    // update ends that state, so one click counts for one step: two Step(KEY_DOWN) calls move
    // exactly two rows.
    canvas.DecideKeyState();
    auto result = Box().Update(true);
    canvas.DecideKeyState();
    return result;
  }
};

TEST_F(CommandBoxKeys, TheSoftLabelsFollowTheBoxState) {
  Box().Init(CommandBox::SCENE_BATTLE);
  using Labels = std::array<int32_t, 2>;
  // An idle box hands the caller's two labels back unchanged; the cases below show which of the
  // two each state replaces or blanks with 0.
  EXPECT_EQ(Box().GetSoftLabel(37, 29), (Labels{37, 29})) << "idle in MODE_COMMAND";
  Box().SetMode(CommandBox::MODE_CARD);
  EXPECT_EQ(Box().GetSoftLabel(37, 29), (Labels{37, AppData::SOFT_MODORU})) << "MODE_CARD offers back";
  Box().AddScriptWait(3);
  // A queued step blanks both labels, even the back label that MODE_CARD has just offered.
  EXPECT_EQ(Box().GetSoftLabel(37, 29), (Labels{0, 0})) << "steps queued";
  // Drops the wait without running it; left in the queue, it would keep both labels at 0 in the
  // checks that follow.
  Box().ClearScript();
  Box().SetMode(CommandBox::MODE_COMMAND);
  Box().SetActive(false);
  EXPECT_EQ(Box().GetSoftLabel(37, 29), (Labels{0, 29})) << "inactive";
  // Active again before it is hidden, so the blank first label below comes from the hiding alone.
  Box().SetActive(true);
  Box().SetVisible(false);
  EXPECT_EQ(Box().GetSoftLabel(37, 29), (Labels{0, 29})) << "hidden";
}

TEST_F(CommandBoxKeys, TheCommandColumnAndTheHandGiveTheirResults) {
  Box().Init(CommandBox::SCENE_BATTLE);
  ASSERT_EQ(Box().commandTable_.size(), 1u);
  EXPECT_EQ(Box().commandTable_[0], (std::vector<int32_t>{CommandBox::COMMAND_BATTLE, CommandBox::COMMAND_IDLE,
                                                          CommandBox::COMMAND_ITEM}));
  EXPECT_TRUE(Step(Canvas::KEY_UP).IsNull());
  EXPECT_EQ(Box().commandSelect_[0], 2) << "up on the first row selects the last";
  // Two steps down from row 2: the first wraps to row 0, the second lands on row 1, the idle
  // command.
  Step(Canvas::KEY_DOWN);
  Step(Canvas::KEY_DOWN);
  EXPECT_EQ(Box().commandSelect_[0], 1);
  const auto idle = Step(Canvas::KEY_SELECT);
  ASSERT_FALSE(idle.IsNull());
  EXPECT_EQ(idle.Length(), 1);
  EXPECT_EQ(idle[0], CommandBox::COMMAND_IDLE);

  // The battle command opens the hand; left on the first card selects the last.
  Step(Canvas::KEY_UP);
  // Choosing battle gives no result yet, because a card has to be picked first; only the select in
  // the hand returns the command together with the card's index.
  EXPECT_TRUE(Step(Canvas::KEY_SELECT).IsNull());
  EXPECT_EQ(Box().mode_, CommandBox::MODE_CARD);
  EXPECT_EQ(Box().cardSelect_, 0);
  Step(Canvas::KEY_LEFT);
  EXPECT_EQ(Box().cardSelect_, 4);
  Step(Canvas::KEY_RIGHT);
  EXPECT_EQ(Box().cardSelect_, 0);
  Step(Canvas::KEY_RIGHT);
  const auto played = Step(Canvas::KEY_SELECT);
  ASSERT_FALSE(played.IsNull());
  EXPECT_EQ(played[0], CommandBox::COMMAND_BATTLE);
  EXPECT_EQ(played[1], 1);

  // On the field map a card always moves; the left key opens the hand on its
  // last card.
  Box().Init(CommandBox::SCENE_FIELD);
  Step(Canvas::KEY_LEFT);
  EXPECT_EQ(Box().mode_, CommandBox::MODE_CARD);
  // The card cursor stood on 1 before, where left inside the hand would give 0. Landing on 4 shows
  // that the key opened the hand from the command column.
  EXPECT_EQ(Box().cardSelect_, 4);
  const auto moved = Step(Canvas::KEY_SELECT);
  ASSERT_FALSE(moved.IsNull());
  EXPECT_EQ(moved[0], CommandBox::COMMAND_MOVE);
  EXPECT_EQ(moved[1], 4);
}

TEST_F(CommandBoxKeys, KeysWaitForTheQueueAndAnInactiveBoxTakesNone) {
  Box().Init(CommandBox::SCENE_BATTLE);
  // A wait of 1 takes two updates to finish: the step with the select key is the first, and the
  // step without a key empties the queue.
  Box().AddScriptWait(1);
  EXPECT_TRUE(Step(Canvas::KEY_SELECT).IsNull());
  EXPECT_EQ(Box().mode_, CommandBox::MODE_COMMAND) << "no key while steps are queued";
  Step(-1);
  ASSERT_TRUE(Box().IsEmptyScript());
  Box().SetActive(false);
  EXPECT_TRUE(Step(Canvas::KEY_DOWN).IsNull());
  EXPECT_EQ(Box().commandSelect_[0], 0);
  Box().SetActive(true);
  // The same key that did nothing on the inactive box now moves one row, from 0 to 1, so the
  // earlier press was dropped and not kept for later.
  Step(Canvas::KEY_DOWN);
  EXPECT_EQ(Box().commandSelect_[0], 1);
}

TEST_F(CommandBoxKeys, TouchValuesNameTheCardTheCellAndTheRowAndIgnoreTheRest) {
  CommandBox& box = Box();
  box.Init(CommandBox::SCENE_BATTLE);
  std::vector<std::vector<std::shared_ptr<game::BattleTarget>>> table(2);
  for (auto& row : table) {
    for (int32_t c = 0; c < 3; ++c) row.push_back(std::make_shared<game::BattleTarget>());
  }
  box.SetMode(CommandBox::MODE_TARGET);
  box.SetTargetTable(table);
  // A cell is packed as column * 256 + row, so 2 * 256 + 1 = 513 names table[1][2]; the table
  // itself is indexed row first.
  ASSERT_TRUE(box.SetTouchValue(GameView::VALUE_SELECTS, 2 * 256 + 1));
  EXPECT_EQ(box.GetSelectTarget(), table[1][2]) << "column 2, row 1";
  EXPECT_EQ(box.GetTouchValue(GameView::VALUE_SELECTS, 0), 2 * 256 + 1);
  // True means that the box knows the type, not that it took the value: column 3 lies outside
  // columns 0 to 2, and the selection stays.
  EXPECT_TRUE(box.SetTouchValue(GameView::VALUE_SELECTS, 3 * 256 + 1));
  EXPECT_EQ(box.GetSelectTarget(), table[1][2]) << "a column outside the table is ignored";

  box.SetMode(CommandBox::MODE_COMMAND);
  const struct {
    const char* what;
    int32_t type, value;
    int32_t mode, card, row;
  } cases[] = {
      {"a card opens the hand on it", GameView::VALUE_CARD, 3, CommandBox::MODE_CARD, 3, 0},
      {"a card beyond the hand is ignored", GameView::VALUE_CARD, 5, CommandBox::MODE_CARD, 3, 0},
      {"a negative card is ignored", GameView::VALUE_CARD, -1, CommandBox::MODE_CARD, 3, 0},
      {"a row goes back to the command column", GameView::VALUE_SELECT, 2, CommandBox::MODE_COMMAND, 3, 2},
      {"a row beyond the column is ignored", GameView::VALUE_SELECT | 0x12, 3, CommandBox::MODE_COMMAND, 3, 2},
  };
  // The cases run in order on one box without a reset, so an ignored value must leave the mode,
  // card and row of the case before it.
  for (const auto& c : cases) {
    EXPECT_TRUE(box.SetTouchValue(c.type, c.value)) << c.what;
    EXPECT_EQ(box.mode_, c.mode) << c.what;
    EXPECT_EQ(box.cardSelect_, c.card) << c.what;
    EXPECT_EQ(box.GetTouchValue(GameView::VALUE_SELECT, 0), c.row) << c.what;
  }
  EXPECT_FALSE(box.SetTouchValue(GameView::VALUE_PAGE, 1)) << "a type the box does not know";
  EXPECT_EQ(box.GetTouchValue(GameView::VALUE_PAGE, 0), CommandBox::NO_TOUCH_VALUE);
}

TEST_F(CommandBoxKeys, TheBattleScreenAsksTheLiveBoxFirstAndItsBackKeyEscapesOnlyUnderTheLabel) {
  game::BattleForm battle;
  CommandBox& box = Box();
  box.Init(CommandBox::SCENE_BATTLE);
  box.SetCardSelect(2);
  EXPECT_EQ(battle.GetTouchValue(GameView::VALUE_CARD, 0), 2);
  battle.SetTouchValue(GameView::VALUE_CARD, 4);
  EXPECT_EQ(box.cardSelect_, 4);
  box.SetVisible(false);
  EXPECT_EQ(battle.GetTouchValue(GameView::VALUE_SELMENU | 3, 0), 0) << "a hidden box answers nothing";
  battle.SetTouchValue(GameView::VALUE_CARD, 1);
  EXPECT_EQ(box.cardSelect_, 4) << "nor takes a value";

  Canvas& canvas = Canvas::GetInstance();
  for (const bool escape : {true, false}) {
    canvas.SetSoftLabel(Canvas::SOFT_KEY_2, escape ? AppData::softLabels_[AppData::SOFT_ESCAPE] : sys::String(u""));
    canvas.DecideKeyState();
    EXPECT_TRUE(battle.ProcessBackKey()) << "always handled";
    // Makes a click sent by the back key visible to the pulse check. The call at the end of the
    // round clears it, or the second round, which expects no pulse, could still see the first
    // one's.
    canvas.DecideKeyState();
    EXPECT_EQ(canvas.CheckKeyPulse(Canvas::KEY_SOFT2), escape) << (escape ? "under 退却" : "without it");
    canvas.DecideKeyState();
  }
}

}  // namespace
}  // namespace gametest

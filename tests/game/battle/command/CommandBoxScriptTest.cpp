// The command box's own step queue: steps that finish at once follow each
// other in one step while one that stays holds the rest, a step added by a
// running step goes right behind it, a reset deals a new hand of five with
// the box inactive meanwhile, and a repaint turns a card in place.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Card;
using game::CommandBox;

class CommandBoxScript : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
    CommandBox::ResetForTest();
    game::Util::Randomize(3);
  }
  void TearDown() override {
    CommandBox::ResetForTest();
    App().cards_.clear();
    GameWorld::TearDown();
  }
  static CommandBox& Box() { return CommandBox::GetInstance(); }
  // A hand of n attack cards on their places.
  void Hand(int32_t n) {
    App().cards_.clear();
    for (int32_t i = 0; i < n; ++i) {
      auto card = std::make_shared<Card>(Card::TYPE_ATTACK, 1);
      card->x_ = CommandBox::GetCardPosition(i)[0];
      App().cards_.push_back(card);
    }
  }
  // Steps until the queue is empty; the number of steps it took.
  static int32_t RunOut(int32_t limit = 500) {
    int32_t steps = 0;
    while (!Box().IsEmptyScript() && steps < limit) {
      Box().UpdateScript();
      ++steps;
    }
    return steps;
  }
};

TEST_F(CommandBoxScript, StepsThatFinishAtOnceRunInOneStepAndAStayingStepHoldsTheRest) {
  Box().mode_ = CommandBox::MODE_NONE;
  Box().AddScriptActive(0);
  Box().AddScriptMode(CommandBox::MODE_COMMAND, 0);
  Box().AddScriptCardSelect(2);
  Box().UpdateScript();
  EXPECT_TRUE(Box().IsEmptyScript());
  EXPECT_FALSE(Box().active_);
  EXPECT_EQ(Box().mode_, CommandBox::MODE_COMMAND);
  EXPECT_EQ(Box().cardSelect_, 2);

  // A card far from its place holds the mode change behind it.
  Hand(1);
  const auto card = App().cards_[0];
  card->x_ = 100;
  Box().AddScriptCardMove(card, 0, 200);
  Box().AddScriptMode(CommandBox::MODE_CARD, 1);
  for (int32_t step = 1; step <= 5; ++step) {
    Box().UpdateScript();
    EXPECT_EQ(card->x_, 100 - 20 * step);
    EXPECT_EQ(Box().mode_, step < 5 ? CommandBox::MODE_COMMAND : CommandBox::MODE_CARD) << "step " << step;
  }
  EXPECT_TRUE(Box().IsEmptyScript());
}

TEST_F(CommandBoxScript, AStepAddedByARunningStepGoesRightBehindItBeforeEarlierSteps) {
  Hand(4);
  Box().mode_ = CommandBox::MODE_NONE;
  Box().AddScriptCardMake(0);
  Box().AddScriptMode(CommandBox::MODE_CARD, 1);
  Box().UpdateScript();
  // The deal's insert ran in the same step and queued the new card's move,
  // which stays: the mode change waits behind both.
  ASSERT_EQ(App().cards_.size(), 5u);
  EXPECT_EQ(Box().GetFirstScriptId(), CommandBox::SCR_CARD_MOVE);
  ASSERT_EQ(Box().scripts_.size(), 2u);
  EXPECT_EQ(Box().scripts_[1].script[0], CommandBox::SCR_MODE);
  EXPECT_EQ(Box().mode_, CommandBox::MODE_NONE);
  RunOut();
  EXPECT_EQ(App().cards_[4]->x_, CommandBox::GetCardPosition(4)[0]);
  EXPECT_EQ(Box().mode_, CommandBox::MODE_CARD);
}

TEST_F(CommandBoxScript, AResetDealsFiveNewCardsOnTheirPlacesWhileTheBoxTakesNoInput) {
  Hand(3);
  const std::vector<std::shared_ptr<Card>> old(App().cards_.begin(), App().cards_.end());
  Box().active_ = true;
  Box().AddScriptCardReset();
  Box().UpdateScript();
  EXPECT_FALSE(Box().active_);
  for (int32_t i = 1; i < 12; ++i) {
    EXPECT_EQ(App().cards_.size(), 3u) << "the old hand vanishes over 12 steps";
    EXPECT_EQ(old[0]->removeFrame_, i - 1);
    Box().UpdateScript();
  }
  EXPECT_LT(RunOut(), 500);
  EXPECT_TRUE(Box().active_);
  ASSERT_EQ(App().cards_.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const auto& card = App().cards_[i];
    EXPECT_EQ(std::count(old.begin(), old.end(), card), 0) << "a new card";
    EXPECT_EQ(card->x_, CommandBox::GetCardPosition(static_cast<int32_t>(i))[0]);
    EXPECT_EQ(card->open_, 100);
  }
}

TEST_F(CommandBoxScript, ARepaintTurnsTheCardAtItsSeventhStepShakesItAndOpensItAgain) {
  Hand(2);
  const auto card = App().cards_[1];
  Box().AddScriptCardRepaint(Card::TYPE_HEAL, card);
  std::vector<int32_t> ys;
  for (int32_t f = 0; f <= 37; ++f) {
    ASSERT_FALSE(Box().IsEmptyScript()) << "step " << f;
    Box().UpdateScript();
    EXPECT_EQ(card->type_, f < 6 ? Card::TYPE_ATTACK : Card::TYPE_HEAL) << "step " << f;
    if (f == 6) {
      EXPECT_EQ(card->open_, 0) << "closed as it turns";
    }
    ys.push_back(card->y_);
  }
  EXPECT_TRUE(Box().IsEmptyScript()) << "done at its 38th step";
  EXPECT_EQ(card->open_, 100);
  EXPECT_EQ(ys[6], -1);
  EXPECT_EQ(ys[7], 0);
  EXPECT_EQ(ys[20], -1);
  EXPECT_EQ(ys[22], 0);
  EXPECT_EQ(card->x_, CommandBox::GetCardPosition(1)[0]) << "the card stays in its place";
}

}  // namespace
}  // namespace gametest

// The command box's own step queue: steps that finish at once follow each
// other in one step while one that stays holds the rest, a step added by a
// running step goes right behind it, a reset deals a new hand of five with
// the box inactive meanwhile, a repaint turns a card in place, parallel
// steps run side by side at the head, cards are used, and message lines
// scroll, wait and are pushed away.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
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

TEST_F(CommandBoxScript, AWaitHoldsTheQueueItsLengthAndWaitsOfZeroRunThrough) {
  const struct {
    int32_t wait;
    int32_t runs;
  } cases[] = {{0, 1}, {1, 2}, {3, 4}};
  for (const auto& c : cases) {
    Box().ClearScript();
    Box().mode_ = CommandBox::MODE_NONE;
    Box().AddScriptWait(c.wait);
    Box().AddScriptWait(0);
    Box().AddScriptMode(CommandBox::MODE_CARD, 0);
    int32_t runs = 0;
    while (Box().mode_ != CommandBox::MODE_CARD && runs < 10) {
      Box().UpdateScript();
      ++runs;
    }
    EXPECT_EQ(runs, c.runs) << "wait " << c.wait;
    EXPECT_TRUE(Box().IsEmptyScript());
  }
}

TEST_F(CommandBoxScript, ParallelOpensRunSideBySideAndASequentialStepWaitsForTheLast) {
  Hand(4);
  for (const auto& card : App().cards_) card->open_ = 0;
  Box().SetParallelScriptMode(true);
  for (int32_t i = 0; i < 4; ++i) Box().AddScriptCardOpen(App().cards_[static_cast<size_t>(i)], 100, 2 * i);
  Box().SetParallelScriptMode(false);
  Box().AddScriptMode(CommandBox::MODE_CARD, 0);
  Box().mode_ = CommandBox::MODE_NONE;
  // Each card turns over 7 runs once its wait is over (its first run still
  // shows the back): card i is open from run 2i + 7 on; the mode changes in
  // the run in which the last one is.
  for (int32_t run = 1; run <= 13; ++run) {
    Box().UpdateScript();
    for (int32_t i = 0; i < 4; ++i) {
      const int32_t open = App().cards_[static_cast<size_t>(i)]->open_;
      if (run <= 2 * i + 1) {
        EXPECT_EQ(open, 0) << "run " << run << " card " << i;
      } else if (run >= 2 * i + 7) {
        EXPECT_EQ(open, 100) << "run " << run << " card " << i;
      } else {
        EXPECT_GT(open, 0) << "run " << run << " card " << i;
      }
    }
    EXPECT_EQ(Box().mode_, run < 13 ? CommandBox::MODE_NONE : CommandBox::MODE_CARD) << "run " << run;
  }
  EXPECT_TRUE(Box().IsEmptyScript());
  // A parallel step beside a sequential head waits for it.
  Box().AddScriptWait(2);
  Box().SetParallelScriptMode(true);
  Box().AddScriptMode(CommandBox::MODE_NONE, 0);
  Box().UpdateScript();
  EXPECT_EQ(Box().mode_, CommandBox::MODE_CARD);
}

TEST_F(CommandBoxScript, AStepAddedByARunningParallelStepIsSequentialAndHoldsTheRest) {
  Hand(5);
  const auto used = App().cards_[2];
  Box().mode_ = CommandBox::MODE_MESSAGE;
  Box().SetParallelScriptMode(true);
  Box().AddScriptCardUse(used, 1);
  Box().AddScriptWait(5);
  Box().UpdateScript();
  // The use queued a mode step, a removal and an insert right behind it, all
  // sequential; the first two ran in the same run, and the removal queued
  // the slides of the cards behind the used one, which hold the rest.
  EXPECT_EQ(Box().mode_, CommandBox::MODE_COMMAND);
  EXPECT_EQ(std::count(App().cards_.begin(), App().cards_.end(), used), 0);
  ASSERT_FALSE(Box().scripts_.empty());
  EXPECT_EQ(Box().scripts_.front().script[0], CommandBox::SCR_CARD_MOVE);
  EXPECT_FALSE(Box().scripts_.front().parallel);
  EXPECT_EQ(Box().scripts_.back().script[0], CommandBox::SCR_WAIT);
  EXPECT_EQ(Box().scripts_.back().script[1], 0) << "the parallel wait behind a sequential step has not run";
  EXPECT_FALSE(Box().parallelScriptMode_) << "the run clears the mode";
  auto& ints = App().save_->ints;
  EXPECT_EQ(ints[AppData::SAVEI_MAKECARD_LASTUSE_CONSIDER], 0) << "the replacement was dealt";
  RunOut();
  ASSERT_EQ(App().cards_.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(App().cards_[i]->x_, CommandBox::GetCardPosition(static_cast<int32_t>(i))[0]);
  // A card that has left the hand is ignored.
  Box().mode_ = CommandBox::MODE_MESSAGE;
  Box().AddScriptCardUse(used);
  Box().UpdateScript();
  EXPECT_EQ(Box().mode_, CommandBox::MODE_MESSAGE);
  EXPECT_TRUE(Box().IsEmptyScript());
  EXPECT_EQ(App().cards_.size(), 5u);
}

TEST_F(CommandBoxScript, CardUseSnapsOrSlidesTheRestAndRefillsAShortHand) {
  for (const bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "move skip" : "sliding");
    Box().ClearScript();
    Hand(5);
    const auto first = App().cards_[0];
    Box().CardUse(first, skip);
    ASSERT_EQ(App().cards_.size(), 4u) << "the new card comes through the queue";
    for (size_t i = 0; i < 4; ++i) {
      const int32_t slot = CommandBox::GetCardPosition(static_cast<int32_t>(i))[0];
      EXPECT_EQ(App().cards_[i]->x_, skip ? slot : slot + CommandBox::CARD_STEP) << "card " << i;
    }
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_LASTUSE_CARD_TYPE1], Card::TYPE_ATTACK);
    Box().UpdateScript();
    ASSERT_EQ(App().cards_.size(), skip ? 5u : 4u);
    if (skip) {
      EXPECT_EQ(App().cards_[4]->x_, CommandBox::CARD_ENTRY_X - 10) << "the new card slides in";
    }
    RunOut();
    ASSERT_EQ(App().cards_.size(), 5u);
    EXPECT_EQ(App().cards_[4]->x_, CommandBox::GetCardPosition(4)[0]);
  }
  // A hand of six keeps five: nothing is dealt.
  Box().ClearScript();
  Hand(6);
  Box().CardUse(App().cards_[5], true);
  EXPECT_TRUE(Box().IsEmptyScript());
  EXPECT_EQ(App().cards_.size(), 5u);
}

// --- message lines ---

class CommandBoxMessages : public CommandBoxScript {
 protected:
  // Box updates (without keys) until the queue is empty.
  static int32_t Updates(int32_t limit = 500) {
    int32_t n = 0;
    while (!Box().IsEmptyScript() && n < limit) {
      Box().Update(false);
      ++n;
    }
    return n;
  }
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const auto& line : Box().messageLines_) lines.push_back(line.text.ToUtf8());
    return lines;
  }
};

TEST_F(CommandBoxMessages, TwoMessagesBackToBackMakeAWaitOfThirtyLastFortyFive) {
  Box().Init(CommandBox::SCENE_BATTLE);
  const struct {
    int32_t messages;
    int32_t updates;
  } cases[] = {{1, 31}, {2, 46}};
  for (const auto& c : cases) {
    Box().SetMode(CommandBox::MODE_COMMAND);
    for (int32_t i = 0; i < c.messages; ++i) Box().AddScriptMessage(sys::String(u"m"));
    Box().AddScriptMessageWait(30);
    EXPECT_EQ(Updates(), c.updates) << c.messages << " messages";
    EXPECT_EQ(Box().mode_, CommandBox::MODE_MESSAGE);
  }
  // A backlog of two messages behind the wait reads faster: the wait is
  // raised to 25 at once and ends 5 updates later.
  Box().SetMode(CommandBox::MODE_COMMAND);
  Box().AddScriptMessage(sys::String(u"a"));
  Box().AddScriptMessageWait(30);
  Box().AddScriptMessage(sys::String(u"b"));
  Box().AddScriptMessage(sys::String(u"c"));
  Box().Update(false);
  EXPECT_EQ(Box().messageFrame_, 25);
  int32_t n = 1;
  while (Box().GetFirstScriptId() == CommandBox::SCR_MSGWAIT && n < 50) {
    Box().Update(false);
    ++n;
  }
  EXPECT_EQ(n, 6);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CommandBoxMessages, LinesScrollAndFlagsReplaceThem) {
  Box().Init(CommandBox::SCENE_BATTLE);
  for (const char16_t* t : {u"1", u"2", u"3", u"4"}) Box().AddScriptMessage(sys::String(t));
  Box().Update(false);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"2", "3", "4"})) << "a fourth line drops the oldest";
  const struct {
    int32_t flags;
    std::vector<std::string> lines;
  } cases[] = {{0x10, {"x"}}, {0x20, {"", "x", ""}}, {0x40, {"", "", "x"}}};
  for (const auto& c : cases) {
    Box().AddScriptMessage(sys::String(u"x"), c.flags);
    Box().Update(false);
    EXPECT_EQ(Lines(), c.lines) << "flags " << c.flags;
    for (const auto& line : Box().messageLines_) EXPECT_EQ(line.flags, c.flags);
  }
  Box().AddScriptClearMessage();
  Box().Update(false);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(CommandBoxMessages, APushWaitsForSelectAndAHeldSelectShortensAWait) {
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  Box().Init(CommandBox::SCENE_BATTLE);
  Box().AddScriptMessage(sys::String(u"m"));
  Box().AddScriptMessageWait(30);
  Box().AddScriptMessagePush();
  Box().Update(true);
  EXPECT_EQ(Box().GetFirstScriptId(), CommandBox::SCR_MSGPUSH) << "a wait before a push ends at once";
  for (int32_t i = 0; i < 40; ++i) {
    canvas.DecideKeyState();
    Box().Update(true);
  }
  EXPECT_EQ(Box().GetFirstScriptId(), CommandBox::SCR_MSGPUSH) << "the push waits for the select key";
  canvas.KeyClick(orvel::Canvas::KEY_SELECT);
  canvas.DecideKeyState();
  Box().Update(true);
  canvas.DecideKeyState();
  Box().Update(true);
  EXPECT_TRUE(Box().IsEmptyScript());
  EXPECT_TRUE(Lines().empty()) << "the push takes the lines away";

  // Select held: the wait of 30 drops by 5 in each update that takes keys.
  Box().AddScriptMessage(sys::String(u"m"));
  Box().AddScriptMessageWait(30);
  Box().Update(false);
  canvas.KeyDown(orvel::Canvas::KEY_SELECT, false);
  canvas.DecideKeyState();
  int32_t n = 1;
  while (!Box().IsEmptyScript() && n < 50) {
    Box().Update(true);
    ++n;
  }
  canvas.KeyUp(orvel::Canvas::KEY_SELECT);
  canvas.DecideKeyState();
  // Update k (from 2) sees frame k - 1 against the wait 30 - 5 (k - 2),
  // which it meets at k = 7 instead of 31.
  EXPECT_EQ(n, 7);
}

}  // namespace
}  // namespace gametest

// The battle's flow script: where entries land, how long the commands hold
// the queue, the parallel groups and their message waits, and the result
// step; the names its messages carry.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Exception.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/data/CreatureData.h"
#include "game/data/EffectData.h"
#include "game/data/MapEventData.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::BattleForm;
using game::CommandBox;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using UnitPtr = std::shared_ptr<FieldUnit>;
using Items = std::vector<int32_t>;

// Works on the battle's script_ queue. An entry has a row of numbers, with the command first, and
// refs to the objects it needs. ExecFieldScript() is one logic step and may run several entries
// until one holds. The helpers here reduce a queue to its commands or count the steps until it is
// empty.
class FlowScript : public BattleScriptWorld {
 protected:

  // The commands of the queue, head first.
  std::vector<int32_t> Commands() const { return CommandsOf(battle_->script_); }
  // Static and given its queue, so that it can read a branch of a parallel group as well as the
  // battle's own queue.
  static std::vector<int32_t> CommandsOf(const BattleForm::ScriptQueue& queue) {
    std::vector<int32_t> commands;
    for (const auto& entry : queue) commands.push_back(entry.items[0]);
    return commands;
  }
  // Logic steps until the queue is empty (at most `limit`).
  int32_t RunsToEmpty(int32_t limit = 100) {
    // As with any bounded loop here, a queue that never empties gives back the limit and fails the
    // comparison instead of hanging.
    int32_t runs = 0;
    while (!battle_->script_.empty() && runs < limit) {
      battle_->ExecFieldScript();
      ++runs;
    }
    return runs;
  }
  // Keeps the command box's own queue busy, so message waits hold.
  static void BusyBox() { CommandBox::GetInstance().AddScriptActive(1); }

};

// --- where entries land ---

TEST_F(FlowScript, AnEmptyQueueRunsNothingAndHasNoHead) {
  battle_->ExecFieldScript();
  EXPECT_EQ(battle_->GetFirstScriptId(), -1);
  EXPECT_FALSE(battle_->GetFirstScript().has_value());
  battle_->AddScriptThrowCard(1, 2, 3, 4);
  EXPECT_EQ(battle_->GetFirstScriptId(), BattleForm::SCR_THROW_CARD);
  // Item 1 is the step's counter. Items 2 and 3 are the place the card is shown at and change as
  // it flies; they begin as a copy of the start, 1 and 2, which is followed by the destination, 3
  // and 4.
  EXPECT_EQ(battle_->GetFirstScript(), (Items{BattleForm::SCR_THROW_CARD, 0, 1, 2, 1, 2, 3, 4}));
}

TEST_F(FlowScript, AWaitOfNTakesNPlusOneRunsAndTheNextStepRunsInTheSameStep) {
  // With a wait of 4, runs 1 to 4 hold and run 5 ends the wait and goes straight on to the show
  // step, so the flag turns true after 5 runs. A wait of 0 gives 1.
  for (const int32_t wait : {0, 1, 4}) {
    SCOPED_TRACE(wait);
    battle_->ClearScript();
    // The flag is the visible effect of the step behind the wait and must be down before each
    // round, or the loop would not run at all.
    battle_->showTurnObjects_ = false;
    battle_->AddScriptWait(wait);
    battle_->AddScriptTurnObjectShow(true);
    int32_t runs = 0;
    while (!battle_->showTurnObjects_ && runs < 20) {
      battle_->ExecFieldScript();
      ++runs;
    }
    EXPECT_EQ(runs, wait + 1);
    EXPECT_TRUE(battle_->script_.empty()) << "the step behind the wait ran in the wait's last run";
  }
}

TEST_F(FlowScript, StepsQueuedByARunningStepLandBehindItAheadOfEarlierOnes) {
  const UnitPtr enemy = Enemy(0);
  // Without a busy box the message wait would complete in the same run, and its place in the queue
  // could not be seen.
  BusyBox();
  battle_->AddScriptFighterState(enemy->fighter_, Fighter::STATE_DEAD);
  battle_->AddScriptWait(5);
  battle_->ExecFieldScript();
  EXPECT_EQ(enemy->fighter_->state_, Fighter::STATE_DEAD);
  // Its message ran at once; its message wait holds ahead of the earlier wait.
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_MSGWAIT, BattleForm::SCR_WAIT}));
  // Item 1 counts a wait's runs. A 0 shows that the new message wait went in front and stopped the
  // run before this entry was reached.
  EXPECT_EQ(battle_->script_[1].items[1], 0) << "the earlier wait has not run";
  // While a step runs, the index marks where its additions go; -1 outside a run means that they go
  // to the end.
  EXPECT_EQ(battle_->insertScriptIndex_, -1);
  // From outside a run additions go to the end.
  battle_->AddScriptSe(3);
  EXPECT_EQ(Commands().back(), BattleForm::SCR_SE);
}

TEST_F(FlowScript, AnInsertionIndexPastTheEndIsLoweredAndMovesOn) {
  battle_->AddScriptWait(1);
  battle_->AddScriptWait(2);
  // The queue has two entries, so 10 is lowered to 2. The first addition lands there and moves the
  // index to 3, the second lands at 3 and moves it to 4, which keeps the two in the order they
  // were added.
  battle_->insertScriptIndex_ = 10;
  battle_->AddScriptSe(7);
  battle_->AddScriptSe(8);
  // The two zeros are the waits, whose command number is 0.
  ASSERT_EQ(Commands(), (std::vector<int32_t>{0, 0, BattleForm::SCR_SE, BattleForm::SCR_SE}));
  EXPECT_EQ(battle_->script_[2].items[2], 7);
  EXPECT_EQ(battle_->script_[3].items[2], 8);
  EXPECT_EQ(battle_->insertScriptIndex_, 4);
  // Clearing keeps the insertion inside the queue: at its head.
  battle_->ClearScript();
  EXPECT_EQ(battle_->insertScriptIndex_, 0);
  // A negative index means adding at the end and is not a place in the queue, so clearing must
  // leave it as it is rather than turn it into 0.
  battle_->insertScriptIndex_ = -1;
  battle_->ClearScript();
  EXPECT_EQ(battle_->insertScriptIndex_, -1);
}

TEST_F(FlowScript, RemoveScriptTakesEveryEntryOfTheCommandTheHeadIncluded) {
  // The command stands at the head, in the middle and at the end, so a removal that stops at the
  // first match or misses an edge would show.
  battle_->AddScriptCrashWait();
  battle_->AddScriptWait(1);
  battle_->AddScriptCrashWait();
  battle_->AddScriptSe(1);
  battle_->AddScriptCrashWait();
  battle_->RemoveScript(BattleForm::SCR_CRASH_WAIT);
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_WAIT, BattleForm::SCR_SE}));
}

// --- how long the commands hold the queue ---

TEST_F(FlowScript, CommandsHoldTheQueueAsLongAsTheirWorkNeeds) {
  // One row for each way of holding the queue. queue sets up the step, release ends what it waits
  // for, and runs is the expected number of logic steps until the queue is empty.
  struct Case {
    const char* name;
    std::function<void()> queue;
    // Made true after `after` runs, when not null.
    std::function<void()> release;
    // Counts finished runs. With 5, the release comes after the fifth run and before the sixth, so
    // a step that ends as soon as it is released takes 6, always one more than this number.
    int32_t after;
    int32_t runs;
  };
  const std::vector<Case> cases = {
      {"a thrown card flies nine runs", [this] { battle_->AddScriptThrowCard(0, 0, 80, 40); }, {}, 0, 9},
      {"a message wait with a push behind completes at once",
       [this] {
         // The queue as a whole still needs the box to be done: the box is cleared after three
         // runs, and the fourth empties the queue.
         BusyBox();
         battle_->AddScriptMessageWait();
         battle_->AddScriptMessagePush();
       },
       [] { CommandBox::GetInstance().ClearScript(); }, 3, 4},
      {"a message wait holds for the box",
       [this] {
         BusyBox();
         battle_->AddScriptMessageWait(10);
       },
       [] { CommandBox::GetInstance().ClearScript(); }, 2, 3},
      {"the box wait holds for the box",
       [this] {
         BusyBox();
         battle_->AddScriptWaitCommandBox();
       },
       [] { CommandBox::GetInstance().ClearScript(); }, 5, 6},
      {"a notice holds until it is closed",
       [this] { battle_->AddScriptNotice(u"Note", true); },
       [this] { battle_->noticeText_ = sys::String(); }, 6, 7},
      {"an event without a script completes at once", [this] { battle_->AddScriptEvent(0); }, {}, 0, 1},
      {"a crash wait holds while a unit falls",
       [this] {
         // The enemy is placed when the case is set up, not when the table is built, so its slot
         // is filled by the time the release looks it up in units_.
         Enemy(1)->fighter_->state_ = Fighter::STATE_CRASH;
         battle_->AddScriptCrashWait();
       },
       [this] { enemies_->units_[1]->fighter_->state_ = Fighter::STATE_DEAD; }, 3, 4},
      {"a group without branches completes at once",
       [this] {
         battle_->BeginParallelScript();
         battle_->EndParallelScript();
       },
       {}, 0, 1},
      {"a seed nothing can hatch from ends at once", [this] { battle_->AddScriptOpenSeed(nullptr); }, {}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything a case can leave behind is reset: the queue, the steps BusyBox put in the box,
    // and the notice text that holds the notice step.
    battle_->ClearScript();
    CommandBox::ResetForTest();
    battle_->noticeText_ = sys::String();
    c.queue();
    int32_t runs = 0;
    while (!battle_->script_.empty() && runs < 40) {
      // Checked before the run, so the release already counts for the run that follows. Cases
      // without a release have an empty function here, which tests as false.
      if (c.release && runs == c.after) c.release();
      battle_->ExecFieldScript();
      ++runs;
    }
    EXPECT_EQ(runs, c.runs);
  }
}

TEST_F(FlowScript, AThrownCardEasesToItsPlace) {
  battle_->AddScriptThrowCard(10, 20, 90, 60);
  battle_->ExecFieldScript();
  // A copy taken after the first run: the card is still at its start, 10 and 20, as the first run
  // shows it there before it moves.
  const auto first = battle_->GetFirstScript();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ((*first)[2], 10);
  EXPECT_EQ((*first)[3], 20);
  // Seven more make eight runs. The card is then strictly between 10 and 90, and the ninth run
  // removes the step, so its destination is never the place shown in the last step that can be
  // read.
  for (int32_t i = 0; i < 7; ++i) battle_->ExecFieldScript();
  const auto last = battle_->GetFirstScript();
  ASSERT_TRUE(last.has_value()) << "still shown on the eighth run";
  EXPECT_GT((*last)[2], 10);
  EXPECT_LT((*last)[2], 90);
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->script_.empty());
}

TEST_F(FlowScript, TheBoxStripAndAuraStepsSetWhatTheyName) {
  CommandBox& box = CommandBox::GetInstance();
  // Both switches start on, so a 0 that turns one off can be told from a -1 that leaves it alone.
  box.active_ = true;
  box.visible_ = true;
  // The arguments are mode, active and visible. This one sets the mode, turns active off and
  // leaves visible; the later one leaves the first two and turns visible off.
  battle_->AddScriptCommandBox(CommandBox::MODE_MESSAGE, 0, -1);
  battle_->AddScriptTurnObjectShow(true);
  battle_->AddScriptTurnObjectPause(true);
  battle_->ExecFieldScript();
  EXPECT_EQ(box.mode_, CommandBox::MODE_MESSAGE);
  EXPECT_FALSE(box.active_);
  EXPECT_TRUE(box.visible_) << "-1 leaves the value";
  EXPECT_TRUE(battle_->showTurnObjects_);
  EXPECT_TRUE(battle_->pauseTurnObjects_);
  battle_->AddScriptCommandBox(-1, -1, 0);
  battle_->AddScriptTurnObjectPause(false);
  battle_->ExecFieldScript();
  EXPECT_EQ(box.mode_, CommandBox::MODE_MESSAGE);
  EXPECT_FALSE(box.visible_);
  EXPECT_FALSE(battle_->pauseTurnObjects_);
  // The gauge amount travels in hundredths.
  battle_->AddScriptAddAuraGauge(Member(0), 1.5f);
  // Entries hold whole numbers, so 1.5 is stored as 150; passing it on unscaled would lose the
  // half.
  EXPECT_EQ(battle_->script_[0].items, (Items{BattleForm::SCR_ADD_AURAGAUGE, 0, 150}));
}

TEST_F(FlowScript, APlayedCardLeavesTheHandAndAStateStepChangesTheState) {
  // Two cards are in the hand, so the test can tell that the played one goes and the other stays.
  auto played = std::make_shared<game::Card>(0, 3);
  auto kept = std::make_shared<game::Card>(1, 2);
  App().cards_ = {played, kept};
  battle_->card_ = played;
  battle_->AddScriptCardUse();
  battle_->AddScriptState(BattleForm::STATE_EXEC);
  battle_->ExecFieldScript();
  EXPECT_EQ(battle_->card_, nullptr);
  EXPECT_EQ(App().cards_, (std::vector<std::shared_ptr<game::Card>>{kept}));
  // The new card is queued in the command box's own script and not in the battle's. It is
  // therefore not in the hand yet, which is why the hand is expected to hold just the kept card.
  EXPECT_EQ(CommandBox::GetInstance().GetFirstScriptId(), CommandBox::SCR_CARD_INSERT) << "a new card is dealt";
  EXPECT_EQ(battle_->state_, BattleForm::STATE_EXEC);
  EXPECT_TRUE(battle_->script_.empty());
}

TEST_F(FlowScript, EnchantStepsPutOnAndTakeOffAndAnEntryWithoutItsFighterDoesNothing) {
  const UnitPtr member = Member(0);
  EnchantSkill(6, 3);
  // The numbers of an entry cannot carry a fighter, so it travels beside them in refs.
  BattleForm::ScriptRefs refs;
  refs.fighter = member->fighter_;
  // Item 2 is the skill, 6, and item 3 the level, 2; both are found again on the enchant that is
  // put on.
  battle_->AddScript({BattleForm::SCR_ADD_ENCHANT, 0, 6, 2, -1}, refs);
  battle_->ExecFieldScript();
  ASSERT_EQ(member->fighter_->enchants_.size(), 1u);
  EXPECT_EQ(member->fighter_->enchants_[0]->skillId_, 6);
  EXPECT_EQ(member->fighter_->enchants_[0]->level_, 2);
  battle_->AddScript({BattleForm::SCR_DEL_ENCHANT, 0, 6}, refs);
  battle_->ExecFieldScript();
  EXPECT_TRUE(member->fighter_->enchants_.empty());
  for (const int32_t command :
       {BattleForm::SCR_ADD_ENCHANT, BattleForm::SCR_DEL_ENCHANT, BattleForm::SCR_FIGHTER_STATE}) {
    // No refs are passed, so the entry has no fighter. Each of the three commands must notice this
    // and complete, which lets all of them pass in a single run.
    battle_->AddScript({command, 0, 6, 1, -1});
  }
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->script_.empty());
}

TEST_F(FlowScript, TheTurnEndWaitsForFallingUnitsThenEndsTheTurn) {
  const UnitPtr member = Member(0);
  const UnitPtr enemy = Enemy(0);
  // The row starts in the normal state so that the mark set at the turn's end can be seen.
  battle_->turnObjects_.push_back({{0, 0, BattleForm::TURNOBJSTATE_NORMAL, 0}, member});
  battle_->SetActiveUnit(member);
  // A falling unit on either side would do for the title's rule; here it is the enemy, while the
  // turn that has to wait is the member's.
  enemy->fighter_->state_ = Fighter::STATE_CRASH;
  battle_->AddScriptTurnEnd();
  battle_->ExecFieldScript();
  EXPECT_EQ(battle_->activeUnit_, member) << "held while the enemy falls";
  enemy->fighter_->state_ = Fighter::STATE_DEAD;
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->script_.empty());
  EXPECT_EQ(battle_->activeUnit_, nullptr);
  // The entry is marked for removal and not erased, so it can still be read at index 0 after the
  // turn has ended.
  EXPECT_EQ(battle_->turnObjects_[0].obj[BattleForm::TURNOBJ_STATE], BattleForm::TURNOBJSTATE_REMOVE);
}

TEST_F(FlowScript, ALeavingEnemyTurnsFliesOffAndLeavesItsGroup) {
  const UnitPtr enemy = Enemy(2);
  enemy->token_ = CreatureUnit();
  // The token faces left first, so that the turn to the right in the first run is a real change.
  enemy->token_->SetDirection(Fighter::DIR_LEFT);
  battle_->activeUnit_ = enemy;
  battle_->AddScriptLeave();
  battle_->ExecFieldScript();
  EXPECT_EQ(enemy->token_->dir_, Fighter::DIR_RIGHT);
  const int32_t frame = enemy->token_->frame_;
  // Fourteen more make fifteen runs. The token moves from the third to the fifteenth, which is 13
  // runs of two frames, so its frame has risen by 26. The sixteenth run then takes the unit out of
  // its slot.
  for (int32_t c = 1; c < 15; ++c) battle_->ExecFieldScript();
  EXPECT_EQ(enemy->token_->frame_, frame + 2 * 13) << "two frames a run from the third";
  EXPECT_EQ(enemies_->units_[2], enemy) << "still there on the fifteenth run";
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->script_.empty());
  EXPECT_EQ(enemy->fighter_->state_, Fighter::STATE_LEAVE);
  EXPECT_EQ(enemies_->units_[2], nullptr);
}

TEST_F(FlowScript, AnEffectStepHoldsUntilItsEffectSignalsOrEndsThenWaitsItsSteps) {
  // Effect 1: a still image of 5 frames.
  App().effectData_ = game::AppData::AdjustDataList(sys::Array<game::EffectDataPtr>(
      {std::make_shared<game::EffectData>(EffectRow(1, 0, "0,-1,0,0,0").Set(17, "5").Line())}));
  // The place an effect gets depends on the battle's state: the cases below need this one, and the
  // last part of the test goes back to idle to get a unit without a place.
  battle_->state_ = BattleForm::STATE_BATTLE;
  const UnitPtr enemy = Enemy(0);
  struct Case {
    const char* name;
    int32_t wait;
    // Before the third run the effect raises its event 1 (signal), else ends.
    bool signal;
    int32_t runs;
  };
  // The effect ends or signals after two runs, so the third is the first to notice it. A wait of 0
  // completes right there, at 3, and a wait of 2 adds two runs, at 5. A negative wait completes in
  // the first run without looking at the effect.
  for (const Case& c : {Case{"a negative wait does not hold", -1, false, 1},
                        Case{"wait 0 completes on the run it ends", 0, false, 3},
                        Case{"wait 2 completes two runs later", 2, false, 5},
                        Case{"its unlock event counts as its end", 0, true, 3}}) {
    SCOPED_TRACE(c.name);
    battle_->ClearScript();
    // An unlock event left by an earlier case must not count for this one.
    App().ClearEffectEvents();
    battle_->AddScriptEffect(enemy, 5, 6, 7, 1, 34, c.wait, sys::String(u"Banner"));
    battle_->ExecFieldScript();
    int32_t runs = 1;
    std::shared_ptr<game::Effect> effect;
    // With a negative wait the queue is already empty here, and front() would have nothing to
    // give. Otherwise the entry itself keeps hold of its effect, which is how the test gets at it.
    if (!battle_->script_.empty()) {
      effect = battle_->script_.front().refs.effect;
      ASSERT_NE(effect, nullptr);
      EXPECT_EQ(effect->arg_, sys::String(u"Banner"));
    }
    while (!battle_->script_.empty() && runs < 20) {
      // Two runs are done at this point, so the end or the signal is there for the third.
      if (runs == 2) {
        EndEffect(effect, c.signal);
      }
      battle_->ExecFieldScript();
      ++runs;
    }
    EXPECT_EQ(runs, c.runs);
    if (c.signal) {
      // The step takes the event out when it uses it, so the event cannot release a later step.
      EXPECT_EQ(App().SearchEffectEvents(effect.get(), game::EffectEvent::ID_UNLOCK), nullptr) << "taken";
    }
  }
  // A unit without an effect place: the step completes at once.
  battle_->state_ = BattleForm::STATE_IDLE;
  battle_->AddScriptEffect(Member(1), 0, 0, 0, 1);
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->script_.empty());
}

TEST_F(FlowScript, AResultStepOfAnOutcomeEmptiesTheWholeQueue) {
  // The wait of 0 lets the first run reach the result step in the middle of the queue. What stands
  // behind it is dropped unrun: otherwise the Wait(3) would still be there after this one run.
  battle_->AddScriptWait(0);
  battle_->AddScriptChangeResult(BattleForm::BATTLERESULT_RETREAT);
  battle_->AddScriptWait(3);
  battle_->AddScriptSe(2);
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->script_.empty());
  EXPECT_EQ(battle_->battleResult_, BattleForm::BATTLERESULT_RETREAT);
}

TEST_F(FlowScript, AResultStepWithoutAnOutcomeDecidesItWithWithdrawalAsTheFallback) {
  struct Case {
    const char* name;
    bool enemyStands;
    int32_t result;
  };
  for (const Case& c : {Case{"the enemy is gone", false, BattleForm::BATTLERESULT_WIN},
                        Case{"both sides stand", true, BattleForm::BATTLERESULT_RETREAT}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a battle with no result and no units from the case before. One member is
    // then put on the field, so that whether an enemy stands is the only difference between the
    // cases.
    Fresh();
    Member(0);
    if (c.enemyStands) Enemy(0);
    // Without an argument the step works out the result itself. An empty enemy side gives a win;
    // with both sides standing nothing is decided, and it settles on a retreat.
    battle_->AddScriptChangeResult();
    battle_->AddScriptSe(2);
    battle_->ExecFieldScript();
    EXPECT_EQ(battle_->battleResult_, c.result);
    EXPECT_TRUE(battle_->script_.empty());
  }
}

TEST_F(FlowScript, AnEventStepRunsTheEnemysBattleScriptAndHoldsOneRun) {
  const UnitPtr enemy = Enemy(0);
  enemies_->leader_ = enemy;
  // The talking character is stored as 10000 plus the creature's number, so 7 is found as 10007
  // below.
  enemy->fighter_->creature_->id_ = 7;
  auto event = std::make_shared<game::MapEventData>();
  // A row of a command the interpreter does not know does nothing.
  event->battleScript_ = sys::Array<sys::Array<int32_t>>{sys::Array<int32_t>{9999}};
  // An array that exists but has no rows; it must be reported in the same way as no script at all.
  event->winScript_ = sys::Array<sys::Array<int32_t>>(0);
  enemies_->battleScriptEvent_ = event;
  // Compared by identity: the battle hands out the event's own array and not a copy with the same
  // contents.
  EXPECT_TRUE(ReferenceEquals(battle_->GetBattleEventScript(0), event->battleScript_));
  EXPECT_TRUE(battle_->GetBattleEventScript(1).IsNull()) << "no rows is none";
  // The event step starts the script in its first run and stays at the head, with the sound still
  // behind it. The second run completes both.
  battle_->AddScriptEvent(0);
  battle_->AddScriptSe(1);
  battle_->ExecFieldScript();
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_EVENT, BattleForm::SCR_SE}));
  EXPECT_EQ(App().save_->ints[game::AppData::SAVEI_TALK_CHARA], 10007) << "the script speaks as the creature";
  battle_->ExecFieldScript();
  EXPECT_TRUE(battle_->script_.empty());
  // The end script follows the result.
  event->winScript_ = sys::Array<sys::Array<int32_t>>{sys::Array<int32_t>{9998}};
  event->loseScript_ = sys::Array<sys::Array<int32_t>>{sys::Array<int32_t>{9997}};
  battle_->battleResult_ = BattleForm::BATTLERESULT_WIN;
  EXPECT_TRUE(ReferenceEquals(battle_->GetBattleEventScript(1), event->winScript_));
  // A time limit counts with the losses, so it gets the lose script although the side was not
  // beaten.
  battle_->battleResult_ = BattleForm::BATTLERESULT_TIMELIMIT;
  EXPECT_TRUE(ReferenceEquals(battle_->GetBattleEventScript(1), event->loseScript_));
}

// --- parallel groups ---

class ParallelScript : public FlowScript {
 protected:
  // A group of branches: branch i shoots enemy i down (a message and its
  // wait) in logic step waits[i], 0 the first.
  void Group(const std::vector<int32_t>& waits) {
    // The order of calls matters: Begin adds the group to the queue, each Push opens a branch that
    // takes the additions after it, and End sends additions back to the queue itself.
    battle_->BeginParallelScript();
    for (size_t i = 0; i < waits.size(); ++i) {
      battle_->PushParallelScript();
      // A wait of n takes n + 1 runs and passes on in its last one, so with 1 the enemy is shot
      // down in logic step 1, counted from 0. For step 0 no wait is queued at all.
      if (waits[i] > 0) battle_->AddScriptWait(waits[i]);
      battle_->AddScriptFighterState(Enemy(static_cast<int32_t>(i))->fighter_, Fighter::STATE_DEAD);
    }
    battle_->EndParallelScript();
    // The sound marks the place behind the group, so the tests can see whether a message wait
    // lands before or after what was queued later.
    battle_->AddScriptSe(9);
  }
};

TEST_F(ParallelScript, TheFirstMessageWaitLandsBehindTheGroupAndALaterOneIsDropped) {
  BusyBox();
  Group({0, 1});
  ASSERT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_PARALLEL_SCRIPT, BattleForm::SCR_SE}));
  // Branch 0 shoots its enemy down and is used up, while branch 1 is in the first of its wait's
  // two runs. The message wait goes into the battle's queue, so it cannot hold the other branch
  // back.
  battle_->ExecFieldScript();
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_PARALLEL_SCRIPT, BattleForm::SCR_MSGWAIT,
                                              BattleForm::SCR_SE}));
  const auto group = battle_->script_[0].refs.group;
  ASSERT_EQ(group->queues.size(), 1u) << "the first branch emptied and left";
  EXPECT_EQ(CommandsOf(group->queues[0]),
            (std::vector<int32_t>{BattleForm::SCR_WAIT, BattleForm::SCR_FIGHTER_STATE}))
      << "no branch holds a message wait of its own";
  // Both are set only while branches are being run. Left on, they would send later additions from
  // outside the group to the wrong place.
  EXPECT_FALSE(battle_->parallelScriptExecute_);
  EXPECT_FALSE(battle_->parallelScriptExecuteArgument_.has_value());
  battle_->ExecFieldScript();
  // The second branch's wait found the first there; the group completed.
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_MSGWAIT, BattleForm::SCR_SE}));
  EXPECT_EQ(enemies_->units_[1]->fighter_->state_, Fighter::STATE_DEAD);
}

TEST_F(ParallelScript, TwoMessageWaitsOfOneStepBothLandOneBehindTheOther) {
  BusyBox();
  Group({0, 0});
  // Neither branch waits, so both message waits come up in one run. A wait is dropped only when
  // one from an earlier run is already behind the group, so here both are kept, and the finished
  // group leaves them at the front.
  battle_->ExecFieldScript();
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_MSGWAIT, BattleForm::SCR_MSGWAIT, BattleForm::SCR_SE}))
      << "the group completed on the run that emptied its last branch";
}

TEST_F(ParallelScript, ABranchStartsItsStepsAsManyStepsLaterAsItWaits) {
  // The skill steps of target i start 4 x i steps after the first's.
  battle_->BeginParallelScript();
  for (int32_t i = 0; i < 3; ++i) {
    battle_->PushParallelScript();
    // The waits are 0, 4 and 8. As a wait passes on in its last run, the state changes come in
    // logic steps 0, 4 and 8, with no extra step for the wait itself.
    battle_->AddScriptWait(4 * i);
    battle_->AddScriptFighterState(Enemy(i)->fighter_, Fighter::STATE_ACTION);
  }
  battle_->EndParallelScript();
  std::vector<int32_t> started(3, -1);
  for (int32_t step = 0; step < 12 && !battle_->script_.empty(); ++step) {
    battle_->ExecFieldScript();
    for (size_t i = 0; i < 3; ++i) {
      // Records the first step in which the state is seen; the fighters stay in it, and without
      // the -1 check later steps would overwrite the number.
      if (started[i] == -1 && enemies_->units_[i]->fighter_->state_ == Fighter::STATE_ACTION) {
        started[i] = step;
      }
    }
  }
  EXPECT_EQ(started, (std::vector<int32_t>{0, 4, 8}));
  EXPECT_TRUE(battle_->script_.empty());
}

TEST_F(ParallelScript, AFailingBranchLeavesTheBattlesQueueAndFlagsAsTheyWere) {
  battle_->BeginParallelScript();
  battle_->PushParallelScript();
  // One above the group's own command number is a command the battle does not run, so carrying it
  // out throws.
  battle_->AddScript({BattleForm::SCR_PARALLEL_SCRIPT + 1, 0});
  battle_->EndParallelScript();
  battle_->AddScriptSe(1);
  // The exception reaches the caller, but the group must first put the flags and the insertion
  // index back. Otherwise the next addition would still be treated as coming from inside a branch.
  EXPECT_THROW(battle_->ExecFieldScript(), sys::NotSupportedException);
  EXPECT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_PARALLEL_SCRIPT, BattleForm::SCR_SE}));
  EXPECT_FALSE(battle_->parallelScriptExecute_);
  EXPECT_FALSE(battle_->parallelScriptExecuteArgument_.has_value());
  EXPECT_EQ(battle_->insertScriptIndex_, -1);
  const auto group = battle_->script_[0].refs.group;
  ASSERT_EQ(group->queues.size(), 1u);
  EXPECT_EQ(group->queues[0].size(), 1u) << "the failing step stays at its branch's head";
}

TEST_F(ParallelScript, AGroupOpenedInsideAGroupLandsInItsBranch) {
  battle_->BeginParallelScript();
  battle_->PushParallelScript();
  // Begun while a branch is open, so the new group becomes an entry of that branch and not of the
  // battle's queue.
  const auto inner = battle_->BeginParallelScript();
  battle_->PushParallelScript();
  battle_->AddScriptWait(1);
  // One End closes both levels: the sound added after it lands in the battle's queue, behind the
  // outer group.
  battle_->EndParallelScript();
  battle_->AddScriptSe(4);
  ASSERT_EQ(Commands(), (std::vector<int32_t>{BattleForm::SCR_PARALLEL_SCRIPT, BattleForm::SCR_SE}));
  const auto outer = battle_->script_[0].refs.group;
  ASSERT_EQ(outer->queues.size(), 1u);
  EXPECT_EQ(CommandsOf(outer->queues[0]), (std::vector<int32_t>{BattleForm::SCR_PARALLEL_SCRIPT}));
  EXPECT_EQ(outer->queues[0][0].refs.group, inner);
  // The inner Wait(1) takes two runs. In the second the inner group, the outer group and the sound
  // all complete, so nesting adds no steps of its own.
  EXPECT_EQ(RunsToEmpty(), 2);
}

// --- names in messages ---

TEST_F(FlowScript, ShootDownMessagesPutTheNameInAsItStands) {
  const UnitPtr member = Member(0);
  const UnitPtr enemy = Enemy(0);
  // The name has angle brackets and a tab, which look like message markup. It must appear
  // unchanged inside the colour tags that MessageName puts round it.
  member->fighter_->name_ = sys::String(u"<1>号\tX");
  enemy->fighter_->name_ = sys::String(u"Wyvern");
  EXPECT_EQ(BattleForm::ShootDownMessage(member, BattleForm::MessageName(member, true)),
            sys::String(u"<co=0,112,192><1>号\tX</co>は<co=255,0,0>墜落</co>した…"));
  // The sentence depends on the side: a member's name leads into the line about being shot down,
  // an enemy's into the one about the kill.
  EXPECT_EQ(BattleForm::ShootDownMessage(enemy, BattleForm::MessageName(enemy, true)),
            sys::String(u"<co=0,112,192>Wyvern</co>を撃破!!"));
}

}  // namespace
}  // namespace gametest

// The field map's step queue: where new steps go while a step runs and
// while none does, what the runner does with a wait, a step it has no
// handler for and a handler that fails, the records the builders make and
// the notice banner's setters and frames.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/runtime/util/Log.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"
#include "game/battle/command/CommandBox.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::FieldForm;
using Ints = std::vector<int32_t>;

// Drives the step queue of a single FieldForm by hand: a test queues records through the form's
// builders, calls ExecFieldScript once for a frame and reads script_ back. A record is an int
// array with the operation at 0, the frames it has been run at 1 and its arguments from 2 on,
// while the objects it needs sit beside it in refs. The tests that assign insertScriptIndex_
// themselves play the runner's part, so they must set it to -1 again before they check appending.
// The notice tests at the end skip the queue and work on the form's notice fields directly.
class FieldFormScript : public UnitWorld {
 protected:
  // The box is reset through a static call, so its state does not belong to this fixture.
  // Resetting it on both sides of a test keeps lines queued by one test away from the next. The
  // order mirrors TearDown: the base world stands before the first reset and is still standing at
  // the last.
  void SetUp() override {
    UnitWorld::SetUp();
    game::CommandBox::ResetForTest();
  }
  void TearDown() override {
    game::CommandBox::ResetForTest();
    UnitWorld::TearDown();
  }
  // A wait step whose length marks it: wait n for tag n.
  void Wait(int32_t tag) { form_.AddScriptWait(tag); }
  // The queue's steps as {operation, [2]}.
  std::vector<Ints> Queue() const {
    std::vector<Ints> out;
    // A record such as {1, 0} has no element 2, so the length is checked before it is read and -1
    // is shown instead. A message wait without a length really holds -1 there, so the pair alone
    // cannot tell these two apart.
    for (const auto& e : form_.script_) out.push_back({e->script[0], e->script.Length() > 2 ? e->script[2] : -1});
    return out;
  }
  // Has the same shape as a pair from Queue, so whole queues can be compared in one expectation.
  // It leaves out the frame count, which the tests check separately where it matters.
  static Ints W(int32_t tag) { return {FieldForm::SCR_WAIT, tag}; }

  FieldForm form_;
};

// What the runner does around a running step: it lets the step's new steps
// in at 1, right behind the head, and back to -1 once the step is done.
TEST_F(FieldFormScript, StepsAddedWhileAStepRunsGoRightBehindItInTheOrderAdded) {
  Wait(10);
  Wait(20);
  Wait(21);
  EXPECT_EQ(Queue(), (std::vector<Ints>{W(10), W(20), W(21)})) << "with no step running, steps are appended";

  // From here a new step goes in at the index and the index moves on by one: 31 lands at 1, 32 at
  // 2 and 33 at 3. An index that stayed at 1 would give 33, 32, 31.
  form_.insertScriptIndex_ = 1;
  Wait(31);
  Wait(32);
  Wait(33);
  form_.insertScriptIndex_ = -1;
  EXPECT_EQ(Queue(), (std::vector<Ints>{W(10), W(31), W(32), W(33), W(20), W(21)}));
  // With the index at -1 again the step goes to the end, behind 21, and not to where the last
  // insertion stopped.
  Wait(40);
  EXPECT_EQ(Queue().back(), W(40));
}

TEST_F(FieldFormScript, TheRunnerRunsTheStepsARunningStepAddsBeforeTheOlderOnes) {
  // A fighter shot down: its step queues the message and its wait.
  form_.AddScriptFighterState(PlaneUnit(), game::Fighter::STATE_DEAD);
  Wait(20);
  Wait(21);
  // One call goes through several steps. The state step adds a message and a message wait at 1 and
  // 2, ahead of wait 20, and leaves; the message then runs and leaves too; the message wait holds
  // the queue. That takes five entries down to three.
  form_.ExecFieldScript();
  const std::vector<Ints> queue = Queue();
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[0], (Ints{FieldForm::SCR_MSGWAIT, -1})) << "the message ran, its wait runs next";
  EXPECT_EQ(queue[1], W(20));
  EXPECT_EQ(queue[2], W(21));
  // Element 1 is raised when a wait runs as the head, so 0 shows that the call stopped before it
  // reached this step.
  EXPECT_EQ(form_.script_[1]->script[1], 0) << "the older steps wait their turn";
  EXPECT_EQ(form_.insertScriptIndex_, -1);
}

TEST_F(FieldFormScript, AStepThatLeavesTheQueueFirstStillPutsItsNewStepsAtTheHead) {
  Wait(10);
  Wait(20);
  form_.insertScriptIndex_ = 1;
  // The pointer is copied because the step is named again below, after it has left the queue.
  const auto running = form_.script_.front();
  // The removed step stood at 0, ahead of the insertion index 1, so the index has to drop to 0
  // with it. Left at 1, it would put 31 behind wait 20, and the older step would run first.
  form_.RemoveScriptEntry(*running);
  Wait(31);
  Wait(32);
  // Removes a step that is already gone, as happens when a step drops itself and is then removed
  // again as finished. The search must go by the entry itself and take nothing else, or wait 31,
  // now at the head, would be lost.
  form_.RemoveScriptEntry(*running);
  form_.insertScriptIndex_ = -1;
  EXPECT_EQ(Queue(), (std::vector<Ints>{W(31), W(32), W(20)})) << "the steps it adds run before the older ones";
}

TEST_F(FieldFormScript, AQueueClearedWhileAStepRunsTakesItsNewStepsAtItsHead) {
  Wait(10);
  Wait(20);
  form_.insertScriptIndex_ = 1;
  form_.ClearScript();
  // The index becomes 0 and not -1: a step is still running, and 0 is the one valid position in an
  // empty queue. Steps 31 and 32 then go in at 0 and 1.
  EXPECT_EQ(form_.insertScriptIndex_, 0);
  Wait(31);
  Wait(32);
  form_.insertScriptIndex_ = -1;
  EXPECT_EQ(Queue(), (std::vector<Ints>{W(31), W(32)}));
  form_.ClearScript();
  EXPECT_EQ(form_.insertScriptIndex_, -1) << "a queue cleared while no step runs goes on appending";
  EXPECT_TRUE(form_.script_.empty());
}

TEST_F(FieldFormScript, RemoveScriptTakesEveryMatchAndKeepsTheRestInOrder) {
  form_.AddScriptEncountGaugeUp(1);
  Wait(10);
  form_.AddScriptEncountGaugeUp(2);
  Wait(20);
  form_.AddScriptEncountGaugeUp(3);
  EXPECT_TRUE(form_.CheckFieldScript(FieldForm::SCR_ENCOUNT_GAUGE_UP));
  // The matches stand at 0, 2 and 4, so the removal has to cope with the head, the tail and an
  // entry between two that stay.
  form_.RemoveScript(FieldForm::SCR_ENCOUNT_GAUGE_UP);
  EXPECT_EQ(Queue(), (std::vector<Ints>{W(10), W(20)}));
  EXPECT_FALSE(form_.CheckFieldScript(FieldForm::SCR_ENCOUNT_GAUGE_UP));
  form_.RemoveScript(FieldForm::SCR_ENCOUNT_GAUGE_UP);
  EXPECT_EQ(Queue().size(), 2u) << "nothing to remove leaves the queue as it is";
}

TEST_F(FieldFormScript, RemovingStepsAheadOfTheInsertionPointKeepsNewStepsBehindTheRunningOne) {
  Wait(10);
  form_.AddScriptEncountGaugeUp(5);
  form_.insertScriptIndex_ = 1;
  // Goes in at 1, which gives wait 10, gauge 6, gauge 5 and moves the index to 2. Wait 31 then
  // lands at 2, between the two gauge steps, and the index becomes 3.
  form_.AddScriptEncountGaugeUp(6);
  Wait(31);
  // Gauge 6 stands ahead of the index and gauge 5 at it, so the index may drop by one only, from 3
  // to 2. That is the end of the two waits left, where 32 belongs; an index still at 3 would point
  // past the end.
  form_.RemoveScript(FieldForm::SCR_ENCOUNT_GAUGE_UP);
  Wait(32);
  form_.insertScriptIndex_ = -1;
  EXPECT_EQ(Queue(), (std::vector<Ints>{W(10), W(31), W(32)}));
}

TEST_F(FieldFormScript, AnEmptyQueueHasNoHeadAndRunsNothing) {
  EXPECT_TRUE(form_.GetFirstScript().IsNull());
  // Operations are numbered from 0, the move step, so -1 cannot be mistaken for a queued one.
  EXPECT_EQ(form_.GetFirstScriptId(), -1);
  form_.ExecFieldScript();
  EXPECT_TRUE(form_.script_.empty());
  EXPECT_EQ(form_.insertScriptIndex_, -1);
}

TEST_F(FieldFormScript, AWaitOfNHoldsTheQueueNFramesAndTheNextStepRunsInTheFrameAfter) {
  // Wait 0 is the edge case: the loop below does not run at all, and the first call must already
  // drop the wait and start the next step.
  for (const int32_t wait : {0, 1, 5}) {
    SCOPED_TRACE("wait " + std::to_string(wait));
    // Wait 7 is still queued from the previous round and would otherwise stand ahead of the new
    // wait.
    form_.ClearScript();
    Wait(wait);
    Wait(7);
    for (int32_t frame = 1; frame <= wait; ++frame) {
      form_.ExecFieldScript();
      ASSERT_EQ(form_.GetFirstScript()[2], wait) << "frame " << frame;
      EXPECT_EQ(form_.GetFirstScript()[1], frame) << "the step counts the frames it was the head";
    }
    // This is call n + 1. With a wait of 5, calls 1 to 5 leave it at the head with counts 1 to 5,
    // and call 6 drops it and runs the step behind it, so no frame is lost between the two.
    form_.ExecFieldScript();
    ASSERT_EQ(Queue(), (std::vector<Ints>{W(7)}));
    EXPECT_EQ(form_.GetFirstScript()[1], 1) << "the next step had its first frame in the same call";
    EXPECT_EQ(form_.insertScriptIndex_, -1);
  }
}

TEST_F(FieldFormScript, AStepWithoutAHandlerIsDroppedWithALogLineAndTheNextRuns) {
  // Nothing handles a focus step.
  form_.AddScriptFocus(nullptr);
  Wait(3);
  testsupport::ConsoleCapture console;
  // Printing is turned on just for this call, so that the line reaches the capture, and turned off
  // again because the flag is static and would stay on for later tests.
  orvel::Log::IsPrinting = true;
  form_.ExecFieldScript();
  orvel::Log::IsPrinting = false;
  EXPECT_EQ(Queue(), (std::vector<Ints>{W(3)}));
  EXPECT_EQ(form_.GetFirstScript()[1], 1) << "the wait behind it ran in the same frame";
  EXPECT_TRUE(console.Contains(u"step 34")) << "the dropped operation is logged";
}

TEST_F(FieldFormScript, AFailingHandlerFailsOnceAndLeavesTheQueue) {
  // A wait record too short for its length element: its handler fails.
  form_.AddScript(sys::Array<int32_t>{FieldForm::SCR_WAIT, 0});
  Wait(2);
  // The exception reaches the caller, yet the failed step must be out of the queue and the
  // insertion index back at -1 by then. A step left at the head would throw again on the next
  // frame and block everything behind it.
  EXPECT_THROW(form_.ExecFieldScript(), sys::Exception);
  EXPECT_EQ(form_.insertScriptIndex_, -1);
  EXPECT_EQ(Queue(), (std::vector<Ints>{W(2)}));
  EXPECT_EQ(form_.GetFirstScript()[1], 0) << "the step behind it has not run yet";
  EXPECT_NO_THROW(form_.ExecFieldScript());
  EXPECT_EQ(form_.GetFirstScript()[1], 1);
}

// Each builder's record: its operation, its length and the elements it sets
// (every other element 0).
TEST_F(FieldFormScript, EachBuilderMakesItsOperationsRecord) {
  struct Case {
    const char* name;
    std::function<void(FieldForm&)> build;
    Ints record;
  };
  // Operations are written as plain numbers, so a renumbered constant shows up here as a failure.
  // The table also pins what the builders fill in when an argument is left out, such as 3 in a
  // move, 100 in a camera step and 1 in an open chip step. Fractions are stored as hundredths: a
  // gauge of 1.5 becomes 150. Null objects are accepted when the record is built.
  const Case cases[] = {
      {"move", [](FieldForm& f) { f.AddScriptMove(40, 50, true); }, {0, 0, 40, 50, 0, 0, 3, 1}},
      {"walk", [](FieldForm& f) { f.AddScriptMove(40, 50, -1, false); }, {0, 0, 40, 50, 0, 0, -1, 0}},
      {"event", [](FieldForm& f) { f.AddScriptEvent(); }, {1, 0}},
      {"wait", [](FieldForm& f) { f.AddScriptWait(9); }, {2, 0, 9}},
      {"goal", [](FieldForm& f) { f.AddScriptGoal(); }, {3, 0}},
      {"message", [](FieldForm& f) { f.AddScriptMessage(u"a", 2); }, {4, 0, 2}},
      {"message at 0", [](FieldForm& f) { f.AddScriptMessage(u"a"); }, {4, 0, 0}},
      {"clear message", [](FieldForm& f) { f.AddScriptClearMessage(); }, {5, 0}},
      {"message wait", [](FieldForm& f) { f.AddScriptMessageWait(); }, {6, 0, -1}},
      {"message wait 8", [](FieldForm& f) { f.AddScriptMessageWait(8); }, {6, 0, 8}},
      {"message push", [](FieldForm& f) { f.AddScriptMessagePush(); }, {7, 0}},
      {"damage", [](FieldForm& f) { f.AddScriptDamage(nullptr, 12); }, {8, 0, 12}},
      {"repair", [](FieldForm& f) { f.AddScriptRepair(nullptr, 13); }, {9, 0, 13}},
      {"effect", [](FieldForm& f) { f.AddScriptEffect(nullptr, 1, 2, 3, 4, 5); }, {10, 0}},
      {"sound", [](FieldForm& f) { f.AddScriptSe(14); }, {11, 0, 14}},
      {"landing", [](FieldForm& f) { f.AddScriptLanding(); }, {12, 0}},
      {"camera", [](FieldForm& f) { f.AddScriptCamera(60, 70, 25); }, {13, 0, 60, 70, 0, 0, 0, 25}},
      {"camera at 100", [](FieldForm& f) { f.AddScriptCamera(60, 70); }, {13, 0, 60, 70, 0, 0, 0, 100}},
      {"altitude", [](FieldForm& f) { f.AddScriptAltitude(15); }, {14, 0, 15}},
      {"event mode", [](FieldForm& f) { f.AddScriptEventMode(4); }, {15, 0, 4}},
      {"surprise", [](FieldForm& f) { f.AddScriptEventSurprise(); }, {16, 0, 20}},
      {"notice", [](FieldForm& f) { f.AddScriptNotice(u"n", true, nullptr, 42); }, {17, 0, 1, 42}},
      {"get item", [](FieldForm& f) { f.AddScriptGetItem(nullptr, 3, nullptr); }, {18, 0, 3}},
      {"battle", [](FieldForm& f) { f.AddScriptBattle(); }, {19, 0}},
      {"erase event", [](FieldForm& f) { f.AddScriptEraseEvent(); }, {20, 0}},
      {"map event state", [](FieldForm& f) { f.AddScriptMapEventState(2); }, {21, 0, 2}},
      {"command box", [](FieldForm& f) { f.AddScriptCommandBox(3, 1, 0, 0); }, {22, 0, 3, 1, 0, 0}},
      {"command box init", [](FieldForm& f) { f.AddScriptCommandBox(-1, 1, -1); }, {22, 0, -1, 1, -1, 1}},
      {"random event", [](FieldForm& f) { f.AddScriptRandomEventUnit(nullptr, 6, 70); }, {23, 0, 0, 6, 70}},
      {"fighter state", [](FieldForm& f) { f.AddScriptFighterState(nullptr, 5); }, {24, 0, 5}},
      {"screen effect", [](FieldForm& f) { f.AddScriptScreenEffect(2, 30); }, {25, 0, 2, 30}},
      {"add enchant", [](FieldForm& f) { f.AddScriptAddEnchant(nullptr, nullptr, 17, 3, nullptr); }, {26, 0, 17, 3}},
      {"del enchant", [](FieldForm& f) { f.AddScriptDelEnchant(nullptr, 18); }, {27, 0, 18}},
      {"open chips", [](FieldForm& f) { f.AddScriptOpenMapChip({}, 4); }, {28, 0, 4}},
      {"open a chip", [](FieldForm& f) { f.AddScriptOpenMapChip(1, 1, 6); }, {28, 0, 6}},
      {"open none", [](FieldForm& f) { f.AddScriptOpenMapChip(); }, {28, 0, 1}},
      {"gauge", [](FieldForm& f) { f.AddScriptEncountGaugeUp(80); }, {29, 0, 80}},
      {"raid", [](FieldForm& f) { f.AddScriptRaidEnemy(); }, {30, 0, 0, 0, 0, 0, 0}},
      {"enchant", [](FieldForm& f) { f.AddScriptEnchant(); }, {31, 0}},
      {"fuel", [](FieldForm& f) { f.AddScriptConsumeFuelMove(); }, {32, 0}},
      {"pick", [](FieldForm& f) { f.AddScriptPickItem(); }, {33, 0}},
      {"focus", [](FieldForm& f) { f.AddScriptFocus(nullptr); }, {34, 0, 0, 0}},
      {"adventure event", [](FieldForm& f) { f.AddScriptAdvEvent(); }, {35, 0}},
      {"state", [](FieldForm& f) { f.AddScriptState(4); }, {36, 0, 4}},
      {"aura", [](FieldForm& f) { f.AddScriptAddAuraGauge(1.5f); }, {37, 0, 150}},
      {"bind event", [](FieldForm& f) { f.AddScriptBindEvent(300, 8, u"x"); }, {38, 0, 300, 8}},
      {"chip script", [](FieldForm& f) { f.AddScriptChipScript(nullptr, {}); }, {39, 0}},
      {"wait command box", [](FieldForm& f) { f.AddScriptWaitCommandBox(); }, {40, 0}},
      {"turn", [](FieldForm& f) { f.AddScriptPassgeTurn(); }, {41, 0}},
      {"result", [](FieldForm& f) { f.AddScriptChangeResult(FieldForm::RESULT_TIMELIMIT); }, {42, 0, 4}},
      {"rescue", [](FieldForm& f) { f.AddScriptRescue(nullptr); }, {43, 0}},
      {"cell jump", [](FieldForm& f) { f.AddScriptCellJump(90, 91); }, {44, 0, 90, 91, 0, 0, 0, 100}},
      {"check point", [](FieldForm& f) { f.AddScriptCheckPoint(nullptr); }, {45, 0, 0, 0, 0, 0, 0, 0}},
      {"contact", [](FieldForm& f) { f.AddScriptContact(); }, {46, 0, 0, 0}},
      {"contact map", [](FieldForm& f) { f.AddScriptContactMap({}); }, {47, 0, 0, 0}},
      {"contact gift", [](FieldForm& f) { f.AddScriptContactGift(); }, {48, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // A fresh form for each case leaves its record as the sole entry, so nothing has to be cleared
    // between cases.
    FieldForm form;
    c.build(form);
    ASSERT_EQ(form.script_.size(), 1u) << c.name;
    const auto& record = form.script_.front()->script;
    // The whole array is compared, so a record with one zero too many or too few fails as well.
    EXPECT_EQ(Ints(record.begin(), record.end()), c.record) << c.name;
  }
}

TEST_F(FieldFormScript, BuildersKeepTheirObjectsByRole) {
  auto fighter = std::make_shared<game::Fighter>();
  fighter->id_ = 7;
  fighter->x_ = 100;
  fighter->y_ = 40;
  fighter->h_ = 20;
  auto other = std::make_shared<game::Fighter>();
  auto item = std::make_shared<game::ItemData>();
  auto data = std::make_shared<game::DataPack>(1);
  auto chip = std::make_shared<game::FieldChip>(1, 1);
  auto group = std::make_shared<game::FieldGroup>();
  auto event = std::make_shared<game::MapEventData>();
  auto quest = std::make_shared<game::Quest>();

  // The same call is made with and without a fighter, so the two stored arrays differ just by what
  // being tied to one changes.
  form_.AddScriptEffect(fighter, 11, 130, 50, 26, 8500);
  form_.AddScriptEffect(nullptr, 11, 130, 50, 26, 8500);
  form_.AddScriptAddEnchant(fighter, other, 3, 1, item);
  form_.AddScriptGetItem(data, 2, chip);
  form_.AddScriptNotice(u"見つけた", false, data, 42);
  form_.AddScriptBattle(chip, group);
  form_.AddScriptCheckPoint(event);
  form_.AddScriptRescue(quest);
  form_.AddScriptBindEvent(5, 1, u"a\tb");
  form_.AddScriptContactMap({{{2, 3}}, {{4, 5}}});
  ASSERT_EQ(form_.script_.size(), 10u);
  const auto refs = [&](size_t i) -> const FieldForm::ScriptEntry::Refs& { return form_.script_[i]->refs; };

  // Element 2 holds the fighter's id, 7, or -1 without one. The position is stored as the distance
  // from the fighter: 130 - 100 = 30, 50 - 40 = 10 and 26 - 20 = 6. The last argument changes as
  // well, from 8500 to 500, while the call without a fighter keeps all four as given.
  const auto& relative = refs(0).effect;
  EXPECT_EQ(Ints(relative.begin(), relative.end()), (Ints{11, -1, 7, 30, 10, 6, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0}))
      << "an effect at a fighter is kept relative to it";
  const auto& absolute = refs(1).effect;
  EXPECT_EQ(Ints(absolute.begin(), absolute.end()),
            (Ints{11, -1, -1, 130, 50, 26, 0, 0, 0, 0, 8500, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(refs(2).from, fighter);
  EXPECT_EQ(refs(2).target, other);
  EXPECT_EQ(refs(2).item, item);
  EXPECT_EQ(refs(3).data, data);
  EXPECT_EQ(refs(3).chip, chip);
  EXPECT_EQ(refs(4).text, orvel::String(u"見つけた"));
  EXPECT_EQ(refs(4).data, data);
  EXPECT_EQ(refs(5).chip, chip);
  EXPECT_EQ(refs(5).group, group);
  EXPECT_EQ(refs(6).mapEvent, event);
  EXPECT_EQ(refs(7).quest, quest);
  EXPECT_EQ(refs(8).text, orvel::String(u"a\tb"));
  EXPECT_EQ(refs(9).cells, (std::vector<std::array<int32_t, 2>>{{2, 3}, {4, 5}}));
}

TEST_F(FieldFormScript, AnOpenChipStepHoldsOnlyChipsThatStand) {
  form_.field_ = std::make_shared<game::Field>();
  auto chip = std::make_shared<game::FieldChip>(1, 0);
  // The grid is one row of two cells, listed by row and then by column, so chip (1, 0) is the
  // second entry.
  form_.field_->mapchips_ = {{std::make_shared<game::FieldChip>(0, 0), chip}};
  form_.AddScriptOpenMapChip(1, 0, 2);
  form_.AddScriptOpenMapChip(5, 0, 2);
  form_.AddScriptOpenMapChip(-1, 0, 2);
  form_.AddScriptOpenMapChip({nullptr, chip}, 2);
  // A step is queued even when no chip is found for it, so callers may pass a cell off either edge
  // without checking first.
  ASSERT_EQ(form_.script_.size(), 4u);
  using Chips = std::vector<std::shared_ptr<game::FieldChip>>;
  EXPECT_EQ(form_.script_[0]->refs.chips, Chips{chip});
  EXPECT_EQ(form_.script_[1]->refs.chips, Chips{}) << "no chip stands off the grid";
  EXPECT_EQ(form_.script_[2]->refs.chips, Chips{});
  EXPECT_EQ(form_.script_[3]->refs.chips, Chips{chip});
}

TEST_F(FieldFormScript, TheNoticeSettersShowTheTextAndPlayTheirSound) {
  auto data = std::make_shared<game::DataPack>(1);
  // Leftovers from an earlier notice and a playing track, so the checks show that the frame is
  // reset to 0 and that an ordinary notice leaves the music alone.
  form_.noticeFrame_ = 12;
  App().bgm_ = 11;
  const int32_t before = App().playSeTable_[42];
  form_.SetNoticeMessage(u"敵と遭遇した!!");
  EXPECT_EQ(form_.noticeText_, orvel::String(u"敵と遭遇した!!"));
  EXPECT_EQ(form_.noticeFrame_, 0);
  EXPECT_FALSE(form_.noticeWarn_);
  EXPECT_EQ(form_.noticeData_, nullptr);
  EXPECT_EQ(form_.noticeDataNum_, 1);
  EXPECT_GT(App().playSeTable_[42], before) << "sound 42 unless another is given";
  EXPECT_EQ(App().bgm_, 11);

  form_.SetNoticeMessage(u"全滅", true, data, 32, 3);
  EXPECT_TRUE(form_.noticeWarn_);
  EXPECT_EQ(form_.noticeData_, data);
  EXPECT_EQ(form_.noticeDataNum_, 3);
  EXPECT_EQ(form_.bgm_, -1) << "sound 32 stops the music";
  EXPECT_EQ(App().bgm_, -1);

  App().bgm_ = 11;
  form_.bgm_ = 11;
  const auto requests = App().playSeTable_;
  // Here the third argument is the sound and not the data pack, as in the call above. Both track
  // numbers were set back to 11 first, because sound 32 had taken them to -1.
  form_.SetNoticeMessage(u"静か", false, -1);
  EXPECT_EQ(Ints(App().playSeTable_.begin(), App().playSeTable_.end()), Ints(requests.begin(), requests.end()))
      << "sound -1 plays nothing";
  EXPECT_EQ(form_.bgm_, 11);
}

TEST_F(FieldFormScript, TheNoticeHoldsAtFrame19UntilMovedOnAndGoesAfter22) {
  form_.UpdateNotice();
  EXPECT_EQ(form_.noticeFrame_, 0) << "no notice, no count";
  form_.SetNoticeMessage(u"敵の襲撃だ!!", false, -1);
  // Forty updates are about twice what it takes to reach 19, so the check shows that the count
  // stops there and does not merely pass through.
  for (int32_t i = 0; i < 40; ++i) form_.UpdateNotice();
  EXPECT_EQ(form_.noticeFrame_, 19);
  EXPECT_FALSE(form_.noticeText_.IsNull());
  // Stepping the count past the hold by hand is what moves the notice on. The next two updates
  // bring it to 22 with the text still set, and the third clears the text.
  form_.noticeFrame_ = 20;
  form_.UpdateNotice();
  form_.UpdateNotice();
  EXPECT_EQ(form_.noticeFrame_, 22);
  EXPECT_FALSE(form_.noticeText_.IsNull()) << "frame 22 still shows";
  form_.UpdateNotice();
  EXPECT_TRUE(form_.noticeText_.IsNull());
}

}  // namespace
}  // namespace gametest

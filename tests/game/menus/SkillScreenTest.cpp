// Skills and jobs on the menu bench: the skill choice of a slot, the medal
// stake of a learning attempt, its outcome paid, applied and saved in the
// update that confirms it while its animation shows the level from before,
// the failure count's cap and the consolation, the job change applied with
// its price, and a screen cleared at any update of those animations leaving
// a save that holds all of it or none of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/model/Fighter.h"
#include "game/menus/SubForm.h"
#include "game/model/CoinLogType.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::SkillData;
using game::SubForm;
using orvel::Canvas;

// Intelligence a skill asks for that every pilot reaches, and one none does.
constexpr int32_t kSureIq = 1;
// The failure cases run 130 attempts in a row, so this demand must leave no chance at all: a
// single success would stop the counts they check.
constexpr int32_t kHopelessIq = 30000;
constexpr int32_t kPrice = 100;
// Ten times kPrice, so one attempt is affordable and a double payment would show: 1000 - 100 = 900
// after one, 800 after two.
constexpr int32_t kPoints = 1000;

// Shared ground of the skill and job cases. Skill rewrites an entry of the loaded content and the
// leader's standing, and Attempt then opens the try screen over both. From there a case drives the
// screen by KeyDrawn, one update a call, and reads the form's fields directly.
class SkillsScreen : public MenuBench {
 protected:
  game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Looked up on each call instead of kept, so after LoadGame a case gets the leader the game
  // holds then.
  std::shared_ptr<Character> Leader() { return App().characters_[AppData::CHARA_LEADER]; }

  // The first equippable skill of the content, priced kPrice a level up to
  // level 3 and asking iq; the leader may learn it to 3 and holds none.
  std::shared_ptr<SkillData> Skill(int32_t iq) {
    // The arrays written below have one entry for each of the three levels, with the same price
    // and demand, so the figures don't depend on which level is tried.
    for (const auto& skill : App().skillData_) {
      if (!skill || skill->type_ != SkillData::TYPE_ACTIVE) continue;
      skill->levels_ = game::IntArray{1, 2, 3};
      skill->acquirePoints_ = game::IntArray{kPrice, kPrice, kPrice};
      skill->acquireIqs_ = game::IntArray{iq, iq, iq};
      Leader()->skillLevel_[skill->id_] = 0;
      Leader()->skillLevelMax_[skill->id_] = 3;
      // The balance is set here as well, so a case that wants another one must write it after
      // calling Skill.
      App().save_->ints[AppData::SAVEI_POINT] = kPoints;
      return skill;
    }
    ADD_FAILURE() << "the content has no equippable skill";
    return nullptr;
  }
  // The pilot and the skill are set before the form is opened, so it runs no update without them.
  std::shared_ptr<SubForm> Attempt(const std::shared_ptr<SkillData>& skill) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ACQUIRE_SKILL_TRY);
    form->chara_ = Leader();
    form->skill_ = skill;
    return Open(form);
  }
  // The game saved as it stands, to start each run of a table from.
  game::ByteArray SavedGame() {
    // The record is written through SaveWriter, so the read has to wait until the writer is idle;
    // otherwise it could return the record of an earlier save.
    App().SaveGame(false, true);
    orvel::SaveWriter::Instance().AwaitIdle();
    return orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  }
  int32_t Points() { return App().save_->ints[AppData::SAVEI_POINT]; }
  // The skill asks the leader's own intelligence: a chance near one half.
  void Even(const std::shared_ptr<SkillData>& skill) {
    // Puts the attempt between certain failure and certain success, which is what makes the screen
    // play its suspense.
    Leader()->status_[Character::STATUS_IQ] = 60;
    // The demand is taken from GetStatus and not from the 60 just stored, so whatever GetStatus
    // adds to the base value counts on both sides.
    const int32_t iq = Leader()->GetStatus(Character::STATUS_IQ);
    skill->acquireIqs_ = game::IntArray{iq, iq, iq};
  }
};

// The first ten updates of a run step by 1, the next fifty by 2 and later ones by 5, so seventy
// give 10 + 100 + 50 = 160. Changing from right to left does not start the run again: twenty
// rights give 10 + 2 * 10 = 30, and the twelve lefts that follow take 2 each, leaving 6.
TEST_F(SkillsScreen, TheStakeStepsByOneTwoAndFiveAsTheRunOfKeyUpdatesGrowsAndNeverGoesBelowZero) {
  const struct {
    const char* what;
    int32_t rights;
    int32_t lefts;
    int32_t stake;
  } cases[] = {
      {"seventy updates of right", 70, 0, 1 * 10 + 2 * 50 + 5 * 10},
      {"ten of right", 10, 0, 10},
      {"eleven of right", 11, 0, 12},
      {"left lowers at the pace the run has", 20, 12, 30 - (2 * 12)},
      {"never below zero", 3, 5, 0},
  };
  const auto skill = Skill(kSureIq);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a form of its own, since the expected stakes count from zero.
    const auto form = Attempt(skill);
    for (int32_t i = 0; i < c.rights; ++i) KeyDrawn(Canvas::KEY_RIGHT);
    for (int32_t i = 0; i < c.lefts; ++i) KeyDrawn(Canvas::KEY_LEFT);
    EXPECT_EQ(form->value3_, c.stake);
    Forms().Pop(form);
    // Pop only asks for the removal; this call carries it out, so the next case opens its form on
    // a stack without the old one.
    Forms().ExecuteInitAndFinish();
  }
}

// The chance is certain here, so the screen skips the suspense and reveals its result in the
// update of the select.
TEST_F(SkillsScreen, ASureAttemptLearnsPaysAndSavesInTheSelectsUpdateAndClosesWithOne) {
  const auto skill = Skill(kSureIq);
  const auto form = Attempt(skill);
  KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 1);
  // Up to the select value3_ holds the medal stake; in mode 1 the same field says whether the
  // outcome is revealed. The 1 read here is therefore not a stake.
  EXPECT_EQ(form->value3_, 1) << "shown at once, without suspense";
  EXPECT_EQ(Leader()->skillLevel_[skill->id_], 1);
  EXPECT_EQ(Points(), kPoints - kPrice);
  // A level of -1 means that the screen shows the pilot's current level; any other value is shown
  // in its place.
  EXPECT_EQ(form->shownSkillLevel_, -1) << "the live level is shown";
  // The outcome (frame 120) stands 20 frames before select takes it.
  while (form->frame_ < 140) {
    // Select is pressed in every update of this loop, so a screen that took it before frame 120 +
    // 20 = 140 would fail here.
    EXPECT_FALSE(form->switch1_) << "frame " << form->frame_;
    KeyDrawn(Canvas::KEY_SELECT);
    // This has to be an assertion that ends the test: frame_ of a closed form would no longer
    // advance and the loop would not end.
    ASSERT_TRUE(OnStack(form));
  }
  // The flag is what lets select through, so the press after it closes the screen while those
  // before it did nothing.
  EXPECT_TRUE(form->switch1_);
  KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->result_, 1);
  // The level was raised with the payment, so a close that applied the result as well would leave
  // 2 here.
  EXPECT_EQ(Leader()->skillLevel_[skill->id_], 1) << "the close raises nothing again";
}

TEST_F(SkillsScreen, AnAttemptInSuspenseShowsTheOldLevelWhileTheLiveOneHoldsTheOutcome) {
  // A chance between: the outcome is drawn, the animation runs 120 updates.
  const auto skill = Skill(kSureIq);
  Even(skill);
  // The two limits on this chance guard the case itself: at 0 or 100 the outcome would be shown at
  // once and the 120 updates below would have nothing to test.
  const auto chance = Leader()->GetAcquireSkillRatio(skill->id_, 0);
  ASSERT_GT(chance[0], 0);
  ASSERT_LT(chance[0], 100);
  const auto form = Attempt(skill);
  KeyDrawn(Canvas::KEY_SELECT);
  // The outcome is drawn at random, so the checks follow what was drawn. From level 0 a success
  // gives level 1 and a failure leaves 0, which makes value1_ equal to the expected level in both
  // cases.
  const int32_t learned = form->value1_;
  EXPECT_EQ(Leader()->skillLevel_[skill->id_], learned) << "applied with its price";
  EXPECT_EQ(Points(), kPoints - kPrice);
  // The select was the update before i = 1, so the loop ends with 119 updates run since then, and
  // the single KeyDrawn after it is the 120th.
  for (int32_t i = 1; i < 120; ++i) {
    EXPECT_EQ(form->shownSkillLevel_, 0) << "update " << i;
    EXPECT_EQ(form->value3_, 0) << "update " << i;
    // Select stays without effect during the suspense, even though the points are already paid and
    // the level already set.
    EXPECT_FALSE(form->switch1_);
    KeyDrawn(Canvas::KEY_SELECT);
    ASSERT_TRUE(OnStack(form)) << "select waits for the outcome";
  }
  // The 120th update after the select reveals it.
  EXPECT_EQ(form->value3_, 0);
  KeyDrawn();
  EXPECT_EQ(form->value3_, 1);
  EXPECT_EQ(form->shownSkillLevel_, -1);
  // The reveal only changes what is shown. The level must be the same as right after the select,
  // for a failure as for a success.
  EXPECT_EQ(Leader()->skillLevel_[skill->id_], learned) << "nothing lowered or raised twice";
}

TEST_F(SkillsScreen, FailuresCountUpToNinetyNine) {
  const auto skill = Skill(kHopelessIq);
  App().save_->ints[AppData::SAVEI_POINT] = 9999;
  for (int32_t i = 0; i < 120; ++i) {
    // Refilled for each attempt because 120 attempts at 100 points cost 12000, more than the 9999
    // held; a refused attempt would count no failure.
    App().save_->ints[AppData::SAVEI_POINT] = 9999;
    const auto form = Attempt(skill);
    KeyDrawn(Canvas::KEY_SELECT);
    ASSERT_EQ(form->value1_, 0) << "attempt " << i;
    // The failure is counted in the update of the select, so the form can be dropped here without
    // running its animation.
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
    // Attempt 98 is the 99th failure and gives min(99, 99) = 99; attempt 99 gives min(100, 99),
    // which is 99 again.
    EXPECT_EQ(Leader()->failedAcquireSkill_[skill->id_], std::min(i + 1, 99)) << "attempt " << i;
  }
  EXPECT_EQ(Leader()->skillLevel_[skill->id_], 0);
  // This count belongs to the leader and not to one skill, and it does not share the cap of 99.
  EXPECT_EQ(Leader()->failedAcquireBonus_, 120) << "every failure counts for the consolation";
  // The consolation's count is a signed byte: it stops at its top.
  for (int32_t i = 0; i < 10; ++i) {
    App().save_->ints[AppData::SAVEI_POINT] = 9999;
    const auto form = Attempt(skill);
    KeyDrawn(Canvas::KEY_SELECT);
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
  // Of the ten further failures seven bring the count from 120 to 127. The last three must leave
  // it there, where a plain increment of a signed byte would wrap to -128.
  EXPECT_EQ(Leader()->failedAcquireBonus_, 127);
}

TEST_F(SkillsScreen, AStakedFailureConsolesWithAStatusAndItsNoticeRunsOnTheClose) {
  const auto skill = Skill(kHopelessIq);
  // Twenty medals cover the stake of ten whatever the bench starts with. The balance is read after
  // this, so the later check needs no fixed figure.
  App().AddMedal(20, game::CoinLogType::GAME, game::IntArray(0));
  const int32_t medals = App().GetMedal();
  std::vector<int32_t> before;
  // The stored base values are kept, since the consolation is expected to raise one of them for
  // good.
  for (int32_t k = 0; k < Character::STATUS_END; ++k) before.push_back(Leader()->status_[k]);
  // Only the difference over this case matters, so the count is noted before the attempt starts.
  const int32_t notices = App().eventNum_[526];
  const auto form = Attempt(skill);
  // Ten updates all lie in the part of the run that steps by 1, which gives a stake of exactly 10.
  for (int32_t i = 0; i < 10; ++i) KeyDrawn(Canvas::KEY_RIGHT);
  ASSERT_EQ(form->value3_, 10);
  KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_EQ(App().GetMedal(), medals - 10) << "the stake is paid on a failure too";
  // The screen keeps the stake in a field of its own, because value3_ turns into the reveal flag
  // with the select.
  EXPECT_EQ(form->acquireSKillMedal_, 10);
  // With no earlier failure and ten medals staked the consolation is sure.
  int32_t raised = -1;
  int32_t amount = 0;
  for (int32_t k = 0; k < Character::STATUS_END; ++k) {
    // Unchanged statuses are skipped. The first changed one is noted in raised, and a second one
    // would find raised no longer -1 and fail the check below.
    if (Leader()->status_[k] == before[static_cast<size_t>(k)]) continue;
    EXPECT_EQ(raised, -1) << "one status rises";
    raised = k;
    amount = Leader()->status_[k] - before[static_cast<size_t>(k)];
  }
  // Ends the test when nothing rose, because raised is used as an index into STATUSNAME further
  // down.
  ASSERT_GE(raised, 0);
  EXPECT_LT(raised, 6) << "a main status";
  EXPECT_GE(amount, 3);
  EXPECT_LE(amount, 6);
  // The form carries the gain as text, the status name and the amount with a tab between, so a
  // rise of 4 reads as the name, a tab and "4".
  EXPECT_EQ(form->object_.ToUtf8(),
            orvel::String(Character::STATUSNAME[static_cast<size_t>(raised)]).ToUtf8() + "\t" + std::to_string(amount));
  EXPECT_EQ(Leader()->failedAcquireBonus_, 1);
  // The outcome at update 120, the close once it has stood 20 frames.
  for (int32_t i = 0; i < 145 && OnStack(form); ++i) KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->result_, 0);
  // Pressing select through the whole animation must still give one notice, as the close that
  // raises it happens once.
  EXPECT_EQ(App().eventNum_[526], notices + 1);
}

// The after column needs a mark for the learned skill, whose id is known only at run time; it is
// -2 because -1 already means an empty slot. With {90, -1, -1, -1} the skill goes to slot 1, and
// with all four taken it is learned without being equipped.
TEST_F(SkillsScreen, AFirstLevelOfAnEquippableSkillTakesTheFirstEmptyUsableSlot) {
  const struct {
    const char* what;
    std::vector<int16_t> slots;
    std::vector<int16_t> after;  // -2 stands for the learned skill
  } cases[] = {
      {"all empty", {-1, -1, -1, -1}, {-2, -1, -1, -1}},
      {"the first taken", {90, -1, -1, -1}, {90, -2, -1, -1}},
      {"all usable slots full", {90, 91, 92, 93}, {90, 91, 92, 93}},
  };
  const auto skill = Skill(kSureIq);
  // The table is written for four usable slots; with fewer, the row that fills slot 1 could fail
  // for another reason than the one tested.
  ASSERT_EQ(Leader()->GetEquipSkillMax(), 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Level and points are set back for each row, since the previous row learned the skill and
    // paid for it, and only a first level takes a slot.
    Leader()->skillLevel_[skill->id_] = 0;
    App().save_->ints[AppData::SAVEI_POINT] = kPoints;
    for (size_t i = 0; i < 4; ++i) Leader()->equipSkill_[static_cast<int32_t>(i)] = c.slots[i];
    const auto form = Attempt(skill);
    KeyDrawn(Canvas::KEY_SELECT);
    for (size_t i = 0; i < 4; ++i) {
      // Replaces the mark by the skill's id, narrowed to the 16 bits the slots hold.
      const int16_t want = c.after[i] == -2 ? static_cast<int16_t>(skill->id_) : c.after[i];
      EXPECT_EQ(Leader()->equipSkill_[static_cast<int32_t>(i)], want) << "slot " << i;
    }
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(SkillsScreen, TooFewPointsOrMedalsPayNothing) {
  const auto skill = Skill(kSureIq);
  {
    SCOPED_TRACE("points: the list refuses");
    // One point short, 99 against a price of 100, and written after Skill because that call fills
    // the balance.
    App().save_->ints[AppData::SAVEI_POINT] = kPrice - 1;
    auto list = std::make_shared<SubForm>(SubForm::TYPE_ACQUIRE_SKILL);
    list->chara_ = Leader();
    Open(list);
    ASSERT_EQ(list->qlist1_.size(), 2u);
    KeyDrawn(Canvas::KEY_RIGHT);
    // The list's length bounds the search, so a skill missing from the list ends the loop and
    // fails the assertion after it instead of moving the cursor round forever.
    for (int32_t i = 0; i < list->qlist1_[1].Length() && list->qlist1_[1][list->select_] != skill->id_; ++i) {
      KeyDrawn(Canvas::KEY_DOWN);
    }
    ASSERT_EQ(list->qlist1_[1][list->select_], skill->id_);
    KeyDrawn(Canvas::KEY_SELECT);
    const auto notice = std::dynamic_pointer_cast<SubForm>(Top());
    // The top form must be another one than the list: if nothing had opened, the list itself would
    // still be on top and the cast alone would succeed.
    ASSERT_TRUE(notice && notice.get() != list.get());
    EXPECT_EQ(notice->GetText().ToUtf8(), "ﾏｲﾙﾎﾟｲﾝﾄが不足しています");
    EXPECT_EQ(Points(), kPrice - 1);
    // Takes down the notice and the list together, so the second half starts from an empty stack.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  {
    SCOPED_TRACE("medals: the stake is refused");
    App().save_->ints[AppData::SAVEI_POINT] = kPoints;
    const int32_t medals = App().GetMedal();
    const auto form = Attempt(skill);
    // Each update adds at least 1, so this many exceed the medals held. Past the tenth update the
    // steps grow, which is why the check asks for more than the balance and not for an exact
    // stake.
    for (int32_t i = 0; i < medals + 1; ++i) KeyDrawn(Canvas::KEY_RIGHT);
    ASSERT_GT(form->value3_, medals);
    KeyDrawn(Canvas::KEY_SELECT);
    const auto notice = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(notice && notice.get() != form.get());
    EXPECT_EQ(notice->type_, SubForm::TYPE_DIALOG_MEDAL);
    // The form is still in its first mode and neither points nor medals have moved, so the medals
    // are judged before any part of the price is taken.
    EXPECT_EQ(form->mode_, 0);
    EXPECT_EQ(Points(), kPoints);
    EXPECT_EQ(App().GetMedal(), medals);
    EXPECT_EQ(Leader()->skillLevel_[skill->id_], 0);
  }
}

TEST_F(SkillsScreen, TheSlotChoiceOffersEmptyingOnlyForAFilledSlotAndSortsByTheSkillsOrder) {
  const auto skill = Skill(kSureIq);
  Leader()->skillLevel_[skill->id_] = 1;
  // Nothing is equipped and skill_ stays unset on the first form, which is how the form knows that
  // its slot is empty.
  for (int32_t i = 0; i < 4; ++i) Leader()->equipSkill_[i] = -1;
  {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_SKILL);
    form->chara_ = Leader();
    Open(form);
    ASSERT_GE(form->list1_.Length(), 1);
    for (int32_t i = 0; i < form->list1_.Length(); ++i) {
      EXPECT_NE(form->list1_[i], -1) << "no emptying for an empty slot";
      if (i > 0) {
        // Equal sort values are allowed, so only a falling order fails.
        EXPECT_LE(App().skillData_[form->list1_[i - 1]]->sort_, App().skillData_[form->list1_[i]]->sort_);
      }
    }
    EXPECT_EQ(Label(Canvas::SOFT_KEY_1), AppData::softLabels_[0].ToUtf8()) << "no left label";
    KeyDrawn(Canvas::KEY_SELECT);
    EXPECT_EQ(form->result_, form->list1_[0]);
  }
  {
    Leader()->equipSkill_[1] = static_cast<int16_t>(skill->id_);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_SKILL);
    form->chara_ = Leader();
    // Setting skill_ marks the slot as filled, and that adds the entry -1 at the top of the list;
    // hence at least two entries are expected below.
    form->skill_ = skill;
    Open(form);
    ASSERT_GE(form->list1_.Length(), 2);
    EXPECT_EQ(form->list1_[0], -1);
    KeyDrawn(Canvas::KEY_UP);
    EXPECT_EQ(form->select_, 0);
    KeyDrawn(Canvas::KEY_SELECT);
    // The entry reads -1 in the list, but the form closes with -99, so callers can tell a request
    // to empty the slot from other results.
    EXPECT_EQ(form->result_, -99) << "the empty entry empties";
  }
}

// A job of the next grade for the leader at its level, priced cost.
class SkillsJobChange : public SkillsScreen {
 protected:
  void SetUp() override {
    SkillsScreen::SetUp();
    // A high level keeps a job's level demand from deciding whether it is offered.
    Leader()->level_ = 99;
    // A job of the content other than the leader's becomes its next grade.
    const auto& table = App().jobData_;
    const int32_t own = Leader()->job_;
    // A leader whose job is not in the table counts as grade -1, so the next grade becomes 0
    // instead of the table being read out of range.
    const int32_t grade = own >= 0 && own < table.Length() && table[own] ? table[own]->grade_ : -1;
    for (int32_t id = 0; id < table.Length(); ++id) {
      if (id == own || !table[id]) continue;
      table[id]->grade_ = grade + 1;
      // Requiring all of an empty list of jobs leaves no condition unmet, so the changed job is
      // open to the leader.
      table[id]->termJobType_ = game::JobData::TERMJOBTYPE_AND;
      table[id]->termJobs_ = game::IntArray(0);
      break;
    }
    jobs_ = Leader()->GetNextJobs();
    // Skipping in SetUp also keeps the test body from running, so the cases can rely on job_ being
    // set.
    if (jobs_.empty()) GTEST_SKIP() << "the content has no job of a next grade";
    // Choose takes the entry under the cursor without moving it, so job_ has to be the first job
    // on offer.
    job_ = App().jobData_[jobs_[0]];
    job_->cost_ = kPrice;
    App().save_->ints[AppData::SAVEI_POINT] = kPoints;
  }
  // Takes three updates: the first select opens the question, the second answers it, and the empty
  // one lets the form read the answer and start the change.
  std::shared_ptr<SubForm> Choose() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_JOB_SELECT);
    form->chara_ = Leader();
    Open(form);
    KeyDrawn(Canvas::KEY_SELECT);
    KeyDrawn(Canvas::KEY_SELECT);  // "はい"
    KeyDrawn();                    // the answer read
    return form;
  }
  std::vector<int32_t> jobs_;
  // Shared with the content table, so the cost written in SetUp is the one the screen charges.
  std::shared_ptr<game::JobData> job_;
};

TEST_F(SkillsJobChange, TheJobIsTakenWithItsPriceAndTheRowsShowTheChangeAtTheReveal) {
  std::vector<int32_t> before;
  // Read through GetStatus, since the rows show values that follow the job.
  for (int32_t i = 0; i < Character::STATUS_END; ++i) before.push_back(Leader()->GetStatus(i));
  const auto form = Choose();
  ASSERT_EQ(form->mode_, 1);
  EXPECT_EQ(Leader()->job_, job_->id_) << "taken with its price";
  EXPECT_EQ(Points(), kPoints - kPrice);
  // The first stage lasts 78 updates; the form then goes to mode 2 by itself, without a key.
  for (int32_t i = 0; i < 78; ++i) KeyDrawn();
  ASSERT_EQ(form->mode_, 2);
  // Select is pressed through all 13 updates to show that it cannot bring the reveal forward; the
  // fourteenth, without a key, makes it.
  for (int32_t i = 0; i < 13; ++i) KeyDrawn(Canvas::KEY_SELECT);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(form->qlist1_[i][1], before[i]) << "status " << i << " still shows the old value";
  }
  KeyDrawn();
  for (size_t i = 0; i < before.size(); ++i) {
    const int32_t after = Leader()->GetStatus(static_cast<int32_t>(i));
    // Each row holds the old value, the value shown and the gain: a status going from 40 to 46
    // would read 40, 46, 6.
    EXPECT_EQ(form->qlist1_[i][0], before[i]);
    EXPECT_EQ(form->qlist1_[i][1], after);
    EXPECT_EQ(form->qlist1_[i][2], after - before[i]);
  }
  while (form->frame_ < 70) {
    KeyDrawn(Canvas::KEY_SELECT);
    // Ends the test if the form closes early, as frame_ would then stand still below 70 and the
    // loop would go on.
    ASSERT_TRUE(OnStack(form)) << "select waits until update 70";
  }
  KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->result_, 1);
  EXPECT_EQ(Points(), kPoints - kPrice) << "paid once";
}

TEST_F(SkillsJobChange, TooFewPointsAskNothing) {
  App().save_->ints[AppData::SAVEI_POINT] = kPrice - 1;
  const int32_t oldJob = Leader()->job_;
  auto form = std::make_shared<SubForm>(SubForm::TYPE_JOB_SELECT);
  form->chara_ = Leader();
  Open(form);
  KeyDrawn(Canvas::KEY_SELECT);
  const auto notice = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(notice && notice.get() != form.get());
  EXPECT_EQ(notice->GetText().ToUtf8(), "ﾏｲﾙﾎﾟｲﾝﾄが不足しています");
  // One button tells a plain notice from the question with its choice of answers.
  EXPECT_EQ(notice->GetButtons().Length(), 1);
  EXPECT_EQ(Leader()->job_, oldJob);
  EXPECT_EQ(Points(), kPrice - 1);
}

// For every update k of an animation: the world as saved before it runs
// to k, every screen is cleared, the game saved and loaded; the save holds
// the outcome with its price, or neither.
class SkillsClearedAttempt : public SkillsScreen {};

// Adds nothing to the set-up; it only gives the long run over every update a suite of its own.
class SkillsClearedJobChange : public SkillsJobChange {};

TEST_F(SkillsClearedAttempt, ALearningAttemptClearedAtAnyUpdateSavesItsOutcomeWithItsPriceOnce) {
  const auto skill = Skill(kSureIq);
  Even(skill);
  // Enough for a stake of 5 in each of the 122 runs that pay, 610 medals in all, without relying
  // on the load to give them back.
  App().AddMedal(5 * 130, game::CoinLogType::GAME, game::IntArray(0));
  const game::ByteArray start = SavedGame();
  ASSERT_FALSE(start.IsNull());
  // The select is update 1 and the reveal comes 120 updates later, at k = 121, so the range covers
  // the moments before, during and just after it.
  for (int32_t k = 0; k <= 122; ++k) {
    SCOPED_TRACE("update " + std::to_string(k));
    App().LoadGame(0, start);
    // Taken after the load and before the stake, so each run is measured against its own balance.
    const int32_t medals = App().GetMedal();
    const auto form = Attempt(skill);
    for (int32_t i = 0; i < 5; ++i) KeyDrawn(Canvas::KEY_RIGHT);
    // k 0 clears before the select; k > 0 is the k-th update from it.
    for (int32_t i = 0; i < k; ++i) KeyDrawn(i == 0 ? Canvas::KEY_SELECT : 0);
    // Read from the form before the screens are cleared; with k = 0 nothing has been drawn yet and
    // the level must stay 0.
    const int32_t learned = k == 0 ? 0 : form->value1_;
    ClearSaveAndLoad();
    // Looked up again because the save has been loaded since, and the outcome must be read from
    // what it restored.
    const auto leader = App().characters_[AppData::CHARA_LEADER];
    EXPECT_EQ(leader->skillLevel_[skill->id_], learned);
    // A failure must be saved with its price too: the count is 1 only when an attempt was made and
    // not won.
    EXPECT_EQ(leader->failedAcquireSkill_[skill->id_], k == 0 || learned == 1 ? 0 : 1);
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_POINT], k == 0 ? kPoints : kPoints - kPrice);
    EXPECT_EQ(App().GetMedal(), k == 0 ? medals : medals - 5);
  }
}

TEST_F(SkillsClearedJobChange, AJobChangeClearedAtAnyUpdateSavesTheJobWithItsPriceOnce) {
  const int32_t oldJob = Leader()->job_;
  const game::ByteArray start = SavedGame();
  ASSERT_FALSE(start.IsNull());
  // Two updates lead to the change, 78 run its first stage and 72 go past update 70 of the second,
  // so k ends at 152.
  for (int32_t k = 0; k <= 2 + 78 + 72; ++k) {
    SCOPED_TRACE("update " + std::to_string(k));
    App().LoadGame(0, start);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_JOB_SELECT);
    form->chara_ = App().characters_[AppData::CHARA_LEADER];
    Open(form);
    // Opens the question before k starts to count, unlike in the learning case, where the select
    // itself is update 1.
    KeyDrawn(Canvas::KEY_SELECT);
    // k 0 clears at the question, k 1 once it is answered, before the
    // screen reads the answer; from k 2 on the change has run k - 2 updates.
    for (int32_t i = 0; i < k; ++i) KeyDrawn(i == 0 ? Canvas::KEY_SELECT : 0);
    ClearSaveAndLoad();
    const auto leader = App().characters_[AppData::CHARA_LEADER];
    // Job and price change together from here on: at k = 1 the answer is given but not yet read,
    // so a save must still hold the old job and all the points.
    const bool changed = k >= 2;
    EXPECT_EQ(leader->job_, changed ? job_->id_ : oldJob);
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_POINT], changed ? kPoints - kPrice : kPoints);
  }
}


// The skill to use now, over the base (so its usability is judged as in a
// battle): a unit of the leader with skills of its own in given slots. The
// command box serves the field map unless a case binds it to a battle.
class SkillsUse : public SkillsScreen {
 protected:
  // The skills made in SetUp differ only in id, name and cardSelect_, so the hand's reset that is
  // queued for this one but not for kReset + 2 follows from its id.
  static constexpr int32_t kReset = 120;
  static constexpr int32_t kRepaint = 121;
  void SetUp() override {
    SkillsScreen::SetUp();
    // The command box is a single shared instance; steps left in it by another test would appear
    // in Queued.
    game::CommandBox::ResetForTest();
    for (const int32_t id : {kReset, kRepaint, kReset + 2}) {
      auto skill = std::make_shared<SkillData>();
      skill->id_ = id;
      skill->name_ = orvel::String(u"技") + orvel::String(std::to_string(id).c_str());
      skill->type_ = SkillData::TYPE_ACTIVE;
      skill->levels_ = game::IntArray{1};
      // The unit starts with 50 fuel against this cost of 5, so only the case that lowers the fuel
      // is refused.
      skill->fuels_ = game::IntArray{5};
      skill->countsMax_ = game::IntArray{0};
      skill->usableScene_ = sys::Array<bool>{false, true};
      skill->cardSelect_ = id == kRepaint;
      // Stored at the index equal to its id, because the game looks skills up by id in this table.
      Put(App().skillData_, id, skill);
    }
    for (int32_t i = 0; i < 4; ++i) Leader()->equipSkill_[i] = -1;
    fighter_ = std::make_shared<game::Fighter>();
    fighter_->pilot_ = Leader();
    fighter_->status_[game::Fighter::STATUS_FUEL] = 50;
  }
  void TearDown() override {
    // Cleared before the base tears down, so neither steps nor a scene reach the next test.
    game::CommandBox::ResetForTest();
    SkillsScreen::TearDown();
  }
  std::shared_ptr<SubForm> Select() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_SKILL_SELECT);
    form->fighter_ = fighter_;
    return Open(form);
  }
  // Flattens the box's steps into one list that can be compared at once. The -100 after each step
  // keeps their borders: steps {1, 2} and {3} give 1, 2, -100, 3, -100, which differs from {1} and
  // {2, 3}.
  static std::vector<int32_t> Queued() {
    std::vector<int32_t> out;
    for (const auto& step : game::CommandBox::GetInstance().scripts_) {
      for (const int32_t v : step.script) out.push_back(v);
      out.push_back(-100);
    }
    return out;
  }
  std::shared_ptr<game::Fighter> fighter_;
};

TEST_F(SkillsUse, TheSlotsAreListedInOrderWithoutGapsAndATargetlessSkillIsUsedAfterItsQuestion) {
  using B = game::CommandBox;
  const struct {
    const char* what;
    int32_t scene;
    int32_t skill;
    std::vector<int32_t> queued;  // the box's steps, each ended by -100
  } cases[] = {
      {"on the field map a plain skill makes the box active again", B::SCENE_FIELD, kReset + 2,
       {B::SCR_ACTIVE, 0, 1, -100}},
      {"on the field map the hand's reset first", B::SCENE_FIELD, kReset,
       {B::SCR_CARD_RESET, 0, 0, -100, B::SCR_ACTIVE, 0, 1, -100}},
      {"in a battle the box is left to the battle", B::SCENE_BATTLE, kReset + 2, {}},
      {"in a battle the hand's reset alone", B::SCENE_BATTLE, kReset, {B::SCR_CARD_RESET, 0, 0, -100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game::CommandBox::ResetForTest();
    game::CommandBox::GetInstance().scene_ = c.scene;
    // Slot 2 alone is filled, with empty ones on both sides, so a list that kept the gaps would
    // start with -1.
    Leader()->equipSkill_[2] = static_cast<int16_t>(c.skill);
    const auto form = Select();
    EXPECT_EQ(form->chara_, Leader());
    // The list keeps its length of four: the skill moves to the front and -1 fills the rest.
    ASSERT_EQ(form->list1_.Length(), 4);
    EXPECT_EQ(form->list1_[0], c.skill) << "the filled slot first";
    EXPECT_EQ(form->list1_[1], -1);
    KeyDrawn(Canvas::KEY_SELECT);
    const auto question = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(question && question != form);
    EXPECT_EQ(question->GetText().ToUtf8(),
              "『<co=60,100,200>" + App().skillData_[c.skill]->name_.ToUtf8() + "</co>』を使用します");
    KeyDrawn(Canvas::KEY_SELECT);  // "はい"
    // The answer closes the question, but the form reads it only in the next update, and then it
    // queues its steps and closes.
    KeyDrawn();
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, 1);
    EXPECT_EQ(form->skill_, App().skillData_[c.skill]);
    EXPECT_EQ(Queued(), c.queued);
  }
}

TEST_F(SkillsUse, TooLittleFuelForASkillOfTheSceneSaysSoAndOpensNothing) {
  Leader()->equipSkill_[0] = kReset + 2;
  // One less than the skill's cost of 5.
  fighter_->status_[game::Fighter::STATUS_FUEL] = 4;
  const auto form = Select();
  KeyDrawn(Canvas::KEY_SELECT);
  const auto notice = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(notice && notice != form);
  EXPECT_EQ(notice->GetText().ToUtf8(), "FPが足りません");
  // The form holds no question here, so closing the notice cannot be taken for an answer that uses
  // the skill.
  EXPECT_FALSE(form->dialog_);
  KeyDrawn(Canvas::KEY_SELECT);
  KeyDrawn(Canvas::KEY_DOWN);
  // Only slot 0 is filled, yet the cursor moves on to slot 1, so empty slots can be reached.
  EXPECT_EQ(form->select_, 1) << "the cursor wraps over every slot";
}

TEST_F(SkillsUse, ACardChosenForTheRepaintQueuesItsRepaintAndClosesWithOne) {
  using B = game::CommandBox;
  // The type comes from the result of the card choice and the 34 from the x_ of the chosen card.
  const std::vector<int32_t> repaint = {B::SCR_CARD_REPAINT, 0, game::Card::TYPE_HEAL, 34, 0, -100};
  std::vector<int32_t> onField = {B::SCR_ACTIVE, 0, 0, -100, B::SCR_MODE, 0, B::MODE_COMMAND, 1, -100};
  onField.insert(onField.end(), repaint.begin(), repaint.end());
  // Only the field map's list ends by making the box active again; in a battle the last step is
  // the repaint.
  onField.insert(onField.end(), {B::SCR_ACTIVE, 0, 1, -100});
  std::vector<int32_t> inBattle = {B::SCR_ACTIVE, 0, 0, -100, B::SCR_MODE, 0, B::MODE_CARD, 1, -100,
                                   B::SCR_CARD_SELECT, 0, -1, -100};
  inBattle.insert(inBattle.end(), repaint.begin(), repaint.end());
  const struct {
    const char* what;
    int32_t scene;
    std::vector<int32_t> queued;  // the box's steps, each ended by -100
  } cases[] = {
      {"the field map's box back live in its command column", B::SCENE_FIELD, onField},
      {"a battle's box left in its card choice with no card, for the battle to take back", B::SCENE_BATTLE,
       inBattle},
  };
  Leader()->equipSkill_[0] = kRepaint;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game::CommandBox::ResetForTest();
    game::CommandBox::GetInstance().scene_ = c.scene;
    const auto form = Select();
    KeyDrawn(Canvas::KEY_SELECT);
    const auto cards = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(cards && cards->type_ == SubForm::TYPE_CARD_SELECT);
    EXPECT_EQ(cards->skill_, App().skillData_[kRepaint]);
    EXPECT_EQ(cards->fighter_, fighter_);
    // The card is an attack card while the choice returns the heal type, so a step that took the
    // card's own type would be noticed.
    auto card = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 3);
    card->x_ = 34;
    cards->card_ = card;
    // Stands in for the player's choice: the child closes with the new type as its result, and the
    // parent picks it up in its next update.
    cards->Pop(game::Card::TYPE_HEAL);
    Forms().ExecuteInitAndFinish();
    KeyDrawn();
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, 1);
    EXPECT_EQ(Queued(), c.queued);
  }
}

TEST_F(SkillsUse, ThePilotChoiceHandsBackTheUnitAndSkillItsChildChose) {
  // Both units have the same pilot, so only the unit itself can show which one was handed on.
  auto other = std::make_shared<game::Fighter>();
  other->pilot_ = Leader();
  auto form = std::make_shared<SubForm>(SubForm::TYPE_SKILL_CHARA);
  form->fighters_ = {fighter_, other};
  Open(form);
  // Two units were given and the form fills its list up to four, which makes index 2 the first
  // empty slot.
  ASSERT_EQ(form->fighters_.size(), 4u);
  KeyDrawn(Canvas::KEY_DOWN);
  KeyDrawn(Canvas::KEY_DOWN);
  KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_TRUE(Top() == form) << "an empty slot opens nothing";
  KeyDrawn(Canvas::KEY_UP);
  KeyDrawn(Canvas::KEY_SELECT);
  const auto child = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(child && child->type_ == SubForm::TYPE_SKILL_SELECT);
  EXPECT_EQ(child->fighter_, other);
  // The child's choice is set by hand before it closes, so the parent must copy the skill and the
  // unit from the child.
  child->skill_ = App().skillData_[kReset];
  child->Pop(1);
  Forms().ExecuteInitAndFinish();
  KeyDrawn();
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->result_, 1);
  EXPECT_EQ(form->fighter_, other);
  EXPECT_EQ(form->skill_, App().skillData_[kReset]);
}

}  // namespace
}  // namespace gametest

/*
 * Checks calendar rules against a clock the tests set themselves: timed items, ticket refills,
 * running campaigns and a trial series of seven daily slots. A test fills the data tables and
 * saved values, moves the clock, calls the matching update and reads the state back. Updates work
 * from the difference between now and a saved time, so the clock has to be moved before the update
 * call.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/graphics/TextLayout.h"
#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/data/CampaignData.h"
#include "game/data/ItemData.h"
#include "game/data/TrialData.h"
#include "game/model/TrialEvent.h"
#include "tests/support/game/CalendarKit.h"

namespace {

using game::AppData;
using game::TrialData;
using game::detail::DAY_MS;
using game::detail::HOUR_MS;

class TimedItemTest : public gametest::CalendarWorld {
 protected:
  void SetUp() override {
    CalendarWorld::SetUp();
    App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(3);
    for (int32_t i = 0; i < 3; ++i) {
      auto item = std::make_shared<game::ItemData>();
      item->id_ = i;
      item->name_ = orvel::String(u"Tea");
      // Item 0 gets -1, which means no timed effect; items 1 and 2 last 30 minutes per use.
      item->toolUseTime_ = i == 0 ? -1 : 30;
      App().itemData_[i] = item;
    }
  }
};

TEST_F(TimedItemTest, UsesExtendOneRowAndKeepTheStart) {
  const int64_t start = Now();
  App().AddUsingItem(1);
  Advance(60000);
  App().AddUsingItem(1);
  App().AddUsingItem(0);  // no timed effect
  ASSERT_EQ(App().usingItems_.size(), 1u);
  const auto row = App().GetUsingItem(1);
  ASSERT_FALSE(row.IsNull());
  EXPECT_EQ(row.Length(), 10);
  EXPECT_EQ(row[1], start);
  // Two uses add up to 2 * 30 * 60000 = 3600000 ms, counted from the first use; the minute that
  // passed in between does not move the start.
  EXPECT_EQ(row[2], 3600000);
  EXPECT_TRUE(App().GetUsingItem(0).IsNull());
}

TEST_F(TimedItemTest, ExpiredRowsGoWithOrWithoutAMessage) {
  for (const bool popup : {false, true}) {
    SCOPED_TRACE(popup);
    // The first pass leaves item 2 running, so its row has to go before the second pass counts
    // rows.
    App().usingItems_.clear();
    App().ClearPopupMessages();
    App().AddUsingItem(1);
    Advance(10 * 60000);
    App().AddUsingItem(2);
    // Item 2 began ten minutes later and has ten minutes left. An end time equal to now already
    // counts as expired.
    Advance(20 * 60000);  // item 1 ends exactly now, item 2 runs on
    App().UpdateUsingItems(popup);
    ASSERT_EQ(App().usingItems_.size(), 1u);
    EXPECT_EQ(App().usingItems_[0][0], 2);
    // The message slides in at once; the saved guerrilla queue is not its road.
    EXPECT_TRUE(App().popupScriptBuffer_.empty());
    ASSERT_EQ(App().popupMessages_.size(), popup ? 1u : 0u);
    if (popup) {
      EXPECT_EQ(App().popupMessages_[0].ints[game::AppData::PMSGINT_ID], 0);
      EXPECT_EQ(App().popupMessages_[0].layout->GetText(), orvel::String(u"<co=60,100,200>Tea</co>の効果が切れました"));
    }
  }
}

class TicketTest : public gametest::CalendarWorld {};

TEST_F(TicketTest, RefillsEveryTenHoursUpToTwo) {
  // back is how far the saved clock lies behind now before the update, and wantClockBack how far
  // it lies behind afterwards. With 0 tickets and 15 hours, one refill uses up 10 hours and the
  // clock moves forward to 5 hours back.
  struct Case {
    int32_t tickets;
    int64_t back;
    int32_t want;
    int64_t wantClockBack;
  } cases[] = {
      {0, 25 * HOUR_MS, 2, 0},                   // full: the clock is now
      {1, 9 * HOUR_MS, 1, 9 * HOUR_MS},          // not yet: clock stays
      {0, 15 * HOUR_MS, 1, 5 * HOUR_MS},         // one refill, the rest kept
      {0, -HOUR_MS, 0, -HOUR_MS},                // a clock ahead gives nothing
      {3, 50 * HOUR_MS, 3, 0},                   // above the maximum stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tickets * 1000 + c.back / HOUR_MS);
    Int(AppData::SAVEI_CHALLENGE_TICKET) = c.tickets;
    Long(AppData::SAVEL_CHALLENGE_TICKET_TIME) = Now() - c.back;
    App().UpdateChallengeTicket();
    EXPECT_EQ(Int(AppData::SAVEI_CHALLENGE_TICKET), c.want);
    // Exact equality needs Now() to stand still between the setup and this line.
    EXPECT_EQ(Now() - Long(AppData::SAVEL_CHALLENGE_TICKET_TIME), c.wantClockBack);
  }
  EXPECT_EQ(AppData::GetChallengeTicketMax(), 2);
}

class CampaignListTest : public gametest::CalendarWorld {};

TEST_F(CampaignListTest, RunningCampaignsInTableOrder) {
  // Slots 0 and 2 stay null, so the scan over the table has to skip empty entries.
  App().campaignData_ = sys::Array<std::shared_ptr<game::CampaignData>>(4);
  for (int32_t i : {1, 3}) {
    App().campaignData_[i] = std::make_shared<game::CampaignData>();
    App().campaignData_[i]->id_ = i;
  }
  EXPECT_FALSE(App().IsCampaign());
  EXPECT_TRUE(App().GetPeriodCampaigns().empty());
  // Campaign 3 is switched on before campaign 1, so the order checked below can only come from the
  // table.
  App().campaignData_[3]->state_ = game::BaseData::STATE_FINDED;
  App().campaignData_[1]->state_ = game::BaseData::STATE_FINDED;
  EXPECT_TRUE(App().IsCampaign());
  const auto running = App().GetPeriodCampaigns();
  ASSERT_EQ(running.size(), 2u);
  EXPECT_EQ(running[0]->id_, 1);
  EXPECT_EQ(running[1]->id_, 3);
}

class TrialTest : public gametest::CalendarWorld {
 protected:
  void SetUp() override {
    CalendarWorld::SetUp();
    Int(AppData::SAVEI_RANK) = 10;
    // State -1 means no series, 0 a series on offer and 1 a started one. With begin and wait at 0,
    // neither holds back an offer.
    Long(AppData::SAVEL_TRIAL_STATE) = -1;
    Long(AppData::SAVEL_TRIAL_BEGIN) = 0;
    Long(AppData::SAVEL_TRIAL_WAIT) = 0;
    // Departures from 1 to 10 for 1 to 10 medals: many pairs.
    Table({{TrialData::ID_DEPARTURE, 1, 10, 1, 10}});
  }
  // Replaces the whole trial table. Each row holds the id, the first and last count, then the
  // first and last medal value; a last value of -1 makes the first one fixed.
  void Table(std::vector<std::array<int32_t, 5>> rows) {
    App().trialData_ = sys::Array<std::shared_ptr<TrialData>>(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      auto t = std::make_shared<TrialData>();
      t->id_ = rows[i][0];
      t->counts_ = game::IntArray{rows[i][1], rows[i][2]};
      t->medals_ = game::IntArray{rows[i][3], rows[i][4]};
      App().trialData_[static_cast<int32_t>(i)] = t;
    }
  }
  // Returns a reference into the saved values, so assigning to State() changes what the next
  // update sees.
  int64_t& State() { return Long(AppData::SAVEL_TRIAL_STATE); }
};

TEST_F(TrialTest, ASeriesIsOfferedFromTheFourteenthToRankTen) {
  struct Case {
    int32_t day, rank;
    int64_t want;
  } cases[] = {{13, 10, -1}, {14, 10, 0}, {14, 9, -1}, {28, 30, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day * 100 + c.rank);
    // An offer made by the previous case would otherwise carry over into this one.
    State() = -1;
    Int(AppData::SAVEI_RANK) = c.rank;
    SetLocal(2026, 6, c.day, 10, 0);
    App().UpdateTrialEvents();
    EXPECT_EQ(State(), c.want);
  }
  // Not twice in the month of the last series, nor before the wait.
  State() = -1;
  Long(AppData::SAVEL_TRIAL_BEGIN) = Local(2026, 6, 2);
  App().UpdateTrialEvents();
  EXPECT_EQ(State(), -1);
  Long(AppData::SAVEL_TRIAL_BEGIN) = Local(2026, 5, 20);
  // With the last series moved back to May, the month no longer blocks an offer; only the wait
  // does, ending 1 ms from now.
  Long(AppData::SAVEL_TRIAL_WAIT) = Now() + 1;
  App().UpdateTrialEvents();
  EXPECT_EQ(State(), -1);
}

TEST_F(TrialTest, ASeriesStartedAtHalfPastElevenBeginsAtMidnight) {
  // Two zones show that midnight is taken from local time, not from one fixed offset.
  for (const int64_t zone : {gametest::kTokyo, gametest::kNewYork}) {
    UseZone(zone);
    SCOPED_TRACE(zone);
    SetLocal(2026, 6, 20, 23, 30);
    App().StartTrialEvents();
    EXPECT_EQ(Long(AppData::SAVEL_TRIAL_BEGIN), Local(2026, 6, 21));
    EXPECT_EQ(State(), 1);
    // Before day 0 begins its slot is empty and today is slot 0.
    EXPECT_EQ(App().trialEvents_[0], nullptr);
    EXPECT_EQ(App().GetTodayTrial(), nullptr);
    // Half an hour later day 0 begins, and the update fills its slot but not the one for day 1.
    SetLocal(2026, 6, 21, 0, 0);
    App().UpdateTrialEvents();
    ASSERT_NE(App().trialEvents_[0], nullptr);
    EXPECT_EQ(App().GetTodayTrial(), App().trialEvents_[0]);
    EXPECT_EQ(App().trialEvents_[1], nullptr);
  }
}

TEST_F(TrialTest, MissedDaysAreMadeInOrderWithDistinctPairs) {
  SetLocal(2026, 6, 20, 9, 0);
  App().StartTrialEvents();
  // Ten days pass without an update, so a single call has to fill all seven slots.
  Advance(10 * DAY_MS);
  App().UpdateTrialEvents();
  for (int32_t d = 0; d < 7; ++d) {
    const auto t = App().trialEvents_[d];
    ASSERT_NE(t, nullptr) << d;
    EXPECT_EQ(t->day_, d);
    EXPECT_TRUE(t->new_);
    EXPECT_GE(t->terms_, 1);
    EXPECT_LE(t->terms_, 10);
    EXPECT_EQ(t->medal_, t->terms_);  // linear from 1 to 10
    for (int32_t e = 0; e < d; ++e) EXPECT_NE(App().trialEvents_[e]->terms_, t->terms_);
  }
  // Day 10 lies beyond the last slot, 6, so there is no trial for today and the series is over.
  EXPECT_EQ(App().GetTodayTrial(), nullptr);
  EXPECT_TRUE(App().IsTrialFinish());
}

TEST_F(TrialTest, TheRewardEasesFromTheFirstToTheSecondMedalValueOverTheCountRange) {
  // The medals follow the count linearly: a target of 4 pays 10 + (4 - 2) * (30 - 10) / (6 - 2) =
  // 20.
  Table({{TrialData::ID_DEPARTURE, 2, 6, 10, 30}});
  SetLocal(2026, 6, 20, 9, 0);
  App().StartTrialEvents();
  Advance(10 * DAY_MS);
  App().UpdateTrialEvents();
  // Targets 2 to 6 give five distinct days; each pays its eased medals.
  std::map<int32_t, int32_t> medalsByTarget;
  for (int32_t d = 0; d < 7; ++d) {
    // Five pairs cannot fill seven days, so some slots are null and are passed over.
    if (const auto t = App().trialEvents_[d]) medalsByTarget[t->terms_] = t->medal_;
  }
  EXPECT_EQ(medalsByTarget, (std::map<int32_t, int32_t>{{2, 10}, {3, 15}, {4, 20}, {5, 25}, {6, 30}}));
}

TEST_F(TrialTest, AFixedTrialAppearsOnceAndTheDrawIsBounded) {
  // Both ranges are fixed, which leaves exactly one pair: 3 for 5 medals.
  Table({{TrialData::ID_CASKET, 3, -1, 5, -1}});
  SetLocal(2026, 6, 20, 9, 0);
  App().StartTrialEvents();
  Advance(3 * DAY_MS);
  App().UpdateTrialEvents();
  ASSERT_NE(App().trialEvents_[0], nullptr);
  EXPECT_EQ(App().trialEvents_[0]->terms_, 3);
  EXPECT_EQ(App().trialEvents_[0]->medal_, 5);
  // No second pair exists: the later days stay empty instead of looping.
  EXPECT_EQ(App().trialEvents_[1], nullptr);
}

TEST_F(TrialTest, ConditionalTrialsNeedTheirFeatures) {
  Table({{TrialData::ID_QUEST, 1, 5, 1, -1}, {TrialData::ID_PHOTO, 1, 5, 1, -1}, {TrialData::ID_NEW_WORLD, 1, 5, 1, -1}});
  SetLocal(2026, 6, 20, 9, 0);
  App().StartTrialEvents();
  EXPECT_EQ(App().trialEvents_[0], nullptr);
  // Only the quest trial becomes eligible, so the draw has one possible id. The update also has to
  // retry day 0, which the start left empty.
  App().On(AppData::FLAG_ADVENTURE);
  App().UpdateTrialEvents();
  ASSERT_NE(App().trialEvents_[0], nullptr);
  EXPECT_EQ(App().trialEvents_[0]->id_, TrialData::ID_QUEST);
  EXPECT_EQ(App().trialEvents_[0]->medal_, 1);
}

TEST_F(TrialTest, ReachingTheCountAchievesTodaysTrialWithAMessage) {
  SetLocal(2026, 6, 20, 9, 0);
  App().StartTrialEvents();
  const auto today = App().GetTodayTrial();
  ASSERT_NE(today, nullptr);
  // The pointer is shared with the slot, so the update sees this count. Reaching the target
  // exactly is enough.
  today->count_ = today->terms_;
  App().UpdateTrialEvents();
  EXPECT_TRUE(today->achieve_);
  EXPECT_FALSE(today->new_);
  EXPECT_TRUE(App().popupScriptBuffer_.empty());
  ASSERT_EQ(App().popupMessages_.size(), 1u);
  EXPECT_EQ(App().popupMessages_[0].layout->GetText(), orvel::String(u"今日の課題を達成しました!!"));
  // Achieving day 0 does not end the series while later days remain.
  EXPECT_FALSE(App().IsTrialFinish());
}

}  // namespace

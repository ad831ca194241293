// The arithmetic of the base worker's login and arena results: the day's
// diminishing points, the gold and medal limits, the count-growth gold, the
// invitation book, the arena score's correction and the item gifts, with
// the server's values taken as untrusted.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/base/BaseWorkerRules.h"

namespace gametest {
namespace {

namespace rules = game::baseworker;

TEST(BaseWorkerRules, ServerNumbersReadDecimalsAndRefuseTheRest) {
  const struct {
    const char16_t* text;
    std::optional<int64_t> want;
  } cases[] = {
      {u"42", 42},
      {u" -7 ", -7},
      {u"+3", 3},
      {u"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {u"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {u"9223372036854775808", std::nullopt},
      {u"-9223372036854775809", std::nullopt},
      {u"", std::nullopt},
      {u"-", std::nullopt},
      {u"12a", std::nullopt},
      {u"1 2", std::nullopt},
      {u"0x10", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules::ParseServerNumber(c.text), c.want) << sys::String(c.text).ToUtf8();
  }
  // A missing field is 0; present values are clamped.
  EXPECT_EQ(rules::ServerValue(std::nullopt, 5, 9), 0);
  EXPECT_EQ(rules::ServerValue(int64_t{-3}, 0, 9), 0);
  EXPECT_EQ(rules::ServerValue(int64_t{12}, 0, 9), 9);
  EXPECT_EQ(rules::ServerValue(int64_t{4}, 0, 9), 4);
}

TEST(BaseWorkerRules, ADaysPointsDiminishPastHalfTheMaximum) {
  // Rank 1: P = 10, H = 5.
  const struct {
    int32_t received, total;
  } cases[] = {{0, 0},   {4, 4},   {5, 5},   {6, 5},    {14, 9}, {15, 10},
               {34, 14}, {35, 15}, {75, 20}, {9999, 54}, {-8, 0}};
  for (const auto& c : cases) EXPECT_EQ(rules::DayPointTotal(c.received, 10), c.total) << c.received;
  // Another maximum moves the bands: P = 13, H = 6 (bands 6, 18, 42).
  EXPECT_EQ(rules::DayPointTotal(18, 13), 12);
  EXPECT_EQ(rules::DayPointTotal(17, 13), 11);
  EXPECT_EQ(rules::DayPointTotal(42, 13), 18);
  EXPECT_EQ(rules::DayPointTotal(100, 1), 0) << "no half to count";
}

TEST(BaseWorkerRules, LoginsOfOneDayGrantOnlyWhatTheirTotalAdds) {
  constexpr int32_t day = 20261230;
  rules::DayPoints book;
  book.day = 20261229;
  book.received = 40;
  book.total = 16;
  // Rank 1: gifts of 5, 1, 9 and 20 points in one day bring the received
  // total to 5, 6, 15 and 35, worth 5, 5, 10 and 15.
  const struct {
    int64_t gift;
    int32_t received, total, granted;
  } logins[] = {{5, 5, 5, 5}, {1, 6, 5, 0}, {9, 15, 10, 5}, {20, 35, 15, 5}};
  for (const auto& l : logins) {
    book = rules::LoginDayPoints(day, book, l.gift, 10);
    EXPECT_EQ(book.day, day);
    EXPECT_EQ(book.received, l.received) << l.gift;
    EXPECT_EQ(book.total, l.total) << l.gift;
    EXPECT_EQ(book.granted, l.granted) << l.gift;
  }
  // The received points stop at 9999; one login grants at most P.
  rules::DayPoints big;
  big.day = day;
  big.received = 9990;
  big.total = 0;
  big = rules::LoginDayPoints(day, big, 9999, 10);
  EXPECT_EQ(big.received, 9999);
  EXPECT_EQ(big.total, 54);
  EXPECT_EQ(big.granted, 10);
}

TEST(BaseWorkerRules, AClockSetBackKeepsTheLaterDaysBook) {
  rules::DayPoints book;
  book.day = 20261230;
  book.received = 15;
  book.total = 10;
  const auto back = rules::LoginDayPoints(20261229, book, 20, 10);
  EXPECT_EQ(back.day, 20261230) << "the earlier date starts no new day";
  EXPECT_EQ(back.received, 35);
  EXPECT_EQ(back.total, 15);
  EXPECT_EQ(back.granted, 5);
  // A damaged book grants nothing negative and counts from 0.
  rules::DayPoints damaged;
  damaged.day = 20261230;
  damaged.received = -50;
  damaged.total = 400;
  const auto mended = rules::LoginDayPoints(20261230, damaged, 6, 10);
  EXPECT_EQ(mended.received, 6);
  EXPECT_EQ(mended.total, 5);
  EXPECT_EQ(mended.granted, 0);
  // A negative gift takes no points away.
  EXPECT_EQ(rules::LoginDayPoints(20261230, book, -100, 10).received, 15);
}

TEST(BaseWorkerRules, LoginGoldCountsHalfPastHalfTheMaximum) {
  const struct {
    int64_t units;
    int32_t goldMax, gold;
  } cases[] = {
      {8, 1000, 650},                  // rank 1: 800 -> 500 + 150
      {5, 1000, 500},                  // exactly half
      {3, 1000, 300},                  // below half
      {20, 1000, 1000},                // 2000 -> 1250, held at the maximum
      {0, 1000, 0},
      {-4, 1000, 0},                   // no gold is taken
      {std::numeric_limits<int64_t>::max(), 1000, 1000},
      {8, 1100, 675},                  // rank 2: 800 -> 550 + 125
  };
  for (const auto& c : cases) EXPECT_EQ(rules::LoginGold(c.units, c.goldMax), c.gold) << c.units << "/" << c.goldMax;
}

TEST(BaseWorkerRules, MedalsComeInHundredsUpToTheMaximumAndKeepTheRest) {
  const struct {
    int32_t giftMedal;
    int64_t received;
    int32_t medalMax, medals, rest;
  } cases[] = {
      {50, 170, 50, 2, 20},
      {0, 99, 50, 0, 99},
      {99, 1, 50, 1, 0},
      {0, 900, 3, 3, 0},       // beyond the maximum
      {0, 300, 0, 0, 0},       // every medal given already
      {0, 300, -2, 0, 0},
      {0, -500, 50, 0, 0},     // a negative gift takes nothing
      {0, 1'000'000, 50, 50, 0},
      {250, 0, 50, 0, 99},     // a damaged counter counts as 99
  };
  for (const auto& c : cases) {
    const auto m = rules::LoginMedals(c.giftMedal, c.received, c.medalMax);
    EXPECT_EQ(m.medals, c.medals) << c.giftMedal << "+" << c.received;
    EXPECT_EQ(m.giftMedal, c.rest) << c.giftMedal << "+" << c.received;
  }
}

TEST(BaseWorkerRules, GrownCountsPayTenGoldEachWithTheSoftLimit) {
  const struct {
    int32_t oldMercenary, oldHelper, mercenary, helper, gold;
  } cases[] = {
      {3, 4, 5, 4, 20},         // two more
      {0, 0, 30, 30, 550},      // 600 -> 500 + 50
      {0, 0, 500, 0, 1000},     // held at the maximum
      {3, 4, 3, 4, 0},          // nothing grew
      {5, 4, 6, 0, 0},          // one grew, the total fell
      {9, 0, 3, 6, 0},          // the total is the same
      {0, 0, 2147483647, 2147483647, 1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules::CountGrowthGold(c.oldMercenary, c.oldHelper, c.mercenary, c.helper, 1000), c.gold)
        << c.mercenary << "," << c.helper;
  }
  // Rounded down to a multiple of ten: 10 * 61 = 610 -> 500 + 55 = 555 -> 550.
  EXPECT_EQ(rules::CountGrowthGold(0, 0, 61, 0, 1000), 550);
}

TEST(BaseWorkerRules, InvitationsFollowTheServerAndAddBonusUpToTheMaximum) {
  const struct {
    rules::Invites book;
    int64_t f;
    rules::Invites want;
  } cases[] = {
      {{0, 0, 0}, 3, {3, 3, 3}},
      {{3, 3, 1}, 6, {6, 5, 3}},     // two more only: 5 in all
      {{6, 5, 3}, 9, {9, 5, 3}},     // the bonus is used up
      {{6, 2, 0}, 4, {4, 2, 0}},     // the total falls: no bonus
      {{4, 2, 0}, 4, {4, 2, 0}},     // unchanged
      {{4, 2, 0}, -9, {0, 2, 0}},    // a negative total counts as 0
      {{0, 7, 0}, 2, {2, 7, 0}},     // a damaged bonus total is not lowered
  };
  for (const auto& c : cases) {
    const auto got = rules::ApplyInvites(c.book, c.f, 5);
    EXPECT_EQ(got.total, c.want.total) << c.f;
    EXPECT_EQ(got.bonusTotal, c.want.bonusTotal) << c.f;
    EXPECT_EQ(got.bonusUp, c.want.bonusUp) << c.f;
  }
}

TEST(BaseWorkerRules, TheArenaScoreIsBroughtIntoRangeAndTheServerToldTheChange) {
  const struct {
    int64_t v0, undecided;
    int32_t score;
    int64_t change;
    const char* text;
  } cases[] = {
      {5200, 0, 5000, -200, "v0-200"},
      {-30, 0, 0, 30, "v0+30"},
      {4000, 0, 4000, 0, nullptr},
      {4000, -1300, 5000, -300, "v0-300"},  // the undecided losses are taken off first
      {100, 250, 0, 150, "v0+150"},
      {std::numeric_limits<int64_t>::min(), 0, 0, int64_t{1} << 60, "v0+1152921504606846976"},
  };
  for (const auto& c : cases) {
    const auto fixed = rules::FixArenaScore(c.v0, c.undecided);
    EXPECT_EQ(fixed.score, c.score) << c.v0;
    EXPECT_EQ(fixed.change, c.change) << c.v0;
    const auto text = rules::ArenaChangeText(fixed.change);
    if (c.text) {
      EXPECT_EQ(text.ToUtf8(), c.text);
    } else {
      EXPECT_TRUE(text.IsNull()) << c.v0;
    }
  }
}

TEST(BaseWorkerRules, ItemGiftsKeepOnlyWellFormedEntriesOfKnownItems) {
  const auto known = [](int32_t id) { return id >= 1 && id <= 5; };
  const struct {
    const char16_t* text;
    std::vector<rules::GiftItem> want;
  } cases[] = {
      {u"1,2&3,4", {{1, 2}, {3, 4}}},
      {u"1,2&1,3", {{1, 2}, {1, 3}}},               // summed by AddGiftItems, not here
      {u"", {}},
      {u"&&", {}},
      {u"9,1&2,1", {{2, 1}}},                       // unknown item
      {u"2,0&2,-5&3,1000&4,999", {{4, 999}}},       // none, negative, absurd
      {u"x,1&2,y&2&2,1,1&,&2,1", {{2, 1}}},         // malformed
      {u" 5 , 7 ", {{5, 7}}},
      {u"4294967297,1&-1,1", {}},                   // ids outside the int range or negative
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules::ParseGiftItems(c.text, known), c.want) << sys::String(c.text).ToUtf8();
  }
}

TEST(BaseWorkerRules, ItemGiftsAreSummedByIdUpToTheCap) {
  std::vector<rules::GiftItem> list = {{7, 1}, {3, 998}};
  rules::AddGiftItems(list, {{3, 5}, {9, 2}, {7, 4}, {9, 1}});
  EXPECT_EQ(list, (std::vector<rules::GiftItem>{{7, 5}, {3, 999}, {9, 3}}));
}

}  // namespace
}  // namespace gametest

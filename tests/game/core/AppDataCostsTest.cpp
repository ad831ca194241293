// Costs, limits, team name and clock: the fixed values and short formulas,
// the team name with its wappen pictographs, the zone conversions, the
// friend-invitation days, the language style, touch guides, and the text
// of the digital clock.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "framework/app/Config.h"
#include "framework/io/serial/Property.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/data/WappenData.h"
#include "tests/support/game/CalendarKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;

class Costs : public ScriptWorld {};

TEST_F(Costs, MedalCostsAndLimitsFollowTheSave) {
  // The cost climbs 2, 4, 5 and stays at 5 from the second recovery on. A negative count is
  // charged like zero.
  const struct {
    int32_t count, cost;
  } recovery[] = {{-3, 2}, {0, 2}, {1, 4}, {2, 5}, {9, 5}};
  for (const auto& k : recovery) {
    Int(AppData::SAVEI_RECOVERY_COUNT) = k.count;
    EXPECT_EQ(App().GetRecoveryCost(), k.cost) << k.count;
  }
  // Gold is 1000 plus 100 for each rank above 1, so rank 4 gives 1300, and it stops at INT_MAX
  // instead of overflowing. Points are 10 plus one for every three ranks above 1: for INT_MAX that
  // is 2147483646 / 3 + 10 = 715827892.
  const struct {
    int32_t rank, gold, point;
  } ranks[] = {{1, 1000, 10}, {4, 1300, 11}, {7, 1600, 12}, {INT_MAX, INT_MAX, 715827892}};
  for (const auto& k : ranks) {
    Int(AppData::SAVEI_RANK) = k.rank;
    EXPECT_EQ(App().GetLoginGoldMax(), k.gold) << k.rank;
    EXPECT_EQ(App().GetLoginPointMax(), k.point) << k.rank;
  }
  Int(AppData::SAVEI_PUPIL_MEDAL) = 20;
  EXPECT_EQ(App().GetLoginMedalMax(), 30);
  // The limit is 50 less the saved medals, so 20 leaves 30. Subtracting INT_MIN would pass the top
  // of the range, and the result is held at INT_MAX.
  Int(AppData::SAVEI_PUPIL_MEDAL) = INT_MIN;
  EXPECT_EQ(App().GetLoginMedalMax(), INT_MAX);
  // Ten places plus five per expansion: one expansion gives 15. The largest expansion gives 50,
  // and a count far beyond it is capped at INT_MAX.
  const struct {
    int32_t expand, places;
  } trunk[] = {{0, 10}, {1, 15}, {AppData::GetTrunkExpandMax(), 50}, {INT_MAX, INT_MAX}};
  for (const auto& k : trunk) {
    Int(AppData::SAVEI_TRUNK_EXPAND) = k.expand;
    EXPECT_EQ(App().GetTrunkMax(), k.places) << k.expand;
  }
  EXPECT_EQ(AppData::GetRetryCost(), 10);
  EXPECT_EQ(AppData::GetTrankExpandAdd(), 5);
  EXPECT_EQ(AppData::GetTrunkExpandCost(), 10);
  EXPECT_EQ(AppData::GetFriendInviteMax(), 5);
  EXPECT_EQ(AppData::GetFriendInviteBonus(), 10);
}

class TeamNames : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    auto gold = std::make_shared<game::WappenData>();
    gold->photoGraph_ = orvel::String(u"gold");
    auto plat = std::make_shared<game::WappenData>();
    plat->photoGraph_ = orvel::String(u"plat");
    // The gap checks that null entries are skipped. Gold stands before plat here, and this order,
    // not the order within a name, decides how the pictographs come out.
    App().wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>{gold, nullptr, plat};
  }
};

TEST_F(TeamNames, TeamNamePutsTheOwnedPictographsInTableOrder) {
  App().save_->strs[AppData::SAVES_NAME] = orvel::String(u"<pic=plat>Wing<pic=gold>");
  // A null argument means the saved name. Pictographs already in the name are taken out, then
  // every one in the table is put in front, which is why Own gains both without having had either.
  EXPECT_EQ(App().GetTeamName(orvel::String()).ToUtf8(), "<pic=gold><pic=plat>Wing");
  EXPECT_EQ(App().GetTeamName(orvel::String(u"Own")).ToUtf8(), "<pic=gold><pic=plat>Own");
  // Any other markup in the name shows as text.
  EXPECT_EQ(App().GetTeamName(orvel::String(u"<pic=evil><b>X")).ToUtf8(), "<pic=gold><pic=plat>＜pic=evil＞＜b＞X");
}

TEST_F(TeamNames, DoubledPictographsAreLeftOnceAtTheFront) {
  const struct {
    const char16_t* in;
    const char* out;
  } cases[] = {
      {u"Aces<pic=plat>", "<pic=plat>Aces"},
      {u"<pic=plat>A<pic=plat>", "<pic=plat>A"},
      {u"<pic=plat>A<pic=gold>", "<pic=gold><pic=plat>A"},
      {u"Plain", "Plain"},
      {u"<i>A</i>", "＜i＞A＜/i＞"},
      {u"", ""},
  };
  for (const auto& k : cases) {
    // Unlike the team name, this keeps only pictographs that the text already has: Plain gains
    // none. Repeats shrink to one, the rest move to the front in table order, and other angle
    // brackets become full-width.
    EXPECT_EQ(App().RemoveDoubleWappenPhotoGraph(orvel::String(k.in)).ToUtf8(), k.out)
        << orvel::String(k.in).ToUtf8();
  }
  // Null stays null, while the empty string above stays empty.
  EXPECT_TRUE(App().RemoveDoubleWappenPhotoGraph(orvel::String()).IsNull());
}

TEST_F(Costs, TouchGuidesClearOnlyKnownIds) {
  // Every guide is switched on first, so a clear that strayed outside its own row would show.
  // TGUIDE_END is one past the last valid id and must be ignored like -1.
  for (int32_t i = 0; i < AppData::TGUIDE_END; ++i) App().touchGuide_[i][0] = 1;
  App().ClearTouchGuide(-1);
  App().ClearTouchGuide(AppData::TGUIDE_END);
  App().ClearTouchGuide(INT_MAX);
  for (int32_t i = 0; i < AppData::TGUIDE_END; ++i) EXPECT_EQ(App().touchGuide_[i][0], 1) << i;
  App().ClearTouchGuide(AppData::TGUIDE_PILOT);
  EXPECT_EQ(App().touchGuide_[AppData::TGUIDE_PILOT][0], 0);
  EXPECT_EQ(App().touchGuide_[AppData::TGUIDE_PILOT + 1][0], 1);
}

// A language pack that only names its code.
class CodePack : public orvel::LanguagePackSource {
 public:
  explicit CodePack(const char16_t* code) : code_(code) {}
  orvel::String PackCode() const override { return code_; }

 private:
  orvel::String code_;
};

TEST_F(Costs, JapaneseStyleFollowsTheLanguageCode) {
  // The pack hooks are static, so the previous ones are put back after the loop.
  const auto kept = orvel::Language::PackHooks();
  const struct {
    const char16_t* code;
    bool japanese;
  } cases[] = {{u"ja", true}, {u"JA-jp", true}, {u"zh-CN", true}, {u"Ko", true}, {u"en", false}, {u"j", false}};
  // The code is matched without regard to case or to a region after the hyphen, so JA-jp counts as
  // ja. Chinese and Korean count too, and the single letter j matches nothing.
  for (const auto& k : cases) {
    orvel::Language::SetPackHooks(std::make_shared<CodePack>(k.code));
    EXPECT_EQ(AppData::IsJapaneseStyle(), k.japanese) << orvel::String(k.code).ToUtf8();
  }
  orvel::Language::SetPackHooks(kept);
  orvel::Config::APPLI_TYPE = 4;
  EXPECT_EQ(AppData::GetPlatform(), 4);
}

class PlayerClock : public CalendarWorld {};

TEST_F(PlayerClock, LocalAndUtcTimesConvertBothWays) {
  const int64_t t = Now();
  EXPECT_EQ(App().GetLocalTime(t), t + kTokyo);
  EXPECT_EQ(App().GetUtcTime(App().GetLocalTime(t)), t);
  // Changing the zone within the test shows that the offset is looked up at each call and not kept
  // from the first.
  UseZone(kNewYork);
  EXPECT_EQ(App().GetLocalTime(t), t + kNewYork);
  EXPECT_EQ(App().GetUtcTime(App().GetLocalTime(t)), t);
}

TEST_F(PlayerClock, FriendInvitationCountsWholeDaysToItsEnd) {
  // The invitation ends as 1 December begins in local time. A started day counts as whole: one day
  // and one minute before the end gives 2, exactly 24 hours gives 1. From the end onwards the
  // answer stays 0 and never goes negative.
  EXPECT_EQ(App().GetFriendInviteTerm(), Local(2015, 12, 1));
  SetLocal(2015, 11, 29, 23, 59);
  EXPECT_EQ(App().GetFriendInviteRemainDays(), 2);
  SetLocal(2015, 11, 30, 0, 0);
  EXPECT_EQ(App().GetFriendInviteRemainDays(), 1);
  SetLocal(2015, 12, 1, 0, 0);
  EXPECT_EQ(App().GetFriendInviteRemainDays(), 0);
  SetLocal(2026, 6, 10, 9, 0);
  EXPECT_EQ(App().GetFriendInviteRemainDays(), 0);
}

TEST(TimeDigital, DurationsShowSecondsMinutesThenHours) {
  // Milliseconds are cut off, not rounded, so 59999 shows 59. The leading unit has no padding and
  // those after it take two digits, as in 1:01:01. Hours do not roll over into days, so 360000000
  // gives 100:00:00, and negative durations show as 0.
  const struct {
    int64_t ms;
    const char* text;
  } cases[] = {{0, "0"},          {999, "0"},           {59999, "59"},         {60000, "1:00"},
               {61000, "1:01"},   {3599000, "59:59"},   {3600000, "1:00:00"},  {3661000, "1:01:01"},
               {360000000, "100:00:00"}, {-5, "0"},     {INT64_MIN, "0"}};
  for (const auto& k : cases) EXPECT_EQ(AppData::GetTimeDigitalText(k.ms).ToUtf8(), k.text) << k.ms;
}

}  // namespace
}  // namespace gametest

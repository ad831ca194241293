#include "game/data/CampaignData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/io/serial/Property.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/URLDecoder.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/boot/RecordHooks.h"
#include "game/menus/SubForm.h"
#include "game/online/MyLineup.h"
#include "tests/support/game/CalendarKit.h"
#include "tests/support/game/DataKit.h"

namespace {

using game::CampaignData;
using game::detail::DAY_MS;
using game::detail::HOUR_MS;

// A campaign of every day, no limit scripts, on every build.
gametest::RowKit CampaignRow(int id, const std::string& begin, int days) {
  // The begin column is year, month, day and weekday, where -1 matches anything. Tests change
  // columns by index: 8 is the judge, 12 and 13 the success scripts, 16 the platforms and 17 the
  // flags.
  return gametest::RowKit({"", "", "", "", std::to_string(id), "Sale", begin, std::to_string(days), "0", "", "-1", "",
                           "", "", "", "", "1,1,1", "0"});
}

class CampaignTest : public gametest::CalendarWorld {
 protected:
  std::shared_ptr<CampaignData> Make(const gametest::RowKit& row) {
    auto c = std::make_shared<CampaignData>(row.Line());
    // Replaces the whole table, so only the record made last is registered. The length is id + 1
    // because records are found by id.
    App().campaignData_ = sys::Array<std::shared_ptr<CampaignData>>(c->id_ + 1);
    App().campaignData_[c->id_] = c;
    c->NewGame();
    return c;
  }
};

TEST_F(CampaignTest, RowsReadTheirColumns) {
  auto row = CampaignRow(7, "2026,6,-1,-1", 3);
  row.Set(8, "1").Set(12, "0,100").Set(17, "4");
  const CampaignData c(row.Line());
  EXPECT_EQ(c.id_, 7);
  EXPECT_EQ(c.name_, orvel::String(u"Sale"));
  EXPECT_EQ(c.begin_[CampaignData::BEGIN_MONTH], 5);  // kept 0-based
  EXPECT_EQ(c.days_, 3);
  EXPECT_EQ(c.judge_, CampaignData::JUDGE_ONE);
  // The text "0,100" is one command of two numbers, so the script has length 1 and the amount sits
  // at [0][1].
  ASSERT_EQ(c.successFirstScript_.Length(), 1);
  EXPECT_EQ(c.successFirstScript_[0][1], 100);
  EXPECT_TRUE(c.Check(CampaignData::FLAG_EMPHASIS_FAILURE));
  // The begin column must have all four parts; a missing day and weekday are not taken as -1. The
  // next check does the same for the three platform values.
  EXPECT_THROW(CampaignData(CampaignRow(7, "2026,6", 3).Line()), orvel::IllegalFileException);
  EXPECT_THROW(CampaignData(CampaignRow(7, "-1,-1,-1,-1", 3).Set(16, "1,1").Line()), orvel::IllegalFileException);
  EXPECT_THROW(CampaignData(CampaignRow(7, "-1,-1,-1,-1", 3).Drop(1).Line()), orvel::IllegalFileException);
}

TEST_F(CampaignTest, AnyDayCampaignRunsToMidnightThenStartsTheNextDay) {
  const auto c = Make(CampaignRow(7, "-1,-1,-1,-1", 1));
  SetLocal(2026, 6, 10, 15, 0);
  c->Update();
  EXPECT_EQ(c->state_, CampaignData::STATE_FINDED);
  // The period starts at the local midnight before the first Update, not at 15:00, and its end is
  // the midnight after the last day.
  EXPECT_EQ(c->period_[0], Local(2026, 6, 10));
  EXPECT_EQ(c->period_[1], Local(2026, 6, 11));
  EXPECT_EQ(c->result_, CampaignData::RESULT_OK);
  // One minute into the next day, a single Update both ends the old period and starts the new one,
  // so happen_ goes to 2 with no idle state between.
  SetLocal(2026, 6, 11, 0, 1);
  c->Update();
  EXPECT_EQ(c->state_, CampaignData::STATE_FINDED);
  EXPECT_EQ(c->period_[0], Local(2026, 6, 11));
  EXPECT_EQ(c->happen_, 2);
}

TEST_F(CampaignTest, AFixedYearThatHasPassedStaysStopped) {
  // With year, month and day all given there is no later date to move to, so the period stays at 1
  // May 2020 however far the clock runs.
  const auto c = Make(CampaignRow(7, "2020,5,1,-1", 3));
  c->Update();
  EXPECT_EQ(c->state_, CampaignData::STATE_UNFINDED);
  Advance(40 * DAY_MS);
  c->Update();
  EXPECT_EQ(c->state_, CampaignData::STATE_UNFINDED);
  EXPECT_EQ(c->period_[0], Local(2020, 5, 1));
}

TEST_F(CampaignTest, AWeekdayCampaignStartsOnItsLastWeekdayOrWaits) {
  // Saturday for 3 days: on Sunday it runs from the day before; on
  // Wednesday it waits for the next Saturday. In both zones.
  for (const int64_t zone : {gametest::kTokyo, gametest::kNewYork}) {
    // Period ends are compared with local midnights, so a calculation that used one fixed zone
    // would fail in at least one of the two.
    UseZone(zone);
    SCOPED_TRACE(zone);
    // Weekday 6 is Saturday. Three days from the 13th cover the 13th to the 15th, so Sunday the
    // 14th is inside and Wednesday the 17th is not.
    auto c = Make(CampaignRow(7, "-1,-1,-1,6", 3));
    SetLocal(2026, 6, 14, 10, 0);  // a Sunday
    c->Update();
    EXPECT_EQ(c->period_[0], Local(2026, 6, 13));
    EXPECT_EQ(c->state_, CampaignData::STATE_FINDED);
    // A fresh record is needed, because the first one already holds the period found on Sunday.
    c = Make(CampaignRow(7, "-1,-1,-1,6", 3));
    SetLocal(2026, 6, 17, 10, 0);  // a Wednesday
    c->Update();
    EXPECT_EQ(c->period_[0], Local(2026, 6, 20));
    EXPECT_EQ(c->state_, CampaignData::STATE_UNFINDED);
  }
}

TEST_F(CampaignTest, OneSuccessADayAndTheFirstSuccessScript) {
  auto row = CampaignRow(7, "-1,-1,-1,-1", 5);
  // The two scripts add different amounts so that the money shows which one ran: 100 for the first
  // success, 7 for a later one.
  row.Set(12, "0,100").Set(13, "0,7");
  const auto c = Make(row);
  c->Update();
  ASSERT_EQ(c->result_, CampaignData::RESULT_OK);
  c->Success();
  EXPECT_EQ(Long(game::AppData::SAVEL_MONEY), 100);
  // Success itself turns the result to NG, without waiting for the next Update, so a second payout
  // on the same day is closed at once.
  EXPECT_EQ(c->result_, CampaignData::RESULT_NG);
  Advance(HOUR_MS);
  c->Update();
  EXPECT_EQ(c->result_, CampaignData::RESULT_NG);
  // The new day clears the day count but not the total. The second success still pays 7, so
  // "first" cannot be judged by the day count.
  SetLocal(2026, 6, 11, 0, 5);
  c->Update();
  EXPECT_EQ(c->dayCount_[CampaignData::COUNT_SUCCEED], 0);
  ASSERT_EQ(c->result_, CampaignData::RESULT_OK);
  c->Success();
  EXPECT_EQ(Long(game::AppData::SAVEL_MONEY), 107);
  EXPECT_EQ(c->totalCount_[CampaignData::COUNT_SUCCEED], 2);
}

TEST_F(CampaignTest, TheResultEventIsTheFirstOnlyOnce) {
  AddEvent(CampaignData::EVENT_RESULT_FIRST, "0,1");
  AddEvent(CampaignData::EVENT_RESULT, "0,10");
  const auto c = Make(CampaignRow(7, "-1,-1,-1,-1", 5));
  c->Update();
  c->Failure();
  c->Failure();
  // The first failure adds 1 and the second 10, which makes 11. If the general event ran along
  // with the first one, the sum would be 21.
  EXPECT_EQ(Long(game::AppData::SAVEL_MONEY), 11);
  EXPECT_EQ(c->periodCount_[CampaignData::COUNT_FAILED], 2);
}

TEST_F(CampaignTest, APlatformNotOfferedKeepsStateZero) {
  // The leading 0 in column 16 withdraws the campaign on the platform the test runs as.
  const auto c = Make(CampaignRow(7, "-1,-1,-1,-1", 1).Set(16, "0,1,1"));
  c->Update();
  EXPECT_EQ(c->state_, CampaignData::STATE_UNFINDED);
  // Forced by hand, since Update leaves the state at 0 here. It stands for a save made while the
  // campaign was running, which must not bring it back to life.
  c->state_ = CampaignData::STATE_FINDED;
  auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  c->Serialize(out);
  const auto back = std::make_shared<CampaignData>(CampaignRow(7, "-1,-1,-1,-1", 1).Set(16, "0,1,1").Line());
  back->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(out->ToByteArray()));
  EXPECT_EQ(back->state_, CampaignData::STATE_UNFINDED);
}

TEST_F(CampaignTest, StateRoundTripsInSixtyFourBits) {
  const auto c = Make(CampaignRow(7, "-1,-1,-1,-1", 24));
  c->Update();
  c->Success();
  auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  c->Serialize(out);
  // The saved state does not carry the row, so the receiving record is built from the same row
  // first and then filled by Deserialize.
  const auto back = std::make_shared<CampaignData>(CampaignRow(7, "-1,-1,-1,-1", 24).Line());
  back->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(out->ToByteArray()));
  EXPECT_EQ(back->state_, c->state_);
  EXPECT_EQ(back->happen_, 1);
  EXPECT_EQ(back->lastUpdateTime_, c->lastUpdateTime_);
  EXPECT_EQ(back->period_, c->period_);
  // 24 days are 2,073,600,000 ms, which would just fit a signed 32-bit int; the absolute times
  // compared above do not, so they must be stored in 64 bits.
  EXPECT_EQ(back->period_[1] - back->period_[0], 24 * DAY_MS);
  EXPECT_EQ(back->totalCount_[CampaignData::COUNT_SUCCEED], 1);
}

TEST_F(CampaignTest, ArgumentsNameThePeriodInThePlayersZone) {
  const auto c = Make(CampaignRow(7, "-1,-1,-1,-1", 2));
  SetLocal(2026, 6, 13, 12, 0);  // Saturday
  c->Update();
  // The second date is the last day that belongs to the campaign, Sunday the 14th, although the
  // period itself ends at midnight on the 15th. Fields are separated by tabs: name, then year,
  // month, day and weekday twice.
  EXPECT_EQ(c->GetArguments(), orvel::String(u"Sale\t2026\t6\t13\t土\t2026\t6\t14\t日"));
}

class Lineup : public game::MyLineup {
 public:
  std::optional<std::vector<orvel::LineupData>> GetLineups() override { return list; }
  // Empty by default, which means the line-up has not answered; a test assigns a list to make it
  // answer.
  std::optional<std::vector<orvel::LineupData>> list;
};

class PromotionTest : public CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    game::MyLineup::InstallForTest(lineup_);
    // This row yields record id 50, while the line-up entries in the tests carry 5. The saved
    // choice SAVEI_PR_GAME holds the record id.
    auto g = std::make_shared<game::GameData>(orvel::String(u"5\t0\tSky Tale\tcom.example.sky tale\t\t300\t0"));
    App().gameData_ = sys::Array<std::shared_ptr<game::GameData>>(g->id_ + 1);
    App().gameData_[g->id_] = g;
  }
  void TearDown() override {
    // The installed line-up is shared by the whole process, so without this reset later tests
    // would still see it.
    game::MyLineup::InstallForTest(nullptr);
    CampaignTest::TearDown();
  }
  std::shared_ptr<Lineup> lineup_ = std::make_shared<Lineup>();
};

TEST_F(PromotionTest, PeriodsStepThirtyFiveDaysFromThirdJanuary2015) {
  lineup_->list = std::vector<orvel::LineupData>{{5, orvel::String(u"Title<BR>Fly high")}};
  const auto c = Make(CampaignRow(CampaignData::ID_PR_GAME_FREE, "-1,-1,-1,-1", 7));
  const int64_t first = Local(2015, 1, 3);
  // From 3 January to 9 February is 37 days. 37 / 35 gives one full step, so the period starts on
  // day 35, 7 February, and its seven days include the 9th.
  SetLocal(2015, 2, 9, 8, 0);  // day 37: inside the second period
  c->Update();
  EXPECT_EQ(c->period_[0], first + 35 * DAY_MS);
  EXPECT_EQ(c->state_, CampaignData::STATE_FINDED);
  EXPECT_EQ(Int(game::AppData::SAVEI_PR_GAME), 50);
  EXPECT_EQ(c->result_, CampaignData::RESULT_NG);  // the free promotion never succeeds
}

TEST_F(PromotionTest, WithoutALineupThePromotionEnds) {
  const auto c = Make(CampaignRow(CampaignData::ID_PR_GAME, "-1,-1,-1,-1", 7));
  // One day after the first period starts, so the date alone would let the promotion run; the
  // missing line-up is what ends it.
  SetLocal(2015, 1, 4, 8, 0);
  c->Update();
  EXPECT_EQ(c->state_, CampaignData::STATE_END);
  EXPECT_EQ(Int(game::AppData::SAVEI_PR_GAME), -1);
}

TEST_F(PromotionTest, FailureOffersTheGameThroughAnEncodedStoreLink) {
  lineup_->list = std::vector<orvel::LineupData>{{5, orvel::String(u"x")}};
  const auto c = Make(CampaignRow(CampaignData::ID_PR_GAME, "-1,-1,-1,-1", 7));
  SetLocal(2015, 1, 4, 8, 0);
  c->Update();
  c->Failure();
  const auto dialog = std::dynamic_pointer_cast<game::SubForm>(Top());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->type_, game::SubForm::TYPE_DIALOG_INSTALL);
  // The store scheme, then the package and the referrer each encoded whole,
  // so a package name cannot add parameters of its own.
  const orvel::String link = dialog->object_;
  const orvel::String head(u"market://details?id=");
  ASSERT_EQ(link.Substring(0, head.Length()), head);
  const int32_t amp = link.IndexOf(u'&');
  ASSERT_GT(amp, 0);
  // Exactly one plain "&" may be left, the one before the referrer. The referrer has an "&" of its
  // own, which must therefore be encoded.
  EXPECT_EQ(link.IndexOf(u'&', amp + 1), -1);
  // The package name contains a space on purpose: decoding has to give it back unchanged, which
  // shows that it was encoded as a whole.
  EXPECT_EQ(orvel::URLDecoder::Decode(link.Substring(head.Length(), amp - head.Length())),
            orvel::String(u"com.example.sky tale"));
  const orvel::String ref(u"&referrer=");
  ASSERT_EQ(link.Substring(amp, ref.Length()), ref);
  EXPECT_EQ(orvel::URLDecoder::Decode(link.Substring(amp + ref.Length())),
            orvel::String(u"utm_source=campaign&utm_campaign=2"));
}

TEST_F(PromotionTest, AGamesNameShowsAsTextAndOpensNoTag) {
  lineup_->list = std::vector<orvel::LineupData>{{5, orvel::String(u"x")}};
  // Changed before Update and Failure, because the dialog text is built from the record at that
  // point.
  App().gameData_[50]->name_ = orvel::String(u"<co=255,0,0>Sky</co>");
  const auto c = Make(CampaignRow(CampaignData::ID_PR_GAME, "-1,-1,-1,-1", 7));
  SetLocal(2015, 1, 4, 8, 0);
  c->Update();
  c->Failure();
  const auto dialog = std::dynamic_pointer_cast<game::SubForm>(Top());
  ASSERT_NE(dialog, nullptr);
  const orvel::String text = dialog->text_;
  // The name's angle brackets are expected as full-width characters, which look alike but do not
  // start a tag. The next check makes sure the plain form is not in the text as well.
  EXPECT_GE(text.IndexOf(orvel::String(u"＜co=255,0,0＞Sky＜/co＞")), 0) << text;
  EXPECT_LT(text.IndexOf(orvel::String(u"<co=255,0,0>")), 0) << text;
}

// The boot screen installs the hooks a promotion reaches the line-up and the
// install dialog through; without one the promotion fails where it needs it,
// and no game is chosen before the line-up answered.
TEST_F(PromotionTest, AHookNotInstalledFailsWhereItIsNeeded) {
  lineup_->list = std::vector<orvel::LineupData>{{5, orvel::String(u"x")}};
  SetLocal(2015, 1, 4, 8, 0);
  // Hooks are shared by all tests and a failed ASSERT leaves the function early, so the guard puts
  // them back on every way out.
  const sys::ScopeGuard reinstall([] { game::InstallRecordHooks(); });

  const auto first = Make(CampaignRow(CampaignData::ID_PR_GAME, "-1,-1,-1,-1", 7));
  // Set before the call so that the check after the throw can show that Update left the earlier
  // choice alone.
  Int(game::AppData::SAVEI_PR_GAME) = 50;
  CampaignData::SetLineupSource(nullptr);
  EXPECT_THROW(first->Update(), sys::InvalidOperationException);
  EXPECT_EQ(Int(game::AppData::SAVEI_PR_GAME), 50);

  // Brings back the line-up source, so that the install offer is the only hook absent in the
  // second half.
  game::InstallRecordHooks();
  CampaignData::SetInstallOffer(nullptr);
  // Cleared so that the 50 expected after Update can only come from a new choice.
  Int(game::AppData::SAVEI_PR_GAME) = -1;
  const auto second = Make(CampaignRow(CampaignData::ID_PR_GAME, "-1,-1,-1,-1", 7));
  second->Update();
  ASSERT_EQ(Int(game::AppData::SAVEI_PR_GAME), 50);
  EXPECT_THROW(second->Failure(), sys::InvalidOperationException);
  // Another form, or none, may be on top; the cast gives null for any other type. Only an install
  // dialog would mean that Failure went on past its missing hook.
  const auto top = std::dynamic_pointer_cast<game::SubForm>(Top());
  EXPECT_TRUE(top == nullptr || top->type_ != game::SubForm::TYPE_DIALOG_INSTALL);
}

}  // namespace

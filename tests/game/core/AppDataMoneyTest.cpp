/*
 * Drives the money, stamina, points and rank of AppData to their limits and checks that they clamp
 * instead of wrapping. The fixture starts its tests on a new game save; they write a save slot
 * directly, call AppData and read the slot or the report table back. The stamina maximum and the
 * arena score are static functions of a rank, so their tests need no game world. Calendar bonuses
 * and the aircraft list are checked beside them. The last test covers a side effect of the same
 * changes: while another screen covers the base screen, they mark its picture for redrawing.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;

constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

class MoneyTest : public GameWorld {
 protected:
  // The save is replaced after the base set-up, so the tests start from NewGameSave whatever the
  // world put there.
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
  }
  // Int and Long return references into the save, so a test can set a slot through them as well as
  // read it.
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }
  int64_t Report(int32_t term, int32_t type, int32_t line) { return App().recordReports_[term][type][line]; }
};

TEST_F(MoneyTest, MoneyChangesEnterBothReportPeriods) {
  AppData& app = App();
  Long(AppData::SAVEL_MONEY) = 100;
  EXPECT_EQ(app.AddMoney(50, AppData::REPORT_PRIZE), 150);
  EXPECT_EQ(app.SubMoney(30, AppData::REPORT_STAFF), 120);
  // Without a report line the amount is entered under REPORT_ETC, as the 7 and the 2 below show.
  EXPECT_EQ(app.AddMoney(7), 127);
  EXPECT_EQ(app.SubMoney(2), 125);
  for (int32_t term : {AppData::REPORTTERM_MONTH, AppData::REPORTTERM_YEAR}) {
    EXPECT_EQ(Report(term, AppData::REPORTTYPE_IN, AppData::REPORT_PRIZE), 50);
    EXPECT_EQ(Report(term, AppData::REPORTTYPE_OUT, AppData::REPORT_STAFF), 30);
    EXPECT_EQ(Report(term, AppData::REPORTTYPE_IN, AppData::REPORT_ETC), 7);
    EXPECT_EQ(Report(term, AppData::REPORTTYPE_OUT, AppData::REPORT_ETC), 2);
    // The staff line was used for spending only; income and spending are separate tables, so its
    // income side stays 0.
    EXPECT_EQ(Report(term, AppData::REPORTTYPE_IN, AppData::REPORT_STAFF), 0);
  }
}

TEST_F(MoneyTest, NoReportLineAndNegativeMoney) {
  AppData& app = App();
  Long(AppData::SAVEL_MONEY) = 0;
  // Line -1 changes the money and enters no report.
  app.AddMoney(40, -1);
  EXPECT_EQ(app.SubMoney(100, -1), -60);
  for (const auto& term : app.recordReports_) {
    for (const auto& type : term) {
      for (int64_t line : type) EXPECT_EQ(line, 0);
    }
  }
  // The money is -60 here, yet a price of 0 or -5 passes. A bare comparison of the price with the
  // money would refuse both.
  EXPECT_TRUE(app.CheckMoney(0));
  EXPECT_TRUE(app.CheckMoney(-5));
  EXPECT_FALSE(app.CheckMoney(1));
  Long(AppData::SAVEL_MONEY) = 10;
  EXPECT_TRUE(app.CheckMoney(10));
  EXPECT_FALSE(app.CheckMoney(11));
}

TEST_F(MoneyTest, LongAmountsReportTheirLowBitsAndMoneySaturates) {
  AppData& app = App();
  // The report keeps the low 32 bits of the amount: of 2^32 + 5 it enters 5.
  const int64_t amount = (int64_t{1} << 32) + 5;
  app.AddMoney(amount, AppData::REPORT_PRIZE);
  EXPECT_EQ(Report(AppData::REPORTTERM_YEAR, AppData::REPORTTYPE_IN, AppData::REPORT_PRIZE), 5);
  Long(AppData::SAVEL_MONEY) = kLongMax - 1;
  EXPECT_EQ(app.AddMoney(10, -1), kLongMax);
  Long(AppData::SAVEL_MONEY) = kLongMin + 1;
  EXPECT_EQ(app.SubMoney(10, -1), kLongMin);
  // The money is kLongMin at this point and kLongMin - kLongMin is exactly 0. Negating the amount
  // first and adding it would fail, because -kLongMin does not fit in 64 bits.
  EXPECT_EQ(app.SubMoney(kLongMin, -1), 0);
  EXPECT_THROW(app.AddReport(AppData::REPORTTYPE_END, 0, 1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(app.AddReport(0, AppData::REPORT_END, 1), sys::ArgumentOutOfRangeException);
}

TEST_F(MoneyTest, StaminaStaysBetweenZeroAndTheRankMaximum) {
  AppData& app = App();
  Int(AppData::SAVEI_RANK) = 5;
  Int(AppData::SAVEI_STAMINA) = 10;
  EXPECT_EQ(app.AddStamina(-100), 0);
  EXPECT_EQ(app.AddStamina(100), app.GetStaminaMax());
  EXPECT_EQ(app.GetStaminaMax(), 17);
  EXPECT_EQ(app.SubStamina(5), 12);
  // 12 minus kIntMin is far beyond 32 bits; it has to end at the maximum of 17, not wrap to a
  // negative value that clamps to 0.
  EXPECT_EQ(app.SubStamina(kIntMin), 17);
  EXPECT_EQ(app.AddStamina(kIntMin), 0);
  EXPECT_EQ(app.AddStamina(kIntMax), 17);
  EXPECT_EQ(AppData::GetStaminaRatio(), 100);
}

TEST(StaminaMax, RisesWithTheRankToTheCap) {
  // Ranks below 1 give the value of rank 1. Several pairs sit on both sides of a step: rank 6
  // gives 17 and 7 gives 18, rank 162 gives 59 and 163 reaches the cap of 60.
  const struct {
    int32_t rank, max;
  } cases[] = {{kIntMin, 14}, {0, 14}, {1, 14}, {2, 15}, {4, 17}, {5, 17},  {6, 17},     {7, 18},
               {34, 30},      {67, 40}, {113, 50}, {162, 59}, {163, 60}, {999, 60}, {kIntMax, 60}};
  for (const auto& c : cases) EXPECT_EQ(AppData::GetStaminaMax(c.rank), c.max) << c.rank;
  // Never falls as the rank rises.
  for (int32_t rank = 1; rank < 400; ++rank) {
    EXPECT_LE(AppData::GetStaminaMax(rank), AppData::GetStaminaMax(rank + 1)) << rank;
  }
}

TEST(ArenaScore, ExtremeRanksNeitherWrapNorPassTheCap) {
  EXPECT_EQ(AppData::GetArenaScoreFromRank(kIntMax), 1500);
  // Rank -1 gives -20, so a rank is worth 20 points. 107374183 * 20 = 2147483660 is the first
  // product above the 32-bit maximum of 2147483647; wrapped, it would be negative and slip under
  // the cap of 1500.
  EXPECT_EQ(AppData::GetArenaScoreFromRank(107374183), 1500);
  EXPECT_EQ(AppData::GetArenaScoreFromRank(0), 0);
  EXPECT_EQ(AppData::GetArenaScoreFromRank(-1), -20);
  EXPECT_EQ(AppData::GetArenaScoreFromRank(kIntMin), kIntMin);
}

TEST_F(MoneyTest, PointsClampWhileTheTotalCountsEveryGain) {
  AppData& app = App();
  // The points stop at 9999, while the lifetime total takes the full 20000.
  EXPECT_EQ(app.AddPoint(20000), 9999);
  EXPECT_EQ(Long(AppData::SAVEL_TOTAL_POINT), 20000);
  EXPECT_EQ(Int(AppData::SAVEI_GET_POINT), 0);
  EXPECT_EQ(app.AddPoint(kIntMax), 9999);
  EXPECT_EQ(Long(AppData::SAVEL_TOTAL_POINT), 20000 + int64_t{kIntMax});
  // A loss lowers the points, 9999 - 9000 = 999, but leaves the total alone.
  EXPECT_EQ(app.AddPoint(-9000), 999);
  EXPECT_EQ(Long(AppData::SAVEL_TOTAL_POINT), 20000 + int64_t{kIntMax});
  Int(AppData::SAVEI_POINT) = 3;
  EXPECT_EQ(app.SubPoint(5), 0);
  EXPECT_EQ(app.SubPoint(kIntMin), 9999);
  Long(AppData::SAVEL_TOTAL_POINT) = kLongMax;
  app.AddPoint(1);
  EXPECT_EQ(Long(AppData::SAVEL_TOTAL_POINT), kLongMax);
}

TEST_F(MoneyTest, PointsMarkTheGainOnceTheFlagIsSet) {
  AppData& app = App();
  app.On(AppData::FLAG_YARROW);
  // With the flag on, even a gain of 0 sets the mark; the test above gained 20000 without the flag
  // and left it at 0.
  app.AddPoint(0);
  EXPECT_EQ(Int(AppData::SAVEI_GET_POINT), 1);
}

TEST_F(MoneyTest, RankAndRankPoints) {
  AppData& app = App();
  Int(AppData::SAVEI_RANK) = 3;
  app.RankUp(2);
  EXPECT_EQ(Int(AppData::SAVEI_RANK), 5);
  app.RankUp();
  EXPECT_EQ(Int(AppData::SAVEI_RANK), 6);
  app.RankUp(kIntMax);
  EXPECT_EQ(Int(AppData::SAVEI_RANK), kIntMax);
  EXPECT_EQ(AppData::GetTeamRankMax(), 999);

  app.AddRankPoint(0);
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME), 0);
  app.AddRankPoint(12);
  // The loss enters the sum, 12 - 2 = 10, but not the notice, which still shows the gain of 12.
  app.AddRankPoint(-2);
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_ADD), 10);
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_NOTICE_VALUE), 12);
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_NOTICE_FRAME), 1);
  app.AddRankPoint(kIntMax);
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_ADD), kIntMax);
}

TEST_F(MoneyTest, CalendarBonusesReviseTheirRatios) {
  AppData& app = App();
  using Ratio = int32_t (AppData::*)() const;
  const struct {
    int32_t bonus;
    Ratio ratio;
    int32_t active;
  } cases[] = {{AppData::CALBONUS_PURCHASE, &AppData::GetRevisePurchaseRatio, 200},
               {AppData::CALBONUS_SALE, &AppData::GetRevisePriceRatio, 70},
               {AppData::CALBONUS_STAMINA, &AppData::GetReviseStaminaRatio, 50},
               {AppData::CALBONUS_EXP_UP, &AppData::GetReviseExpRatio, 200},
               {AppData::CALBONUS_DROP_UP, &AppData::GetReviseDropRatio, 200},
               {AppData::CALBONUS_MONEY_UP, &AppData::GetReviseMoneyRatio, 200},
               {AppData::CALBONUS_SKILL_UP, &AppData::GetReviseSkillPointRatio, 80}};
  for (const auto& c : cases) {
    // First all the other bits are set, so a ratio that looks at a wrong bit fails here; then its
    // own bit alone is set.
    app.calendarBonus_ = ~(1 << c.bonus);
    EXPECT_EQ((app.*c.ratio)(), 100) << c.bonus;
    EXPECT_FALSE(app.CheckCalendarBonus(c.bonus));
    app.calendarBonus_ = 1 << c.bonus;
    EXPECT_EQ((app.*c.ratio)(), c.active) << c.bonus;
    EXPECT_TRUE(app.CheckCalendarBonus(c.bonus));
  }
  app.calendarBonus_ = 0;
  EXPECT_EQ(app.GetStaminaTime(), 300);
  app.calendarBonus_ = 1 << AppData::CALBONUS_STAMINA;
  EXPECT_EQ(app.GetStaminaTime(), 150);
  // With all 32 bits set, only the range check can refuse -1 and 32; shifting by either would be
  // undefined.
  app.calendarBonus_ = -1;
  EXPECT_FALSE(app.CheckCalendarBonus(-1));
  EXPECT_FALSE(app.CheckCalendarBonus(32));
}

TEST_F(MoneyTest, AddAirplaneMarksTheFirstAndAppends) {
  AppData& app = App();
  auto first = std::make_shared<game::Airplane>();
  auto second = std::make_shared<game::Airplane>();
  app.AddAirplane(first);
  EXPECT_EQ(Int(AppData::SAVEI_GET_AIRPLANE), 1);
  // A value other than 1 shows that the second aircraft leaves the mark alone.
  Int(AppData::SAVEI_GET_AIRPLANE) = 2;
  app.AddAirplane(second);
  EXPECT_EQ(Int(AppData::SAVEI_GET_AIRPLANE), 2);
  ASSERT_EQ(app.airplanes_.size(), 2u);
  EXPECT_EQ(app.airplanes_[0], first);
  EXPECT_EQ(app.airplanes_[1], second);
}

TEST_F(MoneyTest, FiguresChangedUnderAnotherScreenRedrawTheBasePicture) {
  AppData& app = App();
  auto* base = dynamic_cast<game::GameForm*>(app.frmGame_.get());
  ASSERT_NE(base, nullptr);
  auto& forms = game::FormManager::GetInstance();
  const struct {
    const char* name;
    void (*change)(AppData&);
  } cases[] = {
      {"AddMoney", [](AppData& a) { a.AddMoney(10); }},     {"SubMoney", [](AppData& a) { a.SubMoney(10); }},
      {"AddStamina", [](AppData& a) { a.AddStamina(1); }}, {"SubStamina", [](AppData& a) { a.SubStamina(1); }},
      {"AddPoint", [](AppData& a) { a.AddPoint(1); }},     {"SubPoint", [](AppData& a) { a.SubPoint(1); }},
  };
  const std::array<int32_t, 2> kept{5, 6};
  // The pair a change leaves in the first camera entry when the base picture has to be taken
  // again.
  const std::array<int32_t, 2> retaken{INT32_MAX, INT32_MAX};
  forms.Push(app.frmGame_);
  forms.ExecuteInitAndFinish();
  for (const auto& c : cases) {
    base->qCam_[0] = kept;
    c.change(app);
    EXPECT_EQ(base->qCam_[0], kept) << c.name << ": the base screen on top draws itself";
  }
  forms.Push(std::make_shared<game::SubForm>(game::SubForm::TYPE_MAIN_MENU));
  forms.ExecuteInitAndFinish();
  for (const auto& c : cases) {
    base->qCam_[0] = kept;
    c.change(app);
    EXPECT_EQ(base->qCam_[0], retaken) << c.name << ": under a menu";
  }
  // The form manager is shared by the whole process, so the pushed screens must not reach the next
  // test.
  game::FormManager::ResetForTest();
}

}  // namespace
}  // namespace gametest

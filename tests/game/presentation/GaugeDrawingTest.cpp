// Gauges on the software screen: frame f of every gauge bank is a one-row
// piece cut from row f of a coordinate sheet, so caps, tracks and fills are
// told apart by the sheet row they show and counted along their rows.

#include <gtest/gtest.h>

#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "tests/game/core/GameWorld.h"
#include "tests/game/core/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::String;

class Gauges : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    pack->img = sys::Array<std::shared_ptr<orvel::Image>>(1);
    pack->img[0] = CoordSheet(60, 60);
    SetBank(AppData::RESCOM_GAUGE, RowBank(8, 2));
    SetBank(AppData::RESCOM_STATUS_GAUGE, RowBank(4, 1));
    SetBank(AppData::RESGAME_WORK_GAUGE, RowBank(4, 2));
    SetBank(AppData::RESCOM_PAYLOAD_GAUGE_BG, RowBank(3, 1));
    SetBank(AppData::RESCOM_PAYLOAD_GAUGE, RowBank(4, 1));
    App().resCom_ = pack;
    App().resGame_ = pack;
    App().save_ = AppData::NewGameSave();
    ClearScreen();
  }
  // The first x of row y showing frame f, or -1.
  static int32_t First(int32_t f, int32_t y) {
    for (int32_t x = 0; x < 240; ++x) {
      if (SheetRow(x, y) == f) return x;
    }
    return -1;
  }
};

TEST_F(Gauges, AValueGaugeFillsItsShareAndShowsFullWithoutAMaximum) {
  struct Case {
    int32_t value, max, fill;
  } cases[] = {{30, 100, 15}, {0, 0, 50}, {150, 100, 50}, {-5, 100, 0}, {100, 100, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value * 1000 + c.max);
    ClearScreen();
    App().DrawGauge(g, 10, 20, 54, c.value, c.max, 1);
    EXPECT_EQ(CountSheetRow(4, 22), c.fill);
    EXPECT_EQ(First(4, 22), c.fill > 0 ? 12 : -1);
    EXPECT_EQ(First(0, 21), 10);
    EXPECT_EQ(First(1, 21), 62);
    EXPECT_EQ(CountSheetRow(2, 21), 50);
  }
  // The eased form sits one pixel higher.
  ClearScreen();
  App().DrawGauge(g, 10, 20, 54, 100, 100, 0, 0);
  EXPECT_EQ(CountSheetRow(3, 21), 50);
  EXPECT_EQ(CountSheetRow(2, 20), 50);
}

TEST_F(Gauges, RankGaugeStopsAtTheHighestRank) {
  AppData& app = App();
  const std::pair<int32_t, int32_t> ranks[] = {{0, 10}, {998, 5000}, {999, -1}};
  for (const auto& [rank, next] : ranks) {
    app.save_->ints[AppData::SAVEI_RANK] = rank;
    EXPECT_EQ(app.GetNextRankPoint(), next) << rank;
  }
  app.DrawRankGauge(g, 0, 0, 54, 0);
  EXPECT_EQ(CountSheetRow(3, 2), 50);
  ClearScreen();
  app.save_->ints[AppData::SAVEI_RANK] = 0;
  app.DrawRankGauge(g, 0, 0, 54, 0);
  EXPECT_EQ(CountSheetRow(3, 2), 0);
  app.DrawRankGauge(g, 0, 0, 54, 10);
  EXPECT_EQ(CountSheetRow(3, 2), 50);
}

TEST_F(Gauges, DurabilityCellsFollowTheWidthAndTheAircraftsFullDurability) {
  struct Case {
    int32_t width, value, max, all;
    std::array<int32_t, 5> result;
  } cases[] = {
      {54, 20, 40, 40, {50, 5, 5, 10, 10}},
      {30, 10, 10, 10, {26, 2, 13, 13, 13}},
      {54, 0, 0, 40, {50, 5, 0, 2, 10}},
      {44, 40, 40, 40, {40, 4, 10, 10, 10}},
      {84, 1, 40, 40, {80, 5, 1, 16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width * 100 + c.value);
    EXPECT_EQ(AppData::GetDurabilityGauge(c.width, c.value, c.max, c.all), c.result);
  }
}

TEST_F(Gauges, StatusAndWorkGaugesFillTheirShare) {
  App().DrawStatusGauge(g, 0, 0, 102, 0, 999);
  EXPECT_EQ(CountSheetRow(3, 2), 100);
  EXPECT_EQ(First(1, 1), 101);
  ClearScreen();
  App().DrawStatusGauge(g, 0, 0, 102, 0, 0);
  EXPECT_EQ(CountSheetRow(3, 2), 0);
  ClearScreen();
  App().DrawWorkGauge(g, 0, 0, 44, 1, 4);
  EXPECT_EQ(CountSheetRow(3, 2), 10);
  EXPECT_EQ(CountSheetRow(1, 0), 40);
  ClearScreen();
  App().DrawWorkGauge(g, 0, 0, 44, 1, 0);
  EXPECT_EQ(CountSheetRow(3, 2), 0);
}

TEST_F(Gauges, PayloadBarsShowPartsWeaponsAndTheOverload) {
  AppData& app = App();
  // A payload of 50 or less gets (w - 56) / 5 + 56 pixels.
  EXPECT_FALSE(app.DrawPayloadGauge(g, 0, 0, 100, 0, 0, 50, false, 1));
  EXPECT_EQ(First(2, 1), 63);
  ClearScreen();
  EXPECT_FALSE(app.DrawPayloadGauge(g, 0, 0, 42, 20, 10, 40, false, 1));
  EXPECT_EQ(CountSheetRow(3, 2), 20);  // parts first
  EXPECT_EQ(First(0, 2), 21);
  EXPECT_EQ(CountSheetRow(0, 2), 10);
  EXPECT_EQ(CountSheetRow(1, 2) + CountSheetRow(2, 2), 0);
  ClearScreen();
  EXPECT_TRUE(app.DrawPayloadGauge(g, 0, 0, 42, 20, 25, 40, false, 0));
  EXPECT_EQ(First(0, 2), 1);  // weapons first
  EXPECT_EQ(CountSheetRow(0, 2), 25);
  EXPECT_GE(CountSheetRow(2, 2), 1);
  ClearScreen();
  EXPECT_TRUE(app.DrawPayloadGauge(g, 0, 0, 42, 5, 0, 0, false, 1));
  EXPECT_EQ(CountSheetRow(2, 2), 40);
}

TEST(Weights, ShownInTenthsPaddedToTheWholePart) {
  EXPECT_EQ(AppData::GetWeight(35, 2), String(u" 3.5"));
  EXPECT_EQ(AppData::GetWeight(125, 2), String(u"12.5"));
  EXPECT_EQ(AppData::GetWeight(7, 2), String(u" 0.7"));
  EXPECT_EQ(AppData::GetWeight(12345, 2), String(u"1234.5"));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

TEST_F(Gauges, AnExperienceGaugeShowsTheGainUnderTheValue) {
  game::FormManager::GetInstance().loopCounter_ = 0;  // the pulse at full strength
  struct Case {
    int64_t value, max, add;
    int32_t valueBar, gainShown;
  } cases[] = {
      {30, 100, 20, 15, 10},  // track 50: gain to 25 px, value 15 over it
      {30, 100, 0, 15, 0},
      {30, -1, 20, 50, 0},   // no next level: full, the gain hidden under it
      {30, 0, 20, 0, 0},
      {90, 100, 500, 45, 5},  // the gain stops at the track's end
      {int64_t{1} << 40, int64_t{1} << 41, int64_t{1} << 40, 25, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value * 1000 + c.max);
    ClearScreen();
    App().DrawExpGauge(g, 10, 20, 53, c.value, c.max, c.add);
    EXPECT_EQ(First(0, 21), 10);
    EXPECT_EQ(First(1, 21), 62);
    EXPECT_EQ(CountSheetRow(2, 21), 50);
    EXPECT_EQ(CountSheetRow(4, 22), c.valueBar);
    EXPECT_EQ(CountSheetRow(5, 22), c.gainShown);
    if (c.valueBar > 0) {
      EXPECT_EQ(First(4, 22), 12);
    }
    EXPECT_EQ(g.GetRenderModeOperator(), orvel::Graphics::OP_REPL);
  }
}

TEST_F(Gauges, TheAuraGaugeShowsItsShareAndGlowsWhileAnAdditionFlows) {
  auto light = RowBank(3, 3);
  light->SetCurFrame(2);  // the light animates: its current frame is drawn
  SetBank(AppData::RESCOM_AURA_LIGHT, light);
  SetBank(AppData::RESCOM_AURA_GAUGE, RowBank(2, 40));
  SetBank(AppData::RESFIELD_AURA_GAUGE, RowBank(2, 40));
  App().resField_ = pack;
  struct Case {
    bool pub;
    int32_t gauge, pending, barX, barShown;
  } cases[] = {
      {true, 5000, 0, 37, 20}, {false, 5000, 0, 36, 20}, {true, 10000, 0, 37, 40},
      {true, 0, 0, -1, 0},     {true, 5000, 300, 37, 0},  // the lighter second pass covers the bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gauge * 10 + c.pub);
    ClearScreen();
    App().save_->ints[AppData::SAVEI_AURAGAUGE] = c.gauge;
    App().save_->ints[AppData::SAVEI_AURAGUAGE_ADD] = c.pending;
    App().DrawAuraGauge(g, 10, 20, c.pub);
    EXPECT_EQ(First(0, 20), 10);
    EXPECT_EQ(CountSheetRow(1, 24), c.barShown);
    if (c.barShown > 0) {
      EXPECT_EQ(First(1, 24), c.barX);
    }
    EXPECT_EQ(First(2, 22), c.pending ? -1 : 15);
    EXPECT_EQ(g.GetRenderModeOperator(), orvel::Graphics::OP_REPL);
  }
}

}  // namespace
}  // namespace gametest

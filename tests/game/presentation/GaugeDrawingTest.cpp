// Gauges on the software screen: frame f of every gauge bank is a one-row
// piece cut from row f of a coordinate sheet, so caps, tracks and fills are
// told apart by the sheet row they show and counted along their rows.

#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "tests/support/ScreenPixels.h"
#include "game/core/FormManager.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneKit.h"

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
  // The aircraft form reads the aircraft's own value of the speck.
  game::Airplane plane(std::make_shared<game::AirplaneData>());
  plane.overloadSpeck_ = std::vector<int32_t>(16, 0);
  plane.overloadSpeck_[0] = 999;
  App().DrawStatusGauge(g, 0, 0, 102, plane, 0);
  EXPECT_EQ(CountSheetRow(3, 2), 100);
  ClearScreen();
  App().DrawStatusGauge(g, 0, 0, 102, plane, 1);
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

// The durability gauge of an aircraft, the payload gauge with a part taken
// off or put on, the payload line and the special-effect slot.
namespace gametest {
namespace {

class GaugeLines : public Gauges {
 protected:
  void SetUp() override {
    Gauges::SetUp();
    SetBank(AppData::RESCOM_DURABLE_GAUGE_BG, RowBank(3, 2));
    SetBank(AppData::RESCOM_DURABLE_GAUGE, RowBank(14, 5));
    SetBank(AppData::RESCOM_NUM_DURA_MINI1, FontBank(10, 4, 6));
    SetBank(AppData::RESCOM_NUM_DURA_MINI2, FontBank(10, 5, 6));
    SetBank(AppData::RESCOM_PAYLOAD_BG, RowBank(3, 3));
    App().partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>(2);
    for (int32_t id : {0, 1}) {
      App().partsCategoryData_[id] = std::make_shared<game::PartsCategoryData>();
      App().partsCategoryData_[id]->id_ = id;
      App().partsCategoryData_[id]->equipMax_ = -1;
    }
    App().partsCategoryData_[1]->flag_ = game::PartsCategoryData::FLAG_ARMS;
    App().partsData_ = sys::Array<std::shared_ptr<game::PartsData>>(8);
  }
  // An aircraft of full durability 200: (AP 100 x 1.4 + defence 120 x 0.5)
  // x strength 100 %.
  game::Airplane Plane(int32_t durability) {
    auto model = std::make_shared<game::AirplaneData>();
    model->speck_[game::AirplaneData::SPECK_AP] = 100;
    model->speck_[game::AirplaneData::SPECK_DEFENSE] = 120;
    model->speck_[game::AirplaneData::SPECK_STRENGTH] = 100;
    game::Airplane plane(model);
    plane.durability_ = durability;
    return plane;
  }
  // A part of model id with the weight and payload bonus, a weapon or not.
  game::PartsPtr Part(int32_t id, int32_t weight, int32_t payload, bool arms) {
    auto model = std::make_shared<game::PartsData>();
    model->id_ = id;
    model->category_ = arms ? 1 : 0;
    model->speck_[game::PartsData::SPECK_WEIGHT] = weight;
    model->speck_[game::PartsData::SPECK_PAYLOAD] = payload;
    App().partsData_[id] = model;
    return std::make_shared<game::Parts>(model);
  }
  // Full and empty 5-pixel cells on screen row y.
  static std::pair<int32_t, int32_t> Cells(int32_t y) { return {CountSheetRow(13, y) / 5, CountSheetRow(3, y) / 5}; }
};

TEST_F(GaugeLines, DurabilityCellsShowTheDurabilityOnTheAircraftsFullScale) {
  game::Airplane plane = Plane(100);
  ASSERT_EQ(plane.GetDurabilityMax(false), 200);
  App().DrawDurabilityGauge(g, 10, 20, 54, plane);
  EXPECT_EQ(Cells(22), std::make_pair(5, 5));
  EXPECT_EQ(First(13, 22), 12);  // full cells first, after the left end
  EXPECT_EQ(First(0, 20), 10);
  EXPECT_EQ(CountSheetRow(1, 20), 50);
  EXPECT_EQ(First(2, 20), 62);

  // Shot down to 100 of 200: half the cells are shown at all, all full.
  ClearScreen();
  plane.shootDownCount_ = 1;
  plane.durabilityMax_ = 100;
  App().DrawDurabilityGauge(g, 10, 20, 54, plane);
  EXPECT_EQ(Cells(22), std::make_pair(5, 0));

  // An explicit value and maximum, anchored at the right edge.
  ClearScreen();
  App().DrawDurabilityGauge(g, 100, 20, 54, 0, 200, plane, false,
                            orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_TOP);
  EXPECT_EQ(Cells(22), std::make_pair(0, 10));
  EXPECT_EQ(First(0, 20), 46);
}

TEST_F(GaugeLines, TheDurabilityNumberEndsAtTheRightEdgeInTheWarningFontBelow30Percent) {
  // 100 of 200 is 50 %: the plain font, 4 px glyphs ending at 10 + 54.
  App().DrawDurabilityGauge(g, 10, 20, 54, Plane(100), true);
  EXPECT_EQ(Row(64 - 12, 24, 4, 3), (std::vector<int32_t>{1, 0, 0}));
  // 50 of 200 is 25 %: the warning font, 5 px glyphs.
  ClearScreen();
  App().DrawDurabilityGauge(g, 10, 20, 54, Plane(50), true);
  EXPECT_EQ(Row(64 - 10, 24, 5, 2), (std::vector<int32_t>{5, 0}));
  EXPECT_EQ(FrameAt(64 - 11, 24), -1);
}

TEST_F(GaugeLines, APartPutOnOrTakenOffChangesTheLoad) {
  AppData& app = App();
  // Parts 20, weapons 10, payload 40: a weapon of 15 without bonus makes 45,
  // over, and the overload shows after the weapon bar.
  const auto weapon = Part(1, 15, 0, true);
  EXPECT_TRUE(app.DrawPayloadGauge(g, 0, 0, 42, 20, 10, 40, nullptr, weapon.get(), false, 1));
  EXPECT_EQ(CountSheetRow(3, 2), 20);
  EXPECT_EQ(CountSheetRow(0, 2), 10);
  EXPECT_EQ(First(2, 2), 31);
  EXPECT_EQ(CountSheetRow(2, 2), 10);

  // Taking off a part of 10 with a payload bonus of 5: 10 + 10 of 35.
  ClearScreen();
  const auto part = Part(2, 10, 5, false);
  EXPECT_FALSE(app.DrawPayloadGauge(g, 0, 0, 42, 20, 10, 40, part.get(), nullptr, false, 1));
  EXPECT_EQ(CountSheetRow(3, 2), 10 * 40 / 35);
  EXPECT_EQ(CountSheetRow(1, 2) + CountSheetRow(2, 2), 0);

  // Putting on a light part within the payload shows its weight as an
  // added bar in frame 1.
  ClearScreen();
  const auto light = Part(3, 4, 0, false);
  EXPECT_FALSE(app.DrawPayloadGauge(g, 0, 0, 42, 20, 10, 40, nullptr, light.get(), false, 1));
  EXPECT_EQ(CountSheetRow(1, 2), 4);
  EXPECT_EQ(First(1, 2), 31);

  // A part carrying more than it weighs joins the parts bar at once and
  // raises the payload: 20 + 2 parts, 10 weapons of 50.
  ClearScreen();
  const auto lifter = Part(4, 2, 10, false);
  EXPECT_FALSE(app.DrawPayloadGauge(g, 0, 0, 42, 20, 10, 40, nullptr, lifter.get(), false, 1));
  EXPECT_EQ(CountSheetRow(3, 2), 22 * 40 / 50);
  EXPECT_EQ(CountSheetRow(1, 2) + CountSheetRow(2, 2), 0);
}

TEST_F(GaugeLines, ThePayloadLineFramesTheGaugeAndLeavesRoomForTheChange) {
  AppData& app = App();
  // No name: the gauge starts 5 in, the box spans left to right.
  const auto weapon = Part(1, 15, 0, true);
  EXPECT_TRUE(app.DrawPayload(g, String(), 10, 30, 110, 20, 10, 40, nullptr, weapon.get(), false, 1, true));
  EXPECT_EQ(First(0, 27), 10);   // box, left
  EXPECT_EQ(First(2, 27), 107);  // box, right at right - 3
  EXPECT_EQ(First(0, 30), 15);   // gauge frame at gx = left + 5, y - 1 + 1
  // Without the change text the gauge runs to 5 before the right edge.
  ClearScreen();
  EXPECT_FALSE(app.DrawPayload(g, String(u""), 10, 30, 110, 20, 10, 40, nullptr, nullptr, false, 1, false));
  const int32_t w = 110 - 15 - 5;
  const int32_t W = orvel::Graph::Easing((w - 56) / 5, w - 56, 550, 40 - 50, 40) + 56;
  EXPECT_EQ(First(2, 30), 15 + W - 1);
}

TEST_F(GaugeLines, ASpecialEffectSlotShowsTheIconAndTheSignedValue) {
  SetBank(AppData::RESCOM_SE_ICON_BG, FontBank(2, 14, 14));
  SetBank(AppData::RESCOM_SE_ICON, FontBank(8, 10, 10));
  SetBank(AppData::RESCOM_NUM_SE1, FontBank(14, 4, 5));
  SetBank(AppData::RESCOM_NUM_SE2, FontBank(14, 5, 5));
  App().specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>(2);
  auto effect = std::make_shared<game::SpecialEffectData>();
  effect->icon_ = 7;
  effect->flag_ = game::SpecialEffectData::FLAG_NUMBER;
  App().specialEffectData_[1] = effect;

  App().DrawSpeicalEffectIcon(g, 10, 10, -1, 5, false);
  EXPECT_EQ(FrameAt(12, 12), 0);  // the empty slot only
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], 24);

  // 20 harmless, multiplied: "20:" in the first font ending at x + 31.
  ClearScreen();
  App().DrawSpeicalEffectIcon(g, 10, 10, 1, 20, true);
  EXPECT_EQ(FrameAt(12, 12), 7);
  EXPECT_EQ(Row(41 - 10, 18, 3, 3), (std::vector<int32_t>{2, 0, 10}));  // 3 px apart
  // -20 harmless: ";" and 20 in the harmful font.
  ClearScreen();
  App().DrawSpeicalEffectIcon(g, 10, 10, 1, -20, false);
  EXPECT_EQ(Row(41 - 13, 18, 4, 3), (std::vector<int32_t>{11, 2, 0}));
  // No value: the icon alone.
  ClearScreen();
  App().DrawSpeicalEffectIcon(g, 10, 10, 1, 0x7FFFFFFF, false);
  EXPECT_EQ(FrameAt(30, 18), -1);
  EXPECT_THROW(App().DrawSpeicalEffectIcon(g, 10, 10, 5, 1, false), sys::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace gametest

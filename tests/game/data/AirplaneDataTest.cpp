// Aircraft model records: the row's defaults, the performance-figure conversion, the grade
// conversions, finding, the shop sale and the saved state.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/io/serial/Property.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/data/AirplaneData.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/TechnologyData.h"
#include "game/model/ShapeData.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/DataKit.h"

namespace gametest {
namespace {

using game::AirplaneData;

// Parsing happens inside the constructor, so a damaged row throws from this call. Each test starts
// from the kit's default row and changes single cells by index, which ties a result to the cell
// that was set.
AirplaneData Model(const RowKit& row) { return AirplaneData(row.Line()); }

// Raw specs with one entry changed.
std::string Specks(int index, const std::string& value) {
  // The list has SPECK_END entries, all "1" apart from the chosen one: Specks(1, "600") gives
  // "1,600,1,...". An index outside the list would change nothing, and the row would parse as all
  // ones.
  std::string out;
  for (int i = 0; i < AirplaneData::SPECK_END; ++i) out += (i == 0 ? "" : ",") + (i == index ? value : "1");
  return out;
}

// The shape index is the image number in cell 5 plus 100, so the default row's 103 stands for
// image 3. The asset tests below rely on the same offset.
TEST(AirplaneData, ReadsTheRowAndItsDefaults) {
  const AirplaneData a = Model(AirplaneRow());
  EXPECT_EQ(a.id_, 7);
  EXPECT_EQ(a.GetName().ToUtf8(), "F-1 Kite");
  EXPECT_EQ(a.GetShapeIndex(), 103);
  EXPECT_TRUE(a.isSale_);
  EXPECT_EQ(a.color_, 5);  // the fighter's solid colour
  EXPECT_EQ(a.GetExplain().ToUtf8(), "対空戦闘をメインとした機体");
  EXPECT_FALSE(a.isAppearTerm_);
  EXPECT_EQ(a.parts_.Length(), 2);
  // Pattern 0 takes the type's solid colour and ignores the colour cell: colour 3 with type 0
  // still gives 5. With another pattern a given colour is kept (4 stays 4), while -1 asks for a
  // default that depends on the type, such as 8 for type 0 and 12 for type 6.
  const struct {
    int pattern, color, type, want;
  } colours[] = {{0, 3, 0, 5}, {2, -1, 0, 8}, {1, -1, 2, 1}, {2, -1, 6, 12}, {1, 4, 0, 4}};
  for (const auto& c : colours) {
    const AirplaneData m = Model(AirplaneRow()
                                     .Set(13, std::to_string(c.pattern))
                                     .Set(25, std::to_string(c.color))
                                     .Set(7, std::to_string(c.type)));
    EXPECT_EQ(m.color_, c.want) << c.pattern << " " << c.color << " " << c.type;
  }
  EXPECT_EQ(Model(AirplaneRow().Set(37, "custom")).GetExplain().ToUtf8(), "custom");
  // Cells 18, 19 and 20 hold the rank, technology and plan terms. -1 marks an absent term, so a
  // rank of 0 still counts as one, and a single entry other than -1 in the technology list is
  // enough.
  EXPECT_TRUE(Model(AirplaneRow().Set(18, "0")).isAppearTerm_);
  EXPECT_TRUE(Model(AirplaneRow().Set(19, "-1,2")).isAppearTerm_);
  EXPECT_TRUE(Model(AirplaneRow().Set(20, "4")).isAppearTerm_);
  EXPECT_FALSE(Model(AirplaneRow().Set(21, "2")).isSale_);  // bools are exactly 1
}

// The spec 0 figures fit a straight ramp from 80 at raw 1 to 920 at raw 1200. Raw 600 lands on 80
// + 599 * 840 / 1199 = 499.65 and is expected as 500, so cutting off the fraction would fail here.
// Its growth limit runs from 150 to 450 in the same way, with 299.87 becoming 300.
TEST(AirplaneData, ConvertsRawSpecs) {
  const struct {
    int spec;
    const char* raw;
    int want;
    // 0 is a real expected limit (spec 8), so it can't serve as the skip mark.
    int growth;  // the levelSpeckMax_ entry, or -2 to skip
  } cases[] = {
      {0, "1", 80, 150},      {0, "600", 500, 300},  {0, "1200", 920, 450}, {14, "-1", 100, 999},
      {15, "4", 200, 999},    {6, "-1", 100, -2},    {7, "0", 50, -2},      {12, "-1", 100, -2},
      {11, "-1", 0, 101},     {9, "300", 0, 699},    {8, "600", 300, 0},    {13, "-1", 100, -2},
      {10, "-1", 0, -2},      {1, "1", 30, 15},
  };
  for (const auto& c : cases) {
    // One spec differs from 1 in each row, so a wrong figure points at the conversion of that spec
    // and not at its neighbours.
    const AirplaneData a = Model(AirplaneRow().Set(27, Specks(c.spec, c.raw)));
    EXPECT_EQ(a.GetSpeck(c.spec), c.want) << c.spec << "=" << c.raw;
    if (c.growth != -2) {
      EXPECT_EQ(a.levelSpeckMax_[c.spec], c.growth) << c.spec << "=" << c.raw;
    }
  }
}

// Pairs of kind and value are separated by "&", and the kind is the index into the list. Kinds
// that the cell doesn't name stay at 0. Kind 9 is the last valid one, since kind 10 is refused in
// the test below.
TEST(AirplaneData, ResistancesFillTheirKinds) {
  const AirplaneData a = Model(AirplaneRow().Set(29, "2,30&9,5"));
  EXPECT_EQ(a.resist_.Length(), AirplaneData::RESIST_KINDS);
  EXPECT_EQ(a.resist_[2], 30);
  EXPECT_EQ(a.resist_[9], 5);
  EXPECT_EQ(a.resist_[0], 0);
}

// Every row breaks one thing in an otherwise valid line. The grade cases sit close to accepted
// values: defence grade 4 converts to 200 while 5 is refused, and a hit grade of -1 is accepted as
// a special value while -3 is not.
TEST(AirplaneData, DamagedRowsFail) {
  const RowKit damaged[] = {
      AirplaneRow().Drop(1),                       // 38 cells
      AirplaneRow().Set(27, "1,1,1"),              // too few specs
      AirplaneRow().Set(29, "10,5"),               // resistance kind past the list
      AirplaneRow().Set(29, "-1,5"),               // negative kind
      AirplaneRow().Set(29, "3"),                  // kind without a value
      AirplaneRow().Set(27, Specks(15, "5")),      // defence grade past the table
      AirplaneRow().Set(27, Specks(6, "-3")),      // negative hit grade
      AirplaneRow().Set(7, "7"),                   // type past the type tables
  };
  for (const auto& row : damaged) {
    EXPECT_THROW(Model(row), orvel::IllegalFileException) << row.Line().ToUtf8();
  }
  // A price that isn't a number fails in the parsing of the number, so the test asks for the
  // general exception type and not for the damaged-file one.
  EXPECT_THROW(Model(AirplaneRow().Set(26, "x")), sys::Exception);
}

// The values sit on both sides of the band edges. Ranks start at 112 and are 25 wide: 112 to 136
// is rank 1, 137 opens rank 2, and 362 = 112 + 10 * 25 opens rank 11. A negative value skips the
// bands altogether and gives rank 11, hit grade 0 and defence grade 4.
TEST(AirplaneData, GradeConversionsFollowTheBands) {
  const struct {
    int value, rank, hit, def;
  } cases[] = {{-5, 11, 0, 4},  {0, 0, 0, 0},      {111, 0, 2, 2},    {112, 1, 3, 2},
               {136, 1, 3, 3},  {137, 2, 4, 3},    {361, 10, 4, 4},   {362, 11, 4, 4},
               {61, 0, 0, 0},   {62, 0, 1, 1},     {200, 4, 4, 4},    {175, 3, 4, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(AirplaneData::GetRankFromValue(0, c.value), c.rank) << c.value;
    EXPECT_EQ(AirplaneData::GetCompatiFromValue(c.value), c.hit) << c.value;
    EXPECT_EQ(AirplaneData::GetDefenseCompatiFromValue(0, c.value), c.def) << c.value;
  }
  // The way back gives one value from inside the band: rank 3 returns 175, which the table above
  // converts to rank 3 again.
  EXPECT_EQ(AirplaneData::GetValueFromRank(0, 3), 175);
  EXPECT_EQ(AirplaneData::GetDefenseValueFromCompati(0, 3), 150);
  EXPECT_TRUE(AirplaneData::IsBadSpeck(AirplaneData::SPECK_WEIGHT));
  EXPECT_FALSE(AirplaneData::IsBadSpeck(AirplaneData::SPECK_AP));
  // The second argument is a change, and its sign decides. For spec 9 a rise is bad and a fall is
  // not, for spec 0 it is the other way round, and no change at all is not bad for spec 9.
  EXPECT_FALSE(AirplaneData::IsBadSpeck(9, 0));
  EXPECT_TRUE(AirplaneData::IsBadSpeck(9, 5));
  EXPECT_FALSE(AirplaneData::IsBadSpeck(9, -5));
  EXPECT_TRUE(AirplaneData::IsBadSpeck(0, -5));
  EXPECT_FALSE(AirplaneData::IsBadSpeck(0, 5));
  // Both ends of the range 14 to 21 are checked together with the neighbours just outside it.
  EXPECT_TRUE(AirplaneData::IsDefenseAffinitySpeck(14));
  EXPECT_TRUE(AirplaneData::IsDefenseAffinitySpeck(21));
  EXPECT_FALSE(AirplaneData::IsDefenseAffinitySpeck(13));
  EXPECT_FALSE(AirplaneData::IsDefenseAffinitySpeck(22));
}

// Grades are capped at 10, so 12 and 14 both come out as 10. GetValue gives 0 when the row has no
// technology term. GetValues keeps the position of each entry and leaves -1 as it is, so a caller
// has to skip the -1 entries itself.
TEST(AirplaneData, ValueGradesComeFromTechnologyTerms) {
  EXPECT_EQ(Model(AirplaneRow()).GetValue(), 0);
  EXPECT_EQ(Model(AirplaneRow().Set(19, "3,-1,7")).GetValue(), 7);
  EXPECT_EQ(Model(AirplaneRow().Set(19, "12")).GetValue(), 10);
  const auto v = Model(AirplaneRow().Set(19, "-1,14")).GetValues();
  EXPECT_EQ(v[0], -1);
  EXPECT_EQ(v[1], 10);
}

TEST(AirplaneData, StateChangesAndShopSale) {
  AirplaneData a = Model(AirplaneRow());
  a.NewGame();
  EXPECT_TRUE(a.CheckNotFind());
  a.ChangeState(AirplaneData::STATE_FINDED);
  EXPECT_TRUE(a.new_);
  EXPECT_FALSE(a.CheckNotFind());
  // Cleared by hand, so that a second change to the same state would show if it set the mark
  // again.
  a.new_ = false;
  a.ChangeState(AirplaneData::STATE_FINDED);
  EXPECT_FALSE(a.new_);  // only the change from undiscovered marks it

  // SALENUMBER is shared by all models and keeps its value between tests, so it is set before use.
  // Starting a sale takes the current number and moves the counter on, here from 4 to 5. A second
  // start during the sale must do neither, or the model would lose its place in the order.
  AirplaneData::SALENUMBER = 4;
  a.StartShopSale();
  EXPECT_TRUE(a.shopSale_);
  EXPECT_EQ(a.saleNumber_, 4);
  a.StartShopSale();
  EXPECT_EQ(a.saleNumber_, 4);
  EXPECT_EQ(AirplaneData::SALENUMBER, 5);
  a.NewGame();
  EXPECT_FALSE(a.shopSale_);
  EXPECT_EQ(a.saleNumber_, 0);
  EXPECT_EQ(a.state_, AirplaneData::STATE_UNFINDED);
}

// Acquiring and pricing reach into the application data (the save's counter and the calendar
// bonus), which the fixture provides.
class AirplaneAcquire : public GameWorld {};

TEST_F(AirplaneAcquire, FirstAcquireCountsOnce) {
  App().save_ = game::AppData::NewGameSave();
  // The count is compared with its value before the calls, so the test doesn't depend on what a
  // new save starts with. The second SetAcquire must leave the counter alone because isAcquire_ is
  // already set.
  const int32_t before = App().save_->ints[game::AppData::SAVEI_COLLECT_PLANE_COUNT];
  AirplaneData a = Model(AirplaneRow());
  a.SetAcquire();
  a.SetAcquire();
  EXPECT_TRUE(a.isAcquire_);
  EXPECT_EQ(App().save_->ints[game::AppData::SAVEI_COLLECT_PLANE_COUNT], before + 1);
}

// Both small prices fit rounding down to a multiple of 50: 1234 becomes 1200, and 70 percent of
// it, 863, becomes 850.
TEST_F(AirplaneAcquire, PricesFollowTheShopRatio) {
  AirplaneData a = Model(AirplaneRow().Set(26, "1234"));
  EXPECT_EQ(a.GetBasePrice(), 1234);
  EXPECT_EQ(a.GetPrice(), 1200);
  // The bonus is a bit mask, so the constant is a bit position and has to be shifted.
  App().calendarBonus_ = 1 << game::AppData::CALBONUS_SALE;
  EXPECT_EQ(a.GetPrice(), 850);
  // 2000000000 * 70 is 140000000000, so the product needs 64 bits even though the resulting price
  // fits in 32.
  a.price_ = 2000000000;  // the ratio product passes 32 bits
  EXPECT_EQ(a.GetPrice(), 1400000000);
}

// Saved state of one model: on sale (or not) with the given number.
game::ByteArray SavedSale(bool onSale, int32_t number) {
  // The fields are set directly and not through StartShopSale, so making a saved state leaves the
  // shared SALENUMBER where it was.
  AirplaneData a = Model(AirplaneRow());
  a.shopSale_ = onSale;
  a.saleNumber_ = number;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  a.Serialize(os);
  return os->ToByteArray();
}

TEST(AirplaneData, SalesAfterALoadFollowTheHighestSavedNumber) {
  AirplaneData::SALENUMBER = 0;
  AirplaneData loaded = Model(AirplaneRow());
  // The higher number is loaded first, so the 5 that follows shows that a lower one doesn't pull
  // the counter back. The next free number is the highest one in use plus one, 13.
  for (int32_t number : {12, 5}) loaded.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(SavedSale(true, number)));
  EXPECT_EQ(AirplaneData::SALENUMBER, 13);
  loaded.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(SavedSale(false, 40)));
  EXPECT_EQ(AirplaneData::SALENUMBER, 13);  // a number not in use holds no place

  // Neither building a record nor NewGame resets the shared counter, so the new sale continues
  // after the loaded ones.
  AirplaneData fresh = Model(AirplaneRow());
  fresh.NewGame();
  fresh.StartShopSale();
  EXPECT_EQ(fresh.saleNumber_, 13);
  EXPECT_EQ(AirplaneData::SALENUMBER, 14);
}

TEST(AirplaneData, SavedStateRoundTripsAndDropsAStaleSale) {
  AirplaneData a = Model(AirplaneRow());
  a.state_ = 1;
  a.new_ = true;
  // 300 doesn't fit in one byte, and the sale number 70000 below doesn't fit in two, so a field
  // saved too narrow would come back changed.
  a.haveCount_ = 300;
  a.isAcquire_ = true;
  a.shopSale_ = true;
  a.saleNumber_ = 70000;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  a.Serialize(os);
  const auto bytes = os->ToByteArray();
  // Twelve bytes in all: four for each of the two numbers and one for each of the four small
  // fields. A change in this length means that existing saves no longer line up.
  EXPECT_EQ(bytes.Length(), 1 + 1 + 4 + 1 + 1 + 4);

  AirplaneData b = Model(AirplaneRow());
  b.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  EXPECT_EQ(b.state_, 1);
  EXPECT_TRUE(b.new_);
  EXPECT_EQ(b.haveCount_, 300);
  EXPECT_TRUE(b.isAcquire_);
  EXPECT_TRUE(b.shopSale_);
  EXPECT_EQ(b.saleNumber_, 70000);

  // Cell 21 decides whether the model may be sold. The same bytes are loaded into a model that may
  // not, and the saved sale is dropped.
  AirplaneData off = Model(AirplaneRow().Set(21, "0"));
  off.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  EXPECT_FALSE(off.shopSale_);
}

// The model's sprite set, shape and appearance score as the game state
// holds them.
class AirplaneModelAssets : public ScriptWorld {};

TEST_F(AirplaneModelAssets, TheSpriteSetIsTheImagePlus100WithinTheResource) {
  EXPECT_EQ(Model(AirplaneRow()).GetSebId(), -1);  // no aircraft resource yet
  auto res = std::make_shared<orvel::ResourceManager>();
  // With 104 slots the last index is 103. Image 3 therefore hits the last slot, image 4 falls just
  // past the end, and -101 gives index -1, just below the start.
  res->seb = sys::Array<std::shared_ptr<orvel::Seb>>(104);
  res->seb[103] = std::make_shared<orvel::Seb>(democontent::bank::Bank(1, 1, {{democontent::bank::Img(0, 0, 0)}}));
  App().resAirplane_ = res;
  const struct {
    const char* image;
    int32_t id;
  } cases[] = {{"3", 103}, {"2", 102}, {"4", -1}, {"-101", -1}};
  for (const auto& c : cases) {
    const AirplaneData a = Model(AirplaneRow().Set(5, c.image));
    EXPECT_EQ(a.GetSebId(), c.id) << c.image;
    // Image 2 has a valid id but an empty slot. GetSebId checks the range alone, so a valid id can
    // still come with a null set.
    EXPECT_EQ(a.GetSeb(), c.id < 0 ? nullptr : res->seb[c.id]) << c.image;
  }
}

TEST_F(AirplaneModelAssets, TheShapeIsTheLoadedOneAndNoneOutsideTheTable) {
  // The size again puts image 3 on the last slot, with image 4 and image -101 one step outside on
  // either side.
  App().airplaneShape_ = sys::Array<game::ShapeDataPtr>(104);
  const auto shape = std::make_shared<game::ShapeData>();
  App().airplaneShape_[103] = shape;
  EXPECT_EQ(Model(AirplaneRow()).GetShape(), shape);
  // Models without a shape file ask the archive for nothing.
  EXPECT_EQ(Model(AirplaneRow().Set(5, "2")).GetShape(), nullptr);
  EXPECT_EQ(Model(AirplaneRow().Set(5, "4")).GetShape(), nullptr);
  EXPECT_EQ(Model(AirplaneRow().Set(5, "-101")).GetShape(), nullptr);
}

TEST_F(AirplaneModelAssets, TheAppearanceScoreReadsTheModelsOwnTerms) {
  // Guild rank 4; technology 0 at level 2; plan 3 complete, plan 4 not.
  Int(game::AppData::SAVEI_RANK) = 4;
  App().technologyData_ = sys::Array<std::shared_ptr<game::TechnologyData>>(1);
  App().technologyData_[0] = std::make_shared<game::TechnologyData>();
  App().technologyData_[0]->level_ = 2;
  App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(5);
  for (int32_t id : {3, 4}) {
    App().itemData_[id] = std::make_shared<game::ItemData>();
    App().itemData_[id]->id_ = id;
  }
  App().itemData_[3]->state_ = game::ItemData::STATE_COMPLETE;
  // A lower score means nearer, and the best term counts: rank 13 alone scores 3, but together
  // with the finished plan 3 the score is 0 and the term is met. The rank scores fit a third of
  // the gap to rank 4: (10 - 4) / 3 = 2 and (1 - 4) / 3 = -1. A model with no term scores INT_MIN
  // yet is not met, so a low score alone doesn't prove that it may appear.
  const struct {
    const char *rank, *technology, *plan;
    bool met;
    int32_t score;
  } cases[] = {
      {"-1", "-1", "-1", false, INT_MIN},  // no term at all
      {"10", "-1", "-1", false, 2},        {"13", "-1", "-1", false, 3},
      {"1", "-1", "-1", true, -1},         {"-1", "3", "-1", false, 1},
      {"-1", "-1,0", "-1", true, 0},       {"13", "-1", "3", true, 0},
      {"-1", "-1", "4", false, 1},
  };
  for (const auto& c : cases) {
    const AirplaneData a = Model(AirplaneRow().Set(18, c.rank).Set(19, c.technology).Set(20, c.plan));
    const std::string what = std::string(c.rank) + "/" + c.technology + "/" + c.plan;
    EXPECT_EQ(a.CheckAppearTerm(), c.met) << what;
    EXPECT_EQ(a.GetAppearTermScore(), c.score) << what;
  }
}

}  // namespace
}  // namespace gametest

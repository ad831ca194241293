// Creature records: the rank tables and status values, the row and what the
// loader derives, action points, drop ratios and the saved state.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/DataKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::AreaData;
using game::CreatureData;

// Builds creature records from text rows and checks what the constructor derives from them and
// what the queries return. A test takes a default row, replaces single columns with Set, and this
// helper parses the line. Tests that need items, parts, bullets or sprites run on the
// CreatureWorld fixture, which puts small tables into AppData. Item tables must be there before
// the row is parsed, because the constructor already looks up stock holders for the drop list;
// sprites must be there before Use. Expected numbers are mostly worked out in the test, so a
// changed formula shows up as a different value.
CreatureData Creature(const RowKit& row) { return CreatureData(0, row.Line()); }

// Copies into a vector so that whole arrays can be compared and printed. A null array gives an
// empty vector, so a test that must tell null from empty asks IsNull itself.
template <typename T>
std::vector<T> V(const sys::Array<T>& a) {
  std::vector<T> out;
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) out.push_back(a[i]);
  return out;
}

// Builds the id a drop table uses: kind + 1 from bit 24 up, quality + 1 in bits 16 to 19, the id
// in the low 16 bits. Pack(0, -1, 2) is 16777218 and names no quality; Pack(0, 1, 2) is 16908290.
// An id must stay below 65536 or it runs into the quality. With the small kinds used here the
// result is positive, which keeps it apart from placeholders such as -3.
int32_t Pack(int32_t kind, int32_t quality, int32_t id) {
  return ((kind + 1) << 24) | (((quality + 1) & 15) << 16) | id;
}

// Each Put method replaces its whole table in AppData, so a second call drops what the first one
// installed.
class CreatureWorld : public GameWorld {
 protected:
  AppData& app() { return AppData::GetInstance(); }
  // Item id 2 with stock holders 7 and 8 for qualities 0 and 1.
  void PutItem(int32_t value, int32_t rare) {
    auto item = std::make_shared<game::ItemData>(ItemRow().Set(4, "2").Set(10, std::to_string(value)).Line());
    item->rare_ = rare;
    app().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(3);
    app().itemData_[2] = item;
    app().itemIndexTable_ = sys::Array<game::IntArray>(3);
    app().itemIndexTable_[2] = game::IntArray{7, 8};
  }
  // Part models 1 and 3: 1 comes with technology levels {2, 3} (value 3),
  // 3 with none (value 0).
  void PutParts(int32_t rare1, int32_t rare3) {
    // Four slots with 0 and 2 left null, so part 9 in a later test lies outside the table.
    app().partsData_ = sys::Array<std::shared_ptr<game::PartsData>>(4);
    auto one = std::make_shared<game::PartsData>();
    one->id_ = 1;
    one->appearTechnology_ = sys::Array<int8_t>{2, -1, 3};
    one->rare_ = rare1;
    auto three = std::make_shared<game::PartsData>();
    three->id_ = 3;
    three->rare_ = rare3;
    app().partsData_[1] = one;
    app().partsData_[3] = three;
  }
};

// The drop factor of a record of value level `value` and rarity `rare`.
float DropFactor(int32_t value, int32_t rare) {
  // A straight line from 4 at value 1 to 0.01 at value 10. Value 3 gives 4 - 3.99 * 2 / 9, about
  // 3.113, and rarity 1 then halves that to about 1.557.
  float e = 4.0f + (0.01f - 4.0f) * static_cast<float>(value - 1) / 9.0f;
  for (int32_t k = 0; k < rare; ++k) e /= 2;
  return e;
}

TEST(CreatureRanks, TablesFollowTheNotation) {
  const auto& hp = CreatureData::STRANKPARAM_TABLE()[CreatureData::STRANKPARAM_HP];
  // Groups of three, each starting with a level and the value at that level: rank E has 35 at
  // level 1, 70 at 20, 88 at 35 and 105 at 50.
  const std::vector<int32_t> e = {1, 35, 0, 20, 70, 0, 35, 88, 0, 50, 105, 0};
  const std::vector<int32_t> d = {1, 55, 0, 20, 110, 0, 35, 138, 0, 50, 165, 0};
  // B has segments of its own, which C before it did not borrow.
  const std::vector<int32_t> b = {1, 180, 0, 20, 486, 0, 35, 684, 0, 50, 792, 0};
  for (const auto& [rank, want] : std::vector<std::pair<int, std::vector<int32_t>>>{{0, e}, {1, d}, {3, b}}) {
    const auto& got = hp[rank];
    EXPECT_EQ(V(got), want) << "rank " << rank;
  }
  EXPECT_EQ(V(CreatureData::STRANKPARAM_LIMITS()[CreatureData::STRANKPARAM_OFFENSE]), (std::vector<int32_t>{600, 750, 900}));
  EXPECT_EQ(CreatureData::STRANKPARAM_LIMITS()[CreatureData::STRANKPARAM_EXP].Length(), 0);
}

TEST(CreatureRanks, ValuesEaseBetweenSegmentsStepInThirdsAndGoOnPastTheLast) {
  struct Case {
    int table, rank3, level, want;
  };
  // The second number is rank * 3 plus a third, with 1 as the plain one: 1 is E, 4 is D, 22 is
  // SSS. Level 60 runs on at the slope of the last segment, 105 + 17 * 10 / 15 = 116. A weaker D
  // loses a quarter of its distance to E, 55 - 5 = 50. E has no rank below, so it uses the
  // distance to D, 35 - 5 = 30. Soft limits apply in turn: 1093 becomes 600 + 493 / 2 = 846, then
  // 750 + 96 / 2 = 798.
  const std::vector<Case> cases = {
      {0, 1, 1, 35},   {0, 1, 10, 51},  {0, 1, 20, 70}, {0, 1, 60, 116},  // HP E
      {0, 4, 1, 55},   {0, 3, 1, 50},   {0, 5, 1, 62},  {0, 0, 1, 30},    // HP D and its thirds, E weaker
      {0, 1, -3, 35},                                                     // below the first level
      {0, 23, 1, 1200 + (1200 - 850) * 25 / 100},                         // top rank, stronger
      {1, 22, 40, 694},  // offense SSS at 40 is 788, past the first soft limit
      {1, 22, 60, 798},  // 1093 halves past 600 and again past 750
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CreatureData::GetValueFromRank(c.table, c.rank3, c.level), c.want)
        << "table " << c.table << " rank3 " << c.rank3 << " level " << c.level;
  }
  EXPECT_THROW(CreatureData::GetValueFromRank(0, 24, 1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(CreatureData::GetValueFromRank(0, -1, 1), sys::ArgumentOutOfRangeException);
  // Stealth has no rank table. Its column holds the value itself, which GetStatus returns unscaled
  // in the next test.
  EXPECT_EQ(CreatureData::GetParamIdFromRank(CreatureData::STATUS_STEALTH), -1);
  EXPECT_EQ(CreatureData::GetParamIdFromRank(CreatureData::STATUS_MOBILITY), CreatureData::STRANKPARAM_MOBIL);
}

TEST(CreatureRanks, StatusScalesByAreaAndSpecialCreatures) {
  const CreatureData land = Creature(CreatureRow().Set(24, "1,1,4,4,1,1,1,7"));
  const CreatureData sky = Creature(CreatureRow().Set(12, "2").Set(24, "1,1,4,4,1,1,1,7"));
  // The unscaled values for rank 4 at level 10. The area percentages below are applied to them in
  // integer arithmetic, so the expected results truncate the same way.
  const int32_t def = CreatureData::GetValueFromRank(CreatureData::STRANKPARAM_DEFENSE, 4, 10);
  const int32_t mob = CreatureData::GetValueFromRank(CreatureData::STRANKPARAM_MOBIL, 4, 10);
  EXPECT_EQ(land.GetStatus(CreatureData::STATUS_DEFENSE, 10), def * 130 / 100);
  EXPECT_EQ(sky.GetStatus(CreatureData::STATUS_DEFENSE, 10), def);
  EXPECT_EQ(sky.GetStatus(CreatureData::STATUS_MOBILITY, 10), mob * 158 / 100);
  EXPECT_EQ(land.GetStatus(CreatureData::STATUS_MOBILITY, 10), mob * 75 / 100);
  EXPECT_EQ(land.GetStatus(CreatureData::STATUS_HP, 20), 70);
  EXPECT_EQ(land.GetStatus(CreatureData::STATUS_STEALTH, 20), 7);
  const CreatureData medal = Creature(CreatureRow().Set(4, "258"));
  EXPECT_EQ(medal.GetStatus(CreatureData::STATUS_HP, 20), 70 * 40 / 100);
  const CreatureData metal = Creature(CreatureRow().Set(4, "231").Set(24, "1,1,4,4,1,1,1,7"));
  // The two percentages are joined first, 130 * 400 / 100 = 520, and then applied once. Scaling
  // the value twice could truncate differently.
  EXPECT_EQ(metal.GetStatus(CreatureData::STATUS_DEFENSE, 10), def * (130 * 400 / 100) / 100);
  // HP SSS stronger at a high level stays under its soft limit curve.
  const CreatureData strong = Creature(CreatureRow().Set(24, "23,1,1,1,1,1,1,0"));
  // GetValueFromRank still returns more than 999 here, so the halving of the part above 999 is a
  // step of GetStatus.
  const int32_t raw = CreatureData::GetValueFromRank(CreatureData::STRANKPARAM_HP, 23, 30);
  EXPECT_GT(raw, 999);
  EXPECT_EQ(strong.GetStatus(CreatureData::STATUS_HP, 30), 999 + (raw - 999) / 2);
  EXPECT_THROW(land.GetStatus(8, 1), sys::ArgumentOutOfRangeException);
}

TEST(CreatureData, PhotoPointsRiseWithRarity) {
  // Rises from 20 to 40 over three steps of rarity and stays there: rarity 2 gives 20 + 20 * 2 / 3
  // = 33, and 5 gives no more than 3.
  for (const auto& [rare, want] : std::vector<std::pair<const char*, int>>{{"0", 20}, {"2", 33}, {"3", 40}, {"5", 40}}) {
    EXPECT_EQ(Creature(CreatureRow().Set(16, rare)).GetPhotoPointMax(), want) << "rarity " << rare;
  }
}

TEST(CreatureData, LoaderFillsActionsResistancesAndTexts) {
  const CreatureData m = Creature(CreatureRow()
                                      .Set(25, "1,30&4,-20")
                                      .Set(27, "1,0,1,0,5")
                                      .Set(28, "5,5&10")
                                      .Set(29, "0,-1,10,90,-1&1,2,10,90,3")
                                      .Set(31, "1,50")
                                      .Set(32, "Bite"));
  EXPECT_EQ(m.id_, 5);
  EXPECT_EQ(V(m.resist_), (std::vector<int32_t>{0, 30, 0, 0, -20, 0, 0, 0, 0, 0}));
  ASSERT_EQ(m.actionTerm_.Length(), 2);
  EXPECT_EQ(m.actionTerm_[0].Length(), 2);
  EXPECT_EQ(m.actionTerm_[0][1].Length(), 0);
  EXPECT_EQ(m.actionTerm_[1].Length(), 1);
  EXPECT_EQ(m.actionData_[0][CreatureData::ACTDATA_HOMING], 0);
  EXPECT_EQ(m.actionData_[1][CreatureData::ACTDATA_HOMING], 3);
  // One text for two actions: the list is filled up to the number of actions, so the second is an
  // empty string and can be read by index.
  ASSERT_EQ(m.actionText_.Length(), 2);
  EXPECT_EQ(m.actionText_[0].ToUtf8(), "Bite");
  EXPECT_EQ(m.actionText_[1].ToUtf8(), "");
  EXPECT_EQ(m.actionBadRatio_.Length(), 1);
  EXPECT_EQ(m.GetActionDataIndex(m.actionData_[1]), 1);
  // A separate array spelled with the row's numbers is not found, so callers must pass the
  // record's own array, as the line above does.
  EXPECT_EQ(m.GetActionDataIndex(game::IntArray{1, 2, 10, 90, 3}), -1);
  EXPECT_EQ(m.GetHabitatRatio(1), 20);
  EXPECT_EQ(m.GetHabitatRatio(9), 0);
  EXPECT_EQ(m.GetAnimationSpeed(), 10);
  EXPECT_TRUE(Creature(CreatureRow().Set(9, "3")).IsArea(CreatureData::AREA_SKY));
  EXPECT_FALSE(m.IsArea(CreatureData::AREA_SKY));
}

TEST(CreatureData, BadRowsFail) {
  EXPECT_THROW(Creature(CreatureRow().Drop(1)), orvel::IllegalFileException);
  // Two groups in column 31 are more than the single action of column 29 can take.
  EXPECT_THROW(Creature(CreatureRow().Set(29, "0").Set(31, "1,5@2,5")), orvel::IllegalFileException);
  // The resistances have ten places, 0 to 9, so 10 is the first index outside.
  EXPECT_THROW(Creature(CreatureRow().Set(25, "10,5")), orvel::IllegalFileException);
  EXPECT_ANY_THROW(Creature(CreatureRow().Set(15, "x")));
}

TEST_F(CreatureWorld, DropListNamesPlaceholdersAndStockHolders) {
  PutItem(3, 0);
  // Two tables joined by &. Item 2 without a quality resolves to holder 7, the placeholder -3 is
  // kept as it is, and quality 1 resolves to holder 8. The second mention of item 2 gives 7 again
  // and is not repeated, and the entry of kind 2 is not listed.
  const std::string tables = "0,50," + std::to_string(Pack(0, -1, 2)) + ",1,-3,1&0,-1," +
                             std::to_string(Pack(0, 1, 2)) + ",2," + std::to_string(Pack(0, -1, 2)) + ",1," +
                             std::to_string(Pack(2, -1, 4)) + ",1";
  const CreatureData m = Creature(CreatureRow().Set(34, tables));
  EXPECT_EQ(V(m.dropItemList_), (std::vector<int32_t>{7, -3, 8}));
}

TEST_F(CreatureWorld, DropRatiosFollowTypeValueAndRarity) {
  PutItem(3, 1);
  const std::string item = std::to_string(Pack(0, -1, 2));
  // Each table is a kind (0 items, 1 parts), a percentage or -1 for none, then pairs of packed id
  // and count. These are item 2 at 50 percent, item 2 twice without a percentage, a parts table of
  // two placeholders at 40, and a table without pairs.
  CreatureData m = Creature(CreatureRow().Set(34, "0,50," + item + ",1&0,-1," + item + ",2&1,40,-3,1,-4,1&0,-1"));
  EXPECT_FLOAT_EQ(m.CalcDropRatio(0), 0.5f);
  // Value 3 eases 4 down to 0.01 at step 2 of 9; rarity 1 halves it.
  const float e = (4.0f + (0.01f - 4.0f) * 2.0f / 9.0f) / 2;
  EXPECT_NEAR(m.CalcDropRatio(1), e * (e * 100 / 100) / 100, 1e-5);
  // Placeholders halve once to 2, whatever their number.
  EXPECT_NEAR(m.CalcDropRatio(2), 0.4f * 2.0f / 100, 1e-6);
  // A table without pairs gets 100, which puts it last after sorting. Index 4 is one past the last
  // table and gives -1 instead of throwing.
  EXPECT_FLOAT_EQ(m.CalcDropRatio(3), 100);
  EXPECT_FLOAT_EQ(m.CalcDropRatio(4), -1);
  // Use sorts the tables by ratio and moves their items along, so dropRatios_ and dropItems_ share
  // an index that is no longer the table number of the row.
  m.Use();
  ASSERT_EQ(m.dropRatios_.Length(), 4);
  for (int32_t i = 1; i < 4; ++i) EXPECT_LE(m.dropRatios_[i - 1], m.dropRatios_[i]);
  EXPECT_FLOAT_EQ(m.dropRatios_[3], 100);
  EXPECT_EQ(m.dropItems_[3].Length(), 0);
  // Ascending: placeholders 0.008, the doubled item, the 50 % table, the empty one.
  EXPECT_EQ(V(m.dropItems_[0][0]), (std::vector<int32_t>{-3, 1}));
  EXPECT_EQ(V(m.dropItems_[1][0]), (std::vector<int32_t>{std::stoi(item), 2}));
  EXPECT_EQ(V(m.dropItems_[2][0]), (std::vector<int32_t>{std::stoi(item), 1}));
  m.Unuse();
  EXPECT_TRUE(m.dropRatios_.IsNull());
  EXPECT_TRUE(m.actionFrames_.IsNull());
}

TEST_F(CreatureWorld, PartDropsWeighByThePartsValueAndRarity) {
  PutParts(1, 0);
  ASSERT_EQ(app().partsData_[1]->GetValue(), 3);
  ASSERT_EQ(app().partsData_[3]->GetValue(), 0);
  const std::string one = std::to_string(Pack(1, -1, 1));
  const std::string three = std::to_string(Pack(1, 2, 3));
  // With e1 about 1.557 and e3 about 2.227 the ratios come to about 0.0062, 0.0496, 0.00035 and
  // 0.0311. Use therefore orders the tables 2, 0, 3, 1, which the checks at both ends rely on.
  CreatureData m = Creature(CreatureRow().Set(
      34, "1,40," + one + ",1&0,-1," + three + ",2&1,100," + one + ",1," + three + ",1&0,-1,-3,1," + one + ",1"));
  struct Case {
    int32_t table;
    float want;
    const char* what;
  };
  const float e1 = DropFactor(3, 1);
  const float e3 = DropFactor(5, 0);  // no value level counts as 5, whatever the quality
  const Case cases[] = {
      {0, 0.4f * e1 / 100, "a parts table scales its ratio by the part's factor"},
      {1, e3 * (e3 * 100 / 100) / 100, "an item table without a ratio takes the factor per count"},
      {2, 1.0f * (e3 * (e1 * 100 / 100) / 100) / 100, "factors multiply over the pairs"},
      {3, e1 * (100 * 2.0f / 100) / 100, "a placeholder halves before the part"},
  };
  for (const Case& c : cases) EXPECT_NEAR(m.CalcDropRatio(c.table), c.want, 1e-6) << c.what;
  // Parts are not items: they have no stock holder to list.
  EXPECT_EQ(V(m.dropItemList_), (std::vector<int32_t>{-3}));

  m.Use();
  ASSERT_EQ(m.dropRatios_.Length(), 4);
  for (int32_t i = 1; i < 4; ++i) EXPECT_LE(m.dropRatios_[i - 1], m.dropRatios_[i]);
  // Smallest: the table of two parts; largest: the double draw of part 3.
  EXPECT_EQ(m.dropItems_[0].Length(), 2);
  EXPECT_EQ(V(m.dropItems_[3][0]), (std::vector<int32_t>{std::stoi(three), 2}));

  // A part the table does not hold fails clearly, naming the creature.
  const CreatureData missing = Creature(CreatureRow().Set(34, "1,40," + std::to_string(Pack(1, -1, 9)) + ",1"));
  // The row itself parses; the failure comes when the ratio is worked out and the part is looked
  // up.
  EXPECT_THROW(missing.CalcDropRatio(0), orvel::IllegalFileException);
}

TEST_F(CreatureWorld, ItemsWithoutAStockHolderAreListedAsNone) {
  PutItem(3, 0);
  // Quality 2 lies beyond item 2's holders; item 1 has no row at all.
  const std::string tables = "0,50," + std::to_string(Pack(0, 2, 2)) + ",1," + std::to_string(Pack(0, 0, 1)) +
                             ",1," + std::to_string(Pack(0, 1, 2)) + ",1";
  CreatureData m = Creature(CreatureRow().Set(34, tables));
  // Two drops have no holder and share one -1 entry, so the list has two places for three drops.
  EXPECT_EQ(V(m.dropItemList_), (std::vector<int32_t>{-1, 8}));
  m.NewGame();
  ASSERT_EQ(m.findDropItems_.Length(), 2);
  m.findDropItems_[0] = true;
  m.findDropItems_[1] = true;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  m.Serialize(os);
  CreatureData back = Creature(CreatureRow().Set(34, tables));
  // Obtained drops are matched by their entry in the list, so -1 must survive saving like a real
  // holder.
  back.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(os->ToByteArray()));
  EXPECT_EQ(V(back.findDropItems_), (std::vector<bool>{true, true}));
}

TEST_F(CreatureWorld, HabitatOfAnAreaIsThatOfItsBaseLandform) {
  // The row has ratios for five base landforms. An area is reduced to one of these first, and
  // passing the landform number must give the same answer.
  const CreatureData m = Creature(CreatureRow().Set(17, "0,20,0,0,70"));
  struct Case {
    int32_t landform;
    int32_t want;
  };
  for (const Case c : {Case{AreaData::LANDFORM_DESERT, 20}, Case{AreaData::LANDFORM_SEA, 70},
                       Case{AreaData::LANDFORM_MEADOW, 0}, Case{AreaData::LANDFORM_NIGHT, 0}}) {
    AreaData area(AreaRow().Set(7, std::to_string(c.landform)).Line());
    EXPECT_EQ(m.GetHabitatRatio(area), c.want) << "landform " << c.landform;
    EXPECT_EQ(m.GetHabitatRatio(area), m.GetHabitatRatio(c.landform)) << "landform " << c.landform;
  }
}

TEST_F(CreatureWorld, ActionPointsOfASpriteFrameAreOrderedAroundTheBody) {
  // Each inner list below is one layer followed through the frames, the first argument being the
  // frame, so a frame is read down the lists. Frame 0 is the point (1, 2), the body, then the
  // point (3, 4).
  auto marker = [](int16_t frame, int16_t x, int16_t y) { return democontent::bank::Img(frame, x, y, 1, 1, -10); };
  // Frame 0: point, body, point; frame 1: body only; frame 2: point, point, body.
  const auto bank = std::make_shared<orvel::Seb>(
      democontent::bank::Bank(1, 3,
                              {{marker(0, 1, 2), democontent::bank::Img(1, 0, 0), marker(2, 7, 8)},
                               {democontent::bank::Img(0, 0, 0), democontent::bank::Img(1, 0, 0), marker(2, 9, 10)},
                               {marker(0, 3, 4), democontent::bank::Img(1, 0, 0), democontent::bank::Img(2, 0, 0)}}));
  auto res = std::make_shared<orvel::ResourceManager>();
  // Large enough for slot 101, where the creature with 1 in column 6 finds its bank. The one with
  // 50 finds none, and Use then leaves an empty frame list.
  res->seb = sys::Array<std::shared_ptr<orvel::Seb>>(102);
  res->seb[101] = bank;
  app().resCreature_ = res;
  CreatureData m = Creature(CreatureRow().Set(6, "1"));
  m.Use();
  ASSERT_EQ(m.GetActionPointNum(0), 2);
  // The third number is the place relative to the body: negative for points listed before it,
  // positive for those after.
  EXPECT_EQ(V(m.GetActionPoints(0)[0]), (std::vector<int32_t>{1, 2, -1}));
  EXPECT_EQ(V(m.GetActionPoints(0)[1]), (std::vector<int32_t>{3, 4, 1}));
  EXPECT_EQ(m.GetActionPointNum(1), 0);
  // A frame without points has a null array, so the count must be checked before indexing.
  EXPECT_TRUE(m.GetActionPoints(1).IsNull());
  ASSERT_EQ(m.GetActionPointNum(2), 2);
  EXPECT_EQ(m.GetActionPoints(2)[0][2], -2);
  EXPECT_EQ(m.GetActionPoints(2)[1][2], -3);
  CreatureData none = Creature(CreatureRow().Set(6, "50"));
  none.Use();
  EXPECT_EQ(none.actionFrames_.Length(), 0);
}

TEST_F(CreatureWorld, ActionTextsFallBackToTheBulletAndTheAttackLine) {
  app().bulletData_ = sys::Array<std::shared_ptr<game::BulletData>>(1);
  app().bulletData_[0] = std::make_shared<game::BulletData>(0, BulletRow().Line());
  // Action 0: effects only, no bullet or skill; 1: bullet 0, no text; 2: own text.
  const CreatureData m = Creature(CreatureRow()
                                      .Set(29, "0,-1,1,1,0,0,0,0,0,0,-1&0,-1,1,1,0,0,0,0,0,0,0&0,3,1,1,0,0,0,0,0,0,-1")
                                      .Set(30, "1,2")
                                      .Set(32, "Roar&&Peck"));
  // With neither bullet nor skill, the attack line comes first and the action's own text follows
  // it. Action 1 has an empty text, which keeps its place in the list, and takes the bullet's.
  // Action 2 shows its own text at once and has nothing to follow.
  EXPECT_EQ(m.GetActionText(0).ToUtf8(), "<0>の攻撃");
  EXPECT_EQ(m.GetActionTextAfter(0).ToUtf8(), "Roar");
  EXPECT_EQ(m.GetActionText(1).ToUtf8(), "Bang");
  EXPECT_TRUE(m.GetActionTextAfter(1).IsNull());
  EXPECT_EQ(m.GetActionText(2).ToUtf8(), "Peck");
  EXPECT_TRUE(m.GetActionTextAfter(2).IsNull());
}

TEST_F(CreatureWorld, StateRoundTripsAndDropsNoLongerListedAreSkipped) {
  PutItem(3, 0);
  const std::string tables = "0,50," + std::to_string(Pack(0, -1, 2)) + ",1,-3,1," + std::to_string(Pack(0, 1, 2)) +
                             ",1";
  CreatureData m = Creature(CreatureRow().Set(34, tables).Set(37, "1"));
  m.NewGame();
  // Column 37 makes the creature start as found; the default row further down starts unfound.
  EXPECT_EQ(m.state_, CreatureData::STATE_FINDED);
  EXPECT_TRUE(m.new_);
  m.photoCount_ = 4;
  m.photoBestRank_ = CreatureData::PHOTORANK_A;
  m.findDropItems_[0] = true;
  m.findDropItems_[2] = true;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  m.Serialize(os);

  CreatureData back = Creature(CreatureRow().Set(34, tables));
  back.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(os->ToByteArray()));
  EXPECT_EQ(back.photoCount_, 4);
  EXPECT_EQ(back.photoBestRank_, CreatureData::PHOTORANK_A);
  EXPECT_EQ(back.photoBestStage_, -1);
  EXPECT_EQ(V(back.findDropItems_), (std::vector<bool>{true, false, true}));

  // The table lost holder 7: only holder 8 is still obtained.
  CreatureData shorter = Creature(CreatureRow().Set(34, "0,50,-3,1," + std::to_string(Pack(0, 1, 2)) + ",1"));
  // Found drops are saved by holder, not by position: 7 is in no list any more and is passed over,
  // while 8 moves from index 2 to index 1.
  shorter.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(os->ToByteArray()));
  EXPECT_EQ(V(shorter.findDropItems_), (std::vector<bool>{false, true}));

  CreatureData fresh = Creature(CreatureRow());
  fresh.NewGame();
  // A damaged count of obtained drops is refused rather than read as a length.
  auto plain = std::make_shared<orvel::ByteArrayOutputStream>();
  fresh.Serialize(plain);
  sys::ByteArray bytes = plain->ToByteArray();
  // This creature has no drops, so the saved state ends with a count of zero. Filling its four
  // bytes with 0xFF makes the count -1.
  for (int32_t i = bytes.Length() - 4; i < bytes.Length(); ++i) bytes[i] = 0xFF;
  EXPECT_THROW(fresh.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes)), orvel::IllegalFileException);
  EXPECT_EQ(fresh.state_, CreatureData::STATE_UNFINDED);
  fresh.ChangeState(CreatureData::STATE_FINDED);
  EXPECT_TRUE(fresh.new_);
}

}  // namespace
}  // namespace gametest

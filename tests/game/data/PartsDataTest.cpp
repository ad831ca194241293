// Part models: the row and its fill-ins, hit ranks, prices, names, the shop
// sale, attribute variants and geometry at a new game, and the saved state;
// special-effect and reinforcement-group rows.

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/data/BulletData.h"
#include "game/data/TechnologyData.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/game/PartsKit.h"

namespace gametest {
namespace {

using game::PartsData;
using game::SpecialEffectData;

// Builds part, special-effect and reinforcement-group records from text rows and checks what they
// compute from the shared game world. A test sets chosen columns of a PartsRow and passes the line
// to the constructor, or to AddModel, which also files the model in App().partsData_ at its id,
// replacing a model already there. NewGame derives geometry and attribute variants from tables in
// App(), so those must be filled before it runs. PartsData::SALENUMBER is static and outlives a
// single model, so the sale tests compare it with a value read or set just before.
class PartsDataTest : public PartsWorld {};

// Eighteen specks, counted from 0, with -1 at 10, 11 and 14 as the gaps to fill. The 40 at 12 is
// an ordinary value that must come through unchanged.
constexpr const char* kSpecks = "1,0,0,0,0,0,0,0,0,0,-1,-1,40,1,-1,0,1,0";

TEST_F(PartsDataTest, MissingSpecksTakeTheCategoryValues) {
  // The count is filled from the category's magazine_ and the reinforce speck from its
  // materialSlot_: category 1 has 6 and 2, category 0 has 0 and 2. Category 9 lies outside the
  // three-entry table, and its gaps become 0 instead of failing.
  const struct {
    const char* category;
    int count, reinforce;
  } cases[] = {{"1", 6, 2}, {"0", 0, 2}, {"2", 0, 0}, {"9", 0, 0}};
  for (const auto& c : cases) {
    const PartsData m(PartsRow().Set(2, c.category).Set(29, kSpecks).Line());
    EXPECT_EQ(m.GetSpeck(PartsData::SPECK_COUNT), c.count) << c.category;
    EXPECT_EQ(m.GetSpeck(PartsData::SPECK_REINFORCE), c.reinforce) << c.category;
    // The hit gap is filled with 100 whatever the category, even for one without a record.
    EXPECT_EQ(m.GetSpeck(PartsData::SPECK_HIT), 100) << c.category;
    EXPECT_EQ(m.GetSpeck(PartsData::SPECK_OFFENSE), 40) << c.category;
  }
  // A short speck list reads 0 past its end.
  EXPECT_EQ(PartsData(PartsRow().Set(29, "3,4").Line()).GetSpeck(PartsData::SPECK_HP), 0);
}

TEST_F(PartsDataTest, ReadsTheRowWithItsFixUps) {
  const PartsData m(PartsRow().Set(30, "1").Set(31, "4,1&5,2&6,3").Set(7, "-1").Line());
  EXPECT_EQ(m.id_, 5);
  EXPECT_EQ(m.name_.ToUtf8(), "Gun");
  EXPECT_EQ(m.seSlotMax_, 3);
  EXPECT_FALSE(m.isAppearTerm_);
  EXPECT_TRUE(m.IsArms());
  EXPECT_TRUE(m.IsNum());
  // Icon and group come from category 1 here, which PartsKit.h sets up with icon 10 + 1 and group
  // 2.
  EXPECT_EQ(m.GetIcon(), 11);
  EXPECT_EQ(m.GetReinforceGroup(), 2);
  EXPECT_EQ(m.explain_.ToUtf8(), "A gun.");
  // One real entry in any of the three term columns is enough to set isAppearTerm_. In "-1,2" the
  // second technology alone does it.
  for (const RowKit& row : {PartsRow().Set(7, "3"), PartsRow().Set(8, "-1,2"), PartsRow().Set(9, "4")}) {
    EXPECT_TRUE(PartsData(row.Line()).isAppearTerm_) << row.Line().ToUtf8();
  }
  // Columns 15 and 33 win over the category: category 0 would give icon 10 and group 0, but the
  // row gives 7 and 1.
  const PartsData plain(PartsRow().Set(2, "0").Set(15, "7").Set(33, "1").Line());
  EXPECT_FALSE(plain.IsArms());
  EXPECT_FALSE(plain.IsNum());
  EXPECT_EQ(plain.GetIconBg(), 2);
  EXPECT_EQ(plain.GetIcon(), 7);
  EXPECT_EQ(plain.GetReinforceGroup(), 1);
  // A row is refused for a missing column, for a price that is not a number, and for an attribute
  // cell that holds the attribute alone, without the name and weight seen in "3,Water Gun,80".
  EXPECT_THROW(PartsData(PartsRow().Drop(1).Line()), orvel::IllegalFileException);
  EXPECT_THROW(PartsData(PartsRow().Set(19, "ten").Line()), sys::Exception);
  EXPECT_THROW(PartsData(PartsRow().Set(5, "3").Line()), orvel::IllegalFileException);
}

// The rank climbs by 2 for every 25 points of hit, starting at 37: 37 gives 2, 62 gives 4, 136
// still gives 8 and 137 reaches 10, where it stops even at 200. Homing of 10 lifts the top rank to
// 11 while 9 adds nothing. A hit below zero has its own rank of -2, which homing 10 brings back to
// 0.
TEST(PartsDataRules, HitRanks) {
  const struct {
    int hit, homing, rank;
  } cases[] = {{36, 0, 0}, {37, 0, 2}, {62, 0, 4}, {200, 0, 10}, {200, 10, 11}, {200, 9, 10},
               {0, 1, 0},  {-5, 0, -2}, {-5, 10, 0}, {137, 0, 10}, {136, 0, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(PartsData::GetHitRank(c.hit, c.homing), c.rank) << c.hit << "," << c.homing;
  }
}

// The sign that counts as bad depends on the speck: for speck 0 a positive value is bad, for speck
// 3 a negative one. Zero is not bad for either.
TEST(PartsDataRules, BadSpecks) {
  const struct {
    int speck, value;
    bool bad;
  } cases[] = {{0, 5, true}, {0, -5, false}, {3, -5, true}, {3, 0, false}, {0, 0, false}, {12, 4, false}};
  for (const auto& c : cases) EXPECT_EQ(PartsData::IsBadSpeck(c.speck, c.value), c.bad) << c.speck << "," << c.value;
}

// The price is worked out at each call, so the same model answers 1200 and then 850 once the sale
// bit is set. Both results are rounded; the row's 1234 is not returned as it stands.
TEST_F(PartsDataTest, PricesFollowTheShopRatio) {
  PartsData m(PartsRow().Set(19, "1234").Line());
  EXPECT_EQ(m.GetPrice(), 1200);
  App().calendarBonus_ = 1 << game::AppData::CALBONUS_SALE;
  EXPECT_EQ(m.GetPrice(), 850);
  // The sale bit is still set at this point, so 300 is the improvement cost of a 1000 price during
  // a sale.
  m.price_ = 1000;
  EXPECT_EQ(m.GetImproveCost(), 300);
}

TEST_F(PartsDataTest, NamesCarryTheAttributeMarkAndStars) {
  // Column 5 holds an attribute, the part's name under it and a weight. It is read here as
  // attribute 3, "Water Gun" and 80.
  auto m = AddModel(PartsRow().Set(5, "3,Water Gun,80"));
  m->NewGame();
  // The first argument is the number of stars and the second the attribute, with -1 for none. Zero
  // stars add no picture. The mark's 33 is the armsIcon_ of attribute 3, not its index; the kit
  // makes the two differ so that a mix-up shows.
  EXPECT_EQ(m->GetName(2, -1).ToUtf8(), "Gun<pic=star,2>");
  EXPECT_EQ(m->GetName(0, 3).ToUtf8(), "<pic=mark,33>Water Gun");
  EXPECT_EQ(m->GetName(0, 0).ToUtf8(), "Gun");
  // A fixed attribute keeps its own name.
  m->attribute_ = 2;
  EXPECT_EQ(m->GetName(1, 3).ToUtf8(), "<pic=mark,33>Gun<pic=star,1>");
}

TEST_F(PartsDataTest, AttributeVariantsAtANewGame) {
  auto m = AddModel(PartsRow().Set(4, "1").Set(5, "3,Water Gun,80"));
  // NewGame reads the attack flags while it fills the variants, so attribute 2 has to lose its
  // flag before the call. It then ends up with weight 0 and a null name.
  App().attributeData_[2]->flag_ = 0;
  m->NewGame();
  ASSERT_EQ(m->attrArmsInfo_.Length(), 4);
  // Every attack attribute at 100; the source's entry is overridden.
  const int weights[] = {100, 100, 0, 100};
  for (int a = 0; a < 4; ++a) EXPECT_EQ(m->attrArmsInfo_[a][0], weights[a]) << a;
  EXPECT_EQ(m->attrArmsName_[3].ToUtf8(), "Gun");
  EXPECT_TRUE(m->attrArmsName_[2].IsNull());

  // Without column 4 set to 1, the row's own entry counts: attribute 3 keeps its weight 80 and its
  // name, attribute 0 gets 100 and the unlisted attribute 1 gets 0.
  auto fixed = AddModel(PartsRow().Set(0, "6").Set(5, "3,Water Gun,80"));
  fixed->NewGame();
  EXPECT_EQ(fixed->attrArmsInfo_[0][0], 100);
  EXPECT_EQ(fixed->attrArmsInfo_[1][0], 0);
  EXPECT_EQ(fixed->attrArmsInfo_[3][0], 80);
  EXPECT_EQ(fixed->attrArmsName_[3].ToUtf8(), "Water Gun");
}

TEST_F(PartsDataTest, APartWithoutHardpointsHasOneBulletPointAtTheOrigin) {
  // An empty cell and a list of -1 both mean that there is no hardpoint.
  for (const char* hardpoints : {"", "-1,-1,-1"}) {
    auto m = AddModel(PartsRow().Set(14, "0").Set(20, hardpoints));
    // Two leftover points are planted first, so a single point at 0,0 proves that NewGame replaces
    // the array instead of adding to it or keeping it.
    m->bulletPoints_ = sys::Array<game::IntArray>{game::IntArray{4, 5}, game::IntArray{6, 7}};
    m->NewGame();
    ASSERT_EQ(m->bulletPoints_.Length(), 1) << hardpoints;
    EXPECT_EQ(m->bulletPoints_[0][0], 0);
    EXPECT_EQ(m->bulletPoints_[0][1], 0);
  }
  // One entry other than -1 makes the part a mounted one, and then no default point is created.
  auto mounted = AddModel(PartsRow().Set(14, "0").Set(20, "-1,2,-1"));
  mounted->NewGame();
  EXPECT_TRUE(mounted->CheckHardpoint());
  EXPECT_EQ(mounted->bulletPoints_.Length(), 0);
}

class PartsSpriteTest : public PartsDataTest {
 protected:
  // Sets up one sprite, at index 1, that serves both as part and as bullet picture, with index 0
  // left empty. It holds a 6 by 4 image at -3,-2 between two 1 by 1 images whose texture id marks
  // them as bullet points. The bullet is entry 0 of bulletData_, which rows select with 0 in
  // column 21.
  void SetUp() override {
    PartsDataTest::SetUp();
    auto marker = [](int16_t x, int16_t y) {
      return democontent::bank::Img(0, x, y, 1, 1, PartsData::TEXID_BULLET_POINT);
    };
    auto res = std::make_shared<orvel::ResourceManager>();
    res->seb = sys::Array<std::shared_ptr<orvel::Seb>>(2);
    res->seb[1] = std::make_shared<orvel::Seb>(
        democontent::bank::Bank(1, 1, {{marker(1, 2)}, {democontent::bank::Img(0, -3, -2, 6, 4)}, {marker(3, 4)}}));
    App().resParts_ = res;
    App().resBullet_ = res;
    bullet_ = std::make_shared<game::BulletData>();
    bullet_->sebNo_ = 1;
    bullet_->rect_ = game::IntArray{-1, -1, 2, 2};
    App().bulletData_ = sys::Array<std::shared_ptr<game::BulletData>>{bullet_};
  }
  std::vector<std::vector<int32_t>> Points(const PartsData& m) {
    std::vector<std::vector<int32_t>> out;
    for (int32_t i = 0; i < m.bulletPoints_.Length(); ++i) out.push_back(Ints(m.bulletPoints_[i]));
    return out;
  }
  std::shared_ptr<game::BulletData> bullet_;
};

using P = std::vector<std::vector<int32_t>>;

TEST_F(PartsSpriteTest, TheSpriteGivesTheRectangleAndTheBulletPoints) {
  auto m = AddModel(PartsRow().Set(14, "1").Set(20, "0,-1,-1"));
  m->NewGame();
  // Both markers lie outside this rectangle, whose right and bottom edges are at 3 and 2. It would
  // be larger if they counted as picture, so NewGame has to leave them out of the bounds and use
  // them only as points.
  EXPECT_EQ(Ints(m->rect_), (std::vector<int32_t>{-3, -2, 6, 4}));
  EXPECT_EQ(Points(*m), (P{{1, 2}, {3, 4}}));
  // A bullet drawn on the part sits at the part's right edge.
  for (const auto& [id, x] : {std::pair{"5", 4}, std::pair{"930", 12}}) {
    auto shown = AddModel(PartsRow().Set(0, id).Set(14, "1").Set(20, "0,-1,-1").Set(21, "0").Set(22, "1"));
    shown->NewGame();
    EXPECT_EQ(Points(*shown), (P{{x, 2}, {x, 4}})) << id;
  }
  // The row asks for a drawn bullet but names none. Loading it succeeds, and the error comes from
  // NewGame, which is the first to need the bullet.
  auto noBullet = AddModel(PartsRow().Set(0, "6").Set(14, "1").Set(20, "0,-1,-1").Set(22, "1"));
  EXPECT_THROW(noBullet->NewGame(), orvel::IllegalFileException);
}

TEST_F(PartsSpriteTest, WithoutASpriteTheBulletGivesTheGeometry) {
  auto m = AddModel(PartsRow().Set(21, "0"));
  m->NewGame();
  // The expected box is that of the bullet's sprite, not the bullet's own rect_, so the numbers
  // follow the picture built in SetUp.
  const auto box = bullet_->GetSeb()->GetBoundingRect(0);
  EXPECT_EQ(Ints(m->rect_), (std::vector<int32_t>{box[0], box[1], box[2], box[3]}));
  EXPECT_EQ(Points(*m), (P{{box[2] - box[0], box[3] / 2 - box[1]}}));
  // With the bullet drawn on the part, the point is the origin instead of a place worked out from
  // the box.
  auto shown = AddModel(PartsRow().Set(0, "6").Set(21, "0").Set(22, "1"));
  shown->NewGame();
  EXPECT_EQ(Points(*shown), (P{{0, 0}}));
  // Neither sprite nor bullet: the points stay as they were.
  auto bare = AddModel(PartsRow().Set(0, "7"));
  bare->NewGame();
  EXPECT_EQ(bare->bulletPoints_.Length(), 0);
}

TEST_F(PartsDataTest, TermsFindThePartInItsTimingGroup) {
  auto m = AddModel(PartsRow().Set(35, "3"));
  m->NewGame();
  EXPECT_EQ(m->GetTiming(), 3);
  EXPECT_TRUE(m->CheckNotFind());
  // CheckTerm does more than answer: when it holds it also marks the part as found and new. The
  // check that the part is not yet found therefore has to come before it.
  EXPECT_TRUE(m->CheckTerm());  // no terms hold at once
  EXPECT_FALSE(m->CheckNotFind());
  EXPECT_TRUE(m->new_);
}

TEST_F(PartsSpriteTest, ClusterBulletsMultiplyTheShots) {
  // The row fires 3 shots (speck 13). Once the bullet is a cluster, the 4 in its data row
  // multiplies them, 3 * 4 = 12. The bullet is consulted at each call, so the model needs no
  // reload, and a Parts built on it gives the same total.
  auto m = AddModel(PartsRow().Set(21, "0").Set(29, "1,0,0,0,0,0,0,0,0,0,6,1,40,3,100,0,1,0"));
  EXPECT_EQ(m->GetBulletTotal(), 3);
  bullet_->flag_ = game::BulletData::FLAG_CLUSTER;
  bullet_->data_ = game::IntTable{game::IntArray{0, 4}};
  EXPECT_EQ(m->GetBulletTotal(), 12);
  EXPECT_EQ(game::Parts(m).GetBulletTotal(), 12);
}

TEST_F(PartsDataTest, FoundReinforcementsAreMarkedOnTheItemByGroup) {
  auto item = AddMaterial(12, 0, "");
  auto gun = AddModel(PartsRow());                     // the category's group 2
  auto own = AddModel(PartsRow().Set(0, "6").Set(33, "4"));
  // Category 9 has no record and the row names no group, so this part has no bit to set. Its call
  // must leave the item's bits alone and its query must answer false.
  auto none = AddModel(PartsRow().Set(0, "7").Set(2, "9"));
  gun->SetFindReinforce(12, true);
  own->SetFindReinforce(12, true);
  none->SetFindReinforce(12, true);
  EXPECT_EQ(item->findReinforceBits_, (1 << 2) | (1 << 4));
  EXPECT_TRUE(gun->IsFindReinforce(12));
  EXPECT_FALSE(none->IsFindReinforce(12));
  gun->SetFindReinforce(12, false);
  EXPECT_FALSE(gun->IsFindReinforce(12));
  // No item 13 is added by this test; asking about it gives false instead of an error.
  EXPECT_FALSE(gun->IsFindReinforce(13));
}

// A group's bit is its number mod 32 both when it is set and when it is
// asked, so a group of 32 or more finds what it marked.
TEST_F(PartsDataTest, AGroupOf32OrMoreAsksTheBitItMarks) {
  auto item = AddMaterial(12, 0, "");
  auto high = AddModel(PartsRow().Set(0, "6").Set(33, "40"));
  auto low = AddModel(PartsRow().Set(0, "7").Set(33, "8"));
  EXPECT_FALSE(high->IsFindReinforce(12));
  high->SetFindReinforce(12, true);
  // 40 mod 32 = 8, so this group shares bit 8 with group 8. Marking or clearing through either
  // part is seen by the other.
  EXPECT_EQ(item->findReinforceBits_, 1 << 8);
  EXPECT_TRUE(high->IsFindReinforce(12));
  EXPECT_TRUE(low->IsFindReinforce(12));  // the same bit
  low->SetFindReinforce(12, false);
  EXPECT_FALSE(high->IsFindReinforce(12));
}

// Level and state are each saved in one signed byte, so 128, -129 and 300 do not fit. The test
// catches the exception by hand to see that its message names the part.
TEST_F(PartsDataTest, ALevelOrStateBeyondItsByteStopsTheWriter) {
  for (const auto& [level, state] : {std::pair{128, 0}, std::pair{-129, 0}, std::pair{1, 300}}) {
    auto m = AddModel(PartsRow());
    m->NewGame();
    m->level_ = level;
    m->state_ = state;
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    try {
      m->Serialize(os);
      ADD_FAILURE() << level << "," << state << " written";
    } catch (const sys::InvalidOperationException& e) {
      EXPECT_NE(e.Message().ToUtf8().find("part model 5"), std::string::npos) << e.Message().ToUtf8();
    }
    // Nothing may have been written when the exception leaves, or the stream would hold half a
    // record. The range checks therefore have to precede the first write.
    EXPECT_EQ(os->Size(), 0);
  }
  auto m = AddModel(PartsRow());
  m->NewGame();
  m->level_ = 127;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  m->Serialize(os);
  // Level is byte 8, after four single bytes and the four-byte haveCount_. 127 is the largest
  // level that is accepted.
  EXPECT_EQ(os->ToByteArray()[8], 127);
}

class AppearTermTest : public PartsDataTest {
 protected:
  // The cases below are judged against this world: technology levels 2, 0 and 5, rank 4, item 80
  // as a completed plan and item 81 as an open one.
  void SetUp() override {
    PartsDataTest::SetUp();
    App().technologyData_ = sys::Array<std::shared_ptr<game::TechnologyData>>(3);
    const int32_t levels[] = {2, 0, 5};
    for (int32_t i = 0; i < 3; ++i) {
      App().technologyData_[i] = std::make_shared<game::TechnologyData>();
      App().technologyData_[i]->level_ = levels[i];
    }
    Int(game::AppData::SAVEI_RANK) = 4;
    AddMaterial(80, 0, "")->state_ = game::ItemData::STATE_COMPLETE;
    AddMaterial(81, 0, "");
  }
  static sys::Array<int8_t> Tech(std::initializer_list<int8_t> levels) {
    // No levels yields a default-built array instead of one of length 0, standing for a row
    // without technology terms.
    if (levels.size() == 0) return {};
    sys::Array<int8_t> out(static_cast<int32_t>(levels.size()));
    int32_t i = 0;
    for (int8_t l : levels) out[i++] = l;
    return out;
  }
};

TEST_F(AppearTermTest, TermsAreMetByRankTechnologyOrPlan) {
  using game::ItemData;
  // Any one route is enough: rank 13 is out of reach at rank 4, yet completed plan 80 meets the
  // terms. Zeros in the technology list do not count as a route, since with plan 81 open they
  // leave the terms unmet. The score is a distance, not the answer: {4, -1, 2} misses the first
  // level by 2 and exceeds the third by 3, which gives -1 although the terms are not met. Without
  // terms the score is INT_MIN.
  const struct {
    bool terms;
    int32_t rank;
    std::initializer_list<int8_t> tech;
    int32_t plan;
    bool met;
    int32_t score;
  } cases[] = {
      {false, -1, {}, -1, false, INT_MIN}, {true, -1, {}, -1, true, 0},  {true, 5, {}, -1, false, 1},
      {true, 10, {}, -1, false, 2},        {true, 4, {}, -1, true, 0},   {true, 0, {}, -1, true, -1},
      {true, -1, {2, -1, 5}, -1, true, 0}, {true, -1, {3}, -1, false, 1}, {true, -1, {-1, 1}, -1, false, 1},
      {true, -1, {4, -1, 2}, -1, false, -1}, {true, 13, {}, 80, true, 0}, {true, 0, {}, 80, true, -1},
      {true, -1, {}, 81, false, 1},        {true, 19, {}, 81, false, 5}, {true, -1, {0, 0, 0}, 81, false, 1},
  };
  for (const auto& c : cases) {
    const auto tech = Tech(c.tech);
    EXPECT_EQ(ItemData::CheckAppearTerm(c.terms, c.rank, tech, c.plan), c.met) << c.rank << "," << c.plan;
    EXPECT_EQ(ItemData::GetAppearTermScore(c.terms, c.rank, tech, c.plan), c.score) << c.rank << "," << c.plan;
  }
  auto gun = AddModel(PartsRow().Set(7, "5"));
  // A plain part also needs the factory. Its rank 2 is met from the start, but until the flag is
  // on the check fails and the score is 100. The weapon above is scored by its rank alone while
  // the factory is still missing.
  auto wing = AddModel(PartsRow().Set(0, "6").Set(2, "0").Set(7, "2"));
  EXPECT_FALSE(gun->CheckAppearTerm());
  EXPECT_EQ(gun->GetAppearTermScore(), 1);
  EXPECT_FALSE(wing->CheckAppearTerm());  // no factory yet
  EXPECT_EQ(wing->GetAppearTermScore(), 100);
  App().On(game::AppData::FLAG_FACTORY);
  EXPECT_TRUE(wing->CheckAppearTerm());
  EXPECT_EQ(wing->GetAppearTermScore(), -1);
}

TEST_F(PartsDataTest, OffsetsOnEachHardpointType) {
  PartsData m(PartsRow().Set(16, "3").Line());
  // The rectangle is set by hand, so NewGame is not needed. It spans x -10 to 10 and y -6 to 2.
  m.rect_ = game::IntArray{-10, -6, 20, 8};
  const struct {
    // Type 3 gives the vertical middle, -6 + 8 / 2 = -2. Type 5 gives 10 and 2, the right and
    // bottom edges. The 3 in type 4 is the row's column 16, for an x of -1. Type 0 has no offset.
    int type, x, y;
  } cases[] = {{3, 0, -2}, {4, 10 - 14 + 3, 6}, {5, 10, 2}, {0, 0, 0}};
  for (const auto& c : cases) {
    const auto offset = m.GetOffset(c.type);
    EXPECT_EQ(offset[0], c.x) << c.type;
    EXPECT_EQ(offset[1], c.y) << c.type;
  }
}

TEST(PartsDataRules, UnpacksElementsOnlyWithTheirMark) {
  // In -1 every bit is set, the mark's bit 30 included, and it must still be refused because it
  // stands for no elements.
  EXPECT_FALSE(PartsData::UnpackPartsElements(-1).has_value());
  EXPECT_FALSE(PartsData::UnpackPartsElements(0x123).has_value());
  // The low 12 bits are the first element, the next 8 bits the second and the 8 above them the
  // third, which is signed: 0xFE reads as -2.
  const auto e = PartsData::UnpackPartsElements((1 << 30) | (0xFE << 20) | (0x05 << 12) | 0x123);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ((*e)[0], 0x123);
  EXPECT_EQ((*e)[1], 5);
  EXPECT_EQ((*e)[2], -2);
}

TEST_F(PartsDataTest, ValueIsTheHighestTechnologyUpToTen) {
  // -1 entries are skipped and an empty list gives 0. In "3,7,-1" the highest is 7, while 12 is
  // cut to 10.
  const struct {
    const char* technology;
    int value;
  } cases[] = {{"", 0}, {"-1,-1", 0}, {"3,7,-1", 7}, {"12", 10}};
  for (const auto& c : cases) EXPECT_EQ(PartsData(PartsRow().Set(8, c.technology).Line()).GetValue(), c.value);
}

TEST_F(PartsDataTest, AShopNoticeNamesThePartAndItsShop) {
  const struct {
    const char* category;
    int32_t kind;
  } cases[] = {{"1", game::AppData::POPUP_WEAPONSHOP}, {"0", game::AppData::POPUP_PARTSSHOP}};
  for (const auto& c : cases) {
    // The buffer keeps earlier notices, so it is emptied for each case; otherwise the second would
    // find two entries.
    App().popupScriptBuffer_.clear();
    auto m = AddModel(PartsRow().Set(2, c.category));
    m->NewGame();
    m->StartShopSale(true);
    ASSERT_EQ(App().popupScriptBuffer_.size(), 1u) << c.category;
    EXPECT_EQ(App().popupScriptBuffer_[0].popId, c.kind);
    EXPECT_NE(App().popupScriptBuffer_[0].popMsg.ToUtf8().find("Gun"), std::string::npos);
  }
}

TEST_F(PartsDataTest, FindingStartsOneSaleAndQueuesTheShopNotice) {
  auto m = AddModel(PartsRow().Set(10, "1"));
  m->NewGame();
  // The counter is shared by all part models and its value here depends on what ran earlier, so
  // the test works from the value it finds.
  const int32_t before = PartsData::SALENUMBER;
  m->Find(false);
  EXPECT_EQ(m->state_, PartsData::STATE_FINDED);
  EXPECT_TRUE(m->new_);
  EXPECT_TRUE(m->shopSale_);
  EXPECT_EQ(m->saleNumber_, before);
  // The sale that Find started is still on, so this second start must not draw another number. The
  // counter has moved by one in total and the part keeps its number.
  m->StartShopSale(true);
  EXPECT_EQ(PartsData::SALENUMBER, before + 1);
  EXPECT_EQ(m->saleNumber_, before);
  m->new_ = false;
  // Setting the state the part is already in changes nothing, so a part the player has seen does
  // not become new again.
  m->ChangeState(PartsData::STATE_FINDED);
  EXPECT_FALSE(m->new_);
}

TEST_F(PartsDataTest, TheSavedStateRoundTripsAndANewGameResetsIt) {
  auto m = AddModel(PartsRow());
  m->NewGame();
  m->state_ = 1;
  m->new_ = true;
  m->newProducts_ = false;
  m->notice_ = true;
  m->haveCount_ = 999;
  m->level_ = 7;
  m->shopSale_ = true;
  // 70000 does not fit in 16 bits, so it comes back intact only if the sale number is saved in
  // full.
  m->saleNumber_ = 70000;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  m->Serialize(os);
  const game::ByteArray bytes = os->ToByteArray();
  // State, new, new products and notice take a byte each, then four for the count, one for level,
  // one for the sale flag and four for the sale number: 14 in all. The id is not saved, which lets
  // a model with another id read the bytes.
  EXPECT_EQ(bytes.Length(), 1 + 1 + 1 + 1 + 4 + 1 + 1 + 4);
  auto back = AddModel(PartsRow().Set(0, "8"));
  back->NewGame();
  back->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  auto again = std::make_shared<orvel::ByteArrayOutputStream>();
  back->Serialize(again);
  // Comparing the bytes written again covers each saved field at once.
  EXPECT_EQ(testsupport::VectorOf(again->ToByteArray()), testsupport::VectorOf(bytes));
  EXPECT_EQ(back->saleNumber_, 70000);
  back->NewGame();
  EXPECT_EQ(back->state_, 0);
  EXPECT_TRUE(back->newProducts_);
  EXPECT_EQ(back->level_, 1);
  EXPECT_FALSE(back->shopSale_);
  EXPECT_EQ(back->haveCount_, 0);
}

TEST_F(PartsDataTest, SalesAfterALoadFollowTheHighestSavedNumber) {
  auto saved = AddModel(PartsRow());
  saved->NewGame();
  saved->shopSale_ = true;
  saved->saleNumber_ = 20;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  saved->Serialize(os);
  // Zeroing the counter imitates a fresh start, so the 21 below can only come from the load, which
  // moves the counter to one past the saved 20. Without that step a new sale could repeat a number
  // already in use.
  PartsData::SALENUMBER = 0;
  auto back = AddModel(PartsRow().Set(0, "8"));
  back->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(os->ToByteArray()));
  EXPECT_EQ(PartsData::SALENUMBER, 21);
  auto fresh = AddModel(PartsRow().Set(0, "9"));
  fresh->NewGame();
  fresh->StartShopSale(false);
  EXPECT_EQ(fresh->saleNumber_, 21);
}

TEST_F(PartsDataTest, SpecialEffectsFoundAtStartOrWhenAcquired) {
  // The last column holds the flags and is added per effect: 1 makes it found from the start, 4
  // makes it a bad one that begins unfound.
  const char* row = "4\tQuick\t3\t2\t1,2,3\t\t5,6,7,8\t-1\t-1\t4\tFaster\t";
  SpecialEffectData init(orvel::String::FromUtf8(std::string(row) + "1"));
  SpecialEffectData later(orvel::String::FromUtf8(std::string(row) + "4"));
  EXPECT_EQ(init.partsSpeck_, 4);
  EXPECT_EQ(init.potentTerms_.Length(), 2);
  EXPECT_TRUE(later.Check(SpecialEffectData::FLAG_BAD));
  // A second NewGame must give the same result as the first, with nothing left over from the
  // earlier round.
  for (int round = 0; round < 2; ++round) {
    init.NewGame();
    later.NewGame();
  }
  EXPECT_EQ(init.state_, SpecialEffectData::STATE_FINDED);
  EXPECT_TRUE(init.new_);
  EXPECT_EQ(later.state_, SpecialEffectData::STATE_UNFINDED);
  later.ChangeState(SpecialEffectData::STATE_FINDED);
  EXPECT_TRUE(later.new_);
  // Clearing the mark and setting the same state again shows that only a real change of state
  // makes the effect new.
  later.new_ = false;
  later.ChangeState(SpecialEffectData::STATE_FINDED);
  EXPECT_FALSE(later.new_);

  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  init.Serialize(os);
  const game::ByteArray bytes = os->ToByteArray();
  // State and new mark are saved as one byte each. Reading them into the other effect turns its
  // cleared mark back on.
  EXPECT_EQ(testsupport::VectorOf(bytes), (std::vector<uint8_t>{1, 1}));
  later.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  EXPECT_TRUE(later.new_);
  EXPECT_THROW(SpecialEffectData(orvel::String::FromUtf8("4\tQuick\t3")), orvel::IllegalFileException);
}

// All four columns are required even though the last one is not looked at here: the same row cut
// to three is refused.
TEST(ReinforceGroupDataRow, ReadsItsParent) {
  const game::ReinforceGroupData g(orvel::String::FromUtf8("7\tEngines\t3\t0"));
  EXPECT_EQ(g.id_, 7);
  EXPECT_EQ(g.name_.ToUtf8(), "Engines");
  EXPECT_EQ(g.parent_, 3);
  EXPECT_THROW(game::ReinforceGroupData(orvel::String::FromUtf8("7\tEngines\t3")), orvel::IllegalFileException);
}

}  // namespace
}  // namespace gametest

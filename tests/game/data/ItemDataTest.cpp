// Item records: the row and what the loader derives, withdrawn items, value
// grades, price raises, combinations and the saved state.

#include <gtest/gtest.h>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "tests/support/game/DataKit.h"

namespace gametest {
namespace {

using game::ItemData;

ItemData Item(const RowKit& row) { return ItemData(row.Line()); }

TEST(ItemData, ReadsTheRowAndDerivesItsTexts) {
  const ItemData m = Item(ItemRow());
  EXPECT_EQ(m.id_, 12);
  // The short name is left empty in the default row, so the full name is copied in and display
  // code can read omit_ directly.
  EXPECT_EQ(m.omit_.ToUtf8(), "Ore");  // an empty short name is the name
  EXPECT_FALSE(m.isAppearTerm_);
  // These three tables come out null, not zero-length, so code that walks them has to test IsNull
  // first.
  EXPECT_TRUE(m.appearTechnology_.IsNull());
  EXPECT_TRUE(m.data_.IsNull());
  EXPECT_TRUE(m.termsScript_.IsNull());
  // Cell 7 picks the category and cell 32 the value put into the text. With 25, both <0> marks in
  // "HP <0> up, <0>!" are replaced, not just the first.
  const ItemData tool = Item(ItemRow().Set(7, "0").Set(32, "25").Set(62, "HP <0> up, <0>!"));
  EXPECT_EQ(tool.explain_.ToUtf8(), "HP 25 up, 25!");
  // For category 8 the enchant text is what follows <br>, so "Rice<br>Power" gives "Power".
  // Without a <br> the whole text stands in, as the next case shows.
  EXPECT_EQ(Item(ItemRow().Set(7, "8").Set(62, "Rice<br>Power")).enchantExplain_.ToUtf8(), "Power");
  EXPECT_EQ(Item(ItemRow().Set(7, "8").Set(62, "Rice")).enchantExplain_.ToUtf8(), "Rice");
  // Cell 35 is a table: & parts the entries and commas the cells. The main value 7 is the last
  // cell of 6,0,7, not the 9 of the first entry nor the 4 of the other entry that starts with 6.
  const ItemData arms = Item(ItemRow().Set(7, "16").Set(35, "5,0,9&6,1,4&6,0,7"));
  EXPECT_EQ(arms.GetEquipId(), 0);
  EXPECT_EQ(arms.equipMainValue_, 7);
  EXPECT_TRUE(Item(ItemRow().Set(14, "-1,2")).isAppearTerm_);
  // An accessory has an equip id, 3, but no main status. The -1 must be tested before it is used
  // as an index.
  EXPECT_EQ(ItemData::GetEquipMainStatus(ItemData::CATEGORY_ACS), -1);
  EXPECT_EQ(ItemData::GetEquipId(ItemData::CATEGORY_ACS), 3);
  // Being negative is not enough to be a random id: -15 counts, while -1 does not.
  EXPECT_TRUE(ItemData::IsRandomId(-15));
  EXPECT_FALSE(ItemData::IsRandomId(-1));
}

TEST(ItemData, DamagedRowsFail) {
  EXPECT_THROW(Item(ItemRow().Drop(1)), orvel::IllegalFileException);
  // Cell 64 needs all its values: the two in "1,0" are refused, while the three in "0,1,1" load in
  // the next test.
  EXPECT_THROW(Item(ItemRow().Set(64, "1,0")), orvel::IllegalFileException);
  EXPECT_THROW(Item(ItemRow().Set(21, "ten")), sys::Exception);
}

TEST(ItemData, WithdrawnItemsStayUnfound) {
  // Either mark withdraws an item by itself: a "-" in cell 5, or a leading 0 in cell 64.
  for (const RowKit& row : {ItemRow().Set(5, "-"), ItemRow().Set(64, "0,1,1")}) {
    ItemData m = Item(row);
    EXPECT_TRUE(m.IsAbolition());
    m.NewGame();
    // The change is dropped without an exception, so a caller has to read state_ back to learn
    // whether the item was found.
    m.ChangeState(ItemData::STATE_FINDED);
    EXPECT_EQ(m.state_, ItemData::STATE_UNFINDED);
    EXPECT_FALSE(m.new_);
  }
  // The same two calls on an ordinary row do raise the mark, so the result above comes from the
  // withdrawal.
  ItemData m = Item(ItemRow());
  m.NewGame();
  m.ChangeState(ItemData::STATE_FINDED);
  EXPECT_TRUE(m.new_);
}

TEST(ItemData, ValueGrades) {
  // Cell 10 is the plain grade and cell 11 the lottery one. A lottery grade of -1 falls back to
  // the plain grade, both are held to 10 (12 and 15 become 10), and a plain -1 stays -1 even with
  // a lottery grade of 4.
  const struct {
    const char *value, *lot;
    int plain, lottery;
  } cases[] = {{"7", "-1", 7, 7}, {"12", "-1", 10, 10}, {"-1", "4", -1, -1}, {"3", "15", 3, 10}};
  for (const auto& c : cases) {
    const ItemData m = Item(ItemRow().Set(10, c.value).Set(11, c.lot));
    EXPECT_EQ(m.GetValue(false), c.plain) << c.value;
    EXPECT_EQ(m.GetValue(true), c.lottery) << c.value;
  }
}

// The raise is a share of cell 22 that starts at 90% and loses 10 points after every five
// purchases, down to 20%. For 11 purchases (11 - 1) / 5 = 2 steps leave 70%, so 700 of 1000; 36
// purchases reach the 20% floor and 90 stay on it.
TEST(ItemData, PriceRaisesShrinkWithPurchasesAndStopAtTheCap) {
  ItemData m = Item(ItemRow().Set(22, "1000"));
  m.NewGame();
  const struct {
    int bought;
    int64_t raise;
  } cases[] = {{1, 900}, {5, 900}, {6, 800}, {10, 800}, {11, 700}, {35, 300}, {36, 200}, {90, 200}};
  for (const auto& c : cases) {
    // RaisePrice adds to the current price, so the price is put back each round to keep the raises
    // from piling up.
    m.price_ = 1000;
    m.buyNum_ = c.bought;
    m.RaisePrice();
    EXPECT_EQ(m.price_, 1000 + c.raise) << c.bought;
  }
  // With 8 in cell 65 the raise does not shrink: after 40 purchases it is still the full 1000.
  ItemData seed = Item(ItemRow().Set(22, "1000").Set(65, "8"));
  seed.NewGame();
  seed.buyNum_ = 40;
  seed.RaisePrice();
  EXPECT_EQ(seed.price_, 2000);
  // buyNum_ is still 90 from the loop, so the raise is 200. 9999900 + 200 would be 10000100, and
  // the price stops at 10000000.
  m.price_ = 9999900;
  m.RaisePrice();
  EXPECT_EQ(m.price_, 10000000);
  m.price_ = 1234;
  EXPECT_EQ(m.GetBasePrice(), 1200);
}

TEST(ItemData, CombinationsAndFoundBits) {
  ItemData m = Item(ItemRow());
  m.NewGame();
  EXPECT_EQ(m.GetCombination(40), 0);
  // An entry has three states, 1, 0 and -1, so reading it as a yes or no would lose one. Entry 41
  // stays 0, which shows that neighbours do not share storage.
  m._setCombination(40, 1);
  EXPECT_EQ(m.GetCombination(40), 1);
  m._setCombination(40, -1);
  EXPECT_EQ(m.GetCombination(40), -1);
  EXPECT_EQ(m.GetCombination(41), 0);
  m.SetFindCombination(223, true);
  EXPECT_TRUE(m.IsFindCombination(223));
  // Asking about -1 answers false, so a caller with no combination need not test first.
  // GetCombination below does throw on a negative index.
  EXPECT_FALSE(m.IsFindCombination(-1));
  // The two stores have different limits: combinations end before 208, found bits before 224.
  EXPECT_THROW(m._setCombination(208, 1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(m.SetFindCombination(224, true), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(m.GetCombination(-2), sys::ArgumentOutOfRangeException);
  m.SetFindReinforce(3, true);
  EXPECT_TRUE(m.IsFindReinforce(3));
  m.SetFindReinforce(3, false);
  EXPECT_FALSE(m.IsFindReinforce(3));
  ItemData low = Item(ItemRow().Set(10, "2"));
  low.NewGame();
  // No bit was set on this item, so the true comes from the grade in cell 10. Group 31 is the top
  // bit of a 32-bit word.
  EXPECT_TRUE(low.IsFindReinforce(31));  // low grades know every group
}

// Serialize writes the current layout, so the tests make an older record by cutting bytes off this
// one.
game::ByteArray Saved(ItemData& m) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  m.Serialize(os);
  return os->ToByteArray();
}

TEST(ItemData, SavedStateRoundTripsAndRebuildsThePrice) {
  ItemData m = Item(ItemRow());
  m.NewGame();
  m.state_ = 1;
  m.buyNum_ = 7;
  m.hiddenNew_ = true;
  m.SetFindCombination(70, true);
  m.findReinforceBits_ = 5;
  const auto bytes = Saved(m);
  // The sum is 61 bytes. Its 7 * 4 part is seven 32-bit words, enough for the 224 found bits, and
  // the last 4 are the reinforce bits. A field added to the record changes this length and needs a
  // version test in Deserialize.
  EXPECT_EQ(bytes.Length(), 1 + 3 + 12 + 8 + 4 + 1 + 7 * 4 + 4);
  ItemData r = Item(ItemRow());
  r.NewGame();
  r.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes), 16);
  EXPECT_EQ(r.state_, 1);
  EXPECT_EQ(r.buyNum_, 7);
  EXPECT_TRUE(r.hiddenNew_);
  EXPECT_TRUE(r.IsFindCombination(70));
  EXPECT_EQ(r.findReinforceBits_, 5);
  // The count of m was set by hand, so m still costs 1000. The 1620 read here is therefore rebuilt
  // from the count: six raises of 90 and one of 80.
  EXPECT_EQ(r.price_, 1000 + 6 * 90 + 80);  // purchases 0 to 6 raised again

  // A save before version 12 has no hidden-new byte.
  ItemData tool = Item(ItemRow().Set(7, "0"));
  tool.NewGame();
  tool.hiddenNew_ = true;
  game::ByteArray b = Saved(tool);
  // In a category 0 record the hidden-new byte comes last, so dropping one byte gives the older
  // layout.
  game::ByteArray old(b.Length() - 1);
  for (int32_t i = 0; i < old.Length(); ++i) old[i] = b[i];
  ItemData back = Item(ItemRow().Set(7, "0"));
  back.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(old), 11);
  EXPECT_FALSE(back.hiddenNew_);

  ItemData gone = Item(ItemRow().Set(5, "-"));
  // The bytes come from an item in state 1. The row's withdrawal outranks the save, so the item
  // loads as unfound.
  gone.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes), 16);
  EXPECT_EQ(gone.state_, ItemData::STATE_UNFINDED);
  EXPECT_FALSE(gone.new_);
}

// A saved purchase count is priced as that many raises, a huge (damaged)
// one at once and at the cap.
TEST(ItemData, ASavedPurchaseCountIsPricedAsItsRaises) {
  for (const bool seed : {false, true}) {
    // The raise reaches its floor at 36 purchases, so 35, 36 and 37 lie around the point from
    // which each further raise is the same.
    for (const int32_t bought : {0, 35, 36, 37, 90}) {
      SCOPED_TRACE(testing::Message() << (seed ? "seed " : "") << bought);
      ItemData raised = Item(seed ? ItemRow().Set(65, "8") : ItemRow());
      raised.NewGame();
      // The loop counts in buyNum_ itself because RaisePrice reads it, so each raise sees the
      // number of purchases before it.
      for (raised.buyNum_ = 0; raised.buyNum_ < bought; ++raised.buyNum_) raised.RaisePrice();
      ItemData m = Item(seed ? ItemRow().Set(65, "8") : ItemRow());
      m.NewGame();
      m.buyNum_ = bought;
      ItemData r = Item(seed ? ItemRow().Set(65, "8") : ItemRow());
      r.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(Saved(m)), 16);
      EXPECT_EQ(r.price_, raised.price_);
      EXPECT_EQ(r.buyNum_, bought);
    }
  }
  ItemData m = Item(ItemRow());
  m.NewGame();
  // Raising two billion times one by one would stall the load, and the plain sum would pass the
  // 32-bit range long before the end. The result has to be the cap.
  m.buyNum_ = 2000000000;
  ItemData r = Item(ItemRow());
  r.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(Saved(m)), 16);
  EXPECT_EQ(r.price_, ItemData::PRICE_MAX);
}

TEST(ItemData, ToolUseEffectsTellPilotsAndBoxTimes) {
  // Each medal takes 3600000 off the time: "8,4" starts at 216000000, so 2 medals leave 208800000
  // and 60 leave 0. Effects with an unknown, negative or missing second value give 0.
  const struct {
    const char* effect;
    bool pilot;
    int32_t medal;
    int64_t time;
  } cases[] = {
      {"", false, 0, 0},           {"0", true, 0, 0},           {"7,3", true, 0, 0},
      {"8,1", false, 0, 1800000},  {"8,3", false, 0, 86400000}, {"8,4", false, 2, 216000000 - 7200000},
      {"8,4", false, 60, 0},       {"8,2", false, 7, 0},        {"8,5", false, 0, 0},
      {"8,-1", false, 0, 0},       {"8", false, 0, 0},          {"10,4", false, 0, 0},
      {"11", false, 0, 0},         {"-1", false, 0, 0},
  };
  for (const auto& c : cases) {
    const ItemData m = Item(ItemRow().Set(7, "0").Set(34, c.effect));
    EXPECT_EQ(m.IsUseCafePilot(), c.pilot) << c.effect;
    EXPECT_EQ(m.GetUseItemTime(c.medal), c.time) << c.effect << " medal " << c.medal;
  }
}

TEST(ItemData, SpecialTalkGoesInFrontOnce) {
  using game::EventData;
  const game::IntTable script{game::IntArray{3, 1}, game::IntArray{7}};
  // The new row has one cell, the command, and the old rows move down by one: {3, 1} is now row 1
  // and {7} row 2.
  const game::IntTable talk = ItemData::CheckSpecialTalk(script, orvel::String::FromUtf8("Hello"));
  ASSERT_EQ(talk.Length(), 3);
  EXPECT_EQ(talk[0].Length(), 1);
  EXPECT_EQ(talk[0][0], EventData::SCR_SPECIAL_TALK);
  EXPECT_EQ(talk[1][1], 1);
  EXPECT_EQ(talk[2][0], 7);
  // A script that already starts with the talk row comes back at the same length, so the check may
  // run again on its own result.
  EXPECT_EQ(ItemData::CheckSpecialTalk(talk, orvel::String::FromUtf8("Hello")).Length(), 3);
  EXPECT_EQ(ItemData::CheckSpecialTalk(script, orvel::String::FromUtf8("")).Length(), 2);
  EXPECT_EQ(ItemData::CheckSpecialTalk(script, orvel::String()).Length(), 2);
  // A script with no rows still gets the talk row, so the text is shown even when nothing follows
  // it.
  const game::IntTable fromNothing = ItemData::CheckSpecialTalk(game::IntTable(), orvel::String::FromUtf8("Hi"));
  ASSERT_EQ(fromNothing.Length(), 1);
  EXPECT_EQ(fromNothing[0][0], EventData::SCR_SPECIAL_TALK);
}

}  // namespace
}  // namespace gametest

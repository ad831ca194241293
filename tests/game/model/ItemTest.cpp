// Item stacks: stock through transient copies, currencies, the marks each
// kind of item sets when stocked, quality, prices and the two records.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/sys/ScopeGuard.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/base/GameForm.h"
#include "game/model/Item.h"
#include "game/online/CoinManager.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Item;
using game::ItemData;

// Exercises Item against the stock tables of a StockWorld: changes of stock, quality, prices,
// texts and the byte records. Most tests add item records, act through Copy or directly on a table
// Stack, and then read the result from the table, the save values or the wallet. A Copy is a
// separate Item of the same record, so a change made through it has to show up in the shared table
// and not in the copy. Write and Reader carry the record tests through byte arrays in memory.
// Tests that touch static state, such as the coin manager, the language or the redraw hook, put it
// back before they end.
class ItemTest : public StockWorld {
 protected:
  std::shared_ptr<Item> Copy(int32_t itemId, int32_t quality = 0) {
    return std::make_shared<Item>(App().itemData_[itemId], quality);
  }
  // Takes the writing step as a callback, so that save records and upload records can share it.
  static orvel::ByteArray Write(const std::function<void(const orvel::OutputStreamPtr&)>& write) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    write(os);
    return os->ToByteArray();
  }
  static orvel::InputStreamPtr Reader(const orvel::ByteArray& bytes) {
    return std::make_shared<orvel::ByteArrayInputStream>(bytes);
  }
};

TEST_F(ItemTest, StockAddedThroughACopyLandsOnTheTableStack) {
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, 0);
  const auto copy = Copy(2);
  EXPECT_EQ(copy->stock_, 1);
  copy->AddStock(3);
  EXPECT_EQ(Stack(2, 0).stock_, 3);
  EXPECT_EQ(copy->stock_, 1);
  Stack(2, 0).stock_ = 4;
  copy->SubStock(10);
  EXPECT_EQ(Stack(2, 0).stock_, 0);  // never below none
  // The low 32 bits of 5 << 32 are all zero. A count narrowed to int before the limit is applied
  // would add nothing and leave the stack at 0, so the sum has to be limited while it is still 64
  // bits wide.
  Stack(2, 0).AddStock(int64_t{5} << 32);
  EXPECT_EQ(Stack(2, 0).stock_, INT32_MAX);  // nor past the int range
}

// The first value in data_ is what one item is worth: two items of 1000 lift 5000 to 7000, and
// taking two brings it back. For these kinds GetStock gives the wallet's amount, 5000, and not a
// number of items.
TEST_F(ItemTest, CurrencyItemsChangeTheWalletByTheirValue) {
  auto money = AddItemRecord(5, ItemData::CATEGORY_GOLD, 0);
  money->data_ = game::IntTable{game::IntArray{1000}};
  auto points = AddItemRecord(3, ItemData::CATEGORY_DATA, 0);
  points->data_ = game::IntTable{game::IntArray{10}};
  Long(AppData::SAVEL_MONEY) = 5000;
  Copy(5)->AddStock(2);
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 7000);
  Copy(5)->AddStock(-2);
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 5000);
  EXPECT_EQ(Copy(5)->GetStock(), 5000);
  Copy(3)->AddStock(3);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 30);
  EXPECT_EQ(Stack(3, 0).stock_, 0);  // the stack itself keeps nothing
  // Medals go to the wallet, logged as spent or earned in play.
  game::MyCoin::ResetForTest();
  // The coin manager is a single shared instance, so it is reset before and after. Starting from
  // 0, three items of 5 make 15 medals and taking one leaves 10; the second log entry therefore
  // holds 15 as the amount before.
  game::MyCoin::GetInstance().NewGame(0);
  auto medals = AddItemRecord(4, ItemData::CATEGORY_MEDAL, 0);
  medals->data_ = game::IntTable{game::IntArray{5}};
  Copy(4)->AddStock(3);
  EXPECT_EQ(Copy(4)->GetStock(), 15);
  Copy(4)->AddStock(-1);
  EXPECT_EQ(App().GetMedal(), 10);
  const auto& log = game::MyCoin::GetInstance().GetLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].Type, game::MyCoin::LOGTYPE_GAME);
  EXPECT_EQ(log[1].Before, 15);
  game::MyCoin::ResetForTest();
}

// Each case stocks item 8 with another category and expects one save value to change. For part
// blueprints data_ names a parts model, and the model decides the slot: model 0 counts as a
// weapon, model 1 as a custom part. Taking items away leaves the mark at 0 and does not push it
// below.
TEST_F(ItemTest, EachKindOfItemSetsItsMarksWhenStocked) {
  AddPartsModel(0, true);
  AddPartsModel(1, false);
  struct Case {
    const char* what;
    int32_t category;
    int32_t data;
    int64_t num;
    int32_t slot;
    int32_t value;
  } cases[] = {
      {"aircraft blueprint", ItemData::CATEGORY_PLAN_PLANE, 0, 2, AppData::SAVEI_PLAN_PLANE_STOCK, 2},
      {"weapon blueprint", ItemData::CATEGORY_PLAN_PARTS, 0, 3, AppData::SAVEI_PLAN_WEAPON_STOCK, 3},
      {"part blueprint", ItemData::CATEGORY_PLAN_PARTS, 1, 4, AppData::SAVEI_PLAN_CUSTOM_STOCK, 4},
      {"recipe", ItemData::CATEGORY_RECIPE, 0, 1, AppData::SAVEI_RECIPE_STOCK, 1},
      {"recipe taken", ItemData::CATEGORY_RECIPE, 0, -5, AppData::SAVEI_RECIPE_STOCK, 0},
      {"material", ItemData::CATEGORY_MATERIAL, 0, 1, AppData::SAVEI_GET_MATERIAL, 1},
      {"material taken", ItemData::CATEGORY_MATERIAL, 0, -1, AppData::SAVEI_GET_MATERIAL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t slot : {AppData::SAVEI_PLAN_PLANE_STOCK, AppData::SAVEI_PLAN_WEAPON_STOCK,
                         AppData::SAVEI_PLAN_CUSTOM_STOCK, AppData::SAVEI_RECIPE_STOCK, AppData::SAVEI_GET_MATERIAL}) {
      // The cases share these slots, so a mark left by the case before would falsify the next.
      Int(slot) = 0;
    }
    auto record = AddItemRecord(8, c.category, 0);
    record->data_ = game::IntTable{game::IntArray{c.data}};
    // Ten in stock gives the cases with a negative count something to take from.
    Stack(8, 0).stock_ = 10;
    Copy(8)->AddStock(c.num);
    EXPECT_EQ(Int(c.slot), c.value);
  }
  EXPECT_TRUE(App().Check(AppData::FLAG_COMPOSE));

  auto cafe = AddItemRecord(9, ItemData::CATEGORY_ITEM, 0);
  // A tool with a use effect raises the use flag as soon as it is stocked, without being used.
  cafe->toolUseEffect_ = game::IntArray{1};
  EXPECT_FALSE(App().Check(AppData::FLAG_USE_ITEM));
  Copy(9)->AddStock(1);
  EXPECT_TRUE(App().Check(AppData::FLAG_USE_ITEM));
  EXPECT_EQ(Int(AppData::SAVEI_GET_USETOOL), 1);
}

TEST_F(ItemTest, TheFirstTechnologyItemIsAnnouncedOnceAndOnTheBaseScreenByItsOwnEvent) {
  // The scripts pay different amounts so that the total shows which of them ran: 1 for event 206,
  // 100 for event 366 and 1000 for the find script.
  AddEvent(206, "30,1");
  AddEvent(366, "30,100");
  auto tech = AddItemRecord(6, ItemData::CATEGORY_TECHNOLOGY, 0);
  tech->platforms_[0] = 1;  // on sale on this build, so it can be found
  tech->findsScript_ = Rows("30,1000");
  App().frmGame_ = base_;
  Copy(6)->AddStock(2);
  // A run of event 206 would have made this 1101. With the base screen present 206 is only marked
  // as done, which is why the later stocking without that screen does not run it either.
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 1100);  // 366 and the find script
  EXPECT_TRUE(App().CheckAlreadyEvent(206));
  EXPECT_EQ(Int(AppData::SAVEI_TECHITEM_TOTAL), 2);
  EXPECT_EQ(tech->state_, game::BaseData::STATE_FINDED);
  App().frmGame_ = nullptr;
  Copy(6)->AddStock(1);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 1100);  // 206 never runs afterwards, nor the find script
  EXPECT_EQ(Int(AppData::SAVEI_TECHITEM_TOTAL), 3);

  AddItemRecord(7, ItemData::CATEGORY_TECHNOLOGY, 0);
  // Clearing the count makes event 206 due again. Item 7 has no find script, so the single point
  // added can come only from the event.
  App().eventNum_[206] = 0;
  Copy(7)->AddStock(1);  // away from the base screen: event 206
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 1101);
}

// The first lunch ticket finds its record by the one rule of finding: a
// ticket the tool shop sells goes on sale there, without a pop-up.
TEST_F(ItemTest, TheFirstLunchTicketIsFoundWithTheShopSaleOfFinding) {
  auto ticket = AddItemRecord(Item::ID_LUNCH_TICKET, ItemData::CATEGORY_ITEM, 0);
  ticket->platforms_[0] = 1;  // on sale on this build, so it can be found
  ticket->isSaleNormal_ = true;
  ticket->findsScript_ = Rows("30,7");
  // The buffer is compared with its size before the stocking, so entries already waiting in it do
  // not matter.
  const size_t popups = App().popupScriptBuffer_.size();
  Copy(Item::ID_LUNCH_TICKET)->AddStock(1);
  EXPECT_EQ(ticket->state_, game::BaseData::STATE_FINDED);
  EXPECT_TRUE(ticket->shopSale_);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 7);
  EXPECT_EQ(App().popupScriptBuffer_.size(), popups);
  Copy(Item::ID_LUNCH_TICKET)->AddStock(1);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 7);  // found once
}

// The stock is changed even though the script cannot run, and the failure stays inside AddStock:
// an exception passed on to the caller would fail this test. A later script on the same record
// still runs.
TEST_F(ItemTest, AFailingGetScriptLeavesTheStockChange) {
  auto record = AddItemRecord(2, ItemData::CATEGORY_MATERIAL, 0);
  record->getScript_ = Rows("12,0");  // a command this build lacks
  Copy(2)->AddStock(4);
  EXPECT_EQ(Stack(2, 0).stock_, 4);
  record->getScript_ = Rows("30,5");
  Copy(2)->AddStock(1);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 5);
}

// SetQuality moves a value into the range the record allows instead of refusing it: 5 becomes 2,
// and with rare_ at 1 a 0 becomes 1. The item's id_ has to follow, since each quality has its own
// stack index. Kinds without the quality flag stay at 0, whether the value comes through the
// constructor or the setter.
TEST_F(ItemTest, QualityIsLimitedToTheKindsThatHaveIt) {
  auto quality = AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  auto plain = AddItemRecord(3, ItemData::CATEGORY_MATERIAL, 0);
  Item item(quality);
  item.SetQuality(5);
  EXPECT_EQ(item.quality_, 2);
  EXPECT_EQ(item.id_, App().GetItemIndex(2, 2));
  quality->rare_ = 1;
  item.SetQuality(0);
  EXPECT_EQ(item.quality_, 1);
  Item other(plain, 2);
  EXPECT_EQ(other.quality_, 0);
  other.SetQuality(5);
  EXPECT_EQ(other.quality_, 0);
  EXPECT_TRUE(Item(quality, 1).Equals(std::make_shared<Item>(quality, 1)));
  EXPECT_FALSE(Item(quality, 1).Equals(std::make_shared<Item>(quality, 2)));
  EXPECT_FALSE(Item(quality, 1).Equals(nullptr));
}

// The raw prices 1030 and 60 come out as 1000 and 50. Quality 1 then adds half of the 1000 and
// quality 2 doubles it. The purchase price is a fifth, except for the cash item, which keeps its
// full 1000. The smallest amounts stay at 50: a fifth of 50 would be 10, and one and a half times
// 50 would be 75, yet both columns expect 50.
TEST_F(ItemTest, PricesFollowTheQualityAndTheShopRules) {
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY, 1030, 3);
  AddItemRecord(3, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_CASH, 1000);
  AddItemRecord(4, ItemData::CATEGORY_MATERIAL, 0, 60);
  const struct {
    int32_t itemId, quality;
    int64_t base, price, purchase, reinforce;
  } cases[] = {
      {2, 0, 1000, 1000, 200, 1500}, {2, 2, 2000, 2000, 400, 3000}, {2, 1, 1500, 1500, 300, 2250},
      {3, 0, 1000, 1000, 1000, 1500}, {4, 0, 50, 50, 50, 50},
  };
  for (const auto& c : cases) {
    const auto item = Copy(c.itemId, c.quality);
    SCOPED_TRACE(testing::Message() << "item " << c.itemId << " quality " << c.quality);
    EXPECT_EQ(item->GetBasePrice(), c.base);
    EXPECT_EQ(item->GetPrice(), c.price);
    EXPECT_EQ(item->GetPurchasePrice(), c.purchase);
    EXPECT_EQ(item->GetReinforceCost(), c.reinforce);
  }
  // Recycling: 3 at value 1 to 20 at value 10, times 3 and 5 for qualities 1 and 2.
  EXPECT_EQ(Copy(2, 0)->GetRecycleCost(), orvel::Graph::Easing(3, 20, 9, 2, 0));
  const int32_t c = Copy(2, 0)->GetRecycleCost();
  EXPECT_EQ(Copy(2, 2)->GetRecycleCost(), c * 5);
  // With rare_ at 1, quality 1 costs half as much again on top of its factor of 3. The half is an
  // integer division of the tripled cost, so the order of the operations matters when c is odd.
  App().itemData_[2]->rare_ = 1;
  EXPECT_EQ(Copy(2, 1)->GetRecycleCost(), c * 3 + c * 3 / 2);
}

TEST_F(ItemTest, SaveRecordsKeepTheStockOfStackingKindsInTheirVersionsWidth) {
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  AddItemRecord(7, ItemData::CATEGORY_KEYITEM, 0);
  Stack(2, 1).stock_ = 120;
  const orvel::ByteArray bytes = Write([&](const orvel::OutputStreamPtr& os) { Stack(2, 1).Serialize(os); });
  // Four bytes of item id, one of quality and four of stock.
  EXPECT_EQ(bytes.Length(), 9);
  Int(AppData::SAVEI_SAVEDATA_VERSION) = 15;
  Item back;
  back.Deserialize(Reader(bytes));
  EXPECT_EQ(back.itemId_, 2);
  EXPECT_EQ(back.quality_, 1);
  EXPECT_EQ(back.stock_, 120);
  EXPECT_EQ(back.id_, App().GetItemIndex(2, 1));

  // Up to version 14 the stock is a single byte, which makes the record six bytes long. The reader
  // has to choose the width from the save's version, as nothing in the record itself tells it.
  Int(AppData::SAVEI_SAVEDATA_VERSION) = 14;
  const orvel::ByteArray old{0, 0, 0, 2, 1, 77};
  Item older;
  older.Deserialize(Reader(old));
  EXPECT_EQ(older.stock_, 77);

  Int(AppData::SAVEI_SAVEDATA_VERSION) = 16;
  // The stack holds 9 when it is written, but the item read back has 1.
  Stack(7, 0).stock_ = 9;
  const orvel::ByteArray key = Write([&](const orvel::OutputStreamPtr& os) { Stack(7, 0).Serialize(os); });
  Item keyItem;
  keyItem.Deserialize(Reader(key));
  EXPECT_EQ(keyItem.stock_, 1);  // a key item never stacks

  // No item 50 exists here, and without its record the read cannot go on.
  const orvel::ByteArray unknown{0, 0, 0, 50, 0, 0, 0, 0, 1};
  Item none;
  EXPECT_THROW(none.Deserialize(Reader(unknown)), orvel::IllegalFileException);
}

// Unlike SetQuality, reading a save refuses a quality outside 0 to 2 instead of limiting it. Both
// the quality byte and the old one-byte stock are signed, so 0xFF is -1 and 0x80 is -128, while
// 0x7F is still a good stock of 127.
TEST_F(ItemTest, ASaveRecordOfAQualityOutsideTheTableOrANegativeStockFailsTheRead) {
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  const struct {
    int32_t version;
    orvel::ByteArray bytes;
    bool loads;
    int32_t quality, stock;
  } cases[] = {
      {16, {0, 0, 0, 2, 0, 0, 0, 0, 0}, true, 0, 0},
      {16, {0, 0, 0, 2, 2, 0x7F, 0xFF, 0xFF, 0xFF}, true, 2, INT32_MAX},
      {14, {0, 0, 0, 2, 2, 0x7F}, true, 2, 127},
      {16, {0, 0, 0, 2, 3, 0, 0, 0, 1}, false, 0, 0},
      {16, {0, 0, 0, 2, 0xFF, 0, 0, 0, 1}, false, 0, 0},   // quality -1
      {16, {0, 0, 0, 2, 0x7F, 0, 0, 0, 1}, false, 0, 0},   // quality 127
      {16, {0, 0, 0, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF}, false, 0, 0},  // stock -1
      {16, {0, 0, 0, 2, 1, 0x80, 0, 0, 0}, false, 0, 0},   // the lowest int
      {14, {0, 0, 0, 2, 1, 0x80}, false, 0, 0},            // a byte stock of -128
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " quality byte " << int{c.bytes[4]});
    Int(AppData::SAVEI_SAVEDATA_VERSION) = c.version;
    // Starts from quality 1 and stock 5, values that differ from those in the refused records with
    // a bad quality or stock. Reading has to check the whole record before it assigns anything, or
    // one of the two would have changed after the throw.
    Item item = Stack(2, 1);
    item.stock_ = 5;
    if (c.loads) {
      item.Deserialize(Reader(c.bytes));
      EXPECT_EQ(item.quality_, c.quality);
      EXPECT_EQ(item.stock_, c.stock);
      EXPECT_EQ(item.id_, App().GetItemIndex(2, c.quality));
    } else {
      EXPECT_THROW(item.Deserialize(Reader(c.bytes)), orvel::IllegalFileException);
      EXPECT_EQ(item.quality_, 1) << "a refused record leaves the item as it was";
      EXPECT_EQ(item.stock_, 5);
    }
  }
}

TEST_F(ItemTest, AQualityBeyondItsByteFailsTheWriteBeforeAnyByte) {
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  // These are the nearest values outside a signed byte, which runs from -128 to 127. They are put
  // straight into quality_ because SetQuality would limit them.
  for (const int32_t quality : {128, -129}) {
    Item item = Stack(2, 0);
    item.quality_ = quality;
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    for (const auto& write : {std::function<void()>([&] { item.Serialize(os); }),
                              std::function<void()>([&] { item.SerializeUpload(os); })}) {
      try {
        write();
        ADD_FAILURE() << quality << " written";
      } catch (const sys::InvalidOperationException& e) {
        const std::string what = e.Message().ToUtf8();
        EXPECT_NE(what.find("item 2"), std::string::npos) << what;
        EXPECT_NE(what.find("quality"), std::string::npos) << what;
      }
      // The check must come before the item id is written; otherwise four bytes of a broken record
      // would already be in the stream.
      EXPECT_EQ(os->ToByteArray().Length(), 0) << quality;
    }
  }
  Item edge = Stack(2, 0);
  // Writing asks whether the byte can hold the quality, not whether the item has it: 127 goes out
  // as a full nine-byte record, which a read then refuses.
  edge.quality_ = 127;
  EXPECT_EQ(Write([&](const orvel::OutputStreamPtr& os) { edge.Serialize(os); }).Length(), 9);
}

TEST_F(ItemTest, CountTextsComeFromTheRecord) {
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_FIG);
  App().itemData_[2]->unit_ = orvel::String::FromUtf8("本");
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  EXPECT_EQ(Copy(2)->GetNumText(12345).ToUtf8(), "12,345本");
  // The priority language is shared by the whole program, so it is set back for the tests that
  // follow.
  orvel::Language::SetPriorityLanguage(-1);
  EXPECT_TRUE(Item().GetNumText(3).IsNull());
}

// An upload record is the four-byte id, plus one byte of quality for kinds that have it. It holds
// no stock, so an item read from it counts as one. A quality of 9 is limited to 2 here, where a
// save record would be refused.
TEST_F(ItemTest, UploadRecordsHoldTheQualityOnlyForKindsWithQuality) {
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  AddItemRecord(3, ItemData::CATEGORY_MATERIAL, 0);
  const orvel::ByteArray plain = Write([&](const orvel::OutputStreamPtr& os) { Copy(3)->SerializeUpload(os); });
  EXPECT_EQ(plain.Length(), 4);
  const orvel::ByteArray rich = Write([&](const orvel::OutputStreamPtr& os) { Copy(2, 2)->SerializeUpload(os); });
  EXPECT_EQ(rich.Length(), 5);
  Item back;
  back.DeserializeUpload(Reader(rich));
  EXPECT_EQ(back.quality_, 2);
  EXPECT_EQ(back.stock_, 1);
  const orvel::ByteArray beyond{0, 0, 0, 2, 9};
  back.DeserializeUpload(Reader(beyond));
  EXPECT_EQ(back.quality_, 2);  // through SetQuality
}

TEST_F(ItemTest, AnyStockChangeHasTheBaseScreenDrawItsPictureAgain) {
  const game::FormPtr kept = App().frmGame_;
  auto base = std::make_shared<game::GameForm>();
  App().frmGame_ = base;
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, 0);
  AddItemRecord(5, ItemData::CATEGORY_GOLD, 0);
  const struct {
    const char* name;
    int32_t itemId;
    int32_t state;
    int64_t num;
    bool copy;
  } cases[] = {
      {"material into the pub's picture", 2, game::GameForm::STATE_PUB, 1, false},
      {"material taken in the hangar", 2, game::GameForm::STATE_HANGAR, -1, false},
      {"money, which goes to the wallet", 5, game::GameForm::STATE_OPEN, 3, false},
      {"through a transient copy", 2, game::GameForm::STATE_HANGAR, 2, true},
  };
  for (const auto& c : cases) {
    base->state_ = c.state;
    // Gives both scenes a known camera before each case, so that a reset of one and the untouched
    // other can be told apart.
    base->qCam_ = {{{10, 20}, {30, 40}}};
    if (c.copy) {
      Copy(c.itemId)->AddStock(c.num);
    } else {
      Stack(c.itemId, 0).AddStock(c.num);
    }
    // Scene 1 is the hangar and scene 0 serves the other states. A camera of INT32_MAX in both
    // coordinates marks the scene's picture as out of date.
    const size_t scene = c.state == game::GameForm::STATE_HANGAR ? 1 : 0;
    EXPECT_EQ(base->qCam_[scene], (std::array<int32_t, 2>{INT32_MAX, INT32_MAX})) << c.name;
    EXPECT_EQ(base->qCam_[1 - scene], (scene == 0 ? std::array<int32_t, 2>{30, 40} : std::array<int32_t, 2>{10, 20}))
        << c.name << ": the other scene keeps its camera";
  }
  App().frmGame_ = nullptr;
  EXPECT_NO_THROW(Stack(2, 0).AddStock(1)) << "no base screen to draw";
  // The earlier cases left 1 - 1 + 2 = 2 in this stack, and the call without a base screen adds
  // the third.
  EXPECT_EQ(Stack(2, 0).stock_, 3);
  App().frmGame_ = kept;
}

TEST_F(ItemTest, TheRedrawHookRunsOnceAfterEachStockChangeAndNoneIsNeeded) {
  const auto kept = Item::StockRedrawHook;
  // The hook is static, and the one set below refers to local variables of this test. The guard
  // puts the old hook back even if the test is left early; it is declared after kept, so kept
  // still exists when it runs.
  const sys::ScopeGuard restore([&kept] { Item::StockRedrawHook = kept; });
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, 0);
  AddItemRecord(5, ItemData::CATEGORY_GOLD, 0);
  int32_t runs = 0;
  int32_t stockSeen = -1;
  Item::StockRedrawHook = [&](AppData& app) {
    ++runs;
    EXPECT_EQ(&app, &App());
    stockSeen = Stack(2, 0).stock_;
  };
  // The stock carries over from case to case: 3, then 3 + 2 = 5, and still 5 after the money,
  // which leaves item 2 alone. A change through a copy reaches the table stack and must still run
  // the hook once, not twice.
  const struct {
    const char* name;
    int32_t itemId;
    bool copy;
    int64_t num;
    int32_t stock;
  } cases[] = {
      {"a table stack", 2, false, 3, 3},
      {"through a transient copy", 2, true, 2, 5},
      {"money, which goes to the wallet", 5, false, 1, 5},
  };
  for (const auto& c : cases) {
    runs = 0;
    if (c.copy) {
      Copy(c.itemId)->AddStock(c.num);
    } else {
      Stack(c.itemId, 0).AddStock(c.num);
    }
    EXPECT_EQ(runs, 1) << c.name;
    EXPECT_EQ(stockSeen, c.stock) << c.name << ": the hook sees the changed stock";
  }
  Item::StockRedrawHook = nullptr;
  EXPECT_NO_THROW(Stack(2, 0).AddStock(1)) << "no base screen was made";
  EXPECT_EQ(Stack(2, 0).stock_, 6);
}

}  // namespace
}  // namespace gametest

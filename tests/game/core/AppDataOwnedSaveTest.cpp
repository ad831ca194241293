// The owned parts and item stacks in the game save: their blocks as the
// writer makes them, the loader reading them back (also from older layouts
// and inside aircraft), damaged blocks, and the second pass of the object
// references around the blocks.

#include <gtest/gtest.h>

#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "tests/support/game/SaveFixture.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::ItemData;
using orvel::ByteArray;

// Copies the bytes into a vector, which gtest compares by content and prints element by element.
std::vector<uint8_t> Vec(const ByteArray& a) { return {a.begin(), a.end()}; }

// A stock world with parts models 3 and 4, item 0 without quality and item 1 with FLAG_QUALITY,
// whose stacks are told apart by quality. The new save is in place before a test touches a block.
class OwnedSave : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    AppData& app = App();
    app.InitSystemSaveData();
    app.save_ = AppData::NewGameSave();
    PutAircraftModelZero(app);
    auto attack = std::make_shared<game::AttributeData>();
    attack->id_ = 0;
    attack->flag_ = game::AttributeData::FLAG_ATTACK;
    app.attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>{attack};
    AddPartsModel(3, false);
    AddPartsModel(4, true);
    AddItemRecord(0, ItemData::CATEGORY_MATERIAL, 0);
    AddItemRecord(1, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
    // The references waiting for their second pass are static, so those left by another test would
    // be counted in this one. TearDown clears them again for the tests that follow.
    DataPack::BeginDeserialize();
  }
  void TearDown() override {
    DataPack::BeginDeserialize();
    StockWorld::TearDown();
  }

  // The part is not put in the owned list; the test does that, or uses only its record.
  std::shared_ptr<game::Parts> Part(int32_t model, int32_t level) {
    auto part = std::make_shared<game::Parts>(App().partsData_[model]);
    part->level_ = level;
    return part;
  }
  // The bytes the part itself writes, without a count. Expected blocks are built from them, so
  // these tests do not depend on the layout of a part.
  static ByteArray Record(const game::Parts& part) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    part.Serialize(os);
    return os->ToByteArray();
  }
  ByteArray Block(int32_t b) { return App().save_->bins[b]; }
  // The index is used unchecked, so the item and quality must name a stack that exists.
  int32_t Stock(int32_t itemId, int32_t quality) {
    return App().items_[static_cast<size_t>(App().GetItemIndex(itemId, quality))]->stock_;
  }
  void SetStock(int32_t itemId, int32_t quality, int32_t stock) {
    App().items_[static_cast<size_t>(App().GetItemIndex(itemId, quality))]->stock_ = stock;
  }
};

TEST_F(OwnedSave, TheWriterKeepsTheLoosePartsAndTheStacksInStock) {
  AppData& app = App();
  const auto first = Part(3, 2), second = Part(4, 7);
  app.parts_ = {first, second};
  SetStock(1, 2, 6);
  SetStock(0, 0, 9);
  app.SaveGame(false, true);

  // A four-byte count, high byte first, then the records back to back with no length between them.
  std::vector<uint8_t> parts{0, 0, 0, 2};
  for (const auto& part : {first, second}) {
    const auto record = Vec(Record(*part));
    parts.insert(parts.end(), record.begin(), record.end());
  }
  EXPECT_EQ(Vec(Block(AppData::SAVEB_PARTS)), parts);
  // Table order; stacks without stock are left out.
  const std::vector<uint8_t> items{0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 1, 2, 0, 0, 0, 6};
  // After the count of 2 come records of nine bytes: a four-byte item id, a one-byte quality and a
  // four-byte stock. Item 0 with stock 9 comes first although its stock was set last.
  EXPECT_EQ(Vec(Block(AppData::SAVEB_ITEMS)), items);
}

TEST_F(OwnedSave, ALoadedGameHasThePartsAndStocksItWasSavedWith) {
  AppData& app = App();
  app.parts_ = {Part(3, 2), Part(4, 7)};
  SetStock(1, 1, 4);
  app.SaveGame(false, true);
  const ByteArray saved = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  // The copy keeps the old parts alive. Otherwise a new part could get the address of a freed one,
  // and the pointer comparison below would mean nothing.
  const auto before = app.parts_;
  app.parts_.clear();
  SetStock(1, 1, 0);
  SetStock(0, 0, 50);  // not in the save: back to none
  app.LoadGame(0, saved);
  ASSERT_EQ(app.parts_.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NE(app.parts_[i], before[i]);
    EXPECT_EQ(app.parts_[i]->modelId_, before[i]->modelId_);
    EXPECT_EQ(app.parts_[i]->level_, before[i]->level_);
  }
  EXPECT_EQ(Stock(1, 1), 4);
  EXPECT_EQ(Stock(0, 0), 0);
}

TEST_F(OwnedSave, TheLoaderReadsHandWrittenBlocksOfEachStockLayout) {
  for (const int32_t version : {12, 16}) {
    SCOPED_TRACE(version);
    SaveFixture f;
    f.version = version;
    f.partRecords = {Record(*Part(4, 9))};
    // An entry is item id, quality, stock. Item 1 stands first here, so the loader has to place
    // stacks by their id and not by their position.
    f.items = {{1, 2, 77}, {0, 0, 5}};
    f.planeIds = {5};
    // The first number is a place counted on through the rows of fitted parts: place 1 is [0][1]
    // and place 7 is [PARTS_ARMS][1].
    f.fittedParts = {{1, Record(*Part(3, 4))}, {7, Record(*Part(4, 2))}};
    App().LoadGame(0, f.Write());
    AppData& app = App();
    // The second round loads over the game of the first, so a size of 1 also shows that the list
    // is replaced and not added to.
    ASSERT_EQ(app.parts_.size(), 1u);
    EXPECT_EQ(app.parts_[0]->level_, 9);
    EXPECT_EQ(Stock(1, 2), 77);
    EXPECT_EQ(Stock(0, 0), 5);
    ASSERT_EQ(app.airplanes_.size(), 1u);
    const auto& plane = app.airplanes_[0];
    ASSERT_NE(plane->parts_[0][1], nullptr);
    EXPECT_EQ(plane->parts_[0][1]->level_, 4);
    ASSERT_NE(plane->parts_[game::Airplane::PARTS_ARMS][1], nullptr);
    EXPECT_EQ(plane->parts_[game::Airplane::PARTS_ARMS][1]->modelId_, 4);
    EXPECT_EQ(plane->parts_[0][0], nullptr);
  }
}

TEST_F(OwnedSave, DamagedOwnedBlocksFailAndKeepWhatTheGameHad) {
  AppData& app = App();
  const auto kept = Part(3, 1);
  app.parts_ = {kept};
  SetStock(1, 0, 8);
  ByteArray unknownModel = Record(*Part(3, 1));
  // The record begins with the model id, high byte first, so byte 3 is its low byte and the id
  // becomes 99, which has no model.
  unknownModel[3] = 99;
  // Writes a count before arbitrary bytes, so the two can contradict each other.
  const auto block = [](int32_t count, const ByteArray& tail) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    orvel::StreamUtil::WriteInt(os, count);
    os->Write(tail);
    return os->ToByteArray();
  };
  // The cases break the count, the length or a reference. The cut item record, for example, has 7
  // of its 9 bytes.
  const struct {
    const char* what;
    int32_t block;
    ByteArray bytes;
  } cases[] = {
      {"parts beyond the block", AppData::SAVEB_PARTS, block(1000, ByteArray(0))},
      {"a negative part count", AppData::SAVEB_PARTS, block(-1, ByteArray(0))},
      {"an unknown part model", AppData::SAVEB_PARTS, block(1, unknownModel)},
      {"stacks beyond the block", AppData::SAVEB_ITEMS, block(40, ByteArray(0))},
      {"a cut item record", AppData::SAVEB_ITEMS, block(1, ByteArray{0, 0, 0, 1, 0, 0, 0})},
      {"an unknown item", AppData::SAVEB_ITEMS, block(1, ByteArray{0, 0, 0, 9, 0, 0, 0, 0, 1})},
  };
  for (const auto& c : cases) {
    SaveFixture f;
    // The fixture's own part and stock differ from those in the game (model 4 against 3, stock 2
    // against 8). One block is damaged and the other stays readable, so a loader that put a block
    // in place before reading the next would be caught by the checks below.
    f.partRecords = {Record(*Part(4, 3))};
    f.items = {{1, 0, 2}};
    f.overrides = {{c.block, c.bytes}};
    EXPECT_THROW(app.LoadGame(0, f.Write()), std::exception) << c.what;
    ASSERT_EQ(app.parts_.size(), 1u) << c.what;
    // Compares pointers: the very same part must still be there, not an equal one.
    EXPECT_EQ(app.parts_[0], kept) << c.what;
    EXPECT_EQ(Stock(1, 0), 8) << c.what;
  }
}

TEST_F(OwnedSave, ALoadForgetsReferencesReadBeforeItAndResolvesItsOwn) {
  // A pack read before the load waits for a second pass the load's own
  // bracket drops.
  auto stale = std::make_shared<DataPack>();
  // Reading the pack only queues its reference; data_ is filled in by the second pass.
  stale->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(ByteArray{1, 0xFF, 0xFF, 0, 0, 0, 0}));
  ASSERT_EQ(DataPack::GetPendingCount(), 1);
  App().LoadGame(0, SaveFixture{}.Write());
  EXPECT_EQ(DataPack::GetPendingCount(), 0);
  // Resolving it would tie a pack from before the load to the objects of the loaded game.
  EXPECT_EQ(stale->data_, nullptr) << "not resolved by the load";
}


TEST_F(OwnedSave, GoodsGiftsAndEmphasisMarksComeBackWithTheirReferencesResolved) {
  AppData& app = App();
  app.parts_ = {Part(3, 2), Part(4, 7)};
  const auto ore = app.itemData_[0];
  // One pack holds an item and the other an item record. The two kinds must come back as what they
  // were.
  app.shopGoods_ = {DataPack(std::make_shared<game::Item>(ore)).SetOption(3, 1), DataPack(ore).SetOption(2, 0)};
  app.overflowGoods_ = {DataPack(app.parts_[1]).SetOption(1)};
  app.lotteryGiftBuffer_ = {DataPack(ore).SetOption(5)};
  // The second mark has no data, and its type of 200 lies above 127, so reading it back as a
  // signed byte would turn it into -56.
  app.roomObjectEmphasis_ = {{1, 4, std::make_shared<DataPack>(ore)}, {0, 200, nullptr}};
  app.updateStoreEnable_ = false;
  app.SaveGame(false, true);
  const ByteArray saved = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  const ByteArray shop = Block(AppData::SAVEB_SHOP), marks = Block(AppData::SAVEB_ROOM_OBJECTS);
  // A block of four bytes would be a bare count of 0, and comparing it with the second save would
  // prove little.
  ASSERT_GT(shop.Length(), 4);

  app.shopGoods_.clear();
  app.overflowGoods_.clear();
  app.lotteryGiftBuffer_.clear();
  app.roomObjectEmphasis_.clear();
  app.LoadGame(0, saved);
  ASSERT_EQ(app.shopGoods_.size(), 2u);
  EXPECT_EQ(app.shopGoods_[0].GetItem()->GetItemId(), 0);
  EXPECT_EQ(app.shopGoods_[0].opt_, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(app.shopGoods_[1].GetItemData(), ore);
  ASSERT_EQ(app.overflowGoods_.size(), 1u);
  // The old parts are still in the game until the load replaces them, so the reference has to be
  // resolved against the new list.
  EXPECT_EQ(app.overflowGoods_[0].GetParts(), app.parts_[1]) << "the reloaded part itself";
  ASSERT_EQ(app.lotteryGiftBuffer_.size(), 1u);
  EXPECT_EQ(app.lotteryGiftBuffer_[0].GetItemData(), ore);
  EXPECT_EQ(app.lotteryGiftBuffer_[0].opt_, (std::vector<int32_t>{5}));
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 2u);
  EXPECT_EQ(app.roomObjectEmphasis_[0].scene, 1);
  EXPECT_EQ(app.roomObjectEmphasis_[0].type, 4);
  ASSERT_TRUE(app.roomObjectEmphasis_[0].data);
  EXPECT_EQ(app.roomObjectEmphasis_[0].data->GetItemData(), ore);
  EXPECT_EQ(app.roomObjectEmphasis_[1].type, 200);
  EXPECT_FALSE(app.roomObjectEmphasis_[1].data);
  // Saved again, the blocks are the same bytes.
  app.SaveGame(false, true);
  EXPECT_EQ(Vec(Block(AppData::SAVEB_SHOP)), Vec(shop));
  EXPECT_EQ(Vec(Block(AppData::SAVEB_ROOM_OBJECTS)), Vec(marks));
}

TEST_F(OwnedSave, DamagedReferenceBlocksFailTheLoadAndKeepTheGoods) {
  AppData& app = App();
  const auto ore = app.itemData_[0];
  app.shopGoods_ = {DataPack(ore).SetOption(1, 0)};
  struct Case {
    int32_t block;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {AppData::SAVEB_SHOP, {0x7F, 0xFF, 0xFF, 0xFF, 1}},             // a count past the bytes left
      {AppData::SAVEB_OVERFLOWS, {0, 0, 0, 1, 0, 0xFF, 0xFF, 0, 0, 0, 9}},  // part 9 is not owned
      {AppData::SAVEB_LOTTERY_GIFT, {0xFF, 0xFF, 0xFF, 0xFF}},        // a negative count
      {AppData::SAVEB_ROOM_OBJECTS, {100, 0, 0, 0}},                  // 100 entries in 3 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    SaveFixture fixture;
    fixture.overrides.push_back({c.block, ByteArray::From(c.bytes)});
    // The overflow case has a readable pack; it fails only when its reference is resolved. The
    // goods therefore must not be replaced before that second pass has succeeded.
    EXPECT_ANY_THROW(app.LoadGame(0, fixture.Write()));
    ASSERT_EQ(app.shopGoods_.size(), 1u);
    EXPECT_EQ(app.shopGoods_[0].GetItemData(), ore);
  }
}

}  // namespace
}  // namespace gametest

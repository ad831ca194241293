// Object references: construction and typed getters, options, equality and
// the save record with its two-pass load.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/base/Hangar.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::DataPack;
using game::DataPackPtr;

// Pins the save record of an object reference byte by byte, and the two passes that load it. Bytes
// writes a pack; Read runs the first pass, after which a pack with a number waits in a static list
// until DataPack::EndDeserialize turns the number into an object, mostly through the AppData
// tables. Inline objects and null references are complete after the first pass. A record is a type
// byte, a counted list of int options, a counted list of long options and a big-endian four-byte
// reference; a pack without a type is the single byte 0xFF.
std::vector<uint8_t> Bytes(const DataPack& pack) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  pack.Serialize(os);
  return os->ToByteArray().ToVector();
}

// The pack is made shared because one that has to wait for its object is refused without a shared
// owner. It comes back after the first pass only, so a test calls EndDeserialize before it asks
// for an object that is looked up.
DataPackPtr Read(const std::vector<uint8_t>& bytes) {
  auto pack = std::make_shared<DataPack>();
  pack->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(game::ByteArray::From(bytes)));
  return pack;
}

// The waiting list is static and outlives a single test, so a new load is begun both before and
// after each one.
class References : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    DataPack::BeginDeserialize();
  }
  void TearDown() override {
    DataPack::BeginDeserialize();
    GameWorld::TearDown();
  }
  // An aircraft with two part slots in row 0 and three weapon slots.
  static game::AirplanePtr Plane() {
    auto plane = std::make_shared<game::Airplane>();
    plane->parts_ = sys::Array<sys::Array<game::PartsPtr>>{sys::Array<game::PartsPtr>(2), sys::Array<game::PartsPtr>(3)};
    return plane;
  }
};

TEST_F(References, ATypeWithoutObjectWritesItsMarkers) {
  EXPECT_EQ(Bytes(DataPack()), (std::vector<uint8_t>{0xFF}));
  DataPack none;
  none.type_ = DataPack::TYPE_ITEM_DATA;
  // The two 0xFF counts stand for absent option lists, and the last four bytes, 0xFFFFFF9D, are
  // -99, the marker of a null reference.
  EXPECT_EQ(Bytes(none), (std::vector<uint8_t>{1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x9D}));

  auto back = Read({0xFF});
  EXPECT_EQ(back->type_, DataPack::TYPE_NONE);
  EXPECT_EQ(back->data_, nullptr);
  back = Read({1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x9D});
  EXPECT_EQ(back->type_, DataPack::TYPE_ITEM_DATA);
  // A null marker leaves nothing to look up, so the pack does not wait even though it has a type.
  EXPECT_EQ(DataPack::GetPendingCount(), 0);
}

TEST_F(References, OptionsAndIntegersRoundTrip) {
  DataPack pack(23);
  pack.SetOption(4, -2).SetOptionLong(int64_t{1} << 40);
  const auto bytes = Bytes(pack);
  // Type 7, two ints (4 and 0xFFFFFFFE, which is -2), one long whose third byte is 1 (2 to the
  // power of 40), then the integer 23 in the place of the reference.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 2, 0, 0, 0, 4, 0xFF, 0xFF, 0xFF, 0xFE, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                         0, 23}));
  const auto back = Read(bytes);
  EXPECT_EQ(back->GetInteger(), nullptr);  // waits for the second pass
  DataPack::EndDeserialize();
  ASSERT_NE(back->GetInteger(), nullptr);
  EXPECT_EQ(back->GetInteger()->IntValue(), 23);
  EXPECT_NE(back->data_, pack.data_);  // a new boxed value
  EXPECT_EQ(back->opt_, (std::vector<int32_t>{4, -2}));
  EXPECT_EQ(back->optL_, (std::vector<int64_t>{int64_t{1} << 40}));
  // The waiting number reads -1 once the object has been found.
  EXPECT_EQ(back->deserialize_, -1);
  EXPECT_EQ(Bytes(*back), bytes);
  EXPECT_EQ(back->GetName().ToUtf8(), "23");

  DataPack many(1);
  // The option count is one signed byte, in which 128 would read back as -128. Of the negative
  // counts only -1, the byte 0xFF, has a meaning, that of no list, and the -2 below is refused.
  many.SetOption(std::vector<int32_t>(128, 1));
  EXPECT_THROW(Bytes(many), sys::InvalidOperationException);
  EXPECT_THROW(Read({7, 0xFE, 0xFF, 0, 0, 0, 1}), orvel::IllegalFileException);  // count -2
}

// The integers -1, -10 and -99 are the record's markers: a pack holding one
// would read back as an inline, fitted or null reference (and -10 would make
// the reader take 16 bytes of what follows).
TEST_F(References, AnIntegerThatIsAMarkerIsNeverWritten) {
  for (const int32_t marker : {DataPack::REF_INLINE, DataPack::REF_FITTED, DataPack::REF_NULL}) {
    // Each marker gets a fresh stream, so a size of 0 at the end shows that not even the type byte
    // went out before the refusal.
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    try {
      DataPack(marker).Serialize(os);
      ADD_FAILURE() << marker << " written";
    } catch (const sys::InvalidOperationException& e) {
      EXPECT_NE(e.Message().ToUtf8().find(std::to_string(marker)), std::string::npos) << e.Message().ToUtf8();
    }
    EXPECT_EQ(os->Size(), 0) << marker;
  }
  // The numbers beside them are plain values.
  for (const int32_t value : {-2, -9, -11, -98, -100}) EXPECT_EQ(Bytes(DataPack(value)).back(), static_cast<uint8_t>(value));
}

// Every check runs before the first byte: a pack that cannot be written
// leaves what the stream already holds as it was.
TEST_F(References, AFailingPackLeavesTheStreamAsItWas) {
  DataPack many(1);
  many.SetOption(std::vector<int32_t>(128, 1));
  DataPack manyLong(1);
  // The single int option is valid, so the fault lies in the second list only. A writer that
  // checked each list as it came to it would by then have put out the type and the ints.
  manyLong.SetOption(1).SetOptionLong(std::vector<int64_t>(128, 1));
  DataPack unsupported;
  unsupported.type_ = 42;
  unsupported.data_ = std::make_shared<orvel::JInteger>(1);
  auto part = std::make_shared<game::Parts>();
  part->useMax_ = 300;  // an inline part whose record cannot hold its magazine
  const DataPack inlinePart(part);
  const std::vector<std::pair<const char*, DataPack>> cases = {{"options", many},
                                                               {"long options", manyLong},
                                                               {"type without a record", unsupported},
                                                               {"marker integer", DataPack(DataPack::REF_FITTED)},
                                                               {"inline part", inlinePart}};
  for (const auto& [name, pack] : cases) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    // The stream starts with one good pack of seven bytes (7, 0xFF, 0xFF, 0, 0, 0, 5), and the
    // failing pack must neither add to them nor change them.
    DataPack(5).Serialize(os);
    const auto before = os->ToByteArray().ToVector();
    EXPECT_THROW(pack.Serialize(os), sys::Exception) << name;
    EXPECT_EQ(os->ToByteArray().ToVector(), before) << name;
  }
}

TEST_F(References, APartFittedInASalvagedAircraftResolvesToThatVeryPart) {
  game::AppData& app = App();
  app.salvageAirplanes_ = {Plane(), Plane()};
  auto part = std::make_shared<game::Parts>();
  app.salvageAirplanes_[1]->parts_[1][2] = part;
  const auto bytes = Bytes(DataPack(part));
  // 0xFFFFFFF6 is -10, the marker of a fitted part. Four ints follow it as a path: list 1 (the
  // salvaged aircraft), aircraft 1, row 1, slot 2.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF6, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1,
                                         0, 0, 0, 2}));
  const auto back = Read(bytes);
  DataPack::EndDeserialize();
  // The path is followed through the live tables, so the pack ends up sharing the aircraft's own
  // part and not a copy of it.
  EXPECT_EQ(back->GetParts(), part);

  // A loose part is written by its index, before any aircraft holding it.
  app.parts_ = {std::make_shared<game::Parts>(), part};
  // The part still sits in the salvaged aircraft, yet its index 1 in parts_ wins, and the record
  // shrinks from 23 bytes to 7.
  EXPECT_EQ(Bytes(DataPack(part)), (std::vector<uint8_t>{0, 0xFF, 0xFF, 0, 0, 0, 1}));
}

TEST_F(References, StaleNumbersFailTheSecondPassNamingTypeAndNumber) {
  game::AppData& app = App();
  // This aircraft is alone in list 0 and has rows of two and three slots, so the path to row 1,
  // slot 3 misses by one.
  app.airplanes_ = {Plane()};
  struct Case {
    std::vector<uint8_t> bytes;
    const char* names;
  };
  // The message names the step that led nowhere: an aircraft absent from list 2 is reported under
  // type 2, though the pack itself refers to a part. 0xFFFFFFFB is -5, negative but no marker, so
  // it is treated as a number and fails like the others.
  const Case cases[] = {
      {{0, 0xFF, 0xFF, 0, 0, 0, 5}, "type 0: 5"},                                                  // loose part
      {{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF6, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "type 0: 3"},  // list 3
      {{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 3}, "type 0: 3"},  // slot 3
      {{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF6, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "type 2: 0"},  // no stored aircraft
      {{2, 0xFF, 0xFF, 0, 0, 0, 1}, "type 2: 1"},
      {{1, 0xFF, 0xFF, 0, 0, 0, 9}, "type 1: 9"},
      {{9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFB}, "type 9: -5"},
      {{10, 0xFF, 0xFF, 0, 0, 0, 0}, "type 10: 0"},
  };
  for (const Case& c : cases) {
    DataPack::BeginDeserialize();
    const auto pack = Read(c.bytes);
    try {
      DataPack::EndDeserialize();
      ADD_FAILURE() << c.names << " resolved";
    } catch (const orvel::IllegalFileException& e) {
      EXPECT_NE(e.Message().ToUtf8().find(c.names), std::string::npos) << e.Message().ToUtf8();
    }
    // A pack that fails keeps a null object, and the list ends up empty although the pass threw,
    // so nothing stale is carried into the next load.
    EXPECT_EQ(pack->data_, nullptr) << c.names;
    EXPECT_EQ(DataPack::GetPendingCount(), 0);
  }
}

TEST_F(References, RecordsResolveByIdAndAircraftOutsideTheListComeBackInline) {
  game::AppData& app = App();
  // The record's id is also its place in the table; places 0 and 1 stay null.
  app.technologyData_ = sys::Array<std::shared_ptr<game::TechnologyData>>(3);
  app.technologyData_[2] = std::make_shared<game::TechnologyData>();
  app.technologyData_[2]->id_ = 2;
  app.technologyData_[2]->name_ = orvel::String(u"Guns");
  const auto tech = Read(Bytes(DataPack(app.technologyData_[2])));
  DataPack::EndDeserialize();
  EXPECT_EQ(tech->GetTechnology(), app.technologyData_[2]);
  EXPECT_EQ(tech->GetName().ToUtf8(), "Guns");

  auto kept = Plane();
  app.airplanes_ = {Plane(), kept};
  // An aircraft in airplanes_ is written as its index there, here 1.
  EXPECT_EQ(Bytes(DataPack(kept)), (std::vector<uint8_t>{2, 0xFF, 0xFF, 0, 0, 0, 1}));
  // An aircraft written inline is read back as a full aircraft record, in
  // the current layout when no game save is loaded.
  auto model = std::make_shared<game::AirplaneData>();
  model->colorPattern_ = game::AirplaneData::COLORPAT_SOLID;
  model->color_ = 0;
  app.airplaneData_ = {model};
  auto stored = std::make_shared<game::Airplane>(model);
  stored->id_ = 31;
  // Being in trunkAirplanes_ gives an aircraft no index to be written by, so the record carries
  // the aircraft itself, id 31 included. What comes back is a new object, and changes to it do not
  // reach the stored one.
  app.trunkAirplanes_ = {stored};
  const auto copy = Read(Bytes(DataPack(stored)));
  // Inline objects are built during the first pass, which is why this part of the test needs no
  // EndDeserialize.
  EXPECT_EQ(DataPack::GetPendingCount(), 0);
  ASSERT_NE(copy->GetPlane(), nullptr);
  EXPECT_NE(copy->GetPlane(), stored);
  EXPECT_EQ(copy->GetPlane()->id_, 31);
}

TEST_F(References, LonePartsAndItemStacksTravelInline) {
  game::AppData& app = App();
  app.save_ = game::AppData::NewGameSave();
  app.save_->ints[game::AppData::SAVEI_SAVEDATA_VERSION] = 16;
  auto partModel = std::make_shared<game::PartsData>();
  partModel->id_ = 0;
  auto attack = std::make_shared<game::AttributeData>();
  attack->id_ = 0;
  attack->flag_ = game::AttributeData::FLAG_ATTACK;
  app.attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>{attack};
  app.partsData_ = sys::Array<std::shared_ptr<game::PartsData>>{partModel};
  auto part = std::make_shared<game::Parts>(partModel);
  part->level_ = 6;
  app.airplanes_ = {Plane()};  // holds it nowhere
  const auto partBytes = Bytes(DataPack(part));
  // Type 0, no option lists, then -1, the inline marker. The part's own record follows; here it
  // only has to be present, and its content is checked through the copy.
  const std::vector<uint8_t> head{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  ASSERT_GT(partBytes.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), partBytes.begin()));
  const auto partBack = Read(partBytes);
  EXPECT_EQ(DataPack::GetPendingCount(), 0);
  ASSERT_NE(partBack->GetParts(), nullptr);
  EXPECT_NE(partBack->GetParts(), part);
  EXPECT_EQ(partBack->GetParts()->level_, 6);
  // Writing the copy again must give the same bytes, which also covers the recorded fields that
  // are not compared one by one.
  EXPECT_EQ(Bytes(*partBack), partBytes);

  auto record = std::make_shared<game::ItemData>();
  record->id_ = 1;
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{nullptr, record};
  auto stack = std::make_shared<game::Item>(record);
  stack->stock_ = 300;
  app.items_ = {stack};  // even a stack of the table is written inline
  DataPack goods(stack);
  goods.SetOption(2);
  // Type 10 with one int option (2), no longs and the inline marker. The stack's own data comes
  // after that and ends in 0x01 0x2C, which is 256 + 44 = 300, so a stock above 255 is kept.
  const std::vector<uint8_t> itemBytes{10, 1, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0, 0, 0, 1, 0x2C};
  EXPECT_EQ(Bytes(goods), itemBytes);
  const auto itemBack = Read(itemBytes);
  EXPECT_EQ(DataPack::GetPendingCount(), 0);
  ASSERT_NE(itemBack->GetItem(), nullptr);
  EXPECT_NE(itemBack->GetItem(), stack);
  EXPECT_EQ(itemBack->GetItem()->stock_, 300);
  EXPECT_EQ(itemBack->opt_, (std::vector<int32_t>{2}));
}

TEST_F(References, EveryOwnedAndRecordTypeHasItsName) {
  game::AppData& app = App();
  auto planeModel = std::make_shared<game::AirplaneData>();
  planeModel->name_ = orvel::String(u"Kite");
  planeModel->modelNumber_ = orvel::String(u"K-1");
  auto plane = std::make_shared<game::Airplane>(planeModel);
  auto itemRecord = std::make_shared<game::ItemData>();
  itemRecord->name_ = orvel::String(u"Bolt");
  auto skill = std::make_shared<game::SkillData>();
  skill->name_ = orvel::String(u"Dive");
  auto floorModel = std::make_shared<game::FloorData>();
  floorModel->name_ = orvel::String(u"Dock");
  EXPECT_EQ(DataPack(plane).GetName().ToUtf8(), "K-1 Kite");
  // A stack goes by the name its item record gives for 0, so the two are compared with each other
  // and not with a fixed text.
  EXPECT_EQ(DataPack(std::make_shared<game::Item>(itemRecord)).GetName(), itemRecord->GetName(0));
  EXPECT_EQ(DataPack(skill).GetName().ToUtf8(), "Dive");
  EXPECT_EQ(DataPack(floorModel).GetName().ToUtf8(), "Dock");
  (void)app;
}

TEST_F(References, AFloorIsNamedByItsModelAndNumber) {
  game::AppData& app = App();
  app.floorData_ = sys::Array<std::shared_ptr<game::FloorData>>(4);
  for (const auto& [id, name] : std::vector<std::pair<int32_t, const char16_t*>>{{0, u"Yard"}, {1, u"Dock"}, {3, u"Lab"}}) {
    app.floorData_[id] = std::make_shared<game::FloorData>();
    app.floorData_[id]->name_ = orvel::String(name);
  }
  // Floor numbers count from 0 and are shown from 1, so number 1 of Dock reads その2. Model 0 shows
  // its bare name even with number 3, model 3 has a fixed name in place of its record's Lab, and
  // model 2, which has no record, leaves the name part empty.
  const struct {
    int32_t model, number;
    const char* name;
  } cases[] = {{1, 1, "Dock その2"}, {1, 0, "Dock その1"}, {0, 3, "Yard"}, {3, 0, "ﾄﾌﾞﾙ博士の研究室"}, {2, 0, " その1"}};
  for (const auto& c : cases) {
    auto floor = std::make_shared<game::HangarFloor>();
    floor->modelId_ = c.model;
    floor->number_ = c.number;
    EXPECT_EQ(floor->GetName().ToUtf8(), c.name) << c.model;
    EXPECT_EQ(DataPack(floor).GetName().ToUtf8(), c.name) << c.model;
    // For model 2 both sides are null: a floor without a record still answers.
    EXPECT_EQ(floor->GetData(), app.floorData_[c.model]);
  }
}

TEST_F(References, EveryFloorQueryKnowsAFloorByItsModelId) {
  // The floor table's record of model 2 carries a different id: only the
  // floor's own model id identifies it.
  game::AppData& app = App();
  app.floorData_ = sys::Array<std::shared_ptr<game::FloorData>>(3);
  app.floorData_[2] = std::make_shared<game::FloorData>();
  app.floorData_[2]->id_ = 7;
  app.hangar_ = std::make_shared<game::Hangar>();
  auto part = std::make_shared<game::Parts>();
  auto workshop = std::make_shared<game::HangarFloor>();
  workshop->modelId_ = 2;
  workshop->number_ = 1;
  workshop->laboTask_.type_ = 1;
  workshop->laboTask_.target_ = DataPack(part);
  // The null ahead of the workshop is an empty place that each search has to step over.
  app.hangar_->floors_ = sys::Array<sys::Array<game::HangarFloorPtr>>{sys::Array<game::HangarFloorPtr>{nullptr, workshop}};
  EXPECT_EQ(app.hangar_->GetFloorNum(2, true), 1);
  // 7 is the id inside the record. Finding no floor under it shows that the count does not go
  // through the record.
  EXPECT_EQ(app.hangar_->GetFloorNum(7, true), 0);
  EXPECT_EQ(app.hangar_->SearchFloor(2, 1), workshop);
  // The part was given no link to the floor; it is found as the target of the floor's laboTask_.
  EXPECT_EQ(part->GetLaboratory(), workshop);
  EXPECT_EQ(DataPack(workshop).GetFloorData(true), app.floorData_[2]);
  const auto back = Read(Bytes(DataPack(workshop)));
  DataPack::EndDeserialize();
  EXPECT_EQ(back->GetFloor(), workshop);
}

TEST_F(References, SkillAndFloorRecordsResolveByIdInTheSecondPass) {
  game::AppData& app = App();
  auto skill = std::make_shared<game::SkillData>();
  skill->id_ = 1;
  app.skillData_ = sys::Array<std::shared_ptr<game::SkillData>>{nullptr, skill};
  auto floorModel = std::make_shared<game::FloorData>();
  floorModel->id_ = 0;
  app.floorData_ = sys::Array<std::shared_ptr<game::FloorData>>{floorModel};
  const auto skillBytes = Bytes(DataPack(skill));
  EXPECT_EQ(skillBytes, (std::vector<uint8_t>{6, 0xFF, 0xFF, 0, 0, 0, 1}));
  const auto skillBack = Read(skillBytes);
  const auto floorBack = Read(Bytes(DataPack(floorModel)));
  // One pass resolves both waiting packs, though they look in different tables.
  DataPack::EndDeserialize();
  EXPECT_EQ(skillBack->GetSkillData(), skill);
  EXPECT_EQ(floorBack->GetFloorData(false), floorModel);

  const auto stale = Read({6, 0xFF, 0xFF, 0, 0, 0, 0});  // no skill at 0
  EXPECT_THROW(DataPack::EndDeserialize(), orvel::IllegalFileException);
  // As with the other stale numbers, the object stays null after the throw.
  EXPECT_EQ(stale->data_, nullptr);
}

TEST_F(References, AFloorIsWrittenByModelAndNumberAndAMissingFloorIsNoObject) {
  game::AppData& app = App();
  app.hangar_ = std::make_shared<game::Hangar>();
  auto floor = std::make_shared<game::HangarFloor>();
  floor->modelId_ = 3;
  floor->number_ = 1;
  auto other = std::make_shared<game::HangarFloor>();
  // Both floors are of model 3, so the number is needed to tell them apart.
  other->modelId_ = 3;
  app.hangar_->floors_ = sys::Array<sys::Array<game::HangarFloorPtr>>{sys::Array<game::HangarFloorPtr>{other, floor}};
  const auto bytes = Bytes(DataPack(floor));
  // Model and number share one int, with the model in the upper 16 bits: 3 * 65536 + 1 = 196609.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{8, 0xFF, 0xFF, 0, 3, 0, 1}));  // 196609
  const auto back = Read(bytes);
  DataPack::EndDeserialize();
  EXPECT_EQ(back->GetFloor(), floor);

  // Once the floor is renumbered, model 3 with number 1 matches nothing. Unlike a missing part,
  // aircraft or item record, this does not fail the load; the pack just ends up with a null
  // object.
  floor->number_ = 4;
  const auto gone = Read(bytes);
  EXPECT_NO_THROW(DataPack::EndDeserialize());
  EXPECT_EQ(gone->data_, nullptr);
}

TEST_F(References, ACancelledOrDroppedPackLeavesTheSecondPass) {
  // The item table has no entries 8 and 9 here, so if either pack were still waiting, the second
  // pass below would throw.
  const auto cancelled = Read({1, 0xFF, 0xFF, 0, 0, 0, 9});
  auto dropped = Read({1, 0xFF, 0xFF, 0, 0, 0, 8});
  EXPECT_EQ(DataPack::GetPendingCount(), 2);
  cancelled->DeserialzieCancel();
  // The list does not keep a waiting pack alive: once its last owner lets go, it no longer counts.
  dropped.reset();
  EXPECT_EQ(DataPack::GetPendingCount(), 0);
  EXPECT_NO_THROW(DataPack::EndDeserialize());
  // A pack that is not shared cannot wait.
  DataPack local;
  EXPECT_THROW(local.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(game::ByteArray{1, 0xFF, 0xFF, 0, 0, 0, 1})),
               sys::InvalidOperationException);
}

TEST_F(References, FlexGettersReachTheModelsOfOwnedObjects) {
  game::AppData& app = App();
  app.partsData_ = sys::Array<std::shared_ptr<game::PartsData>>{std::make_shared<game::PartsData>()};
  auto part = std::make_shared<game::Parts>();
  // Only the model id is set, so the getter has to reach the record through partsData_.
  part->modelId_ = 0;
  const DataPack fitted(part);
  // Without the flag a getter answers only when the pack holds the record itself; with it, the
  // getter goes on from an owned object to that object's model.
  EXPECT_EQ(fitted.GetPartsData(), nullptr);
  EXPECT_EQ(fitted.GetPartsData(true), app.partsData_[0]);
  auto model = std::make_shared<game::AirplaneData>();
  auto plane = std::make_shared<game::Airplane>();
  plane->Init(model, 0);
  const DataPack owned(plane);
  EXPECT_EQ(owned.GetPlaneData(), nullptr);
  EXPECT_EQ(owned.GetPlaneData(true), model);
  auto floorModel = std::make_shared<game::FloorData>();
  app.floorData_ = sys::Array<std::shared_ptr<game::FloorData>>{nullptr, floorModel};
  auto floor = std::make_shared<game::HangarFloor>();
  floor->modelId_ = 1;
  EXPECT_EQ(DataPack(floor).GetFloorData(false), nullptr);
  EXPECT_EQ(DataPack(floor).GetFloorData(true), floorModel);
  EXPECT_EQ(DataPack(floorModel).GetFloorData(false), floorModel);
}

// Runs without the game tables, as the stack is built directly on its record.
TEST(DataPack, GettersAnswerOnlyTheirTypeAndFlexReachesTheRecord) {
  auto record = std::make_shared<game::ItemData>();
  auto item = std::make_shared<game::Item>(record);
  const DataPack stack(item);
  EXPECT_EQ(stack.GetItem(), item);
  EXPECT_EQ(stack.GetItemData(), nullptr);
  EXPECT_EQ(stack.GetItemData(true), record);
  EXPECT_EQ(stack.GetParts(), nullptr);
  const DataPack data(record);
  EXPECT_EQ(data.GetItemData(true), record);
  EXPECT_EQ(data.GetItem(), nullptr);
  // A null reference or a failed lookup leaves a pack like this, with a type and no object, so the
  // getters and GetName have to cope with it.
  DataPack emptyStack;
  emptyStack.type_ = DataPack::TYPE_ITEM;
  EXPECT_EQ(emptyStack.GetItemData(true), nullptr);
  EXPECT_EQ(emptyStack.GetName().ToUtf8(), "");
}

TEST(DataPack, EqualityComparesTheObjectAndInitKeepsOwnOptions) {
  auto plane = std::make_shared<game::Airplane>();
  const DataPack a(plane), b(plane), c(std::make_shared<game::Airplane>());
  EXPECT_TRUE(DataPack::Equals(&a, &b));
  EXPECT_FALSE(DataPack::Equals(&a, &c));
  EXPECT_FALSE(DataPack::Equals(&a, nullptr));
  EXPECT_TRUE(DataPack::Equals(nullptr, nullptr));
  // Integers are compared by their boxes and not by value, so two packs that each box a 5 are
  // unequal. The temporaries live to the end of the full expression, so the raw pointers are valid
  // during the call.
  EXPECT_FALSE(DataPack::Equals(std::make_unique<DataPack>(5).get(), std::make_unique<DataPack>(5).get()));

  DataPack target;
  target.SetOption(9);
  // The source has no option lists, so Init takes its type and object and leaves the target's {9}
  // alone. The next source does have a list, {1, 2}, and that one replaces it.
  target.Init(a);
  EXPECT_EQ(target.GetPlane(), plane);
  EXPECT_EQ(target.opt_, (std::vector<int32_t>{9}));
  target.Init(DataPack(7).SetOption(1, 2));
  EXPECT_EQ(target.opt_, (std::vector<int32_t>{1, 2}));
  // Init without a source clears the type but not the options, so a pack that is used again keeps
  // its old ones until they are set anew.
  target.Init();
  EXPECT_EQ(target.type_, DataPack::TYPE_NONE);
  EXPECT_EQ(target.opt_, (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A count of 0xFF means no list and a count of 0 an empty one. Both look the same to empty(), so
// IsNull is what tells them apart, and the difference has to survive reading, copying and writing.
TEST_F(References, AnEmptyOptionListAndNoListEachReWriteByteForByte) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool intsAbsent, longsAbsent;
  } cases[] = {
      {"no lists", {7, 0xFF, 0xFF, 0, 0, 0, 23}, true, true},
      {"an empty int list", {7, 0, 0xFF, 0, 0, 0, 23}, false, true},
      {"an empty long list", {7, 0xFF, 0, 0, 0, 0, 23}, true, false},
      {"two empty lists", {7, 0, 0, 0, 0, 0, 23}, false, false},
      {"an empty list of an item record", {1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x9D}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto back = Read(c.bytes);
    DataPack::EndDeserialize();
    EXPECT_EQ(back->opt_.IsNull(), c.intsAbsent);
    EXPECT_EQ(back->optL_.IsNull(), c.longsAbsent);
    EXPECT_TRUE(back->opt_.empty());
    EXPECT_EQ(Bytes(*back), c.bytes);
    EXPECT_EQ(Bytes(DataPack(*back)), c.bytes);  // a copy keeps the difference
  }
  // Made in play: a new pack has no lists, an empty list given stays a list.
  DataPack made(23);
  EXPECT_EQ(Bytes(made), (std::vector<uint8_t>{7, 0xFF, 0xFF, 0, 0, 0, 23}));
  made.SetOption(std::vector<int32_t>{});
  EXPECT_EQ(Bytes(made), (std::vector<uint8_t>{7, 0, 0xFF, 0, 0, 0, 23}));
  // Init takes a source's empty list, as it is a list.
  DataPack target;
  // This 9 has to disappear: an empty source list replaces the target's, whereas an absent one
  // would have left it.
  target.SetOption(9);
  target.Init(made);
  EXPECT_FALSE(target.opt_.IsNull());
  EXPECT_TRUE(target.opt_.empty());
}

// A record kept as a member of another object, as a work order keeps its
// target.
struct Holder {
  // Held by value, the pack has no shared owner of its own and can only wait through its holder's.
  DataPack pack;
};

TEST_F(References, APackHeldByValueWaitsThroughItsHolderAndLeavesWithIt) {
  game::AppData& app = App();
  app.airplanes_ = {std::make_shared<game::Airplane>(), std::make_shared<game::Airplane>()};
  const auto bytes = Bytes(DataPack(app.airplanes_[1]));
  auto holder = std::make_shared<Holder>();
  // The second argument is the shared owner the pack lives in, and its lifetime limits how long
  // the pack may wait.
  holder->pack.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(game::ByteArray::From(bytes)), holder);
  EXPECT_EQ(DataPack::GetPendingCount(), 1);
  DataPack::EndDeserialize();
  EXPECT_EQ(holder->pack.GetPlane(), app.airplanes_[1]);
  EXPECT_EQ(holder->pack.deserialize_, -1);

  // A holder gone before the second pass takes its pack off the list.
  auto gone = std::make_shared<Holder>();
  gone->pack.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(game::ByteArray{2, 0xFF, 0xFF, 0, 0, 0, 9}),
                         gone);
  // There is no aircraft 9, so the pass below would throw if the pack were still on the list.
  gone.reset();
  EXPECT_EQ(DataPack::GetPendingCount(), 0);
  EXPECT_NO_THROW(DataPack::EndDeserialize());

  // Neither shared nor held: it cannot wait.
  Holder local;
  EXPECT_THROW(local.pack.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(game::ByteArray::From(bytes)),
                                      std::shared_ptr<const void>()),
               sys::InvalidOperationException);
}

TEST_F(References, APackGivenAnotherValueNoLongerWaits) {
  game::AppData& app = App();
  app.airplanes_ = {std::make_shared<game::Airplane>()};
  // Aircraft 9 does not exist: were the pack still waiting, the pass would fail.
  auto holder = std::make_shared<Holder>();
  holder->pack.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(game::ByteArray{2, 0xFF, 0xFF, 0, 0, 0, 9}),
                           holder);
  // Assigning has to end the wait as well as replace the value, or the second pass would still act
  // on the old number.
  holder->pack = DataPack(app.airplanes_[0]);
  EXPECT_NO_THROW(DataPack::EndDeserialize());
  EXPECT_EQ(holder->pack.GetPlane(), app.airplanes_[0]);

  // The same rule for a pack that is itself the shared object, this time overwritten with an empty
  // one.
  const auto shared = Read({2, 0xFF, 0xFF, 0, 0, 0, 9});
  *shared = DataPack();
  EXPECT_NO_THROW(DataPack::EndDeserialize());
  EXPECT_EQ(shared->type_, DataPack::TYPE_NONE);
}

}  // namespace
}  // namespace gametest

// The hangar in the game save: its floors, their slots and work orders come
// back from a record, also into a fresh game state, and a damaged hangar
// block fails the load without touching the game.

#include <gtest/gtest.h>

#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/model/Airplane.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveFixture.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::DataPack;
using game::Hangar;
using game::HangarFloor;
using game::LaboTask;
using orvel::ByteArray;
using orvel::StreamUtil;
using orvel::String;

std::vector<uint8_t> Bytes(const ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

ByteArray Written(const Hangar& hangar) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  hangar.Serialize(os);
  return os->ToByteArray();
}

class HangarSaveTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    Tables();
  }
  // A game save, characters 0 to 9, one aircraft model and the floor
  // models 0 to 7.
  void Tables() {
    AppData& app = App();
    app.InitSystemSaveData();
    app.save_ = AppData::NewGameSave();
    app.save_->strs[AppData::SAVES_NAME] = String(u"Wing");
    sys::Array<std::shared_ptr<Character>> list(10);
    for (int32_t i = 0; i < 10; ++i) {
      list[i] = std::make_shared<Character>(i);
      list[i]->name_ = String(u"P");
    }
    app.characters_ = list;
    PutAircraftModelZero(app);
    PutFloorModels(app, 8);
  }
  game::AirplanePtr Plane(int32_t id) {
    auto plane = std::make_shared<game::Airplane>(App().airplaneData_[0]);
    plane->id_ = id;
    return plane;
  }
  // The new-game building, played: the first bay holds the second
  // aircraft, a workshop improves the first, a floor is under
  // construction and a gold tree lodges a pilot.
  std::shared_ptr<Hangar> Played() {
    AppData& app = App();
    app.airplanes_ = {Plane(0), Plane(1)};
    auto hangar = std::make_shared<Hangar>();
    hangar->NewGame();
    hangar->expandFloorNum_ = 3;
    hangar->floors_[0][0]->planes_[0] = app.airplanes_[1];
    const auto workshop = hangar->BuildFloor(HangarFloor::MODEL_WORKSHOP, nullptr, true, 0);
    LaboTask& task = workshop->laboTask_;
    task.type_ = LaboTask::TYPE_IMPROVE;
    task.target_ = DataPack(app.airplanes_[0]);
    task.passageTime_ = 1000;
    task.totalTime_ = 3600000;
    task.lastTime_ = 5'000'000;
    task.workTime_ = 20;
    task.endLength_ = 50;
    task.start_ = true;
    task.workTask_ = {{-1, 2, 3600000, 0, 4, 5, 6, 0}};
    task.workData_ = {std::make_shared<DataPack>(7)};
    task.insertData_ = {std::make_shared<DataPack>(app.airplanes_[1])};
    workshop->planes_[0] = app.airplanes_[0];
    const auto building = hangar->BuildFloor(5, nullptr, true, 0);
    building->state_ = HangarFloor::STATE_BUILD;
    building->buildTimeBegin_ = 123456789;
    building->buildTimeLength_ = 7200000;
    const auto tree = hangar->BuildFloor(HangarFloor::MODEL_GOLDTREE, nullptr, true, 0);
    tree->param_[0] = 2;
    tree->paramL_[0] = 42;
    tree->charas_ = sys::Array<std::shared_ptr<Character>>{app.characters_[3], nullptr};
    tree->h_ = -200;
    tree->speed_ = 6;
    return hangar;
  }
};

TEST_F(HangarSaveTest, PlayedHangarComesBackFloorByFloor) {
  AppData& app = App();
  const auto played = Played();
  const ByteArray bytes = Written(*played);

  DataPack::BeginDeserialize();
  Hangar read;
  read.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  read.DeserializeFinal();
  DataPack::EndDeserialize();

  EXPECT_EQ(read.expandFloorNum_, 3);
  ASSERT_EQ(read.floors_.Length(), played->floors_.Length());
  EXPECT_EQ(read.GetFloorNum(HangarFloor::MODEL_PARKING, true), 5);
  EXPECT_FALSE(read.floors_[4][1]);  // the cell that holds no floor
  EXPECT_EQ(read.floors_[0][0]->planes_[0], app.airplanes_[1]);
  const auto workshop = read.SearchFloor(HangarFloor::MODEL_WORKSHOP, 0);
  ASSERT_TRUE(workshop);
  EXPECT_EQ(workshop->planes_[0], app.airplanes_[0]);
  EXPECT_EQ(workshop->laboTask_.type_, LaboTask::TYPE_IMPROVE);
  EXPECT_EQ(workshop->laboTask_.target_.GetPlane(), app.airplanes_[0]);
  ASSERT_EQ(workshop->laboTask_.insertData_.size(), 1u);
  EXPECT_EQ(workshop->laboTask_.insertData_[0]->GetPlane(), app.airplanes_[1]);
  EXPECT_EQ(workshop->laboTask_.workTask_[0][2], 3600000);
  EXPECT_EQ(workshop->laboTask_.lastTime_, 5'000'000);
  const auto building = read.SearchFloor(5, 0);
  ASSERT_TRUE(building);
  EXPECT_EQ(building->state_, HangarFloor::STATE_BUILD);
  EXPECT_EQ(building->buildTimeBegin_, 123456789);
  EXPECT_EQ(building->buildTimeLength_, 7200000);
  const auto tree = read.SearchFloor(HangarFloor::MODEL_GOLDTREE, 0);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->param_[0], 2);
  EXPECT_EQ(tree->paramL_[0], 42);
  EXPECT_EQ(tree->charas_[0], app.characters_[3]);
  EXPECT_FALSE(tree->charas_[1]);
  EXPECT_EQ(tree->h_, -200);
  EXPECT_EQ(tree->speed_, 6);
  EXPECT_TRUE(read.roomObjects_.empty());
  // What was read writes the same record.
  EXPECT_EQ(Bytes(Written(read)), Bytes(bytes));
}

TEST_F(HangarSaveTest, ShorterStoredParamsKeepTheRestOfAFreshFloor) {
  // A gold tree whose record holds one param and no long param: the rest
  // of Init's ten params (0 but param 0) and its planting time stay.
  auto clock = std::make_shared<testsupport::HeldClock>(9'000'000);
  sys::ScopedClock scoped(clock);
  orvel::ClockTime::ResetForTest();
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  for (int32_t v : {HangarFloor::MODEL_GOLDTREE, 0, 0, 0, 95, -71, 0, 0}) StreamUtil::WriteInt(os, v);
  StreamUtil::WriteInt(os, 1);
  StreamUtil::WriteInt(os, 3);
  for (int i = 0; i < 4; ++i) StreamUtil::WriteInt(os, 0);
  HangarFloor floor;
  floor.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(os->ToByteArray()));
  ASSERT_EQ(floor.param_.size(), 10u);
  EXPECT_EQ(floor.param_[0], 3);
  EXPECT_EQ(floor.param_[1], 0);
  ASSERT_EQ(floor.paramL_.size(), 1u);
  EXPECT_EQ(floor.paramL_[0], AppData::GetTimeMillis());
}

TEST_F(HangarSaveTest, ContinuedGameInAFreshStateHasItsHangar) {
  AppData& app = App();
  auto leader = std::make_shared<Character>(0);
  leader->name_ = String(u"Lead");
  app.NewGame(0, leader);
  app.airplanes_ = {Plane(-1)};
  app.SaveGame(false, true);
  const ByteArray record = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  const ByteArray hangarBlock = app.save_->bins[AppData::SAVEB_HANGAR];
  ASSERT_GT(hangarBlock.Length(), 8);

  // A fresh game state, as in a new process, continues the game.
  AppData::ResetForTest();
  Tables();
  ASSERT_FALSE(App().hangar_);
  App().LoadGame(0, record);
  ASSERT_TRUE(App().hangar_);
  EXPECT_EQ(App().GetAirplaneMax(), 5);
  EXPECT_EQ(App().hangar_->GetFloorNum(4, true), 1);
  EXPECT_EQ(App().hangar_->floors_.Length(), 5);
  App().SaveGame(false, true);
  EXPECT_EQ(Bytes(App().save_->bins[AppData::SAVEB_HANGAR]), Bytes(hangarBlock));
}

// A member lodged in a floor keeps that floor through a load: the room is
// found in the hangar the same load reads, whether a game was running
// before or the state is fresh.
TEST_F(HangarSaveTest, ALodgedPilotsRoomIsAFloorOfTheLoadedHangar) {
  AppData& app = App();
  auto leader = std::make_shared<Character>(0);
  leader->name_ = String(u"Lead");
  app.NewGame(0, leader);
  app.airplanes_ = {Plane(-1)};
  const auto lead = app.GetLeader();
  ASSERT_NE(lead, nullptr);
  ASSERT_TRUE(app.hangar_->floors_[0][0]);
  lead->room_ = app.hangar_->floors_[0][0];
  app.SaveGame(false, true);
  const ByteArray record = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  const ByteArray charas = app.save_->bins[AppData::SAVEB_CHARAS];
  for (const bool fresh : {false, true}) {
    SCOPED_TRACE(fresh ? "in a fresh state" : "over the running game");
    if (fresh) {
      AppData::ResetForTest();
      Tables();
    }
    const auto before = App().hangar_;
    App().LoadGame(0, record);
    ASSERT_TRUE(App().hangar_);
    ASSERT_NE(App().hangar_, before);
    const auto loaded = App().GetLeader();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->room_.lock(), App().hangar_->floors_[0][0]);
    App().SaveGame(false, true);
    EXPECT_EQ(Bytes(App().save_->bins[AppData::SAVEB_CHARAS]), Bytes(charas)) << "the room is saved again";
  }
}

// A hangar block of one row: a bay whose aircraft slot holds index.
ByteArray OneBay(int32_t rows, int32_t index, bool cut) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteInt(os, 0);
  StreamUtil::WriteInt(os, rows);
  StreamUtil::WriteBoolean(os, true);
  for (int32_t v : {1, 0, 0, 0, 95, -71, 0, 0}) StreamUtil::WriteInt(os, v);
  for (int32_t v : {0, 0, 1, index, 0, 0}) StreamUtil::WriteInt(os, v);
  if (!cut) StreamUtil::WriteBoolean(os, false);
  return os->ToByteArray();
}

TEST_F(HangarSaveTest, DamagedHangarBlockFailsTheLoadAndKeepsTheHangar) {
  AppData& app = App();
  const auto played = Played();
  app.hangar_ = played;
  const ByteArray before = Written(*played);
  const auto planes = app.airplanes_;
  ByteArray workshop = OneBay(1, -1, false);
  workshop[12] = HangarFloor::MODEL_WORKSHOP;  // a workshop without its work order
  struct Case {
    const char* what;
    ByteArray bytes;
  } cases[] = {{"a negative row count", OneBay(-1, -1, false)},
               {"more rows than bytes", OneBay(1000, -1, false)},
               {"a cut record", OneBay(1, -1, true)},
               {"an aircraft past the list", OneBay(1, 1, false)},
               {"a negative aircraft index", OneBay(1, -2, false)},
               {"a workshop without its order", workshop}};
  for (const Case& c : cases) {
    SaveFixture f;
    f.planeIds = {5};
    f.overrides = {{AppData::SAVEB_HANGAR, c.bytes}};
    EXPECT_THROW(app.LoadGame(0, f.Write()), std::exception) << c.what;
    EXPECT_EQ(app.hangar_, played) << c.what;
    EXPECT_EQ(Bytes(Written(*app.hangar_)), Bytes(before)) << c.what;
    EXPECT_EQ(app.airplanes_, planes) << c.what;
  }
  // The same bay with the aircraft of the record loads.
  SaveFixture f;
  f.planeIds = {5};
  f.overrides = {{AppData::SAVEB_HANGAR, OneBay(1, 0, false)}};
  app.LoadGame(0, f.Write());
  ASSERT_TRUE(app.hangar_);
  ASSERT_EQ(app.airplanes_.size(), 1u);
  EXPECT_EQ(app.hangar_->floors_[0][0]->planes_[0], app.airplanes_[0]);
}

}  // namespace
}  // namespace gametest

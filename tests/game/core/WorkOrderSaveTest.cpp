// A work order's target through the game save: the order keeps its target
// as a member, and after a load the target is the very aircraft or part of
// the loaded lists, not a copy.

#include <gtest/gtest.h>

#include <functional>

#include "engine/sys/Exception.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::HangarFloor;
using game::LaboTask;

// Builds a small game with two aircraft and two parts. The orders under test aim at the second of
// each, so a load that always took the first entry would be noticed.
class WorkOrderSave : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    AppData& app = App();
    app.InitSystemSaveData();
    app.save_ = AppData::NewGameSave();
    auto plane = PutAircraftModelZero(app);
    auto attack = std::make_shared<game::AttributeData>();
    attack->id_ = 0;
    attack->flag_ = game::AttributeData::FLAG_ATTACK;
    app.attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>{attack};
    PutFloorModels(app, 8);
    AddPartsModel(3, false);
    // Both aircraft share one model and are built alike, as are the two parts, so only comparing
    // pointers can tell which one a target means.
    app.airplanes_ = {std::make_shared<game::Airplane>(plane), std::make_shared<game::Airplane>(plane)};
    app.parts_ = {std::make_shared<game::Parts>(app.partsData_[3]), std::make_shared<game::Parts>(app.partsData_[3])};
    app.hangar_ = std::make_shared<game::Hangar>();
    app.hangar_->NewGame();
  }
  void TearDown() override {
    // The waiting targets are static state of DataPack, so a new pass is begun instead of leaving
    // this test's pass to the next one.
    DataPack::BeginDeserialize();
    StockWorld::TearDown();
  }
};

TEST_F(WorkOrderSave, ALoadedWorkOrderWorksOnTheVeryObjectOfTheLoadedLists) {
  // The targets are functions because LoadGame replaces the listed objects; a pointer stored here
  // would still name the old one. The second case also runs on the game that the first has loaded.
  const struct {
    const char* what;
    int32_t model, type;
    std::function<DataPack(AppData&)> target;
    std::function<std::shared_ptr<sys::Object>(AppData&)> loaded;
  } cases[] = {
      {"a laboratory on the second loose part", HangarFloor::MODEL_LABORATORY, LaboTask::TYPE_ANALYZE,
       [](AppData& app) { return DataPack(app.parts_[1]); }, [](AppData& app) { return app.parts_[1]; }},
      {"a workshop on the second aircraft", HangarFloor::MODEL_WORKSHOP, LaboTask::TYPE_IMPROVE,
       [](AppData& app) { return DataPack(app.airplanes_[1]); }, [](AppData& app) { return app.airplanes_[1]; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppData& app = App();
    const auto floor = app.hangar_->BuildFloor(c.model, nullptr, true, 0);
    ASSERT_TRUE(floor);
    floor->laboTask_.type_ = c.type;
    floor->laboTask_.target_ = c.target(app);
    floor->laboTask_.totalTime_ = 3600000;
    // The number is kept to find the floor again after the load, where the old floor pointer is no
    // longer of use.
    const int32_t number = floor->number_;
    app.SaveGame(false, true);
    const orvel::ByteArray saved = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
    // Holding the old object keeps its memory in use, so a new object cannot get the same address
    // and the check for a different pointer is reliable.
    const auto before = c.loaded(app);

    app.LoadGame(0, saved);
    const auto read = app.hangar_->SearchFloor(c.model, number);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->laboTask_.type_, c.type);
    const auto target = c.loaded(app);
    EXPECT_NE(target, before);  // the loaded lists hold new objects
    EXPECT_EQ(read->laboTask_.target_.data_, target);
    // Here -1 means that no index waits to be resolved; the pending count of 0 says the same for
    // the whole pass.
    EXPECT_EQ(read->laboTask_.target_.deserialize_, -1);
    EXPECT_EQ(DataPack::GetPendingCount(), 0);
  }
}

TEST_F(WorkOrderSave, AFloorReadsItsWaitingTargetOnlyWhenItIsShared) {
  AppData& app = App();
  const auto workshop = app.hangar_->BuildFloor(HangarFloor::MODEL_WORKSHOP, nullptr, true, 0);
  ASSERT_TRUE(workshop);
  workshop->laboTask_.type_ = LaboTask::TYPE_REPAIR;
  workshop->laboTask_.target_ = DataPack(app.airplanes_[1]);
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  workshop->Serialize(os);
  const orvel::ByteArray bytes = os->ToByteArray();

  // Reading between begin and end only notes the target. EndDeserialize then looks it up in the
  // lists of the running game, which were not reloaded, so it finds the same aircraft.
  DataPack::BeginDeserialize();
  auto shared = std::make_shared<HangarFloor>();
  shared->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  EXPECT_EQ(shared->laboTask_.target_.data_, nullptr);  // waits for the second pass
  DataPack::EndDeserialize();
  EXPECT_EQ(shared->laboTask_.target_.GetPlane(), app.airplanes_[1]);

  // A floor that no pointer shares cannot be reached by the second pass.
  HangarFloor local;
  EXPECT_THROW(local.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes)),
               sys::InvalidOperationException);
  // The refused floor must not stay registered, because the entry would outlive this local object.
  EXPECT_EQ(DataPack::GetPendingCount(), 0);
}

}  // namespace
}  // namespace gametest

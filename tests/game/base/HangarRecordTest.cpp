// The hangar's record after play: floors on their way into their cells,
// started work orders and growing trees come back byte for byte, and a
// slot index the loaded lists do not hold fails the load naming the floor.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestClocks.h"
#include "tests/game/base/HangarWorld.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::DataPack;
using game::Hangar;
using game::HangarFloor;
using game::LaboTask;
namespace fs = std::filesystem;

// An item id the fuzz target's world holds too, so its seeds load there.
constexpr int32_t MATERIAL = 2;

// The seeds of the hangar record's fuzz target are the records these tests
// make: SKYBASE_WRITE_FUZZ_SEEDS=1 writes them, otherwise each committed
// seed must be what the test makes (the same code makes the same bytes).
void CheckSeed(const char* name, const std::vector<uint8_t>& bytes) {
  const fs::path path = testsupport::SourceDir() / "tests" / "fuzz" / "corpus" / "game_hangar_record" / name;
  if (std::getenv("SKYBASE_WRITE_FUZZ_SEEDS") != nullptr) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> seed{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(seed, bytes) << path << "; run with SKYBASE_WRITE_FUZZ_SEEDS=1 and commit it";
}

std::vector<uint8_t> Written(const Hangar& hangar) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  hangar.Serialize(os);
  const auto bytes = os->ToByteArray();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// What is written read into a fresh hangar, its second passes run.
std::shared_ptr<Hangar> Read(const std::vector<uint8_t>& bytes) {
  auto hangar = std::make_shared<Hangar>();
  DataPack::BeginDeserialize();
  hangar->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(orvel::ByteArray::From(bytes)));
  hangar->DeserializeFinal();
  DataPack::EndDeserialize();
  return hangar;
}

class HangarRecord : public HangarWorld {
 protected:
  void SetUp() override {
    SetUpWorld(2'000'000'000, MATERIAL);
    game::AppData& app = App();
    auto model = PutAircraftModelZero(app);
    app.airplanes_ = {std::make_shared<game::Airplane>(model), std::make_shared<game::Airplane>(model)};
    app.parts_ = {NewParts(3)};
    NewHangar();
  }
  void TearDown() override {
    DataPack::BeginDeserialize();
    HangarWorld::TearDown();
  }
};

TEST_F(HangarRecord, APlayedHangarRoundTripsByteForByte) {
  game::AppData& app = App();
  Hangar& hangar = *app.hangar_;
  CheckSeed("new_game.bin", Written(hangar));
  game::Util::Randomize(7);
  const auto workshop = hangar.BuildFloor(HangarFloor::MODEL_WORKSHOP, nullptr, true, 0);
  workshop->parts_[0] = app.parts_[0];
  app.parts_[0]->SetReinforceSlot(0, app.GetItem(MATERIAL, 0));
  workshop->laboTask_.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(app.parts_[0]));
  workshop->laboTask_.AddWorkTask(0, -1, 60000, 1);
  workshop->laboTask_.AddWorkTask(std::make_shared<DataPack>(app.GetItem(MATERIAL, 0)), 1, 120000);
  workshop->laboTask_.Start();
  const auto lab = hangar.BuildFloor(HangarFloor::MODEL_LABORATORY, nullptr, true, 0);
  lab->laboTask_.Init(LaboTask::TYPE_ANALYZE, DataPack());
  lab->laboTask_.AddWorkTaskAnalyze(std::make_shared<DataPack>(app.GetItem(MATERIAL, 0)), 900000);
  lab->laboTask_.Start();
  hangar.BuildFloor(HangarFloor::MODEL_GOLDTREE, nullptr, false, 0);
  hangar.ExpandFloor();
  hangar.expandFloorNum_ = 2;
  // A minute and a half of play: the first row is done, the second runs,
  // the new floor is on its way down and the shutter half open.
  for (int32_t i = 0; i < 20; ++i) {
    clock_->Advance(4500);
    hangar.Update();
  }
  ASSERT_EQ(workshop->laboTask_.workTask_.size(), 1u);
  ASSERT_GT(lab->param_[0], 0);
  const auto bytes = Written(hangar);
  CheckSeed("played.bin", bytes);
  const auto read = Read(bytes);
  EXPECT_EQ(Written(*read), bytes);
  const auto readWorkshop = read->SearchFloor(HangarFloor::MODEL_WORKSHOP, 0);
  ASSERT_NE(readWorkshop, nullptr);
  EXPECT_EQ(readWorkshop->parts_[0], app.parts_[0]);
  EXPECT_EQ(readWorkshop->laboTask_.target_.GetParts(), app.parts_[0]);
  EXPECT_EQ(readWorkshop->laboTask_.passageTime_, workshop->laboTask_.passageTime_);
  EXPECT_EQ(readWorkshop->hangar_, read.get());
  EXPECT_TRUE(read->roomObjects_.empty()) << "the floors' update makes them again";
}

TEST_F(HangarRecord, AStaleSlotIndexFailsTheLoadNamingTheFloor) {
  game::AppData& app = App();
  const auto bay = app.hangar_->floors_[1][0];
  bay->planes_[0] = app.airplanes_[1];
  const auto bytes = Written(*app.hangar_);
  // The aircraft list the load reads is one shorter than the one written.
  app.airplanes_.pop_back();
  try {
    Read(bytes);
    ADD_FAILURE() << "the load went through";
  } catch (const orvel::IllegalFileException& e) {
    const std::string text = sys::ExceptionText(e).ToUtf8();
    EXPECT_NE(text.find("hangar floor (0,1) aircraft slot 0: index 1 of 1"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace gametest

// The pack's master data read by the game's own loader into AppData: the
// areas by landform and the challenge area, the stages of every landform,
// the random-quest creatures, the wappens' gift aircraft.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "game/boot/MasterDataLoader.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "game/data/WappenData.h"
#include "tests/game/core/GameWorld.h"
#include "tools/democontent/Generator.h"
#include "tools/jarpack/JarWriter.h"

namespace {

namespace fs = std::filesystem;
using game::AppData;
using game::AreaData;

fs::path DataDir() {
  const char* root = std::getenv("SKYBASE_SOURCE_DIR");
  return fs::path(root ? root : ".") / "tools" / "democontent" / "data";
}

class DemoContentMasterData : public gametest::GameWorld {
 protected:
  // The loader over the pack's "xls" archive. The quest and skill tables
  // belong to the quest rules; an empty one stands in while the pack lacks it.
  void Load() {
    std::vector<jarpack::JarEntry> entries;
    std::set<std::string> names;
    for (const auto& [name, text] : democontent::BuildTables(DataDir())) {
      entries.push_back({name, {text.begin(), text.end()}, 0, std::nullopt});
      names.insert(name);
    }
    for (const char* table : {"quests.txt", "skills.txt"}) {
      if (!names.count(table)) entries.push_back({table, {}, 0, std::nullopt});
    }
    game::MasterDataLoader loader(App(), {[](int32_t) {}, [] {}});
    loader.Load(sys::ByteArray::From(jarpack::WriteJar(entries).bytes));
  }
};

TEST_F(DemoContentMasterData, EveryLandformHasANormalAreaWithAStageAndThereIsAChallengeArea) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  ASSERT_TRUE(app.challengeArea_);
  EXPECT_TRUE(app.challengeArea_->IsChallenge());
  ASSERT_EQ(app.landformAreas_.Length(), AreaData::LANDFORM_END);
  for (int32_t landform = 0; landform < AreaData::LANDFORM_END; ++landform) {
    SCOPED_TRACE(landform);
    const auto& areas = app.landformAreas_[landform];
    ASSERT_FALSE(areas.IsNull());
    ASSERT_GT(areas.Length(), 0);
    std::set<int32_t> ids;
    for (int32_t i = 0; i < areas.Length(); ++i) {
      ids.insert(areas[i]->id_);
      EXPECT_NE(areas[i]->flag_ & AreaData::FLAG_RANDOM_QUEST, 0) << "random quests are allowed";
    }
    for (int32_t i = 0; i < areas.Length(); ++i) {
      const auto& rows = areas[i]->creatures_;
      EXPECT_GT(rows.Length(), 0) << "area " << areas[i]->id_ << " meets no creature";
      for (int32_t r = 0; r < rows.Length(); ++r) {
        ASSERT_GT(rows[r].Length(), 0);
        const int32_t id = rows[r][0];
        EXPECT_TRUE(id >= 0 && id < app.creatureData_.Length() && app.creatureData_[id]) << "creature " << id;
      }
    }
    bool staged = false;
    for (int32_t s = 0; s < app.stageData_.Length(); ++s) {
      staged = staged || (app.stageData_[s] && ids.count(app.stageData_[s]->area_));
    }
    EXPECT_TRUE(staged);
  }
}

TEST_F(DemoContentMasterData, EveryLandformOffersRandomQuestCreaturesOfEveryStrengthFromFourToTen) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  ASSERT_GT(app.creatureData_.Length(), game::CreatureData::ID_MEDALBOC);
  EXPECT_TRUE(app.creatureData_[game::CreatureData::ID_MEDALBOC]);
  for (int32_t landform = 0; landform < AreaData::LANDFORM_END; ++landform) {
    std::set<int32_t> strengths;
    for (int32_t i = 0; i < app.creatureData_.Length(); ++i) {
      const auto& c = app.creatureData_[i];
      if (!c || (c->flag_ & game::CreatureData::FLAG_RANDOM_QUEST) == 0) continue;
      if (c->GetHabitatRatio(landform) > 0) strengths.insert(c->strength_);
    }
    for (int32_t s = 4; s <= 10; ++s) EXPECT_TRUE(strengths.count(s)) << "landform " << landform << " strength " << s;
  }
}

TEST_F(DemoContentMasterData, EachWappenIsGivenTheAircraftOfItsGiftEvent) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  ASSERT_EQ(app.wappenData_.Length(), 2);
  const int32_t models[] = {5, 127};
  for (int32_t w = 0; w < 2; ++w) {
    SCOPED_TRACE(w);
    ASSERT_TRUE(app.wappenData_[w]);
    app.wappenData_[w]->NewGame();
    EXPECT_EQ(app.wappenData_[w]->eventId_, 552 + w);
    ASSERT_TRUE(app.wappenData_[w]->plane_);
    EXPECT_EQ(app.wappenData_[w]->plane_->id_, models[w]);
  }
}

TEST_F(DemoContentMasterData, TheLeaderIsLineEightAndTheOtherPilotsAreHired) {
  ASSERT_NO_THROW(Load());
  AppData& app = App();
  ASSERT_GT(app.characters_.Length(), game::Character::ID_LEADER);
  ASSERT_TRUE(app.characters_[game::Character::ID_LEADER]);
  EXPECT_EQ(game::Character::ID_LEADER, 8);
  EXPECT_EQ(app.characters_[game::Character::ID_LEADER]->type_, game::Character::TYPE_PC);
  bool hired = false;
  for (int32_t i = 0; i < app.characters_.Length(); ++i) {
    hired = hired || (app.characters_[i] && app.characters_[i]->type_ == game::Character::TYPE_NPC_PILOT);
  }
  EXPECT_TRUE(hired);
}

}  // namespace

// The game-state object's own rules: the parts-shop flag finding the parts
// whose appearance terms hold, and the starting values of the challenge
// party and the store switch as a fresh object and a new game's save hold
// them.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "game/core/AppData.h"
#include "game/data/EventData.h"
#include "game/data/FloorData.h"
#include "tests/support/game/PartsKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BaseData;
using game::PartsData;

class PartsShopFlagTest : public PartsWorld {
 protected:
  void SetUp() override {
    PartsWorld::SetUp();
    App().save_->ints[AppData::SAVEI_RANK] = 5;
    App().On(AppData::FLAG_FACTORY);
  }
  // A plain part (category 0) shown from guild rank `rank` (-1: no term).
  std::shared_ptr<PartsData> Part(int id, int rank) {
    return AddModel(PartsRow().Set(0, std::to_string(id)).Set(2, "0").Set(7, std::to_string(rank)));
  }
};

TEST_F(PartsShopFlagTest, FindsEveryUnfoundPlainPartWhoseTermHolds) {
  const auto held = Part(0, 3);
  const auto tooHigh = Part(1, 9);
  const auto noTerm = Part(2, -1);
  const auto weapon = AddModel(PartsRow().Set(0, "3").Set(7, "0"));
  const auto seen = Part(4, 0);
  seen->state_ = 2;
  const auto onSale = Part(5, 5);
  onSale->isSaleNormal_ = true;

  App().On(AppData::FLAG_CUSTOM_SHOP);
  EXPECT_TRUE(App().Check(AppData::FLAG_CUSTOM_SHOP));
  EXPECT_EQ(held->state_, BaseData::STATE_FINDED);
  EXPECT_TRUE(held->new_);
  EXPECT_EQ(tooHigh->state_, BaseData::STATE_UNFINDED);
  EXPECT_EQ(noTerm->state_, BaseData::STATE_UNFINDED);
  EXPECT_EQ(weapon->state_, BaseData::STATE_UNFINDED);
  EXPECT_EQ(seen->state_, 2);
  // Found without a pop-up: the sale starts silently.
  EXPECT_EQ(onSale->state_, BaseData::STATE_FINDED);
  EXPECT_TRUE(onSale->shopSale_);
  EXPECT_TRUE(App().popupScriptBuffer_.empty());
}

TEST_F(PartsShopFlagTest, FindsAgainWhenTheFlagIsAlreadySetAndNotForOtherFlags) {
  App().On(AppData::FLAG_CUSTOM_SHOP);
  const auto later = Part(0, 4);
  App().On(AppData::FLAG_QUEST);
  EXPECT_EQ(later->state_, BaseData::STATE_UNFINDED);
  App().On(AppData::FLAG_CUSTOM_SHOP | AppData::FLAG_QUEST);
  EXPECT_EQ(later->state_, BaseData::STATE_FINDED);
}

TEST_F(PartsShopFlagTest, WithoutTheFactoryNoPlainPartCanBeAcquired) {
  App().Off(AppData::FLAG_FACTORY);
  const auto part = Part(0, 0);
  App().On(AppData::FLAG_CUSTOM_SHOP);
  EXPECT_EQ(part->state_, BaseData::STATE_UNFINDED);
}

TEST_F(PartsShopFlagTest, APartWhoseFindScriptFailsKeepsBackNoOther) {
  const auto failing = Part(0, 0);
  // Building a floor the table does not hold fails.
  failing->findsScript_ = game::IntTable{game::IntArray{game::EventData::SCR_BUILD, 99}};
  const auto next = Part(1, 0);
  EXPECT_NO_THROW(App().On(AppData::FLAG_CUSTOM_SHOP));
  EXPECT_EQ(failing->state_, BaseData::STATE_FINDED);
  EXPECT_EQ(next->state_, BaseData::STATE_FINDED);
}

// A game world whose object is fresh: no challenge was entered.
class StartValuesTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    app.InitSystemSaveData();
    app.save_ = AppData::NewGameSave();
    PutFloorModels(app, 5);
    AppData::saveLine_ = 0;
  }
};

TEST_F(StartValuesTest, AFreshObjectHoldsNoChallengeAndKeepsTheStoreUpToDate) {
  const AppData& app = App();
  EXPECT_EQ(app.challengePilots_.ToVector(), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(app.challengePlanes_.ToVector(), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(app.challengeItems_.Length(), 0);
  EXPECT_EQ(app.challengeStage_, -1);
  EXPECT_EQ(app.challengeStart_, -1);
  EXPECT_EQ(app.challengeLunch_, -1);
  EXPECT_FALSE(app.challengeLunchTicket_);
  EXPECT_TRUE(app.updateStoreEnable_);
  // Script arguments and the arena outcome start as "none"; the people's
  // picture slots exist, one per sprite bank, empty.
  EXPECT_EQ(app.scriptArgCharacter_, -1);
  EXPECT_EQ(app.scriptArgVisitMoney_, -1);
  EXPECT_EQ(app.scriptArgVisitSatisfaction_, -1);
  EXPECT_EQ(app.battleArenaResult_, -1);
  ASSERT_EQ(app.imgBody_.Length(), 100);
  ASSERT_EQ(app.imgHead_.Length(), 100);
  EXPECT_EQ(app.imgBody_[99], nullptr);
}

TEST_F(StartValuesTest, ASaveBeforeAnyChallengeStoresNoStageStartOrLunch) {
  AppData& app = App();
  app.SaveGame(false, true);
  ASSERT_EQ(AppData::saveLine_, 31);
  auto in = std::make_shared<orvel::ByteArrayInputStream>(app.save_->bins[AppData::SAVEB_CHALLENGE_INFO]);
  using S = orvel::StreamUtil;
  std::vector<int32_t> ints;
  for (int32_t i = 0; i < 10; ++i) ints.push_back(S::ReadInt(in));
  EXPECT_EQ(ints, (std::vector<int32_t>{2, 0, 0, 2, 0, 0, -1, -1, 0, -1}));
  EXPECT_FALSE(S::ReadBoolean(in));
  EXPECT_FALSE(S::ReadBoolean(in));
  EXPECT_EQ(in->Available(), 0);

  // The values come back from the record as they were stored.
  app.challengeStage_ = 4;
  app.challengeLunch_ = 7;
  app.LoadGame(0, orvel::ByteArray());
  EXPECT_EQ(app.challengeStage_, -1);
  EXPECT_EQ(app.challengeStart_, -1);
  EXPECT_EQ(app.challengeLunch_, -1);
  EXPECT_EQ(app.challengePilots_.ToVector(), (std::vector<int32_t>{0, 0}));
}

}  // namespace
}  // namespace gametest

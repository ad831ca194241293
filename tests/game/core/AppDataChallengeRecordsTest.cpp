// The challenge blocks of the game save: generated stages and their events
// are written whole and read back in place of the running game's.

#include <gtest/gtest.h>

#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "tests/support/game/ChallengeKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::ByteArray;
using game::MapEventData;
using game::StageData;

// Gives each test a running game that has already been saved. The tables must be in place before
// NewGame runs, because it builds the game from them and writes the first save, which the
// stored-record helpers then read.
class ChallengeSaveWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    PutSavableGame(app, 4);
    area_ = PutChallengeWorld(app);
    PutCheckpointCreatures(app);
    AddNewGameFloorModels(app);  // the base a new game builds
    auto leader = std::make_shared<game::Character>(0);
    leader->name_ = orvel::String(u"Lead");
    app.NewGame(0, leader);
  }

  // Turns one stage into its saved bytes, so that two stages can be compared over everything the
  // save keeps without naming each field.
  static ByteArray Challenge(const StageData& s) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    s.SaveChallenge(os);
    return os->ToByteArray();
  }
  static ByteArray Stored() { return orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1); }
  // The stored save with one block replaced.
  static ByteArray WithBlock(int32_t block, const ByteArray& bytes) {
    auto p = AppData::NewGameSave();
    p->Load(Stored());
    // Only this block changes and the container is written again around it, so a load gets past
    // the outer format and fails on the block's own contents.
    p->bins[block] = bytes;
    return p->ToByteArray();
  }

  std::shared_ptr<game::AreaData> area_;
};

TEST_F(ChallengeSaveWorld, ChallengeStagesAndEventsGoThroughTheGameSave) {
  AppData& app = App();
  // Stage number n lands at id 100 + n, so the four calls fill 100 to 103. By the time the last is
  // made, stage 100 is already marked chalEmpty_, which lets the test cover both emptied and live
  // stages.
  for (int32_t n = 0; n < 4; ++n) area_->MakeChallengeStage(n);
  const auto kept = app.stageData_[103];
  ASSERT_TRUE(kept);
  ASSERT_TRUE(app.stageData_[100]->chalEmpty_);
  kept->tryCnt_ = 5;
  // Taken after the try count is changed and before the save, so that it matches what the save
  // will hold.
  const ByteArray record = Challenge(*kept);
  std::vector<int32_t> eventIds;
  for (int32_t i = 0; i < app.mapEventData_.Length(); ++i) {
    if (app.mapEventData_[i]) eventIds.push_back(i);
  }
  ASSERT_FALSE(eventIds.empty());
  app.SaveGame(false, true);
  // The block starts with a four-byte count, so more than four bytes means that stage records
  // follow it.
  ASSERT_GT(app.save_->bins[AppData::SAVEB_CHALLENGE_STAGES].Length(), 4);
  // Kept in a local because the NewGame call below overwrites the stored record.
  const ByteArray saved = Stored();

  // A new game (which saves too) drops the generated stages; the load
  // brings them back.
  auto leader = std::make_shared<game::Character>(0);
  leader->name_ = orvel::String(u"Lead");
  app.NewGame(0, leader);
  EXPECT_LE(app.stageData_.Length(), 100);
  app.LoadGame(0, saved);
  ASSERT_GT(app.stageData_.Length(), 103);
  for (int32_t id : {100, 101}) {
    ASSERT_TRUE(app.stageData_[id]) << id;
    EXPECT_TRUE(app.stageData_[id]->chalEmpty_) << id;
  }
  const auto back = app.stageData_[103];
  ASSERT_TRUE(back);
  EXPECT_NE(back, kept);
  EXPECT_EQ(Challenge(*back).ToVector(), record.ToVector());
  EXPECT_EQ(back->state_, StageData::STATE_FINDED);
  EXPECT_EQ(back->tryCnt_, 5);
  EXPECT_EQ(area_->stages_.ToVector(), (std::vector<int32_t>{100, 101, 102, 103}));
  for (int32_t id : eventIds) {
    ASSERT_TRUE(id < app.mapEventData_.Length() && app.mapEventData_[id]) << id;
    EXPECT_TRUE(app.mapEventData_[id]->Check(MapEventData::FLAG_CHALLENGE)) << id;
  }
  ASSERT_GT(back->mapEvents_.Length(), 0);
  // The stage must point at the very event object in the table, not at an equal copy, so loading
  // has to join stages and events again by id.
  EXPECT_EQ(back->mapEvents_[0], app.mapEventData_[back->mapEventIds_[0]]);
}

TEST_F(ChallengeSaveWorld, DamagedChallengeBlocksLeaveTheGameAsItWas) {
  AppData& app = App();
  area_->MakeChallengeStage(0);
  app.SaveGame(false, true);
  // These hold the arrays themselves, not copies of their contents. A failed load must leave the
  // game with the same arrays, so the checks compare identity.
  const auto stages = app.stageData_;
  const auto events = app.mapEventData_;
  const auto save = app.save_;

  auto ints = [](std::initializer_list<int32_t> values) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    for (int32_t v : values) orvel::StreamUtil::WriteInt(os, v);
    return os->ToByteArray();
  };
  // Stage 0 twice: the second takes a place already held.
  ByteArray twice;
  {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    orvel::StreamUtil::WriteInt(os, 2);
    app.stageData_[100]->SaveChallenge(os);
    app.stageData_[100]->SaveChallenge(os);
    twice = os->ToByteArray();
  }
  // Each block is wrong in one way. A count of 1000 has no records behind it, and the cut record
  // has a count of 1 with only eight bytes after it. The last case uses an id equal to the limit,
  // which shows that the limit itself is already out of range.
  struct Case {
    const char* what;
    int32_t block;
    ByteArray bytes;
  } cases[] = {{"a negative stage count", AppData::SAVEB_CHALLENGE_STAGES, ints({-1})},
               {"a stage count beyond the block", AppData::SAVEB_CHALLENGE_STAGES, ints({1000})},
               {"a cut stage record", AppData::SAVEB_CHALLENGE_STAGES, ints({1, 100, 0})},
               {"a stage id twice", AppData::SAVEB_CHALLENGE_STAGES, twice},
               {"an event count beyond the block", AppData::SAVEB_CHALLENGE_EVENTS, ints({50})},
               {"an event id past the limit", AppData::SAVEB_CHALLENGE_EVENTS,
                ints({1, AppData::CHALLENGE_EVENT_ID_LIMIT, 16, 0x01000000})}};
  for (const Case& c : cases) {
    EXPECT_THROW(app.LoadGame(0, WithBlock(c.block, c.bytes)), std::exception) << c.what;
    EXPECT_TRUE(ReferenceEquals(app.stageData_, stages)) << c.what;
    EXPECT_TRUE(ReferenceEquals(app.mapEventData_, events)) << c.what;
    EXPECT_EQ(app.save_, save) << c.what;
    // Identity of the array would not reveal a change inside it, so the stage's own state is
    // checked as well.
    EXPECT_EQ(app.stageData_[100]->state_, StageData::STATE_FINDED) << c.what;
  }
}

TEST_F(ChallengeSaveWorld, AGameWithoutChallengeStagesWritesEmptyBlocks) {
  App().SaveGame(false, true);
  // With nothing to store, the blocks are still written, each as a four-byte count of zero and not
  // as zero bytes of data.
  EXPECT_EQ(App().save_->bins[AppData::SAVEB_CHALLENGE_STAGES].ToVector(), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(App().save_->bins[AppData::SAVEB_CHALLENGE_EVENTS].ToVector(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace gametest

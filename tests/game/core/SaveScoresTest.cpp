// What a game save hands to the system save besides the slot summary (the
// leader's job, the challenge reached, the play score), the emphasis marks
// behind their one-byte count, and the sortie aircraft a load resolves.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/serial/Property.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/JString.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveFixture.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::DataPack;
using orvel::ByteArray;
using orvel::RecordStore;
using orvel::String;

// Saves the game and then examines what reached storage, mostly by reading the system save record
// back instead of trusting the copy in memory. Loads go the other way, from fixture bytes into the
// live AppData. Two rules run through the tests: the system save receives a score only when its
// condition holds, and the list of emphasis marks must fit a signed count byte. A save that breaks
// the second rule has to leave the stored records as they were.
std::vector<uint8_t> Bytes(const ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

// A game world with a system save, a game save named "Wing" and characters 0
// to 9, the leader at 8.
class SaveScoresTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    app.InitSystemSaveData();
    app.save_ = AppData::NewGameSave();
    app.save_->strs[AppData::SAVES_NAME] = String(u"Wing");
    // Ten characters are enough to contain the leader's id, 8, which a save reads for the job and
    // head.
    sys::Array<std::shared_ptr<Character>> list(10);
    for (int32_t i = 0; i < 10; ++i) {
      list[i] = std::make_shared<Character>(i);
      list[i]->name_ = String(u"P") + orvel::JString::ValueOf(i);
    }
    app.characters_ = list;
    PutAircraftModelZero(app);
  }

  // The system save as stored, loaded into its defaults.
  static std::shared_ptr<orvel::Property> StoredSystem() {
    // The defaults come first and the record is loaded over them. Each call reads the record
    // again, so a result taken before a save does not show what that save wrote.
    auto p = AppData::NewSystemSave();
    p->Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
    return p;
  }
  std::shared_ptr<DataPack> CharaPack(int32_t id) { return std::make_shared<DataPack>(App().characters_[id]); }
};

TEST_F(SaveScoresTest, TheLeadersJobAndRankGoToTheSystemSave) {
  AppData& app = App();
  // Three different numbers are used so that a value landing in the wrong field is noticed.
  app.characters_[AppData::CHARA_LEADER]->job_ = 6;
  app.characters_[AppData::CHARA_LEADER]->head_ = 3;
  app.save_->ints[AppData::SAVEI_RANK] = 4;
  app.SaveGame(false, true);
  const auto stored = StoredSystem();
  EXPECT_EQ(stored->ints[AppData::SYSSAVEI_LEADER_JOB], 6);
  EXPECT_EQ(stored->ints[AppData::SYSSAVEI_LEADER_HEAD], 3);
  EXPECT_EQ(stored->ints[AppData::SYSSAVEI_TEAM_RANK], 4);
}

// The stored number is the stage plus one: stage 7 gives 8. Stage and name are present in all
// three cases, so only the area and its state decide whether they are stored.
TEST_F(SaveScoresTest, TheChallengeReachedIsStoredOnceTheAreaIsFound) {
  struct Case {
    bool area;
    int32_t state;
    int64_t score;
    const char16_t* name;
  } cases[] = {{false, 0, 0, u""}, {true, game::BaseData::STATE_UNFINDED, 0, u""}, {true, game::BaseData::STATE_FINDED, 8, u"Wing"}};
  for (const Case& c : cases) {
    AppData& app = App();
    // The system save in memory lasts from case to case, so an earlier result must be cleared
    // before the next save.
    app.sysSave_->lngs[AppData::SYSSAVEL_CHALLENGE] = 0;
    app.sysSave_->strs[AppData::SYSSAVES_CHALLENGE_NAME] = String(u"");
    app.challengeArea_ = nullptr;
    if (c.area) {
      app.challengeArea_ = std::make_shared<game::AreaData>();
      app.challengeArea_->state_ = c.state;
    }
    app.save_->ints[AppData::SAVEI_CHALLENGE_STAGE] = 7;
    app.SaveGame(false, true);
    const auto stored = StoredSystem();
    EXPECT_EQ(stored->lngs[AppData::SYSSAVEL_CHALLENGE], c.score) << c.area << " " << c.state;
    EXPECT_EQ(stored->strs[AppData::SYSSAVES_CHALLENGE_NAME], String(c.name)) << c.area << " " << c.state;
  }
}

TEST_F(SaveScoresTest, ThePlayScoreIsStoredOnlyWhileItsPointsCount) {
  AppData& app = App();
  // Rank 3 gives 4000 points and 20000 money 1000.
  app.save_->ints[AppData::SAVEI_RANK] = 3;
  app.save_->lngs[AppData::SAVEL_MONEY] = 20000;
  // Rank and money are already worth 5000 here; with the flag off, the save must leave both the
  // score and its name at their defaults.
  app.Off(AppData::FLAG_CLEARPOINT);
  app.SaveGame(false, true);
  EXPECT_EQ(StoredSystem()->lngs[AppData::SYSSAVEL_PLAYSCORE], 0);
  EXPECT_EQ(StoredSystem()->strs[AppData::SYSSAVES_PLAYSCORE_NAME], String(u"記録がありません")) << "the default";

  app.On(AppData::FLAG_CLEARPOINT);
  app.SaveGame(false, true);
  const auto stored = StoredSystem();
  EXPECT_EQ(stored->lngs[AppData::SYSSAVEL_PLAYSCORE], 5000);
  EXPECT_EQ(stored->strs[AppData::SYSSAVES_PLAYSCORE_NAME], String(u"Wing"));
  EXPECT_EQ(app.GetHighScore(), 5000);
}

TEST_F(SaveScoresTest, EmphasisMarksStayWithinTheirCountByte) {
  AppData& app = App();
  // The rule that adds keeps the list at 127.
  for (int32_t i = 0; i < 200; ++i) app.AddRoomObjectEmphasis(0, 0, std::make_shared<DataPack>(std::make_shared<Character>(i)));
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 127u);
  app.SaveGame(false, true);
  const ByteArray block = app.save_->bins[AppData::SAVEB_ROOM_OBJECTS];
  ASSERT_GT(block.Length(), 0);
  EXPECT_EQ(static_cast<uint8_t>(block[0]), 127);
  // This copy is taken after the last save that fits, and both records are compared with it once
  // the save has failed.
  const ByteArray saved = RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);

  // A longer list set from outside the rule fails the save and no record
  // changes.
  app.roomObjectEmphasis_.push_back({0, 0, nullptr});
  EXPECT_THROW(app.SaveGame(false, true), sys::InvalidOperationException);
  EXPECT_EQ(Bytes(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1)), Bytes(saved));
  // Comparing the mirror with the bytes of the first record also shows that the successful save
  // stored the same data in both.
  EXPECT_EQ(Bytes(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_MIRROR)), Bytes(saved));
}

// As a signed byte 128 is -128 and 255 is -1, and a negative count means no entries; 127 is the
// last count that is read in full.
TEST_F(SaveScoresTest, StoredEmphasisCountsReadAsSignedBytes) {
  struct Case {
    uint8_t count;
    size_t entries;
  } cases[] = {{2, 2}, {127, 127}, {128, 0}, {255, 0}};
  for (const Case& c : cases) {
    SaveFixture f;
    f.charaStates = {1};
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    orvel::StreamUtil::WriteByte(os, c.count);
    // As many entries as the byte tells unsigned, so a wrong reading finds
    // them all.
    for (int32_t i = 0; i < c.count; ++i) {
      // An entry here is two bytes and a false flag with nothing behind it.
      orvel::StreamUtil::WriteByte(os, uint8_t{1});
      orvel::StreamUtil::WriteByte(os, uint8_t{4});
      orvel::StreamUtil::WriteBoolean(os, false);
    }
    f.overrides = {{AppData::SAVEB_ROOM_OBJECTS, os->ToByteArray()}};
    AppData& app = App();
    // One old entry is present before each load, so a count read as negative must also empty the
    // list and not merely add nothing.
    app.roomObjectEmphasis_ = {{0, 9, nullptr}};
    app.LoadGame(0, f.Write());
    EXPECT_EQ(app.roomObjectEmphasis_.size(), c.entries) << int{c.count};
  }
}

TEST_F(SaveScoresTest, ClearingTheEmphasisFlagDropsTheObjectsMark) {
  AppData& app = App();
  game::RoomObject guest;
  guest.scene_ = game::RoomObject::SCENE_PUB;
  guest.type_ = game::RoomObject::TYPE_GUEST;
  guest.data_ = CharaPack(2);
  // The copy has the same scene and type, so only the character tells the two marks apart. Its
  // flags are still clear, because guest gets its own afterwards.
  game::RoomObject other = guest;
  other.data_ = CharaPack(3);
  guest.FlagOn(game::RoomObject::FLAG_EMPHASIS | game::RoomObject::FLAG_TALK);
  other.FlagOn(game::RoomObject::FLAG_EMPHASIS);
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 2u);

  // Another bit leaves the mark.
  guest.FlagOff(game::RoomObject::FLAG_TALK);
  EXPECT_EQ(guest.flag_, game::RoomObject::FLAG_EMPHASIS);
  EXPECT_EQ(app.roomObjectEmphasis_.size(), 2u);

  guest.FlagOff(game::RoomObject::FLAG_EMPHASIS);
  EXPECT_EQ(guest.flag_, 0);
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 1u);
  // The search returns the position in the list: the remaining mark has moved to 0, and -1 says
  // that there is none.
  EXPECT_EQ(app.SearchRoomObjectEmphasis(other), 0);
  EXPECT_EQ(app.SearchRoomObjectEmphasis(guest), -1);
  // Cleared again, nothing else goes.
  guest.FlagOff(game::RoomObject::FLAG_EMPHASIS);
  EXPECT_EQ(app.roomObjectEmphasis_.size(), 1u);
}

// Four slots ask for ids 5, 6, 7 and 9, while the owned aircraft have 5, 5 and 7 at positions 0 to
// 2. A slot whose id is not found stays null in its place, so 7 is still in the third slot.
TEST_F(SaveScoresTest, SortieAircraftAreTheOwnedOnesAddedLast) {
  SaveFixture f;
  f.charaStates = {1, 2};
  f.members = {1};
  f.planeIds = {5, 5, 7};
  f.salvageIds = {6};
  f.planes = {5, 6, 7, 9};
  AppData& app = App();
  app.LoadGame(0, f.Write());
  ASSERT_EQ(app.airplanes_.size(), 3u);
  ASSERT_EQ(app.salvageAirplanes_.size(), 1u);
  EXPECT_EQ(app.sortiePlanes_[0], app.airplanes_[1]) << "the later of two aircraft with one id";
  EXPECT_EQ(app.sortiePlanes_[1], nullptr) << "an aircraft waiting for salvage is not looked up";
  EXPECT_EQ(app.sortiePlanes_[2], app.airplanes_[2]);
  EXPECT_EQ(app.sortiePlanes_[3], nullptr) << "an id no aircraft has";
}

}  // namespace
}  // namespace gametest

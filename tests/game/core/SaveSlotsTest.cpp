// The game save's slot layout, its defaults and its small accessors.

#include <gtest/gtest.h>

#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/model/Airplane.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::Property;
using orvel::String;

TEST(SaveSlots, DefaultsHoldTheLayout) {
  auto p = AppData::NewGameSave();
  ASSERT_EQ(p->pros.Length(), AppData::SAVEP_END);
  // The event counts' slot is null, so that a load takes the stored length.
  EXPECT_TRUE(p->pros[AppData::SAVEP_EVENT_NUM]->ints.IsNull());
  // Null is not the same as empty here: a null slot sets no length of its own, while the fixed
  // lengths below are the layout that stored data is laid over.
  ASSERT_EQ(p->ints.Length(), 167);
  ASSERT_EQ(p->lngs.Length(), 37);
  ASSERT_EQ(p->strs.Length(), 5);
  ASSERT_EQ(p->bins.Length(), 60);
  struct Int {
    int32_t slot, value;
  } ints[] = {{AppData::SAVEI_MONTH, 3},
              {AppData::SAVEI_SAVEDATA_VERSION, 16},
              {AppData::SAVEI_STAMINA, 8},
              {AppData::SAVEI_ARRIVAL_MAX, 12},
              {AppData::SAVEI_CURRENT_PUPIL, -1},
              {AppData::SAVEI_LEVELCAP, 99},
              {AppData::SAVEI_CHALLENGE_TICKET, 2},
              {AppData::SAVEI_PR_GAME, -1},
              {AppData::SAVEI_PLANE_ID, 0},
              {AppData::SAVEI_DEBUG_INFO, 1}};
  // The slot number is streamed into the message, since the loop would otherwise not tell which
  // entry failed.
  for (const auto& c : ints) EXPECT_EQ(p->ints[c.slot], c.value) << c.slot;
  EXPECT_EQ(p->lngs[AppData::SAVEL_MONEY], 2000);
  EXPECT_EQ(p->lngs[AppData::SAVEL_TRIAL_STATE], -1);
  EXPECT_EQ(p->lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME], 0);
  EXPECT_EQ(p->strs[4], String(u""));
  EXPECT_EQ(p->bins[AppData::SAVEB_GAMES].Length(), 0);
  // Each record owns its arrays: changing one leaves the defaults alone.
  p->ints[AppData::SAVEI_MONTH] = 7;
  p->pros[0]->ints = orvel::IntArray{1};
  EXPECT_EQ(AppData::NewGameSave()->ints[AppData::SAVEI_MONTH], 3);
  EXPECT_TRUE(AppData::NewGameSave()->pros[0]->ints.IsNull());
}

TEST(SaveSlots, FewerStoredSlotsLoadIntoTheDefaults) {
  // Each array is shorter than its default, and the first and last are empty, so the load must
  // cope with missing slots of each kind.
  Property stored(Property::PropertyArray(0), orvel::IntArray{5, 6}, orvel::LongArray{int64_t{8}},
                  orvel::StringArray{String(u"team")}, sys::Array<orvel::ByteArray>(0));
  auto p = AppData::NewGameSave();
  // Stored values replace the defaults from slot 0 on and the rest stay: ints 0 and 1 become 5 and
  // 6, long 0 becomes 8, while money keeps 2000 and the int array keeps its 167 slots.
  p->Load(stored.ToByteArray());
  EXPECT_EQ(p->ints[AppData::SAVEI_YEAR], 5);
  EXPECT_EQ(p->ints[AppData::SAVEI_MONTH], 6);
  EXPECT_EQ(p->ints[AppData::SAVEI_TALK_CHARA], -1);
  EXPECT_EQ(p->lngs[AppData::SAVEL_FLAG], 8);
  EXPECT_EQ(p->lngs[AppData::SAVEL_MONEY], 2000);
  EXPECT_EQ(p->strs[AppData::SAVES_NAME], String(u"team"));
  EXPECT_EQ(p->ints.Length(), 167);
}

class SaveSlotsTest : public GameWorld {};

TEST_F(SaveSlotsTest, PatchAirplaneIdsNumbersOwnedThenSalvageThenTrunk) {
  AppData& app = App();
  app.save_ = AppData::NewGameSave();
  // The slot holds the next free id. The three aircraft with id -1 take 7, 8 and 9 in list order,
  // the one that already has id 3 is passed over, and the slot ends at 10.
  app.save_->ints[AppData::SAVEI_PLANE_ID] = 7;
  auto make = [](int32_t id) {
    auto a = std::make_shared<game::Airplane>();
    a->id_ = id;
    return a;
  };
  auto owned = make(-1), kept = make(3), salvage = make(-1), trunk = make(-1);
  app.airplanes_ = {owned, kept};
  app.salvageAirplanes_ = {salvage};
  app.trunkAirplanes_ = {trunk};
  app.PatchAirplaneIds();
  EXPECT_EQ(owned->id_, 7);
  EXPECT_EQ(kept->id_, 3);
  EXPECT_EQ(salvage->id_, 8);
  EXPECT_EQ(trunk->id_, 9);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_PLANE_ID], 10);
}

TEST_F(SaveSlotsTest, GameSaveWritesRecordMirrorAndBackup) {
  AppData& app = App();
  app.InitSystemSaveData();
  app.save_ = AppData::NewGameSave();
  app.save_->lngs[AppData::SAVEL_MONEY] = 10;
  // A stale version, to show that saving stamps the current one: record 1 reads back 16, not 3.
  app.save_->ints[AppData::SAVEI_SAVEDATA_VERSION] = 3;
  app.SaveGame(false, true);
  app.save_->lngs[AppData::SAVEL_MONEY] = 20;
  // The second save moves the first one's content to the backup, so money reads 20 in the record
  // and its mirror but 10 in the backup.
  app.SaveGame(false, true);
  // Loads over fresh defaults, as the game save expects, so a slot absent from the record would
  // show its default.
  auto read = [](int32_t r) {
    auto p = AppData::NewGameSave();
    p->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, r));
    return p;
  };
  EXPECT_EQ(read(AppData::RSSYS_SAVE1)->lngs[AppData::SAVEL_MONEY], 20);
  EXPECT_EQ(read(AppData::RSSYS_SAVE_MIRROR)->lngs[AppData::SAVEL_MONEY], 20);
  EXPECT_EQ(read(AppData::RSSYS_SAVE_BACKUP)->lngs[AppData::SAVEL_MONEY], 10);
  EXPECT_EQ(read(AppData::RSSYS_SAVE1)->ints[AppData::SAVEI_SAVEDATA_VERSION], 16);
}

}  // namespace
}  // namespace gametest

// The story events' run counts through the game save: a one-time event
// that ran before a save has run after its load, so it does not run again.

#include <gtest/gtest.h>

#include "framework/io/store/RecordStore.h"
#include "game/core/AppData.h"
#include "game/data/EventData.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;

class EventCountSave : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    AppData& app = App();
    app.InitSystemSaveData();
    app.save_ = AppData::NewGameSave();
    app.eventData_ = sys::Array<std::shared_ptr<game::EventData>>(700);
    app.eventNum_ = orvel::IntArray(700);
  }
};

TEST_F(EventCountSave, TheCountsOfEventsThatRanComeBackWithTheGame) {
  AppData& app = App();
  app.eventNum_[0] = 2;
  app.eventNum_[100] = 1;
  app.eventNum_[699] = 3;
  app.SaveGame(false, true);
  const orvel::ByteArray saved = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  app.eventNum_ = orvel::IntArray(700);
  app.LoadGame(0, saved);
  ASSERT_EQ(app.eventNum_.Length(), 700);
  EXPECT_EQ(app.eventNum_[0], 2);
  EXPECT_EQ(app.eventNum_[100], 1);
  EXPECT_EQ(app.eventNum_[699], 3);
  EXPECT_EQ(app.eventNum_[1], 0);
  EXPECT_TRUE(app.CheckAlreadyEvent(100));
}

// A save whose event table was shorter than today's leaves the newer
// events unrun; a longer one is cut to today's table.
TEST_F(EventCountSave, ATableOfAnotherLengthKeepsTheCountsBothHave) {
  AppData& app = App();
  for (const int32_t stored : {10, 1000}) {
    SCOPED_TRACE(stored);
    app.eventData_ = sys::Array<std::shared_ptr<game::EventData>>(stored);
    app.eventNum_ = orvel::IntArray(stored);
    app.eventNum_[5] = 4;
    app.eventNum_[stored - 1] = 6;
    app.SaveGame(false, true);
    const orvel::ByteArray saved = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
    app.eventData_ = sys::Array<std::shared_ptr<game::EventData>>(700);
    app.LoadGame(0, saved);
    ASSERT_EQ(app.eventNum_.Length(), 700);
    EXPECT_EQ(app.eventNum_[5], 4);
    if (stored < 700) {
      EXPECT_EQ(app.eventNum_[stored - 1], 6);
      EXPECT_EQ(app.eventNum_[stored], 0);
    } else {
      EXPECT_EQ(app.eventNum_[699], 0);
    }
  }
}

}  // namespace
}  // namespace gametest

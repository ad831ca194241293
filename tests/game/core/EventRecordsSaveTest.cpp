// The game save's trial-event and arena-log blocks: written and read back
// with the rest of the game, and a log whose team text does not read kept
// without its team.

#include <gtest/gtest.h>

#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/model/ArenaLog.h"
#include "game/model/TrialEvent.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::ArenaLog;
using game::Character;
using orvel::String;

class EventRecordsSave : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    PutSavableGame(app, 10);
    app.jobData_ = sys::Array<std::shared_ptr<game::JobData>>(1);
    app.jobData_[0] = std::make_shared<game::JobData>();
    AddNewGameFloorModels(app);  // the base a new game builds
    auto leader = std::make_shared<Character>(0);
    leader->name_ = String(u"Lead");
    app.NewGame(0, leader);
  }
  // teamName_, score_ and members_ are not set here: only the packed text vsInfo_ is given, so
  // what the tests read of a team comes from unpacking it on load.
  static std::shared_ptr<ArenaLog> Log(int32_t type, int32_t key, const char16_t* info) {
    auto log = std::make_shared<ArenaLog>(type);
    log->key_ = key;
    log->vsInfo_ = String(info);
    return log;
  }
  // Between the save and the load the trial events and all arena lists are emptied, so what a test
  // then finds was read from the save and not left in memory. LoadGame gets an empty byte array,
  // which leaves it to the stored record.
  void SaveAndLoad() {
    App().SaveGame(false, true);
    App().trialEvents_ = sys::Array<std::shared_ptr<game::TrialEvent>>();
    for (auto& list : App().arenaLog_) list.clear();
    App().LoadGame(0, orvel::ByteArray());
  }
};

TEST_F(EventRecordsSave, TrialEventsComeBackInTheirDays) {
  AppData& app = App();
  app.trialEvents_ = sys::Array<std::shared_ptr<game::TrialEvent>>(AppData::TRIAL_DAYS);
  // Days 0 and 2 get an event and day 1 stays null, so the save has to keep the gap: the event of
  // day 2 is again at index 2, with id 10 + 2 = 12 and count 3. read_ is not kept; it was set and
  // comes back false.
  for (int32_t d : {0, 2}) {
    auto t = std::make_shared<game::TrialEvent>();
    t->id_ = 10 + d;
    t->day_ = d;
    t->count_ = d + 1;
    t->read_ = true;
    app.trialEvents_[d] = t;
  }
  SaveAndLoad();
  ASSERT_EQ(app.trialEvents_.Length(), AppData::TRIAL_DAYS);
  EXPECT_EQ(app.trialEvents_[1], nullptr);
  ASSERT_NE(app.trialEvents_[2], nullptr);
  EXPECT_EQ(app.trialEvents_[2]->id_, 12);
  EXPECT_EQ(app.trialEvents_[2]->count_, 3);
  EXPECT_FALSE(app.trialEvents_[2]->read_);
  EXPECT_EQ(app.trialEvents_[0]->day_, 0);
}

TEST_F(EventRecordsSave, NoTrialSeriesStaysNone) {
  SaveAndLoad();
  // A null array means that there is no series; it must not come back as an array of empty days.
  EXPECT_TRUE(App().trialEvents_.IsNull());
}

TEST_F(EventRecordsSave, ArenaLogsComeBackInTheirListsAndUnpacked) {
  AppData& app = App();
  // Before the bar stand the team's name and two numbers, after it the members. The first log
  // therefore unpacks to one member, f; the second has no member part and still loads.
  app.arenaLog_[AppData::ARENALOG_OFFENCE] = {Log(ArenaLog::Offence, 1, u"Foes,3,100|f,0,3,0,1,-1&-1,-1&-1&-1&-1"),
                                              Log(ArenaLog::Offence, 2, u"Foes,3,100")};
  app.arenaLog_[AppData::ARENALOG_DEFENCE] = {Log(ArenaLog::Defence, 3, u"Kites,2,50"),
                                              Log(ArenaLog::Defence, 4, u"Hawks,12,7000")};
  SaveAndLoad();
  const auto& offence = app.arenaLog_[AppData::ARENALOG_OFFENCE];
  const auto& defence = app.arenaLog_[AppData::ARENALOG_DEFENCE];
  ASSERT_EQ(offence.size(), 2u);
  ASSERT_EQ(defence.size(), 2u);
  EXPECT_EQ(offence[0]->key_, 1);
  EXPECT_EQ(offence[1]->key_, 2);
  EXPECT_EQ(offence[0]->type_, ArenaLog::Offence);
  ASSERT_EQ(offence[0]->members_.Length(), 1);
  EXPECT_EQ(offence[0]->members_[0]->name_, String(u"f"));
  EXPECT_EQ(defence[0]->key_, 3);
  EXPECT_EQ(defence[0]->teamName_, String(u"Kites"));
  EXPECT_EQ(defence[1]->type_, ArenaLog::Defence);
  EXPECT_EQ(defence[1]->teamName_, String(u"Hawks"));
  // The text says 7000; unpacking holds the score to 5000.
  EXPECT_EQ(defence[1]->score_, 5000);

  // A saved log whose team text does not unpack takes both lists with it.
  app.arenaLog_[AppData::ARENALOG_DEFENCE].push_back(Log(ArenaLog::Defence, 5, u"Bad,x,1|f"));
  SaveAndLoad();
  EXPECT_TRUE(app.arenaLog_[AppData::ARENALOG_OFFENCE].empty());
  EXPECT_TRUE(app.arenaLog_[AppData::ARENALOG_DEFENCE].empty());
}

}  // namespace
}  // namespace gametest

/*
 * Checks how script conditions are evaluated by AppData::CheckTermScript, for single rows and for
 * lists of rows, and how data records use them to become found. In a row, element 0 negates the
 * result when it is 1, element 1 picks the term, and the rest are a record index, bounds or flag
 * words, depending on the term. A large table of cases rebuilds the game state before each row,
 * applies one change and compares the answer. The later tests cover lists, malformed rows and the
 * polling of aircraft and item records.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/data/TechnologyData.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::IntArray;
using game::IntTable;

// A table with a single default record: index 0 is valid and index 1 is already out of range,
// which the test of bad rows relies on.
template <class T>
sys::Array<std::shared_ptr<T>> OneRecord() {
  sys::Array<std::shared_ptr<T>> table(1);
  table[0] = std::make_shared<T>();
  return table;
}

// Starts each test from the same small world. The reset is a method of its own because the case
// table needs it again before each case, not just once per test.
class ScriptConditions : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    Fresh();
  }
  // A fresh game save and records: one record per table, characters 0 to 5.
  void Fresh() {
    AppData& app = App();
    app.save_ = AppData::NewGameSave();
    // Events and their counts are emptied before event 3 is added again, so a count set by an
    // earlier case cannot make a later one hold.
    app.eventData_ = sys::Array<std::shared_ptr<game::EventData>>(0);
    app.eventNum_ = IntArray(0);
    // The level term looks at members and pupils, so pilots added by one case must not remain for
    // the next.
    app.members_.clear();
    app.pupilList_.clear();
    AddCharacters(6);
    // Makes eventNum_[3] a valid element, which the event cases read and write.
    AddEvent(3, "");
    app.questData_ = OneRecord<game::QuestData>();
    app.areaData_ = OneRecord<game::AreaData>();
    app.stageData_ = OneRecord<game::StageData>();
    app.technologyData_ = OneRecord<game::TechnologyData>();
    app.decorationData_ = OneRecord<game::DecorationData>();
  }
};

// A character with just the two values that the level term reads. It is not entered in the
// character table; the caller puts it into the members or the pupils.
std::shared_ptr<Character> Pilot(int32_t type, int32_t level) {
  auto c = std::make_shared<Character>(0);
  c->type_ = type;
  c->level_ = level;
  return c;
}

// One condition row with the state it is tested in. The setup is applied to a freshly reset game,
// so it only has to name what differs from the defaults.
struct TermCase {
  const char* what;
  IntArray row;
  std::function<void(AppData&)> setup;
  bool holds;
};

TEST_F(ScriptConditions, EachTermTestsItsValueAndBounds) {
  using S = AppData;
  // The helpers return a setup that runs later, so the values are captured by copy; a reference to
  // the helper's parameter would dangle by then.
  const auto money = [](int64_t m) { return [m](AppData& a) { a.save_->lngs[S::SAVEL_MONEY] = m; }; };
  const auto slot = [](int32_t s, int32_t v) { return [s, v](AppData& a) { a.save_->ints[s] = v; }; };
  const auto weekTime = [](int32_t week, int32_t time) {
    return [week, time](AppData& a) {
      a.save_->ints[S::SAVEI_WEEK] = week;
      a.save_->ints[S::SAVEI_TIME] = time;
    };
  };
  const auto nothing = [](AppData&) {};
  // Bounds are inclusive: money 5000 passes {0, 1, 1000, 5000} and 5001 fails. Year, month and
  // week are stored from 0 but written from 1, so stored week 2 meets a bound of 3. An event that
  // has run, the special term and unknown terms count as 0, so a lower bound of 1 fails them. Date
  // 20300 means week 2, hour 3 or later, and 20000000 means year 2; parts left at 0 match
  // anything.
  const TermCase cases[] = {
      {"money at least", {0, 1, 1000}, money(1000), true},
      {"money below", {0, 1, 1000}, money(999), false},
      {"money in range", {0, 1, 1000, 5000}, money(5000), true},
      {"money above range", {0, 1, 1000, 5000}, money(5001), false},
      {"negated money", {1, 1, 1000}, money(999), true},
      {"negated money met", {1, 1, 1000}, money(1000), false},
      {"ng negated", {1, 0}, nothing, true},
      {"ng", {0, 0}, nothing, false},
      {"event not run", {0, 2, 3}, nothing, false},
      {"event run", {0, 2, 3}, [](AppData& a) { a.eventNum_[3] = 1; }, true},
      {"event run, bound excludes 0", {0, 2, 3, 1}, [](AppData& a) { a.eventNum_[3] = 1; }, false},
      {"year from 1", {0, 3, 2, 2}, slot(S::SAVEI_YEAR, 1), true},
      {"month from 1", {0, 4, 1, 1}, slot(S::SAVEI_MONTH, 0), true},
      {"week from 1", {0, 5, 3}, slot(S::SAVEI_WEEK, 2), true},
      {"week below", {0, 5, 3}, slot(S::SAVEI_WEEK, 1), false},
      {"hour of the day", {0, 6, 6, 6}, weekTime(1, 0), true},
      {"hour of the day below", {0, 6, 7}, weekTime(1, 3599 * 4), false},
      {"flag high word: custom shop", {0, 7, 0, 2}, [](AppData& a) { a.On(S::FLAG_CUSTOM_SHOP); }, true},
      {"flag high word unset", {0, 7, 0, 2}, [](AppData& a) { a.On(S::FLAG_QUEST); }, false},
      {"flag low word", {0, 7, 16}, [](AppData& a) { a.On(S::FLAG_QUEST); }, true},
      {"low word -1 names bits 0 to 31 only", {0, 7, -1}, [](AppData& a) { a.On(S::FLAG_CUSTOM_SHOP); }, false},
      {"character found", {0, 8, 5}, [](AppData& a) { a.characters_[5]->state_ = 1; }, true},
      {"character a member", {0, 8, 5}, [](AppData& a) { a.characters_[5]->state_ = 2; }, false},
      {"date week 2 hour 3", {0, 9, 20300}, weekTime(1, 3 * 3600), true},
      {"date week 2 before hour 3", {0, 9, 20300}, weekTime(1, 3 * 3600 - 1), false},
      {"date week 3", {0, 9, 20300}, weekTime(2, 0), true},
      {"date week 1", {0, 9, 20300}, weekTime(0, 20 * 3600), false},
      {"date any month and year", {0, 9, 20300},
       [](AppData& a) {
         // Stored year 4 and month 9 are far from 0, yet the date 20300 names neither, so only
         // week and hour decide: stored week 1 is week 2, and hour 5 is past hour 3.
         a.save_->ints[S::SAVEI_YEAR] = 4;
         a.save_->ints[S::SAVEI_MONTH] = 9;
         a.save_->ints[S::SAVEI_WEEK] = 1;
         a.save_->ints[S::SAVEI_TIME] = 5 * 3600;
       },
       true},
      {"date second year", {0, 9, 20000000}, slot(S::SAVEI_YEAR, 1), true},
      {"date first year", {0, 9, 20000000}, slot(S::SAVEI_YEAR, 0), false},
      {"rank", {0, 10, 5}, slot(S::SAVEI_RANK, 5), true},
      {"rank below", {0, 10, 5}, slot(S::SAVEI_RANK, 4), false},
      {"quest completed", {0, 11, 0}, [](AppData& a) { a.questData_[0]->state_ = 3; }, true},
      {"quest posted", {0, 11, 0}, [](AppData& a) { a.questData_[0]->state_ = 1; }, false},
      {"area cleared", {0, 12, 0}, [](AppData& a) { a.areaData_[0]->state_ = 2; }, true},
      {"area only found", {0, 12, 0}, [](AppData& a) { a.areaData_[0]->state_ = 1; }, false},
      {"stage cleared", {0, 13, 0}, [](AppData& a) { a.stageData_[0]->state_ = 2; }, true},
      {"area found", {0, 14, 0}, [](AppData& a) { a.areaData_[0]->state_ = 1; }, true},
      {"area unfound", {0, 14, 0}, nothing, false},
      {"stage found", {0, 15, 0}, [](AppData& a) { a.stageData_[0]->state_ = 2; }, true},
      {"stage unfound", {0, 15, 0}, nothing, false},
      {"technology level", {0, 17, 0, 2, 3}, [](AppData& a) { a.technologyData_[0]->level_ = 3; }, true},
      {"technology level above", {0, 17, 0, 2, 3}, [](AppData& a) { a.technologyData_[0]->level_ = 4; }, false},
      {"team rating", {0, 19, 10}, slot(S::SAVEI_TEAM_RATING, 10), true},
      {"decoration rank", {0, 20, 0, 1}, [](AppData& a) { a.decorationData_[0]->acquireRank_ = 1; }, true},
      {"decoration rank below", {0, 20, 0, 1}, nothing, false},
      {"build count", {0, 21, 1}, slot(S::SAVEI_BUILD_COUNT, 1), true},
      {"cleared quests", {0, 22, 2, 2}, slot(S::SAVEI_CLEAR_QUEST, 3), false},
      {"special", {0, 23}, nothing, true},
      {"special with a bound above 0", {0, 23, 1}, nothing, false},
      {"unknown term as special", {0, 99}, nothing, true},
      {"unknown term with a bound", {0, 99, 1}, nothing, false},
      {"leader level", {0, 25, 10},
       [](AppData& a) { a.members_.push_back(Pilot(Character::TYPE_PC, 12)); }, true},
      {"pupil level", {0, 25, 10},
       [](AppData& a) { a.pupilList_.push_back(Pilot(Character::TYPE_PUPIL, 10)); }, true},
      {"hired pilots do not count", {0, 25, 2},
       [](AppData& a) { a.members_.push_back(Pilot(Character::TYPE_NPC_PILOT, 50)); }, false},
      {"no pilots: level 1", {0, 25, 1, 1}, nothing, true},
  };
  for (const TermCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset must come before the setup, as it replaces the save and the records that the setup
    // writes to.
    Fresh();
    c.setup(App());
    EXPECT_EQ(App().CheckTermScript(c.row), c.holds);
  }
}

// A null list and an empty list both hold, so a record without conditions is never held back by
// them.
TEST_F(ScriptConditions, ListsHoldWhenEveryRowHoldsAndStopAtTheFirstFailure) {
  AppData& app = App();
  EXPECT_TRUE(app.CheckTermScript(IntTable()));
  EXPECT_TRUE(app.CheckTermScript(IntTable(0)));
  EXPECT_TRUE(app.CheckTermScript(Rows("1,0&0,23")));
  // The second row names no character, but the first fails before it.
  EXPECT_FALSE(app.CheckTermScript(Rows("0,0&0,8,99")));
  // The same bad row after one that holds is reached, and its character 99 does not exist.
  // Together with the line above this shows that evaluation goes in order and stops at the first
  // failure.
  EXPECT_THROW(app.CheckTermScript(Rows("0,23&0,8,99")), sys::ArgumentOutOfRangeException);
}

TEST_F(ScriptConditions, BadRowsAndTermsThisBuildLacksFailClearly) {
  AppData& app = App();
  // A row needs at least the negation and the term; this one ends before the term.
  EXPECT_THROW(app.CheckTermScript(IntArray{0}), sys::ArgumentException);
  // The quest table has one record, so quest 1 throws instead of counting as not completed.
  EXPECT_THROW(app.CheckTermScript(IntArray{0, 11, 1}), sys::ArgumentOutOfRangeException);
  // A login-argument row without the value it compares.
  EXPECT_THROW(app.CheckTermScript(IntArray{0, 24, 0}), sys::IndexOutOfRangeException);
}

// Aircraft and item models poll their appearance terms like every record:
// found, with a new mark, once the terms hold.
TEST_F(ScriptConditions, AircraftAndItemModelsAreFoundWhenTheirTermsHold) {
  auto plane = std::make_shared<game::AirplaneData>();
  auto item = std::make_shared<game::ItemData>();
  plane->termsScript_ = game::IntTable{IntArray{0, game::EventData::TERM_MONEY, 500}};
  item->termsScript_ = game::IntTable{IntArray{0, game::EventData::TERM_MONEY, 500}};
  // Both start as unfound, because the check further down expects CheckNotFind() to be true until
  // the money is there.
  plane->state_ = item->state_ = game::BaseData::STATE_UNFINDED;
  item->platforms_[0] = 1;  // offered on this platform
  App().airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{plane};
  App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{item};
  // Going through the common base runs the same steps on both kinds of record.
  for (game::BaseData* record : {static_cast<game::BaseData*>(plane.get()), static_cast<game::BaseData*>(item.get())}) {
    SCOPED_TRACE(record == plane.get() ? "aircraft" : "item");
    // Set back to 0 in each round, since the aircraft's round leaves 500 behind and the item would
    // be found at once.
    App().save_->lngs[game::AppData::SAVEL_MONEY] = 0;
    EXPECT_FALSE(record->CheckTerm());
    EXPECT_TRUE(record->CheckNotFind());
    // Exactly the bound of 500, which is enough. The successful check also changes the record from
    // unfound to found, as the next two lines show.
    App().save_->lngs[game::AppData::SAVEL_MONEY] = 500;
    EXPECT_TRUE(record->CheckTerm());
    EXPECT_FALSE(record->CheckNotFind());
  }
  EXPECT_TRUE(plane->new_);
  EXPECT_TRUE(item->new_);
}

}  // namespace
}  // namespace gametest

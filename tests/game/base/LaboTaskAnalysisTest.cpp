// A laboratory's analysis order keeps its results within the one byte the
// game save counts them in: the rule that adds rows refuses past the limit,
// and the writer refuses a longer list before any record changes.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/store/RecordStore.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::HangarFloor;
using game::LaboTask;
using orvel::ByteArray;
using orvel::RecordStore;

// Copies the bytes out, so a snapshot stays as it was when the store or the save block changes
// later. A null array comes out as an empty vector, which lets a record that does not exist be
// compared like the others.
std::vector<uint8_t> Bytes(const ByteArray& a) {
  return a.IsNull() ? std::vector<uint8_t>{} : std::vector<uint8_t>(a.begin(), a.end());
}

// Fills a bare order row by row through the rule itself. The message `i` on the assertion names
// the row that was refused too early, and the loop stops there because the later checks count on
// all 127 rows.
TEST(LaboTaskAnalysis, RowsAreAddedUpToTheLimitAndTheNextIsRefused) {
  LaboTask task;
  task.type_ = LaboTask::TYPE_ANALYZE;
  std::vector<game::DataPackPtr> packs;
  for (int32_t i = 0; i < LaboTask::ANALYZE_MAX; ++i) {
    packs.push_back(std::make_shared<DataPack>(i));
    ASSERT_TRUE(task.AddWorkTaskAnalyze(packs.back(), 900000)) << i;
  }
  ASSERT_EQ(task.workTask_.size(), 127u);
  EXPECT_EQ(task.workTask_[126], (std::array<int32_t, 8>{-1, -1, 900000, 0, 0, 0, 0, 0}));
  // Compares the shared pointers, not the contents: entry i of workData_ has to be the very pack
  // handed in with row i, since the two lists belong together by index.
  EXPECT_EQ(task.workData_, packs) << "the rows keep their own item stacks";

  // A refused row must leave both lists alone. If only one of them grew, rows and packs would no
  // longer match by index.
  EXPECT_FALSE(task.AddWorkTaskAnalyze(std::make_shared<DataPack>(500), 900000));
  EXPECT_EQ(task.workTask_.size(), 127u);
  EXPECT_EQ(task.workData_, packs);
}

// A game save with a laboratory whose analysis order holds `results`
// result rows {i, 1, 1, 40 + i, 0, 2}.
class AnalysisSave : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    PutSavableGame(app, 10);
    PutFloorModels(app, 8);
    app.hangar_ = std::make_shared<game::Hangar>();
    app.hangar_->NewGame();
    lab_ = app.hangar_->BuildFloor(HangarFloor::MODEL_LABORATORY, nullptr, true, 0);
    ASSERT_NE(lab_, nullptr);
  }
  // Fills the result list directly instead of through AddWorkTaskAnalyze() and Start(), because
  // the row limit would otherwise keep a list of 128 or more from ever reaching the writer.
  void Results(int32_t results) {
    LaboTask& task = lab_->laboTask_;
    task.type_ = LaboTask::TYPE_ANALYZE;
    task.target_ = DataPack();
    task.analyzeResult_.clear();
    for (int32_t i = 0; i < results; ++i) task.analyzeResult_.push_back({i, 1, 1, 40 + i, 0, 2});
  }
  static ByteArray Record(int32_t r) { return RecordStore::ReadRecord(AppData::RS_SYSTEM, r); }

  game::HangarFloorPtr lab_;
};

TEST_F(AnalysisSave, TheMostResultsTheCountHoldsComeBackFromTheSave) {
  Results(LaboTask::ANALYZE_MAX);
  App().SaveGame(false, true);
  // Emptied in memory before the load, so the 127 rows checked below can only have come out of the
  // stored record.
  lab_->laboTask_.analyzeResult_.clear();
  App().LoadGame(0, ByteArray());
  // Looks the floor up again by its number in the hangar the app holds after the load; lab_ still
  // points at the floor built in SetUp().
  const auto lab = App().hangar_->SearchFloor(HangarFloor::MODEL_LABORATORY, lab_->number_);
  ASSERT_NE(lab, nullptr);
  const auto& results = lab->laboTask_.analyzeResult_;
  ASSERT_EQ(results.size(), 127u);
  // The last row shows that the tail was not cut off: i = 126 gives 40 + 126 = 166 in the fourth
  // column.
  EXPECT_EQ(results[126], (std::array<int32_t, 6>{126, 1, 1, 166, 0, 2}));
}

TEST_F(AnalysisSave, AListLongerThanItsCountByteFailsTheSaveAndTouchesNoRecord) {
  AppData& app = App();
  // Two saves, so the backup holds the first and differs from the record.
  app.save_->lngs[AppData::SAVEL_MONEY] = 5;
  app.SaveGame(false, true);
  app.save_->lngs[AppData::SAVEL_MONEY] = 10;
  app.SaveGame(false, true);
  const auto record = Bytes(Record(AppData::RSSYS_SAVE1));
  const auto mirror = Bytes(Record(AppData::RSSYS_SAVE_MIRROR));
  const auto backup = Bytes(Record(AppData::RSSYS_SAVE_BACKUP));
  // Were the two equal, a failing save that first copied the record over the backup would go
  // unnoticed below.
  ASSERT_NE(backup, record);
  const auto hangarBlock = Bytes(app.save_->bins[AppData::SAVEB_HANGAR]);
  // A count of 128 is the first past the limit. 256 and 300 would wrap in one byte to 0 and 44, so
  // a check made after narrowing would let them through. The -1 marks the column a case does not
  // use.
  const struct Case {
    const char* what;
    int32_t results;        // analysis results, or
    int32_t materialSlots;  // a reinforcement's material slots
    const char* message;
  } cases[] = {{"128 results", 128, -1, "128 analysis results"},
               {"256 results", 256, -1, "256 analysis results"},
               {"300 results", 300, -1, "300 analysis results"},
               {"255 material slots", -1, 255, "255 material slots"},
               {"256 material slots", -1, 256, "256 material slots"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.results >= 0) {
      Results(c.results);
    } else {
      // The 300 results of the case before are still in the task here. The expected slot messages,
      // and the last save going through, rely on results not counting for an order of this type.
      LaboTask& task = lab_->laboTask_;
      task.type_ = LaboTask::TYPE_PARTS_REINFORCE;
      task.materialSlot_ = sys::Array<std::array<int32_t, 2>>(c.materialSlots);
    }
    // A value neither stored save holds (they have 5 and 10), so a write that slipped through
    // would show in the record comparison.
    app.save_->lngs[AppData::SAVEL_MONEY] = 20;
    try {
      app.SaveGame(false, true);
      ADD_FAILURE() << "the save went through";
    } catch (const sys::InvalidOperationException& e) {
      EXPECT_NE(sys::ExceptionText(e).ToUtf8().find(c.message), std::string::npos) << sys::ExceptionText(e).ToUtf8();
    }
    EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), record);
    EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_MIRROR)), mirror);
    EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE_BACKUP)), backup) << "no backup is taken of a save that fails to pack";
    EXPECT_EQ(Bytes(app.save_->bins[AppData::SAVEB_HANGAR]), hangarBlock) << "the blocks of the last save stay";
  }
  // 254 slots still fit beside the mark of an order without any.
  lab_->laboTask_.materialSlot_ = sys::Array<std::array<int32_t, 2>>(254);
  EXPECT_NO_THROW(app.SaveGame(false, true));
}

}  // namespace
}  // namespace gametest

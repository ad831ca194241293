// The quest list: posting a quest of a record and keeping the list in the
// game save.

#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/Exception.h"
#include "framework/io/serial/Property.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/QuestData.h"
#include "game/model/Quest.h"
#include "tests/support/game/QuestKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::Quest;
using game::QuestData;

// Adds nothing to QuestWorld but a suite name for these tests.
class QuestList : public QuestWorld {};

TEST_F(QuestList, MakeQuestNumbersPostsAndAnnouncesOnce) {
  AppData& app = App();
  // The slot holds the number the next quest gets, so the quests become 40 and 41 and leave 42.
  app.save_->ints[AppData::SAVEI_QUEST_ID] = 40;
  // Column 10 gives the range of the posting time in hours. The other record leaves it out, and
  // its quest gets a length of -1.
  auto limited = AddQuest(QuestRow().Set(10, "2,4"));
  auto open = AddQuest(QuestRow().Set(0, "4"));
  const auto first = app.MakeQuest(limited.get(), true);
  const auto second = app.MakeQuest(open.get(), true);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->id_, 40);
  EXPECT_EQ(second->id_, 41);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_QUEST_ID], 42);
  // The length is drawn in whole minutes from 2 hours up to, but not including, 4 hours: 7200000
  // to below 14400000 milliseconds.
  EXPECT_GE(first->postTimeLength_, 2 * 3600000);
  EXPECT_LT(first->postTimeLength_, 4 * 3600000);
  EXPECT_EQ(first->postTimeLength_ % 60000, 0);
  EXPECT_EQ(second->postTimeLength_, -1);
  EXPECT_EQ(first->postTimeBegin_, kStart);
  EXPECT_EQ(limited->state_, QuestData::STATE_POST);
  ASSERT_EQ(app.questList_.size(), 2u);
  EXPECT_EQ(app.GetQuest(41), second);
  EXPECT_EQ(app.GetQuest(7), nullptr);
  // Both quests were posted with announcing on, yet only one such pop-up may wait in the buffer.
  size_t notices = 0;
  for (const auto& popup : app.popupScriptBuffer_) notices += popup.info[2] == 98810 ? 1 : 0;
  EXPECT_EQ(notices, 1u);
}

TEST_F(QuestList, MakeQuestPostsNothingWithdrawnOrAboutToExpire) {
  AppData& app = App();
  auto withdrawn = AddQuest(QuestRow().Set(38, "4"));
  EXPECT_EQ(app.MakeQuest(withdrawn.get(), false), nullptr);
  auto instant = AddQuest(QuestRow().Set(0, "4").Set(10, "0"));
  EXPECT_EQ(app.MakeQuest(instant.get(), false), nullptr);
  EXPECT_TRUE(app.questList_.empty());
  // A refused quest uses up no number.
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_QUEST_ID], 0);
  // A record the table does not hold cannot be named by a quest.
  QuestData stray(QuestRow().Set(0, "2").Line());
  EXPECT_THROW(app.MakeQuest(&stray, false), sys::ArgumentException);
}

TEST_F(QuestList, TheGameSaveKeepsTheListAndAStaleRecordIndexFailsTheLoad) {
  AppData& app = App();
  app.InitSystemSaveData();
  auto record = AddQuest(QuestRow().Set(5, "4").Set(6, "5"));
  auto templ = AddQuest(QuestRow().Set(0, "6").Set(7, "1"));
  // The two quests carry different extras, rescue coordinates and quest data with a changed state,
  // so the save has to keep both kinds.
  const auto rescue = app.MakeQuest(record.get(), false);
  rescue->rescueX_ = 2;
  rescue->rescueY_ = 3;
  const auto random = app.MakeQuest(templ.get(), false);
  random->questData_ = game::IntArray{kItem, 9};
  random->ChangeState(Quest::STATE_ACCEPT);
  app.SaveGame(false, true);

  app.questList_.clear();
  // With an empty array the loader reads the record that SaveGame stored.
  app.LoadGame(0, orvel::ByteArray());
  ASSERT_EQ(app.questList_.size(), 2u);
  EXPECT_EQ(app.questList_[0]->data_, record);
  EXPECT_EQ(app.questList_[0]->rescueX_, 2);
  EXPECT_EQ(app.questList_[0]->rescueY_, 3);
  EXPECT_EQ(app.questList_[1]->state_, Quest::STATE_ACCEPT);
  EXPECT_EQ(app.questList_[1]->questData_.ToVector(), (std::vector<int32_t>{kItem, 9}));
  EXPECT_EQ(app.questList_[1]->postTimeLength_, 0);

  // The table lost record 6: the load fails naming it and the list stays.
  const auto kept = app.questList_;
  const auto save = app.save_;
  // The entry is emptied while the table keeps its length, so the stored index is still in range
  // and finds no record.
  app.questData_[6] = nullptr;
  // Caught by hand instead of with EXPECT_THROW because the message is checked too.
  try {
    app.LoadGame(0, orvel::ByteArray());
    ADD_FAILURE() << "a quest of a lost record was read";
  } catch (const orvel::IllegalFileException& e) {
    EXPECT_NE(e.Message().ToUtf8().find("no quest record 6"), std::string::npos) << e.Message().ToUtf8();
  }
  // Quests and save are compared by pointer: a failed load must leave the very same objects.
  EXPECT_EQ(app.questList_, kept);
  EXPECT_EQ(app.save_, save);
}

}  // namespace
}  // namespace gametest

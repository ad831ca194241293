// The screen table's rows of the quest list, quest information and quest prize.

#include "tests/game/menus/ScreenTable.h"

#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/model/DataPack.h"
#include "game/model/Quest.h"

namespace gametest {

namespace {

using game::Quest;
using game::QuestData;

// A posted collection of 999 pieces of the content's first item (more than
// the new game holds), on the board.
std::shared_ptr<Quest> QuestsRowsCollection(game::AppData& app) {
  // The id stays 0 when the item table has no filled entry, so the quest can still be made.
  int32_t item = 0;
  for (const auto& data : app.itemData_) {
    if (data) {
      // The item's own id is taken, not its place in the table, as the two may differ when there
      // are gaps.
      item = data->id_;
      break;
    }
  }
  auto record = std::make_shared<QuestData>();
  record->questType_ = QuestData::QUESTTYPE_COLLECT;
  record->name_ = orvel::String(u"鉱石集め");
  // The pair is the item wanted and the number of pieces: a first item of id 3 gives {3, 999}.
  record->questData_ = game::IntArray{item, 999};
  auto quest = std::make_shared<Quest>();
  quest->Init(record);
  // The client is set after Init, so nothing Init fills in can replace it.
  quest->client_ = game::AppData::CHARA_LEADER;
  // Each call adds one more quest, so a row that counts on a single quest has to empty the board
  // before calling.
  app.questList_.push_back(quest);
  return quest;
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::QuestsRows() {
  return {
      {SubForm::TYPE_QUEST_LIST, "the three pages looked at and left by back",
       [](ScreenTable& b) {
         b.App().questList_.clear();
         QuestsRowsCollection(b.App());
         return std::make_shared<SubForm>(SubForm::TYPE_QUEST_LIST);
       },
       [](ScreenTable& b, SubForm& form) {
         // The list opens on page 1 of the pages 0 to 2. Right goes to 2 and then wraps round to
         // 0.
         EXPECT_EQ(form.page_, 1);
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.page_, 2);
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.page_, 0);
         // The label is looked up in the form's configured ones, so the row keeps working when its
         // wording changes.
         EXPECT_TRUE(b.PressLabel(ConfiguredLabels(SubForm::TYPE_QUEST_LIST)[0]));
         EXPECT_EQ(form.mode_, 1) << "the other view";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_QUEST_INFO, "a posted collection accepted",
       [](ScreenTable& b) {
         b.App().questList_.clear();
         const auto quest = QuestsRowsCollection(b.App());
         auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_INFO);
         // This sorts the board into aryList_ and must run before aryList_[1] is read. A posted
         // quest lands in list 1 and an accepted one in list 0, which is the move the check looks
         // for.
         form->MakeQuestList();
         form->arg1_ = 1;
         form->ary1_ = form->aryList_[1];
         form->page_ = 0;
         return form;
       },
       [](ScreenTable& b, SubForm&) { b.Tap(Canvas::KEY_SELECT); }, true, -1,
       [](ScreenTable& b, const SubForm& form) {
         ASSERT_EQ(b.App().questList_.size(), 1u);
         EXPECT_EQ(b.App().questList_[0]->state_, Quest::STATE_ACCEPT);
         ASSERT_EQ(form.aryList_[0].size(), 1u) << "taken on";
         EXPECT_TRUE(form.aryList_[1].empty());
       }},
      {SubForm::TYPE_QUEST_PRIZE, "a prize of no pack closed after its animation",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_PRIZE);
         form->quest_ = QuestsRowsCollection(b.App());
         // The helper also puts the quest on the board. Emptying it leaves the quest known to this
         // form alone, and nothing for later rows.
         b.App().questList_.clear();
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         // The frames are drawn ones because the animation has to be over before select can close
         // the form.
         b.DrawnFrames(form, 20);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
  };
}

}  // namespace gametest

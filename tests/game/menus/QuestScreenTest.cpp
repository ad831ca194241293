// The quest board on the menu bench: the order and contents of its pages,
// the page it opens on and its opening events, the information screen's
// acceptance, completion, investment, cancellation and sortie start with
// what each leaves on the board, and the prize screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/data/AreaData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/model/Quest.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {
namespace {

using game::AppData2;
using game::IntArray;
using game::IntTable;
using game::Quest;
using game::QuestData;

// Quests are put straight into App().questList_ and the board is then worked by keys, so each test
// decides exactly what is posted, taken or completed. Checks read the board's pages in aryList_ (0
// taken, 1 posted, 2 completed) and the shared App state.
class QuestBoard : public ScreenTable {
 protected:
  void SetUp() override {
    ScreenTable::SetUp();
    App().questList_.clear();
    // The board's first-visit talk has been seen.
    App().eventNum_[AppData2::EVENT_QURST_ENTER_FIRST] = 1;
    // Opening the board with an accepted quest would otherwise run this explanation event too,
    // which most tests here do not expect.
    App().eventNum_[AppData2::EVENT_ACCEPT_QUEST_EXPLAIN] = 1;
    const auto items = CountedItems();
    // Stops before front() is called on an empty list, which would be undefined.
    ASSERT_FALSE(items.empty());
    item_ = items.front()->id_;
  }

  // A quest of type and state on the board, named name, whose record asks
  // data (for a collection {item, count}, for an investment {sum}).
  std::shared_ptr<Quest> Post(int32_t type, int32_t state, IntArray data, const char16_t* name = u"依頼") {
    auto record = std::make_shared<QuestData>();
    record->questType_ = type;
    record->name_ = String(name);
    record->questData_ = data;
    auto quest = std::make_shared<Quest>();
    quest->Init(record);
    // These fields are set after Init, so the values given here hold whatever Init put into them.
    quest->state_ = state;
    // New quests sort ahead of the others, so a quest is new only where a test asks for it.
    quest->new_ = false;
    quest->client_ = AppData::CHARA_LEADER;
    App().questList_.push_back(quest);
    return quest;
  }
  std::shared_ptr<Quest> Collect(int32_t state, int32_t count) {
    // The item comes first and the count second: {item_, 3} asks for three pieces of item_.
    return Post(QuestData::QUESTTYPE_COLLECT, state, IntArray{item_, count});
  }
  static std::shared_ptr<Quest> QuestAt(const game::DataList& page, size_t i) {
    // Null for a row out of range, for an empty entry and for an entry whose data is not a Quest,
    // such as the QuestData records of the completed page.
    return i < page.size() && page[i] ? std::dynamic_pointer_cast<Quest>(page[i]->data_) : nullptr;
  }
  // Compares the pointers, so another quest with equal contents does not count.
  static bool Holds(const game::DataList& page, const std::shared_ptr<Quest>& quest) {
    for (size_t i = 0; i < page.size(); ++i) {
      if (QuestAt(page, i) == quest) return true;
    }
    return false;
  }
  // The board opened, the information opened on the quest of its page at
  // the row, over it.
  SubFormPtr OpenInfo(const SubFormPtr& board, int32_t page, int32_t row) {
    while (board->page_ != page) Tap(Canvas::KEY_RIGHT);
    // The row is a number of steps down from where the cursor stands, so it names the right quest
    // only while the cursor is on the top row, as on a freshly opened board.
    for (int32_t i = 0; i < row; ++i) Tap(Canvas::KEY_DOWN);
    Tap(Canvas::KEY_SELECT);
    auto info = std::dynamic_pointer_cast<SubForm>(Top());
    EXPECT_TRUE(info && info->type_ == SubForm::TYPE_QUEST_INFO);
    return info;
  }
  int32_t Events(int32_t id) { return App().eventNum_[id]; }
  // Every screen over the base closed, the top first.
  void CloseAll() {
    // The limit of ten keeps a screen that will not close from hanging the run; the assertion
    // after the loop reports it.
    for (int32_t i = 0; i < 10 && !BaseOnTop(); ++i) {
      Top()->Pop();
      Frame();
    }
    ASSERT_TRUE(BaseOnTop());
  }

  int32_t item_ = 0;
};

// New quests lead, then important ones, then the kinds in the order collection, investment,
// rescue, adventure and escort, with the lower level first within a kind. The quests are posted in
// a different order, so an unsorted page fails.
TEST_F(QuestBoard, PostedQuestsSortNewThenImportantThenByKindLevelAndPlace) {
  auto escort = Post(QuestData::QUESTTYPE_ESCORT, Quest::STATE_POST, IntArray{0}, u"escort");
  auto highAdventure = Post(QuestData::QUESTTYPE_ADVENTURE, Quest::STATE_POST, IntArray{0}, u"adventure 5");
  // The level 5 adventure is posted before the level 1 adventure, so posting order alone would put
  // them the wrong way round.
  highAdventure->level_ = 5;
  auto rescue = Post(QuestData::QUESTTYPE_RESCUE, Quest::STATE_POST, IntArray{0}, u"rescue");
  auto invest = Post(QuestData::QUESTTYPE_INVEST, Quest::STATE_POST, IntArray{100}, u"invest");
  auto collectA = Collect(Quest::STATE_POST, 1);
  auto accepted = Collect(Quest::STATE_ACCEPT, 1);
  auto lowAdventure = Post(QuestData::QUESTTYPE_ADVENTURE, Quest::STATE_POST, IntArray{0}, u"adventure 1");
  auto collectB = Collect(Quest::STATE_POST, 2);
  auto important = Post(QuestData::QUESTTYPE_ESCORT, Quest::STATE_POST, IntArray{0}, u"important");
  // Importance is a flag of the record in data_, while being new belongs to the quest itself.
  important->data_->flag_ = QuestData::FLAG_IMPORTANT;
  auto fresh = Post(QuestData::QUESTTYPE_ESCORT, Quest::STATE_POST, IntArray{0}, u"new");
  fresh->new_ = true;

  // The pages are built on a bare SubForm that is never put on the stack, so no opening event or
  // key handling takes part.
  SubForm board(SubForm::TYPE_QUEST_LIST);
  board.MakeQuestList();
  ASSERT_EQ(board.aryList_.size(), 3u);
  // The fresh and important quests are both escorts, the last kind, and still lead. The two
  // collections tie on kind and level, and collectA, posted first, stays first.
  const std::vector<std::shared_ptr<Quest>> want = {fresh,  important,    collectA,      collectB, invest,
                                                    rescue, lowAdventure, highAdventure, escort};
  const auto& posted = board.aryList_[1];
  ASSERT_EQ(posted.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(QuestAt(posted, i), want[i]) << "row " << i << " holds " << QuestAt(posted, i)->GetName().ToUtf8();
  }
  ASSERT_EQ(board.aryList_[0].size(), 1u);
  EXPECT_EQ(QuestAt(board.aryList_[0], 0), accepted);
}

TEST_F(QuestBoard, TakenQuestsKeepListOrderAndCompletedRecordsFollowTheirDates) {
  // A running investment counts as taken. It is listed before the collection, although the posted
  // page would sort a collection first, which shows that this page keeps the list's order.
  auto investing = Post(QuestData::QUESTTYPE_INVEST, Quest::STATE_INVEST, IntArray{100});
  auto accepted = Collect(Quest::STATE_ACCEPT, 1);
  auto late = std::make_shared<QuestData>();
  late->state_ = QuestData::STATE_COMPLETED;
  late->completeDate_ = 2000;
  // Copies the completed state along with the record, so the two differ only in their date.
  auto early = std::make_shared<QuestData>(*late);
  early->completeDate_ = 1000;
  auto open = std::make_shared<QuestData>();
  // The later date comes first and a record that is not completed stands between them, so the page
  // must both filter and sort.
  App().questData_ = sys::Array<std::shared_ptr<QuestData>>{late, open, early};

  for (const int32_t randomCleared : {0, 2}) {
    SCOPED_TRACE(randomCleared);
    App().save_->ints[AppData::SAVEI_CLEAR_RANDOM_QUEST] = randomCleared;
    SubForm board(SubForm::TYPE_QUEST_LIST);
    board.MakeQuestList();
    ASSERT_EQ(board.aryList_[0].size(), 2u);
    EXPECT_EQ(QuestAt(board.aryList_[0], 0), investing);
    EXPECT_EQ(QuestAt(board.aryList_[0], 1), accepted);
    const auto& done = board.aryList_[2];
    // Two records are completed. Two cleared random quests add one entry together, giving 3 rows
    // and not 4.
    ASSERT_EQ(done.size(), randomCleared > 0 ? 3u : 2u);
    EXPECT_EQ(done[0]->data_, early);
    EXPECT_EQ(done[1]->data_, late);
    if (randomCleared > 0) {
      EXPECT_EQ(done[2]->data_, nullptr) << "one empty entry for the random quests";
    }
  }
}

TEST_F(QuestBoard, OpensOnTheTakenPageOnlyWhenATakenQuestCanBeCompletedNow) {
  struct Case {
    const char* what;
    int32_t state;
    int64_t stock;
    int32_t page;
  };
  // Every quest asks for 3 pieces. A stock of 1 leaves the accepted quest open and the board
  // starts on page 1; a stock of 5 covers it and the board starts on page 0. Stock alone, with
  // nothing accepted, does not change the page.
  const std::vector<Case> cases = {
      {"nothing taken", Quest::STATE_POST, 5, 1},
      {"accepted, items missing", Quest::STATE_ACCEPT, 1, 1},
      {"accepted, items in stock", Quest::STATE_ACCEPT, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().questList_.clear();
    // Takes away the whole stock first, so that exactly c.stock is left after the addition.
    App().SubStockItem(item_, App().GetStockItem(item_));
    App().AddStockItem(item_, c.stock);
    Collect(c.state, 3);
    const auto board = Open(SubForm::TYPE_QUEST_LIST);
    EXPECT_EQ(board->page_, c.page);
    board->Pop(-1);
    Frame();
  }
}

TEST_F(QuestBoard, TheFirstVisitTellsOfTheBoardAndALaterOneOfTheAcceptedQuestsOnce) {
  // Undoes what SetUp marked as seen, so both opening events are still due.
  App().eventNum_[AppData2::EVENT_QURST_ENTER_FIRST] = 0;
  App().eventNum_[AppData2::EVENT_ACCEPT_QUEST_EXPLAIN] = 0;
  const auto visit = [this] {
    const auto board = Open(SubForm::TYPE_QUEST_LIST);
    board->Pop(-1);
    Frame();
  };
  visit();
  EXPECT_EQ(Events(AppData2::EVENT_QURST_ENTER_FIRST), 1);
  EXPECT_EQ(Events(AppData2::EVENT_ACCEPT_QUEST_EXPLAIN), 0);
  visit();
  EXPECT_EQ(Events(AppData2::EVENT_ACCEPT_QUEST_EXPLAIN), 0) << "nothing accepted yet";
  Collect(Quest::STATE_ACCEPT, 1);
  // Two visits in a row, because the second one must not run the explanation again.
  visit();
  visit();
  EXPECT_EQ(Events(AppData2::EVENT_QURST_ENTER_FIRST), 1);
  EXPECT_EQ(Events(AppData2::EVENT_ACCEPT_QUEST_EXPLAIN), 1);
}

// A failure script in the record replaces the general cancel event. In both cases the quest
// returns to the posted state and the open board moves it from page 0 to page 1.
TEST_F(QuestBoard, CancellingAnAcceptedQuestRunsItsFailureAndPostsItAgain) {
  constexpr int32_t kFailureEvent = 777;
  struct Case {
    const char* what;
    IntTable failure;
    int32_t event;
  };
  const std::vector<Case> cases = {
      {"its own failure script", IntTable{IntArray{game::EventData::SCR_EVENT, kFailureEvent}}, kFailureEvent},
      {"no script: the cancel event", IntTable(0), AppData2::EVENT_QUEST_CANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().questList_.clear();
    // Asks for more than is in stock, so selecting the quest offers its cancellation and not its
    // completion.
    auto quest = Collect(Quest::STATE_ACCEPT, 99);
    // A client other than the one Post sets, so the check of the talk character shows that it
    // comes from this quest.
    quest->client_ = 3;
    quest->data_->failureScript_ = c.failure;
    const int32_t before = Events(c.event);
    const auto board = Open(SubForm::TYPE_QUEST_LIST);
    const auto info = OpenInfo(board, 0, 0);
    Tap(Canvas::KEY_SELECT);
    const auto question = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(question && question->type_ == SubForm::TYPE_DIALOG);
    EXPECT_EQ(question->GetText().ToUtf8(), "この依頼をキャンセルします");
    EXPECT_EQ(question->GetCursor(), 1) << "the cursor on いいえ";
    // The question opens on no, so the cursor has to move before the selection means yes.
    Tap(Canvas::KEY_LEFT);
    Tap(Canvas::KEY_SELECT);
    Frame();
    EXPECT_FALSE(OnStack(info));
    EXPECT_EQ(Events(c.event), before + 1);
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_TALK_CHARA], 3);
    EXPECT_EQ(quest->state_, Quest::STATE_POST);
    EXPECT_TRUE(OnStack(board));
    EXPECT_FALSE(Holds(board->aryList_[0], quest));
    EXPECT_TRUE(Holds(board->aryList_[1], quest)) << "back on the posted page";
    board->Pop(-1);
    Frame();
  }
}

TEST_F(QuestBoard, AnsweringNoToTheCancellationKeepsTheQuest) {
  auto quest = Collect(Quest::STATE_ACCEPT, 99);
  const auto board = Open(SubForm::TYPE_QUEST_LIST);
  const auto info = OpenInfo(board, 0, 0);
  Tap(Canvas::KEY_SELECT);
  // The first selection opens the question; this one answers it where the cursor already rests, on
  // no.
  Tap(Canvas::KEY_SELECT);
  Frame();
  EXPECT_TRUE(OnStack(info));
  EXPECT_EQ(quest->state_, Quest::STATE_ACCEPT);
  EXPECT_EQ(Events(AppData2::EVENT_QUEST_CANCEL), 0);
}

TEST_F(QuestBoard, ACollectionWithItsItemsInStockCompletesAndItsRecordJoinsTheCompletedPage) {
  App().AddStockItem(item_, 10);
  // Read after the addition, because the item may have been in stock before; only the difference
  // of 4 is checked.
  const int64_t stock = App().GetStockItem(item_);
  auto quest = Collect(Quest::STATE_ACCEPT, 4);
  // The completed page is built from questData_, so the quest's own record must be in there to
  // appear on it.
  App().questData_ = sys::Array<std::shared_ptr<QuestData>>{quest->data_};
  const auto board = Open(SubForm::TYPE_QUEST_LIST);
  ASSERT_EQ(board->page_, 0);
  const auto info = OpenInfo(board, 0, 0);
  Tap(Canvas::KEY_SELECT);
  Frame();
  EXPECT_FALSE(OnStack(info));
  EXPECT_EQ(App().GetStockItem(item_), stock - 4);
  EXPECT_EQ(quest->state_, Quest::STATE_COMPLETED);
  EXPECT_TRUE(App().questList_.empty());
  ASSERT_TRUE(OnStack(board)) << "the board stays";
  EXPECT_TRUE(board->aryList_[0].empty());
  ASSERT_EQ(board->aryList_[2].size(), 1u);
  // The completed page holds the record, not the quest, which has left questList_ by now.
  EXPECT_EQ(board->aryList_[2][0]->data_, quest->data_);
  EXPECT_EQ(board->select_, 0);
}

TEST_F(QuestBoard, CompletedRandomQuestsAddOneEmptyEntryToTheCompletedPage) {
  App().AddStockItem(item_, 10);
  App().save_->ints[AppData::SAVEI_CLEAR_RANDOM_QUEST] = 0;
  // Each quest needs a single piece, so the stock of 10 covers both and each can be completed in
  // turn.
  for (int32_t i = 0; i < 2; ++i) Collect(Quest::STATE_ACCEPT, 1)->data_->randomEnable_ = true;
  const auto board = Open(SubForm::TYPE_QUEST_LIST);
  for (int32_t cleared = 1; cleared <= 2; ++cleared) {
    SCOPED_TRACE(cleared);
    // The same row serves both rounds: once the first quest is completed, the second has moved up
    // to row 0.
    OpenInfo(board, 0, 0);
    Tap(Canvas::KEY_SELECT);
    Frame();
    ASSERT_TRUE(OnStack(board));
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_CLEAR_RANDOM_QUEST], cleared);
    ASSERT_EQ(board->aryList_[2].size(), 1u) << "one entry for all random quests";
    EXPECT_EQ(board->aryList_[2][0]->data_, nullptr);
  }
  EXPECT_TRUE(board->aryList_[0].empty());
}

// An investment is paid at once but is not completed by that: it goes from posted to running.
// Unlike a completed collection, it also closes the board, with result 1.
TEST_F(QuestBoard, AnInvestmentPaysItsSumStartsAndClosesTheBoardWith1) {
  App().AddMoney(5000);
  const int64_t money = App().save_->lngs[AppData::SAVEL_MONEY];
  auto quest = Post(QuestData::QUESTTYPE_INVEST, Quest::STATE_POST, IntArray{1200}, u"灯台");
  const auto board = Open(SubForm::TYPE_QUEST_LIST);
  OpenInfo(board, 1, 0);
  Tap(Canvas::KEY_SELECT);
  Frames(8);
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], money - 1200);
  EXPECT_EQ(quest->state_, Quest::STATE_INVEST);
  EXPECT_FALSE(OnStack(board));
  EXPECT_EQ(board->result_, 1);
  const auto* pop = App().GetPopupMessage(-1);
  ASSERT_NE(pop, nullptr);
}

TEST_F(QuestBoard, AnInvestmentWithoutTheMoneyIsRefused) {
  App().save_->lngs[AppData::SAVEL_MONEY] = 0;
  auto quest = Post(QuestData::QUESTTYPE_INVEST, Quest::STATE_POST, IntArray{1200});
  const auto board = Open(SubForm::TYPE_QUEST_LIST);
  OpenInfo(board, 1, 0);
  Tap(Canvas::KEY_SELECT);
  const auto notice = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(notice && notice->type_ == SubForm::TYPE_DIALOG);
  EXPECT_EQ(notice->GetText().ToUtf8(), "費用が不足しています");
  // The refusal comes before any change, so the quest can still be chosen later.
  EXPECT_EQ(quest->state_, Quest::STATE_POST);
}

// A collection needs two values and an investment one. These records hold fewer, so the screen has
// to notice the missing value and leave quest, stock and money as they were.
TEST_F(QuestBoard, ARecordShortOfItsArgumentsIsNeverCompleted) {
  struct Case {
    const char* what;
    int32_t type;
    int32_t state;
    IntArray data;
    int32_t page;
  };
  // Items and money are plentiful, so the short record is the only reason left for nothing to
  // happen.
  App().AddStockItem(item_, 10);
  App().AddMoney(5000);
  for (const Case& c : std::vector<Case>{{"a collection without its count", QuestData::QUESTTYPE_COLLECT,
                                          Quest::STATE_ACCEPT, IntArray{item_}, 0},
                                         {"a collection without its item", QuestData::QUESTTYPE_COLLECT,
                                          Quest::STATE_ACCEPT, IntArray(0), 0},
                                         {"an investment without its sum", QuestData::QUESTTYPE_INVEST,
                                          Quest::STATE_POST, IntArray(0), 1}}) {
    SCOPED_TRACE(c.what);
    App().questList_.clear();
    const int64_t stock = App().GetStockItem(item_);
    const int64_t money = App().save_->lngs[AppData::SAVEL_MONEY];
    auto quest = Post(c.type, c.state, c.data);
    const auto board = Open(SubForm::TYPE_QUEST_LIST);
    OpenInfo(board, c.page, 0);
    Tap(Canvas::KEY_SELECT);
    Frame();
    EXPECT_EQ(quest->state_, c.state);
    EXPECT_EQ(App().GetStockItem(item_), stock);
    EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], money);
    ASSERT_EQ(App().questList_.size(), 1u);
    EXPECT_TRUE(OnStack(board));
    // How many screens are still open is not checked, so all are closed before the next case.
    CloseAll();
  }
}

TEST_F(QuestBoard, ACollectionIsAcceptedUpToTheLimitOfTakenQuests) {
  for (const int32_t taken : {0, 4, 5}) {
    SCOPED_TRACE(taken);
    App().questList_.clear();
    // None of these can be completed with the stock at hand, so they only fill up the places for
    // taken quests.
    for (int32_t i = 0; i < taken; ++i) Collect(Quest::STATE_ACCEPT, 99);
    auto quest = Collect(Quest::STATE_POST, 99);
    // The counters run on through all three cases, so each case compares with its own starting
    // value.
    const int32_t accepts = Events(AppData2::EVENT_COLQUEST_ACCEPT);
    const int32_t full = Events(AppData2::EVENT_QUEST_ACCEPT_FULL);
    const auto board = Open(SubForm::TYPE_QUEST_LIST);
    const auto info = OpenInfo(board, 1, 0);
    Tap(Canvas::KEY_SELECT);
    Frame();
    // The expected branch follows the limit the game reports, so the test does not repeat that
    // number.
    if (taken < AppData::GetAcceptQuestMax()) {
      EXPECT_EQ(quest->state_, Quest::STATE_ACCEPT);
      EXPECT_EQ(Events(AppData2::EVENT_COLQUEST_ACCEPT), accepts + 1);
      EXPECT_FALSE(OnStack(info));
      EXPECT_TRUE(Holds(board->aryList_[0], quest));
      EXPECT_FALSE(Holds(board->aryList_[1], quest));
    } else {
      EXPECT_EQ(quest->state_, Quest::STATE_POST);
      EXPECT_EQ(Events(AppData2::EVENT_QUEST_ACCEPT_FULL), full + 1);
      // A refusal leaves the information open, so it must be closed before the board below it.
      EXPECT_TRUE(OnStack(info));
      info->Pop(-1);
      Frame();
    }
    board->Pop(-1);
    Frame();
  }
}

TEST_F(QuestBoard, AnAdventureStartsItsSortieOnlyOnAFoundFieldWithTheStamina) {
  std::shared_ptr<game::StageData> stage;
  for (const auto& s : App().stageData_) {
    // The test changes the state of the stage's area, so a stage without one is no use here.
    if (s && s->GetArea()) {
      stage = s;
      break;
    }
  }
  ASSERT_TRUE(stage) << "the demo content has a stage of an area";
  PutStaminaItem(*this);
  const auto area = stage->GetArea();
  // An event of -1 means that no event is checked, and opens of -1 means that the information
  // itself stays on top.
  struct Case {
    const char* what;
    int32_t areaState;
    int32_t stamina;
    bool staminaTold;
    int32_t event;
    int32_t opens;
  };
  // With a costDefine_ of {0, 10}, a stamina of 2 is too little and 100 is enough. The lack is
  // told by an event the first time and by the stamina dialog once that event has run.
  const std::vector<Case> cases = {
      {"an unfound field", game::BaseData::STATE_UNFINDED, 100, false, AppData2::EVENT_QUEST_GOING_NG, -1},
      {"too little stamina, first time", game::BaseData::STATE_FINDED, 2, false, AppData2::EVENT_LACK_STAMINA, -1},
      {"too little stamina again", game::BaseData::STATE_FINDED, 2, true, -1, SubForm::TYPE_DIALOG_STAMINA},
      {"ready", game::BaseData::STATE_FINDED, 100, false, -1, SubForm::TYPE_ADVENTURE_PLAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().questList_.clear();
    area->state_ = c.areaState;
    App().save_->ints[AppData::SAVEI_STAMINA] = c.stamina;
    App().eventNum_[AppData2::EVENT_LACK_STAMINA] = c.staminaTold ? 1 : 0;
    // For an adventure the first value of the quest's data is the id of the stage to go to.
    auto quest = Post(QuestData::QUESTTYPE_ADVENTURE, Quest::STATE_POST, IntArray{stage->id_});
    quest->data_->costDefine_ = IntArray{0, 10};
    // An event of -1 is no index into eventNum_, so it must not be looked up.
    const int32_t before = c.event == -1 ? 0 : Events(c.event);
    const auto board = Open(SubForm::TYPE_QUEST_LIST);
    const auto info = OpenInfo(board, 1, 0);
    Tap(Canvas::KEY_SELECT);
    if (c.event != -1) {
      EXPECT_EQ(Events(c.event), before + 1);
    }
    const auto top = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(top);
    if (c.opens == -1) {
      EXPECT_EQ(top, info);
    } else {
      EXPECT_EQ(top->type_, c.opens);
    }
    if (c.opens == SubForm::TYPE_ADVENTURE_PLAN) {
      EXPECT_EQ(top->quest_, quest);
      EXPECT_EQ(top->stage_, stage);
      EXPECT_EQ(top->area_, area);
      // The information keeps hold of the plan it opened, and through dialog_ it later learns how
      // the plan ended.
      EXPECT_EQ(info->dialog_, top);
    }
    // Opening the plan does not yet take the quest; it stays posted in all four cases.
    EXPECT_EQ(quest->state_, Quest::STATE_POST);
    CloseAll();
  }
}

TEST_F(QuestBoard, ADepartureFromTheSortiePlanClosesTheInformationAndTheBoardWithIt) {
  Collect(Quest::STATE_ACCEPT, 99);
  const auto board = Open(SubForm::TYPE_QUEST_LIST);
  const auto info = OpenInfo(board, 0, 0);
  // The plan the information opened has closed with its departure.
  auto plan = std::make_shared<SubForm>(SubForm::TYPE_ADVENTURE_PLAN);
  plan->result_ = 1;
  // The plan is never put on the stack, so to the information it looks like a dialog that has
  // already closed with result 1.
  info->dialog_ = plan;
  // The result travels down one screen at a time, from the plan to the information and from there
  // to the board, hence two frames.
  Frame();
  Frame();
  EXPECT_FALSE(OnStack(info));
  EXPECT_EQ(info->result_, 1);
  EXPECT_FALSE(OnStack(board));
  EXPECT_EQ(board->result_, 1);
}

TEST_F(QuestBoard, TheCursorReturnsToTheQuestTheInformationShowedLast) {
  for (int32_t i = 0; i < 6; ++i) Collect(Quest::STATE_POST, 99);
  const auto board = Open(SubForm::TYPE_QUEST_LIST);
  const auto info = OpenInfo(board, 1, 1);
  // The page of the information is the row of the quest it shows, so four steps to the right lead
  // from 1 to 5.
  EXPECT_EQ(info->page_, 1);
  for (int32_t i = 0; i < 4; ++i) Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(info->page_, 5);
  EXPECT_TRUE(PressLabel("戻る"));
  Frame();
  EXPECT_EQ(board->select_, 5);
  // The list scrolls just far enough for row 5 to be the last one visible. If four rows fitted,
  // the first visible row would be 5 - 4 + 1 = 2, showing rows 2 to 5.
  EXPECT_EQ(board->scrollValue_, 5 - SubForm::SHOW_QUEST_H + 1);
}

// Needs none of the board's setup, since the prize screen is opened directly on a quest.
class QuestPrize : public ScreenTable {};

TEST_F(QuestPrize, TheQuestsPackPrizeIsStockedAsItShowsAndSelectClosesOnceTheAnimationHasRun) {
  const auto items = CountedItems();
  ASSERT_FALSE(items.empty());
  const std::shared_ptr<game::ItemData> item = items.front();
  ASSERT_TRUE(item);
  const int32_t packed = AppData::PackElementsInfo({0, -1, 0, item->id_});
  struct Case {
    const char* what;
    const char16_t* prizeText;
    int64_t gain;
  };
  // Both cases carry the same prizeItems_, three pieces of the item. The quest whose record has a
  // prize text must add nothing to the stock.
  for (const Case& c : std::vector<Case>{{"a pack", u"", 3}, {"a prize text", u"褒美", 0}}) {
    SCOPED_TRACE(c.what);
    auto record = std::make_shared<QuestData>();
    record->prizeText_ = String(c.prizeText);
    auto quest = std::make_shared<Quest>();
    quest->Init(record);
    quest->prizeItems_ = IntArray{packed, 3};
    const int64_t stock = App().GetStockItem(item->id_);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_PRIZE);
    // Set before opening, because the screen credits the prize of this quest as it opens.
    form->quest_ = quest;
    Open(form);
    // Credited on opening: a game closed before the select keeps it.
    EXPECT_EQ(App().GetStockItem(item->id_), stock + c.gain);
    DrawnFrames(*form, 10);
    // After ten drawn frames the selection must have no effect; after ten more the same key closes
    // the screen.
    Tap(Canvas::KEY_SELECT);
    EXPECT_TRUE(OnStack(form)) << "too early to close";
    DrawnFrames(*form, 10);
    Tap(Canvas::KEY_SELECT);
    Frame();
    EXPECT_FALSE(OnStack(form));
    // Checked again after closing, since the selection must not credit the prize a second time.
    EXPECT_EQ(App().GetStockItem(item->id_), stock + c.gain) << "given once";
  }
}

}  // namespace
}  // namespace gametest

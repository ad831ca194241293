// The pilot detail engine and the pilot list: the pilots each type lists,
// paging round the list and the pages, the renewal price of an expired
// contract, the pilot select's answers, layoffs that shorten or close the
// list, the pupil screens' answers, a tool used on a pilot step by step,
// the command menu's layoff question and the list that opens the detail.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/online/MyFriend.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::AppData2;
using game::Character;
using game::ItemData;
using game::SubForm;
using orvel::Canvas;
using orvel::String;

// Ids 0 (the leader), 1 and 2 (mercenaries), 3 and 4 (pupils, not members).
class CharaScreen : public ScreenWorld {
 protected:
  // Index of the tool in itemData_. Slot 0 stays empty there until a test puts its helmet into it.
  static constexpr int32_t kTool = 1;

  // Builds a small world after the base setup: five characters, one tool and empty event tables.
  // The events have no data, so the tests follow them by their run counts alone.
  void SetUp() override {
    ScreenWorld::SetUp();
    App().eventNum_ = game::IntArray(1000);
    App().eventData_ = sys::Array<std::shared_ptr<game::EventData>>(1000);
    App().characters_ = sys::Array<std::shared_ptr<Character>>(5);
    const int32_t types[] = {Character::TYPE_PC, Character::TYPE_NPC_PILOT, Character::TYPE_NPC_PILOT,
                             Character::TYPE_PUPIL, Character::TYPE_PUPIL};
    for (int32_t id = 0; id < 5; ++id) {
      auto c = std::make_shared<Character>(id);
      c->type_ = types[id];
      // The names are "P" and the id, P0 to P4, which the expected questions spell out.
      c->name_ = String(u"P" + std::u16string(1, static_cast<char16_t>(u'0' + id)));
      c->state_ = Character::STATE_MEMBER;
      c->level_ = 10;
      // Full energy with the heal clock at now, so that no recovery over time disturbs the values
      // a test reads.
      c->energy_ = c->GetEnergyMax();
      c->energyHealTime_ = AppData::GetTimeMillis();
      App().characters_[id] = c;
      // The members and pupils are the same objects as in characters_, so a change made through
      // Pilot shows in the lists.
      if (id < 3) App().members_.push_back(c);
      else App().pupilList_.push_back(c);
    }
    App().itemData_ = sys::Array<std::shared_ptr<ItemData>>(2);
    tool_ = std::make_shared<ItemData>();
    tool_->id_ = kTool;
    App().itemData_[kTool] = tool_;
  }
  // One stock row of quality 0 per record of itemData_.
  void StockRows() {
    // Call it only after the records are in itemData_: an id without a record gets -1 and no row.
    // It starts from an empty stock each time, which also drops the counts held before.
    const auto& data = App().itemData_;
    App().itemIndexTable_ = game::IntTable(data.Length());
    App().items_.clear();
    for (int32_t id = 0; id < data.Length(); ++id) {
      // The size is read before the row is added, so it is the index the new row will get. With
      // only the tool, id 0 maps to -1 and id 1 to row 0. With a helmet as id 0, the rows are 0
      // and 1.
      App().itemIndexTable_[id] = game::IntArray{data[id] ? static_cast<int32_t>(App().items_.size()) : -1};
      if (data[id]) App().items_.push_back(std::make_shared<game::Item>(data[id]));
    }
  }
  std::shared_ptr<Character> Pilot(int32_t id) { return App().characters_[id]; }
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }

  std::shared_ptr<SubForm> Open(int32_t type, const std::shared_ptr<Character>& chara = nullptr,
                                game::IntArray list = game::IntArray(0)) {
    // The pilot and the list are set before the push, because the screen reads them when it
    // initialises.
    auto form = std::make_shared<SubForm>(type);
    form->chara_ = chara;
    form->list1_ = list;
    return Open(form);
  }
  std::shared_ptr<SubForm> Open(const std::shared_ptr<SubForm>& form) {
    // Push alone does not initialise the screen. ExecuteInitAndFinish does, and it also completes
    // removals, which is why it follows each Pop and RemoveAllForms in these tests.
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  static void SoftKey(const std::shared_ptr<SubForm>& form, int32_t label) {
    // Sets the label by hand before pressing the key, because the screens act on the label shown
    // and not on the key alone.
    Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[label]);
    Update(form, Canvas::KEY_SOFT2);
  }
  // Null if the stack is empty or the top form is not a SubForm.
  static std::shared_ptr<SubForm> Top() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  // The question on top answered with button index answer; the screen
  // under it reads the answer in its next update.
  static void Answer(const std::shared_ptr<SubForm>& form, int32_t answer) {
    // Answers are button indexes: 0 is yes and 1 is no. Pop only records the answer, the dialog
    // leaves in ExecuteInitAndFinish, and the final update is the one in which form acts on it.
    const auto question = Top();
    ASSERT_NE(question, form) << "a question is open";
    question->Pop(answer);
    Forms().ExecuteInitAndFinish();
    Update(form);
  }
  // A plain vector of list1_, which gtest can compare and print.
  static std::vector<int32_t> Listed(const SubForm& form) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < form.list1_.Length(); ++i) out.push_back(form.list1_[i]);
    return out;
  }

  // The same object as itemData_[kTool], so a test changes the tool's effect here and the screen
  // sees it.
  std::shared_ptr<ItemData> tool_;
};

TEST_F(CharaScreen, EachTypeListsItsPilotsAndStartsOnTheGivenOne) {
  // page is an index into the expected list and not an id: pilot 2 is page 2 among the members {0,
  // 1, 2} but page 1 among the mercenaries {1, 2}.
  const struct {
    const char* what;
    int32_t type;
    int32_t chara;  // -1: none given
    std::vector<int32_t> listed;
    int32_t page;
    int32_t select2;
  } cases[] = {
      {"members by default", SubForm::TYPE_CHARA_INFO, 2, {0, 1, 2}, 2, 1},
      {"the pilot select marks select2_", SubForm::TYPE_PILOT_SELECT, -1, {0, 1, 2}, 0, 1},
      {"the job change lists members", SubForm::TYPE_CHARA_JOB, 1, {0, 1, 2}, 1, 0},
      {"the layoff lists mercenaries", SubForm::TYPE_CHARA_LAYOFF, 2, {1, 2}, 1, 0},
      {"the pupil choice lists pupils", SubForm::TYPE_PUPIL_SELECT, 4, {3, 4}, 1, 0},
      {"the pupil deletion lists pupils", SubForm::TYPE_PUPIL_DELETE, -1, {3, 4}, 0, 0},
      {"the expired contract lists its pilot", SubForm::TYPE_MERCENARY_EXPIRED, 1, {1}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Open(c.type, c.chara < 0 ? nullptr : Pilot(c.chara));
    EXPECT_EQ(Listed(*form), c.listed);
    EXPECT_EQ(form->page_, c.page);
    EXPECT_EQ(form->select2_, c.select2);
    ASSERT_EQ(form->tabs_.Length(), 3);
    EXPECT_EQ(form->tabs_[2], SubForm::CHARAINFOPAGE_ABILITY);
    // Clears the stack so that the next case starts without the screen of this one.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  // An opener's list stands; recruitment and the arena list positions in
  // ary1_, the arena from the given pilot.
  EXPECT_EQ(Listed(*Open(SubForm::TYPE_CHARA_INFO, nullptr, game::IntArray{2, 0})), (std::vector<int32_t>{2, 0}));
  // The characters 6 and 7 are not in characters_, so list1_ cannot name them by id and holds the
  // positions 0 and 1 in ary1_. The arena gets character 7 and starts on page 1, while recruitment
  // gets none and starts on 0.
  for (const int32_t type : {SubForm::TYPE_CHARA_RECRUIT, SubForm::TYPE_ARENA_CHARA_INFO}) {
    auto form = std::make_shared<SubForm>(type);
    auto other = std::make_shared<Character>(7);
    form->ary1_ = {std::make_shared<game::DataPack>(std::make_shared<Character>(6)),
                   std::make_shared<game::DataPack>(other)};
    form->chara_ = type == SubForm::TYPE_ARENA_CHARA_INFO ? other : nullptr;
    Open(form);
    EXPECT_EQ(Listed(*form), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(form->page_, type == SubForm::TYPE_ARENA_CHARA_INFO ? 1 : 0);
  }
}

TEST_F(CharaScreen, TheEquipmentTalkRunsOnceOverTheFirstEquipmentInStock) {
  // itemData_ holds only the tool here, so opening the detail must not start the talk.
  const auto form = Open(SubForm::TYPE_CHARA_INFO);
  EXPECT_EQ(Runs(AppData2::EVENT_EQUIP_INTRO), 0) << "no equipment in stock";
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  auto helmet = std::make_shared<ItemData>();
  helmet->id_ = 0;
  helmet->category_ = ItemData::CATEGORY_HEAD;
  App().itemData_[0] = helmet;
  // After the helmet is in itemData_, since StockRows makes rows only for existing records.
  // AddStockItem then gives it a count of 1.
  StockRows();
  App().AddStockItem(0, 1);
  // Two screens are opened with the helmet in stock, and together they may run the talk only once.
  Open(SubForm::TYPE_PILOT_SELECT);
  Open(SubForm::TYPE_CHARA_INFO);
  EXPECT_EQ(Runs(AppData2::EVENT_EQUIP_INTRO), 1);
}

TEST_F(CharaScreen, PagingWrapsAndANewPageRestartsTheSlotChoice) {
  const auto form = Open(SubForm::TYPE_CHARA_INFO);
  // Any value other than 0 serves: the check is that paging sets it back.
  form->frame2_ = 9;
  Update(form, Canvas::KEY_LEFT);
  EXPECT_EQ(form->page_, 2) << "left on the first pilot shows the last";
  EXPECT_EQ(form->list1_[form->page_], 2);
  EXPECT_EQ(form->frame2_, 0);
  Update(form, Canvas::KEY_RIGHT);
  EXPECT_EQ(form->page_, 0);
  // A slot choice from the old page is meaningless on the new one, so it is set before each page
  // change and must be 0 afterwards.
  form->scrollSelect_ = 3;
  Update(form, Canvas::KEY_UP);
  EXPECT_EQ(form->scrollValue_, 2) << "up on the first page shows the last";
  EXPECT_EQ(form->scrollSelect_, 0);
  form->scrollSelect_ = 2;
  Update(form, Canvas::KEY_DOWN);
  EXPECT_EQ(form->scrollValue_, 0);
  EXPECT_EQ(form->scrollSelect_, 0);
}

TEST_F(CharaScreen, TheRenewalPriceHalvesForAFriendAndRisesTenPercentARenewal) {
  OnlineScope online;
  game::MyFriend::GetInstance().SetFriendName(u"Ace");
  // The namespace is needed because the fixture has its own Answer, which would hide this one. The
  // canned reply makes team 11 a friend, and 12 stays a stranger.
  gametest::Answer("friend/friend_get.php", "OK\n11|Bo|3|5|0");
  game::MyFriend::GetInstance().CgiGetFriendList();
  // Without the friend, the halved prices in the table would fail for the wrong reason.
  ASSERT_TRUE(App().CheckFriend(11));
  const struct {
    // The level sets the base price. A friend's pilot halves it, each renewal adds a tenth of
    // that, and the sum is rounded down to a multiple of 50. The order counts: the tenths are
    // taken from the halved price.
    int32_t level, renewals;
    int64_t team;
    int32_t price;
  } cases[] = {
      {6, 3, 11, 1850},  // 2850 / 2 = 1425, + 427 = 1852, down to 1850
      {6, 3, 12, 3700},  // 2850 + 855
      {6, 0, -1, 2850},
      {1, 1, 11, 550},   // 500 + 50
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.renewals) + "/" + std::to_string(c.team));
    const auto pilot = Pilot(1);
    pilot->level_ = c.level;
    pilot->contractContinue_ = c.renewals;
    pilot->belongTeamId_ = c.team;
    const auto form = Open(SubForm::TYPE_MERCENARY_EXPIRED, pilot);
    // The price is worked out when the screen opens, so level, renewals and team are set before
    // that.
    EXPECT_EQ(form->value1_, c.price);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(CharaScreen, TheExpiredContractEndsOrAsksForTheMoney) {
  const auto pilot = Pilot(1);
  auto form = Open(SubForm::TYPE_MERCENARY_EXPIRED, pilot);
  // Set after opening: the money is checked at the select, not when the screen starts.
  App().save_->lngs[AppData::SAVEL_MONEY] = 0;
  Select(form);
  ASSERT_NE(Top(), form);
  EXPECT_EQ(Top()->GetText().ToUtf8(), "契約金が不足しています");
  Top()->Pop(0);
  Forms().ExecuteInitAndFinish();
  // From 0 to exactly the price, which must be enough.
  App().AddMoney(form->value1_);
  Select(form);
  ASSERT_NE(Top(), form);
  EXPECT_EQ(Top()->GetText().ToUtf8(), "傭兵契約を更新します");
  // Declining the renewal is not the end of the contract. That takes the soft key below.
  Answer(form, 1);
  EXPECT_TRUE(InStack(form)) << "no renewal, the screen stays";
  // The end of the contract: the pilot leaves with its farewell talk.
  SoftKey(form, AppData::SOFT_SINAI);
  EXPECT_FALSE(InStack(form));
  EXPECT_EQ(Runs(AppData2::EVENT_MERCENARY_FIN), 1);
  // The farewell talk finds its speaker through this saved id, here pilot 1.
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_TALK_CHARA], 1);
  EXPECT_EQ(std::count(App().members_.begin(), App().members_.end(), pilot), 0);
}

TEST_F(CharaScreen, ARenewalAnsweredYesRunsTheContractWorkerAndPays) {
  const auto pilot = Pilot(1);
  // A count other than 0, so that the reset by the renewal can be seen.
  pilot->sortieCount_ = 5;
  auto form = Open(SubForm::TYPE_MERCENARY_EXPIRED, pilot);
  App().save_->lngs[AppData::SAVEL_MONEY] = form->value1_ + 100;
  Select(form);
  Answer(form, 0);
  // The report runs on a worker thread and thState_ is its only signal to the screen. The screen
  // stays open until an update finds the state OK.
  EXPECT_NE(form->thState_.load(), SubForm::THSTATE_NONE) << "the contract report started";
  // Waits at least about two seconds, 2000 sleeps of 1 ms, and ends as soon as the worker is done.
  // The limit keeps a stuck worker from hanging the test.
  for (int32_t i = 0; i < 2000 && form->thState_.load() != SubForm::THSTATE_OK; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(form->thState_.load(), SubForm::THSTATE_OK);
  // This update finds the finished report, and only after it are payment, renewal count and the
  // new screen checked.
  Update(form);
  EXPECT_FALSE(InStack(form));
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_MONEY], 100);
  EXPECT_EQ(pilot->contractContinue_, 1);
  EXPECT_EQ(pilot->sortieCount_, 0);
  ASSERT_TRUE(Top());
  EXPECT_EQ(Top()->type_, SubForm::TYPE_CONTRACT_CONTINUE);
}

TEST_F(CharaScreen, ThePilotSelectAnswersWithAPilotOrNone) {
  const struct {
    const char* what;
    int32_t page;
    int32_t sortiesLeft;  // of the mercenary on page 1
    bool softNone;
    bool closes;
    // The chosen pilot, -99 for none, or -1 while nothing has been chosen. Ids and list positions
    // are the same for members 0 to 2, so the value can be compared with Pilot directly.
    int32_t result;
    const char* notice;
  } cases[] = {
      {"the leader", 0, 5, false, true, 0, nullptr},
      {"a mercenary with sorties left", 1, 1, false, true, 1, nullptr},
      {"a mercenary without", 1, 0, false, false, -1, "出撃可能回数が\n残っていません"},
      {"soft label 15 with a pilot shown", 0, 5, true, true, -99, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pilot(1)->mercenarySortieMax_ = 5;
    // The game counts the sorties flown, so the number left is turned round: 1 left is a count of
    // 4 of 5, and 0 left is 5 of 5.
    Pilot(1)->sortieCount_ = 5 - c.sortiesLeft;
    const auto form = Open(SubForm::TYPE_PILOT_SELECT);
    form->page_ = c.page;
    if (c.softNone) {
      SoftKey(form, AppData::SOFT_HAZUSU);
    } else {
      Select(form);
    }
    EXPECT_EQ(!InStack(form), c.closes);
    EXPECT_EQ(form->result_, c.result);
    // A screen that is still open or answered "none" has no chosen pilot to compare.
    if (c.closes && c.result >= 0) {
      EXPECT_EQ(form->chara_, Pilot(c.result));
    }
    if (c.notice) {
      ASSERT_NE(Top(), form);
      EXPECT_EQ(Top()->GetText().ToUtf8(), c.notice);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(CharaScreen, SelectOpensTrainingOrSkillsByPageAndRefusesAMercenarysSkills) {
  const struct {
    const char* what;
    // page picks the pilot, tab the information page and select2 the button on it. Only the first
    // case, the main page with button 1, leads to training.
    int32_t type, page, tab, select2;
    int32_t opens;  // -1: a notice
  } cases[] = {
      {"info, main page, training", SubForm::TYPE_CHARA_INFO, 0, 0, 1, SubForm::TYPE_TRAINING},
      {"info, equipment page, skills", SubForm::TYPE_CHARA_INFO, 0, 1, 0, SubForm::TYPE_ACQUIRE_SKILL},
      {"info, ability page", SubForm::TYPE_CHARA_INFO, 0, 2, 1, SubForm::TYPE_ACQUIRE_SKILL},
      {"select, ability page", SubForm::TYPE_PILOT_SELECT, 0, 2, 1, SubForm::TYPE_ACQUIRE_SKILL},
      {"a mercenary's skills", SubForm::TYPE_CHARA_INFO, 1, 2, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Open(c.type);
    form->page_ = c.page;
    form->scrollValue_ = c.tab;
    form->select2_ = c.select2;
    Select(form);
    const auto top = Top();
    ASSERT_NE(top, form);
    if (c.opens < 0) {
      // Page 1 is a mercenary, and the refusal comes as a notice over the detail instead of the
      // skill screen.
      EXPECT_EQ(top->GetText().ToUtf8(), "傭兵のスキルは変更出来ません");
    } else {
      EXPECT_EQ(top->type_, c.opens);
      EXPECT_EQ(top->chara_, Pilot(c.page));
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  // A side view ignores select.
  const auto side = std::make_shared<SubForm>(SubForm::TYPE_CHARA_INFO);
  // arg1_ = 1 makes the detail a side view, as recruitment opens it for the own members.
  side->arg1_ = 1;
  Open(side);
  Select(side);
  EXPECT_EQ(Top(), side);
}

TEST_F(CharaScreen, AJobChangeDueOpensTheJobChoiceAndIsToldOnce) {
  App().jobData_ = sys::Array<std::shared_ptr<game::JobData>>(1);
  App().jobData_[0] = std::make_shared<game::JobData>();
  App().jobData_[0]->grade_ = 1;  // the next grade opens at level 10
  const auto leader = Pilot(0);
  // The leader's job must be the one record in jobData_, because its grade decides when the next
  // job is due.
  leader->job_ = 0;
  // Both sides of the limit: level 9 opens nothing and level 10 opens the job choice. The leader
  // leaves the loop at level 10, on which the checks after it depend.
  for (const auto& [level, opens] : {std::pair{9, false}, std::pair{10, true}}) {
    SCOPED_TRACE(level);
    leader->level_ = level;
    const auto form = Open(SubForm::TYPE_CHARA_JOB);
    Select(form);
    EXPECT_EQ(Top() != form, opens);
    if (opens) {
      EXPECT_EQ(Top()->type_, SubForm::TYPE_JOB_SELECT);
      EXPECT_EQ(Top()->chara_, leader);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  // The detail tells of the change once; that update does nothing else.
  const auto info = Open(SubForm::TYPE_CHARA_INFO);
  // The first select is used up by the talk, so no training opens. The second finds the talk
  // already told and opens it.
  Select(info);
  EXPECT_EQ(Runs(AppData2::EVENT_JOBCHANGE_INTRO), 1);
  EXPECT_EQ(Top(), info);
  Select(info);
  EXPECT_EQ(Runs(AppData2::EVENT_JOBCHANGE_INTRO), 1);
  ASSERT_NE(Top(), info);
  EXPECT_EQ(Top()->type_, SubForm::TYPE_TRAINING);
}

TEST_F(CharaScreen, ALayoffShortensTheListAndTheLastOneClosesIt) {
  // Three mercenaries: the last one laid off moves the page to the new last.
  auto third = std::make_shared<Character>(5);
  third->type_ = Character::TYPE_NPC_PILOT;
  third->name_ = String(u"P5");
  // The world's table has five entries, and the new pilot's id 5 must index it as well, so it is
  // copied into a longer one.
  auto table = sys::Array<std::shared_ptr<Character>>(6);
  for (int32_t id = 0; id < 5; ++id) table[id] = App().characters_[id];
  table[5] = third;
  App().characters_ = table;
  App().members_.push_back(third);
  auto form = Open(SubForm::TYPE_CHARA_LAYOFF);
  ASSERT_EQ(Listed(*form), (std::vector<int32_t>{1, 2, 5}));
  // The last page, so that the layoff leaves page_ beyond the end of the list.
  form->page_ = 2;
  Select(form);
  ASSERT_NE(Top(), form);
  EXPECT_EQ(Top()->GetText().ToUtf8(), "P5さんを\n解約します");
  // A layoff cannot be taken back by another key press, so the cursor must not start on yes. The
  // answer 0 below is yes wherever the cursor stands.
  EXPECT_EQ(Top()->GetCursor(), 1) << "the cursor starts on いいえ";
  Answer(form, 0);
  EXPECT_EQ(Listed(*form), (std::vector<int32_t>{1, 2}));
  // Page 2 no longer exists in a list of two, so the page moves back to 1.
  EXPECT_EQ(form->page_, 1);
  EXPECT_EQ(Runs(AppData2::EVENT_RETIRE1 + 5), 1) << "the farewell of id 5";
  EXPECT_EQ(App().GetMercenaryNum(), 2);
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();

  // Opened from a full roster it closes with 1 after the layoff.
  auto fromRecruit = std::make_shared<SubForm>(SubForm::TYPE_CHARA_LAYOFF);
  fromRecruit->arg1_ = 1;
  Open(fromRecruit);
  // The screen starts on page 0, so this lays off pilot 1 and leaves only pilot 2 for the last
  // part.
  Select(fromRecruit);
  Answer(fromRecruit, 0);
  EXPECT_FALSE(InStack(fromRecruit));
  EXPECT_EQ(fromRecruit->result_, 1);

  // The only one listed: the screen closes by itself.
  form = Open(SubForm::TYPE_CHARA_LAYOFF);
  ASSERT_EQ(form->list1_.Length(), 1);
  Select(form);
  Answer(form, 0);
  EXPECT_FALSE(InStack(form));
  // Closing because the list ran out gives no result. Only the screen opened with arg1_ = 1
  // answers 1.
  EXPECT_EQ(form->result_, -1);
}

TEST_F(CharaScreen, TheCommandMenusLayoffAsksAndThenLaysOff) {
  const auto form = Open(SubForm::TYPE_CHARA_INFO);
  form->page_ = 1;
  SoftKey(form, AppData::SOFT_COMMAND);
  auto menu = Top();
  ASSERT_NE(menu, form);
  ASSERT_EQ(menu->type_, SubForm::TYPE_CHARA_COMMAND_MENU);
  EXPECT_EQ(menu->chara_, Pilot(1));
  // Closes the menu as if its layoff entry had been chosen. The detail reads that in its next
  // update and asks the question.
  menu->Pop(SubForm::MENU_CHARA_LAYOFF);
  Forms().ExecuteInitAndFinish();
  Update(form);
  const auto question = Top();
  ASSERT_NE(question, form);
  EXPECT_EQ(question->GetText().ToUtf8(), "P1さんを\n解雇します");
  // The id tells the detail which of its questions an answer belongs to.
  EXPECT_EQ(question->dialogId_, SubForm::DLGID_LAYOFF);
  Answer(form, 0);
  EXPECT_EQ(Listed(*form), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(App().GetMercenaryNum(), 1);
  // The laid-off pilot's id is saved for the farewell talk, as at the end of a contract.
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_TALK_CHARA], 1);
}

TEST_F(CharaScreen, TheSlotScreensAnswerIntoTheShownPilot) {
  const auto form = Open(SubForm::TYPE_CHARA_INFO);
  // Slot 1 instead of 0, so that an answer written to a default slot would be noticed.
  form->scrollSelect_ = 1;
  Update(form, Canvas::KEY_USER1);
  auto child = Top();
  ASSERT_NE(child, form);
  ASSERT_EQ(child->type_, SubForm::TYPE_EQUIP_SKILL);
  EXPECT_EQ(child->skill_, nullptr) << "an empty slot";
  // 7 stands for the chosen skill's id, which the detail writes into the slot in its next update.
  child->Pop(7);
  Forms().ExecuteInitAndFinish();
  // The answer goes to the slot chosen at the time of that update, so the choice is set again
  // first.
  form->scrollSelect_ = 1;
  Update(form);
  EXPECT_EQ(Pilot(0)->equipSkill_[1], 7);
  // "none" empties the slot; a mercenary's slots open nothing.
  Update(form, Canvas::KEY_USER1);
  // -99 is the answer "none" and differs from -1, which an empty slot holds.
  Top()->Pop(-99);
  Forms().ExecuteInitAndFinish();
  form->scrollSelect_ = 1;
  Update(form);
  EXPECT_EQ(Pilot(0)->equipSkill_[1], -1);
  // Pilot 1 is a mercenary, whose skills cannot be changed, so the key must leave the detail on
  // top.
  form->page_ = 1;
  Update(form, Canvas::KEY_USER1);
  EXPECT_EQ(Top(), form);
}

TEST_F(CharaScreen, TheEquipmentSlotTakesTheChosenStackOrNone) {
  auto helmet = std::make_shared<ItemData>();
  helmet->id_ = 0;
  helmet->category_ = ItemData::CATEGORY_HEAD;
  App().itemData_[0] = helmet;
  StockRows();
  App().AddStockItem(0, 1);
  // Marks the equipment talk as already told, so that the helmet in stock does not start it here.
  App().eventNum_[AppData2::EVENT_EQUIP_INTRO] = 1;
  const auto form = Open(SubForm::TYPE_CHARA_INFO);
  form->scrollValue_ = SubForm::CHARAINFOPAGE_EQUIP;
  form->scrollSelect_ = 1;
  // One full round: open the slot's screen, check what it was given, close it with answer and let
  // the detail apply it. An ASSERT that fails in here leaves only the lambda.
  const auto choose = [&](int32_t answer) {
    Update(form, Canvas::KEY_USER1);
    const auto child = Top();
    ASSERT_NE(child, form);
    ASSERT_EQ(child->type_, SubForm::TYPE_EQUIP_ITEM);
    EXPECT_EQ(child->arg1_, 1);
    EXPECT_EQ(child->item_, Pilot(0)->equips_[1]) << "the slot's item";
    child->Pop(answer);
    Forms().ExecuteInitAndFinish();
    Update(form);
  };
  // The answer is an index into items_, not an item id. Row 0 is the helmet.
  choose(0);
  EXPECT_EQ(Pilot(0)->equips_[1], App().items_[0]);
  choose(-1);
  EXPECT_EQ(Pilot(0)->equips_[1], App().items_[0]) << "closed without a choice";
  // With the helmet and the tool in stock the size is 2, one past the last valid row.
  choose(static_cast<int32_t>(App().items_.size()));
  EXPECT_EQ(Pilot(0)->equips_[1], App().items_[0]) << "an answer that names no stack changes nothing";
  choose(-99);
  EXPECT_EQ(Pilot(0)->equips_[1], nullptr);
}

TEST_F(CharaScreen, ACandidateIsContractedOrTheRosterMakesRoomFirst) {
  auto candidate = std::make_shared<Character>(9);
  candidate->name_ = String(u"C9");
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CHARA_RECRUIT);
  form->ary1_ = {std::make_shared<game::DataPack>(candidate)};
  // The first option is the price of the contract. 499 falls short by one and 500 is just enough.
  form->ary1_[0]->opt_ = {500};
  Open(form);
  App().save_->lngs[AppData::SAVEL_MONEY] = 499;
  Select(form);
  ASSERT_NE(Top(), form);
  EXPECT_EQ(Top()->GetText().ToUtf8(), "契約金が不足しています");
  Top()->Pop(0);
  Forms().ExecuteInitAndFinish();

  App().save_->lngs[AppData::SAVEL_MONEY] = 500;
  Select(form);
  ASSERT_NE(Top(), form);
  EXPECT_EQ(Top()->GetText().ToUtf8(), "C9さんと\n契約します");
  Answer(form, 1);
  EXPECT_EQ(Top(), form) << "no contract";

  // A full roster: the layoff screen first; closed without a layoff the
  // recruitment talk goes on.
  auto third = std::make_shared<Character>(5);
  third->type_ = Character::TYPE_NPC_PILOT;
  // With pilots 1 and 2 this makes three mercenaries, which is a full roster. From here on select
  // leads to the layoff screen instead of the question.
  App().members_.push_back(third);
  Select(form);
  EXPECT_EQ(Runs(AppData2::EVENT_RECRUIT_MAX), 1);
  auto child = Top();
  ASSERT_NE(child, form);
  ASSERT_EQ(child->type_, SubForm::TYPE_CHARA_LAYOFF);
  // arg1_ = 1 has the layoff screen close with 1 after a single layoff.
  EXPECT_EQ(child->arg1_, 1);
  // -1 means closed without a layoff.
  child->Pop(-1);
  Forms().ExecuteInitAndFinish();
  Update(form);
  EXPECT_EQ(Runs(AppData2::EVENT_RECRUIT_CONTINUE), 1);

  // The own members looked at from the candidate.
  SoftKey(form, AppData::SOFT_TEAM);
  EXPECT_EQ(Runs(AppData2::EVENT_RECRUIT_TEAM), 1);
  child = Top();
  ASSERT_NE(child, form);
  ASSERT_EQ(child->type_, SubForm::TYPE_CHARA_INFO);
  EXPECT_EQ(child->arg1_, 1);
  child->Pop(-1);
  Forms().ExecuteInitAndFinish();
  Update(form);
  // The recruitment talk goes on each time a side screen closes: once after the layoff screen and
  // once after the look at the team.
  EXPECT_EQ(Runs(AppData2::EVENT_RECRUIT_CONTINUE), 2);
}

TEST_F(CharaScreen, ThePupilScreensConfirmAndHandThePupilBack) {
  const struct {
    const char* what;
    int32_t type;
    // Whether pupil 3 is the current pupil. If so, calling pupil 4 back is a swap and the question
    // names both.
    bool currentPupil;
    const char* question;
    // Deleting starts on no, while the two choices that lose nothing start on yes.
    int32_t cursor;
  } cases[] = {
      {"call back", SubForm::TYPE_PUPIL_SELECT, false, "<co=60,100,200>P4</co>さんを\n呼び戻します", 0},
      {"swap", SubForm::TYPE_PUPIL_SELECT, true, "<co=60,100,200>P4</co>さんと\nP3さんを交代します", 0},
      {"delete", SubForm::TYPE_PUPIL_DELETE, false, "<co=60,100,200>P4</co>さんの\n登録を削除します", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    App().save_->ints[AppData::SAVEI_CURRENT_PUPIL] = c.currentPupil ? 3 : -1;
    auto form = Open(c.type, Pilot(4));
    Select(form);
    ASSERT_NE(Top(), form);
    EXPECT_EQ(Top()->GetText().ToUtf8(), c.question);
    EXPECT_EQ(Top()->GetCursor(), c.cursor);
    // Emptied so that the later check shows the screen itself wrote the chosen pupil back.
    form->chara_ = nullptr;
    Answer(form, 0);
    EXPECT_FALSE(InStack(form));
    EXPECT_EQ(form->result_, 1);
    EXPECT_EQ(form->chara_, Pilot(4));
    // Back: the shown pupil for the opener's cursor, no result.
    form = Open(c.type, Pilot(3));
    form->chara_ = nullptr;
    // From pupil 3 to pupil 4. Going back then hands over the shown pupil and not the one the
    // screen was opened with.
    Update(form, Canvas::KEY_RIGHT);
    SoftKey(form, SubForm::SOFTLABEL_BACK);
    EXPECT_FALSE(InStack(form));
    EXPECT_EQ(form->result_, -1);
    EXPECT_EQ(form->chara_, Pilot(4));
  }
}

TEST_F(CharaScreen, AToolIsSpentAtOnceAndItsEffectClimbsStepByStep) {
  StockRows();
  const int32_t max = Pilot(0)->GetEnergyMax();
  const struct {
    const char* what;
    game::IntArray effect;
    int32_t energyBefore;
    int32_t sound;
    // Counted from the update after the select that starts the animation. The effect begins in
    // update 15. A pilot 25 short gains 3 an update and needs 9 of them, updates 15 to 23. With
    // nothing to gain, update 15 is also the last.
    int32_t updatesToDone;  // updates of the animation until switch1_
  } cases[] = {
      {"energy on a rested pilot: no effect", game::IntArray{ItemData::USEEFF_ENERGY, 0}, max, 7, 15},
      {"energy on a tired pilot", game::IntArray{ItemData::USEEFF_ENERGY, 0}, max - 25, 6, 23},  // 3 an update
      {"a status by 3", game::IntArray{ItemData::USEEFF_AIM, 3}, max, 6, 19},
      {"the aura by 2", game::IntArray{ItemData::USEEFF_AURA, 2}, max, 6, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto pilot = Pilot(0);
    pilot->energy_ = c.energyBefore;
    pilot->energyHealTime_ = AppData::GetTimeMillis();
    // The cases share one pilot, so the aura and the status raised by an earlier case are set
    // back.
    pilot->auraLevel_ = 0;
    pilot->status_[ItemData::USEEFF_AIM] = 10;
    tool_->toolUseEffect_ = c.effect;
    // Fills the stock up to 2 whatever the last case left, so that using one always leaves 1.
    App().AddStockItem(kTool, 2 - App().GetStockItem(kTool));
    // Clears both sound entries, so that a value other than 0 afterwards means the sound was
    // played in this case. Sound 6 goes with an effect and 7 with none.
    App().playSeTable_[6] = 0;
    App().playSeTable_[7] = 0;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL_CHARA);
    form->itemData_ = tool_;
    Open(form);
    Select(form);
    EXPECT_EQ(form->mode_, 1);
    EXPECT_EQ(App().GetStockItem(kTool), 1) << "spent before any effect";
    for (int32_t i = 0; i < 14; ++i) Update(form);
    EXPECT_EQ(App().playSeTable_[c.sound], 0) << "nothing in the first 14 updates";
    EXPECT_EQ(pilot->energy_, c.energyBefore);
    Update(form);  // the 15th
    EXPECT_NE(App().playSeTable_[c.sound], 0);
    EXPECT_EQ(App().playSeTable_[c.sound == 6 ? 7 : 6], 0);
    int32_t updates = 15;
    // The count goes on from the 15 updates already made, and the limit of 80 keeps an animation
    // that never ends from hanging the test.
    for (; !form->switch1_ && updates < 80; ++updates) {
      Select(form);  // select does nothing until the effect is done
      ASSERT_TRUE(InStack(form));
    }
    EXPECT_EQ(updates, c.updatesToDone);
    // Holds for each case: the others begin at full energy, and the tired pilot's last step of 3
    // must not go past the maximum.
    EXPECT_EQ(pilot->energy_, max);
    // Only the aim case moves the status, from 10 to 13.
    EXPECT_EQ(pilot->status_[ItemData::USEEFF_AIM], c.effect[0] == ItemData::USEEFF_AIM ? 13 : 10);
    EXPECT_EQ(pilot->auraLevel_, c.effect[0] == ItemData::USEEFF_AURA ? 2 : 0);
    // Once switch1_ is set, the same key that was ignored during the animation closes the screen.
    Select(form);
    EXPECT_FALSE(InStack(form));
  }
}

TEST_F(CharaScreen, TheListOpensTheDetailOnItsRowAndFollowsItsPage) {
  const auto list = Open(SubForm::TYPE_CHARALIST);
  EXPECT_EQ(Listed(*list), (std::vector<int32_t>{0, 1, 2}));
  Update(list, Canvas::KEY_DOWN);
  EXPECT_EQ(list->select_, 1);
  // Right turns the list's own page and must not move the row. The detail's page_ below is the
  // position of the pilot instead.
  Update(list, Canvas::KEY_RIGHT);
  EXPECT_EQ(list->page_, 1);
  Select(list);
  auto detail = Top();
  ASSERT_NE(detail, list);
  ASSERT_EQ(detail->type_, SubForm::TYPE_CHARA_INFO);
  EXPECT_EQ(detail->page_, 1);
  EXPECT_EQ(detail->arg2_, -1);
  // Row 1 of the list is page 1 of the detail, and both name pilot 1.
  EXPECT_EQ(detail->list1_[detail->page_], 1);
  // Moves the detail from pilot 1 to pilot 2. The list picks that up only in its own update after
  // the detail has closed.
  Update(detail, Canvas::KEY_RIGHT);
  SoftKey(detail, SubForm::SOFTLABEL_BACK);
  Update(list);
  EXPECT_EQ(list->select_, 2) << "the cursor follows the detail's pilot";
  SoftKey(list, SubForm::SOFTLABEL_BACK);
  EXPECT_FALSE(InStack(list));
}

}  // namespace
}  // namespace gametest

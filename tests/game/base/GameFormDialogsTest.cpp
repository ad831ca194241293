// The base screen's answers to its questions (the contract, a room object's
// story, the retried login, the hand-over of recipes and plans, the
// foreman's licence, the notification invitation and the review), the
// return from a sortie, and the medals that arrive by push notification,
// handed out exactly once however a save is cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/service/NotifyManager.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"
#include "game/online/CoinManager.h"
#include "game/online/OrvelService.h"
#include "game/online/TapjoyForm.h"
#include "tests/game/base/BaseScreenWorld.h"
#include "tests/support/KilledChild.h"
#include "tests/support/MarkingIo.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::GameForm;
using game::SubForm;
using orvel::String;

// Drives the base screen by planting what it would find (a closed question, an ended sortie,
// stored push values), then running one frame or one direct call. The outcome is read from the
// save slots, the event counters and the stack of forms. BaseAnswers builds the world and the
// helpers, and SortieReturn and PushValues extend it with stage tables and a notification manager.
// Events mostly have no script, so a test sees which event ran by its counter. Rows of a case
// table share one world, so counters, flags and open screens have to be reset between rows.
constexpr int32_t EVENTS = 700;

// Fixture for tests that answer the base's questions. Its set-up does not enter the base screen:
// each test fills the tables it needs and then calls Open itself, whereas the derived fixtures
// call it in their own set-up.
class BaseAnswers : public BaseScreenWorld {
 protected:
  void SetUp() override {
    BaseScreenWorld::SetUp();
    // Events without scripts: a run only counts.
    App().eventData_ = sys::Array<std::shared_ptr<game::EventData>>(EVENTS);
    // Has the same length as the event table, because Runs and the scan over EVENTS index it by
    // event id. An id of 700 or more would lie outside both.
    App().eventNum_ = game::IntArray(EVENTS);
    // One logic update per frame.
    Int(AppData::SAVEI_GAME_SPEED) = 0;
  }
  void TearDown() override {
    // Takes away a clock that a test has installed. SortieReturn relies on this line, since it
    // installs a held clock and has no tear-down of its own.
    sys::Clock::Install(nullptr);
    BaseScreenWorld::TearDown();
  }
  // The base screen made current and entered into the pub.
  void Open() {
    // A failing ASSERT returns from Open and not from the test that called it, so after a failure
    // here the caller runs on and reports further failures. The first one reported is the cause.
    ASSERT_TRUE(Enter(false));
    ASSERT_EQ(base_->state_, GameForm::STATE_PUB);
    // The entry worker's outcome is taken by the next update.
    if (base_->ThState() != GameForm::THSTATE_NONE) Frame();
    // Later checks of the worker state need this starting point: a test that expects no worker, or
    // a newly started one, could not tell it from the entry's.
    ASSERT_EQ(base_->ThState(), GameForm::THSTATE_NONE);
  }
  // A question that closed with the answer, as the base finds it.
  std::shared_ptr<SubForm> Answered(int32_t id, int32_t answer) {
    // The dialog is never pushed on the form manager; it is handed to the base with its result
    // already set. A screen found by Top afterwards was therefore opened by the base in reply. By
    // the button order, 0 is "はい" and 1 is "いいえ"; -1 stands for the back key.
    auto dialog = SubForm::MakeDialog(String(u"?"), String(u"はい\tいいえ"));
    dialog->dialogId_ = id;
    dialog->result_ = answer;
    base_->dialog_ = dialog;
    return dialog;
  }
  // One frame; true when its logic update went on past the answer.
  bool FrameGoesOn() {
    // The frame counter serves as the probe: an update that ends at the answer leaves it
    // unchanged, and one that goes on moves it. This needs the single logic update per frame that
    // SetUp arranges.
    const int32_t frame = base_->frame_;
    Frame();
    return base_->frame_ != frame;
  }
  // The screens above the base, bottom first.
  std::vector<std::shared_ptr<SubForm>> Above() {
    FormManager& forms = FormManager::GetInstance();
    // Settles pending opens and closes before the list is read, so a screen pushed or popped a
    // moment ago is already counted or gone.
    forms.ExecuteInitAndFinish();
    std::vector<std::shared_ptr<SubForm>> above;
    for (const auto& form : forms.GetForms()) {
      // Forms that are not derived from SubForm are skipped, so neither Top nor CloseAbove sees
      // them. A test that opens another kind of form has to find and pop it itself.
      if (auto sub = std::dynamic_pointer_cast<SubForm>(form)) above.push_back(sub);
    }
    return above;
  }
  std::shared_ptr<SubForm> Top() {
    const auto above = Above();
    // Null stands for "nothing is open above the base", which many tests assert. The list runs
    // bottom first, so its last entry is the screen in front.
    return above.empty() ? nullptr : above.back();
  }
  // Closes every screen above the base.
  void CloseAbove() {
    FormManager& forms = FormManager::GetInstance();
    // The loop walks the vector that Above returned, a copy, so popping forms cannot disturb it.
    for (const auto& form : Above()) forms.Pop(form);
    forms.ExecuteInitAndFinish();
  }
  // A screen the player answers: it closes with the answer.
  void Answer(const std::shared_ptr<SubForm>& dialog, int32_t answer) {
    // Closes a screen that really stands on the stack, unlike Answered. The base's dialog_ is left
    // pointing at it, so the next Frame finds the question closed and takes the answer.
    dialog->Pop(answer);
    FormManager::GetInstance().ExecuteInitAndFinish();
  }
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
  // A new array sets each counter back to zero. Rows of a case table call this first, because they
  // compare counts with 0 and 1 and not with the previous row's total.
  void ForgetRuns() { App().eventNum_ = game::IntArray(EVENTS); }
  // An event whose script is the rows given ("8,4": the game flags of the
  // mask 4 on).
  void Script(int32_t event, const char* rows) {
    auto record = std::make_shared<game::EventData>();
    record->id_ = event;
    record->execsScript_ = game::EventData::ReadScript(String::FromUtf8(rows));
    // Gives a script to one event; the others keep their empty entries. With "8,4" at event 157,
    // running that event turns on the flag the contract test checks.
    App().eventData_[event] = record;
  }
  // An item record of the category naming record `named`, placed at its id
  // and in the category's table, with one stack of `stock`.
  std::shared_ptr<game::ItemData> AddItem(int32_t id, int32_t category, int32_t named, int64_t stock) {
    AppData& app = App();
    auto record = std::make_shared<game::ItemData>();
    record->id_ = id;
    record->category_ = category;
    record->state_ = game::BaseData::STATE_FINDED;
    // One row with one cell: the id of the record this item stands for. For a recipe it is the
    // lunch's id, for a plan the id of the aircraft or part model. Lunches and the licence pass 0.
    record->data_ = game::IntTable{game::IntArray{named}};
    record->platforms_ = game::IntArray{1, 1, 1};
    Put(app.itemData_, id, record);
    // The index table is addressed by item id, so it must reach at least id + 1 entries. Adding id
    // 60 to a table of 52 makes one of 61: the 52 old rows are carried over and those between stay
    // unfilled.
    if (app.itemIndexTable_.Length() <= id) {
      sys::Array<game::IntArray> grown(id + 1);
      for (int32_t i = 0; i < app.itemIndexTable_.Length(); ++i) grown[i] = app.itemIndexTable_[i];
      app.itemIndexTable_ = grown;
    }
    auto item = std::make_shared<game::Item>(record);
    // The stack's id is its position in items_, so it has to be read before the push_back below.
    // The index table then leads from the record's id to that position.
    item->id_ = static_cast<int32_t>(app.items_.size());
    item->stock_ = stock;
    app.itemIndexTable_[id] = game::IntArray{item->id_};
    app.items_.push_back(item);
    // Widens the table to all categories at once, not just up to the one asked for. Rows that are
    // still null become empty arrays, because the code below asks the row for its length.
    if (app.itemDataTable_.Length() <= category) {
      sys::Array<sys::Array<std::shared_ptr<game::ItemData>>> grown(game::ItemData::CATEGORY_END);
      for (int32_t i = 0; i < app.itemDataTable_.Length(); ++i) grown[i] = app.itemDataTable_[i];
      for (int32_t i = 0; i < grown.Length(); ++i) {
        if (grown[i].IsNull()) grown[i] = sys::Array<std::shared_ptr<game::ItemData>>(0);
      }
      app.itemDataTable_ = grown;
    }
    // A reference into the table, so the assignment at the end stores the longer row there. New
    // records go last, which makes the order of the AddItem calls the table order that the
    // hand-over test expects.
    auto& rows = app.itemDataTable_[category];
    sys::Array<std::shared_ptr<game::ItemData>> more(rows.Length() + 1);
    for (int32_t i = 0; i < rows.Length(); ++i) more[i] = rows[i];
    more[rows.Length()] = record;
    rows = more;
    return record;
  }
  std::shared_ptr<game::PartsData> AddPartModel(int32_t id, bool arms) {
    AppData& app = App();
    // Both categories are put in place at each call, so a model can be added without preparation.
    // A second call writes equal records over the first.
    for (int32_t c : {0, 1}) {
      auto category = std::make_shared<game::PartsCategoryData>();
      category->id_ = c;
      category->flag_ = c == 1 ? game::PartsCategoryData::FLAG_ARMS : 0;
      Put(app.partsCategoryData_, c, category);
    }
    auto model = std::make_shared<game::PartsData>();
    model->id_ = id;
    // Whether a part is a weapon is not stored in the model itself; it follows from the flag of
    // the category it names.
    model->category_ = arms ? 1 : 0;
    model->name_ = String(u"Part");
    Put(app.partsData_, id, model);
    return model;
  }
  std::shared_ptr<game::AirplaneData> AddPlaneModel(int32_t id) {
    auto model = std::make_shared<game::AirplaneData>();
    model->id_ = id;
    model->name_ = String(u"Plane");
    Put(App().airplaneData_, id, model);
    return model;
  }
  // Returns a reference, so tests both read and assign through it. The save is looked up at each
  // call, so a call made after LoadGame reads the loaded game.
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }
};

// Covers the answers that open no screen and start no worker. For the story the back key counts as
// "no": event 175 stays unrun and the update goes on. The invitation ends the update whichever
// button was chosen.
TEST_F(BaseAnswers, EachAnswerRunsItsEventAndEndsTheUpdateOrLetsItGoOn) {
  Open();
  const struct Case {
    const char* name;
    int32_t id;
    int32_t answer;
    // Events that must have run exactly once, and below them those that must not have run. An
    // event in neither list is not checked, so a new row should name the event of the opposite
    // answer as well.
    std::vector<int32_t> run;
    std::vector<int32_t> notRun;
    bool goesOn;
  } cases[] = {
      {"the contract accepted", GameForm::DLGID_CONTRACT_YARROW, 0, {157}, {158}, true},
      {"a story listened to", GameForm::DLGID_FACTORY_QUEST, 0, {175}, {}, false},
      {"a story declined", GameForm::DLGID_FACTORY_QUEST, 1, {}, {175}, true},
      {"a story left by the back key", GameForm::DLGID_FACTORY_QUEST, -1, {}, {175}, true},
      {"no login retry", GameForm::DLGID_LOGIN_RETRY, 1, {}, {}, true},
      {"recipes kept", GameForm::DLGID_TRANSFER_RECIPE, 1, {}, {315}, true},
      {"aircraft plans kept", GameForm::DLGID_TRANSFER_PLANE, 1, {}, {338}, true},
      {"weapon plans kept", GameForm::DLGID_TRANSFER_WEAPON, 1, {}, {339}, true},
      {"part plans kept", GameForm::DLGID_TRANSFER_CUSTOM, 1, {}, {378}, true},
      {"the licence declined", GameForm::DLGID_BOSS_LICENSE, 1, {362}, {361}, true},
      {"the invitation taken", GameForm::DLGID_PUSHINTRO, 0, {}, {}, false},
      {"the invitation declined", GameForm::DLGID_PUSHINTRO, 1, {}, {}, false},
      {"a question of another screen", 4321, 0, {}, {}, true},
  };
  for (const auto& c : cases) {
    ForgetRuns();
    Answered(c.id, c.answer);
    EXPECT_EQ(FrameGoesOn(), c.goesOn) << c.name;
    // Holds for the unknown id 4321 too: an answer that no branch knows is still removed, so it is
    // not looked at again in the next frame.
    EXPECT_EQ(base_->dialog_, nullptr) << c.name << ": the answer is taken";
    EXPECT_EQ(Top(), nullptr) << c.name << ": nothing opens";
    EXPECT_EQ(base_->ThState(), GameForm::THSTATE_NONE) << c.name;
    for (const int32_t e : c.run) EXPECT_EQ(Runs(e), 1) << c.name << ": event " << e;
    for (const int32_t e : c.notRun) EXPECT_EQ(Runs(e), 0) << c.name << ": event " << e;
  }
  // A form that is no question is taken off without effect.
  base_->dialog_ = std::make_shared<Cover>();
  EXPECT_TRUE(FrameGoesOn());
  EXPECT_EQ(base_->dialog_, nullptr);
}

TEST_F(BaseAnswers, ALoginRetriedStartsTheLoginWorkerAndEndsTheUpdate) {
  Open();
  Answered(GameForm::DLGID_LOGIN_RETRY, 0);
  EXPECT_FALSE(FrameGoesOn());
  EXPECT_EQ(base_->thMode_, GameForm::THMODE_LOGIN);
  EXPECT_NE(base_->ThState(), GameForm::THSTATE_NONE);
  // Waits until the worker has left its running state before the fixture is torn down. The second
  // function carries out the app's UI methods during the wait, so work handed to the UI thread is
  // not left lying.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return base_->ThState() != GameForm::THSTATE_RUN; },
                                     [&] { app_.ExecuteUIMethods(); }));
}

TEST_F(BaseAnswers, TheContractDeclinedComesBackAtOnceAndAcceptedLetsTheNextUpdateClearTheStage) {
  // The contract's event is what makes the squadron contracted.
  Script(157, "8,4");
  auto area = std::make_shared<game::AreaData>();
  area->id_ = 0;
  // Two stages are needed here. If stage 0 were the area's last, clearing it would clear the area
  // and end the update, and the final check, which expects the update to go on, would fail.
  area->stages_ = game::IntArray{0, 1};
  Put(App().areaData_, 0, area);
  for (int32_t id : {0, 1}) {
    auto stage = std::make_shared<game::StageData>();
    stage->id_ = id;
    stage->area_ = 0;
    stage->stageNo_ = id;
    stage->state_ = id == 0 ? game::StageData::STATE_FINDED : game::StageData::STATE_UNFINDED;
    Put(App().stageData_, id, stage);
  }
  Open();
  // Without this flag the base offers the contract before it settles the sortie. The slots below
  // describe a first sortie to stage 0 that reached its goal (result 1).
  App().Off(AppData::FLAG_YARROW);
  Int(AppData::SAVEI_ADVENTURE_STAGE) = 0;
  Int(AppData::SAVEI_ADVENTURE_COUNT) = 1;
  Int(AppData::SAVEI_ADVENTURE_RESULT) = 1;

  EXPECT_FALSE(base_->checkSortieReturn()) << "the offer ends the update";
  EXPECT_EQ(Runs(153), 1);
  auto offer = Top();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->dialogId_, GameForm::DLGID_CONTRACT_YARROW);
  EXPECT_EQ(offer->GetText().ToUtf8(), "秘書契約を交わします");
  ASSERT_EQ(offer->GetButtons().Length(), 2);
  EXPECT_EQ(offer->GetButtons()[0].ToUtf8(), "はい");
  EXPECT_EQ(offer->GetButtons()[1].ToUtf8(), "いいえ");
  EXPECT_EQ(base_->dialog_, offer);
  // The offer must not use up the result. If it were reset here, accepting the contract later
  // would leave the stage uncleared.
  EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), 1) << "the result waits for the contract";

  // "いいえ": the offer comes back in the same update.
  Answer(offer, 1);
  EXPECT_FALSE(FrameGoesOn());
  EXPECT_EQ(Runs(158), 1);
  const auto again = Top();
  ASSERT_NE(again, nullptr);
  // The repeated offer is a new dialog. The old one is closed and already carries an answer, so it
  // could not be asked again.
  EXPECT_NE(again, offer);
  EXPECT_EQ(again->dialogId_, GameForm::DLGID_CONTRACT_YARROW);
  EXPECT_EQ(base_->dialog_, again);
  // Declining leaves the stage as it was: the result is still waiting and is not settled behind
  // the new offer.
  EXPECT_EQ(App().stageData_[0]->state_, game::StageData::STATE_FINDED);

  // "はい": the contract is made and the update goes on; the next one
  // settles the waiting result as a cleared stage.
  Answer(again, 0);
  EXPECT_TRUE(FrameGoesOn());
  EXPECT_EQ(Runs(157), 1);
  EXPECT_EQ(Runs(158), 1);
  // The flag comes from the script planted at event 157, so this also shows that the accepted
  // answer ran the script and did not merely count the event.
  ASSERT_TRUE(App().Check(AppData::FLAG_YARROW));
  EXPECT_TRUE(base_->checkSortieReturn());
  EXPECT_EQ(App().stageData_[0]->state_, game::StageData::STATE_CLEAR);
  EXPECT_EQ(App().stageData_[0]->clearCnt_, 1);
  // -1 marks that no ended sortie is waiting. Any other value would make the next update settle
  // the same sortie again.
  EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), -1);
  EXPECT_EQ(Runs(153), 1) << "the offer is not made again";
  EXPECT_EQ(Top(), nullptr);
}

TEST_F(BaseAnswers, ThePlansAndRecipesAreHandedOverOneScreenEachInTableOrder) {
  // Recipes name lunch records; aircraft plans name aircraft models; part
  // plans name part models, weapons and others told apart.
  const auto lunchA = AddItem(50, game::ItemData::CATEGORY_LUNCH, 0, 0);
  const auto lunchB = AddItem(51, game::ItemData::CATEGORY_LUNCH, 0, 0);
  const auto recipeA = AddItem(60, game::ItemData::CATEGORY_RECIPE, 50, 2);
  // An empty recipe stands between two stocked ones, so the hand-over has to skip it and still
  // reach the one behind it.
  const auto recipeNone = AddItem(61, game::ItemData::CATEGORY_RECIPE, 51, 0);
  const auto recipeB = AddItem(62, game::ItemData::CATEGORY_RECIPE, 51, 1);
  const auto plane = AddPlaneModel(3);
  const auto planePlan = AddItem(70, game::ItemData::CATEGORY_PLAN_PLANE, 3, 1);
  const auto gun = AddPartModel(8, true);
  const auto wing = AddPartModel(9, false);
  // The part plan is added before the weapon plan, and both share one category. The weapon row
  // must therefore pass over the first record of the table instead of taking whatever comes first.
  const auto wingPlan = AddItem(80, game::ItemData::CATEGORY_PLAN_PARTS, 9, 1);
  const auto gunPlan = AddItem(81, game::ItemData::CATEGORY_PLAN_PARTS, 8, 3);
  // A plan of a part the tables do not hold is neither a weapon nor another
  // part: it stays.
  const auto strayPlan = AddItem(82, game::ItemData::CATEGORY_PLAN_PARTS, 99, 1);
  Open();

  // The rows build on each other: what one row takes is gone for the next. The weapon row lists
  // wingPlan as kept, and the part row after it takes that plan, leaving strayPlan.
  const struct Case {
    const char* name;
    int32_t id;
    int32_t stockSlot;
    int32_t event;
    int32_t screen;
    std::vector<std::shared_ptr<game::ItemData>> taken;
    std::vector<std::shared_ptr<game::ItemData>> kept;
  } cases[] = {
      {"recipes", GameForm::DLGID_TRANSFER_RECIPE, AppData::SAVEI_RECIPE_STOCK, 315, SubForm::TYPE_NEW_LUNCH,
       {recipeA, recipeB}, {gunPlan, wingPlan, planePlan}},
      {"aircraft plans", GameForm::DLGID_TRANSFER_PLANE, AppData::SAVEI_PLAN_PLANE_STOCK, 338, 134, {planePlan},
       {gunPlan, wingPlan}},
      {"weapon plans", GameForm::DLGID_TRANSFER_WEAPON, AppData::SAVEI_PLAN_WEAPON_STOCK, 339, 135, {gunPlan},
       {wingPlan, strayPlan}},
      {"part plans", GameForm::DLGID_TRANSFER_CUSTOM, AppData::SAVEI_PLAN_CUSTOM_STOCK, 378, 135, {wingPlan},
       {strayPlan}},
  };
  for (const auto& c : cases) {
    // Any value other than 0 would do; the check below wants the slot emptied. The number of
    // screens follows the items in stock and not this slot: with 5 here, the recipes still open
    // two screens.
    Int(c.stockSlot) = 5;
    Answered(c.id, 0);
    EXPECT_FALSE(FrameGoesOn()) << c.name;
    EXPECT_EQ(Runs(c.event), 1) << c.name;
    EXPECT_EQ(Int(c.stockSlot), 0) << c.name;
    // Each screen goes right above the base, so the first item's shows
    // first.
    auto shown = Above();
    // The list comes bottom first. For the recipes it reads item 62's screen, then item 60's, so
    // turning it round gives the order in which the player sees them, which is the order of taken.
    std::reverse(shown.begin(), shown.end());
    ASSERT_EQ(shown.size(), c.taken.size()) << c.name << ": one screen per item";
    for (size_t i = 0; i < c.taken.size(); ++i) {
      EXPECT_EQ(shown[i]->type_, c.screen) << c.name;
      EXPECT_EQ(c.taken[i]->GetStock(), 0) << c.name;
      // Plans are marked handed over; recipes keep their state.
      EXPECT_EQ(c.taken[i]->state_, c.id == GameForm::DLGID_TRANSFER_RECIPE ? game::BaseData::STATE_FINDED : 3)
          << c.name;
    }
    for (const auto& item : c.kept) EXPECT_GT(item->GetStock(), 0) << c.name << ": item " << item->id_ << " stays";
    if (c.id == GameForm::DLGID_TRANSFER_RECIPE) {
      // The screen shows the lunch that the recipe names, not the recipe: recipe 60 leads to
      // record 50, recipe 62 to record 51.
      EXPECT_EQ(shown[0]->itemData_, lunchA);
      EXPECT_EQ(shown[1]->itemData_, lunchB);
      EXPECT_NE(lunchA->state_, game::BaseData::STATE_UNFINDED);
      EXPECT_EQ(recipeNone->GetStock(), 0);
      EXPECT_EQ(recipeNone->state_, game::BaseData::STATE_FINDED) << "an empty recipe is passed over";
    } else if (c.id == GameForm::DLGID_TRANSFER_PLANE) {
      ASSERT_NE(shown[0]->data_, nullptr);
      EXPECT_EQ(shown[0]->data_->GetPlaneData(), plane);
      EXPECT_NE(plane->state_, game::BaseData::STATE_UNFINDED);
    } else {
      ASSERT_NE(shown[0]->data_, nullptr);
      EXPECT_EQ(shown[0]->data_->GetPartsData(), c.id == GameForm::DLGID_TRANSFER_WEAPON ? gun : wing);
      EXPECT_NE(shown[0]->data_->GetPartsData()->state_, game::BaseData::STATE_UNFINDED);
    }
    // Without this the next row would count these screens among its own, and the comparison with
    // its number of items would fail.
    CloseAbove();
  }
}

TEST_F(BaseAnswers, TheLicenceIsBoughtOnlyWithTheMoneyForIt) {
  const auto licence = AddItem(GameForm::ITEM_BOSS_LICENSE, game::ItemData::CATEGORY_KEYITEM, 0, 0);
  licence->price_ = 3000;
  Open();
  // The amounts are measured against what GetPrice returns, not against the 3000 above, so the
  // test holds even if the two differ.
  const int64_t price = licence->GetPrice();
  // With a price of zero, "one short" would be a negative amount and a purchase would not change
  // the money.
  ASSERT_GT(price, 0);
  const struct Case {
    const char* name;
    int64_t money;
    bool bought;
  } cases[] = {
      {"one short", price - 1, false},
      {"exactly the price", price, true},
      {"more than the price", price + 700, true},
  };
  for (const auto& c : cases) {
    ForgetRuns();
    // A purchase turns this flag off, so it has to be turned on again for the next row, where its
    // state tells whether the licence was sold.
    App().On(AppData::FLAG_SALE_BOSS_LICENSE);
    Long(AppData::SAVEL_MONEY) = c.money;
    Answered(GameForm::DLGID_BOSS_LICENSE, 0);
    // A purchase lets the update go on; a lack of money opens a notice and ends it. At a price of
    // 3000, 2999 stays untouched, 3000 leaves 0 and 3700 leaves 700.
    EXPECT_EQ(FrameGoesOn(), c.bought) << c.name;
    EXPECT_EQ(Long(AppData::SAVEL_MONEY), c.bought ? c.money - price : c.money) << c.name;
    EXPECT_EQ(App().Check(AppData::FLAG_SALE_BOSS_LICENSE), !c.bought) << c.name;
    EXPECT_EQ(Runs(361), c.bought ? 1 : 0) << c.name;
    // Event 362 belongs to the answer "no". A player who said yes but lacks the money has not
    // declined, so it must not run in that case either.
    EXPECT_EQ(Runs(362), 0) << c.name;
    const auto top = Top();
    if (c.bought) {
      EXPECT_EQ(top, nullptr) << c.name;
    } else {
      ASSERT_NE(top, nullptr) << c.name;
      EXPECT_EQ(top->GetText().ToUtf8(), "お金が足りません") << c.name;
      CloseAbove();
    }
  }
}

TEST_F(BaseAnswers, TheReviewAcceptedOpensTheStorePageAndLaterCountsAgainEachSaved) {
  Open();
  // Accepting sets the state to 2 and leaves the count at 30. Both other ways out set the state to
  // 0 and the count to 21, so the back key means "later".
  const struct Case {
    const char* name;
    int32_t answer;
    int32_t state;
    int32_t count;
    bool opens;
  } cases[] = {
      {"accepted", 0, 2, 30, true},
      {"later", 1, 0, 21, false},
      {"left by the back key", -1, 0, 21, false},
  };
  for (const auto& c : cases) {
    ForgetRuns();
    // Starts each row with no opened pages, so the list read further down holds just what this row
    // opened.
    engine::Engine::ResetForTest();
    Int(AppData::SAVEI_REVIEW_STATE) = 1;
    Int(AppData::SAVEI_REVIEW_COUNT) = 30;
    // Puts the unanswered state 1 and count 30 on disk first. If the answer were not followed by a
    // save, the read-back at the end of the loop would find these old values.
    App().SaveGame(false, true);
    Answered(GameForm::DLGID_REVIEW, c.answer);
    EXPECT_TRUE(FrameGoesOn()) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_REVIEW_STATE), c.state) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_REVIEW_COUNT), c.count) << c.name;
    EXPECT_EQ(Runs(561), c.opens ? 0 : 1) << c.name;
    const auto opened = engine::Engine::GetOpenedUrls();
    ASSERT_EQ(opened.size(), c.opens ? 1u : 0u) << c.name;
    if (c.opens) {
      // The store's page of this application, with the house-ad referrer.
      EXPECT_TRUE(opened[0].starts_with("market://details?id=")) << opened[0];
      // The inner equals signs and ampersands are percent-encoded, so the whole campaign text
      // remains one referrer parameter. The part between utm_content and "_lite" is left open by
      // these checks.
      EXPECT_NE(opened[0].find("&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D"),
                std::string::npos)
          << opened[0];
      EXPECT_NE(opened[0].find("_lite%26utm_campaign%3Dbanner"), std::string::npos) << opened[0];
    }
    // The game on disk holds the answer: a save followed it.
    orvel::SaveWriter::Instance().AwaitIdle();
    const auto saved = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
    ASSERT_FALSE(saved.IsNull()) << c.name;
    // Loads the record over the running game, so the two checks below read what the disk holds and
    // not what the answer left in memory.
    App().LoadGame(0, saved);
    EXPECT_EQ(Int(AppData::SAVEI_REVIEW_STATE), c.state) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_REVIEW_COUNT), c.count) << c.name;
  }
}

TEST_F(BaseAnswers, TheInvitationIsAskedOnceWithTheSecondButtonPreselected) {
  Open();
  base_->pushIntro_ = true;
  EXPECT_FALSE(FrameGoesOn());
  // The request is taken back as soon as the question is shown. If it stayed set, the update after
  // the answer would ask once more.
  EXPECT_FALSE(base_->pushIntro_);
  const auto asked = Top();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->dialogId_, GameForm::DLGID_PUSHINTRO);
  EXPECT_EQ(asked->GetText().ToUtf8(),
            "プッシュ通知をONにしていると<br>プレゼントがもらえたり<br>オルベル社の新作ゲームやセール情報が届くかも");
  ASSERT_EQ(asked->GetButtons().Length(), 2);
  EXPECT_EQ(asked->GetButtons()[0].ToUtf8(), "はい");
  EXPECT_EQ(asked->GetButtons()[1].ToUtf8(), "いいえ");
  EXPECT_EQ(asked->GetCursor(), 1) << "the second button is preselected";
  EXPECT_EQ(base_->dialog_, asked);
  // The answer ends its update; the invitation is not asked again.
  Answer(asked, 1);
  EXPECT_FALSE(FrameGoesOn());
  EXPECT_EQ(base_->dialog_, nullptr);
  // With the answer taken and no request left, this update has nothing to stop at, which shows
  // that the question does not return.
  EXPECT_TRUE(FrameGoesOn());
  EXPECT_EQ(Top(), nullptr);
}

// --- the return from a sortie ---

class SortieReturn : public BaseAnswers {
 protected:
  void SetUp() override {
    BaseAnswers::SetUp();
    // Area 0 of stages 0, 1, 2; area 1 a challenge area of stage 3.
    for (int32_t a : {0, 1}) {
      auto area = std::make_shared<game::AreaData>();
      area->id_ = a;
      area->name_ = a == 0 ? String(u"Bay") : String(u"Trial");
      area->type_ = a == 0 ? game::AreaData::TYPE_NORMAL : game::AreaData::TYPE_CHALLENGE;
      // Stage 2 is the last of the normal area, and the challenge area has a single stage. The
      // goal tests depend on this layout to tell "open the next stage" from "clear the area".
      area->stages_ = a == 0 ? game::IntArray{0, 1, 2} : game::IntArray{3};
      Put(App().areaData_, a, area);
    }
    for (int32_t id : {0, 1, 2, 3}) {
      auto stage = std::make_shared<game::StageData>();
      stage->id_ = id;
      stage->area_ = id < 3 ? 0 : 1;
      // Stage 3 bears the number 4, unlike the others, whose number equals their id. The challenge
      // test compares this number, not the id, with the challenge reached so far.
      stage->stageNo_ = id < 3 ? id : 4;
      stage->state_ = game::StageData::STATE_FINDED;
      Put(App().stageData_, id, stage);
    }
    Open();
    // With the contract made, the return check does not stop at the offer and comes to the sortie
    // itself. A count of 2 keeps clear of what belongs to the first sortie.
    App().On(AppData::FLAG_YARROW);
    Int(AppData::SAVEI_ADVENTURE_COUNT) = 2;
    // The time stands still, so expected times can be compared exactly. The clock is installed
    // after Open, so the entry and its worker still ran on the ordinary one.
    clock_ = std::make_shared<testsupport::HeldClock>(kNow);
    sys::Clock::Install(clock_);
  }
  std::shared_ptr<game::StageData> Stage(int32_t id) { return App().stageData_[id]; }
  std::shared_ptr<game::AreaData> Area(int32_t id) { return App().areaData_[id]; }
  // Leaves the slots as a sortie that has just ended would. The tests use result 1 for the goal, 2
  // for time run out, 0 for another end, and -1 for no sortie waiting. The check resets the
  // result, so each round calls this again.
  void Returned(int32_t stage, int32_t result) {
    Int(AppData::SAVEI_ADVENTURE_STAGE) = stage;
    Int(AppData::SAVEI_ADVENTURE_RESULT) = result;
  }

  static constexpr int64_t kNow = 1'800'000'000'000;
  std::shared_ptr<testsupport::HeldClock> clock_;
};

// The new stamina time is now minus the span from the old stamina time to the departure, and not
// less than zero is counted. Stamina five hours ago and departure three hours ago make two hours,
// so the clock restarts at now minus two. A departure earlier than the stamina time gives now
// itself.
TEST_F(SortieReturn, TheStaminaClockCountsOnlyTheTimeBeforeTheDeparture) {
  constexpr int64_t HOUR = 3'600'000;
  // Read through the game's own time function, the one its slots are compared with, and not from
  // kNow directly.
  const int64_t now = AppData::GetTimeMillis();
  const struct Case {
    const char* name;
    int32_t result;
    int64_t stamina, departure;
    int64_t wantStamina, wantDeparture;
  } cases[] = {
      {"two hours ran before the departure", 0, now - 5 * HOUR, now - 3 * HOUR, now - 2 * HOUR, 0},
      {"the clock ran past the departure", 0, now - HOUR, now - 2 * HOUR, now, 0},
      {"no departure recorded", 0, now - HOUR, 0, now - HOUR, 0},
      {"no sortie ended", -1, now - 5 * HOUR, now - 3 * HOUR, now - 5 * HOUR, now - 3 * HOUR},
  };
  for (const auto& c : cases) {
    Returned(0, c.result);
    Int(AppData::SAVEI_ADVENTURE_COUNT) = 1;
    Long(AppData::SAVEL_STAMINA_TIME) = c.stamina;
    Long(AppData::SAVEL_DEPARTURE_TIME) = c.departure;
    EXPECT_TRUE(base_->checkSortieReturn()) << c.name;
    EXPECT_EQ(Long(AppData::SAVEL_STAMINA_TIME), c.wantStamina) << c.name;
    EXPECT_EQ(Long(AppData::SAVEL_DEPARTURE_TIME), c.wantDeparture) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), -1) << c.name;
  }
}

TEST_F(SortieReturn, ASortieShortOfTheGoalHasOneRemarkOfTheTeam) {
  // The first sortie: its own event, and the training hint is passed.
  Returned(0, 0);
  Int(AppData::SAVEI_ADVENTURE_COUNT) = 1;
  EXPECT_TRUE(base_->checkSortieReturn());
  EXPECT_EQ(Runs(154), 1);
  EXPECT_EQ(Runs(155), 1) << "marked as run";
  EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), -1);

  auto mercenary = std::make_shared<game::Character>(40);
  mercenary->type_ = game::Character::TYPE_NPC_PILOT;
  // Guards the set-up: if the type chosen above stopped making a mercenary, the third row would
  // fail for a reason that has nothing to do with the remarks.
  ASSERT_TRUE(mercenary->IsMercenary());
  const struct Case {
    const char* name;
    bool contracted;
    bool withMercenary;
    std::set<int32_t> remarks;
  } cases[] = {
      {"alone before the contract", false, false, {154}},
      {"with the secretary", true, false, {154, 420, 421, 422}},
      {"with the secretary and a mercenary", true, true, {154, 420, 421, 422, 423, 424}},
  };
  for (const auto& c : cases) {
    c.contracted ? App().On(AppData::FLAG_YARROW) : App().Off(AppData::FLAG_YARROW);
    App().battleTeam_.fill(nullptr);
    if (c.withMercenary) App().battleTeam_[1] = mercenary;
    std::set<int32_t> heard;
    // The remark is drawn at random. Fixed seeds make the run repeatable, and 300 of them give
    // each possible remark the chance to turn up, which the comparison of the sets below demands.
    for (int64_t seed = 1; seed <= 300; ++seed) {
      game::Util::Randomize(seed);
      ForgetRuns();
      // Cleared in each round, or the mercenary's id 40 from an earlier draw would still stand
      // here when the next remark has another speaker.
      Int(AppData::SAVEI_TALK_CHARA) = 0;
      Int(AppData::SAVEI_ADVENTURE_COUNT) = 2;
      Returned(0, 0);
      EXPECT_TRUE(base_->checkSortieReturn());
      int32_t said = 0;
      // Goes through every counter and not just the expected ids, so a remark that should not be
      // possible for this team lands in the set and is reported.
      for (int32_t e = 0; e < EVENTS; ++e) {
        if (Runs(e) == 0) continue;
        heard.insert(e);
        ++said;
        // The mercenary's own two remarks, 423 and 424, must name him as the speaker. For the
        // others the slot keeps its 0.
        EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), e == 423 || e == 424 ? 40 : 0) << c.name << ": event " << e;
      }
      ASSERT_EQ(said, 1) << c.name << ": one remark per sortie";
    }
    EXPECT_EQ(heard, c.remarks) << c.name;
  }
}

TEST_F(SortieReturn, AGoalClearsTheStageAndOpensTheNextStageOrClearsTheArea) {
  // The area's clear script turns on game flag bit 30.
  Area(0)->clearScript_ = game::EventData::ReadScript(String(u"8,1073741824"));
  // For the stage behind, -1 means "leave it alone": stage 2 ends its area, and stage 3 belongs to
  // the challenge area. Whether the next stage is queued depends on that stage's state and not on
  // whether this one was cleared before.
  const struct Case {
    const char* name;
    int32_t stage;
    int32_t stageStateBefore;
    int32_t nextStateBefore;
    int32_t areaStateBefore;
    bool goesOn;
    bool queuesNext;
    bool clearsArea;
  } cases[] = {
      {"the next stage is not open yet", 0, 1, game::StageData::STATE_UNFINDED, 1, true, true, false},
      {"the next stage is open", 0, 1, game::StageData::STATE_FINDED, 1, true, false, false},
      {"a cleared stage again", 0, 2, game::StageData::STATE_UNFINDED, 1, true, true, false},
      {"the area's last stage", 2, 1, -1, 1, false, false, true},
      {"the last stage of a cleared area", 2, 1, -1, 2, true, false, false},
  };
  for (const auto& c : cases) {
    ForgetRuns();
    // Each row needs an empty buffer and the flag off, since a queued script or a set bit of an
    // earlier row would look like this row's doing.
    App().popupScriptBuffer_.clear();
    App().Off(int64_t{1} << 30);
    Stage(c.stage)->state_ = c.stageStateBefore;
    Stage(c.stage)->clearCnt_ = 3;
    if (c.nextStateBefore != -1) Stage(c.stage + 1)->state_ = c.nextStateBefore;
    Area(0)->state_ = c.areaStateBefore;
    // The values here are chosen to be recognised if they survive: -1 and -7 for the clear record,
    // 9 for the last stage. An unchanged value shows that the code did not write to the slot.
    App().playPointClearArea_ = -1;
    App().playPointClearStage_ = -7;
    Int(AppData::SAVEI_LAST_STAGE) = 9;
    Returned(c.stage, 1);
    // Clearing the area is the one outcome here that ends the update; opening the next stage is
    // queued as a popup and lets it go on.
    EXPECT_EQ(base_->checkSortieReturn(), c.goesOn) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), -1) << c.name;
    EXPECT_EQ(Stage(c.stage)->state_, game::StageData::STATE_CLEAR) << c.name;
    EXPECT_EQ(Stage(c.stage)->clearCnt_, 4) << c.name;
    // The clear record is written for a first clear alone, while the clear count rises from 3 to 4
    // even when the stage was cleared before.
    const bool newlyCleared = c.stageStateBefore != game::StageData::STATE_CLEAR;
    EXPECT_EQ(App().playPointClearArea_, newlyCleared ? 0 : -1) << c.name;
    EXPECT_EQ(App().playPointClearStage_, newlyCleared ? c.stage : -7) << c.name;
    if (c.queuesNext) {
      ASSERT_EQ(App().popupScriptBuffer_.size(), 1u) << c.name;
      const auto& script = App().popupScriptBuffer_[0].script;
      ASSERT_FALSE(script.IsNull());
      ASSERT_EQ(script.Length(), 2) << c.name;
      EXPECT_EQ(script[0], 19) << c.name;
      // The queued script carries the id of the stage to open: a goal in stage 0 queues the pair
      // 19 and 1.
      EXPECT_EQ(script[1], c.stage + 1) << c.name;
    } else {
      EXPECT_TRUE(App().popupScriptBuffer_.empty()) << c.name;
    }
    EXPECT_EQ(Int(AppData::SAVEI_LAST_STAGE), c.queuesNext ? -1 : 9) << c.name;
    EXPECT_EQ(Area(0)->state_, c.clearsArea ? game::AreaData::STATE_CLEAR : c.areaStateBefore) << c.name;
    EXPECT_EQ(Runs(173), c.clearsArea ? 1 : 0) << c.name;
    EXPECT_EQ(App().Check(int64_t{1} << 30), c.clearsArea) << c.name << ": the area's clear script";
  }
}

// The reached number rises by one if the stage's number is at least as high as it, and stays
// otherwise. Stage number 4 turns 4 into 5 and leaves 5 alone. From 2 it gives 3: the step is one,
// not a jump to the stage's number.
TEST_F(SortieReturn, AChallengeGoalRaisesTheChallengeReachedOnlyFromItsFrontier) {
  const struct Case {
    const char* name;
    int32_t reached;
    int32_t want;
  } cases[] = {
      {"the frontier stage", 4, 5},
      {"beyond the frontier", 2, 3},
      {"a stage behind the frontier", 5, 5},
  };
  for (const auto& c : cases) {
    Int(AppData::SAVEI_CHALLENGE_STAGE) = c.reached;
    Int(AppData::SAVEI_LAST_STAGE) = 9;
    Returned(3, 1);
    ASSERT_TRUE(Stage(3)->IsChallenge());
    EXPECT_TRUE(base_->checkSortieReturn()) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_CHALLENGE_STAGE), c.want) << c.name;
    // The remembered last stage is dropped just when the reached number has risen; otherwise the 9
    // put there above survives.
    EXPECT_EQ(Int(AppData::SAVEI_LAST_STAGE), c.want != c.reached ? -1 : 9) << c.name;
    EXPECT_TRUE(App().popupScriptBuffer_.empty()) << c.name;
  }
}

TEST_F(SortieReturn, AQuestSortieSettlesItsQuestInsteadOfTheStage) {
  const struct Case {
    const char* name;
    int32_t slot;
  } cases[] = {
      {"a rescue quest that is gone", AppData::SAVEI_RESCUE_QUEST},
      {"a quest sortie whose quest is gone", AppData::SAVEI_ADVENTURE_QUEST},
  };
  for (const auto& c : cases) {
    Int(AppData::SAVEI_RESCUE_QUEST) = -1;
    Int(AppData::SAVEI_ADVENTURE_QUEST) = -1;
    // No quest with the id 77 exists here. The sortie must still clear its slot, or the missing
    // quest would claim the following sorties too.
    Int(c.slot) = 77;
    Stage(0)->state_ = game::StageData::STATE_FINDED;
    Returned(0, 1);
    EXPECT_TRUE(base_->checkSortieReturn()) << c.name;
    EXPECT_EQ(Int(c.slot), -1) << c.name;
    EXPECT_EQ(Stage(0)->state_, game::StageData::STATE_FINDED) << c.name << ": the stage is not the sortie's aim";
    EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), -1) << c.name;
  }
}

// A quest sortie is completed by result 1 alone, whereas the rescue counts as completed even with
// result 0. The clear count shows it by going from 4 to 5 or staying at 4.
TEST_F(SortieReturn, AQuestSortieCompletesOrFailsItsQuestAndARescueAlwaysCompletes) {
  const struct Case {
    const char* name;
    int32_t slot;
    int32_t result;
    bool completes;
  } cases[] = {
      {"a quest sortie that reached the goal", AppData::SAVEI_ADVENTURE_QUEST, 1, true},
      {"a quest sortie that ran out of time", AppData::SAVEI_ADVENTURE_QUEST, 2, false},
      {"a quest sortie that ended otherwise", AppData::SAVEI_ADVENTURE_QUEST, 0, false},
      {"a rescue that ended short", AppData::SAVEI_RESCUE_QUEST, 0, true},
  };
  for (const auto& c : cases) {
    ForgetRuns();
    auto quest = std::make_shared<game::Quest>();
    quest->id_ = 77;
    quest->client_ = 3;
    quest->data_ = std::make_shared<game::QuestData>();
    quest->questType_ = game::QuestData::QUESTTYPE_ADVENTURE;
    quest->state_ = 1;
    // Leaves this quest as the sole one in the list, so a quest kept from the previous row cannot
    // be found under the same id 77.
    App().questList_.clear();
    App().questList_.push_back(quest);
    Int(AppData::SAVEI_RESCUE_QUEST) = -1;
    Int(AppData::SAVEI_ADVENTURE_QUEST) = -1;
    Int(c.slot) = 77;
    Int(AppData::SAVEI_QUEST_CLEAR_COUNT) = 4;
    Int(AppData::SAVEI_TALK_CHARA) = 0;
    Stage(0)->state_ = game::StageData::STATE_FINDED;
    Returned(0, c.result);
    EXPECT_TRUE(base_->checkSortieReturn()) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_QUEST_CLEAR_COUNT), c.completes ? 5 : 4) << c.name;
    // The client's id 3 is expected as the speaker whether the quest was completed or failed.
    EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), 3) << c.name << ": the client speaks";
    if (!c.completes) {
      EXPECT_EQ(quest->state_, game::Quest::STATE_POST) << c.name << ": back on the board";
    }
    if (c.slot == AppData::SAVEI_RESCUE_QUEST) {
      EXPECT_EQ(Int(c.slot), -1) << c.name;
    } else {
      // The slot may keep pointing at the quest as long as the list still has it. Once the quest
      // is gone the slot must read -1, so that it does not name something that no longer exists.
      EXPECT_EQ(Int(c.slot), App().GetQuest(77) ? 77 : -1) << c.name << ": kept while the quest stands";
    }
    EXPECT_EQ(Stage(0)->state_, game::StageData::STATE_FINDED) << c.name << ": the stage is not the sortie's aim";
    EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_RESULT), -1) << c.name;
  }
}

// --- push-notification values ---

// The notification manager with the values the device would deliver: they
// stand in its store before it is made, as a start after they arrived.
class FedNotify : public orvel::NotifyManager {
 public:
  // Writes the store first and creates the manager second, because the manager finds the values
  // when it starts. The private constructor keeps other code from reversing this. Entries are
  // parted by line breaks: "medal_3" and "hello" become two lines.
  static std::unique_ptr<FedNotify> Make(const std::vector<std::string>& values) {
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) joined += (i ? "\n" : "") + values[i];
    orvel::PlayerPrefs::SetString(NOTIFY_DATA_PREFS, String::FromUtf8(joined));
    return std::unique_ptr<FedNotify>(new FedNotify());
  }
  // A start over the store as it stands.
  static std::unique_ptr<FedNotify> Restart() { return std::unique_ptr<FedNotify>(new FedNotify()); }
  // Withdraws the registration so that the game is not left with a pointer to a destroyed manager.
  // It does so whoever is registered at that moment, so an old manager must be gone before a new
  // one is made.
  ~FedNotify() override { Register(nullptr); }

 private:
  // From here on the base's UpdateNotifyValue works with this object, although the test never
  // passes it over.
  FedNotify() { Register(this); }
};

class PushValues : public BaseAnswers {
 protected:
  void SetUp() override {
    BaseAnswers::SetUp();
    // The game's own service client, which carries the medal wallet in the
    // game save.
    game::OrvelService::GetInstance();
    // The base is entered after the service client exists, so that the game's own client is in
    // place before any medals are counted.
    Open();
    // Room in the wallet.
    App().AddMedal(100 - App().GetMedal(), 0, game::IntArray());
  }
  void TearDown() override {
    // The manager goes before the world it works in, and the service and coin singletons are reset
    // last so that the next test builds its own.
    notify_.reset();
    BaseAnswers::TearDown();
    game::OrvelService::ResetForTest();
    game::MyCoin::ResetForTest();
  }
  void Deliver(const std::vector<std::string>& values) {
    // The old manager has to be destroyed before the new one is made. A plain assignment would
    // create the new one first, and the old one's destructor would then cancel its registration.
    notify_.reset();
    notify_ = FedNotify::Make(values);
  }
  // The game as its save on disk holds it, loaded again.
  void Reload() {
    // Saves are written in the background; reading earlier could return the record from before the
    // last save.
    orvel::SaveWriter::Instance().AwaitIdle();
    const auto record = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
    ASSERT_FALSE(record.IsNull());
    App().LoadGame(0, record);
  }

  // The notification store read again from its file, as a new process
  // would, and the manager started over it.
  void RestartStore() {
    notify_.reset();
    // Going by way of another folder makes the store let go of what it holds in memory. Back in
    // its own folder, it has just what reached the file.
    engine::PreferenceStore::SetFolder(temp_.Path() / "elsewhere");
    engine::PreferenceStore::SetFolder(temp_.Path() / "prefs");
    notify_ = FedNotify::Restart();
  }

  std::unique_ptr<FedNotify> notify_;
};

// A medal value is "medal_" followed by one to four plain digits and nothing else. Leading zeros
// are fine, so medal_3 and medal_0004 add up to 7, while five digits, a sign, a further suffix or
// a digit outside ASCII drop the value with a console line. Two values of 9999 end at the wallet's
// limit of 9999.
TEST_F(PushValues, OnlyMedalValuesCountAndEveryValueIsRemoved) {
  const struct Case {
    const char* name;
    std::vector<std::string> values;
    int32_t medals;
    std::vector<std::string> dropped;
  } cases[] = {
      {"five medals", {"medal_5"}, 5, {}},
      {"a movie value alone", {"movie_abc"}, 0, {}},
      {"medals beside others", {"medal_3", "hello", "medal_0004"}, 7, {"hello"}},
      {"no medals in them", {"medal_0"}, 0, {}},
      {"malformed medal values",
       {"medal_12345", "medal_-5", "medal_", "medal_5x", "medal_\xef\xbc\x95", "Medal_5", "medal_5_1", "medal"},
       0,
       {"medal_12345", "medal_-5", "medal_", "medal_5x", "medal_\xef\xbc\x95", "Medal_5", "medal_5_1", "medal"}},
      {"more than the wallet holds", {"medal_9999", "medal_9999"}, 9999, {}},
  };
  for (const auto& c : cases) {
    // Empties the wallet, so the balance afterwards equals the medals given and the limit is met
    // from zero.
    App().AddMedal(-App().GetMedal(), 0, game::IntArray());
    Deliver(c.values);
    // Set up before the call, since the dropped values are reported while it runs.
    testsupport::ConsoleCapture console;
    base_->UpdateNotifyValue();
    EXPECT_EQ(notify_->GetValuesNum(), 0) << c.name << ": every value is removed";
    EXPECT_EQ(App().GetMedal(), c.medals) << c.name;
    for (const auto& v : c.dropped) {
      EXPECT_TRUE(console.Contains(u"push value dropped: " + String::FromUtf8(v))) << c.name << ": " << v;
    }
    const auto talk = Top();
    if (c.medals == 0) {
      EXPECT_EQ(talk, nullptr) << c.name << ": nothing is shown";
      continue;
    }
    ASSERT_NE(talk, nullptr) << c.name;
    EXPECT_EQ(talk->type_, SubForm::TYPE_EVENT) << c.name;
    EXPECT_EQ(talk->mode_, 1) << c.name;
    ASSERT_EQ(talk->eventIds_.Length(), 1) << c.name;
    EXPECT_EQ(talk->eventIds_[0], SubForm::EVENT_HAPPY) << c.name;
    EXPECT_EQ(talk->eventTexts_[0].ToUtf8(), "ﾌﾟｯｼｭ通知により<br>ﾒﾀﾞﾙ" + std::to_string(c.medals) + "枚ゲット")
        << c.name;
    // The name and the amount are parted by a tab, and the amount is the sum of all medal values,
    // shown in one talk and not one per value.
    EXPECT_EQ(talk->talkArg_.ToUtf8(), "ﾒﾀﾞﾙ\t" + std::to_string(c.medals) + "枚") << c.name;
    CloseAbove();
    // Given once: the next frame finds nothing more to give.
    base_->UpdateNotifyValue();
    EXPECT_EQ(App().GetMedal(), c.medals) << c.name;
    EXPECT_EQ(Top(), nullptr) << c.name;
  }
}

// Several sale values open a single notice. A movie gift opens its screen just when medals came
// along with it, and alone it vanishes without a console line. Its suffix must consist of letters:
// "movie_a1" and the bare "movie_" are dropped as malformed.
TEST_F(PushValues, ASaleOpensItsNoticeAndAMovieGiftFollowsMedalsOnly) {
  const struct Case {
    const char* name;
    std::vector<std::string> values;
    int sales;
    int movies;
    std::vector<std::string> dropped;
  } cases[] = {
      {"a sale", {"currencysale_summer"}, 1, 0, {}},
      {"two sales, one notice", {"currencysale_a", "currencysale_b"}, 1, 0, {}},
      {"a movie gift with medals", {"medal_3", "movie_abc"}, 0, 1, {}},
      {"a movie gift alone", {"movie_abc"}, 0, 0, {}},
      {"not a movie gift", {"medal_3", "movie_a1", "movie_"}, 0, 0, {"movie_a1", "movie_"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Deliver(c.values);
    testsupport::ConsoleCapture console;
    base_->UpdateNotifyValue();
    EXPECT_EQ(notify_->GetValuesNum(), 0);
    FormManager& forms = FormManager::GetInstance();
    int sales = 0;
    int movies = 0;
    for (const auto& form : forms.GetForms()) {
      if (const auto screen = std::dynamic_pointer_cast<game::TapjoyForm>(form)) {
        // The comparison counts as 0 or 1, so a second notice of the same kind would raise the sum
        // to 2 and fail the row.
        sales += screen->GetType() == game::TapjoyForm::TYPE_CURRENCYSALE;
        movies += screen->GetType() == game::TapjoyForm::TYPE_FREEMOVIE;
        forms.Pop(form);
      }
    }
    EXPECT_EQ(sales, c.sales);
    EXPECT_EQ(movies, c.movies);
    for (const auto& v : c.dropped) EXPECT_TRUE(console.Contains(u"push value dropped: " + String::FromUtf8(v))) << v;
    // The loop above removed the sale and movie screens; the talk about the medals is still open
    // and is closed here.
    CloseAbove();
  }
}

TEST_F(PushValues, TheMedalsAreSavedAtOnceAndAStartAfterwardsGivesNothingMore) {
  Deliver({"medal_5"});
  // The wallet starts at a balance of its own, so the gift is measured as a difference from it.
  const int32_t before = App().GetMedal();
  // The first step of the frame.
  Frame();
  EXPECT_EQ(App().GetMedal(), before + 5);
  ASSERT_NE(Top(), nullptr);
  CloseAbove();
  // The next start: the saved game holds them, the store no value.
  RestartStore();
  // Waits for the writer and loads the saved record, so the next check proves that the medals are
  // on disk and not just in memory.
  Reload();
  EXPECT_EQ(App().GetMedal(), before + 5);
  EXPECT_EQ(notify_->GetValuesNum(), 0);
  base_->UpdateNotifyValue();
  EXPECT_EQ(App().GetMedal(), before + 5);
  EXPECT_EQ(Top(), nullptr);
}

TEST_F(PushValues, AStoreThatCannotBeWrittenHoldsTheMedalsBackUntilItCan) {
  Deliver({"medal_5"});
  // Puts the value on disk before writing is blocked. The failing step is then the removal of the
  // value, not its arrival.
  orvel::PlayerPrefs::Save();
  const int32_t before = App().GetMedal();
  // The store's new file cannot be made while a folder stands in its place.
  fs::path blocker = engine::PreferenceStore::GetFilePath();
  // The store writes its new contents under this name first, so a folder there makes the write
  // fail while the old file stays as it was.
  blocker += ".tmp";
  fs::create_directories(blocker);
  // Two frames, because a failed first attempt must not make the second one hand the medals out.
  for (int frame = 0; frame < 2; ++frame) {
    base_->UpdateNotifyValue();
    EXPECT_EQ(App().GetMedal(), before) << "frame " << frame << ": nothing before the store is written";
    EXPECT_EQ(Top(), nullptr) << "frame " << frame;
  }
  // The value has already left the manager's list although nothing was given. What is owed is
  // therefore remembered elsewhere until the write succeeds.
  EXPECT_EQ(notify_->GetValuesNum(), 0);
  fs::remove(blocker);
  base_->UpdateNotifyValue();
  // No new value was delivered, so these five are the medals held back, given once and not once
  // for each failed frame.
  EXPECT_EQ(App().GetMedal(), before + 5);
  ASSERT_NE(Top(), nullptr);
  CloseAbove();
  // A start afterwards finds the value gone and the medals saved.
  RestartStore();
  Reload();
  EXPECT_EQ(notify_->GetValuesNum(), 0);
  base_->UpdateNotifyValue();
  EXPECT_EQ(App().GetMedal(), before + 5);
}

TEST_F(PushValues, AGameOfItsOwnIsNotGivenTheMedalsOfAnother) {
  Deliver({"medal_5"});
  base_->UpdateNotifyValue();
  CloseAbove();
  // Taken after the first hand-out, so the five medals are already in it; a repeated gift would
  // show as kept + 5.
  const int32_t kept = App().GetMedal();
  // Another game: its own creation time, nothing counted for it.
  Long(AppData::SAVEL_CREATE_TIME) += 1;
  App().save_->strs[AppData::SAVES_PUSH_MEDALS] = String(u"");
  // No value is waiting in the store now. What was already handed out must not be taken for medals
  // this game is still owed.
  base_->UpdateNotifyValue();
  EXPECT_EQ(App().GetMedal(), kept);
  EXPECT_EQ(Top(), nullptr);
  // The changed creation time does not shut the game out: a value that arrives now is given to it
  // as usual.
  Deliver({"medal_2"});
  base_->UpdateNotifyValue();
  EXPECT_EQ(App().GetMedal(), kept + 2);
}

// The names of the process's threads, for a fork that finds others running.
std::string ThreadNames() {
  std::string names;
  // With an error code the walk reports trouble instead of throwing. If the folder cannot be read,
  // or a thread ends meanwhile, the loop stops and the names found so far are returned.
  std::error_code error;
  for (fs::directory_iterator it("/proc/self/task", error), end; !error && it != end; it.increment(error)) {
    std::ifstream comm(it->path() / "comm");
    std::string name;
    std::getline(comm, name);
    names += " " + name;
  }
  return names;
}

using testsupport::MarkingIo;

// Its own suite, so that it forks from a fresh process: the fork needs the
// process to itself, and threads other tests leave behind would stay.
class PushValuesKilled : public PushValues {};

// One undisturbed hand-out is run to count its file steps, then the same hand-out is repeated in
// child processes, each killed one step later. After each kill the parent starts over from the
// disk and must arrive at exactly five more medals.
TEST_F(PushValuesKilled, AHandOutKilledAtAnyFileStepGivesTheMedalsExactlyOnceAtTheNextStart) {
  // A saved game to come back to, and the disk as it stands then.
  App().SaveGame(false, true);
  orvel::SaveWriter::Instance().AwaitIdle();
  orvel::PlayerPrefs::Save();
  // Each round is compared with this number, which holds because startOver brings back the same
  // saved game each time.
  const int32_t before = App().GetMedal();
  const auto startRecord = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  ASSERT_FALSE(startRecord.IsNull());
  const fs::path prefs = engine::PreferenceStore::GetFilePath();
  const fs::path prefsAtStart = temp_.Path() / "prefs-at-start";
  // Brings the disk and the memory back to the same state before each kill. The preference file is
  // replaced before RestartStore reads it, and the value is delivered after that and saved, so the
  // child finds it on disk and not just in memory.
  const auto startOver = [&] {
    notify_.reset();
    orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, startRecord);
    App().LoadGame(0, startRecord);
    fs::copy_file(prefsAtStart, prefs, fs::copy_options::overwrite_existing);
    RestartStore();
    Deliver({"medal_5"});
    orvel::PlayerPrefs::Save();
  };
  // Must come before the first startOver, which copies this file back.
  fs::copy_file(prefs, prefsAtStart, fs::copy_options::overwrite_existing);

  // The file steps of one hand-out.
  startOver();
  int steps = 0;
  // Installed after startOver and removed after the hand-out, so just the steps of the hand-out
  // are counted and not those of the preparation.
  orvel::FileIo::Install(std::make_shared<MarkingIo>([&] { ++steps; }));
  base_->UpdateNotifyValue();
  orvel::SaveWriter::Instance().AwaitIdle();
  orvel::FileIo::Install(nullptr);
  // Guards the loop below: with too few steps the kills could hardly fall before, between and
  // after the writes.
  ASSERT_GT(steps, 3);
  CloseAbove();

  int savedFirst = 0;  // kills after which the saved game held the medals
  // Runs one past the number of steps. If there were 10, the eleventh kill falls in the endless
  // loop behind the hand-out and stands for an end without any interruption.
  for (int at = 1; at <= steps + 1; ++at) {
    SCOPED_TRACE("killed after file step " + std::to_string(at) + " of " + std::to_string(steps));
    startOver();
    ASSERT_EQ(notify_->GetValuesNum(), 1);
    // A fork copies just the calling thread. A lock held by another thread at that moment would
    // stay locked in the child for good, so the writer's thread and any others have to be gone
    // first.
    ASSERT_TRUE(testsupport::AwaitOnlyThread()) << "threads still run at the fork:" << ThreadNames();
    const std::string killed = testsupport::KillAfterMarks(
        [this](const testsupport::Tell& tell) {
          // Takes effect in the child alone. The parent keeps its ordinary file access and its own
          // memory, which is why it reloads everything from disk afterwards.
          orvel::FileIo::Install(std::make_shared<MarkingIo>(tell));
          base_->UpdateNotifyValue();
          orvel::SaveWriter::Instance().AwaitIdle();
          // The hand-out is done: a kill from here on finds it whole.
          for (;;) tell();
        },
        at);
    ASSERT_EQ(killed, "");
    // The next start: the game and the notification store as the disk
    // holds them, then the base's first frame.
    RestartStore();
    const auto record = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
    ASSERT_FALSE(record.IsNull());
    App().LoadGame(0, record);
    const int32_t loaded = App().GetMedal();
    // The save holds all five medals or none of them; a part of the sum would mean that the save
    // itself was torn.
    ASSERT_TRUE(loaded == before || loaded == before + 5) << loaded;
    if (loaded == before + 5) ++savedFirst;
    base_->UpdateNotifyValue();
    // Covers both cases. If the save already had the medals, a value still in the store must not
    // count again; if it did not, the next start must still give them.
    EXPECT_EQ(App().GetMedal(), before + 5);
    EXPECT_EQ(notify_->GetValuesNum(), 0);
    CloseAbove();
  }
  // The kills fell on both sides of the game's save.
  EXPECT_GT(savedFirst, 0);
  // There were steps + 1 kills in all, so a smaller number means that at least one fell before the
  // save and the medals had to come from the next start.
  EXPECT_LT(savedFirst, steps + 1);
}

}  // namespace
}  // namespace gametest

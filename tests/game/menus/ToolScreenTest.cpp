// Item and tool screens on the menu bench: the item choice of an
// equipment slot and of a sortie slot, the tool list and the box being
// unlocked, a box's medals against its waiting time, a random box's prizes
// and their flight, and a tool's use cleared at any update of its
// animation leaving a save that holds the use with its price or neither.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::ItemData;
using game::SubForm;
using orvel::Canvas;

// Box waits are kept in milliseconds; the rows of the tool list count in seconds instead, so two
// hours left show there as 2 * 3600.
constexpr int64_t kHour = 3'600'000;
// Records this file adds: a rank-3 box, a random box, a seed, an egg and
// the random box's fixed prize.
constexpr int32_t kBox = 900;
constexpr int32_t kRandomBox = 901;
constexpr int32_t kSeed = 902;
constexpr int32_t kEgg = 903;
constexpr int32_t kFixedPrize = 808;
// A generator seed under which a random box opened at once draws a seed
// among its prizes.
constexpr int64_t kSeedDrawingSeed = 1;

// Fixture that adds five records of its own to the bench's world and opens tool screens on them.
// Tests that run many cases from one world keep it once with Remember and go back to it with
// Restart, so that stock, medals and open screens of one case do not reach the next.
class ToolsScreen : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    AddRecord(kBox, ItemData::CATEGORY_ITEM, 0)->toolUseEffect_ = game::IntArray{ItemData::USEEFF_BOX, 3};
    AddRecord(kRandomBox, ItemData::CATEGORY_ITEM, 0)->toolUseEffect_ =
        game::IntArray{ItemData::USEEFF_SPECIAL_BOX};
    AddRecord(kSeed, ItemData::CATEGORY_ITEM, ItemData::FLAG_SEED);
    const auto egg = AddRecord(kEgg, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_EGG);
    egg->state_ = ItemData::STATE_FINDED;
    egg->value_ = 1;
    egg->isLottery_ = true;
    AddRecord(kFixedPrize, ItemData::CATEGORY_ITEM, 0);
  }
  game::FormManager& Forms() { return game::FormManager::GetInstance(); }

  // Record id of category with flags and one owned stack per quality, none
  // in stock.
  std::shared_ptr<ItemData> AddRecord(int32_t id, int32_t category, int32_t flag) {
    AppData& app = App();
    auto record = std::make_shared<ItemData>();
    record->id_ = id;
    record->category_ = category;
    record->flag_ = flag;
    record->name_ = orvel::String(u"品物") + orvel::String(std::to_string(id).c_str());
    Put(app.itemData_, id, record);
    // The index table is reached by record id and may be too short for the ids used here. Growing
    // it to id + 1 makes id the last valid index, and the old rows are copied over so that the
    // world's own records keep their stacks.
    if (app.itemIndexTable_.Length() <= id) {
      game::IntTable grown(id + 1);
      for (int32_t i = 0; i < app.itemIndexTable_.Length(); ++i) grown[i] = app.itemIndexTable_[i];
      app.itemIndexTable_ = grown;
    }
    game::IntArray row(3);
    // One stack for each quality from 0 to 2. row[q] is the place the stack is about to take at
    // the end of items_ and also its id_, so with 40 stacks present the record gets {40, 41, 42}.
    // The size has to be read before push_back, or the row would point one place too far.
    for (int32_t q = 0; q < 3; ++q) {
      row[q] = static_cast<int32_t>(app.items_.size());
      auto item = std::make_shared<game::Item>(record);
      item->quality_ = q;
      item->id_ = row[q];
      item->stock_ = 0;
      app.items_.push_back(item);
    }
    app.itemIndexTable_[id] = row;
    return record;
  }
  std::shared_ptr<ItemData> Record(int32_t id) { return App().itemData_[id]; }
  // Opens the use screen for a record. Mode 0 waits for a select before the tool is used; mode 1
  // starts with the opening itself, as the base does for a box whose wait is over. The mode goes
  // into both mode_ and arg1_, since the base sets both as well.
  std::shared_ptr<SubForm> UseTool(int32_t id, int32_t mode = 0) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL);
    form->itemData_ = Record(id);
    form->mode_ = mode;
    form->arg1_ = mode;
    return Open(form);
  }
  // The game as it stands kept, and each run of a table started from it.
  void Remember() {
    App().SaveGame(false, true);
    // The save goes through SaveWriter, so the record is read only once the writer is idle; read
    // earlier, it could be an older save or none.
    orvel::SaveWriter::Instance().AwaitIdle();
    start_ = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
    ASSERT_FALSE(start_.IsNull());
  }
  void Restart() {
    // The screens are removed, and the removal carried out, before the load, so that no screen of
    // the last case runs on against the loaded world.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    App().LoadGame(0, start_);
    // A record the save does not know starts unfound again.
    Record(kEgg)->state_ = ItemData::STATE_FINDED;
  }
  game::ByteArray start_;
  int64_t Stock(int32_t id) { return App().GetStockItem(id); }
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }
  void GiveMedals(int32_t n) { App().AddMedal(n, game::CoinLogType::GAME, game::IntArray(0)); }
};

TEST_F(ToolsScreen, ARankThreeBoxUnlocksInTheTimeTheMedalsLeaveAndOpensAtOnceWhenTheyCoverIt) {
  // Each medal takes one hour off the 24 this box needs: 20 medals leave 4 hours, 23 leave 1 and
  // 24 leave none, so the box opens at once. With 30 the extra 6 shorten nothing but are still
  // charged, as the medal check below takes off c.medals in full.
  const struct {
    int32_t medals;
    bool waits;
    int64_t time;
  } cases[] = {
      {0, true, 24 * kHour},
      {20, true, 4 * kHour},
      {23, true, 1 * kHour},
      {24, false, 0},
      {30, false, 0},
  };
  GiveMedals(40 * 5);
  Remember();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.medals) + " medals");
    Restart();
    const int32_t medals = App().GetMedal();
    Record(kBox)->AddStock(1);
    const auto form = UseTool(kBox);
    for (int32_t i = 0; i < c.medals && c.medals <= 10; ++i) KeyDrawn(Canvas::KEY_RIGHT);
    // Counts above ten are written straight into value1_, the number of medals offered, instead of
    // by one press of the right key per medal.
    if (c.medals > 10) form->value1_ = c.medals;
    KeyDrawn(Canvas::KEY_SELECT);
    ASSERT_TRUE(form->dialog_) << "the medal question";
    KeyDrawn(Canvas::KEY_SELECT);  // "はい"
    KeyDrawn();
    EXPECT_EQ(App().GetMedal(), medals - c.medals);
    if (c.waits) {
      // A waiting box is only noted in the save: its item, the start and the length of the wait.
      // The stock stays at 1 and is taken when the box is really opened, which the test of the
      // reopened box checks.
      EXPECT_FALSE(OnStack(form));
      EXPECT_EQ(form->result_, 1);
      EXPECT_EQ(Int(AppData::SAVEI_OPEN_BOX_ITEM), kBox);
      EXPECT_EQ(Long(AppData::SAVEL_OPEN_BOX_TIME), c.time);
      // This holds only while the game's clock does not advance between the answer and this read.
      EXPECT_EQ(Long(AppData::SAVEL_OPEN_BOX_BEGIN), AppData::GetTimeMillis());
      EXPECT_EQ(Stock(kBox), 1) << "the box waits unopened";
    } else {
      EXPECT_TRUE(OnStack(form));
      EXPECT_EQ(form->mode_, 1);
      EXPECT_EQ(Int(AppData::SAVEI_OPEN_BOX_ITEM), -1) << "no waiting time stored";
      EXPECT_EQ(Stock(kBox), 0) << "opened with the medals' answer";
    }
  }
}

TEST_F(ToolsScreen, ARandomBoxGivesFivePrizesOneOfThemItem808AndCreditsThemAtItsOpening) {
  Record(kRandomBox)->AddStock(1);
  Record(kSeed)->new_ = true;
  // Seeded just before the screen opens, because the prizes depend on how many numbers were drawn
  // since. A draw added in between could lose the seed item this test needs among them.
  game::Util::Randomize(kSeedDrawingSeed);
  const auto form = UseTool(kRandomBox);
  KeyDrawn(Canvas::KEY_SELECT);
  ASSERT_EQ(form->mode_, 1);
  // Updates are counted from 0: ten of them, 0 to 9, pass without a prize, and the call after the
  // loop is update 10, which makes all five at once.
  for (int32_t i = 0; i < 10; ++i) KeyDrawn();
  EXPECT_TRUE(form->ary1_.empty()) << "nothing before update 10";
  KeyDrawn();
  ASSERT_EQ(form->ary1_.size(), 5u);
  // There is one flight for each prize. Its opt_ holds the place across, the height, the speed
  // across, the speed up, the age and the number of bounces, in that order.
  ASSERT_EQ(form->ary2_.size(), 5u);
  int32_t fixed = 0;
  int64_t credited = 0;
  for (const auto& prize : form->ary1_) {
    ASSERT_TRUE(prize && prize->GetItem());
    const int32_t id = prize->GetItem()->GetItemId();
    EXPECT_TRUE(id == kSeed || id == kEgg || id == kFixedPrize) << id;
    EXPECT_EQ(prize->GetItem()->GetQuality(), 0);
    if (id == kFixedPrize) ++fixed;
  }
  for (const int32_t id : {kSeed, kEgg, kFixedPrize}) credited += Stock(id);
  EXPECT_EQ(fixed, 1);
  EXPECT_EQ(credited, 5) << "credited with the opening";
  EXPECT_EQ(Stock(kRandomBox), 0);
  ASSERT_GT(Stock(kSeed), 0) << "the generator's seed draws a seed";
  EXPECT_FALSE(Record(kSeed)->new_) << "a credited model is no longer new";
  // Prize i of five leaves from height 1500 at (3 i - 6) x 100 across and
  // 800 up, after a wait of 0 to 3 updates; an age of 1 has flown once.
  for (size_t i = 0; i < 5; ++i) {
    const auto& v = form->ary2_[i]->opt_;
    ASSERT_EQ(v.size(), 6u);
    // The index is cast to a signed type first, as 3 * 0 - 6 in size_t would wrap round. The five
    // values are -600, -300, 0, 300 and 600.
    const int32_t across = (3 * static_cast<int32_t>(i) - 6) * 100;
    // The age starts at minus the wait and has already grown by one in the update that made the
    // prize, so waits of 0 to 3 are seen as 1, 0, -1 and -2.
    ASSERT_GE(v[4], -2);
    ASSERT_LE(v[4], 1);
    if (v[4] == 1) {
      // One step moves the prize by its speed and then changes the speed. For prize 0 the place
      // goes from 0 to -600 and the speed across from -600 to -480, while the height goes from
      // 1500 to 2300 and the speed up drops by 200 to 600.
      EXPECT_EQ(v[0], across);
      EXPECT_EQ(v[1], 1500 + 800);
      EXPECT_EQ(v[2], across * 80 / 100);
      EXPECT_EQ(v[3], 600);
    } else {
      EXPECT_EQ(v[0], 0);
      EXPECT_EQ(v[1], 1500);
      EXPECT_EQ(v[2], across);
      EXPECT_EQ(v[3], 800);
    }
  }
  // These are updates 11 to 29, with select pressed in each and refused. Update 30 runs without a
  // key, and the select in update 31 closes the screen.
  for (int32_t i = 0; i < 19; ++i) KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_TRUE(OnStack(form)) << "select waits for the prizes to land";
  KeyDrawn();
  KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  for (const int32_t id : {kSeed, kEgg, kFixedPrize}) credited -= Stock(id);
  EXPECT_EQ(credited, 0) << "nothing credited twice";
}

TEST_F(ToolsScreen, APrizeBouncesOnceAtAQuarterAndThenLands) {
  Record(kRandomBox)->AddStock(1);
  const auto form = UseTool(kRandomBox);
  KeyDrawn(Canvas::KEY_SELECT);
  for (int32_t i = 0; i < 11; ++i) KeyDrawn();
  ASSERT_FALSE(form->ary2_.empty());
  // A reference, not a copy: it shows the flight's new values after each update, which is why
  // height and speed are copied out before the next one runs.
  const auto& v = form->ary2_[0]->opt_;
  int32_t lastBounces = 0;
  for (int32_t i = 0; i < 60; ++i) {
    const int32_t height = v[1];
    const int32_t vy = v[3];
    KeyDrawn();
    // Checked only at the change from 0 to 1 bounces. From height 500 with speed -1200, for
    // example, the fall would reach -700, and the prize is put at 700 / 4 = 175 above the ground.
    if (v[5] == 1 && lastBounces == 0) {
      EXPECT_EQ(v[1], -(height + vy) / 4) << "the first fall below 0 bounces back a quarter";
    }
    lastBounces = v[5];
  }
  EXPECT_EQ(v[5], 2);
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(v[2], 0);
  EXPECT_EQ(v[3], 0);
}

TEST_F(ToolsScreen, TheToolListMarksTheBoxBeingUnlockedAndRefusesASecondBox) {
  GiveMedals(5);
  Record(kBox)->AddStock(2);
  AddRecord(904, ItemData::CATEGORY_ITEM, 0)->toolUseEffect_ = game::IntArray{ItemData::USEEFF_BOX, 1};
  Record(904)->AddStock(1);
  App().toolCafes_ = sys::Array<std::shared_ptr<ItemData>>{Record(kBox), Record(904), Record(kRandomBox)};
  Int(AppData::SAVEI_OPEN_BOX_ITEM) = kBox;
  // Begun one hour ago with a wait of three, the box has two hours left, so its row shows 7200 of
  // 10800 seconds. A row that is not being unlocked has -1 in place of the time left.
  Long(AppData::SAVEL_OPEN_BOX_BEGIN) = AppData::GetTimeMillis() - kHour;
  Long(AppData::SAVEL_OPEN_BOX_TIME) = 3 * kHour;
  auto list = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL_SELECT);
  Open(list);
  ASSERT_EQ(list->qlist1_.size(), 2u) << "the random box has no stock";
  EXPECT_EQ(list->qlist1_[0][1], 2 * 3600);
  EXPECT_EQ(list->qlist1_[0][2], 3 * 3600);
  EXPECT_EQ(list->qlist1_[1][1], -1);
  KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_TRUE(Top() == list) << "the box being unlocked takes no select";
  const int32_t busy = App().eventNum_[516];
  KeyDrawn(Canvas::KEY_DOWN);
  KeyDrawn(Canvas::KEY_SELECT);
  EXPECT_EQ(App().eventNum_[516], busy + 1) << "a second box while one unlocks";
  EXPECT_FALSE(list->dialog_);
  // The first list is taken off before a second one opens on a save that names the random box.
  // That box has no stock and so gets no row, and opening the list sets the entry back to -1.
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();

  Int(AppData::SAVEI_OPEN_BOX_ITEM) = kRandomBox;
  auto stale = std::make_shared<SubForm>(SubForm::TYPE_USE_TOOL_SELECT);
  Open(stale);
  EXPECT_EQ(Int(AppData::SAVEI_OPEN_BOX_ITEM), -1) << "a box no row names is forgotten";
}

TEST_F(ToolsScreen, TheEquipmentChoiceListsTheSlotsCategoryInStockAndTheWornItem) {
  // 905 and 907 share the category of slot 0, and 906 has that of slot 1. 905 is left without
  // stock, so it can enter the list only by being worn.
  const auto weapon = AddRecord(905, Character::EQUIP_TO_CATEGORY[0], 0);
  const auto head = AddRecord(906, Character::EQUIP_TO_CATEGORY[1], 0);
  const auto spare = AddRecord(907, Character::EQUIP_TO_CATEGORY[0], 0);
  spare->AddStock(2);
  head->AddStock(1);
  const auto worn = App().GetItem(905, 0);
  {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_ITEM);
    form->arg1_ = 0;
    form->item_ = worn;
    Open(form);
    std::vector<int32_t> ids;
    for (const auto& row : form->ary1_) ids.push_back(row ? row->GetItem()->GetItemId() : -1);
    EXPECT_EQ(ids.front(), -1) << "the remove row first";
    EXPECT_NE(std::find(ids.begin(), ids.end(), 905), ids.end()) << "the worn item without stock";
    EXPECT_NE(std::find(ids.begin(), ids.end(), 907), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 906), ids.end()) << "another slot's category";
    EXPECT_EQ(form->ary1_[static_cast<size_t>(form->select_)]->GetItem(), worn) << "the cursor on the worn item";
    EXPECT_TRUE(PressLabel("外す"));
    EXPECT_EQ(form->result_, -99);
  }
  {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_EQUIP_ITEM);
    form->arg1_ = 0;
    Open(form);
    for (const auto& row : form->ary1_) {
      ASSERT_TRUE(row) << "no remove row without a worn item";
      EXPECT_NE(row->GetItem()->GetItemId(), 905) << "no stock, not worn";
    }
    // The moves down are bounded by the number of rows, so a list without 907 fails at the result
    // check below and does not loop forever.
    for (int32_t i = 0; i < static_cast<int32_t>(form->ary1_.size()) &&
                        form->ary1_[static_cast<size_t>(form->select_)]->GetItem()->GetItemId() != 907;
         ++i) {
      KeyDrawn(Canvas::KEY_DOWN);
    }
    KeyDrawn(Canvas::KEY_SELECT);
    // The answer is the stack's place in items_, as AddRecord gave it, and not the record id 907,
    // because one record has three stacks, one for each quality.
    EXPECT_EQ(form->result_, App().GetItem(907, 0)->id_) << "the stack's index";
  }
  static_cast<void>(weapon);
}

TEST_F(ToolsScreen, TheSortieSlotChoiceOffersStockOtherSlotsLeaveAndAnswersByTheSlot) {
  const auto tool = AddRecord(908, ItemData::CATEGORY_ITEM, 0);
  tool->toolSkilId_ = -1;
  // A tool whose skill is usable in battle: the content's first such skill.
  for (const auto& skill : App().skillData_) {
    if (skill && skill->IsBattle()) {
      tool->toolSkilId_ = skill->id_;
      break;
    }
  }
  ASSERT_NE(tool->toolSkilId_, -1) << "the content has a battle skill";
  ASSERT_TRUE(tool->IsBattle());
  tool->AddStock(1);
  const auto choose = [&](int32_t slotItem) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_INVENTORY_SELECT);
    form->list2_ = game::IntArray{slotItem, 0};
    return Open(form);
  };
  const auto offers = [](const SubForm& form, int32_t id) {
    for (int32_t i = 0; i < form.list1_.Length(); ++i) {
      if (form.list1_[i] == id) return true;
    }
    return false;
  };
  {
    const auto form = choose(-1);
    EXPECT_TRUE(offers(*form, 908));
    EXPECT_FALSE(offers(*form, -1)) << "no remove row for an empty slot";
    while (form->list1_[form->select_] != 908) KeyDrawn(Canvas::KEY_DOWN);
    KeyDrawn(Canvas::KEY_SELECT);
    EXPECT_EQ(form->result_, 908);
  }
  {
    const auto form = choose(908);
    EXPECT_EQ(form->list1_[0], -1);
    EXPECT_EQ(form->list1_[form->select_], 908) << "the cursor on the slot's item";
    KeyDrawn(Canvas::KEY_SELECT);
    EXPECT_EQ(form->result_, -1) << "the slot's own item changes nothing";
  }
  {
    // A plan on the stack that holds the one piece reserved.
    auto plan = std::make_shared<SubForm>(SubForm::TYPE_ADVENTURE_PLAN);
    // The reservation is found through the plan screen on the stack, so the plan is opened and its
    // slots filled before the choice opens. One piece in stock less one reserved leaves none to
    // offer.
    Open(plan);
    plan->adventureInventory_ = game::IntTable{game::IntArray{908, 0}, game::IntArray{-1, 0}};
    const auto form = choose(-1);
    EXPECT_FALSE(offers(*form, 908)) << "the piece another slot reserved";
  }
}

// For every update k of a box's opening: the world as saved before it runs to k, every
// screen is cleared, the game saved and loaded; the save holds the box used
// with its prizes, or the box unused, and no prize twice.
TEST_F(ToolsScreen, ARandomBoxClearedAtAnyUpdateSavesTheBoxWithItsPrizesOrNeither) {
  Remember();
  // The range goes past update 30, after which a select would close the screen, so the clear is
  // tried before the prizes exist, during their flight and after it.
  for (int32_t k = 0; k <= 34; ++k) {
    SCOPED_TRACE("update " + std::to_string(k));
    Restart();
    Record(kRandomBox)->AddStock(1);
    const auto form = UseTool(kRandomBox);
    KeyDrawn(Canvas::KEY_SELECT);
    for (int32_t i = 0; i < k; ++i) KeyDrawn();
    // Update 10 makes the prizes, and after k updates the last one run is k - 1. With k = 10 the
    // box is still whole; with k = 11 it is spent and five prizes are held.
    const bool used = k > 10;
    ASSERT_EQ(form->ary1_.size(), used ? 5u : 0u);
    const int64_t held = Stock(kSeed) + Stock(kEgg) + Stock(kFixedPrize);
    ClearSaveAndLoad();
    EXPECT_EQ(held, used ? 5 : 0) << "before the clear";
    EXPECT_EQ(Stock(kRandomBox), used ? 0 : 1);
    EXPECT_EQ(Stock(kSeed) + Stock(kEgg) + Stock(kFixedPrize), used ? 5 : 0);
  }
}

TEST_F(ToolsScreen, AnUnlockedBoxReopenedByTheBaseAndClearedAtAnyUpdateSavesItsPrizeOrNothing) {
  Remember();
  for (int32_t k = 0; k <= 32; ++k) {
    SCOPED_TRACE("update " + std::to_string(k));
    Restart();
    Record(kBox)->AddStock(1);
    Int(AppData::SAVEI_OPEN_BOX_ITEM) = kBox;
    const int64_t goods = App().GetStoreItemNum();
    // Mode 1 needs no select: the first update already spends the box, so k = 0 is the one case
    // that keeps both the box and its entry in the save.
    const auto form = UseTool(kBox, 1);
    for (int32_t i = 0; i < k; ++i) KeyDrawn();
    const bool used = k > 0;
    const bool prize = static_cast<bool>(form->data_);
    ClearSaveAndLoad();
    EXPECT_EQ(Stock(kBox), used ? 0 : 1);
    EXPECT_EQ(Int(AppData::SAVEI_OPEN_BOX_ITEM), used ? -1 : kBox);
    if (!used) {
      EXPECT_EQ(App().GetStoreItemNum(), goods);
    } else {
      EXPECT_TRUE(prize) << "the box's prize was made";
    }
  }
}


TEST_F(ToolsScreen, TheInventorysUseCompactsTheSlotsFollowsTheCursorsItemAndClosesAtOnceOnAnUnusableSkill) {
  const auto first = AddRecord(909, ItemData::CATEGORY_ITEM, 0);
  const auto second = AddRecord(910, ItemData::CATEGORY_ITEM, 0);
  first->toolSkilId_ = 1;
  second->toolSkilId_ = 2;
  // Opening the screen turns {none, first, none, second} into {first, second, none, none}. The
  // change is made in AppData's own array, so a slot number the screen answers counts in the order
  // after the move.
  App().advInventory_ = sys::Array<std::shared_ptr<ItemData>>{nullptr, first, nullptr, second};
  auto fighter = std::make_shared<game::Fighter>();
  fighter->pilot_ = App().characters_[AppData::CHARA_LEADER];
  {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_INVENTORY_SELECT);
    form->fighter_ = fighter;
    Open(form);
    EXPECT_EQ(App().advInventory_[0], first) << "items keep their order";
    EXPECT_EQ(App().advInventory_[1], second);
    EXPECT_FALSE(App().advInventory_[2]) << "empty slots at the end";
    ASSERT_EQ(form->list1_.Length(), 4);
    EXPECT_EQ(form->list1_[0], 1);
    EXPECT_EQ(form->list1_[1], 2);
    EXPECT_EQ(form->list1_[2], -1);
    EXPECT_EQ(form->itemData_, first);
    KeyDrawn(Canvas::KEY_DOWN);
    EXPECT_EQ(form->itemData_, second) << "the item under the cursor";
    KeyDrawn(Canvas::KEY_DOWN);
    KeyDrawn(Canvas::KEY_SELECT);
    EXPECT_TRUE(Top() == form) << "an empty slot does nothing";
    EXPECT_TRUE(PressLabel("戻る"));
    EXPECT_FALSE(OnStack(form));
  }
  {
    // The tool's own skill at once, which the bare unit cannot use.
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_INVENTORY_SELECT);
    form->fighter_ = fighter;
    form->itemData_ = second;
    form->arg1_ = 2;
    Open(form);
    EXPECT_FALSE(form->dialog_) << "no target choice";
    // The down key tells two outcomes apart: a screen that still read keys in this update would
    // move the cursor off 0.
    KeyDrawn(Canvas::KEY_DOWN);
    EXPECT_FALSE(OnStack(form)) << "closed by its first update";
    EXPECT_EQ(form->select_, 0) << "which takes no key";
    EXPECT_EQ(form->result_, -1);
  }
}


TEST_F(ToolsScreen, TheBaseReopensABoxWhoseWaitHasRunOutInTheOpeningMode) {
  Record(kBox)->AddStock(1);
  Int(AppData::SAVEI_OPEN_BOX_ITEM) = kBox;
  // Begun five hours ago with a wait of four, the box has been ready for an hour.
  Long(AppData::SAVEL_OPEN_BOX_BEGIN) = AppData::GetTimeMillis() - 5 * kHour;
  Long(AppData::SAVEL_OPEN_BOX_TIME) = 4 * kHour;
  std::shared_ptr<SubForm> opened;
  // The stack is searched after each frame, and the cast skips forms that are not sub-screens.
  // Forty frames are the limit, so a base that does not open the box fails the test instead of
  // hanging it.
  for (int32_t i = 0; i < 40 && !opened; ++i) {
    Frame();
    for (const auto& form : Forms().GetForms()) {
      const auto screen = std::dynamic_pointer_cast<SubForm>(form);
      if (screen && screen->type_ == SubForm::TYPE_USE_TOOL) opened = screen;
    }
  }
  ASSERT_TRUE(opened) << "the base opened the box";
  EXPECT_EQ(opened->mode_, 1);
  EXPECT_EQ(opened->arg1_, 1);
  EXPECT_EQ(opened->itemData_, Record(kBox));
}


TEST_F(ToolsScreen, AnItemUsedAtOnceOpensItsTargetChoiceAndClosesWithItsSlotOrWithTheCancel) {
  auto skill = std::make_shared<game::SkillData>();
  // The table's length is the first free id, so the skill is added at the end and replaces none of
  // the content's own.
  skill->id_ = App().skillData_.Length();
  skill->levels_ = game::IntArray{1};
  skill->fuels_ = game::IntArray{5};
  skill->countsMax_ = game::IntArray{0};
  skill->usableScene_ = sys::Array<bool>{false, true};
  Put(App().skillData_, skill->id_, skill);
  const auto tool = AddRecord(911, ItemData::CATEGORY_ITEM, 0);
  tool->toolSkilId_ = skill->id_;
  auto fighter = std::make_shared<game::Fighter>();
  fighter->pilot_ = App().characters_[AppData::CHARA_LEADER];
  fighter->status_[game::Fighter::STATUS_FUEL] = 50;
  const struct {
    const char* what;
    int32_t childResult;
    int32_t result;
  } cases[] = {
      {"a target chosen: the slot of the item", 0, 1},
      {"the choice cancelled", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled anew for each case because the opening compacts it: {none, tool, tool} becomes {tool,
    // tool, none}, and slot 1 is then the last that holds the tool.
    App().advInventory_ = sys::Array<std::shared_ptr<ItemData>>{nullptr, tool, tool};
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_INVENTORY_SELECT);
    form->fighter_ = fighter;
    form->itemData_ = tool;
    form->arg1_ = 1;
    Open(form);
    EXPECT_EQ(form->select_, 1) << "the last slot holding the item, once compacted";
    const auto target = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(target && target->type_ == SubForm::TYPE_TARGET_SELECT);
    EXPECT_EQ(target->skill_, skill);
    EXPECT_EQ(target->itemData_, tool);
    EXPECT_EQ(target->arg1_, 1);
    // The test ends the child itself with the result a player's choice would give.
    // ExecuteInitAndFinish carries out the pop, and the update after it lets the opener act on the
    // result: 0 turns into its slot 1, while -1 stays -1.
    target->Pop(c.childResult);
    Forms().ExecuteInitAndFinish();
    KeyDrawn();
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, c.result);
  }
}

// Whichever way the item's skill is finished, the opener is told the slot
// it takes the item from.
TEST_F(ToolsScreen, AnItemWithoutATargetOrAskingForACardClosesWithItsSlot) {
  const auto usable = [this](bool cardSelect) {
    auto skill = std::make_shared<game::SkillData>();
    skill->id_ = App().skillData_.Length();
    skill->name_ = orvel::String(u"技");
    skill->levels_ = game::IntArray{1};
    skill->fuels_ = game::IntArray{5};
    skill->countsMax_ = game::IntArray{0};
    skill->usableScene_ = sys::Array<bool>{false, true};
    skill->cardSelect_ = cardSelect;
    Put(App().skillData_, skill->id_, skill);
    return skill;
  };
  const auto targetless = AddRecord(912, ItemData::CATEGORY_ITEM, 0);
  targetless->toolSkilId_ = usable(false)->id_;
  const auto cardAsking = AddRecord(913, ItemData::CATEGORY_ITEM, 0);
  cardAsking->toolSkilId_ = usable(true)->id_;
  auto fighter = std::make_shared<game::Fighter>();
  fighter->pilot_ = App().characters_[AppData::CHARA_LEADER];
  fighter->status_[game::Fighter::STATUS_FUEL] = 50;
  // The slots are laid out so that the right answer is 2 in one case and 0 in the other; a fixed
  // answer of 1 would fail both. downs doubles as the expected slot, which works because no slot
  // is empty and compacting moves nothing.
  const struct {
    const char* what;
    std::shared_ptr<ItemData> slot0, slot1, slot2;
    int32_t downs;  // cursor moves before the choice
    int32_t child;  // the screen the choice opens
  } cases[] = {
      {"no target: its question answered yes", cardAsking, cardAsking, targetless, 2, SubForm::TYPE_DIALOG},
      {"a card chosen for it", cardAsking, targetless, targetless, 0, SubForm::TYPE_CARD_SELECT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The command box is shared state outside the screens, so it is reset before each case and
    // once more when the test is done.
    game::CommandBox::ResetForTest();
    App().advInventory_ = sys::Array<std::shared_ptr<ItemData>>{c.slot0, c.slot1, c.slot2};
    auto form = std::make_shared<SubForm>(SubForm::TYPE_USE_INVENTORY_SELECT);
    form->fighter_ = fighter;
    Open(form);
    for (int32_t i = 0; i < c.downs; ++i) KeyDrawn(Canvas::KEY_DOWN);
    KeyDrawn(Canvas::KEY_SELECT);
    const auto child = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(child && child != form);
    EXPECT_EQ(child->type_, c.child);
    if (c.child == SubForm::TYPE_CARD_SELECT) {
      EXPECT_EQ(child->itemData_, cardAsking);
      child->card_ = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 3);
      child->Pop(game::Card::TYPE_HEAL);
      Forms().ExecuteInitAndFinish();
    } else {
      KeyDrawn(Canvas::KEY_SELECT);  // "はい"
    }
    KeyDrawn();
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, c.downs) << "the slot of the item, not the shared code's 1";
    EXPECT_EQ(form->itemData_, c.downs == 0 ? cardAsking : targetless);
  }
  game::CommandBox::ResetForTest();
}

}  // namespace
}  // namespace gametest

// The belongings and the sweeping list: the tabs made from the loose parts
// and the stacks kept as belongings, or from the overflow goods; paging
// with wrap-around; the use button on a tool (a pilot's tool, a box while
// another one unlocks, an item without a use).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/MenuWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::AppData2;
using game::DataPack;
using game::ItemData;

// Records, stacks and loose parts are put into the shared app data first and the list is opened
// afterwards, since the tabs are built when the screen opens.
class Belongings : public MenuWorld {
 protected:
  void SetUp() override {
    MenuWorld::SetUp();
    // The notice shown when another box is already being unlocked runs this event, so it must
    // exist for the runs to be counted.
    AddEvents({AppData2::EVENT_LOCKTOOL_PICKING});
    // An empty script, so that a run takes its text argument.
    App().eventData_[AppData2::EVENT_LOCKTOOL_PICKING]->execsScript_ = game::IntTable(0);
    // Parts categories 0 to 2 exist, which leaves room for a category without parts between two
    // that have some.
    App().partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>(3);
    for (int32_t i = 0; i < 3; ++i) App().partsCategoryData_[i] = std::make_shared<game::PartsCategoryData>();
  }
  // Item record id of category, kept as a belonging (or not), with a stack
  // of stock pieces.
  std::shared_ptr<ItemData> Belonging(int32_t id, int32_t category, int32_t stock, bool store = true) {
    auto record = AddItem(id, stock);
    record->category_ = category;
    // The store flag makes a stack a belonging, with technology as the exception: it is listed
    // without the flag.
    record->flag_ = store ? ItemData::FLAG_STORE : 0;
    return record;
  }
  // A tool record with the use effect on the base.
  std::shared_ptr<ItemData> Tool(int32_t id, const game::IntArray& effect) {
    // A tool has one piece in stock and the store flag, so it gets a line in the list before a
    // test changes its stock.
    auto record = Belonging(id, ItemData::CATEGORY_ITEM, 1);
    record->toolUseEffect_ = effect;
    return record;
  }
  // A loose part of a model of its own in the category.
  std::shared_ptr<game::Parts> LoosePart(int32_t category) {
    auto model = std::make_shared<game::PartsData>();
    // The id is the next free index of the model table, 0 when there is no table yet, so no
    // earlier model is overwritten.
    model->id_ = App().partsData_.IsNull() ? 0 : App().partsData_.Length();
    model->category_ = category;
    Put(App().partsData_, model->id_, model);
    auto parts = std::make_shared<game::Parts>(model);
    // The order of the calls is the order of the loose parts, which the tab test relies on.
    App().parts_.push_back(parts);
    return parts;
  }
  static std::vector<int32_t> Tabs(const SubForm& form) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < form.list1_.Length(); ++i) ids.push_back(form.list1_[i]);
    return ids;
  }
  // The line of the whole list holding the record's stack, -1 for none.
  static int32_t LineOf(const SubForm& form, const std::shared_ptr<ItemData>& record) {
    const auto& all = form.aryList_[0];
    for (size_t i = 0; i < all.size(); ++i) {
      // Lines can also hold parts, which have no item, so they are skipped. The match is by record
      // object, not by name or id.
      const auto item = all[i] ? all[i]->GetItem() : nullptr;
      if (item && item->GetData() == record) return static_cast<int32_t>(i);
    }
    return -1;
  }
};

TEST_F(Belongings, TabsHoldTheItemCategoriesThenThePartsCategoriesEachInTheWholeListsOrder) {
  const auto material = Belonging(10, ItemData::CATEGORY_MATERIAL, 2);
  const auto tech = Belonging(11, ItemData::CATEGORY_TECHNOLOGY, 1, false);
  Belonging(12, ItemData::CATEGORY_ITEM, 5, false);
  Belonging(13, ItemData::CATEGORY_MATERIAL, 0);
  // The part of category 2 is made before those of category 0. Its place behind them can then only
  // come from sorting by category.
  const auto second = LoosePart(2);
  const auto first = LoosePart(0);
  const auto other = LoosePart(0);
  const auto form = Open(SubForm::TYPE_BELONGINGS);
  // Technology is a belonging without the store flag; a stack that is no
  // belonging and one with nothing in stock stay out; parts category 1
  // has no part.
  EXPECT_EQ(Tabs(*form), (std::vector<int32_t>{-1, ItemData::CATEGORY_MATERIAL, ItemData::CATEGORY_TECHNOLOGY,
                                               SubForm::BELONGINGS_TAB_PARTS, SubForm::BELONGINGS_TAB_PARTS + 2}));
  // One whole list and four tabs: two item categories and two parts categories. The list at an
  // index belongs to the tab id at the same index.
  ASSERT_EQ(form->aryList_.size(), 5u);
  const auto& all = form->aryList_[0];
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(form->aryList_[1].size(), 1u);
  EXPECT_EQ(form->aryList_[1][0]->GetItem()->GetData(), material);
  EXPECT_EQ(form->aryList_[2][0]->GetItem()->GetData(), tech);
  ASSERT_EQ(form->aryList_[3].size(), 2u);
  EXPECT_EQ(form->aryList_[4][0]->GetParts(), second);
  // A tab keeps the whole list's order.
  for (size_t t = 1; t < form->aryList_.size(); ++t) {
    // This position only moves forward through the whole list. A pack that stood before its
    // predecessor would not be found again, and the position would reach the end.
    size_t at = 0;
    for (const auto& pack : form->aryList_[t]) {
      while (at < all.size() && all[at] != pack) ++at;
      EXPECT_LT(at, all.size()) << "tab " << t << " keeps the order of the whole list";
    }
  }
  // Parts of one category and price keep the loose parts' order; the
  // parts come before the items, the lower category first.
  EXPECT_EQ(form->aryList_[3][0]->GetParts(), first);
  EXPECT_EQ(form->aryList_[3][1]->GetParts(), other);
  EXPECT_EQ(all[0]->GetParts(), first);
  EXPECT_EQ(all[1]->GetParts(), other);
  EXPECT_EQ(all[2]->GetParts(), second);
}

TEST_F(Belongings, WithNothingThereIsOneEmptyTabAndTheKeysDoNothing) {
  const auto form = Open(SubForm::TYPE_BELONGINGS);
  EXPECT_EQ(Tabs(*form), (std::vector<int32_t>{-1}));
  ASSERT_EQ(form->aryList_.size(), 1u);
  EXPECT_TRUE(form->aryList_[0].empty());
  // Moving, turning, using and selecting are all tried on the empty list. None of them may open a
  // screen or change the tab.
  for (const int32_t key : {Canvas::KEY_LEFT, Canvas::KEY_DOWN, Canvas::KEY_USER1, Canvas::KEY_SELECT}) Step(key);
  EXPECT_EQ(Top(), form);
  EXPECT_EQ(form->page_, 0);
  // Only the soft key still acts: it closes the screen with -1.
  Soft(1);
  EXPECT_NE(Top(), form);
  EXPECT_EQ(form->result_, -1);
}

TEST_F(Belongings, TheSweepingListHoldsTheOverflowGoodsInOneTab) {
  Belonging(10, ItemData::CATEGORY_MATERIAL, 2);
  LoosePart(0);
  // No stock at all, and still listed below, because this screen takes its lines from the overflow
  // and does not look at the stacks.
  const auto spare = Belonging(20, ItemData::CATEGORY_MATERIAL, 0);
  App().overflowGoods_ = {DataPack(spare), DataPack(std::make_shared<game::PartsData>())};
  const auto form = Open(SubForm::TYPE_SWEEP_ITEM);
  EXPECT_EQ(Tabs(*form), (std::vector<int32_t>{-1}));
  ASSERT_EQ(form->aryList_[0].size(), 2u) << "the overflow alone, not the belongings";
  // The test counts matches because the order of the two goods is not part of what it checks.
  int32_t items = 0;
  for (const auto& pack : form->aryList_[0]) items += pack->GetItemData() == spare ? 1 : 0;
  EXPECT_EQ(items, 1);
}

TEST_F(Belongings, LeftAndRightTurnTheTabsWithWrapAroundAndGoBackToTheFirstLine) {
  // Eight stacks and one part give nine lines in the first tab, more than the screen shows, so the
  // cursor can push the list to scroll.
  for (int32_t i = 0; i < 8; ++i) Belonging(10 + i, ItemData::CATEGORY_MATERIAL, 1);
  LoosePart(0);
  const auto form = Open(SubForm::TYPE_BELONGINGS);
  ASSERT_EQ(form->aryList_.size(), 3u);
  for (int32_t i = 0; i < 7; ++i) Step(Canvas::KEY_DOWN);
  EXPECT_EQ(form->select_, 7);
  EXPECT_EQ(form->scrollValue_, 7 - SubForm::SHOW_BELONGINGS_H + 1) << "six lines shown";
  Step(Canvas::KEY_LEFT);
  EXPECT_EQ(form->page_, 2) << "left from the first tab goes to the last";
  // The line and the scroll position belong to the old tab. They go back to 0, as the parts tab
  // has a single line.
  EXPECT_EQ(form->select_, 0);
  EXPECT_EQ(form->scrollValue_, 0);
  Step();
  Step(Canvas::KEY_RIGHT);
  EXPECT_EQ(form->page_, 0) << "right from the last goes to the first";
}

TEST_F(Belongings, TheUseButtonOpensTheToolsUseOnlyForAToolInStock) {
  struct Case {
    const char* what;
    game::IntArray effect;
    // The record id of the box now being unlocked, or -1 for none. It blocks only another box; the
    // timed tool opens all the same.
    int32_t unlocking;
    int32_t stockLeft;
    // The type of the screen the button opens, or -1 when the list stays on top.
    int32_t opens;
    bool busyNotice;
  };
  constexpr int32_t kTool = 30;
  constexpr int32_t kOther = 31;
  const std::vector<Case> cases = {
      {"a pilot's tool", game::IntArray{ItemData::USEEFF_TOUGH}, -1, 1, SubForm::TYPE_USE_TOOL_CHARA, false},
      {"a timed tool", game::IntArray{ItemData::USEEFF_STAMINA_SPEED}, kOther, 1, SubForm::TYPE_USE_TOOL, false},
      {"a box while none unlocks", game::IntArray{ItemData::USEEFF_BOX, 1}, -1, 1, SubForm::TYPE_USE_TOOL, false},
      {"a box while another unlocks", game::IntArray{ItemData::USEEFF_BOX, 1}, kOther, 1, -1, true},
      {"a tool used up", game::IntArray{ItemData::USEEFF_STAMINA_SPEED}, -1, 0, -1, false},
      {"an item without a use on the base", game::IntArray(0), -1, 1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stacks of the case before would otherwise stay in the list beside the new ones.
    App().items_.clear();
    const auto tool = Tool(kTool, c.effect);
    // The other box is in the list in every case, so the line of the tool is looked up and not
    // assumed.
    auto other = Tool(kOther, game::IntArray{ItemData::USEEFF_BOX, 1});
    other->name_ = orvel::String(u"鍵箱");
    App().save_->ints[AppData::SAVEI_OPEN_BOX_ITEM] = c.unlocking;
    const auto form = Open(SubForm::TYPE_BELONGINGS);
    // The pilot's tool hands this character on to the screen it opens, which is checked below.
    form->chara_ = App().GetLeader();
    form->select_ = LineOf(*form, tool);
    ASSERT_NE(form->select_, -1);
    // The stock is changed after opening. A stack at 0 gets no line when the list is built, so
    // this is how the button meets a tool used up while the list is open.
    App().items_[static_cast<size_t>(App().itemIndexTable_[kTool][0])]->stock_ = c.stockLeft;
    const int32_t notices = Runs(AppData2::EVENT_LOCKTOOL_PICKING);
    // A marker in place of the last argument, so that a box name found afterwards must come from
    // this key press.
    App().scriptArgStrings_ = orvel::String(u"-");
    Step(Canvas::KEY_USER1);
    EXPECT_EQ(Runs(AppData2::EVENT_LOCKTOOL_PICKING) - notices, c.busyNotice ? 1 : 0);
    if (c.busyNotice) {
      EXPECT_EQ(App().scriptArgStrings_, orvel::String(u"鍵箱")) << "the notice names the box being opened";
    }
    if (c.opens == -1) {
      EXPECT_EQ(Top(), form) << "nothing opens";
    } else {
      const auto use = Top();
      ASSERT_TRUE(use && use != form);
      EXPECT_EQ(use->type_, c.opens);
      EXPECT_EQ(use->itemData_, tool);
      if (c.opens == SubForm::TYPE_USE_TOOL_CHARA) {
        EXPECT_EQ(use->chara_, form->chara_);
      }
      Forms().Pop(use);
      Forms().ExecuteInitAndFinish();
      // The list notices in its own update that the screen above has closed, and only then lets go
      // of it.
      Step();
      EXPECT_EQ(Top(), form) << "the list again once the use has closed";
      EXPECT_FALSE(form->dialog_);
    }
    // The button only opens a screen, and a use would be counted there. The stock must still be
    // what the case set.
    EXPECT_EQ(tool->GetStock(), c.stockLeft) << "nothing used by the button itself";
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Belongings, TheUseButtonOnAPartDoesNothing) {
  // A loose part is a line without an item, so there is no tool record from which a use could be
  // read.
  LoosePart(0);
  const auto form = Open(SubForm::TYPE_BELONGINGS);
  ASSERT_EQ(form->aryList_[0].size(), 1u);
  Step(Canvas::KEY_USER1);
  EXPECT_EQ(Top(), form);
}

}  // namespace
}  // namespace gametest

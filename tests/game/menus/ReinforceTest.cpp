// Reinforcing parts: the part select, the slot plan with its item pick and
// removal choice up to the work confirmation it opens, and the finish that
// plays the change back, over a new game with three materials and a part
// model of three reinforcement slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/io/store/SaveWriter.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::HangarFloor;
using game::IntArray;
using game::ItemData;
using game::LaboTask;
using game::Parts;
using game::PartsData;
using game::SubForm;
using orvel::Canvas;

constexpr int32_t kItemA = 11;  // speed, good with B
constexpr int32_t kItemB = 12;  // defence and attribute 2
constexpr int32_t kItemC = 13;  // a special effect and attribute 1
constexpr int32_t kModel = 7;
constexpr int32_t kPlainModel = 8;
constexpr int32_t kPoints = 500;
constexpr int64_t kMoney = 1'000'000;

// A null array becomes an empty vector, so a comparison fails with a readable message instead of
// touching a null array.
std::vector<int32_t> Ints(const IntArray& a) {
  return a.IsNull() ? std::vector<int32_t>{} : std::vector<int32_t>(a.begin(), a.end());
}

class ReinforceBench : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    // A failed assertion in the base set-up returns from that method alone, so without this check
    // the code below would go on with a half-built world.
    if (HasFatalFailure()) return;
    AppData& app = App();
    AddMaterial(kItemA, {IntArray{ItemData::REINEFF_SPEED, 0, 40}});
    AddMaterial(kItemB, {IntArray{ItemData::REINEFF_DEFENSE, 0, 30}, IntArray{ItemData::REINEFF_ATTRIBUTE, 2}});
    AddMaterial(kItemC, {IntArray{ItemData::REINEFF_SE, 0, 0, 5}, IntArray{ItemData::REINEFF_ATTRIBUTE, 1}});
    // A and B are marked as a good pair, which gives the bonus seen in the finish tests. The bit
    // arrays it writes to are made in AddMaterial, so the materials must exist first.
    ItemData::SetCombination(kItemA, kItemB, 1);
    auto model = std::make_shared<PartsData>(*app.partsData_[5]);
    model->id_ = kModel;
    model->name_ = orvel::String(u"改良翼");
    // Cloned before it is written, so that the values set below belong to this model and leave
    // model 5 as it was.
    model->speck_ = model->speck_.Clone();
    model->speck_[PartsData::SPECK_REINFORCE] = 3;
    model->speck_[PartsData::SPECK_SPEED] = 100;
    model->speck_[PartsData::SPECK_DEFENSE] = 100;
    model->attribute_ = 0;
    model->isAttributeChange_ = true;
    model->seSlotMax_ = 2;
    // Group 0 picks the first table of an item, the only one AddMaterial fills.
    model->reinforceGroup_ = 0;
    app.partsData_[kModel] = model;
    auto plain = std::make_shared<PartsData>(*model);
    plain->id_ = kPlainModel;
    // Its own copy again: the zero slots set next must not reach kModel.
    plain->speck_ = model->speck_.Clone();
    plain->speck_[PartsData::SPECK_REINFORCE] = 0;
    app.partsData_[kPlainModel] = plain;
    app.save_->ints[AppData::SAVEI_POINT] = kPoints;
    // Adds to what a new game already holds, so tests compare amounts before and after and do not
    // rely on the total.
    app.AddMoney(kMoney);
    workshop_ = app.hangar_->BuildFloor(HangarFloor::MODEL_WORKSHOP, nullptr, true, 0);
    ASSERT_TRUE(workshop_);
  }

  // A material at id, three qualities in stock 0, whose rows for group 0
  // are rows.
  void AddMaterial(int32_t id, std::vector<IntArray> rows) {
    AppData& app = App();
    auto record = std::make_shared<ItemData>();
    record->id_ = id;
    // The letter follows the id: 11 gives A, 12 gives B and 13 gives C.
    record->name_ =
        orvel::String(u"素材") + orvel::String(std::u16string(1, static_cast<char16_t>(u'A' + id - kItemA)));
    record->category_ = ItemData::CATEGORY_MATERIAL;
    record->flag_ = ItemData::FLAG_REINFORCE | ItemData::FLAG_QUALITY;
    record->price_ = 1000;
    record->value_ = 3;
    record->data_ = game::IntTable{IntArray{1}};
    // One table, for group 0, made of the rows given; a part model of another group would find no
    // entry here.
    record->reinforceTable_ = sys::Array<game::IntTable>{game::IntTable::From(rows)};
    record->combinationBits_ = IntArray(ItemData::CombinationWords(app.itemData_.Length()));
    record->findCombinationBits_ = IntArray(ItemData::FIND_COMBINATION_WORDS);
    app.itemData_[id] = record;
    IntArray row(3);
    sys::Array<std::shared_ptr<game::Item>> stacks(3);
    for (int32_t q = 0; q < 3; ++q) {
      auto stack = std::make_shared<game::Item>(record);
      stack->quality_ = q;
      stack->stock_ = 0;
      // Taken before the push, so a stack's id is its place in items_. Index and the plan's lists
      // rely on that: with 40 items present the three qualities become 40, 41 and 42.
      stack->id_ = static_cast<int32_t>(app.items_.size());
      row[q] = stack->id_;
      stacks[q] = stack;
      app.items_.push_back(stack);
    }
    // Both tables are keyed by item id and then by quality, one for the place in items_ and one
    // for the stack itself; they have to agree with each other.
    app.itemIndexTable_[id] = row;
    app.itemTable_[id] = stacks;
  }

  std::shared_ptr<Parts> NewPart() {
    auto part = std::make_shared<Parts>(App().partsData_[kModel]);
    App().AddStockParts(part, false);
    return part;
  }
  // Sets the count outright on the live stack, with none of the bookkeeping of gaining or using an
  // item.
  void SetStock(int32_t id, int32_t quality, int32_t stock) { App().GetItem(id, quality)->stock_ = stock; }
  int64_t Stock(int32_t id, int32_t quality) { return App().GetStockItem(id, quality); }
  int32_t Index(int32_t id, int32_t quality) { return App().GetItemIndex(id, quality); }
  int32_t Points() { return App().save_->ints[AppData::SAVEI_POINT]; }
  int64_t Money() { return App().save_->lngs[AppData::SAVEL_MONEY]; }

  // Takes two frames, one with the key down and one with it released, so that the next Tap counts
  // as a new click. The hurry test counts its frames by this.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }

  std::shared_ptr<SubForm> OpenPlan(const std::shared_ptr<Parts>& part) {
    auto plan = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_PARTS);
    // The part and the floor must be set before the form opens, as the opening builds one plan
    // entry for each slot of the part.
    plan->parts_ = part;
    plan->floor_ = workshop_;
    Open(plan);
    Frame();
    return plan;
  }
  // Moves the plan's cursor to row and selects it; the screen it opened.
  std::shared_ptr<SubForm> SelectRow(SubForm& plan, int32_t row) {
    while (plan.select_ != row) Tap(Canvas::KEY_DOWN);
    // The loop above only ever steps down, so a row above the cursor is reached by wrapping past
    // the last one, the start row that follows the slots.
    Tap(Canvas::KEY_SELECT);
    return TopScreen();
  }
  // Picks the item of index in the open item pick.
  void Pick(SubForm& pick, int32_t index) {
    const auto at = std::find(pick.list1_.begin(), pick.list1_.end(), index);
    // Stops before the loops below, which would look for a cell that is not there.
    ASSERT_NE(at, pick.list1_.end()) << "item index " << index << " is offered";
    // The pick shows five cells to a page: place 6 is cell 1 of page 1.
    const auto k = static_cast<int32_t>(at - pick.list1_.begin());
    while (pick.page_ != k / 5) Tap(Canvas::KEY_RIGHT);
    while (pick.select_ != k % 5) Tap(Canvas::KEY_DOWN);
    Tap(Canvas::KEY_SELECT);
  }

  // The idle workshop of the test. Finished fetches it again, since loading a game builds the
  // floors anew.
  std::shared_ptr<HangarFloor> workshop_;
};

// --- the part select ---

TEST_F(ReinforceBench, TheSelectListsPartsWithSlotsRefusesOneAtWorkAndOpensThePlan) {
  const auto loose = NewPart();
  const auto busy = NewPart();
  // Has no slots, yet is in stock like the others, so only the missing slots can keep it out of
  // the list.
  auto plain = std::make_shared<Parts>(App().partsData_[kPlainModel]);
  ASSERT_FALSE(plain->IsReinforce());
  App().AddStockParts(plain, false);
  // A second workshop does the work on the busy part, which leaves workshop_ as the idle one that
  // the plan must be given.
  auto other = App().hangar_->BuildFloor(HangarFloor::MODEL_WORKSHOP, nullptr, true, 0);
  ASSERT_TRUE(other);
  other->laboTask_.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(busy));
  // Marks the work as running without Start, so no materials are needed for it.
  other->laboTask_.start_ = true;
  const auto select = Open(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  const auto& rows = select->partsTable_.front().rows;
  std::vector<std::shared_ptr<Parts>> listed;
  for (const auto& row : rows) {
    // Rows that hold no part are passed over, so the checks below do not depend on how the table
    // is divided up.
    if (row && row->type_ == DataPack::TYPE_PARTS) listed.push_back(row->GetParts());
  }
  EXPECT_NE(std::find(listed.begin(), listed.end(), loose), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), busy), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), plain), listed.end()) << "a part without slots is no entry";
  EXPECT_EQ(Ints(select->tabs_), (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(select->value4_, -1) << "no aircraft carries one: no aircraft view";

  Frame();
  // Steps down until the cursor stands on the part. It ends only if the part is listed, which the
  // checks above have looked at.
  const auto on = [&](const std::shared_ptr<Parts>& part) {
    while (!(select->select_ < static_cast<int32_t>(rows.size()) && rows[select->select_]->GetParts() == part)) {
      Tap(Canvas::KEY_DOWN);
    }
  };
  on(busy);
  Tap(Canvas::KEY_SELECT);
  auto top = TopScreen();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->GetText().ToUtf8(), "そのパーツは改良中です");
  // The select closes the message and leaves the list open beneath it.
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen(), select);

  on(loose);
  Tap(Canvas::KEY_SELECT);
  const auto plan = TopScreen();
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->type_, SubForm::TYPE_REINFORCE_PARTS);
  EXPECT_EQ(plan->parts_, loose);
  EXPECT_EQ(plan->floor_, workshop_) << "the idle workshop";
  // The plan's result closes the select with it.
  plan->Pop(1);
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  // The select sees the plan's result in its next frame and closes itself with the same value.
  Frame();
  EXPECT_FALSE(OnStack(select));
  EXPECT_EQ(select->result_, 1);
}

TEST_F(ReinforceBench, TheSelectsAircraftViewHasAPagePerCarrier) {
  // Never put into stock: the part can be reached only through the aircraft it is fitted to.
  const auto fitted = std::make_shared<Parts>(App().partsData_[kModel]);
  std::shared_ptr<game::AirplaneData> model;
  // Takes the first model that exists, as the table may have gaps.
  for (int32_t i = 0; i < App().airplaneData_.Length() && !model; ++i) model = App().airplaneData_[i];
  ASSERT_TRUE(model);
  const auto plane = std::make_shared<game::Airplane>(model);
  App().airplanes_.push_back(plane);
  ASSERT_TRUE(!plane->parts_.IsNull() && plane->parts_.Length() > 0 && plane->parts_[0].Length() > 0);
  plane->parts_[0][0] = fitted;
  // A loose part, present so that the single page below shows it was left out.
  NewPart();
  const auto select = Open(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  ASSERT_EQ(select->partsTable2_.size(), 1u) << "one carrier; the loose part belongs to no page";
  const auto& page = select->partsTable2_[0].rows;
  ASSERT_GE(page.size(), 2u);
  EXPECT_EQ(page[0]->GetPlane(), plane);
  bool listed = false;
  // Row 0 is the aircraft itself; its parts start at row 1.
  for (size_t r = 1; r < page.size(); ++r) {
    ASSERT_EQ(page[r]->type_, DataPack::TYPE_PARTS);
    EXPECT_EQ(page[r]->GetParts()->GetEquipAirplane(), plane);
    listed = listed || page[r]->GetParts() == fitted;
  }
  EXPECT_TRUE(listed);
  // The view starts on page 0, whereas without a carrier the value is -1.
  EXPECT_EQ(select->value4_, 0);
}

// --- the slot plan ---

TEST_F(ReinforceBench, APlannedKindIsOfferedInNoOtherSlotAndTheOtherSlotsReserveTheirStock) {
  const auto part = NewPart();
  // Two pieces of A in quality 0, one in quality 2 and two of B in quality 1, so the pick can tell
  // kinds, qualities and counts apart.
  SetStock(kItemA, 0, 2);
  SetStock(kItemA, 2, 1);
  SetStock(kItemB, 1, 2);
  const auto plan = OpenPlan(part);
  ASSERT_EQ(plan->qlist1_.size(), 3u);

  auto pick = SelectRow(*plan, 0);
  ASSERT_EQ(pick->type_, SubForm::TYPE_REINFORCE_PARTS_ITEM);
  EXPECT_EQ(Ints(pick->list1_), (std::vector<int32_t>{Index(kItemA, 0), Index(kItemA, 2), Index(kItemB, 1)}))
      << "every material in stock, in index order";
  Pick(*pick, Index(kItemB, 1));
  ASSERT_EQ(TopScreen(), plan);
  // A plan entry holds the item's index or -1, then 1 if the part already carries that item, then
  // 1 if the slot's former item is being recycled. A newly planned item therefore reads index, 0,
  // 0.
  EXPECT_EQ(Ints(plan->qlist1_[0]), (std::vector<int32_t>{Index(kItemB, 1), 0, 0}));

  pick = SelectRow(*plan, 1);
  ASSERT_EQ(pick->type_, SubForm::TYPE_REINFORCE_PARTS_ITEM);
  EXPECT_EQ(Ints(pick->list1_), (std::vector<int32_t>{Index(kItemA, 0), Index(kItemA, 2)}))
      << "no quality of the kind slot 0 plans";
  // list2_ is the stock left to plan with, by item index: two in stock less the one planned in
  // slot 0 gives 1.
  EXPECT_EQ(pick->list2_[Index(kItemB, 1)], 1) << "slot 0 reserves one piece";
  EXPECT_EQ(pick->list2_[Index(kItemA, 0)], 2);
  Pick(*pick, Index(kItemA, 0));

  // Slot 0 again: its own plan reserves nothing for itself, slot 1's does.
  pick = SelectRow(*plan, 0);
  EXPECT_EQ(Ints(pick->list1_), (std::vector<int32_t>{Index(kItemB, 1)}));
  EXPECT_EQ(pick->list2_[Index(kItemB, 1)], 2);
  // Two in stock less the one that slot 1 now plans.
  EXPECT_EQ(pick->list2_[Index(kItemA, 0)], 1);
  EXPECT_EQ(pick->item_, App().items_[static_cast<size_t>(Index(kItemB, 1))]) << "the cursor on the plan";
  // B is the single item offered, so the cursor stands at place 0.
  EXPECT_EQ(pick->page_ * 5 + pick->select_, 0);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_EQ(Ints(plan->qlist1_[0]), (std::vector<int32_t>{Index(kItemB, 1), 0, 0})) << "back keeps the plan";
  EXPECT_EQ(Stock(kItemA, 0), 2) << "planning takes nothing from stock";
  EXPECT_EQ(Stock(kItemB, 1), 2);
}

// Recycling takes the points at once, but the item goes into the plan's own stock, not the
// player's. Part, live stock and money stay as they are until the work starts, which is why the
// plan can still be undone.
TEST_F(ReinforceBench, ARecycledItemGoesBackToTheWorkingStockAndThePlanReachesTheConfirmation) {
  App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_REUSE_MATERIAL;
  const auto part = NewPart();
  // Put straight into the slots, without touching the stock, so both items count as already fitted
  // when the plan opens.
  part->SetReinforceSlot(0, App().GetItem(kItemA, 1));
  part->SetReinforceSlot(1, App().GetItem(kItemB, 0));
  const auto plan = OpenPlan(part);
  EXPECT_EQ(Ints(plan->qlist1_[0]), (std::vector<int32_t>{Index(kItemA, 1), 1, 0}));
  EXPECT_EQ(Ints(plan->qlist1_[2]), (std::vector<int32_t>{-1, 0, 0}));

  // A slot the part already fills opens the removal choice; an empty one opens the item pick.
  const auto remove = SelectRow(*plan, 0);
  ASSERT_EQ(remove->type_, SubForm::TYPE_REINFORCE_REMOVE);
  EXPECT_EQ(remove->item_, App().GetItem(kItemA, 1));
  EXPECT_EQ(Ints(remove->list1_), (std::vector<int32_t>{0, 1})) << "delete and recycle";
  const int32_t cost = App().GetItem(kItemA, 1)->GetRecycleCost();
  ASSERT_GT(cost, 0);
  // The cursor starts on delete, so one step down reaches recycle.
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen(), plan);
  EXPECT_EQ(Points(), kPoints - cost) << "recycling is paid at once";
  EXPECT_EQ(Ints(plan->qlist1_[0]), (std::vector<int32_t>{-1, 0, 1}));
  EXPECT_EQ(plan->list1_[Index(kItemA, 1)], 1);
  ASSERT_EQ(plan->reinforceRemovals_.size(), 1u);
  // A removal is kept as slot, item index and the points paid, which is what a later refund needs.
  EXPECT_EQ(Ints(plan->reinforceRemovals_[0]), (std::vector<int32_t>{0, Index(kItemA, 1), cost}));
  // The second value is 1 for a recycling and 0 for a deletion, and the fourth is the item's
  // index.
  EXPECT_EQ(Ints(plan->reinforceRemoveEffects_[0]), (std::vector<int32_t>{0, 1, 0, Index(kItemA, 1), 0, 0, 0, 0}));
  EXPECT_EQ(Stock(kItemA, 1), 0) << "the live stock waits for the work";

  // The recycled piece is offered for the empty slot and planned there.
  const auto pick = SelectRow(*plan, 2);
  ASSERT_EQ(pick->type_, SubForm::TYPE_REINFORCE_PARTS_ITEM);
  // Nothing is in the live stock here, so the offer comes from the recycled piece alone.
  EXPECT_EQ(Ints(pick->list1_), (std::vector<int32_t>{Index(kItemA, 1)})) << "B is planned in slot 1";
  Pick(*pick, Index(kItemA, 1));
  EXPECT_EQ(Ints(plan->qlist1_[2]), (std::vector<int32_t>{Index(kItemA, 1), 0, 0}));

  const int64_t money = Money();
  // Row 3 follows the three slots and starts the work.
  const auto confirm = SelectRow(*plan, 3);
  ASSERT_TRUE(confirm);
  ASSERT_EQ(confirm->type_, SubForm::TYPE_REINFORCE_CONFIRM);
  EXPECT_EQ(confirm->value1_, App().GetItem(kItemA, 1)->GetReinforceCost()) << "only the new item costs";
  EXPECT_EQ(confirm->parts_, part);
  EXPECT_EQ(confirm->floor_, workshop_);
  ASSERT_EQ(confirm->qlist1_.size(), 3u);
  EXPECT_EQ(Ints(confirm->qlist1_[0]), (std::vector<int32_t>{-1, 0, 1}));
  // B stays where it is, marked 1 in the middle, and so adds nothing to the cost.
  EXPECT_EQ(Ints(confirm->qlist1_[1]), (std::vector<int32_t>{Index(kItemB, 0), 1, 0}));
  EXPECT_EQ(Ints(confirm->qlist1_[2]), (std::vector<int32_t>{Index(kItemA, 1), 0, 0}));
  ASSERT_EQ(confirm->qlist2_.size(), 1u);
  // The removals travel to the confirmation along with the points paid for them.
  EXPECT_EQ(Ints(confirm->qlist2_[0]), (std::vector<int32_t>{0, Index(kItemA, 1), cost}));
  EXPECT_EQ(Money(), money) << "the plan pays no money itself";
  EXPECT_EQ(part->reinforceSlot_[0].itemId_, kItemA) << "the part waits for the work";

  // The confirmation's start closes the plan with its result.
  confirm->Pop(1);
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  Frame();
  EXPECT_FALSE(OnStack(plan));
  EXPECT_EQ(plan->result_, 1);
}

// A new item in the plan has cost nothing yet, so leaving just drops it. A recycling has already
// been paid, so leaving asks first, and a yes returns the points.
TEST_F(ReinforceBench, LeavingThePlanAsksOnlyAfterARemovalAndItsYesGivesThePointsBack) {
  App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_REUSE_MATERIAL;
  SetStock(kItemC, 0, 1);
  const auto part = NewPart();
  part->SetReinforceSlot(0, App().GetItem(kItemA, 0));
  {
    // A planned new item alone: back closes at once and drops it.
    const auto plan = OpenPlan(part);
    // Slot 1 is empty, so the row opens the pick directly.
    Pick(*SelectRow(*plan, 1), Index(kItemC, 0));
    EXPECT_TRUE(PressLabel("戻る"));
    EXPECT_FALSE(OnStack(plan));
    // Closed by back, the plan reports -1; a started work reports 1.
    EXPECT_EQ(plan->result_, -1);
    EXPECT_EQ(part->reinforceSlot_[1].itemId_, -1);
    EXPECT_EQ(Stock(kItemC, 0), 1);
  }
  const auto plan = OpenPlan(part);
  SelectRow(*plan, 0);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);  // recycle
  ASSERT_LT(Points(), kPoints);
  EXPECT_TRUE(PressLabel("戻る"));
  auto question = TopScreen();
  ASSERT_NE(question, plan);
  EXPECT_EQ(question->GetText().ToUtf8(), "変更した内容を戻します");
  // The question opens on yes; one step right reaches no.
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);  // いいえ
  ASSERT_EQ(TopScreen(), plan) << "no stays";
  EXPECT_LT(Points(), kPoints);
  EXPECT_TRUE(PressLabel("戻る"));
  Tap(Canvas::KEY_SELECT);  // はい
  EXPECT_FALSE(OnStack(plan));
  EXPECT_EQ(Points(), kPoints) << "the recycling is given back";
  EXPECT_EQ(part->reinforceSlot_[0].itemId_, kItemA);
}

// The forms are thrown away with no question asked, so the refund has to happen when the plan
// itself goes and not just on the answered path.
TEST_F(ReinforceBench, APlanRemovedBeforeItStartedWorkGivesItsRecyclingPointsBack) {
  App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_REUSE_MATERIAL;
  const auto part = NewPart();
  part->SetReinforceSlot(0, App().GetItem(kItemA, 0));
  const auto plan = OpenPlan(part);
  SelectRow(*plan, 0);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);  // recycle
  ASSERT_LT(Points(), kPoints);
  game::FormManager::GetInstance().RemoveAllForms();
  // The removal is carried out here; until then it may still be pending.
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  EXPECT_FALSE(OnStack(plan));
  EXPECT_EQ(Points(), kPoints) << "nothing was recycled";
  EXPECT_EQ(part->reinforceSlot_[0].itemId_, kItemA);
}

TEST_F(ReinforceBench, TheStartAndTheRemovalRefuseWhatCannotBeDone) {
  const auto part = NewPart();
  part->SetReinforceSlot(0, App().GetItem(kItemA, 0));
  SetStock(kItemC, 2, 1);
  const auto plan = OpenPlan(part);
  // The part holds an item, but a fitted item that stays is no work, so the start is refused.
  auto message = SelectRow(*plan, 3);
  EXPECT_EQ(message->GetText().ToUtf8(), "改良に使用するｱｲﾃﾑを\n設定してください") << "nothing planned";
  Tap(Canvas::KEY_SELECT);

  // Without the reuse flag the removal offers only the deletion.
  auto remove = SelectRow(*plan, 0);
  ASSERT_EQ(remove->type_, SubForm::TYPE_REINFORCE_REMOVE);
  EXPECT_EQ(Ints(remove->list1_), (std::vector<int32_t>{0}));
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_EQ(Ints(plan->qlist1_[0]), (std::vector<int32_t>{Index(kItemA, 0), 1, 0})) << "back changes nothing";

  // Recycling with too few points is refused.
  App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_REUSE_MATERIAL;
  // The flag now allows recycling, so the points are the one thing missing.
  App().save_->ints[AppData::SAVEI_POINT] = 0;
  remove = SelectRow(*plan, 0);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  message = TopScreen();
  ASSERT_NE(message, remove);
  EXPECT_EQ(message->GetText().ToUtf8(), "ﾏｲﾙﾎﾟｲﾝﾄが足りません");
  Tap(Canvas::KEY_SELECT);
  // After the message the removal choice is still open with its cursor on recycle, so one step up
  // returns to delete.
  ASSERT_EQ(TopScreen(), remove);
  Tap(Canvas::KEY_UP);
  Tap(Canvas::KEY_SELECT);  // delete
  // The last value stays 0, unlike after a recycling, where it is 1.
  EXPECT_EQ(Ints(plan->qlist1_[0]), (std::vector<int32_t>{-1, 0, 0}));
  // -1 in place of a cost marks a deletion, so it cannot be mistaken for a recycling that was paid
  // for.
  EXPECT_EQ(Ints(plan->reinforceRemovals_[0]), (std::vector<int32_t>{0, Index(kItemA, 0), -1}));
  EXPECT_EQ(Ints(plan->reinforceRemoveEffects_[0]), (std::vector<int32_t>{0, 0, 0, Index(kItemA, 0)}));
  EXPECT_EQ(Points(), 0) << "deleting costs nothing";

  // "外す" clears a newly planned item; too little money refuses the start.
  Pick(*SelectRow(*plan, 1), Index(kItemC, 2));
  EXPECT_EQ(plan->qlist1_[1][0], Index(kItemC, 2));
  // The key is offered because the cursor still stands on slot 1, whose item is planned and not
  // yet fitted.
  EXPECT_EQ(Label(Canvas::SOFT_KEY_1), "外す");
  EXPECT_TRUE(PressLabel("外す"));
  EXPECT_EQ(plan->qlist1_[1][0], -1);
  EXPECT_EQ(TopScreen(), plan);
  Pick(*SelectRow(*plan, 1), Index(kItemC, 2));
  // The plan is valid by now, so the refusal can come only from the money.
  App().save_->lngs[AppData::SAVEL_MONEY] = 0;
  message = SelectRow(*plan, 3);
  EXPECT_EQ(message->GetText().ToUtf8(), "お金が足りません");
}

TEST_F(ReinforceBench, TheStoryEventsRunOnceOrByTheSlotCount) {
  AppData& app = App();
  const auto part = NewPart();
  part->SetReinforceSlot(0, app.GetItem(kItemA, 0));
  // Reads the live counter at each call, so the same expression serves before and after an
  // opening.
  const auto runs = [&](int32_t id) { return app.eventNum_[id]; };
  Open(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  Open(SubForm::TYPE_REINFORCE_PARTS_SELECT);
  EXPECT_EQ(runs(180), 1) << "the select's event runs once";
  // Three slots: the first plan tells 316, every later one 127.
  OpenPlan(part);
  EXPECT_EQ(runs(316), 1);
  EXPECT_EQ(runs(127), 0);
  OpenPlan(part);
  EXPECT_EQ(runs(316), 1);
  EXPECT_EQ(runs(127), 1);
  for (int32_t i = 0; i < 2; ++i) {
    // Opened by hand with its item set, as the plan would do it, so that the event can be tried
    // twice without removing anything.
    auto remove = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_REMOVE);
    remove->item_ = app.GetItem(kItemA, 0);
    Open(remove);
  }
  EXPECT_EQ(runs(128), 1) << "the removal's event runs once";
}

TEST_F(ReinforceBench, TheItemPickLaysOutFivePerRowAndMovesCyclically) {
  auto pick = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_PARTS_ITEM);
  // Seven entries make two rows: 4 to 8, then 9 and 10 with three cells of -1 to fill up. Item 9
  // stands at place 5, so the cursor starts on page 1, cell 0.
  pick->list1_ = IntArray{4, 5, 6, 7, 8, 9, 10};
  pick->item_ = App().items_[9];
  Open(pick);
  ASSERT_EQ(pick->qlist1_.size(), 2u);
  EXPECT_EQ(Ints(pick->qlist1_[1]), (std::vector<int32_t>{9, 10, -1, -1, -1}));
  EXPECT_EQ(pick->page_, 1);
  EXPECT_EQ(pick->select_, 0);
  Frame();
  struct Case {
    int32_t key;
    int32_t page;
    int32_t select;
  };
  // Each step goes on from where the one before ended. Right from the last page wraps to page 0,
  // up from cell 0 wraps to cell 4, and the last two steps walk past item 10 into the empty cells.
  for (const Case c : {Case{Canvas::KEY_RIGHT, 0, 0}, Case{Canvas::KEY_UP, 0, 4}, Case{Canvas::KEY_DOWN, 0, 0},
                       Case{Canvas::KEY_LEFT, 1, 0}, Case{Canvas::KEY_DOWN, 1, 1}, Case{Canvas::KEY_DOWN, 1, 2}}) {
    Tap(c.key);
    EXPECT_EQ(pick->page_, c.page) << "key " << c.key;
    EXPECT_EQ(pick->select_, c.select) << "key " << c.key;
  }
  EXPECT_TRUE(PressLabel("切替"));
  EXPECT_EQ(pick->mode_, 1);
  // Cell 2 of page 1 holds -1. Selecting it still closes the pick, with result 0 and no item,
  // which a caller must be ready for.
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(pick));
  EXPECT_EQ(pick->result_, 0);
  EXPECT_EQ(pick->item_, nullptr) << "an empty cell";
}

// --- the finish ---

class ReinforceFinish : public ReinforceBench {
 protected:
  // A part with A q0 in slot 0 whose started task recycles A q0 out of
  // slot 0 and puts it into slot 2 without it leaving the stock, and puts
  // A q1 from stock into slot 0.
  std::shared_ptr<Parts> StartRecycledOrder() {
    AppData& app = App();
    const auto part = NewPart();
    // The slot is filled before the stock is set, and the stock of A q0 is 0, so the single piece
    // of that quality is the one in the part.
    part->SetReinforceSlot(0, app.GetItem(kItemA, 0));
    SetStock(kItemA, 0, 0);
    SetStock(kItemA, 1, 1);
    LaboTask& task = workshop_->laboTask_;
    task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(part));
    // The 5 is the recycling's points; Finished passes 0 here for a deletion.
    task.AddWorkTask(0, -1, 60000, 5);
    task.AddWorkTask(std::make_shared<DataPack>(app.GetItem(kItemA, 1)), 0, 60000);
    auto recycled = std::make_shared<DataPack>(app.GetItem(kItemA, 0));
    // Marks the piece as coming from the recycling, so the work does not look for it in stock,
    // where there is none.
    recycled->SetOption(1);
    task.AddWorkTask(recycled, 2, 60000);
    // Starting takes A q1 out of stock, so its count is 0 from here on.
    task.Start();
    return part;
  }
  // A part with A q0 in slot 0 and B q0 in slot 1 whose task deletes A,
  // puts A q1 into slot 0 and C q0 into the empty slot 2, applied at once
  // as a medal speed-up applies it; the finish on top.
  std::shared_ptr<SubForm> Finished(std::shared_ptr<Parts>& part, int32_t attribute = 0) {
    AppData& app = App();
    auto& parts = app.parts_;
    // Drops the model's parts from an earlier run, so a test may call this repeatedly and still
    // find exactly one.
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [](const std::shared_ptr<Parts>& p) { return p && p->modelId_ == kModel; }),
                parts.end());
    // Looked up each time, as a game loaded since the last call has new floor objects and the old
    // pointer would belong to the former hangar.
    workshop_ = app.hangar_->GetFloors(HangarFloor::MODEL_WORKSHOP, true).front();
    part = NewPart();
    // Set before the work is applied, so that a case can start with an attribute already held.
    part->attribute_ = attribute;
    part->SetReinforceSlot(0, app.GetItem(kItemA, 0));
    part->SetReinforceSlot(1, app.GetItem(kItemB, 0));
    // The stock is set outright on each call, so leftovers of an earlier run cannot hide an item
    // that was taken twice or not at all.
    SetStock(kItemA, 0, 0);
    SetStock(kItemA, 1, 1);
    SetStock(kItemB, 0, 0);
    SetStock(kItemC, 0, 1);
    LaboTask& task = workshop_->laboTask_;
    task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(part));
    task.AddWorkTask(0, -1, 60000, 0);
    task.AddWorkTask(std::make_shared<DataPack>(app.GetItem(kItemA, 1)), 0, 60000);
    task.AddWorkTask(std::make_shared<DataPack>(app.GetItem(kItemC, 0)), 2, 60000);
    task.Start();
    // LaboTaskFinish is a method of a form, so a plain dialog is opened just to call it; it stays
    // beneath the finish screen.
    auto finisher = Open(SubForm::TYPE_DIALOG);
    finisher->LaboTaskFinish(workshop_);
    // The finish screen reaches the top of the stack once the pending opening has run.
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    return TopScreen();
  }
  // The part's final state: A q1, B q0, C q0, attribute 1 and C's effect.
  void ExpectFinished(const Parts& part) {
    EXPECT_EQ(part.reinforceSlot_[0].itemId_, kItemA);
    EXPECT_EQ(part.reinforceSlot_[0].quality_, 1);
    EXPECT_EQ(part.reinforceSlot_[1].itemId_, kItemB);
    EXPECT_EQ(part.reinforceSlot_[2].itemId_, kItemC);
    // The part began with attribute 0 and took C's, although B, kept in slot 1, carries attribute
    // 2: only an inserted item changes it.
    EXPECT_EQ(part.attribute_, 1);
    ASSERT_EQ(part.specialEffects_.Length(), 1);
    // The 5 comes from the effect row given to C.
    EXPECT_EQ(Ints(part.specialEffects_[0]), (std::vector<int32_t>{0, 5, 0, 0}));
  }
};

// The work is applied to the real part before the first frame. The screen then replays it on
// reinforceShown_, a part of its own that starts from the old state, so a show cut short cannot
// leave the work half done.
TEST_F(ReinforceFinish, ItAppliesTheChangeAtOnceAndPlaysItOnACopy) {
  std::shared_ptr<Parts> part;
  const auto finish = Finished(part);
  ASSERT_TRUE(finish);
  ASSERT_EQ(finish->type_, SubForm::TYPE_REINFORCE_FINISH);
  EXPECT_EQ(workshop_->laboTask_.type_, LaboTask::TYPE_NONE) << "the floor is idle";
  ASSERT_EQ(finish->qlist1_.size(), 3u);
  // A slot's row holds the item before and after and two marks: 1, 1 for a swap, 0, 0 for a kept
  // item and 1, 0 for a slot that was empty.
  EXPECT_EQ(Ints(finish->qlist1_[0]), (std::vector<int32_t>{Index(kItemA, 0), Index(kItemA, 1), 1, 1}));
  EXPECT_EQ(Ints(finish->qlist1_[1]), (std::vector<int32_t>{Index(kItemB, 0), Index(kItemB, 0), 0, 0}));
  EXPECT_EQ(Ints(finish->qlist1_[2]), (std::vector<int32_t>{-1, Index(kItemC, 0), 1, 0}));
  std::vector<int32_t> codes;
  for (const auto& step : finish->reinforceSteps_) codes.push_back(step[0]);
  // Each action is a group of three, 0, the action and 1, and a single 2 ends the show. 100 takes
  // an item out and 101 puts one in, so the swap in slot 0 makes two groups and slot 2 one.
  EXPECT_EQ(codes, (std::vector<int32_t>{0, 100, 1, 0, 101, 1, 0, 101, 1, 2})) << "the kept slot plays nothing";
  EXPECT_EQ(Ints(finish->reinforceSteps_[1]), (std::vector<int32_t>{100, 0, 0}));
  EXPECT_EQ(Ints(finish->reinforceSteps_[4]), (std::vector<int32_t>{101, 0, 0}));
  // The last value of an action is the slot it concerns, here slot 2.
  EXPECT_EQ(Ints(finish->reinforceSteps_[7]), (std::vector<int32_t>{101, 0, 2}));
  ExpectFinished(*part);
  EXPECT_TRUE(App().partsData_[kModel]->IsFindReinforce(kItemC));

  // The show starts from the values of before; the live part never moves.
  const int32_t speedAfter = part->GetSpeck(PartsData::SPECK_SPEED);
  const int32_t defenceAfter = part->GetSpeck(PartsData::SPECK_DEFENSE);
  const auto& shownSpeed = finish->qlist2_[PartsData::SPECK_SPEED];
  EXPECT_NE(shownSpeed[2], speedAfter) << "A q0 gave less speed than A q1 with its bonus";
  int32_t frames = 0;
  bool taken = false, put = false;
  // The limit ends the loop should the show hang; the assertion after it then reports that.
  while (finish->mode_ != 2 && frames < 400) {
    Frame();
    ++frames;
    ExpectFinished(*part);
    EXPECT_EQ(part->GetSpeck(PartsData::SPECK_SPEED), speedAfter) << "frame " << frames;
    EXPECT_EQ(part->GetSpeck(PartsData::SPECK_DEFENSE), defenceAfter) << "frame " << frames;
    // The item must be seen missing from the copy at some frame, which proves that the swap is
    // shown as two actions.
    taken = taken || finish->reinforceShown_->reinforceSlot_[0].itemId_ == -1;
    put = put || finish->reinforceShown_->reinforceSlot_[2].itemId_ == kItemC;
  }
  ASSERT_EQ(finish->mode_, 2) << "the play-back ends";
  EXPECT_TRUE(taken && put);
  // The sum is 110 frames, the least that the waits add up to.
  EXPECT_GT(frames, 10 + 9 + 27 + 2 * 32) << "every step waited its frames";
  EXPECT_EQ(finish->qlist2_[PartsData::SPECK_SPEED][0], speedAfter) << "the show ends on the live values";
  EXPECT_EQ(finish->qlist2_[PartsData::SPECK_DEFENSE][0], defenceAfter);
  EXPECT_EQ(finish->reinforceShown_->attribute_, 1);
  // A few frames pass before the key, so the select meets the end of the show and not its last
  // step.
  Frames(3);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(finish));
  ExpectFinished(*part);
}

TEST_F(ReinforceFinish, OnlyTheChangedSlotsPlayAndEachOnlyWhatChangedInIt) {
  struct Case {
    const char* what;
    bool removeSlot0;  // slot 0 holds A q0 and the work takes it out
    bool insertSlot1;  // the work puts C q0 into the empty slot 1
    std::vector<int32_t> codes;
  };
  const std::vector<Case> cases = {
      {.what = "nothing but a kept item", .removeSlot0 = false, .insertSlot1 = false, .codes = {2}},
      {.what = "a slot that only loses its item", .removeSlot0 = true, .insertSlot1 = false, .codes = {0, 100, 1, 2}},
      {.what = "a slot that only gets one", .removeSlot0 = false, .insertSlot1 = true, .codes = {0, 101, 1, 2}},
      {.what = "both", .removeSlot0 = true, .insertSlot1 = true, .codes = {0, 100, 1, 0, 101, 1, 2}},
  };
  AppData& app = App();
  // Each case works on a part of its own. Those of earlier cases stay in stock, which does no harm
  // as the task names the part it is for.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto part = NewPart();
    part->SetReinforceSlot(0, app.GetItem(kItemA, 0));
    // B sits in slot 2 throughout, so each case also has a filled slot that must play nothing.
    part->SetReinforceSlot(2, app.GetItem(kItemB, 0));
    SetStock(kItemC, 0, 1);
    LaboTask& task = workshop_->laboTask_;
    task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(part));
    // With both switches off the task holds no work at all, and the show goes straight to its
    // closing step.
    if (c.removeSlot0) task.AddWorkTask(0, -1, 60000, 0);
    if (c.insertSlot1) task.AddWorkTask(std::make_shared<DataPack>(app.GetItem(kItemC, 0)), 1, 60000);
    task.Start();
    auto finisher = Open(SubForm::TYPE_DIALOG);
    finisher->LaboTaskFinish(workshop_);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    const auto finish = TopScreen();
    ASSERT_EQ(finish->type_, SubForm::TYPE_REINFORCE_FINISH);
    std::vector<int32_t> codes;
    for (const auto& step : finish->reinforceSteps_) codes.push_back(step[0]);
    EXPECT_EQ(codes, c.codes);
    // The copy is compared only after the show has run out, as it changes step by step.
    for (int32_t i = 0; i < 300 && finish->mode_ != 2; ++i) Frame();
    EXPECT_EQ(finish->reinforceShown_->reinforceSlot_[2].itemId_, kItemB) << "the kept item stays in the show";
    EXPECT_EQ(finish->reinforceShown_->reinforceSlot_[0].itemId_, c.removeSlot0 ? -1 : kItemA);
    EXPECT_EQ(finish->reinforceShown_->reinforceSlot_[1].itemId_, c.insertSlot1 ? kItemC : -1);
    // Both the finish and the dialog that opened it are closed, so that the next case starts on
    // the same stack.
    game::FormManager::GetInstance().Pop(finish);
    game::FormManager::GetInstance().Pop(finisher);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(ReinforceFinish, TheSelectKeyHurriesTheStepsButTheSettleWaitsForTheCounting) {
  std::shared_ptr<Parts> part;
  auto finish = Finished(part);
  int32_t calm = 0;
  // The first run is left alone and gives the number of frames to beat.
  while (finish->mode_ != 2 && calm < 400) {
    Frame();
    ++calm;
  }
  ASSERT_EQ(finish->mode_, 2);
  game::FormManager::GetInstance().RemoveAllForms();
  game::FormManager::GetInstance().ExecuteInitAndFinish();

  // The same work once more from the same start, so the two counts can be compared.
  finish = Finished(part);
  int32_t hurried = 0;
  bool countedWhileHurried = false;
  while (finish->mode_ != 2 && hurried < 400) {
    Tap(Canvas::KEY_SELECT);
    // A Tap runs two frames, so both are counted; counting taps would make the hurried run look
    // twice as short.
    hurried += 2;
    // Something is pending while an effect is still shown or a slot still has a value to count.
    bool pending = !finish->reinforceEffects_.empty();
    for (const auto& slot : finish->reinforceSlots_) pending = pending || !slot.diffs.empty();
    if (finish->mode_ == 2) {
      EXPECT_FALSE(pending) << "the end waits for every row and effect";
    } else {
      // Notes that values were still counting during the hurried run; without it the check at the
      // end could pass with nothing to wait for.
      countedWhileHurried = countedWhileHurried || pending;
    }
  }
  EXPECT_EQ(finish->mode_, 2);
  EXPECT_TRUE(countedWhileHurried) << "A's bonus with B counts up under the select key";
  EXPECT_LT(hurried, calm) << "the waits of the opening, focus, take-out and put-in are skipped";
  ExpectFinished(*part);
}

TEST_F(ReinforceFinish, TheEndOffersOnlyWhatTheInsertedItemsOffer) {
  std::shared_ptr<Parts> part;
  // The part holds B's attribute 2; C, inserted, offers 1; B, kept, offers
  // nothing.
  const auto finish = Finished(part, 2);
  EXPECT_EQ(part->attribute_, 2) << "an attribute already held stays";
  while (finish->mode_ != 2) Tap(Canvas::KEY_SELECT);
  Frames(3);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(finish));
  std::shared_ptr<SubForm> attribute, effect;
  // Goes through the whole stack, because the choice of the attribute need not be the top form.
  for (int32_t i = 0; i < game::FormManager::GetInstance().GetFormsNum(); ++i) {
    const auto form = std::dynamic_pointer_cast<SubForm>(game::FormManager::GetInstance().GetForm(i));
    if (form && form->type_ == SubForm::TYPE_CHOOSE_PARTS_ATTRIBUTE) attribute = form;
    if (form && form->type_ == SubForm::TYPE_CHOOSE_PARTS_SE) effect = form;
  }
  ASSERT_TRUE(attribute);
  // The attribute held comes first and C's follows. B is fitted but was not inserted, so its
  // attribute is there only because the part holds it.
  EXPECT_EQ(Ints(attribute->list1_), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(attribute->parts_, part);
  EXPECT_FALSE(effect) << "C's effect became the part's first at its put-in: nothing left to choose";
}

TEST_F(ReinforceFinish, AFloorThatEndsItsWorkOpensOneFinishAndARecycledItemIsNotDoubled) {
  LaboTask& task = workshop_->laboTask_;
  const auto part = StartRecycledOrder();
  EXPECT_EQ(Stock(kItemA, 1), 0);
  // Ten minutes are well past the three works of 60000 milliseconds each.
  Clock().Advance(10 * 60000);
  std::shared_ptr<SubForm> finish;
  // The floor announces its end in some update, not necessarily the first, so the loop goes on
  // until the finish is on top.
  for (int32_t i = 0; i < 300 && !finish; ++i) {
    workshop_->Update();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    const auto top = TopScreen();
    if (top && top->type_ == SubForm::TYPE_REINFORCE_FINISH) finish = top;
  }
  ASSERT_TRUE(finish) << "the floor announces its end";
  EXPECT_EQ(task.type_, LaboTask::TYPE_NONE);
  // As many updates again give an idle floor ample chance to open a second finish, which the count
  // below would find.
  for (int32_t i = 0; i < 300; ++i) workshop_->Update();
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  int32_t finishes = 0;
  for (const auto& form : game::FormManager::GetInstance().GetForms()) {
    const auto screen = std::dynamic_pointer_cast<SubForm>(form);
    if (screen && screen->type_ == SubForm::TYPE_REINFORCE_FINISH) ++finishes;
  }
  EXPECT_EQ(finishes, 1) << "the idle floor announces nothing more";
  EXPECT_EQ(Ints(finish->qlist1_[0]), (std::vector<int32_t>{Index(kItemA, 0), Index(kItemA, 1), 1, 1}));
  // The piece that left slot 0 turns up in slot 2, which was empty before.
  EXPECT_EQ(Ints(finish->qlist1_[2]), (std::vector<int32_t>{-1, Index(kItemA, 0), 1, 0}));
  while (finish->mode_ != 2) Tap(Canvas::KEY_SELECT);
  Frames(3);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(finish));
  EXPECT_EQ(part->reinforceSlot_[0].quality_, 1);
  EXPECT_EQ(part->reinforceSlot_[2].itemId_, kItemA);
  EXPECT_EQ(part->reinforceSlot_[2].quality_, 0);
  EXPECT_EQ(Stock(kItemA, 0), 0) << "the recycled piece is in slot 2, not in stock as well";
  EXPECT_EQ(Stock(kItemA, 1), 0);
}

TEST_F(ReinforceFinish, AWorkFinishedAtOnceMovesARecycledItemIntoItsSlotWithoutStockingIt) {
  const auto part = StartRecycledOrder();
  // Medals that cover the time end the work through the screen, not the
  // floor's update.
  const auto info = Open(std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO));
  // The second way to end a work, without the clock or the floor's update; it has to treat the
  // recycled piece just as the other does.
  info->LaboTaskFinish(workshop_);
  EXPECT_EQ(part->reinforceSlot_[0].quality_, 1);
  EXPECT_EQ(part->reinforceSlot_[2].itemId_, kItemA);
  EXPECT_EQ(part->reinforceSlot_[2].quality_, 0);
  EXPECT_EQ(Stock(kItemA, 0), 0) << "the recycled piece is in slot 2, not in stock as well";
  EXPECT_EQ(Stock(kItemA, 1), 0);
}

// Because the work is applied before the show, the saved game must hold the same result whichever
// frame the screens are closed at. The cases run through the whole show and a few frames beyond.
TEST_F(ReinforceFinish, ClosedAtAnyFrameThenSavedAndLoadedThePartIsFinishedOnce) {
  std::shared_ptr<Parts> probe;
  const auto first = Finished(probe);
  int32_t length = 0;
  // Measures the show once, so that the loop below fits its real length.
  while (first->mode_ != 2) {
    Frame();
    ++length;
  }
  game::FormManager::GetInstance().RemoveAllForms();
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  // k = 0 closes before the first frame, and the 4 extra cases close after the show has ended but
  // before a key is pressed.
  for (int32_t k = 0; k <= length + 4; ++k) {
    SCOPED_TRACE("closed at frame " + std::to_string(k));
    std::shared_ptr<Parts> part;
    const auto finish = Finished(part);
    ASSERT_TRUE(finish);
    Frames(k);
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    App().OnSaveGame();
    // The save is written in the background; loading before it has ended could read the former
    // state.
    orvel::SaveWriter::Instance().AwaitIdle();
    App().LoadGame(AppData::currentSaveSlot_, orvel::ByteArray());
    // Loading creates new parts, so the part is searched for by its model; the pointer from before
    // the load says nothing about the loaded game.
    std::vector<std::shared_ptr<Parts>> loaded;
    for (const auto& p : App().parts_) {
      if (p && p->modelId_ == kModel) loaded.push_back(p);
    }
    // Exactly one: two would mean that the part was saved twice, none that it was lost with the
    // screen.
    ASSERT_EQ(loaded.size(), 1u);
    ExpectFinished(*loaded[0]);
    EXPECT_EQ(Stock(kItemA, 0), 0) << "the deleted item is gone";
    EXPECT_EQ(Stock(kItemA, 1), 0);
    EXPECT_EQ(Stock(kItemC, 0), 0) << "the inserted items were taken once";
    // A deletion costs no points and so must give none back when the screens are removed.
    EXPECT_EQ(Points(), kPoints);
    // The floor too is taken from the loaded hangar, as workshop_ still points into the former
    // one.
    const auto floors = App().hangar_->GetFloors(HangarFloor::MODEL_WORKSHOP, true);
    ASSERT_FALSE(floors.empty());
    EXPECT_EQ(floors.front()->laboTask_.type_, LaboTask::TYPE_NONE) << "no second finish waits";
    EXPECT_TRUE(App().partsData_[kModel]->IsFindReinforce(kItemC));
  }
}

}  // namespace
}  // namespace gametest

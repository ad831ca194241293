// The screen table's rows of the composition and painting screens: the
// compositions use a material record of their own and the content's first
// aircraft model; the part select lists a part model of levels and
// reinforcement slots made from the content's.

#include <memory>
#include <vector>

#include "game/data/PartsData.h"
#include "game/menus/SubFormCompose.h"
#include "game/menus/SubFormNumbers.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ComposeKit.h"
#include "tests/game/menus/ScreenTable.h"
#include "tests/support/TestSupport.h"

namespace gametest {

namespace {

using game::DataPack;
using game::IntArray;

// Builds the table's rows for composing aircraft and parts, choosing a part's effect or attribute,
// and painting. In the fuller rows one lambda prepares the app's data and the form, a second
// drives the screen with taps and frames, and a third checks what is left behind. The helpers of
// composekit put the aircraft, part and material into the app before the form is made. A value the
// later lambdas need, such as a price or a model id, travels in b.count_, because the lambdas
// share no locals.
constexpr int32_t kComposeRowsMaterial = 16;
constexpr int32_t kComposeRowsExp = 40;
// Has to cover the price of the composition, since the material row expects the balance to end at
// exactly this amount less that price.
constexpr int64_t kComposeRowsMoney = 1'000'000;

// The values of an int array, for comparisons.
std::vector<int32_t> ComposeRowsInts(const IntArray& a) {
  std::vector<int32_t> v;
  // The null test stands before Length() in the condition, so a null array gives an empty vector
  // and compares equal to an empty one.
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) v.push_back(a[i]);
  return v;
}

}  // namespace

// The helper lambdas below are locals, so the rows capture them by copy; a capture by reference
// would dangle once the vector is returned.
std::vector<ScreenTable::Row> ScreenTable::ComposeRows() {
  // The shown frames until the composition shows its result, then select.
  const auto runExecution = [](ScreenTable& b, SubForm& exec) {
    // Draws one frame at a time and stops as soon as switch1_ is set, so the select that follows
    // meets the result and not the counting. The cap of 400 turns a result that never comes into a
    // failure instead of an endless loop.
    for (int32_t i = 0; i < 400 && !exec.switch1_; ++i) b.DrawnFrames(exec, 1);
    // A failed ASSERT returns from this lambda only: the select is skipped, but the calling row
    // goes on to its own expectations.
    ASSERT_TRUE(exec.switch1_) << "the result shows";
    b.Tap(Canvas::KEY_SELECT);
  };
  const auto money = [](ScreenTable& b) { return b.App().save_->lngs[AppData::SAVEL_MONEY]; };
  return {
      Stays(SubForm::TYPE_PARTS_LIST, "a type with no set-up and no update"),
      {SubForm::TYPE_COMPOSE_MENU, "the aircraft entry opens the aircraft select and closes the menus",
       [](ScreenTable& b) {
         composekit::OwnedPlane(b.App());
         return std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_MENU);
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_EQ(form.menus_.Length(), 2);
         EXPECT_EQ(form.menus_[0][1], 1) << "an aircraft is owned";
         b.ChooseEntry(form, SubForm::MENU_COMPOSE_AIRPLANE);
         // The cast gives null when the top form is not a SubForm, so the pointer is asserted
         // before its type is read.
         const auto select = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(select);
         EXPECT_EQ(select->type_, SubForm::TYPE_COMPOSE_PLANE_SELECT);
         // The select opened by the menu entry is taken down by hand, and the manager is run once
         // so that the pop is carried out within this row.
         game::FormManager::GetInstance().Pop(select);
         game::FormManager::GetInstance().ExecuteInitAndFinish();
       },
       true, -1, nullptr},
      {SubForm::TYPE_COMPOSE_PARTS_SELECT, "a part of levels opens its materials; both left by back",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_PARTS_SELECT);
         // Keeps the model id of the part put in stock, to prove later that the material screen
         // was opened for that very part.
         b.count_ = static_cast<int32_t>(composekit::ReinforcePart(b.App(), true)->modelId_);
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(ComposeRowsInts(form.tabs_), std::vector<int32_t>({0, 1, 2}));
         b.Tap(Canvas::KEY_SELECT);
         const auto material = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(material);
         ASSERT_EQ(material->type_, SubForm::TYPE_COMPOSE_MATERIAL);
         ASSERT_TRUE(material->parts_);
         EXPECT_EQ(material->parts_->modelId_, b.count_);
         EXPECT_TRUE(b.PressLabel("戻る"));
         // The frame between the two back presses lets the material screen leave the stack; the
         // second press is meant for the select underneath.
         b.Frame();
         EXPECT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form)) << "the select stays after the materials close";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_COMPOSE_MATERIAL, "a material put in, composed and its result shown; the screen left by back",
       [](ScreenTable& b) {
         b.App().save_->lngs[AppData::SAVEL_MONEY] = kComposeRowsMoney;
         // The material screen and the execution draw their boxes from the
         // common set.
         b.App().resCom_ = FontBankSet(230, 4, 4, 4);
         composekit::Material(b.App(), kComposeRowsMaterial, kComposeRowsExp, -1, 1);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_MATERIAL);
         form->airplane_ = composekit::OwnedPlane(b.App());
         // Level 1 with no experience is the baseline of the row's last check, which counts it as
         // 1 * 100000 + 0.
         form->airplane_->level_ = 1;
         form->airplane_->exp_ = 0;
         return form;
       },
       [runExecution](ScreenTable& b, SubForm& form) {
         ASSERT_FALSE(form.ary2_.empty());
         // The select below takes the entry under the cursor, so the row's own material has to be
         // the first one listed.
         ASSERT_EQ(form.ary2_[0]->GetItem()->GetData()->id_, kComposeRowsMaterial) << "the material listed first";
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.ary1_[0], form.ary2_[0]) << "put into the first slot";
         // The composition's price of what was put in.
         b.count_ = form.airplane_->GetComposeCost(form.ary1_[0].get());
         // A price of 0 would let the check of the balance pass without anything having been paid.
         // The price is read here, while the slot is still filled, because the slots are empty
         // after the composition.
         ASSERT_GT(b.count_, 0);
         b.Tap(Canvas::KEY_USER1);
         const auto question = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(question);
         ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
         b.Tap(Canvas::KEY_SELECT);
         const auto exec = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(exec);
         ASSERT_EQ(exec->type_, SubForm::TYPE_COMPOSE_EXECUTE);
         // The execution form is passed, not the material screen, because switch1_ is watched on
         // the form that counts the result up.
         runExecution(b, *exec);
         EXPECT_EQ(Top().get(), static_cast<orvel::FormBase*>(&form));
         EXPECT_FALSE(form.ary1_[0]) << "the slots emptied";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [money](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(b.App().GetStockItem(kComposeRowsMaterial), 0);
         EXPECT_EQ(money(b), kComposeRowsMoney - b.count_) << "the cost is paid once";
         const auto& plane = *form.airplane_;
         // Folds level and experience into one number so that a level gained with the experience
         // starting over still counts as growth. Level 1 with 40 gives 100040 and level 2 with 0
         // gives 200000, both above the starting 100000.
         EXPECT_GT(plane.level_ * 100000 + plane.exp_, 100000) << "the experience is the aircraft's";
       }},
      {SubForm::TYPE_COMPOSE_EXECUTE, "a material consumed, the result counted up and closed by select",
       [](ScreenTable& b) {
         const auto stack = composekit::Material(b.App(), kComposeRowsMaterial, kComposeRowsExp, -1, 1);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_EXECUTE);
         form->airplane_ = composekit::OwnedPlane(b.App());
         // The one material sits between two empty slots, so the list has to shrink from three
         // entries to one when the form opens.
         form->ary1_ = {nullptr, std::make_shared<DataPack>(stack), nullptr};
         return form;
       },
       [runExecution](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.ary1_.size(), 1u) << "the materials compacted";
         runExecution(b, form);
       },
       true, -1,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(b.App().GetStockItem(kComposeRowsMaterial), 0);
         EXPECT_EQ(form.list1_[SubForm::Compose::EXP_LEFT], 0) << "all the experience shown";
       }},
      {SubForm::TYPE_CHOOSE_PARTS_SE, "the offered effect chosen and confirmed replaces the part's",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_CHOOSE_PARTS_SE);
         form->parts_ = std::make_shared<game::Parts>(composekit::PartModel(b.App(), true));
         // The part starts with the effect that is also the first one offered; only taking the
         // second one, {1, 12, 1, 0}, changes it.
         form->parts_->specialEffects_ = sys::Array<IntArray>{IntArray{0, 5, 0, 0}};
         form->qlist1_ = {IntArray{0, 5, 0, 0}, IntArray{1, 12, 1, 0}};
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         // One step down goes from the first offer to the second. The first select then asks the
         // question and the second select answers it.
         b.Tap(Canvas::KEY_DOWN);
         b.Tap(Canvas::KEY_SELECT);
         const auto question = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(question);
         EXPECT_EQ(question->type_, SubForm::TYPE_DIALOG);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1,
       [](ScreenTable&, const SubForm& form) {
         EXPECT_EQ(ComposeRowsInts(form.parts_->specialEffects_[0]), std::vector<int32_t>({1, 12, 1, 0}));
       }},
      {SubForm::TYPE_CHOOSE_PARTS_ATTRIBUTE, "back keeps the attribute once confirmed",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_CHOOSE_PARTS_ATTRIBUTE);
         form->parts_ = std::make_shared<game::Parts>(composekit::PartModel(b.App(), true));
         b.count_ = form->parts_->attribute_;
         // Offers the present attribute and the next number, so a choice taken by mistake would
         // differ from the value kept in b.count_.
         form->list1_ = IntArray{form->parts_->attribute_, form->parts_->attribute_ + 1};
         return form;
       },
       [](ScreenTable& b, SubForm&) {
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
         // Back alone does not end the screen: this select confirms leaving.
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 0, [](ScreenTable& b, const SubForm& form) { EXPECT_EQ(form.parts_->attribute_, b.count_); }},
      {SubForm::TYPE_PAINT_COLOR, "grey painted with 25,000 held costs 1350, taken with the colour; left by back",
       [](ScreenTable& b) {
         b.App().save_->lngs[AppData::SAVEL_MONEY] = 25000;
         b.App().save_->strs[AppData::SAVES_PAINT_COLORS] = String(u"0");
         auto form = std::make_shared<SubForm>(SubForm::TYPE_PAINT_COLOR);
         form->airplane_ = composekit::ModelPlane(b.App());
         form->airplane_->color_ = game::AirplaneData::PAINT_RED;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_EQ(form.qlist1_.size(), 1u);
         // One colour is listed, as a pair of its number and its price. The row's check takes the
         // same 1350 from the 25000 held and expects 23650.
         EXPECT_EQ(ComposeRowsInts(form.qlist1_[0]), std::vector<int32_t>({0, 1350}));
         b.Tap(Canvas::KEY_SELECT);
         // Holding the pointer keeps the painting form alive after it has left the stack, so its
         // result_ can still be read.
         const auto exec = form.dialog_;
         ASSERT_TRUE(exec);
         EXPECT_EQ(exec->type_, SubForm::TYPE_PAINT_EXEC);
         // The painting waits for a worker, so frames are run until the form is gone and not for a
         // fixed count.
         EXPECT_TRUE(testsupport::SpinUntil([&] { return !OnStack(exec); }, [&] { b.Frame(); }));
         EXPECT_EQ(exec->result_, 1);
         b.Frame();
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [money](ScreenTable& b, const SubForm&) { EXPECT_EQ(money(b), 25000 - 1350); }},
      {SubForm::TYPE_PAINT_EXEC, "the painting waits for its worker, paints and closes with 1",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_PAINT_EXEC);
         form->airplane_ = composekit::ModelPlane(b.App());
         form->value1_ = game::AirplaneData::PAINT_BLUE;
         // The expected colour comes from painting a copy, which leaves the form's own aircraft
         // unpainted and does not assume that color_ equals the paint's constant.
         auto expected = std::make_shared<game::Airplane>(*form->airplane_);
         expected->SetPaint(game::AirplaneData::PAINT_BLUE);
         b.count_ = expected->color_;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_TRUE(testsupport::SpinUntil([&] { return !form.IsAlive() || Top().get() != &form; }, [&] { b.Frame(); }));
       },
       true, 1, [](ScreenTable& b, const SubForm& form) { EXPECT_EQ(form.airplane_->color_, b.count_); }},
  };
}

}  // namespace gametest

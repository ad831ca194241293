// The screen table's rows of the town screens.

#include "tests/game/menus/ScreenTable.h"

#include "game/core/AppData2.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/menus/SubFormTown.h"

namespace gametest {

namespace {

using game::TownData;

// The content's first town in state, its growth back at 0 and a sortie's
// growth unscaled.
std::shared_ptr<TownData> TownRowsTown(game::AppData& app, int32_t state) {
  // This is the content's own town, not a copy, so what is set here is seen by whatever reads
  // townData_[0].
  const auto& town = app.townData_[0];
  town->ChangeState(state);
  // With growth starting at 0, the growth after a sortie equals the gain itself, which the growth
  // row relies on.
  town->growth_ = 0;
  town->growthRevise_ = 100;
  return town;
}

// Area and stage are both taken from the form's own town, so the three agree; the growth row
// passes this stage on to GrowthGain.
std::shared_ptr<game::SubForm> TownRowsScreen(game::AppData& app, int32_t type, int32_t state) {
  auto form = std::make_shared<game::SubForm>(type);
  form->town_ = TownRowsTown(app, state);
  form->area_ = form->town_->GetField();
  form->stage_ = form->town_->GetStage();
  return form;
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::TownRows() {
  return {
      {SubForm::TYPE_TOWN, "the town's shop opened and left, then the way out chosen: found, farewell said",
       [](ScreenTable& b) {
         // The visits to the exit event so far; the last check expects exactly one more.
         b.count_ = b.App().eventNum_[game::AppData2::EVENT_TOWN_EXIT];
         // The town starts unfound so that the steps can see the opening itself turn it to found.
         return TownRowsScreen(b.App(), SubForm::TYPE_TOWN, game::BaseData::STATE_UNFINDED);
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.town_->state_, game::BaseData::STATE_FINDED) << "found as it opens";
         b.Tap(Canvas::KEY_SELECT);
         // The cast gives null when the top screen is not a SubForm, and the assertion stops the
         // steps before the pointer is used.
         const auto shop = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(shop);
         ASSERT_EQ(shop->type_, SubForm::TYPE_TOWN_SHOP);
         EXPECT_EQ(shop->town_, form.town_);
         // The shop is closed directly, without a key, and the frame after it lets the stack drop
         // it. The town screen must be on top again before the next keys, or they would reach
         // another screen.
         shop->Pop(-1);
         b.Frame();
         ASSERT_TRUE(Top().get() == &form);
         // The cursor is still on the shop entry; one step down is the way out.
         b.Tap(Canvas::KEY_DOWN);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(b.App().eventNum_[game::AppData2::EVENT_TOWN_EXIT], b.count_ + 1);
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_TALK_CHARA], form.town_->chara_);
       }},
      {SubForm::TYPE_TOWN_GROWTH, "the count-up cut short by select twice, the growth applied, closed by select",
       [](ScreenTable& b) { return TownRowsScreen(b.App(), SubForm::TYPE_TOWN_GROWTH, game::BaseData::STATE_FINDED); },
       [](ScreenTable& b, SubForm& form) {
         // The expected gain is worked out before any key, while the town's growth is still 0. It
         // must be above 0, or the later comparison would hold even if nothing were applied.
         const int32_t gain = SubForm::Town::GrowthGain(form.stage_.get(), *form.town_, 0, 0);
         ASSERT_GT(gain, 0);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.select_, 1) << "the enemies counted at once";
         // The second select ends the count and applies the growth: mode_ becomes 1 and growth_
         // goes from 0 to gain.
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.mode_, 1);
         EXPECT_EQ(form.town_->growth_, gain);
         // No key is pressed here: mode_ moves from 1 to 2 by frames alone, and the closing select
         // is sent only then.
         b.Frames(10);
         EXPECT_EQ(form.mode_, 2);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, [](ScreenTable&, const SubForm& form) { form.town_->growth_ = 0; }},
      {SubForm::TYPE_TOWN_INFO, "the town information of a grown town with goods, left by its back label",
       [](ScreenTable& b) {
         // The two towns of the first field found, opened on the one whose
         // shop sells, grown as a few visits grow it.
         const auto& towns = b.App().townData_;
         // Finding both towns gives the screen two pages, town 0 on page 0 and town 1 on page 1,
         // which is why the steps expect page_ 1.
         for (int32_t id : {0, 1}) towns[id]->ChangeState(game::BaseData::STATE_FINDED);
         // This changes the content's own town; the row's last function puts the growth back to 0.
         towns[1]->growth_ = 4250;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_TOWN_INFO);
         form->town_ = towns[1];
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frame();
         EXPECT_EQ(form.page_, 1) << "opened on the town it was asked for";
         ASSERT_EQ(form.aryList_.size(), 2u);
         EXPECT_FALSE(form.aryList_[1].empty()) << "the town's shop sells";
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable& b, const SubForm&) { b.App().townData_[1]->growth_ = 0; }},
  };
}

}  // namespace gametest

// The screen table's rows of training, power-up, rank-up notice and lunch choice.

#include "tests/game/menus/ScreenTable.h"

#include "game/data/TrainingData.h"

namespace gametest {

namespace {

using game::Character;

// The content's first training, found, for the rested leader.
std::shared_ptr<game::SubForm> TrainingRowsLeaderTraining(game::AppData& app) {
  // Only the first non-null training is found. With none in the content the form is still made,
  // and the row's check of the list length reports it.
  for (const auto& t : app.trainingData_) {
    if (t) {
      t->state_ = game::BaseData::STATE_FINDED;
      break;
    }
  }
  const auto& leader = app.characters_[game::AppData::CHARA_LEADER];
  leader->energy_ = leader->GetEnergyMax();
  // Money is set outright, so the row doesn't depend on what a new save holds.
  app.save_->lngs[game::AppData::SAVEL_MONEY] = 100000;
  auto form = std::make_shared<game::SubForm>(game::SubForm::TYPE_TRAINING);
  form->chara_ = leader;
  return form;
}

// The sum over all statuses shows a gain whichever status the training raises: if one goes from 0
// to 2 and the rest stay, the sum rises by 2.
int32_t TrainingRowsTrained(game::AppData& app) {
  const auto& leader = app.characters_[game::AppData::CHARA_LEADER];
  int32_t sum = 0;
  for (int32_t i = 0; i < Character::STATUS_END; ++i) sum += leader->trainingStatus_[i];
  return sum;
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::TrainingRows() {
  return {
      {SubForm::TYPE_TRAINING, "the first training run to its result, the list shown again, back",
       [](ScreenTable& b) {
         auto form = TrainingRowsLeaderTraining(b.App());
         // Taken before the steps run, as the baseline for the gain.
         b.count_ = TrainingRowsTrained(b.App());
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_GE(form.list1_.Length(), 1) << "the content's training is listed";
         b.Tap(Canvas::KEY_SELECT);
         ASSERT_EQ(form.mode_, 1);
         // Checked before any further frame, so the gain must come from the select itself and not
         // from the end of the run.
         EXPECT_GT(TrainingRowsTrained(b.App()), b.count_) << "the gains are the pilot's at once";
         // The frame counts follow the screen's own timing: 57 frames bring mode_ from 1 to 2, and
         // 65 more raise switch1_, after which select returns to the list in mode 0. A change to
         // those timings needs these numbers changed too.
         b.Frames(57);
         ASSERT_EQ(form.mode_, 2);
         b.Frames(65);
         ASSERT_TRUE(form.switch1_);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.mode_, 0);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_RANKUP, "both pages read; the stamina refilled for the new rank",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_RANKUP);
         form->value1_ = 1;
         // The new rank; the last check compares the stamina with the maximum for this same 3, so
         // the two must change together.
         form->value2_ = 3;
         // Stamina is emptied first, so that a full value at the end can only come from the
         // refill.
         b.App().save_->ints[AppData::SAVEI_STAMINA] = 0;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.DrawnFrames(form, 18);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.mode_, 1);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_STAMINA], AppData::GetStaminaMax(3));
       }},
      {SubForm::TYPE_POWERUP_CHARA_PLAN, "points given by right and taken back by back",
       [](ScreenTable& b) {
         b.App().save_->ints[AppData::SAVEI_POINT] = 50;
         return std::make_shared<SubForm>(SubForm::TYPE_POWERUP_CHARA_PLAN);
       },
       [](ScreenTable& b, SubForm& form) {
         b.Press(Canvas::KEY_RIGHT);
         b.Press(Canvas::KEY_RIGHT);
         // Two presses to the right give two points to the first status. They are only planned:
         // after back the save must still hold all 50.
         EXPECT_EQ(form.list1_[0], 2);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_POINT], 50); }},
      {SubForm::TYPE_POWERUP_CHARA_EXEC, "ten points poured into the leader's first status, select closes",
       [](ScreenTable& b) {
         b.App().save_->ints[AppData::SAVEI_POINT] = 10;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_POWERUP_CHARA_EXEC);
         form->chara_ = b.App().GetLeader();
         // One array of ten for each status, as the plan to carry out; only the first entry of the
         // first status is then given points.
         for (int32_t i = 0; i < Character::STATUS_END; ++i) form->qlist1_.push_back(game::IntArray(10));
         // The plan spends exactly the 10 points in the save, so 0 are left once the screen has
         // opened.
         form->qlist1_[0][0] = 10;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_POINT], 0) << "paid when it opens";
         // The wait ends as soon as mode_ is 5. The limit of 400 frames makes a screen that never
         // gets there fail the next assertion rather than loop for ever.
         for (int32_t i = 0; i < 400 && form.mode_ != 5; ++i) b.Frame();
         ASSERT_EQ(form.mode_, 5);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
      {SubForm::TYPE_LUNCH_SELECT, "the content's lunch, made available, chosen",
       [](ScreenTable& b) {
         // Stays -1 when the content has no lunch, which the steps test before anything else.
         b.count_ = -1;
         for (const auto& data : b.App().itemData_) {
           if (data && data->category_ == game::ItemData::CATEGORY_LUNCH) {
             data->state_ = game::BaseData::STATE_FINDED;
             b.count_ = data->id_;
             break;
           }
         }
         b.App().save_->lngs[AppData::SAVEL_MONEY] = 100000;
         return std::make_shared<SubForm>(SubForm::TYPE_LUNCH_SELECT);
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_GE(b.count_, 0) << "the content has a lunch";
         ASSERT_GE(form.list1_.Length(), 1);
         // list1_ holds item ids, so the cursor moves down until the id under it is the lunch's:
         // from row 0 to row 2 takes two taps. The list's length bounds the search, and a wrong
         // choice shows in the last check of the id.
         for (int32_t i = 0; i < form.list1_.Length() && form.list1_[form.select_] != b.count_; ++i) {
           b.Tap(Canvas::KEY_DOWN);
         }
         b.Tap(Canvas::KEY_SELECT);
       },
       true, 1,
       [](ScreenTable& b, const SubForm& form) {
         // The chosen record must be there before its id is read.
         ASSERT_TRUE(form.itemData_);
         EXPECT_EQ(form.itemData_->id_, b.count_);
       }},
  };
}

}  // namespace gametest

// The screen table's rows of the adventure result and special prize.

#include "tests/game/menus/ScreenTable.h"

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/data/StageData.h"

namespace gametest {

namespace {

// The first stage of the content that lies in an area.
std::shared_ptr<game::StageData> AdvRowsStage(game::AppData& app) {
  // Null slots of the stage table and stages without an area are passed over. With no match the
  // result is null, and the maker below then leaves the field's area null as well.
  for (const auto& stage : app.stageData_) {
    if (stage && stage->GetArea()) return stage;
  }
  return nullptr;
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::AdventureResultRows() {
  return {
      {SubForm::TYPE_ADVENTURE_RESULT, "the counters run by select and the result confirmed",
       [](ScreenTable& b) {
         auto field = std::make_shared<game::Field>();
         field->stage_ = AdvRowsStage(b.App());
         field->area_ = field->stage_ ? field->stage_->GetArea() : nullptr;
         field->turn_ = 8;
         field->myGroup_ = std::make_shared<game::FieldGroup>();
         // The field belongs to the shared app data, so the row's check resets it after the close.
         b.App().field_ = field;
         // The money is read before the screen is made, so that the check can tell what the result
         // paid out. It is narrowed to fit count_ and widened again for the comparison.
         b.count_ = static_cast<int32_t>(b.App().save_->lngs[AppData::SAVEL_MONEY]);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ADVENTURE_RESULT);
         form->fieldGroup_ = field->myGroup_;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frames(10);
         // A rank-up or a special prize pops up over the result: closed.
         for (int32_t i = 0; i < 60 && form.select_ < SubForm::ADVRESULT_END; ++i) {
           // While another form is on top, select would go to that form. It is popped and given a
           // frame to go, and the counters carry on with the next pass; 60 passes bound the wait.
           if (Top().get() != &form) {
             Top()->Pop();
             b.Frame();
           } else {
             b.Tap(Canvas::KEY_SELECT);
           }
         }
         // A failure here returns from the drive, so the confirming tap below is sent only to a
         // result whose counters have run out.
         ASSERT_TRUE(form.switch1_ || form.select_ == SubForm::ADVRESULT_END);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm& form) {
         EXPECT_EQ(b.App().save_->lngs[AppData::SAVEL_MONEY], int64_t{b.count_} + form.qlist2_[SubForm::ADVRESULT_PRIZE][0]);
         b.App().field_.reset();
       }},
      {SubForm::TYPE_ADV_SPECIAL_BONUS, "a prize shown and closed",
       [](ScreenTable& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ADV_SPECIAL_BONUS);
         form->stage_ = AdvRowsStage(b.App());
         form->arg1_ = 0;
         return form;
       },
       [](ScreenTable& b, SubForm& form) {
         b.Frames(45);
         EXPECT_TRUE(form.switch1_);
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, nullptr},
  };
}

}  // namespace gametest

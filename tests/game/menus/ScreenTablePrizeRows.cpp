// The screen table's rows of decorations, team promotion, ending and the prize ceremony.

#include "tests/game/menus/ScreenTable.h"

#include "game/data/DecorationData.h"

namespace gametest {

// The helper below is static, so the row lambdas use it without capturing it and it is still there
// when they run after this method has returned.
std::vector<ScreenTable::Row> ScreenTable::PrizeRows() {
  // Frames until the ceremony reads the key (at most n).
  static const auto untilKey = [](ScreenTable& b, const SubForm& form, int32_t n) {
    // The flag is looked at before each frame, so a form that is already ready runs none, and one
    // that never gets ready stops after n frames and fails below.
    for (int32_t i = 0; i < n && !form.switch1_; ++i) b.Frame();
    ASSERT_TRUE(form.switch1_);
  };
  return {
      Stays(SubForm::TYPE_DECORATION_LIST, "a number without a screen"),
      {SubForm::TYPE_DECORATION_INFO, "the found decorations paged and left by back",
       [](ScreenTable& b) {
         // Every filled entry is marked found, so that the screen has a further page for the right
         // key to turn to. Gaps in the table are passed over.
         for (const auto& deco : b.App().decorationData_) {
           if (deco) deco->state_ = game::DecorationData::STATE_FINDED;
         }
         return std::make_shared<SubForm>(SubForm::TYPE_DECORATION_INFO);
       },
       [](ScreenTable& b, SubForm& form) {
         b.Tap(Canvas::KEY_RIGHT);
         EXPECT_EQ(form.page_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, nullptr},
      {SubForm::TYPE_RATING_UP, "the cheer waited for and the promotion taken",
       [](ScreenTable& b) {
         // The rating is noted before the opening, as the check wants one step up from whatever it
         // was: 3 must become 4.
         b.count_ = b.App().save_->ints[AppData::SAVEI_TEAM_RATING];
         return std::make_shared<SubForm>(SubForm::TYPE_RATING_UP);
       },
       [](ScreenTable& b, SubForm& form) {
         // A fatal failure inside untilKey ends only untilKey. This wrapper ends the row's keys
         // too, so select is not sent to a ceremony that is not listening.
         ASSERT_NO_FATAL_FAILURE(untilKey(b, form, 60));
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_TEAM_RATING], b.count_ + 1);
       }},
      {SubForm::TYPE_ACQUIRE_DECORATION, "a ready decoration pinned and awarded",
       [](ScreenTable& b) {
         // The row works on entry 0 of the table, which has to be filled, and the check reads the
         // same entry again.
         const auto& deco = b.App().decorationData_[0];
         deco->acquireOk_ = true;
         b.count_ = deco->acquireRank_;
         return std::make_shared<SubForm>(SubForm::TYPE_ACQUIRE_DECORATION);
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_NO_FATAL_FAILURE(untilKey(b, form, 200));
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().decorationData_[0]->acquireRank_, b.count_ + 1);
       }},
      {SubForm::TYPE_ENDING, "the ending's cheer waited for and ended",
       [](ScreenTable& b) {
         // The flag is raised here so that the check means something: the ending itself has to
         // lower it by the time it closes.
         b.App().On(AppData::FLAG_ENDING);
         return std::make_shared<SubForm>(SubForm::TYPE_ENDING);
       },
       [](ScreenTable& b, SubForm& form) {
         ASSERT_NO_FATAL_FAILURE(untilKey(b, form, 60));
         b.Tap(Canvas::KEY_SELECT);
       },
       true, -1, [](ScreenTable& b, const SubForm&) { EXPECT_FALSE(b.App().Check(AppData::FLAG_ENDING)); }},
  };
}

}  // namespace gametest

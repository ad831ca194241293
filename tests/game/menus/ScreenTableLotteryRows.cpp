// The screen table's rows of the lottery screens.

#include "tests/game/menus/ScreenTable.h"

#include "game/data/LotData.h"
#include "game/menus/SubFormLottery.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/LotteryPools.h"

namespace gametest {

namespace {

// An index into eventNum_, whose entry goes up by one when the lottery is left.
constexpr int32_t kLotteryRowsFarewell = 193;

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::LotteryRows() {
  // Frames until the lottery has its samples in and is past loading.
  const auto loaded = [](ScreenTable& b, const SubForm& lottery) {
    // A frame is run inside the condition, as mode_ changes only when the screen runs; 0 means
    // still loading. The row functions capture this helper by value because they are called after
    // LotteryRows has returned.
    EXPECT_TRUE(testsupport::SpinUntil([&] {
      b.Frame();
      return lottery.mode_ != 0;
    })) << "the samples never came in";
  };
  return {
      {SubForm::TYPE_LOTTERY_SELECT, "the first lot chosen from the banner, the lottery left: both gone",
       [](ScreenTable& b) {
         b.count_ = b.App().eventNum_[kLotteryRowsFarewell];
         auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY_SELECT);
         form->arg1_ = 1;
         return form;
       },
       [loaded](ScreenTable& b, SubForm& form) {
         EXPECT_EQ(form.mode_, 1);
         b.Tap(Canvas::KEY_SELECT);
         // The shared pointer keeps the lottery alive after it has left the stack, so that OnStack
         // can still be asked about it at the end.
         const auto lottery = std::dynamic_pointer_cast<SubForm>(Top());
         ASSERT_TRUE(lottery && lottery->type_ == SubForm::TYPE_LOTTERY);
         // The same object is expected, not merely an equal one: the lottery works on the game's
         // own lot.
         EXPECT_EQ(lottery->lot_, b.App().lotData_[0]);
         loaded(b, *lottery);
         // A negative index means that the form is no longer on the stack. The selection is
         // already gone while the lottery is still open, so back does not return to it.
         EXPECT_LT(game::FormManager::GetInstance().GetFormIndex(&form), 0) << "the lottery removed the selection";
         EXPECT_TRUE(b.PressLabel("戻る"));
         b.Frames(15);
         EXPECT_FALSE(OnStack(lottery));
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         // One more than before, not two: the selection must not count a farewell of its own when
         // the lottery removes it.
         EXPECT_EQ(b.App().eventNum_[kLotteryRowsFarewell], b.count_ + 1) << "the lottery's farewell alone";
       }},
      {SubForm::TYPE_LOTTERY, "a point draw rolled, stopped, fallen and handed over, then left",
       [](ScreenTable& b) {
         testsupport::LotteryPools::Install(b.App());
         // Points are spent by the draw, so each opening starts from 100 again. One draw at 4
         // points leaves the 96 that the check expects.
         b.App().save_->ints[AppData::SAVEI_POINT] = 100;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY);
         form->lot_ = b.App().lotData_[game::LotData::ID_ITEM];
         return form;
       },
       [loaded](ScreenTable& b, SubForm& form) {
         loaded(b, form);
         ASSERT_EQ(form.mode_, 1);
         ASSERT_FALSE(form.qlist3_.empty());
         // The first way to pay must be points, since the select below takes the first entry
         // without moving the cursor.
         EXPECT_EQ(form.qlist3_[0][0], SubForm::Lottery::PAY_POINT);
         // The value is a bit mask: 1 << 8 is 256, with bit 8 alone set. It has to be in place
         // before the select that starts the roll.
         Touch(game::GameView::VALUE_SELECTS, 1 << 8);
         b.Tap(Canvas::KEY_SELECT);
         ASSERT_EQ(form.mode_, 2);
         // Rolling goes from mode 2 to mode 3 by itself within eight frames. Only then does a
         // select stop it.
         b.Frames(8);
         ASSERT_EQ(form.mode_, 3);
         b.Tap(Canvas::KEY_SELECT);
         // The prizes are drawn on the screen's worker.
         ASSERT_TRUE(testsupport::SpinUntil([&] {
           // Frames run only while the mode is still 3. A frame too many could carry the screen
           // beyond mode 4, which is asserted next.
           if (form.mode_ == 3) b.Frames(1);
           return form.mode_ != 3;
         }));
         ASSERT_EQ(form.mode_, 4);
         // The prize is already in the buffer while it is still falling on the screen. The check
         // at the end wants the buffer empty, once the prize has been handed over.
         EXPECT_EQ(b.App().lotteryGiftBuffer_.size(), 1u);
         // The fall takes a varying number of frames, so the loop watches the mode. 400 is only
         // the limit at which a stuck screen fails the assertion below.
         for (int32_t i = 0; i < 400 && form.mode_ == 4; ++i) b.DrawnFrames(form, 1);
         ASSERT_EQ(form.mode_, 5);
         // The got-item window opens over five frames before it takes the select.
         b.DrawnFrames(form, 6);
         EXPECT_TRUE(form.switch1_);
         b.Tap(Canvas::KEY_SELECT);
         EXPECT_EQ(form.mode_, 6);
         // After the window is closed, mode 6 leads back to mode 1, where another draw could
         // begin. Back is pressed from there, and the last 15 frames let the lottery leave.
         b.Frames(16);
         EXPECT_EQ(form.mode_, 1);
         EXPECT_TRUE(b.PressLabel("戻る"));
         b.Frames(15);
       },
       true, -1,
       [](ScreenTable& b, const SubForm&) {
         EXPECT_EQ(b.App().save_->ints[AppData::SAVEI_POINT], 96) << "one draw at 4 points";
         EXPECT_TRUE(b.App().lotteryGiftBuffer_.empty()) << "the prize handed over";
         EXPECT_FALSE(b.App().resLottery_) << "the lottery's pictures released";
       },
       // No way back while the samples load.
       {"", ""}},
  };
}

}  // namespace gametest

// The pupils' login report and the daily login bonus on the menu bench:
// the report's rows, its rating and its scroll, the bonus's rows by the run
// of days and its three presses, and the credit of each: once, with the
// record it came from cleared, and saved so that a write failing or the
// process dying at any step of that save leaves after a load the rewards
// credited with the record gone, or neither.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormLogin.h"
#include "game/model/DataPack.h"
#include "game/online/OrvelService.h"
#include "tests/support/StoppingFileIo.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SaveStopKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::ItemData;
using game::SubForm;
using orvel::Canvas;

// Fixture for the login report and the login bonus. It pins the reward models and picks a content
// item the player holds none of, so that credits can be checked as exact differences.
class LoginScreens : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    // The wallet travels in the service's block of the game save.
    service_ = std::make_shared<game::OrvelService>();
    // The instance is global, so TearDown sets it back to null once the bench has been taken down.
    orvel::OrvelBase::SetInstance(service_);
    // The reward models as the game's table has them: one of each fixed
    // reward.
    const struct {
      int32_t id, category;
    } rewards[] = {{ItemData::ID_MONEY, ItemData::CATEGORY_GOLD},
                   {ItemData::ID_POINT, ItemData::CATEGORY_DATA},
                   {ItemData::ID_MEDAL, ItemData::CATEGORY_MEDAL}};
    for (const auto& r : rewards) {
      // Checked before use, because the model is written through the pointer in the next lines.
      const auto& model = App().itemData_[r.id];
      ASSERT_TRUE(model) << "the content has the reward model " << r.id;
      model->category_ = r.category;
      // One row holding the single value 1, so that a reward's count is not multiplied by its
      // table.
      model->data_ = game::IntTable{game::IntArray{1}};
    }
    // An item of the content that the player holds none of, kept by its
    // count (not a fixed reward).
    const auto& items = App().itemData_;
    // Stops at the first match, as item_ is then no longer -1. The candidate must have a stock of
    // 0, because the tests compare its stock with the haul's count directly.
    for (int32_t id = 0; id < items.Length() && item_ == -1; ++id) {
      const bool reward = id == ItemData::ID_MONEY || id == ItemData::ID_POINT || id == ItemData::ID_MEDAL;
      if (!reward && items[id] && items[id]->category_ == ItemData::CATEGORY_BUILD && App().GetItem(id, 0) &&
          App().GetStockItem(id) == 0) {
        item_ = id;
      }
    }
    ASSERT_NE(item_, -1) << "the content has a building item";
  }
  void TearDown() override {
    // Takes out a file layer that a test may have left installed when it ended early, before the
    // bench is taken down.
    orvel::FileIo::Install(nullptr);
    MenuBench::TearDown();
    orvel::OrvelBase::SetInstance(nullptr);
  }
  std::shared_ptr<game::OrvelService> service_;
  game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Returns a reference, so tests both read and set a save slot through it. The save is looked up
  // on each call, which keeps it right after a load.
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }
  int32_t item_ = -1;
  int64_t Money() { return Long(AppData::SAVEL_MONEY); }
  int32_t Points() { return Int(AppData::SAVEI_POINT); }
  // The pupils' haul {_, _, money, points, medals} and the items they found.
  void Haul(int32_t money, int32_t points, int32_t medals, int32_t items) {
    // Positions 2, 3 and 4 hold money, points and medals. The item list is emptied first, so a
    // second Haul in the same test replaces the first instead of adding to it.
    App().pupilLoginInfo_ = game::IntArray({0, 0, money, points, medals});
    App().pupilLoginItems_.clear();
    if (items > 0) App().pupilLoginItems_.push_back({AppData::PackElementsInfo({0, -1, 0, item_}), items});
  }
  // Keeps the order of the rows, so comparing the result checks the order as well as the contents.
  static std::vector<int32_t> RowIds(const game::DataList& rows) {
    std::vector<int32_t> ids;
    for (const auto& row : rows) ids.push_back(row->GetItemData(true)->id_);
    return ids;
  }
  // The extra frame lets the press pass before the next key.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  game::ByteArray Saved() {
    App().SaveGame(false, true);
    // The write may still be under way when SaveGame returns, so the record is read only once the
    // writer is idle.
    orvel::SaveWriter::Instance().AwaitIdle();
    return orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  }
};

TEST_F(LoginScreens, TheRatingWeighsEachPartOfTheHaulByRank) {
  // The parts add up, each rounded down. For 999 money, 9 points and 1 medal at rank 1: 999 of
  // 1000 gives 39 out of 40, 9 of 10 gives 36, and one medal out of 50 gives nothing, so 75.
  const struct {
    int32_t money, points, medals, items, rank, rating;
  } cases[] = {
      {1000, 0, 0, 0, 1, 40},  {1000, 0, 0, 0, 11, 20}, {0, 0, 50, 0, 1, 40},       {0, 0, 0, 3, 5, 30},
      {0, 10, 0, 0, 1, 40},    {0, 10, 0, 0, 31, 20},   {999, 9, 1, 0, 1, 39 + 36},
      // A rank whose divisors come to 0 counts neither money nor points.
      {1000, 10, 0, 0, -9, 57}, {1000, 10, 0, 0, -29, -20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("money " + std::to_string(c.money) + " points " + std::to_string(c.points) + " rank " +
                 std::to_string(c.rank));
    EXPECT_EQ(SubForm::Login::Rate(c.money, c.points, c.medals, c.items, c.rank), c.rating);
  }
  // 2^40 items would overflow an int32_t, and the rating is held at its maximum instead of
  // wrapping to some other value.
  EXPECT_EQ(SubForm::Login::Rate(0, 0, 0, int64_t{1} << 40, 1), INT32_MAX) << "a huge haul stays an int";
}

TEST_F(LoginScreens, TheReportListsTheHaulInItsOrderAndRatesIt) {
  // The form rates with the player's rank, so it is fixed here: 1000 money at rank 1 gives the 40
  // of the first case in the rating test.
  Int(AppData::SAVEI_RANK) = 1;
  Haul(1000, 0, 0, 0);
  auto form = Open(SubForm::TYPE_LOGIN);
  EXPECT_EQ(RowIds(form->ary1_), (std::vector<int32_t>{ItemData::ID_MONEY})) << "money only: one row";
  EXPECT_EQ(form->ary1_[0]->opt_, (std::vector<int32_t>{1000}));
  EXPECT_EQ(form->value1_, 40);
  Forms().Pop(form);
  Forms().ExecuteInitAndFinish();

  Haul(500, 7, 3, 4);
  form = Open(SubForm::TYPE_LOGIN);
  // The rows come in a fixed order: money, points, medals, then the found items. A part with a
  // count of 0 gets no row, as the first haul shows.
  EXPECT_EQ(RowIds(form->ary1_), (std::vector<int32_t>{ItemData::ID_MONEY, ItemData::ID_POINT, ItemData::ID_MEDAL,
                                                       item_}));
  EXPECT_EQ(form->ary1_[3]->opt_, (std::vector<int32_t>{4}));
  EXPECT_EQ(form->value1_, SubForm::Login::Rate(500, 7, 3, 4, 1));
  // Four rows scroll by one and stop there.
  for (int32_t i = 0; i < 3; ++i) Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(form->scrollValue_, 1);
  Tap(Canvas::KEY_UP);
  Tap(Canvas::KEY_UP);
  EXPECT_EQ(form->scrollValue_, 0);
}

TEST_F(LoginScreens, TheReportCreditsEveryRowOnceAndClearsTheRecord) {
  Haul(500, 7, 3, 4);
  // The amounts held are read before the form opens, so the checks below don't depend on what the
  // bench starts with.
  const int32_t medals = App().GetMedal();
  const int64_t money = Money();
  const int32_t points = Points();
  const int32_t pupilMedals = Int(AppData::SAVEI_PUPIL_MEDAL);
  const auto form = Open(SubForm::TYPE_LOGIN);
  Frame();
  EXPECT_TRUE(OnStack(form)) << "nothing is credited before select";
  EXPECT_EQ(App().GetMedal(), medals);
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(App().GetMedal(), medals + 3);
  // Medals from the pupils are counted in a slot of their own besides the player's medals, and
  // both rise by the same 3.
  EXPECT_EQ(Int(AppData::SAVEI_PUPIL_MEDAL), pupilMedals + 3);
  EXPECT_EQ(Money(), money + 500);
  EXPECT_EQ(Points(), points + 7);
  EXPECT_EQ(App().GetStockItem(item_), 4);
  // The record is zeroed in place, so it keeps its five elements. The assert also guards the
  // indexing below.
  ASSERT_EQ(App().pupilLoginInfo_.Length(), 5);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(App().pupilLoginInfo_[i], 0) << "element " << i;
  EXPECT_TRUE(App().pupilLoginItems_.empty());
}

TEST_F(LoginScreens, TheBonusGivesAMedalAndPointsByTheRunOfDays) {
  // The totals are medals, then points. The points equal the run of days up to 10: day 2 gives 2,
  // day 10 gives 10 and day 15 still 10. Day 1 gives no rows.
  const struct {
    int32_t days;
    std::vector<int32_t> totals;
  } cases[] = {{1, {}}, {2, {1, 2}}, {10, {1, 10}}, {15, {1, 10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.days));
    Int(AppData::SAVEI_BOOT_DAYS_CONTINUE) = c.days;
    const auto form = Open(SubForm::TYPE_LOGIN_BONUS);
    std::vector<int32_t> totals;
    for (const auto& row : form->ary2_) {
      // opt_ holds the count shown at position 0 and the full count at position 1. The count-up
      // raises the first to the second.
      EXPECT_EQ(row->opt_[0], 0) << "nothing shown yet";
      totals.push_back(row->opt_[1]);
    }
    EXPECT_EQ(totals, c.totals);
    if (!c.totals.empty()) {
      EXPECT_EQ(RowIds(form->ary2_), (std::vector<int32_t>{ItemData::ID_MEDAL, ItemData::ID_POINT}));
    }
    EXPECT_EQ(form->value1_, c.totals.empty() ? 0 : c.totals[1]);
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(LoginScreens, TheBonusTalksOnlyTheFirstTimeThereIsABonus) {
  // eventNum_ at this index counts how often the talk has been held. An opening without a bonus
  // must leave it at 0, or the first real bonus would pass in silence.
  const int32_t event = 388;
  Int(AppData::SAVEI_BOOT_DAYS_CONTINUE) = 1;
  Forms().Pop(Open(SubForm::TYPE_LOGIN_BONUS));
  Forms().ExecuteInitAndFinish();
  EXPECT_EQ(App().eventNum_[event], 0);
  for (int32_t i = 0; i < 2; ++i) {
    Int(AppData::SAVEI_BOOT_DAYS_CONTINUE) = 3;
    // Clears the form of the previous round and whatever it put on the stack, so that the second
    // opening starts from the same place.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    Open(SubForm::TYPE_LOGIN_BONUS);
  }
  EXPECT_EQ(App().eventNum_[event], 1);
}

TEST_F(LoginScreens, SelectSkipsTheFadeThenTheCountUpAndTheThirdPressCredits) {
  Int(AppData::SAVEI_BOOT_DAYS_CONTINUE) = 2;
  // Marks the talk as already held, so the presses below go to the bonus form.
  App().eventNum_[388] = 1;
  const int32_t medals = App().GetMedal();
  const int32_t points = Points();
  const auto form = Open(SubForm::TYPE_LOGIN_BONUS);
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 1);
  EXPECT_EQ(form->value2_, 255) << "the fade ends lit";
  Frame();
  Press(Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 2);
  // Skipping the count-up must still leave the shown count equal to the total in both rows, not
  // wherever the animation had got to.
  EXPECT_EQ(form->ary2_[0]->opt_, (std::vector<int32_t>{1, 1})) << "each row shows its whole count";
  EXPECT_EQ(form->ary2_[1]->opt_, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(form->sparkles_.size(), 1u);
  Frame();
  EXPECT_EQ(App().GetMedal(), medals) << "nothing credited before the third press";
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(App().GetMedal(), medals + 1);
  EXPECT_EQ(Points(), points + 2);
}

TEST_F(LoginScreens, LeftAloneTheBonusFadesInCountsUpAndWaits) {
  Int(AppData::SAVEI_BOOT_DAYS_CONTINUE) = 12;
  App().eventNum_[388] = 1;
  const auto form = Open(SubForm::TYPE_LOGIN_BONUS);
  int32_t frames = 0;
  std::vector<int32_t> shown;
  // The frame limit ends the loop if the count-up hangs, and the assert below then reports it.
  while (form->mode_ != 2 && frames < 200) {
    Frame();
    ++frames;
    if (form->mode_ == 1) shown.push_back(form->ary2_[1]->opt_[0]);
  }
  ASSERT_EQ(form->mode_, 2) << "the count-up ends by itself";
  EXPECT_GT(frames, 21) << "the fade takes its frames";
  ASSERT_FALSE(shown.empty());
  // Equal neighbours are allowed, as a count may stay the same for several frames.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the shown count only rises";
  EXPECT_EQ(form->ary2_[1]->opt_[0], 10);
  Frames(30);
  EXPECT_TRUE(OnStack(form)) << "it waits for select";
}

// For every step of the report's save, failed or killed there: after a
// load the rewards are credited with the record gone, or the record is
// whole with nothing credited.
TEST_F(LoginScreens, TheReportsCreditSurvivesAWriteStoppedAtAnyStepWithTheRecordOrTheRewards) {
  Haul(500, 7, 3, 4);
  const int32_t medals = App().GetMedal();
  const int64_t money = Money();
  const int32_t points = Points();
  // Taken after the haul is set, so the record is part of the game that the runs below start from.
  const game::ByteArray start = Saved();
  ASSERT_FALSE(start.IsNull());
  // A failing write reports an error and the game goes on; a dying one stands for the process
  // ending there. Both have to leave the same two outcomes.
  for (const auto how : {testsupport::StoppingIo::How::Fail, testsupport::StoppingIo::How::Die}) {
    const SaveStopCount count = StopSaveAtEachStep({
        .start = start,
        .how = how,
        .prepare =
            [&] {
              // Confirms that the run starts from the unpaid game. If a credit from the run before
              // were left over, the check of the outcome would be wrong.
              ASSERT_EQ(App().GetMedal(), medals);
              Open(SubForm::TYPE_LOGIN);
            },
        .act = [this] { Press(Canvas::KEY_SELECT); },
        .held =
            [&] {
              // The medals decide which outcome this is, and the other amounts must agree with it.
              // A mix, such as medals without money, fails whichever way it falls.
              const bool paid = App().GetMedal() == medals + 3;
              EXPECT_EQ(App().GetMedal(), paid ? medals + 3 : medals) << "three medals or none";
              EXPECT_EQ(Money(), paid ? money + 500 : money);
              EXPECT_EQ(Points(), paid ? points + 7 : points);
              EXPECT_EQ(App().GetStockItem(item_), paid ? 4 : 0);
              // Position 4 is the medals of the haul: 3 while uncredited and 0 once cleared.
              EXPECT_EQ(App().pupilLoginInfo_[4], paid ? 0 : 3) << "the record is gone exactly when credited";
              EXPECT_EQ(App().pupilLoginItems_.size(), paid ? 0u : 1u);
              return paid;
            },
    });
    // Guards against passing for want of stops: enough steps must have been cut, and both outcomes
    // must have occurred.
    EXPECT_GT(count.cut, 5u) << "the save's steps were cut";
    EXPECT_GT(count.held, 0);
    EXPECT_GT(count.undone, 0) << "some cuts give back the game from before";
  }
}

// The bonus's credit is saved with it: after a write stopped at any step
// and a load, its medal and its points are both held, or neither.
TEST_F(LoginScreens, TheBonusCreditSurvivesAWriteStoppedAtAnyStepWhole) {
  Int(AppData::SAVEI_BOOT_DAYS_CONTINUE) = 2;
  App().eventNum_[388] = 1;
  const int32_t medals = App().GetMedal();
  const int32_t points = Points();
  // The run of days is set before this save, so a game loaded from it can still open the same
  // bonus.
  const game::ByteArray start = Saved();
  ASSERT_FALSE(start.IsNull());
  const SaveStopCount count = StopSaveAtEachStep({
      .start = start,
      .how = testsupport::StoppingIo::How::Fail,
      .prepare =
          [this] {
            const auto form = Open(SubForm::TYPE_LOGIN_BONUS);
            // The first tap ends the fade and the second the count-up. The press in act is then
            // the third one, the one that credits and saves.
            Tap(Canvas::KEY_SELECT);
            Tap(Canvas::KEY_SELECT);
            ASSERT_EQ(form->mode_, 2);
          },
      .act = [this] { Press(Canvas::KEY_SELECT); },
      .held =
          [&] {
            // Day 2 gives one medal and two points. The medal tells the outcome, and the points
            // must match it.
            const bool paid = App().GetMedal() == medals + 1;
            EXPECT_EQ(App().GetMedal(), paid ? medals + 1 : medals);
            EXPECT_EQ(Points(), paid ? points + 2 : points) << "the points exactly with the medal";
            return paid;
          },
  });
  EXPECT_GT(count.cut, 5u) << "the save's steps were cut";
  EXPECT_GT(count.undone, 0) << "some cuts give back the game from before";
}

}  // namespace
}  // namespace gametest

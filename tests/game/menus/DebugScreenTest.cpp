// The development screens: the hours of the time advance and the results
// its opener reads, and the item test's list.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubFormDebug.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {
namespace {

// Drives two development screens and checks the fields they leave behind. The time advance is
// opened on the form stack and fed key presses, with its hours read from value1_ and its answer
// from result_. Most of those tests start past the opening frames, while the early-key test and
// the played-time test open the screen directly. The item test opens no screen: it swaps the
// application's item and part tables, builds the list from them and puts the old tables back
// before checking it.
class DebugScreens : public ScreenTable {
 protected:
  // The time advance past its opening frames.
  std::shared_ptr<SubForm> OpenTimeAdvance() {
    const auto form = Open(SubForm::TYPE_DEBUG_TIMEADVANCE);
    Frames(SubForm::TIMEADVANCE_OPEN_FRAMES);
    EXPECT_EQ(form->mode_, 1);
    return form;
  }
};

TEST_F(DebugScreens, TheTimeAdvanceStepsBySixHoursNeverBelowNone) {
  const struct Case {
    const char* name;
    std::vector<int32_t> keys;
    int32_t hours;
  } cases[] = {
      {"left at none", {Canvas::KEY_LEFT}, 0},
      {"three rights", {Canvas::KEY_RIGHT, Canvas::KEY_RIGHT, Canvas::KEY_RIGHT}, 18},
      {"two rights, then left", {Canvas::KEY_RIGHT, Canvas::KEY_RIGHT, Canvas::KEY_LEFT}, 6},
      {"right, then two lefts", {Canvas::KEY_RIGHT, Canvas::KEY_LEFT, Canvas::KEY_LEFT}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto form = OpenTimeAdvance();
    for (const int32_t key : c.keys) Tap(key);
    EXPECT_EQ(form->value1_, c.hours);
    // Each case needs a new screen, since hours left in value1_ would be added to the next case's
    // count.
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(DebugScreens, TheTimeAdvanceClosesWithOneOnSelectAndWithoutAnAnswerOnBack) {
  const auto chosen = OpenTimeAdvance();
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(chosen));
  EXPECT_EQ(chosen->result_, 1);
  EXPECT_EQ(chosen->value1_, 6);
  const auto left = OpenTimeAdvance();
  Tap(Canvas::KEY_RIGHT);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(left));
  EXPECT_EQ(left->result_, -1) << "no time is added";
}

TEST_F(DebugScreens, TheTimeAdvanceTakesNoKeysWhileItOpens) {
  const auto form = Open(SubForm::TYPE_DEBUG_TIMEADVANCE);
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(OnStack(form));
  EXPECT_EQ(form->value1_, 0);
  EXPECT_EQ(form->mode_, 0);
}

TEST_F(DebugScreens, TheTimeAdvanceShowsTheTimePlayedSinceTheSaveWasMade) {
  const int64_t created = App().save_->lngs[AppData::SAVEL_CREATE_TIME];
  // Two days, three hours and four minutes ago.
  App().save_->lngs[AppData::SAVEL_CREATE_TIME] = AppData::GetTimeMillis() - ((2 * 24 + 3) * 60 + 4) * 60'000;
  const auto form = Open(SubForm::TYPE_DEBUG_TIMEADVANCE);
  // The old creation time is back before list1_ is read, so the screen must have worked out its
  // figures while it opened.
  App().save_->lngs[AppData::SAVEL_CREATE_TIME] = created;
  ASSERT_EQ(form->list1_.Length(), 5);
  EXPECT_EQ((std::vector<int32_t>{form->list1_[2], form->list1_[3], form->list1_[4]}), (std::vector<int32_t>{4, 3, 2}))
      << "minutes, hours, days";
}

TEST_F(DebugScreens, TheItemTestListsNamedItemsThenEveryPart) {
  auto& items = App().itemData_;
  auto& parts = App().partsData_;
  const auto keptItems = items;
  const auto keptParts = parts;
  const char16_t* names[] = {u"剣", u"-", u"", nullptr, u"盾"};
  // Six places for five items: the last stays null and must be skipped like the unnamed ones.
  items = sys::Array<std::shared_ptr<game::ItemData>>(6);
  for (int32_t i = 0; i < 5; ++i) {
    items[i] = std::make_shared<game::ItemData>();
    items[i]->id_ = i;
    items[i]->name_ = names[i] ? String(names[i]) : String();
  }
  parts = sys::Array<std::shared_ptr<game::PartsData>>(3);
  parts[0] = std::make_shared<game::PartsData>();
  parts[2] = std::make_shared<game::PartsData>();
  const game::IntArray listed = SubForm::Debug::ItemTestList();
  items = keptItems;
  parts = keptParts;
  // Items appear under their ids, 0 and 4. Neither part was given an id, so the part numbers come
  // from the places in the table: 1000 + 0 and 1000 + 2, with the null place 1 left out.
  EXPECT_EQ((std::vector<int32_t>(listed.begin(), listed.end())), (std::vector<int32_t>{0, 4, 1000, 1002}))
      << "no item named \"-\", none without a name, no empty place";
}

}  // namespace
}  // namespace gametest

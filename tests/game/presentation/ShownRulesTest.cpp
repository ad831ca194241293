// The small rules the screens show: the menu screens' removal, the pop-up
// script queue, the cleaning wait, the play time, the card log and the
// medal costs.

#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/Clock.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;

constexpr int64_t kHour = 3600000;

// Starts each test from a fresh game save and system save with time held still, so a test sets the
// slots it needs and moves the clock itself.
class ShownRules : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
    App().sysSave_ = AppData::NewSystemSave();
  }
  // Returns a reference into the live save, so a test can write a slot through it; it must not be
  // called once save_ has been reset.
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }

  // Starting at 50 hours leaves room to store a time 7 hours back without going below zero.
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(50 * kHour);
  // Must stay declared after clock_: members are initialised in declaration order, and this one is
  // built from that pointer.
  sys::ScopedClock scoped_{clock_};
};

TEST_F(ShownRules, SweepWaitCountsDownSixHoursAndStopsAtZero) {
  AppData& app = App();
  const int64_t now = AppData::GetTimeMillis();
  Long(AppData::SAVEL_SWEEP_TIME) = now - kHour;
  EXPECT_EQ(app.GetRemainingSweepTime(), 5 * kHour);
  // Seven hours into a six hour wait would leave -1 hour, which is reported as 0.
  Long(AppData::SAVEL_SWEEP_TIME) = now - 7 * kHour;
  EXPECT_EQ(app.GetRemainingSweepTime(), 0);
  // The local now was read before this advance, so storing it below gives a start one hour old,
  // and 6 - 1 = 5 hours remain again.
  clock_->Advance(kHour);
  Long(AppData::SAVEL_SWEEP_TIME) = now;
  EXPECT_EQ(app.GetRemainingSweepTime(), 5 * kHour);
}

TEST_F(ShownRules, PlayTimeAddsTheTimeSinceTheGameWasLoaded) {
  AppData& app = App();
  Long(AppData::SAVEL_PLAYTIME) = 1000;
  Long(AppData::SAVEL_BEGIN_TIME) = AppData::GetTimeMillis() - 500;
  EXPECT_EQ(app.GetPlayTime(), 1500);
  // The total is worked out anew from the stored start: 1000 + 500 + 250 = 1750, so the earlier
  // read has not counted its 500 twice.
  clock_->Advance(250);
  EXPECT_EQ(app.GetPlayTime(), 1750);
  // Without a loaded game: the summary of save slot 1.
  app.sysSave_->lngs[AppData::SYSSAVEL_SAVE1_PLAYTIME] = 777;
  app.save_.reset();
  EXPECT_EQ(app.GetPlayTime(), 777);
}

// Entries come back newest first, as type and value. The fourth add pushes out {1, 10}, leaving
// {2, 20} in the third and oldest place.
TEST_F(ShownRules, CardLogKeepsTheTwoCardsBeforeTheNewest) {
  AppData& app = App();
  app.AddCardLog(1, 10);
  app.AddCardLog(2, 20);
  app.AddCardLog(3, 30);
  app.AddCardLog(4, 40);
  const auto log = app.GetCardLog();
  EXPECT_EQ(log[0], (std::array<int32_t, 2>{4, 40}));
  EXPECT_EQ(log[1], (std::array<int32_t, 2>{3, 30}));
  EXPECT_EQ(log[2], (std::array<int32_t, 2>{2, 20}));
  EXPECT_EQ(Int(AppData::SAVEI_LASTUSE_CARD_TYPE3), 2);
  EXPECT_EQ(Int(AppData::SAVEI_LASTUSE_CARD_VALUE1), 40);
}

TEST_F(ShownRules, RatiosAndMedalCosts) {
  struct Ratio {
    int32_t level, percent;
  } ratios[] = {{-2, 100}, {0, 100}, {1, 110}, {4, 125}};
  // Levels of 0 and below stay at 100 percent, and the rise is not 10 a level: 1 gives 110 but 4
  // gives 125.
  for (const Ratio& r : ratios) EXPECT_EQ(AppData::GetCardComboDamageRatio(r.level), r.percent) << r.level;
  EXPECT_EQ(AppData::GetPickMedalCost(0, 5), 3);
  EXPECT_EQ(AppData::GetPickMedalCost(40, 5), 3) << "the stage has no effect";
  EXPECT_EQ(AppData::GetPickMedalCost(0, 6), 5);
  Int(AppData::SAVEI_CHALLENGE_MEDAL) = 2;
  EXPECT_EQ(App().GetChallengeMedal(), 16);
  Int(AppData::SAVEI_QUALITY) = 3;
  EXPECT_EQ(App().GetQualityLevel(), 3);
  EXPECT_EQ(AppData::GetAdvInventoryMax(), 3);
}

TEST_F(ShownRules, ShortPopupScriptFormsFillTheDefaults) {
  AppData& app = App();
  app.popupScriptBuffer_.clear();
  const game::IntArray script{8, 1};
  app.AddPopupScriptBuffer(script, 4, orvel::String(u"a"));
  app.AddPopupScriptBuffer(7, script, 5, orvel::String(u"b"));
  app.AddPopupScriptBuffer(game::IntArray(), 6, orvel::String(), 12);
  // An assertion that ends the test here, since the lines below index three entries.
  ASSERT_EQ(app.popupScriptBuffer_.size(), 3u);
  const auto& first = app.popupScriptBuffer_[0];
  EXPECT_EQ(first.popId, 4);
  EXPECT_EQ(first.popMsg, orvel::String(u"a"));
  // The outer two numbers are optional arguments, -1 when left out: the trailing one lands first
  // (12 in the third entry), the leading one last (7 in the second).
  EXPECT_EQ(first.info, (std::array<int32_t, 3>{-1, 0, -1}));
  EXPECT_EQ(first.script.Length(), 2);
  EXPECT_EQ(app.popupScriptBuffer_[1].info, (std::array<int32_t, 3>{-1, 0, 7}));
  const auto& third = app.popupScriptBuffer_[2];
  EXPECT_EQ(third.info, (std::array<int32_t, 3>{12, 0, -1}));
  EXPECT_EQ(third.script.Length(), 0) << "an absent script is queued empty";
  EXPECT_EQ(third.popMsg, orvel::String(u"")) << "an absent message is queued empty";
}

TEST_F(ShownRules, OnlyMenuScreensAreRemoved) {
  game::FormManager& forms = game::FormManager::GetInstance();
  auto menu1 = std::make_shared<game::SubForm>(game::SubForm::TYPE_MAIN_MENU);
  auto other = std::make_shared<game::SubForm>(game::SubForm::TYPE_DIALOG);
  // The action menu (type 3) is a menu of the menu tree too.
  auto menu2 = std::make_shared<game::SubForm>(game::SubForm::TYPE_MAIN_MENU + 1);
  forms.Push(menu1);
  // Lies between the two menus, so removal has to pass over a form it keeps and still reach the
  // menu below.
  forms.Push(other);
  forms.Push(menu2);
  EXPECT_TRUE(App().RemoveAllMenuForms());
  EXPECT_FALSE(orvel::FormManagerBase::CheckUsable(menu1));
  EXPECT_FALSE(orvel::FormManagerBase::CheckUsable(menu2));
  EXPECT_TRUE(orvel::FormManagerBase::CheckUsable(other));
}

}  // namespace
}  // namespace gametest

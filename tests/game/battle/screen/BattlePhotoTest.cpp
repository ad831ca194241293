// The photo mini-game's steps: the gauge and the cursor's speed a creature
// gets from its AP and toughness (and a camera's factor), where the shutter
// lands on the timing gauge on the clock (also for a key stamped before the
// gauge began, and in the pauses at its ends), the points it earns, the
// points counted into the creature, and the payment that ends the turn.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>

#include "framework/app/Canvas.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/model/Fighter.h"
#include "game/online/CoinManager.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::CommandBox;
using game::FieldGroup;
using game::FieldUnit;
using orvel::Canvas;

constexpr int32_t MEDALS = 25;

class BattlePhoto : public BattleOnStack {
 protected:
  void SetUp() override {
    BattleOnStack::SetUp();
    GiveMedals(MEDALS);
    for (const int32_t id : {530, 531, 532}) AddEvent(id, "");
    actor_ = PlaceUnit(mine_, 0, PlaneUnit(), FieldUnit::TYPE_MEMBER);
    subject_ = PlaceUnit(enemies_, 0, CreatureUnit(6, [](game::CreatureData& c) { c.strength_ = 10; }),
                         FieldUnit::TYPE_MEMBER);
    Open(BattleForm::STATE_PHOTO);
    battle_->activeUnit_ = actor_;
    battle_->photoUnit_ = subject_;
    // A gauge of 40 cells: rank 3 in the middle, nothing elsewhere.
    battle_->photoTargetGauge_.fill(0);
    battle_->photoTargetGauge_[20] = 3;
    battle_->photoTargetInterval_ = 1000;
    battle_->photoTargetMargin_ = 200;
  }
  // The shutter at key ms after the gauge began.
  void Shoot(int64_t key) {
    battle_->SetPhotoMode(BattleForm::PHOTOMODE_TRY);
    battle_->photoTargetBeginTime_ = 10000;
    battle_->photoTargetOnKeyTime_ = 10000 + key;
    battle_->UpdatePhoto(0);
  }
  game::CreatureData& Creature() { return *subject_->fighter_->creature_; }
  // The subject at ap of limit AP, as tough as strength and rarity make it.
  void Subject(int32_t ap, int32_t limit, int32_t strength, int32_t rare) {
    game::Fighter& f = *subject_->fighter_;
    f.status_[game::Fighter::STATUS_AP] = ap;
    f.statusMax_[game::Fighter::STATUS_AP] = limit;
    Creature().strength_ = strength;
    Creature().rare_ = rare;
  }
  // A camera item whose factor is toolValue percent, or none for -1.
  static std::shared_ptr<game::ItemData> Camera(int32_t toolValue) {
    if (toolValue < 0) return nullptr;
    auto camera = std::make_shared<game::ItemData>();
    camera->toolValue_ = toolValue;
    return camera;
  }
  // From the ready window into the running gauge, as the steps go.
  void IntoTheGauge() {
    battle_->SetPhotoMode(BattleForm::PHOTOMODE_READY);
    for (int32_t i = 0; i < 11; ++i) battle_->UpdatePhoto(0);
    ASSERT_EQ(battle_->photoMode_, BattleForm::PHOTOMODE_TRY);
  }

  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(5'000'000);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<FieldUnit> actor_, subject_;
};

// The nine cells of the normal gauge, from cell 26 to cell 34.
using Cells = std::array<int32_t, 9>;

TEST_F(BattlePhoto, TheGaugeAndTheCursorsSpeedFollowTheCreaturesAPToughnessAndTheCamera) {
  const struct Case {
    const char* what;
    int32_t ap, limit, strength, rare, camera;
    Cells cells;
    int32_t interval, margin;
  } cases[] = {
      // At 0 % AP the best gauge over the slowest sweep.
      {"worn out", 0, 100, 10, 1, -1, {3, 3, 3, 3, 4, 4, 4, 3, 3}, 1000, 500},
      {"2 %", 2, 100, 10, 1, -1, {3, 3, 3, 3, 4, 4, 4, 3, 3}, 975, 487},
      {"3 %", 3, 100, 10, 1, -1, {2, 2, 2, 2, 3, 4, 3, 2, 2}, 962, 481},
      {"19 %", 19, 100, 10, 1, -1, {2, 2, 2, 2, 3, 4, 3, 2, 2}, 766, 383},
      // From 20 % the peak is rank A: no S.
      {"20 %", 20, 100, 10, 1, -1, {1, 1, 1, 1, 2, 3, 2, 1, 1}, 754, 377},
      {"half", 50, 100, 10, 1, -1, {1, 1, 1, 1, 2, 3, 2, 1, 1}, 440, 220},
      // At full AP the sweep is as fast as the creature is tough.
      {"full, tough", 100, 100, 10, 1, -1, {1, 1, 1, 1, 2, 3, 2, 1, 1}, 108, 54},
      {"full, toughest", 100, 100, 10, 3, -1, {1, 1, 1, 1, 2, 3, 2, 1, 1}, 50, 25},
      {"full, weak", 100, 100, 3, 1, -1, {1, 1, 1, 1, 2, 3, 2, 1, 1}, 312, 156},
      // No AP limit counts as worn out.
      {"no limit", 40, 0, 10, 1, -1, {3, 3, 3, 3, 4, 4, 4, 3, 3}, 1000, 500},
      // A camera scales the sweep, not the pauses.
      {"a camera of 30 %", 0, 100, 10, 1, 30, {3, 3, 3, 3, 4, 4, 4, 3, 3}, 300, 500},
      {"a camera of 150 %", 50, 100, 10, 1, 150, {1, 1, 1, 1, 2, 3, 2, 1, 1}, 660, 220},
      // A camera of 0 still leaves the sweep a millisecond.
      {"a camera of 0", 0, 100, 10, 1, 0, {3, 3, 3, 3, 4, 4, 4, 3, 3}, 1, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Subject(c.ap, c.limit, c.strength, c.rare);
    battle_->photoItem_ = Camera(c.camera);
    battle_->state_ = BattleForm::STATE_COMMAND;
    battle_->photoTarget_ = 7;
    CommandBox::GetInstance().mode_ = CommandBox::MODE_COMMAND;
    battle_->SetPhotoMode(BattleForm::PHOTOMODE_READY);
    std::array<int32_t, 40> want{};
    for (size_t k = 0; k < c.cells.size(); ++k) want[26 + k] = c.cells[k];
    EXPECT_EQ(battle_->photoTargetGauge_, want);
    EXPECT_EQ(battle_->photoTargetInterval_, c.interval);
    EXPECT_EQ(battle_->photoTargetMargin_, c.margin);
    EXPECT_EQ(battle_->photoTarget_, 0);
    EXPECT_EQ(battle_->photoTargetBeginTime_, clock_->NowMillis() - 100) << "the gauge starts 100 ms in";
    EXPECT_EQ(battle_->state_, BattleForm::STATE_PHOTO);
    EXPECT_EQ(CommandBox::GetInstance().mode_, CommandBox::MODE_MESSAGE);
    EXPECT_EQ(battle_->photoMode_, BattleForm::PHOTOMODE_READY);
  }
}

TEST_F(BattlePhoto, TheTextCheckRampsThroughEveryRankOverFiveSeconds) {
  game::MyConfig::LTCHECK = true;
  const sys::ScopeGuard off([] { game::MyConfig::LTCHECK = false; });
  Subject(50, 100, 10, 1);
  battle_->photoItem_ = Camera(50);
  battle_->SetPhotoMode(BattleForm::PHOTOMODE_READY);
  std::array<int32_t, 40> want{};
  const int32_t ramp[] = {0, 1, 2, 3, 4, 3, 2, 1, 0};
  for (int32_t k = 0; k < 27; ++k) want[static_cast<size_t>(8 + k)] = ramp[k / 3];
  EXPECT_EQ(battle_->photoTargetGauge_, want);
  EXPECT_EQ(battle_->photoTargetInterval_, 2500) << "5 s by the camera's half";
  EXPECT_EQ(battle_->photoTargetMargin_, 220) << "the pauses stay half the creature's sweep";
}

// On the clock: the gauge begins 100 ms before the window opens on it; a
// sweep of 1000 ms has a pause of 250 ms at each end.
TEST_F(BattlePhoto, TheShutterStopsTheCursorWhereTheClockHasItAndInThePausesAtTheEnds) {
  const struct Case {
    int64_t after;  // ms from the gauge's start to the press
    int32_t target;
    int32_t rank;
  } cases[] = {
      {0, 0, -1},        // 100 ms in: the leading pause
      {140, 0, -1},      // 240 ms: still the pause
      {500, 14, -1},     // 600 ms: (600 - 250) x 40 / 1000
      {900, 30, 3},      // 1000 ms: the peak, rank S
      {800, 26, 2},      // 900 ms: the run's first cell
      {1150, 39, -1},    // 1250 ms: the trailing pause
      {1390, 39, -1},    // 1490 ms: its end
      {1400, 0, -1},     // 1500 ms: a new sweep begins in the pause
      {2400, 30, 3},     // 2500 ms: the peak of the second sweep
  };
  Subject(0, 100, 10, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    ASSERT_NO_FATAL_FAILURE(IntoTheGauge());
    clock_->Advance(c.after);
    battle_->OnKeyDown(Canvas::KEY_SELECT);
    clock_->Advance(300);
    battle_->OnKeyDown(Canvas::KEY_SELECT);
    EXPECT_EQ(battle_->photoTargetOnKeyTime_ - battle_->photoTargetBeginTime_, 100 + c.after)
        << "a second press keeps the first one's time";
    battle_->UpdatePhoto(0);
    EXPECT_EQ(battle_->photoMode_, BattleForm::PHOTOMODE_SHOT);
    EXPECT_EQ(battle_->photoTarget_, c.target);
    EXPECT_EQ(battle_->photoRank_, c.rank);
  }
}

TEST_F(BattlePhoto, FromTwentyPercentAPNoPressGivesRankS) {
  const struct Case {
    int32_t ap;
    int32_t best;
  } cases[] = {{19, 3}, {20, 2}, {60, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ap);
    Subject(c.ap, 100, 10, 1);
    battle_->SetPhotoMode(BattleForm::PHOTOMODE_READY);
    const int32_t cycle = battle_->photoTargetInterval_ + battle_->photoTargetMargin_;
    std::set<int32_t> ranks;
    for (int32_t key = 0; key < cycle; key += 3) {
      Shoot(key);
      ranks.insert(battle_->photoRank_);
    }
    EXPECT_EQ(*ranks.rbegin(), c.best);
    EXPECT_EQ(*ranks.begin(), -1) << "a miss is always possible";
  }
}

TEST_F(BattlePhoto, TheShutterLandsOnTheGaugeByTheKeysTimeInItsCycle) {
  const struct Case {
    int64_t key;
    int32_t target;
    int32_t rank;
  } cases[] = {
      {600, 20, 2},    // (600 mod 1200) - 100 = 500: cell 20, a hit of rank 3
      {1800, 20, 2},   // a cycle later, the same cell
      {-600, 20, 2},   // stamped before the gauge began: the same place in the cycle
      {50, 0, -1},     // inside the leading margin: cell 0, a miss
      {1190, 39, -1},  // past the gauge: the last cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Shoot(c.key);
    EXPECT_EQ(battle_->photoTarget_, c.target);
    EXPECT_EQ(battle_->photoRank_, c.rank);
    EXPECT_EQ(battle_->photoMode_, BattleForm::PHOTOMODE_SHOT);
  }
}

TEST_F(BattlePhoto, AHitCountsItsPointsIntoTheCreatureAndThePhotoIsPaidAtTheEnd) {
  auto& ints = App().save_->ints;
  const int32_t points = ints[AppData::SAVEI_PHOTO_POINTS];
  battle_->photoItemIndex_ = -1;
  battle_->photoMedal_ = 4;
  Shoot(600);
  EXPECT_EQ(battle_->photoPointAdd_, game::CreatureData::PHOTORANKPOINT[2]);
  EXPECT_EQ(Creature().photoBestRank_, 2);
  EXPECT_EQ(Creature().photoCount_, 1);
  EXPECT_EQ(ints[AppData::SAVEI_PHOTO_POINTS], points + 20);
  // The picture slides in, then the points move one a step from step 55.
  for (int32_t i = 0; i < 54; ++i) battle_->UpdatePhoto(0);
  EXPECT_EQ(Creature().photoPoint_, 0);
  for (int32_t i = 0; i < 20; ++i) battle_->UpdatePhoto(0);
  EXPECT_EQ(Creature().photoPoint_, 20);
  EXPECT_TRUE(battle_->photoFin_);
  EXPECT_EQ(App().GetMedal(), MEDALS) << "nothing is paid before the select key";
  Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
  Canvas::GetInstance().DecideKeyState();
  battle_->UpdatePhoto(0);
  EXPECT_EQ(App().GetMedal(), MEDALS - 4);
  EXPECT_EQ(battle_->state_, BattleForm::STATE_EXEC);
  ASSERT_EQ(battle_->script_.size(), 2u);
  EXPECT_EQ(battle_->script_[0].items[0], BattleForm::SCR_TURNEND);
  EXPECT_EQ(battle_->script_[1].items[0], BattleForm::SCR_STATE);
  Canvas::GetInstance().DecideKeyState();
}

}  // namespace
}  // namespace gametest

// Training, power-up, rank-up notice and lunch choice: the gains a
// training rolls (spread, caps, the big bonus, the aura), its refusals,
// its animation over a pilot that already holds the outcome, the power-up
// plan's held keys and the points it leaves in the save, the power-up's
// steps, a screen removed at any frame of the animations and the game
// saved and loaded, the rank-up's stamina and the lunch choice's answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/TrainingData.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::AppData2;
using game::Character;
using game::ItemData;
using game::SubForm;
using game::TrainingData;
using orvel::Canvas;

// Plays the training, power-up, rank-up and lunch screens by keys and frames, then compares the
// pilot, the save and the event counters with what must be left. TrainingWorld gives a rested
// leader, known money and a single training; RemovedWorld adds removal, saving and loading;
// LunchWorld swaps the items for four lunches. Gains are rolled, so the tests check ranges or read
// the roll from the form's list2_. The outcome is booked when an animation starts, and the
// animation works on copies of the earlier values, which is why it can be cut off at any frame.
constexpr int64_t kMoney = 1'000'000;
// The refusal test sets an energy of 5, below this cost, to get a tired pilot.
constexpr int32_t kEnergyCost = 10;

class TrainingWorld : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    // A fatal failure in the base's SetUp returns only from that function. Without this check the
    // lines below would go on with an app that may not be set up.
    if (HasFatalFailure()) return;
    App().save_->lngs[AppData::SAVEL_MONEY] = kMoney;
    Rest(*Leader());
  }
  std::shared_ptr<Character> Leader() { return App().GetLeader(); }
  static void Rest(Character& pilot) {
    pilot.energy_ = pilot.GetEnergyMax();
    // Healing goes by the time since this stamp. Setting it to now keeps past time from adding
    // energy to the values the tests compare.
    pilot.energyHealTime_ = AppData::GetTimeMillis();
    // -1 stands for no aura, both for the level held and for the type in use. A test that wants an
    // aura must set it after Rest.
    pilot.auraLevel_ = -1;
    pilot.useAuraType_ = -1;
  }
  int64_t Money() { return App().save_->lngs[AppData::SAVEL_MONEY]; }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // A reference into the save, so the tests both read and set a slot through it.
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  // The only training of the game: gain g0 and cap on effect 0 (tough).
  std::shared_ptr<TrainingData> PutTraining(int32_t g0, int32_t cap, int32_t cost, int32_t animation) {
    auto t = std::make_shared<TrainingData>();
    t->id_ = 0;
    t->name_ = orvel::String(u"走り込み");
    t->effect_ = game::IntTable(TrainingData::EFFID_END);
    // Each effect gets a {gain, cap} row, zero except for tough, so that a run changes one status
    // only.
    for (int32_t e = 0; e < TrainingData::EFFID_END; ++e) t->effect_[e] = game::IntArray{0, 0};
    t->effect_[TrainingData::EFFID_TOUGH] = game::IntArray{g0, cap};
    // A negative cost is a wage: -500 pays the squadron 500.
    t->cost_ = cost;
    t->energy_ = kEnergyCost;
    t->animation_ = animation;
    t->state_ = game::BaseData::STATE_FINDED;
    // The whole list is replaced, so the first select on the screen can only mean this training.
    App().trainingData_ = sys::Array<std::shared_ptr<TrainingData>>{t};
    return t;
  }
  std::shared_ptr<SubForm> OpenTraining() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_TRAINING);
    form->chara_ = Leader();
    return Open(form);
  }
  // A player's tap: clicked for a frame, let go for the next.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  // The gain of one training run from the list on the leader trained to
  // trained; the screen goes back to its list for the next.
  int32_t RollOnce(SubForm& form, int16_t trained) {
    // Going back to mode 0 skips the rest of the last animation. Nothing is lost by it, because
    // the gain was booked at the start.
    form.mode_ = 0;
    // The last run raised this value, so it is set again before each roll; otherwise the pilot
    // would drift towards the cap.
    Leader()->trainingStatus_[Character::STATUS_TOUGH] = trained;
    Rest(*Leader());
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(form.mode_, 1);
    return form.list2_[Character::STATUS_TOUGH];
  }
};

TEST_F(TrainingWorld, GainsSpreadBySizeAndShrinkTowardsTheCap) {
  // A cap of 0 means none. With a cap of 100 the gain is whole at 49 (12 to 14), halved at 75 and
  // 99 (6 to 7), and nothing at 100. At 60 both happen by chance, so the range runs from the
  // halved lowest, 6, to the whole highest, 14.
  struct Case {
    int32_t g0, cap;
    int16_t trained;
    int32_t lo, hi;
  } const cases[] = {
      {.g0 = 3, .cap = 0, .trained = 0, .lo = 3, .hi = 4},
      {.g0 = 8, .cap = 0, .trained = 0, .lo = 8, .hi = 11},
      {.g0 = 12, .cap = 0, .trained = 0, .lo = 12, .hi = 14},
      {.g0 = 12, .cap = 100, .trained = 49, .lo = 12, .hi = 14},
      {.g0 = 12, .cap = 100, .trained = 60, .lo = 6, .hi = 14},
      {.g0 = 12, .cap = 100, .trained = 75, .lo = 6, .hi = 7},
      {.g0 = 12, .cap = 100, .trained = 99, .lo = 6, .hi = 7},
      {.g0 = 12, .cap = 100, .trained = 100, .lo = 0, .hi = 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("gain " + std::to_string(c.g0) + ", cap " + std::to_string(c.cap) + ", trained " +
                 std::to_string(c.trained));
    PutTraining(c.g0, c.cap, 0, TrainingData::ANIMATION_RUN);
    const auto form = OpenTraining();
    // Both start far outside any gain, so the first roll replaces them.
    int32_t lo = 1000;
    int32_t hi = -1000;
    // Forty rolls, because the checks after the loop want both ends of the range to be reached,
    // not merely kept.
    for (int32_t i = 0; i < 40; ++i) {
      const int32_t g = RollOnce(*form, c.trained);
      lo = std::min(lo, g);
      hi = std::max(hi, g);
    }
    EXPECT_EQ(lo, c.lo);
    EXPECT_EQ(hi, c.hi);
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(TrainingWorld, TheBigBonusDoublesAfterTwoPaidTrainingsUnlessAnAuraIsUsed) {
  // Here count is the number of paid trainings before this one. A roll of 3 or 4 doubled gives 6
  // or 8. With the aura, 3 * 240 / 100 is 7 and 4 * 240 / 100 is 9, and the extra 0 or 1 makes 7
  // to 10.
  struct Case {
    const char* what;
    int32_t count;
    int32_t aura;
    int32_t lo, hi;
    int32_t normalAfter;
    bool bigBonus;
  } const cases[] = {
      {"the third paid training", 2, -1, 6, 8, 0, true},
      {"the second: no chance yet", 1, -1, 3, 4, 1, false},
      // Aura level 0: gain (3 or 4) * 240 % plus 0 or 1, beyond the row's.
      {"an aura instead", 2, 0, 7, 10, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutTraining(3, 0, 100, TrainingData::ANIMATION_RUN);
    Int(AppData::SAVEI_TRAINING_COUNT) = c.count;
    // Starting from 0, normalAfter shows what this one run did to the count.
    Int(AppData::SAVEI_TRAINING_NORMAL_COUNT) = 0;
    const auto form = OpenTraining();
    const int64_t before = Money();
    Rest(*Leader());
    // The aura comes after Rest, which would clear it.
    Leader()->auraLevel_ = c.aura;
    Leader()->trainingStatus_[Character::STATUS_TOUGH] = 0;
    Tap(Canvas::KEY_SELECT);
    ASSERT_EQ(form->mode_, 1);
    const int32_t gain = form->list2_[Character::STATUS_TOUGH];
    EXPECT_GE(gain, c.lo);
    EXPECT_LE(gain, c.hi);
    // A doubled gain is even. The aura's gain may be odd, so it is left out; without a bonus the
    // remainder by 1 is 0 whatever the gain.
    if (c.aura == -1) {
      EXPECT_EQ(gain % (c.bigBonus ? 2 : 1), 0) << "doubled";
    }
    // An aura sets the bonus flag too, yet still raises the normal count, while the rolled bonus
    // leaves that count at 0.
    EXPECT_EQ(form->trainingBigBonus_, c.bigBonus);
    EXPECT_EQ(Int(AppData::SAVEI_TRAINING_NORMAL_COUNT), c.normalAfter);
    EXPECT_EQ(Int(AppData::SAVEI_TRAINING_COUNT), c.count + 1);
    EXPECT_EQ(Money(), before - 100) << "paid once";
    EXPECT_EQ(Leader()->trainingStatus_[Character::STATUS_TOUGH], gain) << "the pilot holds the gain";
    EXPECT_EQ(Leader()->auraLevel_, -1);
    EXPECT_EQ(Leader()->useAuraType_, -1) << "the aura is spent";
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(TrainingWorld, ASideJobPaysTheSquadronMoreWithAnAura) {
  // Level 0 pays 400 %, so 500 becomes 2000; level 9 pays 2000 %, so 500 becomes 10000.
  struct Case {
    int32_t aura;
    int64_t earned;
  } const cases[] = {{-1, 500}, {0, 500 * 400 / 100}, {9, 500 * 2000 / 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE("aura " + std::to_string(c.aura));
    PutTraining(0, 0, -500, TrainingData::ANIMATION_ARBEIT);
    const auto form = OpenTraining();
    Rest(*Leader());
    Leader()->auraLevel_ = c.aura;
    const int64_t before = Money();
    const int32_t arbeit = App().eventNum_[AppData2::EVENT_LEAD_ARBEIT];
    // Reads one line of the income side in the first report. The two lines are read before the
    // run, since earlier cases have already added to them.
    const auto income = [this](int32_t line) { return App().recordReports_[0][AppData::REPORTTYPE_IN][line]; };
    const int64_t sideJobs = income(4);
    const int64_t others = income(AppData::REPORT_ETC);
    Tap(Canvas::KEY_SELECT);
    ASSERT_EQ(form->mode_, 1);
    EXPECT_EQ(form->value3_, c.earned);
    EXPECT_EQ(Money(), before + c.earned);
    EXPECT_EQ(income(4), sideJobs + c.earned) << "the side job's income line";
    // The wage belongs to one line. If the catch-all line rose as well, the report would show it
    // twice.
    EXPECT_EQ(income(AppData::REPORT_ETC), others) << "counted once";
    // The side job's event runs if it never ran before; a count already at 1 or more stays as it
    // is.
    EXPECT_EQ(App().eventNum_[AppData2::EVENT_LEAD_ARBEIT], std::max(arbeit, 1));
    EXPECT_EQ(Leader()->useAuraType_, -1);
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(TrainingWorld, ATrainedValueStopsAtItsLargestInsteadOfWrapping) {
  PutTraining(12, 0, 0, TrainingData::ANIMATION_RUN);
  const auto form = OpenTraining();
  // 32760 + 12 is 32772, past the 32767 an int16_t holds, and would wrap to -32764. The list still
  // shows the full roll while the pilot gains just 7.
  EXPECT_GE(RollOnce(*form, 32760), 12);
  EXPECT_EQ(Leader()->trainingStatus_[Character::STATUS_TOUGH], 32767);
}

TEST_F(TrainingWorld, TooLittleMoneyOrEnergyStartsNothing) {
  // A null text means that the refusal runs the tired event instead of showing a notice. The money
  // case has 50 against a cost of 100, the tired ones an energy of 5 against 10.
  struct Case {
    const char* what;
    int64_t money;
    int32_t energy;
    bool yarrow;
    const char* text;
    int32_t speaker;
  } const cases[] = {
      {"money short", 50, 99, false, "お金が足りません", -2},
      {"tired", kMoney, 5, false, nullptr, 5},
      {"tired, the yarrow there", kMoney, 5, true, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutTraining(3, 0, 100, TrainingData::ANIMATION_RUN);
    App().save_->lngs[AppData::SAVEL_MONEY] = c.money;
    if (c.yarrow) {
      // Only the yarrow's bit is set or cleared, as other flags share the same word.
      App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_YARROW;
    } else {
      App().save_->lngs[AppData::SAVEL_FLAG] &= ~AppData::FLAG_YARROW;
    }
    // -2 marks a speaker nobody has set: when money is short it must still be there afterwards.
    Int(AppData::SAVEI_TALK_CHARA) = -2;
    const int32_t tiredRuns = App().eventNum_[AppData2::EVENT_EMPTY_ENERGY];
    const auto form = OpenTraining();
    Leader()->energy_ = std::min(c.energy, Leader()->GetEnergyMax());
    Leader()->energyHealTime_ = AppData::GetTimeMillis();
    // Read back after the limit to the pilot's maximum, so the check below compares with what was
    // really stored.
    const int32_t energy = Leader()->energy_;
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(form->mode_, 0);
    EXPECT_EQ(Money(), c.money);
    EXPECT_EQ(Leader()->energy_, energy);
    EXPECT_EQ(Leader()->trainingStatus_[Character::STATUS_TOUGH], 0);
    EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), c.speaker);
    EXPECT_EQ(App().eventNum_[AppData2::EVENT_EMPTY_ENERGY], tiredRuns + (c.text ? 0 : 1));
    const auto top = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(top);
    if (c.text) {
      EXPECT_EQ(top->GetText().ToUtf8(), c.text);
      // The notice lies on top of the training list, so it goes first.
      Forms().Pop(top);
    }
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(TrainingWorld, TheAnimationShowsTheValuesBeforeWhileThePilotKeepsItsGains) {
  // resultAt is the number of updates until mode 1 is left, and firstFrame is the value frame_ has
  // at that moment.
  struct Case {
    const char* what;
    int32_t g0, cost, animation;
    int32_t resultAt, firstFrame;
  } const cases[] = {
      {"a run", 3, 100, TrainingData::ANIMATION_RUN, 58, 5},
      {"a side job without gains", 0, -500, TrainingData::ANIMATION_ARBEIT, 98, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutTraining(c.g0, 0, c.cost, c.animation);
    Leader()->trainingStatus_[Character::STATUS_TOUGH] = 20;
    const auto form = OpenTraining();
    const int64_t before = Money();
    // Press and not Tap: Tap would run one more frame and put the count of updates off by one.
    Press(Canvas::KEY_SELECT);
    ASSERT_EQ(form->mode_, 1);
    EXPECT_EQ(Money(), before - c.cost) << "paid, or earned, at once";
    const int16_t after = Leader()->trainingStatus_[Character::STATUS_TOUGH];
    EXPECT_EQ(after, 20 + form->list2_[Character::STATUS_TOUGH]);
    int32_t updates = 0;
    while (form->mode_ == 1 && updates < 200) {
      Frame();
      ++updates;
      ASSERT_EQ(Leader()->trainingStatus_[Character::STATUS_TOUGH], after) << "update " << updates;
      ASSERT_FALSE(form->trainingShown_.IsNull());
      // The screen shows a copy taken before the gain. It must stay at 20 through the animation
      // although the pilot already holds more.
      ASSERT_EQ(form->trainingShown_[Character::STATUS_TOUGH], 20) << "update " << updates;
    }
    EXPECT_EQ(updates, c.resultAt);
    EXPECT_EQ(form->frame_, c.firstFrame);
    // After mode 1 the result plays on until switch1_ says that it waits for a key. The bound of
    // 400 covers both loops together.
    while (!form->switch1_ && updates < 400) {
      Frame();
      ++updates;
    }
    EXPECT_EQ(form->frame_, 70);
    EXPECT_EQ(form->trainingShown_[Character::STATUS_TOUGH], 20);
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(form->mode_, 0);
    EXPECT_TRUE(form->trainingShown_.IsNull());
    // Closing drops the shown copy and books nothing, as gain and money were settled by the first
    // select.
    EXPECT_EQ(Leader()->trainingStatus_[Character::STATUS_TOUGH], after) << "nothing added twice";
    EXPECT_EQ(Money(), before - c.cost);
    Forms().Pop(form);
    Forms().ExecuteInitAndFinish();
  }
}

// Each frame of an animation, the screens removed, the game saved and
// loaded: the game is the finished one.
class RemovedWorld : public TrainingWorld {
 protected:
  void RemoveSaveLoad() {
    // The screens go first, so that nothing they might still do gets into the save. After loading,
    // the checks see what the save holds, so the tests must fetch the leader again with Leader().
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    App().OnSaveGame();
    App().LoadGame(AppData::currentSaveSlot_, orvel::ByteArray());
  }
};

TEST_F(RemovedWorld, ATrainingRemovedAtAnyFrameIsKeptWholeAndPaidOnce) {
  // Here k counts frames from the select on, and 0 means that no training was started. The last,
  // 125, reaches the waiting result.
  for (int32_t k = 0; k <= 125; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    PutTraining(5, 0, 100, TrainingData::ANIMATION_RUN);
    App().save_->lngs[AppData::SAVEL_MONEY] = kMoney;
    Int(AppData::SAVEI_TRAINING_COUNT) = 0;
    // Each round begins from set values, because the round before has saved and loaded its own
    // outcome.
    Leader()->trainingStatus_[Character::STATUS_TOUGH] = 7;
    Rest(*Leader());
    const int32_t energy = Leader()->energy_;
    const auto form = OpenTraining();
    if (k > 0) Press(Canvas::KEY_SELECT);
    // Counts from 1 because Press has already used a frame: k = 3 is the press and two more.
    for (int32_t i = 1; i < k; ++i) Frame();
    const bool started = k > 0;
    if (k == 125) {
      EXPECT_TRUE(form->switch1_) << "the last frame waits for the result's select";
    }
    // Read before the removal, as the roll is kept in the form and the expected value depends on
    // it.
    const int32_t gain = started ? form->list2_[Character::STATUS_TOUGH] : 0;
    if (started) {
      ASSERT_GE(gain, 5);
    }
    RemoveSaveLoad();
    EXPECT_EQ(Money(), started ? kMoney - 100 : kMoney);
    EXPECT_EQ(Leader()->trainingStatus_[Character::STATUS_TOUGH], 7 + gain);
    EXPECT_EQ(Leader()->energy_, started ? energy - kEnergyCost : energy);
    EXPECT_EQ(Int(AppData::SAVEI_TRAINING_COUNT), started ? 1 : 0);
  }
}

// Points given per status row of the power-up, as the plan hands them on.
std::shared_ptr<SubForm> PowerupExec(const std::shared_ptr<Character>& pilot, const std::vector<int32_t>& points) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_POWERUP_CHARA_EXEC);
  form->chara_ = pilot;
  for (int32_t i = 0; i < Character::STATUS_END; ++i) {
    game::IntArray row(10);
    // The first cell of a row holds its status's points, and a status past the end of the list
    // gets 0. So {12, 0, 5} gives 12 to tough, none to IQ and 5 to speed.
    row[0] = static_cast<size_t>(i) < points.size() ? points[static_cast<size_t>(i)] : 0;
    form->qlist1_.push_back(row);
  }
  return form;
}

// The steps and the gauge (1/100 point) that points poured into a fresh
// status reach, by the cost rule.
std::pair<int32_t, int32_t> StepsFor(const Character& pilot, int32_t status, int64_t points) {
  // Valid only for a status at step 0 with an empty gauge. Example: 14 points are 1400; twelve
  // steps at one point take 1200, the thirteenth at two points takes 200, and the result is {13,
  // 0}. The product is taken in 64 bits so that it cannot overflow.
  int64_t gauge = points * 100;
  int32_t steps = 0;
  while (gauge >= int64_t{pilot.GetPowerupCost(status, steps + 1)} * 100) {
    gauge -= int64_t{pilot.GetPowerupCost(status, steps + 1)} * 100;
    ++steps;
  }
  return {steps, static_cast<int32_t>(gauge)};
}

TEST_F(RemovedWorld, APowerUpRemovedAtAnyFrameIsKeptWholeAndPaidOnce) {
  // 12 points for tough and 5 for speed, with an aura of level 0.
  const auto start = [this] {
    // Points and statuses are set anew for each round: StepsFor counts from zero, and earlier
    // rounds have left their steps on the pilot.
    Int(AppData::SAVEI_POINT) = 100;
    const auto leader = Leader();
    for (int32_t i = 0; i < Character::STATUS_END; ++i) {
      leader->powerupStatus_[i] = 0;
      leader->powerupGauge_[i] = 0;
    }
    // The aura must be there before Open, since opening the power-up already applies the points.
    leader->auraLevel_ = 0;
    return Open(PowerupExec(leader, {12, 0, 5}));
  };
  // The animation's length, run once to its end.
  int32_t length = 0;
  {
    const auto form = start();
    // The length is measured instead of written down, so the loop below still covers each frame
    // when the animation's timing changes.
    while (form->mode_ != 5 && length < 1000) {
      Frame();
      ++length;
    }
    ASSERT_EQ(form->mode_, 5);
    RemoveSaveLoad();
  }
  // Round 0 removes the screen right after it opened, and the last round when the animation has
  // ended.
  for (int32_t k = 0; k <= length; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const auto form = start();
    for (int32_t i = 0; i < k; ++i) Frame();
    RemoveSaveLoad();
    const auto pilot = Leader();
    // The 17 are the 12 and 5 points given. What the aura adds costs nothing.
    EXPECT_EQ(Int(AppData::SAVEI_POINT), 100 - 17);
    // The aura's 20 % (at least 1) on each status given points.
    const auto tough = StepsFor(*pilot, Character::STATUS_TOUGH, 12 + 2);
    // 20 % of 5 is 1, and 20 % of 12 is 2.4, cut to 2. The sums are poured in together, so the
    // aura's share can complete a step.
    const auto speed = StepsFor(*pilot, Character::STATUS_SPEED, 5 + 1);
    EXPECT_EQ(pilot->powerupStatus_[Character::STATUS_TOUGH], tough.first);
    EXPECT_EQ(pilot->powerupGauge_[Character::STATUS_TOUGH], tough.second);
    EXPECT_EQ(pilot->powerupStatus_[Character::STATUS_SPEED], speed.first);
    EXPECT_EQ(pilot->powerupGauge_[Character::STATUS_SPEED], speed.second);
    // The minimum of 1 does not reach a status that was given no points.
    EXPECT_EQ(pilot->powerupStatus_[Character::STATUS_IQ], 0);
    EXPECT_EQ(pilot->auraLevel_, -1);
    EXPECT_EQ(pilot->useAuraType_, -1);
  }
}

TEST_F(TrainingWorld, ThePowerUpAnimationLandsOnTheStepsThePilotAlreadyHas) {
  Int(AppData::SAVEI_POINT) = 100;
  const auto leader = Leader();
  // Twelve steps of one point, then steps of two: 14 points give 13
  // steps and no rest.
  const auto form = Open(PowerupExec(leader, {0, 14}));
  // Paid on opening, before a frame has run: 100 - 14 = 86.
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 86);
  const auto expected = StepsFor(*leader, Character::STATUS_IQ, 14);
  EXPECT_EQ(leader->powerupStatus_[Character::STATUS_IQ], expected.first);
  // The large reaction checked below needs more than ten steps. This stops the test early if a
  // change of the costs gave fewer.
  ASSERT_GT(expected.first, 10);
  EXPECT_EQ(form->powerupShownStatus_[Character::STATUS_IQ], 0) << "the animation starts from the values before";
  // Cleared after the opening, so a value found later was set by the animation.
  App().playSeTable_[6] = 0;
  for (int32_t i = 0; i < 400 && form->mode_ != 5; ++i) Frame();
  ASSERT_EQ(form->mode_, 5);
  EXPECT_EQ(form->powerupShownStatus_[Character::STATUS_IQ], expected.first);
  // The shown values count up on their own. They must end on what the pilot got at the start, or
  // the screen would jump when the real values return.
  EXPECT_EQ(form->powerupShownGauge_[Character::STATUS_IQ], expected.second);
  EXPECT_EQ(form->list1_[8], expected.first) << "steps counted";
  EXPECT_EQ(form->list1_[7], 2) << "more than ten steps: the large reaction";
  EXPECT_NE(App().playSeTable_[6], 0);
  EXPECT_EQ(form->list2_[0], 16);
  EXPECT_EQ(leader->powerupStatus_[Character::STATUS_IQ], expected.first) << "nothing applied twice";
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 86);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
}

TEST_F(TrainingWorld, APowerUpOfMorePointsThanTheSaveHoldsGivesNothing) {
  // Five points in the save against the ten asked for. The power-up is refused as a whole, with no
  // part of it given for the five.
  Int(AppData::SAVEI_POINT) = 5;
  const auto leader = Leader();
  const auto form = Open(PowerupExec(leader, {10}));
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 5);
  EXPECT_EQ(leader->powerupStatus_[Character::STATUS_TOUGH], 0);
  EXPECT_EQ(leader->powerupGauge_[Character::STATUS_TOUGH], 0);
  for (int32_t i = 0; i < 400 && form->mode_ != 5; ++i) Frame();
  EXPECT_EQ(form->mode_, 5) << "the animation still ends";
  // No steps are counted, so the animation that still runs shows no gain.
  EXPECT_EQ(form->list1_[8], 0);
}

TEST_F(TrainingWorld, HeldKeysOfThePlanSpeedUpAndTheSaveKeepsItsPointsUntilThePowerUp) {
  // A hundred held updates give 440, far more than one each, because the step grows while the key
  // is held. With 300 points the same hold stops at 300.
  struct Case {
    int32_t points;
    int32_t given;
  } const cases[] = {{1000, 440}, {300, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " points");
    Int(AppData::SAVEI_POINT) = c.points;
    const auto plan = Open(SubForm::TYPE_POWERUP_CHARA_PLAN);
    ASSERT_EQ(plan->chara_, Leader());
    // Press in a row without a Frame between keeps the key held, which is what speeds the count
    // up.
    for (int32_t i = 0; i < 100; ++i) Press(Canvas::KEY_RIGHT);
    EXPECT_EQ(plan->list1_[0], c.given);
    EXPECT_EQ(Int(AppData::SAVEI_POINT), c.points) << "the save's points are not lowered while planning";
    // A frame without a key ends the hold, so the next key starts slowly again: ten updates to the
    // left take off just ten.
    Frame();
    for (int32_t i = 0; i < 10; ++i) Press(Canvas::KEY_LEFT);
    EXPECT_EQ(plan->list1_[0], c.given - 10);
    Frame();
    // Up from the first row wraps round to the last one, the confirmation.
    Tap(Canvas::KEY_UP);
    ASSERT_EQ(plan->select_, 6) << "the confirmation row";
    Tap(Canvas::KEY_SELECT);
    const auto question = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->GetText().ToUtf8(), "ﾏｲﾙﾎﾟｲﾝﾄを <co=60,100,20>" + std::to_string(c.given - 10) +
                                                "</co>pt渡して\n能力アップします");
    // Answers the question. Only now does the plan close and hand its rows to the power-up.
    Tap(Canvas::KEY_SELECT);
    Frame();
    EXPECT_FALSE(OnStack(plan));
    const auto exec = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(exec);
    ASSERT_EQ(exec->type_, SubForm::TYPE_POWERUP_CHARA_EXEC);
    EXPECT_EQ(exec->qlist1_[0][0], c.given - 10);
    // The 440 given less 10 are 430, which leaves 570 of 1000; in the second case 290 leave 10 of
    // 300.
    EXPECT_EQ(Int(AppData::SAVEI_POINT), c.points - (c.given - 10)) << "paid once, as the power-up opened";
    Forms().Pop(exec);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(TrainingWorld, ThePlanLeftByBackKeepsThePointsAndSaysGoodbye) {
  Int(AppData::SAVEI_POINT) = 50;
  const int32_t farewells = App().eventNum_[AppData2::EVENT_INSTRUCTOR_EXIT];
  const auto plan = Open(SubForm::TYPE_POWERUP_CHARA_PLAN);
  // A hold this short is not sped up yet: five updates give five points.
  for (int32_t i = 0; i < 5; ++i) Press(Canvas::KEY_RIGHT);
  EXPECT_EQ(plan->list1_[0], 5);
  Frame();
  ASSERT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(plan));
  // Giving points on the plan changes its own rows only, so leaving needs no refund.
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 50);
  EXPECT_EQ(App().eventNum_[AppData2::EVENT_INSTRUCTOR_EXIT], farewells + 1);
}

TEST_F(TrainingWorld, TheRankUpRefillsTheStaminaOfTheNewRankAfterBothPages) {
  // Stamina starts empty, so any refill shows, and the check between the pages can tell that it
  // did not come too soon.
  Int(AppData::SAVEI_STAMINA) = 0;
  Int(AppData::SAVEI_RANK) = 1;
  auto form = std::make_shared<SubForm>(SubForm::TYPE_RANKUP);
  // value1_ is the old rank and value2_ the new one.
  form->value1_ = 1;
  form->value2_ = 5;
  Open(form);
  orvel::Graphics g;
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 0) << "too early for select";
  // Select is ignored at first, so the frames run until the page takes it. Each is drawn as well,
  // which takes the drawing through the page's whole opening.
  for (int32_t i = 0; i < 18; ++i) {
    Frame();
    form->Draw(g);
  }
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 1);
  EXPECT_EQ(Int(AppData::SAVEI_STAMINA), 0);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(Int(AppData::SAVEI_STAMINA), AppData::GetStaminaMax(5));
  // If both ranks had the same maximum, the check above could not tell which one was used.
  EXPECT_NE(AppData::GetStaminaMax(5), AppData::GetStaminaMax(1)) << "the new rank's, not the old one's";
  EXPECT_EQ(App().save_->lngs[AppData::SAVEL_STAMINA_TIME], AppData::GetTimeMillis());
  EXPECT_GE(App().eventNum_[AppData2::EVENT_RANKUP_EXPLAIN], 1);
}

class LunchWorld : public TrainingWorld {
 protected:
  void SetUp() override {
    TrainingWorld::SetUp();
    // Stops after a fatal failure further down, as in TrainingWorld, before the items are
    // replaced.
    if (HasFatalFailure()) return;
    // Lunches 0 (ready), 1 (being prepared for 3 hours, 1 gone), 2 (its
    // time come), 3 (unknown).
    const int32_t states[] = {1, ItemData::STATE_LUNCH_READY, ItemData::STATE_LUNCH_READY, 0};
    App().itemData_ = sys::Array<std::shared_ptr<ItemData>>(4);
    for (int32_t id = 0; id < 4; ++id) {
      auto lunch = std::make_shared<ItemData>();
      lunch->id_ = id;
      lunch->category_ = ItemData::CATEGORY_LUNCH;
      lunch->name_ = orvel::String(u"弁当") + orvel::JString::ValueOf(id);
      lunch->state_ = states[id];
      lunch->price_ = 500;
      lunch->platforms_[0] = 1;
      lunch->lunchReadyHour_ = 3;
      // Lunch 2 was begun three hours ago and needs three, so it is done to the moment. The others
      // were begun an hour ago, which leaves lunch 1 two hours.
      lunch->lunchReadyBegin_ = AppData::GetTimeMillis() - (id == 2 ? 3 : 1) * 3'600'000;
      App().itemData_[id] = lunch;
    }
  }
  std::shared_ptr<SubForm> OpenLunch(const std::shared_ptr<ItemData>& current, int32_t otherCosts, int32_t free) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_LUNCH_SELECT);
    form->itemData_ = current;
    form->value1_ = otherCosts;
    // When free is not 0 the lunch is not paid with money, and the price is not checked against
    // it.
    form->value3_ = free;
    return Open(form);
  }
  void Choose(SubForm& form, int32_t id) {
    // Goes down at most once through the list, so an id that is not there fails the assertion
    // instead of looping for ever.
    for (int32_t i = 0; i < form.list1_.Length() && form.list1_[form.select_] != id; ++i) Tap(Canvas::KEY_DOWN);
    ASSERT_EQ(form.list1_[form.select_], id);
    Tap(Canvas::KEY_SELECT);
  }
};

TEST_F(LunchWorld, TheListHoldsReadyAndPreparedLunchesWithNoLunchFirstBesideACurrentOne) {
  const auto form = OpenLunch(App().itemData_[2], 0, 0);
  // Opening the list is what turns a lunch whose time has come into a ready one.
  EXPECT_EQ(App().itemData_[2]->state_, game::BaseData::STATE_FINDED) << "its time has come";
  ASSERT_EQ(form->list1_.Length(), 4);
  // -1 is the entry for no lunch. Lunch 3 is unknown and left out, while lunch 1 is listed though
  // it cannot be taken yet.
  EXPECT_EQ((std::vector<int32_t>{form->list1_[0], form->list1_[1], form->list1_[2], form->list1_[3]}),
            (std::vector<int32_t>{-1, 0, 1, 2}));
  EXPECT_EQ(form->select_, 3) << "on the current lunch";
}

TEST_F(LunchWorld, EachChoiceClosesOrIsRefusedAsItMust) {
  struct Case {
    const char* what;
    int32_t current;
    int32_t choose;
    // The money: the lunch's price and the other costs, off by this much;
    // none: no money at all.
    std::optional<int64_t> money;
    int32_t otherCosts;
    int32_t free;
    int32_t result;
    int32_t chosen;
  } const cases[] = {
      {"no lunch", 0, -1, 0, 0, 0, 1, -1},
      {"an affordable lunch", -1, 0, 0, 100, 0, 1, 0},
      {"money short with the other costs", -1, 0, -1, 100, 0, -1, -1},
      {"not paid with money", -1, 0, std::nullopt, 100, 1, 1, 0},
      {"the current lunch again, money short", 0, 0, std::nullopt, 100, 0, 1, 0},
      {"one still being prepared", -1, 1, 0, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t price = App().itemData_[0]->GetPrice();
    // With a price of 0 the cases without money would not be short of any.
    ASSERT_GT(price, 0);
    // With other costs of 100 and -1, the money is the price plus 99: enough for the lunch alone,
    // one short of both.
    App().save_->lngs[AppData::SAVEL_MONEY] = c.money ? price + c.otherCosts + *c.money : 0;
    const int32_t waits = App().eventNum_[AppData2::EVENT_READY_LUNCH];
    const auto form = OpenLunch(c.current == -1 ? nullptr : App().itemData_[c.current], c.otherCosts, c.free);
    Choose(*form, c.choose);
    if (c.result == 1) {
      EXPECT_FALSE(OnStack(form));
      EXPECT_EQ(form->result_, 1);
      EXPECT_EQ(form->itemData_ ? form->itemData_->id_ : -1, c.chosen);
    } else {
      EXPECT_TRUE(OnStack(form));
      const auto top = std::dynamic_pointer_cast<SubForm>(Top());
      // A lunch still being prepared is refused by an event that tells the time, not by the money
      // notice.
      if (c.choose == 1) {
        EXPECT_EQ(App().eventNum_[AppData2::EVENT_READY_LUNCH], waits + 1) << "the remaining time told";
      } else {
        ASSERT_TRUE(top);
        EXPECT_EQ(top->GetText().ToUtf8(), "お金が足りません");
      }
    }
    // A refusal leaves the list and whatever it opened on the stack. All but the lowest form are
    // taken off, so each case starts from the same place.
    while (Forms().GetFormsNum() > 1) {
      Forms().Pop(Forms().GetTopForm());
      Forms().ExecuteInitAndFinish();
    }
  }
}

}  // namespace
}  // namespace gametest

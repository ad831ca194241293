// The screens of training, power-up, rank-up notice and lunch choice.

#include "game/menus/SubFormTraining.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "framework/app/Canvas.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/TrainingData.h"

namespace game {

namespace {

using orvel::Canvas;

// Trainings per page of the list and lunches shown at once.
constexpr int32_t kTrainingPage = 5;
constexpr int32_t kLunchRows = 5;
// The expense and income report line of trainings and side jobs.
constexpr int32_t kTrainingReport = 4;
// The daily trial a training counts towards.
constexpr int32_t kTrainingTrial = 4;
// The ceiling of the saved training count, one below the largest int32_t. startTraining clamps the
// count to one less than this before it adds 1, so the sum can't overflow.
constexpr int32_t kTrainingCountMax = 2147483646;
// Paid trainings after which the next one always may double.
constexpr int32_t kTrainingSureBig = 2;
// The animation's updates (a side job's in the second column): the aura
// ends, the gains show, the result page opens; the result's first frame
// (after nothing gained or a side job), its sound and the select.
constexpr int32_t kTrainingAuraEnd = 33;
constexpr int32_t kTrainingEnd[2] = {58, 98};
constexpr int32_t kTrainingResultStart = 5;
// Starting here is already past kTrainingResultSound, so a quiet result page skips the sound frame
// and accepts select after 18 updates (52 to 70) instead of 65 (5 to 70).
constexpr int32_t kTrainingResultQuiet = 52;
constexpr int32_t kTrainingResultSound = 13;
constexpr int32_t kTrainingResultReady = 70;
constexpr int32_t kSeGain = 6;
// The speakers of the tired pilot's talk, with and without the yarrow.
constexpr int32_t kTiredSpeakerYarrow = 0;
constexpr int32_t kTiredSpeaker = 5;

// The power-up plan's rows beside the statuses: the confirmation.
constexpr int32_t kPlanRows = static_cast<int32_t>(Character::MAIN_STATUS.size()) + 1;
// The power-up animation: the leader walks in from 100 points right of the
// strip's middle to the coach, who waits 60 points left of it (a coach 160
// points right of the middle would stand off the 240-point screen with his
// bubble); the bubble, the scroll, the updates of each stage.
constexpr int32_t kExecWalkX = 100;
constexpr int32_t kExecCoachX = -60;
constexpr int32_t kExecBubbleFrame = 15;
constexpr int32_t kExecArrivedWait = 10;
constexpr int32_t kExecNoAuraWait = 14;
constexpr int32_t kExecAuraWait = 19;
constexpr int32_t kExecCountStart = 6;
constexpr int32_t kExecCountedWait = 20;
constexpr int32_t kExecOrbFrame = 10;
constexpr int32_t kExecOrbsDoneWait = 19;
constexpr int32_t kExecScroll = 10;
constexpr int32_t kExecSlowDown = 5;
constexpr int32_t kExecSlowWait = 10;
// Entries of the animation's list1_ and of a status row of qlist1_.
enum ExecEntry : int32_t {
  kScroll = 0,
  kWalkX = 1,
  kCoachX = 2,
  kPool = 3,
  kPoolAfter = 4,
  kBubble = 5,
  kBubbleTimer = 6,
  kReaction = 7,
  kSteps = 8,
};
// The units differ: kRowPoints and kRowBoosted hold whole points, kRowPour holds hundredths of a
// point still to pour. kRowPouring is a flag, and kRowFlash runs 1 to 4 after a step and then
// falls back to 0.
enum ExecRow : int32_t { kRowPoints = 0, kRowPouring = 1, kRowPour = 2, kRowFlash = 3, kRowBoosted = 5 };
constexpr int32_t kExecRowLength = 10;
// An orb: {status, x, y, start x, start y, end x, end y, frame, length}.
enum Orb : int32_t { kOrbStatus, kOrbX, kOrbY, kOrbSx, kOrbSy, kOrbEx, kOrbEy, kOrbFrame, kOrbLength, kOrbEnd };
// The motions the drawing gives the leader.
constexpr int32_t kMotionWalk = 7;
constexpr int32_t kMotionHappy = 16;
constexpr int32_t kMotionPlain = 3;

// The rank-up notice: its event animation, jingle and the frame from which
// select works.
constexpr int32_t kRankupJingle = 4;
constexpr int32_t kRankupReady = 16;
// The common sprite bank the notice animates.
constexpr int32_t kRankupBank = 42;

constexpr int64_t kHourMillis = 3'600'000;

// Sums are worked in 64 bits and narrowed here, so a result out of range sticks at the nearest
// int32_t limit instead of wrapping to the other sign.
int32_t Saturated(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int16_t Saturated16(int64_t v) {
  return static_cast<int16_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// Entry k of the aura row of level (0 when the level is none).
int32_t AuraParam(int32_t level, int32_t k) {
  // Only level is checked, since -1 stands for no aura; k must be a valid AURAP_ column.
  if (level < 0 || level >= static_cast<int32_t>(Character::AURAPARAM.size())) return 0;
  return Character::AURAPARAM[static_cast<size_t>(level)][static_cast<size_t>(k)];
}

// The big-bonus chance after n trainings without one.
int32_t BigChance(int32_t n) {
  // The result is a percentage compared with Util::Random(100). After 0 or 1 trainings without a
  // bonus it is 0, after two it is 20, and from five on it stays at 50.
  if (n > 4) return 50;
  if (n == 4) return 40;
  if (n == 3) return 30;
  if (n == 2) return 20;
  return 0;
}

// The step of the held key after held updates.
int32_t PlanStep(int32_t held) {
  // The plan adds or takes this many points per update, so holding the key speeds it up: update 40
  // still moves 1 point, update 41 moves 5, and from update 321 on it is 40.
  if (held <= 40) return 1;
  if (held <= 80) return 5;
  if (held <= 160) return 10;
  if (held <= 240) return 20;
  if (held <= 320) return 30;
  return 40;
}

// The power-up cost of the step after count steps, in 1/100 point, never
// below one point (a zero cost would never fill).
int64_t GaugeCost(const Character& pilot, int32_t status, int32_t count) {
  // The cost asked for is that of reaching step count + 1. Callers loop while the gauge covers the
  // cost, and the floor of 100 makes each turn take something off, so those loops end.
  return std::max<int64_t>(int64_t{pilot.GetPowerupCost(status, count + 1)} * 100, 100);
}

}  // namespace

void SubForm::Training::init() {
  switch (s.type_) {
    case TYPE_TRAINING: initTraining(); break;
    case TYPE_POWERUP_CHARA_PLAN: initPlan(); break;
    case TYPE_POWERUP_CHARA_EXEC: initExec(); break;
    case TYPE_RANKUP: initRankup(); break;
    case TYPE_LUNCH_SELECT: initLunch(); break;
    default: break;
  }
}

bool SubForm::Training::update() {
  switch (s.type_) {
    case TYPE_TRAINING: return updateTraining();
    case TYPE_POWERUP_CHARA_PLAN: return updatePlan();
    case TYPE_POWERUP_CHARA_EXEC: return updateExec();
    case TYPE_RANKUP: return updateRankup();
    case TYPE_LUNCH_SELECT: return updateLunch();
    default: return true;
  }
}

// --- training ------------------------------------------------------------

void SubForm::Training::initTraining() {
  AppData& app = AppData::GetInstance();
  std::vector<int32_t> ids;
  for (const auto& t : app.trainingData_) {
    // Empty slots are skipped and the ids are kept, not the list positions, because chooseTraining
    // uses an entry as the index into trainingData_.
    if (t && t->state_ == BaseData::STATE_FINDED) ids.push_back(t->id_);
  }
  s.list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) s.list1_[static_cast<int32_t>(i)] = ids[i];
  s.valueL1_ = AppData::GetTimeMillis();
  s.trainingShown_ = sys::Array<int16_t>();
  s.trainingShownAura_ = -1;
  app.EndEvent(AppData2::EVENT_TUTO_TRAINING);
}

bool SubForm::Training::updateTraining() {
  if (!s.chara_) return s.Pop(-1);
  s.chara_->UpdateEnergy();
  // Mode 0 is the list, mode 1 the running animation, and anything else falls through to the
  // result page below. startTraining sets 1, stepTraining sets 2, and select on the result page
  // goes back to 0.
  switch (s.mode_) {
    case 0: return chooseTraining();
    case 1: stepTraining(); return true;
    default: break;
  }
  // The result page.
  ++s.frame_;
  // value2_ is the number of statuses the training changed, so a training without any effect stays
  // silent.
  if (s.frame_ == kTrainingResultSound && s.value2_ > 0) AppData::GetInstance().PlaySe(kSeGain);
  if (s.frame_ >= kTrainingResultReady) s.switch1_ = true;
  // The continue marker's blink clock runs while the marker shows.
  if (s.switch1_) ++s.frame2_;
  if (s.switch1_ && s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
    // Only the state of the finished run is reset. page_ and select_ keep their values, so the
    // list reopens on the training just done.
    s.mode_ = 0;
    s.frame_ = 0;
    s.trainingBigBonus_ = false;
    s.switch1_ = false;
    s.trainingShown_ = sys::Array<int16_t>();
    AppData::GetInstance().AutoSave();
  }
  return true;
}

bool SubForm::Training::chooseTraining() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  // Rounds up, so a partly filled last page counts: 11 trainings give (11 + 4) / 5 = 3 pages. An
  // empty list gives 0, and the guard below then avoids a modulo by zero.
  const int32_t pages = (count + kTrainingPage - 1) / kTrainingPage;
  if (pages > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.page_ = (s.page_ + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % pages;
  }
  // The cursor wraps over all five rows even when the page holds fewer; select on a row past the
  // last training is dropped by the index check below.
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.select_ = (s.select_ + kTrainingPage - 1) % kTrainingPage;
  if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.select_ = (s.select_ + 1) % kTrainingPage;
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  if (!canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return true;
  const int32_t index = s.select_ + s.page_ * kTrainingPage;
  if (index < 0 || index >= count) return true;
  const int32_t id = s.list1_[index];
  if (app.trainingData_.IsNull() || id < 0 || id >= app.trainingData_.Length() || !app.trainingData_[id]) return true;
  const auto& training = app.trainingData_[id];
  if (!app.CheckMoney(training->cost_)) return s.Push(LT(u"お金が足りません"));
  // Checked after the money and before anything is paid, so a refusal for either reason leaves
  // both the money and the pilot unchanged.
  if (s.chara_->energy_ - training->energy_ < 0) {
    app.save_->ints[AppData::SAVEI_TALK_CHARA] = app.Check(AppData::FLAG_YARROW) ? kTiredSpeakerYarrow : kTiredSpeaker;
    app.ExecEvent(AppData2::EVENT_EMPTY_ENERGY);
    return true;
  }
  startTraining(training);
  return true;
}

void SubForm::Training::startTraining(const std::shared_ptr<TrainingData>& training) {
  AppData& app = AppData::GetInstance();
  Character& pilot = *s.chara_;
  const int32_t cost = training->cost_;
  // The sign of the cost decides the kind: above 0 is paid here, below 0 is a side job whose pay
  // is credited further down, and 0 moves no money.
  if (cost > 0) {
    app.SubMoney(cost, kTrainingReport);
    FormManager::GetInstance().DrawAllForms();
  }
  pilot.energy_ = std::max(pilot.energy_ - training->energy_, 0);
  s.training_ = training;
  s.frame_ = 0;
  s.mode_ = 1;
  s.trainingBigBonus_ = false;
  s.switch1_ = false;
  if (cost < 0 && !app.eventNum_.IsNull() && AppData2::EVENT_LEAD_ARBEIT < app.eventNum_.Length()) {
    app.eventNum_[AppData2::EVENT_LEAD_ARBEIT] = 1;
  }
  auto& ints = app.save_->ints;
  bool big = false;
  // Only a paid training can get the big bonus. It is certain to be allowed when exactly two paid
  // trainings are on record, otherwise it depends on the run of trainings without one. The flag is
  // only a permission: rollGains still needs a strong enough gain to double.
  if (cost >= 1) {
    big = ints[AppData::SAVEI_TRAINING_COUNT] == kTrainingSureBig ||
          Util::Random(100) < BigChance(ints[AppData::SAVEI_TRAINING_NORMAL_COUNT]);
  }
  s.trainingShownAura_ = -1;
  // This has to come before rollGains, which reads useAuraType_ and useAuraLevel_ to scale the
  // gains. An aura replaces the big bonus, so the two don't stack.
  if (pilot.auraLevel_ != -1) {
    pilot.UseAura(Character::USEAURA_TRAINING);
    // The level is copied into the screen because the pilot's aura use is cleared at the end of
    // this update, while the animation goes on showing it until kTrainingAuraEnd.
    s.trainingShownAura_ = pilot.useAuraLevel_;
    big = false;
  }
  rollGains(pilot, big);
  const bool aura = pilot.useAuraType_ == Character::USEAURA_TRAINING;
  s.value3_ = 0;
  if (cost < 0) {
    // Negated in 64 bits because the lowest int32_t has no positive counterpart. With a cost of
    // -200 and an aura entry of 150, the pay becomes 200 * 150 / 100 = 300.
    const int64_t pay = -int64_t{cost};
    s.value3_ = Saturated(aura ? pay * AuraParam(pilot.useAuraLevel_, Character::AURAP_ARBEIT) / 100 : pay);
  }
  // The shown statuses' change, and the gains applied for good; the
  // animation shows the values before from a copy.
  s.trainingShown_ = pilot.trainingStatus_.Clone();
  // list3_ first takes the statuses as GetStatus reports them before the gains and is turned into
  // the difference after them. It can differ from list2_, which holds the raw gains added to
  // trainingStatus_.
  s.list3_ = IntArray(Character::STATUS_END);
  for (int32_t i = 0; i < Character::STATUS_END; ++i) s.list3_[i] = pilot.GetStatus(i);
  s.value2_ = 0;
  for (int32_t i = 0; i < Character::STATUS_END; ++i) {
    if (s.list2_[i] == 0) continue;
    ++s.value2_;
    // The stored training statuses are 16 bits wide, so the sum is formed in 64 bits and held at
    // the 16-bit limits rather than wrapped.
    pilot.trainingStatus_[i] = Saturated16(int64_t{pilot.trainingStatus_[i]} + s.list2_[i]);
  }
  for (int32_t i = 0; i < Character::STATUS_END; ++i) s.list3_[i] = pilot.GetStatus(i) - s.list3_[i];
  // Side jobs and free trainings don't count here. Once past kTrainingSureBig the count no longer
  // matches it, so the certain permission comes only once.
  if (cost >= 1) ints[AppData::SAVEI_TRAINING_COUNT] = std::min(ints[AppData::SAVEI_TRAINING_COUNT], kTrainingCountMax - 1) + 1;
  if (s.value3_ != 0) {
    // One income line: the side job's own, not the general one as well.
    app.AddMoney(s.value3_, kTrainingReport);
    FormManager::GetInstance().DrawAllForms();
  }
  app.TrialCountUp(kTrainingTrial);
  // The aura is spent: the pilot keeps none in use; the animation shows it
  // until its end.
  if (aura) pilot.useAuraType_ = -1;
  // Saved last, once the payment, energy, gains, counts and spent aura are all in place, so the
  // save doesn't hold half a training.
  app.AutoSave();
}

void SubForm::Training::rollGains(Character& pilot, bool big) {
  AppData& app = AppData::GetInstance();
  const TrainingData& training = *s.training_;
  const bool aura = pilot.useAuraType_ == Character::USEAURA_TRAINING;
  const int32_t level = pilot.useAuraLevel_;
  s.list2_ = IntArray(Character::STATUS_END);
  bool doubling = false;
  // Limited by the effects the training has as well as by the known effect ids, because e also
  // indexes EFFIDSTATUS.
  const int32_t effects = training.effect_.IsNull() ? 0 : std::min(training.effect_.Length(), TrainingData::EFFID_END);
  for (int32_t e = 0; e < effects; ++e) {
    const IntArray& row = training.effect_[e];
    if (row.IsNull() || row.Length() <= TrainingData::EFFP_MAX) continue;
    const int32_t g0 = row[TrainingData::EFFP_UP];
    // A base gain of 0 means the training doesn't touch this status; without the skip the random
    // part alone would still raise it.
    if (g0 == 0) continue;
    const int32_t st = TrainingData::EFFIDSTATUS[static_cast<size_t>(e)];
    int64_t cap = row[TrainingData::EFFP_MAX];
    if (aura) cap = cap * AuraParam(level, Character::AURAP_TRAINING_MAX) / 100;
    // The random part grows with the base gain: 3 gives a spread of 2, 8 gives 4, and 20 gives 5.
    const int32_t spread = g0 < 4 ? 2 : g0 < 9 ? g0 / 2 : g0 / 4;
    int64_t g = int64_t{g0} + Util::Random(spread);
    // The aura scales the gain after the random part is added. For example, a gain of 11 with an
    // aura entry of 150 becomes 16, plus the small extra roll. Negative gains are left as they
    // are.
    if (aura && g > 0) g = Util::Random(2) + g * AuraParam(level, Character::AURAP_TRAINING_UP) / 100;
    // How far the trained status has come towards the cap, in percent. A cap of 0 is read as no
    // progress, so the gain then stays whole and the division is avoided.
    const int64_t reached = cap != 0 ? int64_t{pilot.trainingStatus_[st]} * 100 / cap : 0;
    const int64_t full = reached < 100 ? g : 0;
    const int64_t half = full / 2;
    int64_t applied = half;
    // The gain tapers near the cap: whole below 50 percent, a coin toss between whole and half
    // from 50 to 74, half from 75 to 99, and nothing from 100. With a status of 60, a cap of 100
    // and a gain of 7, the result is 7 or 3.
    if (reached < 50) {
      applied = full;
    } else if (reached < 75) {
      applied = Util::Random(2) == 1 ? full : half;
    }
    s.list2_[st] = Saturated(applied);
    // Doubling needs at least one untapered gain of 2 or more, so a pilot close to every cap
    // doesn't use up the bonus on remainders.
    if (big && applied > 1 && applied == g) doubling = true;
    // With an aura, big is off, so this flag marks a gain that came out above its base value;
    // nothing is doubled.
    if (aura && applied > 0 && g0 < applied) s.trainingBigBonus_ = true;
  }
  auto& ints = app.save_->ints;
  if (doubling) {
    for (int32_t i = 0; i < Character::STATUS_END; ++i) {
      // One qualifying gain doubles every positive one, halved ones included. Losses keep their
      // size.
      if (s.list2_[i] > 0) s.list2_[i] = Saturated(int64_t{s.list2_[i]} * 2);
    }
    ints[AppData::SAVEI_TRAINING_NORMAL_COUNT] = 0;
    s.trainingBigBonus_ = true;
  } else {
    // Every run without doubling counts, side jobs and free trainings too, and raises BigChance
    // for the next paid training.
    ints[AppData::SAVEI_TRAINING_NORMAL_COUNT] = Saturated(int64_t{ints[AppData::SAVEI_TRAINING_NORMAL_COUNT]} + 1);
  }
}

void SubForm::Training::stepTraining() {
  ++s.frame_;
  // The animation decides here, not the sign of the cost; it selects the longer run of 98 updates
  // and the quiet result page.
  const bool sideJob = s.training_ && s.training_->animation_ == TrainingData::ANIMATION_ARBEIT;
  if (s.frame_ == kTrainingAuraEnd) s.trainingShownAura_ = -1;
  if (s.frame_ < kTrainingEnd[sideJob ? 1 : 0]) return;
  s.mode_ = 2;
  s.frame_ = sideJob || s.value2_ == 0 ? kTrainingResultQuiet : kTrainingResultStart;
  s.trainingShownAura_ = -1;
}

// --- power-up plan -------------------------------------------------------

void SubForm::Training::initPlan() {
  AppData& app = AppData::GetInstance();
  s.list1_ = IntArray(Character::STATUS_END);
  // The points at opening are kept as the budget of the plan. list1_ holds what is given to each
  // status, and what is left is worked out from the two.
  s.value1_ = app.save_->ints[AppData::SAVEI_POINT];
  s.value2_ = 0;
  s.chara_ = app.GetLeader();
  app.ExecEvent(app.CheckAlreadyEvent(AppData2::EVENT_INSTRUCTOR_EXPLAIN) ? AppData2::EVENT_INSTRUCTOR_ENTER
                                                                         : AppData2::EVENT_INSTRUCTOR_EXPLAIN);
}

int32_t SubForm::Training::planGiven() const {
  int64_t given = 0;
  for (int32_t i = 0; i < s.list1_.Length(); ++i) given += s.list1_[i];
  return Saturated(given);
}

bool SubForm::Training::updatePlan() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  if (s.dialog_) {
    // The dialog is moved out and the member cleared before its answer is read, so each answer is
    // handled once.
    const auto child = std::move(s.dialog_);
    s.dialog_.reset();
    if (child->result_ == 0 && s.chara_) {
      // The points stay in the save until the animation takes them.
      auto exec = std::make_shared<SubForm>(TYPE_POWERUP_CHARA_EXEC);
      exec->chara_ = s.chara_;
      // Rows are pushed in status order, since the animation uses a row's position in qlist1_ as
      // its status.
      for (int32_t i = 0; i < Character::STATUS_END; ++i) {
        IntArray row(kExecRowLength);
        row[kRowPoints] = s.list1_[i];
        exec->qlist1_.push_back(row);
      }
      s.FormBase::Push(exec);
      return s.Pop(-1);
    }
  }
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.select_ = (s.select_ + kPlanRows - 1) % kPlanRows;
  if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.select_ = (s.select_ + 1) % kPlanRows;
  const bool confirmRow = s.select_ == kPlanRows - 1;
  if (!confirmRow) {
    const bool left = canvas.CheckKeyState(Canvas::KEY_LEFT);
    const bool right = canvas.CheckKeyState(Canvas::KEY_RIGHT);
    // Counts the updates either key has been held, which drives PlanStep. Moving straight from one
    // key to the other keeps the speed; releasing both resets it.
    s.value2_ = left || right ? s.value2_ + 1 : 0;
    // The cursor counts rows of MAIN_STATUS, while list1_ is indexed by status, so the row must be
    // translated first.
    const int32_t status = Character::MAIN_STATUS[static_cast<size_t>(s.select_)];
    const int32_t step = PlanStep(s.value2_);
    // The points left are those at opening less those given; the save's
    // points change only when the power-up runs, so a plan left in any way
    // loses none.
    const int32_t before = s.list1_[status];
    if (left) s.list1_[status] -= std::min(step, s.list1_[status]);
    // Capped by the points left: with 100 at opening, 97 given and a step of 5, only 3 are added.
    // The left key is applied first, so with both keys held the points it frees can be given
    // again.
    if (right) s.list1_[status] += std::min(step, std::max(s.value1_ - planGiven(), 0));
    if (s.list1_[status] != before) FormManager::GetInstance().DrawAllForms();
  } else {
    s.value2_ = 0;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    app.save_->ints[AppData::SAVEI_POINT] = s.value1_;
    app.ExecEvent(AppData2::EVENT_INSTRUCTOR_EXIT);
    return s.Pop(-1);
  }
  if (!canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return true;
  if (!confirmRow) {
    // Select on a status row just moves on to the next one. It can't run past the end, as the last
    // row is the confirmation.
    ++s.select_;
    return true;
  }
  const int32_t given = planGiven();
  if (given <= 0) return true;
  String text = Replace(LT(u"<0>を <co=60,100,20><1></co>pt渡して\n能力アップします"), u"<0>", LT(u"ﾏｲﾙﾎﾟｲﾝﾄ"));
  text = Replace(text, u"<1>", orvel::JString::ValueOf(given));
  return s.Push(text, BUTTONSTR_HAI_IIE);
}

// --- power-up animation --------------------------------------------------

void SubForm::Training::initExec() {
  AppData& app = AppData::GetInstance();
  if (!s.chara_) s.chara_ = app.GetLeader();
  // Every later step indexes the rows by status, so a plan with missing or short rows is padded to
  // full size here, keeping the entries it has.
  s.qlist1_.resize(Character::STATUS_END);
  for (auto& row : s.qlist1_) {
    if (row.IsNull() || row.Length() < kExecRowLength) {
      IntArray grown(kExecRowLength);
      for (int32_t k = 0; !row.IsNull() && k < row.Length(); ++k) grown[k] = row[k];
      row = grown;
    }
    // A negative entry would lower the total and so let other rows get more than is paid for.
    row[kRowPoints] = std::max(row[kRowPoints], 0);
  }
  int64_t total = 0;
  for (const auto& row : s.qlist1_) total += row[kRowPoints];
  // The order follows ExecEntry: scroll 0, the leader 100 points out, the coach at -60, the whole
  // plan in the pool, and -1 for no bubble yet.
  s.list1_ = IntArray{0, kExecWalkX, kExecCoachX, Saturated(total), 0, -1, 0, 0, 0, 0};
  s.qlist3_.clear();
  s.list2_ = IntArray{kMotionWalk, 1, 0, 43, 0, 0};
  // Where the drawing places the gauges and the pool, until it lays them.
  s.qlist2_.clear();
  // One position per status, then the pool's at index STATUS_END, which updateExec relies on when
  // it launches the orbs.
  for (int32_t i = 0; i < Character::STATUS_END; ++i) s.qlist2_.push_back(IntArray{60, 40 + i * 20});
  s.qlist2_.push_back(IntArray{120, 220});
  // Read before applyPowerup uses the aura, because the stages decide from this value whether to
  // show the count-up of the bonus.
  s.value1_ = s.chara_ ? s.chara_->auraLevel_ : -1;
  s.mode_ = 0;
  s.frame_ = 0;
  s.frame2_ = 0;
  if (s.chara_) applyPowerup(*s.chara_);
}

void SubForm::Training::applyPowerup(Character& pilot) {
  AppData& app = AppData::GetInstance();
  int64_t total = 0;
  for (const auto& row : s.qlist1_) total += row[kRowPoints];
  // Points the save does not hold power nothing up.
  if (total > app.save_->ints[AppData::SAVEI_POINT]) {
    // Emptying the rows as well as the pool lets the animation still run to its end, without orbs
    // or steps.
    for (auto& row : s.qlist1_) row[kRowPoints] = 0;
    s.list1_[kPool] = 0;
    total = 0;
  }
  // Copied before any change and also when nothing is given, since pourGauges starts from these
  // values and does nothing without them.
  s.powerupShownStatus_ = pilot.powerupStatus_.Clone();
  s.powerupShownGauge_ = pilot.powerupGauge_.Clone();
  // An empty plan ends here, so it costs no points and leaves the aura unused.
  if (total == 0) return;
  app.SubPoint(Saturated(total));
  int32_t pct = -1;
  if (pilot.auraLevel_ != -1) {
    pilot.UseAura(Character::USEAURA_POWERUP);
    pct = AuraParam(pilot.useAuraLevel_, Character::AURAP_POWERUP);
  }
  int64_t boosted = 0;
  for (int32_t st = 0; st < Character::STATUS_END; ++st) {
    IntArray& row = s.qlist1_[static_cast<size_t>(st)];
    int64_t points = row[kRowPoints];
    // The aura adds its percentage but at least one point: with 20 percent, 100 points become 120,
    // and 3 points become 4 because 3 * 20 / 100 rounds down to 0.
    if (points > 0 && pct >= 0) points += std::max<int64_t>(points * pct / 100, 1);
    row[kRowBoosted] = Saturated(points);
    boosted += points;
    if (points <= 0) continue;
    // The gauge is kept in hundredths of a point. A gauge of 500 with 40 points given holds 4500;
    // at a cost of 3000 that is one step with 1500 carried over.
    int64_t gauge = int64_t{pilot.powerupGauge_[st]} + points * 100;
    // The cost is asked again after each step because it depends on the steps already reached.
    // What stays in the gauge is less than the next step's cost.
    for (int64_t cost = GaugeCost(pilot, st, pilot.powerupStatus_[st]); gauge >= cost;
         cost = GaugeCost(pilot, st, pilot.powerupStatus_[st])) {
      gauge -= cost;
      pilot.powerupStatus_[st] = Saturated(int64_t{pilot.powerupStatus_[st]} + 1);
    }
    pilot.powerupGauge_[st] = Saturated(gauge);
  }
  s.list1_[kPoolAfter] = Saturated(boosted);
  // The aura is spent; the animation shows it from value1_.
  if (pct >= 0) pilot.useAuraType_ = -1;
  app.AutoSave();
}

// Replays on the shown copies what applyPowerup has already done to the pilot. Both use GaugeCost
// and the same points, so the gauges on screen finish at the pilot's real values.
void SubForm::Training::pourGauges() {
  if (!s.chara_ || s.powerupShownStatus_.IsNull() || s.powerupShownGauge_.IsNull()) return;
  AppData& app = AppData::GetInstance();
  for (int32_t st = 0; st < Character::STATUS_END; ++st) {
    IntArray& row = s.qlist1_[static_cast<size_t>(st)];
    if (row[kRowFlash] > 0) row[kRowFlash] = row[kRowFlash] >= 4 ? 0 : row[kRowFlash] + 1;
    if (row[kRowPouring] == 0) continue;
    int64_t cost = GaugeCost(*s.chara_, st, s.powerupShownStatus_[st]);
    const int64_t left = row[kRowPour];
    int64_t gauge = s.powerupShownGauge_[st];
    // Pours a fifth of what is left or of the step's cost, whichever is less, but at least 10
    // hundredths or the rest, and no more than fills the gauge. With 4000 left, a cost of 3000 and
    // a gauge of 500, that is 600. Stopping at the full gauge gives each step its own sound and
    // flash.
    int64_t pour = std::min(left / 5, cost / 5);
    pour = std::max(pour, std::min<int64_t>(10, left));
    pour = std::min(pour, cost - gauge);
    row[kRowPour] = Saturated(left - pour);
    gauge += pour;
    while (gauge >= cost) {
      gauge -= cost;
      s.powerupShownStatus_[st] = Saturated(int64_t{s.powerupShownStatus_[st]} + 1);
      app.PlaySe(kSeGain);
      ++s.list1_[kSteps];
      row[kRowFlash] = 1;
      cost = GaugeCost(*s.chara_, st, s.powerupShownStatus_[st]);
    }
    s.powerupShownGauge_[st] = Saturated(gauge);
    if (row[kRowPour] <= 0) row[kRowPouring] = 0;
  }
}

void SubForm::Training::moveOrbs() {
  for (auto it = s.qlist3_.begin(); it != s.qlist3_.end();) {
    IntArray& orb = *it;
    ++orb[kOrbFrame];
    orb[kOrbX] = orvel::Graph::Easing(orb[kOrbSx], orb[kOrbEx], orb[kOrbLength], orb[kOrbFrame], 40);
    orb[kOrbY] = orvel::Graph::Easing(orb[kOrbSy], orb[kOrbEy], orb[kOrbLength], orb[kOrbFrame], -40);
    if (orb[kOrbFrame] < orb[kOrbLength]) {
      ++it;
      continue;
    }
    // An orb that lands starts the pouring of its status, with the row's points turned into
    // hundredths to match the gauge.
    IntArray& row = s.qlist1_[static_cast<size_t>(orb[kOrbStatus])];
    row[kRowPouring] = 1;
    row[kRowPour] = Saturated(int64_t{row[kRowPoints]} * 100);
    it = s.qlist3_.erase(it);
  }
}

bool SubForm::Training::updateExec() {
  // Gauges pour before the orbs move, so a status whose orb lands now starts pouring in the next
  // update. Both run ahead of the stages, so stage 3 judges their state after this update.
  pourGauges();
  moveOrbs();
  ++s.frame_;
  int32_t scroll = kExecScroll;
  switch (s.mode_) {
    case 0: {
      int32_t& x = s.list1_[kWalkX];
      // The leader covers a third of the remaining way, between 1 and 6 points, and stops exactly
      // at 0. From 100 he is at 94 after one update and at 11 when the bubble appears at frame 15.
      if (x > 0) x -= std::min(std::clamp(x / 3, 1, 6), x);
      if (s.frame_ == kExecBubbleFrame) {
        s.list1_[kBubble] = AppData::FUKIDASHI_GANBARE;
        s.list1_[kBubbleTimer] = 0;
      }
      // frame2_ grows only once the leader has arrived, so the wait starts then and not with the
      // stage.
      if (x == 0 && ++s.frame2_ >= kExecArrivedWait) {
        s.mode_ = 1;
        s.frame_ = 0;
        s.frame2_ = 0;
      }
      break;
    }
    case 1:
      if (s.value1_ == -1) {
        if (s.frame_ > kExecNoAuraWait) {
          s.mode_ = 3;
          s.frame_ = 0;
        }
      } else if (s.frame_ > kExecAuraWait) {
        // From here on the rows carry the points with the bonus, which is what the orbs pour.
        // Without this the shown gauges would stop short of the pilot's.
        for (auto& row : s.qlist1_) row[kRowPoints] = row[kRowBoosted];
        s.mode_ = 2;
        s.frame_ = 0;
      }
      break;
    case 2: {
      int32_t& shown = s.list1_[kPool];
      const int32_t target = s.list1_[kPoolAfter];
      if (s.frame_ >= kExecCountStart && shown != target) {
        const int64_t diff = int64_t{target} - shown;
        // Moves by a tenth of the gap, between 1 and 5 points per update: a gap of 30 moves 3. The
        // min or max below keeps it from passing the target.
        const int64_t step = std::clamp<int64_t>(std::abs(diff) / 10, 1, 5);
        shown = Saturated(diff > 0 ? std::min<int64_t>(int64_t{shown} + step, target)
                                   : std::max<int64_t>(int64_t{shown} - step, target));
      }
      if (shown == target && s.frame_ >= kExecCountStart && ++s.frame2_ >= kExecCountedWait) {
        s.mode_ = 3;
        s.frame_ = 0;
        s.frame2_ = 0;
      }
      break;
    }
    case 3: {
      if (s.frame_ == kExecOrbFrame) {
        const IntArray& pool = s.qlist2_[Character::STATUS_END];
        for (int32_t st = 0; st < Character::STATUS_END; ++st) {
          if (s.qlist1_[static_cast<size_t>(st)][kRowPoints] <= 0) continue;
          const IntArray& end = s.qlist2_[static_cast<size_t>(st)];
          const int64_t dx = int64_t{end[0]} - pool[0];
          const int64_t dy = int64_t{end[1]} - pool[1];
          // Finds the whole-number square root by counting up. From the pool at (120, 220) to a
          // gauge at (60, 40) the squares sum to 36000, giving 189 and a flight of 18 updates.
          int64_t distance = 0;
          while ((distance + 1) * (distance + 1) <= dx * dx + dy * dy) ++distance;
          IntArray orb(kOrbEnd);
          orb[kOrbStatus] = st;
          orb[kOrbX] = orb[kOrbSx] = pool[0];
          orb[kOrbY] = orb[kOrbSy] = pool[1];
          orb[kOrbEx] = end[0];
          orb[kOrbEy] = end[1];
          // At least one update, so that an orb whose gauge lies close to the pool doesn't get a
          // length of 0.
          orb[kOrbLength] = std::max(Saturated(distance / 10), 1);
          s.qlist3_.push_back(orb);
        }
        s.list1_[kPool] = 0;
      }
      const bool pouring = std::any_of(s.qlist1_.begin(), s.qlist1_.end(),
                                       [](const IntArray& row) { return row[kRowPouring] != 0; });
      // The frame check is needed because no orb exists before frame 10, and the stage would
      // otherwise end at once. After it, the stage waits for the last orb and the last gauge.
      if (s.qlist3_.empty() && s.frame_ > kExecOrbsDoneWait && !pouring) {
        const int32_t steps = s.list1_[kSteps];
        s.list1_[kReaction] = steps == 0 ? 0 : steps <= 10 ? 1 : 2;
        s.mode_ = 4;
        s.frame_ = 0;
      }
      break;
    }
    case 4:
      // Eases the scroll from 10 to 0 over five updates; the frame is held at 5 after that, so the
      // strip stays still while the stage waits for frame 10.
      scroll = orvel::Graph::Easing(kExecScroll, 0, kExecSlowDown, std::min(s.frame_, kExecSlowDown), 0);
      if (s.frame_ >= kExecSlowWait) {
        s.mode_ = 5;
        s.frame_ = 0;
        s.list2_ = IntArray{s.list1_[kSteps] > 0 ? kMotionHappy : kMotionPlain, 1, 0, 43, 0, 0};
      }
      break;
    // The last stage returns before the scroll and the bubble timer below, so both stand still
    // until select closes the screen.
    default:
      if (s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return s.Pop(-1);
      return true;
  }
  if (s.list1_[kBubble] != -1) ++s.list1_[kBubbleTimer];
  s.list1_[kScroll] -= scroll;
  return true;
}

// --- rank-up notice ------------------------------------------------------

void SubForm::Training::initRankup() {
  AppData& app = AppData::GetInstance();
  s.eventIds_ = IntArray{EVENT_PLANE};
  // The notice reads as well without its pictures.
  s.TrySetEvent(0);
  s.jingle_ = kRankupJingle;
  std::vector<int32_t> ids;
  for (const auto& m : app.members_) {
    if (m && m->type_ != Character::TYPE_PC) ids.push_back(m->id_);
  }
  s.list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) s.list1_[static_cast<int32_t>(i)] = ids[i];
  s.mode_ = 0;
}

bool SubForm::Training::updateRankup() {
  // Select is ignored and the bank isn't animated until frame_ has passed kRankupReady.
  if (s.frame_ <= kRankupReady) return true;
  AppData& app = AppData::GetInstance();
  if (const auto& res = app.resCom_; res && kRankupBank < res->seb.Length() && res->seb[kRankupBank]) {
    res->seb[kRankupBank]->Frame();
  }
  if (!s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return true;
  // The first select only turns to the second page; the rank-up's effects below run on the next
  // one, just before the screen closes.
  if (s.mode_ == 0) {
    s.mode_ = 1;
    FormManager::GetInstance().DrawAllForms();
    return true;
  }
  app.StartUpdateGuildRankOrTechnology();
  if (!app.CheckAlreadyEvent(AppData2::EVENT_RANKUP_EXPLAIN)) app.ExecEvent(AppData2::EVENT_RANKUP_EXPLAIN);
  // The stamina is set to the maximum for value2_ and its time stamp is renewed with it, so the
  // two stay in step.
  app.save_->ints[AppData::SAVEI_STAMINA] = AppData::GetStaminaMax(s.value2_);
  app.save_->lngs[AppData::SAVEL_STAMINA_TIME] = AppData::GetTimeMillis();
  FormManager::GetInstance().DrawAllForms();
  return s.Pop(-1);
}

// --- lunch choice --------------------------------------------------------

void SubForm::Training::initLunch() {
  AppData& app = AppData::GetInstance();
  const int64_t now = AppData::GetTimeMillis();
  std::vector<int32_t> ids;
  for (const auto& data : app.itemData_) {
    if (!data || data->category_ != ItemData::CATEGORY_LUNCH) continue;
    // Counts full hours only: after 2 hours 59 minutes a lunch that needs 3 hours isn't ready yet.
    // The state is changed before the test below, and lunches still in preparation are listed too.
    if (data->state_ == ItemData::STATE_LUNCH_READY && (now - data->lunchReadyBegin_) / kHourMillis >= data->lunchReadyHour_) {
      data->ChangeState(BaseData::STATE_FINDED);
    }
    if (data->state_ == BaseData::STATE_FINDED || data->state_ == ItemData::STATE_LUNCH_READY) ids.push_back(data->id_);
  }
  // The entry -1 means taking no lunch and is offered only when one is already chosen. It goes in
  // before the loop below looks for the cursor's position, so the index found includes it.
  if (s.itemData_) ids.insert(ids.begin(), -1);
  s.list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) {
    s.list1_[static_cast<int32_t>(i)] = ids[i];
    if (s.itemData_ && ids[i] == s.itemData_->id_) s.select_ = static_cast<int32_t>(i);
  }
  s.ScrollUpdate(s.list1_.Length(), kLunchRows);
}

bool SubForm::Training::updateLunch() {
  AppData& app = AppData::GetInstance();
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  s.ScrollControl(count, kLunchRows);
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  // The range check also covers an empty list, where select does nothing.
  if (!s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT) || s.select_ < 0 || s.select_ >= count) return true;
  const int32_t id = s.list1_[s.select_];
  if (id == -1) {
    s.itemData_ = nullptr;
    return s.Pop(1);
  }
  if (app.itemData_.IsNull() || id < 0 || id >= app.itemData_.Length() || !app.itemData_[id]) return true;
  const auto& lunch = app.itemData_[id];
  // Choosing the lunch already held skips both the preparation and the money check and simply
  // confirms it.
  if (lunch != s.itemData_) {
    if (lunch->state_ == ItemData::STATE_LUNCH_READY) {
      const int64_t ready = lunch->lunchReadyBegin_ + int64_t{lunch->lunchReadyHour_} * kHourMillis;
      // Held at 0 because the preparation may have run out while the screen was open, after
      // initLunch last set the states.
      const int64_t remain = std::max<int64_t>(ready - AppData::GetTimeMillis(), 0);
      app.ExecEvent(AppData2::EVENT_READY_LUNCH, lunch->GetName() + u"\t" + AppData::GetTimeTextUnit(remain));
      return true;
    }
    // The price is checked together with the amount in value1_, summed in 64 bits; a value3_ other
    // than 0 turns the check off. Nothing is paid here: the choice is only handed back in
    // itemData_.
    if (s.value3_ == 0 && !app.CheckMoney(lunch->GetPrice() + int64_t{s.value1_})) return s.Push(LT(u"お金が足りません"));
  }
  s.itemData_ = lunch;
  return s.Pop(1);
}

}  // namespace game

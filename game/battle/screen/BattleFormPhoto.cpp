// The photo mini-game's steps: ready, the shutter on the timing gauge, the
// picture sliding in, the points counted into the creature and the payment.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/core/MyConfig.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/CoinLogType.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// The gauge starts this many milliseconds into its first sweep.
constexpr int64_t kPhotoLead = 100;

// One run of equal cells of the gauge.
struct PhotoRun {
  int32_t value;
  int32_t length;
};

// The cells of the normal gauge: a peak of class + 2 (at most rank S) in
// the middle, flanked by class + 1 and then the class, longer on the left;
// the lower the creature's AP, the higher the class. The runs end at cell
// 34.
void FillPhotoGauge(std::array<int32_t, 40>& gauge, int32_t apClass) {
  const auto e = [apClass](int32_t n) { return std::min(apClass + n, 3) + 1; };
  const std::array<PhotoRun, 5> runs{{{e(0), 4}, {e(1), 1}, {e(2), 1}, {e(1), 1}, {e(0), 2}}};
  gauge.fill(0);
  int32_t cell = 35;
  for (const PhotoRun& r : runs) cell -= r.length;
  for (const PhotoRun& r : runs) {
    for (int32_t k = 0; k < r.length; ++k) gauge[static_cast<size_t>(cell++)] = r.value;
  }
}

// The text check's gauge: a ramp up to rank S and down again from cell 8,
// so every value can be tried.
void FillCheckGauge(std::array<int32_t, 40>& gauge) {
  gauge.fill(0);
  int32_t cell = 8;
  for (const int32_t v : {0, 1, 2, 3, 4, 3, 2, 1, 0}) {
    for (int32_t k = 0; k < 3; ++k) gauge[static_cast<size_t>(cell++)] = v;
  }
}

}  // namespace

void BattleForm::SetPhotoMode(int32_t mode) {
  AppData& app = AppData::GetInstance();
  photoMode_ = mode;
  photoFrame_ = 0;
  if (mode == PHOTOMODE_SHOT) {
    photoFin_ = false;
    photoY_ = -static_cast<float>(AppData::PHOTO_HEIGHT);
    photoSpeed_ = 0;
    photoImage_.reset();
    photoShot_.reset();
  } else if (mode == PHOTOMODE_TRY) {
    if (!app.CheckAlreadyEvent(AppData2::EVENT_PHOTO_EXPLAIN)) app.ExecEvent(AppData2::EVENT_PHOTO_EXPLAIN);
    photoTargetBeginTime_ = orvel::ClockTime::GetTime() - kPhotoLead;
    photoTargetOnKeyTime_ = -1;
  } else if (mode == PHOTOMODE_READY) {
    const auto& fighter = photoUnit_ ? photoUnit_->fighter_ : nullptr;
    const auto& creature = fighter ? fighter->creature_ : nullptr;
    // A creature without an AP limit counts as worn out: the slowest
    // cursor and the best gauge.
    const int32_t ap = fighter ? fighter->GetStatus(Fighter::STATUS_AP) : 0;
    const int32_t limit = fighter ? fighter->GetStatusLimit(Fighter::STATUS_AP)[1] : 0;
    const int32_t p = sys::Div(ap * 100, limit);
    const int32_t apClass = p <= 2 ? 2 : p <= 19 ? 1 : 0;
    if (MyConfig::LTCHECK) {
      FillCheckGauge(photoTargetGauge_);
    } else {
      FillPhotoGauge(photoTargetGauge_, apClass);
    }
    photoTarget_ = 0;
    photoTargetBeginTime_ = orvel::ClockTime::GetTime() - kPhotoLead;
    const int32_t toughness = creature ? creature->strength_ + creature->rare_ - 1 : -1;
    const int32_t fastest = orvel::Graph::Easing(400, 50, 12, toughness, 0);
    const int32_t eased = orvel::Graph::Easing(1000, fastest, 100, p, 40);
    int64_t interval = MyConfig::LTCHECK ? 5000 : eased;
    photoTargetMargin_ = eased / 2;
    if (photoItem_) interval = interval * photoItem_->toolValue_ / 100;
    // A camera that speeds the cursor up to nothing still leaves it a
    // millisecond for the sweep, which the cursor divides by.
    photoTargetInterval_ = static_cast<int32_t>(std::clamp<int64_t>(interval, 1, INT32_MAX));
    CommandBox::GetInstance().SetMode(CommandBox::MODE_MESSAGE);
    ChangeState(STATE_PHOTO);
  }
}

int32_t BattleForm::GetPhotoCursor(int64_t time) const {
  const int64_t interval = std::max(photoTargetInterval_, 1);
  const int64_t cycle = interval + photoTargetMargin_;
  // Floor mod, so a time before the gauge began still lands on it.
  const int64_t since = time - photoTargetBeginTime_;
  const int64_t phase = cycle > 0 ? ((since % cycle) + cycle) % cycle : 0;
  return static_cast<int32_t>((phase - photoTargetMargin_ / 2) * 40 / interval);
}

bool BattleForm::PayMedals(int32_t cost) {
  AppData& app = AppData::GetInstance();
  if (cost > 0 && app.GetMedal() < cost) return false;
  if (cost > 0) app.SubMedal(cost, CoinLogType::GAME, IntArray(0));
  return true;
}

void BattleForm::UpdatePhoto(int32_t /*frameCount*/) {
  AppData& app = AppData::GetInstance();
  ++photoFrame_;
  FormManager::GetInstance().SetTargetFps(30);
  if (app.IsPushSoftLabel(AppData::SOFT_CANCEL)) {
    CommandBox::GetInstance().SetMode(CommandBox::MODE_COMMAND, true);
    ChangeState(STATE_COMMAND);
    return;
  }
  switch (photoMode_) {
    case PHOTOMODE_READY:
      if (photoFrame_ > 10) SetPhotoMode(PHOTOMODE_TRY);
      break;
    case PHOTOMODE_TRY:
      if (photoTargetOnKeyTime_ != -1) TakePhoto();
      break;
    case PHOTOMODE_SHOT: UpdatePhotoShot(); break;
    default: break;
  }
}

void BattleForm::TakePhoto() {
  AppData& app = AppData::GetInstance();
  photoTarget_ = std::clamp(GetPhotoCursor(photoTargetOnKeyTime_), 0, 39);
  const int32_t v = photoTargetGauge_[static_cast<size_t>(photoTarget_)];
  photoRank_ = v - 1;
  const auto fighter = activeUnit_ ? activeUnit_->fighter_ : nullptr;
  const auto creature = photoUnit_ && photoUnit_->fighter_ ? photoUnit_->fighter_->creature_ : nullptr;
  int32_t points = 0;
  if (v > 0 && creature) {
    const int32_t n = fighter ? fighter->PotentNumber(SkillData::CMDID_PHOTO, 0) : 0;
    const int32_t q = fighter ? fighter->PotentPercent(SkillData::CMDID_PHOTO, 0) : 0;
    const int32_t rank = std::min<int32_t>(v, static_cast<int32_t>(CreatureData::PHOTORANKPOINT.size()));
    const int32_t p = CreatureData::PHOTORANKPOINT[static_cast<size_t>(rank - 1)] + n;
    points = std::max(0, std::min(p + p * q / 100, creature->GetPhotoPointMax() - creature->photoPoint_));
  }
  photoPointAdd_ = points;
  photoPointAddMax_ = points;
  app.PlaySe(AppData::RESSOUND_SE03);
  if (v > 0 && creature) {
    if (photoRank_ >= creature->photoBestRank_) {
      creature->photoNew_ = creature->photoBestRank_ == -1;
      creature->photoBestRank_ = photoRank_;
      creature->photoBestChara_ = fighter && fighter->pilot_ ? fighter->pilot_->id_ : -1;
      creature->photoBestStage_ = field_ && field_->stage_ ? field_->stage_->id_ : -1;
    }
    ++creature->photoCount_;
    ++app.save_->ints[AppData::SAVEI_PHOTO_COUNT];
  }
  if (points > 0) {
    app.save_->ints[AppData::SAVEI_PHOTO_POINTS] += points;
    app.UpdatePhotoBonus();
  }
  SetPhotoMode(PHOTOMODE_SHOT);
}

void BattleForm::UpdatePhotoShot() {
  AppData& app = AppData::GetInstance();
  const int32_t f = photoFrame_;
  if (f == 8) photoSpeed_ = 4;
  if (f >= 13 && f <= 22) photoSpeed_ = orvel::Graph::Easing(4, 18, 10, f - 13, -80);
  if (f >= 28) photoSpeed_ = orvel::Graph::Easing(18, 0, 5, f - 28, 80);
  photoY_ += photoSpeed_;
  const bool hit = photoRank_ >= 0;
  if (f == 53) {
    app.PlaySe(AppData::RESSOUND_SECCHI);
    if (!hit) photoFin_ = true;
  }
  const auto creature = photoUnit_ && photoUnit_->fighter_ ? photoUnit_->fighter_->creature_ : nullptr;
  if (hit && f >= 55 && !photoFin_) {
    if (photoPointAdd_ > 0 && creature) {
      --photoPointAdd_;
      creature->photoPoint_ = std::min(creature->photoPoint_ + 1, creature->GetPhotoPointMax());
    }
    if (photoPointAdd_ <= 0) photoFin_ = true;
  }
  if (!photoFin_ || !orvel::Canvas::GetInstance().CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return;
  const int32_t event = hit ? AppData2::EVENT_PHOTO_SUCCESS : AppData2::EVENT_PHOTO_FAILURE;
  if (!app.CheckAlreadyEvent(event)) app.ExecEvent(event);
  if (photoItemIndex_ == -1 || photoMedal_ > 0) {
    // The camera dialog let the photo start only with the medals at hand.
    if (PayMedals(photoMedal_)) Counter::CountUp(Counter::Photo, photoMedal_);
  } else {
    auto& slots = app.advInventory_;
    if (!slots.IsNull() && photoItemIndex_ < slots.Length()) slots[photoItemIndex_] = nullptr;
    if (photoItem_) photoItem_->AddStock(-1);
  }
  if (hit) app.TrialCountUp(6);
  AddScriptTurnEnd();
  AddScriptState(STATE_IDLE);
  ChangeState(STATE_EXEC);
}

}  // namespace game

// The photo mini-game's steps: ready, the shutter on the timing gauge, the
// picture sliding in, the points counted into the creature and the payment.

#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/CoinLogType.h"
#include "game/model/Fighter.h"

namespace game {

void BattleForm::SetPhotoMode(int32_t mode) {
  photoMode_ = mode;
  photoFrame_ = 0;
  if (mode == PHOTOMODE_TRY) {
    photoTargetOnKeyTime_ = -1;
    photoTargetBeginTime_ = orvel::ClockTime::GetTime();
  }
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
  const int64_t interval = std::max(photoTargetInterval_, 1);
  const int64_t cycle = interval + photoTargetMargin_;
  const int64_t since = photoTargetOnKeyTime_ - photoTargetBeginTime_;
  // Floor mod, so a key stamped before the gauge began still lands on it.
  const int64_t phase = cycle > 0 ? ((since % cycle) + cycle) % cycle : 0;
  const int64_t e = phase - photoTargetMargin_ / 2;
  photoTarget_ = static_cast<int32_t>(std::clamp<int64_t>(e * 40 / interval, 0, 39));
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
  const int32_t event = hit ? 531 : 532;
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

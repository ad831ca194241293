// The die of the field map's events: thrown from the hand, it falls, bounces
// five times while its face turns ever slower and slides to a stop; a lock
// judge may then pick pips up or be opened with medals.
//
// The throw speed, gravity and bounces leave a die thrown at face n on face
// n + 3 (modulo 6) when no extra turn is owed; a forced success relies on
// that to owe just the turns that reach the lock. The motion stays in 32-bit
// floats, so every machine rolls the same frames.

#include <algorithm>
#include <cmath>

#include "framework/app/Canvas.h"
#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/Util.h"
#include "game/data/StageData.h"
#include "game/model/CoinLogType.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

constexpr int32_t kFaces = 6;
constexpr float kThrowSpeed = 2.0f;
constexpr float kGravity = 0.5f;
constexpr float kStartHeight = 20.0f;
constexpr float kResting = 0.1f;
constexpr float kBounce = -0.5f;
constexpr float kFirstSlide = -5.0f;
constexpr float kSlideLoss = 0.8f;
constexpr float kFriction = 0.6f;
constexpr int32_t kContacts = 5;
constexpr int32_t kWaitFrames = 6;
constexpr int32_t kPickFrame = 10;
constexpr int32_t kPickAgainFrame = 16;
constexpr int32_t kPickEndFrame = 40;
constexpr int32_t kMedalFrames = 15;
constexpr int32_t kMedalSound = 8;

// The face a lock of that many pips shows: the die has six.
int32_t LockFace(int32_t terms) { return std::clamp(terms - 1, 0, kFaces - 1); }

}  // namespace

void FieldForm::InitDice() {
  diceObject_ = {};
  diceObject_[DICE_H] = kStartHeight;
  diceNumber_ = Util::Random(kFaces);
  diceBound_ = 0;
  diceFrame_ = 0;
  diceState_ = DICESTATE_KEY;
  diceRolling_ = 0;
  diceRevise_ = 0;
}

void FieldForm::UpdateDice() {
  const auto turn = [this] { diceNumber_ = (diceNumber_ + 1) % kFaces; };
  const auto revise = [this, &turn] {
    if (diceRevise_ <= 0) return;
    turn();
    --diceRevise_;
  };
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  switch (diceState_) {
    case DICESTATE_KEY: {
      turn();
      ++diceFrame_;
      if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
        diceFrame_ = 0;
        diceState_ = DICESTATE_ROLL;
        diceObject_[DICE_VH] = kThrowSpeed;
        if (judgeDiceForceSuccess_) {
          // The pips the die lands on, and the turns owed to reach the lock
          // (a lock past six pips is aimed at six).
          const int32_t landing = (diceNumber_ + 3) % kFaces + 1;
          const int32_t aim = std::min(judgeDiceTerms_, kFaces);
          diceRevise_ = landing < aim ? aim - landing : 0;
        }
      } else if (eventMode_ == EVENTMODE_JUDGE_DICE && canvas.CheckKeyPulse(orvel::Canvas::KEY_USER1)) {
        OfferMedalPick();
      }
      return;
    }
    case DICESTATE_ROLL: {
      float* d = diceObject_.data();
      if (d[DICE_H] > kResting) d[DICE_VH] -= kGravity;
      ++diceFrame_;
      if (diceBound_ == 0) {
        turn();
        diceRolling_ = 0;
      } else if (diceBound_ < 4) {
        if (++diceRolling_ >= diceBound_) {
          turn();
          diceRolling_ = 0;
        } else {
          revise();
        }
      } else {
        revise();
      }
      float rest = 1.0f;
      if (diceBound_ >= kContacts) {
        d[DICE_VY] *= kFriction;
        if (std::fabs(d[DICE_VY]) < kResting) {
          // A forced success holds whatever turns were left unpaid.
          if (judgeDiceForceSuccess_ && diceNumber_ + 1 < judgeDiceTerms_) diceNumber_ = LockFace(judgeDiceTerms_);
          judgeDiceForceSuccess_ = false;
          diceState_ = DICESTATE_WAIT;
          if (eventMode_ == EVENTMODE_JUDGE_DICE && judgeDicePicking_ > 0) {
            // Picks never go past the lock, nor past the die's last face.
            const int32_t room = std::min(judgeDiceTerms_ - diceNumber_ - 1, kFaces - 1 - diceNumber_);
            judgeDicePicking_ = std::clamp(judgeDicePicking_, 0, std::max(room, 0));
            if (judgeDicePicking_ > 0) diceState_ = DICESTATE_PICK;
          }
          diceFrame_ = 0;
        }
      } else if (d[DICE_VH] < 0.0f && d[DICE_H] + d[DICE_VH] <= 0.0f) {
        // The die reaches the ground within this frame: it moves there,
        // bounces and goes on for the rest of the frame.
        const float t = d[DICE_H] / std::fabs(d[DICE_VH]);
        d[DICE_X] += d[DICE_VX] * t;
        d[DICE_Y] += d[DICE_VY] * t;
        d[DICE_H] += d[DICE_VH] * t;
        d[DICE_VH] *= kBounce;
        rest = 1.0f - t;
        d[DICE_VY] = diceBound_ == 0 ? kFirstSlide : d[DICE_VY] * kSlideLoss;
        if (++diceBound_ == kContacts) {
          d[DICE_H] = 0.0f;
          d[DICE_VH] = 0.0f;
        }
      }
      d[DICE_X] += d[DICE_VX] * rest;
      d[DICE_Y] += d[DICE_VY] * rest;
      d[DICE_H] += d[DICE_VH] * rest;
      return;
    }
    case DICESTATE_WAIT:
      if (++diceFrame_ >= kWaitFrames) {
        diceState_ = DICESTATE_FIN;
        diceFrame_ = 0;
      }
      return;
    case DICESTATE_FIN: ++diceFrame_; return;
    case DICESTATE_PICK:
      ++diceFrame_;
      if (diceFrame_ == kPickFrame && judgeDicePicking_ > 0) {
        turn();
        --judgeDicePicking_;
      }
      if (diceFrame_ == kPickAgainFrame && judgeDicePicking_ > 0) diceFrame_ = kPickFrame - 1;
      if (judgeDicePicking_ <= 0 && diceFrame_ >= kPickEndFrame) {
        diceState_ = DICESTATE_FIN;
        diceFrame_ = 0;
      }
      return;
    case DICESTATE_MEDAL:
      if (++diceFrame_ >= kMedalFrames) {
        succeedEvent_ = true;
        diceNumber_ = LockFace(judgeDiceTerms_);
        diceState_ = DICESTATE_FIN;
        diceFrame_ = 0;
        ChangeEventMode(EVENTMODE_EXEC);
      }
      return;
    default: return;
  }
}

void FieldForm::UseMedalPick() {
  if (state_ != STATE_EVENT || eventMode_ != EVENTMODE_JUDGE_DICE || diceState_ != DICESTATE_KEY) return;
  AppData& app = AppData::GetInstance();
  const int32_t stage = field_ && field_->stage_ ? field_->stage_->id_ : -1;
  const int32_t cost = AppData::GetPickMedalCost(stage, judgeDiceTerms_);
  if (app.GetMedal() < cost) return;
  diceFrame_ = 0;
  diceState_ = DICESTATE_MEDAL;
  app.PlaySe(kMedalSound);
  Counter::CountUp(Counter::Picking, cost);
  app.SubMedal(cost, CoinLogType::GAME, IntArray(0));
}

}  // namespace game

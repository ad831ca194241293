// The field map's radar, which sweeps round the squad in eight sectors for
// hidden treasure close by, and the encounter gauge's threshold.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/OrvelMath.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

constexpr int32_t kSectors = 8;
constexpr int32_t kSectorDegrees = 45;
// Walking steps within which the radar finds a chip.
constexpr int32_t kRaderSteps = 2;

// The chip holds a drop item still to be found (its options {count, x, y,
// dice terms, available}).
bool HoldsAvailableDrop(const FieldChip& chip) {
  if (!chip.fieldDropItem_) return false;
  const auto& opt = chip.fieldDropItem_->opt_;
  return opt.size() > 4 && opt[4] == 1;
}

bool IsRaderTarget(const FieldChip& chip) {
  return chip.CheckEventFalg(FieldChip::EVENTFLAG_RADER) || HoldsAvailableDrop(chip);
}

}  // namespace

void FieldForm::ResetRaderChips() {
  raderChips_.clear();
  if (!field_) return;
  for (const auto& chip : field_->cellList_) {
    if (chip && IsRaderTarget(*chip)) raderChips_.push_back(chip);
  }
}

void FieldForm::UpdateRader() {
  const bool choosing = state_ == STATE_MOVE_SELECT;
  const int32_t ox = choosing ? moveBeginPosition_[MOVEPOS_X] : unitX_;
  const int32_t oy = choosing ? moveBeginPosition_[MOVEPOS_Y] : unitPosY_;
  const int32_t old = rader_;
  rader_ = sys::Mod(old + 1, kSectors);
  // The sweep clears what it found in this sector a turn ago.
  std::erase_if(raderObjects_, [this](const auto& blip) { return blip[RADERP_SECTOR] == rader_; });
  if (state_ == STATE_START) return;
  // The walking distances from the radar's own origin, not those of the
  // last drawn frame.
  if (choosing) {
    UpdateDistMap(moveBeginPosition_[MOVEPOS_XI], moveBeginPosition_[MOVEPOS_YI]);
  } else {
    const auto cell = Field::GetCellLocation(unitX_, unitPosY_);
    UpdateDistMap(cell[0], cell[1]);
  }
  const int64_t range = GetRaderRange();
  int32_t inRange = 0;
  int32_t nearest = 2147483647;
  for (size_t i = 0; i < raderChips_.size(); ++i) {
    const auto& chip = raderChips_[i];
    if (!chip || chip->blind_ != FieldChip::BLIND_CLOSED || !IsRaderTarget(*chip)) continue;
    const auto centre = Field::GetCellCenter(chip->xi_, chip->yi_);
    const int64_t dx = centre[0] - ox;
    const int64_t dy = centre[1] - oy;
    const int64_t e = dx * dx + dy * dy;
    if (e < 1 || e > range * range) continue;
    // A chip no passage reaches has no walking distance.
    const bool onMap =
        static_cast<size_t>(chip->yi_) < distMap_.size() && static_cast<size_t>(chip->xi_) < distMap_[chip->yi_].size();
    const int32_t steps = onMap ? distMap_[chip->yi_][chip->xi_] : -1;
    if (steps < 0 || steps > kRaderSteps) continue;
    ++inRange;
    nearest = std::min(nearest, steps);
    const int32_t angle = sys::ToInt(orvel::OrvelMath::VecToAngle(static_cast<float>(dx), static_cast<float>(-dy)));
    const bool swept = rader_ == 0 ? angle < 0 || angle >= old * kSectorDegrees
                                   : angle >= old * kSectorDegrees && angle < rader_ * kSectorDegrees;
    if (swept) {
      raderObjects_.push_back(
          {rader_, static_cast<int32_t>(i), angle, sys::ToInt(std::sqrt(static_cast<double>(e))), 0});
    }
  }
  const int32_t shown = state_ == STATE_COMMAND || state_ == STATE_MOVE_SELECT ? inRange : 0;
  if (shown != raderNoticeNum_) {
    if (raderNoticeNum_ == 0) raderNoticeFrame_ = 0;
    raderNoticeNum_ = shown;
  }
  raderNoticeDist_ = nearest;
}

int32_t FieldForm::GetEncountGaugeMax() const {
  if (!field_ || !field_->stage_) return -1;
  const auto& table = field_->stage_->encount_;
  if (table.IsNull() || table.Length() == 0) return -1;
  const int32_t v = table[std::min(std::max(encountNum_, 0), table.Length() - 1)];
  return v == -1 ? -1 : v * 100;
}

}  // namespace game

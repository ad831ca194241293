// Money, stamina, points, rank and the calendar's revise ratios of AppData.
//
// Sums are worked in 64 bits and saturate at the limits of their slot, so an
// extreme add clamps instead of wrapping into the opposite sign.

#include <algorithm>
#include <limits>

#include "framework/forms/FormManagerBase.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"

namespace game {

namespace {

// Changes the save's money, stamina, points and rank, and turns the calendar's bonus bits into
// ratios. The changes are computed in 64 bits and then clamped or saturated, so a large amount
// ends at a limit instead of wrapping. Money, stamina and point changes end by redrawing the
// forms, and money changes can also be booked in the reports first. An addition overflows only
// when both terms share a sign, so the sign of b tells which limit was passed.
int64_t SaturatedAdd(int64_t a, int64_t b) {
  int64_t out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// A subtraction overflows only when the signs differ, so a negative b means the upper limit was
// passed.
int64_t SaturatedSub(int64_t a, int64_t b) {
  int64_t out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int32_t ToInt32Saturated(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void AppDataRules::redrawFigures() {
  auto* manager = orvel::FormManagerBase::GetInstance();
  if (manager == nullptr) return;
  // With the game form on top nothing is redrawn here. When another form covers it, its offscreen
  // is reset first so that the redraw does not show old figures.
  if (manager->GetTopForm() == frmGame_) return;
  if (auto* base = dynamic_cast<GameForm*>(frmGame_.get())) base->ResetOffscreen();
  manager->DrawAllForms();
}

// A report of -1 books nothing. A bad report index throws before the balance is touched.
int64_t AppDataRules::AddMoney(int64_t add, int32_t report) {
  // The report line takes the amount's low 32 bits.
  if (report != -1) AddReport(REPORTTYPE_IN, report, static_cast<int32_t>(add));
  save_->lngs[SAVEL_MONEY] = SaturatedAdd(save_->lngs[SAVEL_MONEY], add);
  redrawFigures();
  return save_->lngs[SAVEL_MONEY];
}

// The balance has no floor at zero, so callers test with CheckMoney first if it must not go
// negative.
int64_t AppDataRules::SubMoney(int64_t sub, int32_t report) {
  if (report != -1) AddReport(REPORTTYPE_OUT, report, static_cast<int32_t>(sub));
  save_->lngs[SAVEL_MONEY] = SaturatedSub(save_->lngs[SAVEL_MONEY], sub);
  redrawFigures();
  return save_->lngs[SAVEL_MONEY];
}

// Prices below 1 can be paid even with a negative balance.
bool AppDataRules::CheckMoney(int64_t price) const { return price < 1 || save_->lngs[SAVEL_MONEY] >= price; }

void AppDataRules::AddReport(int32_t type, int32_t index, int32_t add) {
  if (type < 0 || type >= REPORTTYPE_END || index < 0 || index >= REPORT_END) {
    throw sys::ArgumentOutOfRangeException(u"report line");
  }
  // The amount goes into every term's report, so the terms differ only by when they are emptied.
  for (auto& term : recordReports_) term[type][index] = SaturatedAdd(term[type][index], add);
}

// The pieces meet without a drop, and each division rounds down, so the order of the steps
// matters. Rank 3 gives 2 + 14 = 16. Rank 40 has a = 3600, q = 15 and v = 18, giving 32; rank 41
// takes the next branch with q = 16 and c = 0, again 32. Rank 100 has q = 41 and c = 17, so v = 33
// and the result is 47, before the cap.
int32_t AppDataRules::GetStaminaMax(int32_t rank) {
  int64_t v = 0;
  if (rank < 2) {
    return 14;
  } else if (rank <= 4) {
    v = rank - 1;
  } else {
    const int64_t a = int64_t{100} * rank - 400;
    const int64_t q = a / 230;
    if (a < 3680) {
      v = q + 3;
    } else {
      const int64_t b = 100 * q;
      const int64_t c = (b - 1500) / 150;
      v = b < 3450 ? c + 18 : (100 * c - 1200) / 150 + 30;
    }
  }
  return static_cast<int32_t>(std::min<int64_t>(v + 14, STAMINA_MAX));
}

// Stamina is held between 0 and the maximum for the current rank, so even an add of 0 cuts a value
// above it.
int32_t AppDataRules::AddStamina(int32_t add) {
  const int64_t stamina = std::min<int64_t>(GetStaminaMax(), int64_t{save_->ints[SAVEI_STAMINA]} + add);
  save_->ints[SAVEI_STAMINA] = static_cast<int32_t>(std::max<int64_t>(stamina, 0));
  redrawFigures();
  return save_->ints[SAVEI_STAMINA];
}

int32_t AppDataRules::SubStamina(int32_t sub) {
  const int64_t stamina = std::min<int64_t>(GetStaminaMax(), int64_t{save_->ints[SAVEI_STAMINA]} - sub);
  save_->ints[SAVEI_STAMINA] = static_cast<int32_t>(std::max<int64_t>(stamina, 0));
  redrawFigures();
  return save_->ints[SAVEI_STAMINA];
}

int32_t AppDataRules::GetStaminaTime() const { return CheckCalendarBonus(CALBONUS_STAMINA) ? 150 : 300; }

// The lifetime total grows by the full add even when the balance is cut at its maximum: 10 below
// the limit, an add of 50 raises the balance by 10 and the total by 50. Negative adds leave the
// total alone.
int32_t AppDataRules::AddPoint(int32_t add) {
  save_->ints[SAVEI_POINT] =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{save_->ints[SAVEI_POINT]} + add, 0, POINT_MAX));
  if (Check(FLAG_YARROW)) save_->ints[SAVEI_GET_POINT] = 1;
  if (add > 0) save_->lngs[SAVEL_TOTAL_POINT] = SaturatedAdd(save_->lngs[SAVEL_TOTAL_POINT], add);
  redrawFigures();
  return save_->ints[SAVEI_POINT];
}

int64_t AppDataRules::SubPoint(int32_t sub) {
  save_->ints[SAVEI_POINT] =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{save_->ints[SAVEI_POINT]} - sub, 0, POINT_MAX));
  redrawFigures();
  return save_->ints[SAVEI_POINT];
}

void AppDataRules::RankUp(int32_t up) {
  save_->ints[SAVEI_RANK] = ToInt32Saturated(int64_t{save_->ints[SAVEI_RANK]} + up);
  // Records waiting for a rank change are tested again from the first.
  checkScriptIndex_[TIMING_RANKUP] = 0;
}

// Points pile up in the add slot, while the notice shows only the latest positive gain and
// restarts at frame 1. Zero or negative values raise no notice.
void AppDataRules::AddRankPoint(int32_t value) {
  save_->ints[SAVEI_RANKPOINT_ADD] = ToInt32Saturated(int64_t{save_->ints[SAVEI_RANKPOINT_ADD]} + value);
  if (value >= 1) {
    save_->ints[SAVEI_RANKPOINT_NOTICE_VALUE] = value;
    save_->ints[SAVEI_RANKPOINT_NOTICE_FRAME] = 1;
  }
}

bool AppDataRules::CheckCalendarBonus(int32_t bonusId) const {
  // The id is a bit position, so id 3 tests mask 8. The range test must come first, since shifting
  // by a negative count or by 32 and more is undefined.
  return bonusId >= 0 && bonusId < 32 && (calendarBonus_ & (int32_t{1} << bonusId)) != 0;
}

// In these ratios 100 means no change; a bonus raises or lowers it while its calendar bit is set.
int32_t AppDataRules::GetRevisePurchaseRatio() const { return CheckCalendarBonus(CALBONUS_PURCHASE) ? 200 : 100; }
int32_t AppDataRules::GetRevisePriceRatio() const { return CheckCalendarBonus(CALBONUS_SALE) ? 70 : 100; }
int32_t AppDataRules::GetReviseStaminaRatio() const { return CheckCalendarBonus(CALBONUS_STAMINA) ? 50 : 100; }
int32_t AppDataRules::GetReviseExpRatio() const { return CheckCalendarBonus(CALBONUS_EXP_UP) ? 200 : 100; }
int32_t AppDataRules::GetReviseDropRatio() const { return CheckCalendarBonus(CALBONUS_DROP_UP) ? 200 : 100; }
int32_t AppDataRules::GetReviseMoneyRatio() const { return CheckCalendarBonus(CALBONUS_MONEY_UP) ? 200 : 100; }
int32_t AppDataRules::GetReviseSkillPointRatio() const { return CheckCalendarBonus(CALBONUS_SKILL_UP) ? 80 : 100; }

void AppDataRules::AddAirplane(const AirplanePtr& airplane) {
  // Raised only from 0, so a later value in this slot is not set back by another plane.
  if (save_->ints[SAVEI_GET_AIRPLANE] == 0) save_->ints[SAVEI_GET_AIRPLANE] = 1;
  airplanes_.push_back(airplane);
}

}  // namespace game

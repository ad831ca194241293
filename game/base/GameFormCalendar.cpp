// The base screen's two clocks: the game calendar, which moves only with the
// base's logic updates, and the wall-clock timers (stamina, the day count,
// the store clean-up) that run on while the game is closed.

#include <algorithm>

#include "engine/sys/ScopeGuard.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/MyConfig.h"
#include "game/core/PlayerCalendar.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/WappenData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"

namespace game {

namespace {

constexpr int32_t ITEM_FRIEND_INVITE = 491;
constexpr int32_t EVENT_COMPENSATION = 600;
constexpr int32_t EVENT_LOW_MONEY = 105;
constexpr int32_t EVENT_FIRST_MATERIAL = 274;
// Inclusive: 499 still counts as low money, 500 does not.
constexpr int64_t LOW_MONEY = 499;
// The counter has to exceed this, so the event comes on the 120th update in a row with low money.
constexpr int32_t LOW_MONEY_UPDATES = 119;
constexpr int64_t LOW_MONEY_HINT = 5000;
constexpr int32_t SWEEP_WAIT = 9;

// Per periodic group (short, middle, long): the time that arms it and the
// wait then counted down before its scan restarts.
constexpr int64_t PERIOD_STEP = 50;
// At 50 per update from 0 these are reached after 10, 100 and 600 updates. The wait is armed and
// first counted down in the same update, so a full round of the short group takes 14 updates: 10
// to arm it and 4 more to run out.
constexpr int64_t PERIOD_TIME[3] = {500, 5000, 30000};
constexpr int32_t PERIOD_WAIT[3] = {5, 10, 15};

// Null for an id outside the table as well as for an empty slot, so callers test the result.
std::shared_ptr<ItemData> ItemRecord(AppData& app, int32_t id) {
  if (app.itemData_.IsNull() || id < 0 || id >= app.itemData_.Length()) return nullptr;
  return app.itemData_[id];
}

// A positive wait counts down; at 0 the event group's scan starts over.
// True when it ran out.
bool CountDown(AppData& app, int32_t& wait, int32_t group) {
  // A wait at 0 or below is idle. Reporting just the step from 1 to 0 keeps the scan from starting
  // over on every update.
  if (wait <= 0) return false;
  if (--wait != 0) return false;
  if (!app.checkScriptIndex_.IsNull() && group < app.checkScriptIndex_.Length()) app.checkScriptIndex_[group] = 0;
  return true;
}

// Until the invite term ends, an item in state 0 is found once the flag is set and the rank is at
// least 2. Afterwards an item in state 1 goes back to 0, unless LTCHECK is on.
void UpdateInviteItem(AppData& app) {
  const auto item = ItemRecord(app, ITEM_FRIEND_INVITE);
  if (!item) return;
  if (AppData::GetTimeMillis() < app.GetFriendInviteTerm()) {
    if (app.Check(AppData::FLAG_YARROW) && app.save_->ints[AppData::SAVEI_RANK] >= 2 && item->state_ == 0) {
      item->Find(false);
    }
  } else if (item->state_ == 1 && !MyConfig::LTCHECK.load()) {
    item->ChangeState(0);
  }
}

void UpdatePeriodicGroups(AppData& app) {
  auto& ints = app.save_->ints;
  auto& lngs = app.save_->lngs;
  for (int32_t i = 0; i < 3; ++i) {
    // The three groups' slots lie side by side in both save arrays and in the TIMING constants, in
    // the order of PERIOD_TIME and PERIOD_WAIT, so none of these can be reordered alone.
    int32_t& wait = ints[AppData::SAVEI_SCRIPT_SHORT_WAIT + i];
    int64_t& time = lngs[AppData::SAVEL_SCRIPT_SHORT_TIME + i];
    // The time stands still while the wait runs and returns to 0 below, when the wait is used up.
    if (wait > 0) continue;
    time += PERIOD_STEP;
    if (time >= PERIOD_TIME[i]) wait = PERIOD_WAIT[i];
  }
  for (int32_t i = 0; i < 3; ++i) {
    if (CountDown(app, ints[AppData::SAVEI_SCRIPT_SHORT_WAIT + i], AppData::TIMING_SHORT + i)) {
      lngs[AppData::SAVEL_SCRIPT_SHORT_TIME + i] = 0;
    }
  }
  CountDown(app, ints[AppData::SAVEI_SCRIPT_ACTIVE_WAIT], AppData::TIMING_ACTIVE);
  CountDown(app, ints[AppData::SAVEI_SCRIPT_RANKUP_WAIT], AppData::TIMING_RANKUP);
}

template <typename Table>
void Clear(Table& table) {
  for (auto& row : table) row.fill(0);
}

// Takes the store's overflow out of the possessions with automatic store
// updates held off, which come back on also when a removal fails.
void SweepOverflow(AppData& app) {
  app.UpdateStore();
  app.SetUpdateStore(false);
  {
    sys::ScopeGuard resume([&app] { app.SetUpdateStore(true); });
    // A copy, so the loop stays valid if removing stock changes overflowGoods_.
    const std::vector<DataPack> goods = app.overflowGoods_;
    for (const DataPack& pack : goods) {
      if (pack.type_ == DataPack::TYPE_ITEM) {
        const auto item = pack.GetItem();
        if (!item) continue;
        const int64_t count = pack.opt_.empty() ? 0 : pack.opt_[0];
        app.SubStockItem(item->GetItemId(), item->GetQuality(), count);
      } else if (const auto parts = pack.GetParts()) {
        app.SubStockParts(parts);
      }
    }
  }
  app.AddPopupMessage(0, GameText::LT(u"倉庫外の持ち物が回収されました…"));
}

}  // namespace

void GameForm::ProgressTime(int32_t add, int32_t /*frameCount*/) {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  countPlayTime(AppData::GetTimeMillis());
  UpdateStamina();
  UpdateInviteItem(app);
  if (ints[AppData::SAVEI_PR_VARDO_COMPENSATION] == 1) {
    ints[AppData::SAVEI_PR_VARDO_COMPENSATION] = 0;
    app.ExecEvent(EVENT_COMPENSATION);
  }

  const int32_t oldMonth = ints[AppData::SAVEI_MONTH];
  const int32_t oldYear = ints[AppData::SAVEI_YEAR];
  // 86400 seconds move the week on by one, 4 weeks make a month and 12 months a year. For example,
  // a time of 86390 plus 20 leaves 10 and the next week; from week 3 of month 11 that also gives
  // week 0, month 0 and the next year. The loop copes with an add longer than a day.
  ints[AppData::SAVEI_TIME] += add;
  while (ints[AppData::SAVEI_TIME] > 86399) {
    ints[AppData::SAVEI_WEEK] += 1;
    ints[AppData::SAVEI_TIME] -= 86400;
    if (ints[AppData::SAVEI_WEEK] > 3) {
      ints[AppData::SAVEI_WEEK] = 0;
      ints[AppData::SAVEI_MONTH] += 1;
      if (ints[AppData::SAVEI_MONTH] > 11) {
        ints[AppData::SAVEI_MONTH] = 0;
        ints[AppData::SAVEI_YEAR] += 1;
      }
    }
  }

  UpdatePeriodicGroups(app);

  const bool contract = app.Check(AppData::FLAG_YARROW);
  if (app.save_->lngs[AppData::SAVEL_MONEY] <= LOW_MONEY && contract) {
    ++rackMoneyCount_;
  } else {
    rackMoneyCount_ = 0;
  }
  if (!app.CheckAlreadyEvent(EVENT_LOW_MONEY) && rackMoneyCount_ > LOW_MONEY_UPDATES && contract) {
    app.ExecEvent(EVENT_LOW_MONEY, GameText::YEN(LOW_MONEY_HINT), IntArray({static_cast<int32_t>(LOW_MONEY_HINT)}));
    rackMoneyCount_ = 0;
  }

  if (AppData::GetSeason(oldMonth) != app.GetSeason()) ResetOffscreen();
  if (ints[AppData::SAVEI_MONTH] != oldMonth) {
    Clear(app.recordReports_[AppData::REPORTTERM_MONTH]);
    ints[AppData::SAVEI_PROGRESS_MONTH] += 1;
  }
  if (ints[AppData::SAVEI_YEAR] != oldYear) Clear(app.recordReports_[AppData::REPORTTERM_YEAR]);

  // Once the recruiting time is up, the list screen ends the update here: energy, the sweep and
  // the items in use wait for a later update, while the calendar has already moved.
  if (app.recruitRun_ && app.recruitBegin_ + app.recruitTimeMax_ - AppData::GetTimeMillis() < 1) {
    pushRecruitList();
    return;
  }
  if (!app.CheckAlreadyEvent(EVENT_FIRST_MATERIAL) && ints[AppData::SAVEI_GET_MATERIAL] > 0) {
    app.ExecEvent(EVENT_FIRST_MATERIAL);
  }
  for (const auto& member : app.members_) {
    if (member) member->UpdateEnergy();
  }

  // The overflow and the expired sweep time must both hold for ten updates in a row before
  // anything is taken; one update without them starts the count again.
  if (ints[AppData::SAVEI_STORE_OVERFLOW] == 1 && app.GetRemainingSweepTime() < 1) {
    if (++sweepWait_ > SWEEP_WAIT) {
      SweepOverflow(app);
      sweepWait_ = 0;
    }
  } else {
    sweepWait_ = 0;
  }
  app.UpdateUsingItems(true);
}

void GameForm::UpdateStamina() { UpdateStamina(AppData::GetTimeMillis()); }

// Banks the real milliseconds since the last call, plus a bonus for the time a stamina-speed item
// was running, then turns whole periods into points and keeps the remainder for the next call.
void GameForm::UpdateStamina(int64_t now) {
  AppData& app = AppData::GetInstance();
  auto& lngs = app.save_->lngs;
  const int64_t last = lngs[AppData::SAVEL_STAMINA_TIME];
  // A clock set back gives no time, and counting restarts from it.
  int64_t elapsed = std::max<int64_t>(now - last, 0);
  for (const LongArray& use : app.usingItems_) {
    if (use.IsNull() || use.Length() < 3) continue;
    const auto item = ItemRecord(app, static_cast<int32_t>(use[0]));
    if (!item || item->toolUseEffect_.IsNull() || item->toolUseEffect_.Length() < 2 ||
        item->toolUseEffect_[0] != ItemData::USEEFF_STAMINA_SPEED) {
      continue;
    }
    // use holds the item id, its start and its length; just the part that overlaps the span from
    // last to now counts. The effect value is a percentage on top: 60000 ms of overlap at 50 adds
    // 30000 ms.
    const int64_t from = std::max(use[1], last);
    const int64_t to = std::min(use[1] + use[2], now);
    if (to > from) elapsed += (to - from) * item->toolUseEffect_[1] / 100;
  }
  int64_t& banked = lngs[AppData::SAVEL_STAMINA_ELAPSE_TIME];
  banked += elapsed;
  lngs[AppData::SAVEL_STAMINA_TIME] = now;
  // Seconds to milliseconds; the result divides below, so it must not be 0. With a period of 180
  // s, 400000 banked ms give 2 points and leave 40000.
  const int64_t period = int64_t{app.GetStaminaTime()} * 1000;
  const int64_t points = banked / period;
  banked %= period;
  auto& stamina = app.save_->ints[AppData::SAVEI_STAMINA];
  const int32_t max = app.GetStaminaMax();
  if (points > 0) stamina = static_cast<int32_t>(std::clamp<int64_t>(stamina + points, 0, max));
  // Time spent at full stamina is dropped, so it cannot pay out at once after stamina is next
  // used.
  if (stamina >= max) banked = 0;
}

bool GameForm::UpdateBootDays() { return UpdateBootDays(AppData::GetTimeMillis()); }

bool GameForm::UpdateBootDays(int64_t now) {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  auto& lngs = app.save_->lngs;
  int64_t& lastBoot = lngs[AppData::SAVEL_LAST_BOOT_TIME];
  // -1 marks a save without a recorded boot: this day becomes day 1 of both counts, with no login
  // bonus.
  if (lastBoot == -1) {
    lastBoot = now;
    ints[AppData::SAVEI_BOOT_DAYS_TOTAL] = 1;
    ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] = 1;
    return false;
  }
  if (!app.Check(AppData::FLAG_YARROW)) return false;
  const int64_t offset = detail::PlayerZoneOffset(app);
  const detail::LocalDate last = detail::LocalCalendar(lastBoot, offset);
  // The first midnight after the last boot in the player's zone. last.day + 1 may run past the
  // month's end, such as 32 January, and relies on LocalCalendarTime to carry it over.
  const int64_t midnight = detail::LocalCalendarTime(last.year, last.month, last.day + 1, 0, 0, 0, 0, offset);
  if (now < midnight) return false;

  ints[AppData::SAVEI_BOOT_DAYS_TOTAL] += 1;
  // Within a day of that midnight the streak goes on. After a boot on Monday at 23:00, Tuesday
  // 00:10 adds one, while Wednesday 00:10 is over 24 hours past it and starts again at 1.
  if (now - midnight < detail::DAY_MS) {
    ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] += 1;
  } else {
    ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] = 1;
  }
  ints[AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY] = 0;
  ints[AppData::SAVEI_ESTIMATEBONUS_DAY_POINT] = 0;
  ints[AppData::SAVEI_ESTIMATEBONUS_DAY_MEDAL] = 0;
  int64_t medals = 0;
  if (!app.wappenData_.IsNull()) {
    for (int32_t i = 0; i < app.wappenData_.Length(); ++i) {
      if (app.wappenData_[i]) medals += app.wappenData_[i]->GetMedal();
    }
  }
  if (medals > 0 || ints[AppData::SAVEI_BOOT_DAYS_CONTINUE] > 1) pushDailyLoginBonus();
  app.UpdateTrialEvents();
  // Written last, so the login bonus and the trial events above run with the previous boot time
  // still in the save.
  lastBoot = now;
  return true;
}

}  // namespace game

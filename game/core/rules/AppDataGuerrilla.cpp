// Guerrilla fields: areas that open on their days for a number of hours.

#include <algorithm>

#include "framework/io/serial/Property.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/lang/JSystem.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/core/PlayerCalendar.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"

namespace game {

using detail::DAY_MS;
using detail::HOUR_MS;
using detail::LocalDate;

namespace {

// Runs the guerrilla areas' cycle: a first pass closes visible areas whose hours have run out and
// wipes their stage progress, and a second opens hidden ones that are due by weekday, medal day or
// the egg area's periodical rule. Opening stamps the begin time that the next closing pass
// measures from, then resets each stage's level, scatters its map events and resets its map. The
// save's long slots carry the egg wait, the last periodical egg opening and the chosen medal day
// between calls. Days are compared in the player's local zone, while stored times stay in UTC
// milliseconds.
constexpr int32_t EVENT_BOSS = 1;
constexpr int32_t EVENT_GOAL = 2;
constexpr int32_t EVENT_START = 3;
constexpr int32_t EVENT_RED = 4;
constexpr int32_t EVENT_YELLOW = 5;
constexpr int32_t EVENT_BLUE = 6;
constexpr int32_t EVENT_MAP = 100;

// A null day list matches no day, so an area without days is not due by weekday.
bool HasDay(const IntArray& days, int32_t week) {
  if (days.IsNull()) return false;
  for (int32_t d : days) {
    if (d == week) return true;
  }
  return false;
}

struct Candidate {
  int32_t x, y, weight;
};

}  // namespace

namespace detail {

// Places the stage's map events on weighted free cells away from the start
// and the goal, and spread from each other.
void ScatterMapEvents(StageData& stage) {
  // Weights start at 100 and are only ever lowered, so each cell keeps the strictest limit set by
  // the start, the goal and the events already placed.
  std::vector<Candidate> cand;
  std::optional<std::pair<int32_t, int32_t>> start, goal;
  for (int32_t y = 0; !stage.mapchips_.IsNull() && y < stage.mapchips_.Length(); ++y) {
    const IntTable& row = stage.mapchips_[y];
    for (int32_t x = 0; !row.IsNull() && x < row.Length(); ++x) {
      IntArray chip = row[x];
      // The length test comes before the route test, so a short chip is skipped without being read
      // past its end.
      if (chip.IsNull() || chip.Length() <= StageData::MC_EVENT || chip[StageData::MC_ROUTE] == -1) continue;
      int32_t& ev = chip[StageData::MC_EVENT];
      // Values from 100 up are events placed by an earlier scatter. Clearing them first makes the
      // cell a candidate again and stops old events piling up each time the area opens.
      if (ev >= EVENT_MAP) ev = -1;
      if (ev == -1 || ev == EVENT_RED || ev == EVENT_YELLOW || ev == EVENT_BLUE) cand.push_back({x, y, 100});
      if (ev == EVENT_START) start = {x, y};
      if (ev == EVENT_BOSS || ev == EVENT_GOAL) goal = {x, y};
    }
  }
  for (const auto& mark : {start, goal}) {
    if (!mark) continue;
    for (Candidate& c : cand) {
      const int32_t dx = c.x - mark->first, dy = c.y - mark->second;
      c.weight = std::min(c.weight, orvel::Graph::Easing(0, 100, 25, dx * dx + dy * dy, -80));
    }
  }
  for (int32_t i = 0; !stage.mapEventIds_.IsNull() && i < stage.mapEventIds_.Length() && !cand.empty(); ++i) {
    int64_t sum = 0;
    for (const Candidate& c : cand) sum += c.weight;
    // Once every weight has dropped to zero no cell is acceptable, and the remaining events stay
    // unplaced.
    if (sum < 1) break;
    const int64_t r = Util::Random(sum);
    int64_t run = 0;
    const Candidate* chosen = nullptr;
    // Picks the cell where the running sum first passes r. With weights 100, 0 and 50 and r = 100,
    // the sums are 100, 100 and 150, so the third cell wins; a zero weight cannot be chosen
    // because it does not raise the sum.
    for (const Candidate& c : cand) {
      run += c.weight;
      if (run > r) {
        chosen = &c;
        break;
      }
    }
    if (chosen == nullptr) break;
    const Candidate at = *chosen;
    // The event id is stored on top of the base of 100, so id 7 becomes 107 and stays apart from
    // the fixed event kinds.
    stage.mapchips_[at.y][at.x][StageData::MC_EVENT] = EVENT_MAP + stage.mapEventIds_[i];
    for (Candidate& c : cand) {
      // Rows count double: a cell 3 rows away has the same squared distance, 36, as one 6 columns
      // away.
      const int32_t dx = c.x - at.x, dy = 2 * (c.y - at.y);
      c.weight = std::min(c.weight, orvel::Graph::Easing(0, 100, 100, dx * dx + dy * dy, -80));
    }
  }
}

}  // namespace detail

// True from local noon on even-numbered days since the epoch, unless the periodical opening was
// already used that local day. Day 20000 at 13:00 passes, at 11:59 it does not, and day 20001
// fails all day. An argument of -1 stands for the current time.
bool AppDataEvents::CheckPeriodicalGuerrillaEgg(int64_t utcNow) {
  if (utcNow == -1) utcNow = GetTimeMillis();
  const int64_t offset = detail::PlayerZoneOffset(App());
  const int64_t local = utcNow + offset;
  if (sys::Mod(local, DAY_MS) < 12 * HOUR_MS) return false;
  if (sys::Div(local, DAY_MS) % 2 != 0) return false;
  const int64_t last = save_->lngs[SAVEL_PERIODICAL_EGG_TIME];
  return !detail::LocalCalendar(last, offset).SameDay(detail::LocalCalendar(utcNow, offset));
}

// Gives nullopt rather than an empty list, so a result that holds a value has at least one area.
std::optional<std::vector<std::shared_ptr<AreaData>>> AppDataEvents::GetAppearGuerrilla() const {
  std::vector<std::shared_ptr<AreaData>> open;
  for (const auto& area : areaData_) {
    if (area && area->IsGuerrilla() && area->IsAppear()) open.push_back(area);
  }
  if (open.empty()) return std::nullopt;
  return open;
}

void AppDataEvents::UpdateGuerrillaField(bool notice) {
  std::vector<std::shared_ptr<AreaData>> hide, show;
  UpdateGuerrillaField(hide, show, notice);
}

// Both lists are cleared first, then filled with the areas closed and opened by this call.
void AppDataEvents::UpdateGuerrillaField(std::vector<std::shared_ptr<AreaData>>& hide,
                                   std::vector<std::shared_ptr<AreaData>>& show, bool notice) {
  const int64_t now = GetTimeMillis();
  const int64_t offset = detail::PlayerZoneOffset(App());
  const LocalDate today = detail::LocalCalendar(now, offset);
  hide.clear();
  show.clear();
  auto stageOf = [&](int32_t id) -> std::shared_ptr<StageData> {
    return id >= 0 && id < stageData_.Length() ? stageData_[id] : nullptr;
  };

  for (const auto& area : areaData_) {
    if (!area || !area->IsGuerrilla() || !area->IsAppear()) continue;
    // An area closes on the first call at or after its end: opened at 12:00 for 3 hours, it is
    // still open at 14:59 and closes at 15:00.
    if (area->guerrillaBeginTime_ + area->guerrillaTime_ * HOUR_MS > now) continue;
    hide.push_back(area);
    area->state_ = AreaData::STATE_HIDE;
    for (int32_t i = 0; !area->stages_.IsNull() && i < area->stages_.Length(); ++i) {
      const auto stage = stageOf(area->stages_[i]);
      if (!stage) continue;
      stage->achieveRatio_ = 0;
      for (auto& row : stage->visibleMapChips_) {
        for (int32_t b = 0; !row.IsNull() && b < row.Length(); ++b) row[b] = 0;
      }
      stage->appearDropItems_ = IntArray(stage->dropItems_.IsNull() ? 0 : stage->dropItems_.Length());
      stage->fieldDropItems_.clear();
      stage->acquireDropItem_ = 0;
      for (int32_t e = 0; !stage->mapEventIds_.IsNull() && e < stage->mapEventIds_.Length(); ++e) {
        const int32_t id = stage->mapEventIds_[e];
        if (id >= 0 && id < mapEventData_.Length() && mapEventData_[id]) mapEventData_[id]->ChangeState(0);
      }
    }
    // Until the hide event has been played, it runs for this area and the call ends here. Other
    // expired areas are still visible, so a later call picks them up, and openings and pop-ups
    // wait too.
    if (!CheckAlreadyEvent(EVENT_GUERRILLA_HIDE)) {
      ExecEvent(EVENT_GUERRILLA_HIDE, hide.front()->name_);
      return;
    }
  }

  for (const auto& area : areaData_) {
    if (!area || !area->IsGuerrilla() || area->IsAppear()) continue;
    // Without notice, areas never found before are passed over, so a first appearance, with its
    // event and form, needs a call with notice set.
    if (!notice && area->state_ == AreaData::STATE_UNFINDED) continue;
    if (!CheckTermScript(area->termsScript_)) continue;
    bool dueByDay = false;
    bool periodical = false;
    if (area->id_ == AreaData::ID_EGG) {
      // The egg area stays shut until the wait stored at its last opening has passed, even if it
      // is due.
      if (now < save_->lngs[SAVEL_GUERRILLA_EGG_WAIT]) continue;
      dueByDay = HasDay(area->guerrillaDay_, today.week);
      periodical = CheckPeriodicalGuerrillaEgg(now);
    } else if (area->id_ == AreaData::ID_MEDAL) {
      // Must run before the slot is read, since it may replace an outdated medal day.
      updateMedalDay(*area, now, offset);
      const int64_t day = save_->lngs[SAVEL_GUERRILLA_MEDAL_TIME];
      dueByDay = day <= now && now <= day + DAY_MS;
    } else {
      dueByDay = HasDay(area->guerrillaDay_, today.week);
    }
    if (!dueByDay && !periodical) continue;
    bool periodicalOpening = false;
    if (dueByDay) {
      const bool openedToday =
          area->guerrillaBeginTime_ != 0 && detail::LocalCalendar(area->guerrillaBeginTime_, offset).SameDay(today);
      // An area opens once per local day. Only the egg area may open again that day, and that
      // second opening uses up the periodical one. The first opening on a due weekday does not,
      // even after noon.
      if (openedToday) {
        if (!(area->id_ == AreaData::ID_EGG && periodical)) continue;
        periodicalOpening = true;
      }
    } else {
      periodicalOpening = true;
    }

    // Tested before the state is overwritten below, as this is what tells a first appearance from
    // a return.
    if (area->state_ == AreaData::STATE_UNFINDED) {
      ExecEvent(EVENT_GUERRILLA_APPEAR, area->name_);
      auto form = std::make_shared<SubForm>(SubForm::TYPE_NEW_FIELD);
      form->area_ = area;
      App().Push(form);
    }
    show.push_back(area);
    area->state_ = AreaData::STATE_FINDED;
    area->guerrillaBeginTime_ = now;
    if (area->id_ == AreaData::ID_EGG) {
      // The wait runs to 30 minutes past closing: opened at 12:00 for 1 hour, the egg area cannot
      // reopen before 13:30.
      save_->lngs[SAVEL_GUERRILLA_EGG_WAIT] = now + area->guerrillaTime_ * HOUR_MS + 30 * 60000;
      if (periodicalOpening) save_->lngs[SAVEL_PERIODICAL_EGG_TIME] = now;
    }
    if (area->id_ == AreaData::ID_MEDAL) save_->ints[SAVEI_MEDALBOSS_DROP_COUNT] = 0;
    for (int32_t i = 0; !area->stages_.IsNull() && i < area->stages_.Length(); ++i) {
      const auto stage = stageOf(area->stages_[i]);
      if (!stage) continue;
      // One cleared stage is enough to bring the area back as cleared instead of merely found.
      if (stage->state_ == StageData::STATE_CLEAR) area->state_ = AreaData::STATE_CLEAR;
      stage->ResetLevel(save_->ints[SAVEI_RANK]);
      detail::ScatterMapEvents(*stage);
      stage->ResetMap();
    }
  }

  // Departures are announced only when nothing opened in the same call; otherwise the appearance
  // messages stand alone.
  if (!hide.empty() && show.empty()) {
    for (const auto& area : hide) {
      AddPopupScriptBuffer(-1, IntArray(0), 0, MyFormBase::LT(u"<co=60,100,200><0></co>が去りました", area->name_), -1, 0);
    }
  }
  for (const auto& area : show) {
    AddPopupScriptBuffer(-1, IntArray(0), 0, MyFormBase::LT(u"<co=60,100,200><0></co>が出現!!", area->name_), -1, 0);
  }
}

// Keeps the stored medal day while it is at most 3 days old and in the current local month.
// Otherwise it draws a new one from this month, or from the next if this month has none left.
void AppDataEvents::updateMedalDay(const AreaData& area, int64_t now, int64_t offset) {
  const int64_t stored = save_->lngs[SAVEL_GUERRILLA_MEDAL_TIME];
  const LocalDate today = detail::LocalCalendar(now, offset);
  const LocalDate was = detail::LocalCalendar(stored, offset);
  if (!(now - stored > 3 * DAY_MS || was.year != today.year || was.month != today.month)) return;
  std::vector<int64_t> found;
  for (int32_t m = 0; m < 2 && found.empty(); ++m) {
    const int64_t first = detail::LocalCalendarTime(today.year, today.month + m, 1, 0, 0, 0, 0, offset);
    const int32_t month = detail::LocalCalendar(first, offset).month;
    int32_t weekCounter = 0;
    // Collects the first unbroken run of qualifying days. The counter rises on each later day with
    // week 1, and odd counts are skipped. If the 1st has week 1 and the area's days are 3 and 4,
    // then on the 10th the 10th and 11th fall under count 1, so the 17th and 18th are taken and
    // the 19th ends the search.
    for (int64_t day = first;; day += DAY_MS) {
      const LocalDate d = detail::LocalCalendar(day, offset);
      if (d.month != month) break;
      if (day != first && d.week == 1) ++weekCounter;
      // Days already over are left out, but today still counts until it ends.
      const bool qualifies = weekCounter % 2 == 0 && now < day + DAY_MS && HasDay(area.guerrillaDay_, d.week);
      if (qualifies) {
        found.push_back(day);
      } else if (!found.empty()) {
        break;
      }
    }
  }
  if (found.empty()) return;
  // Seeding from the first found day makes the same run of days give the same pick; reseeding from
  // the clock afterwards keeps later random numbers from following that fixed sequence.
  Util::Randomize(found.front());
  save_->lngs[SAVEL_GUERRILLA_MEDAL_TIME] = found[Util::Random(static_cast<int32_t>(found.size()))];
  Util::Randomize(orvel::JSystem::CurrentTimeMillis());
}

}  // namespace game

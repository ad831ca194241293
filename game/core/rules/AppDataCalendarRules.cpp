// Timed items, campaigns, daily trials and challenge tickets on the game
// clock and the player's calendar.

#include "framework/io/serial/Property.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/core/PlayerCalendar.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/CampaignData.h"
#include "game/data/ItemData.h"
#include "game/data/TrialData.h"
#include "game/model/TrialEvent.h"

namespace game {

using detail::DAY_MS;
using detail::LocalDate;

namespace {
// Length of a new row. The code here uses the first three places: item id, start time and total
// duration in milliseconds.
constexpr int32_t USING_ITEM_FIELDS = 10;
}  // namespace

// Starts the timer of an item or extends a running one. The start time stays and the duration
// grows, so using a 30-minute item twice gives 3600000 ms from the first use.
void AppDataEvents::AddUsingItem(int32_t itemId) {
  if (itemId < 0 || itemId >= itemData_.Length() || !itemData_[itemId]) {
    throw sys::ArgumentOutOfRangeException(u"itemId");
  }
  const int32_t minutes = itemData_[itemId]->toolUseTime_;
  // Such an item has no timed effect, so no row is made for it.
  if (minutes == -1) return;
  LongArray row = GetUsingItem(itemId);
  if (row.IsNull()) {
    row = LongArray(USING_ITEM_FIELDS);
    row[0] = itemId;
    row[1] = GetTimeMillis();
    usingItems_.push_back(row);
  }
  row[2] += int64_t{minutes} * 60000;
}

LongArray AppDataEvents::GetUsingItem(int32_t itemId) const {
  for (const LongArray& row : usingItems_) {
    if (row[0] == itemId) return row;
  }
  // A null array stands for an item that is not running; AddUsingItem relies on this to decide
  // whether to create a row.
  return LongArray();
}

void AppDataEvents::UpdateUsingItems(bool popup) {
  const int64_t now = GetTimeMillis();
  // Runs backwards because erasing a row shifts the ones after it, which have been visited by
  // then.
  for (size_t i = usingItems_.size(); i-- > 0;) {
    const LongArray row = usingItems_[i];
    if (now - row[1] < row[2]) continue;
    if (popup) {
      const int64_t id = row[0];
      // A row whose id no longer fits the item table still expires, with an empty name in the
      // notice.
      const String name = id >= 0 && id < itemData_.Length() && itemData_[id] ? itemData_[id]->GetName() : String(u"");
      popupNotice(MyFormBase::LT(u"<co=60,100,200><0></co>の効果が切れました", name));
    }
    usingItems_.erase(usingItems_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool AppDataEvents::IsCampaign() const {
  for (const auto& c : campaignData_) {
    if (c && c->state_ == BaseData::STATE_FINDED) return true;
  }
  return false;
}

std::vector<std::shared_ptr<CampaignData>> AppDataEvents::GetPeriodCampaigns() const {
  std::vector<std::shared_ptr<CampaignData>> running;
  for (const auto& c : campaignData_) {
    if (c && c->state_ == BaseData::STATE_FINDED) running.push_back(c);
  }
  return running;
}

void AppDataEvents::UpdateCampaigns() {
  for (const auto& c : campaignData_) {
    if (c) c->Update();
  }
}

// Begins a new series at the player's local midnight and replaces the earlier events. State 1 has
// to be set before UpdateTrialEvents is called, because that method returns early in any other
// state.
void AppDataEvents::StartTrialEvents() {
  const int64_t now = GetTimeMillis();
  const int64_t offset = detail::PlayerZoneOffset(App());
  int64_t begin = detail::LocalDayStart(now, offset);
  // A start after 23:00 counts from the next midnight, so the first day is not cut to less than an
  // hour. No event is drawn until then.
  if (detail::LocalCalendar(now, offset).hour == 23) begin += DAY_MS;
  save_->lngs[SAVEL_TRIAL_BEGIN] = begin;
  save_->lngs[SAVEL_TRIAL_STATE] = 1;
  trialEvents_ = Array<std::shared_ptr<TrialEvent>>(TRIAL_DAYS);
  UpdateTrialEvents();
}

void AppDataEvents::UpdateTrialEvents() {
  const int64_t now = GetTimeMillis();
  const int64_t offset = detail::PlayerZoneOffset(App());
  // State -1 waits for an offer, 0 means offered and 1 running. This block only goes from -1 to 0;
  // StartTrialEvents makes the step to 1.
  if (save_->lngs[SAVEL_TRIAL_STATE] == -1) {
    const LocalDate today = detail::LocalCalendar(now, offset);
    const LocalDate began = detail::LocalCalendar(save_->lngs[SAVEL_TRIAL_BEGIN], offset);
    const int32_t firstDay = today.year == 2015 && today.month == 11 ? 7 : 14;
    // The comparison with the month of the last start allows one series per calendar month, in the
    // player's zone.
    const bool offer = today.day >= firstDay && now >= detail::LocalCalendarTime(2015, 11, 1, 0, 0, 0, 0, offset) &&
                       now >= save_->lngs[SAVEL_TRIAL_WAIT] && save_->ints[SAVEI_RANK] >= 10 &&
                       (began.year != today.year || began.month != today.month);
    if (!offer) return;
    save_->lngs[SAVEL_TRIAL_STATE] = 0;
  }
  if (save_->lngs[SAVEL_TRIAL_STATE] != 1) return;
  if (trialEvents_.IsNull()) trialEvents_ = Array<std::shared_ptr<TrialEvent>>(TRIAL_DAYS);

  const auto today = GetTodayTrial();
  for (const auto& t : trialEvents_) {
    // Achieved events are skipped, so the notice appears once. An earlier day's event can still be
    // achieved, but without a notice.
    if (!t || t->achieve_ || t->count_ < t->terms_) continue;
    t->achieve_ = true;
    t->new_ = false;
    if (t == today) popupNotice(MyFormBase::LT(u"今日の課題を達成しました!!"));
  }

  const int64_t begin = save_->lngs[SAVEL_TRIAL_BEGIN];
  const int32_t records = trialData_.Length();
  // Fills the days in order up to the current one, so days missed while the game was not updated
  // are caught up here.
  for (int32_t d = 0; d < TRIAL_DAYS && d < trialEvents_.Length(); ++d) {
    if (trialEvents_[d]) continue;
    if (now < begin + d * DAY_MS) break;
    if (records == 0) break;
    // A rejected record costs one attempt, which bounds the search when few records qualify.
    for (int32_t attempt = 0; attempt < TRIAL_DRAW_MAX; ++attempt) {
      const auto& rec = trialData_[Util::Random(records)];
      if (!rec) continue;
      if (rec->id_ == TrialData::ID_NEW_WORLD && (!challengeArea_ || challengeArea_->state_ == BaseData::STATE_UNFINDED)) continue;
      if (rec->id_ == TrialData::ID_PHOTO) {
        bool camera = false;
        // A photo trial needs at least one camera item that is on sale in the shop.
        for (const auto& item : itemData_) camera = camera || (item && item->Check(ItemData::FLAG_CAMERA) && item->shopSale_);
        if (!camera) continue;
      }
      if (rec->id_ == TrialData::ID_QUEST && !Check(FLAG_ADVENTURE)) continue;
      const int32_t low = rec->counts_[0], high = rec->counts_[1];
      int32_t terms = low;
      int32_t medal = rec->medals_[0];
      // With -1 as upper count the lower count and first medal value stand. Otherwise the +1 makes
      // the upper end reachable: counts 3 to 5 draw from Random(3).
      if (high != -1) {
        terms = low + Util::Random(high - low + 1);
        if (rec->medals_[1] != -1) medal = orvel::Graph::Easing(rec->medals_[0], rec->medals_[1], high - low, terms - low, 0);
      }
      bool repeat = false;
      // The same kind of trial may return within a series, but not with the same required count.
      for (const auto& t : trialEvents_) repeat = repeat || (t && t->id_ == rec->id_ && t->terms_ == terms);
      if (repeat) continue;
      auto ev = std::make_shared<TrialEvent>();
      ev->id_ = rec->id_;
      ev->medal_ = medal;
      ev->terms_ = terms;
      ev->day_ = d;
      ev->new_ = true;
      trialEvents_[d] = ev;
      break;
    }
    // A table that allows no further pair leaves the day for a later update.
    if (!trialEvents_[d]) break;
  }
}

std::shared_ptr<TrialEvent> AppDataEvents::GetTodayTrial() const {
  if (trialEvents_.IsNull()) return nullptr;
  int64_t d = (GetTimeMillis() - save_->lngs[SAVEL_TRIAL_BEGIN]) / DAY_MS;
  // The start can lie in the future, as after a start past 23:00 or a clock set back; the first
  // day is used then.
  if (d < 0) d = 0;
  return d < TRIAL_DAYS && d < trialEvents_.Length() ? trialEvents_[static_cast<int32_t>(d)] : nullptr;
}

bool AppDataEvents::IsTrialFinish() const {
  if (trialEvents_.IsNull() || trialEvents_.Length() == 0 || save_->lngs[SAVEL_TRIAL_STATE] != 1) return false;
  // Up to the end of the period, only an achieved last day finishes the series; after it, the
  // series is finished whatever was achieved.
  if (GetTimeMillis() - save_->lngs[SAVEL_TRIAL_BEGIN] <= TRIAL_DAYS * DAY_MS) {
    const auto& last = trialEvents_[trialEvents_.Length() - 1];
    return last && last->achieve_;
  }
  return true;
}

void AppDataEvents::UpdateChallengeTicket() {
  const int64_t now = GetTimeMillis();
  int32_t& tickets = save_->ints[SAVEI_CHALLENGE_TICKET];
  int64_t& clock = save_->lngs[SAVEL_CHALLENGE_TICKET_TIME];
  if (tickets <= 1) {
    // Only whole periods are credited and the clock moves by just those: after 2.5 periods two
    // tickets are added and the half period keeps counting. A clock ahead of now gives nothing.
    const int64_t n = now > clock ? (now - clock) / CHALLENGE_TIME : 0;
    clock += n * CHALLENGE_TIME;
    tickets = static_cast<int32_t>(std::min<int64_t>(tickets + n, GetChallengeTicketMax()));
  }
  // While the tickets are full the clock follows the present, so time spent at the maximum does
  // not count towards the next ticket.
  if (tickets >= GetChallengeTicketMax()) clock = now;
}

void AppDataEvents::popupNotice(const String& msg) { App().AddPopupMessage(0, msg); }

}  // namespace game

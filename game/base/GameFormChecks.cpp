// The base screen's chain of checks: at every logic update in the pub or
// the hangar, the rules that fire the story's events and open screens, in
// a fixed order, most of them ending the update when they fire; then the
// base model (the hangar, finished constructions, the reserved save, the
// queued pop-up scripts, the delayed events, the timed event scan and the
// calendar).

#include <algorithm>
#include <climits>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/GameText.h"
#include "game/core/MyConfig.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/WappenData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/core/SubFormTypes.h"

namespace game {

namespace {

constexpr int32_t ITEM_SOCK = 647;
constexpr int32_t ITEM_SOCK_PRESENT = 648;
constexpr int32_t DECEMBER = 12;  // the calendar counts months from 1
// The last day of December on which the sock keeps its present.
constexpr int32_t SOCK_LAST_DAY = 24;

// Matched exactly by a counter that goes on rising, so the expiry fires on the 15th update and not
// again on the 16th.
constexpr int32_t MERCENARY_EXPIRE_WAIT = 15;
constexpr int32_t TRAINING_DELAY = 59;
// The counter must exceed this, so the event comes on the 5th poor update in a row.
constexpr int32_t POCKET_MONEY_UPDATES = 4;
constexpr int64_t POCKET_MONEY_LIMIT = 999;
constexpr int32_t CAMPAIGN_CHECK_UPDATES = 20;
constexpr int64_t CAMPAIGN_CHECK_MS = 4999;
constexpr int32_t BOOT_DAY_CHECK_UPDATES = 20;
constexpr int32_t GUERRILLA_CHECK_PERIOD = 40;
constexpr int32_t FUKIDASHI_HIDE_MAX = 10000;
// One millisecond short of 32 hours; the test is "greater than", so the absence ends at exactly 32
// hours.
constexpr int64_t BELL_ABSENCE_MS = 115199999;
constexpr int64_t DEBUG_MONEY_STEP = 100000;
constexpr int32_t RANK_STEP_DIVISOR = 30;

// Ends the logic update with the value.
constexpr std::optional<bool> End(bool value = true) { return value; }
// No value lets the chain go on to the next check. That differs from End(false), which also ends
// the update.
constexpr std::optional<bool> GoOn() { return std::nullopt; }

// The name of the record at id of a table, or empty without one.
template <class T>
String NameAt(const sys::Array<std::shared_ptr<T>>& table, int32_t id) {
  const auto record = RecordAt(table, id);
  return record ? record->name_ : String(u"");
}

// Two digits, as the debug log writes its numbers.
String TwoDigits(int64_t n) {
  // 7 becomes 07, while 123 and negative numbers stay as they are.
  const String text = orvel::JInteger::ToString(static_cast<int32_t>(n));
  return n >= 0 && n < 10 ? String(u"0") + text : text;
}

}  // namespace

// Runs the checks in order of priority. A check that ends the update leaves everything below it
// undone until a later one, the calendar included, so game time stands still during such updates.
// Moving a check therefore changes both which event wins and what gets held up.
std::optional<bool> GameForm::updateChecks(int32_t frameCount, int32_t hour) {
  AppData& app = *apdat_;
  // The offer wall's balance comes first.
  if (AcquireOfferwallBalance()) return End();
  app.UpdateArenaLog();

  // The two checks sit at different points of a 40-update cycle, so they do not fall in the same
  // update.
  const int32_t guerrilla = guerrillaCheckFrame_ % GUERRILLA_CHECK_PERIOD;
  if (guerrilla == 10) {
    if (app.Check(AppData::FLAG_ARENA) && !app.CheckAlreadyEvent(AppData2::EVENT_ARENA_REVANGE_INTRO) &&
        app.GetArenaChallenger() != nullptr) {
      app.ExecEvent(AppData2::EVENT_ARENA_REVANGE_INTRO);
    }
  } else if (guerrilla == 30) {
    app.UpdateGuerrillaField(true);
  }
  // Goes back to 0 just before the largest int, so the increment cannot overflow.
  guerrillaCheckFrame_ = guerrillaCheckFrame_ >= INT_MAX - 1 ? 0 : guerrillaCheckFrame_ + 1;

  lastUpdateCampaignCheck_ = lastUpdateCampaignCheck_ >= INT_MAX - 1 ? 0 : lastUpdateCampaignCheck_ + 1;
  {
    const int64_t now = AppData::GetTimeMillis();
    // Campaigns are refreshed once 5 seconds have passed since the last refresh. In between, every
    // 20th count compares the day as well, so a change of date can bring the refresh forward. The
    // calendar is worked out just for these updates.
    const bool counted = lastUpdateCampaignCheck_ % CAMPAIGN_CHECK_UPDATES == 0;
    const bool late = now - lastUpdateCampaignTime_ > CAMPAIGN_CHECK_MS;
    if (late || counted) {
      const int32_t day = app.GetCalendar(now, true)[2];
      if (late || day != lastUpdateCampaignDay_) {
        app.UpdateCampaigns();
        lastUpdateCampaignTime_ = now;
        lastUpdateCampaignDay_ = day;
      }
    }
  }

  // The value before the increment is tested, so a counter at 0 checks the day at once instead of
  // 20 updates later.
  const int32_t bootCheck = bootDayCheckFrame_;
  bootDayCheckFrame_ = bootDayCheckFrame_ >= INT_MAX - 1 ? 0 : bootDayCheckFrame_ + 1;
  if (bootCheck % BOOT_DAY_CHECK_UPDATES == 0 && UpdateBootDays()) return End();

  if (state_ == STATE_PUB && !app.CheckAlreadyEvent(AppData2::EVENT_NEWGAME)) {
    app.ExecEvent(AppData2::EVENT_NEWGAME, app.save_->strs[AppData::SAVES_NAME]);
    return End(false);
  }
  if (state_ == STATE_HANGAR && !app.CheckAlreadyEvent(AppData2::EVENT_BASE_EXPLAIN)) {
    app.ExecEvent(AppData2::EVENT_BASE_EXPLAIN);
    return End(false);
  }

  // The member is emptied before the push, so the same result cannot be shown a second time.
  if (dialogArenaResult_) {
    const auto result = std::move(dialogArenaResult_);
    dialogArenaResult_.reset();
    return End(Push(result));
  }

  // the return from a sortie
  if (!checkSortieReturn()) return End();

  if (app.Check(AppData::FLAG_ENDING)) return End(pushCheckScreen(SubFormTypes::TYPE_ENDING, {}));

  // The condition asks whether there is a value, not whether it is true, so a check that returns
  // End(false) stops the chain too.
  if (const auto story = checkStory()) return story;
  if (const auto belongings = checkBelongings()) return belongings;

  if (keyInvalidWait_ > 0) --keyInvalidWait_;
  app.UpdateAuraGauge();
  for (const auto& member : app.members_) {
    if (member) member->UpdateAura();
  }

  updateNotices();
  if (frame_ > 15 && updateRankPoints()) return End();

  if (app.UpdateQuest()) return End();
  app.UpdateGuildRankOrTechnology();

  for (int32_t& hide : app.fukidashiHideFrame_) hide = std::min(hide, FUKIDASHI_HIDE_MAX);

  // The base model.
  if (app.hangar_) app.hangar_->Update();
  // A step above may have opened a screen over the base without ending the update itself. In that
  // case constructions, the reserved save, the pop-ups and the calendar wait until the base is on
  // top again.
  if (!AppData::IsTopForm(this)) return End();
  if (finishConstructions()) return End();
  // Comes after the constructions, so floors that finish are dealt with first and the save is made
  // in a later update.
  if (ReserveAutoSave) {
    app.AutoSave();
    ReserveAutoSave = false;
  }
  updatePopupScripts();
  app.UpdateDelayEvents(hour);
  if (frameCount == 0) {
    for (const int32_t bank : {1, 2}) {
      if (orvel::Seb* seb = FindBank(app.resCom_, bank)) seb->Frame();
    }
    // A debug aid only: the money key does nothing in a build without the
    // debug switches.
    if ((orvel::Config::DEBUG || MyConfig::LTCHECK.load()) && orvel::Config::DEBUG_MONEYUP &&
        orvel::Canvas::GetInstance().CheckKeyRepeat(orvel::Canvas::KEY_POUND)) {
      app.AddMoney(DEBUG_MONEY_STEP);
    }
  }
  app.UpdateCheckScript();
  ProgressTime(CALENDAR_STEP, frameCount);

  // Asked after the event scan and the calendar because these can open a screen, as ProgressTime
  // does with the recruit list.
  if (Active()) {
    rearmWappenEvents();
    endBellAbsence();
  }
  return GoOn();
}

std::optional<bool> GameForm::checkStory() {
  AppData& app = *apdat_;
  auto& ints = app.save_->ints;
  // Gold comes first; platinum is reached in a later update, once the gold event counts as done.
  for (const int32_t id : {WappenData::ID_GOLD_WAPPEN, WappenData::ID_PLATINUM_WAPPEN}) {
    const int32_t event = id == WappenData::ID_GOLD_WAPPEN ? WappenData::EVENT_GOLD_WAPPEN
                                                           : WappenData::EVENT_PLATINUM_WAPPEN;
    if (!app.CheckAlreadyEvent(event)) {
      app.ExecEvent(event, NameAt(app.wappenData_, id));
      return End();
    }
  }

  if (ints[AppData::SAVEI_REVIEW_STATE] == 1) {
    app.ExecEvent(AppData2::EVENT_REQUEST_REVIEW);
    return End(pushReviewDialog());
  }
  if (ints[AppData::SAVEI_REVIEW_STATE] == 2) {
    // Leaves state 2 before the event runs, so the prize is handed out once.
    ints[AppData::SAVEI_REVIEW_STATE] = -1;
    app.ExecEvent(AppData2::EVENT_PRIZE_REVIEW);
    return End();
  }

  // Ends the update just when a gift opened an aircraft screen; parts and items alone let the
  // chain go on.
  if (handOutLotteryGifts()) return End();

  // Holds on every update while there are more aircraft than places, so the sale screen comes back
  // until the number is down to the maximum.
  if (static_cast<int64_t>(app.airplanes_.size()) > app.GetAirplaneMax()) {
    app.ExecEvent(AppData2::EVENT_PLANE_FULL);
    CheckScreen sale;
    sale.arg1 = 1;
    return End(pushCheckScreen(SubFormTypes::TYPE_SALE_PLANE_SELECT, sale));
  }

  const bool contract = app.Check(AppData::FLAG_YARROW);
  // Both arguments are evaluated before the call, so when cannot hide an expression that needs an
  // earlier test. That is why the salvage check below reads front() outside the call, after the
  // list is known not to be empty.
  const auto once = [&app](int32_t event, bool when) { return when && !app.CheckAlreadyEvent(event); };
  if (once(AppData2::EVENT_FIRST_ARMS_GET, ints[AppData::SAVEI_GET_ARMS] == 1 && contract)) {
    app.ExecEvent(AppData2::EVENT_FIRST_ARMS_GET);
    return End();
  }
  if (once(AppData2::EVENT_FIRST_PARTS_GET, ints[AppData::SAVEI_GET_PARTS] == 1 && contract &&
                                !app.CheckAlreadyEvent(AppData2::EVENT_IMPROVE_FIRST))) {
    app.ExecEvent(AppData2::EVENT_FIRST_PARTS_GET);
    return End();
  }
  if (once(AppData2::EVENT_FIRST_POINT, ints[AppData::SAVEI_POINT] > 0)) {
    app.ExecEvent(AppData2::EVENT_FIRST_POINT);
    return End();
  }
  if (once(AppData2::EVENT_INTRO_ADVENTURE, !app.airplanes_.empty())) {
    app.ExecEvent(AppData2::EVENT_INTRO_ADVENTURE);
    return End();
  }
  if (once(AppData2::EVENT_SALVAGE_INTRO, !app.salvageAirplanes_.empty() && contract) &&
      app.salvageAirplanes_.front()) {
    const auto& plane = *app.salvageAirplanes_.front();
    // The tab separates the texts that fill the event's placeholders: the aircraft's name, then
    // the area where it fell.
    app.ExecEvent(AppData2::EVENT_SALVAGE_INTRO, plane.GetName() + u"\t" + NameAt(app.areaData_, plane.fallField_));
    return End();
  }
  if (!app.CheckAlreadyEvent(AppData2::EVENT_TUTO_REPAIR)) {
    for (const auto& plane : app.airplanes_) {
      // Picks an aircraft with durability from 2 up to just under three quarters of its maximum:
      // out of 200, 149 qualifies and 150 does not.
      if (!plane || plane->durability_ <= 1 || plane->durability_ >= plane->GetDurabilityMax(false) * 75 / 100) {
        continue;
      }
      app.ExecEvent(AppData2::EVENT_TUTO_REPAIR, plane->GetName(), IntArray({plane->GetRepairCost()}));
      return End();
    }
  }
  if (once(AppData2::EVENT_TECHNOLOGY_INTRO,
           ints[AppData::SAVEI_TECHITEM_TOTAL] > 0 && app.Check(AppData::FLAG_LABORATORY))) {
    app.ExecEvent(AppData2::EVENT_TECHNOLOGY_INTRO);
    return End();
  }
  if (once(AppData2::EVENT_TUTO_TRAINING, ints[AppData::SAVEI_ADVENTURE_COUNT] > 1)) {
    // The counter lives in the save, so the delay carries on after a restart. The event comes on
    // the 60th update that gets this far, and the checks below still run in that update.
    if (++ints[AppData::SAVEI_TUTO_TRAINING_DEALY] > TRAINING_DELAY) {
      ints[AppData::SAVEI_TALK_CHARA] = contract ? 0 : 5;
      app.ExecEvent(AppData2::EVENT_TUTO_TRAINING);
    }
  }

  // EVENT_LEAD_ARBEIT_EXP closes this whole block. A player who has not seen EVENT_LEAD_ARBEIT
  // gets that one and has the other marked as done; a player who has seen it gets the other.
  // Having more than 999 money, or no contract, starts the count again.
  if (app.CheckAlreadyEvent(AppData2::EVENT_LEAD_ARBEIT_EXP) ||
      app.save_->lngs[AppData::SAVEL_MONEY] > POCKET_MONEY_LIMIT || !contract) {
    rackMoneyCountArbeit_ = 0;
  } else if (++rackMoneyCountArbeit_ > POCKET_MONEY_UPDATES) {
    if (app.CheckAlreadyEvent(AppData2::EVENT_LEAD_ARBEIT)) {
      app.ExecEvent(AppData2::EVENT_LEAD_ARBEIT_EXP);
    } else {
      app.ExecEvent(AppData2::EVENT_LEAD_ARBEIT);
      // Marked only: a pause of the event just run is kept.
      app.EndEvent(AppData2::EVENT_LEAD_ARBEIT_EXP);
    }
    return End();
  }

  // Does not end the update: the belongings and the rest of the chain follow as usual.
  if (once(AppData2::EVENT_STORE_OVERFLOW, ints[AppData::SAVEI_STORE_ITEM_MAX] < ints[AppData::SAVEI_STORE_ITEM_NUM])) {
    app.ExecEvent(AppData2::EVENT_STORE_OVERFLOW);
  }
  return GoOn();
}

std::optional<bool> GameForm::checkBelongings() {
  AppData& app = *apdat_;
  auto& ints = app.save_->ints;
  auto& lngs = app.save_->lngs;
  for (const auto& member : app.members_) {
    if (!member || !member->IsMercenary() || member->GetSortieRemain() >= 1) continue;
    // With two mercenaries out of sorties since the same update, the first reaches 15 and returns
    // while the second is still at 14. In the next update the first is at 16 and is passed over,
    // and the second gets its own screen.
    if (++member->mercenaryExpireWait_ != MERCENARY_EXPIRE_WAIT) continue;
    app.ExecEvent(AppData2::EVENT_MERCENARY_EXPIRE, member->name_);
    CheckScreen expired;
    expired.chara = member;
    return End(pushCheckScreen(SubFormTypes::TYPE_MERCENARY_EXPIRED, expired));
  }

  // Runs on one frame in 60, since it tests the conditions of the accepted quests one by one. The
  // sock check uses a different remainder, so the two fall on different frames.
  if (frame_ % 60 == 15 && !app.CheckAlreadyEvent(AppData2::EVENT_QUEST_CONDITION_CLEAR)) {
    for (const auto& quest : app.questList_) {
      if (!quest || quest->state_ != Quest::STATE_ACCEPT || !quest->CheckClear()) continue;
      app.ExecEvent(AppData2::EVENT_QUEST_CONDITION_CLEAR, quest->GetName());
      break;
    }
  }

  if (ints[AppData::SAVEI_GET_USETOOL] == 1 && app.Check(AppData::FLAG_YARROW) &&
      !app.CheckAlreadyEvent(AppData2::EVENT_GET_USETOOL_FIRST)) {
    // The lowest id that is usable and in stock names the event. Without such an item nothing
    // fires and the chain goes on.
    for (int32_t id = 0; !app.itemData_.IsNull() && id < app.itemData_.Length(); ++id) {
      const auto& record = app.itemData_[id];
      if (!record || !record->IsUseCafe() || record->GetStock() <= 0) continue;
      app.ExecEvent(AppData2::EVENT_GET_USETOOL_FIRST, record->GetName());
      return End();
    }
  }

  // -1 means that no box is being opened. A box that is unknown or no longer in stock cancels the
  // opening. The time is measured on the wall clock from the saved start, so it also passes while
  // the game is closed.
  if (ints[AppData::SAVEI_OPEN_BOX_ITEM] != -1) {
    const auto box = RecordAt(app.itemData_, ints[AppData::SAVEI_OPEN_BOX_ITEM]);
    if (!box || box->GetStock() <= 0) {
      ints[AppData::SAVEI_OPEN_BOX_ITEM] = -1;
    } else if (AppData::GetTimeMillis() - lngs[AppData::SAVEL_OPEN_BOX_BEGIN] >= lngs[AppData::SAVEL_OPEN_BOX_TIME]) {
      app.ExecEvent(AppData2::EVENT_LOCKTOOL_OK, box->GetName());
      CheckScreen open;
      open.item = box;
      open.mode = 1;
      open.arg1 = 1;
      return End(pushCheckScreen(SubFormTypes::TYPE_USE_TOOL, open));
    }
  }

  if (const auto lost = app.GetSalvageLostAirplanes()) {
    CheckScreen screen;
    for (const auto& plane : *lost) screen.list.push_back(std::make_shared<DataPack>(plane));
    return End(pushCheckScreen(SubFormTypes::TYPE_LOST_PLANE, screen));
  }

  if (frame_ % 60 == 5 && app.GetStockItem(ITEM_SOCK) > 0) {
    const IntArray today = app.GetCalendar(AppData::GetTimeMillis(), true);
    // True from 1 to 24 December. On any other date the whole stock is exchanged one for one: 3
    // socks on 25 December become 3 presents.
    const bool beforeChristmas = today[1] == DECEMBER && today[2] <= SOCK_LAST_DAY;
    if (!beforeChristmas) {
      const int64_t socks = app.GetStockItem(ITEM_SOCK);
      app.SubStockItem(ITEM_SOCK, socks);
      app.AddStockItem(ITEM_SOCK_PRESENT, socks);
      app.AddPopupMessage(0, GameText::LT(u"<co=60,100,200>ｸﾘｽﾏｽ･ｿｯｸｽ</co>にﾌﾞﾚｾﾞﾝﾄが入ってますよ"));
    }
  }

  app.UpdateChallengeTicket();
  // Tested after the ticket update, so a ticket gained there reopens the area in the same update.
  // Reopening also starts the medal count at 0.
  if (ints[AppData::SAVEI_CHALLENGE_CLOSE] == 1 && ints[AppData::SAVEI_CHALLENGE_TICKET] > 0) {
    ints[AppData::SAVEI_CHALLENGE_CLOSE] = 0;
    ints[AppData::SAVEI_CHALLENGE_MEDAL] = 0;
    const String area = app.challengeArea_ ? app.challengeArea_->name_ : String(u"");
    app.AddPopupMessage(0, GameText::LT(u"<co=60,100,200><0></co>の通行許可が下りました", area));
  }
  return GoOn();
}

bool GameForm::handOutLotteryGifts() {
  AppData& app = *apdat_;
  if (app.lotteryGiftBuffer_.empty()) return false;
  bool planeShown = false;
  // Each gift leaves the buffer as it is handed out, so a failure part way
  // holds every gift exactly once, in the buffer or in the belongings; the
  // save that follows writes both together.
  while (!app.lotteryGiftBuffer_.empty()) {
    // Copied, because the erase on the next line destroys the element.
    const DataPack gift = app.lotteryGiftBuffer_.front();
    app.lotteryGiftBuffer_.erase(app.lotteryGiftBuffer_.begin());
    if (gift.type_ == DataPack::TYPE_PARTS) {
      if (const auto parts = gift.GetParts()) {
        app.AddStockParts(parts);
        // Clears the model's new mark after the part has been added; items get the same treatment
        // below.
        if (const auto model = parts->GetData()) model->new_ = false;
      }
    } else if (gift.type_ == DataPack::TYPE_PLANE) {
      if (const auto plane = gift.GetPlane()) {
        if (const auto& model = plane->GetData()) model->SetAcquire();
        plane->Regist();
        app.AddAirplane(plane);
        CheckScreen got;
        got.airplane = plane;
        got.arg1 = 2;
        // Each aircraft pushes its own screen, and the loop goes on so that the save below covers
        // the whole buffer.
        pushCheckScreen(SubFormTypes::TYPE_GET_AIRPLANE, got);
        planeShown = true;
      }
    } else if (gift.type_ == DataPack::TYPE_ITEM) {
      if (const auto item = gift.GetItem()) {
        item->AddStock(1);
        if (const auto& record = item->GetData()) record->new_ = false;
      }
    }
  }
  ResetOffscreen();
  app.SaveGame(false, true);
  return planeShown;
}

// Entry 0 is the store overflow, entry 1 the aircraft awaiting salvage. The lock lets a notice
// start once for as long as its condition holds; when the condition ends, lock and notice are
// cleared and the next occurrence can show again. Waiting pop-ups put off the start without using
// it up.
void GameForm::updateNotices() {
  AppData& app = *apdat_;
  const bool applies[2] = {app.save_->ints[AppData::SAVEI_STORE_OVERFLOW] == 1, !app.salvageAirplanes_.empty()};
  const bool waiting = !app.popupMessages_.empty() || !app.popupScriptBuffer_.empty();
  bool started = false;
  for (size_t i = 0; i < 2; ++i) {
    if (!applies[i]) {
      noticeGarbageLock_[i] = false;
      noticeGarbageShow_[i] = false;
      continue;
    }
    if (noticeGarbageLock_[i] || waiting) continue;
    noticeGarbageLock_[i] = true;
    noticeGarbageShow_[i] = true;
    // A negative frame is a delay before the notice. If both start in the same update, the second
    // begins 20 frames behind the first.
    noticeGarbageFrame_[i] = started ? -30 : -10;
    started = true;
    if (i == 0) {
      noticeGarbageRemaining_[i] = app.GetRemainingSweepTime();
    } else {
      // The most urgent aircraft sets the time shown.
      int64_t shortest = INT64_MAX;
      for (const auto& plane : app.salvageAirplanes_) {
        if (plane) shortest = std::min(shortest, plane->GetSalvageTimeLimit());
      }
      noticeGarbageRemaining_[i] = shortest;
    }
  }
}

// Moves pending points into the rank bar a little per update, then ranks up as often as the bar
// allows. Returns true when the rank rose and its screen was pushed.
bool GameForm::updateRankPoints() {
  AppData& app = *apdat_;
  auto& ints = app.save_->ints;
  int32_t next = app.GetNextRankPoint();
  if (ints[AppData::SAVEI_RANKPOINT_ADD] > 0) {
    // -1 means there is no further rank, so the pending points and the bar are both dropped to 0.
    if (next == -1) {
      ints[AppData::SAVEI_RANKPOINT_ADD] = 0;
      ints[AppData::SAVEI_RANKPOINT] = 0;
    } else {
      // A whole step even past what is pending: the pending count goes
      // below 0 and later points make up for it.
      const int32_t step = std::max(next / RANK_STEP_DIVISOR, 1);
      ints[AppData::SAVEI_RANKPOINT] += step;
      ints[AppData::SAVEI_RANKPOINT_ADD] -= step;
    }
  }
  const int32_t before = ints[AppData::SAVEI_RANK];
  // The requirement is read again after each rank, so one large gain can pass several ranks. They
  // share a single screen showing the first and last rank.
  while (next != -1 && ints[AppData::SAVEI_RANKPOINT] >= next) {
    ints[AppData::SAVEI_RANKPOINT] -= next;
    app.RankUp();
    next = app.GetNextRankPoint();
  }
  if (ints[AppData::SAVEI_RANK] == before) return false;
  CheckScreen rankUp;
  rankUp.value1 = before;
  rankUp.value2 = ints[AppData::SAVEI_RANK];
  pushCheckScreen(SubFormTypes::TYPE_RANKUP, rankUp);
  return true;
}

void GameForm::updatePopupScripts() {
  AppData& app = *apdat_;
  auto& queue = app.popupScriptBuffer_;
  // Every wait runs down, even while a message is on screen, so several scripts can come due
  // together. They then start one per update, in queue order, whenever no message is left.
  for (auto& entry : queue) {
    if (entry.info[1] > 0) --entry.info[1];
  }
  if (!app.popupMessages_.empty()) return;
  const auto due =
      std::find_if(queue.begin(), queue.end(), [](const AppData::PopupScript& e) { return e.info[1] < 1; });
  if (due == queue.end()) return;
  // Copied before the erase, which invalidates the iterator.
  const AppData::PopupScript entry = *due;
  queue.erase(due);
  app.ExecuteScript(entry.script, entry.popMsg.Length() == 0, String(), IntArray());
  if (entry.popMsg.Length() > 0) {
    app.AddPopupMessage(entry.popId, entry.popMsg, entry.info[2], -1, 44, entry.info[1], true, entry.info[0]);
  }
}

// Finishes every floor whose building time is over and shows them all on one screen.
// FinishConstruction has to take the floor out of STATE_BUILD, or it would be found again in the
// next update.
bool GameForm::finishConstructions() {
  AppData& app = *apdat_;
  if (!app.hangar_ || app.hangar_->floors_.IsNull()) return false;
  const int64_t now = AppData::GetTimeMillis();
  CheckScreen finished;
  for (const auto& row : app.hangar_->floors_) {
    for (int32_t i = 0; !row.IsNull() && i < row.Length(); ++i) {
      const auto& floor = row[i];
      if (!floor || floor->state_ != HangarFloor::STATE_BUILD ||
          now < floor->buildTimeBegin_ + floor->buildTimeLength_) {
        continue;
      }
      floor->FinishConstruction();
      finished.list.push_back(std::make_shared<DataPack>(floor));
    }
  }
  if (finished.list.empty()) return false;
  app.ExecEvent(AppData2::EVENT_BUILD_FINISH);
  pushCheckScreen(SubFormTypes::TYPE_BUILD_FINISH, finished);
  return true;
}

// Sets the event count back to 0 for a wappen whose aircraft has not been acquired, so its event
// can run again. An event still waiting in the delayed list is left alone, as it has yet to run.
void GameForm::rearmWappenEvents() {
  AppData& app = *apdat_;
  if (app.wappenData_.IsNull() || app.eventNum_.IsNull()) return;
  for (const auto& wappen : app.wappenData_) {
    if (!wappen || !wappen->plane_ || wappen->plane_->isAcquire_) continue;
    const int32_t event = wappen->eventId_;
    if (event < 0 || event >= app.eventNum_.Length() || app.eventNum_[event] == 0) continue;
    if (app.CheckDelayEvent(event)) continue;
    app.eventNum_[event] = 0;
  }
}

void GameForm::endBellAbsence() {
  auto& save = *apdat_->save_;
  if (save.ints[AppData::SAVEI_BELL_ABSENCE] == 1 &&
      AppData::GetTimeMillis() - save.lngs[AppData::SAVEL_BELL_ABSENCE_TIME] > BELL_ABSENCE_MS) {
    save.ints[AppData::SAVEI_BELL_ABSENCE] = 0;
  }
}

void GameForm::logDebugDay() {
  if (!orvel::Config::DEBUG || loopCounter_ % 20 != 0) return;
  auto& save = *apdat_->save_;
  const int64_t elapsed = AppData::GetTimeMillis() - save.lngs[AppData::SAVEL_CREATE_TIME];
  // Whole days since the save was created; the hours below are what remains of the current day. An
  // elapsed time of 51 hours gives day 02 and hour 03.
  const int64_t days = elapsed / 86400000;
  // One line per day number. Days on which the game was not running leave no line, because just
  // the current number is compared and stored.
  if (days == save.lngs[AppData::SAVEL_LOG_DAY]) return;
  save.lngs[AppData::SAVEL_LOG_DAY] = days;
  const int64_t hours = elapsed / 3600000 % 24;
  const String line = GameText::LT(u"<0>日 <1>時 <2>\n", TwoDigits(days) + u"\t" + TwoDigits(hours) + u"\t" +
                                                           TwoDigits(save.ints[AppData::SAVEI_RANK]));
  const String& log = save.strs[AppData::SAVES_LOG];
  // A log that is still null starts with the line itself; otherwise the line is appended.
  save.strs[AppData::SAVES_LOG] = log.IsNull() ? line : log + line;
}

}  // namespace game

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
#include "game/core/GameText.h"
#include "game/core/MyConfig.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/WappenData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// The screen types the chain opens.
constexpr int32_t TYPE_GET_AIRPLANE = 22;
constexpr int32_t TYPE_RANKUP = 59;
constexpr int32_t TYPE_SALE_PLANE_SELECT = 69;
constexpr int32_t TYPE_MERCENARY_EXPIRED = 87;
constexpr int32_t TYPE_ENDING = 149;
constexpr int32_t TYPE_USE_TOOL = 158;
constexpr int32_t TYPE_LOST_PLANE = 181;
constexpr int32_t TYPE_BUILD_FINISH = 186;

// The events the chain fires.
constexpr int32_t EVENT_FIRST_PUB = 100;
constexpr int32_t EVENT_FIRST_HANGAR = 346;
constexpr int32_t EVENT_ARENA_CHALLENGER = 616;
constexpr int32_t EVENT_REVIEW_ASK = 555;
constexpr int32_t EVENT_REVIEW_THANKS = 556;
constexpr int32_t EVENT_TOO_MANY_PLANES = 551;
constexpr int32_t EVENT_GET_ARMS = 161;
constexpr int32_t EVENT_GET_PARTS = 162;
constexpr int32_t EVENT_GET_PARTS_BLOCKER = 479;
constexpr int32_t EVENT_GET_POINT = 163;
constexpr int32_t EVENT_GET_PLANE = 137;
constexpr int32_t EVENT_SALVAGE = 184;
constexpr int32_t EVENT_REPAIR = 187;
constexpr int32_t EVENT_TECH_ITEM = 207;
constexpr int32_t EVENT_TRAINING = 155;
constexpr int32_t EVENT_POCKET_MONEY = 276;
constexpr int32_t EVENT_POCKET_MONEY_AGAIN = 277;
constexpr int32_t EVENT_STORE_FULL = 278;
constexpr int32_t EVENT_MERCENARY_EXPIRED = 218;
constexpr int32_t EVENT_QUEST_CLEARABLE = 227;
constexpr int32_t EVENT_CAFE_TOOL = 514;
constexpr int32_t EVENT_OPEN_BOX = 517;
constexpr int32_t EVENT_BUILD_FINISH = 545;

constexpr int32_t ITEM_SOCK = 647;
constexpr int32_t ITEM_SOCK_PRESENT = 648;
constexpr int32_t DECEMBER = 12;  // the calendar counts months from 1
// The last day of December on which the sock keeps its present.
constexpr int32_t SOCK_LAST_DAY = 24;

constexpr int32_t MERCENARY_EXPIRE_WAIT = 15;
constexpr int32_t TRAINING_DELAY = 59;
constexpr int32_t POCKET_MONEY_UPDATES = 4;
constexpr int64_t POCKET_MONEY_LIMIT = 999;
constexpr int32_t CAMPAIGN_CHECK_UPDATES = 20;
constexpr int64_t CAMPAIGN_CHECK_MS = 4999;
constexpr int32_t BOOT_DAY_CHECK_UPDATES = 20;
constexpr int32_t GUERRILLA_CHECK_PERIOD = 40;
constexpr int32_t FUKIDASHI_HIDE_MAX = 10000;
constexpr int64_t BELL_ABSENCE_MS = 115199999;
constexpr int64_t DEBUG_MONEY_STEP = 100000;
constexpr int32_t RANK_STEP_DIVISOR = 30;

// Ends the logic update with the value.
constexpr std::optional<bool> End(bool value = true) { return value; }
constexpr std::optional<bool> GoOn() { return std::nullopt; }

std::shared_ptr<ItemData> ItemRecord(const AppData& app, int32_t id) {
  if (app.itemData_.IsNull() || id < 0 || id >= app.itemData_.Length()) return nullptr;
  return app.itemData_[id];
}

String AreaName(const AppData& app, int32_t id) {
  if (app.areaData_.IsNull() || id < 0 || id >= app.areaData_.Length() || !app.areaData_[id]) return String(u"");
  return app.areaData_[id]->name_;
}

// Two digits, as the debug log writes its numbers.
String TwoDigits(int64_t n) {
  const String text = orvel::JInteger::ToString(static_cast<int32_t>(n));
  return n >= 0 && n < 10 ? String(u"0") + text : text;
}

}  // namespace

std::optional<bool> GameForm::updateChecks(int32_t frameCount, int32_t hour) {
  AppData& app = *apdat_;
  // The offer wall's balance screen would come first; this build has no
  // offer wall, so it never opens.
  app.UpdateArenaLog();

  const int32_t guerrilla = guerrillaCheckFrame_ % GUERRILLA_CHECK_PERIOD;
  if (guerrilla == 10) {
    if (app.Check(AppData::FLAG_ARENA) && !app.CheckAlreadyEvent(EVENT_ARENA_CHALLENGER) &&
        app.GetArenaChallenger() != nullptr) {
      app.ExecEvent(EVENT_ARENA_CHALLENGER);
    }
  } else if (guerrilla == 30) {
    app.UpdateGuerrillaField(true);
  }
  guerrillaCheckFrame_ = guerrillaCheckFrame_ >= INT_MAX - 1 ? 0 : guerrillaCheckFrame_ + 1;

  ++lastUpdateCampaignCheck_;
  {
    const int64_t now = AppData::GetTimeMillis();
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

  const int32_t bootCheck = bootDayCheckFrame_;
  bootDayCheckFrame_ = bootDayCheckFrame_ >= INT_MAX - 1 ? 0 : bootDayCheckFrame_ + 1;
  if (bootCheck % BOOT_DAY_CHECK_UPDATES == 0 && UpdateBootDays()) return End();

  if (state_ == STATE_PUB && !app.CheckAlreadyEvent(EVENT_FIRST_PUB)) {
    app.ExecEvent(EVENT_FIRST_PUB, app.save_->strs[AppData::SAVES_NAME]);
    return End(false);
  }
  if (state_ == STATE_HANGAR && !app.CheckAlreadyEvent(EVENT_FIRST_HANGAR)) {
    app.ExecEvent(EVENT_FIRST_HANGAR);
    return End(false);
  }

  if (dialogArenaResult_) {
    const auto result = std::move(dialogArenaResult_);
    dialogArenaResult_.reset();
    return End(Push(result));
  }

  // the return from a sortie
  if (!checkSortieReturn()) return End();

  if (app.Check(AppData::FLAG_ENDING)) return End(pushCheckScreen(TYPE_ENDING, {}));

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
  if (!AppData::IsTopForm(this)) return End();
  if (finishConstructions()) return End();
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

  if (Active()) {
    rearmWappenEvents();
    endBellAbsence();
  }
  return GoOn();
}

std::optional<bool> GameForm::checkStory() {
  AppData& app = *apdat_;
  auto& ints = app.save_->ints;
  const auto wappen = [&app](int32_t id) -> String {
    if (app.wappenData_.IsNull() || id >= app.wappenData_.Length() || !app.wappenData_[id]) return String(u"");
    return app.wappenData_[id]->name_;
  };
  for (const int32_t id : {WappenData::ID_GOLD_WAPPEN, WappenData::ID_PLATINUM_WAPPEN}) {
    const int32_t event = id == WappenData::ID_GOLD_WAPPEN ? WappenData::EVENT_GOLD_WAPPEN
                                                           : WappenData::EVENT_PLATINUM_WAPPEN;
    if (!app.CheckAlreadyEvent(event)) {
      app.ExecEvent(event, wappen(id));
      return End();
    }
  }

  if (ints[AppData::SAVEI_REVIEW_STATE] == 1) {
    app.ExecEvent(EVENT_REVIEW_ASK);
    return End(pushReviewDialog());
  }
  if (ints[AppData::SAVEI_REVIEW_STATE] == 2) {
    ints[AppData::SAVEI_REVIEW_STATE] = -1;
    app.ExecEvent(EVENT_REVIEW_THANKS);
    return End();
  }

  if (handOutLotteryGifts()) return End();

  if (static_cast<int64_t>(app.airplanes_.size()) > app.GetAirplaneMax()) {
    app.ExecEvent(EVENT_TOO_MANY_PLANES);
    CheckScreen sale;
    sale.arg1 = 1;
    return End(pushCheckScreen(TYPE_SALE_PLANE_SELECT, sale));
  }

  const bool contract = app.Check(AppData::FLAG_YARROW);
  const auto once = [&app](int32_t event, bool when) { return when && !app.CheckAlreadyEvent(event); };
  if (once(EVENT_GET_ARMS, ints[AppData::SAVEI_GET_ARMS] == 1 && contract)) {
    app.ExecEvent(EVENT_GET_ARMS);
    return End();
  }
  if (once(EVENT_GET_PARTS, ints[AppData::SAVEI_GET_PARTS] == 1 && contract &&
                                !app.CheckAlreadyEvent(EVENT_GET_PARTS_BLOCKER))) {
    app.ExecEvent(EVENT_GET_PARTS);
    return End();
  }
  if (once(EVENT_GET_POINT, ints[AppData::SAVEI_POINT] > 0)) {
    app.ExecEvent(EVENT_GET_POINT);
    return End();
  }
  if (once(EVENT_GET_PLANE, !app.airplanes_.empty())) {
    app.ExecEvent(EVENT_GET_PLANE);
    return End();
  }
  if (once(EVENT_SALVAGE, !app.salvageAirplanes_.empty() && contract) && app.salvageAirplanes_.front()) {
    const auto& plane = *app.salvageAirplanes_.front();
    app.ExecEvent(EVENT_SALVAGE, plane.GetName() + u"\t" + AreaName(app, plane.fallField_));
    return End();
  }
  if (!app.CheckAlreadyEvent(EVENT_REPAIR)) {
    for (const auto& plane : app.airplanes_) {
      if (!plane || plane->durability_ <= 1 || plane->durability_ >= plane->GetDurabilityMax(false) * 75 / 100) {
        continue;
      }
      app.ExecEvent(EVENT_REPAIR, plane->GetName(), IntArray({plane->GetRepairCost()}));
      return End();
    }
  }
  if (once(EVENT_TECH_ITEM, ints[AppData::SAVEI_TECHITEM_TOTAL] > 0 && app.Check(AppData::FLAG_LABORATORY))) {
    app.ExecEvent(EVENT_TECH_ITEM);
    return End();
  }
  if (once(EVENT_TRAINING, ints[AppData::SAVEI_ADVENTURE_COUNT] > 1)) {
    if (++ints[AppData::SAVEI_TUTO_TRAINING_DEALY] > TRAINING_DELAY) {
      ints[AppData::SAVEI_TALK_CHARA] = contract ? 0 : 5;
      app.ExecEvent(EVENT_TRAINING);
    }
  }

  if (app.CheckAlreadyEvent(EVENT_POCKET_MONEY_AGAIN) || app.save_->lngs[AppData::SAVEL_MONEY] > POCKET_MONEY_LIMIT ||
      !contract) {
    rackMoneyCountArbeit_ = 0;
  } else if (++rackMoneyCountArbeit_ > POCKET_MONEY_UPDATES) {
    if (app.CheckAlreadyEvent(EVENT_POCKET_MONEY)) {
      app.ExecEvent(EVENT_POCKET_MONEY_AGAIN);
    } else {
      app.ExecEvent(EVENT_POCKET_MONEY);
      // Marked only: a pause of the event just run is kept.
      app.EndEvent(EVENT_POCKET_MONEY_AGAIN);
    }
    return End();
  }

  if (once(EVENT_STORE_FULL, ints[AppData::SAVEI_STORE_ITEM_MAX] < ints[AppData::SAVEI_STORE_ITEM_NUM])) {
    app.ExecEvent(EVENT_STORE_FULL);
  }
  return GoOn();
}

std::optional<bool> GameForm::checkBelongings() {
  AppData& app = *apdat_;
  auto& ints = app.save_->ints;
  auto& lngs = app.save_->lngs;
  for (const auto& member : app.members_) {
    if (!member || !member->IsMercenary() || member->GetSortieRemain() >= 1) continue;
    if (++member->mercenaryExpireWait_ != MERCENARY_EXPIRE_WAIT) continue;
    app.ExecEvent(EVENT_MERCENARY_EXPIRED, member->name_);
    CheckScreen expired;
    expired.chara = member;
    return End(pushCheckScreen(TYPE_MERCENARY_EXPIRED, expired));
  }

  if (frame_ % 60 == 15 && !app.CheckAlreadyEvent(EVENT_QUEST_CLEARABLE)) {
    for (const auto& quest : app.questList_) {
      if (!quest || quest->state_ != Quest::STATE_ACCEPT || !quest->CheckClear()) continue;
      app.ExecEvent(EVENT_QUEST_CLEARABLE, quest->GetName());
      break;
    }
  }

  if (ints[AppData::SAVEI_GET_USETOOL] == 1 && app.Check(AppData::FLAG_YARROW) &&
      !app.CheckAlreadyEvent(EVENT_CAFE_TOOL)) {
    for (int32_t id = 0; !app.itemData_.IsNull() && id < app.itemData_.Length(); ++id) {
      const auto& record = app.itemData_[id];
      if (!record || !record->IsUseCafe() || record->GetStock() <= 0) continue;
      app.ExecEvent(EVENT_CAFE_TOOL, record->GetName());
      return End();
    }
  }

  if (ints[AppData::SAVEI_OPEN_BOX_ITEM] != -1) {
    const auto box = ItemRecord(app, ints[AppData::SAVEI_OPEN_BOX_ITEM]);
    if (!box || box->GetStock() <= 0) {
      ints[AppData::SAVEI_OPEN_BOX_ITEM] = -1;
    } else if (AppData::GetTimeMillis() - lngs[AppData::SAVEL_OPEN_BOX_BEGIN] >= lngs[AppData::SAVEL_OPEN_BOX_TIME]) {
      app.ExecEvent(EVENT_OPEN_BOX, box->GetName());
      CheckScreen open;
      open.item = box;
      open.mode = 1;
      open.arg1 = 1;
      return End(pushCheckScreen(TYPE_USE_TOOL, open));
    }
  }

  if (const auto lost = app.GetSalvageLostAirplanes()) {
    CheckScreen screen;
    for (const auto& plane : *lost) screen.list.push_back(std::make_shared<DataPack>(plane));
    return End(pushCheckScreen(TYPE_LOST_PLANE, screen));
  }

  if (frame_ % 60 == 5 && app.GetStockItem(ITEM_SOCK) > 0) {
    const IntArray today = app.GetCalendar(AppData::GetTimeMillis(), true);
    const bool beforeChristmas = today[1] == DECEMBER && today[2] <= SOCK_LAST_DAY;
    if (!beforeChristmas) {
      const int64_t socks = app.GetStockItem(ITEM_SOCK);
      app.SubStockItem(ITEM_SOCK, socks);
      app.AddStockItem(ITEM_SOCK_PRESENT, socks);
      app.AddPopupMessage(0, GameText::LT(u"<co=60,100,200>ｸﾘｽﾏｽ･ｿｯｸｽ</co>にﾌﾞﾚｾﾞﾝﾄが入ってますよ"));
    }
  }

  app.UpdateChallengeTicket();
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
    const DataPack gift = app.lotteryGiftBuffer_.front();
    app.lotteryGiftBuffer_.erase(app.lotteryGiftBuffer_.begin());
    if (gift.type_ == DataPack::TYPE_PARTS) {
      if (const auto parts = gift.GetParts()) {
        app.AddStockParts(parts);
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
        pushCheckScreen(TYPE_GET_AIRPLANE, got);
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
    noticeGarbageFrame_[i] = started ? -30 : -10;
    started = true;
    if (i == 0) {
      noticeGarbageRemaining_[i] = app.GetRemainingSweepTime();
    } else {
      int64_t shortest = INT64_MAX;
      for (const auto& plane : app.salvageAirplanes_) {
        if (plane) shortest = std::min(shortest, plane->GetSalvageTimeLimit());
      }
      noticeGarbageRemaining_[i] = shortest;
    }
  }
}

bool GameForm::updateRankPoints() {
  AppData& app = *apdat_;
  auto& ints = app.save_->ints;
  int32_t next = app.GetNextRankPoint();
  if (ints[AppData::SAVEI_RANKPOINT_ADD] > 0) {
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
  while (next != -1 && ints[AppData::SAVEI_RANKPOINT] >= next) {
    ints[AppData::SAVEI_RANKPOINT] -= next;
    app.RankUp();
    next = app.GetNextRankPoint();
  }
  if (ints[AppData::SAVEI_RANK] == before) return false;
  CheckScreen rankUp;
  rankUp.value1 = before;
  rankUp.value2 = ints[AppData::SAVEI_RANK];
  pushCheckScreen(TYPE_RANKUP, rankUp);
  return true;
}

void GameForm::updatePopupScripts() {
  AppData& app = *apdat_;
  auto& queue = app.popupScriptBuffer_;
  for (auto& entry : queue) {
    if (entry.info[1] > 0) --entry.info[1];
  }
  if (!app.popupMessages_.empty()) return;
  const auto due = std::find_if(queue.begin(), queue.end(), [](const AppData::PopupScript& e) { return e.info[1] < 1; });
  if (due == queue.end()) return;
  const AppData::PopupScript entry = *due;
  queue.erase(due);
  app.ExecuteScript(entry.script, entry.popMsg.Length() == 0, String(), IntArray());
  if (entry.popMsg.Length() > 0) {
    app.AddPopupMessage(entry.popId, entry.popMsg, entry.info[2], -1, 44, entry.info[1], true, entry.info[0]);
  }
}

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
      floor->Init(floor->modelId_);
      finished.list.push_back(std::make_shared<DataPack>(floor));
    }
  }
  if (finished.list.empty()) return false;
  app.ExecEvent(EVENT_BUILD_FINISH);
  pushCheckScreen(TYPE_BUILD_FINISH, finished);
  return true;
}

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
  const int64_t days = elapsed / 86400000;
  if (days == save.lngs[AppData::SAVEL_LOG_DAY]) return;
  save.lngs[AppData::SAVEL_LOG_DAY] = days;
  const int64_t hours = elapsed / 3600000 % 24;
  const String line = GameText::LT(u"<0>日 <1>時 <2>\n", TwoDigits(days) + u"\t" + TwoDigits(hours) + u"\t" +
                                                           TwoDigits(save.ints[AppData::SAVEI_RANK]));
  const String& log = save.strs[AppData::SAVES_LOG];
  save.strs[AppData::SAVES_LOG] = log.IsNull() ? line : log + line;
}

}  // namespace game

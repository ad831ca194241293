// The boot screen's worker: the first-start bookkeeping, the switch to the
// loading state, the ad decision, the loader, the terms agreement, the
// service start, the maker's app list, the pending service work of the
// system save, the ad, the push-token registration, and the final pause
// with the take-off; then the title screen. Each step stores its code in
// errLine_ first.

#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/platform/InterstitialAd.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/NotifyManager.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/BootForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/MyConfig.h"
#include "game/core/Util.h"
#include "engine/sys/Exception.h"
#include "game/data/CampaignData.h"
#include "game/menus/SubForm.h"
#include "game/online/OrvelService.h"
// the random player's details and the line-up screen
#include "game/online/FriendForm.h"
#include "game/online/LineupForm.h"
#include "game/online/MyFriend.h"
#include "game/online/MyLineup.h"

namespace game {

namespace {

using orvel::JThread;
using orvel::OrvelBase;

orvel::Property& Sys() { return *AppData::GetInstance().sysSave_; }

void SaveSystem() { AppData::GetInstance().SaveSystem(); }

// Without the units of 32 and below at both ends.
String Trimmed(const String& text) {
  int32_t begin = 0;
  int32_t end = text.Length();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return text.Substring(begin, end - begin);
}

// The rank text of a score registration's answer: the all-time entry of its
// first line, "rank/players".
String RankText(const ByteArray& answer) {
  if (answer.IsNull()) return u"";
  String text = orvel::StringUtil::GetString(answer);
  const int32_t feed = text.IndexOf(u'\n');
  if (feed >= 0) text = text.Substring(0, feed);
  const StringArray cells = orvel::StringUtil::Split(text, u",", false, false, false);
  if (cells.Length() < 4) return u"";
  const StringArray parts = orvel::StringUtil::Split(cells[3], u"|", true, false, false);
  if (parts.Length() < 2) return u"";
  return parts[0] + u"/" + parts[1];
}

}  // namespace

void BootForm::Run() {
  const sys::ScopeGuard ending([this] {
    {
      std::lock_guard lock(lock_);
      th_ = nullptr;
    }
    workerEnded_ = true;
  });
  const String failedLoad = LT(u"読み込みに失敗しました。");
  const String failed = LT(u"エラーが発生しました。");
  try {
    loadMax_ = 0;
    loadCnt_ = 0;
    JThread::Sleep(500);
    errLine_ = 1;
  } catch (const std::exception& e) {
    Fail(&e, failed);
    return;
  }
  if (state_ == STATE_BOOT) {
    try {
      RunFirstPart();
    } catch (const std::exception& e) {
      Fail(&e, failedLoad);
      return;
    }
  }
  errLine_ = 14;
  if (state_ == STATE_LOAD) {
    try {
      RunLoadingPart();
    } catch (const std::exception& e) {
      Fail(&e, failedLoad);
      return;
    }
  }
  try {
    if (migrationReboot_) {
      ChangeState(STATE_LOAD);
      loadMax_ = 30;
      loadCnt_ = 0;
    }
    RunTerms();
  } catch (const std::exception& e) {
    Fail(&e, failed);
    return;
  }
  try {
    if (!RunServiceStart()) return;
  } catch (const std::exception& e) {
    Fail(&e, orvel::Http::GetErrorText());
    return;
  }
  try {
    RunAppList();
    RunSavedServiceWork();
    errLine_ = 270;
    loadCnt_ += 1;
    RunRandomFriendInfo();
    RunAdOrLineup();
    RunFinalPause();
    errLine_ = 29;
    migrationReboot_ = false;
    ChangeState(STATE_FINISH);
    errLine_ = 30;
  } catch (const std::exception& e) {
    Fail(&e, failed);
  }
}

void BootForm::RunFirstPart() {
  errLine_ = 5;
  if (Sys().ints[AppData::SYSSAVEI_VER] <= 210) {
    Sys().ints[AppData::SYSSAVEI_VER] = SERVICE_VERSION;
    SaveSystem();
  }
  errLine_ = 6;
  SaveSystem();
  errLine_ = 8;
  if (!migrationReboot_) ChangeState(STATE_LOAD);
  errLine_ = 9;
}

void BootForm::RunLoadingPart() {
  errLine_ = 19;
  errLine_ = 20;
  JThread::Sleep(100);
  adType_ = -1;
  auto newAd = [] {
    auto ad = std::make_shared<orvel::InterstitialAd>();
    ad->SetAdUnitId(MyConfig::INTERSTITIAL_AD_UNIT.Get());
    return ad;
  };
  if (MyConfig::LTCHECK) {
    std::lock_guard lock(lock_);
    interstitial_ = newAd();
    adType_ = 0;
  } else if (!firstBoot_) {
    const bool shown = Sys().ints[AppData::SYSSAVEI_INTERSTITIAL] != 0;
    const int32_t draw = shown ? Util::Random(3) : -1;
    if (!shown || draw != 0) {
      auto ad = newAd();
      ad->Load();
      std::lock_guard lock(lock_);
      interstitial_ = ad;
      adType_ = 0;
    }
    if (shown && draw == 0) adType_ = 1;
  }
  Load(1);
  errLine_ = 21;
  loadCnt_ += 1;
}

void BootForm::RunTerms() {
  if (Sys().ints[AppData::SYSSAVEI_AGREE_KIYAKU] != 0) return;
  Push(std::make_shared<SubForm>(SubForm::TYPE_KIYAKU));
  while (!Active()) {
    if (closing_) throw sys::InvalidOperationException(u"the boot screen closed during the terms");
    try {
      JThread::Sleep(10);
    } catch (const std::exception&) {
      // The window closes only after the player agreed: keep waiting.
    }
  }
}

bool BootForm::RunServiceStart() {
  errLine_ = 22;
  OrvelBase::GetInstance().Start();
  // The start found a forced update and removed every form: the game ends.
  return FormManager::GetInstance().GetFormsNum() != 0;
}

void BootForm::RunAppList() {
  errLine_ = 26;
  const auto apps = OrvelBase::GetInstance().GetAppList(false, true);
  std::vector<std::shared_ptr<GameData>> kept;
  kept.reserve(apps.size());
  const bool android = orvel::Config::APPLI_TYPE == orvel::Config::APPLITYPE_ANDROID;
  for (const orvel::GameAppli& appli : apps) {
    const int32_t language = appli.Language == u"ja" ? 0 : 1;
    // The table is indexed by record id: an app whose id falls outside the
    // record ids (a product number past 6553, or below 0) is left out, and
    // the boot goes on with the others.
    const int64_t id = int64_t{appli.Pid} * 10 + language;
    if (id < 0 || id > AppData::RECORD_ID_MAX) {
      orvel::Log::Info(String(u"an app of the list is left out: its record id is out of range: ") +
                           orvel::JLong::ToString(id),
                       nullptr);
      continue;
    }
    auto data = std::make_shared<GameData>();
    data->pid_ = appli.Pid;
    data->language_ = language;
    data->name_ = appli.Name;
    data->package_ = android ? appli.AndPkg : appli.IOSPkg;
    data->price_ = android ? appli.AndPrice : appli.IOSPrice;
    if (!String::IsNullOrEmpty(appli.IOSId)) data->appleId_ = appli.IOSId;
    data->id_ = static_cast<int32_t>(id);
    kept.push_back(std::move(data));
  }
  Array<std::shared_ptr<GameData>> records(static_cast<int32_t>(kept.size()));
  for (size_t i = 0; i < kept.size(); ++i) records[static_cast<int32_t>(i)] = kept[i];
  AppData::GetInstance().gameData_ = AppData::AdjustDataList(records);
}

void BootForm::RunSavedServiceWork() {
  AppData& app = AppData::GetInstance();
  orvel::Property& sys = Sys();
  errLine_ = 262;
  loadCnt_ += 1;
  const String code = sys.strs[AppData::SYSSAVES_MIGRATION_CODE];
  if (sys.ints[AppData::SYSSAVEI_MIGRATION_STATE] != -1 && !String::IsNullOrEmpty(code)) {
    // Offline the service answers -1: no transfer is pending any more.
    sys.ints[AppData::SYSSAVEI_MIGRATION_STATE] = OrvelBase::GetInstance().ConnectMigrationState(code);
    SaveSystem();
  }
  errLine_ = 263;
  loadCnt_ += 1;
  OrvelBase& client = OrvelBase::GetInstance();
  if (sys.ints[AppData::SYSSAVEI_SEND_SCORE] == 1 && sys.ints[AppData::SYSSAVEI_MIGRATION_STATE] == -1) {
    if (app.GetNetHighScore() >= 1) {
      client.ConnectRegistScore(u"1", orvel::JLong::ToString(app.GetNetHighScore()), u"0", u"0");
    }
    sys.ints[AppData::SYSSAVEI_SEND_SCORE] = 0;
    SaveSystem();
  }
  errLine_ = 264;
  sys.strs[AppData::SYSSAVES_RANK_PLAYSCORE] = u"";
  sys.strs[AppData::SYSSAVES_RANK_CHALLENGE] = u"";
  errLine_ = 265;
  if (!String::IsNullOrEmpty(sys.strs[AppData::SYSSAVES_PLAYSCORE_NAME])) {
    if (app.GetHighScore() > app.GetNetHighScore()) app.SetNetHighScore(app.GetHighScore());
    if (app.GetNetHighScore() >= 1) {
      const ByteArray answer =
          client.ConnectRegistScore(u"1", orvel::JLong::ToString(app.GetNetHighScore()), u"0", u"0");
      sys.strs[AppData::SYSSAVES_RANK_PLAYSCORE] = RankText(answer);
    }
  }
  errLine_ = 266;
  if (!String::IsNullOrEmpty(sys.strs[AppData::SYSSAVES_CHALLENGE_NAME])) {
    const int64_t sent = sys.lngs[AppData::SYSSAVEL_NET_CHALLENGE];
    const String rank = sys.strs[AppData::SYSSAVES_RANK_CHALLENGE];
    try {
      if (sys.lngs[AppData::SYSSAVEL_CHALLENGE] > sent) {
        sys.lngs[AppData::SYSSAVEL_NET_CHALLENGE] = sys.lngs[AppData::SYSSAVEL_CHALLENGE];
      }
      const String score = orvel::JLong::ToString(sys.lngs[AppData::SYSSAVEL_NET_CHALLENGE]);
      client.ConnectRegistScore(u"3", score, u"0", u"0");
      if (sys.lngs[AppData::SYSSAVEL_NET_CHALLENGE] >= 1) {
        sys.strs[AppData::SYSSAVES_RANK_CHALLENGE] = RankText(client.ConnectRegistScore(u"3", score, u"0", u"0"));
      }
    } catch (const std::exception&) {
      // Tried again on the next boot.
      sys.lngs[AppData::SYSSAVEL_NET_CHALLENGE] = sent;
      sys.strs[AppData::SYSSAVES_RANK_CHALLENGE] = rank;
    }
  }
  errLine_ = 267;
  SaveSystem();
  errLine_ = 268;
  if (sys.ints[AppData::SYSSAVEI_FRIEND_INVITATION_ID] < 0) {
    const String referrer = orvel::OrvelPlugin::GetInstallReferrer(u"friend_invitation");
    if (!referrer.IsNull()) {
      try {
        sys.ints[AppData::SYSSAVEI_FRIEND_INVITATION_ID] = orvel::JInteger::ParseInt(Trimmed(referrer));
        SaveSystem();
      } catch (const sys::FormatException&) {
        // Not an id: no inviter.
      } catch (const sys::OverflowException&) {
        // Not an id: no inviter.
      }
    }
  }
  errLine_ = 269;
  const int32_t inviter = sys.ints[AppData::SYSSAVEI_FRIEND_INVITATION_ID];
  if (inviter >= 0 && sys.ints[AppData::SYSSAVEI_FRIEND_INVITATION_SEND] == 0 &&
      sys.ints[AppData::SYSSAVEI_FRIEND_INVITATION_TRY] <= 9) {
    sys.ints[AppData::SYSSAVEI_FRIEND_INVITATION_TRY] += 1;
    try {
      orvel::GameDataRecord row(inviter, 0, true);
      row.Add(u"f_invite", u"f_invite+1");
      // Offline the request hands the row back unsent; only a row the
      // service answered for counts as the credit given.
      const orvel::GameDataRecord answered = OrvelService::GetInstance().ConnectGameData(u"t_gamedata_chal", row);
      if (!orvel::OrvelBase::OfflineMode() && answered.Exist()) {
        sys.ints[AppData::SYSSAVEI_FRIEND_INVITATION_SEND] = 1;
        SaveSystem();
      }
    } catch (const std::exception&) {
      // Tried again on the next boot.
    }
  }
}

void BootForm::RunAdOrLineup() {
  errLine_ = 27;
  loadCnt_ += 1;
  if (migrationReboot_) {
    orvel::NotifyManager::RegistFcmToken();
    while (loadCnt_ < loadMax_) {
      loadCnt_ += 1;
      JThread::Sleep(10);
    }
    return;
  }
  if (adType_ == 0) {
    std::shared_ptr<orvel::InterstitialAd> ad;
    {
      std::lock_guard lock(lock_);
      ad = interstitial_;
    }
    if (ad) {
      try {
        if (MyConfig::LTCHECK) ad->Load();
        ad->Show();
        Sys().ints[AppData::SYSSAVEI_INTERSTITIAL] = 1;
        SaveSystem();
      } catch (const std::exception&) {
        // No ad this time.
      }
      ad->Dispose();
      std::lock_guard lock(lock_);
      interstitial_ = nullptr;
    }
  }
  if (adType_ == 1) RunLineup();
  orvel::NotifyManager::RegistFcmToken();
}

// --- the random player's details and the line-up screen ---------------------------
void BootForm::RunRandomFriendInfo() {
  MyFriend& friends = MyFriend::GetInstance();
  if (!friends.ExistRandomFriend()) return;
  try {
    FriendForm::UpdateFriendInfo(friends.GetRandomFriend());
  } catch (const std::exception&) {
    // The title card shows the player without details.
  }
}

void BootForm::RunLineup() {
  MyLineup& lineup = MyLineup::GetInstance();
  lineup.Start();
  if (!lineup.CheckShowableLineup()) return;
  const auto form = std::make_shared<LineupForm>(LineupForm::TYPE_MAIN);
  Push(form);
  while (form->CheckUsable() && !closing_) {
    try {
      JThread::Sleep(10);
    } catch (const std::exception&) {
    }
  }
  try {
    JThread::Sleep(500);
  } catch (const std::exception&) {
  }
}
// --- end of the random player's details and the line-up screen --------------------

void BootForm::RunFinalPause() {
  airplaneFlyFrame_ = 0;
  airplaneFly_ = true;
  errLine_ = 28;
  bowWait_ = 15;
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  do {
    try {
      JThread::Sleep(STEP_MS);
    } catch (const sys::ThreadAbortException&) {
      // The pause goes on.
    }
    bowWait_ -= 1;
    if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
      bowWait_ = 0;
      break;
    }
  } while (bowWait_ > 0);
}

}  // namespace game

// The screens of the lobby, co-operation and the friend invitation. The
// lobby of a challenge stage lists the other teams waiting there: the
// player joins one, departs alone or asks for help and waits for a partner,
// whom it polls for in the background; the request outlives the screen in
// the game save. The invitation sends a store link by mail and grants its
// bonus once.

#include "game/menus/SubFormLobby.h"

#include <memory>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/AppPlugin.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"
#include "game/menus/SubFormThread.h"

namespace game {

namespace {

using orvel::Canvas;

// Automatic partner polls: the first two come 5 s apart, up to the fifth
// 10 s, then every 20 s.
constexpr int32_t kPollsFast = 2;
constexpr int32_t kPollsMedium = 5;
constexpr int64_t kPollFast = 5000;
constexpr int64_t kPollMedium = 10000;
constexpr int64_t kPollSlow = 20000;

int32_t Toggled(int32_t value) { return value == 0 ? 1 : 0; }

// The partner's announcement: its team's name and its leader's.
String PartnerNames(const LobbyPlayer& partner) {
  const String team = partner.teamName_.IsNull() ? String(u"") : partner.teamName_;
  const auto& members = partner.members_;
  const auto& leader = !members.IsNull() && members.Length() > 0 ? members[0] : nullptr;
  return team + u"\t" + (leader && !leader->name_.IsNull() ? leader->name_ : String(u""));
}

}  // namespace

int64_t SubForm::Lobby::PollInterval(int32_t count) {
  if (count < kPollsFast) return kPollFast;
  if (count < kPollsMedium) return kPollMedium;
  return kPollSlow;
}

String SubForm::Lobby::InviteLink() {
  const String id = orvel::OrvelBase::GetInstance().GetFriendId();
  return orvel::OrvelPlugin::MarketLink(orvel::IApplication::GetPackageName()) + INVITE_REFERRER +
         (id.IsNull() ? String(u"") : id);
}

void SubForm::Lobby::init() {
  if (s.type_ != TYPE_LOBBY) return;
  AppData& app = AppData::GetInstance();
  if (app.resLobby_) app.resLobby_->Dispose();
  app.resLobby_.reset();
  auto pack = std::make_shared<orvel::ResourceManager>();
  pack->SetRecordNameBits(0);
  app.resLobby_ = pack;
  // Pictures that do not load leave the lobby working without them.
  try {
    pack->Load(AppData::RS_RESOURCE, LOBBY_RES_RECORD, LOBBY_RES_MODE);
  } catch (const std::exception& e) {
    orvel::Log::Info(u"lobby", e);
  }
  s.mode_ = LOBBY_MODE_OPEN;
}

bool SubForm::Lobby::update() { return s.type_ == TYPE_FRIEND_INVITE ? updateInvite() : updateLobby(); }

// --- the lobby -----------------------------------------------------------

bool SubForm::Lobby::updateLobby() {
  switch (s.mode_) {
    case LOBBY_MODE_CLOSE: {
      const bool over = s.frame_ >= LOBBY_FADE_FRAMES - 1;
      ++s.frame_;
      return over ? s.Pop(-1) : true;
    }
    case LOBBY_MODE_OPEN:
      ++s.frame_;
      FormManager::GetInstance().DrawAllForms();
      if (s.frame_ > LOBBY_FADE_FRAMES - 1) {
        s.frame_ = 0;
        s.mode_ = LOBBY_MODE_RUN;
      }
      return true;
    default: break;
  }
  const bool asking = AppData::GetInstance().save_->ints[AppData::SAVEI_CHALLENGE_WANTED] != 0;
  return asking ? updateWaiting() : updateBrowsing();
}

bool SubForm::Lobby::updateWaiting() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  ++s.frame_;
  const int64_t now = AppData::GetTimeMillis();
  if (s.lobbyCoopUpdateTime_ == 0) s.lobbyCoopUpdateTime_ = now;
  if (s.thState_.load() == THSTATE_NONE && !s.lobbyCoop_ &&
      now - s.lobbyCoopUpdateTime_ >= PollInterval(s.lobbyCoopUpdateCount_)) {
    ++s.lobbyCoopUpdateCount_;
    // The poll counts from its start: an answer sets the time again, and a
    // failed poll waits its interval like any other instead of starting
    // again in the next update.
    s.lobbyCoopUpdateTime_ = now;
    s.ThreadStart(THMODE_LOBBY_UPDATE_COOP_ASYNC, nullptr);
  }
  if (s.lobbyCoop_) {
    ++s.lobbyCoopFrame_;
    if (s.lobbyCoopFrame_ == LOBBY_COOP_ANNOUNCE_FRAME) app.ExecEvent(EVENT_COOP_PARTNER, PartnerNames(*s.lobbyCoop_));
  }
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
    s.select2_ = Toggled(s.select2_);
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    if (s.select2_ == 1) {
      s.ThreadStart(THMODE_LOBBY_WANTED_CANCEL, nullptr);
    } else if (s.lobbyCoop_) {
      s.ThreadStart(THMODE_DEPARTURE, std::make_shared<DepartureArgument>(0, s.lobbyCoop_));
    }
    return true;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    // The request stays open in the game save.
    s.ThreadInterrupt();
    s.mode_ = LOBBY_MODE_CLOSE;
    s.frame_ = 0;
  } else if (app.IsPushSoftLabel(AppData::SOFT_UPDATE)) {
    s.ThreadStart(THMODE_LOBBY_UPDATE_COOP, nullptr);
  }
  return true;
}

bool SubForm::Lobby::updateBrowsing() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  if (s.dialog_) {
    const bool yes = s.dialog_->result_ == 0 && s.focus_ == 1;
    s.dialog_.reset();
    if (yes && s.select2_ == 1) {
      s.ThreadStart(THMODE_DEPARTURE, nullptr);
      return true;
    }
    if (yes && s.select2_ == 0) {
      s.ThreadStart(THMODE_LOBBY_WANTED, nullptr);
      return true;
    }
  }
  const int32_t count = static_cast<int32_t>(s.lobbyList_.size());
  s.ScrollControl(count, LOBBY_ROWS);
  if (s.focus_ == 1 && (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT))) {
    s.select2_ = Toggled(s.select2_);
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    if (s.focus_ == 1) {
      return s.Push(s.select2_ == 1 ? LT(u"自分のチームだけで\n出発しますか？") : LT(u"他のチームへ協力を求めます"),
                    String(BUTTONSTR_HAI_IIE));
    }
    if (s.select_ >= 0 && s.select_ < count) {
      if (const auto& player = s.lobbyList_[static_cast<size_t>(s.select_)]) {
        s.ThreadStart(THMODE_DEPARTURE, std::make_shared<DepartureArgument>(1, player));
      }
    }
    return true;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    s.mode_ = LOBBY_MODE_CLOSE;
    s.frame_ = 0;
  } else if (app.IsPushSoftLabel(AppData::SOFT_UPDATE)) {
    s.ThreadStart(THMODE_LOBBY_UPDATE, nullptr);
  }
  return true;
}

// --- the friend invitation -----------------------------------------------

bool SubForm::Lobby::sendInvite() {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  s.value1_ = 0;
  const String title(INVITE_TITLE);
  AppPlugin::LaunchMailer(LT(u"フレンド紹介 ") + title,
                          title + LT(u"for Androidをインストールしてね。\n\nDLはこっちだよ\n<0>", InviteLink()));
  if (s.chara_) ints[AppData::SAVEI_TALK_CHARA] = s.chara_->id_;
  app.ExecEvent(EVENT_INVITE_SENT);
  if (ints[AppData::SAVEI_FRIEND_INVITE_BONUS_MAIL] != 0) return true;
  auto gift = std::make_shared<SubForm>(TYPE_GIFT);
  gift->chara_ = s.chara_;
  gift->data_ = std::make_shared<DataPack>(app.GetItem(ItemData::ID_MEDAL, 0));
  gift->data_->SetOption(AppData::GetFriendInviteBonus());
  s.dialog_ = gift;
  return s.FormBase::Push(gift);
}

bool SubForm::Lobby::updateInvite() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  if (s.dialog_) {
    const bool gift = s.dialog_->type_ == TYPE_GIFT;
    s.dialog_.reset();
    if (gift) {
      app.save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_MAIL] = 1;
      app.AutoSave();
    }
  }
  if (s.value1_ == 1) return sendInvite();
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    app.ExecEvent(EVENT_INVITE_ASK);
    s.value1_ = 1;
    return true;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  if (canvas.CheckKeyPulse(Canvas::KEY_USER1)) {
    if (s.chara_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = s.chara_->id_;
    app.ExecEvent(EVENT_INVITE_EXPLAIN);
  }
  return true;
}

}  // namespace game

#include "game/online/MyFriend.h"

#include <mutex>

#include "framework/app/Config.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/online/CoinManager.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {
std::mutex g_mutex;

String Translated(const String& text) { return orvel::Language::TranslateText(text, true); }

// <0> the platform, <1> the own friend id, <2> the store link; each value
// is translated first.
String Fill(const String& text, const String& friendId, const String& link) {
  const String platform = orvel::Config::APPLI_TYPE.load() == orvel::Config::APPLITYPE_ANDROID ? u"Android" : u"iOS";
  return orvel::StringUtil::Replace(text, platform + u"\t" + friendId + u"\t" + link);
}
}  // namespace

std::unique_ptr<MyFriend>& MyFriend::slot() {
  static std::unique_ptr<MyFriend> service;
  return service;
}

MyFriend& MyFriend::GetInstance() {
  std::lock_guard lock(g_mutex);
  if (!slot()) {
    slot() = std::make_unique<MyFriend>();
    Register(slot().get());
  }
  return *slot();
}

void MyFriend::ResetForTest() {
  OrvelService::ResetForTest();
  std::lock_guard lock(g_mutex);
  Register(nullptr);
  slot().reset();
}

MyFriend::MyFriend() {
  FRIEND_MAX = 10;
  FRIEND_FREE_MAX = 6;
  PLAY_BONUS_INTERVAL_MINUTE = 40;
  PLAY_BONUS_MAX = 40;
  PLAY_NEW_FRIEND_BONUS = 10;
  const String title = INVITATION_TITLE.Get();
  introductionSubject_ = Translated(u"フレンド申請 ") + title;
  introductionApplySubject_ = introductionSubject_;
  introductionText_ =
      title + Translated(u"for <0>をインストールして\nフレンドで\nID：「<1>」\nを探してね。\n\nDLはこっちだよ\n<2>");
  introductionApplyText_ = title + Translated(u"for <0>で\nフレンド申請したよ!\n承認してね。");
}

String MyFriend::INTRODUCTION_TEXT() const {
  const String package = orvel::OrvelPlugin::GetPackageName();
  return Fill(introductionText_, GetFriendID(), orvel::Config::ANDROID_STORE_PAGE.Get() + u"?id=" + package);
}

String MyFriend::INTRODUCTION_APPLY_TEXT() const {
  return Fill(introductionApplyText_, GetFriendID(), String(u"market://details?id=") + orvel::OrvelPlugin::GetPackageName());
}

void MyFriend::PlayBonus(int32_t value) {
  AppData::GetInstance().AddMedal(value, MyCoin::LOGTYPE_NET, orvel::IntArray());
}

}  // namespace game

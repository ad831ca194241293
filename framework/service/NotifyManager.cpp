#include "framework/service/NotifyManager.h"

#include <regex>
#include <set>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/lang/StringEx.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

String Decimal(int64_t v) { return String(std::to_string(v)); }

}  // namespace

NotifyManager::NotifyManager() {
  try {
    values_ = SplitValues(PlayerPrefs::GetString(NOTIFY_DATA_PREFS, u""));
  } catch (const std::exception& e) {
    Log::Info(u"NotifyManager values", e);
  }
  filterLevel_.store(static_cast<FilterLevel>(std::clamp(OrvelPlugin::GetNotificationFilter(), 0, 3)));
}

std::vector<String> NotifyManager::SplitValues(const String& stored) {
  std::vector<String> values;
  if (stored.IsNull()) return values;
  std::u16string_view rest = stored.View();
  while (!rest.empty()) {
    const size_t cut = rest.find(u'\n');
    const std::u16string_view piece = rest.substr(0, cut);
    if (!piece.empty()) values.emplace_back(piece);
    if (cut == std::u16string_view::npos) break;
    rest = rest.substr(cut + 1);
  }
  return values;
}

String NotifyManager::JoinValues(const std::vector<String>& values) {
  std::u16string joined;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) joined += u'\n';
    joined += values[i].View();
  }
  return String(joined);
}

bool NotifyManager::HasLevel(const String& customField) {
  if (customField.IsNull()) return false;
  static const std::regex level(R"(\b@level\s)");
  return std::regex_search(customField.ToUtf8(), level);
}

void NotifyManager::SendString(int32_t id, int64_t delay, const String& text, const String& customField) {
  String field = customField.IsNull() ? String(u"") : customField;
  if (!HasLevel(field)) field = String(u"@level 0 ") + field;
  OrvelPlugin::SendNotification(delay, text, String(u"@id ") + Decimal(id) + u" " + field);
}

void NotifyManager::SendText(int32_t id, int64_t delay, const String& text, const String& customField) {
  SendString(0, delay, text,
             String(u"@id ") + Decimal(id) + u" @multiline on " + (customField.IsNull() ? String(u"") : customField));
}

String NotifyManager::PushMessage(int32_t id, const String& text, const String& customField) {
  String field = customField.IsNull() ? String(u"") : customField;
  if (!HasLevel(field)) field = String(u"@level 1 ") + field;
  std::u16string body = text.IsNull() ? std::u16string() : std::u16string(text.View());
  std::replace(body.begin(), body.end(), u'@', u'\uFF20');
  return String(u"@id ") + Decimal(id) + u"@text " + String(body) + u" " + field;
}

void NotifyManager::SendPushString(int32_t id, const String& friendId, const String& text, const String& customField) {
  if (!OrvelBase::HasInstance()) return;
  OrvelBase::GetInstance().ConnectNotificationSend(friendId, PushMessage(id, text, customField),
                                                  id == -1 ? String() : Decimal(id));
}

void NotifyManager::SendPushText(int32_t id, const String& friendId, const String& text, const String& customField) {
  SendPushString(100, friendId, text,
                 String(u"@id ") + Decimal(id) + u" @multiline on " + (customField.IsNull() ? String(u"") : customField));
}

void NotifyManager::DoNotify() {
  if (!OrvelBase::HasInstance() || !OrvelBase::GetInstance().IsGamePlaying()) return;
  OrvelPlugin::CancelNotifications(false, true);
  OnNotify();
}

void NotifyManager::DoCancel() {
  const bool playing = OrvelBase::HasInstance() && OrvelBase::GetInstance().IsGamePlaying();
  OrvelPlugin::CancelNotifications(true, playing);
}

String NotifyManager::GetValue(int32_t index) const {
  if (index < 0 || index >= GetValuesNum()) return String();
  return values_[static_cast<size_t>(index)];
}

void NotifyManager::RemoveValues(const std::vector<int32_t>& indices) {
  std::set<int32_t> marked;
  for (int32_t i : indices) {
    if (i >= 0 && i < GetValuesNum()) marked.insert(i);
  }
  for (auto it = marked.rbegin(); it != marked.rend(); ++it) values_.erase(values_.begin() + *it);
  SaveValues();
}

void NotifyManager::ClearValues() {
  values_.clear();
  SaveValues();
}

void NotifyManager::SaveValues() {
  try {
    PlayerPrefs::SetString(NOTIFY_DATA_PREFS, JoinValues(values_));
  } catch (const std::exception& e) {
    Log::Info(u"NotifyManager SaveValues", e);
  }
}

void NotifyManager::UpdateValues() {
  if (!OrvelBase::HasInstance()) return;
  try {
    const StringArray arrived = OrvelPlugin::GetNotificationData();
    if (arrived.IsNull() || arrived.Length() == 0) return;
    for (const String& v : arrived) {
      for (String& line : SplitValues(v)) values_.push_back(std::move(line));
    }
    SaveValues();
    OrvelPlugin::RemoveNotificationData();
    OnReceiveValue();
  } catch (const std::exception& e) {
    Log::Info(u"NotifyManager UpdateValues", e);
  }
}

void NotifyManager::SetFilterLevel(FilterLevel level) {
  filterLevel_.store(level);
  OrvelPlugin::SetNotificationFilter(static_cast<int32_t>(level));
}

String NotifyManager::MakeFcmBody(const String& token, const String& adid, const String& country, const String& pkg,
                                  int32_t pid, const String& lang) {
  auto enc = [](const String& v) { return URLEncoder::Encode(v.IsNull() ? String(u"") : v); };
  return String(u"fcm=") + enc(token) + u"&adid=" + enc(adid) + u"&country=" + enc(country) + u"&pkg=" + enc(pkg) +
         u"&pid=" + enc(Decimal(pid)) + u"&lang=" + enc(lang);
}

void NotifyManager::RegistFcmToken() {
  auto worker = std::make_shared<JThread>([] { RegistFcmTokenNow(); });
  worker->Start();
}

void NotifyManager::RegistFcmTokenNow() {
  try {
    const String token = OrvelPlugin::GetGCMRegistrationId();
    if (String::IsNullOrEmpty(token)) return;
    const JLocalePtr locale = JLocale::GetDefault();
    const String code = Language::GetLanguageCode();
    String country = locale ? locale->GetCountry() : String(u"");
    if (String::IsNullOrEmpty(country)) country = code;
    String lang = locale ? locale->GetLanguage() : String(u"");
    if (String::IsNullOrEmpty(lang)) lang = code;
    IApplication* app = IApplication::GetCurrentApp();
    const String adid = app ? app->GetAdvertisingId() : String(u"");
    const String body = MakeFcmBody(token, adid, country, OrvelPlugin::GetPackageName(), Config::PID.load(), lang);
    // The notification server takes the plain body: no post mark on this
    // thread's post, while other threads' requests keep theirs.
    {
      const Http::NoPostMarkScope plain;
      Http::Connect(Config::ORVEL_NOTIFICATION_SERVER.Get() + u"notification.php", StringEx::GetBytes(body), false);
    }
    PlayerPrefs::SetString(FCM_ID_PREFS, token);
    PlayerPrefs::Save();
  } catch (const std::exception& e) {
    Log::Info(u"RegistFcmToken", e);
  }
}

}  // namespace orvel

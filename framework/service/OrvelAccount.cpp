#include "framework/service/OrvelAccount.h"

#include <openssl/rand.h>

#include <array>
#include <memory>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

// A random GUID as 32 lower-case hex digits.
String RandomGuidHex() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw sys::InvalidOperationException(u"no random source for the account key");
  }
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string text;
  for (unsigned char b : bytes) {
    text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 0xF]);
  }
  return String(text);
}

template <class F>
String OnUi(F&& read) {
  String result;
  IApplication::RunOnUiThread([&] { result = read(); }, true);
  return result;
}

}  // namespace

bool OrvelAccount::IsKeyText(const String& key) {
  if (key.IsNull() || key.Length() != KEY_LENGTH) return false;
  for (char16_t c : key.View()) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

String OrvelAccount::Key() {
  return OnUi([] {
    const String stored = PlayerPrefs::GetString(String(PREF_KEY), String(u""));
    if (!stored.IsNull() && !stored.IsEmpty()) return stored;
    const String key = RandomGuidHex().Substring(0, KEY_LENGTH);
    PlayerPrefs::SetString(String(PREF_KEY), key);
    return key;
  });
}

String OrvelAccount::UserObjectId() {
  {
    std::lock_guard lock(lock_);
    if (!userObjectId_.IsNull()) return userObjectId_;
  }
  const String read = OnUi([] { return PlayerPrefs::GetString(String(PREF_USROBJID), String(u"")); });
  std::lock_guard lock(lock_);
  if (userObjectId_.IsNull()) userObjectId_ = read.IsNull() ? String(u"") : read;
  return userObjectId_;
}

void OrvelAccount::UpdateUserObjectId() {
  const auto finish = [](const String& answer) {
    if (!String::IsNullOrEmpty(answer)) {
      PlayerPrefs::SetString(String(PREF_USROBJID), answer);
      PlayerPrefs::Save();
      std::lock_guard lock(lock_);
      userObjectId_ = answer;
    }
    isOpendLoginPage_.store(false);
  };
  IApplication* app = IApplication::GetCurrentApp();
  if (app == nullptr || OrvelBase::OfflineMode()) {
    finish(String(u""));
    return;
  }
  // The request is stepped once per frame update until it ends; the step
  // then leaves the event.
  struct Refresh {
    IApplication::Routine post;
  };
  // One pointer names the method in the event's add and remove.
  static constexpr const char* kMethod = "UpdUsrObjIdFromSrv";
  auto refresh = std::make_shared<Refresh>();
  refresh->post = app->DoProcOnSrv(Config::NUMB_SERVER.Get() + u"getUsrObjId.php", StringArray{Key()});
  app->AddUpdatedEvent(refresh.get(), kMethod, [refresh, finish](IApplication& sender) {
    if (refresh->post()) return;
    sender.RemoveUpdatedEvent(refresh.get(), kMethod);
    finish(IApplication::GetRetOfSrvProc());
  });
}

void OrvelAccount::ResetForTest() {
  std::lock_guard lock(lock_);
  userObjectId_ = String();
  isOpendLoginPage_.store(false);
}

}  // namespace orvel

#include "framework/service/OrvelAccount.h"

#include <openssl/rand.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/lang/URLEncoder.h"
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

// Posts one procedure of the account server, stepped once per frame update
// until it ends; `then` gets the answer (the empty text after a failure or
// a time-out, and at once while offline or without an application). UI
// thread.
void PostProcedure(const char* method, const String& name, const StringArray& values,
                   std::function<void(const String&)> then) {
  IApplication* app = IApplication::GetCurrentApp();
  if (app == nullptr || OrvelBase::OfflineMode()) {
    then(String(u""));
    return;
  }
  struct Step {
    IApplication::Routine post;
  };
  auto step = std::make_shared<Step>();
  step->post = app->DoProcOnSrv(Config::NUMB_SERVER.Get() + name, values);
  // The step's own address tells its handler apart from another run's.
  app->AddUpdatedEvent(step.get(), method, [step, method, then = std::move(then)](IApplication& sender) {
    if (step->post()) return;
    sender.RemoveUpdatedEvent(step.get(), method);
    then(IApplication::GetRetOfSrvProc());
  });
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
  PostProcedure("UpdUsrObjIdFromSrv", u"getUsrObjId.php", StringArray{Key()}, [](const String& answer) {
    if (!String::IsNullOrEmpty(answer)) {
      PlayerPrefs::SetString(String(PREF_USROBJID), answer);
      PlayerPrefs::Save();
      std::lock_guard lock(lock_);
      userObjectId_ = answer;
    }
    isOpendLoginPage_.store(false);
  });
}

void OrvelAccount::failLogin(const char16_t* code) {
  const String message = Language::TranslateText(String(u"サーバーエラーが発生しました。"), false) + u"\n(" + code + u")";
  {
    std::lock_guard lock(lock_);
    error_ = std::make_exception_ptr(sys::Exception(message));
  }
  isOpendLoginPage_.store(false);
}

void OrvelAccount::startLogin() {
  const String key = Key();
  const String pid = JString::ValueOf(Config::PID.load());
  PostProcedure("OpenLoginPage", u"getEncKeyOpenSSL.php", StringArray{pid, String(ENC_KEY_0)},
                [key](const String& answer) {
                  if (String::IsNullOrEmpty(answer)) {
                    failLogin(ENC_PID_ERR_01);
                    return;
                  }
                  // The player is in the browser now; Resume ends the wait.
                  Canvas::OpenBrowser(Config::NUMB_SERVER.Get() + u"html/login.html?keyword1=" +
                                      URLEncoder::Encode(answer) + u"&keyword2=" + key);
                });
}

bool OrvelAccount::OpenLoginPage() {
  if (IApplication::CheckUiThread()) throw sys::InvalidOperationException(u"UIスレッドからは開けません");
  // The limit counts from the call, before the page can open, so a worker
  // that is slow to wake still ends in time.
  sys::Clock& clock = sys::Clock::Current();
  const int64_t start = clock.MonotonicNanos();
  isOpendLoginPage_.store(true);
  {
    std::lock_guard lock(lock_);
    error_ = nullptr;
  }
  {
    // A routine that could not start leaves nothing to wait for.
    const auto notStarted = sys::ScopeFailGuard([] { isOpendLoginPage_.store(false); });
    IApplication::RunOnUiThread([] { startLogin(); }, true);
  }
  while (isOpendLoginPage_.load() && (clock.MonotonicNanos() - start) / 1000000 < LOGIN_WAIT_MILLIS) {
    JThread::Sleep(LOGIN_POLL_MILLIS);
  }
  std::exception_ptr error;
  {
    std::lock_guard lock(lock_);
    error = error_;
  }
  if (error) std::rethrow_exception(error);
  return IsLogined();
}

void OrvelAccount::ResetForTest() {
  std::lock_guard lock(lock_);
  userObjectId_ = String();
  error_ = nullptr;
  isOpendLoginPage_.store(false);
}

}  // namespace orvel

/*
 * Links the device to a player's account by posting procedures to the account server and keeping
 * the answers in the preferences. Requests are stepped by the application's frame updates on the
 * UI thread, while a worker in OpenLoginPage sleeps and polls. The two sides meet in
 * isOpendLoginPage_, which ends the wait, and in the cached id and the stored failure, both
 * guarded by lock_. Whoever ends an attempt writes its outcome first and clears the flag last, so
 * the woken worker finds the outcome in place.
 */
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

template <class F>
String OnUi(F&& read) {
  // The lambda writes into this local by reference, which holds only because the `true` makes the
  // call wait until `read` has run.
  String result;
  IApplication::RunOnUiThread([&] { result = read(); }, true);
  return result;
}

// Posts one procedure of the account server, stepped by the application's
// frame updates until it ends; `then` gets the answer, at once while
// nothing can be sent. UI thread.
void PostOnUpdates(const char* method, const String& name, const StringArray& values,
                   std::function<void(const String&)> then) {
  const bool sending = OrvelAccount::CanPostProcedure();
  auto post = std::make_shared<std::function<bool()>>(OrvelAccount::PostProcedure(name, values, std::move(then)));
  // With nothing to send, the first step already delivers the empty text and ends, so no frame
  // handler is needed; this path also serves a null application.
  if (!sending) {
    (*post)();
    return;
  }
  IApplication* app = IApplication::GetCurrentApp();
  // The routine's own address tells its handler apart from another run's.
  app->AddUpdatedEvent(post.get(), method, [post, method](IApplication& sender) {
    // Also a failing answer handler ends the routine: it is never run twice.
    bool ended = true;
    const sys::ScopeGuard removeWhenEnded([&] {
      if (ended) sender.RemoveUpdatedEvent(post.get(), method);
    });
    ended = !(*post)();
  });
}

}  // namespace

String OrvelAccount::NewKey() {
  std::array<unsigned char, 16> guid{};
  if (RAND_bytes(guid.data(), static_cast<int>(guid.size())) != 1) {
    throw sys::InvalidOperationException(u"no random source for the account key");
  }
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string text;
  for (unsigned char b : guid) {
    text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 0xF]);
  }
  // Each byte gives two digits, high half first (0xA7 becomes "a7"), so the 12 kept digits come
  // from the first 6 random bytes.
  return String(text.substr(0, KEY_LENGTH));
}

bool OrvelAccount::CanPostProcedure() {
  return IApplication::GetCurrentApp() != nullptr && !OrvelBase::OfflineMode();
}

std::function<bool()> OrvelAccount::PostProcedure(const String& name, const StringArray& values,
                                                  std::function<void(const String&)> then) {
  if (!CanPostProcedure()) {
    return [then = std::move(then)] {
      then(String(u""));
      return false;
    };
  }
  auto post = IApplication::GetCurrentApp()->DoProcOnSrv(Config::NUMB_SERVER.Get() + name, values);
  return [post = std::move(post), then = std::move(then)] {
    if (post()) return true;
    // The answer is fetched through a static call, not from the routine itself, so it is read in
    // the same step that sees the post end.
    const String answer = IApplication::GetRetOfSrvProc();
    then(answer.IsNull() ? String(u"") : answer);
    return false;
  };
}

String OrvelAccount::ServerErrorMessage(const String& translated, const String& code) {
  return translated + u"\n(" + code + u")";
}

bool OrvelAccount::IsKeyText(const String& key) {
  if (key.IsNull() || key.Length() != KEY_LENGTH) return false;
  for (char16_t c : key.View()) {
    // Upper-case digits fail too: "0123456789ab" passes, "0123456789AB" does not.
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

String OrvelAccount::Key() {
  // Reading, making and storing happen in one visit to the UI thread, so two workers asking at
  // once cannot each store a different key.
  return OnUi([] {
    const String stored = PlayerPrefs::GetString(String(PREF_KEY), String(u""));
    if (!stored.IsNull() && !stored.IsEmpty()) return stored;
    const String key = NewKey();
    PlayerPrefs::SetString(String(PREF_KEY), key);
    return key;
  });
}

String OrvelAccount::UserObjectId() {
  {
    std::lock_guard lock(lock_);
    if (!userObjectId_.IsNull()) return userObjectId_;
  }
  // Read without holding lock_: the answer handler in UpdateUserObjectId takes that lock on the UI
  // thread, and waiting for that thread with the lock held could block both.
  const String read = OnUi([] { return PlayerPrefs::GetString(String(PREF_USROBJID), String(u"")); });
  std::lock_guard lock(lock_);
  // A refresh may have filled the cache during the read; its newer id is then kept over the one
  // read here.
  if (userObjectId_.IsNull()) userObjectId_ = read.IsNull() ? String(u"") : read;
  return userObjectId_;
}

void OrvelAccount::UpdateUserObjectId() {
  PostOnUpdates("UpdUsrObjIdFromSrv", u"getUsrObjId.php", StringArray{Key()}, [](const String& answer) {
    // An empty answer may mean a failed post as well as no link, so the id already stored stays.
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
  const String message = ServerErrorMessage(Language::TranslateText(String(SERVER_ERROR_TEXT), false), code);
  {
    std::lock_guard lock(lock_);
    error_ = std::make_exception_ptr(sys::Exception(message));
  }
  isOpendLoginPage_.store(false);
}

void OrvelAccount::startLogin() {
  // Fetched before the post and captured by value, because the handler may run frames later.
  const String key = Key();
  const String pid = JString::ValueOf(Config::PID.load());
  PostOnUpdates("OpenLoginPage", u"getEncKeyOpenSSL.php", StringArray{pid, String(ENC_KEY_0)},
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
  // The frame updates that step the login routine run on the UI thread, so waiting there would
  // stop the very work being waited for.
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
  // The flag may already be down here: offline, startLogin fails within the call above and the
  // loop never sleeps. After a time-out the flag stays set and the result is simply whether an id
  // is known.
  while (isOpendLoginPage_.load() && (clock.MonotonicNanos() - start) / 1000000 < LOGIN_WAIT_MILLIS) {
    JThread::Sleep(LOGIN_POLL_MILLIS);
  }
  std::exception_ptr error;
  {
    std::lock_guard lock(lock_);
    // Copied out under the lock and rethrown after it is released.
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

#pragma once
// The device's side of the player's account link: the account key, a random
// text made once on the device and kept in the preference "KEY", and the
// linked account's user object id ("USR_OBJ_ID", empty while not linked).
// Neither the account key nor the user object id is ever logged or shown.
// Preferences are touched on the UI thread: calls from a worker are handed
// over and waited for.
//
// The account server answers two procedures, form posts of "keyword1",
// "keyword2" ... to Config::NUMB_SERVER + the name: "getUsrObjId.php" (the
// key -> the linked user object id, empty when none) and
// "getEncKeyOpenSSL.php" (a value and its mode -> the encrypted value that
// page addresses carry, empty on failure). The login page is
// NUMB_SERVER + "html/login.html?keyword1=" + the encrypted application id
// (URL-encoded) + "&keyword2=" + the key, opened in the browser.
//
// Every client of the account server (this class and the game's screens)
// makes its key, posts its procedures and words its server error through
// the static helpers NewKey, PostProcedure and ServerErrorMessage.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class OrvelAccount {
 public:
  static constexpr const char16_t* PREF_KEY = u"KEY";
  static constexpr const char16_t* PREF_USROBJID = u"USR_OBJ_ID";
  static constexpr int32_t KEY_LENGTH = 12;
  // Modes of the encryption procedure; "1" and "2" are never sent here.
  static constexpr const char16_t* ENC_KEY_0 = u"0";  // application id
  static constexpr const char16_t* ENC_KEY_1 = u"1";
  static constexpr const char16_t* ENC_KEY_2 = u"2";
  static constexpr const char16_t* ENC_KEY_3 = u"3";  // user object id
  static constexpr const char16_t* ENC_KEY_4 = u"4";  // friend id
  // Codes shown in the server-error message.
  static constexpr const char16_t* ENC_PID_ERR_01 = u"E101";
  static constexpr const char16_t* ENC_PID_ERR_02 = u"E102";
  static constexpr const char16_t* ENC_USRID_ERR_01 = u"E111";
  static constexpr const char16_t* ENC_FRIID_ERR_01 = u"E121";
  static constexpr const char16_t* ENC_FRIID_ERR_02 = u"E122";
  // OpenLoginPage gives up waiting for the player's return after this long
  // (ms), so a player who never comes back does not hold its caller for
  // ever; a later return still refreshes the id.
  static constexpr int64_t LOGIN_WAIT_MILLIS = 10 * 60 * 1000;
  // How often OpenLoginPage looks whether the wait has ended (ms).
  static constexpr int32_t LOGIN_POLL_MILLIS = 100;

  // The server-error message before its translation.
  static constexpr const char16_t* SERVER_ERROR_TEXT = u"サーバーエラーが発生しました。";

  OrvelAccount() = delete;

  // --- helpers of every account-server client ------------------------------------
  // A fresh account key: the first 12 of the 32 lower-case hex digits of a
  // random GUID, from the system's secure random source; nothing is stored.
  // Fails when the random source gives nothing.
  static String NewKey();
  // True when a procedure is sent: an application runs and the client is
  // online.
  static bool CanPostProcedure();
  // One procedure of the account server: the form post of `values` as
  // "keyword1", "keyword2" ... to Config::NUMB_SERVER + name, sent at once.
  // The caller steps the returned routine once a frame; it answers true
  // while the post runs and, at its end, hands `then` the answer: the
  // empty text (never null) after a failure or a time-out. When nothing can
  // be sent (CanPostProcedure), the routine's first step hands `then` the
  // empty text and ends.
  static std::function<bool()> PostProcedure(const String& name, const StringArray& values,
                                             std::function<void(const String&)> then);
  // The server-error message of `code`: `translated` (SERVER_ERROR_TEXT in
  // the caller's translation) and the code in brackets on a second line.
  static String ServerErrorMessage(const String& translated, const String& code);

  // The stored key; when none is stored, 12 lower-case hex digits of a
  // fresh random value, stored (the store is not flushed here).
  static String Key();
  // The user object id read once from the preferences (empty when absent).
  static String UserObjectId();
  static bool IsLogined() { return !UserObjectId().IsEmpty(); }
  // A key of 12 lower-case hex digits.
  static bool IsKeyText(const String& key);

  // Set from the moment a login page is asked for until the user object id
  // has been refreshed after the player came back.
  static bool IsOpendLoginPage() { return isOpendLoginPage_.load(); }
  static void SetIsOpendLoginPage(bool opened) { isOpendLoginPage_.store(opened); }
  // Starts the refresh of the user object id from the account server
  // ("getUsrObjId.php" with the key), stepped by the application's frame
  // updates; returns at once. A non-empty answer is stored (and the store
  // flushed) and cached; any answer clears IsOpendLoginPage. Offline, or
  // without an application, the answer is empty at once. UI thread.
  static void UpdateUserObjectId();
  // The application came back from the background while the login page was
  // open.
  static void Resume() { UpdateUserObjectId(); }
  // Opens the login page and blocks until the player came back and the id
  // was refreshed, or LOGIN_WAIT_MILLIS passed; answers IsLogined(). A
  // worker's call: on the UI thread it fails with "UIスレッドからは開けません".
  // When the account server gives no encrypted application id it fails
  // with the translated "サーバーエラーが発生しました。" and "(E101)" on a
  // second line, and no page opens.
  static bool OpenLoginPage();

  // Tests: forgets the cached user object id.
  static void ResetForTest();

 private:
  static inline std::mutex lock_;
  static inline String userObjectId_;  // guarded by lock_; null until read
  static inline std::atomic<bool> isOpendLoginPage_{false};
  // The failure of the last login-page attempt; guarded by lock_.
  static inline std::exception_ptr error_;

  // The login routine: asks for the encrypted application id, then opens
  // the page, stepped by the application's frame updates. UI thread.
  static void startLogin();
  static void failLogin(const char16_t* code);
};

}  // namespace orvel

#pragma once
// The device's side of the player's account link: the account key, a random
// text made once on the device and kept in the preference "KEY", and the
// linked account's user object id ("USR_OBJ_ID", empty while not linked).
// The account key is never logged or shown.
// Preferences are touched on the UI thread: calls from a worker are handed
// over and waited for.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class OrvelAccount {
 public:
  static constexpr const char16_t* PREF_KEY = u"KEY";
  static constexpr const char16_t* PREF_USROBJID = u"USR_OBJ_ID";
  static constexpr int32_t KEY_LENGTH = 12;

  OrvelAccount() = delete;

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

  // Tests: forgets the cached user object id.
  static void ResetForTest();

 private:
  static inline std::mutex lock_;
  static inline String userObjectId_;  // guarded by lock_; null until read
  static inline std::atomic<bool> isOpendLoginPage_{false};
};

}  // namespace orvel

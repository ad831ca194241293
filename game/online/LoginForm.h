#pragma once
// The account link's game side: the stored account key and user object id,
// the account-link button and its touch handling, and the routines that ask
// the account server for the encrypted values of a page address and open
// the login page, my page or the friend search in the browser.
//
// The account key (12 lower-case hexadecimal digits, from the system's
// secure random source) identifies the device to the account server, and
// the user object id (empty while the account is not linked) names its
// account there: neither is ever written to a log.
//
// The form is never shown: instances of type -1 run the routines, one step
// a frame on the UI thread (Routines). An offline client sends nothing: every
// procedure answers the empty text, which the routines report as the
// server error with its code.

#include <array>
#include <atomic>
#include <cstdint>

#include "framework/service/OrvelAccount.h"
#include "game/core/MyFormBase.h"

namespace orvel {
class TouchEvent;
}  // namespace orvel

namespace game {

class LoginForm : public MyFormBase {
 public:
  // The preference entries are the account's.
  static constexpr const char16_t* PREF_KEY = orvel::OrvelAccount::PREF_KEY;
  static constexpr const char16_t* PREF_USROBJID = orvel::OrvelAccount::PREF_USROBJID;
  static constexpr int32_t FORMID_LOGIN = 911;
  static constexpr int32_t TYPE_MYPAGE = 0;
  static constexpr int32_t TYPE_LOGIN = 1;
  static constexpr int32_t TYPE_RESET = 0;
  static constexpr int32_t TYPE_CANCEL = 1;
  static constexpr int32_t WND_TYPE_MYPAGE_RELOGIN = 0;
  static constexpr int32_t WND_TYPE_RESET_CANCEL = 1;
  static constexpr int32_t FILL_MARGIN_W = 4;
  static constexpr int32_t FILL_MARGIN_H = 1;
  // The encryption modes and error codes are the account's.
  static constexpr const char16_t* ENC_KEY_0 = orvel::OrvelAccount::ENC_KEY_0;
  static constexpr const char16_t* ENC_KEY_1 = orvel::OrvelAccount::ENC_KEY_1;
  static constexpr const char16_t* ENC_KEY_2 = orvel::OrvelAccount::ENC_KEY_2;
  static constexpr const char16_t* ENC_KEY_3 = orvel::OrvelAccount::ENC_KEY_3;
  static constexpr const char16_t* ENC_KEY_4 = orvel::OrvelAccount::ENC_KEY_4;
  static constexpr const char16_t* ENC_PID_ERR_01 = orvel::OrvelAccount::ENC_PID_ERR_01;
  static constexpr const char16_t* ENC_PID_ERR_02 = orvel::OrvelAccount::ENC_PID_ERR_02;
  static constexpr const char16_t* ENC_USRID_ERR_01 = orvel::OrvelAccount::ENC_USRID_ERR_01;
  static constexpr const char16_t* ENC_USRID_ERR_02 = u"E112";  // never shown
  static constexpr const char16_t* ENC_FRIID_ERR_01 = orvel::OrvelAccount::ENC_FRIID_ERR_01;
  static constexpr const char16_t* ENC_FRIID_ERR_02 = orvel::OrvelAccount::ENC_FRIID_ERR_02;
  // The account-link button's touch area.
  static constexpr int32_t TOUCH_ID = 3;
  static constexpr int32_t TOUCH_VALUE = 1;
  // Holding the button longer than this resets the link (ms).
  static constexpr int64_t RESET_HOLD_MILLIS = 5000;
  static constexpr int32_t TOUCH_SELECT_FIRST = 0x20000;
  static constexpr int32_t TOUCH_SELECT_LAST = 0x2FFFF;

  explicit LoginForm(int32_t type);

  bool Init() override;
  bool Finish() override;
  void Draw(orvel::Graphics& g) override {}
  bool Update() override { return true; }
  String ToString() const override { return String(u"LoginForm"); }
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;

  // --- stored values ------------------------------------------------------------
  // The stored account key; the empty text when none is stored.
  static String GetKey();
  // Stores a new account key.
  static void SetKey();
  // The stored user object id (empty when none); a worker's call is handed
  // to the UI thread.
  static String GetUsrObjId();
  static bool IsLogined() { return !GetUsrObjId().IsEmpty(); }
  // Forgets the link: stores the empty text as the user object id.
  static void ResetUsrObjId();
  static bool isOpenLoginPage() { return flgLogin.load(); }

  // --- button and touches -------------------------------------------------------
  // The linked or unlinked mark at (x, y), half size, and its touch area.
  static void DrawButton(orvel::Graphics& g, int32_t x, int32_t y);
  // True when the event is not the button's. A press starts the hold; a
  // hold of more than 5000 ms resets the link and opens the login page
  // (once a press); a release checks the link and opens my page or the
  // login page.
  static bool OnTouchEvent(const orvel::TouchEvent& e);
  using MyFormBase::OnTouchEvent;

  // --- routines (started on Routines) -------------------------------------------
  void CheckOpenPage();
  void OpenLoginPage();
  void OpenMyPage();
  void OpenFriendSearch();
  // Refreshes the user object id from the account server: a non-empty
  // answer is stored; flgLogin is cleared either way.
  void GetUsrObjIdFromSrv(const String& key);

  // Set from a page opened until the user object id was asked again.
  static inline std::atomic<bool> flgLogin{false};
  // When the button was pressed (ms); 0 while not pressed.
  static inline std::atomic<int64_t> touchBegin_{0};
  // The last error message (UI thread).
  static inline String msg_ = String(u"");

  int32_t type_;
  // The labels of the two button rows, by WND_TYPE_ and then TYPE_.
  std::array<std::array<String, 2>, 2> selectButtons_;
  int32_t select_ = 0;
};

}  // namespace game

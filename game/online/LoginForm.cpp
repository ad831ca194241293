/*
 * Links the game to the player's account and opens the account server's pages in the browser.
 * Releasing the button runs CheckOpenPage, which asks for the linked id through Refresh and goes
 * on to my page or the login page. The page openers give their values to StartAsks, which has them
 * encrypted one after another and opens the browser after the last answer. Requests finish in
 * later passes of Routines, so callbacks rely on captured copies, stored preferences and static
 * members, not on the form that started them.
 */
#include "game/online/LoginForm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/runtime/util/Log.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/HalfIcon.h"
#include "game/core/Routines.h"
#include "game/menus/SubForm.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {

using orvel::Graphics;

int64_t Now() { return sys::Clock::Current().NowMillis(); }

String Encode(const String& value) { return orvel::URLEncoder::Encode(value); }

void ShowError(const String& code) {
  LoginForm::msg_ = orvel::OrvelAccount::ServerErrorMessage(
      MyFormBase::LT(String(orvel::OrvelAccount::SERVER_ERROR_TEXT)), code);
  FormManager::GetInstance().Push(SubForm::MakeDialog(LoginForm::msg_));
}

// A value to encrypt, its mode and the code shown when no answer comes.
struct Ask {
  String value;
  // The answer callback copies the error pointer, not its text, so both pointers must name
  // constants that live as long as the program.
  const char16_t* mode;
  const char16_t* error;
};

// Asks for every value in turn; the first empty answer ends the routine with
// its error, else `open` gets the answers.
void StartAsks(std::vector<Ask> asks, std::function<void(const std::vector<String>&)> open) {
  struct State {
    std::vector<Ask> asks;
    std::vector<String> answers;
    Routines::Routine current;
    bool failed = false;
  };
  // Shared, because the routine and the answer callbacks go on using it after StartAsks has
  // returned.
  auto state = std::make_shared<State>();
  state->asks = std::move(asks);
  Routines::Start([state, open = std::move(open)]() -> bool {
    if (state->current) {
      // A routine returns true while it wants another pass, so the request in progress is driven
      // from here until it reports its end.
      if (state->current()) return true;
      state->current = nullptr;
      if (state->failed) return false;
    }
    // The number of answers is also the index of the next ask: with two asks, 0 sends the first, 1
    // the second, and 2 calls open. An empty list opens at once.
    const std::size_t i = state->answers.size();
    if (i == state->asks.size()) {
      open(state->answers);
      return false;
    }
    const Ask& ask = state->asks[i];
    state->current = orvel::OrvelAccount::PostProcedure(
        u"getEncKeyOpenSSL.php", orvel::StringArray{ask.value, String(ask.mode)},
        [state, error = ask.error](const String& answer) {
          if (String::IsNullOrEmpty(answer)) {
            // Nothing is added to answers here; the flag ends the outer routine once this request
            // is done, so no later value is sent and open is not called.
            state->failed = true;
            ShowError(error);
            return;
          }
          state->answers.push_back(answer);
        });
    return true;
  });
}

String Pid() { return orvel::JString::ValueOf(orvel::Config::PID.load()); }

String FriendId() { return OrvelService::GetInstance().GetFriendId(); }

// Asks the account server for the id linked to key and stores a non-empty
// answer; `then` runs after. The log shows whether an id came, never the
// id: it is the account's credential on the account server's pages.
Routines::Routine Refresh(const String& key, std::function<void()> then) {
  return orvel::OrvelAccount::PostProcedure(
      u"getUsrObjId.php", orvel::StringArray{key}, [then = std::move(then)](const String& answer) {
        const bool linked = !String::IsNullOrEmpty(answer);
        // An empty answer leaves the id stored earlier in place, so IsLogined can still be true
        // after a check that brought nothing.
        if (linked) engine::PreferenceStore::SetString(LoginForm::PREF_USROBJID, answer);
        // Cleared before then runs, so that a page opened as a result can set it again.
        LoginForm::flgLogin = false;
        if (orvel::Config::PRINT) orvel::Log::Println(String(u"★") + (linked ? u"********" : u""));
        if (then) then();
      });
}

}  // namespace

LoginForm::LoginForm(int32_t type)
    : MyFormBase(FORMID_LOGIN),
      type_(type),
      selectButtons_{{{String(u"マイページ"), String(u"再ログイン")}, {String(u"リセット"), String(u"退会")}}} {
  // The field is static, so building any form ends a running hold. A release does this by creating
  // one in OnTouchEvent.
  touchBegin_ = 0;
}

bool LoginForm::Init() { return MyFormBase::Init(); }

bool LoginForm::Finish() { return MyFormBase::Finish(); }

int32_t LoginForm::GetTouchValue(int32_t type, int32_t index) {
  if (type >= TOUCH_SELECT_FIRST && type <= TOUCH_SELECT_LAST) return select_;
  // Other types go to the base with the low 16 bits cleared: 0x10005 is passed on as 0x10000.
  return MyFormBase::GetTouchValue(type & ~0xFFFF, index);
}

void LoginForm::SetTouchValue(int32_t type, int32_t value) {
  if (type >= TOUCH_SELECT_FIRST && type <= TOUCH_SELECT_LAST) {
    select_ = value;
    return;
  }
  MyFormBase::SetTouchValue(type & ~0xFFFF, value);
}

// --- stored values ------------------------------------------------------------------

String LoginForm::GetKey() { return engine::PreferenceStore::GetString(PREF_KEY, u""); }

void LoginForm::SetKey() { engine::PreferenceStore::SetString(PREF_KEY, orvel::OrvelAccount::NewKey()); }

String LoginForm::GetUsrObjId() {
  String id;
  // The lambda writes to the local id by reference, so it has to finish before this method
  // returns.
  orvel::IApplication::RunOnUiThread([&id] { id = engine::PreferenceStore::GetString(PREF_USROBJID, u""); }, true);
  return id.IsNull() ? String(u"") : id;
}

// Clears the local id alone: the account key stays and the server is not told.
void LoginForm::ResetUsrObjId() {
  engine::PreferenceStore::SetString(PREF_USROBJID, u"");
  if (orvel::Config::PRINT) orvel::Log::Println(u"アカウント連携をリセットしました");
}

// --- button and touches ---------------------------------------------------------------

void LoginForm::DrawButton(Graphics& g, int32_t x, int32_t y) {
  g.PushOrigin(0, 0, false);
  // Restores the origin on the early return below as well.
  const sys::ScopeGuard popOrigin([&g] { g.PopOrigin(); });
  const auto linked = orvel::Orvellib::Linked();
  const auto mark = IsLogined() ? linked : orvel::Orvellib::Unlinked();
  const bool pressed = GameView::GetInstance().CheckTouch(TOUCH_ID, TOUCH_VALUE);
  const auto fx = static_cast<float>(x);
  const auto fy = static_cast<float>(y);
  if (mark) {
    DrawHalfIcon(g, pressed, [&] { mark->Draw(g, fx, fy, 0, -1); });
  }
  if (!linked) return;
  const auto r = linked->GetBRect(0, 0);
  // The area comes from the linked mark in both states, so it stays the same when the link
  // changes. Offsets and sizes are halved like the drawing: an X of 10 and a Width of 100 give x +
  // 5 and 50.
  GameView::AddTouch(g, TOUCH_ID, x + r.X / 2, y + r.Y / 2, r.Width / 2, r.Height / 2, TOUCH_VALUE);
}

bool LoginForm::OnTouchEvent(const orvel::TouchEvent& e) {
  if (!e.component || e.component->id != TOUCH_ID || e.component->value != TOUCH_VALUE) return true;
  switch (e.type) {
    case orvel::TouchEvent::TYPE_DOWN:
      touchBegin_ = Now();
      return false;
    case orvel::TouchEvent::TYPE_ON: {
      const int64_t begin = touchBegin_.load();
      // The comparison is strict, so 5000 ms is not yet enough and 5001 is. The zero set below
      // fails the begin test, which keeps the reset from repeating while the finger stays down.
      if (begin > 0 && Now() - begin > RESET_HOLD_MILLIS) {
        touchBegin_ = 0;
        ResetUsrObjId();
        std::make_shared<LoginForm>(-1)->OpenLoginPage();
        return true;
      }
      return false;
    }
    case orvel::TouchEvent::TYPE_UP:
      std::make_shared<LoginForm>(-1)->CheckOpenPage();
      return false;
    default:
      return false;
  }
}

// --- routines -----------------------------------------------------------------------------

void LoginForm::GetUsrObjIdFromSrv(const String& key) { Routines::Start(Refresh(key, nullptr)); }

void LoginForm::CheckOpenPage() {
  // The caller may be a temporary that is gone before the server answers, so the callback holds a
  // form of its own.
  auto self = std::make_shared<LoginForm>(-1);
  Routines::Start(Refresh(GetKey(), [self] {
    if (IsLogined()) {
      self->OpenMyPage();
    } else {
      self->OpenLoginPage();
    }
  }));
}

void LoginForm::OpenLoginPage() {
  const String key = GetKey();
  // The answers arrive in the order of the asks: a[0] is the encrypted Pid() and a[1] the
  // encrypted friend id. Only the key is captured, not this. If an ask fails, no page opens and
  // flgLogin keeps its value.
  StartAsks({{Pid(), ENC_KEY_0, ENC_PID_ERR_01}, {FriendId(), ENC_KEY_4, ENC_FRIID_ERR_01}},
            [key](const std::vector<String>& a) {
              flgLogin = true;
              orvel::Canvas::OpenBrowser(orvel::Config::NUMB_SERVER.Get() + u"html/login.html?keyword1=" +
                                         Encode(a[0]) + u"&keyword2=" + key + u"&keyword3=" + Encode(a[1]));
            });
}

void LoginForm::OpenMyPage() {
  const String key = GetKey();
  // Same scheme with the user object id first, so a[0], a[1] and a[2] must stay in step with the
  // keywords below.
  StartAsks({{GetUsrObjId(), ENC_KEY_3, ENC_USRID_ERR_01},
             {Pid(), ENC_KEY_0, ENC_PID_ERR_02},
             {FriendId(), ENC_KEY_4, ENC_FRIID_ERR_02}},
            [key](const std::vector<String>& a) {
              flgLogin = true;
              orvel::Canvas::OpenBrowser(orvel::Config::ORVEL_ACOUNT_SERVER.Get() + u"mypage.php?keyword=" +
                                         Encode(a[0]) + u"&keyword1=" + Encode(a[1]) + u"&keyword2=" + key +
                                         u"&keyword3=" + Encode(a[2]));
            });
}

// Leaves flgLogin as it is, unlike the login page and my page.
void LoginForm::OpenFriendSearch() {
  const String key = GetKey();
  StartAsks({{GetUsrObjId(), ENC_KEY_3, ENC_USRID_ERR_01}, {Pid(), ENC_KEY_0, ENC_PID_ERR_02}},
            [key](const std::vector<String>& a) {
              orvel::Canvas::OpenBrowser(orvel::Config::ORVEL_ACOUNT_SERVER.Get() + u"friend_find.php?keyword=" +
                                         Encode(a[0]) + u"&keyword1=" + Encode(a[1]) + u"&keyword2=" + key);
            });
}

}  // namespace game

/*
 * Turns a tap on the ranking button into posts to the account server and pages in the browser.
 * Drawing the button keeps its data in static fields; its release picks a routine by processing
 * kind and hands it to Routines, to be called until it returns false. The server work is written
 * as small state machines built on Steps: a step posts a value, sets the number of the next step
 * and returns, and that next step reads the answer. Registration leaves its receipt in the shared
 * ret_, which the register-and-view routine reads afterwards, so the order of those two matters.
 */
#include "game/online/RankingForm.h"

#include <memory>
#include <utility>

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
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelAccount.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/HalfIcon.h"
#include "game/core/Main.h"
#include "game/core/MyConfig.h"
#include "game/core/Routines.h"
#include "game/menus/SubForm.h"
#include "game/online/LoginForm.h"

namespace game {

namespace {

using Routine = RankingForm::Routine;

const char16_t* const kEncodeProc = u"getEncKeyOpenSSL.php";
const char16_t* const kRegisterProc = u"ranking/accessRankData.php";

// Null, the empty text and exactly "0" count as nothing to register. The text is compared as it
// was passed in and is not parsed, so "00" would count as a value.
bool NoValue(const String& value) { return String::IsNullOrEmpty(value) || value == String(u"0"); }

// Null becomes the empty text first, so the page gets an empty keyword. Encoding keeps a value in
// one piece inside the query: a "+" goes out as "%2B", where a bare one could be read as a space.
String Encoded(const String& value) { return orvel::URLEncoder::Encode(value.IsNull() ? String(u"") : value); }

String AccountPage(const char16_t* page) { return orvel::Config::ORVEL_ACOUNT_SERVER.Get() + page; }

// The server error of a step: kept in msg_ and shown in a dialog.
void ShowServerError(const char16_t* code) {
  RankingForm::msg_ = orvel::OrvelAccount::ServerErrorMessage(
      MyFormBase::LT(String(orvel::OrvelAccount::SERVER_ERROR_TEXT)), code);
  // formMan_ stays null until the first RankingForm has been built; the manager is then fetched
  // directly.
  FormManager* formMan = RankingForm::formMan_ != nullptr ? RankingForm::formMan_ : &FormManager::GetInstance();
  formMan->Push(SubForm::MakeDialog(RankingForm::msg_));
}

// The state of a routine told as numbered steps: `step` is the step that
// runs next, `waiting` the post or the routine it waits for, and `answer`
// the answer of the last post.
struct Steps {
  // A step must move this on before it returns true, or the same step would run again on the next
  // call.
  int32_t step = 1;
  Routine waiting;
  String answer;

  // Steps what the routine waits for; true while it goes on.
  bool Waiting() {
    if (!waiting) return false;
    if (waiting()) return true;
    // Cleared so that the finished function is not called again. The false result lets Run go on
    // to Next within the same call.
    waiting = nullptr;
    return false;
  }
  // Posts a procedure of the account server; the next step reads `answer`:
  // the empty text after a failure, a time-out, or while offline.
  void Post(const char16_t* proc, const orvel::StringArray& values) {
    // Emptied before the post, because a callback that never runs would otherwise leave the
    // previous answer in place: step 3 of SetRank would then take the encoded product id for the
    // user id.
    answer = String(u"");
    // The callback writes through this, so the steps object must outlive the post. Run sees to
    // that: its closure shares ownership of the object, and the post is held inside the object
    // itself.
    waiting = orvel::OrvelAccount::PostProcedure(proc, values, [this](const String& got) { answer = got; });
  }
  void Encode(const String& value, const char16_t* mode) { Post(kEncodeProc, orvel::StringArray{value, String(mode)}); }
};

// A routine over its steps object: each frame steps what it waits for and,
// once that has finished, runs the next numbered step (true while it goes
// on).
template <class S>
Routine Run(std::shared_ptr<S> s) {
  return [s] {
    if (s->Waiting()) return true;
    return s->Next();
  };
}

// Registers one value: encodes the product id, then the user object id, and posts both with the
// type and the digits. A break out of the switch is the failure path, where step still holds the
// number of the step that failed. A return skips that path, so a missing login or value shows no
// dialog.
struct SetRank : Steps {
  String value, type, pid, digits, encPid;
  // Set when the registration reached its receipt.
  bool registered = false;

  bool Next() {
    switch (step) {
      case 1:
        if (!LoginForm::IsLogined()) {
          orvel::Log::Println(u"ランキング登録にはオルベルアカウント連携が必要です。");
          return false;
        }
        if (NoValue(value)) {
          orvel::Log::Println(u"登録するランキングデータがありません。");
          return false;
        }
        // "1,234,567" is sent as "1234567"; value itself keeps its commas.
        digits = orvel::StringUtil::Replace(value, u",", u"");
        Encode(pid, LoginForm::ENC_KEY_2);
        step = 2;
        return true;
      case 2:
        if (answer.IsEmpty()) break;
        // Saved because the next post overwrites answer, and step 3 needs both encoded ids.
        encPid = answer;
        Encode(LoginForm::GetUsrObjId(), LoginForm::ENC_KEY_3);
        step = 3;
        return true;
      case 3:
        if (answer.IsEmpty()) break;
        Post(kRegisterProc, orvel::StringArray{encPid, answer, type, digits});
        step = 4;
        return true;
      case 4:
        // Stored before the empty check, so a registration whose last post fails empties ret_ too,
        // while one that stops at step 2 or 3 leaves it alone.
        RankingForm::ret_ = answer;
        orvel::Log::Println(answer);
        if (answer.IsEmpty()) break;
        registered = true;
        return false;
      default:
        return false;
    }
    // Step 2 means the product id was not encoded (E201), step 3 the user object id (E211), and
    // step 4 that no receipt came (E221).
    ShowServerError(step == 2 ? RankingForm::ENC_PID_ERR_01
                    : step == 3 ? RankingForm::ENC_USRID_ERR_01
                                : RankingForm::ENC_RET_ERR_01);
    return false;
  }
};

// Opens the ranking page of one type. A login is optional here: without one the page opens after a
// single post, with an empty keyword2.
struct OpenRank : Steps {
  String type, pid, encPid, user;

  bool Next() {
    switch (step) {
      case 1:
        Encode(pid, LoginForm::ENC_KEY_1);
        step = 2;
        return true;
      case 2:
        if (answer.IsEmpty()) {
          ShowServerError(RankingForm::ENC_PID_ERR_02);
          return false;
        }
        encPid = answer;
        if (!LoginForm::IsLogined()) return Open(String(u""));
        Encode(LoginForm::GetUsrObjId(), LoginForm::ENC_KEY_3);
        step = 3;
        return true;
      case 3:
        if (answer.IsEmpty()) {
          ShowServerError(RankingForm::ENC_USRID_ERR_02);
          return false;
        }
        return Open(answer);
      default:
        return false;
    }
  }
  // Step 4: the ranking page of the type.
  bool Open(const String& encUser) {
    // No case handles 4, so a further call would end in the default branch and not open the page
    // twice.
    step = 4;
    // On the button's path type is the decimal text made by DrawButton, so it joins the address
    // without encoding.
    orvel::Canvas::OpenBrowser(AccountPage(u"ranking.php") + u"?keyword1=" + Encoded(encPid) + u"&keyword2=" +
                               Encoded(encUser) + u"&keyword3=" + type);
    return false;
  }
};

std::shared_ptr<SetRank> MakeSetRank(const String& value, const String& type, const String& pid) {
  auto s = std::make_shared<SetRank>();
  s->value = value;
  s->type = type;
  s->pid = pid;
  return s;
}

std::shared_ptr<OpenRank> MakeOpenRank(const String& type, const String& pid) {
  auto s = std::make_shared<OpenRank>();
  s->type = type;
  s->pid = pid;
  return s;
}

// Registers the value and then opens the result page for its receipt. The registration runs as a
// nested routine held in waiting, so step 2 is reached only after it has ended, well or badly.
struct SetAndView : Steps {
  String value, type, pid;
  std::shared_ptr<SetRank> registration;

  bool Next() {
    switch (step) {
      case 1:
        if (!LoginForm::IsLogined()) return false;
        // Set ahead of the value test, since step 2 follows either way. Without a value
        // registration stays null, and step 2 works from whatever receipt ret_ already holds.
        step = 2;
        if (!NoValue(value)) {
          registration = MakeSetRank(value, type, pid);
          waiting = Run(registration);
        }
        return true;
      case 2:
        // A registration of this tap that failed has shown its error; the
        // receipt left from an earlier one is not its result.
        if (registration && !registration->registered) return false;
        if (RankingForm::ret_.IsEmpty()) return false;
        // The value is appended with its commas: receipt "abc" and value "1,234" give "abc#1,234",
        // although the registration itself sent "1234".
        RankingForm::ret_ = RankingForm::ret_ + u"#" + value;
        Encode(RankingForm::ret_, LoginForm::ENC_KEY_4);
        step = 3;
        return true;
      case 3:
        if (answer.IsEmpty()) {
          ShowServerError(RankingForm::ENC_RET_ERR_02);
          return false;
        }
        orvel::Canvas::OpenBrowser(AccountPage(u"retSetRanking.php") + u"?keyword=" + Encoded(answer));
        // The receipt is used up once its page has been requested; a later tap without a value
        // finds ret_ empty and stops in step 2.
        RankingForm::ret_ = String(u"");
        return false;
      default:
        return false;
    }
  }
};

// Opens scoreRanking.php with the encoded user object id, or with an empty keyword when nobody is
// logged in. In the second case nothing is posted and the routine ends on its first call.
struct OpenAll : Steps {
  bool Next() {
    switch (step) {
      case 1:
        if (!LoginForm::IsLogined()) return Open(String(u""));
        Encode(LoginForm::GetUsrObjId(), LoginForm::ENC_KEY_3);
        step = 2;
        return true;
      case 2:
        if (answer.IsEmpty()) {
          ShowServerError(RankingForm::ENC_USRID_ERR_03);
          return false;
        }
        return Open(answer);
      default:
        return false;
    }
  }
  bool Open(const String& encUser) {
    orvel::Canvas::OpenBrowser(AccountPage(u"scoreRanking.php") + u"?keyword=" + Encoded(encUser));
    return false;
  }
};

}  // namespace

// The pointers are static, so building one form binds them for all; ShowServerError relies on this
// for formMan_.
RankingForm::RankingForm() : MyFormBase(FORMID_RANKING) {
  app_ = orvel::IApplication::GetCurrentApp();
  main_ = Main::GetInstance();
  formMan_ = &FormManager::GetInstance();
}

bool RankingForm::Init() { return MyFormBase::Init(); }

bool RankingForm::Finish() { return MyFormBase::Finish(); }

void RankingForm::DrawButton(orvel::Graphics& g, int32_t x, int32_t y, int32_t type, const String& value,
                             int32_t proc) {
  // Kept before the icon is looked up, so a tap's data is stored even if there is no icon to draw.
  // Buttons drawn on the same screen share these fields and one touch id, so the last one drawn
  // decides what a tap does.
  value_ = value;
  type_ = orvel::JString::ValueOf(type);
  proc_ = proc;
  g.PushOrigin(0, 0, false);
  // Restores the origin on the early return below as well.
  const sys::ScopeGuard popOrigin([&g] { g.PopOrigin(); });
  const auto icon = orvel::Orvellib::Ranking();
  if (!icon) return;
  const bool pressed = GameView::GetInstance().CheckTouch(TOUCH_ID, TOUCH_VALUE);
  DrawHalfIcon(g, pressed, [&] { icon->Draw(g, static_cast<float>(x), static_cast<float>(y), 0, -1); });
  const auto r = icon->GetBRect(0, 0);
  // The box is halved to match the half-size icon: one that is 100 wide and starts at -50, drawn
  // at x = 60, gets an area that starts at 35 and is 50 wide.
  GameView::AddTouch(g, TOUCH_ID, x + r.X / 2, y + r.Y / 2, r.Width / 2, r.Height / 2, TOUCH_VALUE);
}

bool RankingForm::OnTouchEvent(const orvel::TouchEvent& e) {
  if (!e.component || e.component->id != TOUCH_ID || e.component->value != TOUCH_VALUE) return true;
  // Other events on the button are taken too, but only the release starts anything.
  if (e.type == orvel::TouchEvent::TYPE_UP) DoProcRanking(proc_, type_, value_);
  return false;
}

// Each tap gets its own form and routine, so two quick taps can run side by side, sharing ret_ and
// msg_. The routine works on its own value, type and product id, so a button drawn later does not
// change a run already started.
void RankingForm::DoProcRanking(int32_t proc, const String& type, const String& value) {
  auto form = std::make_shared<RankingForm>();
  const String pid = orvel::JString::ValueOf(MyConfig::PID.load());
  Routine routine;
  switch (proc) {
    case PROC_TYPE_OPEN:
      routine = form->OpenRankPage(type, pid);
      break;
    case PROC_TYPE_SET:
      routine = form->SetRankData(value, type, pid);
      break;
    case PROC_TYPE_SET_VIEW:
      routine = form->SetAndViewRankData(value, type, pid);
      break;
    case PROC_TYPE_SET_OPEN:
      routine = form->SetAndOpenRankData(value, type, pid);
      break;
    default:  // PROC_TYPE_OPEN_ALL, PROC_TYPE_SET_OPEN_ALL and unknown kinds
      return;
  }
  // The form owns its routine while it runs.
  Routines::Start([form, routine = std::move(routine)] { return routine(); });
}

// --- routines ---------------------------------------------------------------------------

Routine RankingForm::OpenRankPage(const String& type, const String& pid) { return Run(MakeOpenRank(type, pid)); }

Routine RankingForm::SetRankData(const String& value, const String& type, const String& pid) {
  return Run(MakeSetRank(value, type, pid));
}

Routine RankingForm::SetAndViewRankData(const String& value, const String& type, const String& pid) {
  auto s = std::make_shared<SetAndView>();
  s->value = value;
  s->type = type;
  s->pid = pid;
  return Run(s);
}

// The login and value tests repeat those of SetRank's first step, so a tap without them just opens
// the page and logs nothing. The outer routine only starts the others and ends on its first call.
Routine RankingForm::SetAndOpenRankData(const String& value, const String& type, const String& pid) {
  return [value, type, pid] {
    // Both run side by side from the next frame; the page does not wait
    // for the registration.
    if (LoginForm::IsLogined() && !NoValue(value)) Routines::Start(Run(MakeSetRank(value, type, pid)));
    Routines::Start(Run(MakeOpenRank(type, pid)));
    return false;
  };
}

Routine RankingForm::OpenAllRankPage() { return Run(std::make_shared<OpenAll>()); }

Routine RankingForm::SetAndOpenAllRankData() {
  return [] { return false; };
}

}  // namespace game

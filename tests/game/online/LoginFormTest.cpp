// The account-link button's touches and the routines they start, with an
// offline client: a hold of more than 5000 ms resets the link once and asks
// for the login page, a release checks the link and asks for my page or the
// login page; every procedure of an offline client answers nothing, so the
// routine ends with the server error and the step's code. Against a
// loopback account server, an empty answer to a later encryption ends the
// routine with that step's code.

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelAccount.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Routines.h"
#include "game/menus/SubForm.h"
#include "game/online/LoginForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::LoginForm;
using game::Routines;
using game::SubForm;
using orvel::String;
using orvel::TouchEvent;

class AccountLink : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelBase::SetOfflineMode(true);
    engine::Engine::ResetForTest();
    Routines::ResetForTest();
    LoginForm::touchBegin_ = 0;
    LoginForm::flgLogin = false;
    engine::PreferenceStore::SetString(LoginForm::PREF_USROBJID, u"user-1");
  }
  void TearDown() override {
    Routines::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    engine::Engine::ResetForTest();
    GameWorld::TearDown();
  }
  static bool Touch(int32_t type, int32_t id = LoginForm::TOUCH_ID, int32_t value = LoginForm::TOUCH_VALUE) {
    auto area = std::make_shared<orvel::TouchComponent>();
    area->id = id;
    area->value = value;
    return LoginForm::OnTouchEvent(TouchEvent(type, area));
  }
  // Runs the started routines to their end, as Main's frames do.
  static void RunRoutines() {
    for (int i = 0; i < 20 && Routines::Count() > 0; ++i) Routines::Step();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  static std::string Shown() {
    const auto top = std::dynamic_pointer_cast<SubForm>(game::FormManager::GetInstance().GetTopForm());
    return top ? top->GetText().ToUtf8() : std::string("(none)");
  }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
};

TEST_F(AccountLink, OtherAreasPassAndAPressIsTaken) {
  EXPECT_TRUE(Touch(TouchEvent::TYPE_UP, 3, 2));
  EXPECT_TRUE(Touch(TouchEvent::TYPE_UP, 2, 1));
  EXPECT_EQ(Routines::Count(), 0u);
  EXPECT_FALSE(Touch(TouchEvent::TYPE_DOWN));
  EXPECT_EQ(LoginForm::touchBegin_.load(), 1'000'000);
  EXPECT_EQ(Routines::Count(), 0u) << "a press starts nothing";
}

TEST_F(AccountLink, AHoldOfMoreThanFiveSecondsResetsTheLinkOnce) {
  Touch(TouchEvent::TYPE_DOWN);
  clock_->Advance(5000);
  EXPECT_FALSE(Touch(TouchEvent::TYPE_ON)) << "5000 ms are not more than 5000";
  EXPECT_EQ(LoginForm::GetUsrObjId().ToUtf8(), "user-1");
  clock_->Advance(1);
  EXPECT_TRUE(Touch(TouchEvent::TYPE_ON));
  EXPECT_EQ(LoginForm::GetUsrObjId().ToUtf8(), "");
  EXPECT_FALSE(LoginForm::IsLogined());
  EXPECT_EQ(Routines::Count(), 1u) << "the login page is asked for";
  // Later holds of the same press do nothing.
  engine::PreferenceStore::SetString(LoginForm::PREF_USROBJID, u"user-2");
  clock_->Advance(1000);
  EXPECT_FALSE(Touch(TouchEvent::TYPE_ON));
  EXPECT_EQ(LoginForm::GetUsrObjId().ToUtf8(), "user-2");
  EXPECT_EQ(Routines::Count(), 1u);
  RunRoutines();
  EXPECT_EQ(Shown(), "サーバーエラーが発生しました。\n(E101)");
  EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty());
}

TEST_F(AccountLink, AReleaseAsksForMyPageWhenLinkedElseForTheLoginPage) {
  struct Case {
    const char16_t* stored;
    const char* shown;
  } cases[] = {{u"user-1", "サーバーエラーが発生しました。\n(E111)"}, {u"", "サーバーエラーが発生しました。\n(E101)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    engine::PreferenceStore::SetString(LoginForm::PREF_USROBJID, c.stored);
    LoginForm::flgLogin = true;
    EXPECT_FALSE(Touch(TouchEvent::TYPE_UP));
    RunRoutines();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(LoginForm::msg_.ToUtf8(), c.shown);
    EXPECT_FALSE(LoginForm::isOpenLoginPage()) << "the user object id was asked again";
    EXPECT_EQ(LoginForm::GetUsrObjId(), String(c.stored)) << "an empty answer keeps the stored id";
    EXPECT_TRUE(engine::Engine::GetOpenedUrls().empty());
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(AccountLink, ANewKeyIsTwelveLowerCaseHexDigitsAndReplacesTheStoredOne) {
  engine::PreferenceStore::SetString(LoginForm::PREF_KEY, u"");
  EXPECT_EQ(LoginForm::GetKey().ToUtf8(), "");
  LoginForm::SetKey();
  const std::string first = LoginForm::GetKey().ToUtf8();
  EXPECT_TRUE(orvel::OrvelAccount::IsKeyText(String::FromUtf8(first))) << first;
  LoginForm::SetKey();
  const std::string second = LoginForm::GetKey().ToUtf8();
  EXPECT_TRUE(orvel::OrvelAccount::IsKeyText(String::FromUtf8(second))) << second;
  EXPECT_NE(first, second) << "each key is drawn afresh";
}

TEST_F(AccountLink, TheFormKeepsItsSelectionTouchValues) {
  LoginForm form(-1);
  form.SetTouchValue(0x20005, 7);
  EXPECT_EQ(form.select_, 7);
  EXPECT_EQ(form.GetTouchValue(0x2FFFF, 0), 7);
  EXPECT_EQ(form.ToString().ToUtf8(), "LoginForm");
}

TEST_F(AccountLink, OtherTouchTypesReachTheBaseWithTheirLowBitsCleared) {
  App().save_ = game::AppData::NewGameSave();
  // With logging on, the base fails on a type it does not know.
  orvel::Config::PRINT = true;
  LoginForm form(-1);
  form.select_ = 7;
  // A type below 0x10000 reaches the base as 0, which it answers with 0 and
  // ignores when set to 0.
  EXPECT_EQ(form.GetTouchValue(0x0005, 0), 0);
  EXPECT_NO_THROW(form.SetTouchValue(0x1234, 0));
  // One of the base's settings, with low bits of the caller's.
  form.SetTouchValue(game::GameView::VALUE_GAMESPEED | 0x21, 2);
  EXPECT_EQ(App().save_->ints[game::AppData::SAVEI_GAME_SPEED], 2);
  EXPECT_EQ(form.GetTouchValue(game::GameView::VALUE_GAMESPEED | 0x21, 0), 2);
  // Just past the form's range: the base's, which knows no such type.
  EXPECT_THROW(form.GetTouchValue(0x30000, 0), sys::ArgumentException);
  EXPECT_THROW(form.SetTouchValue(0x30000, 1), sys::ArgumentException);
  EXPECT_EQ(form.select_, 7) << "only the form's range reaches its selection";
}

// The routines against a loopback account server that encrypts a value as
// "<mode>:<value>", and answers nothing for the mode a case fails.
class AccountLinkOnline : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The game's start builds the service addresses; the server's go after.
    App();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelBase::SetOfflineMode(false);
    orvel::Config::HTTPS = false;
    orvel::Config::PID = 106;
    orvel::Config::NUMB_SERVER = String::FromUtf8(server_.Url("/ncmb/"));
    orvel::Config::ORVEL_ACOUNT_SERVER = String(u"https://account.test/web/");
    engine::Engine::ResetForTest();
    Routines::ResetForTest();
    LoginForm::flgLogin = false;
    LoginForm::msg_ = String(u"");
    engine::PreferenceStore::SetString(LoginForm::PREF_USROBJID, u"user-1");
  }
  void TearDown() override {
    Routines::ResetForTest();
    LoginForm::flgLogin = false;
    engine::Engine::ResetForTest();
    GameWorld::TearDown();
  }
  static void RunRoutines() {
    ASSERT_TRUE(testsupport::SpinUntil([] { return Routines::Count() == 0; }, [] { Routines::Step(); }));
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  static std::string Shown() {
    const auto top = std::dynamic_pointer_cast<SubForm>(game::FormManager::GetInstance().GetTopForm());
    return top ? top->GetText().ToUtf8() : std::string("(none)");
  }
  std::vector<std::string> Modes() {
    std::lock_guard lock(mutex_);
    return modes_;
  }

  testsupport::ConfigSnapshot config_;
  std::mutex mutex_;
  std::string failing_;             // the mode answered with nothing
  std::vector<std::string> modes_;  // the modes asked, in order
  testsupport::LoopbackServer server_{[this](httplib::Server& s) {
    s.Post("/ncmb/getEncKeyOpenSSL.php", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string mode = req.get_param_value("keyword2");
      std::lock_guard lock(mutex_);
      modes_.push_back(mode);
      res.set_content(mode == failing_ ? std::string() : mode + ":" + req.get_param_value("keyword1"), "text/plain");
    });
  }};
};

TEST_F(AccountLinkOnline, AnEmptyEncryptionEndsTheRoutineWithItsStepsCode) {
  const std::string web = "https://account.test/web/";
  const std::string login = server_.Url("/ncmb/") + "html/login.html?keyword1=";
  struct Case {
    void (LoginForm::*routine)();
    const char* failing;
    const char* code;  // nullptr: the page opens
    std::vector<std::string> modes;
    std::string page;
    bool flgLogin;
  } cases[] = {
      {&LoginForm::OpenLoginPage, "4", "E121", {"0", "4"}, "", false},
      {&LoginForm::OpenLoginPage, "", nullptr, {"0", "4"}, login, true},
      {&LoginForm::OpenMyPage, "0", "E102", {"3", "0"}, "", false},
      {&LoginForm::OpenMyPage, "4", "E122", {"3", "0", "4"}, "", false},
      {&LoginForm::OpenMyPage, "", nullptr, {"3", "0", "4"}, web + "mypage.php?keyword=", true},
      {&LoginForm::OpenFriendSearch, "0", "E102", {"3", "0"}, "", false},
      {&LoginForm::OpenFriendSearch, "", nullptr, {"3", "0"}, web + "friend_find.php?keyword=", false},
  };
  for (const Case& c : cases) {
    const std::string shown = c.code ? std::string("サーバーエラーが発生しました。\n(") + c.code + ")" : "(none)";
    SCOPED_TRACE(std::string("failing mode '") + c.failing + "' " + shown);
    {
      std::lock_guard lock(mutex_);
      failing_ = c.failing;
      modes_.clear();
    }
    engine::Engine::ResetForTest();
    LoginForm::flgLogin = false;
    LoginForm::msg_ = String(u"");
    (std::make_shared<LoginForm>(-1).get()->*c.routine)();
    RunRoutines();
    EXPECT_EQ(Modes(), c.modes) << "asked up to the failing step, in order";
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(LoginForm::msg_.ToUtf8(), c.code ? shown : "");
    EXPECT_EQ(LoginForm::isOpenLoginPage(), c.flgLogin);
    const auto opened = engine::Engine::GetOpenedUrls();
    if (c.page.empty()) {
      EXPECT_TRUE(opened.empty()) << opened.front();
    } else {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0].rfind(c.page, 0), 0u) << opened[0];
    }
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest

// The account-link button's touches and the routines they start, with an
// offline client: a hold of more than 5000 ms resets the link once and asks
// for the login page, a release checks the link and asks for my page or the
// login page; every procedure of an offline client answers nothing, so the
// routine ends with the server error and the step's code.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/host/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelAccount.h"
#include "framework/service/OrvelBase.h"
#include "game/core/FormManager.h"
#include "game/core/Routines.h"
#include "game/menus/SubForm.h"
#include "game/online/LoginForm.h"
#include "tests/support/TestClocks.h"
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

}  // namespace
}  // namespace gametest

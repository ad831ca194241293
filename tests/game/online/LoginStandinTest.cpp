// The game's account link played through on the service stand-in: a tap
// on the account-link button of a device without a link opens the game's
// login page, the player posts its form in the browser, and the return from
// the background (what Main::OnResume starts while a page is open) stores
// the account's user object id; the next tap opens my page, which the
// account server shows for that account. The log never holds the id.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/host/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/lang/Language.h"
#include "game/core/FormManager.h"
#include "game/core/Routines.h"
#include "game/online/LoginForm.h"
#include "game/online/OrvelService.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"
#include "tests/tools/standin/AccountBrowser.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Scripts.h"

namespace gametest {
namespace {

using game::LoginForm;
using game::Routines;
using orvel::String;
using standintest::AccountBrowser;

class LoginHub : public game::OrvelService {
 public:
  explicit LoginHub(const standin::Profile& profile) {
    host_ = String::FromUtf8(profile.address);
    appliVersion_ = 211;
  }
  void Save() override {}
  void SaveAll() override {}
};

class LoginStandin : public GameWorld, public standintest::StandinRun<LoginHub> {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    Start("login", standin::ServiceScripts());
    hub_ = MakeClient();
    game::OrvelService::InstallForTest(hub_);
    ASSERT_TRUE(hub_->ConnectLogin(true, false));
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    engine::Engine::ResetForTest();
    orvel::Canvas::ResetForTest();
    Routines::ResetForTest();
    LoginForm::flgLogin = false;
    LoginForm::touchBegin_ = 0;
    orvel::Config::NUMB_SERVER = String::FromUtf8(server_->Address() + "ncmb/");
    orvel::Config::ORVEL_ACOUNT_SERVER = String::FromUtf8(server_->Address() + "web/");
    orvel::Config::PRINT = true;
    if (LoginForm::GetKey().IsEmpty()) LoginForm::SetKey();
  }
  void TearDown() override {
    Routines::ResetForTest();
    LoginForm::flgLogin = false;
    game::OrvelService::InstallForTest(nullptr);
    orvel::Canvas::ResetForTest();
    engine::Engine::ResetForTest();
    GameWorld::TearDown();
  }

  static void Release() {
    auto area = std::make_shared<orvel::TouchComponent>();
    area->id = LoginForm::TOUCH_ID;
    area->value = LoginForm::TOUCH_VALUE;
    EXPECT_FALSE(LoginForm::OnTouchEvent(orvel::TouchEvent(orvel::TouchEvent::TYPE_UP, area)));
  }
  // Main's frames: every routine stepped to its end.
  static void RunRoutines() {
    ASSERT_TRUE(testsupport::SpinUntil([] {
      Routines::Step();
      return Routines::Count() == 0;
    }));
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  static std::string LastOpened() {
    const auto opened = engine::Engine::GetOpenedUrls();
    return opened.empty() ? std::string() : opened.back();
  }
  std::string Web(const std::string& page) const { return server_->Address() + "web/" + page; }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<LoginHub> hub_;
  testsupport::ConsoleCapture console_;
};

TEST_F(LoginStandin, APostedLoginFormAndTheReturnFromTheBackgroundLinkTheAccount) {
  Release();
  RunRoutines();
  const std::string login = LastOpened();
  ASSERT_EQ(login.rfind(server_->Address() + "ncmb/html/login.html?keyword1=", 0), 0u) << login;
  EXPECT_NE(login.find("&keyword2=" + LoginForm::GetKey().ToUtf8() + "&keyword3="), std::string::npos) << login;
  EXPECT_TRUE(LoginForm::isOpenLoginPage());
  EXPECT_FALSE(LoginForm::IsLogined());

  const std::map<std::string, std::string> typed{{"account", "sora"}, {"password", "hangar-42"}};
  const AccountBrowser::Page linked = AccountBrowser::Submit(login, typed);
  EXPECT_EQ(linked.status, 200);
  EXPECT_EQ(AccountBrowser::Heading(linked), "連携しました");
  EXPECT_FALSE(LoginForm::IsLogined()) << "nothing changes before the return";

  // Back from the background.
  if (LoginForm::flgLogin.load()) std::make_shared<LoginForm>(-1)->GetUsrObjIdFromSrv(LoginForm::GetKey());
  RunRoutines();
  ASSERT_TRUE(LoginForm::IsLogined());
  const String id = engine::PreferenceStore::GetString(LoginForm::PREF_USROBJID, u"");
  EXPECT_EQ(id, LoginForm::GetUsrObjId());
  EXPECT_FALSE(LoginForm::isOpenLoginPage());

  // Linked: the next tap opens my page, which names the account.
  Release();
  RunRoutines();
  const std::string myPage = LastOpened();
  ASSERT_EQ(myPage.rfind(Web("mypage.php?keyword="), 0), 0u) << myPage;
  const AccountBrowser::Page page = AccountBrowser::Get(myPage);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.html.find("sora さん"), std::string::npos);
  EXPECT_TRUE(LoginForm::isOpenLoginPage());

  std::make_shared<LoginForm>(-1)->OpenFriendSearch();
  RunRoutines();
  EXPECT_EQ(AccountBrowser::Heading(AccountBrowser::Get(LastOpened())), "フレンド検索");

  EXPECT_TRUE(console_.Contains(u"★")) << "the refresh is logged";
  for (const String& secret : {id, LoginForm::GetKey()}) {
    for (const String& line : console_.Lines()) EXPECT_FALSE(line.Contains(secret)) << line.ToUtf8();
  }
}

}  // namespace
}  // namespace gametest

// The stand-in's studio account server: its tokens, its two procedures as
// the framework's form post sends them, and the login page that a player
// fills in the browser, after which the framework's account, back from the
// background, holds the account's user object id.

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/service/OrvelAccount.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/standin/AccountBrowser.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/AccountServer.h"
#include "tools/standin/Scripts.h"

namespace standintest {
namespace {

using standin::account::TokenBox;

TEST(AccountTokens, ATokenOpensOnlyWithItsModeAndItsKey) {
  const TokenBox box;
  const TokenBox other;
  const std::string token = box.Seal("3", "Abc123xyz");
  EXPECT_EQ(box.Open("3", token).value_or("(none)"), "Abc123xyz");
  EXPECT_NE(box.Seal("3", "Abc123xyz"), token) << "each token has a nonce of its own";
  std::string flipped = token;
  flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    const TokenBox& box;
    std::string mode;
    std::string token;
  } cases[] = {{"another mode", box, "4", token},       {"another key", other, "3", token},
               {"a changed letter", box, "3", flipped}, {"cut short", box, "3", token.substr(0, 8)},
               {"not Base64", box, "3", "%%%%"},        {"empty", box, "3", ""}};
  for (const Case& c : cases) EXPECT_FALSE(c.box.Open(c.mode, c.token).has_value()) << c.what;
}

class PlainForm final : public orvel::FormBase {
 public:
  PlainForm() : orvel::FormBase(2) {}
};

class AccountServerTest : public StandinFixture<> {
 protected:
  void SetUp() override {
    Start("account", standin::ServiceScripts(), [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_ += line + "\n";
    });
    savedPrefs_ = engine::PreferenceStore::GetFolder();
    engine::PreferenceStore::SetFolder(prefs_.Path());
    engine::Engine::ResetForTest();
    orvel::Canvas::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::OrvelAccount::ResetForTest();
    orvel::Config::NUMB_SERVER = orvel::String::FromUtf8(server_->Address() + "ncmb/");
    orvel::Config::ORVEL_ACOUNT_SERVER = orvel::String::FromUtf8(server_->Address() + "web/");
    fm_.Push(std::make_shared<PlainForm>());
    fm_.Execute();
  }
  void TearDown() override {
    if (worker_.joinable()) worker_.join();
    orvel::OrvelAccount::ResetForTest();
    orvel::Canvas::ResetForTest();
    engine::Engine::ResetForTest();
    engine::PreferenceStore::SetFolder(savedPrefs_);
  }

  std::string Ncmb(const std::string& rest) const { return server_->Address() + "ncmb/" + rest; }
  std::string Web(const std::string& rest) const { return server_->Address() + "web/" + rest; }
  // A procedure as the framework's form post sends it.
  static std::string Procedure(const std::string& url, const std::vector<std::string>& values) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (size_t i = 0; i < values.size(); ++i) fields.emplace_back("keyword" + std::to_string(i + 1), values[i]);
    const AccountBrowser::Page page = AccountBrowser::Post(url, fields);
    EXPECT_EQ(page.status, 200) << url;
    return page.html;
  }
  std::string Token(const std::string& value, const std::string& mode) {
    return Procedure(Ncmb("getEncKeyOpenSSL.php"), {value, mode});
  }
  static std::string Enc(const std::string& token) {
    return orvel::URLEncoder::Encode(orvel::String::FromUtf8(token)).ToUtf8();
  }
  std::string LoginUrl(const std::string& key, const std::string& friendId = "123456789") {
    std::string url = Ncmb("html/login.html?keyword1=" + Enc(Token("106", "0")) + "&keyword2=" + key);
    if (!friendId.empty()) url += "&keyword3=" + Enc(Token(friendId, "4"));
    return url;
  }
  std::string Log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }

  testsupport::TempFolder prefs_;
  std::filesystem::path savedPrefs_;
  std::mutex logMutex_;
  std::string log_;
  orvel::FormManagerBase fm_;
  testsupport::TestApplication app_;
  std::thread worker_;
};

TEST_F(AccountServerTest, TheEncryptionProcedureAnswersOnlyForAValueAndAKnownMode) {
  struct Case {
    std::vector<std::string> values;
    bool answered;
  } cases[] = {{{"106", "0"}, true},
               {{"123456789", "4"}, true},
               {{"A1b2", "3"}, true},
               {{"106", "1"}, true},
               {{"106", "5"}, false},
               {{"106", ""}, false},
               {{"", "0"}, false},
               {{"106"}, false},
               {{std::string(257, 'x'), "3"}, false},
               {{std::string(256, 'x'), "3"}, true}};
  for (const Case& c : cases) {
    const std::string answer = Procedure(Ncmb("getEncKeyOpenSSL.php"), c.values);
    EXPECT_EQ(!answer.empty(), c.answered)
        << c.values[0].substr(0, 12) << " mode " << (c.values.size() > 1 ? c.values[1] : "-");
  }
  EXPECT_EQ(AccountBrowser::Get(Ncmb("getEncKeyOpenSSL.php?keyword1=106&keyword2=0")).status, 405)
      << "procedures are posted";
}

TEST_F(AccountServerTest, APostedLoginFormLinksTheKeyAndTheWrongPasswordDoesNot) {
  const std::string key = "0123456789ab";
  EXPECT_EQ(Procedure(Ncmb("getUsrObjId.php"), {key}), "") << "not linked yet";
  const AccountBrowser::Page made =
      AccountBrowser::Submit(LoginUrl(key), {{"account", "sora"}, {"password", "hangar-42"}});
  EXPECT_EQ(made.status, 200);
  EXPECT_EQ(AccountBrowser::Heading(made), "連携しました");
  const std::string objectId = Procedure(Ncmb("getUsrObjId.php"), {key});
  EXPECT_EQ(objectId.size(), 16u) << objectId;

  // A second device logs in to the same account; a wrong password links
  // nothing.
  const std::string other = "ba9876543210";
  const AccountBrowser::Page wrong =
      AccountBrowser::Submit(LoginUrl(other), {{"account", "sora"}, {"password", "hangar-43"}});
  EXPECT_EQ(wrong.status, 403);
  EXPECT_EQ(Procedure(Ncmb("getUsrObjId.php"), {other}), "");
  EXPECT_EQ(AccountBrowser::Submit(LoginUrl(other, ""), {{"account", "sora"}, {"password", "hangar-42"}}).status, 200)
      << "the friend id is optional";
  EXPECT_EQ(Procedure(Ncmb("getUsrObjId.php"), {other}), objectId);

  struct Case {
    const char* what;
    std::string url;
    std::map<std::string, std::string> typed;
    int status;
  } refused[] = {
      {"a short password", LoginUrl("00000000000a"), {{"account", "kumo"}, {"password", "short"}}, 400},
      {"no name", LoginUrl("00000000000a"), {{"account", ""}, {"password", "long-enough"}}, 400},
      {"the product's token of another mode",
       Ncmb("html/login.html?keyword1=" + Enc(Token("106", "3")) + "&keyword2=00000000000a"),
       {{"account", "kumo"}, {"password", "long-enough"}},
       0},
      {"another product",
       Ncmb("html/login.html?keyword1=" + Enc(Token("107", "0")) + "&keyword2=00000000000a"),
       {{"account", "kumo"}, {"password", "long-enough"}},
       0},
      {"a key that is no key",
       Ncmb("html/login.html?keyword1=" + Enc(Token("106", "0")) + "&keyword2=ABCDEF012345"),
       {{"account", "kumo"}, {"password", "long-enough"}},
       0},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(AccountBrowser::Submit(c.url, c.typed).status, c.status) << c.what;
  }
  EXPECT_EQ(AccountBrowser::Get(refused[2].url).status, 400) << "the page does not open";
  EXPECT_EQ(Procedure(Ncmb("getUsrObjId.php"), {"00000000000a"}), "");
}

TEST_F(AccountServerTest, RepeatedWrongPasswordsFromOneAddressAreStopped) {
  AccountBrowser::Submit(LoginUrl("0123456789ab"), {{"account", "sora"}, {"password", "hangar-42"}});
  for (int i = 0; i < standin::account::kFailedLoginsMost; ++i) {
    const std::map<std::string, std::string> guess{{"account", "sora"}, {"password", "guessing-" + std::to_string(i)}};
    ASSERT_EQ(AccountBrowser::Submit(LoginUrl("0123456789ab"), guess).status, 403) << i;
  }
  const std::map<std::string, std::string> right{{"account", "sora"}, {"password", "hangar-42"}};
  EXPECT_EQ(AccountBrowser::Submit(LoginUrl("0123456789ab"), right).status, 429) << "even the right password waits";
}

TEST_F(AccountServerTest, MyPageAndTheFriendSearchOpenOnlyForTheKeysOwnAccount) {
  const std::string key = "0123456789ab";
  AccountBrowser::Submit(LoginUrl(key, "111222333"), {{"account", "sora"}, {"password", "hangar-42"}});
  AccountBrowser::Submit(LoginUrl("ba9876543210", "444555666"), {{"account", "kumo"}, {"password", "hangar-99"}});
  const std::string mine = Procedure(Ncmb("getUsrObjId.php"), {key});
  const std::string theirs = Procedure(Ncmb("getUsrObjId.php"), {"ba9876543210"});
  const std::string pid = Enc(Token("106", "0"));
  const auto myPage = [&](const std::string& objectId) {
    return Web("mypage.php?keyword=" + Enc(Token(objectId, "3")) + "&keyword1=" + pid + "&keyword2=" + key +
               "&keyword3=" + Enc(Token("111222333", "4")));
  };
  const AccountBrowser::Page page = AccountBrowser::Get(myPage(mine));
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(AccountBrowser::Heading(page), "マイページ");
  EXPECT_NE(page.html.find("sora さん"), std::string::npos);
  EXPECT_EQ(AccountBrowser::Get(myPage(theirs)).status, 400) << "another account with this key";

  const std::string search =
      Web("friend_find.php?keyword=" + Enc(Token(mine, "3")) + "&keyword1=" + pid + "&keyword2=" + key);
  EXPECT_EQ(AccountBrowser::Heading(AccountBrowser::Get(search)), "フレンド検索");
  EXPECT_NE(AccountBrowser::Submit(search, {{"friendid", "444555666"}}).html.find("kumo さんが見つかりました"),
            std::string::npos);
  EXPECT_NE(AccountBrowser::Submit(search, {{"friendid", "999999999"}}).html.find("見つかりませんでした"),
            std::string::npos);
}

// The framework's login page from a worker: the player logs in in the
// browser and comes back; the id is the account's and nothing secret is
// in the stand-in's log.
TEST_F(AccountServerTest, TheFrameworksLoginEndsWithTheAccountsIdAfterTheReturn) {
  const std::string key = orvel::OrvelAccount::Key().ToUtf8();
  std::atomic<bool> done{false};
  std::atomic<bool> linked{false};
  worker_ = std::thread([&] {
    try {
      linked = orvel::OrvelAccount::OpenLoginPage();
    } catch (const std::exception&) {
    }
    done = true;
  });
  ASSERT_TRUE(testsupport::SpinUntil([] { return !engine::Engine::GetOpenedUrls().empty(); },
                                     [this] { app_.OnFrameUpdate(); }));
  const std::string opened = engine::Engine::GetOpenedUrls().back();
  ASSERT_EQ(opened.rfind(Ncmb("html/login.html?keyword1="), 0), 0u) << opened;
  EXPECT_EQ(AccountBrowser::Submit(opened, {{"account", "sora"}, {"password", "hangar-42"}}).status, 200);
  app_.OnPauseChange(true);
  app_.OnPauseChange(false);
  ASSERT_TRUE(testsupport::SpinUntil([&] { return done.load(); }, [this] { app_.OnFrameUpdate(); }));
  EXPECT_TRUE(linked.load());
  const std::string objectId = Procedure(Ncmb("getUsrObjId.php"), {key});
  ASSERT_FALSE(objectId.empty());
  EXPECT_EQ(orvel::OrvelAccount::UserObjectId().ToUtf8(), objectId);
  EXPECT_EQ(
      orvel::PlayerPrefs::GetString(orvel::String(orvel::OrvelAccount::PREF_USROBJID), orvel::String(u"")).ToUtf8(),
      objectId);
  const std::string log = Log();
  EXPECT_NE(log.find("account ncmb/html/login.html -> 200"), std::string::npos) << log;
  for (const std::string& secret : {key, objectId, std::string("sora"), std::string("hangar-42")}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds " << secret;
  }
}

}  // namespace
}  // namespace standintest

// The stand-in's pushes and push tokens through the framework's own
// requests: a push reaches a friend only, its query is checked, and the
// token registration arrives whole, once per token; the client's push id
// is kept for its own player only; nothing of any of them reaches the
// stand-in's log.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "framework/app/Config.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/service/NotifyManager.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/NotifyScripts.h"
#include "tools/standin/Scripts.h"

namespace standin {
namespace {

using orvel::ByteArray;
using orvel::Config;
using orvel::NotifyManager;
using orvel::OrvelBase;
using orvel::String;
using Player = standintest::KitPlayer<>;

constexpr const char* kUtility = "orvel.android.plugin.Utility";

// A manager the test registers, as the game registers its own.
class Manager final : public NotifyManager {
 public:
  // Registering hands out a plain pointer to this object, so the destructor must take it back
  // before the object is gone. Pushes are enabled here so that the client takes part in them.
  Manager() {
    Register(this);
    SetPushEnable(true);
  }
  ~Manager() override { Register(nullptr); }
};

ByteArray Bytes(const std::string& s) {
  ByteArray out(static_cast<int32_t>(s.size()));
  for (size_t i = 0; i < s.size(); ++i) out[static_cast<int32_t>(i)] = static_cast<uint8_t>(s[i]);
  return out;
}

// The friend id, not the user id: the push requests name both ends by it.
std::string Id(const Player& p) { return std::to_string(p.friendId); }

class NotifyScriptTest : public standintest::StandinFixture<> {
 protected:
  // All three players register a name first. Then a_ applies and b_ approves, in that order, since
  // an approval needs an application. c_ stays without friends and serves as the stranger.
  NotifyScriptTest() {
    Start("notify", ServiceScripts(), [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
    a_ = LogIn();
    b_ = LogIn();
    c_ = LogIn();
    for (const Player* p : {&a_, &b_, &c_}) EXPECT_EQ(Send(*p, "friend/regist_friend.php?name=P&m=1"), 0);
    EXPECT_EQ(Send(a_, "friend/friend_apply.php?friendid=" + Id(b_) + "&max=10"), 0);
    EXPECT_EQ(Send(b_, "friend/friend_approve.php?friendid=" + Id(a_) + "&max=10"), 0);
  }

  // Returns 0 or the code of the refusal. The body is always passed, so an empty one becomes a
  // zero-length array.
  int32_t Send(const Player& p, const std::string& cgi, const std::string& body = "") {
    return As(p, [&](standintest::KitClient&) { OrvelBase::Connect(String::FromUtf8(cgi), Bytes(body)); });
  }
  // Sends through the manager, so the query and the text are those the client itself builds,
  // unlike the hand-written queries given to Send.
  int32_t PushAs(const Player& from, const Player& to, int32_t id, const std::string& text) {
    return As(from, [&](standintest::KitClient&) {
      manager_.SendPushString(id, String::FromUtf8(Id(to)), String::FromUtf8(text), u"");
    });
  }
  // The service's lock is held while the database is read, as in the two readers below.
  std::vector<Push> PushesOf(const Player& p) {
    Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    return PushesTo(service.GetDatabase(), p.friendId);
  }
  std::vector<PushToken> Tokens() {
    Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    return PushTokens(service.GetDatabase());
  }
  std::optional<std::string> PushIdOf(const Player& p) {
    Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    // The namespace must be written out, because the member of the same name hides the free
    // function.
    return standin::PushIdOf(service.GetDatabase(), p.friendId);
  }
  std::vector<std::string> Log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }
  // A plain POST of body to the token address, as sent (no end mark).
  standintest::Reply PostToken(const std::string& body, bool post = true) {
    // Goes straight to WebRequest instead of OrvelBase, so nothing is added to the body. The span
    // only borrows the bytes of body, which outlive the request because the call waits for its
    // end. With post false the body is not sent at all.
    const sys::String url = String::FromUtf8(server_->Address()) + u"android/notification/cgi/notification.php";
    std::unique_ptr<engine::WebRequest> request =
        post ? engine::WebRequest::Post(
                   url, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()))
             : engine::WebRequest::Get(url);
    request->WaitUntilDone();
    return standintest::ReplyOf(*request);
  }

  std::mutex logMutex_;
  std::vector<std::string> log_;
  Manager manager_;
  Player a_, b_, c_;
};

TEST_F(NotifyScriptTest, APushReachesAFriendAndIsRefusedToAnyoneElse) {
  ASSERT_EQ(PushAs(a_, b_, 3, "hi"), 0);
  // The id -1 means a push without a key: it is stored as nullopt, though the text still carries
  // "@id -1". The id 3 above is kept as key 3.
  ASSERT_EQ(PushAs(b_, a_, -1, "yo"), 0);
  EXPECT_EQ(PushesOf(b_), (std::vector<Push>{{a_.friendId, b_.friendId, 3, "@id 3@text hi @level 1 "}}));
  EXPECT_EQ(PushesOf(a_), (std::vector<Push>{{b_.friendId, a_.friendId, std::nullopt, "@id -1@text yo @level 1 "}}));

  EXPECT_EQ(PushAs(a_, c_, 3, "hi"), code::kParamNg) << "not a friend";
  EXPECT_EQ(PushAs(c_, a_, 3, "hi"), code::kParamNg) << "nor the other way";
  EXPECT_TRUE(PushesOf(c_).empty());
  // The refused push from c_ must leave no trace, so a_ still has only the one from b_.
  EXPECT_EQ(PushesOf(a_).size(), 1u);
  for (const std::string& line : Log()) {
    // Neither the text of a push nor the friend id of any player may appear in a log line, and the
    // refused pushes are covered as well.
    for (const std::string& secret : {std::string("@text"), Id(a_), Id(b_), Id(c_)}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(NotifyScriptTest, APushNamesItsSenderAndAddresseeAsTheClientWritesThem) {
  struct Case {
    std::string query;
    std::string body;
    int32_t code;
  };
  const std::string to = "&to_friendid=" + Id(b_);
  // Each refused row spoils one thing in a valid push. The key 4294967296 is 2^32, which would
  // turn into 0 if cut to 32 bits. The two long texts lie on either side of the limit:
  // kPushTextMost bytes pass and one more is refused.
  const Case cases[] = {
      {"?friendid=" + Id(a_) + "&mode=send" + to + "&key=7", "x", 0},
      {"?friendid=" + Id(b_) + "&mode=send&to_friendid=" + Id(a_), "x", code::kParamNg},  // another's id
      {"?friendid=" + Id(a_) + "&mode=send&to_friendid=" + Id(a_), "x", code::kParamNg},  // to oneself
      {"?friendid=" + Id(a_) + "&mode=list" + to, "x", code::kParamNg},
      {"?friendid=" + Id(a_) + "&mode=send" + to + "&key=k", "x", code::kParamNg},
      {"?friendid=" + Id(a_) + "&mode=send" + to + "&key=4294967296", "x", code::kParamNg},
      {"?friendid=" + Id(a_) + "&mode=send&to_friendid=0", "x", code::kParamNg},
      {"?friendid=" + Id(a_) + "&mode=send" + to, std::string(kPushTextMost + 1, 'x'), code::kParamNg},
      {"?friendid=" + Id(a_) + "&mode=send" + to, std::string(kPushTextMost, 'x'), 0},
      {"?friendid=" + Id(a_) + to, "x", code::kParamMissing},
      {"?mode=send" + to, "x", code::kParamMissing},
      {"?friendid=" + Id(a_) + "&mode=send", "x", code::kParamMissing},
  };
  size_t taken = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(Send(a_, "notification.php" + c.query, c.body), c.code) << c.query;
    if (c.code == 0) ++taken;
  }
  // Only the accepted rows may have been stored, so a refused push that was kept would make the
  // count too high. The first accepted row comes first and carries key 7.
  EXPECT_EQ(PushesOf(b_).size(), taken);
  EXPECT_EQ(PushesOf(b_).front().key, 7);
}

TEST_F(NotifyScriptTest, TheClientRegistersItsPushIdAfterARequestAndAgainWhenItChanges) {
  testsupport::ScopedAndroid device;
  // The id holds a space and the characters that have a meaning in a query, so it only arrives
  // unchanged if the client escapes it.
  device->Answer(kUtility, "getGCMRegistrationId", String(u"push id A+/=&%"));
  // The request has nothing to do with pushes. The client sends its push id by itself after it,
  // and does so again below once the device reports another id.
  ASSERT_EQ(Send(a_, "friend/regist_friend.php?name=P&m=1"), 0);
  EXPECT_EQ(PushIdOf(a_), "push id A+/=&%");
  EXPECT_EQ(PushIdOf(b_), std::nullopt);

  device->Answer(kUtility, "getGCMRegistrationId", String(u"push id B"));
  ASSERT_EQ(Send(a_, "friend/regist_friend.php?name=P&m=1"), 0);
  EXPECT_EQ(PushIdOf(a_), "push id B");
  // Registers for b_ directly, and a_'s id must stay as it was, since each player has an id of
  // their own.
  EXPECT_EQ(As(b_, [](standintest::KitClient& client) { client.ConnectNotificationRegist(u"push id C"); }), 0);
  EXPECT_EQ(PushIdOf(b_), "push id C");
  EXPECT_EQ(PushIdOf(a_), "push id B");
  for (const std::string& line : Log()) {
    for (const std::string& secret : {std::string("push id"), Id(a_), Id(b_)}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(NotifyScriptTest, APushIdIsTakenOnlyForTheCallersOwnFriendId) {
  struct Case {
    std::string query;
    int32_t code;
  };
  // An empty gcmid counts as missing, not as bad. The last row leaves out the friend id, which the
  // service does not fill in from the session.
  const Case cases[] = {
      {"?friendid=" + Id(b_) + "&mode=regist&gcmid=x", code::kParamNg},  // another's id
      {"?friendid=k&mode=regist&gcmid=x", code::kParamNg},
      {"?friendid=" + Id(a_) + "&mode=regist&gcmid=" + std::string(kPushIdMost + 1, 'x'), code::kParamNg},
      {"?friendid=" + Id(a_) + "&mode=regist", code::kParamMissing},
      {"?friendid=" + Id(a_) + "&mode=regist&gcmid=", code::kParamMissing},
      {"?mode=regist&gcmid=x", code::kParamMissing},
  };
  for (const Case& c : cases) EXPECT_EQ(Send(a_, "notification.php" + c.query), c.code) << c.query.substr(0, 60);
  // Checked before the valid request, to show that none of the refused ones stored anything for
  // the caller or for the player named in the first row.
  EXPECT_EQ(PushIdOf(a_), std::nullopt);
  EXPECT_EQ(PushIdOf(b_), std::nullopt);
  // Exactly kPushIdMost characters are still accepted and kept whole; one more was refused above.
  const std::string longest(kPushIdMost, 'x');
  EXPECT_EQ(Send(a_, "notification.php?friendid=" + Id(a_) + "&mode=regist&gcmid=" + longest), 0);
  EXPECT_EQ(PushIdOf(a_), longest);
}

TEST_F(NotifyScriptTest, TheTokenRegistrationArrivesWholeAndOncePerToken) {
  testsupport::ScopedAndroid device;
  device->Answer(kUtility, "getGCMRegistrationId", String(u"tok A+b/=&%"));
  // The address must be set before the first registration, because the manager sends to this
  // server and not to the one the other requests use.
  Config::ORVEL_NOTIFICATION_SERVER = String::FromUtf8(server_->Address()) + u"android/notification/cgi/";
  NotifyManager::RegistFcmTokenNow();
  // The second call has the same token and must not add another row.
  NotifyManager::RegistFcmTokenNow();
  const std::vector<PushToken> tokens = Tokens();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].token, "tok A+b/=&%");
  EXPECT_EQ(tokens[0].pkg, "com.example.game");
  // Country and language come from the environment of the client, so the test only asks that they
  // were sent.
  EXPECT_FALSE(tokens[0].country.empty());
  EXPECT_FALSE(tokens[0].lang.empty());
  // The client remembers the registered token in its preferences. It is removed right after, so
  // that a later test does not find it as already registered.
  EXPECT_EQ(orvel::PlayerPrefs::GetString(NotifyManager::FCM_ID_PREFS), String(u"tok A+b/=&%"));
  orvel::PlayerPrefs::DeleteKey(NotifyManager::FCM_ID_PREFS);
  for (const std::string& line : Log()) EXPECT_EQ(line.find("tok"), std::string::npos) << line;
}

TEST_F(NotifyScriptTest, ATokenPostIsCheckedBeforeItIsKept) {
  // The product id must be the server's own, so it is read from the profile and not written down
  // here.
  const std::string pid = "&pid=" + std::to_string(server_->GetProfile().productId);
  struct Case {
    std::string body;
    bool post;
    int32_t code;
  };
  // Only fcm and pid are required, as the second row shows. "%G1" is no valid percent escape, and
  // the whole post is refused for it. A field that is merely too long is refused too, not
  // shortened.
  const Case cases[] = {
      {"fcm=t1&adid=&country=JP&pkg=p&lang=ja" + pid, true, 0},
      {"fcm=t2" + pid, true, 0},
      {"fcm=t3" + pid, false, code::kParamNg},  // a GET
      {"fcm=t4&pid=1", true, code::kParamNg},  // a foreign product
      {"fcm=" + pid, true, code::kParamMissing},
      {"adid=a" + pid, true, code::kParamMissing},
      {"fcm=t5", true, code::kParamMissing},
      {"fcm=t%G1" + pid, true, code::kParamNg},
      {"fcm=" + std::string(kTokenMost + 1, 't') + pid, true, code::kParamNg},
      {"fcm=t6&lang=" + std::string(kTokenFieldMost + 1, 'j') + pid, true, code::kParamNg},
  };
  for (const Case& c : cases) {
    const standintest::Reply reply = PostToken(c.body, c.post);
    // Without a transport there is no service code to compare, so the test stops here.
    ASSERT_TRUE(reply.transportError.empty()) << reply.transportError;
    EXPECT_EQ(reply.code, c.code) << c.body.substr(0, 40);
  }
  // Just the two accepted posts are kept, in the order sent, and fields left out are stored as
  // empty strings.
  EXPECT_EQ(Tokens(), (std::vector<PushToken>{{"t1", "", "JP", "p", "ja"}, {"t2", "", "", "", ""}}));
}

}  // namespace
}  // namespace standin

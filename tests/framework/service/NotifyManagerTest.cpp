// The notification manager: the option texts of local notifications, the
// push request to another player against a loopback service, the delivered
// values and their stored list.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/platform/AndroidBridge.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/service/NotifyManager.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

namespace {

using orvel::ByteArray;
using orvel::Config;
using orvel::NotifyManager;
using orvel::OrvelBase;
using orvel::String;

// Exercises the notification manager on three paths: local notifications that end in recorded
// plugin calls, pushes and the token post that reach a loopback server, and delivered values that
// end in PlayerPrefs. The server's handlers run on threads of their own and write into shared
// records, so each record has a mutex that the tests take before reading. SetUp clears the push
// record and the stored values; a test then adds a device, a client or a manager as it needs them,
// because the absence of one is itself a tested case.
constexpr const char* kUtility = "orvel.android.plugin.Utility";

using Client = servicetest::LoggedInClient<>;

// A manager the test registers, as the game registers its own.
class Manager final : public NotifyManager {
 public:
  // Registration follows the object's lifetime. The destructor clears it whichever manager is
  // registered, so one manager has to be gone before the next is built.
  Manager() { Register(this); }
  ~Manager() override { Register(nullptr); }
  int received = 0;
  int notified = 0;
  void OnReceiveValue() override { ++received; }
  void OnNotify() override { ++notified; }
};

// Pushes as the server saw them. Both lists grow together under the mutex, so the same index in
// targets and bodies belongs to one request.
struct Seen {
  std::mutex mutex;
  std::vector<std::string> targets;
  std::vector<std::string> bodies;
};

Seen& Service() {
  static Seen seen;
  return seen;
}

// The client's queries are scrambled with this key and the tests read them back with it, so both
// sides take it from here.
const ByteArray& QueryKey() {
  static const ByteArray key = {0x31, 0x41, 0x59};
  return key;
}

// The notification server's token post, which the test may hold.
struct TokenGate {
  std::mutex mutex;
  std::condition_variable released;
  // Read and written under the mutex; the handler sleeps on the condition variable for as long as
  // this is true.
  bool hold = false;
  std::vector<std::string> bodies;
};

TokenGate& Tokens() {
  static TokenGate gate;
  return gate;
}

// Two routes share the server: the fixed path takes the token post and may be held back, while the
// pattern with gm and a number takes the pushes and answers at once.
testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    s.Post("/android/notification/cgi/notification.php", [](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(Tokens().mutex);
      // Recorded before the wait, so that a test can see the request has arrived while its answer
      // is still held back.
      Tokens().bodies.push_back(req.body);
      // The wait gives up the mutex while it sleeps, which lets the test look at the bodies and
      // clear hold. The predicate also covers a release that came before the wait began.
      Tokens().released.wait(lock, [] { return !Tokens().hold; });
      res.set_content("OK\n", "text/plain");
    });
    s.Post(R"(/android/gm\d+/cgi/notification\.php)", [](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(Service().mutex);
      Service().targets.push_back(req.target);
      Service().bodies.push_back(req.body);
      res.set_content("OK\n", "text/plain");
    });
  });
  return server;
}

class Notify : public ::testing::Test {
 protected:
  void SetUp() override {
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::AndroidBridge::Install(nullptr);
    orvel::OrvelPlugin::ResetForTest();
    orvel::ScrambleSettings::SetQueryKey(QueryKey());
    OrvelBase::SetOfflineMode(false);
    // The number ends up in the push path as gm25, which the server's pattern accepts.
    Config::PID = 25;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::HTTPS = false;  // the loopback server speaks plain HTTP
    // With the mark on, posted bodies would end in ORVL and the exact comparisons of the push
    // bodies would fail.
    Config::POST_MARK = false;
    // A manager takes up the stored values when it is built, so leftovers of an earlier test would
    // appear in its list.
    orvel::PlayerPrefs::DeleteKey(NotifyManager::NOTIFY_DATA_PREFS);
    std::lock_guard lock(Service().mutex);
    Service().targets.clear();
    Service().bodies.clear();
  }
  void TearDown() override {
    // The device goes away before the plugin is reset, and the stored values are removed last.
    device_.reset();
    OrvelBase::SetInstance(nullptr);
    orvel::ScrambleSettings::ResetForTest();
    orvel::OrvelPlugin::ResetForTest();
    orvel::ClockTime::ResetForTest();
    orvel::PlayerPrefs::DeleteKey(NotifyManager::NOTIFY_DATA_PREFS);
  }
  // Creates the recording device on the first call, so a test that never asks for it runs without
  // one.
  testsupport::RecordingAndroid& Device() {
    if (!device_) device_ = std::make_unique<testsupport::ScopedAndroid>();
    return *device_->android;
  }
  std::string SentOption(size_t i = 0) {
    const auto calls = Device().CallsOf("sendNotification");
    // A missing call or a short argument list gives a readable text that fails the comparison,
    // instead of an access past the end.
    if (calls.size() <= i || calls[i].args.size() < 3) return "<none>";
    return std::get<sys::String>(calls[i].args[2]).ToUtf8();
  }
  // The id 4242 given here is what the service later receives as friendid.
  void Connect() { OrvelBase::SetInstance(std::make_shared<Client>(Server().Url("/"), u"4242")); }

  testsupport::TestApplication app_;
  testsupport::ConfigSnapshot config_;
  std::unique_ptr<testsupport::ScopedAndroid> device_;
};

// SendString writes its id in front, while SendText passes id 0 there and adds its own id 7 and
// the multiline switch behind the default level.
TEST_F(Notify, LocalNotificationsGetTheirIdAndALevel) {
  Device();
  Manager manager;
  manager.SendString(5, 1000, u"t", u"x");
  manager.SendText(7, 1000, u"t", u"x");
  manager.SendString(1, 0, u"t", u"@level 2 x");  // the level test needs a letter before "@"
  // The letter in front of "@level" makes the caller's level count, so no "@level 0" is put before
  // it, unlike in the call above.
  manager.SendString(1, 0, u"t", u"a@level 2 x");
  EXPECT_EQ(SentOption(0), "@id 5 @level 0 x");
  EXPECT_EQ(SentOption(1), "@id 0 @level 0 @id 7 @multiline on x");
  EXPECT_EQ(SentOption(2), "@id 1 @level 0 @level 2 x");
  EXPECT_EQ(SentOption(3), "@id 1 a@level 2 x");
}

TEST_F(Notify, APushGoesToTheServiceWithItsKey) {
  Connect();
  Manager manager;
  manager.SetPushEnable(true);
  // The id -1 stands in the body but adds no key piece to the query, whereas the id 3 of the next
  // call arrives as key=3.
  manager.SendPushString(-1, u"77", u"hi", u"");
  manager.SendPushString(3, u"78", u"yo", u"");
  std::lock_guard lock(Service().mutex);
  ASSERT_EQ(Service().bodies.size(), 2u);
  EXPECT_EQ(Service().bodies[0], "@id -1@text hi @level 1 ");
  const std::string first = servicetest::PlainQuery(String::FromUtf8(Service().targets[0]), QueryKey());
  EXPECT_EQ(servicetest::PlainValue(first, "friendid"), "4242");
  EXPECT_EQ(servicetest::PlainValue(first, "mode"), "send");
  EXPECT_EQ(servicetest::PlainValue(first, "to_friendid"), "77");
  EXPECT_EQ(first.find("key="), std::string::npos);
  const std::string second = servicetest::PlainQuery(String::FromUtf8(Service().targets[1]), QueryKey());
  EXPECT_EQ(servicetest::PlainValue(second, "key"), "3");
}

TEST_F(Notify, APlayersTextAddsNoDirectiveToThePush) {
  Connect();
  Manager manager;
  manager.SetPushEnable(true);
  manager.SendPushString(4, u"77", u"a@level 3 @id 9 @multiline on", u"");
  std::lock_guard lock(Service().mutex);
  ASSERT_EQ(Service().bodies.size(), 1u);
  // Each "@" of the text has become the full-width form, so the directives left in the body are
  // the id, the text and the default level.
  EXPECT_EQ(Service().bodies[0], "@id 4@text a＠level 3 ＠id 9 ＠multiline on @level 1 ");
}

// Only the field can replace the default level: "x@level 2 " does, while "x@level 0 " as the text
// is rewritten and the default is still added. A null text is written as an empty one, which
// leaves two blanks in a row.
TEST(NotifyPush, TheBodyCarriesTheCallersDirectivesAndNoneOfTheText) {
  struct Case {
    int32_t id;
    String text;
    String field;
    const char* body;
  };
  const Case cases[] = {
      {-1, u"hi", u"", "@id -1@text hi @level 1 "},
      {100, u"hi", u"@level 2 x", "@id 100@text hi @level 1 @level 2 x"},  // no letter before "@"
      {100, u"hi", u"x@level 2 ", "@id 100@text hi x@level 2 "},
      {7, u"mail@example", u"@id 3 @multiline on ", "@id 7@text mail＠example @level 1 @id 3 @multiline on "},
      {7, u"x@level 0 ", String(), "@id 7@text x＠level 0  @level 1 "},
      {0, String(), u"", "@id 0@text  @level 1 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotifyManager::PushMessage(c.id, c.text, c.field).ToUtf8(), c.body) << c.body;
  }
}

// Each call has one more condition met than the last: first there is no client, then the push is
// disabled, then only the offline mode stands in the way.
TEST_F(Notify, NoPushIsSentWhileDisabledOfflineOrWithoutAClient) {
  Manager manager;
  manager.SendPushString(u"77", u"hi", u"");  // no client registered
  Connect();
  manager.SendPushString(u"77", u"hi", u"");  // push disabled
  manager.SetPushEnable(true);
  OrvelBase::SetOfflineMode(true);
  manager.SendPushString(u"77", u"hi", u"");
  OrvelBase::SetOfflineMode(false);
  std::lock_guard lock(Service().mutex);
  EXPECT_TRUE(Service().bodies.empty());
}

TEST_F(Notify, StoredValuesDropEmptyLinesAndRemovalCountsIndicesOnce) {
  orvel::PlayerPrefs::SetString(NotifyManager::NOTIFY_DATA_PREFS, u"a\n\nb\nc\nd");
  Manager manager;
  ASSERT_EQ(manager.GetValuesNum(), 4);
  // The indices refer to the list before the removal: 2 is c and 0 is a. The second 2 removes
  // nothing more and 9 lies past the end, so b and d remain.
  manager.RemoveValues({2, 0, 2, 9});
  ASSERT_EQ(manager.GetValuesNum(), 2);
  EXPECT_EQ(manager.GetValue(0), String(u"b"));
  EXPECT_EQ(manager.GetValue(1), String(u"d"));
  EXPECT_TRUE(manager.GetValue(2).IsNull());
  EXPECT_TRUE(manager.GetValue(-1).IsNull());
  EXPECT_EQ(orvel::PlayerPrefs::GetString(NotifyManager::NOTIFY_DATA_PREFS), String(u"b\nd"));
  // Both indices lie just outside the two remaining values, one on each side, and leave the list
  // alone.
  manager.RemoveValues({-1, 2});
  EXPECT_EQ(manager.GetValuesNum(), 2);
  manager.ClearValues();
  EXPECT_EQ(manager.GetValuesNum(), 0);
}

TEST_F(Notify, DeliveredValuesAreAppendedAndForgottenByThePlugin) {
  auto& device = Device();
  device.Answer(kUtility, "getNotificationData", sys::StringArray{String(u"v1"), String(u"v2")});
  Manager manager;
  // Without a client the delivered values are neither taken nor removed from the plugin, so the
  // call after Connect still gets both.
  manager.UpdateValues();  // no client: nothing
  EXPECT_EQ(manager.GetValuesNum(), 0);
  Connect();
  manager.UpdateValues();
  EXPECT_EQ(manager.GetValuesNum(), 2);
  EXPECT_EQ(manager.received, 1);
  EXPECT_EQ(device.CallsOf("removeNotificationData").size(), 1u);
}

// Line breaks separate the stored values, so one that contains them is split on arrival: the first
// gives two entries, the empty one gives none and "v\n\n" gives only v. The running list and the
// restored one therefore agree.
TEST_F(Notify, ADeliveredValueWithLineBreaksIsKeptAsTheNextStartRestoresIt) {
  auto& device = Device();
  device.Answer(kUtility, "getNotificationData",
                sys::StringArray{String(u"medal_5\nmedal_5"), String(u""), String(u"v\n\n")});
  Connect();
  std::vector<std::string> held;
  {
    // The inner block destroys this manager before the second one is built, as a restart would.
    Manager manager;
    manager.UpdateValues();
    for (int32_t i = 0; i < manager.GetValuesNum(); ++i) held.push_back(manager.GetValue(i).ToUtf8());
  }
  EXPECT_EQ(held, (std::vector<std::string>{"medal_5", "medal_5", "v"}));
  // With nothing left to deliver, whatever the second manager holds can only come from the stored
  // list.
  device.Answer(kUtility, "getNotificationData", sys::StringArray());
  Manager restarted;
  std::vector<std::string> restored;
  for (int32_t i = 0; i < restarted.GetValuesNum(); ++i) restored.push_back(restarted.GetValue(i).ToUtf8());
  EXPECT_EQ(restored, held);
}

// Entering play cancels with true,true; leaving it cancels with false,true and then calls OnNotify
// once. A repeated state does neither, hence two cancels for three calls.
TEST_F(Notify, EnteringPlayCancelsAndLeavingItSchedules) {
  auto& device = Device();
  Connect();
  Manager manager;
  OrvelBase& client = OrvelBase::GetInstance();
  client.SetGameState(true);
  client.SetGameState(true);  // no change: nothing
  client.SetGameState(false);
  const auto cancels = device.CallsOf("cancelNotifications");
  ASSERT_EQ(cancels.size(), 2u);
  EXPECT_EQ(testsupport::ArgsText(cancels[0].args), "true,true");
  EXPECT_EQ(testsupport::ArgsText(cancels[1].args), "false,true");
  EXPECT_EQ(manager.notified, 1);
  EXPECT_FALSE(client.IsGamePlaying());
}

// Holds the token post open on a worker thread while this thread sends another request, so both
// are under way at once. Had the mark been left out by switching POST_MARK off for a while, the
// second body would lack it too.
TEST_F(Notify, TheTokenGoesWithoutThePostMarkWhileOtherThreadsKeepTheirs) {
  Device().Answer(kUtility, "getGCMRegistrationId", String(u"tok"));
  Config::POST_MARK = true;
  Config::ORVEL_NOTIFICATION_SERVER = String::FromUtf8(Server().Url("/android/notification/cgi/"));
  {
    std::lock_guard lock(Tokens().mutex);
    // Has to be set before the worker starts, or the post could be answered before the other
    // request is sent.
    Tokens().hold = true;
    Tokens().bodies.clear();
  }
  std::atomic<bool> done{false};
  std::thread worker([&] {
    NotifyManager::RegistFcmTokenNow();
    done.store(true);
  });
  const auto arrived = [] {
    std::lock_guard lock(Tokens().mutex);
    return !Tokens().bodies.empty();
  };
  // Both waits keep running the queued UI methods on this thread, so work that is handed to it
  // while the worker is busy is not stuck.
  const bool held = testsupport::SpinUntil(arrived, [&] { app_.ExecuteUIMethods(); });
  // Another request while the token post is under way keeps its mark.
  if (held) orvel::Http::Connect(String::FromUtf8(Server().Url("/android/gm25/cgi/notification.php")), ByteArray{0x78}, false);
  {
    std::lock_guard lock(Tokens().mutex);
    // Released even if the post never arrived, because a handler left waiting would also keep the
    // worker from ending.
    Tokens().hold = false;
  }
  Tokens().released.notify_all();
  EXPECT_TRUE(testsupport::SpinUntil([&] { return done.load(); }, [&] { app_.ExecuteUIMethods(); }));
  worker.join();
  // Checked only after the join: leaving the test earlier would destroy a joinable thread, which
  // ends the program.
  ASSERT_TRUE(held);
  EXPECT_TRUE(Config::POST_MARK.load()) << "the switch never changes";
  {
    std::lock_guard lock(Service().mutex);
    ASSERT_EQ(Service().bodies.size(), 1u);
    // The single byte 0x78 is "x", followed by the mark.
    EXPECT_EQ(Service().bodies[0], "xORVL");
  }
  std::lock_guard lock(Tokens().mutex);
  ASSERT_EQ(Tokens().bodies.size(), 1u);
  const std::string& body = Tokens().bodies[0];
  // A result of 0 from rfind with start 0 means that the body begins with this text; "tok" is
  // written as %74%6F%6B.
  EXPECT_EQ(body.rfind("fcm=%74%6F%6B&adid=", 0), 0u) << body;
  EXPECT_NE(body.find("&pid=%32%35&lang="), std::string::npos) << body;
  EXPECT_EQ(body.find("ORVL"), std::string::npos) << body;
  EXPECT_EQ(orvel::PlayerPrefs::GetString(NotifyManager::FCM_ID_PREFS), String(u"tok"));
  // TearDown removes only the notification values, so the stored token is deleted here.
  orvel::PlayerPrefs::DeleteKey(NotifyManager::FCM_ID_PREFS);
}

// Letters and digits are escaped as well, so 25 becomes %32%35; a blank turns into "+" and the dot
// of the package name stays as it is.
TEST(NotifyToken, TheRegistrationBodyEncodesEveryValue) {
  EXPECT_EQ(NotifyManager::MakeFcmBody(u"a b", u"x&y", u"JP", u"com.e", 25, u"ja"),
            String(u"fcm=%61+%62&adid=%78%26%79&country=%4A%50&pkg=%63%6F%6D.%65&pid=%32%35&lang=%6A%61"));
}

}  // namespace

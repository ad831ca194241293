// The usage counters against a loopback service: what the launches count,
// how the two lists are sent, and that a failed send loses no count.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"

namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::String;

// The handlers run on the loopback server's threads while the test reads and changes these fields,
// so each access to them holds the mutex.
struct CounterService {
  std::mutex mutex;
  std::vector<std::string> targets;
  std::string answer = "OK";
  std::function<void()> whileSending;  // runs inside the request
};

// One instance serves the whole process, so what one test leaves here is still there for the next
// until SetUp clears it.
CounterService& Seen() {
  static CounterService seen;
  return seen;
}

testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    s.Get(R"(/android/gm\d+/cgi/(user_)?counter\.php)", [](const httplib::Request& req, httplib::Response& res) {
      // The hook is copied under the lock but called after this scope has released it. The mutex
      // is not recursive, so a hook that reached for Seen() under its own lock would otherwise
      // hang the request.
      std::function<void()> hook;
      {
        std::lock_guard lock(Seen().mutex);
        Seen().targets.push_back(req.target);
        hook = Seen().whileSending;
      }
      if (hook) hook();
      // The answer is read only after the hook has run, so it is the value in force at the end of
      // the request.
      std::lock_guard lock(Seen().mutex);
      res.set_content(Seen().answer, "text/plain");
    });
  });
  return server;
}

const ByteArray& QueryKey() {
  static const ByteArray key = {0x5a, 0x13, 0x77};
  return key;
}

// A client at the loopback service that counts its saves; a launch is Init
// with the record the previous launch saved.
class CountingClient final : public OrvelBase {
 public:
  void Save() override {
    // The count goes up before the throw, so a save that fails is counted as well.
    ++saves;
    if (failSave) throw std::runtime_error("disk full");
  }
  void SaveAll() override {}
  // Init alone is not enough to send: ConnectAccessCounter sends nothing while login_ is false, so
  // it is set here by hand once Init has returned.
  void Launch(const ByteArray& record) {
    Init(211, u"http://dev.example.invalid/", String::FromUtf8(Server().Url("/")), record, NETLEVEL_LOW);
    login_ = true;
  }
  void SetLogin(bool on) { login_ = on; }
  int saves = 0;
  bool failSave = false;
};

struct Sent {
  std::string script;  // "counter.php" or "user_counter.php"
  std::string values;
  std::string pkg;
};

class AccessCounters : public ::testing::Test {
 protected:
  void SetUp() override {
    servicetest::BeginLoopbackClient(QueryKey());
    orvel::Config::DEBUG = false;  // the public host is the loopback service
    std::lock_guard lock(Seen().mutex);
    Seen().targets.clear();
    Seen().answer = "OK";
    Seen().whileSending = nullptr;
  }
  // A hook holds a shared pointer to its client, and the service is static. Without this reset the
  // client would live on after its test and the hook would run in a later one.
  void TearDown() override {
    {
      std::lock_guard lock(Seen().mutex);
      Seen().whileSending = nullptr;
    }
    servicetest::EndLoopbackClient();
  }
  std::shared_ptr<CountingClient> Launched(const ByteArray& record) {
    auto client = std::make_shared<CountingClient>();
    client->Launch(record);
    EXPECT_TRUE(client->IsInit());
    return client;
  }
  // Turns each recorded target back into readable values, in the order of arrival. The script is
  // what follows the last slash before the question mark: a path ending in "/cgi/user_counter.php"
  // gives "user_counter.php". The list covers the whole test, so requests made before a retry are
  // still at its front.
  static std::vector<Sent> Requests() {
    std::lock_guard lock(Seen().mutex);
    std::vector<Sent> out;
    for (const std::string& target : Seen().targets) {
      // The server records only path and query, so a dummy scheme and host make it a full address
      // again before the query is decoded with the client's key.
      const std::string plain = servicetest::PlainQuery(String::FromUtf8("http://h" + target), QueryKey());
      const size_t q = target.find('?');
      const std::string path = target.substr(0, q);
      out.push_back(
          {path.substr(path.rfind('/') + 1), servicetest::PlainValue(plain, "values"), servicetest::PlainValue(plain, "pkg")});
    }
    return out;
  }
  static void Answer(const std::string& answer) {
    std::lock_guard lock(Seen().mutex);
    Seen().answer = answer;
  }
  static std::vector<std::string> Texts(const std::vector<OrvelBase::AccessCount>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.ToString().ToUtf8());
    return out;
  }

  testsupport::ConfigSnapshot config_;
};

// A value of zero or more gets a plus sign and a negative one brings its own minus, so a name and
// its value need no other separator. The smallest int64_t is among the cases because its positive
// counterpart does not fit the type, which rules out negating it to print the digits.
TEST(AccessCountText, NameThenSignedValue) {
  struct Case {
    const char16_t* name;
    int64_t value;
    const char* text;
  } cases[] = {
      {u"boot", 3, "boot+3"},
      {u"x", -5, "x-5"},
      {u"zero", 0, "zero+0"},
      {u"big", INT64_MIN, "big-9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((OrvelBase::AccessCount{String(c.name), c.value}.ToString().ToUtf8()), c.text) << c.text;
  }
}

TEST_F(AccessCounters, TheFirstLaunchSendsFirstBootAndBoot) {
  auto client = Launched(ByteArray());
  // The launch may have saved already, so the test compares with the number of saves at this point
  // and not with zero.
  const int savesBefore = client->saves;
  client->ConnectAccessCounter();
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 1u) << "an empty user list sends nothing";
  EXPECT_EQ(sent[0].script, "counter.php");
  EXPECT_EQ(sent[0].values, "first_boot+1,boot+1");
  EXPECT_EQ(sent[0].pkg, "com.example.game");
  EXPECT_TRUE(client->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON).empty());
  EXPECT_EQ(client->saves, savesBefore + 1) << "the emptied list is saved";
}

// Each launch adds one boot to the pending counts in its record. The first launch sends its own,
// so launches two, three and four leave 1 + 1 + 1, which go out as "boot+3".
TEST_F(AccessCounters, UnsentLaunchesAddUpInTheRecord) {
  auto first = Launched(ByteArray());
  first->ConnectAccessCounter();
  // The record is taken after the send, so it carries no pending counts, yet later launches can
  // tell from it that the first boot is past.
  ByteArray record = first->Write();
  // Two launches end unsent; the third sends all three boots.
  for (int launch = 0; launch < 2; ++launch) record = Launched(record)->Write();
  auto later = Launched(record);
  later->ConnectAccessCounter();
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].values, "boot+3") << "no further first_boot";
}

TEST_F(AccessCounters, TheUserListGoesWithoutThePackage) {
  auto client = Launched(ByteArray());
  client->AccessCounter(OrvelBase::ACCESSCOUNT_USER, u"x", -5);
  // The value defaults to 1, and kind 7 shares one list with ACCESSCOUNT_USER. The next call
  // therefore adds to the same entry, 1 + 2, which is sent as "win+3" behind the earlier "x-5".
  client->AccessCounter(7, u"win");  // any kind but the common one is a user count
  client->AccessCounter(OrvelBase::ACCESSCOUNT_USER, u"win", 2);
  client->ConnectAccessCounter();
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].script, "counter.php");
  EXPECT_EQ(sent[1].script, "user_counter.php");
  EXPECT_EQ(sent[1].values, "x-5,win+3");
  EXPECT_TRUE(client->GetAccessCounts(OrvelBase::ACCESSCOUNT_USER).empty());
}

TEST_F(AccessCounters, NothingGoesOutLoggedOutOrOffline) {
  auto client = Launched(ByteArray());
  client->AddAccessCount(OrvelBase::ACCESSCOUNT_USER, u"win", 1);
  client->SetLogin(false);
  client->ConnectAccessCounter();
  // Login is put back first, so that the offline mode alone has to stop the second attempt.
  client->SetLogin(true);
  OrvelBase::SetOfflineMode(true);
  client->ConnectAccessCounter();
  // The offline mode is static and not a part of this client, so it has to be switched off again
  // for whatever runs next.
  OrvelBase::SetOfflineMode(false);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Texts(client->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON)),
            (std::vector<std::string>{"first_boot+1", "boot+1"}));
  EXPECT_EQ(Texts(client->GetAccessCounts(OrvelBase::ACCESSCOUNT_USER)), (std::vector<std::string>{"win+1"}));
}

// The counts sent and the counts made meanwhile must both survive a failure. The request carries
// first_boot 1 and boot 1; the hook adds boot 2 and during 1; after the failure the list is
// first_boot 1, boot 1 + 2 = 3, during 1, with the sent names in front.
TEST_F(AccessCounters, AFailedSendKeepsEveryCountAndTheUserListWaits) {
  auto client = Launched(ByteArray());
  client->AddAccessCount(OrvelBase::ACCESSCOUNT_USER, u"win", 1);
  Answer("NG\n1\nrefused");
  {
    std::lock_guard lock(Seen().mutex);
    // The hook counts from a server thread while ConnectAccessCounter waits for the answer. If the
    // client held a lock on its lists for the length of the request, this would deadlock.
    Seen().whileSending = [client] {
      client->AddAccessCount(OrvelBase::ACCESSCOUNT_COMMON, u"boot", 2);
      client->AddAccessCount(OrvelBase::ACCESSCOUNT_COMMON, u"during", 1);
    };
  }
  EXPECT_ANY_THROW(client->ConnectAccessCounter());
  const auto sent = Requests();
  ASSERT_EQ(sent.size(), 1u) << "the user list is not sent after the common send failed";
  EXPECT_EQ(Texts(client->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON)),
            (std::vector<std::string>{"first_boot+1", "boot+3", "during+1"}));
  EXPECT_EQ(Texts(client->GetAccessCounts(OrvelBase::ACCESSCOUNT_USER)), (std::vector<std::string>{"win+1"}));

  // The next request's hook retries, sending the merged counts.
  {
    std::lock_guard lock(Seen().mutex);
    // Left in place, the hook would add its boot 2 and during 1 again in the middle of the retry.
    Seen().whileSending = nullptr;
  }
  Answer("OK");
  // Connect is static and works through the set instance, so this client has to be installed
  // before the call.
  OrvelBase::SetInstance(client);
  OrvelBase::Connect(String());
  const auto retried = Requests();
  // The failed request is still at index 0, so the retry's common and user lists are at 1 and 2.
  ASSERT_EQ(retried.size(), 3u);
  EXPECT_EQ(retried[1].values, "first_boot+1,boot+3,during+1");
  EXPECT_EQ(retried[2].values, "win+1");
}

// Only what was sent may be removed after a success. One boot goes out and another is counted
// during the request, so exactly one is left, and first_boot is gone.
TEST_F(AccessCounters, CountsMadeDuringASuccessfulSendStayPending) {
  auto client = Launched(ByteArray());
  {
    std::lock_guard lock(Seen().mutex);
    Seen().whileSending = [client] { client->AddAccessCount(OrvelBase::ACCESSCOUNT_COMMON, u"boot", 1); };
  }
  client->ConnectAccessCounter();
  EXPECT_EQ(Texts(client->GetAccessCounts(OrvelBase::ACCESSCOUNT_COMMON)), (std::vector<std::string>{"boot+1"}));
}

// Counting saves by default, and an exception from that save must neither reach the caller nor
// undo the count. The second call passes false to skip the save; its 4 joins the 1 already held to
// make 5.
TEST_F(AccessCounters, AFailedSaveWhileCountingKeepsTheCount) {
  auto client = Launched(ByteArray());
  client->failSave = true;
  const int before = client->saves;
  EXPECT_NO_THROW(client->AccessCounter(OrvelBase::ACCESSCOUNT_USER, u"win"));
  EXPECT_EQ(client->saves, before + 1);
  client->AccessCounter(OrvelBase::ACCESSCOUNT_USER, u"win", 4, false);
  EXPECT_EQ(client->saves, before + 1) << "no save asked";
  EXPECT_EQ(Texts(client->GetAccessCounts(OrvelBase::ACCESSCOUNT_USER)), (std::vector<std::string>{"win+5"}));
}

// INT64_MAX + 5 does not fit the type, and signed overflow is undefined in C++, so the sum has to
// stop at the limit.
TEST_F(AccessCounters, ACounterSaturatesInsteadOfWrapping) {
  auto client = Launched(ByteArray());
  client->AddAccessCount(OrvelBase::ACCESSCOUNT_USER, u"n", INT64_MAX);
  client->AddAccessCount(OrvelBase::ACCESSCOUNT_USER, u"n", 5);
  EXPECT_EQ(client->GetAccessCounts(OrvelBase::ACCESSCOUNT_USER)[0].value_, INT64_MAX);
}

}  // namespace

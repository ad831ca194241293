// The framework's service client through its whole start against the
// stand-in over TLS: the identity kept from one launch to the next, the
// announced version, a server error at network level MIDDLE, the deferred requests with the user
// of their moment, and the user operation that retires the account.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/io/net/Http.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Server.h"

namespace standin {
namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::String;

// A launch of the game's client: it keeps its record where its saves put
// it and notes each login's script text before it is scrambled.
class LaunchClient final : public OrvelBase {
 public:
  void Save() override {
    if (IsInit()) record = Write();
  }
  void SaveAll() override {}
  void OnPreConnection(String& url, ByteArray& /*send*/) override { loginCgis.push_back(url.ToUtf8()); }
  void SetUser(const std::string& id) { userId_ = String::FromUtf8(id); }

  ByteArray record;
  std::vector<std::string> loginCgis;
};

// What the test script saw: the names its requests carried, with the user.
struct Seen {
  std::mutex mutex;
  std::vector<std::string> names;
  std::vector<int32_t> users;
};

class ClientServiceTest : public standintest::StandinFixture<> {
 protected:
  ClientServiceTest() {
    ScriptRegistry scripts = ServiceScripts();
    // "task.php?n=<name>": taken, or refused with code 1 when the name is
    // on the refusal list.
    scripts.Add("task.php", Access::KnownUser, [this](Call& call) {
      const std::string* name = call.request.Find("n");
      std::lock_guard lock(seen_.mutex);
      seen_.names.push_back(name ? *name : "");
      seen_.users.push_back(call.user->userId);
      for (const std::string& refused : refuse_) {
        if (name && *name == refused) return Answer::Error(code::kNg, "refused");
      }
      return Answer::Ok("");
    });
    Start("service", std::move(scripts), [this](const std::string&) {
      std::lock_guard lock(seen_.mutex);
      ++requests_;
    });
    address_ = String::FromUtf8(server_->GetProfile().address);
    savedCommon_ = OrvelBase::COMMON_SERVER_PUBLIC.Get();
    OrvelBase::COMMON_SERVER_PUBLIC = address_;
    orvel::PlayerPrefs::DeleteAll();
  }
  ~ClientServiceTest() override {
    OrvelBase::SetInstance(nullptr);
    OrvelBase::COMMON_SERVER_PUBLIC = savedCommon_;
    orvel::PlayerPrefs::DeleteAll();
  }

  // A launch: a fresh client registered, initialised with `record` and
  // the stand-in as its host, then started.
  std::shared_ptr<LaunchClient> Launch(const ByteArray& record, int32_t level = OrvelBase::NETLEVEL_LOW) {
    auto client = std::make_shared<LaunchClient>();
    OrvelBase::SetInstance(client);
    client->Init(211, address_, address_, record, level);
    client->Start();
    return client;
  }
  void Refuse(std::vector<std::string> names) {
    std::lock_guard lock(seen_.mutex);
    refuse_ = std::move(names);
  }
  std::vector<std::string> Names() {
    std::lock_guard lock(seen_.mutex);
    return seen_.names;
  }
  std::vector<int32_t> Users() {
    std::lock_guard lock(seen_.mutex);
    return seen_.users;
  }
  int Requests() {
    std::lock_guard lock(seen_.mutex);
    return requests_;
  }
  // The queue by the names its tasks were queued with (their addresses are
  // scrambled, so each is told by its own address).
  std::vector<std::string> Queued(const OrvelBase& client) {
    std::vector<std::string> out;
    for (const auto& t : client.GetConnectTasks()) {
      const auto it = taskNames_.find(t.url.ToUtf8());
      out.push_back(it == taskNames_.end() ? "?" : it->second);
    }
    return out;
  }
  void QueueTask(const std::string& name) {
    OrvelBase::ConnectAsync(String(u"task.php") + OrvelBase::MakeQuery(u"n", String::FromUtf8(name)), ByteArray());
    taskNames_[OrvelBase::GetInstance().GetConnectTasks().back().url.ToUtf8()] = name;
  }

  String address_;
  String savedCommon_;
  Seen seen_;
  std::vector<std::string> refuse_;  // guarded by seen_.mutex
  int requests_ = 0;                 // guarded by seen_.mutex
  std::map<std::string, std::string> taskNames_;
};

TEST_F(ClientServiceTest, TheFirstLaunchSendsNoUserIdAndTheNextTheStoredOne) {
  const auto first = Launch(ByteArray());
  ASSERT_TRUE(first->IsStart());
  ASSERT_TRUE(first->IsLogin());
  const std::string userId = first->GetUserId().ToUtf8();
  const std::string friendId = first->GetFriendId().ToUtf8();
  ASSERT_TRUE(Users::ParseUserId(userId).has_value()) << userId;
  ASSERT_EQ(first->loginCgis.size(), 1u);
  EXPECT_EQ(first->loginCgis[0].find("userid"), std::string::npos) << first->loginCgis[0];
  ASSERT_GT(first->record.Length(), 0);

  const auto next = Launch(first->record);
  ASSERT_TRUE(next->IsLogin());
  ASSERT_EQ(next->loginCgis.size(), 1u);
  EXPECT_NE(next->loginCgis[0].find("&userid="), std::string::npos) << next->loginCgis[0];
  // The stand-in gives an id it does not know a new identity: the same one
  // back means the stored id reached it.
  EXPECT_EQ(next->GetUserId().ToUtf8(), userId);
  EXPECT_EQ(next->GetFriendId().ToUtf8(), friendId);
  EXPECT_EQ(next->GetStartCount(), 2);
}

TEST_F(ClientServiceTest, TheLoginTakesTheAnnouncedVersion) {
  const auto same = Launch(ByteArray());
  EXPECT_EQ(same->GetLatestVersion(), 211);
  server_->SetAnnouncedVersion(212);
  const auto next = Launch(same->record);
  EXPECT_EQ(next->GetLatestVersion(), 212);
  EXPECT_EQ(next->GetAppliVersion(), 211);
}

TEST_F(ClientServiceTest, AServerErrorAtLevelMiddleLetsTheStartGoOn) {
  server_->SetMaintenance(true);
  const auto middle = Launch(ByteArray(), OrvelBase::NETLEVEL_MIDDLE);
  EXPECT_TRUE(middle->IsStart()) << "the failed login did not stop the start";
  EXPECT_FALSE(middle->IsLogin());
  EXPECT_EQ(middle->GetUserId(), String(u""));
  EXPECT_FALSE(middle->ConnectLogin(false, false));
  EXPECT_EQ(orvel::Http::GetErrorCode(), code::kMaintenance);

  auto high = std::make_shared<LaunchClient>();
  OrvelBase::SetInstance(high);
  high->Init(211, address_, address_, ByteArray(), OrvelBase::NETLEVEL_HIGH);
  EXPECT_ANY_THROW(high->Start());
  EXPECT_FALSE(high->IsStart());
}

TEST_F(ClientServiceTest, DeferredRequestsLeaveWithTheUserOfTheirMoment) {
  // Queued before any login: the stored addresses name no user.
  auto client = std::make_shared<LaunchClient>();
  OrvelBase::SetInstance(client);
  client->Init(211, address_, address_, ByteArray(), OrvelBase::NETLEVEL_LOW);
  QueueTask("a");
  QueueTask("b");
  EXPECT_TRUE(Names().empty());
  client->Start();  // the login sends the queue
  ASSERT_TRUE(client->IsLogin());
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  const int32_t user = client->GetUserIdInt();
  EXPECT_EQ(Users(), (std::vector<int32_t>{user, user}));
  EXPECT_EQ(client->GetAsyncConnectNum(), 0);
}

TEST_F(ClientServiceTest, AFailingDeferredRequestWaitsBehindTheOthersAndGoesAfterTwo) {
  const auto client = Launch(ByteArray());
  ASSERT_TRUE(client->IsLogin());
  Refuse({"b"});
  QueueTask("a");
  QueueTask("b");
  QueueTask("c");
  OrvelBase::ExecuteAsyncConnects();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Queued(*client), (std::vector<std::string>{"c", "b"})) << "c waits for the next run";
  OrvelBase::ExecuteAsyncConnects();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "b"}));
  EXPECT_EQ(client->GetAsyncConnectNum(), 0) << "b is dropped after its second failure";
}

TEST_F(ClientServiceTest, MaintenanceLeavesTheDeferredQueueAsItWas) {
  const auto client = Launch(ByteArray());
  ASSERT_TRUE(client->IsLogin());
  QueueTask("a");
  QueueTask("b");
  server_->SetMaintenance(true);
  OrvelBase::ExecuteAsyncConnects();
  OrvelBase::ExecuteAsyncConnects();
  const auto tasks = client->GetConnectTasks();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(Queued(*client), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(tasks[0].count, 0);
  EXPECT_EQ(tasks[1].count, 0);
  server_->SetMaintenance(false);
  OrvelBase::ExecuteAsyncConnects();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(client->GetAsyncConnectNum(), 0);
}

TEST_F(ClientServiceTest, TheUserOperationRetiresTheAccount) {
  const auto client = Launch(ByteArray());
  ASSERT_TRUE(client->IsLogin());
  const std::string retired = client->GetUserId().ToUtf8();
  // Another mode with an extra text: the stand-in takes the longer body.
  EXPECT_TRUE(client->ConnectUser(u"1", u"x"));
  EXPECT_NO_THROW(OrvelBase::Connect(u"task.php?n=kept")) << "the account still answers";
  // The stand-in refuses any body but the caller's own four-byte id.
  EXPECT_TRUE(client->ConnectUser(u"2", String()));
  EXPECT_ANY_THROW(OrvelBase::Connect(u"task.php?n=gone")) << "the retired id names nobody";
  EXPECT_EQ(orvel::Http::GetErrorCode(), code::kNg);
  EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
  ASSERT_TRUE(client->ConnectLogin(true, false));
  EXPECT_NE(client->GetUserId().ToUtf8(), retired) << "the next login is a new account";
}

TEST_F(ClientServiceTest, OfflineTheUserOperationSendsNothing) {
  const auto client = Launch(ByteArray());
  ASSERT_TRUE(client->IsLogin());
  const int before = Requests();
  OrvelBase::SetOfflineMode(true);
  EXPECT_TRUE(client->ConnectUser(u"2", String()));
  EXPECT_EQ(Requests(), before);
  OrvelBase::SetOfflineMode(false);
  EXPECT_NO_THROW(OrvelBase::Connect(u"task.php?n=still")) << "the account was not retired";
}

}  // namespace
}  // namespace standin

// The client's usage counters reach the stand-in over TLS: the login's
// request hook sends both lists, the stand-in takes them, and a request
// without its "values" or its user is refused.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/io/net/Http.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Server.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

class CountingClient : public orvel::OrvelBase {
 public:
  explicit CountingClient(const Profile& profile) {
    host_ = orvel::String::FromUtf8(profile.address);
    appliVersion_ = 211;
  }
  void Save() override {}
  void SaveAll() override {}
};

class CounterScriptTest : public ::testing::Test {
 protected:
  CounterScriptTest() {
    dir_ = fs::temp_directory_path() / ("skybase_standin_counter_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    Settings settings;
    settings.profileFolder = dir_;
    settings.log = [](const std::string&) {};
    server_ = std::make_unique<Server>(std::move(settings), BaseScripts());
    settings_ = std::make_unique<standintest::ClientSettings>(server_->GetProfile());
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    client_ = std::make_shared<CountingClient>(server_->GetProfile());
    orvel::OrvelBase::SetInstance(client_);
  }
  ~CounterScriptTest() override {
    orvel::OrvelBase::SetInstance(nullptr);
    orvel::ClockTime::ResetForTest();
    settings_.reset();
    server_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path dir_;
  std::unique_ptr<Server> server_;
  std::unique_ptr<standintest::ClientSettings> settings_;
  std::shared_ptr<CountingClient> client_;
};

TEST_F(CounterScriptTest, TheLoginsHookSendsBothListsAndTheStandinTakesThem) {
  client_->AddAccessCount(orvel::OrvelBase::ACCESSCOUNT_COMMON, u"first_boot", 1);
  client_->AddAccessCount(orvel::OrvelBase::ACCESSCOUNT_COMMON, u"boot", 1);
  client_->AddAccessCount(orvel::OrvelBase::ACCESSCOUNT_USER, u"x", -5);
  ASSERT_TRUE(client_->ConnectLogin(true, false));
  EXPECT_TRUE(client_->GetAccessCounts(orvel::OrvelBase::ACCESSCOUNT_COMMON).empty());
  EXPECT_TRUE(client_->GetAccessCounts(orvel::OrvelBase::ACCESSCOUNT_USER).empty());
}

TEST_F(CounterScriptTest, ACountNeedsItsValuesAndAKnownUser) {
  ASSERT_TRUE(client_->ConnectLogin(true, false));
  const std::string host = server_->GetProfile().address;
  const std::string user = client_->GetUserId().ToUtf8();
  struct Case {
    std::string userId;
    std::string cgi;
    std::string status;
    int32_t code;
  } cases[] = {
      {user, "counter.php&values=boot%2B1", "OK", 0},
      {user, "user_counter.php&values=x-5", "OK", 0},
      {user, "counter.php", "NG", code::kParamMissing},
      {"", "counter.php&values=boot%2B1", "NG", code::kNg},
  };
  for (const Case& c : cases) {
    const standintest::Reply r = standintest::Send(standintest::ClientUrl(host, c.userId, c.cgi));
    EXPECT_EQ(r.transportError, "") << c.cgi;
    EXPECT_EQ(r.status, c.status) << c.cgi;
    EXPECT_EQ(r.code, c.code) << c.cgi;
  }
}

}  // namespace
}  // namespace standin

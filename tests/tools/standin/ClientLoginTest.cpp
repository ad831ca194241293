// The framework's own service client against the stand-in over TLS: its
// login takes the identity the stand-in gives and keeps it, and its user
// operation reaches the script with the body it built.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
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

// The client with the host of a profile; its saves keep nothing.
class ProfileClient : public orvel::OrvelBase {
 public:
  explicit ProfileClient(const Profile& profile) {
    host_ = orvel::String::FromUtf8(profile.address);
    appliVersion_ = 211;
  }
  void Save() override {}
  void SaveAll() override {}
  void SetUser(const std::string& id) { userId_ = orvel::String::FromUtf8(id); }
};

class ClientLoginTest : public ::testing::Test {
 protected:
  ClientLoginTest() {
    dir_ = fs::temp_directory_path() / ("skybase_standin_client_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    ScriptRegistry scripts = BaseScripts();
    scripts.Add("user_operation.php", Access::KnownUser, [this](Call& call) {
      operationBody_ = call.request.body;
      operationUser_ = call.user->userId;
      const std::string* mode = call.request.Find("mode");
      operationMode_ = mode ? *mode : "";
      return Answer::Ok("");
    });
    Settings settings;
    settings.profileFolder = dir_;
    settings.log = [](const std::string&) {};
    server_ = std::make_unique<Server>(std::move(settings), std::move(scripts));
    settings_ = std::make_unique<standintest::ClientSettings>(server_->GetProfile());
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    client_ = std::make_shared<ProfileClient>(server_->GetProfile());
    orvel::OrvelBase::SetInstance(client_);
  }
  ~ClientLoginTest() override {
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
  std::shared_ptr<ProfileClient> client_;
  std::string operationBody_;
  std::string operationMode_;
  std::atomic<int32_t> operationUser_{0};
};

TEST_F(ClientLoginTest, LoginTakesTheGivenIdentityAndKeepsIt) {
  ASSERT_TRUE(client_->ConnectLogin(true, false));
  const std::string userId = client_->GetUserId().ToUtf8();
  const std::string friendId = client_->GetFriendId().ToUtf8();
  ASSERT_TRUE(Users::ParseUserId(userId).has_value()) << userId;
  EXPECT_EQ(friendId.size(), 9u);
  EXPECT_EQ(client_->GetLatestVersion(), 211);
  EXPECT_TRUE(client_->IsLogin());

  ASSERT_TRUE(client_->ConnectLogin(true, false));
  EXPECT_EQ(client_->GetUserId().ToUtf8(), userId);
  EXPECT_EQ(client_->GetFriendId().ToUtf8(), friendId);

  // A user id from elsewhere is replaced by one of the stand-in's own.
  client_->SetUser("12");
  ASSERT_TRUE(client_->ConnectLogin(true, false));
  EXPECT_NE(client_->GetUserId().ToUtf8(), "12");
  EXPECT_NE(client_->GetUserId().ToUtf8(), userId);
}

TEST_F(ClientLoginTest, UserOperationPostsItsFourBytes) {
  ASSERT_TRUE(client_->ConnectLogin(true, false));
  const int32_t userId = client_->GetUserIdInt();
  ASSERT_TRUE(client_->ConnectUser(u"2", orvel::String()));
  ASSERT_EQ(operationBody_.size(), 4u);
  const auto byte = [this](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(operationBody_[i])); };
  EXPECT_EQ(static_cast<int32_t>(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)), userId);
  EXPECT_EQ(operationUser_.load(), userId);
  EXPECT_EQ(operationMode_, "2");
}

TEST_F(ClientLoginTest, MaintenanceReachesTheClientAsItsCode) {
  server_->SetMaintenance(true);
  EXPECT_ANY_THROW(client_->ConnectLogin(true, false));
  EXPECT_EQ(orvel::Http::GetErrorCode(), code::kMaintenance);
  EXPECT_FALSE(client_->IsLogin());
}

}  // namespace
}  // namespace standin

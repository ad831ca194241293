// The framework's own service client against the stand-in over TLS: its
// login takes the identity the stand-in gives and keeps it, and its user
// operation reaches the script with the body it built.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "framework/io/net/Http.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Server.h"

namespace standin {
namespace {

using ProfileClient = standintest::KitClient;

class ClientLoginTest : public standintest::StandinFixture<> {
 protected:
  ClientLoginTest() {
    ScriptRegistry scripts = BaseScripts();
    scripts.Add("user_operation.php", Access::KnownUser, [this](Call& call) {
      operationBody_ = call.request.body;
      operationUser_ = call.user->userId;
      const std::string* mode = call.request.Find("mode");
      operationMode_ = mode ? *mode : "";
      return Answer::Ok("");
    });
    Start("client", std::move(scripts));
    client_ = MakeClient();
  }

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

// The client's usage counters reach the stand-in over TLS: the login's
// request hook sends both lists, the stand-in takes them, and a request
// without its "values" or its user is refused.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/io/net/Http.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Server.h"

namespace standin {
namespace {

class CounterScriptTest : public standintest::StandinFixture<> {
 protected:
  CounterScriptTest() {
    Start("counter", BaseScripts());
    client_ = MakeClient();
  }

  std::shared_ptr<standintest::KitClient> client_;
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

// The single-purpose requests of the service client against a loopback
// service: the score registration and the ranking send their keys in order
// and answer the first piece, a gift answer gives its non-blank lines, and
// the version request sets the latest version without logging in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/service/RecordingService.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"

namespace {

using orvel::OrvelBase;
using orvel::String;
using Pieces = std::vector<std::pair<std::string, std::string>>;

servicetest::RecordingLoopback& Service() {
  static servicetest::RecordingLoopback service(R"(/android/gm\d+/cgi/(regist_score|ranking|gift|version)\.php)",
                                                "OK\n", {0x44, 0x0F, 0xA1});
  return service;
}

using ScoreClient = servicetest::LoggedInClient<>;

class ScoreRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    servicetest::BeginLoopbackClient(Service().queryKey);
    client_ = std::make_shared<ScoreClient>(Service().Url());
    OrvelBase::SetInstance(client_);
    Service().Clear();
  }
  void TearDown() override { servicetest::EndLoopbackClient(); }
  static void Answer(const std::string& answer) { Service().Answer(answer); }
  static std::vector<std::string> Targets() { return Service().Targets(); }
  // The script and the request's own query pieces of the last request.
  static std::pair<std::string, Pieces> Last() {
    const std::vector<std::string> targets = Targets();
    if (targets.empty()) return {"(none)", {}};
    const std::string& target = targets.back();
    const size_t slash = target.rfind('/', target.find('?'));
    const std::string script = target.substr(slash + 1, target.find('?') - slash - 1);
    const std::string plain = servicetest::PlainQuery(String::FromUtf8(target), Service().queryKey);
    return {script, plain.empty() ? Pieces() : servicetest::OwnPieces(plain)};
  }
  static std::vector<std::string> Lines(const orvel::Array<String>& lines) {
    std::vector<std::string> out;
    for (const String& line : lines) out.push_back(line.ToUtf8());
    return out;
  }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<ScoreClient> client_;
};

TEST_F(ScoreRequest, ScoresAndRankingsSendTheirKeysInOrderAndAnswerTheFirstPiece) {
  Answer("OK\n1|10,2|20");
  EXPECT_EQ(testsupport::TextOf(client_->ConnectRegistScore(u"3", u"1200", u"", u"1")), "1|10,2|20");
  // An empty value sends no key.
  EXPECT_EQ(Last(), (std::pair<std::string, Pieces>{"regist_score.php", {{"m", "3"}, {"s", "1200"}, {"all", "1"}}}));

  Answer("OK\n12,345|Ace");
  EXPECT_EQ(testsupport::TextOf(client_->ConnectRanking(u"3", u"0", u"2")), "12,345|Ace");
  EXPECT_EQ(Last(), (std::pair<std::string, Pieces>{"ranking.php", {{"m", "3"}, {"r", "0"}, {"p", "2"}}}));

  // A refused request is the caller's failure.
  Answer("NG\n5\nno ranking");
  EXPECT_ANY_THROW(client_->ConnectRanking(u"3", u"0", u"2"));

  // Offline: null, and nothing is sent.
  OrvelBase::SetOfflineMode(true);
  EXPECT_TRUE(client_->ConnectRegistScore(u"3", u"1200", u"", u"1").IsNull());
  EXPECT_TRUE(client_->ConnectRanking(u"3", u"0", u"2").IsNull());
  EXPECT_EQ(Targets().size(), 3u);
}

TEST_F(ScoreRequest, AGiftAnswerGivesItsLinesTrimmedWithoutTheBlankOnes) {
  struct Case {
    const char* answer;
    std::vector<std::string> lines;
  } cases[] = {
      {"OK\n medal,30 \n\n\t\nitem,7\r\n  \n", {"medal,30", "item,7"}},
      {"OK\n\n\n", {}},
      {"OK\n", {}},
      {"OK\n勲章の贈り物\n", {"勲章の贈り物"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Answer(c.answer);
    const orvel::Array<String> lines = client_->ConnectGift(u"AB12-CD");
    ASSERT_FALSE(lines.IsNull());
    EXPECT_EQ(Lines(lines), c.lines);
    EXPECT_EQ(Last(), (std::pair<std::string, Pieces>{"gift.php", {{"pw", "AB12-CD"}}}));
  }
  OrvelBase::SetOfflineMode(true);
  const orvel::Array<String> offline = client_->ConnectGift(u"AB12-CD");
  ASSERT_FALSE(offline.IsNull());
  EXPECT_EQ(offline.Length(), 0);
  EXPECT_EQ(Targets().size(), std::size(cases));
}

TEST_F(ScoreRequest, TheVersionRequestSetsTheLatestVersionWithoutALogin) {
  // Not logged in: an automatic login would go to a script this service
  // does not have.
  client_->SetLogin(false);
  EXPECT_EQ(client_->GetLatestVersion(), 211);  // none announced: the application's own
  Answer("OK\n215");
  EXPECT_EQ(client_->CgiVersion(), String(u"215"));
  client_->ConnectVersion();
  EXPECT_EQ(client_->GetLatestVersion(), 215);
  EXPECT_EQ(Last().first, "version.php");
  EXPECT_TRUE(Last().second.empty());

  // Not a number: FormatException, the version unchanged.
  Answer("OK\nsoon");
  EXPECT_THROW(client_->ConnectVersion(), sys::FormatException);
  EXPECT_EQ(client_->GetLatestVersion(), 215);
  EXPECT_EQ(Targets().size(), 3u);

  // Offline: 100, without a request.
  OrvelBase::SetOfflineMode(true);
  EXPECT_EQ(client_->CgiVersion(), String(u"100"));
  client_->ConnectVersion();
  EXPECT_EQ(client_->GetLatestVersion(), 100);
  EXPECT_EQ(Targets().size(), 3u);
}

}  // namespace

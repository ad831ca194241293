// The line-up requests of the common server against a loopback service: the
// list is asked only while line-up updates are on and answers its pieces or
// none, the images are asked either way, and neither logs in first.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/service/OrvelBase.h"
#include "tests/framework/service/RecordingService.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"

namespace {

using orvel::OrvelBase;
using orvel::String;

using Seen = servicetest::RecordedRequests;

servicetest::RecordingLoopback& Loopback() {
  static servicetest::RecordingLoopback loopback(R"(/com/cgi/lineup\.php)", "OK\n");
  return loopback;
}
Seen& Service() { return Loopback().seen; }
testsupport::LoopbackServer& Server() { return Loopback().server; }

const orvel::ByteArray& QueryKey() {
  static const orvel::ByteArray key = {0x5A, 0x21, 0x7C};
  return key;
}

using LineupClient = servicetest::LoggedInClient<>;

// A split answer: "OK", then each piece after its int32 length.
std::string Pieces(const std::vector<std::string>& pieces) {
  std::string out = "OK\n";
  for (const std::string& p : pieces) {
    const auto n = static_cast<uint32_t>(p.size());
    out += {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
    out += p;
  }
  return out;
}

class LineupRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    servicetest::BeginLoopbackClient(QueryKey());
    common_ = OrvelBase::COMMON_SERVER_PUBLIC.Get();
    commonDev_ = OrvelBase::COMMON_SERVER_DEVELOP.Get();
    updateLineup_ = OrvelBase::IsUpdateLineup.load();
    OrvelBase::COMMON_SERVER_PUBLIC = String::FromUtf8(Server().Url("/"));
    OrvelBase::COMMON_SERVER_DEVELOP = String::FromUtf8(Server().Url("/"));
    client_ = std::make_shared<LineupClient>(Server().Url("/"));
    // Not logged in: a login before the request would go to a script this
    // service does not have.
    client_->SetLogin(false);
    OrvelBase::SetInstance(client_);
    std::lock_guard lock(Service().mutex);
    Service().targets.clear();
    Service().bodies.clear();
  }
  void TearDown() override {
    OrvelBase::IsUpdateLineup = updateLineup_;
    OrvelBase::COMMON_SERVER_PUBLIC = common_;
    OrvelBase::COMMON_SERVER_DEVELOP = commonDev_;
    servicetest::EndLoopbackClient();
  }
  static void Answer(const std::string& answer) {
    std::lock_guard lock(Service().mutex);
    Service().answer = answer;
  }
  static std::vector<std::string> Targets() {
    std::lock_guard lock(Service().mutex);
    return Service().targets;
  }
  static std::string Plain() {
    const std::vector<std::string> targets = Targets();
    return targets.empty() ? std::string() : servicetest::PlainQuery(String::FromUtf8(targets.back()), QueryKey());
  }
  static std::vector<std::string> Texts(const orvel::Array<orvel::ByteArray>& pieces) {
    std::vector<std::string> out;
    for (const orvel::ByteArray& piece : pieces) out.push_back(testsupport::TextOf(piece));
    return out;
  }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<LineupClient> client_;
  String common_, commonDev_;
  bool updateLineup_ = true;
};

TEST_F(LineupRequest, TheListIsAskedOnlyWhileLineupUpdatesAreOn) {
  OrvelBase::IsUpdateLineup = true;
  Answer(Pieces({"3", "sky.png"}));
  const orvel::Array<orvel::ByteArray> pieces = client_->ConnectLineupList(u"20240501");
  ASSERT_FALSE(pieces.IsNull());
  EXPECT_EQ(Texts(pieces), (std::vector<std::string>{"3", "sky.png"}));
  EXPECT_EQ(servicetest::PlainValue(Plain(), "mode"), "list");
  EXPECT_EQ(servicetest::PlainValue(Plain(), "time"), "20240501");

  // An answer without pieces is none.
  Answer("OK\n");
  EXPECT_TRUE(client_->ConnectLineupList(u"20240501").IsNull());
  ASSERT_EQ(Targets().size(), 2u);

  // Off: none, and nothing is sent.
  OrvelBase::IsUpdateLineup = false;
  Answer(Pieces({"3", "sky.png"}));
  EXPECT_TRUE(client_->ConnectLineupList(u"20240501").IsNull());
  EXPECT_EQ(Targets().size(), 2u);
}

TEST_F(LineupRequest, TheImagesAreAskedWhateverTheLineupSwitch) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    OrvelBase::IsUpdateLineup = on;
    Answer(Pieces({"pic-a", "pic-b"}));
    const size_t before = Targets().size();
    EXPECT_EQ(Texts(client_->ConnectLineupImage(u"a.png,b.png")), (std::vector<std::string>{"pic-a", "pic-b"}));
    ASSERT_EQ(Targets().size(), before + 1);
    EXPECT_EQ(servicetest::PlainValue(Plain(), "mode"), "img");
    EXPECT_EQ(servicetest::PlainValue(Plain(), "files"), "a.png,b.png");
  }
}

}  // namespace

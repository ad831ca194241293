// The line-up requests of the common server against a loopback service: the
// list is asked only while line-up updates are on and answers its pieces or
// none, the images are asked either way, and neither logs in first.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/service/OrvelBase.h"
#include "tests/framework/service/RecordingService.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"

namespace {

using orvel::OrvelBase;
using orvel::String;

servicetest::RecordingLoopback& Service() {
  static servicetest::RecordingLoopback service(R"(/com/cgi/lineup\.php)", "OK\n", {0x5A, 0x21, 0x7C});
  return service;
}

using LineupClient = servicetest::LoggedInClient<>;

// A split answer: "OK", then each piece after its int32 length.
std::string Pieces(const std::vector<std::string>& pieces) {
  std::string out = "OK\n";
  for (const std::string& p : pieces) out += servicetest::Piece(p);
  return out;
}

class LineupRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    servicetest::BeginLoopbackClient(Service().queryKey);
    updateLineup_ = OrvelBase::IsUpdateLineup.load();
    client_ = std::make_shared<LineupClient>(Service().Url());
    // Not logged in: a login before the request would go to a script this
    // service does not have.
    client_->SetLogin(false);
    OrvelBase::SetInstance(client_);
    Service().Clear();
  }
  void TearDown() override {
    OrvelBase::IsUpdateLineup = updateLineup_;
    servicetest::EndLoopbackClient();
  }
  static void Answer(const std::string& answer) { Service().Answer(answer); }
  static std::vector<std::string> Targets() { return Service().Targets(); }
  static std::string Plain() { return Service().LastQuery(); }
  static std::vector<std::string> Texts(const orvel::Array<orvel::ByteArray>& pieces) {
    std::vector<std::string> out;
    for (const orvel::ByteArray& piece : pieces) out.push_back(testsupport::TextOf(piece));
    return out;
  }

  testsupport::ConfigSnapshot config_;
  servicetest::CommonServerAt common_{Service().Url()};
  std::shared_ptr<LineupClient> client_;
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

// The data-transfer requests against a loopback service, offline, and the
// expansion of packed answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/service/RecordingService.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"

namespace {

using orvel::ByteArray;
using orvel::Config;
using orvel::OrvelBase;
using orvel::String;
using testsupport::BytesOf;
using testsupport::TextOf;

// A client already logged in, whose host is the loopback server.
using MigrationClient = servicetest::LoggedInClient<>;

// Sends the data-transfer requests of a logged-in client to a loopback server and checks the
// query, the posted body and the parsed answer. The server is built once and shared, so SetUp
// clears its record and registers a new client for each test. Each online test puts its answer in
// place before the request, since the server replies with whatever was set last. The expansion
// test at the end needs neither server nor client and calls the static Expand directly.
servicetest::RecordingLoopback& Service() {
  static servicetest::RecordingLoopback service(R"(/android/gm\d+/cgi/migration\.php)", "OK\n", {0x11, 0x22, 0x33});
  return service;
}

class MigrationRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    servicetest::BeginLoopbackClient(Service().queryKey);
    client_ = std::make_shared<MigrationClient>(Service().Url());
    OrvelBase::SetInstance(client_);
    Service().Clear();
  }
  // The configuration snapshot is a member, so it is destroyed only after this has run.
  void TearDown() override { servicetest::EndLoopbackClient(); }
  void Answer(const std::string& body) { Service().Answer(body); }
  // The plain query of the last request.
  std::string LastQuery() { return Service().LastQuery(); }
  size_t Requests() { return Service().Count(); }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<MigrationClient> client_;
};

TEST_F(MigrationRequestTest, StartPostsThePayloadAndAnswersTheCode) {
  Answer("OK\nAB12cd");
  // Zero bytes at the front make sure that the payload travels by length and not as a C string.
  const ByteArray payload = {0, 0, 0, 1, 7};
  EXPECT_EQ(client_->ConnectMigrationStart(payload), String(u"AB12cd"));
  const std::string plain = LastQuery();
  EXPECT_EQ(servicetest::PlainValue(plain, "mode"), "start");
  EXPECT_EQ(servicetest::PlainValue(plain, "pw"), "");
  const std::vector<std::string> bodies = Service().Bodies();
  ASSERT_FALSE(bodies.empty());
  // The explicit length 5 is needed, because a string built from the literal alone would end at
  // its first zero byte and be empty.
  EXPECT_EQ(bodies.back(), std::string("\0\0\0\1\7", 5));
}

TEST_F(MigrationRequestTest, StateRequestsNameTheirModeAndCode) {
  struct Case {
    const char* mode;
    // A member pointer lets one loop run three different requests that share a signature. The
    // state request appears twice, with 0 and 7, to show that the number is passed on as it came.
    int32_t (OrvelBase::*request)(const String&);
    const char* answer;
    int32_t expected;
  };
  const Case cases[] = {
      {"complete", &OrvelBase::ConnectMigrationComplete, "OK\n1", 1},
      {"cancel", &OrvelBase::ConnectMigrationCancel, "OK\n-1", -1},
      {"state", &OrvelBase::ConnectMigrationState, "OK\n0", 0},
      {"state", &OrvelBase::ConnectMigrationState, "OK\n7", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.answer);
    Answer(c.answer);
    // The parentheses around the dereferenced member pointer are required, since the call operator
    // binds tighter than .* does.
    EXPECT_EQ(((*client_).*c.request)(u"Code42"), c.expected);
    const std::string plain = LastQuery();
    EXPECT_EQ(servicetest::PlainValue(plain, "mode"), c.mode);
    EXPECT_EQ(servicetest::PlainValue(plain, "pw"), "Code42");
  }
}

// The OK line lets the answer through as a success, so it is the parsing of "yes" that throws the
// FormatException.
TEST_F(MigrationRequestTest, AStateAnswerThatIsNoNumberFails) {
  Answer("OK\nyes");
  EXPECT_THROW(client_->ConnectMigrationState(u"c"), sys::FormatException);
}

// The second line of an NG answer is the error code: 501 can still be read from Http after the
// exception has been caught.
TEST_F(MigrationRequestTest, AnErrorAnswerFails) {
  Answer("NG\n501\nそのコードはありません");
  EXPECT_THROW(client_->ConnectMigrationRead(u"c"), std::exception);
  EXPECT_EQ(orvel::Http::GetErrorCode(), 501);
}

TEST_F(MigrationRequestTest, ReadExpandsAPackedAnswer) {
  // The length 13 is given by hand because the text contains zero bytes: 4 for the count 3, 3 for
  // "abc", 4 for the count 2 and 2 for "de".
  const ByteArray plain = BytesOf(std::string_view("\0\0\0\3abc\0\0\0\2de", 13));
  const ByteArray packed = orvel::Compressor::Compress(plain);
  std::string body = "OK\nZIP";
  // The packed bytes are appended one by one, as they may contain zeros that a C string would stop
  // at.
  for (int32_t i = 0; i < packed.Length(); ++i) body.push_back(static_cast<char>(packed[i]));
  Answer(body);
  EXPECT_EQ(TextOf(client_->ConnectMigrationRead(u"c")), TextOf(plain));
  EXPECT_EQ(servicetest::PlainValue(LastQuery(), "mode"), "read");
}

// Offline, the calls that return text or bytes give null and those that return a number give -1.
// The -1 can also come from the service, as the cancel case above shows, so it does not by itself
// mean offline.
TEST_F(MigrationRequestTest, OfflineNothingIsSent) {
  OrvelBase::SetOfflineMode(true);
  EXPECT_TRUE(client_->ConnectMigrationStart(ByteArray{1}).IsNull());
  EXPECT_TRUE(client_->ConnectMigrationRead(u"c").IsNull());
  EXPECT_EQ(client_->ConnectMigrationComplete(u"c"), -1);
  EXPECT_EQ(client_->ConnectMigrationCancel(u"c"), -1);
  EXPECT_EQ(client_->ConnectMigrationState(u"c"), -1);
  EXPECT_EQ(Requests(), 0u);
}

TEST(MigrationExpand, OnlyALongerZipMarkExpands) {
  EXPECT_TRUE(OrvelBase::Expand(ByteArray()).IsNull());
  const ByteArray mark = BytesOf("ZIP");
  // Three bytes are the mark with nothing behind it, so they come back unchanged rather than being
  // expanded to an empty array.
  EXPECT_EQ(TextOf(OrvelBase::Expand(mark)), "ZIP");
  const ByteArray other = BytesOf("ZAP-data");
  // The first byte matches the mark but the second does not, so the data is passed through.
  EXPECT_EQ(TextOf(OrvelBase::Expand(other)), "ZAP-data");
  const ByteArray plain = BytesOf("hello hello hello");
  const ByteArray packed = orvel::Compressor::Compress(plain);
  // Three bytes more than the packed data leave room for the mark, which is why the copy below
  // writes at i + 3.
  ByteArray marked(packed.Length() + 3);
  marked[0] = 'Z';
  marked[1] = 'I';
  marked[2] = 'P';
  for (int32_t i = 0; i < packed.Length(); ++i) marked[i + 3] = packed[i];
  EXPECT_EQ(TextOf(OrvelBase::Expand(marked)), "hello hello hello");
}

}  // namespace

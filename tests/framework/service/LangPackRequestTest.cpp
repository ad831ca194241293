// The language-pack requests of the common server against a loopback
// service: the check answers true only for 1, the upload sends the text as
// UTF-8 with the same query pieces, and the page address loses its blanks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/service/OrvelBase.h"
#include "tests/framework/service/RecordingService.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/ConfigSnapshot.h"

namespace {

using orvel::OrvelBase;
using orvel::String;

// Runs the client's language-pack calls against one loopback server and reads back what arrived
// there. Service() builds that server on first use and keeps it for the whole program, so its
// record outlives a test and SetUp has to clear it. SetUp also registers a fresh client, and
// TearDown ends the loopback state again. A test sets the answer first, then calls the client,
// then reads the query or the bodies.
servicetest::RecordingLoopback& Service() {
  static servicetest::RecordingLoopback service(R"(/com/cgi/langpack\.php)", "OK\n1", {0x11, 0x22, 0x33});
  return service;
}

using LangClient = servicetest::LoggedInClient<>;

class LangPackRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    servicetest::BeginLoopbackClient(Service().queryKey);
    client_ = std::make_shared<LangClient>(Service().Url());
    OrvelBase::SetInstance(client_);
    Service().Clear();
  }
  void TearDown() override { servicetest::EndLoopbackClient(); }
  void Answer(const std::string& answer) { Service().Answer(answer); }
  std::string Plain() { return Service().LastQuery(); }

  testsupport::ConfigSnapshot config_;
  servicetest::CommonServerAt common_{Service().Url()};
  std::shared_ptr<LangClient> client_;
};

TEST_F(LangPackRequest, TheCheckWantsTheTextOnlyForAnAnswerOfOne) {
  struct Case {
    const char* answer;
    bool wanted;
  } cases[] = {{"OK\n1", true}, {"OK\n0", false}, {"OK\n2", false}};
  // All three requests carry the same arguments, so the query of the last one, read after the
  // loop, stands for each of them.
  for (const Case& c : cases) {
    Answer(c.answer);
    EXPECT_EQ(client_->ConnectLangPackCheck(u"pack.csv", 211, -5), c.wanted) << c.answer;
  }
  const std::string plain = Plain();
  EXPECT_EQ(servicetest::PlainValue(plain, "mode"), "check");
  EXPECT_EQ(servicetest::PlainValue(plain, "file"), "pack.csv");
  EXPECT_EQ(servicetest::PlainValue(plain, "ver"), "211");
  EXPECT_EQ(servicetest::PlainValue(plain, "hash"), "-5");
  // The first line is OK, yet "soon" is no number, so the check throws instead of answering false.
  Answer("OK\nsoon");
  EXPECT_ANY_THROW(client_->ConnectLangPackCheck(u"pack.csv", 211, 1));
}

TEST_F(LangPackRequest, TheUploadSendsTheTextAsUtf8) {
  Answer("OK\n");
  client_->ConnectLangPackSet(u"pack(org).csv", 211, 7, u"名前,Name");
  EXPECT_EQ(servicetest::PlainValue(Plain(), "mode"), "set");
  const std::vector<std::string> bodies = Service().Bodies();
  // Exactly one body is expected because SetUp cleared the record.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0], "名前,Name");
}

TEST_F(LangPackRequest, ThePageAddressLosesBlanksAndIdeographicSpaces) {
  const std::string base = Service().Url();
  // The null second name leaves out the file2 piece altogether.
  EXPECT_EQ(client_->LangPackWebAddress(u"my pack\u3000.csv", String()).ToUtf8(),
            base + "com/cgi/langpack.php?file=mypack.csv");
  EXPECT_EQ(client_->LangPackWebAddress(u"a (org).csv", u"a (cpy).csv").ToUtf8(),
            base + "com/cgi/langpack.php?file=a(org).csv&file2=a(cpy).csv");
}

}  // namespace

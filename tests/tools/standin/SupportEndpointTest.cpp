// The stand-in's support endpoint: its answers read as the protocol gives
// them, files that support leaves are read once under their code and only
// for a week, names that are no code are failed reads limited per address,
// and upload steps are kept as sent. Then the framework's own support
// transfers (OrvelBase::SpIn, SpOut) against a running stand-in over TLS.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Database.h"
#include "tools/standin/SupportEndpoint.h"

namespace standin {
namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::String;

// The request targets below spell the same number out as pid=106, so the two change together;
// otherwise every request would count as a foreign product's.
constexpr int32_t kProduct = 106;
constexpr int64_t kDay = int64_t{24} * 3600 * 1000;

// A null array and an empty one both read as an empty string here, so a test that must tell them
// apart asks IsNull itself.
std::string Text(const ByteArray& b) {
  return b.IsNull() ? std::string() : std::string(reinterpret_cast<const char*>(b.Data()), b.Length());
}

ByteArray Bytes(const std::string& s) {
  ByteArray out(static_cast<int32_t>(s.size()));
  for (size_t i = 0; i < s.size(); ++i) out[static_cast<int32_t>(i)] = static_cast<uint8_t>(s[i]);
  return out;
}

// Data of n bytes that differs along its length.
std::string Pattern(size_t n) {
  std::string out(n, '\0');
  // The i * 7 part alone repeats every 256 bytes, and the i / 251 part shifts each repeat. Byte 0
  // is 0, byte 256 is 1793 mod 256 = 1, and byte 1048576, the first of a second chunk, is 81. A
  // chunk fetched from the wrong offset or joined in the wrong order therefore shows.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(i * 7 + i / 251);
  return out;
}

// The endpoint over a database in memory, called directly.
class SupportEndpoint : public ::testing::Test {
 protected:
  // The query is appended to a target that already has its pid, so it must begin with "&". The
  // address is what failed reads are counted under; tests that don't pass one all share 10.0.0.1.
  Answer Get(const std::string& query, const std::string& address = "10.0.0.1") {
    return support::Serve(service_, kProduct, std::nullopt, {false, "/Tq4wZp8m/save.php?pid=106" + query, "", address});
  }
  // Stores a file as support would leave it and returns its code. The file is dated by the
  // service's clock, the one SetClockOffsetMillis moves, so a test can age it without waiting.
  std::string Put(const std::string& data) {
    const auto lock = service_.GetUsers().Lock();
    return support::PutFile(db_, data, service_.NowMillis());
  }

  // Declared before the service, which is built on it and so must be destroyed first. Each test
  // gets a new pair, so neither files nor counted misses carry over.
  Database db_{""};
  Service service_{db_, AppList{}, 211, 0};
};

TEST_F(SupportEndpoint, CodesAreTwelveCharactersOfTheAlphabetAndEachIsNew) {
  std::vector<std::string> codes;
  // All fifty files hold the same data, so a code derived from the content alone would repeat and
  // fail the check at the end.
  for (int i = 0; i < 50; ++i) codes.push_back(Put("x"));
  for (const std::string& code : codes) {
    ASSERT_EQ(code.size(), support::kCodeLength);
    EXPECT_EQ(code.find_first_not_of(support::kCodeAlphabet), std::string::npos) << code;
  }
  EXPECT_EQ(support::kCodeAlphabet.size(), 32u);
  for (const char lookAlike : {'0', '1', 'I', 'O'}) {
    EXPECT_EQ(support::kCodeAlphabet.find(lookAlike), std::string_view::npos) << lookAlike;
  }
  // Sorting brings equal codes side by side, the only place adjacent_find looks for them.
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
}

TEST_F(SupportEndpoint, AFileIsReadByItsSizeAndChunksThenDeletedWithItsCode) {
  const std::string data = Pattern(1000);
  const std::string code = Put(data);
  const std::string name = "&load=" + code + ".bin";
  EXPECT_EQ(Get(name + "&size=1").bytes, "1000");
  EXPECT_EQ(Get(name + "&pos=0&len=600").bytes, data.substr(0, 600));
  EXPECT_EQ(Get(name + "&pos=600&len=400").bytes, data.substr(600));
  // The code is read as the player may type it.
  std::string lower = code;
  // tolower is undefined for a negative char, hence the step through unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(Get("&load=" + lower + ".bin&size=1").bytes, "1000");
  // Each query names the stored file and breaks only the range: 600 + 401 asks for byte 1001 of
  // 1000.
  const struct {
    const char* what;
    std::string query;
  } refused[] = {
      {"past the end", name + "&pos=600&len=401"},
      {"a negative offset", name + "&pos=-1&len=10"},
      {"no length", name + "&pos=0&len=0"},
      {"not a number", name + "&pos=a&len=1"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    const Answer a = Get(r.query);
    EXPECT_EQ(a.bytes.substr(0, 3), "NG\n");
    // A bad range must not look like a missing file, because the client takes "nothing stored" for
    // an empty download instead of a failure.
    EXPECT_NE(a.code, support::kNotFound);
  }
  // Reading leaves the file in place, as the repeated size requests above show; it is the delete
  // request that uses the code up.
  EXPECT_EQ(Get("&delete=" + code + ".bin").bytes, "OK\n");
  // Single use: the code names nothing afterwards.
  EXPECT_EQ(Get(name + "&size=1").bytes, "NG\n-200\n");
  EXPECT_EQ(Get("&delete=" + code + ".bin").bytes, "NG\n-200\n");
}

TEST_F(SupportEndpoint, ACodeRunsOutAfterAWeekAndItsFileGoesWithIt) {
  const std::string code = Put("kept");
  // One second short of the week, 604799000 ms, still reads, and the full 604800000 does not. The
  // second leaves room for time that passes between storing and reading.
  service_.SetClockOffsetMillis(7 * kDay - 1000);
  EXPECT_EQ(Get("&load=" + code + ".bin&size=1").bytes, "4");
  service_.SetClockOffsetMillis(7 * kDay);
  EXPECT_EQ(Get("&load=" + code + ".bin&size=1").bytes, "NG\n-200\n");
  const auto lock = service_.GetUsers().Lock();
  // The refusal above would look the same if the row were merely skipped, so the table itself is
  // counted. COUNT gives one row even for an empty table, so a single Step is enough.
  Statement s = db_.Prepare("SELECT COUNT(*) FROM support_files");
  s.Step();
  EXPECT_EQ(s.Int(0), 0) << "the file is gone with its code";
}

TEST_F(SupportEndpoint, NamesThatAreNoCodeAreFailedReadsLimitedPerAddress) {
  const std::string code = Put("abc");
  // Wrong alphabet, length or suffix, and a well-formed code nobody holds.
  const std::vector<std::string> misses{"save.bin", "AAAAAAAAAAA0.bin", "AAAAAAAAAAA.bin", code + ".txt",
                                        "../" + code + ".bin", "ZZZZZZZZZZZZ.bin"};
  // Spends exactly the allowed number of misses, going round the list, and each must still get the
  // plain -200. With a limit below six the last names would go untried.
  for (int i = 0; i < support::kFailedReadsMost; ++i) {
    const std::string& name = misses[static_cast<size_t>(i) % misses.size()];
    SCOPED_TRACE(name);
    EXPECT_EQ(Get("&load=" + name + "&size=1").bytes, "NG\n-200\n");
  }
  // Past the limit even the right code is refused from that address, and
  // not as "nothing stored".
  const Answer blocked = Get("&load=" + code + ".bin&size=1");
  EXPECT_EQ(blocked.bytes.substr(0, 3), "NG\n");
  EXPECT_EQ(blocked.code, code::kNg);
  EXPECT_EQ(Get("&load=" + code + ".bin&size=1", "10.0.0.2").bytes, "3") << "another address reads";
  // After an hour the misses have left the window.
  service_.SetClockOffsetMillis(support::kFailedReadWindowMillis + 1);
  EXPECT_EQ(Get("&load=" + code + ".bin&size=1").bytes, "3");
}

TEST_F(SupportEndpoint, UploadStepsAreKeptAsSentAndBadRequestsRefused) {
  // With a mark given, the body must end in those four bytes and they are not part of the data:
  // "raw" is sent as seven bytes and kept as three. With nullopt the body is kept as it came.
  const auto post = [&](const std::string& query, const std::string& body, std::optional<uint32_t> mark) {
    return support::Serve(service_, kProduct, mark, {true, "/Tq4wZp8m/save.php?pid=106" + query, body, "10.0.0.1"});
  };
  // The label comes from "name" or, in the next request, from "date". Both are URL-decoded: %28
  // and %29 become brackets and + a space, giving "(x) Me".
  EXPECT_EQ(post("&ver=211&err=1&pkg=p&file=info&index=0&name=%28x%29+Me", "dev=a", std::nullopt).bytes, "OK\n");
  EXPECT_EQ(post("&ver=211&file=save&index=3&date=%28d%29_0k", standintest::Marked("raw"), kDefaultPostMark).bytes,
            "OK\n");
  EXPECT_EQ(post("&file=save&index=4", "", std::nullopt).bytes, "OK\n") << "a step without a label";
  {
    // The block releases the lock before the Serve calls further down.
    const auto lock = service_.GetUsers().Lock();
    const std::vector<support::Upload> uploads = support::Uploads(db_);
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[0].label, "(x) Me");
    EXPECT_EQ(uploads[0].file, "info");
    EXPECT_TRUE(uploads[0].error);
    EXPECT_EQ(uploads[0].data, "dev=a");
    EXPECT_EQ(uploads[1].label, "(d)_0k");
    EXPECT_EQ(uploads[1].index, 3);
    EXPECT_FALSE(uploads[1].error);
    EXPECT_EQ(uploads[1].data, "raw") << "the HTTP layer's mark is taken off";
    EXPECT_EQ(uploads[2].label, "");
  }
  // Each request has one thing wrong, so its code can be pinned to that. The upload of another
  // file carries a proper mark, or it could be refused for the mark instead of the name; the
  // repeated pid is refused though both values are right.
  const struct {
    const char* what;
    std::string target;
    bool post;
    std::string body;
    int32_t code;
  } refused[] = {
      {"a foreign product", "/Tq4wZp8m/save.php?pid=25&load=x.bin&size=1", false, "", code::kParamNg},
      {"no product", "/Tq4wZp8m/save.php?load=x.bin&size=1", false, "", code::kParamMissing},
      {"load and delete at once", "/Tq4wZp8m/save.php?pid=106&load=x.bin&delete=x.bin", false, "",
       code::kParamMissing},
      {"an upload of another file", "/Tq4wZp8m/save.php?pid=106&file=other&index=0", true, standintest::Marked("x"),
       code::kParamNg},
      {"an upload without its mark", "/Tq4wZp8m/save.php?pid=106&file=save&index=0", true, "x", code::kCheckSum},
      {"a key given twice", "/Tq4wZp8m/save.php?pid=106&pid=106&load=x.bin&size=1", false, "", code::kParamNg},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    const Answer a = support::Serve(service_, kProduct, kDefaultPostMark, {r.post, r.target, r.body, "10.0.0.1"});
    EXPECT_EQ(a.code, r.code) << a.bytes;
  }
  const auto lock = service_.GetUsers().Lock();
  EXPECT_EQ(support::Uploads(db_).size(), 3u) << "a refused upload keeps nothing";
}

TEST(SupportEndpointPath, OnlyTheScriptsUnderOneFolderAreTheEndpoints) {
  for (const char* path : {"/Tq4wZp8m/save.php", "/abc/save_debug.php", "/x1/test.php"}) {
    EXPECT_TRUE(support::IsEndpoint(path)) << path;
  }
  // In order: no folder, an empty one, two, one with a dot in its name, a script of the game
  // service, a longer file name, and a path without its leading slash.
  for (const char* path : {"/save.php", "//save.php", "/a/b/save.php", "/a.b/save.php", "/android/gm106/cgi/login.php",
                           "/x/save.phpx", "save.php"}) {
    EXPECT_FALSE(support::IsEndpoint(path)) << path;
  }
}

// --- the client's support transfers against a running stand-in ----------------------

class ClientSupport : public standintest::StandinFixture<> {
 protected:
  ClientSupport() {
    Start("support", ServiceScripts());
    host_ = OrvelBase::SUPPORT_HOST.Get();
    OrvelBase::SUPPORT_HOST = String::FromUtf8("127.0.0.1:" + std::to_string(server_->Port()));
  }
  ~ClientSupport() override { OrvelBase::SUPPORT_HOST = host_; }

  std::string Put(const std::string& data) {
    Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    return support::PutFile(service.GetDatabase(), data, service.NowMillis());
  }
  // Returns copies, so tests can examine them after the lock is gone.
  std::vector<support::Upload> Uploads() {
    Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    return support::Uploads(service.GetDatabase());
  }

  String host_;
};

// A chunk is 1048576 bytes: size, the chunks and the delete are the
// requests, and the file comes back whole and is gone afterwards.
TEST_F(ClientSupport, AFileComesInChunksAndIsDeletedOnceWhole) {
  const struct {
    size_t size;
    int64_t chunks;
  } cases[] = {{0, 0}, {1048576, 1}, {1048577, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string data = Pattern(c.size);
    const std::string code = Put(data);
    const int64_t before = server_->RequestsSeen();
    std::atomic<int32_t> progress{-1};
    const ByteArray got = OrvelBase::SpIn(&progress, String::FromUtf8(code));
    // The size request, the chunks and the delete: 2, 3 and 4 requests for the three cases. A
    // stored empty file is still deleted, though it has no chunk to fetch.
    EXPECT_EQ(server_->RequestsSeen() - before, 1 + c.chunks + 1);
    EXPECT_EQ(Text(got), data);
    // Starting from -1 shows that SpIn sets the value itself; a file without chunks ends at 0, not
    // 100.
    EXPECT_EQ(progress.load(), c.chunks > 0 ? 100 : 0);
    EXPECT_EQ(OrvelBase::SpIn(String::FromUtf8(code)).Length(), 0) << "read once";
  }
  const auto chunks = orvel::SupportTransfer::MakeChunks(1048577, OrvelBase::SP_CHUNK_SIZE);
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[1].offset, 1048576);
  EXPECT_EQ(chunks[1].length, 1);
}

TEST_F(ClientSupport, AnEmptyCodeLoadsSaveBinAndDeletesNothingAndNothingStoredIsEmpty) {
  const std::string code = Put("stays");
  int64_t before = server_->RequestsSeen();
  const ByteArray none = OrvelBase::SpIn(String(u""));
  // The caller gets an empty array, never null, when nothing is stored; Text would hide the
  // difference.
  ASSERT_FALSE(none.IsNull());
  EXPECT_EQ(none.Length(), 0);
  EXPECT_EQ(server_->RequestsSeen() - before, 1) << "the size alone: nothing to fetch or delete";
  before = server_->RequestsSeen();
  EXPECT_EQ(OrvelBase::SpIn(String(u"ZZZZZZZZZZZZ")).Length(), 0) << "-200 gives empty";
  EXPECT_EQ(server_->RequestsSeen() - before, 1);
  EXPECT_EQ(Text(OrvelBase::SpIn(String::FromUtf8(code))), "stays") << "the other file is untouched";
}

TEST_F(ClientSupport, InDebugBuildsTheFileStaysAndTheScriptIsTheDebugOne) {
  const std::string code = Put("again");
  orvel::Config::DEBUG = true;
  // DEBUG is global, so the guard clears it even when the test is left by an exception.
  const sys::ScopeGuard off([] { orvel::Config::DEBUG = false; });
  EXPECT_TRUE(OrvelBase::URL_SP().EndsWith(u"/save_debug.php?pid=106")) << OrvelBase::URL_SP().ToUtf8();
  EXPECT_EQ(Text(OrvelBase::SpIn(String::FromUtf8(code))), "again");
  // A second whole read succeeds only because the first sent no delete.
  EXPECT_EQ(Text(OrvelBase::SpIn(String::FromUtf8(code))), "again");
}

TEST_F(ClientSupport, AnotherRefusalFailsTheDownload) {
  server_->SetMaintenance(true);
  // The same unknown code gives an empty result in normal running; here the refusal is a different
  // one, and only "nothing stored" may pass as empty.
  EXPECT_THROW(OrvelBase::SpIn(String(u"ZZZZZZZZZZZZ")), sys::IOException);
  server_->SetMaintenance(false);
}

TEST_F(ClientSupport, AnUploadIsTheReportThenTheDataInChunks) {
  const std::string data = Pattern(1048577);
  const sys::InvalidOperationException failure(u"broken");
  std::atomic<int32_t> progress{-1};
  // The name is trimmed to "My name", and passing a failure marks every step as an error, not just
  // the report. One byte over a chunk makes three steps: the report, 1048576 bytes and 1 byte.
  OrvelBase::SpOut(&progress, Bytes(data), u" \tMy name\n", u"seen at start", &failure);
  EXPECT_EQ(progress.load(), 100);
  const std::vector<support::Upload> uploads = Uploads();
  ASSERT_EQ(uploads.size(), 3u);
  EXPECT_EQ(uploads[0].file, "info");
  EXPECT_EQ(uploads[1].file, "save");
  EXPECT_EQ(uploads[1].index, 0);
  EXPECT_EQ(uploads[2].index, 1);
  EXPECT_EQ(uploads[1].data + uploads[2].data, data);
  EXPECT_EQ(uploads[2].data.size(), 1u);
  for (const auto& u : uploads) {
    EXPECT_TRUE(u.error);
    // Each step carries the label itself, a bracketed date and time followed by the name.
    EXPECT_TRUE(std::regex_match(u.label, std::regex(R"(\(\d{4}\.\d\d\.\d\d_\d\d\.\d\d\.\d\d\) My name)"))) << u.label;
  }
  const std::string& report = uploads[0].data;
  EXPECT_TRUE(std::regex_search(report, std::regex("^dev=Android\\[[^\\]\n]+\\]\nver=" +
                                                    std::to_string(orvel::Config::APPLI_VERSION.load()) + "\n")))
      << report;
  EXPECT_NE(report.find("\nlocale="), std::string::npos) << report;
  // The package name is the one ClientSettings sets, and the caller's information follows directly
  // on the next line.
  EXPECT_NE(report.find("\npkg=com.example.game\nseen at start\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nerror=InvalidOperationException: broken"), std::string::npos) << report;
  EXPECT_EQ(report.find("userid="), std::string::npos) << "no user id, no line";
}

TEST_F(ClientSupport, TheReportNamesTheUserOnlyWhenThereIsOne) {
  const ByteArray data = Bytes("d");
  // Element 0 is the report. This one is made before LogIn, which makes a client with a user id
  // the service instance.
  EXPECT_EQ(Text(OrvelBase::MakeSendDataTask(data, u"", nullptr)[0].Data).find("userid="), std::string::npos);
  const Player p = LogIn();
  const std::string report = Text(OrvelBase::MakeSendDataTask(data, u"x", nullptr)[0].Data);
  EXPECT_NE(report.find("\nuserid=" + p.userId + "\n"), std::string::npos) << report;
  EXPECT_EQ(report.find("error="), std::string::npos) << "no failure, no error part";
  // With no failure the information comes last, and a line end is added to it: "x" becomes "x\n".
  EXPECT_EQ(report.substr(report.size() - 2), "x\n") << "the information ends its line";
  // Without an error the upload is not marked as one.
  OrvelBase::SpOut(data, u"", String(), nullptr);
  const auto uploads = Uploads();
  ASSERT_FALSE(uploads.empty());
  EXPECT_FALSE(uploads.back().error);
  // A null name leaves the bracketed date and time alone, with no space behind it.
  EXPECT_TRUE(std::regex_match(uploads.back().label, std::regex(R"(\([0-9._]+\))"))) << uploads.back().label;
}

}  // namespace
}  // namespace standin

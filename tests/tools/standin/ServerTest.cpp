// The stand-in over TLS on loopback: the client that trusts its authority
// logs in, keeps its identity and is refused where the service refuses; a
// client that does not, or a certificate for another name, gets no request
// through.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/AppList.h"
#include "tools/standin/Random.h"
#include "tools/standin/Server.h"

namespace standin {
namespace {

namespace fs = std::filesystem;
using standintest::ClientUrl;
using standintest::Lines;
using standintest::Reply;
using standintest::Send;

// Runs a server on a loopback port for each test and talks to it over TLS, checking status, code
// and payload as well as what the server wrote to its profile and log. Start replaces the running
// server and then sets up client settings from the new server's profile, so a request can succeed
// only after Start. Login and Url build requests on top of that, and tests change maintenance,
// clock, version and drops on the live server. The server's log lines arrive in log_ from other
// threads, so they are added and read under logMutex_.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Version, time, user id and friend id are the first four lines of a login answer. Both ids stay
// empty if the answer had fewer than five lines.
struct LoggedIn {
  std::string userId;
  std::string friendId;
  std::vector<std::string> lines;
};

class StandinServerTest : public ::testing::Test {
 protected:
  StandinServerTest() {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("skybase_standin_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  // The server must go before the members do: its log callback uses logMutex_ and log_, which are
  // declared after server_ and so would be destroyed before it. The folder is removed last, once
  // the server no longer uses it.
  ~StandinServerTest() override {
    client_.reset();
    server_.reset();
    // With an error code given, remove_all reports a failure there instead of throwing, which
    // would end the process from a destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Starts the stand-in with its profile in the test's folder, and a client
  // that trusts the profile's authority.
  void Start(Settings settings = {}, ScriptRegistry scripts = BaseScripts()) {
    // Both are dropped before the new server is built, so a restart can take over the same folder
    // and database. If the Server constructor throws, both pointers stay null. The settings come
    // by value, so a test can pass the same ones again.
    client_.reset();
    server_.reset();
    settings.profileFolder = dir_ / "profile";
    // The folder and the log are set here, whatever the caller put in. The callback holds this, so
    // the fixture must outlive the server.
    settings.log = [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    };
    server_ = std::make_unique<Server>(std::move(settings), std::move(scripts));
    client_ = std::make_unique<standintest::ClientSettings>(server_->GetProfile());
  }

  std::string Url(const std::string& userId, const std::string& cgi) const {
    return ClientUrl(server_->Address(), userId, cgi);
  }

  // An empty userId asks for a new identity. The size check comes before the indexing so that a
  // short answer fails the test without reading past the end.
  LoggedIn Login(const std::string& userId) {
    const Reply r = Send(Url(userId, "login.php" + Q("c", "JP") + Q("pkg", "com.example.game") + Q("r", "0")));
    EXPECT_EQ(r.transportError, "");
    EXPECT_EQ(r.status, "OK") << r.payload;
    LoggedIn who;
    who.lines = Lines(r.payload);
    EXPECT_GE(who.lines.size(), 5u);
    if (who.lines.size() >= 5) {
      who.userId = who.lines[2];
      who.friendId = who.lines[3];
    }
    return who;
  }

  static std::string Q(const char* name, const std::string& value) {
    return orvel::OrvelBase::MakeQuery(orvel::String::FromUtf8(name), orvel::String::FromUtf8(value)).ToUtf8();
  }

  // Returns a copy, so a test can walk through it while the server keeps adding lines.
  std::vector<std::string> LogLines() {
    std::lock_guard lock(logMutex_);
    return log_;
  }

  fs::path dir_;
  std::unique_ptr<Server> server_;
  std::unique_ptr<standintest::ClientSettings> client_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

TEST_F(StandinServerTest, WritesTheProfileOfWhatItServes) {
  Settings settings;
  settings.queryKeyHex = "0a1b2c";
  Start(settings);
  // Read back from disk, as a separate client would get it, and not taken from the running server.
  const std::optional<Profile> read = ReadProfile(dir_ / "profile" / kProfileFile);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->address, server_->Address());
  EXPECT_EQ(read->address, "https://127.0.0.1:" + std::to_string(server_->Port()) + "/");
  EXPECT_EQ(read->productId, standin::kDefaultProductId);
  EXPECT_EQ(read->queryKey, (std::vector<uint8_t>{0x0a, 0x1b, 0x2c}));
  EXPECT_EQ(read->postMark, kDefaultPostMark);
  EXPECT_EQ(ReadText(read->caFile), server_->AuthorityPem());
  // The profile holds the query key, so its file must not be readable by the group.
  EXPECT_EQ(fs::status(dir_ / "profile" / kProfileFile).permissions() & fs::perms::group_read, fs::perms::none);

  // Bodies without a mark, named so.
  Settings unmarked;
  unmarked.postMark.reset();
  Start(unmarked);
  const std::optional<Profile> plain = ReadProfile(dir_ / "profile" / kProfileFile);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->postMark, std::nullopt);

  // Without a setting the key is drawn anew at each start.
  std::vector<std::vector<uint8_t>> keys;
  for (int i = 0; i < 3; ++i) {
    Start();
    keys.push_back(server_->GetProfile().queryKey);
    EXPECT_EQ(keys.back().size(), 3u);
  }
  // Only three equal keys in a row count as a failure, so one chance repeat among the three-byte
  // keys does not break the test.
  EXPECT_FALSE(keys[0] == keys[1] && keys[1] == keys[2]);
}

TEST_F(StandinServerTest, AGivenPortIsTakenOrTheStartFails) {
  Start();
  Settings same;
  same.port = server_->Port();
  // Built directly because Start would first take down the server that holds the port, and then
  // there would be no clash.
  EXPECT_THROW(Server{same}, std::runtime_error);
  // The first one still serves.
  EXPECT_EQ(Send(Url("", "time.php")).status, "OK");
}

TEST_F(StandinServerTest, LoginGivesAnIdentityThenKeepsIt) {
  Start();
  const LoggedIn first = Login("");
  ASSERT_EQ(first.lines.size(), 6u);
  EXPECT_EQ(first.lines[0], "211");
  const std::optional<int32_t> id = Users::ParseUserId(first.userId);
  ASSERT_TRUE(id.has_value()) << first.userId;
  EXPECT_GT(*id, 0);
  // Nine characters without a leading zero, the same length as the ids that the seed loader
  // accepts.
  ASSERT_EQ(first.friendId.size(), 9u);
  EXPECT_NE(first.friendId[0], '0');

  const LoggedIn again = Login(first.userId);
  EXPECT_EQ(again.userId, first.userId);
  EXPECT_EQ(again.friendId, first.friendId);

  // An id the stand-in never gave gets an identity of its own.
  const std::string stranger = first.userId == "12345" ? "12346" : "12345";
  for (const std::string& unknown : {stranger, std::string("007"), std::string("-5"), std::string("abc")}) {
    SCOPED_TRACE(unknown);
    const LoggedIn other = Login(unknown);
    EXPECT_NE(other.userId, first.userId);
    // An unknown or malformed id is neither refused nor adopted: the login succeeds with a newly
    // given identity.
    EXPECT_NE(other.userId, unknown);
    EXPECT_NE(other.friendId, first.friendId);
  }
}

TEST_F(StandinServerTest, IdentityOutlivesARestartOnTheSameDatabase) {
  Settings settings;
  settings.databasePath = (dir_ / "service.db").string();
  // The fixture removed this folder, and the database file needs it before the server starts.
  fs::create_directories(dir_);
  Start(settings);
  const LoggedIn first = Login("");
  Start(settings);  // a new key, the same players
  const LoggedIn again = Login(first.userId);
  EXPECT_EQ(again.userId, first.userId);
  EXPECT_EQ(again.friendId, first.friendId);
}

// A replayed play-through meets a fresh stand-in as its recording did: with
// one replay seed, fresh databases hand out the same identities, and a fixed
// clock answers one time.
TEST_F(StandinServerTest, AReplaySeedAndAFixedClockRepeatWhatAFreshStandinAnswers) {
  // The seed belongs to the whole process, not to one server. The guard clears it even when a
  // check ends the test early, so that later tests get random ids again.
  const auto unseed = sys::ScopeGuard([] { standin::UseReplaySeed(std::nullopt); });
  Settings settings;
  settings.fixedClockMillis = 1798761600000;
  std::vector<std::pair<std::string, std::string>> identities;
  for (int run = 0; run < 2; ++run) {
    // Set again before each start, so both runs draw their ids from the same point of the
    // sequence.
    standin::UseReplaySeed(42);
    Start(settings);
    EXPECT_EQ(server_->GetService().NowMillis(), 1798761600000);
    const Reply time = Send(Url("", "time.php"));
    EXPECT_EQ(time.payload, "1798761600000");
    const LoggedIn first = Login("");
    const LoggedIn second = Login("");
    EXPECT_NE(first.userId, second.userId);
    // Each run is kept as one pair, both user ids joined by a slash and both friend ids likewise,
    // so one comparison covers all four ids and their order.
    identities.emplace_back(first.userId + "/" + second.userId, first.friendId + "/" + second.friendId);
  }
  EXPECT_EQ(identities[0], identities[1]);
  standin::UseReplaySeed(std::nullopt);
  Start();
  const LoggedIn unseeded = Login("");
  // Cuts the first run's first user id out of the joined text, up to the slash.
  EXPECT_NE(unseeded.userId, identities[0].first.substr(0, identities[0].first.find('/')))
      << "without the seed the ids come from the system's generator again";
}

TEST_F(StandinServerTest, ScriptsBeyondTheBaseNeedAKnownUser) {
  ScriptRegistry scripts = BaseScripts();
  // Atomic because the script writes it on a thread of the server while the test reads it on its
  // own.
  std::atomic<int32_t> seenUser{0};
  // The script can use call.user without a check, since callers without a known id are refused
  // before it runs, as the cases with an empty id and with 77 show.
  scripts.Add("gift.php", Access::KnownUser, [&](Call& call) {
    seenUser = call.user->userId;
    return Answer::Ok("gift");
  });
  scripts.Add("user_operation.php", Access::KnownUser,
              [](Call& call) { return Answer::Ok(std::to_string(call.request.body.size())); });
  // A name can be registered once only, even with another access level.
  EXPECT_THROW(scripts.Add("gift.php", Access::Anyone, [](Call&) { return Answer::Ok(""); }),
               std::invalid_argument);
  // The registry is moved into the server, so scripts have to be added before this.
  Start({}, std::move(scripts));
  const LoggedIn who = Login("");

  struct Case {
    std::string userId;
    std::string cgi;
    std::string status;
    int32_t code;
  };
  const Case cases[] = {
      {who.userId, "gift.php" + Q("pw", "abc"), "OK", 0},
      {"", "gift.php" + Q("pw", "abc"), "NG", code::kNg},
      {"77", "gift.php" + Q("pw", "abc"), "NG", code::kNg},
      {"", "time.php", "OK", 0},
      {"", "version.php", "OK", 0},
      {"", "com/cgi/appli.php?mode=update&date=0", "OK", 0},
      {who.userId, "no_such_script.php", "NG", code::kNg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cgi + " as " + c.userId);
    std::string cgi = c.cgi;
    // The app list script is asked by its full address; the others are given by script name and
    // completed by ClientUrl.
    if (cgi.starts_with("com/")) cgi = server_->Address() + cgi;
    const Reply r = Send(Url(c.userId, cgi));
    EXPECT_EQ(r.transportError, "");
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.code, c.code);
  }
  // Of the three gift requests only the first reached the script. Had a refused one run it, this
  // would hold another id.
  EXPECT_EQ(std::to_string(seenUser.load()), who.userId);

  // A body reaches its script without the HTTP layer's end mark.
  const std::string body("\x00\x00\x30\x39", 4);
  // The body goes to ClientUrl as well as to Send, so the address is built for the very bytes that
  // are posted.
  const Reply posted = Send(ClientUrl(server_->Address(), who.userId, "user_operation.php" + Q("mode", "2"), &body),
                            &body);
  EXPECT_EQ(posted.status, "OK") << posted.code;
  // The script answers the size of the body it got. Exactly 4 means that the leading zero bytes
  // arrived and that nothing was left at the end.
  EXPECT_EQ(posted.payload, "4");
}

TEST_F(StandinServerTest, TimeVersionMaintenanceAndClockAreSettings) {
  Start();
  const auto machineNow = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const Reply version = Send(Url("", "version.php"));
  EXPECT_EQ(version.payload, "211");
  // Takes effect on the running server, in version.php and in the first line of a login alike.
  server_->SetAnnouncedVersion(212);
  EXPECT_EQ(Send(Url("", "version.php")).payload, "212");
  EXPECT_EQ(Login("").lines[0], "212");

  // A day ahead: the answer lies a day past the machine's clock (bounds of
  // an hour either way leave the test free of timing).
  constexpr int64_t kDay = 86400000;
  constexpr int64_t kHour = 3600000;
  server_->SetClockOffsetMillis(kDay);
  const int64_t answered = std::stoll(Send(Url("", "time.php")).payload);
  EXPECT_GT(answered - machineNow(), kDay - kHour);
  EXPECT_LT(answered - machineNow(), kDay + kHour);
  // The second line of a login is the service's time in milliseconds, so it has to follow the same
  // offset as time.php.
  const int64_t loginTime = std::stoll(Login("").lines[1]);
  EXPECT_GT(loginTime - machineNow(), kDay - kHour);

  server_->SetMaintenance(true);
  // Maintenance comes before everything else: even scripts that need no known user are refused
  // with its code.
  for (const char* cgi : {"login.php", "time.php", "version.php"}) {
    SCOPED_TRACE(cgi);
    const Reply r = Send(Url("", cgi));
    EXPECT_EQ(r.status, "NG");
    EXPECT_EQ(r.code, code::kMaintenance);
  }
  server_->SetMaintenance(false);
  EXPECT_EQ(Send(Url("", "time.php")).status, "OK");
}

TEST_F(StandinServerTest, ServesTheDemoListOneStampNewer) {
  const std::string table = "0,1,2,12\n7,ja,デモ,20260101";
  fs::create_directories(dir_);
  const fs::path demo = dir_ / "applist.txt";
  {
    // The inner block closes the stream, so the whole file is on disk before the server reads it.
    std::ofstream out(demo, std::ios::binary);
    out << FormatAppList(AppList{40, table});
  }
  struct Case {
    const char* what;
    fs::path demoFile;
    int32_t stamp;
    int apps;
  };
  // The demo file has stamp 40 and is served as 41. Without a file the server still has a list,
  // with stamp 1 and no apps.
  for (const Case& c : {Case{"the demo's list", demo, 41, 1}, Case{"no demo list", dir_ / "absent.txt", 1, 0}}) {
    SCOPED_TRACE(c.what);
    Settings settings;
    settings.demoAppList = c.demoFile;
    Start(settings);
    const std::string ask = server_->Address() + "com/cgi/appli.php?mode=update&date=";
    // A client one stamp behind, asking with 40 when 41 is served, gets the list. Further down,
    // one that already has 41 gets OK with an empty payload.
    const Reply newer = Send(Url("", ask + std::to_string(c.stamp - 1)));
    ASSERT_EQ(newer.status, "OK");
    // The client's own reader takes it.
    orvel::ByteArray bytes(static_cast<int32_t>(newer.payload.size()));
    std::copy(newer.payload.begin(), newer.payload.end(), bytes.Data());
    int32_t date = 0;
    // Fills date with the list's stamp and returns its apps.
    const std::vector<orvel::GameAppli> apps = orvel::OrvelBase::LoadAppList(bytes, date);
    EXPECT_EQ(date, c.stamp);
    ASSERT_EQ(apps.size(), static_cast<size_t>(c.apps));
    if (c.apps == 1) {
      EXPECT_EQ(apps[0].Pid, 7);
      EXPECT_EQ(apps[0].Name.ToUtf8(), "デモ");
    }
    const Reply same = Send(Url("", ask + std::to_string(c.stamp)));
    EXPECT_EQ(same.status, "OK");
    EXPECT_EQ(same.payload, "");
  }
  // A file that is not a list stops the start.
  {
    // Opening the file for output empties it, so only the bad text is left.
    std::ofstream out(demo, std::ios::binary);
    out << "not a list";
  }
  Settings broken;
  broken.demoAppList = demo;
  EXPECT_THROW(Start(broken), std::runtime_error);
}

TEST_F(StandinServerTest, TlsFailuresLetNoRequestThrough) {
  Settings otherName;
  // The authority is trusted in this case, but the certificate does not cover the loopback address
  // the client connects to, so only the name check can fail.
  otherName.certificateNames = {"service.invalid"};
  struct Case {
    const char* what;
    Settings settings;
    bool trustAuthority;
  };
  const Case cases[] = {
      {"the system's store", Settings{}, false},
      {"a certificate for another name", otherName, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.settings);
    if (!c.trustAuthority) {
      // This has to follow Start, which sets up trust in the authority. Emptying the file name
      // leaves the client with the system's store, which does not hold it.
      engine::WebRequestSettings web = engine::WebRequest::GetSettings();
      web.trustedCaFile = sys::String();
      engine::WebRequest::SetSettings(web);
    }
    const Reply r = Send(Url("", "login.php"));
    EXPECT_NE(r.transportError, "");
    // Each case has a new server, so zero means the connection failed in the handshake, before any
    // request was sent.
    EXPECT_EQ(server_->RequestsSeen(), 0);
  }
}

// A client that does not trust the authority refuses the handshake: the
// stand-in logs that once per connection, with the client's reason.
TEST_F(StandinServerTest, AHandshakeTheClientRefusesIsLoggedOnce) {
  Start();
  engine::WebRequestSettings web = engine::WebRequest::GetSettings();
  web.trustedCaFile = sys::String();
  engine::WebRequest::SetSettings(web);
  // Two, so that one line per connection can be told from a single line for all of them.
  const int attempts = 2;
  for (int i = 0; i < attempts; ++i) EXPECT_NE(Send(Url("", "login.php")).transportError, "");
  // The alert is read on the server's own thread, after the client's
  // request has ended.
  std::vector<std::string> refused;
  // Polls for up to ten seconds and stops as soon as enough lines are there, so the wait is long
  // only on failure.
  for (auto give = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < give; std::this_thread::yield()) {
    // LogLines returns the whole log each time, so the matches are gathered anew instead of being
    // counted twice.
    refused.clear();
    for (const std::string& line : LogLines()) {
      if (line.find("handshake") != std::string::npos) refused.push_back(line);
    }
    if (refused.size() >= static_cast<size_t>(attempts)) break;
  }
  ASSERT_EQ(refused.size(), static_cast<size_t>(attempts));
  for (const std::string& line : refused) EXPECT_EQ(line, "TLS handshake refused by the client (unknown CA)");

  // A client that trusts it logs no refusal.
  client_.reset();
  client_ = std::make_unique<standintest::ClientSettings>(server_->GetProfile());
  Login("");
  size_t after = 0;
  for (const std::string& line : LogLines()) after += line.find("handshake") != std::string::npos ? 1 : 0;
  // Counts the whole log again: the trusted login must have added nothing, and a second line for
  // an earlier refusal that came late would show here too.
  EXPECT_EQ(after, static_cast<size_t>(attempts));
}

TEST_F(StandinServerTest, DroppedConnections) {
  Start();
  server_->SetDrop(Drop::Close);
  // The connection ends without an answer, and the next check shows that such a request is not
  // counted as seen.
  EXPECT_NE(Send(Url("", "time.php")).transportError, "");
  EXPECT_EQ(server_->RequestsSeen(), 0);

  // A silent drop holds the request until the setting changes.
  server_->SetDrop(Drop::Silent);
  auto request = engine::WebRequest::Get(sys::String::FromUtf8(Url("", "time.php")));
  while (server_->RequestsSeen() < 1) std::this_thread::yield();
  // The counter has shown that the request reached the server, so it is unfinished because it is
  // being held and not because it is still on its way.
  EXPECT_FALSE(request->IsDone());
  server_->SetDrop(Drop::None);
  request->WaitUntilDone();
  // The held request itself gets a normal answer once the drop is lifted; the client does not have
  // to send it again.
  EXPECT_EQ(standintest::ReplyOf(*request).status, "OK");

  // Held when the server stops: the client sees a failure, the stop ends.
  server_->SetDrop(Drop::Silent);
  // The counter runs on from the first held request, so the loop below waits for 2.
  auto held = engine::WebRequest::Get(sys::String::FromUtf8(Url("", "time.php")));
  while (server_->RequestsSeen() < 2) std::this_thread::yield();
  // Destroying the server must not wait for the held request to be answered. If it did, the test
  // would hang here.
  server_.reset();
  held->WaitUntilDone();
  EXPECT_NE(standintest::ReplyOf(*held).transportError, "");
}

TEST_F(StandinServerTest, LogHoldsNoIdOrQuery) {
  ScriptRegistry scripts = BaseScripts();
  // Registered only so that a request with an id and a search word in its query has a script to
  // reach.
  scripts.Add("friend/friend_search.php", Access::KnownUser, [](Call&) { return Answer::Ok(""); });
  Start({}, std::move(scripts));
  const LoggedIn who = Login("");
  const std::string secretWord = "searchword42";
  Send(Url(who.userId, "friend/friend_search.php" + Q("friendid", who.friendId) + Q("name", secretWord)));
  // An unknown user, whose request is refused, then an address altered after it was built. Lines
  // about failed requests must keep ids and queries out just as those about good ones.
  Send(Url("31337", "friend/friend_search.php" + Q("name", secretWord)));
  Send(standintest::ChangeDigit(Url(who.userId, "time.php"), "_2"));
  const std::vector<std::string> log = LogLines();
  // One login and three more requests should leave at least four lines; without this check an
  // empty log would pass the loop below.
  ASSERT_GE(log.size(), 4u);
  for (const std::string& line : log) {
    SCOPED_TRACE(line);
    // Besides the ids and the search word this covers the start of a query argument and the
    // package name that Login sends.
    for (const std::string& secret : {who.userId, who.friendId, secretWord, std::string("31337"),
                                      std::string("_1="), std::string("com.example.game")}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << secret;
    }
  }
}

}  // namespace
}  // namespace standin

// Start-up batching against a loopback service: the readable form of an
// address, the recording of a first launch (kept without the plain query),
// the batch of the next launch answering each recorded request once, error
// and damaged pieces, the patterns carried across launches, a damaged
// preference, a failed batch and offline mode.

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/serial/Base64.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace {

using orvel::ByteArray;
using orvel::Config;
using orvel::OrvelBase;
using orvel::String;
using orvel::StringArray;
using testsupport::BytesOf;
using testsupport::TextOf;

using Client = servicetest::LoggedInClient<>;
using Command = OrvelBase::ConnectCommand;

// One request as the loopback server received it. The path carries no query, so requests that
// differ only in their query can't be told apart here.
struct BatchHit {
  std::string path;
  std::string body;
};

// Shared between the server's handler and the test's own thread, so every access to the hits and
// the answers takes the mutex first.
struct BatchSeen {
  std::mutex mutex;
  std::vector<BatchHit> hits;
  // The default makes a request that really went out recognizable: the client takes the "OK\n" off
  // and the test gets the path back, which no batch answer in these tests contains.
  std::map<std::string, std::string> answers;  // by path; default "OK\n" + the path
};

BatchSeen& Seen() {
  static BatchSeen seen;
  return seen;
}

// One server is started at first use and serves all tests of this file. What a test leaves in
// Seen() would reach the next one, which is why SetUp clears it.
testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    auto handle = [](const httplib::Request& req, httplib::Response& res) {
      // Held until the answer is set, because the iterator found below points into the shared map
      // that Answer() may change.
      std::lock_guard lock(Seen().mutex);
      Seen().hits.push_back({req.path, req.body});
      auto it = Seen().answers.find(req.path);
      res.set_content(it == Seen().answers.end() ? "OK\n" + req.path : it->second, "text/plain");
    };
    // ".+" also matches slashes, so scripts in a subdirectory such as friend/friend_get.php arrive
    // here too. GET and POST share the handler and are recorded alike.
    s.Get(R"(/.+\.php)", handle);
    s.Post(R"(/.+\.php)", handle);
  });
  return server;
}

const ByteArray& QueryKey() {
  static const ByteArray key = {0x31, 0x7A, 0x0C};
  return key;
}

// Must agree with the directory the client puts before a script: login.php becomes
// /android/gm25/cgi/login.php.
constexpr const char* kCgi = "/android/gm25/cgi/";

std::string Cgi(const std::string& script) { return kCgi + script; }

// "OK\n" and the pieces, each behind its int32 length.
std::string Pieces(const std::vector<std::string>& pieces) {
  // This "OK\n" is the status of the batch answer as a whole. Each piece carries a status of its
  // own inside, so one piece can be an error while the batch succeeds.
  std::string out = "OK\n";
  for (const std::string& p : pieces) {
    const auto n = static_cast<uint32_t>(p.size());
    // Highest byte first: the piece "live" goes out as 00 00 00 04 followed by its four letters.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(n >> shift & 0xFF));
    out += p;
  }
  return out;
}

// A null array gives "<null>" and an empty one gives "", so the two stay distinct in a failed
// comparison. Several pieces are joined with "|"; a single piece is just its text.
std::string Text(const orvel::Array<ByteArray>& pieces) {
  if (pieces.IsNull()) return "<null>";
  std::string out;
  for (int32_t i = 0; i < pieces.Length(); ++i) out += (i > 0 ? "|" : "") + TextOf(pieces[i]);
  return out;
}

// Batching keeps its state in static members of OrvelBase and in a preference, both of which
// outlive a test. SetUp and TearDown therefore bring them to a known state around each one.
class Batching : public ::testing::Test {
 protected:
  void SetUp() override {
    servicetest::BeginLoopbackClient(QueryKey());
    Config::DEBUG = false;
    client_ = std::make_shared<Client>(Server().Url("/"));
    OrvelBase::SetInstance(client_);
    // With a recording left in the preference, the next start would send a batch, and a test of a
    // first launch would not be one.
    orvel::PlayerPrefs::DeleteKey(String(OrvelBase::BATCH_CONNECTION_PREF));
    std::lock_guard lock(Seen().mutex);
    Seen().hits.clear();
    Seen().answers.clear();
  }
  void TearDown() override {
    // Offline mode goes first, since ending the batching offline is a different path that stores
    // nothing. The end comes before the key is deleted because it writes the recording; the other
    // way round the key would be back for the next test.
    OrvelBase::SetOfflineMode(false);
    OrvelBase::GetInstance().EndConnectBatching();
    orvel::PlayerPrefs::DeleteKey(String(OrvelBase::BATCH_CONNECTION_PREF));
    servicetest::EndLoopbackClient();
  }
  // The body replaces the whole default answer, so it has to bring its own status line. It stays
  // in force until the next SetUp; ClearHits doesn't touch it.
  void Answer(const std::string& path, const std::string& body) {
    std::lock_guard lock(Seen().mutex);
    Seen().answers[path] = body;
  }
  // Returns a copy taken under the lock, so a test can walk it while the server goes on recording.
  std::vector<BatchHit> Hits() {
    std::lock_guard lock(Seen().mutex);
    return Seen().hits;
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (const BatchHit& h : Hits()) out.push_back(h.path);
    return out;
  }
  // Used between two launches, so that the counts that follow hold only the requests of the second
  // one.
  void ClearHits() {
    std::lock_guard lock(Seen().mutex);
    Seen().hits.clear();
  }
  // A request as a start makes it: no automatic login, no hooks after it.
  std::string Ask(const char16_t* cgi, const ByteArray& send = ByteArray()) {
    // With the third argument false the answer comes back whole, without its "OK\n". Tests that
    // pass true get it cut into its length-prefixed pieces instead.
    return Text(OrvelBase::Connect(String(cgi), send, false, false));
  }
  // One launch: batching around the given requests.
  void Launch(const std::vector<const char16_t*>& cgis, const StringArray& ext = StringArray()) {
    // The requests must lie between start and end: the start sends the batch for what the last
    // launch stored, requests are recorded only while batching is on, and the end stores the new
    // recording.
    client_->StartConnectBatching(ext);
    for (const char16_t* cgi : cgis) Ask(cgi);
    client_->EndConnectBatching();
  }
  static std::vector<std::string> Scripts(const std::vector<Command>& commands) {
    std::vector<std::string> out;
    for (const Command& c : commands) {
      const std::string url = c.url_.ToUtf8();
      // Steps over the five characters of "/cgi/", which the address must contain. An address
      // ending in "/cgi/friend/friend_get.php?_1=..." gives "friend/friend_get.php".
      const size_t at = url.find("/cgi/") + 5;
      out.push_back(url.substr(at, url.find('?') - at));
    }
    return out;
  }
  // Reads the preference and not the client's memory, so it shows what the next launch will find.
  static std::vector<Command> Stored() {
    const String text = orvel::PlayerPrefs::GetString(String(OrvelBase::BATCH_CONNECTION_PREF));
    return OrvelBase::ReadConnectBatching(text);
  }

  // A member is built before SetUp runs and destroyed after TearDown, so the snapshot is taken
  // before the fixture or a test changes a setting.
  testsupport::ConfigSnapshot config_;
  std::shared_ptr<Client> client_;
};

TEST_F(Batching, AddressesDecodeToTheirQueryWithoutDigestsLanguageOrLogLevel) {
  const String host(u"https://svc.example/");
  // A request may join its first parameter to the script with "&", as login.php below, or with
  // "?", as counter.php. The finished address has "?" in both cases.
  auto url = [&](const char16_t* cgi) {
    return OrvelBase::MakeUrl(nullptr, 211, String(u""), host, String(cgi), ByteArray()).ToUtf8();
  };
  const std::string login = url(u"login.php&userid=12&c=JP");
  const std::string counter = url(u"counter.php?values=boot%2B1&pkg=com.example.game");
  // Replaces one parameter's value up to the next "&" or the end. The 2 counts the "&" and the
  // "=", so the key must be present and must not be the first parameter. The address is taken by
  // value, which leaves the caller's login address as it was.
  auto with = [](std::string address, const std::string& key, const std::string& value) {
    const size_t at = address.find("&" + key + "=") + key.size() + 2;
    return address.replace(at, address.find('&', at) - at, value);
  };
  const std::string readableLogin = "https://svc.example/android/gm25/cgi/login.php?userid=12&c=JP&pid=25&ver=211"
                                    "&pkg=com.example.game";
  // Decoding has to give one text for requests that mean the same. Repeated parameters collapse
  // into the first: a=1&b=2&a=1 becomes a=1&b=2. Escapes are resolved, so c=%41 and c=A agree. The
  // language row picks whichever of "ja" and "en" the login address lacks, so that the address
  // really changes.
  struct Case {
    const char* what;
    std::string address;
    std::string expected;
  } cases[] = {
      {"the scrambled query in its place", login, readableLogin},
      {"another query digest", with(login, "_2", "00000000000000000000000000000000"), readableLogin},
      {"another language", with(login, "hl", login.find("&hl=ja") == std::string::npos ? "ja" : "en"),
       readableLogin},
      {"another log level", with(login, "log", "111"), readableLogin},
      {"an encoded plus sign",
       counter, "https://svc.example/android/gm25/cgi/counter.php?values=boot+1&pkg=com.example.game&pid=25&ver=211"},
      {"duplicates in one order", "h/x.php?a=1&b=2&a=1&c=%41", "h/x.php?a=1&b=2&c=A"},
      {"duplicates in another order", "h/x.php?a=1&a=1&b=2&c=A&c=A", "h/x.php?a=1&b=2&c=A"},
      {"no query", "h/x.php", "h/x.php"},
      {"a query that is no Base64", "h/x.php?_1=%2A%2A&v=1", "h/x.php?_1=**&v=1"},
      {"a bad escape stays encoded", "h/x.php?v=%ZZ&hl=en", "h/x.php?v=%ZZ"},
      {"a parameter that only ends in _1", "h/x.php?ab_1=%41", "h/x.php?ab_1=A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OrvelBase::DecodeUrl(String::FromUtf8(c.address)).ToUtf8(), c.expected) << c.what;
  }
  // A null address stays null and does not become an empty one.
  EXPECT_TRUE(OrvelBase::DecodeUrl(String()).IsNull());
}

TEST_F(Batching, RequestsAreEqualBySameAddressAndSameBody) {
  // The address and its decoded form are the same text here, so the result doesn't depend on which
  // of the two the comparison reads.
  const Command command(String(u"a.php?x"), String(u"a.php?x"), BytesOf("body"));
  const Command bodiless(String(u"a.php?x"), String(u"a.php?x"), ByteArray());
  // ByteArray() is no body and ByteArray(0) is a body of no bytes; the two must not count as
  // equal. "bodY" keeps the length of "body", so comparing lengths alone would not pass.
  struct Case {
    const char* what;
    const Command& command;
    String url;
    ByteArray send;
    bool equal;
  } cases[] = {
      {"same address and bytes", command, String(u"a.php?x"), BytesOf("body"), true},
      {"other bytes of the same length", command, String(u"a.php?x"), BytesOf("bodY"), false},
      {"a longer body", command, String(u"a.php?x"), BytesOf("body!"), false},
      {"no body against a body", command, String(u"a.php?x"), ByteArray(), false},
      {"an empty body against none", bodiless, String(u"a.php?x"), ByteArray(0), false},
      {"both without a body", bodiless, String(u"a.php?x"), ByteArray(), true},
      {"another address", bodiless, String(u"a.php?y"), ByteArray(), false},
      {"no address", bodiless, String(), ByteArray(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.command.Equals(c.url, c.send), c.equal) << c.what;
}

TEST_F(Batching, AFirstLaunchSendsNoBatchAndRecordsTheMatchingRequests) {
  // Batching goes on even without a stored recording, because this launch has to record for the
  // next one.
  client_->StartConnectBatching(StringArray());
  EXPECT_TRUE(OrvelBase::IsStartConnectBatching());
  EXPECT_TRUE(Hits().empty()) << "nothing recorded: no batch";
  EXPECT_EQ(Ask(u"friend/friend_get.php&friendid=7"), Cgi("friend/friend_get.php"));
  EXPECT_EQ(Ask(u"ranking.php&m=1"), Cgi("ranking.php"));
  EXPECT_EQ(Ask(u"gamedata.php&mode=get&tbname=t"), Cgi("gamedata.php"));
  EXPECT_EQ(Ask(u"friend/friend_get.php&friendid=7"), Cgi("friend/friend_get.php"));
  EXPECT_EQ(Paths(), (std::vector<std::string>{Cgi("friend/friend_get.php"), Cgi("ranking.php"),
                                                Cgi("gamedata.php"), Cgi("friend/friend_get.php")}))
      << "every request goes out on its own";
  // Four requests leave two entries: ranking.php matches no pattern, and the second friend_get.php
  // equals the first.
  EXPECT_EQ(Scripts(OrvelBase::GetConnectBatchingNew()),
            (std::vector<std::string>{"friend/friend_get.php", "gamedata.php"}))
      << "the repeated request is recorded once";
  // This list also names the requests that were not recorded: "○" marks a recorded one and "×" one
  // that matched no pattern. A repeat is listed once here too, hence three lines for four
  // requests.
  const std::vector<String> record = OrvelBase::GetConnectBatchingCgi();
  ASSERT_EQ(record.size(), 3u);
  EXPECT_TRUE(record[0].StartsWith(u"○\t") && record[0].Contains(u"friend_get.php?friendid=7&"));
  EXPECT_TRUE(record[1].StartsWith(u"×\t") && record[1].Contains(u"ranking.php?m=1&"));
  EXPECT_TRUE(record[2].StartsWith(u"○\t"));

  client_->EndConnectBatching();
  EXPECT_FALSE(OrvelBase::IsStartConnectBatching());
  const std::vector<Command> stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  // The list of the ended launch can still be read after EndConnectBatching, which allows the
  // comparison with what was stored.
  const std::vector<Command> recorded = OrvelBase::GetConnectBatchingNew();
  for (size_t i = 0; i < stored.size(); ++i) {
    EXPECT_EQ(stored[i].url_, recorded[i].url_);
    EXPECT_EQ(stored[i].decodeUrl_, recorded[i].decodeUrl_) << "the decoded address is made again";
  }
  // The store keeps the addresses as sent, never their plain query.
  const std::string raw =
      TextOf(orvel::Base64::Decode(orvel::PlayerPrefs::GetString(String(OrvelBase::BATCH_CONNECTION_PREF))));
  EXPECT_NE(raw.find("friend_get.php?_1="), std::string::npos);
  // The search runs over the decoded bytes. In the Base64 text these words would not be found even
  // if the plain query had been stored.
  EXPECT_EQ(raw.find("userid"), std::string::npos);
  EXPECT_EQ(raw.find("friendid"), std::string::npos);
  EXPECT_EQ(raw.find("pid=25"), std::string::npos);
}

TEST_F(Batching, TheNextLaunchTakesEachAnswerOnceAndSendsADuplicateOnItsOwn) {
  Launch({u"friend/friend_get.php&friendid=7", u"gamedata.php&mode=get&tbname=t"});
  // Read before the second start, because the body expected of the batch is built from exactly
  // this recording.
  const std::vector<Command> recorded = Stored();
  ClearHits();
  Answer(Cgi("batch.php"), Pieces({"OK\nfriends from the batch", "OK\n" + std::string(1, '\0') +
                                                                     std::string("\0\0\x03row", 6)}));

  client_->StartConnectBatching(StringArray());
  // The batch goes out during the start itself, before any request is made.
  const std::vector<BatchHit> hits = Hits();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].path, Cgi("batch.php"));
  EXPECT_EQ(hits[0].body, TextOf(OrvelBase::MakeConnectBatchBody(recorded)));

  // The server would have answered this address with its path, so this text can only come from the
  // batch. The second piece is a list in itself: behind its "OK\n" stand 00 00 00 03 and "row",
  // which the next request gets cut out.
  EXPECT_EQ(Ask(u"friend/friend_get.php&friendid=7"), "friends from the batch");
  EXPECT_EQ(Text(OrvelBase::Connect(String(u"gamedata.php&mode=get&tbname=t"), ByteArray(), true, false)), "row")
      << "the piece is split as the request asks";
  EXPECT_EQ(Hits().size(), 1u) << "both answered from the batch";
  // An answer is used up when it is taken. A game that asks twice wants the state of the second
  // moment, not the old answer again.
  EXPECT_EQ(Ask(u"friend/friend_get.php&friendid=7"), Cgi("friend/friend_get.php"));
  EXPECT_EQ(Paths().back(), Cgi("friend/friend_get.php")) << "the same request a second time goes out";
  EXPECT_EQ(Ask(u"friend/friend_get.php&friendid=8"), Cgi("friend/friend_get.php")) << "another query goes out";
  // The batch, the repeated request and the one with friendid=8.
  EXPECT_EQ(Hits().size(), 3u);
}

TEST_F(Batching, AnErrorOrDamagedPieceLetsTheRequestGoOut) {
  Launch({u"friend/friend_get.php&friendid=1", u"friend/friend_get.php&friendid=2",
          u"friend/friend_get.php&friendid=3", u"friend/friend_get.php&friendid=4"});
  ClearHits();
  // Set only after the recording launch. The answer is built from pieces because the requests
  // below ask for a split one; the default path text has no length in front.
  Answer(Cgi("friend/friend_get.php"), Pieces({"live"}));
  // An error answer, a piece that runs past its answer, a single byte, and
  // no piece at all for the fourth.
  Answer(Cgi("batch.php"), Pieces({"NG\n5\nbusy", "OK\n" + std::string("\0\0\0\x09short", 9), "O"}));
  // The start has to get through with these pieces, since the batch as a whole is "OK". The second
  // piece announces 00 00 00 09 bytes but holds only the five of "short"; that shows only when a
  // request has it split.
  client_->StartConnectBatching(StringArray());
  const char16_t* cgis[] = {u"friend/friend_get.php&friendid=1", u"friend/friend_get.php&friendid=2",
                            u"friend/friend_get.php&friendid=3", u"friend/friend_get.php&friendid=4"};
  for (const char16_t* cgi : cgis) {
    std::string answer;
    // Asked for split, as the second piece would pass for a good answer if it were taken whole.
    // The damage must neither raise nor reach the caller.
    EXPECT_NO_THROW(answer = Text(OrvelBase::Connect(String(cgi), ByteArray(), true, false)));
    EXPECT_EQ(answer, "live") << String(cgi).ToUtf8();
  }
  EXPECT_EQ(Hits().size(), 5u) << "the batch and each request on its own";
}

TEST_F(Batching, CarriedPatternsKeepTheirRequestsWhileTheRequestIsNotMade) {
  // Each entry is a number, a tab and an expression. In the second launch 3, being odd, keeps
  // shop.php, while 2, being even, lets bank.php go.
  const StringArray ext = {String(u"3\tshop\\.php"), String(u"2\tbank\\.php")};
  Answer(Cgi("batch.php"), "OK\n");  // answers nothing: every request goes out
  // The ranking, line-up and friend requests need no entry in ext to be judged; the built-in
  // patterns decide on them.
  Launch({u"lineup.php&mode=list", u"friend/friend_get.php&friendid=7", u"shop.php&n=1", u"bank.php&n=1"}, ext);
  EXPECT_EQ(Scripts(Stored()),
            (std::vector<std::string>{"lineup.php", "friend/friend_get.php", "shop.php", "bank.php"}));

  // A launch that makes none of them: the patterns with an odd number keep
  // theirs.
  Launch({u"ranking.php&m=1"}, ext);
  EXPECT_EQ(Scripts(Stored()), (std::vector<std::string>{"lineup.php", "shop.php"}));

  // A launch that makes a line-up request of its own keeps only that one.
  Launch({u"lineup.php&mode=list&time=5"}, ext);
  // shop.php is still there after two launches that didn't ask for it, so a carried request is
  // carried on again.
  const std::vector<Command> stored = Stored();
  ASSERT_EQ(Scripts(stored), (std::vector<std::string>{"lineup.php", "shop.php"}));
  // Only the new request has time=5, so the entry is the one just made and not the carried one.
  EXPECT_TRUE(stored[0].decodeUrl_.Contains(u"mode=list&time=5&"));
}

TEST_F(Batching, ADamagedRecordingIsReadAsNone) {
  testsupport::ConsoleCapture console;
  Config::PRINT = true;
  // Valid Base64 of four bytes, the int32 5 with nothing behind it. Decoding succeeds here, so the
  // reading itself has to notice that the data ends.
  const String count = orvel::Base64::Encode(ByteArray{0x00, 0x00, 0x00, 0x05});
  for (const String& damaged : {String(u"not Base64!"), String(u""), count}) {
    // Set anew in every round, after the end of the round before has had its turn at the same
    // preference.
    orvel::PlayerPrefs::SetString(String(OrvelBase::BATCH_CONNECTION_PREF), damaged);
    EXPECT_NO_THROW(client_->StartConnectBatching(StringArray())) << damaged.ToUtf8();
    // A lost recording costs only this launch's batch. Batching is on all the same, so the launch
    // can record afresh.
    EXPECT_TRUE(OrvelBase::IsStartConnectBatching());
    EXPECT_TRUE(OrvelBase::GetConnectBatching().empty());
    client_->EndConnectBatching();
  }
  EXPECT_TRUE(Hits().empty()) << "no batch";
  EXPECT_TRUE(console.Contains(u"BATCH_CONNECTION is damaged"));
}

TEST_F(Batching, AFailedBatchRaisesAndLeavesBatchingOff) {
  // Without this recording the next start would send no batch, and so nothing could fail.
  Launch({u"friend/friend_get.php&friendid=7"});
  Answer(Cgi("batch.php"), "NG\n2\nmaintenance");
  // The failure leaves StartConnectBatching as an exception, so a caller has to expect it at the
  // start and not at the first request.
  EXPECT_THROW(client_->StartConnectBatching(StringArray()), std::exception);
  EXPECT_FALSE(OrvelBase::IsStartConnectBatching());
  ClearHits();
  // The request of the failed batch is not lost: with batching off it goes out as an ordinary one.
  EXPECT_EQ(Ask(u"friend/friend_get.php&friendid=7"), Cgi("friend/friend_get.php"));
  EXPECT_EQ(Hits().size(), 1u);
  EXPECT_TRUE(OrvelBase::GetConnectBatchingNew().empty()) << "nothing is recorded while batching is off";
}

TEST_F(Batching, BadPatternsAreRefusedBeforeAnythingChanges) {
  struct Case {
    const char* what;
    String pattern;
  } cases[] = {
      {"an expression that does not compile", String(u"shop(\\.php")},
      {"a number that is no number", String(u"one\tshop\\.php")},
  };
  for (const Case& c : cases) {
    // The first case has an unclosed parenthesis, the second a word where the number belongs. Both
    // must raise before batching is switched on, so that no half-started state is left to end.
    EXPECT_THROW(client_->StartConnectBatching(StringArray{c.pattern}), std::exception) << c.what;
    EXPECT_FALSE(OrvelBase::IsStartConnectBatching()) << c.what;
  }
  EXPECT_TRUE(Hits().empty());
}

TEST_F(Batching, OfflineNothingIsBatchedOrStored) {
  // Made online, so there is a recording that the offline start could send. Without it the empty
  // list of hits would prove nothing.
  Launch({u"friend/friend_get.php&friendid=7"});
  const String before = orvel::PlayerPrefs::GetString(String(OrvelBase::BATCH_CONNECTION_PREF));
  ClearHits();
  OrvelBase::SetOfflineMode(true);
  // Offline the start returns without raising and leaves batching off. The calls after it answer
  // with null.
  client_->StartConnectBatching(StringArray());
  EXPECT_FALSE(OrvelBase::IsStartConnectBatching());
  EXPECT_TRUE(client_->CgiBatch(BytesOf("x")).IsNull());
  EXPECT_TRUE(client_->RegistConnectBatching(String(u"h/a.php?x"), ByteArray(), true, false).IsNull());
  // The end must not replace the stored recording with an empty one, or the next online launch
  // would have nothing to batch.
  client_->EndConnectBatching();
  EXPECT_TRUE(Hits().empty());
  EXPECT_EQ(orvel::PlayerPrefs::GetString(String(OrvelBase::BATCH_CONNECTION_PREF)), before);
}

TEST_F(Batching, TheDebugLogNamesTheRequestsWithoutTheirQueryOrPayload) {
  // Runs with the debug switch off and before the console is captured, so only the second launch
  // is searched below.
  Launch({u"friend/friend_get.php&friendid=7", u"gamedata.php&mode=get&tbname=t"});
  Answer(Cgi("batch.php"), Pieces({"OK\nfriend 123456789", "NG\n5\nbusy"}));
  Config::DEBUG = true;
  Config::PRINT = true;
  testsupport::ConsoleCapture console;
  client_->StartConnectBatching(StringArray());
  // Matches no pattern, which gives the record its "×" line.
  Ask(u"ranking.php&m=1");
  client_->EndConnectBatching();
  EXPECT_TRUE(console.Contains(u"通信バッチの実行結果("));
  EXPECT_TRUE(console.Contains(u"#1 " + String::FromUtf8(Server().Url(Cgi("friend/friend_get.php")))));
  // The size counts the status as well: "OK\n" is 3 bytes and "friend 123456789" is 16, together
  // 19. Of a good answer only the "OK" is logged.
  EXPECT_TRUE(console.Contains(u"\t[ 19 bytes] OK"));
  // An error is logged in full with its line breaks written out: "NG", "5" and "busy" with two
  // breaks make 9 bytes.
  EXPECT_TRUE(console.Contains(u"\t[  9 bytes] NG\\n5\\nbusy"));
  EXPECT_TRUE(console.Contains(u"バッチ記録\t接続先"));
  EXPECT_TRUE(console.Contains(u"×\t" + String::FromUtf8(Server().Url(Cgi("ranking.php")))));
  // One sample each of a good answer's content, of a query the game wrote, of a parameter the
  // client added and of the query of an unrecorded request.
  for (const char16_t* secret : {u"123456789", u"friendid", u"userid", u"m=1"}) {
    EXPECT_FALSE(console.Contains(secret)) << String(secret).ToUtf8();
  }
}

}  // namespace

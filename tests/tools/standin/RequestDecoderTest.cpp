// The stand-in reads back what the client's own address builder writes, and
// refuses what differs from it by one digit, one product or one key.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "framework/service/OrvelBase.h"
#include "tests/support/SourceDir.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/RequestDecoder.h"

namespace standin {
namespace {

using standintest::ChangeDigit;
using standintest::ClientUrl;
using standintest::TargetOf;

// The seeds of the fuzz corpus are decoded with this key as well, so a change here makes
// AreAccepted fail until they are written anew.
const std::vector<uint8_t> kKey{0x5a, 0xc3, 0x17};
// The tests below send nothing; the host is there because the client builds complete addresses.
constexpr const char* kHost = "https://127.0.0.1:1/";

Profile TestProfile() {
  Profile p;
  p.address = kHost;
  p.productId = 25;
  p.queryKey = kKey;
  return p;
}

// The result starts with '&', as in "&n=%41+%62", so it can be appended to a script name or to
// another field as it is.
std::string Q(const char* name, const char* value) {
  return orvel::OrvelBase::MakeQuery(orvel::String::FromUtf8(name), orvel::String::FromUtf8(value)).ToUtf8();
}

class RequestDecoderTest : public ::testing::Test {
 protected:
  DecodedRequest Decode(const std::string& url, const std::string& body = "") const {
    // The decoder's keys are fixed here and don't follow the client's settings, so a test can
    // change the client's side alone and see the two disagree.
    return DecodeRequest(TargetOf(url), body, DecodeKeys{kKey, 25, kDefaultPostMark});
  }
  // The tests don't name this member; it is built from TestProfile before each test body, and so
  // before the first address is made.
  standintest::ClientSettings client_{TestProfile()};
};

TEST_F(RequestDecoderTest, ReadsTheClientsQueryBack) {
  // "A b" travels as "%41+%62"; Japanese text as its UTF-8 bytes.
  EXPECT_EQ(Q("n", "A b"), "&n=%41+%62");
  const std::string url =
      ClientUrl(kHost, "1234567", "friend/friend_search.php" + Q("name", "A b") + Q("word", "テスト.*-_"));
  const DecodedRequest r = Decode(url);
  ASSERT_TRUE(r.Accepted()) << r.reason;
  EXPECT_EQ(r.script, "friend/friend_search.php");
  // A vector of pairs compares the order too: the script's own fields come first, then the four
  // that the client adds.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"name", "A b"}, {"word", "テスト.*-_"}, {"pid", "25"}, {"ver", "211"}, {"userid", "1234567"},
      {"pkg", "com.example.game"}};
  EXPECT_EQ(r.query, expected);
}

TEST_F(RequestDecoderTest, CasesAsTheClientWritesThemOrNearly) {
  // The length is given because the text begins with zero bytes, at which a plain C string would
  // end: 4 bytes and " body" make 9.
  const std::string body("\x00\x00\x00\x07 body", 9);
  const std::string marked = standintest::Marked(body);
  struct Case {
    const char* name;
    // The address is built when its case runs, so trouble in building it is reported under that
    // case's name. Some of the lambdas refer to `body`, which has to live until the loop is done.
    std::function<std::string()> url;
    std::string body;
    int32_t code;
  };
  // The digest and the mark are separate checks: the right mark doesn't save a body that gained a
  // "!", and the right digest doesn't save a mark that is off by one. Both give kCheckSum. A
  // foreign product or a climbing path gives kParamNg, and an address without the scrambled query
  // kParamMissing.
  const Case cases[] = {
      {"a user id in the CGI stays the one sent",
       [] { return ClientUrl(kHost, "99", "gift.php?userid=7" + Q("pw", "x")); }, "", 0},
      {"no user id, none sent", [] { return ClientUrl(kHost, "", "login.php" + Q("c", "JP")); }, "", 0},
      {"a body with its digest and mark", [&] { return ClientUrl(kHost, "5", "user_operation.php", &body); },
       marked, 0},
      {"a body without its mark", [&] { return ClientUrl(kHost, "5", "user_operation.php", &body); }, body,
       code::kCheckSum},
      {"a body with another mark", [&] { return ClientUrl(kHost, "5", "user_operation.php", &body); },
       standintest::Marked(body, kDefaultPostMark + 1), code::kCheckSum},
      {"the common server's script",
       [] { return ClientUrl("", "", std::string(kHost) + "com/cgi/appli.php?mode=update&date=3"); }, "", 0},
      {"a digit of _2 changed", [] { return ChangeDigit(ClientUrl(kHost, "5", "time.php"), "_2"); }, "",
       code::kCheckSum},
      {"a digit of _3 changed",
       [&] { return ChangeDigit(ClientUrl(kHost, "5", "user_operation.php", &body), "_3"); }, marked,
       code::kCheckSum},
      {"a body changed after its digest", [&] { return ClientUrl(kHost, "5", "user_operation.php", &body); },
       standintest::Marked(body + "!"), code::kCheckSum},
      {"a body without a digest", [] { return ClientUrl(kHost, "5", "user_operation.php"); }, marked,
       code::kCheckSum},
      {"a foreign pid in the query", [] { return ClientUrl(kHost, "5", "/gm25/cgi/time.php?pid=26"); }, "",
       code::kParamNg},
      {"a foreign product folder", [] { return ClientUrl(kHost, "5", "/gm26/cgi/time.php"); }, "",
       code::kParamNg},
      {"no scrambled query", [] { return std::string(kHost) + "android/gm25/cgi/time.php?hl=ja&log=222"; }, "",
       code::kParamMissing},
      {"a path that climbs", [] { return std::string(kHost) + "android/gm25/cgi/../x.php?_1=A&_2=B"; }, "",
       code::kParamNg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedRequest r = Decode(c.url(), c.body);
    EXPECT_EQ(r.code, c.code) << r.reason;
    // A refused request hands out no fields, so a caller that overlooks the code finds nothing to
    // act on.
    if (c.code != 0) {
      EXPECT_TRUE(r.query.empty());
    }
  }
  // The mark is taken off: the decoded body is the 9 bytes from before Marked.
  EXPECT_EQ(Decode(ClientUrl(kHost, "5", "user_operation.php", &body), marked).body, body);
  const DecodedRequest single = Decode(ClientUrl(kHost, "99", "gift.php?userid=7"));
  ASSERT_TRUE(single.Accepted());
  // The script's own id wins over the client's 99, and the query doesn't carry both.
  EXPECT_EQ(*single.Find("userid"), "7");
  EXPECT_EQ(Decode(ClientUrl(kHost, "", "login.php")).Find("userid"), nullptr);
  EXPECT_EQ(Decode(ClientUrl("", "", std::string(kHost) + "com/cgi/appli.php?mode=update")).script,
            "com/cgi/appli.php");
  // The account server's scripts sit under "web/" on the same host.
  EXPECT_EQ(Decode(ClientUrl("", "5", std::string(kHost) + "web/external_orvelgame/orvelgame_migration.php&mode=read"))
                .script,
            "web/external_orvelgame/orvelgame_migration.php");
  // The "web/" prefix is accepted for the account server's scripts but doesn't exempt a path from
  // the check for "..".
  EXPECT_FALSE(Decode(ClientUrl("", "5", std::string(kHost) + "web/../login.php")).Accepted());
}

// Under another key the query reads as noise, which is refused whatever it
// decodes to; the digest alone (of the Base64 text) cannot tell.
TEST_F(RequestDecoderTest, AUserIdSentInPlainCountsOnlyWhenTheQueryHasNone) {
  // A deferred request queued before the first login names its user beside
  // the scrambled query.
  const DecodedRequest late = Decode(ClientUrl(kHost, "", "task.php") + "&userid=77");
  ASSERT_TRUE(late.Accepted()) << late.reason;
  ASSERT_NE(late.Find("userid"), nullptr);
  EXPECT_EQ(*late.Find("userid"), "77");
  // Here the scrambled query names user 5, and the 77 beside it is dropped without making the
  // request fail.
  const DecodedRequest both = Decode(ClientUrl(kHost, "5", "task.php") + "&userid=77");
  ASSERT_TRUE(both.Accepted()) << both.reason;
  EXPECT_EQ(*both.Find("userid"), "5") << "the digest-checked one wins";
  EXPECT_EQ(Decode(ClientUrl(kHost, "", "task.php")).Find("userid"), nullptr);
}

TEST_F(RequestDecoderTest, AnotherKeyIsRefused) {
  // This changes the key the client scrambles with, while Decode keeps kKey.
  standintest::ClientSettings::UseKey({0x11, 0x22, 0x33});
  for (const char* cgi : {"time.php", "login.php?c=JP", "gift.php?pw=abc"}) {
    SCOPED_TRACE(cgi);
    const DecodedRequest r = Decode(ClientUrl(kHost, "123", cgi));
    // Only the refusal is checked and not its code, because what the wrong key yields decides
    // which check fails first.
    EXPECT_FALSE(r.Accepted());
  }
}

TEST(RequestDecoderPieces, StrictForms) {
  // The flag turns '+' into a blank, and hex digits may be in lower case. Without the flag '+'
  // stays as it is.
  EXPECT_EQ(PercentDecode("%41+%62%e3%81%82", true), "A b\xe3\x81\x82");
  EXPECT_EQ(PercentDecode("a+b", false), "a+b");
  // A cut or malformed escape refuses the whole text instead of being passed through.
  for (const char* bad : {"%", "%4", "%4g", "a%"}) EXPECT_EQ(PercentDecode(bad, true), std::nullopt) << bad;
  EXPECT_EQ(Base64Decode("QUJD"), "ABC");
  // 'Q' is 010000, so "QQ" holds 01000001, the letter A, and four spare zero bits. In "QR==" below
  // the spare bits are 0001, which is refused, so one value can't be written in two ways.
  EXPECT_EQ(Base64Decode("QQ=="), "A");
  EXPECT_EQ(Base64Decode(""), "");
  // Short, a letter after "=", leftover bits under the padding, "=" early.
  for (const char* bad : {"QQ=", "QQ=A", "QR==", "Q===", "QU=D", "QUJD\n"}) {
    EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  // The empty piece between the two '&' is skipped, and a name with an empty value counts. A name
  // without '=', an empty name, a repeated name or a bad escape refuses the whole query.
  EXPECT_EQ(ParseQuery("a=1&&b=", true)->size(), 2u);
  for (const char* bad : {"a", "=1", "a=1&a=2", "a=%zz"}) EXPECT_EQ(ParseQuery(bad, true), std::nullopt) << bad;
}

// The fuzz target's "*_target" seeds (a form byte, a target, a line break and
// a body, with the end mark when bit 1 of the form byte is set) are requests as the client writes them under the fuzz target's key,
// so the fuzzer starts from accepted ones.
TEST(RequestDecoderFuzzSeeds, AreAccepted) {
  const std::filesystem::path folder = testsupport::SourceDir() / "tests/fuzz/corpus/standin_request";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Files with other endings aren't requests of this form and are passed over.
    if (!entry.path().filename().string().ends_with("_target")) continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++seen;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string seed = bytes.str();
    ASSERT_FALSE(seed.empty());
    // The lowest bit of the form byte has to be clear in these seeds; the next one says whether
    // the body ends with the mark.
    EXPECT_EQ(seed[0] % 2, 0);
    const std::string rest = seed.substr(1);
    // The first line break divides target and body, so later ones belong to the body. Without one
    // the whole rest is the target and the body is empty.
    const size_t line = rest.find('\n');
    const DecodedRequest r = DecodeRequest(rest.substr(0, line), line == std::string::npos ? "" : rest.substr(line + 1),
                                           DecodeKeys{kKey, 25, (seed[0] & 2) != 0 ? std::optional<uint32_t>(kDefaultPostMark) : std::nullopt});
    EXPECT_TRUE(r.Accepted()) << r.reason;
  }
  // An empty folder, or seeds renamed away from the ending, would otherwise pass without a single
  // check.
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace standin

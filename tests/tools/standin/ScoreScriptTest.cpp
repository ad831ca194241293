// The stand-in's scores, rankings and gift codes through the framework's own
// requests over TLS: a registration answers the rank in each period, the
// ranking pages hold the names, and a gift code gives its lines once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/io/net/Http.h"
#include "framework/io/serial/Base64.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/SeedLoader.h"
#include "tools/standin/Tables.h"

namespace standin {
namespace {

using orvel::OrvelBase;
using orvel::String;
using Player = standintest::KitPlayer<>;

// Plays three newly logged-in players against a server whose seed holds two gift codes, and checks
// the answers of the score, ranking and gift scripts. The fixture loads the seed before it logs
// anyone in, because a seed is turned away once the database has players. Regist and Ranking send
// one request as a given player and return the answer's text, which the tests compare with literal
// strings or with rows built by Row. Time is moved by setting the server's clock offset, so no
// test has to wait.
constexpr int64_t kDay = 86400 * 1000;

std::string Text(const orvel::ByteArray& b) {
  return b.IsNull() ? std::string() : std::string(reinterpret_cast<const char*>(b.Data()), b.Length());
}

String Num(int64_t v) { return String::FromUtf8(std::to_string(v)); }

class ScoreScriptTest : public standintest::StandinFixture<> {
 protected:
  ScoreScriptTest() {
    Start("score", ServiceScripts());
    seed::Seed seed;
    // The blank second line and the padded third one show that the client ends up with trimmed,
    // non-blank lines.
    seed.gifts.push_back({"SPRING", {"medal,5", "", "  item,3  "}});
    seed.gifts.push_back({"EMPTY", {}});
    EXPECT_TRUE(LoadSeed(seed, server_->GetService(), kDefaultProductId));
    a_ = LogIn();
    b_ = LogIn();
    c_ = LogIn();
    Name(a_, "Ａ");
    Name(b_, "B");
  }

  void Name(const Player& p, const std::string& name) {
    ASSERT_EQ(As(p, [&](standintest::KitClient&) {
                OrvelBase::Connect(String(u"friend/regist_friend.php") + OrvelBase::MakeQuery(u"name", String::FromUtf8(name)));
              }),
              0);
  }
  // The answer is four comma-separated pairs, one per period, each the player's rank and the
  // number of ranked players. The check is non-fatal because gtest's ASSERT macros cannot be used
  // in a function that returns a value.
  std::string Regist(const Player& p, int64_t score, const char* mode = "1") {
    std::string answer;
    EXPECT_EQ(As(p, [&](standintest::KitClient& c) {
                answer = Text(c.ConnectRegistScore(String::FromUtf8(mode), Num(score), u"0", u"1"));
              }),
              0);
    return answer;
  }
  // Periods run from 0 (today) to 3 (all time), and page -1 asks for the page that holds the
  // caller. The answer's first line has the page, then -1 when no later page follows; the rows
  // come after the newline.
  std::string Ranking(const Player& p, int period, int page, const char* mode = "1") {
    std::string answer;
    EXPECT_EQ(As(p, [&](standintest::KitClient& c) {
                answer = Text(c.ConnectRanking(String::FromUtf8(mode), Num(period), Num(page)));
              }),
              0);
    return answer;
  }
  // Rank 1, score 7000 and the name Bee give 1|7000|QmVl. Base64 keeps a name's own commas, bars
  // or newlines from being taken for separators.
  static std::string Row(int rank, int64_t score, const std::string& name) {
    return std::to_string(rank) + "|" + std::to_string(score) + "|" +
           orvel::Base64::Encode(String::FromUtf8(name)).ToUtf8();
  }

  Player a_, b_, c_;
};

TEST_F(ScoreScriptTest, ARegistrationAnswersItsRankInEachPeriod) {
  // b_'s best is 40 days old: it counts for all time only.
  server_->SetClockOffsetMillis(-40 * kDay);
  EXPECT_EQ(Regist(b_, 900), "1|1,1|1,1|1,1|1");
  server_->SetClockOffsetMillis(0);
  EXPECT_EQ(Regist(a_, 500), "1|1,1|1,1|1,2|2") << "today, week, month, all time";
  // Rank is one more than the number of better scores: a_ and c_ are both first of two today, and
  // both second of three for all time behind b_'s 900.
  EXPECT_EQ(Regist(c_, 500), "1|2,1|2,1|2,2|3") << "a tie shares its rank";
  EXPECT_EQ(Regist(a_, 100), "1|2,1|2,1|2,2|3") << "the best of a day counts";
  EXPECT_EQ(Regist(b_, 50, "3"), "1|1,1|1,1|1,1|1") << "each mode ranks alone";
}

TEST_F(ScoreScriptTest, RankingPagesHoldTenRowsWithTheNames) {
  EXPECT_EQ(Ranking(a_, 3, -1), "0,-1\n") << "nobody ranked";
  std::vector<Player> more;
  // These take 1000 down to 991. With b_'s 5000 on top they hold ranks 2 to 11, and a_'s 10 is
  // rank 12, so the second page has just two rows.
  for (int i = 0; i < 10; ++i) {
    more.push_back(LogIn());
    Regist(more.back(), 1000 - i);
  }
  Regist(a_, 10);
  Regist(b_, 5000);
  const std::string first = Ranking(a_, 3, 0);
  EXPECT_EQ(first.substr(0, first.find('\n')), "0,1");
  // Cuts out the first row, from after the newline to the next comma. The search for the comma
  // starts at the newline because the header line has a comma of its own.
  EXPECT_EQ(first.substr(first.find('\n') + 1, first.find(',', first.find('\n')) - first.find('\n') - 1),
            Row(1, 5000, "B"));
  const std::string holding = Ranking(a_, 3, -1);
  EXPECT_EQ(holding, "1,-1\n" + Row(11, 991, "") + "," + Row(12, 10, "Ａ")) << "the page that holds the caller";
  EXPECT_EQ(Ranking(b_, 3, -1).substr(0, 4), "0,1\n");
  EXPECT_EQ(Ranking(a_, 3, 5), "5,-1\n") << "past the end";
  EXPECT_EQ(Ranking(c_, 0, -1).substr(0, 4), "0,1\n") << "an unranked caller sees the first page";
  for (const std::string& bad : {std::string("r=4&p=0"), std::string("r=0&p=-2"), std::string("r=0")}) {
    EXPECT_NE(As(a_, [&](standintest::KitClient&) { OrvelBase::Connect(String::FromUtf8("ranking.php?m=1&" + bad)); }),
              0)
        << bad;
  }
}

TEST_F(ScoreScriptTest, AGiftCodeGivesItsLinesOncePerPlayer) {
  std::vector<String> lines;
  ASSERT_EQ(As(a_, [&](standintest::KitClient& c) {
              const auto got = c.ConnectGift(u"SPRING");
              for (const String& l : got) lines.push_back(l);
            }),
            0);
  EXPECT_EQ(lines, (std::vector<String>{u"medal,5", u"item,3"})) << "the client drops the blank line";
  EXPECT_EQ(As(a_, [](standintest::KitClient& c) { c.ConnectGift(u"SPRING"); }), 210) << "once";
  EXPECT_EQ(As(b_, [](standintest::KitClient& c) { c.ConnectGift(u"SPRING"); }), 0) << "each player";
  // A known code without lines succeeds with an empty list, which sets it apart from an unknown
  // code's 210.
  EXPECT_EQ(As(b_, [](standintest::KitClient& c) { EXPECT_EQ(c.ConnectGift(u"EMPTY").Length(), 0); }), 0);
  EXPECT_EQ(As(b_, [](standintest::KitClient& c) { c.ConnectGift(u"spring"); }), 210) << "codes are exact";
  EXPECT_NE(orvel::Http::PopErrorText().ToUtf8(), "");
}

TEST_F(ScoreScriptTest, WrongGiftCodesAreLimitedForAnHour) {
  for (int i = 0; i < tables::kMissesMost; ++i) {
    ASSERT_EQ(As(c_, [&](standintest::KitClient& c) { c.ConnectGift(Num(i)); }), 210);
  }
  // The code is right, yet it is refused with another answer than a miss gets: the limit is
  // checked whatever the code is.
  EXPECT_EQ(As(c_, [](standintest::KitClient& c) { c.ConnectGift(u"SPRING"); }), code::kNg);
  EXPECT_EQ(As(b_, [](standintest::KitClient& c) { c.ConnectGift(u"SPRING"); }), 0) << "only the guesser waits";
  // One second past the window the same code works, so the refused try did not use it up.
  server_->SetClockOffsetMillis(tables::kMissWindowMillis + 1000);
  EXPECT_EQ(As(c_, [](standintest::KitClient& c) { c.ConnectGift(u"SPRING"); }), 0);
}

}  // namespace
}  // namespace standin

// The seed of other players: its file form read back as written (texts and
// bytes that need escapes included), the lines it refuses, the loader's
// checks, and a loaded seed as a player's client meets it: friends and
// requests between seeded players, their game-data rows, arena logs and
// scores.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/io/serial/Base64.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Seed.h"
#include "tools/standin/SeedLoader.h"

namespace standin {
namespace {

using orvel::OrvelBase;
using orvel::String;
using seed::Seed;
using seed::Value;

// Builds one sample seed with every record kind the tests need and takes it through its three
// stages: text and back, the loader's rules, and a client's requests to a server that loaded it.
// The parser reports a bad line by throwing SeedError with its number, while the loader throws
// std::invalid_argument for a broken rule and returns false for a database that already has
// players. The load cases change the sample by index, so the order in which Sample adds its
// records matters to them.
constexpr int32_t kAce = 100000001;
constexpr int32_t kBee = 100000002;
constexpr int32_t kNoName = 100000003;

// Later tests rely on positions here: players[1] is Bee, rows[1] is Bee's t_gamedata row,
// arenaLogs[0] is Bee's attack on Ace and scores[0] is Bee's 7000. Add new records after these, or
// adjust the cases that index them.
Seed Sample() {
  Seed s;
  // The name holds a tab, which separates fields in the file form, and a backslash, which starts
  // an escape; written raw, either would break the line.
  s.AddPlayer(kAce, "エース\t\\x", "JP").minute = 75;
  s.AddPlayer(kBee, "Bee", "");
  s.AddPlayer(kNoName, "", "US").banned = true;
  s.links.push_back({seed::Link::Kind::Friends, kAce, kBee});
  s.links.push_back({seed::Link::Kind::Request, kBee, kAce});
  // One row with all four kinds of value: integer, text, data and null. The data's length is given
  // explicitly because it starts with a zero byte, at which a plain literal would end.
  s.AddRow("t_gamedata_arena", kAce, 0)
      .Set("v0", Value::Integer(1200))
      .Set("s_info", Value::Text("Ace,15,1200|a'b\n"))
      .Set("d0", Value::Data(std::string("\x00\x01\x7f\xff", 4)))
      .Set("is_alive", Value::Integer(1))
      .Set("defensed", Value::Null());
  s.AddRow("t_gamedata", kBee, 3).Set("gift_gold", Value::Integer(-5));
  // In order: attacker, defender, key 4, a zero, the attacker's score 20, the defender's score -8,
  // the time in seconds, then the info text and four zero bytes. The client test reads these back
  // from arena_logs.
  s.arenaLogs.push_back({kBee, kAce, 4, 0, 20, -8, 1700000000, "Bee,3,90", std::string("\x00\x00\x00\x00", 4)});
  s.gifts.push_back({"CODE 1", {"a", "b\\c"}});
  // Play points: Bee's best three days ago, Ace's today.
  s.scores.push_back({kBee, 1, 3, 7000});
  s.scores.push_back({kAce, 1, 0, 5000});
  return s;
}

TEST(SeedFormat, WhatIsWrittenReadsBackTheSame) {
  const Seed s = Sample();
  const std::string text = seed::Format(s);
  EXPECT_EQ(seed::Parse(text), s);
  // Searching backwards from position 0 can match only at the start, so this checks that the text
  // begins with the head line.
  EXPECT_EQ(text.rfind("standin-seed 1\n", 0), 0u);
  // The tab and the backslash of the name come out as two characters each, between the real tabs
  // that part the fields; 75 is the minutes and the last 0 the banned flag.
  EXPECT_NE(text.find("player\t100000001\tエース\\t\\\\x\tJP\t75\t0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("d0=x:00017fff"), std::string::npos) << text;
  EXPECT_NE(text.find("s_info=t:Ace,15,1200|a'b\\n"), std::string::npos) << text;
  // Comments, blank lines, line ends of either kind and upper-case hex.
  const Seed read = seed::Parse("standin-seed 1\r\n# players\n\nplayer\t100000009\tZ\t\t0\t1\r\n"
                                "row\tt_gamedata\t100000009\t0\td0=x:0A\tv0=i:-3\n");
  ASSERT_EQ(read.players.size(), 1u);
  EXPECT_TRUE(read.players[0].banned);
  ASSERT_EQ(read.rows.size(), 1u);
  // Hex 0A is the single byte 10, a newline.
  EXPECT_EQ(read.rows[0].cells[0].value, Value::Data("\n"));
  EXPECT_EQ(read.rows[0].cells[1].value, Value::Integer(-3));
  // A cell is written as column, equals sign, kind and value, so a column name with an equals sign
  // could not be read back. Format throws instead of writing it.
  EXPECT_THROW(seed::Format(Seed{{}, {}, {{"t_gamedata", kAce, 0, {{"a=b", Value::Null()}}}}, {}, {}, {}}),
               std::invalid_argument);
}

TEST(SeedFormat, ALineThatDoesNotReadIsNamed) {
  struct Case {
    const char* what;
    std::string text;
    size_t line;
  };
  const std::string head = "standin-seed 1\n";
  const Case cases[] = {
      {"no head", "player\t1\ta\tb\t0\t0\n", 1},
      {"another version", "standin-seed 2\n", 1},
      {"an empty file", "", 1},
      {"an unknown record", head + "\nplanet\t1\n", 3},
      {"a field too few", head + "player\t100000001\ta\tb\t0\n", 2},
      {"a field too many", head + "friends\t1\t2\t3\n", 2},
      {"an id that is no number", head + "friends\t1x\t2\n", 2},
      {"an id out of range", head + "request\t1\t9999999999\n", 2},
      {"a flag that is not 0 or 1", head + "player\t100000001\ta\tb\t0\tyes\n", 2},
      {"an unknown escape", head + "player\t100000001\ta\\q\tb\t0\t0\n", 2},
      {"a cut escape", head + "player\t100000001\ta\\x4\tb\t0\t0\n", 2},
      {"a cell without =", head + "row\tt_gamedata\t1\t0\tv0\n", 2},
      {"a value of no kind", head + "row\tt_gamedata\t1\t0\tv0=5\n", 2},
      {"odd hex", head + "row\tt_gamedata\t1\t0\td0=x:abc\n", 2},
      {"a hex digit that is none", head + "arenalog\t1\t2\t3\t0\t0\t0\t0\tinfo\tzz\n", 2},
  };
  for (const Case& c : cases) {
    try {
      seed::Parse(c.text);
      // Reached only if Parse returned, which means the bad text was accepted. An exception of
      // another type is not caught here and fails the test as well.
      ADD_FAILURE() << c.what << " was read";
    } catch (const seed::SeedError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.what << ": " << e.what();
    }
  }
}

class SeedLoadTest : public standintest::StandinFixture<> {
 protected:
  SeedLoadTest() { Start("seed", ServiceScripts()); }
  // True when the seed went in, false when the database already had players, and an exception when
  // the seed breaks a rule.
  bool Load(const Seed& s) { return LoadSeed(s, server_->GetService(), kDefaultProductId); }
};

TEST_F(SeedLoadTest, ASeedThatBreaksARuleWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(Seed&)> change;
  };
  // Several cases work only through what Sample already holds: rows[1] has a gift_gold cell, so
  // setting it again makes the column appear twice, and making Bee the defender of arenaLogs[0]
  // turns the attack on Ace into one on itself.
  const Case cases[] = {
      {"an id of 8 digits", [](Seed& s) { s.AddPlayer(99999999, "x", ""); }},
      {"a player twice", [](Seed& s) { s.AddPlayer(kBee, "again", ""); }},
      {"negative minutes", [](Seed& s) { s.players[1].minute = -1; }},
      {"a friend without a name", [](Seed& s) { s.links.push_back({seed::Link::Kind::Friends, kAce, kNoName}); }},
      {"a request to itself", [](Seed& s) { s.links.push_back({seed::Link::Kind::Request, kAce, kAce}); }},
      {"a link to a stranger", [](Seed& s) { s.links.push_back({seed::Link::Kind::Friends, kAce, 100000099}); }},
      {"an unknown table", [](Seed& s) { s.AddRow("t_user", kAce, 0); }},
      {"a row of a stranger", [](Seed& s) { s.AddRow("t_gamedata", 100000099, 0); }},
      {"a column of another table", [](Seed& s) { s.AddRow("t_gamedata", kAce, 1).Set("defensed", Value::Integer(1)); }},
      {"a joined column", [](Seed& s) { s.AddRow("t_gamedata", kAce, 1).Set("t_user.name", Value::Text("x")); }},
      {"a column twice", [](Seed& s) { s.rows[1].Set("gift_gold", Value::Integer(1)); }},
      {"a text in a number column", [](Seed& s) { s.rows[1].Set("v0", Value::Text("1")); }},
      {"a number in a data column", [](Seed& s) { s.rows[1].Set("d0", Value::Integer(1)); }},
      {"bytes in a text column", [](Seed& s) { s.rows[1].Set("s_name", Value::Data("x")); }},
      {"an attack on itself", [](Seed& s) { s.arenaLogs[0].defender = kBee; }},
      {"a gift without its code", [](Seed& s) { s.gifts.push_back({"", {"x"}}); }},
      {"a gift twice", [](Seed& s) { s.gifts.push_back({"CODE 1", {}}); }},
      {"a score of a stranger", [](Seed& s) { s.scores.push_back({100000099, 1, 0, 1}); }},
      {"a score of a day to come", [](Seed& s) { s.scores[0].daysAgo = -1; }},
      {"a negative score", [](Seed& s) { s.scores[0].score = -1; }},
  };
  for (const Case& c : cases) {
    // A fresh sample for each case, so that each seed differs from the sound one by that case's
    // change alone.
    Seed s = Sample();
    c.change(s);
    EXPECT_THROW(Load(s), std::invalid_argument) << c.what;
  }
  // Nothing went in: the sound seed still finds a database without players.
  EXPECT_TRUE(Load(Sample()));
  EXPECT_FALSE(Load(Sample())) << "a database with players is left as it is";
}

TEST_F(SeedLoadTest, APlayerMeetsTheSeededPlayersThroughItsClient) {
  ASSERT_TRUE(Load(Sample()));
  using Player = standintest::KitPlayer<>;
  const Player me = LogIn();
  // The player's friend id is handed out by the server, so this makes sure it is not the one the
  // seed gave Ace.
  ASSERT_NE(me.friendId, kAce);
  // Sends one request as the player, expects code 0 and returns the answer's bytes as text, with
  // the request shown on failure.
  const auto send = [&](const std::string& cgi) {
    std::string text;
    EXPECT_EQ(As(me, [&](standintest::KitClient&) {
                const orvel::ByteArray a = OrvelBase::Connect(String::FromUtf8(cgi));
                text.assign(reinterpret_cast<const char*>(a.Data()), a.Length());
              }),
              0)
        << cgi;
    return text;
  };
  send("friend/regist_friend.php?name=Me");
  // The name comes back percent-encoded as UTF-8, with the tab as %09 and the backslash as %5C; 75
  // is the seeded minutes.
  EXPECT_EQ(send("friend/friend_search.php?friendid=100000001"), "100000001|%E3%82%A8%E3%83%BC%E3%82%B9%09%5Cx|0|75|0");
  EXPECT_EQ(send("friend/friend_search.php?friendid=100000003"), "") << "a player without a name is not found";
  EXPECT_EQ(send("friend/friend_num.php?all=1&friendid=100000001"), "2") << "the seeded friend and request";

  orvel::GameDataRecord row(kAce, 0, false);
  // The record lists the columns to fetch. The name and country come from Ace's player entry,
  // since the sample's arena row sets neither.
  for (const char16_t* c : {u"v0", u"s_info", u"d0", u"t_user.name", u"country", u"defensed"}) row.Add(c);
  orvel::GameDataRecord got;
  ASSERT_EQ(As(me, [&](standintest::KitClient& c) { got = c.ConnectGameData(u"t_gamedata_arena", row); }), 0);
  ASSERT_TRUE(got.Exist());
  EXPECT_EQ(got.GetInteger(u"v0"), 1200);
  EXPECT_EQ(got.GetString(u"s_info"), String(u"Ace,15,1200|a'b\n"));
  const orvel::ByteArray d0 = got.GetData(u"d0");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d0.Data()), d0.Length()), std::string("\x00\x01\x7f\xff", 4))
      << "the bytes as the game reads them";
  EXPECT_EQ(got.GetString(u"t_user.name"), String(u"エース\t\\x"));
  EXPECT_EQ(got.GetString(u"country"), String(u"JP"));

  // The seeded scores rank by their days: both in the last week, Ace's
  // alone today.
  const std::string ace = orvel::Base64::Encode(String::FromUtf8("エース\t\\x")).ToUtf8();
  // Period 1 takes in Bee's score of three days ago, so 7000 leads Ace's 5000; in period 0 only
  // Ace's score of today is left, and it moves up to rank 1. QmVl is Bee in Base64.
  EXPECT_EQ(send("ranking.php?m=1&r=1&p=0"), "0,-1\n1|7000|QmVl,2|5000|" + ace);
  EXPECT_EQ(send("ranking.php?m=1&r=0&p=0"), "0,-1\n1|5000|" + ace);

  // The seeded attack waits on the attacked player's list as an added one.
  Statement log = server_->GetService().GetDatabase().Prepare(
      "SELECT attacker, key, attacker_score, defender_score, seconds, info, data FROM arena_logs WHERE defender = ?1");
  // Read straight from the server's database, so this checks what the loader stored and not how a
  // script presents it.
  log.Bind(1, int64_t{kAce});
  ASSERT_TRUE(log.Step());
  EXPECT_EQ(log.Int(0), kBee);
  EXPECT_EQ(log.Int(1), 4);
  EXPECT_EQ(log.Int(2), 20);
  EXPECT_EQ(log.Int(3), -8);
  EXPECT_EQ(log.Int(4), 1700000000);
  EXPECT_EQ(log.Text(5), "Bee,3,90");
  EXPECT_EQ(log.Blob(6), std::string(4, '\0'));
}

}  // namespace
}  // namespace standin

// The stand-in's arena logs through the framework's own client over TLS, in
// the requests and answer pieces of the game's arena-log calls: an attack
// added by its attacker reaches the attacked player's list with the scores
// seen from its side, its team is read back, the list is cleared, and a
// friend id that is not the caller's own is refused.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Scripts.h"

namespace standin {
namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::StreamUtil;
using orvel::String;
using Player = standintest::KitPlayer<>;

// One attack as the attacked player's list gives it.
struct Listed {
  int32_t attacker, key, result, myScore, vsScore, seconds;
  std::string info;
};

ByteArray Bytes(const std::string& s) {
  ByteArray b(static_cast<int32_t>(s.size()));
  for (size_t i = 0; i < s.size(); ++i) b[static_cast<int32_t>(i)] = static_cast<uint8_t>(s[i]);
  return b;
}

std::string Text(const ByteArray& b) {
  return b.IsNull() ? std::string() : std::string(reinterpret_cast<const char*>(b.Data()), b.Length());
}

class ArenaLogScriptTest : public standintest::StandinFixture<> {
 protected:
  ArenaLogScriptTest() {
    Start("arenalog", ServiceScripts());
    a_ = LogIn();
    b_ = LogIn();
  }

  static std::string Cgi(const char* mode, const Player& caller) {
    return std::string("arena_log.php?mode=") + mode + "&friendid=" + std::to_string(caller.friendId);
  }
  // An attack of attacker on defender, as the game sends it.
  int32_t Add(const Player& attacker, const Player& defender, int key, int myScore, int vsScore,
              const std::string& info, const std::string& team) {
    const std::string cgi = Cgi("add", attacker) + "&vs_friendid=" + std::to_string(defender.friendId) +
                            "&key=" + std::to_string(key) + std::string(OrvelBase::MakeQuery(u"info", String::FromUtf8(info)).ToUtf8()) +
                            "&result=0&my_score=" + std::to_string(myScore) + "&vs_score=" + std::to_string(vsScore);
    return As(attacker, [&](standintest::KitClient&) { OrvelBase::Connect(String::FromUtf8(cgi), Bytes(team), false, true); });
  }
  std::vector<Listed> List(const Player& p, int64_t seconds) {
    std::vector<Listed> out;
    const int32_t code = As(p, [&](standintest::KitClient&) {
      const auto pieces = OrvelBase::Connect(String::FromUtf8(Cgi("list", p) + "&time=" + std::to_string(seconds)),
                                             ByteArray(), true, true);
      for (const ByteArray& piece : pieces) {
        const auto in = std::make_shared<orvel::ByteArrayInputStream>(piece);
        Listed l{};
        l.attacker = StreamUtil::ReadInt(in);
        l.key = StreamUtil::ReadInt(in);
        l.result = StreamUtil::ReadInt(in);
        l.myScore = StreamUtil::ReadInt(in);
        l.vsScore = StreamUtil::ReadInt(in);
        l.seconds = StreamUtil::ReadInt(in);
        l.info = StreamUtil::ReadString(in).ToUtf8();
        EXPECT_EQ(in->Remaining(), 0);
        out.push_back(l);
      }
    });
    EXPECT_EQ(code, 0);
    return out;
  }
  std::string Data(const Player& p, const Player& attacker, int key) {
    std::string team;
    EXPECT_EQ(As(p, [&](standintest::KitClient&) {
                team = Text(OrvelBase::Connect(String::FromUtf8(Cgi("data", p) + "&vs_friendid=" +
                                                                std::to_string(attacker.friendId) +
                                                                "&key=" + std::to_string(key))));
              }),
              0);
    return team;
  }
  int64_t Now() { return server_->GetService().NowMillis() / 1000; }

  Player a_, b_;
};

TEST_F(ArenaLogScriptTest, AnAttackReachesTheAttackedPlayersListAndTeamUntilCleared) {
  const int64_t before = Now();
  const std::string team("\x00\x00\x00\x02team\xff", 9);
  ASSERT_EQ(Add(a_, b_, 7, 30, -12, "エース,12,800|p", team), 0);
  const std::vector<Listed> listed = List(b_, before);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].attacker, a_.friendId);
  EXPECT_EQ(listed[0].key, 7);
  EXPECT_EQ(listed[0].result, 0);
  EXPECT_EQ(listed[0].myScore, -12) << "the attacked player's own change";
  EXPECT_EQ(listed[0].vsScore, 30);
  EXPECT_GE(listed[0].seconds, before);
  EXPECT_LE(listed[0].seconds, Now());
  EXPECT_EQ(listed[0].info, "エース,12,800|p");
  EXPECT_TRUE(List(a_, 0).empty()) << "the attacker's list holds attacks on it only";
  EXPECT_TRUE(List(b_, listed[0].seconds + 1).empty()) << "from a later time on";
  EXPECT_EQ(List(b_, listed[0].seconds).size(), 1u) << "a log of the time asked for comes again";

  EXPECT_EQ(Data(b_, a_, 7), team);
  EXPECT_EQ(Data(b_, a_, 8), "") << "no such log";
  EXPECT_EQ(Data(a_, b_, 7), "") << "the attacker reads no log of its own that way";

  ASSERT_EQ(Add(a_, b_, 7, 5, -1, "again", "x"), 0);
  const std::vector<Listed> replaced = List(b_, 0);
  ASSERT_EQ(replaced.size(), 1u) << "one key is one log";
  EXPECT_EQ(replaced[0].info, "again");
  ASSERT_EQ(Add(a_, b_, 8, 5, -1, "", ""), 0) << "an empty info and team";
  EXPECT_EQ(List(b_, 0).size(), 2u);

  ASSERT_EQ(As(b_, [&](standintest::KitClient&) { OrvelBase::Connect(String::FromUtf8(Cgi("clear", b_)), ByteArray()); }), 0);
  EXPECT_TRUE(List(b_, 0).empty());
  EXPECT_EQ(Data(b_, a_, 7), "");
}

TEST_F(ArenaLogScriptTest, ALogNamesItsCallerAndAKnownOpponent) {
  Player other = a_;
  other.friendId = b_.friendId;  // a_'s client naming b_'s friend id
  const std::string vs = "&vs_friendid=" + std::to_string(b_.friendId);
  struct Case {
    const char* what;
    std::string cgi;
    int32_t code;
  };
  const Case cases[] = {
      {"add as another", Cgi("add", other) + vs + "&key=1&result=0&my_score=1&vs_score=1", code::kParamNg},
      {"list as another", Cgi("list", other) + "&time=0", code::kParamNg},
      {"clear as another", Cgi("clear", other), code::kParamNg},
      {"data as another", Cgi("data", other) + vs + "&key=1", code::kParamNg},
      {"an attack on itself",
       Cgi("add", a_) + "&vs_friendid=" + std::to_string(a_.friendId) + "&key=1&result=0&my_score=1&vs_score=1",
       code::kParamNg},
      {"an unknown opponent", Cgi("add", a_) + "&vs_friendid=123456789&key=1&result=0&my_score=1&vs_score=1",
       code::kParamNg},
      {"a key that is no number", Cgi("add", a_) + vs + "&key=x&result=0&my_score=1&vs_score=1", code::kParamNg},
      {"a missing score", Cgi("add", a_) + vs + "&key=1&result=0&my_score=1", code::kParamMissing},
      {"a list without its time", Cgi("list", a_), code::kParamMissing},
      {"an unknown mode", Cgi("drop", a_), code::kParamNg},
      {"no friend id", "arena_log.php?mode=list&time=0", code::kParamMissing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(As(a_, [&](standintest::KitClient&) { OrvelBase::Connect(String::FromUtf8(c.cgi), ByteArray()); }),
              c.code)
        << c.what;
  }
  EXPECT_TRUE(List(b_, 0).empty()) << "nothing was added";
}

}  // namespace
}  // namespace standin

// The stand-in's friend service through the framework's own client over
// TLS: registration, search, requests and their answers, the lists as the
// client reads them, the friend limit the client sends, counts, the random
// player and the limit on failed searches.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/io/net/Http.h"
#include "framework/runtime/lang/URLDecoder.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Tables.h"

namespace standin {
namespace {

using orvel::OrvelBase;
using orvel::String;
using Player = standintest::KitPlayer<>;

// One entry of the service: "id|name|state|minute|updated".
struct Entry {
  // Kept as the text that arrived, so a comparison also notices a change of format and not only of
  // value.
  std::string id;
  std::string name;  // decoded
  std::string state;
  std::string minute;
  // Compares the four fields above. The entry's fifth field is not held here; EntryOf checks it
  // while reading.
  bool operator==(const Entry&) const = default;
};

// An empty text gives no pieces at all, which is what makes an empty answer an empty list in List.
// Otherwise there is one piece more than there are separators: "a,,b" gives "a", "" and "b", and
// "a," gives "a" and "".
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t from = 0;
  for (;;) {
    const size_t i = text.find(at, from);
    out.push_back(text.substr(from, i == std::string::npos ? std::string::npos : i - from));
    if (i == std::string::npos) return out;
    from = i + 1;
  }
}

// Cuts at '|' first and decodes the name afterwards, so a '|' inside a name, which arrives
// escaped, does not shift the fields. "12|Bob|1|5|0" becomes {"12", "Bob", "1", "5"}. A wrong
// number of fields is reported and gives an empty Entry, which keeps f[4] from being read out of
// range; an empty text counts as wrong too.
Entry EntryOf(const std::string& text) {
  const std::vector<std::string> f = Split(text, '|');
  EXPECT_EQ(f.size(), 5u) << text;
  if (f.size() != 5) return {};
  EXPECT_EQ(f[4], "0");
  return {f[0], orvel::URLDecoder::Decode(String::FromUtf8(f[1]), u"UTF-8").ToUtf8(), f[2], f[3]};
}

std::string Id(const Player& p) { return std::to_string(p.friendId); }

// The three players are logged in but have no name in the friend service until a test calls
// Register, and several tests use one of them as exactly that: a player who exists but is unknown
// there.
class FriendScriptTest : public standintest::StandinFixture<> {
 protected:
  FriendScriptTest() {
    Start("friend", ServiceScripts());
    a_ = LogIn();
    b_ = LogIn();
    c_ = LogIn();
  }

  // The script's answer as text; the code it was refused with in code.
  std::string Send(const Player& p, const std::string& cgi, int32_t* code = nullptr) {
    std::string text;
    // As runs the call as p and returns the code the request ended with. Connect is static, so the
    // client handed to the lambda is not used.
    const int32_t got = As(p, [&](standintest::KitClient&) {
      const orvel::ByteArray answer = OrvelBase::Connect(String::FromUtf8(cgi));
      // A null answer leaves the text empty, so callers cannot tell it from an answer without
      // bytes. The length is passed so that a zero byte would not cut the text short.
      if (!answer.IsNull()) text.assign(reinterpret_cast<const char*>(answer.Data()), answer.Length());
    });
    // A caller that passes code judges it itself. Without it any code but 0 fails the test, so
    // plain Send calls need no check of their own.
    if (code) {
      *code = got;
    } else {
      EXPECT_EQ(got, 0) << cgi;
    }
    return text;
  }
  // For requests where only acceptance or refusal counts; the answer's text is dropped.
  int32_t Code(const Player& p, const std::string& cgi) {
    int32_t code = 0;
    Send(p, cgi, &code);
    return code;
  }
  // The service's error text of the last refused request of p's thread.
  std::string ErrorText() { return orvel::Http::PopErrorText().ToUtf8(); }

  // The name goes through MakeQuery because the tests use names with '|', ',', '%' and spaces,
  // which would break the query or the entry if joined in raw. A refused registration fails the
  // test through Send.
  void Register(const Player& p, const std::string& name, int minute) {
    Send(p, "friend/regist_friend.php" + std::string(OrvelBase::MakeQuery(u"name", String::FromUtf8(name)).ToUtf8()) +
                "&m=" + std::to_string(minute));
  }
  // Splits at ',' before EntryOf splits at '|', so this too relies on names arriving escaped. The
  // service's order is kept, and comparisons of lists with several entries depend on it.
  std::vector<Entry> List(const Player& p) {
    std::vector<Entry> out;
    for (const std::string& piece : Split(Send(p, "friend/friend_get.php"), ',')) out.push_back(EntryOf(piece));
    return out;
  }
  // The limit travels with each request. The default of 10 is far above what these tests reach, so
  // only those about the limit pass their own.
  int32_t Apply(const Player& from, const Player& to, int max = 10) {
    return Code(from, "friend/friend_apply.php?friendid=" + Id(to) + "&max=" + std::to_string(max));
  }
  // The caller comes first here too, so the players swap places: Apply(b_, a_) is answered by
  // Approve(a_, b_).
  int32_t Approve(const Player& by, const Player& asker, int max = 10) {
    return Code(by, "friend/friend_approve.php?friendid=" + Id(asker) + "&max=" + std::to_string(max));
  }
  // x asks and y approves; the approval needs the request before it. A failed ASSERT leaves only
  // this helper, so the calling test runs on with the failure recorded.
  void MakeFriends(const Player& x, const Player& y) {
    ASSERT_EQ(Apply(x, y), 0);
    ASSERT_EQ(Approve(y, x), 0);
  }

  Player a_, b_, c_;
};

TEST_F(FriendScriptTest, ARequestApprovedPutsEachOnTheOthersList) {
  Register(a_, "Ａｌｉｃｅ|1,2 %", 30);
  Register(b_, "Bob", 5);
  const std::string found = Send(b_, "friend/friend_search.php?friendid=" + Id(a_));
  // State "0" is a player without any link to the one who searches.
  EXPECT_EQ(EntryOf(found), (Entry{Id(a_), "Ａｌｉｃｅ|1,2 %", "0", "30"})) << "a name keeps its marks";

  // From here the state depends on who reads: "1" for the player asked, "2" for the one who asked,
  // and "3" for both once the request is approved.
  ASSERT_EQ(Apply(b_, a_), 0);
  EXPECT_EQ(List(a_), (std::vector<Entry>{{Id(b_), "Bob", "1", "5"}})) << "a request received";
  EXPECT_EQ(List(b_), (std::vector<Entry>{{Id(a_), "Ａｌｉｃｅ|1,2 %", "2", "30"}})) << "a request sent";
  // A search reports the same state as the caller's list.
  EXPECT_EQ(EntryOf(Send(b_, "friend/friend_search.php?friendid=" + Id(a_))).state, "2");

  ASSERT_EQ(Approve(a_, b_), 0);
  EXPECT_EQ(List(a_), (std::vector<Entry>{{Id(b_), "Bob", "3", "5"}}));
  EXPECT_EQ(List(b_), (std::vector<Entry>{{Id(a_), "Ａｌｉｃｅ|1,2 %", "3", "30"}}));

  // Minutes alone leave the name as it was.
  Send(a_, "friend/regist_friend.php?m=45");
  // Read from the other side of the friendship, so the new minutes are known to be stored, with
  // name and state untouched.
  EXPECT_EQ(List(b_), (std::vector<Entry>{{Id(a_), "Ａｌｉｃｅ|1,2 %", "3", "45"}}));
}

TEST_F(FriendScriptTest, ASearchThatFindsNobodyIsAnEmptyAnswerTheClientTakes) {
  Register(a_, "Alice", 0);
  // c_ never registered a name: the friend service does not know it.
  for (const std::string& id : {std::string("123"), Id(c_), std::string("x1"), std::string("")}) {
    // Starts at a value that is not success, so the check below cannot pass on a code that was
    // never set.
    int32_t code = -1;
    const std::string answer = Send(a_, "friend/friend_search.php?friendid=" + id, &code);
    EXPECT_EQ(code, 0) << "searched " << id;
    EXPECT_EQ(answer, "") << "searched " << id;
  }
}

TEST_F(FriendScriptTest, FailedSearchesAreLimitedForAnHour) {
  Register(a_, "Alice", 0);
  Register(b_, "Bob", 0);
  // Uses up exactly the allowed number of misses. Each is still answered with 0; the refusal comes
  // with the next search. The ids counted up from 100000000 must belong to no player.
  for (int i = 0; i < tables::kMissesMost; ++i) {
    ASSERT_EQ(Code(a_, "friend/friend_search.php?friendid=" + std::to_string(100000000 + i)), 0);
  }
  EXPECT_EQ(Code(a_, "friend/friend_search.php?friendid=" + Id(b_)), code::kNg) << "even a right id";
  // The misses are counted for each player apart, so a_'s do not stop b_.
  EXPECT_EQ(EntryOf(Send(b_, "friend/friend_search.php?friendid=" + Id(a_))).id, Id(a_)) << "others search on";
  // Moves the server's clock instead of waiting. One second past the window makes even the last
  // miss too old to count.
  server_->SetClockOffsetMillis(tables::kMissWindowMillis + 1000);
  EXPECT_EQ(EntryOf(Send(a_, "friend/friend_search.php?friendid=" + Id(b_))).id, Id(b_));
}

TEST_F(FriendScriptTest, TheFriendLimitTheClientSendsHoldsForBothPlayers) {
  Register(a_, "Alice", 0);
  Register(b_, "Bob", 0);
  Register(c_, "Carol", 0);
  // A fourth player, so that a_ can have two requests open before the one sent with a limit of 1.
  Player d = LogIn();
  Register(d, "Dave", 0);
  struct Case {
    const char* what;
    std::function<void()> before;  // with max 10
    std::function<int32_t()> step;  // with max 1
    const char* text;               // the start of the service's text
  };
  // Each case makes one friendship under the limit of 10 and then acts with a limit of 1, which
  // that single friend already fills. The text tells whose list is full: one wording for the
  // caller's own, the other for the other player's.
  const Case cases[] = {
      {"the asker is full", [&] { MakeFriends(a_, c_); }, [&] { return Apply(a_, b_, 1); }, "フレンドの数"},
      {"the asked is full", [&] { MakeFriends(b_, c_); }, [&] { return Apply(a_, b_, 1); }, "<0>さんのフレンド"},
      {"the approver is full", [&] { ASSERT_EQ(Apply(b_, a_), 0); MakeFriends(a_, c_); },
       [&] { return Approve(a_, b_, 1); }, "フレンドの数"},
      {"the asker of the request is full", [&] { ASSERT_EQ(Apply(b_, a_), 0); MakeFriends(b_, c_); },
       [&] { return Approve(a_, b_, 1); }, "<0>さんのフレンド"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    EXPECT_EQ(c.step(), 200);
    // Read before the requests of the clean-up below, which could be refused and leave a text of
    // their own.
    const std::string text = ErrorText();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with c.text.
    EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
    EXPECT_NE(text.find("&ﾌﾚﾝﾄﾞは<friend_max>人まで"), std::string::npos) << "the client's error page: " << text;
    // Undone for the next case: every link of the four players goes.
    for (const Player* x : {&a_, &b_, &c_, &d}) {
      // Goes through all 12 ordered pairs. Most have no link to end, and Code hands the result
      // back unchecked.
      for (const Player* y : {&a_, &b_, &c_, &d}) {
        if (x != y) Code(*x, "friend/friend_refuse.php?friendid=" + Id(*y));
      }
    }
  }
  // Below the limit the same steps pass, and the limit counts friends only.
  ASSERT_EQ(Apply(a_, c_), 0);
  ASSERT_EQ(Apply(a_, d), 0);
  EXPECT_EQ(Apply(a_, b_, 1), 0) << "requests sent are no friends yet";
  // Neither has a friend yet, so both stay within 1. Now a_ has one, which is why the next
  // approval is refused although c_ has none.
  EXPECT_EQ(Approve(b_, a_, 1), 0);
  EXPECT_EQ(Approve(c_, a_, 1), 200) << "a_'s earlier requests meet its limit at their approval";
}

TEST_F(FriendScriptTest, RequestsThatCannotBeAnsweredAreRefused) {
  Register(a_, "Alice", 0);
  Register(b_, "Bob", 0);
  MakeFriends(a_, b_);
  Register(c_, "Carol", 0);
  // Logged in but never registered, to be used both as the caller and as the one asked.
  const Player unnamed = LogIn();
  struct Case {
    const char* what;
    const Player* caller;
    std::string cgi;
    int32_t code;
  };
  // The limit stands first so that each case can simply append the id.
  const std::string apply = "friend/friend_apply.php?max=10&friendid=";
  const std::string approve = "friend/friend_approve.php?max=10&friendid=";
  // This open request is what the two 202 cases run into, one from each side.
  ASSERT_EQ(Apply(c_, a_), 0);
  const Case cases[] = {
      {"a request to a friend", &a_, apply + Id(b_), 203},
      {"a second request", &c_, apply + Id(a_), 202},
      {"a request back to an asker", &a_, apply + Id(c_), 202},
      {"an approval without a request", &b_, approve + Id(c_), 205},
      {"an approval of a friend", &a_, approve + Id(b_), 203},
      {"a request to itself", &a_, apply + Id(a_), code::kParamNg},
      {"a request to an unknown id", &a_, apply + "123456789", code::kParamNg},
      {"a request to a player without a name", &a_, apply + Id(unnamed), code::kParamNg},
      {"a request of a player without a name", &unnamed, apply + Id(a_), code::kNg},
      {"a search of a player without a name", &unnamed, "friend/friend_search.php?friendid=" + Id(a_), code::kNg},
      {"a request without its limit", &a_, "friend/friend_apply.php?friendid=" + Id(c_), code::kParamMissing},
      {"a limit of 0", &b_, "friend/friend_apply.php?max=0&friendid=" + Id(c_), code::kParamNg},
      {"a limit past the stand-in's", &b_, "friend/friend_apply.php?max=101&friendid=" + Id(c_), code::kParamNg},
      {"a blank name", &a_, "friend/regist_friend.php?name=%20%20", code::kParamNg},
      {"negative minutes", &a_, "friend/regist_friend.php?m=-1", code::kParamNg},
      {"a registration of nothing", &a_, "friend/regist_friend.php", code::kParamMissing},
  };
  // The cases share one state and run in turn, so each relies on those before it having changed
  // nothing.
  for (const Case& c : cases) EXPECT_EQ(Code(*c.caller, c.cgi), c.code) << c.what;
  // None of them changed a list.
  EXPECT_EQ(List(a_), (std::vector<Entry>{{Id(b_), "Bob", "3", "0"}, {Id(c_), "Carol", "1", "0"}}));
  // Name and minutes are still those of the registration, so the blank name and the negative
  // minutes left no trace either.
  EXPECT_EQ(List(b_), (std::vector<Entry>{{Id(a_), "Alice", "3", "0"}}));
}

TEST_F(FriendScriptTest, ARefusalEndsARequestOrAFriendship) {
  Register(a_, "Alice", 0);
  Register(b_, "Bob", 0);
  Register(c_, "Carol", 0);
  // a_ gets a friendship and, below, a request received, so that ending the one can be told from
  // ending the other.
  MakeFriends(a_, b_);
  ASSERT_EQ(Apply(c_, a_), 0);
  EXPECT_EQ(Code(a_, "friend/friend_refuse.php?friendid=" + Id(c_)), 0);
  EXPECT_EQ(List(c_), std::vector<Entry>{}) << "the asker's request is gone";
  EXPECT_EQ(Code(b_, "friend/friend_refuse.php?friendid=" + Id(a_)), 0) << "either side ends a friendship";
  EXPECT_EQ(List(a_), std::vector<Entry>{});
  EXPECT_EQ(List(b_), std::vector<Entry>{});
  // The same call as above, sent again: a repeated refusal is answered like the first.
  EXPECT_EQ(Code(b_, "friend/friend_refuse.php?friendid=" + Id(a_)), 0) << "nothing left to end is no failure";
  EXPECT_EQ(Apply(c_, a_), 0) << "a refused player may ask again";
}

TEST_F(FriendScriptTest, CountsAreOfFriendsAndWithAllOfRequestsToo) {
  Register(a_, "Alice", 0);
  Register(b_, "Bob", 0);
  Register(c_, "Carol", 0);
  MakeFriends(a_, b_);
  ASSERT_EQ(Apply(c_, a_), 0);
  const std::string num = "friend/friend_num.php?friendid=";
  // a_ has one friend and one request from c_: 1 without the requests, 1 + 1 = 2 with them.
  EXPECT_EQ(Send(c_, num + Id(a_) + "&all=0"), "1") << "anyone's count";
  EXPECT_EQ(Send(a_, num + Id(a_) + "&all=1"), "2");
  EXPECT_EQ(Send(a_, num + Id(c_) + "&all=1"), "0") << "a request sent is not counted";
  // An id nobody has counts as no friends and is not an error.
  EXPECT_EQ(Send(a_, num + "123456789&all=0"), "0");
  // A value out of range and a missing one are refused with different codes.
  EXPECT_EQ(Code(a_, num + Id(a_) + "&all=2"), code::kParamNg);
  EXPECT_EQ(Code(a_, num + Id(a_)), code::kParamMissing);
}

TEST_F(FriendScriptTest, TheRandomPlayerIsNamedAndHasNoLinkWithTheCaller) {
  Register(a_, "Alice", 0);
  EXPECT_EQ(Send(a_, "friend/friend_random.php"), "") << "nobody else has a name";
  Register(b_, "Bob", 7);
  // c_ has no name; b_ is the only one to draw.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(EntryOf(Send(a_, "friend/friend_random.php")), (Entry{Id(b_), "Bob", "0", "7"}));
  // b_ is the only candidate, so any link that rules a player out shows as an empty answer. The
  // steps below go through a request sent, one received and a friendship.
  ASSERT_EQ(Apply(a_, b_), 0);
  EXPECT_EQ(Send(a_, "friend/friend_random.php"), "") << "a player asked already";
  EXPECT_EQ(Send(b_, "friend/friend_random.php"), "") << "a player who asked";
  ASSERT_EQ(Approve(b_, a_), 0);
  EXPECT_EQ(Send(a_, "friend/friend_random.php"), "") << "a friend";
}

TEST_F(FriendScriptTest, ARetiredPlayerLeavesListsAndSearches) {
  Register(a_, "Alice", 0);
  Register(b_, "Bob", 0);
  MakeFriends(a_, b_);
  // Both checks are needed: the inner one is for the client's own result, the outer one for the
  // code of the request.
  ASSERT_EQ(As(b_, [](standintest::KitClient& c) { EXPECT_TRUE(c.ConnectUser(u"2", String())); }), 0);
  EXPECT_EQ(List(a_), std::vector<Entry>{});
  EXPECT_EQ(Send(a_, "friend/friend_search.php?friendid=" + Id(b_)), "");
  // The count falls from 1 to 0 with the list, without any request from a_ to end the friendship.
  EXPECT_EQ(Send(a_, "friend/friend_num.php?all=1&friendid=" + Id(a_)), "0");
}

}  // namespace
}  // namespace standin

// The account server's score registration over a database in memory, posted
// to the account server's routes with tokens of the server's own TokenBox:
// the receipts of registrations that pass, and the empty answer, with
// nothing kept, for every post that is refused; then the ranking pages read
// through the same routes, for players with and without a studio account.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tools/standin/AccountServer.h"
#include "tools/standin/Database.h"
#include "tools/standin/RankingProcedure.h"
#include "tools/standin/Scripts.h"

namespace standin {
namespace {

// The product the fixture serves. The tests seal it as "106" in their tokens and use 107 as the
// foreign product, so a new value here has to be carried into those strings.
constexpr int32_t kProduct = 106;

// Each test gets a new fixture object, so the routes, token key, database and service start afresh
// and no score carries over from one test to the next.
class RankingProcedure : public ::testing::Test {
 protected:
  RankingProcedure() { AddRankingProcedure(routes_); }

  // The answer to a form post of keyword1, keyword2, ... as given.
  account::Reply Post(const std::vector<std::string>& keywords) {
    account::Request request{true, "ncmb/" + std::string(kRankingProcedure), {}, "127.0.0.1"};
    // The position gives the field name: the first entry becomes "keyword1". A vector of three or
    // five entries therefore posts a field too few or too many, which the refusal cases use.
    for (size_t i = 0; i < keywords.size(); ++i) request.fields.emplace("keyword" + std::to_string(i + 1), keywords[i]);
    // The lookup takes the path and the method. A missing route becomes a test failure and a
    // default reply instead of a call through a null pointer.
    const account::Handler* handler = routes_.Find(request.path, true);
    if (handler == nullptr) {
      ADD_FAILURE() << "no procedure at " << request.path;
      return {};
    }
    account::Call call{request, service_, tokens_, std::to_string(kProduct)};
    return (*handler)(call);
  }
  std::string Answer(const std::vector<std::string>& keywords) {
    const account::Reply reply = Post(keywords);
    // A refusal also has status 200, so the empty body is the one sign of it that callers of this
    // helper can see.
    EXPECT_EQ(reply.status, 200);
    return reply.body;
  }
  // The mode says what a token is for, and a token sealed for one use must not pass for another.
  // The tests use "1" for the product of a ranking page, "2" for the product of a registration,
  // "3" for a user and "4" for a receipt.
  std::string Token(std::string_view mode, std::string_view value) { return tokens_.Seal(mode, value); }
  std::optional<int64_t> Best(std::string_view user, int64_t type) {
    // The database is read directly here, past the routes, so the service's user lock is held
    // until the score has been fetched. No registration gives nullopt, which stays distinct from a
    // score of 0.
    const auto lock = service_.GetUsers().Lock();
    return BestRankScore(db_, kProduct, user, type);
  }

  account::AccountRoutes routes_;
  account::TokenBox tokens_;
  // Declared before service_, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the service never outlives its database.
  Database db_{""};
  Service service_{db_, AppList{}, 211, 0};
};

TEST_F(RankingProcedure, ARegistrationAnswersANewReceiptAndTheBestScoreCounts) {
  std::set<std::string> receipts;
  // The second score is lower than the first and still earns a receipt: a registration is accepted
  // whether or not it improves the player's best.
  for (const char* score : {"1200", "900", "1234567"}) {
    const account::Reply reply = Post({Token("2", "106"), Token("3", "obj-7"), "3", score});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "text/plain; charset=utf-8");
    ASSERT_EQ(reply.body.size(), 32u) << score;
    EXPECT_EQ(reply.body.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The set drops duplicates, so three entries at the end prove three different receipts.
    receipts.insert(reply.body);
  }
  EXPECT_EQ(receipts.size(), 3u) << "every registration has its own receipt";
  EXPECT_EQ(Best("obj-7", 3), 1234567);
  EXPECT_EQ(Best("obj-7", 4), std::nullopt) << "rankings of other types are apart";
  EXPECT_EQ(Best("obj-8", 3), std::nullopt);
}

TEST_F(RankingProcedure, ARefusedPostAnswersNothingAndKeepsNothing) {
  // A second box for the same mode and value: its token differs from an accepted one only in the
  // key that sealed it.
  const account::TokenBox other;
  std::string flipped = Token("3", "obj-7");
  // The swap is sure to change the token: an 'A' in the middle becomes 'B', and anything else
  // becomes 'A'.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  // Each case departs in one point from a post that would pass: product 106 in mode "2", user
  // obj-7 in mode "3", type 3 and score 100. A new case should do the same, or its refusal doesn't
  // show which check made it.
  struct Case {
    const char* what;
    std::vector<std::string> keywords;
  } cases[] = {
      {"three fields", {Token("2", "106"), Token("3", "obj-7"), "3"}},
      {"five fields", {Token("2", "106"), Token("3", "obj-7"), "3", "100", "x"}},
      {"the product id of a page", {Token("1", "106"), Token("3", "obj-7"), "3", "100"}},
      {"a foreign product", {Token("2", "107"), Token("3", "obj-7"), "3", "100"}},
      {"the user as a product", {Token("3", "obj-7"), Token("3", "obj-7"), "3", "100"}},
      {"a receipt as the user", {Token("2", "106"), Token("4", "obj-7"), "3", "100"}},
      {"the user in the clear", {Token("2", "106"), "obj-7", "3", "100"}},
      {"a changed token", {Token("2", "106"), flipped, "3", "100"}},
      {"another key's token", {Token("2", "106"), other.Seal("3", "obj-7"), "3", "100"}},
      {"an empty user", {Token("2", "106"), Token("3", ""), "3", "100"}},
      {"a separator in the score", {Token("2", "106"), Token("3", "obj-7"), "3", "1,000"}},
      {"a signed score", {Token("2", "106"), Token("3", "obj-7"), "3", "-5"}},
      {"no score", {Token("2", "106"), Token("3", "obj-7"), "3", ""}},
      {"nineteen digits", {Token("2", "106"), Token("3", "obj-7"), "3", "1000000000000000000"}},
      {"a type past int32", {Token("2", "106"), Token("3", "obj-7"), "2147483648", "100"}},
      {"a type with a blank", {Token("2", "106"), Token("3", "obj-7"), " 3", "100"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Answer(c.keywords), "") << c.what;
  }
  // The refused posts that carry the right product, user and type would have shown up here if one
  // had been stored.
  EXPECT_EQ(Best("obj-7", 3), std::nullopt);
  // The largest values that pass: type 2147483647 and eighteen nines. One more of either,
  // 2147483648 or 1000000000000000000, is refused in the cases above, so both limits are pinned
  // from both sides.
  EXPECT_EQ(Answer({Token("2", "106"), Token("3", "obj-7"), "2147483647", "999999999999999999"}).size(), 32u);
  EXPECT_EQ(Best("obj-7", 2147483647), 999999999999999999);
}

TEST_F(RankingProcedure, ItIsAFormProcedureOfTheServedAccountServer) {
  const std::string path = "ncmb/" + std::string(kRankingProcedure);
  EXPECT_EQ(routes_.Find(path, false), nullptr) << "a GET is no procedure";
  // The fixture's constructor has already added the procedure, so a second registration of the
  // same path throws instead of replacing the handler.
  EXPECT_THROW(AddRankingProcedure(routes_), std::invalid_argument);
  const ScriptRegistry served = ServiceScripts();
  // The fixture builds its own routes; this checks that the registry which the server is given
  // carries the procedure and the pages too.
  EXPECT_NE(served.Account().Find(path, true), nullptr);
  for (std::string_view page : {kRankingPage, kRankingResultPage, kScoreRankingPage}) {
    EXPECT_NE(served.Account().Find(page, false), nullptr) << page;
  }
}

// The pages beside the registration, with the account server's own routes
// for players who have a studio account.
class RankingPages : public RankingProcedure {
 protected:
  // The base constructor runs first, so the ranking routes and the account server's own routes end
  // up in the same table without a clash.
  RankingPages() { account::AddAccountServer(routes_); }

  struct Row {
    bool mine;
    int rank;
    std::string name;
    std::string score;
    bool operator==(const Row&) const = default;
    // GoogleTest finds this by argument lookup and prints a row in a failure as, for example, "*2
    // Bob 900", the star standing for the marked row.
    friend void PrintTo(const Row& r, std::ostream* out) {
      *out << (r.mine ? "*" : "") << r.rank << " " << r.name << " " << r.score;
    }
  };

  // A GET of a page with the fields, as the server's product serves it
  // (`served` names another product).
  account::Reply Get(std::string_view path, std::map<std::string, std::string, std::less<>> fields,
                     const std::string& served = std::to_string(kProduct)) {
    // The fields go in as given, without a product or a user added, so a test can leave one out or
    // seal it wrongly.
    account::Request request{false, std::string(path), std::move(fields), "127.0.0.1"};
    const account::Handler* handler = routes_.Find(request.path, false);
    if (handler == nullptr) {
      ADD_FAILURE() << "no page at " << path;
      return {};
    }
    account::Call call{request, service_, tokens_, served};
    return (*handler)(call);
  }
  // A studio account of that name, made through the login page; its
  // object id.
  std::string Account(const std::string& name, const std::string& key) {
    // The login post both creates the account and links it to `key`, so two accounts in one test
    // need two different keys.
    account::Request request{true, "ncmb/html/login.html",
                             {{"keyword1", Token(account::kModeProduct, "106")},
                              {"keyword2", key},
                              {"account", name},
                              {"password", "password-1"}},
                             "127.0.0.1"};
    account::Call call{request, service_, tokens_, std::to_string(kProduct)};
    // The result of Find is used unchecked; it relies on the login route that this fixture's
    // constructor added.
    EXPECT_EQ((*routes_.Find(request.path, true))(call).status, 200) << name;
    // A login that linked nothing gives "(none)", so the test goes on and fails in its comparisons
    // instead of reading an empty optional.
    return account::LinkedAccount(service_, key).value_or("(none)");
  }
  std::string Register(const std::string& user, const std::string& type, const std::string& score) {
    // The registration goes through the same route as a player's, and the receipt it returns is
    // what opens the result page. The type and the score travel in the clear; only the product and
    // the user are sealed.
    const std::string receipt = Answer({Token("2", "106"), Token("3", user), type, score});
    EXPECT_EQ(receipt.size(), 32u) << user << " " << score;
    return receipt;
  }
  std::map<std::string, std::string, std::less<>> RankingQuery(const std::string& caller, const std::string& type) {
    // A reader without an id sends an empty keyword2, not a sealed empty string: the first opens
    // the page, the second is refused, as the case "an empty user token" shows.
    return {{"keyword1", Token("1", "106")}, {"keyword2", caller.empty() ? "" : Token("3", caller)}, {"keyword3", type},
            {"_lh", "ja-JP"}};
  }
  static std::vector<Row> Rows(const account::Reply& page) {
    // The groups are the mark, the rank, the name and the score with its separators. The name
    // stops at the first '<', so a name written unescaped would break the match and its row would
    // be missing from the result. A change to the page's row markup has to be made here too.
    static const std::regex row(R"re(<tr( class="mine")?><td>(\d+)位</td><td>([^<]*)</td><td>([0-9,]+)</td></tr>)re");
    std::vector<Row> rows;
    for (auto it = std::sregex_iterator(page.body.begin(), page.body.end(), row); it != std::sregex_iterator(); ++it) {
      // The first group is optional, so whether it took part in the match tells the caller's row
      // from the others.
      rows.push_back({(*it)[1].matched, std::stoi((*it)[2]), (*it)[3], (*it)[4]});
    }
    return rows;
  }
  static bool Refused(const account::Reply& page) {
    // Both the status and the heading are needed, so a 400 from elsewhere with another body
    // doesn't count as this refusal.
    return page.status == 400 && page.body.find("<h1>ページを開けません</h1>") != std::string::npos;
  }
};

TEST_F(RankingPages, AddressesThatDoNotOpenAnswerTheCannotOpenPage) {
  // A real registration, so the receipt cases below are refused for their form, mode or product
  // and not because nothing was registered.
  const std::string receipt = Register("obj-7", "3", "100");
  const account::TokenBox other;
  std::string flipped = Token("3", "obj-7");
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  // It has the length and the alphabet of a receipt but was not issued, so it passes a check of
  // form and has to fail the lookup.
  const std::string unknown(32, 'a');
  // A result page's keyword is the receipt in mode "4", with '#' and the tapped score after it.
  // The cases change the mode, cut one digit (31 remain) or leave out the seal; those for the
  // other pages do the same with the product, the user and the type.
  struct Case {
    const char* what;
    std::string_view path;
    std::map<std::string, std::string, std::less<>> fields;
  } cases[] = {
      {"no product", kRankingPage, {{"keyword2", ""}, {"keyword3", "3"}}},
      {"the login page's product", kRankingPage, {{"keyword1", Token("0", "106")}, {"keyword3", "3"}}},
      {"the registration's product", kRankingPage, {{"keyword1", Token("2", "106")}, {"keyword3", "3"}}},
      {"a foreign product", kRankingPage, {{"keyword1", Token("1", "107")}, {"keyword3", "3"}}},
      {"another key's product", kRankingPage, {{"keyword1", other.Seal("1", "106")}, {"keyword3", "3"}}},
      {"a changed user", kRankingPage, {{"keyword1", Token("1", "106")}, {"keyword2", flipped}, {"keyword3", "3"}}},
      {"a receipt as the user",
       kRankingPage,
       {{"keyword1", Token("1", "106")}, {"keyword2", Token("4", "obj-7")}, {"keyword3", "3"}}},
      {"an empty user token",
       kRankingPage,
       {{"keyword1", Token("1", "106")}, {"keyword2", Token("3", "")}, {"keyword3", "3"}}},
      {"no type", kRankingPage, {{"keyword1", Token("1", "106")}}},
      {"a type of letters", kRankingPage, {{"keyword1", Token("1", "106")}, {"keyword3", "3'--"}}},
      {"a type past int32", kRankingPage, {{"keyword1", Token("1", "106")}, {"keyword3", "2147483648"}}},
      {"no receipt", kRankingResultPage, {}},
      {"an unknown receipt", kRankingResultPage, {{"keyword", Token("4", unknown + "#100")}}},
      {"a receipt in the clear", kRankingResultPage, {{"keyword", receipt + "#100"}}},
      {"a receipt in the user's mode", kRankingResultPage, {{"keyword", Token("3", receipt + "#100")}}},
      {"a cut receipt", kRankingResultPage, {{"keyword", Token("4", receipt.substr(1) + "#100")}}},
      {"a friend id as the receipt", kRankingResultPage, {{"keyword", Token("4", "123456789")}}},
      {"a changed user", kScoreRankingPage, {{"keyword", flipped}}},
      {"the product as the user", kScoreRankingPage, {{"keyword", Token("1", "106")}}},
  };
  for (const Case& c : cases) {
    const account::Reply page = Get(c.path, c.fields);
    EXPECT_TRUE(Refused(page)) << c.what << ": " << page.status;
    // A refusal must not carry part of a ranking along with its message.
    EXPECT_EQ(page.body.find("<table>"), std::string::npos) << c.what;
  }
  // The same receipt without a score part opens on its own product's page, so the product served
  // is the one reason for this refusal.
  EXPECT_TRUE(Refused(Get(kRankingResultPage, {{"keyword", Token("4", receipt)}}, "107")))
      << "a receipt of another product";
  // The token's product is compared with the product being served, not with a fixed number: "107"
  // is refused above, where 106 is served, and opens here.
  const account::Reply foreign = Get(kRankingPage, {{"keyword1", Token("1", "107")}, {"keyword3", "3"}}, "107");
  EXPECT_EQ(foreign.status, 200) << "another product's page opens for that product";
  EXPECT_TRUE(Rows(foreign).empty()) << "and shows none of this product's registrations";
}

TEST_F(RankingPages, TheRankingListsThePlayersBestScoresInOrderAndMarksTheCaller) {
  // The name holds markup so that the page has to escape it. The two keys differ in their last
  // digit, which is enough for two separate accounts.
  const std::string alice = Account("Alice <b>&", "0123456789ab");
  const std::string bob = Account("Bob", "0123456789ac");
  // Alice's 900 must replace her 500 in the list instead of adding a second row. The 99999 belongs
  // to type 4 and would put obj-c at rank 2 if types were mixed.
  Register(alice, "3", "500");
  Register(alice, "3", "900");
  Register(bob, "3", "1234567");
  Register("obj-c", "3", "700");
  Register("obj-c", "4", "99999");
  // Scores are ordered as numbers and then written with separators. obj-c has no account and is
  // listed under the guest name.
  const std::vector<Row> players = {{false, 1, "Bob", "1,234,567"},
                                    {false, 2, "Alice &lt;b&gt;&amp;", "900"},
                                    {false, 3, "ゲスト", "700"}};
  const account::Reply page = Get(kRankingPage, RankingQuery("", "3"));
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_EQ(Rows(page), players) << page.body;
  EXPECT_EQ(page.body.find("<b>&"), std::string::npos) << "the name is escaped";
  EXPECT_EQ(page.body.find(alice), std::string::npos) << "no object id on the page";

  struct Case {
    const char* what;
    std::string caller;
    int mine;  // the marked row, -1 for none
  } cases[] = {{"Alice", alice, 1}, {"a player without an account", "obj-c", 2}, {"no registration", "obj-z", -1}};
  for (const Case& c : cases) {
    // A fresh copy for each case, so the mark of one caller doesn't stay for the next. The index
    // counts from 0: 1 is Alice's row, at rank 2.
    std::vector<Row> expected = players;
    if (c.mine >= 0) expected[static_cast<size_t>(c.mine)].mine = true;
    EXPECT_EQ(Rows(Get(kRankingPage, RankingQuery(c.caller, "3"))), expected) << c.what;
  }

  // A tie shares its rank, and the next rank counts both.
  Register("obj-d", "3", "900");
  // The scores are now 1234567, 900, 900, 800 and 700. A rank is one more than the number of
  // players with a higher score: both 900s get 2, and 800 has three above it and gets 4.
  Register("obj-e", "3", "800");
  const std::vector<Row> tied = Rows(Get(kRankingPage, RankingQuery("obj-e", "3")));
  // The indexes below need these rows, so a wrong count ends the test here.
  ASSERT_EQ(tied.size(), 5u);
  EXPECT_EQ(tied[1].rank, 2);
  EXPECT_EQ(tied[2].rank, 2);
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(tied[3], (Row{true, 4, "ゲスト", "800"}));

  const account::Reply empty = Get(kRankingPage, RankingQuery(alice, "5"));
  // A ranking without registrations is a normal page with a message and not a refusal.
  EXPECT_EQ(empty.status, 200);
  EXPECT_TRUE(Rows(empty).empty());
  EXPECT_NE(empty.body.find("まだ登録がありません。"), std::string::npos);
}

TEST_F(RankingPages, ACallerBelowTheListedRowsGetsItsOwnRowAfterThem) {
  // The scores run down from 10000 to 9900, all different, so rank r holds 10001 - r: rank 100 has
  // 9901, and 9900 falls to rank 101.
  for (int i = 0; i < 101; ++i) Register("obj-" + std::to_string(1000 + i), "3", std::to_string(10'000 - i));
  Register("obj-last", "3", "5");
  const std::vector<Row> rows = Rows(Get(kRankingPage, RankingQuery("obj-last", "3")));
  // The list holds 100 rows and the caller's own comes after them. The player at rank 101 is left
  // out, so the ranks jump from 100 to 102.
  ASSERT_EQ(rows.size(), 101u);
  EXPECT_EQ(rows[99], (Row{false, 100, "ゲスト", "9,901"}));
  EXPECT_EQ(rows[100], (Row{true, 102, "ゲスト", "5"}));
  // Without a caller there is no extra row.
  EXPECT_EQ(Rows(Get(kRankingPage, RankingQuery("", "3"))).size(), 100u);
}

TEST_F(RankingPages, TheResultPageShowsItsRegistrationsScoreAndTheRankItHolds) {
  // The lower score is registered first, and its receipt must keep showing 500 after the same
  // player reaches 1500.
  const std::string first = Register("obj-7", "3", "500");
  const std::string second = Register("obj-7", "3", "1500");
  Register("obj-8", "3", "1000");
  Register("obj-9", "3", "700");
  // A score of another type; if it were counted, the ranks expected below would each be one too
  // low.
  Register("obj-9", "6", "100000");
  // The score comes from the stored registration, not from the text after '#': "#0" still shows
  // 500. The rank counts the other players who are ahead: 500 has 1000 and 700 above it and is
  // third, since the player's own 1500 isn't counted against it.
  struct Case {
    const char* what;
    std::string value;
    const char* score;
    const char* rank;
  } cases[] = {
      {"the lower one", first + "#500", "スコア 500", "3位"},
      {"the best one", second + "#1,500", "スコア 1,500", "1位"},
      {"without the tapped value", second, "スコア 1,500", "1位"},
      {"a tapped value that differs", first + "#0", "スコア 500", "3位"},
  };
  for (const Case& c : cases) {
    const account::Reply page = Get(kRankingResultPage, {{"keyword", Token("4", c.value)}, {"_lh", "ja-JP"}});
    EXPECT_EQ(page.status, 200) << c.what;
    EXPECT_NE(page.body.find("<h1>ランキング登録結果</h1>"), std::string::npos) << c.what;
    EXPECT_NE(page.body.find("<p>ランキング 3</p>"), std::string::npos) << c.what;
    EXPECT_NE(page.body.find(std::string("<p class=\"score\">") + c.score + "</p>"), std::string::npos)
        << c.what << page.body;
    EXPECT_NE(page.body.find(std::string("<p class=\"rank\">") + c.rank + "</p>"), std::string::npos)
        << c.what << page.body;
  }
}

TEST_F(RankingPages, TheScoreRankingListsEveryRankingWithTheCallersPlace) {
  // Read before the first registration, to catch the page in its empty state.
  const std::string empty = Get(kScoreRankingPage, {{"keyword", ""}}).body;
  EXPECT_NE(empty.find("まだ登録がありません。"), std::string::npos) << empty;
  Register("obj-7", "3", "500");
  Register("obj-8", "3", "1000");
  // obj-7 has no score of type 12, so its place there must be a dash while the ranking itself is
  // still listed.
  Register("obj-8", "12", "40");
  const std::string mine = Get(kScoreRankingPage, {{"keyword", Token("3", "obj-7")}}).body;
  // The columns are the ranking, its best score, its number of players and the caller's place with
  // score. Both rows stand in one string, which also pins their order: 3 comes before 12, where an
  // order by text would put 12 first.
  EXPECT_NE(mine.find("<tr><td>ランキング 3</td><td>1,000</td><td>2人</td><td>2位 500</td></tr>"
                      "<tr><td>ランキング 12</td><td>40</td><td>1人</td><td>-</td></tr>"),
            std::string::npos)
      << mine;
  // Without a caller the same row keeps its best score and player count, and just the place
  // becomes a dash.
  const std::string anyone = Get(kScoreRankingPage, {{"keyword", ""}}).body;
  EXPECT_NE(anyone.find("<tr><td>ランキング 3</td><td>1,000</td><td>2人</td><td>-</td></tr>"), std::string::npos)
      << anyone;
}

}  // namespace
}  // namespace standin

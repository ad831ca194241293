// The account server's score registration over a database in memory, posted
// to the account server's routes with tokens of the server's own TokenBox:
// the receipts of registrations that pass, and the empty answer, with
// nothing kept, for every post that is refused.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/standin/AccountServer.h"
#include "tools/standin/Database.h"
#include "tools/standin/RankingProcedure.h"
#include "tools/standin/Scripts.h"

namespace standin {
namespace {

constexpr int32_t kProduct = 106;

class RankingProcedure : public ::testing::Test {
 protected:
  RankingProcedure() { AddRankingProcedure(routes_); }

  // The answer to a form post of keyword1, keyword2, ... as given.
  account::Reply Post(const std::vector<std::string>& keywords) {
    account::Request request{true, "ncmb/" + std::string(kRankingProcedure), {}, "127.0.0.1"};
    for (size_t i = 0; i < keywords.size(); ++i) request.fields.emplace("keyword" + std::to_string(i + 1), keywords[i]);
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
    EXPECT_EQ(reply.status, 200);
    return reply.body;
  }
  std::string Token(std::string_view mode, std::string_view value) { return tokens_.Seal(mode, value); }
  std::optional<int64_t> Best(std::string_view user, int64_t type) {
    const auto lock = service_.GetUsers().Lock();
    return BestRankScore(db_, kProduct, user, type);
  }

  account::AccountRoutes routes_;
  account::TokenBox tokens_;
  Database db_{""};
  Service service_{db_, AppList{}, 211, 0};
};

TEST_F(RankingProcedure, ARegistrationAnswersANewReceiptAndTheBestScoreCounts) {
  std::set<std::string> receipts;
  for (const char* score : {"1200", "900", "1234567"}) {
    const account::Reply reply = Post({Token("2", "106"), Token("3", "obj-7"), "3", score});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "text/plain; charset=utf-8");
    ASSERT_EQ(reply.body.size(), 32u) << score;
    EXPECT_EQ(reply.body.find_first_not_of("0123456789abcdef"), std::string::npos);
    receipts.insert(reply.body);
  }
  EXPECT_EQ(receipts.size(), 3u) << "every registration has its own receipt";
  EXPECT_EQ(Best("obj-7", 3), 1234567);
  EXPECT_EQ(Best("obj-7", 4), std::nullopt) << "rankings of other types are apart";
  EXPECT_EQ(Best("obj-8", 3), std::nullopt);
}

TEST_F(RankingProcedure, ARefusedPostAnswersNothingAndKeepsNothing) {
  const account::TokenBox other;
  std::string flipped = Token("3", "obj-7");
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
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
  EXPECT_EQ(Best("obj-7", 3), std::nullopt);
  EXPECT_EQ(Answer({Token("2", "106"), Token("3", "obj-7"), "2147483647", "999999999999999999"}).size(), 32u);
  EXPECT_EQ(Best("obj-7", 2147483647), 999999999999999999);
}

TEST_F(RankingProcedure, ItIsAFormProcedureOfTheServedAccountServer) {
  const std::string path = "ncmb/" + std::string(kRankingProcedure);
  EXPECT_EQ(routes_.Find(path, false), nullptr) << "a GET is no procedure";
  EXPECT_THROW(AddRankingProcedure(routes_), std::invalid_argument);
  const ScriptRegistry served = ServiceScripts();
  EXPECT_NE(served.Account().Find(path, true), nullptr);
}

}  // namespace
}  // namespace standin

// The account server's score registration over a database in memory: the
// receipts of registrations that pass, and the empty answer, with nothing
// kept, for every post that is refused; then the tokens it reads.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/standin/Database.h"
#include "tools/standin/RankingProcedure.h"

namespace standin {
namespace {

constexpr int32_t kProduct = 106;

class RankingProcedure : public ::testing::Test {
 protected:
  RankingProcedure() {
    for (size_t i = 0; i < key_.size(); ++i) key_[i] = static_cast<uint8_t>(i * 13 + 5);
  }
  std::string Post(const std::vector<std::string>& keywords) {
    AccountProcedures procedures;
    AddRankingProcedure(procedures);
    const auto found = procedures.find(kRankingProcedure);
    EXPECT_NE(found, procedures.end());
    return found->second(AccountPost{keywords, service_, key_, kProduct});
  }
  std::string Token(std::string_view mode, std::string_view value) { return SealAccountToken(key_, mode, value); }
  std::optional<int64_t> Best(std::string_view user, int64_t type) {
    const auto lock = service_.GetUsers().Lock();
    return BestRankScore(db_, kProduct, user, type);
  }

  AccountKey key_{};
  Database db_{""};
  Service service_{db_, AppList{}, 211, 0};
};

TEST_F(RankingProcedure, ARegistrationAnswersANewReceiptAndTheBestScoreCounts) {
  std::set<std::string> receipts;
  for (const char* score : {"1200", "900", "1234567"}) {
    const std::string receipt = Post({Token("2", "106"), Token("3", "obj-7"), "3", score});
    ASSERT_EQ(receipt.size(), 32u) << score;
    EXPECT_EQ(receipt.find_first_not_of("0123456789abcdef"), std::string::npos);
    receipts.insert(receipt);
  }
  EXPECT_EQ(receipts.size(), 3u) << "every registration has its own receipt";
  EXPECT_EQ(Best("obj-7", 3), 1234567);
  EXPECT_EQ(Best("obj-7", 4), std::nullopt) << "rankings of other types are apart";
  EXPECT_EQ(Best("obj-8", 3), std::nullopt);
}

TEST_F(RankingProcedure, ARefusedPostAnswersNothingAndKeepsNothing) {
  AccountKey other = key_;
  other[0] ^= 1;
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
      {"another key's token", {Token("2", "106"), SealAccountToken(other, "3", "obj-7"), "3", "100"}},
      {"an empty user", {Token("2", "106"), Token("3", ""), "3", "100"}},
      {"a separator in the score", {Token("2", "106"), Token("3", "obj-7"), "3", "1,000"}},
      {"a signed score", {Token("2", "106"), Token("3", "obj-7"), "3", "-5"}},
      {"no score", {Token("2", "106"), Token("3", "obj-7"), "3", ""}},
      {"nineteen digits", {Token("2", "106"), Token("3", "obj-7"), "3", "1000000000000000000"}},
      {"a type past int32", {Token("2", "106"), Token("3", "obj-7"), "2147483648", "100"}},
      {"a type with a blank", {Token("2", "106"), Token("3", "obj-7"), " 3", "100"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Post(c.keywords), "") << c.what;
  }
  EXPECT_EQ(Best("obj-7", 3), std::nullopt);
  EXPECT_EQ(Post({Token("2", "106"), Token("3", "obj-7"), "2147483647", "999999999999999999"}).size(), 32u);
  EXPECT_EQ(Best("obj-7", 2147483647), 999999999999999999);
}

TEST_F(RankingProcedure, TokensOpenOnlyInTheirModeAndSpellOneWay) {
  const std::string token = Token("3", "ユーザー#1");
  EXPECT_EQ(OpenAccountToken(key_, "3", token), "ユーザー#1");
  EXPECT_EQ(OpenAccountToken(key_, "4", token), std::nullopt);
  EXPECT_NE(Token("3", "ユーザー#1"), token) << "each seal draws its nonce";
  EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos)
      << "a query value without escapes";
  for (const std::string& bad : {token + "=", token.substr(0, token.size() - 1), std::string("AAAA"), std::string()}) {
    EXPECT_EQ(OpenAccountToken(key_, "3", bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace standin

#include "tools/standin/RankingProcedure.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tools/standin/Database.h"
#include "tools/standin/Random.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Tables.h"

namespace standin {

namespace {

// The product id travels in a mode of its own, apart from the pages' ones.
constexpr std::string_view kModeRankingProduct = "2";
constexpr size_t kScoreDigitsMost = 18;
constexpr size_t kTypeDigitsMost = 10;
constexpr size_t kReceiptBytes = 16;

// Plain decimal digits (no sign, no blank) up to `most` of them.
std::optional<int64_t> Digits(std::string_view text, size_t most) {
  if (text.empty() || text.size() > most) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

void EnsureRankingTables(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS account_rank_registrations (receipt TEXT PRIMARY KEY, "
      "product_id INTEGER NOT NULL, user_object_id TEXT NOT NULL, rank_type INTEGER NOT NULL, "
      "score INTEGER NOT NULL, at_ms INTEGER NOT NULL);");
}

std::string NewReceipt() {
  std::array<uint8_t, kReceiptBytes> bytes{};
  RandomBytes(bytes);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string receipt;
  for (const uint8_t b : bytes) {
    receipt.push_back(kHex[b >> 4]);
    receipt.push_back(kHex[b & 0xF]);
  }
  return receipt;
}

// The registration's answer to one post.
account::Reply AccessRankData(account::Call& call) {
  const account::Request& request = call.request;
  if (request.fields.contains("keyword5")) return account::Reply::Text("");
  for (const char* name : {"keyword1", "keyword2", "keyword3", "keyword4"}) {
    if (!request.fields.contains(name)) return account::Reply::Text("");
  }
  const std::string& served = call.productId;
  const std::optional<int64_t> productId = Digits(served, kTypeDigitsMost);
  if (!productId || *productId > INT32_MAX) throw std::invalid_argument("the served product id is no number");
  const std::optional<std::string> pid = call.tokens.Open(kModeRankingProduct, request.Field("keyword1"));
  const std::optional<std::string> user = call.tokens.Open(account::kModeUserObject, request.Field("keyword2"));
  const std::optional<int64_t> type = Digits(request.Field("keyword3"), kTypeDigitsMost);
  const std::optional<int64_t> score = Digits(request.Field("keyword4"), kScoreDigitsMost);
  if (!pid || *pid != served) return account::Reply::Text("");
  if (!user || user->empty() || !type || *type > INT32_MAX || !score) return account::Reply::Text("");
  Database& db = call.service.GetDatabase();
  const auto lock = call.service.GetUsers().Lock();
  EnsureRankingTables(db);
  // A receipt drawn twice (never in practice) is drawn again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::string receipt = NewReceipt();
    try {
      Transaction tx(db);
      db.Prepare(
            "INSERT INTO account_rank_registrations (receipt, product_id, user_object_id, rank_type, score, at_ms) "
            "VALUES (?, ?, ?, ?, ?, ?)")
          .Bind(1, receipt)
          .Bind(2, *productId)
          .Bind(3, *user)
          .Bind(4, *type)
          .Bind(5, *score)
          .Bind(6, call.service.NowMillis())
          .Step();
      tx.Commit();
      return account::Reply::Text(receipt);
    } catch (const ConstraintError&) {
    }
  }
  return account::Reply::Text("");
}

}  // namespace

void AddRankingProcedure(account::AccountRoutes& routes) {
  routes.AddProcedure(kRankingProcedure, AccessRankData);
}

std::optional<int64_t> BestRankScore(Database& db, int32_t productId, std::string_view userObjectId, int64_t type) {
  EnsureRankingTables(db);
  Statement st = db.Prepare(
      "SELECT MAX(score) FROM account_rank_registrations WHERE product_id = ? AND user_object_id = ? AND "
      "rank_type = ?");
  st.Bind(1, productId).Bind(2, userObjectId).Bind(3, type);
  if (!st.Step() || st.IsNull(0)) return std::nullopt;
  return st.Int(0);
}

}  // namespace standin

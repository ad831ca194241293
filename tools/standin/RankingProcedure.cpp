#include "tools/standin/RankingProcedure.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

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


// --- pages -------------------------------------------------------------------

// The product id of a page address travels in a mode apart from the
// registration's; a result page's value is "<receipt>#<value as tapped>".
constexpr std::string_view kModePageProduct = "1";
constexpr std::string_view kModeReceipt = "4";
// The rows a ranking page lists; a caller below them gets a row of its own.
constexpr int64_t kRankRowsMost = 100;
// The name of a player without a studio account.
constexpr std::string_view kNoName = "ゲスト";

int32_t ServedProduct(const account::Call& call) {
  const std::optional<int64_t> productId = Digits(call.productId, kTypeDigitsMost);
  if (!productId || *productId > INT32_MAX) throw std::invalid_argument("the served product id is no number");
  return static_cast<int32_t>(*productId);
}

std::optional<int64_t> RankType(std::string_view text) {
  const std::optional<int64_t> type = Digits(text, kTypeDigitsMost);
  if (!type || *type > INT32_MAX) return std::nullopt;
  return type;
}

// The user object id of an optional token field: empty for an empty field,
// none for a token that does not open (or opens empty).
std::optional<std::string> OptionalUser(const account::Call& call, std::string_view field) {
  const std::string& token = call.request.Field(field);
  if (token.empty()) return std::string();
  std::optional<std::string> user = call.tokens.Open(account::kModeUserObject, token);
  if (!user || user->empty()) return std::nullopt;
  return user;
}

// A score as players read it: digits grouped by three with ",".
std::string Grouped(int64_t score) {
  const std::string digits = std::to_string(score);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The rank a score holds in a ranking: one more than the players, other
// than `user`, whose best is higher. The caller holds the users lock.
int64_t RankOf(Database& db, int32_t productId, int64_t type, int64_t score, std::string_view user) {
  Statement st = db.Prepare(
      "SELECT COUNT(*) FROM (SELECT user_object_id FROM account_rank_registrations WHERE product_id = ? AND "
      "rank_type = ? AND user_object_id <> ? GROUP BY user_object_id HAVING MAX(score) > ?)");
  st.Bind(1, productId).Bind(2, type).Bind(3, user).Bind(4, score);
  st.Step();
  return st.Int(0) + 1;
}

struct RankRow {
  int64_t rank;
  std::string user;
  std::string name;
  int64_t score;
};

std::string RowHtml(const RankRow& row, bool mine) {
  return std::string(mine ? "<tr class=\"mine\">" : "<tr>") + "<td>" + std::to_string(row.rank) + "位</td><td>" +
         account::EscapeHtml(row.name) + "</td><td>" + Grouped(row.score) + "</td></tr>";
}

// "web/ranking.php": keyword1 the product id's token (mode "1"), keyword2
// the caller's user object id's token (mode "3", may be empty), keyword3
// the ranking type. The players' best scores, best first, ties sharing a
// rank; the caller's row is marked.
account::Reply RankingPage(account::Call& call) {
  const int32_t productId = ServedProduct(call);
  const std::optional<std::string> pid = call.tokens.Open(kModePageProduct, call.request.Field("keyword1"));
  const std::optional<std::string> caller = OptionalUser(call, "keyword2");
  const std::optional<int64_t> type = RankType(call.request.Field("keyword3"));
  if (!pid || *pid != call.productId || !caller || !type) return account::NotOpened();
  Database& db = call.service.GetDatabase();
  const auto lock = call.service.GetUsers().Lock();
  EnsureRankingTables(db);
  account::EnsureAccountTables(db);
  Statement st = db.Prepare(
      "SELECT r.user_object_id, MAX(r.score) AS best, (SELECT a.name FROM studio_accounts a WHERE a.object_id = "
      "r.user_object_id) FROM account_rank_registrations r WHERE r.product_id = ? AND r.rank_type = ? "
      "GROUP BY r.user_object_id ORDER BY best DESC, r.user_object_id LIMIT ?");
  st.Bind(1, productId).Bind(2, *type).Bind(3, kRankRowsMost);
  std::vector<RankRow> rows;
  while (st.Step()) {
    RankRow row{static_cast<int64_t>(rows.size()) + 1, st.Text(0), st.IsNull(2) ? std::string(kNoName) : st.Text(2),
                st.Int(1)};
    if (!rows.empty() && rows.back().score == row.score) row.rank = rows.back().rank;
    rows.push_back(std::move(row));
  }
  std::string html = "<p>ランキング " + std::to_string(*type) + "</p>";
  if (rows.empty()) return account::Reply::Page(200, "ランキング", html + "<p>まだ登録がありません。</p>");
  html += "<table><tr><th>順位</th><th>名前</th><th>スコア</th></tr>";
  bool listed = false;
  for (const RankRow& row : rows) {
    const bool mine = !caller->empty() && row.user == *caller;
    listed = listed || mine;
    html += RowHtml(row, mine);
  }
  if (!caller->empty() && !listed) {
    if (const std::optional<int64_t> best = BestRankScore(db, productId, *caller, *type)) {
      Statement name = db.Prepare("SELECT name FROM studio_accounts WHERE object_id = ?");
      name.Bind(1, std::string_view(*caller));
      const RankRow own{RankOf(db, productId, *type, *best, *caller), *caller,
                        name.Step() ? name.Text(0) : std::string(kNoName), *best};
      html += RowHtml(own, true);
    }
  }
  return account::Reply::Page(200, "ランキング", html + "</table>");
}

// "web/retSetRanking.php": keyword the token (mode "4") of a receipt and
// the value as tapped after "#". The registration's score and the rank
// that score holds in its ranking.
account::Reply ResultPage(account::Call& call) {
  const int32_t productId = ServedProduct(call);
  const std::optional<std::string> value = call.tokens.Open(kModeReceipt, call.request.Field("keyword"));
  if (!value) return account::NotOpened();
  const std::string receipt = value->substr(0, value->find('#'));
  if (receipt.size() != 2 * kReceiptBytes || receipt.find_first_not_of("0123456789abcdef") != std::string::npos) {
    return account::NotOpened();
  }
  Database& db = call.service.GetDatabase();
  const auto lock = call.service.GetUsers().Lock();
  EnsureRankingTables(db);
  Statement st = db.Prepare(
      "SELECT user_object_id, rank_type, score FROM account_rank_registrations WHERE receipt = ? AND product_id = ?");
  st.Bind(1, std::string_view(receipt)).Bind(2, productId);
  if (!st.Step()) return account::NotOpened();
  const std::string user = st.Text(0);
  const int64_t type = st.Int(1);
  const int64_t score = st.Int(2);
  const int64_t rank = RankOf(db, productId, type, score, user);
  return account::Reply::Page(200, "ランキング登録結果",
                              "<p>ランキング " + std::to_string(type) + "</p><p class=\"score\">スコア " +
                                  Grouped(score) + "</p><p class=\"rank\">" + std::to_string(rank) + "位</p>");
}

// "web/scoreRanking.php": keyword the caller's user object id's token
// (mode "3", may be empty). Every ranking of the product with its top
// score and its players, and the caller's best and rank in each.
account::Reply ScoreRankingPage(account::Call& call) {
  const int32_t productId = ServedProduct(call);
  const std::optional<std::string> caller = OptionalUser(call, "keyword");
  if (!caller) return account::NotOpened();
  Database& db = call.service.GetDatabase();
  const auto lock = call.service.GetUsers().Lock();
  EnsureRankingTables(db);
  Statement st = db.Prepare(
      "SELECT rank_type, MAX(score), COUNT(DISTINCT user_object_id) FROM account_rank_registrations "
      "WHERE product_id = ? GROUP BY rank_type ORDER BY rank_type");
  st.Bind(1, productId);
  std::string html;
  while (st.Step()) {
    const int64_t type = st.Int(0);
    html += "<tr><td>ランキング " + std::to_string(type) + "</td><td>" + Grouped(st.Int(1)) + "</td><td>" +
            std::to_string(st.Int(2)) + "人</td><td>";
    const std::optional<int64_t> best =
        caller->empty() ? std::nullopt : BestRankScore(db, productId, *caller, type);
    html += best ? std::to_string(RankOf(db, productId, type, *best, *caller)) + "位 " + Grouped(*best)
                 : std::string("-");
    html += "</td></tr>";
  }
  if (html.empty()) return account::Reply::Page(200, "スコアランキング", "<p>まだ登録がありません。</p>");
  return account::Reply::Page(
      200, "スコアランキング",
      "<table><tr><th>ランキング</th><th>1位のスコア</th><th>参加</th><th>あなた</th></tr>" + html + "</table>");
}

}  // namespace

void AddRankingProcedure(account::AccountRoutes& routes) {
  routes.AddProcedure(kRankingProcedure, AccessRankData);
  routes.AddPage(std::string(kRankingPage), RankingPage);
  routes.AddPage(std::string(kRankingResultPage), ResultPage);
  routes.AddPage(std::string(kScoreRankingPage), ScoreRankingPage);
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

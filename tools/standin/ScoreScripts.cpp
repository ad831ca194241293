// "regist_score.php", "ranking.php" and "gift.php". Scores are kept per
// ranking mode ("m") as each player's best of each day of the stand-in's
// clock (UTC), and ranked over four periods: today, the last 7 days, the
// last 30 days and all time. Gift codes come from the seed; each player
// redeems a code once.

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "tools/standin/Scripts.h"
#include "tools/standin/Tables.h"
#include "tools/standin/Where.h"

namespace standin {

namespace {

constexpr const char* kBad = "パラメータが正しくありません";
constexpr const char* kMissing = "パラメータが足りません";
constexpr std::string_view kGiftMiss = "gift";
constexpr int32_t kGiftNotFound = 210;

constexpr int kPeriods = 4;
// The rows of one ranking page.
constexpr int64_t kPageRows = 10;

// The first day a period counts, for today's day number.
int64_t FirstDay(int period, int64_t today) {
  switch (period) {
    case 0: return today;
    case 1: return today - 6;
    case 2: return today - 29;
    default: return std::numeric_limits<int64_t>::min();
  }
}

std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[v >> (18 - 6 * k) & 0x3F] : '=';
  }
  return out;
}

std::optional<int64_t> Number(const Call& call, const char* key, int64_t least, int64_t most) {
  const std::string* text = call.request.Find(key);
  if (!text) return std::nullopt;
  const std::optional<int64_t> v = gamedata::ParseInteger(*text);
  if (!v || *v < least || *v > most) return std::nullopt;
  return v;
}

// Each live player's best score of the mode from the first day on.
constexpr const char* kBest =
    "SELECT s.friend_id AS f, MAX(s.score) AS best FROM scores s JOIN users u ON u.friend_id = s.friend_id"
    " WHERE s.mode = ?1 AND s.day >= ?2"
    " AND NOT EXISTS (SELECT 1 FROM retired_users r WHERE r.user_id = u.user_id) GROUP BY s.friend_id";

Answer RegistScore(Call& call) {
  if (!call.request.Find("m") || !call.request.Find("s")) return Answer::Error(code::kParamMissing, kMissing);
  const auto mode = Number(call, "m", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  const auto score = Number(call, "s", 0, std::numeric_limits<int64_t>::max());
  if (!mode || !score) return Answer::Error(code::kParamNg, kBad);
  const int32_t me = call.user->friendId;
  const int64_t today = tables::ScoreDay(call.service.NowMillis());
  auto lock = call.service.GetUsers().Lock();
  Database& db = call.service.GetDatabase();
  tables::EnsureScoreTables(db);
  tables::PutScore(db, me, static_cast<int32_t>(*mode), today, *score);
  // Per period: the caller's rank (one above the players with a better
  // best) and the players ranked.
  std::string line;
  for (int period = 0; period < kPeriods; ++period) {
    Statement s = db.Prepare(std::string("WITH b AS (") + kBest +
                             ") SELECT 1 + COALESCE(SUM(best > (SELECT best FROM b WHERE f = ?3)), 0), COUNT(*) FROM b");
    s.Bind(1, *mode).Bind(2, FirstDay(period, today)).Bind(3, int64_t{me});
    s.Step();
    if (period > 0) line += ",";
    line += std::to_string(s.Int(0)) + "|" + std::to_string(s.Int(1));
  }
  return Answer::Ok(line);
}

// "page,next" and the page's rows "rank|score|name" (the name in Base64 of
// its UTF-8 text); page -1 is the page that holds the caller (page 0 when
// it has no score in the period).
Answer Ranking(Call& call) {
  if (!call.request.Find("m") || !call.request.Find("r") || !call.request.Find("p")) {
    return Answer::Error(code::kParamMissing, kMissing);
  }
  const auto mode = Number(call, "m", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  const auto period = Number(call, "r", 0, kPeriods - 1);
  const auto asked = Number(call, "p", -1, std::numeric_limits<int32_t>::max());
  if (!mode || !period || !asked) return Answer::Error(code::kParamNg, kBad);
  const int32_t me = call.user->friendId;
  const int64_t first = FirstDay(static_cast<int>(*period), tables::ScoreDay(call.service.NowMillis()));
  auto lock = call.service.GetUsers().Lock();
  Database& db = call.service.GetDatabase();
  tables::EnsureScoreTables(db);
  const std::string with = std::string("WITH b AS (") + kBest + ") ";
  int64_t page = *asked;
  if (page == -1) {
    Statement s = db.Prepare(with +
                             "SELECT COUNT(*) FROM b, (SELECT best AS mine FROM b WHERE f = ?3) m"
                             " WHERE b.best > m.mine OR (b.best = m.mine AND b.f < ?3)");
    s.Bind(1, *mode).Bind(2, first).Bind(3, int64_t{me});
    Statement ranked = db.Prepare(with + "SELECT 1 FROM b WHERE f = ?3");
    ranked.Bind(1, *mode).Bind(2, first).Bind(3, int64_t{me});
    s.Step();
    page = ranked.Step() ? s.Int(0) / kPageRows : 0;
  }
  Statement s = db.Prepare(with +
                           "SELECT RANK() OVER (ORDER BY b.best DESC), b.best, u.name FROM b"
                           " JOIN users u ON u.friend_id = b.f ORDER BY b.best DESC, b.f LIMIT ?3 OFFSET ?4");
  s.Bind(1, *mode).Bind(2, first).Bind(3, kPageRows + 1).Bind(4, page * kPageRows);
  std::string rows;
  int64_t count = 0;
  bool more = false;
  while (s.Step()) {
    if (count == kPageRows) {
      more = true;
      break;
    }
    if (count++ > 0) rows += ",";
    rows += std::to_string(s.Int(0)) + "|" + std::to_string(s.Int(1)) + "|" + Base64(s.Text(2));
  }
  return Answer::Ok(std::to_string(page) + "," + (more ? std::to_string(page + 1) : std::string("-1")) + "\n" + rows);
}

Answer Gift(Call& call) {
  const std::string* code = call.request.Find("pw");
  if (!code) return Answer::Error(code::kParamMissing, kMissing);
  const int32_t me = call.user->friendId;
  const int64_t now = call.service.NowMillis();
  auto lock = call.service.GetUsers().Lock();
  Database& db = call.service.GetDatabase();
  tables::EnsureScoreTables(db);
  tables::EnsureMissTable(db);
  if (tables::TooManyMisses(db, kGiftMiss, me, now)) {
    return Answer::Error(code::kNg, "しばらく時間をおいてから入力してください");
  }
  Statement find = db.Prepare("SELECT lines FROM gift_codes WHERE code = ?1");
  find.Bind(1, std::string_view(*code));
  if (!find.Step()) {
    tables::NoteMiss(db, kGiftMiss, me, now);
    return Answer::Error(kGiftNotFound, "コードが見つかりません");
  }
  Statement take = db.Prepare("INSERT OR IGNORE INTO gift_taken (code, friend_id) VALUES (?1, ?2)");
  take.Bind(1, std::string_view(*code)).Bind(2, int64_t{me});
  take.Step();
  if (db.Changes() == 0) return Answer::Error(kGiftNotFound, "このコードは受け取り済みです");
  return Answer::Ok(find.Text(0));
}

}  // namespace

void AddScoreScripts(ScriptRegistry& scripts) {
  scripts.Add("regist_score.php", Access::KnownUser, RegistScore);
  scripts.Add("ranking.php", Access::KnownUser, Ranking);
  scripts.Add("gift.php", Access::KnownUser, Gift);
}

}  // namespace standin

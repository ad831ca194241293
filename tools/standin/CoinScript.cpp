// "com/cgi/coin.php": the coin log, for known users. The body is a run of
// 12-byte entries, each int32 seconds, int32 medals gained and int32 medals
// spent (big-endian, both 0 to 1000000000), with no count before them; the
// query names the user ("userid") and, when the client has them, its
// package ("pkg") and country ("c"). A body the player sent before is
// taken again without being stored twice: a deferred report that was
// stored but whose answer was lost comes back whole, and a later report
// never repeats one, as its entries are newer.

#include <string>
#include <vector>

#include "tools/standin/CoinScript.h"
#include "tools/standin/RequestDecoder.h"

namespace standin {

namespace {

constexpr const char* kBad = "パラメータが正しくありません";
constexpr int32_t kMedalsMost = 1000000000;
constexpr size_t kEntryBytes = 12;

int32_t IntAt(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
  return static_cast<int32_t>(v);
}

void EnsureCoinTables(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS coin_reports (user_id INTEGER NOT NULL, digest TEXT NOT NULL, "
      "PRIMARY KEY (user_id, digest));"
      "CREATE TABLE IF NOT EXISTS coin_log (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, "
      "seconds INTEGER NOT NULL, gained INTEGER NOT NULL, spent INTEGER NOT NULL, pkg TEXT NOT NULL, "
      "country TEXT NOT NULL, at_ms INTEGER NOT NULL);");
}

Answer CoinLog(Call& call) {
  const std::string_view body = call.request.body;
  if (body.empty() || body.size() % kEntryBytes != 0) return Answer::Error(code::kParamNg, kBad);
  std::vector<CoinEntry> entries;
  for (size_t at = 0; at < body.size(); at += kEntryBytes) {
    const CoinEntry e{IntAt(body, at), IntAt(body, at + 4), IntAt(body, at + 8)};
    if (e.gained < 0 || e.gained > kMedalsMost || e.spent < 0 || e.spent > kMedalsMost) {
      return Answer::Error(code::kParamNg, kBad);
    }
    entries.push_back(e);
  }
  // Empty values travel as no key at all (off the device the package name
  // is empty); they are kept as empty texts, never as null.
  const std::string* pkgSent = call.request.Find("pkg");
  const std::string* countrySent = call.request.Find("c");
  const std::string pkg = pkgSent ? *pkgSent : std::string();
  const std::string country = countrySent ? *countrySent : std::string();
  const int64_t now = call.service.NowMillis();
  Database& db = call.service.GetDatabase();
  const auto lock = call.service.GetUsers().Lock();
  EnsureCoinTables(db);
  Transaction tx(db);
  Statement seen = db.Prepare("INSERT OR IGNORE INTO coin_reports (user_id, digest) VALUES (?1, ?2)");
  seen.Bind(1, int64_t{call.user->userId}).Bind(2, Md5Hex(body));
  seen.Step();
  if (db.Changes() == 0) return Answer::Ok("");
  for (const CoinEntry& e : entries) {
    Statement s = db.Prepare(
        "INSERT INTO coin_log (user_id, seconds, gained, spent, pkg, country, at_ms) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    s.Bind(1, int64_t{call.user->userId})
        .Bind(2, int64_t{e.seconds})
        .Bind(3, int64_t{e.gained})
        .Bind(4, int64_t{e.spent})
        .Bind(5, std::string_view(pkg.c_str(), pkg.size()))
        .Bind(6, std::string_view(country.c_str(), country.size()))
        .Bind(7, now);
    s.Step();
  }
  tx.Commit();
  return Answer::Ok("");
}

}  // namespace

void AddCoinScripts(ScriptRegistry& scripts) { scripts.Add("com/cgi/coin.php", Access::KnownUser, CoinLog); }

std::vector<CoinEntry> CoinEntries(Database& db, int32_t userId) {
  EnsureCoinTables(db);
  std::vector<CoinEntry> out;
  Statement s = db.Prepare("SELECT seconds, gained, spent FROM coin_log WHERE user_id = ?1 ORDER BY id");
  s.Bind(1, int64_t{userId});
  while (s.Step()) {
    out.push_back({static_cast<int32_t>(s.Int(0)), static_cast<int32_t>(s.Int(1)), static_cast<int32_t>(s.Int(2))});
  }
  return out;
}

}  // namespace standin

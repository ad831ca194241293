/*
 * Keeps each player's newest backup and a running list of measurement hits, in two tables of the
 * service's database. Writers check the request first, then take the users' lock, create the
 * tables if needed and run one insert. The readers, BackupOf and Taken, take no lock themselves
 * and rely on the caller's.
 */
#include "tools/standin/BackupScripts.h"

#include "tools/standin/RequestDecoder.h"

namespace standin {

namespace {

constexpr const char* kBad = "パラメータが正しくありません";
constexpr const char* kMissing = "パラメータが足りません";

// Called before every use of either table, by readers too, so a fresh database gives no rows
// instead of an error. It leaves existing tables as they are.
void EnsureBackupTables(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS backups (user_id INTEGER PRIMARY KEY, pkg TEXT NOT NULL, data BLOB NOT NULL, "
      "at_ms INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS measurement_hits (id INTEGER PRIMARY KEY AUTOINCREMENT, query TEXT NOT NULL, "
      "at_ms INTEGER NOT NULL);");
}

Answer BackupServer(Call&) { return Answer::Ok(""); }

}  // namespace

Answer SaveBackup(Call& call) {
  const std::string* mode = call.request.Find("mode");
  if (!mode) return Answer::Error(code::kParamMissing, kMissing);
  if (*mode != "set") return Answer::Error(code::kParamNg, kBad);
  const std::string_view body = call.request.body;
  // Exactly kBackupMost bytes still pass. An empty body is refused, so it can't replace a stored
  // backup.
  if (body.empty() || body.size() > kBackupMost) return Answer::Error(code::kParamNg, kBad);
  const std::string* pkgSent = call.request.Find("pkg");
  const std::string pkg = pkgSent ? *pkgSent : std::string();
  Database& db = call.service.GetDatabase();
  const auto lock = call.service.GetUsers().Lock();
  EnsureBackupTables(db);
  // user_id is the primary key, so a second save replaces the whole row, package and time
  // included.
  Statement s = db.Prepare("INSERT OR REPLACE INTO backups (user_id, pkg, data, at_ms) VALUES (?1, ?2, ?3, ?4)");
  s.Bind(1, int64_t{call.user->userId})
      .Bind(2, std::string_view(pkg))
      .BindBlob(3, body)
      .Bind(4, call.service.NowMillis());
  s.Step();
  return Answer::Ok("");
}

void AddBackupScripts(ScriptRegistry& scripts) {
  scripts.Add("cgi/server.php", Access::KnownUser, BackupServer);
  scripts.Add("cgi/savedata.php", Access::KnownUser, SaveBackup);
}

std::optional<StoredBackup> BackupOf(Database& db, int32_t userId) {
  EnsureBackupTables(db);
  Statement s = db.Prepare("SELECT pkg, data, at_ms FROM backups WHERE user_id = ?1");
  s.Bind(1, int64_t{userId});
  if (!s.Step()) return std::nullopt;
  return StoredBackup{s.Text(0), s.Blob(1), s.Int(2)};
}

namespace hits {

bool IsEndpoint(std::string_view path) { return path == kPath; }

Answer Serve(Service& service, std::string_view target) {
  const size_t mark = target.find('?');
  const std::string_view query = mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
  // A query of 8192 bytes is kept, one of 8193 is refused before the database is touched.
  if (query.size() > kHitQueryMost) return Answer::Error(code::kParamNg, kBad);
  Database& db = service.GetDatabase();
  const auto lock = service.GetUsers().Lock();
  EnsureBackupTables(db);
  Statement s = db.Prepare("INSERT INTO measurement_hits (query, at_ms) VALUES (?1, ?2)");
  s.Bind(1, query).Bind(2, service.NowMillis());
  s.Step();
  return Answer::Ok("");
}

std::vector<std::string> Taken(Database& db) {
  EnsureBackupTables(db);
  std::vector<std::string> out;
  // Ordering by the growing id keeps arrival order even for hits that share a millisecond.
  Statement s = db.Prepare("SELECT query FROM measurement_hits ORDER BY id");
  while (s.Step()) out.push_back(s.Text(0));
  return out;
}

}  // namespace hits

}  // namespace standin

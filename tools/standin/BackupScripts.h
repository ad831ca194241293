#pragma once
// The backup server's scripts and the measurement hits the stand-in takes
// (BackupScripts.cpp).
//
//   "cgi/server.php"    known users, "pid": the backup server to use, as a
//                       host name; the stand-in answers empty (the
//                       client's own backup host).
//   "cgi/savedata.php"  known users, "mode" set, "pkg" when the client has
//                       one: the body is the player's backup as sent (the
//                       client's "ZIP" packing included); a player keeps one
//                       backup, the newest, of at most kBackupMost bytes.
//   "/collect?..."      a measurement hit: no scrambled query, no login;
//                       its query is kept as sent (at most kHitQueryMost
//                       bytes) and answered "OK". Nothing of it is logged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/Database.h"
#include "tools/standin/Scripts.h"

namespace standin {

inline constexpr size_t kBackupMost = size_t{8} * 1024 * 1024;

void AddBackupScripts(ScriptRegistry& scripts);
// "cgi/savedata.php" alone, for a registry with a server script of its own.
Answer SaveBackup(Call& call);

struct StoredBackup {
  std::string pkg;
  std::string data;
  int64_t atMillis = 0;
};
// The player's backup; none before the first. The caller holds the
// database's lock.
std::optional<StoredBackup> BackupOf(Database& db, int32_t userId);

namespace hits {

inline constexpr std::string_view kPath = "/collect";
inline constexpr size_t kHitQueryMost = 8192;

bool IsEndpoint(std::string_view path);
// Keeps the hit's query (the target after "?"); a longer one than
// kHitQueryMost is refused with code 6.
Answer Serve(Service& service, std::string_view target);
// The queries taken, oldest first. The caller holds the database's lock.
std::vector<std::string> Taken(Database& db);

}  // namespace hits

}  // namespace standin

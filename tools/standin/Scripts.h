#pragma once
// The stand-in's scripts by name, and what a script sees of a request. Each
// further script is one more Add to a registry before the server starts:
//   ScriptRegistry scripts = BaseScripts();
//   scripts.Add("gift.php", Access::KnownUser, [](Call& call) { ... });

#include <atomic>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/AccountServer.h"
#include "tools/standin/AppList.h"
#include "tools/standin/Lineup.h"
#include "tools/standin/RequestDecoder.h"
#include "tools/standin/Users.h"

namespace standin {

// One answer as the client reads it: "OK", a line break and the payload, or
// a two-letter status that is not "OK", a line break, the error code and
// its text (where "|" stands for a line break).
struct Answer {
  std::string bytes;
  int32_t code = 0;  // 0 for "OK"

  static Answer Ok(std::string_view payload);
  // The payload as pieces, each behind its int32 big-endian length.
  static Answer Pieces(const std::vector<std::string>& pieces);
  static Answer Error(int32_t code, std::string_view text);
};

// The demo content's files the stand-in serves (empty: none): the news
// folder (NewsScripts.h) and the language packs (LangPackScript.h).
struct ServedContent {
  std::filesystem::path news;
  std::filesystem::path langPacks;
};

// What the scripts share while the server runs.
class Service {
 public:
  Service(Database& db, AppList appList, int32_t announcedVersion, int64_t clockOffsetMillis,
          ServedLineup lineup = {});

  Users& GetUsers() { return users_; }
  // Scripts with tables of their own work on it under GetUsers().Lock().
  Database& GetDatabase() { return db_; }
  // The service's clock: the machine's, moved by the clock offset; or, when
  // set, a clock that stands still at a fixed time, so that a replayed
  // play-through is answered the times its recording was.
  int64_t NowMillis() const;
  void SetClockOffsetMillis(int64_t offset) { clockOffset_.store(offset); }
  void SetFixedClockMillis(std::optional<int64_t> millis);
  int32_t AnnouncedVersion() const { return announcedVersion_.load(); }
  void SetAnnouncedVersion(int32_t version) { announcedVersion_.store(version); }
  const AppList& GetAppList() const { return appList_; }
  const ServedLineup& GetLineup() const { return lineup_; }
  // Set before the server serves; read-only afterwards.
  const ServedContent& GetContent() const { return content_; }
  void SetContent(ServedContent content) { content_ = std::move(content); }

 private:
  Database& db_;
  Users users_;
  const AppList appList_;
  const ServedLineup lineup_;
  std::atomic<int32_t> announcedVersion_;
  std::atomic<int64_t> clockOffset_;
  std::atomic<bool> fixedClock_{false};
  std::atomic<int64_t> fixedMillis_{0};
  ServedContent content_;
};

// What the server that runs a script offers it for the requests a batch
// carries ("batch.php").
struct Replayer {
  // "https://<name>:<port>" for each name the server's certificate vouches
  // for: the only hosts a batch may name.
  std::vector<std::string> origins;
  // The answer the server gives a request (target: path and query as sent;
  // body: as the client took its digest, without the HTTP layer's mark),
  // decoded and checked as if it came alone; a batch inside it is refused.
  std::function<Answer(std::string_view target, std::string_view body, const std::string& address)> route;
};

struct Call {
  // Its body is the one the client sent, without the HTTP layer's mark.
  const DecodedRequest& request;
  Service& service;
  // The named player, for scripts that need one.
  std::optional<Identity> user;
  // The network address the request came from, for limits per address.
  std::string address;
  // Null outside a server.
  const Replayer* replayer = nullptr;
};

using Script = std::function<Answer(Call&)>;

// A plain request beside the protocol, at a fixed path: no scrambled
// query, no login, no end mark on its body.
struct PlainCall {
  bool post = false;
  // The request target as sent (path and query, still encoded).
  std::string_view target;
  std::string_view body;
  Service& service;
  // The product id the stand-in serves.
  int32_t productId = 0;
  std::string address;
};

using PlainScript = std::function<Answer(PlainCall&)>;

// Anyone: login, time, version and the app list. KnownUser: the request's
// "userid" must name a player the stand-in made, or it is refused.
enum class Access { Anyone, KnownUser };

class ScriptRegistry {
 public:
  struct Entry {
    Access access;
    Script script;
  };
  // Raises std::invalid_argument for a name given twice.
  void Add(std::string name, Access access, Script script);
  const Entry* Find(std::string_view name) const;
  // A plain script answers the request path (from its first "/") alone.
  // Raises std::invalid_argument for a path given twice.
  void AddPlain(std::string path, PlainScript script);
  const PlainScript* FindPlain(std::string_view path) const;
  // The studio account server's procedures and pages (AccountServer.h),
  // served on the same host.
  account::AccountRoutes& Account() { return account_; }
  const account::AccountRoutes& Account() const { return account_; }

 private:
  std::map<std::string, Entry, std::less<>> scripts_;
  std::map<std::string, PlainScript, std::less<>> plain_;
  account::AccountRoutes account_;
};

// "login.php", "time.php", "version.php" and "com/cgi/appli.php".
ScriptRegistry BaseScripts();
// "user_operation.php" (known users): the body is the player's own user id
// (int32 big-endian), optionally followed by a text (int32 byte length and
// UTF-8); any other body is refused with code 6. Mode "2" retires the
// account (Users::Retire); other modes are taken and change nothing.
void AddAccountScripts(ScriptRegistry& scripts);
// The friend service under "friend/" (FriendScripts.cpp): regist_friend,
// friend_get, friend_search, friend_apply, friend_approve, friend_refuse,
// friend_num and friend_random, for known users.
void AddFriendScripts(ScriptRegistry& scripts);
// "arena_log.php" (ArenaLogScript.cpp): modes add, list, clear and data.
void AddArenaLogScripts(ScriptRegistry& scripts);
// "regist_score.php", "ranking.php" and "gift.php" (ScoreScripts.cpp).
void AddScoreScripts(ScriptRegistry& scripts);
// "migration.php" and the account server's kAccountMigrationScript
// (MigrationScripts.cpp): data transfers between devices by data code.
inline constexpr std::string_view kAccountMigrationScript = "web/external_orvelgame/orvelgame_migration.php";
void AddMigrationScripts(ScriptRegistry& scripts);
// "batch.php" (BatchScript.cpp), for anyone: the body is an int32 count
// (at most kBatchRequestsMost), then per request its address (int32 byte
// length and UTF-8) and its body (int32 length, -1 for none). Each request
// goes through Call::replayer as if it came alone (its digests checked, its
// user looked up); one on another host than the server's, without an
// address or naming "batch.php" gets code 6. The answer has one piece per
// request, its whole answer. A body that does not read so answers code 6.
inline constexpr std::string_view kBatchScript = "batch.php";
inline constexpr int32_t kBatchRequestsMost = 64;
void AddBatchScript(ScriptRegistry& scripts);
// The common server's line-up "com/cgi/lineup.php" (LineupScript.cpp), for
// anyone: the list when it is newer than the client's, and its pictures.
void AddLineupScripts(ScriptRegistry& scripts);
// The common server's "com/cgi/langpack.php" (LangPackScript.h).
void AddLangPackScripts(ScriptRegistry& scripts);
// The news service's "com/cgi/getNews.php" (NewsScripts.h).
void AddNewsScripts(ScriptRegistry& scripts);
// BaseScripts with the account, game-data, friend, arena-log, score, gift,
// coin-log ("com/cgi/coin.php", CoinScript.h) and notification
// (NotifyScripts.h) scripts, the data transfers, the batch, the backup
// server's scripts (BackupScripts.h), the line-up, the language packs, the
// news and the studio account server with its score registration
// (RankingProcedure.h): what the program serves. The support endpoint
// (SupportEndpoint.h) is no script: every server answers it.
ScriptRegistry ServiceScripts();

}  // namespace standin

/*
 * Takes pushes, push ids and device tokens into three SQLite tables and reads them back. A handler
 * checks its input first, then takes the users lock, creates the tables if needed and writes. The
 * readers at the end take no lock of their own. Refusals go back as Answer::Error, before the
 * handler's first insert.
 */
#include "tools/standin/NotifyScripts.h"

#include <limits>

#include "tools/standin/RequestDecoder.h"
#include "tools/standin/Tables.h"
#include "tools/standin/Where.h"

namespace standin {

namespace {

constexpr const char* kPushBad = "パラメータが正しくありません";
constexpr const char* kPushMissing = "パラメータが足りません";

// Called by each function here that touches these tables, so a fresh database needs no setup. IF
// NOT EXISTS leaves an existing table as it is: a column changed here does not reach it.
void EnsureNotifyTables(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS pushes (id INTEGER PRIMARY KEY AUTOINCREMENT, from_id INTEGER NOT NULL, "
      "to_id INTEGER NOT NULL, push_key INTEGER, body BLOB NOT NULL, at_ms INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS push_tokens (token TEXT PRIMARY KEY, adid TEXT NOT NULL, country TEXT NOT NULL, "
      "pkg TEXT NOT NULL, lang TEXT NOT NULL, at_ms INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS push_ids (friend_id INTEGER PRIMARY KEY, push_id TEXT NOT NULL, "
      "at_ms INTEGER NOT NULL);");
}

// A decimal int32, or none.
std::optional<int32_t> Int32Of(const std::string& text) {
  const std::optional<int64_t> v = gamedata::ParseInteger(text);
  // The range is checked before the cast: 2147483648 fits the int64 but gives none here, where a
  // bare cast would wrap to -2147483648.
  if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(*v);
}

// Looks for the row from a to b only; a row stored from b to a does not count.
bool AreLinkedFriends(Database& db, int32_t a, int32_t b) {
  Statement s = db.Prepare("SELECT 1 FROM friends WHERE friend_id = ?1 AND other_id = ?2");
  s.Bind(1, int64_t{a}).Bind(2, int64_t{b});
  return s.Step();
}

Answer SendPush(Call& call, const std::string& from) {
  const std::string* to = call.request.Find("to_friendid");
  if (!to) return Answer::Error(code::kParamMissing, kPushMissing);
  const std::optional<int32_t> fromId = Int32Of(from);
  const std::optional<int32_t> toId = Int32Of(*to);
  // Each optional is tested before it is read. The sender must be the calling user, and a push to
  // oneself ends here, before the database is touched.
  if (!fromId || *fromId != call.user->friendId || !toId || *toId == *fromId) {
    return Answer::Error(code::kParamNg, kPushBad);
  }
  // An absent key is allowed and stays empty; a key that is sent but is no int32 refuses the whole
  // push.
  std::optional<int32_t> key;
  if (const std::string* keyText = call.request.Find("key")) {
    key = Int32Of(*keyText);
    if (!key) return Answer::Error(code::kParamNg, kPushBad);
  }
  const std::string_view text = call.request.body;
  if (text.size() > kPushTextMost) return Answer::Error(code::kParamNg, kPushBad);

  Database& db = call.service.GetDatabase();
  // Held until return, so the friend check, the insert and the trim run under one lock.
  const auto lock = call.service.GetUsers().Lock();
  tables::EnsureFriendTables(db);
  EnsureNotifyTables(db);
  // Only to a friend who still plays.
  if (!AreLinkedFriends(db, *fromId, *toId) || !tables::FindLive(db, *toId)) {
    return Answer::Error(code::kParamNg, kPushBad);
  }
  Transaction tx(db);
  Statement put = db.Prepare("INSERT INTO pushes (from_id, to_id, push_key, body, at_ms) VALUES (?1, ?2, ?3, ?4, ?5)");
  put.Bind(1, int64_t{*fromId}).Bind(2, int64_t{*toId}).BindBlob(4, text).Bind(5, call.service.NowMillis());
  // NULL keeps a push without a key apart from one whose key is 0; PushesTo tells them apart
  // again.
  if (key) {
    put.Bind(3, int64_t{*key});
  } else {
    put.BindNull(3);
  }
  put.Step();
  // Runs in the insert's transaction, so both take effect or neither. With kPushesKept at 100, a
  // player's 101st push drops the row with that player's lowest id; other players' rows stay.
  Statement trim = db.Prepare(
      "DELETE FROM pushes WHERE to_id = ?1 AND id NOT IN "
      "(SELECT id FROM pushes WHERE to_id = ?1 ORDER BY id DESC LIMIT ?2)");
  trim.Bind(1, int64_t{*toId}).Bind(2, static_cast<int64_t>(kPushesKept));
  trim.Step();
  tx.Commit();
  return Answer::Ok("");
}

Answer RegisterPushId(Call& call, const std::string& from) {
  const std::string* pushId = call.request.Find("gcmid");
  if (!pushId || pushId->empty()) return Answer::Error(code::kParamMissing, kPushMissing);
  const std::optional<int32_t> fromId = Int32Of(from);
  if (!fromId || *fromId != call.user->friendId || pushId->size() > kPushIdMost) {
    return Answer::Error(code::kParamNg, kPushBad);
  }
  Database& db = call.service.GetDatabase();
  const auto lock = call.service.GetUsers().Lock();
  EnsureNotifyTables(db);
  // friend_id is the table's primary key, so a second registration replaces the first.
  Statement put = db.Prepare("INSERT OR REPLACE INTO push_ids (friend_id, push_id, at_ms) VALUES (?1, ?2, ?3)");
  put.Bind(1, int64_t{*fromId}).Bind(2, std::string_view(*pushId)).Bind(3, call.service.NowMillis());
  put.Step();
  return Answer::Ok("");
}

Answer Notification(Call& call) {
  const std::string* mode = call.request.Find("mode");
  const std::string* from = call.request.Find("friendid");
  if (!mode || !from) return Answer::Error(code::kParamMissing, kPushMissing);
  if (*mode == "send") return SendPush(call, *from);
  if (*mode == "regist") return RegisterPushId(call, *from);
  return Answer::Error(code::kParamNg, kPushBad);
}

Answer RegisterToken(PlainCall& call) {
  if (!call.post) return Answer::Error(code::kParamNg, kPushBad);
  const auto form = ParseQuery(call.body, true);
  if (!form) return Answer::Error(code::kParamNg, kPushBad);
  // The first pair with the name wins, and null means absent, not empty. The pointers lead into
  // form, which has to outlive them.
  auto value = [&](std::string_view key) -> const std::string* {
    for (const auto& [k, v] : *form) {
      if (k == key) return &v;
    }
    return nullptr;
  };
  const std::string* token = value("fcm");
  const std::string* pid = value("pid");
  if (!token || token->empty() || !pid) return Answer::Error(code::kParamMissing, kPushMissing);
  if (token->size() > kTokenMost) return Answer::Error(code::kParamNg, kPushBad);
  const std::optional<int32_t> product = Int32Of(*pid);
  if (!product || *product != call.productId) return Answer::Error(code::kParamNg, kPushBad);
  // These may be absent: the string then stays empty, which the NOT NULL columns accept. The order
  // of names matches binds 2 to 5 below.
  std::string fields[4];
  const char* names[4] = {"adid", "country", "pkg", "lang"};
  for (int i = 0; i < 4; ++i) {
    if (const std::string* v = value(names[i])) fields[i] = *v;
    if (fields[i].size() > kTokenFieldMost) return Answer::Error(code::kParamNg, kPushBad);
  }

  Database& db = call.service.GetDatabase();
  const auto lock = call.service.GetUsers().Lock();
  EnsureNotifyTables(db);
  Transaction tx(db);
  // A repeated token replaces its row, and the new row gets a new, highest rowid. The trim below
  // goes by rowid, so a token posted again counts as the newest.
  Statement put = db.Prepare(
      "INSERT OR REPLACE INTO push_tokens (token, adid, country, pkg, lang, at_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  put.Bind(1, std::string_view(*token))
      .Bind(2, std::string_view(fields[0]))
      .Bind(3, std::string_view(fields[1]))
      .Bind(4, std::string_view(fields[2]))
      .Bind(5, std::string_view(fields[3]))
      .Bind(6, call.service.NowMillis());
  put.Step();
  Statement trim = db.Prepare(
      "DELETE FROM push_tokens WHERE rowid NOT IN (SELECT rowid FROM push_tokens ORDER BY rowid DESC LIMIT ?1)");
  trim.Bind(1, static_cast<int64_t>(kTokensKept));
  trim.Step();
  tx.Commit();
  return Answer::Ok("");
}

}  // namespace

void AddNotifyScripts(ScriptRegistry& scripts) {
  // Both modes read call.user unchecked, so this route depends on Access::KnownUser.
  scripts.Add("notification.php", Access::KnownUser, Notification);
  scripts.AddPlain(std::string(kTokenPath), RegisterToken);
}

// Reading removes nothing; rows leave only through the trim in SendPush.
std::vector<Push> PushesTo(Database& db, int32_t friendId) {
  EnsureNotifyTables(db);
  Statement s = db.Prepare("SELECT from_id, to_id, push_key, body FROM pushes WHERE to_id = ?1 ORDER BY id");
  s.Bind(1, int64_t{friendId});
  std::vector<Push> out;
  while (s.Step()) {
    Push p{static_cast<int32_t>(s.Int(0)), static_cast<int32_t>(s.Int(1)), std::nullopt, s.Blob(3)};
    if (!s.IsNull(2)) p.key = static_cast<int32_t>(s.Int(2));
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<PushToken> PushTokens(Database& db) {
  EnsureNotifyTables(db);
  // rowid order is the order of each token's latest post, because a repeated post moves its row to
  // the end.
  Statement s = db.Prepare("SELECT token, adid, country, pkg, lang FROM push_tokens ORDER BY rowid");
  std::vector<PushToken> out;
  while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4)});
  return out;
}

std::optional<std::string> PushIdOf(Database& db, int32_t friendId) {
  EnsureNotifyTables(db);
  Statement s = db.Prepare("SELECT push_id FROM push_ids WHERE friend_id = ?1");
  s.Bind(1, int64_t{friendId});
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

}  // namespace standin

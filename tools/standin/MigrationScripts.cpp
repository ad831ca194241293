// "migration.php" and the account server's
// "web/external_orvelgame/orvelgame_migration.php": a player's data waits on
// the service under a data code until another device takes it.
//
// migration.php (known users; "pw" is a data code):
//   mode=start, body = the payload  -> the new data code
//   mode=read&pw                    -> the payload
//   mode=complete&pw                -> 1: the transfer is taken, the payload gone
//   mode=cancel&pw                  -> the sender's transfer is dropped: -1;
//                                      one already taken stays 1
//   mode=state&pw                   -> the sender's view: 0 waiting, 1 taken,
//                                      -1 nothing (expired, cancelled, not its own)
//   mode=check&pw&back_userid       -> the upload time in seconds when the code
//                                      waits and back_userid sent it, else -1
// The account script (known users; the body is the studio account's user
// object id, UTF-8):
//   mode=start&pw  -> links the caller's own waiting transfer to the account: 1
//   mode=read      -> "sender's user id,code,upload seconds" of the account's
//                     link while its transfer waits, else -99
//
// Codes are 12 characters of an alphabet of 32 without look-alikes (no 0, O,
// 1 or I), 60 random bits, read without regard to case. A code waits one
// week from its upload and is taken once; a player has one waiting transfer
// at a time (a later start drops the earlier one). A look-up that finds
// nothing (read, complete, check, an account read) counts against the
// caller's network address: past kMissesMost in the miss window its
// look-ups are refused until the oldest miss leaves it. Payloads stay in the
// database and leave it when the transfer is taken, cancelled or expired.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/standin/Codes.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Tables.h"

namespace standin {

namespace {

constexpr const char* kBad = "パラメータが正しくありません";
constexpr const char* kMissing = "パラメータが足りません";
constexpr const char* kNotFound = "データコードが見つかりません";
constexpr const char* kTooMany = "しばらく時間をおいてから入力してください";

// The longest user object id an account request may name.
constexpr size_t kAccountMost = 256;

void EnsureTables(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS transfers ("
      " code TEXT PRIMARY KEY, user_id INTEGER NOT NULL, data BLOB, state INTEGER NOT NULL,"
      " sent_ms INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS transfer_misses (address TEXT NOT NULL, at_ms INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS account_transfers ("
      " account TEXT PRIMARY KEY, user_id INTEGER NOT NULL, code TEXT NOT NULL)");
}

// Waiting transfers past their week go, payload and all. A taken one keeps
// its row (without the payload), so its sender keeps reading 1.
void DropExpired(Database& db, int64_t now) {
  Statement s = db.Prepare("DELETE FROM transfers WHERE state = 0 AND sent_ms <= ?1");
  s.Bind(1, now - kCodeLifeMillis);
  s.Step();
}

bool TooManyMisses(Database& db, const std::string& address, int64_t now) {
  Statement gone = db.Prepare("DELETE FROM transfer_misses WHERE at_ms <= ?1");
  gone.Bind(1, now - tables::kMissWindowMillis);
  gone.Step();
  Statement s = db.Prepare("SELECT COUNT(*) FROM transfer_misses WHERE address = ?1");
  s.Bind(1, std::string_view(address));
  s.Step();
  return s.Int(0) >= tables::kMissesMost;
}

void NoteMiss(Database& db, const std::string& address, int64_t now) {
  Statement s = db.Prepare("INSERT INTO transfer_misses (address, at_ms) VALUES (?1, ?2)");
  s.Bind(1, std::string_view(address)).Bind(2, now);
  s.Step();
}

struct Transfer {
  int32_t userId = 0;
  int32_t state = 0;
  int64_t sentMillis = 0;
};

std::optional<Transfer> FindTransfer(Database& db, const std::string& code) {
  Statement s = db.Prepare("SELECT user_id, state, sent_ms FROM transfers WHERE code = ?1");
  s.Bind(1, std::string_view(code));
  if (!s.Step()) return std::nullopt;
  return Transfer{static_cast<int32_t>(s.Int(0)), static_cast<int32_t>(s.Int(1)), s.Int(2)};
}

// What a request that names a code works with, under the users' lock.
class Session {
 public:
  explicit Session(Call& call)
      : call_(call), lock_(call.service.GetUsers().Lock()), db_(call.service.GetDatabase()),
        now_(call.service.NowMillis()) {
    EnsureTables(db_);
    DropExpired(db_, now_);
  }
  Database& Db() { return db_; }
  int64_t Now() const { return now_; }
  int32_t Me() const { return call_.user->userId; }

  // A look-up by code: refused while the address has too many misses; a
  // code that names no waiting transfer is a miss. Gives the code as
  // stored, or sets the answer to give instead.
  std::optional<std::string> WaitingCode(Answer& refusal) {
    const std::string* pw = call_.request.Find("pw");
    if (!pw) {
      refusal = Answer::Error(code::kParamMissing, kMissing);
      return std::nullopt;
    }
    if (TooManyMisses(db_, call_.address, now_)) {
      refusal = Answer::Error(code::kNg, kTooMany);
      return std::nullopt;
    }
    const std::optional<std::string> code = CodeOf(*pw);
    const std::optional<Transfer> transfer = code ? FindTransfer(db_, *code) : std::nullopt;
    if (!transfer || transfer->state != 0) {
      NoteMiss(db_, call_.address, now_);
      refusal = Answer::Error(code::kNg, kNotFound);
      return std::nullopt;
    }
    return code;
  }
  // The caller's own transfer under pw, any state; none for anything else.
  std::optional<std::pair<std::string, Transfer>> OwnTransfer() {
    const std::string* pw = call_.request.Find("pw");
    const std::optional<std::string> code = pw ? CodeOf(*pw) : std::nullopt;
    const std::optional<Transfer> transfer = code ? FindTransfer(db_, *code) : std::nullopt;
    if (!transfer || transfer->userId != Me()) return std::nullopt;
    return std::pair{*code, *transfer};
  }
  bool TooMany() { return TooManyMisses(db_, call_.address, now_); }
  void Miss() { NoteMiss(db_, call_.address, now_); }

 private:
  Call& call_;
  std::unique_lock<std::mutex> lock_;
  Database& db_;
  int64_t now_;
};

Answer Start(Call& call) {
  if (call.request.body.empty()) return Answer::Error(code::kParamNg, kBad);
  Session s(call);
  Transaction t(s.Db());
  {
    Statement drop = s.Db().Prepare("DELETE FROM transfers WHERE user_id = ?1 AND state = 0");
    drop.Bind(1, int64_t{s.Me()});
    drop.Step();
  }
  for (int tries = 0; tries < 8; ++tries) {
    const std::string code = DrawCode();
    Statement put = s.Db().Prepare(
        "INSERT OR IGNORE INTO transfers (code, user_id, data, state, sent_ms) VALUES (?1, ?2, ?3, 0, ?4)");
    put.Bind(1, std::string_view(code)).Bind(2, int64_t{s.Me()}).BindBlob(3, call.request.body).Bind(4, s.Now());
    put.Step();
    if (s.Db().Changes() == 1) {
      t.Commit();
      return Answer::Ok(code);
    }
  }
  throw std::runtime_error("no free data code");
}

Answer Read(Call& call) {
  Session s(call);
  Answer refusal;
  const std::optional<std::string> code = s.WaitingCode(refusal);
  if (!code) return refusal;
  Statement get = s.Db().Prepare("SELECT data FROM transfers WHERE code = ?1");
  get.Bind(1, std::string_view(*code));
  get.Step();
  return Answer::Ok(get.Blob(0));
}

Answer Complete(Call& call) {
  Session s(call);
  Answer refusal;
  const std::optional<std::string> code = s.WaitingCode(refusal);
  if (!code) return refusal;
  Statement take = s.Db().Prepare("UPDATE transfers SET state = 1, data = NULL WHERE code = ?1 AND state = 0");
  take.Bind(1, std::string_view(*code));
  take.Step();
  Statement links = s.Db().Prepare("DELETE FROM account_transfers WHERE code = ?1");
  links.Bind(1, std::string_view(*code));
  links.Step();
  return Answer::Ok("1");
}

// Another player's code, or none, reads as nothing waiting: the answer tells
// nobody whether a code exists.
Answer Cancel(Call& call) {
  Session s(call);
  const auto own = s.OwnTransfer();
  if (!own) return Answer::Ok("-1");
  if (own->second.state != 0) return Answer::Ok(std::to_string(own->second.state));
  Transaction t(s.Db());
  for (const char* sql : {"DELETE FROM transfers WHERE code = ?1", "DELETE FROM account_transfers WHERE code = ?1"}) {
    Statement drop = s.Db().Prepare(sql);
    drop.Bind(1, std::string_view(own->first));
    drop.Step();
  }
  t.Commit();
  return Answer::Ok("-1");
}

Answer State(Call& call) {
  Session s(call);
  const auto own = s.OwnTransfer();
  return Answer::Ok(own ? std::to_string(own->second.state) : std::string("-1"));
}

Answer Check(Call& call) {
  const std::string* pw = call.request.Find("pw");
  const std::string* back = call.request.Find("back_userid");
  if (!pw || !back) return Answer::Error(code::kParamMissing, kMissing);
  Session s(call);
  if (s.TooMany()) return Answer::Error(code::kNg, kTooMany);
  const std::optional<int32_t> sender = Users::ParseUserId(*back);
  const std::optional<std::string> code = CodeOf(*pw);
  const std::optional<Transfer> transfer = code ? FindTransfer(s.Db(), *code) : std::nullopt;
  if (!transfer || transfer->state != 0 || !sender || *sender != transfer->userId) {
    s.Miss();
    return Answer::Ok("-1");
  }
  return Answer::Ok(std::to_string(transfer->sentMillis / 1000));
}

Answer Migration(Call& call) {
  const std::string* mode = call.request.Find("mode");
  if (!mode) return Answer::Error(code::kParamMissing, kMissing);
  if (*mode == "start") return Start(call);
  if (*mode == "read") return Read(call);
  if (*mode == "complete") return Complete(call);
  if (*mode == "cancel") return Cancel(call);
  if (*mode == "state") return State(call);
  if (*mode == "check") return Check(call);
  return Answer::Error(code::kParamNg, kBad);
}

Answer Account(Call& call) {
  const std::string* mode = call.request.Find("mode");
  if (!mode) return Answer::Error(code::kParamMissing, kMissing);
  const std::string& account = call.request.body;
  if (account.empty() || account.size() > kAccountMost) return Answer::Error(code::kParamNg, kBad);
  Session s(call);
  if (*mode == "start") {
    // Only the caller's own waiting transfer can be linked.
    const auto own = s.OwnTransfer();
    if (!own || own->second.state != 0) return Answer::Error(code::kParamNg, kBad);
    Statement link = s.Db().Prepare(
        "INSERT OR REPLACE INTO account_transfers (account, user_id, code) VALUES (?1, ?2, ?3)");
    link.Bind(1, std::string_view(account)).Bind(2, int64_t{s.Me()}).Bind(3, std::string_view(own->first));
    link.Step();
    return Answer::Ok("1");
  }
  if (*mode != "read") return Answer::Error(code::kParamNg, kBad);
  if (s.TooMany()) return Answer::Error(code::kNg, kTooMany);
  Statement find = s.Db().Prepare(
      "SELECT a.user_id, a.code, t.sent_ms FROM account_transfers a JOIN transfers t ON t.code = a.code"
      " WHERE a.account = ?1 AND t.state = 0 AND t.user_id = a.user_id");
  find.Bind(1, std::string_view(account));
  if (!find.Step()) {
    s.Miss();
    return Answer::Ok("-99");
  }
  return Answer::Ok(std::to_string(find.Int(0)) + "," + find.Text(1) + "," + std::to_string(find.Int(2) / 1000));
}

}  // namespace

void AddMigrationScripts(ScriptRegistry& scripts) {
  scripts.Add("migration.php", Access::KnownUser, Migration);
  scripts.Add(std::string(kAccountMigrationScript), Access::KnownUser, Account);
}

}  // namespace standin

/*
 * Frames the answers scripts give, keeps the service's clock, and builds the registry that maps
 * script names to handlers. A handler receives a Call with the decoded request, the user and the
 * service, and returns an Answer made by Ok, Pieces or Error. UserOperation reads call.user
 * without a test, so the Access::KnownUser given at its registration is part of its contract.
 * BaseScripts holds the basic set, and ServiceScripts adds further groups to it.
 */
#include "tools/standin/Scripts.h"

#include "tools/standin/BackupScripts.h"
#include "tools/standin/CoinScript.h"
#include "tools/standin/GameData.h"
#include "tools/standin/NotifyScripts.h"
#include "tools/standin/RankingProcedure.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <stdexcept>

namespace standin {

namespace {

// Most significant byte first: 258 becomes 00 00 01 02. The unsigned copy keeps the sign out of
// the shifts.
void AppendInt(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift & 0xFF));
}

// Succeeds only when the whole text is one number in range: "-5" passes, while "+5", " 5", "5x",
// an empty text and an overflow give none.
std::optional<int64_t> ParseDecimal(std::string_view text) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// The login answer's lines: latest version, server time in ms, user id,
// friend id, package id and an unused flag. No start arguments.
Answer Login(Call& call) {
  Users& users = call.service.GetUsers();
  // Read once, so the login noted and the time answered are the same moment.
  const int64_t now = call.service.NowMillis();
  const std::string* named = call.request.Find("userid");
  // An id the stand-in did not make (or none) gets a new identity of its
  // own, never someone else's.
  std::optional<Identity> who = named ? users.Find(*named) : std::nullopt;
  if (who) {
    users.NoteLogin(who->userId, now);
  } else {
    who = users.Create(now);
  }
  return Answer::Ok(std::to_string(call.service.AnnouncedVersion()) + "\n" + std::to_string(now) + "\n" +
                    std::to_string(who->userId) + "\n" + std::to_string(who->friendId) + "\n0\n0");
}

Answer Time(Call& call) { return Answer::Ok(std::to_string(call.service.NowMillis())); }

Answer Version(Call& call) { return Answer::Ok(std::to_string(call.service.AnnouncedVersion())); }

// "mode=update&date=<held stamp>": the served list when it is newer than the
// client's, else nothing.
Answer AppListScript(Call& call) {
  const std::string* mode = call.request.Find("mode");
  const std::string* date = call.request.Find("date");
  if (!mode || !date) return Answer::Error(code::kParamMissing, "パラメータが足りません");
  const std::optional<int64_t> held = ParseDecimal(*date);
  if (*mode != "update" || !held) return Answer::Error(code::kParamNg, "パラメータが正しくありません");
  const AppList& list = call.service.GetAppList();
  // An equal stamp means nothing new: with a list of stamp 100, a client holding 100 gets an empty
  // OK and one holding 99 the full list.
  if (list.stamp <= *held) return Answer::Ok("");
  return Answer::Ok(FormatAppList(list));
}

// The client's usage counts ("values": name and signed amount, comma
// separated). Taking them is all the stand-in does: nothing reads them back.
Answer CounterScript(Call& call) {
  if (!call.request.Find("values")) return Answer::Error(code::kParamMissing, "パラメータが足りません");
  return Answer::Ok("");
}

// Reads the first four bytes, most significant first; the caller must have made sure they are
// there.
int32_t ReadInt(std::string_view bytes) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[i]);
  return static_cast<int32_t>(v);
}

// The body is the user's id, alone or followed by a length and exactly that many bytes. It is
// checked before "mode" is looked at, and a given mode other than "2" is answered OK without any
// change.
Answer UserOperation(Call& call) {
  const std::string_view body = call.request.body;
  bool wellFormed = body.size() >= 4 && ReadInt(body) == call.user->userId;
  if (wellFormed && body.size() > 4) {
    const std::string_view rest = body.substr(4);
    // With an 11-byte body rest is 7 long and its length must read 3. The sign is tested before
    // the cast, where a negative length would turn into a huge size.
    wellFormed = rest.size() >= 4 && ReadInt(rest) >= 0 && static_cast<size_t>(ReadInt(rest)) == rest.size() - 4;
  }
  if (!wellFormed) return Answer::Error(code::kParamNg, "パラメータが正しくありません");
  const std::string* mode = call.request.Find("mode");
  if (!mode) return Answer::Error(code::kParamMissing, "パラメータが足りません");
  if (*mode == "2") call.service.GetUsers().Retire(call.user->userId, call.service.NowMillis());
  return Answer::Ok("");
}

}  // namespace

Answer Answer::Ok(std::string_view payload) {
  Answer a;
  a.bytes = "OK\n";
  a.bytes += payload;
  return a;
}

// A piece follows its byte count, so it may hold any bytes or none: "ab" and "" give 00 00 00 02
// "ab" 00 00 00 00 after the OK line.
Answer Answer::Pieces(const std::vector<std::string>& pieces) {
  Answer a;
  a.bytes = "OK\n";
  for (const std::string& p : pieces) {
    if (p.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw std::length_error("piece too long");
    AppendInt(a.bytes, static_cast<int32_t>(p.size()));
    a.bytes += p;
  }
  return a;
}

Answer Answer::Error(int32_t code, std::string_view text) {
  Answer a;
  a.code = code;
  a.bytes = "NG\n" + std::to_string(code) + "\n";
  a.bytes += text;
  return a;
}

Service::Service(Database& db, AppList appList, int32_t announcedVersion, int64_t clockOffsetMillis, ServedLineup lineup)
    : db_(db),
      users_(db),
      appList_(std::move(appList)),
      lineup_(std::move(lineup)),
      announcedVersion_(announcedVersion),
      clockOffset_(clockOffsetMillis) {}

void Service::SetFixedClockMillis(std::optional<int64_t> millis) {
  // The time is stored before the flag, so a NowMillis on another thread that sees the clock
  // switched on reads this time and not an older one.
  fixedMillis_.store(millis.value_or(0));
  fixedClock_.store(millis.has_value());
}

int64_t Service::NowMillis() const {
  if (fixedClock_.load()) return fixedMillis_.load();
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + clockOffset_.load();
}

// A second script of the same name raises an error instead of replacing the first. The name is
// copied into the table because the message still needs it.
void ScriptRegistry::Add(std::string name, Access access, Script script) {
  if (!script) throw std::invalid_argument("script " + name + " without a body");
  const bool added = scripts_.emplace(name, Entry{access, std::move(script)}).second;
  if (!added) throw std::invalid_argument("script " + name + " given twice");
}

const ScriptRegistry::Entry* ScriptRegistry::Find(std::string_view name) const {
  const auto it = scripts_.find(name);
  return it == scripts_.end() ? nullptr : &it->second;
}

void ScriptRegistry::AddPlain(std::string path, PlainScript script) {
  if (!script) throw std::invalid_argument("plain script " + path + " without a body");
  const bool added = plain_.emplace(path, std::move(script)).second;
  if (!added) throw std::invalid_argument("plain script " + path + " given twice");
}

const PlainScript* ScriptRegistry::FindPlain(std::string_view path) const {
  const auto it = plain_.find(path);
  return it == plain_.end() ? nullptr : &it->second;
}

// "login.php" is open to anyone because a caller without a known id gets its identity there.
ScriptRegistry BaseScripts() {
  ScriptRegistry scripts;
  scripts.Add("login.php", Access::Anyone, Login);
  scripts.Add("time.php", Access::Anyone, Time);
  scripts.Add("version.php", Access::Anyone, Version);
  scripts.Add("com/cgi/appli.php", Access::Anyone, AppListScript);
  scripts.Add("counter.php", Access::KnownUser, CounterScript);
  scripts.Add("user_counter.php", Access::KnownUser, CounterScript);
  return scripts;
}

void AddAccountScripts(ScriptRegistry& scripts) {
  scripts.Add("user_operation.php", Access::KnownUser, UserOperation);
}

// Add raises on a name given twice, so two groups claiming one script fail while the registry is
// built.
ScriptRegistry ServiceScripts() {
  ScriptRegistry scripts = BaseScripts();
  AddAccountScripts(scripts);
  AddGameDataScripts(scripts);
  AddFriendScripts(scripts);
  AddArenaLogScripts(scripts);
  AddScoreScripts(scripts);
  AddMigrationScripts(scripts);
  AddCoinScripts(scripts);
  AddBatchScript(scripts);
  AddNotifyScripts(scripts);
  account::AddAccountServer(scripts.Account());
  AddRankingProcedure(scripts.Account());
  AddBackupScripts(scripts);
  AddLineupScripts(scripts);
  AddLangPackScripts(scripts);
  AddNewsScripts(scripts);
  return scripts;
}

}  // namespace standin

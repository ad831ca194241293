// The achievement and leaderboard facades over the plug-in's game service.

#include <algorithm>

#include "framework/app/Config.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/Achievement.h"
#include "framework/service/Leaderboard.h"

namespace orvel {

namespace {

// Messages of both facades pass through here and are dropped unless PRINT is set.
void Print(const String& text) {
  if (Config::PRINT.load()) Log::Info(text, nullptr);
}

// The text without blanks (space, tab to carriage return) around it.
String Trimmed(const String& text) {
  std::u16string_view v = text.View();
  auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  while (!v.empty() && blank(v.front())) v.remove_prefix(1);
  while (!v.empty() && blank(v.back())) v.remove_suffix(1);
  return String(std::u16string(v));
}

String Num(int64_t v) { return JString::ValueOf(v); }

// The cells of one source line, split at TAB.
std::vector<String> Cells(const String& line) {
  // Yields at least one cell, even for a null or empty line, so the callers may read cells[0]
  // unchecked. Neighbouring tabs give an empty cell: "1\t\tx" becomes "1", "" and "x".
  std::vector<String> cells;
  std::u16string_view rest = line.IsNull() ? std::u16string_view() : line.View();
  for (;;) {
    const size_t tab = rest.find(u'\t');
    // Without a further tab, the position is npos and substr takes all that is left.
    cells.emplace_back(std::u16string(rest.substr(0, tab)));
    if (tab == std::u16string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  return cells;
}

// Looks up an entry by its position in the table, not by its stored id_, so lines must be supplied
// in id order for the two to agree. The pointer leads into the table: callers hold lock_ while
// using it. A missing table or an index outside it is logged and gives null.
template <class Data>
const Data* Entry(const std::shared_ptr<std::vector<Data>>& table, int32_t id, const char16_t* who) {
  if (!table) {
    Print(String(who) + Num(id) + u" )    [ERROR]Not Set Data");
    return nullptr;
  }
  if (id < 0 || id >= static_cast<int32_t>(table->size())) {
    Print(String(who) + Num(id) + u" )    [ERROR]Array Over(" + Num(id) + u"/" +
          Num(static_cast<int64_t>(table->size())) + u")");
    return nullptr;
  }
  return &(*table)[static_cast<size_t>(id)];
}

}  // namespace

// --- Achievement ---------------------------------------------------------------------

void Achievement::SetData(const StringArray& lines) {
  // Null lines remove the table; later lookups then report that no data is set.
  if (lines.IsNull()) {
    std::lock_guard lock(lock_);
    achievementDatas_.reset();
    return;
  }
  // The new table is filled without the lock and put in place in one step at the end. Readers see
  // the old or the new one, never a half-filled one, and an exception while parsing leaves the old
  // one standing.
  auto table = std::make_shared<std::vector<AchievementData>>();
  for (const String& line : lines) {
    const std::vector<String> cells = Cells(line);
    AchievementData d;
    d.id_ = JInteger::ParseInt(Trimmed(cells[0]));
    if (cells.size() > 1) d.key_ = cells[1];
    table->push_back(std::move(d));
  }
  std::lock_guard lock(lock_);
  achievementDatas_ = std::move(table);
}

// The caller shares ownership of the table, so it stays alive even after SetData puts another in
// its place.
Achievement::Table Achievement::GetData() {
  std::lock_guard lock(lock_);
  return achievementDatas_;
}

// An unknown id gives an empty key, which Unlock takes as a sign to do nothing.
String Achievement::GetKey(int32_t achievementId) {
  std::lock_guard lock(lock_);
  const AchievementData* d = Entry(achievementDatas_, achievementId, u"Achievement.GetKey( ");
  return d ? d->key_ : String(u"");
}

// Reports progress for one achievement and remembers when it was first completed. The key is
// fetched under a lock of its own, then the entry is looked up again under a second one.
void Achievement::Unlock(int32_t achievementId, int32_t progress, bool checkOnetime) {
  const String key = GetKey(achievementId);
  if (key.IsNull() || key.IsEmpty()) return;
  // Values outside the range are pulled to its ends: 150 counts as 100 and so completes the
  // achievement.
  progress = std::clamp(progress, 0, 100);
  {
    // This block ends before the plug-in is called, so the lock is not held during that call.
    std::lock_guard lock(lock_);
    // The table may have been replaced since the key was read.
    if (!achievementDatas_ || achievementId >= static_cast<int32_t>(achievementDatas_->size())) return;
    AchievementData& d = (*achievementDatas_)[static_cast<size_t>(achievementId)];
    // A getDate_ of -1 means not yet completed. With checkOnetime set, a completed achievement is
    // not sent again; without it, it is.
    if (checkOnetime && d.getDate_ != -1) {
      Print(String(u"Achievement.Unlock( ") + key + u" )    ALREADY");
      return;
    }
    // Only the first report of 100 sets the time. A progress of 60 is sent but leaves -1, and a
    // later 100 does not move a time already set.
    if (d.getDate_ == -1 && progress == 100) d.getDate_ = JSystem::CurrentTimeMillis();
  }
  Print(String(u"Achievement.Unlock( ") + key + u" / " + Num(progress) + u" )");
  OrvelPlugin::AchievementSend(key, static_cast<float>(progress));
}

bool Achievement::IsLogin() { return OrvelPlugin::IsAuthenticateNativeUser(); }
void Achievement::Show() { OrvelPlugin::AchievementShow(); }
void Achievement::LoadAll() { OrvelPlugin::AchievementLoad(); }

void Achievement::ResetAll() {
  {
    std::lock_guard lock(lock_);
    if (achievementDatas_) {
      // Back to -1, so Unlock with checkOnetime will send these achievements again.
      for (AchievementData& d : *achievementDatas_) d.getDate_ = -1;
    }
  }
  OrvelPlugin::AchievementResetAll();
}

int32_t Achievement::GetUnlockPoint() { return GetUnlockPoint(-1); }

int32_t Achievement::GetUnlockPoint(int32_t achievementId) {
  std::lock_guard lock(lock_);
  if (!achievementDatas_) Print(String(u"Achievement._getUnlockPoint(") + Num(achievementId) + u")    [ERROR]Not Set Data");
  return 0;
}

void Achievement::ResetForTest() {
  std::lock_guard lock(lock_);
  achievementDatas_.reset();
}

// --- Leaderboard ---------------------------------------------------------------------

void Leaderboard::SetData(const StringArray& lines) {
  if (lines.IsNull()) {
    std::lock_guard lock(lock_);
    leaderboardDatas_.reset();
    return;
  }
  // Filled without the lock and then swapped in, as for achievements. Only the first cell is
  // required: "3\tkey\t1\tTitle" sets id, key, enabled and title, while a shorter line leaves the
  // remaining fields at their defaults.
  auto table = std::make_shared<std::vector<LeaderboardData>>();
  for (const String& line : lines) {
    const std::vector<String> cells = Cells(line);
    LeaderboardData d;
    d.id_ = JInteger::ParseInt(Trimmed(cells[0]));
    if (cells.size() > 1) d.key_ = cells[1];
    // Any number other than 0 enables the board.
    if (cells.size() > 2) d.enable_ = JInteger::ParseInt(Trimmed(cells[2])) != 0;
    if (cells.size() > 3) d.title_ = cells[3];
    table->push_back(std::move(d));
  }
  std::lock_guard lock(lock_);
  leaderboardDatas_ = std::move(table);
}

Leaderboard::Table Leaderboard::GetData() {
  std::lock_guard lock(lock_);
  return leaderboardDatas_;
}

String Leaderboard::GetKey(int32_t leaderboardId) {
  std::lock_guard lock(lock_);
  const LeaderboardData* d = Entry(leaderboardDatas_, leaderboardId, u"Leaderboard.GetKey( ");
  if (!d) return String(u"");
  // A disabled board answers like an unknown one, with an empty key, and this is what keeps Send
  // from submitting scores to it.
  if (!d->enable_) {
    Print(String(u"Leaderboard.GetKey( ") + Num(leaderboardId) + u" )    [ERROR]Flag Disable");
    return String(u"");
  }
  return d->key_;
}

// Joins the keys of the enabled boards with "|", skipping empty ones; "a", a disabled "b" and "c"
// give "a|c". Without a table the result is empty.
String Leaderboard::GetAllKey() {
  String keys(u"");
  {
    std::lock_guard lock(lock_);
    if (!leaderboardDatas_) return keys;
    for (const LeaderboardData& d : *leaderboardDatas_) {
      if (!d.enable_ || d.key_.IsNull() || d.key_.IsEmpty()) continue;
      // The first key is taken alone, so the text does not begin with a separator.
      keys = keys.IsEmpty() ? d.key_ : keys + u"|" + d.key_;
    }
  }
  Print(String(u"GetAllKey(") + keys + u")");
  return keys;
}

bool Leaderboard::StartRankingLoad() {
  const String keys = GetAllKey();
  Print(String(u"StartRankingLoad(") + keys + u")");
  // Without a usable key nothing is started, and false tells the caller not to expect a result.
  if (keys.IsEmpty()) return false;
  // Splits again what GetAllKey joined, so a key must not contain "|" itself or it would count as
  // two.
  OrvelPlugin::StartRankingLoad(StringUtil::Split(keys, u"|"));
  return true;
}

int32_t Leaderboard::IsEndRankingLoad() { return OrvelPlugin::IsEndRankingLoad(); }
String Leaderboard::GetResultRankingLoad() { return OrvelPlugin::GetResultRankingLoad(); }

// A score for an unknown, disabled or keyless board is dropped here without reaching the plug-in.
void Leaderboard::Send(int32_t leaderboardId, int64_t score) {
  const String key = GetKey(leaderboardId);
  if (key.IsNull() || key.IsEmpty()) return;
  Print(String(u"Leaderboard.SendS( ") + key + u" / " + Num(score) + u" )");
  OrvelPlugin::SendScore(key, score);
}

bool Leaderboard::IsLogin() { return OrvelPlugin::IsAuthenticateNativeUser(); }
void Leaderboard::Show() { OrvelPlugin::ShowScores(); }

void Leaderboard::ResetForTest() {
  std::lock_guard lock(lock_);
  leaderboardDatas_.reset();
}

}  // namespace orvel

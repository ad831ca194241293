/*
 * Drives a campaign through its periods on the player's calendar. Load reads the row, NewGame
 * clears the progress and may take the begin date from a launch argument, and Update opens or
 * closes the period and lets judge set result_. Success and Failure play their events, count the
 * outcome and finish with Update, so the verdict is fresh. All campaigns share the two hooks for
 * the line-up and the install dialog, and the promoting campaigns share one save slot holding the
 * index of the chosen game.
 */
#include "game/data/CampaignData.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/app/Config.h"
#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/LineupManager.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/PlayerCalendar.h"
#include "game/core/Util.h"

namespace game {

using detail::DAY_MS;
using detail::HOUR_MS;
using orvel::JInteger;
using orvel::StreamUtil;

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

// Refuses a null or short list while the row is read, so the fixed indices into begin_ and
// platforms_ used later are in range.
void Need(const IntArray& list, int32_t n, const char16_t* what) {
  if (list.IsNull() || list.Length() < n) {
    throw orvel::IllegalFileException(String(u"campaign ") + what + u" has fewer than " + JInteger::ToString(n) +
                                      u" entries");
  }
}

String TrimText(const String& s) {
  std::u16string_view v = s.View();
  while (!v.empty() && (v.front() == u' ' || v.front() == u'\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == u' ' || v.back() == u'\t')) v.remove_suffix(1);
  return String(std::u16string(v));
}

// Decimal digits only; anything else is no date piece.
std::optional<int32_t> DatePiece(const String& text) {
  // Surrounding blanks are allowed, so " 7" reads as 7. The digit test also refuses "-1", which in
  // begin_ would mean "any" instead of a date.
  const String t = TrimText(text);
  if (t.Length() == 0) return std::nullopt;
  for (char16_t c : t.View()) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  return Int(t);
}

int64_t Now() { return AppData::GetTimeMillis(); }
int64_t Offset() { return detail::PlayerZoneOffset(AppData::GetInstance()); }

// The static inside the function is built on first use, so the hook can be set at any point of
// start-up. One source serves all campaigns.
CampaignData::LineupSource& LineupHook() {
  static CampaignData::LineupSource source;
  return source;
}

CampaignData::InstallOffer& InstallHook() {
  static CampaignData::InstallOffer offer;
  return offer;
}

// Keeps two cases apart: a hook that was never installed throws, while a hook that does not know
// the list yet returns nullopt, which callers treat as no games.
std::optional<std::vector<orvel::LineupData>> ListedGames() {
  const auto& source = LineupHook();
  if (!source) throw sys::InvalidOperationException(u"campaign: no line-up source is installed");
  return source();
}

void OfferInstall(const String& name, const String& storeLink) {
  const auto& offer = InstallHook();
  if (!offer) throw sys::InvalidOperationException(u"campaign: no install offer is installed");
  offer(name, storeLink);
}

}  // namespace

void CampaignData::SetLineupSource(LineupSource source) { LineupHook() = std::move(source); }

void CampaignData::SetInstallOffer(InstallOffer offer) { InstallHook() = std::move(offer); }

CampaignData::CampaignData(const String& src) { Load(src); }

void CampaignData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"campaign");
  id_ = Int(c[4]);
  name_ = c[5];
  begin_ = Util::GetIntArray(c[6]);
  Need(begin_, 4, u"begin");
  // The month is kept zero-based, so 4 in the row becomes 3, and ResetPeriod adds the 1 back. -1
  // means any month and must stay as it is.
  if (begin_[BEGIN_MONTH] != -1) begin_[BEGIN_MONTH] -= 1;
  days_ = Int(c[7]);
  judge_ = Int(c[8]);
  judgeScript_ = Util::GetInt2Array(c[9]);
  judgeSpType_ = Int(c[10]);
  judgeSpContents_ = c[11];
  successFirstScript_ = Util::GetInt2Array(c[12]);
  successNormalScript_ = Util::GetInt2Array(c[13]);
  failureFirstScript_ = Util::GetInt2Array(c[14]);
  failureNormalScript_ = Util::GetInt2Array(c[15]);
  platforms_ = Util::GetIntArray(c[16]);
  Need(platforms_, 3, u"platforms");
  flag_ = Int(c[17]);
}

bool CampaignData::CheckPlatform() const {
  const int32_t type = orvel::Config::APPLI_TYPE;
  // The list is ordered Android, iPhone, everything else. Only the value 1 enables the campaign.
  const int32_t entry = type == orvel::Config::APPLITYPE_ANDROID  ? 0
                        : type == orvel::Config::APPLITYPE_IPHONE ? 1
                                                                  : 2;
  return platforms_.Length() > entry && platforms_[entry] == 1;
}

void CampaignData::NewGame() {
  state_ = happen_ = 0;
  lastUpdateTime_ = 0;
  result_ = RESULT_NG;
  // A year above 9999 names a launch argument instead of a date: 10003 asks for argument 3. As
  // long as it stays in begin_, Update and ResetPeriod return at once and the campaign stays
  // inactive.
  if (begin_[BEGIN_YEAR] > 9999) {
    const String arg = orvel::OrvelBase::GetInstance().GetArgument(begin_[BEGIN_YEAR] % 10000);
    if (!arg.IsNull() && arg.Length() > 0) {
      // A malformed date leaves the campaign inactive rather than guessing.
      std::array<int32_t, 4> read{-1, -1, -1, -1};
      bool ok = true;
      const int32_t n = arg.Length();
      // One bad piece clears ok, and then none of the pieces is taken over.
      auto piece = [&](int32_t from, int32_t len, int32_t slot) {
        const auto v = DatePiece(arg.Substring(from, len));
        if (!v) ok = false;
        else read[slot] = *v;
      };
      // Pieces are cut from the end, so shorter arguments leave the larger units at -1: "20300415"
      // gives day 15, month 4 and year 2030, while "0415" gives the same day in any year. The
      // weekday slot is never filled from the argument.
      if (n >= 2) piece(n - 2, 2, BEGIN_DAY);
      if (n >= 4) piece(n - 4, 2, BEGIN_MONTH);
      if (n >= 8) piece(n - 8, 4, BEGIN_YEAR);
      if (ok) {
        if (read[BEGIN_MONTH] != -1) read[BEGIN_MONTH] -= 1;
        // begin_ now holds an ordinary date, so a further NewGame does not ask for the argument
        // again. forceReset_ is needed because a saved period read in afterwards would otherwise
        // stand in place of the new date; Update acts on it once the state is STATE_UNFINDED.
        for (int32_t i = 0; i < 4; ++i) begin_[i] = read[i];
        forceReset_ = true;
      }
    }
  }
  period_ = {};
  dayCount_ = periodCount_ = totalCount_ = {};
}

// The order and widths here must match Deserialize exactly. The state is written as one byte, so
// its values have to fit into a signed byte.
void CampaignData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteInt(os, happen_);
  StreamUtil::WriteLong(os, lastUpdateTime_);
  StreamUtil::WriteArray(os, LongArray{period_[0], period_[1]}, 4);
  for (const auto* counts : {&dayCount_, &periodCount_, &totalCount_}) {
    StreamUtil::WriteArray(os, IntArray{(*counts)[0], (*counts)[1]}, 4);
  }
}

// Null or short arrays leave the remaining entries as they were, and surplus entries are ignored.
void CampaignData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  happen_ = StreamUtil::ReadInt(stream);
  lastUpdateTime_ = StreamUtil::ReadLong(stream);
  const auto period = StreamUtil::ReadArray<LongArray>(stream, 4);
  for (int32_t i = 0; i < 2 && !period.IsNull() && i < period.Length(); ++i) period_[i] = period[i];
  for (auto* counts : {&dayCount_, &periodCount_, &totalCount_}) {
    const auto read = StreamUtil::ReadArray<IntArray>(stream, 4);
    for (int32_t i = 0; i < 2 && !read.IsNull() && i < read.Length(); ++i) (*counts)[i] = read[i];
  }
  // A save may come from a build where the campaign was enabled; it must not go on running in one
  // where it is not.
  if (!CheckPlatform()) state_ = STATE_UNFINDED;
}

void CampaignData::Update() {
  if (!CheckPlatform() || state_ == STATE_LOST || begin_[BEGIN_YEAR] > 9999) return;
  const int64_t now = Now();
  const int64_t offset = Offset();
  const detail::LocalDate today = detail::LocalCalendar(now, offset);
  if (state_ == STATE_FINDED || state_ == STATE_END) {
    // An expired campaign does not return here but falls through to the checks below, so the next
    // period can open within the same call.
    if (period_[1] < now) {
      state_ = STATE_UNFINDED;
    } else {
      const detail::LocalDate last = detail::LocalCalendar(lastUpdateTime_, offset);
      // Compares whole calendar dates in the player's zone, so the last day of a month sorts
      // before the first of the next. The day's counts are cleared only when the date moves
      // forward; a clock set back does not give a second try.
      if (std::tie(last.year, last.month, last.day) < std::tie(today.year, today.month, today.day)) dayCount_ = {};
      lastUpdateTime_ = now;
      judge();
      return;
    }
  } else if (state_ != STATE_UNFINDED) {
    lastUpdateTime_ = now;
    judge();
    return;
  }
  // A period is worked out when there is none yet, when a campaign without a fixed year has passed
  // its end, or when an argument supplied a new date. A campaign with a fixed year keeps its
  // expired period and so does not open again.
  if (period_[0] == 0 || (begin_[BEGIN_YEAR] == -1 && now >= period_[1]) || forceReset_) {
    ResetPeriod();
    forceReset_ = false;
  }
  // The end is exclusive. Opening clears the counts of the day and the period but keeps the
  // totals. The game is chosen after the change to STATE_FINDED, because the choice may set
  // STATE_END, which the other order would overwrite.
  if (period_[0] <= now && now < period_[1]) {
    ++happen_;
    dayCount_ = periodCount_ = {};
    ChangeState(STATE_FINDED);
    if (id_ == ID_PR_GAME || id_ == ID_PR_GAME_FREE) choosePromotedGame();
  }
  lastUpdateTime_ = now;
  judge();
}

void CampaignData::ResetPeriod() {
  if (begin_[BEGIN_YEAR] > 9999 || !CheckPlatform()) return;
  const int64_t now = Now();
  const int64_t offset = Offset();
  const detail::LocalDate today = detail::LocalCalendar(now, offset);
  int64_t start = 0;
  if (id_ == ID_PR_GAME || id_ == ID_PR_GAME_FREE) {
    // Promotions recur every 35 days from a fixed first day, whatever begin_ says. The loop stops
    // at the first slot that is still running or yet to come: with days_ 7 and ten days gone since
    // the first, the slot starting on day 35 is taken.
    start = detail::LocalCalendarTime(2015, 1, 3, 0, 0, 0, 0, offset);
    while (!(now < start || now < start + days_ * DAY_MS)) start += 35 * DAY_MS;
  } else {
    // Each part left at -1 is filled from today's date, and the month returns to counting from 1.
    int32_t year = begin_[BEGIN_YEAR] != -1 ? begin_[BEGIN_YEAR] : today.year;
    int32_t month = begin_[BEGIN_MONTH] != -1 ? begin_[BEGIN_MONTH] + 1 : today.month;
    int32_t day = begin_[BEGIN_DAY] != -1 ? begin_[BEGIN_DAY] : today.day;
    start = detail::LocalCalendarTime(year, month, day, 0, 0, 0, 0, offset);
    const int32_t w = begin_[BEGIN_DAY_WEEK];
    if (w != -1) {
      const detail::LocalDate d = detail::LocalCalendar(start, offset);
      if (d.week != w) {
        // e is the number of days back to the wanted weekday. With d.week 5 and w 2 it is 3, and a
        // campaign without a fixed year steps back only if days_ exceeds 3, so that its period
        // still covers the original day. The step back must also stay within a fixed year and
        // month; otherwise the start moves forward, here by 4 days.
        const int32_t e = (d.week - w + 7) % 7;
        bool back = false;
        if (begin_[BEGIN_YEAR] != -1 || e < days_) {
          const int64_t earlier = start - e * DAY_MS;
          const detail::LocalDate b = detail::LocalCalendar(earlier, offset);
          back = (begin_[BEGIN_YEAR] == -1 || b.year == begin_[BEGIN_YEAR]) &&
                 (begin_[BEGIN_MONTH] == -1 || b.month == begin_[BEGIN_MONTH] + 1);
          if (back) start = earlier;
        }
        if (!back) start += ((w - d.week + 7) % 7) * DAY_MS;
      }
    }
  }
  period_ = {start, start + days_ * DAY_MS};
}

bool CampaignData::anyInstalled() const {
  const StringArray names = orvel::StringUtil::Split(judgeSpContents_.IsNull() ? String(u"") : judgeSpContents_, u"|");
  for (const String& name : names) {
    if (name.Length() > 0 && orvel::OrvelPlugin::IsInstalledApplication(name)) return true;
  }
  return false;
}

// The save slot is an index into gameData_, with -1 for none. Null also comes back without a save
// or for an index out of range, so callers have to test the result.
std::shared_ptr<GameData> CampaignData::chosenGame() const {
  AppData& app = AppData::GetInstance();
  if (!app.save_) return nullptr;
  const int32_t id = app.save_->ints[AppData::SAVEI_PR_GAME];
  if (id < 0 || id >= app.gameData_.Length()) return nullptr;
  return app.gameData_[id];
}

// Each test runs only while the earlier ones have passed, so term scripts and installation queries
// are left alone outside STATE_FINDED. The success limits come from the counts that Update clears,
// which is why Update calls this last.
void CampaignData::judge() {
  bool ok = state_ == STATE_FINDED;
  if (ok && judge_ == JUDGE_ONE_DAY) ok = dayCount_[COUNT_SUCCEED] == 0;
  if (ok && judge_ == JUDGE_ONE) ok = periodCount_[COUNT_SUCCEED] == 0;
  if (ok && !judgeScript_.IsNull() && judgeScript_.Length() > 0) ok = AppData::GetInstance().CheckTermScript(judgeScript_);
  if (ok && judgeSpType_ == JUDGESP_INSTALL) ok = anyInstalled();
  // This campaign never gets RESULT_OK, whatever the other conditions say.
  if (ok && id_ == ID_PR_GAME_FREE) ok = false;
  if (ok && id_ == ID_PR_GAME) {
    const auto game = chosenGame();
    ok = game && !game->package_.IsNull() && orvel::OrvelPlugin::IsInstalledApplication(game->package_);
  }
  result_ = ok ? RESULT_OK : RESULT_NG;
}

void CampaignData::choosePromotedGame() {
  AppData& app = AppData::GetInstance();
  if (!app.save_) return;
  const auto lineups = ListedGames();
  const int32_t previous = app.save_->ints[AppData::SAVEI_PR_GAME];
  // Emptied before the search, so that chosenGame finds nothing if no candidate turns up. The old
  // index is kept in previous to avoid promoting the same game twice in a row.
  app.save_->ints[AppData::SAVEI_PR_GAME] = -1;
  std::vector<int32_t> candidates;
  for (int32_t i = 0; lineups && i < app.gameData_.Length(); ++i) {
    const auto& g = app.gameData_[i];
    if (!g || g->Check(GameData::FLAG_UNPUBLISHED) || g->language_ != orvel::Language::Get() || g->price_ <= 0 ||
        i == previous || g->state_ == GameData::STATE_COMPLETED) {
      continue;
    }
    const bool listed = std::any_of(lineups->begin(), lineups->end(),
                                    [&](const orvel::LineupData& l) { return l.gameId_ == g->pid_; });
    if (!listed) continue;
    // Installed games are dropped on Android only; on other platforms they stay candidates.
    if (orvel::Config::APPLI_TYPE == orvel::Config::APPLITYPE_ANDROID && !g->package_.IsNull() &&
        orvel::OrvelPlugin::IsInstalledApplication(g->package_)) {
      continue;
    }
    candidates.push_back(i);
  }
  if (candidates.empty()) {
    // With nothing to promote, this period is over at once. Update leaves STATE_END when the
    // period's end has passed.
    ChangeState(STATE_END);
    return;
  }
  app.save_->ints[AppData::SAVEI_PR_GAME] = candidates[Util::Random(static_cast<int32_t>(candidates.size()))];
}

// Update clears the first two when a day or a period changes; the total runs on until NewGame.
void CampaignData::countUp(int32_t type) {
  ++dayCount_[type];
  ++periodCount_[type];
  ++totalCount_[type];
}

// "First" means first in this period, as periodCount_ starts again with each one. It has to be
// asked before countUp, which would make the first success look like a second. A null or empty
// first script falls back to the normal one.
IntTable CampaignData::GetSuccessScript() const {
  const bool first = periodCount_[COUNT_SUCCEED] == 0 && !successFirstScript_.IsNull() && successFirstScript_.Length() > 0;
  return first ? successFirstScript_ : successNormalScript_;
}

IntTable CampaignData::GetFailureScript() const {
  const bool first = periodCount_[COUNT_FAILED] == 0 && !failureFirstScript_.IsNull() && failureFirstScript_.Length() > 0;
  return first ? failureFirstScript_ : failureNormalScript_;
}

String CampaignData::GetArguments() const {
  const int64_t offset = Offset();
  std::u16string out(name_.IsNull() ? u"" : name_.View());
  // The end of the period is the midnight after its last day, so an hour is taken off to land on
  // that day: three days from the 1st end at 0:00 on the 4th and are shown as ending on the 3rd.
  for (const int64_t t : {period_[0], period_[1] - HOUR_MS}) {
    const detail::LocalDate d = detail::LocalCalendar(t, offset);
    const String week = TrimText(GameText::LT(AppData::WEEKS[d.week]));
    for (const String& piece : {JInteger::ToString(d.year), JInteger::ToString(d.month), JInteger::ToString(d.day), week}) {
      out += u'\t';
      out += piece.View();
    }
  }
  return String(out);
}

void CampaignData::ExecGamePREvent(int32_t evdId) {
  const auto game = chosenGame();
  if (!game) return;
  String explain(u"");
  if (const auto lineups = ListedGames()) {
    for (const auto& l : *lineups) {
      if (l.gameId_ != game->pid_) continue;
      std::u16string lower(l.explain_.IsNull() ? u"" : l.explain_.View());
      // Lower-casing ASCII letters lets <BR> match too. Each character maps to exactly one, so the
      // position found is also valid in the original text, from which the part after the tag's 4
      // characters is taken.
      for (char16_t& c : lower) c = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
      const size_t at = lower.find(u"<br>");
      if (at != std::u16string::npos) explain = l.explain_.Substring(static_cast<int32_t>(at + 4));
      break;
    }
  }
  // A tenth of the price goes out both as text and as the event's number; the division drops the
  // remainder, so 985 gives 98.
  const int32_t price = game->price_;
  // The game's name is shown as it is, never as tags.
  const String args = GetArguments() + u"\t" + AppData::Untagged(game->name_) + u"\t" + explain + u"\t" +
                      JInteger::ToString(price) + u"\t" + JInteger::ToString(price / 10);
  AppData::GetInstance().ExecEvent(evdId, args, IntArray{price / 10});
}

// The referrer contains = and & of its own. Encoding it as a whole keeps them from being read as
// further parameters of the link.
String CampaignData::MakeStoreLink(const String& package) const {
  const String referrer = u"utm_source=campaign&utm_campaign=" + JInteger::ToString(id_);
  return u"market://details?id=" + orvel::URLEncoder::Encode(package) + u"&referrer=" +
         orvel::URLEncoder::Encode(referrer);
}

void CampaignData::Success() {
  AppData& app = AppData::GetInstance();
  app.ExecEvent(app.CheckAlreadyEvent(EVENT_RESULT_FIRST) ? EVENT_RESULT : EVENT_RESULT_FIRST);
  const IntTable s = GetSuccessScript();
  countUp(COUNT_SUCCEED);
  // The lost flag outweighs the judge. Otherwise a once-a-period campaign ends right away, and a
  // daily one ends only if today is the last day of the period; on earlier days it stays open for
  // tomorrow.
  if (Check(FLAG_LOST)) {
    ChangeState(STATE_LOST);
  } else if (judge_ == JUDGE_ONE ||
             (judge_ == JUDGE_ONE_DAY && state_ == STATE_FINDED &&
              detail::LocalCalendar(Now(), Offset()).SameDay(detail::LocalCalendar(period_[1] - HOUR_MS, Offset())))) {
    ChangeState(STATE_END);
  }
  if (!s.IsNull() && s.Length() > 0) app.ExecuteScript(s, true, GetArguments(), IntArray(), 0);
  if (id_ == ID_PR_GAME || id_ == ID_PR_GAME_FREE) {
    // A completed game is no longer a candidate in choosePromotedGame.
    if (const auto game = chosenGame()) game->ChangeState(GameData::STATE_COMPLETED);
    if (id_ == ID_PR_GAME) ExecGamePREvent(EVENT_PR_SUCCESS);
  }
  // Must stay last: it may open another period and choose another game, while the scripts and
  // texts above belong to the present one.
  Update();
}

// The state is not changed here, so a failed campaign can be tried again within its period.
void CampaignData::Failure() {
  AppData& app = AppData::GetInstance();
  app.ExecEvent(app.CheckAlreadyEvent(EVENT_RESULT_FIRST) ? EVENT_RESULT : EVENT_RESULT_FIRST);
  const IntTable s = GetFailureScript();
  countUp(COUNT_FAILED);
  if (id_ == ID_PR_GAME || id_ == ID_PR_GAME_FREE) {
    ExecGamePREvent(id_ == ID_PR_GAME ? EVENT_PR_FAILURE : EVENT_PR_FREE_FAILURE);
    if (const auto game = chosenGame(); game && !game->package_.IsNull()) {
      OfferInstall(AppData::Untagged(game->name_), MakeStoreLink(game->package_));
    }
  } else if (!s.IsNull() && s.Length() > 0) {
    app.ExecuteScript(s, true, GetArguments(), IntArray(), 0);
  } else {
    // Without a script, one of the five events from 567 to 571 is played.
    app.ExecEvent(EVENT_FAILURE_FIRST + Util::Random(EVENT_FAILURE_COUNT));
  }
  Update();
}

GameData::GameData(const String& src) {
  const StringArray c = orvel::StringUtil::Split(src, u"\t");
  if (c.Length() < 7) throw orvel::IllegalFileException(u"game row has fewer than 7 cells");
  pid_ = Int(c[0]);
  language_ = Int(c[1]);
  name_ = c[2];
  package_ = c[3];
  appleId_ = c[4];
  price_ = Int(c[5]);
  flag_ = Int(c[6]);
  // Joins both keys into one id: pid 12 with language 3 gives 123. Ids stay distinct only while
  // the language is a single digit.
  id_ = language_ + 10 * pid_;
}

// Only the state goes into the save; everything else comes from the row again.
void GameData::Serialize(const orvel::OutputStreamPtr& os) { StreamUtil::WriteByte(os, static_cast<int8_t>(state_)); }

void GameData::Deserialize(const orvel::InputStreamPtr& stream) { state_ = StreamUtil::ReadByte(stream); }

}  // namespace game

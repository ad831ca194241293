// Small rules read as fixed numbers: medal costs, login and trunk limits,
// the friend-invitation period, the player's zone conversions, the team
// name with its wappen pictographs, the platform and language style, and
// clearing touch guides.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/serial/Property.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/data/WappenData.h"

namespace game {

using orvel::StringUtil;

namespace {

constexpr int64_t DAY = 86400000;

// Values outside the 32-bit range stop at its ends instead of wrapping round.
int32_t ToIntRange(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Every pictograph code of the wappen table removed from text; marked gets,
// per table entry, whether its code occurred.
String RemoveCodes(const Array<std::shared_ptr<WappenData>>& wappens, String text, std::vector<bool>* marked) {
  for (int32_t i = 0; !wappens.IsNull() && i < wappens.Length(); ++i) {
    if (!wappens[i]) continue;
    const String code = wappens[i]->GetPhotoGraphCode();
    if (text.IndexOf(code) < 0) continue;
    // The caller has to size marked to the table length, since it is indexed by table position;
    // null means the marks are not wanted.
    if (marked) (*marked)[static_cast<size_t>(i)] = true;
    text = StringUtil::Replace(text, code, u"");
  }
  return text;
}

// The codes of the chosen entries in table order, then text.
String WithCodes(const Array<std::shared_ptr<WappenData>>& wappens, const std::vector<bool>& chosen,
                 const String& text) {
  String out = text;
  // Going backwards while putting each code in front yields table order: with the first and third
  // chosen, the third is added, then the first before it. A null table starts at -1 and skips the
  // loop.
  for (int32_t i = wappens.IsNull() ? -1 : wappens.Length() - 1; i >= 0; --i) {
    if (wappens[i] && chosen[static_cast<size_t>(i)]) out = wappens[i]->GetPhotoGraphCode() + out;
  }
  return out;
}

}  // namespace

int32_t AppDataRules::GetRecoveryCost() const {
  // The first recovery costs 2, the second 4 and each later one 5; a negative count is treated
  // like 0.
  const int32_t count = save_->ints[SAVEI_RECOVERY_COUNT];
  return count <= 0 ? 2 : count == 1 ? 4 : 5;
}

int32_t AppDataRules::GetLoginGoldMax() const { return ToIntRange(int64_t{save_->ints[SAVEI_RANK]} * 100 + 900); }

int32_t AppDataRules::GetLoginMedalMax() const { return ToIntRange(50 - int64_t{save_->ints[SAVEI_PUPIL_MEDAL]}); }

// One more point for every three ranks: ranks 1 to 3 give 10 and rank 4 gives 11.
int32_t AppDataRules::GetLoginPointMax() const { return ToIntRange((int64_t{save_->ints[SAVEI_RANK]} - 1) / 3 + 10); }

int32_t AppDataRules::GetTrunkMax() const { return ToIntRange(int64_t{save_->ints[SAVEI_TRUNK_EXPAND]} * 5 + 10); }

int64_t AppDataRules::GetFriendInviteTerm() { return App().GetCalendarTime(2015, 12, 1, 0, 0, 0, 0, true); }

int32_t AppDataRules::GetFriendInviteRemainDays() {
  const int64_t end = GetFriendInviteTerm();
  const IntArray now = App().GetCalendar(GetTimeMillis(), true);
  // Counting from the start of today keeps the result the same all day.
  int64_t day = App().GetCalendarTime(now[0], now[1], now[2], 0, 0, 0, 0, true);
  if (day >= end) return 0;
  // Rounds up, so a remainder of 36 hours counts as 2 days.
  return ToIntRange((end - day + DAY - 1) / DAY);
}

int32_t AppDataRules::GetPlatform() { return orvel::Config::APPLI_TYPE; }

bool AppDataRules::IsJapaneseStyle() {
  const String code = orvel::Language::GetLanguageCode();
  // The two characters read below must exist.
  if (String::IsNullOrEmpty(code) || code.Length() < 2) return false;
  // Lowers ASCII letters only, so JA and ja-JP are both recognized by their first two letters.
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  const std::u16string head{lower(code[0]), lower(code[1])};
  return head == u"ja" || head == u"zh" || head == u"ko";
}

// Takes the saved name when none is given, and returns null if there is none either. Codes already
// in the text are removed before those of the owned wappens go in front, so a name cannot display
// a wappen the player lacks, and a second call does not pile codes up.
String AppDataRules::GetTeamName(const String& name) const {
  String text = name;
  if (text.IsNull() && save_) text = save_->strs[SAVES_NAME];
  if (text.IsNull()) return text;
  const auto& wappens = wappenData_;
  const size_t n = wappens.IsNull() ? 0 : static_cast<size_t>(wappens.Length());
  std::vector<bool> owned(n, false);
  for (size_t i = 0; i < n; ++i) owned[i] = wappens[static_cast<int32_t>(i)] && wappens[static_cast<int32_t>(i)]->HasGet();
  return WithCodes(wappens, owned, AppData::Untagged(RemoveCodes(wappens, text, nullptr)));
}

// Unlike GetTeamName, keeps the codes that occur in the text whether owned or not, once each and
// moved to the front: codes A and B in ABAx give ABx.
String AppDataRules::RemoveDoubleWappenPhotoGraph(const String& str) const {
  if (str.IsNull()) return str;
  const size_t n = wappenData_.IsNull() ? 0 : static_cast<size_t>(wappenData_.Length());
  std::vector<bool> marked(n, false);
  const String rest = RemoveCodes(wappenData_, str, &marked);
  return WithCodes(wappenData_, marked, AppData::Untagged(rest));
}

void AppDataRules::ClearTouchGuide(int32_t id) {
  // The id must fit both the loaded table and the fixed limit; anything else is ignored without an
  // error.
  if (touchGuide_.IsNull() || id < 0 || id >= touchGuide_.Length() || id >= TGUIDE_END) return;
  IntArray& row = touchGuide_[id];
  if (!row.IsNull() && row.Length() > 0) row[0] = 0;
}

}  // namespace game

// The base screen's hand-out of the medals that arrive by push
// notification, counted so that a cut at any write gives them exactly
// once. It stands with the menus because it makes the event talk that
// tells of them.

#include <algorithm>
#include <exception>
#include <string>

#include "framework/io/store/PlayerPrefs.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/NotifyManager.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/menus/SubForm.h"
#include "game/model/CoinLogType.h"

namespace game {

namespace {

constexpr std::u16string_view MEDAL_PREFIX = u"medal_";
constexpr std::u16string_view MOVIE_PREFIX = u"movie_";
constexpr std::u16string_view SALE_PREFIX = u"currencysale";

bool IsSale(const String& value) {
  return !value.IsNull() && value.View().substr(0, SALE_PREFIX.size()) == SALE_PREFIX;
}
constexpr size_t MEDAL_DIGITS_MAX = 4;
// A dropped value is logged with at most this many units.
constexpr size_t LOGGED_UNITS = 32;
// A count of the notification store or the game save: decimal digits, no
// more than this many.
constexpr size_t COUNT_DIGITS_MAX = 18;

// The notification store's values are written with the store, not when
// they change; a hand-out that could not write it waits for a write that
// goes through before the game is given anything.
bool g_storeUnwritten = false;

// A stored count; anything but plain decimal digits reads as 0.
int64_t ReadCount(const String& text) {
  if (text.IsNull() || text.Length() == 0 || static_cast<size_t>(text.Length()) > COUNT_DIGITS_MAX) return 0;
  int64_t v = 0;
  for (const char16_t c : text.View()) {
    if (c < u'0' || c > u'9') return 0;
    v = v * 10 + (c - u'0');
  }
  return v;
}

String Shown(const String& value) {
  if (value.IsNull()) return String(u"(none)");
  const std::u16string_view units = value.View();
  if (units.size() <= LOGGED_UNITS) return value;
  return String(std::u16string(units.substr(0, LOGGED_UNITS)) + u"...");
}

bool WriteStore() {
  try {
    orvel::PlayerPrefs::Save();
    g_storeUnwritten = false;
  } catch (const std::exception& e) {
    orvel::Log::Info(u"push medals: the notification store was not written", e);
    g_storeUnwritten = true;
  }
  return !g_storeUnwritten;
}

}  // namespace

int32_t GameForm::ParsePushMedals(const String& value) {
  if (value.IsNull()) return -1;
  const std::u16string_view units = value.View();
  if (units.size() <= MEDAL_PREFIX.size() || units.size() > MEDAL_PREFIX.size() + MEDAL_DIGITS_MAX) return -1;
  if (units.substr(0, MEDAL_PREFIX.size()) != MEDAL_PREFIX) return -1;
  int32_t medals = 0;
  for (const char16_t c : units.substr(MEDAL_PREFIX.size())) {
    if (c < u'0' || c > u'9') return -1;
    medals = medals * 10 + (c - u'0');
  }
  return medals;
}

bool GameForm::IsMovieGift(const String& value) {
  if (value.IsNull()) return false;
  const std::u16string_view units = value.View();
  if (units.size() <= MOVIE_PREFIX.size() || units.substr(0, MOVIE_PREFIX.size()) != MOVIE_PREFIX) return false;
  return std::all_of(units.begin() + MOVIE_PREFIX.size(), units.end(),
                     [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

GameForm::PushTally GameForm::TallyPushValues(const std::vector<String>& values) {
  PushTally tally;
  for (size_t i = 0; i < values.size(); ++i) {
    const int32_t medals = ParsePushMedals(values[i]);
    if (medals < 0) {
      if (IsSale(values[i])) {
        tally.sales.push_back(i);
      } else if (IsMovieGift(values[i])) {
        tally.movie = true;
      } else {
        tally.dropped.push_back(i);
      }
      continue;
    }
    tally.medals = std::min(tally.medals + medals, PUSH_MEDALS_MAX);
  }
  return tally;
}

String GameForm::PushMedalsKey() const {
  return u"push_medals_" + orvel::JLong::ToString(apdat_->save_->lngs[AppData::SAVEL_CREATE_TIME]);
}

void GameForm::UpdateNotifyValue() {
  if (!apdat_ || !apdat_->save_) return;
  bool movieGift = false;
  orvel::NotifyManager* notify = orvel::NotifyManager::GetInstance();
  if (notify && notify->GetValuesNum() > 0) {
    std::vector<String> values;
    for (int32_t i = notify->GetValuesNum() - 1; i >= 0; --i) values.push_back(notify->GetValue(i));
    const PushTally tally = TallyPushValues(values);
    for (const size_t i : tally.dropped) orvel::Log::DebugLog(u"push value dropped: " + Shown(values[i]));
    for (const size_t i : tally.sales) ShowCurrencySaleNotice(values[i]);
    movieGift = tally.movie && tally.medals > 0;
    if (tally.medals > 0) {
      // The running count goes on from what either store has seen, so a
      // store that lost its count holds back nothing the game is owed.
      const String key = PushMedalsKey();
      const int64_t counted = std::max(ReadCount(orvel::PlayerPrefs::GetString(key, u"")),
                                       ReadCount(apdat_->save_->strs[AppData::SAVES_PUSH_MEDALS]));
      orvel::PlayerPrefs::SetString(key, orvel::JLong::ToString(counted + tally.medals));
    }
    // The removal and the count are written in one store write.
    notify->ClearValues();
    WriteStore();
  }
  // Compared at every frame: a game loaded after a save cut mid-hand-out
  // is owed what the store counted, whichever screen holds it.
  const int32_t given = settlePushMedals();
  if (given <= 0) return;
  if (movieGift) ShowFreeMovieScreen();
  auto talk = SubForm::MakeEvent(u"0&" + GameText::LT(u"ﾌﾟｯｼｭ通知により<br><0><1>ゲット"),
                                 GameText::LT(u"ﾒﾀﾞﾙ") + u"\t" + GameText::LT(u"<0>枚", orvel::JLong::ToString(given)));
  talk->mode_ = 1;
  FormManager::GetInstance().Push(talk);
}

int32_t GameForm::settlePushMedals() {
  if (g_storeUnwritten && !WriteStore()) return 0;
  String& given = apdat_->save_->strs[AppData::SAVES_PUSH_MEDALS];
  const int64_t counted = ReadCount(orvel::PlayerPrefs::GetString(PushMedalsKey(), u""));
  const int64_t owed = counted - ReadCount(given);
  if (owed <= 0) return 0;
  const auto medals = static_cast<int32_t>(std::min<int64_t>(owed, PUSH_MEDALS_MAX));
  given = orvel::JLong::ToString(counted);
  apdat_->AddMedal(medals, CoinLogType::ETC, IntArray());
  apdat_->SaveGame(false, true);
  return medals;
}

}  // namespace game

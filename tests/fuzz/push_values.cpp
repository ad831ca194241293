// The values that arrive by push notification, as the notification store
// keeps them (joined by "\n"). Properties: nothing throws; a value counts
// medals only as "medal_" and 1 to 4 ASCII digits, and then exactly the
// number they spell; a value beginning with "currencysale" is a sale and
// "movie_" with ASCII letters only a movie gift; every other value is
// dropped; a pass never counts more than the wallet holds. The
// notification manager's store reads the same values without the empty
// ones, and its text gives them back unchanged; a push whose text is the
// input carries no "@" of the text: its directives are the id's, the text
// mark's, the level's and the custom field's (the first value) alone.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "framework/service/NotifyManager.h"
#include "game/base/GameForm.h"

namespace {

using game::GameForm;
using orvel::NotifyManager;
using orvel::String;

size_t At(const String& s) {
  size_t n = 0;
  for (const char16_t c : s.View()) n += c == u'@';
  return n;
}

// The number "medal_" and 1 to 4 ASCII digits spell, or -1.
int32_t Spelled(const std::u16string_view units) {
  constexpr std::u16string_view prefix = u"medal_";
  if (units.size() <= prefix.size() || units.size() > prefix.size() + 4) return -1;
  if (units.substr(0, prefix.size()) != prefix) return -1;
  int32_t n = 0;
  for (const char16_t c : units.substr(prefix.size())) {
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c - u'0');
  }
  return n;
}

// "movie_" and one or more ASCII letters.
bool MovieSpelled(const std::u16string_view units) {
  constexpr std::u16string_view prefix = u"movie_";
  if (units.size() <= prefix.size() || units.substr(0, prefix.size()) != prefix) return false;
  for (const char16_t c : units.substr(prefix.size())) {
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const String text = String::FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<String> values;
    std::u16string_view rest = text.View();
    for (;;) {
      const size_t cut = rest.find(u'\n');
      values.emplace_back(std::u16string(rest.substr(0, cut)));
      if (cut == std::u16string_view::npos) break;
      rest = rest.substr(cut + 1);
    }
    int64_t sum = 0;
    std::vector<size_t> notMedals;
    std::vector<size_t> sales;
    bool movie = false;
    for (size_t i = 0; i < values.size(); ++i) {
      const int32_t medals = GameForm::ParsePushMedals(values[i]);
      if (medals != Spelled(values[i].View())) std::abort();
      if (medals < -1 || medals > 9999) std::abort();
      if (medals < 0) {
        // Currency sales and movie gifts are kept apart from the dropped.
        const bool sale = values[i].View().substr(0, 12) == u"currencysale";
        if (sale) sales.push_back(i);
        else if (MovieSpelled(values[i].View())) movie = true;
        else notMedals.push_back(i);
      } else {
        sum += medals;
      }
    }
    const GameForm::PushTally tally = GameForm::TallyPushValues(values);
    if (tally.medals < 0 || tally.medals > GameForm::PUSH_MEDALS_MAX) std::abort();
    if (tally.medals != (sum < GameForm::PUSH_MEDALS_MAX ? sum : GameForm::PUSH_MEDALS_MAX)) std::abort();
    if (tally.dropped != notMedals || tally.sales != sales || tally.movie != movie) std::abort();
    for (const String& v : values) {
      if (GameForm::IsMovieGift(v) != MovieSpelled(v.View())) std::abort();
    }
    std::vector<String> kept;
    for (const String& v : values) {
      if (v.Length() > 0) kept.push_back(v);
    }
    const std::vector<String> stored = NotifyManager::SplitValues(text);
    if (stored != kept) std::abort();
    if (NotifyManager::SplitValues(NotifyManager::JoinValues(stored)) != stored) std::abort();
    const String& field = values.front();
    const String message = NotifyManager::PushMessage(7, text, field);
    if (!message.StartsWith(u"@id 7@text ")) std::abort();
    if (At(message) != 2 + At(field) + (NotifyManager::HasLevel(field) ? 0 : 1)) std::abort();
  } catch (...) {
    std::abort();
  }
  return 0;
}

/*
 * Turns fetched login and arena values into bounded grants, keeping no state between calls.
 * Functions that work on a book take the old one and return the new one, which the caller must
 * store, since the next grant is worked out from it. Sums run in 64 bits and are clamped before
 * they narrow to 32, so extreme input saturates instead of wrapping.
 */
#include "game/base/BaseWorkerRules.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/NumberText.h"

namespace game::baseworker {

namespace {

constexpr int64_t INT_MAX32 = std::numeric_limits<int32_t>::max();

int32_t ToInt(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), INT_MAX32));
}

// Half of what lies above half the maximum: the soft limit of login gold.
int64_t SoftHalf(int64_t value, int32_t max) {
  // With max 1000, 700 becomes 500 + 100 = 600. The result can still pass max, as 1700 gives 1100,
  // so callers cap it afterwards.
  const int64_t half = max / 2;
  return value > half ? half + (value - half) / 2 : value;
}

}  // namespace

std::optional<int64_t> ParseServerNumber(std::u16string_view text) {
  try {
    return orvel::number_text::ParseDecimalView(text, std::numeric_limits<int64_t>::min(),
                                                std::numeric_limits<int64_t>::max());
  } catch (const sys::FormatException&) {
    return std::nullopt;
  } catch (const sys::OverflowException&) {
    return std::nullopt;
  }
}

int64_t ServerValue(std::optional<int64_t> value, int64_t lo, int64_t hi) {
  return value ? std::clamp(*value, lo, hi) : 0;
}

int32_t LoginGold(int64_t giftUnits, int32_t goldMax) {
  if (goldMax <= 0) return 0;
  const int64_t gold = SoftHalf(std::clamp<int64_t>(giftUnits, 0, GIFT_GOLD_UNITS_MAX) * 100, goldMax);
  return ToInt(std::min<int64_t>(gold, goldMax));
}

int32_t DayPointTotal(int32_t received, int32_t pointMax) {
  const int64_t h = pointMax / 2;
  const int64_t b = std::max(received, 0);
  // A zero h would keep the loop below running, as its bound would stay 0.
  if (h <= 0) return 0;
  if (b <= h) return static_cast<int32_t>(b);
  // b lies in [h (2^k - 1), h (2^(k+1) - 1)).
  int64_t k = 1;
  int64_t step = 2;  // 2^k
  // With pointMax 100, h is 50. For b = 200 the loop passes 150 and stops at 350 with k = 2 and
  // step = 4, giving 50 * 2 + (200 - 150) / 4 = 112.
  while (b >= h * (2 * step - 1)) {
    ++k;
    step *= 2;
  }
  return ToInt(h * k + (b - h * (step - 1)) / step);
}

DayPoints LoginDayPoints(int32_t today, const DayPoints& book, int64_t received, int32_t pointMax) {
  DayPoints out = book;
  if (today > book.day) {
    out.day = today;
    out.received = 0;
    out.total = 0;
  }
  out.received = std::clamp<int32_t>(out.received, 0, DAY_RECEIVED_MAX);
  out.total = std::max(out.total, 0);
  out.received = static_cast<int32_t>(
      std::min<int64_t>(int64_t{out.received} + std::clamp<int64_t>(received, 0, GIFT_POINT_MAX), DAY_RECEIVED_MAX));
  const int32_t total = DayPointTotal(out.received, pointMax);
  // The total is worked out anew from the raw points, so the falling rate carries on across logins
  // of the same day. With pointMax 100, a book of 50 received and 50 granted that gets 100 more
  // reaches a total of 100 and grants 50.
  out.granted = ToInt(std::clamp<int64_t>(int64_t{total} - out.total, 0, std::max(pointMax, 0)));
  out.total = total;
  return out;
}

Medals LoginMedals(int32_t giftMedal, int64_t receivedPoints, int32_t medalMax) {
  const int64_t points =
      std::clamp<int64_t>(giftMedal, 0, 99) + std::clamp<int64_t>(receivedPoints, 0, GIFT_MEDAL_POINTS_MAX);
  Medals out;
  // 50 points kept plus 270 received make 320: 3 medals, with 20 kept. Medals cut off by medalMax
  // are not carried over as points.
  out.medals = ToInt(std::clamp<int64_t>(points / 100, 0, std::max(medalMax, 0)));
  out.giftMedal = static_cast<int32_t>(points % 100);
  return out;
}

int32_t CountGrowthGold(int32_t oldMercenary, int32_t oldHelper, int32_t mercenary, int32_t helper,
                        int32_t goldMax) {
  if (mercenary <= oldMercenary && helper <= oldHelper) return 0;
  // The counts are taken together, so a loss in one offsets a gain in the other. With goldMax 100,
  // a gain of 8 gives 80, halved above 50 to 65 and cut to 60.
  int64_t r = 10 * ((int64_t{mercenary} + helper) - (int64_t{oldMercenary} + oldHelper));
  if (r > goldMax / 2) r = std::min<int64_t>(SoftHalf(r, goldMax), goldMax);
  r = r / 10 * 10;
  return r >= 10 ? ToInt(r) : 0;
}

Invites ApplyInvites(const Invites& book, int64_t f, int32_t max) {
  Invites out = book;
  const int64_t total = std::clamp<int64_t>(f, 0, INVITE_MAX);
  if (total == book.total) return out;
  const int64_t diff = total - book.total;
  out.total = static_cast<int32_t>(total);
  if (diff >= 1) {
    // With max 10 and bonusTotal 8, a rise of 5 adds only 2 to both bonuses.
    const int64_t n = std::clamp<int64_t>(std::min<int64_t>(diff, int64_t{max} - book.bonusTotal), 0, max);
    out.bonusTotal = ToInt(int64_t{book.bonusTotal} + n);
    out.bonusUp = ToInt(int64_t{book.bonusUp} + n);
  }
  return out;
}

ArenaScore FixArenaScore(int64_t v0, int64_t undecided) {
  // Both are bounded far inside 64 bits by their readers; the clamp keeps
  // the difference from overflowing whatever arrives.
  constexpr int64_t bound = int64_t{1} << 60;
  const int64_t s = std::clamp<int64_t>(v0, -bound, bound) - std::clamp<int64_t>(undecided, -bound, bound);
  ArenaScore out;
  // 5200 gives change -200 and score 5000; -30 gives change 30 and score 0.
  out.change = s > ARENA_SCORE_MAX ? ARENA_SCORE_MAX - s : s < 0 ? -s : 0;
  out.score = static_cast<int32_t>(s + out.change);
  return out;
}

sys::String ArenaChangeText(int64_t change) {
  if (change == 0) return sys::String();
  const std::string digits = std::to_string(change > 0 ? change : -change);
  return sys::String(std::string("v0") + (change > 0 ? "+" : "-") + digits);
}

std::vector<GiftItem> ParseGiftItems(std::u16string_view text, const std::function<bool(int32_t)>& known) {
  std::vector<GiftItem> out;
  while (true) {
    const size_t amp = text.find(u'&');
    const std::u16string_view entry = text.substr(0, amp);
    const size_t comma = entry.find(u',');
    if (comma != std::u16string_view::npos) {
      const auto id = ParseServerNumber(entry.substr(0, comma));
      const auto n = ParseServerNumber(entry.substr(comma + 1));
      // The range tests come before the casts and before known, so a large id cannot wrap into a
      // valid one. A second comma falls into the count text and makes it no number.
      if (id && n && *id >= 0 && *id <= INT_MAX32 && *n >= 1 && *n <= GIFT_ITEM_COUNT_MAX &&
          known(static_cast<int32_t>(*id))) {
        out.push_back({static_cast<int32_t>(*id), static_cast<int32_t>(*n)});
      }
    }
    if (amp == std::u16string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
  return out;
}

void AddGiftItems(std::vector<GiftItem>& list, const std::vector<GiftItem>& gifts) {
  for (const GiftItem& gift : gifts) {
    const int32_t id = gift[0];
    const int32_t n = gift[1];
    const auto held = std::find_if(list.begin(), list.end(), [id](const GiftItem& e) { return e[0] == id; });
    if (held != list.end()) {
      (*held)[1] = static_cast<int32_t>(std::clamp<int64_t>(int64_t{(*held)[1]} + n, 0, GIFT_ITEM_COUNT_MAX));
    } else {
      list.push_back({id, std::min(n, GIFT_ITEM_COUNT_MAX)});
    }
  }
}

}  // namespace game::baseworker

// Aircraft models drawn by lotteries and the contents of opened cash boxes.
// Every draw comes from the shared generator in the order written here.

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// One row of a cash-box rank: the random table, its weight, rare records
// allowed, the quality range and the count percentage.
struct CashBoxRow {
  int32_t randomId;
  // A share of the rank's own sum, not a percentage: the second rank adds up to 90, so a weight of
  // 5 there means 5 in 90. A row with 0 is never drawn.
  int32_t weight;
  int32_t rare = 0;
  int32_t qualityLow = 0;
  int32_t qualityHigh = 0;
  // Applied only to counts of 2 or more, so a single item stays single.
  int32_t percentage = 100;
};

using CashBoxRank = std::array<CashBoxRow, 8>;

const std::array<CashBoxRank, 5>& CashBoxTable() {
  using I = ItemData;
  // Built on the first call and kept, so the returned reference stays valid. The position in the
  // outer array is the rank; fields left out of a row take the struct's defaults.
  static const std::array<CashBoxRank, 5> table = {{
      {{{I::RANDOM_EGG, 0},
        {I::RANDOM_SEED, 5},
        {I::RANDOM_TOOL, 0, 0},
        {I::RANDOM_MATERIAL, 0, 0, 0, 0},
        {I::RANDOM_PARTS, 0, 0, 0, 0},
        {I::RANDOM_MONEY, 75, 0, 0, 0, 50},
        {I::RANDOM_DATA, 20, 0, 0, 0, 50},
        {I::RANDOM_MEDAL, 0, 0, 0, 0, 50}}},
      {{{I::RANDOM_EGG, 5},
        {I::RANDOM_SEED, 5},
        {I::RANDOM_TOOL, 20, 0},
        {I::RANDOM_MATERIAL, 40, 0, 0, 1},
        {I::RANDOM_PARTS, 0, 0, 0, 0},
        {I::RANDOM_MONEY, 0, 0, 0, 0, 100},
        {I::RANDOM_DATA, 20, 0, 0, 0, 100},
        {I::RANDOM_MEDAL, 0, 0, 0, 0, 50}}},
      {{{I::RANDOM_EGG, 25},
        {I::RANDOM_SEED, 5},
        {I::RANDOM_TOOL, 0, 0},
        {I::RANDOM_MATERIAL, 25, 0, 0, 1},
        {I::RANDOM_PARTS, 40, 0, 0, 1},
        {I::RANDOM_MONEY, 0, 0, 0, 0, 200},
        {I::RANDOM_DATA, 5, 0, 0, 0, 200},
        {I::RANDOM_MEDAL, 0, 0, 0, 0, 50}}},
      {{{I::RANDOM_EGG, 20},
        {I::RANDOM_SEED, 5},
        {I::RANDOM_TOOL, 20, 1},
        {I::RANDOM_MATERIAL, 20, 0, 1, 2},
        {I::RANDOM_PARTS, 30, 0, 1, 3},
        {I::RANDOM_MONEY, 0, 0, 0, 0, 300},
        {I::RANDOM_DATA, 5, 0, 0, 0, 300},
        {I::RANDOM_MEDAL, 0, 0, 0, 0, 300}}},
      {{{I::RANDOM_EGG, 0},
        {I::RANDOM_SEED, 0},
        {I::RANDOM_TOOL, 20, 1},
        {I::RANDOM_MATERIAL, 40, 1, 1, 2},
        {I::RANDOM_PARTS, 40, 1, 1, 3},
        {I::RANDOM_MONEY, 0, 0, 0, 0, 400},
        {I::RANDOM_DATA, 0, 0, 0, 0, 400},
        {I::RANDOM_MEDAL, 0, 0, 0, 0, 400}}},
  }};
  return table;
}

// One aircraft model in the draw.
struct PlaneEntry {
  std::shared_ptr<AirplaneData> data;
  // The model's highest value, scaled so that both value columns share one range.
  int32_t level = 0;
  // Sort key for the cut; entries that are passed over keep 0 and fall behind.
  int64_t closeness = 0;
  int64_t weight = 0;
};

}  // namespace

// Collects the models the player can handle, shuffles them, weights them, keeps the closest ones
// and draws one by weight. Returns null when the draw yields no index.
std::shared_ptr<AirplaneData> AppDataRules::RandomChoicePlane(bool lottery, bool premium, bool lucky) const {
  const std::array<int32_t, 2> high = GetHighValueFromPlanes();
  const int32_t top = std::max(high[0], high[1]);
  std::vector<PlaneEntry> entries;
  for (const auto& d : airplaneData_) {
    // A lottery draws from the models marked for it, whatever their state; otherwise every model
    // already found may be taken.
    if (!d || (lottery ? !d->isLottery_ : d->state_ == BaseData::STATE_UNFINDED)) continue;
    const IntArray values = d->GetValues();
    bool fits = true;
    int32_t level = 0;
    for (int32_t c = 0; c < 2 && c < values.Length(); ++c) {
      const int32_t v = values[c];
      if (v == -1) continue;
      // One value above the player's highest in that column rules the model out; -1 marks a column
      // that does not count.
      if (v < 0 || v > high[static_cast<size_t>(c)]) {
        fits = false;
        break;
      }
      const int32_t h = high[static_cast<size_t>(c)];
      // With a top of 10 and a column high of 5, a value of 4 becomes level 8. A high of 0 would
      // divide by zero and is caught first.
      level = std::max(level, h == 0 ? 0 : static_cast<int32_t>(int64_t{v} * top / h));
    }
    if (fits) entries.push_back({d, level});
  }
  const int32_t n = static_cast<int32_t>(entries.size());
  // The stable sort below keeps equal entries in this shuffled order, so chance rather than table
  // order decides which of them survive the cut.
  for (int32_t i = 0; i < n; ++i) std::swap(entries[static_cast<size_t>(i)], entries[static_cast<size_t>(Util::Random(n))]);

  int32_t taking = 0;
  for (PlaneEntry& e : entries) {
    const int32_t rare = e.data->rare_;
    if (premium) {
      if (rare < 1) continue;
      int64_t c = 100;
      // Each level below the top shrinks the value, in whole numbers: two levels give 100, 66, 44,
      // or 100, 33, 11 when lucky is set.
      for (int32_t k = 0; k < top - e.level; ++k) c = lucky ? c / 3 : c * 100 / 150;
      int64_t w = c;
      // Rarity lowers the chance but not the closeness: 44 at rarity 3 is halved twice to 11, and
      // to 5 if the model is already owned.
      for (int32_t k = 0; k < rare - 1; ++k) w /= 2;
      if (e.data->isAcquire_) w /= 2;
      e.closeness = c;
      e.weight = w;
    } else {
      // Without premium, lucky admits only rarity 1, and the plain draw only models that are not
      // rare.
      if (lucky ? rare != 1 : rare > 0) continue;
      e.closeness = e.weight = e.data->isAcquire_ ? 50 : 100;
    }
    ++taking;
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PlaneEntry& a, const PlaneEntry& b) { return a.closeness > b.closeness; });
  // Keeps a fifth of the candidates but at least ten, if there are that many: 80 leave 16, 30
  // leave 10 and 4 leave 4.
  const int32_t keep = std::min(taking, std::max(10, taking / 5));
  // The rest lose their weight instead of being erased, so n and the indexes used for the draw
  // stay the same.
  for (int32_t i = keep; i < n; ++i) entries[static_cast<size_t>(i)].weight = 0;

  int64_t total = 0;
  IntArray weights(n);
  for (int32_t i = 0; i < n; ++i) {
    weights[i] = static_cast<int32_t>(entries[static_cast<size_t>(i)].weight);
    total += weights[i];
  }
  const int32_t chosen = Util::RandomChoice(weights, total);
  return chosen < 0 ? nullptr : entries[static_cast<size_t>(chosen)].data;
}

// Picks a row of the rank by weight, has MakeRandomItem create the content, then fits its quality
// and count to the row. An unknown rank or a failed creation gives an empty result.
std::optional<DataPack> AppDataRules::MakeCashBoxItem(int32_t rank) const {
  const auto& table = CashBoxTable();
  if (rank < 0 || rank >= static_cast<int32_t>(table.size())) return std::nullopt;
  const CashBoxRank& rows = table[static_cast<size_t>(rank)];
  int32_t total = 0;
  for (const CashBoxRow& row : rows) total += row.weight;
  const int32_t r = Util::Random(total);
  const CashBoxRow* taken = nullptr;
  int32_t sum = 0;
  for (const CashBoxRow& row : rows) {
    sum += row.weight;
    // The running sum turns r into a row: in the second rank, 0 to 4 is an egg, 5 to 9 a seed, 10
    // to 29 a tool, 30 to 69 a material and 70 to 89 data.
    if (sum > r) {
      taken = &row;
      break;
    }
  }
  if (!taken) return std::nullopt;
  std::optional<DataPack> pack = MakeRandomItem(taken->randomId, 1, -1, taken->rare > 0, -1, nullptr);
  if (!pack) return std::nullopt;

  int64_t count = pack->opt_.empty() ? 1 : pack->opt_[0];
  // A count of 3 at 50 percent becomes 1 and at 200 percent 6; rounding down cannot take it below
  // 1.
  if (count >= 2) count = std::max<int64_t>(1, count * taken->percentage / 100);
  // The setter is called only for a quality outside the row's range; both kinds of content share
  // this logic through set.
  auto clampQuality = [&](int32_t quality, auto set) {
    if (quality < taken->qualityLow) {
      set(taken->qualityLow);
    } else if (quality > taken->qualityHigh) {
      set(taken->qualityHigh);
    }
  };
  if (const auto parts = pack->GetParts(); pack->type_ == DataPack::TYPE_PARTS && parts) {
    clampQuality(parts->quality_, [&](int32_t q) { parts->SetQuality(q); });
  } else if (const auto item = pack->GetItem(); pack->type_ == DataPack::TYPE_ITEM && item) {
    clampQuality(item->GetQuality(), [&](int32_t q) { item->SetQuality(q); });
    const auto& data = item->GetData();
    // Gold is cut down to a multiple of 50, so 130 becomes 100. This has to follow the percentage,
    // which could break the multiple again.
    if (data && data->category_ == ItemData::CATEGORY_GOLD) count = count / 50 * 50;
  }
  if (pack->opt_.empty()) {
    pack->SetOption(static_cast<int32_t>(count));
  } else {
    pack->opt_[0] = static_cast<int32_t>(count);
  }
  return pack;
}

}  // namespace game

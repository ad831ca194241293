// The result screen's items on random drops: missing packs, parts, and
// stacks of the point item, the medal item, other medals (worth 0, 3 or
// 250, or nothing for a record without data) and materials of equal and
// different priorities, rarities and ranks, at any quality, each with no
// count, an empty count list or any 16-bit count; the medal item's record
// present or not.
// Properties of the merge: no missing pack is left; with the medal record,
// no medal is left but one medal pack at the front worth the medals'
// values (none when they are worth nothing), and without it the medals
// stay as they were; at most one point pack, holding the points' total;
// every other pack stays, in its order. Of the pruning: at most
// DROPITEM_MAX packs, those kept in their order, none of them below a
// pack that left; a kept medal or point pack keeps its total.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/sys/IntMath.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/sortie/ResultForm.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using fuzz::Bytes;
using fuzz::Check;
using game::AppData;
using game::DataPack;
using game::ItemData;
using game::ResultForm;
using PackPtr = std::shared_ptr<DataPack>;

constexpr int32_t kQualities = 3;
constexpr int32_t kPacksMax = 12;

struct Record {
  int32_t id;
  int32_t category;
  std::vector<int32_t> data;  // its first value, or none
  int32_t priority, rare, value;
};

// The point and medal items, three medals, one without data, and
// materials whose values tie in pairs.
const std::vector<Record>& Records() {
  static const std::vector<Record> records = {
      {ItemData::ID_POINT, ItemData::CATEGORY_DATA, {1}, 0, 0, 0},
      {ItemData::ID_MEDAL, ItemData::CATEGORY_MEDAL, {1}, 0, 0, 0},
      {21, ItemData::CATEGORY_MEDAL, {0}, 0, 0, 0},
      {22, ItemData::CATEGORY_MEDAL, {3}, 1, 0, 0},
      {23, ItemData::CATEGORY_MEDAL, {250}, 0, 2, 0},
      {24, ItemData::CATEGORY_MEDAL, {}, 0, 0, 0},
      {30, ItemData::CATEGORY_MATERIAL, {}, 0, 0, 0},
      {31, ItemData::CATEGORY_MATERIAL, {}, 0, 0, 40},
      {32, ItemData::CATEGORY_MATERIAL, {}, 1, 0, 0},
      {33, ItemData::CATEGORY_MATERIAL, {}, 1, 0, 0},
      {34, ItemData::CATEGORY_MATERIAL, {}, 0, 3, 10},
      {35, ItemData::CATEGORY_ITEM, {}, 2, 1, 5},
  };
  return records;
}

// The owned stacks of every record at each quality, made once.
void SetUpTables(AppData& app) {
  int32_t top = 0;
  for (const Record& r : Records()) top = std::max(top, r.id);
  app.itemData_ = sys::Array<std::shared_ptr<ItemData>>(top + 1);
  app.itemIndexTable_ = sys::Array<game::IntArray>(top + 1);
  for (const Record& r : Records()) {
    auto record = std::make_shared<ItemData>();
    record->id_ = r.id;
    record->category_ = r.category;
    record->priority_ = r.priority;
    record->rare_ = r.rare;
    record->value_ = r.value;
    record->data_ = r.data.empty() ? game::IntTable(0) : game::IntTable{game::IntArray{r.data[0]}};
    app.itemData_[r.id] = record;
    game::IntArray row(kQualities);
    for (int32_t q = 0; q < kQualities; ++q) {
      row[q] = static_cast<int32_t>(app.items_.size());
      auto item = std::make_shared<game::Item>(record);
      item->quality_ = q;
      item->id_ = row[q];
      app.items_.push_back(item);
    }
    app.itemIndexTable_[r.id] = row;
  }
}

std::shared_ptr<game::Item> ItemOf(const PackPtr& pack) {
  auto item = pack ? pack->GetItem() : nullptr;
  return item && item->GetData() ? item : nullptr;
}
bool IsMedal(const PackPtr& pack) {
  const auto item = ItemOf(pack);
  return item && item->GetData()->category_ == ItemData::CATEGORY_MEDAL;
}
bool IsPoint(const PackPtr& pack) {
  const auto item = ItemOf(pack);
  return item && item->GetItemId() == ItemData::ID_POINT;
}
int64_t CountOf(const DataPack& pack) { return pack.opt_.empty() ? 1 : pack.opt_[0]; }
int64_t MedalValue(const PackPtr& pack) {
  const auto& data = ItemOf(pack)->GetData()->data_;
  return data.IsNull() || data.Length() == 0 || data[0].IsNull() || data[0].Length() == 0 ? 0 : data[0][0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  AppData& app = AppData::GetInstance();
  static const bool ready = (SetUpTables(app), true);
  (void)ready;
  Bytes in(bytes, size);
  game::Util::Randomize(in.U8());
  // Without the medal item's record its stacks are not owned.
  const bool medalRecord = in.U8() % 4 != 0;
  static const game::IntArray medalRow = app.itemIndexTable_[ItemData::ID_MEDAL];
  app.itemIndexTable_[ItemData::ID_MEDAL] = medalRecord ? medalRow : game::IntArray(0);

  std::vector<PackPtr> drops;
  const int32_t count = in.Below(kPacksMax + 1);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t kind = in.Below(4);
    if (kind == 0) {
      drops.push_back(nullptr);
      continue;
    }
    if (kind == 1) {
      drops.push_back(std::make_shared<DataPack>(std::make_shared<game::Parts>(std::make_shared<game::PartsData>())));
      continue;
    }
    const Record& r = Records()[static_cast<size_t>(in.Below(static_cast<int32_t>(Records().size())))];
    if (r.id == ItemData::ID_MEDAL && !medalRecord) continue;
    const int32_t stack = app.itemIndexTable_[r.id][in.Below(kQualities)];
    auto pack = std::make_shared<DataPack>(app.items_[static_cast<size_t>(stack)]);
    const int32_t option = in.Below(3);
    if (option == 1) pack->SetOption(std::vector<int32_t>{});
    if (option == 2) pack->SetOption(in.S16());
    drops.push_back(pack);
  }

  // What the merge must come to, counted before it changes the packs it
  // keeps.
  int64_t medals = 0, points = 0;
  size_t pointPacks = 0;
  std::vector<PackPtr> others, medalPacks;
  for (const auto& pack : drops) {
    if (!pack) continue;
    if (IsMedal(pack)) {
      medals += MedalValue(pack);
      medalPacks.push_back(pack);
    } else if (IsPoint(pack)) {
      points += CountOf(*pack);
      ++pointPacks;
    } else {
      others.push_back(pack);
    }
  }
  ResultForm form;
  form.items_ = drops;
  form.MergeItems();
  const std::vector<PackPtr> merged = form.items_;

  // The merge.
  Check(std::none_of(merged.begin(), merged.end(), [](const PackPtr& p) { return p == nullptr; }));
  std::vector<PackPtr> mergedMedals, mergedOthers, mergedPoints;
  for (const auto& pack : merged) {
    if (IsMedal(pack)) {
      mergedMedals.push_back(pack);
    } else if (IsPoint(pack)) {
      mergedPoints.push_back(pack);
    } else {
      mergedOthers.push_back(pack);
    }
  }
  if (medalRecord) {
    Check(mergedMedals.size() == (medals > 0 ? 1u : 0u));
    if (medals > 0) {
      Check(merged.front() == mergedMedals.front());
      Check(ItemOf(merged.front())->GetItemId() == ItemData::ID_MEDAL);
      Check(CountOf(*merged.front()) == sys::Saturate32(medals));
    }
  } else {
    Check(mergedMedals == medalPacks);
  }
  Check(mergedPoints.size() == (pointPacks > 0 ? 1u : 0u));
  if (pointPacks > 0) Check(CountOf(*mergedPoints.front()) == sys::Saturate32(points));
  Check(mergedOthers == others);

  // The pruning.
  std::vector<int64_t> totals;
  for (const auto& pack : merged) totals.push_back(CountOf(*pack));
  form.PruneItems();
  const auto& kept = form.items_;
  Check(kept.size() == std::min(merged.size(), static_cast<size_t>(ResultForm::DROPITEM_MAX)));
  size_t at = 0;
  int64_t lowestKept = INT64_MAX, highestGone = INT64_MIN;
  for (size_t k = 0; k < merged.size(); ++k) {
    const int64_t value = ResultForm::ItemValue(*merged[k]);
    if (at < kept.size() && kept[at] == merged[k]) {
      ++at;
      lowestKept = std::min(lowestKept, value);
      Check(CountOf(*merged[k]) == totals[k]);
    } else {
      highestGone = std::max(highestGone, value);
    }
  }
  Check(at == kept.size());
  Check(highestGone <= lowestKept);
  return 0;
}

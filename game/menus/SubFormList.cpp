// The lists of the screens: the cursor the up and down keys move with
// wrap-around, the window of rows kept around it, the marked rows of a
// multiple choice, the order of the shop and belongings goods, and the list
// ids that name an aircraft of the three aircraft lists.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The list ids of the three aircraft lists: the owned aircraft from 0, the
// salvage list from 100, the trunk from 200.
constexpr int32_t LISTID_SALVAGE = 100;
constexpr int32_t LISTID_TRUNK = 200;

// The new mark lowers a model's key below every kind's base.
constexpr int64_t SORT_NEW = 1000000000;
constexpr int64_t SORT_PLANE_BASE = 100000000;
constexpr int64_t SORT_PARTS_BASE = 200000000;
constexpr int64_t SORT_ITEM_BASE = 300000000;
constexpr int64_t SORT_FIRST = -2147483648LL;

// a x b in 32 bits, wrapping as the key's products do.
int32_t Product32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int64_t SortKey(const DataPack* good) {
  if (good == nullptr) return SORT_FIRST;
  switch (good->type_) {
    case DataPack::TYPE_PARTS:
    case DataPack::TYPE_PARTS_DATA: {
      const auto model = good->GetPartsData(true);
      if (!model) return 0;
      int64_t key = int64_t{Product32(model->category_, 1000000)} - model->GetPrice() / 100 + SORT_PARTS_BASE;
      if (model->new_) key -= SORT_NEW;
      if (good->type_ == DataPack::TYPE_PARTS) {
        if (const auto parts = good->GetParts()) key += parts->quality_;
      }
      return key;
    }
    case DataPack::TYPE_ITEM_DATA:
    case DataPack::TYPE_ITEM: {
      const auto model = good->GetItemData(true);
      if (!model) return 0;
      const int32_t value = model->GetValue(false);
      const int64_t v = value == -1 ? 200 : int64_t{value} * 10;
      int64_t key = int64_t{Product32(model->category_, 1000000)} - v - int64_t{Product32(model->sort_, 10000)} +
                    SORT_ITEM_BASE;
      if (model->new_) key -= SORT_NEW;
      if (good->type_ == DataPack::TYPE_ITEM) {
        if (const auto item = good->GetItem()) key += item->quality_;
      }
      return key;
    }
    case DataPack::TYPE_PLANE:
    case DataPack::TYPE_PLANE_DATA: {
      const auto model = good->GetPlaneData(true);
      if (!model) return 0;
      int64_t key = int64_t{Product32(model->type_, 1000000)} - model->GetPrice() / 100 + SORT_PLANE_BASE;
      if (model->new_) key -= SORT_NEW;
      if (good->type_ == DataPack::TYPE_PLANE) {
        if (const auto plane = good->GetPlane()) key += plane->quality_;
      }
      return key;
    }
    case DataPack::TYPE_INTEGER:
    case DataPack::TYPE_NONE:
      return SORT_FIRST;
    default:
      return 0;
  }
}

// The index of plane in list, -1 when absent.
int32_t IndexIn(const std::vector<std::shared_ptr<Airplane>>& list, const std::shared_ptr<Airplane>& plane) {
  const auto it = std::find(list.begin(), list.end(), plane);
  return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

// The list id of index in the list whose ids start at base. An index past
// the list's 100 ids would alias the next list's ids: such an aircraft gets
// none, and the log says so.
int32_t IdWithin(int32_t index, int32_t base, const char16_t* list) {
  if (index < LISTID_SALVAGE) return base + index;
  orvel::Log::Println(String(u"aircraft ") + orvel::JInteger::ToString(index) + u" of the " + list +
                      u" list has no list id");
  return -1;
}

std::shared_ptr<Airplane> At(const std::vector<std::shared_ptr<Airplane>>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}

}  // namespace

IntArray SubForm::getSelectList_result = IntArray(0);

int32_t SubForm::ScrollControl(int32_t num, int32_t showMax, int32_t value) {
  if (num < 1) return 0;
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) {
    value = (num + value - 1) % num;
  } else if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) {
    value = (value + 1) % num;
  }
  ScrollUpdate(num, showMax, value);
  return value;
}

void SubForm::ScrollControl(int32_t num, int32_t showMax) { select_ = ScrollControl(num, showMax, select_); }

void SubForm::ScrollUpdate(int32_t num, int32_t showMax, int32_t value) {
  if (num < 1) return;
  const int32_t old = scrollValue_;
  int32_t shown = old;
  if (value < old) {
    shown = value;
  } else if (value >= old + showMax) {
    shown = value - showMax + 1;
  }
  // A window running past the end of the list is pulled back to end with
  // the last row, or to the top when the whole list fits.
  if (shown >= 1 && shown + showMax > num) shown = num < showMax ? 0 : num - showMax;
  scrollValue_ = shown;
  if (shown != old) scrollSelect_ = 0;
}

void SubForm::ScrollUpdate(int32_t num, int32_t showMax) { ScrollUpdate(num, showMax, select_); }

IntArray SubForm::GetSelectList() {
  int32_t count = 0;
  for (int32_t i = 0; i < selectList_.Length(); ++i) {
    if (selectList_[i]) ++count;
  }
  if (count != getSelectList_result.Length()) getSelectList_result = IntArray(count);
  int32_t n = 0;
  for (int32_t i = 0; i < list1_.Length() && n < count; ++i) {
    if (i < selectList_.Length() && selectList_[i]) getSelectList_result[n++] = list1_[i];
  }
  return getSelectList_result;
}

void SubForm::DataSort(DataList& ary) {
  std::vector<std::pair<int64_t, std::shared_ptr<DataPack>>> keyed;
  keyed.reserve(ary.size());
  for (auto& good : ary) keyed.emplace_back(SortKey(good.get()), std::move(good));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) ary[i] = std::move(keyed[i].second);
}

std::shared_ptr<Airplane> SubForm::GetPlane(int32_t listId) const {
  if (type_ == TYPE_ARENA_AIRPLANE_INFO) {
    // The arena's aircraft information lists the opponents' pilots.
    if (listId < 0 || static_cast<size_t>(listId) >= ary1_.size() || !ary1_[static_cast<size_t>(listId)]) {
      return nullptr;
    }
    const auto chara = ary1_[static_cast<size_t>(listId)]->GetChara();
    return chara ? chara->plane_ : nullptr;
  }
  const AppData& app = AppData::GetInstance();
  if (listId < 0) return nullptr;
  if (listId < LISTID_SALVAGE) return At(app.airplanes_, listId);
  if (listId < LISTID_TRUNK) return At(app.salvageAirplanes_, listId - LISTID_SALVAGE);
  return At(app.trunkAirplanes_, listId - LISTID_TRUNK);
}

int32_t SubForm::GetPlaneListId(const std::shared_ptr<Airplane>& plane) {
  if (!plane) return -1;
  const AppData& app = AppData::GetInstance();
  if (const int32_t index = IndexIn(app.airplanes_, plane); index >= 0) return IdWithin(index, 0, u"owned");
  if (const int32_t index = IndexIn(app.salvageAirplanes_, plane); index >= 0) {
    return IdWithin(index, LISTID_SALVAGE, u"salvage");
  }
  if (const int32_t index = IndexIn(app.trunkAirplanes_, plane); index >= 0) return LISTID_TRUNK + index;
  return -1;
}

}  // namespace game

#include "game/model/Item.h"

#include <algorithm>

#include "engine/sys/Exception.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"

namespace game {

Item::Item(std::shared_ptr<ItemData> data, int32_t quality)
    : itemId_(data ? data->id_ : -1), quality_(quality), stock_(1), data_(std::move(data)) {
  // The stack index needs the game state; an item made without one has none.
  if (const AppData* app = AppData::Current()) id_ = app->GetItemIndex(itemId_, quality_);
}

void Item::SetQuality(int32_t quality) {
  quality_ = quality;
  id_ = AppData::GetInstance().GetItemIndex(itemId_, quality);
}

void Item::SetRandomQuality(int32_t bonus) {
  AppData& app = AppData::GetInstance();
  int32_t quality = 0;
  if (app.Check(AppData::FLAG_RANDOM_PARAM)) {
    quality = std::max(0, Util::RandomChoice(AppData::QUALITY_RATIOS[AppData::QUALITYRATIO_ITEM][bonus]));
  }
  SetQuality(quality);
}

int64_t Item::GetStock() const {
  AppData& app = AppData::GetInstance();
  switch (GetCategoryId()) {
    case ItemData::CATEGORY_DATA:
      return app.save_->ints[AppData::SAVEI_POINT];
    case ItemData::CATEGORY_MEDAL:
      throw sys::NotSupportedException(u"medal stock needs the medal wallet MyCoin");
    case ItemData::CATEGORY_GOLD:
      return app.save_->lngs[AppData::SAVEL_MONEY];
    default:
      return stock_;
  }
}

void Item::AddStock(int64_t num) {
  AppData& app = AppData::GetInstance();
  const auto data = GetData();
  switch (GetCategoryId()) {
    case ItemData::CATEGORY_DATA: {
      const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(num, -AppData::POINT_MAX, AppData::POINT_MAX));
      if (n >= 0) {
        app.AddPoint(n);
      } else {
        app.SubPoint(-n);
      }
      break;
    }
    case ItemData::CATEGORY_MEDAL:
      throw sys::NotSupportedException(u"medal stock needs the medal wallet MyCoin");
    case ItemData::CATEGORY_GOLD:
      if (num >= 0) {
        app.AddMoney(num);
      } else {
        app.SubMoney(-num);
      }
      break;
    default:
      // A stack never holds fewer than none nor wraps past the int range.
      stock_ = static_cast<int32_t>(std::clamp<int64_t>(int64_t{stock_} + num, 0, INT32_MAX));
      break;
  }
  if (app.updateStoreEnable_ && data && data->Check(ItemData::FLAG_STORE)) app.UpdateStore();
}

int32_t Item::GetCategoryId() const {
  const auto data = GetData();
  return data ? data->category_ : -1;
}

int32_t Item::GetRank() const {
  const auto data = GetData();
  return data ? data->GetRank(quality_) : -1;
}

int32_t Item::GetValue() const {
  const auto data = GetData();
  return data ? data->GetValue(false) : -1;
}

int64_t Item::GetPurchasePrice() const {
  const auto data = GetData();
  return data ? data->GetBasePrice() : 0;
}

}  // namespace game

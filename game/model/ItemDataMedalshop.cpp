// Which rows of the medal shop are on show, and the entries found with the
// item they hand out.

#include <algorithm>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/ItemData.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

bool ShopOpen(const AppData& app, const ItemData& row) {
  const bool flag = app.save_ && app.Check(AppData::FLAG_FENNO);
  return flag || row.Check(ItemData::FLAG_WAIROPHONE);
}

}  // namespace

void ItemData::ChangeState(int32_t state) {
  const bool abolition = IsAbolition();
  if (state_ == STATE_UNFINDED && state == STATE_FINDED && !abolition) {
    // The medal-shop entries that hand this item out are found with it; a
    // record being found already is skipped, so entries naming each other
    // end.
    static thread_local std::vector<const ItemData*> finding;
    finding.push_back(this);
    const sys::ScopeGuard done([] { finding.pop_back(); });
    const auto& items = AppData::GetInstance().itemData_;
    for (int32_t i = 0; !items.IsNull() && i < items.Length(); ++i) {
      const auto& entry = items[i];
      if (entry && entry->category_ == CATEGORY_MEDALSHOP && entry->medalRelationData_ &&
          entry->medalRelationData_->GetItemData().get() == this &&
          std::find(finding.begin(), finding.end(), entry.get()) == finding.end()) {
        entry->Find();
      }
    }
    if (!IsMedalshopCategory()) new_ = true;
  }
  state_ = abolition ? STATE_UNFINDED : state;
}

bool ItemData::IsExhibitMedalshop() const {
  if (category_ != CATEGORY_MEDALSHOP) return false;
  const AppData& app = AppData::GetInstance();
  if (!ShopOpen(app, *this)) return false;
  if (medalCost_ < 1) {
    const int32_t group = data_.IsNull() || data_.Length() == 0 || data_[0].IsNull() || data_[0].Length() == 0
                              ? -1
                              : data_[0][0];
    if (group == MSGROUP_FREE) return true;
    if (group == MSGROUP_BILLING) return !orvel::Config::PTW;
    const auto& table = app.itemDataTable_;
    if (table.IsNull() || table.Length() <= CATEGORY_MEDALSHOP || table[CATEGORY_MEDALSHOP].IsNull()) return false;
    const auto& rows = table[CATEGORY_MEDALSHOP];
    for (int32_t i = 0; i < rows.Length(); ++i) {
      const auto& row = rows[i];
      // Only entries count: a heading asking after another heading of its
      // group would never end.
      if (row && row.get() != this && row->medalCost_ >= 1 && row->medalshopGroup_ == group &&
          row->IsExhibitMedalshop()) {
        return true;
      }
    }
    return false;
  }
  if (state_ != STATE_FINDED) return false;
  const bool floor = medalRelationData_ && medalRelationData_->type_ == DataPack::TYPE_FLOOR_DATA;
  if (medalshopGroup_ == MSGROUP_ITEM && floor && !app.CheckAlreadyEvent(AppData2::EVENT_BRUMLO_GREETING)) {
    return false;
  }
  return medalshopMax_ == -1 || buyNum_ < medalshopMax_;
}

}  // namespace game

// What an item costs in the shop and fetches there, the pieces held of one
// quality, the skill a tool performs and how two pieces of equipment
// compare.

#include <algorithm>

#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"

namespace game {

namespace {

// The value of the equipment row [statusid, percent flag, value]; 0 without
// equipment or without that row.
int32_t EquipValue(const ItemData* item, int32_t statusid, bool percent) {
  if (item == nullptr || item->equipStatus_.IsNull()) return 0;
  const int32_t flag = percent ? 1 : 0;
  for (int32_t i = 0; i < item->equipStatus_.Length(); ++i) {
    const IntArray& row = item->equipStatus_[i];
    // The first matching row wins; further rows of the same status are not added up. A percent row
    // and a plain row of one status are separate values.
    if (!row.IsNull() && row.Length() >= 3 && row[0] == statusid && row[1] == flag) return row[2];
  }
  return 0;
}

// Gives the direction of the change only: 1 for a rise, -1 for a fall, 0 for equal values. A
// missing piece or row counts as 0, so a new piece with a negative value compares as a fall
// against no equipment.
int32_t Compare(const ItemData* oldItem, const ItemData* newItem, int32_t statusid, bool percent) {
  const int32_t before = EquipValue(oldItem, statusid, percent);
  const int32_t after = EquipValue(newItem, statusid, percent);
  return after > before ? 1 : after < before ? -1 : 0;
}

}  // namespace

int64_t ItemData::GetStock(int32_t quality) const { return AppData::GetInstance().GetStockItem(id_, quality); }

void ItemData::AddStock(int32_t quality, int64_t num) { AppData::GetInstance().AddStockItem(id_, quality, num); }

// Rounds down to steps of 50 before and after the ratio. A price of 1230 becomes 1200; at a ratio
// of 90 that is 108000 / 5000 = 21 steps, so 1050.
int64_t ItemData::GetPrice() const {
  const AppData& app = AppData::GetInstance();
  int64_t a = price_ / 50 * 50;
  if (category_ == CATEGORY_LUNCH) {
    // Lunches cost a tenth more per guild rank: 1000 at rank 3 becomes 1300.
    const int64_t rank = app.save_ ? app.save_->ints[AppData::SAVEI_RANK] : 0;
    a = a * (10 * rank + 100) / 100;
  }
  return a * app.GetRevisePriceRatio() / 5000 * 50;
}

// Cash items fetch the full ratio of the base, others a fifth of it, capped at the shop price.
// Base 1200 at ratio 100 gives 1200 for cash, otherwise 240, rounded down to 200. The minimum of
// 50 is applied last, so it holds even when the cap is lower.
int64_t ItemData::PurchasePriceOf(int64_t base, int64_t shopPrice, bool cash) {
  const int64_t ratio = AppData::GetInstance().GetRevisePurchaseRatio();
  const int64_t price = cash ? base * ratio / 100 : std::min(base * ratio / 500, shopPrice);
  return std::max<int64_t>(price / 50 * 50, 50);
}

int64_t ItemData::GetPurchasePrice() const { return PurchasePriceOf(price_ / 50 * 50, GetPrice(), Check(FLAG_CASH)); }

std::shared_ptr<SkillData> ItemData::GetSkill() const {
  const auto& skills = AppData::GetInstance().skillData_;
  // A negative id means no skill. The result may be null for a valid index too, so callers test
  // it, as IsBattle and IsField do.
  if (toolSkilId_ < 0 || skills.IsNull() || toolSkilId_ >= skills.Length()) return nullptr;
  return skills[toolSkilId_];
}

bool ItemData::IsBattle() const {
  const auto skill = GetSkill();
  return skill && skill->IsBattle();
}

bool ItemData::IsField() const {
  const auto skill = GetSkill();
  return skill && skill->IsField();
}

int32_t ItemData::EquipTest(const std::shared_ptr<ItemData>& oldItem, const std::shared_ptr<ItemData>& newItem,
                            int32_t statusid, bool percent) {
  return Compare(oldItem.get(), newItem.get(), statusid, percent);
}

String ItemData::GetAnalyzePotenceText() const {
  // Other kinds of analysis effect give an empty text, not null.
  if (analyzePotentType_ != ANALYZEPOTENT_RATIO) return String(u"");
  return GameText::LT(u"成功率 <co=60,100,200><0>%</co> ｱｯﾌﾟ", analyzePotentValue_);
}

}  // namespace game

// A pilot's equipment slots, the statuses they add up to, and the fixed
// tables of the leader's set-up: what each status does and the faces the
// leader may choose.

#include <algorithm>

#include "engine/sys/ScopeGuard.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/model/Item.h"

namespace game {

const std::array<const char16_t*, 8> Character::STATUSEXPLAIN = {
    u"タフなほど生存確率が上がる", u"ｽｷﾙの習得や効果、状態異常に", u"行動する順番に影響する",
    u"よく狙って命中率アップ",     u"機敏な反応で攻撃を回避",       u"ﾄﾞﾛｯﾌﾟ率やｸﾘﾃｨｶﾙに影響する",
    u"攻撃に関する戦闘技術",       u"防御に関する戦闘技術"};

// One list of head numbers for each gender value. The lists share no number, 38 to 44 are in
// neither, and odd or even does not decide the list: 9 is in the first, 8 in the second.
const std::array<std::vector<int32_t>, Character::GENDER_END> Character::PC_HEADS = {
    std::vector<int32_t>{0,  2,  4,  6,  9,  10, 13, 14, 17, 18, 21, 22, 25, 26, 27, 29, 30, 33, 34, 37, 46, 48,
                         50, 52, 54, 56, 58, 60, 61, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 84, 86, 88, 90, 92},
    std::vector<int32_t>{1,  3,  5,  7,  8,  11, 12, 15, 16, 19, 20, 23, 24, 28, 31, 32, 35, 36, 45, 47, 49, 51,
                         53, 55, 57, 59, 62, 63, 65, 67, 69, 71, 73, 75, 77, 79, 81, 83, 85, 87, 89, 91, 93}};

// An item with data goes to the slot its own data names; index counts just when there is no such
// item, as when a slot is emptied with null.
void Character::Equip(const std::shared_ptr<Item>& item, int32_t index) {
  const int32_t slot = item && item->GetData() ? item->GetData()->GetEquipId() : index;
  if (slot < 0 || slot >= EQUIP_END || equips_.IsNull() || slot >= equips_.Length()) return;
  const std::shared_ptr<Item> worn = equips_[slot];
  // The same stack (a loaded pilot wears a copy of it) is no change.
  if (worn == item || (worn && item && worn->Equals(item))) return;
  // A slot shares the stack it was filled from, so wearing an item takes one from its stock and
  // taking it off gives one back.
  if (worn) worn->AddStock(1);
  if (item) item->SubStock(1);
  equips_[slot] = item;
}

// Adds up in a fixed order: base value, training and power-ups, the share derived from other
// statuses, flat equipment bonuses, then the percentages on that sum. A FLAG_SPECIAL pilot has its
// base value alone.
int32_t Character::GetStatus(int32_t status) {
  int32_t a = status_[status];
  if (Check(FLAG_SPECIAL)) return a;
  a += trainingStatus_[status] + powerupStatus_[status];
  if (status == STATUS_DEF_TEC) {
    // The recursion ends after one level, as the statuses asked for here and below derive from no
    // others. Toughness 40 and reaction 20 add (40 + 5) / 2 = 22.
    a += (GetStatus(STATUS_TOUGH) + GetStatus(STATUS_REACT) / 4) / 2;
  } else if (status == STATUS_ATK_TEC) {
    const int32_t s = GetStatus(STATUS_SPEED) / 2 + GetStatus(STATUS_AIM) / 2;
    // For s = 200, c goes from 100 to 90; for s = 600 it goes from 300 to 190 and then to 175.
    int32_t c = s / 2;
    // Above 80 the gain is halved, above 160 halved again.
    if (s > 161) c = (c - 80) / 2 + 80;
    if (c >= 161) c = (c - 160) / 2 + 160;
    a += c;
  }
  int32_t p = 0;
  for (int32_t slot = 0; slot < EQUIP_END && slot < equips_.Length(); ++slot) {
    const auto& item = equips_[slot];
    if (!item || !item->GetData()) continue;
    const IntTable& rows = item->GetData()->equipStatus_;
    for (int32_t i = 0; !rows.IsNull() && i < rows.Length(); ++i) {
      const IntArray& row = rows[i];
      if (row.IsNull() || row.Length() < 3 || row[0] != status) continue;
      // A row is status, kind and amount: kind 0 adds points, kind 1 adds percent, and other kinds
      // have no effect.
      if (row[1] == 0) a += row[2];
      if (row[1] == 1) p += row[2];
    }
  }
  // Percentages of all slots are summed and applied once: 50 with 10 and 5 percent gains 50 * 15 /
  // 100 = 7. The shift is at least one point, so 10 percent on 5 still gives 6.
  if (p > 0) a += std::max(a * p / 100, 1);
  if (p < 0) a += std::min(a * p / 100, -1);
  return std::max(a, 0);
}

// Puts the item in the slot for a moment and compares GetStatus, so derived statuses and the loss
// of the worn item count too. No stock moves.
int32_t Character::EquipTestStatus(int32_t statusId, const std::shared_ptr<Item>& item, int32_t index) {
  const int32_t slot = item && item->GetData() ? item->GetData()->GetEquipId() : index;
  if (slot < 0 || slot >= equips_.Length()) return 0;
  const int32_t before = GetStatus(statusId);
  const std::shared_ptr<Item> kept = equips_[slot];
  equips_[slot] = item;
  int32_t after = 0;
  {
    // The guard puts the worn item back even if GetStatus throws.
    const sys::ScopeGuard restore([&] { equips_[slot] = kept; });
    after = GetStatus(statusId);
  }
  return after - before;
}

std::array<int32_t, Character::STATUS_END> Character::EquipTest(const std::shared_ptr<Item>& item, int32_t index) {
  std::array<int32_t, STATUS_END> out{};
  for (int32_t i = 0; i < STATUS_END; ++i) out[static_cast<size_t>(i)] = EquipTestStatus(i, item, index);
  return out;
}

}  // namespace game

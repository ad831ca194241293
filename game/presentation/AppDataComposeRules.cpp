// The experience a part, item or aircraft gives when it is fed into a
// composition, and the medal shop's new mark.

#include <algorithm>
#include <cstdint>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/WappenData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// A third of the experience of the levels already gained.
template <class T>
int64_t LevelsExp(const T& owned) {
  int64_t sum = 0;
  // Runs from the level below the current one down to 1: level 4 adds the needs of 3, 2 and 1,
  // while level 1 gives 0. Needs of zero or less are left out.
  for (int32_t level = owned.level_ - 1; level >= 1; --level) {
    const int32_t need = owned.GetNextExp(level);
    if (need > 0) sum += need;
  }
  return sum / 3;
}

}  // namespace

int32_t AppDataDrawing::GetComposeExp(const DataPack* data) const {
  if (data == nullptr) return 0;
  int64_t e = 0;
  int32_t rarity = 0;
  switch (data->type_) {
    case DataPack::TYPE_PARTS: {
      const auto parts = data->GetParts();
      const auto model = parts ? parts->GetData() : nullptr;
      if (!model) return 0;
      // Value 10 with quality 2 at level 1 gives 12 * 5 + 5 = 65 before rarity.
      e = (int64_t{model->GetValue()} + parts->quality_) * 5 + 5 + LevelsExp(*parts);
      rarity = model->rare_;
      break;
    }
    case DataPack::TYPE_PLANE: {
      const auto plane = data->GetPlane();
      const auto model = plane ? plane->GetData() : nullptr;
      if (!model) return 0;
      e = (int64_t{model->GetValue()} + plane->quality_) * 10 + 20 + LevelsExp(*plane);
      rarity = model->rare_;
      break;
    }
    case DataPack::TYPE_ITEM: {
      const auto item = data->GetItem();
      const auto model = item ? item->GetData() : nullptr;
      if (!model) return 0;
      // Any value but -1 is final: rarity, medal bonuses and rounding do not touch it.
      if (model->composeExp_ != -1) return model->composeExp_;
      const int64_t v = int64_t{model->GetValue(false)} + item->quality_;
      // Grows with the square, unlike parts and planes: v 4 gives 68, v 8 gives 212.
      e = v * v * 3 + 20;
      rarity = model->rare_;
      break;
    }
    default:
      return 0;
  }
  // Other rarities leave the amount unchanged.
  if (rarity == 3) {
    e *= 4;
  } else if (rarity == 2) {
    e *= 3;
  } else if (rarity == 1) {
    e *= 2;
  }
  if (!wappenData_.IsNull()) {
    for (int32_t i = 0; i < wappenData_.Length(); ++i) {
      const auto& wappen = wappenData_[i];
      // Bonuses compound in table order: two of 10 percent turn 100 into 110, then 121.
      if (wappen && wappen->HasGet()) e += e * wappen->compose_ / 100;
    }
  }
  // The largest multiple of five an int32_t holds, so a capped result stays a multiple of five
  // too.
  constexpr int64_t INT_MAX_5 = 2147483645;
  return static_cast<int32_t>(std::min<int64_t>(e / 5 * 5, INT_MAX_5));
}

bool AppDataDrawing::IsNewMedalshopItem() const {
  // Tables that are null or too short for the category count as nothing new.
  if (itemDataTable_.IsNull() || itemDataTable_.Length() <= ItemData::CATEGORY_MEDALSHOP) return false;
  const auto& rows = itemDataTable_[ItemData::CATEGORY_MEDALSHOP];
  for (int32_t i = 0; !rows.IsNull() && i < rows.Length(); ++i) {
    if (rows[i] && rows[i]->new_ && rows[i]->IsExhibitMedalshop()) return true;
  }
  return false;
}

}  // namespace game

// Packed element numbers of owned objects, and owned objects built from a
// number with their missing quality and attribute drawn at random.

#include "game/core/AppData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

int32_t AppDataRules::PackElements(const DataPack& data) {
  switch (data.type_) {
    case DataPack::TYPE_PARTS: {
      const auto parts = data.GetParts();
      if (!parts) return -1;
      return AppData::PackElementsInfo({ELEMENT_PARTS, parts->GetAttribute(), parts->quality_, parts->modelId_});
    }
    case DataPack::TYPE_PLANE: {
      const auto plane = data.GetPlane();
      if (!plane) return -1;
      return AppData::PackElementsInfo({ELEMENT_AIRPLANE, -1, plane->quality_, plane->modelId_});
    }
    case DataPack::TYPE_ITEM: {
      const auto item = data.GetItem();
      if (!item) return -1;
      return AppData::PackElementsInfo({ELEMENT_ITEM, -1, item->GetQuality(), item->GetItemId()});
    }
    default:
      return -1;
  }
}

std::shared_ptr<DataPack> AppDataRules::UnpackElements(int32_t value, int32_t randomQualityBonus,
                                                  int32_t randomAttributePriority,
                                                  int32_t randomAttributeRatio) const {
  // The given fields are set without a draw, so drawing the others after
  // them keeps the order of draws: quality, then attribute.
  auto pack = UnpackElements(value);
  if (!pack) return nullptr;
  const auto [kind, attribute, quality, id] = *UnpackElementsInfo(value);
  static_cast<void>(id);
  if (kind == ELEMENT_AIRPLANE) {
    if (quality == -1) pack->GetPlane()->SetRandomQuality(randomQualityBonus);
  } else if (kind == ELEMENT_PARTS) {
    const auto parts = pack->GetParts();
    if (quality == -1) parts->SetRandomQuality(randomQualityBonus);
    if (attribute == -1) {
      if (randomAttributeRatio == -1) {
        parts->SetRandomAttribute(randomAttributePriority);
      } else {
        parts->SetRandomAttribute(randomAttributePriority, randomAttributeRatio);
      }
    }
  }
  return pack;
}

}  // namespace game

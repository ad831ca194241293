#include "game/model/Item.h"

#include "game/data/ItemData.h"

namespace game {

Item::Item(std::shared_ptr<ItemData> data, int32_t quality)
    : itemId_(data ? data->id_ : -1), quality_(quality), data_(std::move(data)) {}

}  // namespace game

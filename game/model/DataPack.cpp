#include "game/model/DataPack.h"

#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

DataPack::DataPack(const std::shared_ptr<Item>& item) : type_(TYPE_ITEM), data_(item) {}
DataPack::DataPack(const std::shared_ptr<Parts>& parts) : type_(TYPE_PARTS), data_(parts) {}
DataPack::DataPack(const std::shared_ptr<ItemData>& data) : type_(TYPE_ITEM_DATA), data_(data) {}
DataPack::DataPack(const std::shared_ptr<PartsData>& data) : type_(TYPE_PARTS_DATA), data_(data) {}
DataPack::DataPack(const std::shared_ptr<AirplaneData>& data) : type_(TYPE_PLANE_DATA), data_(data) {}

DataPack::DataPack(const std::shared_ptr<Airplane>& plane) : type_(TYPE_PLANE), data_(plane) {}

std::shared_ptr<Airplane> DataPack::GetPlane() const {
  return type_ == TYPE_PLANE ? std::static_pointer_cast<Airplane>(data_) : nullptr;
}

DataPack::DataPack(const std::shared_ptr<Character>& chara) : type_(TYPE_CHARA), data_(chara) {}

std::shared_ptr<Character> DataPack::GetChara() const {
  return type_ == TYPE_CHARA ? std::static_pointer_cast<Character>(data_) : nullptr;
}

std::shared_ptr<PartsData> DataPack::GetPartsData() const {
  return type_ == TYPE_PARTS_DATA ? std::static_pointer_cast<PartsData>(data_) : nullptr;
}

std::shared_ptr<AirplaneData> DataPack::GetPlaneData() const {
  return type_ == TYPE_PLANE_DATA ? std::static_pointer_cast<AirplaneData>(data_) : nullptr;
}

std::shared_ptr<Parts> DataPack::GetParts() const {
  return type_ == TYPE_PARTS ? std::static_pointer_cast<Parts>(data_) : nullptr;
}

std::shared_ptr<Item> DataPack::GetItem() const {
  return type_ == TYPE_ITEM ? std::static_pointer_cast<Item>(data_) : nullptr;
}

std::shared_ptr<ItemData> DataPack::GetItemData() const {
  return type_ == TYPE_ITEM_DATA ? std::static_pointer_cast<ItemData>(data_) : nullptr;
}

bool DataPack::Equals(const DataPack* data1, const DataPack* data2) {
  if (data1 == data2) return true;
  return data1 != nullptr && data2 != nullptr && data1->data_ == data2->data_;
}

}  // namespace game

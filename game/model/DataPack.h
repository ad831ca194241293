#pragma once
// A tagged reference to a game object (an owned part, an item stack, a
// master-data record ...) with a few int options, used wherever goods of
// different kinds share one list (the shop goods, the goods over the store
// capacity). Copies share the object and copy the options.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Object.h"

namespace game {

class Item;
class Airplane;
class AirplaneData;
class Character;
class ItemData;
class Parts;
class PartsData;

class DataPack {
 public:
  static constexpr int32_t TYPE_PARTS = 0;
  static constexpr int32_t TYPE_ITEM_DATA = 1;
  static constexpr int32_t TYPE_PLANE = 2;
  static constexpr int32_t TYPE_CHARA = 3;
  static constexpr int32_t TYPE_PARTS_DATA = 4;
  static constexpr int32_t TYPE_PLANE_DATA = 5;
  static constexpr int32_t TYPE_ITEM = 10;

  DataPack() = default;
  explicit DataPack(const std::shared_ptr<Item>& item);
  explicit DataPack(const std::shared_ptr<Parts>& parts);
  explicit DataPack(const std::shared_ptr<ItemData>& data);
  explicit DataPack(const std::shared_ptr<PartsData>& data);
  explicit DataPack(const std::shared_ptr<AirplaneData>& data);
  explicit DataPack(const std::shared_ptr<Airplane>& plane);
  explicit DataPack(const std::shared_ptr<Character>& chara);

  DataPack& SetOption(int32_t v) {
    opt_ = {v};
    return *this;
  }
  DataPack& SetOption(int32_t v1, int32_t v2) {
    opt_ = {v1, v2};
    return *this;
  }

  // The held object of that type, or null.
  std::shared_ptr<Parts> GetParts() const;
  std::shared_ptr<Item> GetItem() const;
  std::shared_ptr<ItemData> GetItemData() const;
  std::shared_ptr<PartsData> GetPartsData() const;
  std::shared_ptr<AirplaneData> GetPlaneData() const;
  std::shared_ptr<Airplane> GetPlane() const;
  std::shared_ptr<Character> GetChara() const;

  // Both null, or both hold the same object.
  static bool Equals(const DataPack* data1, const DataPack* data2);

  int32_t type_ = -1;
  std::shared_ptr<sys::Object> data_;
  std::vector<int32_t> opt_;
};

using DataPackPtr = std::shared_ptr<DataPack>;

}  // namespace game

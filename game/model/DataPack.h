#pragma once
// A tagged reference to one game object (an owned part, aircraft or item
// stack, a master-data record, a hangar floor or a plain integer) with two
// optional lists of option numbers whose meaning belongs to the user (a
// count, a price, a map position ...). Copies share the object and copy the
// options; the pack never copies or frees what it points at.
//
// The save record: the type byte (-1 ends the record), the int options and
// the long options (a signed count byte, -1 for none, then the values), then
// one int32 reference: -99 for no object, an index into the owner's list, a
// master id, the value, a floor's model and number joined, -10 and the four
// numbers of a part fitted to an aircraft {list, aircraft, row, slot}, or -1
// and the object's own record inline (an item stack always, a part that is
// neither loose nor fitted, an aircraft outside the hangar list). Loading runs in two passes: a pack
// that refers to an owned object or a record waits on a list until
// EndDeserialize, after every owner list is loaded. A pack that waits must be
// held by a shared pointer, or be a member of an object held by one (read
// with that holder); the list only watches it, so a pack that is thrown away
// leaves the list by itself. A copy, or a pack given another value, no
// longer waits. A stale index or id fails the second pass with an
// IllegalFileException naming the type and the number, before anything is
// read out of range; a floor that no longer exists resolves to no object.
//
// No options and an empty option list are two states: the count byte -1 and
// the count 0, each read back as it was written.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"
#include "game/model/OptionList.h"

namespace orvel {
class JInteger;
}  // namespace orvel

namespace game {

class Item;
class Airplane;
class AirplaneData;
class Character;
class FloorData;
class HangarFloor;
class ItemData;
class Parts;
class PartsData;
struct PlayState;
class SkillData;
class TechnologyData;

class DataPack : public std::enable_shared_from_this<DataPack> {
 public:
  static constexpr int32_t TYPE_NONE = -1;
  static constexpr int32_t TYPE_PARTS = 0;
  static constexpr int32_t TYPE_ITEM_DATA = 1;
  static constexpr int32_t TYPE_PLANE = 2;
  static constexpr int32_t TYPE_CHARA = 3;
  static constexpr int32_t TYPE_PARTS_DATA = 4;
  static constexpr int32_t TYPE_PLANE_DATA = 5;
  static constexpr int32_t TYPE_SKILL_DATA = 6;
  static constexpr int32_t TYPE_INTEGER = 7;
  static constexpr int32_t TYPE_FLOOR = 8;
  static constexpr int32_t TYPE_TECHNOLOGY = 9;
  static constexpr int32_t TYPE_ITEM = 10;
  static constexpr int32_t TYPE_FLOOR_DATA = 11;

  // Reference numbers of the record.
  static constexpr int32_t REF_NULL = -99;
  static constexpr int32_t REF_INLINE = -1;
  static constexpr int32_t REF_FITTED = -10;
  // The aircraft lists a fitted part may sit in.
  static constexpr int32_t LIST_AIRPLANES = 0;
  static constexpr int32_t LIST_SALVAGE = 1;
  static constexpr int32_t LIST_TRUNK = 2;
  // Option lists hold at most this many entries (a signed count byte).
  static constexpr int32_t OPTION_MAX = 127;

  DataPack() = default;
  // The type and object of data, and its options where it has some.
  DataPack(const DataPack& data);
  DataPack& operator=(const DataPack& data);
  explicit DataPack(const std::shared_ptr<Parts>& parts);
  explicit DataPack(const std::shared_ptr<ItemData>& data);
  explicit DataPack(const std::shared_ptr<Airplane>& plane);
  explicit DataPack(const std::shared_ptr<Character>& chara);
  explicit DataPack(const std::shared_ptr<PartsData>& data);
  explicit DataPack(const std::shared_ptr<SkillData>& data);
  explicit DataPack(const std::shared_ptr<AirplaneData>& data);
  // A new boxed integer.
  explicit DataPack(int32_t value);
  explicit DataPack(const std::shared_ptr<HangarFloor>& floor);
  explicit DataPack(const std::shared_ptr<TechnologyData>& tech);
  explicit DataPack(const std::shared_ptr<Item>& item);
  explicit DataPack(const std::shared_ptr<FloorData>& data);

  // Re-point an existing pack; the options stay (Init(DataPack) takes the
  // source's options where it has some).
  DataPack& Init();
  DataPack& Init(const DataPack& data);
  DataPack& Init(const std::shared_ptr<Parts>& parts);
  DataPack& Init(const std::shared_ptr<ItemData>& data);
  DataPack& Init(const std::shared_ptr<Airplane>& plane);
  DataPack& Init(const std::shared_ptr<Character>& chara);
  DataPack& Init(const std::shared_ptr<PartsData>& data);
  DataPack& Init(const std::shared_ptr<SkillData>& data);
  DataPack& Init(const std::shared_ptr<AirplaneData>& data);
  DataPack& Init(int32_t value);
  DataPack& Init(const std::shared_ptr<HangarFloor>& floor);
  DataPack& Init(const std::shared_ptr<TechnologyData>& tech);
  DataPack& Init(const std::shared_ptr<Item>& item);
  DataPack& Init(const std::shared_ptr<FloorData>& data);

  DataPack& SetOption(int32_t v) {
    opt_ = {v};
    return *this;
  }
  DataPack& SetOption(int32_t v1, int32_t v2) {
    opt_ = {v1, v2};
    return *this;
  }
  DataPack& SetOption(std::vector<int32_t> opt) {
    opt_ = std::move(opt);
    return *this;
  }
  DataPack& SetOptionLong(int64_t v) {
    optL_ = {v};
    return *this;
  }
  DataPack& SetOptionLong(int64_t v1, int64_t v2) {
    optL_ = {v1, v2};
    return *this;
  }
  DataPack& SetOptionLong(std::vector<int64_t> opt) {
    optL_ = std::move(opt);
    return *this;
  }

  // The held object of that type, or null. With flex, an owned object also
  // answers with its record (an item stack's item, a part's model, an
  // aircraft's model, a floor's model).
  std::shared_ptr<Parts> GetParts() const;
  std::shared_ptr<ItemData> GetItemData() const { return GetItemData(false); }
  std::shared_ptr<ItemData> GetItemData(bool flex) const;
  std::shared_ptr<Airplane> GetPlane() const;
  std::shared_ptr<Character> GetChara() const;
  std::shared_ptr<PartsData> GetPartsData() const { return GetPartsData(false); }
  std::shared_ptr<PartsData> GetPartsData(bool flex) const;
  std::shared_ptr<AirplaneData> GetPlaneData() const { return GetPlaneData(false); }
  std::shared_ptr<AirplaneData> GetPlaneData(bool flex) const;
  std::shared_ptr<orvel::JInteger> GetInteger() const;
  std::shared_ptr<HangarFloor> GetFloor() const;
  std::shared_ptr<TechnologyData> GetTechnology() const;
  std::shared_ptr<Item> GetItem() const;
  std::shared_ptr<SkillData> GetSkillData() const;
  std::shared_ptr<FloorData> GetFloorData(bool flex) const;

  // The display text of the object by type; the empty text for none.
  sys::String GetName() const;

  // Both null or the same pack, or both hold the same object (the type is
  // not compared).
  static bool Equals(const DataPack* data1, const DataPack* data2);

  void Serialize(const orvel::OutputStreamPtr& os) const;
  void Deserialize(const orvel::InputStreamPtr& stream);
  // Reads into a pack that holder's object keeps as a member: a reference
  // that waits is reached through holder, and leaves the list with it.
  void Deserialize(const orvel::InputStreamPtr& stream, const std::shared_ptr<const void>& holder);
  // Forgets the packs still waiting from an earlier load.
  static void BeginDeserialize();
  // Resolves every waiting pack in the order read, then forgets them.
  static void EndDeserialize();
  // The second pass of this pack.
  void DeserialzieFinal();
  // Withdraws this pack from the second pass.
  void DeserialzieCancel();
  // The packs waiting for the second pass (still alive).
  static int32_t GetPendingCount();

  int32_t type_ = TYPE_NONE;
  std::shared_ptr<sys::Object> data_;
  // Absent in a new pack.
  OptionList<int32_t> opt_;
  OptionList<int64_t> optL_;
  // The reference number read by Deserialize until the second pass (-1
  // after it), and the place of a fitted part.
  int32_t deserialize_ = -1;
  std::vector<int32_t> deserializeParam_;

 private:
  DataPack& set(int32_t type, std::shared_ptr<sys::Object> data);
  // Reads the record; true when its reference waits for the second pass.
  bool read(const orvel::InputStreamPtr& stream);
  void wait(const std::weak_ptr<DataPack>& self);
  int32_t writeReference(const orvel::OutputStreamPtr& os) const;
  // The floor side of a pack: its display name, its reference (the floor's
  // model and number joined), and the second pass, which points the pack at
  // the floor the reference names in the hangar of owned (none when it
  // names no floor there).
  sys::String floorName() const;
  int32_t floorReference() const;
  void resolveFloor(const PlayState& owned, int32_t ref);
};

using DataPackPtr = std::shared_ptr<DataPack>;

}  // namespace game

/*
 * Turns references to game objects into numbers for a save and back into pointers on load. Saving
 * looks the held object up by address in the live lists of AppData and writes its position, its id
 * or, for some objects, its own record. Loading first reads the numbers and parks the pack on a
 * list shared by all packs, then looks the objects up once the owner lists are filled. A load
 * therefore calls BeginDeserialize, reads packs and owner lists, and calls EndDeserialize last.
 * The type tag decides how the untyped object pointer is cast, so the two must change together.
 */
#include "game/model/DataPack.h"

#include <algorithm>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

// The packs read since BeginDeserialize whose reference waits.
std::vector<std::weak_ptr<DataPack>>& PendingPacks() {
  // One list serves the whole process, so two loads must not overlap: BeginDeserialize of the
  // second would drop the packs of the first. The entries are weak and keep no pack alive.
  static std::vector<std::weak_ptr<DataPack>> packs;
  return packs;
}

[[noreturn]] void Stale(int32_t type, int32_t number) {
  throw orvel::IllegalFileException(u"object reference of type " + JInteger::ToString(type) + u": " +
                                    JInteger::ToString(number) + u" names no object");
}

// The tag is what makes the unchecked static cast valid: a pack whose tag does not match its
// object would hand out a pointer of the wrong class. A different tag gives null, not an error, so
// callers can probe a pack for one type after another.
template <class T>
std::shared_ptr<T> Cast(int32_t type, int32_t want, const std::shared_ptr<sys::Object>& data) {
  return type == want ? std::static_pointer_cast<T>(data) : nullptr;
}

// The record at index id of a master table, or the loader's error.
template <class T>
std::shared_ptr<T> Record(const sys::Array<std::shared_ptr<T>>& table, int32_t type, int32_t id) {
  // The tests run from left to right, so the table is indexed only once id is known to be in
  // range. An empty entry counts as stale too, and a caller never gets null back.
  if (id < 0 || table.IsNull() || id >= table.Length() || !table[id]) Stale(type, id);
  return table[id];
}

template <class T>
std::shared_ptr<T> Owned(const std::vector<std::shared_ptr<T>>& list, int32_t type, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size()) || !list[index]) Stale(type, index);
  return list[index];
}

template <class T>
int32_t IndexOf(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<sys::Object>& obj) {
  // Compares addresses, not contents, so an equal but separate object is not found. Empty entries
  // are skipped and can never match.
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] && list[i].get() == obj.get()) return static_cast<int32_t>(i);
  }
  return -1;
}

template <class T>
void WriteOptions(const orvel::OutputStreamPtr& os, const OptionList<T>& opt) {
  if (opt.IsNull()) {
    StreamUtil::WriteByte(os, int8_t{-1});
    return;
  }
  // A larger count would change its meaning in the signed byte: 128 would be read back as -128, an
  // error, and 255 as -1, the mark for no list at all.
  if (opt.size() > static_cast<size_t>(DataPack::OPTION_MAX)) {
    throw sys::InvalidOperationException(u"object reference: " + JInteger::ToString(static_cast<int32_t>(opt.size())) +
                                         u" options do not fit the count byte");
  }
  StreamUtil::WriteByte(os, static_cast<int8_t>(opt.size()));
  for (const T v : opt) {
    // The element width is chosen at compile time: the long options take eight bytes each, the int
    // options four. ReadOptions makes the same choice, and the two must stay in step or the rest
    // of the record shifts.
    if constexpr (sizeof(T) == 8) StreamUtil::WriteLong(os, v);
    else StreamUtil::WriteInt(os, v);
  }
}

template <class T>
OptionList<T> ReadOptions(const orvel::InputStreamPtr& stream) {
  const int32_t n = StreamUtil::ReadByte(stream);
  if (n == -1) return OptionList<T>();
  // WriteOptions produces no count below -1, so such a byte means a damaged or misaligned record.
  // The test also keeps a negative number from becoming a huge vector size.
  if (n < 0) throw orvel::IllegalFileException(u"object reference: option count " + JInteger::ToString(n));
  std::vector<T> out(static_cast<size_t>(n));
  for (T& v : out) {
    if constexpr (sizeof(T) == 8) v = StreamUtil::ReadLong(stream);
    else v = StreamUtil::ReadInt(stream);
  }
  return out;
}

}  // namespace

// The shared-from-this base starts fresh, since the copy has its own owner or none. The reference
// number and the fitted place are left at their defaults, which is why a copy of a waiting pack
// has no object and never gets one from the second pass.
DataPack::DataPack(const DataPack& data)
    : std::enable_shared_from_this<DataPack>(), type_(data.type_), data_(data.data_), opt_(data.opt_),
      optL_(data.optL_) {}

DataPack& DataPack::operator=(const DataPack& data) {
  // More than a shortcut: without it, assigning a waiting pack to itself would reset its reference
  // number below and EndDeserialize would skip it.
  if (this == &data) return *this;
  type_ = data.type_;
  data_ = data.data_;
  opt_ = data.opt_;
  optL_ = data.optL_;
  // The pack holds the other's value now: it no longer waits.
  deserialize_ = -1;
  deserializeParam_.clear();
  return *this;
}

// A null pointer is accepted here and in the constructors below. The pack keeps its type but holds
// nothing: the getters answer null, GetName is empty, and the save record has the type with a null
// reference.
DataPack::DataPack(const std::shared_ptr<Parts>& parts) : type_(TYPE_PARTS), data_(parts) {}
DataPack::DataPack(const std::shared_ptr<ItemData>& data) : type_(TYPE_ITEM_DATA), data_(data) {}
DataPack::DataPack(const std::shared_ptr<Airplane>& plane) : type_(TYPE_PLANE), data_(plane) {}
DataPack::DataPack(const std::shared_ptr<Character>& chara) : type_(TYPE_CHARA), data_(chara) {}
DataPack::DataPack(const std::shared_ptr<PartsData>& data) : type_(TYPE_PARTS_DATA), data_(data) {}
DataPack::DataPack(const std::shared_ptr<SkillData>& data) : type_(TYPE_SKILL_DATA), data_(data) {}
DataPack::DataPack(const std::shared_ptr<AirplaneData>& data) : type_(TYPE_PLANE_DATA), data_(data) {}
DataPack::DataPack(int32_t value) : type_(TYPE_INTEGER), data_(std::make_shared<JInteger>(value)) {}
DataPack::DataPack(const std::shared_ptr<TechnologyData>& tech) : type_(TYPE_TECHNOLOGY), data_(tech) {}
DataPack::DataPack(const std::shared_ptr<Item>& item) : type_(TYPE_ITEM), data_(item) {}
DataPack::DataPack(const std::shared_ptr<FloorData>& data) : type_(TYPE_FLOOR_DATA), data_(data) {}

DataPack& DataPack::set(int32_t type, std::shared_ptr<sys::Object> data) {
  type_ = type;
  data_ = std::move(data);
  return *this;
}

// The options remain in memory, but a pack without a type is saved as its type byte alone, so they
// do not survive a save.
DataPack& DataPack::Init() { return set(TYPE_NONE, nullptr); }

DataPack& DataPack::Init(const DataPack& data) {
  set(data.type_, data.data_);
  // Differs from assignment when the source has no options: a pack with option 3 keeps it here,
  // while assignment would drop it. An empty list is not a missing one and does replace the old
  // options.
  if (!data.opt_.IsNull()) opt_ = data.opt_;
  if (!data.optL_.IsNull()) optL_ = data.optL_;
  return *this;
}

DataPack& DataPack::Init(const std::shared_ptr<Parts>& parts) { return set(TYPE_PARTS, parts); }
DataPack& DataPack::Init(const std::shared_ptr<ItemData>& data) { return set(TYPE_ITEM_DATA, data); }
DataPack& DataPack::Init(const std::shared_ptr<Airplane>& plane) { return set(TYPE_PLANE, plane); }
DataPack& DataPack::Init(const std::shared_ptr<Character>& chara) { return set(TYPE_CHARA, chara); }
DataPack& DataPack::Init(const std::shared_ptr<PartsData>& data) { return set(TYPE_PARTS_DATA, data); }
DataPack& DataPack::Init(const std::shared_ptr<SkillData>& data) { return set(TYPE_SKILL_DATA, data); }
DataPack& DataPack::Init(const std::shared_ptr<AirplaneData>& data) { return set(TYPE_PLANE_DATA, data); }
DataPack& DataPack::Init(const std::shared_ptr<TechnologyData>& tech) { return set(TYPE_TECHNOLOGY, tech); }
DataPack& DataPack::Init(const std::shared_ptr<Item>& item) { return set(TYPE_ITEM, item); }
DataPack& DataPack::Init(const std::shared_ptr<FloorData>& data) { return set(TYPE_FLOOR_DATA, data); }
DataPack& DataPack::Init(int32_t value) { return set(TYPE_INTEGER, std::make_shared<JInteger>(value)); }

std::shared_ptr<Parts> DataPack::GetParts() const { return Cast<Parts>(type_, TYPE_PARTS, data_); }
std::shared_ptr<Airplane> DataPack::GetPlane() const { return Cast<Airplane>(type_, TYPE_PLANE, data_); }
std::shared_ptr<Character> DataPack::GetChara() const { return Cast<Character>(type_, TYPE_CHARA, data_); }
std::shared_ptr<JInteger> DataPack::GetInteger() const { return Cast<JInteger>(type_, TYPE_INTEGER, data_); }
std::shared_ptr<TechnologyData> DataPack::GetTechnology() const {
  return Cast<TechnologyData>(type_, TYPE_TECHNOLOGY, data_);
}
std::shared_ptr<Item> DataPack::GetItem() const { return Cast<Item>(type_, TYPE_ITEM, data_); }
std::shared_ptr<SkillData> DataPack::GetSkillData() const { return Cast<SkillData>(type_, TYPE_SKILL_DATA, data_); }

std::shared_ptr<ItemData> DataPack::GetItemData(bool flex) const {
  // Without flex an item stack falls through to the cast below, where its tag does not match, and
  // the answer is null.
  if (flex && type_ == TYPE_ITEM) {
    const auto item = GetItem();
    return item ? item->GetData() : nullptr;
  }
  return Cast<ItemData>(type_, TYPE_ITEM_DATA, data_);
}

std::shared_ptr<PartsData> DataPack::GetPartsData(bool flex) const {
  if (flex && type_ == TYPE_PARTS) {
    const auto parts = GetParts();
    return parts ? parts->GetData() : nullptr;
  }
  return Cast<PartsData>(type_, TYPE_PARTS_DATA, data_);
}

std::shared_ptr<AirplaneData> DataPack::GetPlaneData(bool flex) const {
  if (flex && type_ == TYPE_PLANE) {
    const auto plane = GetPlane();
    return plane ? plane->GetData() : nullptr;
  }
  return Cast<AirplaneData>(type_, TYPE_PLANE_DATA, data_);
}

sys::String DataPack::GetName() const {
  // Every case below uses its getter's result unchecked. This test, together with a tag that
  // matches the object, is what keeps those pointers from being null.
  if (!data_) return sys::String(u"");
  switch (type_) {
    case TYPE_PARTS:
      return GetParts()->GetName();
    case TYPE_ITEM_DATA:
      return GetItemData()->name_;
    case TYPE_CHARA:
      return GetChara()->name_;
    case TYPE_PARTS_DATA:
      return GetPartsData()->name_;
    case TYPE_PLANE_DATA:
      return GetPlaneData()->GetName();
    case TYPE_INTEGER:
      return JInteger::ToString(GetInteger()->IntValue());
    case TYPE_TECHNOLOGY:
      return GetTechnology()->name_;
    case TYPE_PLANE:
      return GetPlane()->GetName();
    case TYPE_ITEM:
      return GetItem()->GetName();
    case TYPE_SKILL_DATA:
      return GetSkillData()->name_;
    case TYPE_FLOOR_DATA:
      return GetFloorData(false)->name_;
    case TYPE_FLOOR:
      return floorName();
    default:
      return sys::String(u"");
  }
}

bool DataPack::Equals(const DataPack* data1, const DataPack* data2) {
  if (data1 == data2) return true;
  // Integers are boxed separately, so two packs each built from 5 are not equal, while a pack and
  // its copy are. Two packs that both hold nothing are equal.
  return data1 != nullptr && data2 != nullptr && data1->data_ == data2->data_;
}

void DataPack::Serialize(const orvel::OutputStreamPtr& out) const {
  if (type_ < INT8_MIN || type_ > INT8_MAX) {
    throw sys::InvalidOperationException(u"object reference: type " + JInteger::ToString(type_) +
                                         u" does not fit the type byte");
  }
  // The record is built whole before out sees a byte, so a pack that cannot
  // be written (too many options, a marker value, a type without a record,
  // an inline object that does not fit its own record) leaves out as it was.
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // Integer 5 without options takes seven bytes: type 7, two count bytes of -1, and the four-byte
  // value. One int option adds four bytes and turns the first count into 1.
  StreamUtil::WriteByte(os, static_cast<int8_t>(type_));
  if (type_ != TYPE_NONE) {
    WriteOptions(os, opt_);
    WriteOptions(os, optL_);
    writeReference(os);
  }
  out->Write(os->ToByteArray());
}

int32_t DataPack::writeReference(const orvel::OutputStreamPtr& os) const {
  if (!data_) {
    StreamUtil::WriteInt(os, REF_NULL);
    return REF_NULL;
  }
  AppData& app = AppData::GetInstance();
  auto write = [&](int32_t ref) {
    StreamUtil::WriteInt(os, ref);
    return ref;
  };
  switch (type_) {
    case TYPE_PARTS: {
      // Loose parts are tried first because their reference is one index; the walk through the
      // aircraft below runs only when that search fails.
      if (const int32_t index = IndexOf(app.parts_, data_); index >= 0) return write(index);
      // The position in this array is saved as the list number, so the order must match the array
      // in DeserialzieFinal. Reordering one of them would point saved parts at the wrong aircraft.
      const std::vector<AirplanePtr>* lists[] = {&app.airplanes_, &app.salvageAirplanes_, &app.trunkAirplanes_};
      for (int32_t list = 0; list < 3; ++list) {
        const auto& planes = *lists[list];
        for (size_t a = 0; a < planes.size(); ++a) {
          if (!planes[a] || planes[a]->parts_.IsNull()) continue;
          const auto& rows = planes[a]->parts_;
          for (int32_t row = 0; row < rows.Length(); ++row) {
            if (rows[row].IsNull()) continue;
            for (int32_t slot = 0; slot < rows[row].Length(); ++slot) {
              if (rows[row][slot].get() != data_.get()) continue;
              // A part in slot 3 of row 0 on the second salvage aircraft is written as -10, 1, 1,
              // 0, 3.
              write(REF_FITTED);
              for (const int32_t v : {list, static_cast<int32_t>(a), row, slot}) StreamUtil::WriteInt(os, v);
              return REF_FITTED;
            }
          }
        }
      }
      // Neither loose nor fitted: the part travels inline.
      write(REF_INLINE);
      GetParts()->Serialize(os);
      return REF_INLINE;
    }
    case TYPE_PLANE: {
      // Only the hangar list is searched. An aircraft from the salvage or trunk list goes inline
      // and comes back as a new object, separate from the one its own list loads.
      if (const int32_t index = IndexOf(app.airplanes_, data_); index >= 0) return write(index);
      write(REF_INLINE);
      GetPlane()->Serialize(os);
      return REF_INLINE;
    }
    case TYPE_ITEM:
      write(REF_INLINE);
      GetItem()->Serialize(os);
      return REF_INLINE;
    case TYPE_INTEGER: {
      // -1, -10 and -99 are the record's markers: written as a value they
      // would read back as an inline, a fitted or a null reference.
      const int32_t value = GetInteger()->IntValue();
      if (value == REF_INLINE || value == REF_FITTED || value == REF_NULL) {
        throw sys::InvalidOperationException(u"object reference: integer " + JInteger::ToString(value) +
                                             u" is a marker of the record");
      }
      return write(value);
    }
    case TYPE_FLOOR:
      return write(floorReference());
    case TYPE_ITEM_DATA:
    case TYPE_CHARA:
    case TYPE_PARTS_DATA:
    case TYPE_PLANE_DATA:
    case TYPE_SKILL_DATA:
    case TYPE_TECHNOLOGY:
    case TYPE_FLOOR_DATA:
      // The second pass uses this id as an index into the master table, so each record must sit at
      // the index equal to its id. The cast relies on all these types deriving from BaseData.
      return write(std::static_pointer_cast<BaseData>(data_)->id_);
    default:
      throw sys::NotSupportedException(u"object reference: type " + JInteger::ToString(type_) +
                                       u" has no record of its object");
  }
}

void DataPack::Deserialize(const orvel::InputStreamPtr& stream) {
  // The record has been consumed by the time wait can throw. A pack with no shared owner can still
  // read a record that needs no second pass, such as an empty, null or inline one.
  if (read(stream)) wait(weak_from_this());
}

void DataPack::Deserialize(const orvel::InputStreamPtr& stream, const std::shared_ptr<const void>& holder) {
  // The list reaches this member through its holder's ownership.
  if (read(stream)) wait(holder ? std::shared_ptr<DataPack>(holder, this) : std::shared_ptr<DataPack>());
}

void DataPack::wait(const std::weak_ptr<DataPack>& self) {
  // Checked here because an expired entry would be passed over silently in EndDeserialize, leaving
  // the pack without its object and without an error.
  if (self.expired()) {
    throw sys::InvalidOperationException(
        u"object reference: a pack that waits for the second pass must be shared or have a holder");
  }
  PendingPacks().push_back(self);
}

bool DataPack::read(const orvel::InputStreamPtr& stream) {
  type_ = StreamUtil::ReadByte(stream);
  data_ = nullptr;
  deserialize_ = -1;
  deserializeParam_.clear();
  if (type_ == TYPE_NONE) return false;
  opt_ = ReadOptions<int32_t>(stream);
  optL_ = ReadOptions<int64_t>(stream);
  deserialize_ = StreamUtil::ReadInt(stream);
  if (deserialize_ == REF_NULL) return false;
  // The object is built from the bytes that follow, so it is ready after the first pass and
  // belongs to this pack, not to an owner list.
  if (deserialize_ == REF_INLINE) {
    switch (type_) {
      case TYPE_PARTS: {
        auto parts = std::make_shared<Parts>();
        parts->Deserialize(stream);
        data_ = parts;
        break;
      }
      case TYPE_PLANE: {
        auto plane = std::make_shared<Airplane>();
        plane->Deserialize(stream);
        data_ = plane;
        break;
      }
      case TYPE_ITEM: {
        auto item = std::make_shared<Item>();
        item->Deserialize(stream);
        data_ = item;
        break;
      }
      // For other types nothing more is read, and the pack holds no object.
      default:
        break;
    }
    return false;
  }
  // The type is not consulted: any reference of -10 takes four more ints, 16 bytes, from the
  // stream. This is why writeReference refuses that number as an integer value.
  if (deserialize_ == REF_FITTED) {
    deserializeParam_.resize(4);
    for (int32_t& v : deserializeParam_) v = StreamUtil::ReadInt(stream);
  }
  // Plain integers wait as well, though they need no list: GetInteger answers null until
  // EndDeserialize has run.
  return true;
}

void DataPack::BeginDeserialize() { PendingPacks().clear(); }

void DataPack::EndDeserialize() {
  // Taken first, so that a pass that fails leaves no pack behind.
  std::vector<std::weak_ptr<DataPack>> packs;
  packs.swap(PendingPacks());
  for (const auto& weak : packs) {
    // A pack given another value since it was read no longer waits.
    const auto pack = weak.lock();
    // A pack read twice is listed twice, but resolving it resets the number to -1, so the second
    // entry does nothing. An exception from one pack ends the loop and leaves the later ones
    // unresolved.
    if (pack && pack->deserialize_ != REF_INLINE && pack->deserialize_ != REF_NULL) pack->DeserialzieFinal();
  }
}

int32_t DataPack::GetPendingCount() {
  return static_cast<int32_t>(
      std::count_if(PendingPacks().begin(), PendingPacks().end(), [](const auto& w) { return !w.expired(); }));
}

void DataPack::DeserialzieCancel() {
  // Compares the pack's own address, not its owner, so other packs kept by the same holder go on
  // waiting. Entries whose pack has died are dropped along the way.
  std::erase_if(PendingPacks(), [this](const std::weak_ptr<DataPack>& w) {
    const auto pack = w.lock();
    return !pack || pack.get() == this;
  });
}

void DataPack::DeserialzieFinal() {
  AppData& app = AppData::GetInstance();
  // The owned objects of the game being read, while a load reads one.
  const PlayState& owned = app.ReadingState();
  const int32_t ref = deserialize_;
  // Master records come from the tables of AppData, while parts, aircraft and characters come from
  // the state being read, so a load does not pick up objects of another game.
  switch (type_) {
    case TYPE_PARTS:
      if (ref == REF_FITTED) {
        const int32_t list = deserializeParam_.size() == 4 ? deserializeParam_[0] : -1;
        const std::vector<AirplanePtr>* lists[] = {&owned.airplanes_, &owned.salvageAirplanes_,
                                                   &owned.trunkAirplanes_};
        if (list < 0 || list > 2) Stale(type_, list);
        // A bad aircraft index is reported under the aircraft type; a bad list, row or slot is
        // reported under the part type.
        const auto plane = Owned(*lists[list], TYPE_PLANE, deserializeParam_[1]);
        const int32_t row = deserializeParam_[2];
        const int32_t slot = deserializeParam_[3];
        const auto& rows = plane->parts_;
        // Rows may be missing or differ in length, so each row is checked before its slots are
        // measured.
        if (rows.IsNull() || row < 0 || row >= rows.Length() || rows[row].IsNull()) Stale(type_, row);
        if (slot < 0 || slot >= rows[row].Length()) Stale(type_, slot);
        data_ = rows[row][slot];
      } else {
        data_ = Owned(owned.parts_, type_, ref);
      }
      break;
    case TYPE_PLANE:
      data_ = Owned(owned.airplanes_, type_, ref);
      break;
    case TYPE_ITEM_DATA:
      data_ = Record(app.itemData_, type_, ref);
      break;
    case TYPE_CHARA:
      data_ = Record(owned.characters_, type_, ref);
      break;
    case TYPE_PARTS_DATA:
      data_ = Record(app.partsData_, type_, ref);
      break;
    case TYPE_PLANE_DATA:
      data_ = Record(app.airplaneData_, type_, ref);
      break;
    case TYPE_TECHNOLOGY:
      data_ = Record(app.technologyData_, type_, ref);
      break;
    case TYPE_ITEM:
      data_ = Owned(app.items_, type_, ref);
      break;
    case TYPE_INTEGER:
      // Each pack gets its own box, so packs that shared one integer before the save no longer
      // compare equal after the load.
      data_ = std::make_shared<JInteger>(ref);
      break;
    case TYPE_SKILL_DATA:
      data_ = Record(app.skillData_, type_, ref);
      break;
    case TYPE_FLOOR_DATA:
      data_ = Record(app.floorData_, type_, ref);
      break;
    case TYPE_FLOOR:
      resolveFloor(owned, ref);
      break;
    default:
      Stale(type_, ref);
  }
  // Reached only on success. A stale reference throws earlier and leaves its number in the pack.
  deserialize_ = -1;
  deserializeParam_.clear();
}

}  // namespace game

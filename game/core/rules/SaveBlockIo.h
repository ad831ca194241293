#pragma once
// The two directions of a game-save block. A block's fields are listed once,
// in a walk that takes either side (game/core/rules/SaveBlocks.h):
//
//   template <class Io, class State>
//   void ChallengeInfoBlock(Io& io, State& s) {
//     io.IntList(s.challengePilots_);
//     io.Int(s.challengeStage_);
//     io.Object(s.challengeCoop_);
//   }
//
// BlockWriter walks a const state and writes each field; BlockReader walks a
// fresh state and fills each field from the block, so a field is written
// and read back at the same place of the same list. The encodings are the
// save's own (big-endian, StreamUtil's texts and arrays). The reader checks
// every count against the bytes the block still holds before it allocates,
// and names what it was reading when a count is wrong.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/GameTypes.h"

namespace game {

class DataPack;

// Writes the fields a block walk names, in its order.
class BlockWriter {
 public:
  static constexpr bool kReading = false;

  // version: the layout written (the walks read it where older layouts
  // differ).
  BlockWriter(std::shared_ptr<orvel::OutputStream> os, int32_t version) : os_(std::move(os)), version_(version) {}

  int32_t Version() const { return version_; }
  const std::shared_ptr<orvel::OutputStream>& Stream() const { return os_; }

  void Int(int32_t v) { orvel::StreamUtil::WriteInt(os_, v); }
  void Long(int64_t v) { orvel::StreamUtil::WriteLong(os_, v); }
  void Bool(bool v) { orvel::StreamUtil::WriteBoolean(os_, v); }
  void Text(const String& v) { orvel::StreamUtil::WriteString(os_, v); }
  // int length (-1 none) and the bytes.
  void Bytes(const ByteArray& v) { orvel::StreamUtil::Write(os_, v, true); }
  // StreamUtil's array form with a four-byte count (-1 none).
  template <class E>
  void Array(const sys::Array<E>& v) {
    orvel::StreamUtil::WriteArray(os_, v, 4);
  }
  // An int array in the array form, a missing one read back as empty.
  void IntList(const IntArray& v) { Array(v); }
  // A text, a missing one read back as empty.
  void TextNotNull(const String& v) { Text(v); }
  // A value of 0 to 255 in one byte.
  void UnsignedByte(int32_t v, const char16_t* what);
  // Exactly n ints, without a count; places a short or missing array lacks
  // are written as 0.
  void FixedInts(const IntArray& v, int32_t n);
  // int count (0 for a missing array), then the ints.
  void IntsWithCount(const IntArray& v, const char16_t* what);
  // A count byte (at most 127) and the ints of the array.
  void ByteCountPrefix(const IntArray& v, const char16_t* what);
  // A list of texts or of long rows in the array form (int count, then
  // each element's own array form).
  void Rows(const std::vector<String>& rows);
  void Rows(const std::vector<LongArray>& rows);
  // A byte count (at most max) and that many ints.
  void ByteCountInts(const IntArray& v, int32_t max, const char16_t* what);
  // A byte count (N) and N ints.
  template <size_t N>
  void ByteCountArray(const std::array<int32_t, N>& v, const char16_t* /*what*/) {
    orvel::StreamUtil::WriteByte(os_, static_cast<uint8_t>(N));
    for (int32_t x : v) Int(x);
  }

  // int count, then each element's walk.
  template <class T, class F>
  void List(const std::vector<T>& list, int32_t /*minBytes*/, const char16_t* what, F&& each) {
    Int(checkedCount(list.size(), INT32_MAX, what));
    for (const T& e : list) each(*this, e);
  }
  // A byte count that a reader takes as signed (at most 127 entries), then
  // each element's walk.
  template <class T, class F>
  void ByteList(const std::vector<T>& list, int32_t /*minBytes*/, const char16_t* what, F&& each) {
    orvel::StreamUtil::WriteByte(os_, static_cast<uint8_t>(checkedCount(list.size(), 127, what)));
    for (const T& e : list) each(*this, e);
  }
  // An object's own record, written without a length or a presence mark.
  template <class T>
  void Record(const std::shared_ptr<T>& obj, const char16_t* what) {
    if (!obj) throw sys::InvalidOperationException(String(what) + u": an empty place");
    obj->Serialize(os_);
  }
  // int count, then each object's record.
  template <class T>
  void Records(const std::vector<std::shared_ptr<T>>& list, int32_t minBytes, const char16_t* what) {
    List(list, minBytes, what, [what](BlockWriter& io, const std::shared_ptr<T>& obj) { io.Record(obj, what); });
  }
  // A presence bool, then the record when present.
  template <class T>
  void Object(const std::shared_ptr<T>& obj) {
    Bool(obj != nullptr);
    if (obj) obj->Serialize(os_);
  }
  // The record of a block that a game without the object leaves empty.
  template <class T>
  void OptionalRecord(const std::shared_ptr<T>& obj) {
    if (obj) obj->Serialize(os_);
  }
  // int count, then each reference's record.
  void Packs(const std::vector<DataPack>& packs, const char16_t* what);
  // int count, then per object a presence byte and its record.
  template <class T>
  void ObjectList(const std::vector<std::shared_ptr<T>>& list, const char16_t* what) {
    Int(checkedCount(list.size(), INT32_MAX, what));
    for (const auto& obj : list) orvel::StreamUtil::WriteObject(os_, obj);
  }
  // A count (int, or a byte of at most 127) and each pilot's id.
  template <class C, class Table>
  void PilotList(const std::vector<std::shared_ptr<C>>& list, const Table& /*characters*/, bool byteCount,
                 const char16_t* what, bool /*membersOnly*/) {
    if (byteCount) {
      orvel::StreamUtil::WriteByte(os_, static_cast<uint8_t>(checkedCount(list.size(), 127, what)));
    } else {
      Int(checkedCount(list.size(), INT32_MAX, what));
    }
    for (const auto& pilot : list) Int(pilot->id_);
  }
  // A pilot's id, -1 for an empty place; with membersOnly a pilot who is no
  // squadron member is written as -1 too (its place keeps it).
  template <class C, class Table>
  void PilotId(const std::shared_ptr<C>& pilot, const Table& /*characters*/, bool membersOnly = false) {
    Int(pilot && (!membersOnly || pilot->state_ == C::STATE_MEMBER) ? pilot->id_ : -1);
  }
  // An owned aircraft's id, -1 for an empty place.
  template <class P, class List>
  void PlaneId(const std::shared_ptr<P>& plane, const List& /*owned*/) {
    Int(plane ? plane->id_ : -1);
  }

 private:
  static int32_t checkedCount(size_t n, int32_t max, const char16_t* what);

  std::shared_ptr<orvel::OutputStream> os_;
  int32_t version_;
};

// Fills the fields a block walk names from a block, in its order.
class BlockReader {
 public:
  static constexpr bool kReading = true;

  // version: the layout of the record being read.
  BlockReader(std::shared_ptr<orvel::InputStream> is, int32_t version) : is_(std::move(is)), version_(version) {}

  int32_t Version() const { return version_; }
  const std::shared_ptr<orvel::InputStream>& Stream() const { return is_; }
  // The next block to read; the packs read and the lost ids so far stay.
  void Open(std::shared_ptr<orvel::InputStream> is) { is_ = std::move(is); }
  // Bytes of the block not yet read (-1 when the stream cannot tell).
  int64_t Remaining() const { return is_->Remaining(); }
  // Notes a record the load dropped, for the error log.
  void Lost(const String& line) { lost_.push_back(line); }

  void Int(int32_t& v) { v = orvel::StreamUtil::ReadInt(is_); }
  void Long(int64_t& v) { v = orvel::StreamUtil::ReadLong(is_); }
  void Bool(bool& v) { v = orvel::StreamUtil::ReadBoolean(is_); }
  void Text(String& v) { v = orvel::StreamUtil::ReadString(is_); }
  void Bytes(ByteArray& v) { v = orvel::StreamUtil::Read(is_, true); }
  template <class E>
  void Array(sys::Array<E>& v) {
    v = orvel::StreamUtil::ReadArray<sys::Array<E>>(is_, 4);
  }
  void IntList(IntArray& v) {
    Array(v);
    if (v.IsNull()) v = IntArray(0);
  }
  void TextNotNull(String& v) {
    Text(v);
    if (v.IsNull()) v = String(u"");
  }
  void UnsignedByte(int32_t& v, const char16_t* /*what*/) { v = orvel::StreamUtil::ReadUnsignedByte(is_); }
  // Exactly n ints into a new array of n.
  void FixedInts(IntArray& v, int32_t n);
  void IntsWithCount(IntArray& v, const char16_t* what);
  // A signed count byte and that many ints into the array from its front;
  // a count beyond the array's places fails, a negative one fills nothing.
  void ByteCountPrefix(IntArray& v, const char16_t* what);
  void Rows(std::vector<String>& rows);
  void Rows(std::vector<LongArray>& rows);
  // A byte count and that many ints, into a new array.
  void ByteCountInts(IntArray& v, int32_t max, const char16_t* what);
  // A byte count and that many ints, of which the first N are kept (places
  // beyond the count are 0).
  template <size_t N>
  void ByteCountArray(std::array<int32_t, N>& v, const char16_t* what) {
    const int32_t k = checkCount(orvel::StreamUtil::ReadUnsignedByte(is_), 4, what);
    v = {};
    for (int32_t j = 0; j < k; ++j) {
      const int32_t x = orvel::StreamUtil::ReadInt(is_);
      if (static_cast<size_t>(j) < N) v[static_cast<size_t>(j)] = x;
    }
  }

  // A count of elements of at least minBytes bytes each that the block can
  // still hold; the list becomes that many default elements, each filled by
  // its walk.
  template <class T, class F>
  void List(std::vector<T>& list, int32_t minBytes, const char16_t* what, F&& each) {
    fill(list, Count(minBytes, what), each);
  }
  // A signed count byte: above 127 it reads as negative and gives an empty
  // list.
  template <class T, class F>
  void ByteList(std::vector<T>& list, int32_t minBytes, const char16_t* what, F&& each) {
    const int32_t stored = static_cast<int8_t>(orvel::StreamUtil::ReadByte(is_));
    fill(list, stored < 0 ? 0 : checkCount(stored, minBytes, what), each);
  }
  template <class T>
  void Record(std::shared_ptr<T>& obj, const char16_t* /*what*/) {
    obj = std::make_shared<T>();
    obj->Deserialize(is_);
  }
  template <class T>
  void Records(std::vector<std::shared_ptr<T>>& list, int32_t minBytes, const char16_t* what) {
    List(list, minBytes, what, [what](BlockReader& io, std::shared_ptr<T>& obj) { io.Record(obj, what); });
  }
  template <class T>
  void Object(std::shared_ptr<T>& obj) {
    bool present = false;
    Bool(present);
    obj.reset();
    if (present) Record(obj, nullptr);
  }
  // An empty block gives a new object that reads nothing.
  template <class T>
  void OptionalRecord(std::shared_ptr<T>& obj) {
    obj = std::make_shared<T>();
    if (is_->Remaining() != 0) obj->Deserialize(is_);
  }
  // The packs are read now and resolved in the load's second pass, once
  // every owner list is in place; Resolve then gives the lists their values.
  void Packs(std::vector<DataPack>& packs, const char16_t* what);
  // The references of the packs read, once they have resolved: each list
  // read by Packs takes its values.
  void ResolvePacks();
  // A missing entry is left out.
  template <class T>
  void ObjectList(std::vector<std::shared_ptr<T>>& list, const char16_t* what) {
    const int32_t n = Count(1, what);
    list.clear();
    for (int32_t i = 0; i < n; ++i) {
      auto obj = orvel::StreamUtil::ReadObject<std::shared_ptr<T>>(is_);
      if (obj) list.push_back(std::move(obj));
    }
  }
  // Ids of pilots read before: an id that names none is left out and kept
  // for the error log as what + id + "/" + the number of pilots; with
  // membersOnly a pilot who is no squadron member is left out silently.
  // The byte count is signed: above 127 it gives an empty list.
  template <class C, class Table>
  void PilotList(std::vector<std::shared_ptr<C>>& list, const Table& characters, bool byteCount, const char16_t* what,
                 bool membersOnly) {
    int32_t n = 0;
    if (byteCount) {
      n = static_cast<int8_t>(orvel::StreamUtil::ReadByte(is_));
      n = n < 0 ? 0 : checkCount(n, 4, what);
    } else {
      n = Count(4, what);
    }
    const int32_t count = characters.IsNull() ? 0 : characters.Length();
    list.clear();
    for (int32_t i = 0; i < n; ++i) {
      const int32_t id = orvel::StreamUtil::ReadInt(is_);
      if (id < 0 || id >= count || !characters[id]) {
        lost(what, id, count);
        continue;
      }
      if (!membersOnly || characters[id]->state_ == C::STATE_MEMBER) list.push_back(characters[id]);
    }
  }
  // The error-log lines of the ids that named no pilot, in reading order;
  // taking them empties the list.
  std::vector<String> TakeLost() { return std::exchange(lost_, {}); }
  // -1, or an id beyond the pilots read, gives an empty place.
  template <class C, class Table>
  void PilotId(std::shared_ptr<C>& pilot, const Table& characters, bool /*membersOnly*/ = false) {
    int32_t id = -1;
    Int(id);
    pilot = id >= 0 && !characters.IsNull() && id < characters.Length() ? characters[id] : nullptr;
  }
  // -1 gives an empty place, any other id the owned aircraft of that id
  // added last (none when no aircraft has it).
  template <class P, class List>
  void PlaneId(std::shared_ptr<P>& plane, const List& owned) {
    int32_t id = -1;
    Int(id);
    plane.reset();
    if (id == -1) return;
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
      if (*it && (*it)->id_ == id) {
        plane = *it;
        return;
      }
    }
  }

  // An int count of elements of at least elementBytes bytes each that the
  // block can still hold.
  int32_t Count(int32_t elementBytes, const char16_t* what);

 private:
  int32_t checkCount(int32_t count, int32_t elementBytes, const char16_t* what) const;
  void lost(const char16_t* what, int32_t id, int32_t count);
  template <class T, class F>
  void fill(std::vector<T>& list, int32_t n, F& each) {
    list.clear();
    list.resize(static_cast<size_t>(n));
    for (T& e : list) each(*this, e);
  }

  std::shared_ptr<orvel::InputStream> is_;
  int32_t version_;
  struct PendingPacks {
    std::vector<DataPack>* list;
    std::vector<std::shared_ptr<DataPack>> packs;
  };
  std::vector<PendingPacks> pending_;
  std::vector<String> lost_;
};

}  // namespace game

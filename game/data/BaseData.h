#pragma once
// The base of every master-data record: an id, flag bits from the row's flag
// column, and the six operations through which the game core treats all
// records alike (poll timing, terms, the not-found test, and the reset, save
// and load of the record's run-time state).
//
// The run-time states of a table are saved in one block: a 16-bit count of
// the non-empty records, then per record its 16-bit index, the 32-bit length
// of its state and the bytes its Serialize wrote. Reading gives each record
// a stream of exactly its length, so a record that reads past its own bytes
// is damage rather than a silent shift of every later record; a record whose
// index lies past the table or names an empty entry is skipped by its length.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace game {

using orvel::String;
using ByteArray = sys::Array<uint8_t>;

class BaseData : public sys::Object {
 public:
  // Shared by the record classes.
  static constexpr int32_t FLAG_INIT_FIND = 1;
  static constexpr int32_t STATE_UNFINDED = 0;
  static constexpr int32_t STATE_FINDED = 1;

  BaseData() = default;
  ~BaseData() override = default;

  virtual int32_t GetTiming() { return 0; }
  virtual bool CheckTerm() { return false; }
  virtual bool CheckNotFind() { return false; }
  virtual void NewGame() {}
  virtual void Deserialize(const orvel::InputStreamPtr& /*stream*/) {}
  virtual void Serialize(const orvel::OutputStreamPtr& /*os*/) {}

  // Any bit of the mask is set in flag_.
  bool Check(int32_t bit) const { return (flag_ & bit) != 0; }

  // The state block of a table (entries may be null). A table of more
  // non-empty records or indexes than 16 bits hold fails before anything is
  // written.
  static ByteArray WriteStateBlock(const sys::Array<std::shared_ptr<BaseData>>& records);
  // Reads a state block into the records. Negative indexes, negative lengths
  // and records that read past their own length raise IllegalFileException.
  static void ReadStateBlock(const sys::Array<std::shared_ptr<BaseData>>& records, const ByteArray& block);
  // The tab-separated cells of a table line; fewer than `columns` raise an
  // IllegalFileException naming the row kind (`what`) and both counts.
  static sys::Array<String> SplitRow(const String& src, int32_t columns, const char16_t* what);

  int32_t id_ = 0;
  int32_t flag_ = 0;
};

using BaseDataPtr = std::shared_ptr<BaseData>;

// The entry at index id of a record table, or null when the table holds none
// there (a null table, a negative id, an id past the end or an empty entry).
template <class T>
std::shared_ptr<T> RecordAt(const sys::Array<std::shared_ptr<T>>& table, int32_t id) {
  return !table.IsNull() && id >= 0 && id < table.Length() ? table[id] : nullptr;
}

}  // namespace game

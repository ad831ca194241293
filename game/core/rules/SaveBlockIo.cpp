/*
 * Writes and reads the parts of a save block that need a loop or a check. The methods come in
 * pairs that must keep the same order and widths, since the fields carry no marks of their own.
 * The writer throws InvalidOperationException when a value doesn't fit its encoding, the reader
 * IllegalFileException when a count can't be right. Packs alone take two steps on reading: Packs
 * holds them in pending_, and ResolvePacks later copies them into the caller's vector, which must
 * still exist at the same address.
 */
#include "game/core/rules/SaveBlockIo.h"

#include "framework/runtime/lang/JString.h"
#include "game/model/DataPack.h"

namespace game {

using orvel::JString;
using orvel::StreamUtil;

// --- BlockWriter -----------------------------------------------------------

int32_t BlockWriter::checkedCount(size_t n, int32_t max, const char16_t* what) {
  // Compared before any narrowing: 300 entries cast straight to a byte would be stored as 44, and
  // the reader would lose its place.
  if (n > static_cast<size_t>(max)) {
    throw sys::InvalidOperationException(String(what) + u": " + JString::ValueOf(static_cast<int64_t>(n)) +
                                         u" entries do not fit the count");
  }
  return static_cast<int32_t>(n);
}

void BlockWriter::UnsignedByte(int32_t v, const char16_t* what) {
  if (v < 0 || v > 255) {
    throw sys::InvalidOperationException(String(what) + u": " + JString::ValueOf(v) + u" does not fit its byte");
  }
  StreamUtil::WriteByte(os_, static_cast<uint8_t>(v));
}

void BlockWriter::FixedInts(const IntArray& v, int32_t n) {
  // Entries from n on are not written: five ints with n = 3 lose the last two.
  for (int32_t i = 0; i < n; ++i) Int(!v.IsNull() && i < v.Length() ? v[i] : 0);
}

void BlockWriter::IntsWithCount(const IntArray& v, const char16_t* /*what*/) {
  // A missing array and an empty one are written alike, so both read back as empty.
  const int32_t n = v.IsNull() ? 0 : v.Length();
  Int(n);
  for (int32_t i = 0; i < n; ++i) Int(v[i]);
}

void BlockWriter::ByteCountInts(const IntArray& v, int32_t max, const char16_t* what) {
  const int32_t n = v.IsNull() ? 0 : v.Length();
  StreamUtil::WriteByte(os_, static_cast<uint8_t>(checkedCount(static_cast<size_t>(n), max, what)));
  for (int32_t i = 0; i < n; ++i) Int(v[i]);
}

// The limit is 127 because the reader takes this byte as signed: 128 would come back as -128 and
// leave the ints unread in the stream.
void BlockWriter::ByteCountPrefix(const IntArray& v, const char16_t* what) { ByteCountInts(v, 127, what); }

void BlockWriter::Rows(const std::vector<String>& rows) {
  StringArray array(static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) array[static_cast<int32_t>(i)] = rows[i];
  Array(array);
}

void BlockWriter::Rows(const std::vector<LongArray>& rows) {
  LongTable array(static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) array[static_cast<int32_t>(i)] = rows[i];
  Array(array);
}

void BlockWriter::Packs(const std::vector<DataPack>& packs, const char16_t* what) {
  Int(checkedCount(packs.size(), INT32_MAX, what));
  for (const DataPack& pack : packs) pack.Serialize(os_);
}

// --- BlockReader -----------------------------------------------------------

int32_t BlockReader::checkCount(int32_t count, int32_t elementBytes, const char16_t* what) const {
  const int64_t remaining = is_->Remaining();
  // The product is taken in 64 bits, as 0x40000000 times 4 would wrap to 0 in 32. Ten ints with 36
  // bytes left fail, since they need 40. When the stream can't tell what remains, only the sign is
  // tested.
  if (count < 0 || (remaining >= 0 && static_cast<int64_t>(count) * elementBytes > remaining)) {
    throw orvel::IllegalFileException(String(what) + u": count " + JString::ValueOf(count) + u" with " +
                                      JString::ValueOf(remaining) + u" bytes left");
  }
  return count;
}

int32_t BlockReader::Count(int32_t elementBytes, const char16_t* what) {
  return checkCount(StreamUtil::ReadInt(is_), elementBytes, what);
}

void BlockReader::lost(const char16_t* what, int32_t id, int32_t count) {
  lost_.push_back(String(what) + JString::ValueOf(id) + u"/" + JString::ValueOf(count));
}

void BlockReader::FixedInts(IntArray& v, int32_t n) {
  v = IntArray(n);
  for (int32_t i = 0; i < n; ++i) v[i] = StreamUtil::ReadInt(is_);
}

void BlockReader::IntsWithCount(IntArray& v, const char16_t* what) {
  const int32_t n = Count(4, what);
  v = IntArray(n);
  for (int32_t i = 0; i < n; ++i) v[i] = StreamUtil::ReadInt(is_);
}

void BlockReader::ByteCountInts(IntArray& v, int32_t /*max*/, const char16_t* what) {
  // Read as unsigned, so counts up to 255 pass if the bytes are there; max is enforced only on
  // writing.
  const int32_t n = checkCount(StreamUtil::ReadUnsignedByte(is_), 4, what);
  v = IntArray(n);
  for (int32_t i = 0; i < n; ++i) v[i] = StreamUtil::ReadInt(is_);
}

void BlockReader::ByteCountPrefix(IntArray& v, const char16_t* what) {
  const int32_t n = static_cast<int8_t>(StreamUtil::ReadByte(is_));
  // The caller sizes the array beforehand. With 3 entries for 5 places, the last two keep the
  // values they had.
  const int32_t places = v.IsNull() ? 0 : v.Length();
  if (n > places) {
    throw orvel::IllegalFileException(String(what) + u": " + JString::ValueOf(n) + u" entries for " +
                                      JString::ValueOf(places) + u" places");
  }
  for (int32_t i = 0; i < n; ++i) v[i] = StreamUtil::ReadInt(is_);
}

void BlockReader::Rows(std::vector<String>& rows) {
  // Read before the list is cleared, so a read that throws leaves the old rows; a missing array
  // gives an empty list.
  const auto array = StreamUtil::ReadArray<StringArray>(is_, 4);
  rows.clear();
  for (int32_t i = 0; !array.IsNull() && i < array.Length(); ++i) rows.push_back(array[i]);
}

void BlockReader::Rows(std::vector<LongArray>& rows) {
  const auto array = StreamUtil::ReadArray<LongTable>(is_, 4);
  rows.clear();
  for (int32_t i = 0; !array.IsNull() && i < array.Length(); ++i) rows.push_back(array[i]);
}

void BlockReader::Packs(std::vector<DataPack>& packs, const char16_t* what) {
  const int32_t n = Count(1, what);
  PendingPacks pending{&packs, {}};
  pending.packs.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    // Held by pointer, so each pack stays where it was filled when the pending entry is moved.
    auto pack = std::make_shared<DataPack>();
    pack->Deserialize(is_);
    pending.packs.push_back(std::move(pack));
  }
  // Reached only after all the packs are read: a failure above leaves the list as it was and adds
  // nothing to pending_. From here until ResolvePacks the list is empty.
  packs.clear();
  pending_.push_back(std::move(pending));
}

void BlockReader::ResolvePacks() {
  for (PendingPacks& pending : pending_) {
    pending.list->clear();
    pending.list->reserve(pending.packs.size());
    for (const auto& pack : pending.packs) pending.list->push_back(*pack);
  }
  // Drops the held packs, so a second call changes nothing.
  pending_.clear();
}

}  // namespace game

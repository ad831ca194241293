/*
 * Splits table rows into cells, and packs the run-time state of a whole record table into one byte
 * block and back. The writer checks the indexes and the count first, then stores each record's
 * bytes behind its index and length. The reader uses that length to hand each record its own
 * stream, or to step over records the table does not hold.
 */
#include "game/data/BaseData.h"

#include <limits>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"

namespace game {

sys::Array<String> BaseData::SplitRow(const String& src, int32_t columns, const char16_t* what) {
  sys::Array<String> cells = orvel::StringUtil::Split(src, u"\t");
  // Extra cells are let through and returned too.
  if (cells.Length() < columns) {
    throw orvel::IllegalFileException(String(what) + u" row has " + orvel::JInteger::ToString(cells.Length()) +
                                      u" cells, needs " + orvel::JInteger::ToString(columns));
  }
  return cells;
}

using orvel::StreamUtil;

ByteArray BaseData::WriteStateBlock(const sys::Array<std::shared_ptr<BaseData>>& records) {
  int32_t count = 0;
  for (int32_t i = 0; i < records.Length(); ++i) {
    if (!records[i]) continue;
    ++count;
    if (i > std::numeric_limits<int16_t>::max()) {
      throw sys::InvalidOperationException(u"state block: index " + orvel::JString::ValueOf(i) +
                                           u" does not fit 16 bits");
    }
  }
  // Indexes 0 to 32767 all pass the index test, yet a table full up to there has 32768 records,
  // one more than the count can hold.
  if (count > std::numeric_limits<int16_t>::max()) {
    throw sys::InvalidOperationException(u"state block: " + orvel::JString::ValueOf(count) + u" records");
  }
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteShort(os, static_cast<int16_t>(count));
  for (int32_t i = 0; i < records.Length(); ++i) {
    if (!records[i]) continue;
    // Each record writes to its own buffer because the length goes ahead of the bytes and is known
    // only after Serialize returns.
    auto state = std::make_shared<orvel::ByteArrayOutputStream>();
    records[i]->Serialize(state);
    const ByteArray bytes = state->ToByteArray();
    StreamUtil::WriteShort(os, static_cast<int16_t>(i));
    StreamUtil::WriteInt(os, bytes.Length());
    os->Write(bytes);
  }
  return os->ToByteArray();
}

void BaseData::ReadStateBlock(const sys::Array<std::shared_ptr<BaseData>>& records, const ByteArray& block) {
  const auto is = std::make_shared<orvel::ByteArrayInputStream>(block);
  const int32_t count = StreamUtil::ReadShort(is);
  if (count < 0) throw orvel::IllegalFileException(u"state block: count " + orvel::JString::ValueOf(count));
  for (int32_t n = 0; n < count; ++n) {
    const int32_t index = StreamUtil::ReadShort(is);
    const int32_t length = StreamUtil::ReadInt(is);
    if (index < 0 || length < 0) {
      throw orvel::IllegalFileException(u"state block: record " + orvel::JString::ValueOf(index) + u" length " +
                                        orvel::JString::ValueOf(length));
    }
    // Taken from the stream before the index is tested against the table, so that a skipped record
    // still leaves the stream at the next one.
    const ByteArray bytes = StreamUtil::Read(is, length);
    if (index >= records.Length() || !records[index]) continue;
    try {
      // A record that reads fewer bytes than it was given passes, and the rest are dropped with
      // its stream. Records already read keep their new state if a later one throws.
      records[index]->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
    } catch (const sys::EndOfStreamException&) {
      throw orvel::IllegalFileException(u"state block: record " + orvel::JString::ValueOf(index) + u" reads past its " +
                                        orvel::JString::ValueOf(length) + u" bytes");
    }
  }
}

}  // namespace game

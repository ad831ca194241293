/*
 * Saves and restores a paused script run, with the script itself stored in one of two ways. A
 * script that has a number goes out as that number alone, and its rows are looked up in AppData on
 * reading. For number -1 the rows follow the other fields, each preceded by a length byte.
 * Serialize and Deserialize must keep the same field order and the same -1 test, since the stream
 * carries no field tags.
 */
#include "game/model/DelayEvent.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"

namespace game {

DelayEvent::DelayEvent(const sys::Array<sys::Array<int32_t>>& script, int32_t line, int32_t wait, int32_t hour,
                       int32_t chara, const String& args, const sys::Array<int32_t>& argi)
    : delayId_(AppData::GetInstance().GetDelayId(script)),
      line_(line),
      wait_(wait),
      hour_(hour),
      chara_(chara),
      script_(script),
      args_(args),
      argi_(argi.IsNull() ? argi : argi.Clone()) {}

namespace {

using orvel::StreamUtil;

// A count read from the stream: not negative and, where the stream knows
// its length, no more items of itemBytes than remain.
int32_t CheckedCount(const orvel::InputStreamPtr& stream, int32_t count, int64_t itemBytes) {
  const int64_t remaining = stream->Remaining();
  // A negative remaining means the stream cannot tell its length, so only the sign is checked
  // then. The product is 64-bit, so a huge count cannot wrap past the test. With 10 bytes left, 2
  // ints pass (8) and 3 throw (12).
  if (count < 0 || (remaining >= 0 && int64_t{count} * itemBytes > remaining)) {
    throw orvel::IllegalFileException(u"delayed event: bad count");
  }
  return count;
}

}  // namespace

void DelayEvent::Serialize(const orvel::OutputStreamPtr& os) const {
  const bool inlineScript = delayId_ == -1 && !script_.IsNull();
  if (inlineScript) {
    if (script_.Length() > INLINE_MAX) throw sys::InvalidOperationException(u"delayed event: too many rows to save");
    for (const auto& row : script_) {
      if (!row.IsNull() && row.Length() > INLINE_MAX) {
        throw sys::InvalidOperationException(u"delayed event: a row too long to save");
      }
    }
  }
  StreamUtil::WriteInt(os, delayId_);
  StreamUtil::WriteInt(os, line_);
  StreamUtil::WriteInt(os, wait_);
  StreamUtil::WriteInt(os, hour_);
  StreamUtil::WriteInt(os, chara_);
  // Null is written as the empty string, so the two are the same after loading.
  StreamUtil::WriteString(os, args_.IsNull() ? String(u"") : args_);
  StreamUtil::WriteInt(os, argi_.IsNull() ? 0 : argi_.Length());
  for (int32_t v : argi_) StreamUtil::WriteInt(os, v);
  if (delayId_ != -1) return;
  // 127 is the most an int8_t holds; 128 would turn into -128. A null script is written as 0 rows
  // and comes back as an empty array.
  StreamUtil::WriteByte(os, static_cast<int8_t>(inlineScript ? script_.Length() : 0));
  for (int32_t r = 0; inlineScript && r < script_.Length(); ++r) {
    const auto& row = script_[r];
    StreamUtil::WriteByte(os, static_cast<int8_t>(row.IsNull() ? 0 : row.Length()));
    for (int32_t v : row) StreamUtil::WriteInt(os, v);
  }
}

void DelayEvent::Deserialize(const orvel::InputStreamPtr& stream) {
  delayId_ = StreamUtil::ReadInt(stream);
  line_ = StreamUtil::ReadInt(stream);
  wait_ = StreamUtil::ReadInt(stream);
  hour_ = StreamUtil::ReadInt(stream);
  chara_ = StreamUtil::ReadInt(stream);
  args_ = StreamUtil::ReadString(stream);
  // Checked before the array is made, so a damaged count is refused ahead of the allocation when
  // the stream knows its length.
  const int32_t n = CheckedCount(stream, StreamUtil::ReadInt(stream), 4);
  argi_ = sys::Array<int32_t>(n);
  for (int32_t i = 0; i < n; ++i) argi_[i] = StreamUtil::ReadInt(stream);
  if (delayId_ != -1) {
    script_ = AppData::GetInstance().GetDelayScript(delayId_);
    return;
  }
  // Each row takes at least its own length byte, hence an item size of 1.
  const int32_t rows = CheckedCount(stream, StreamUtil::ReadByte(stream), 1);
  script_ = sys::Array<sys::Array<int32_t>>(rows);
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t len = CheckedCount(stream, StreamUtil::ReadByte(stream), 4);
    sys::Array<int32_t> row(len);
    for (int32_t i = 0; i < len; ++i) row[i] = StreamUtil::ReadInt(stream);
    script_[r] = row;
  }
}

}  // namespace game

#include <string>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/GameDataRecord.h"

namespace orvel {

namespace {

void WriteUtf8(const std::shared_ptr<OutputStream>& os, const String& text) {
  if (text.IsNull()) {
    StreamUtil::WriteInt(os, -1);
    return;
  }
  const std::string utf8 = text.ToUtf8();
  StreamUtil::WriteInt(os, static_cast<int32_t>(utf8.size()));
  for (char c : utf8) StreamUtil::WriteByte(os, static_cast<int8_t>(c));
}

int32_t CheckedLength(const std::shared_ptr<InputStream>& stream, int32_t n) {
  const int64_t remaining = stream->Remaining();
  if (n < -1 || (remaining >= 0 && n > remaining)) {
    throw IllegalFileException(u"game data row: bad length");
  }
  return n;
}

String ReadUtf8(const std::shared_ptr<InputStream>& stream) {
  const int32_t n = CheckedLength(stream, StreamUtil::ReadInt(stream));
  if (n == -1) return String();
  const ByteArray bytes = StreamUtil::Read(stream, n);
  if (bytes.Length() != n) throw IllegalFileException(u"game data row: cut short");
  std::string utf8(static_cast<size_t>(n), '\0');
  for (int32_t i = 0; i < n; ++i) utf8[static_cast<size_t>(i)] = static_cast<char>(bytes[i]);
  return String::FromUtf8(utf8);
}

}  // namespace

String GameDataRecord::GetString(const String& name) const {
  for (const auto& [n, v] : values_) {
    if (n == name) return v;
  }
  return String();
}

int32_t GameDataRecord::GetInteger(const String& name, int32_t def) const {
  const String v = GetString(name);
  return v.IsNull() ? def : JInteger::ParseInt(v);
}

void GameDataRecord::Serialize(const std::shared_ptr<OutputStream>& os) const {
  StreamUtil::WriteInt(os, -1);
  StreamUtil::WriteInt(os, friendId_);
  StreamUtil::WriteInt(os, number_);
  StreamUtil::WriteBoolean(os, true);
  StreamUtil::WriteInt(os, static_cast<int32_t>(values_.size()));
  for (const auto& [name, value] : values_) {
    WriteUtf8(os, name);
    WriteUtf8(os, value);
    StreamUtil::WriteBoolean(os, true);
    StreamUtil::WriteBoolean(os, false);
  }
}

void GameDataRecord::Deserialize(const std::shared_ptr<InputStream>& stream) {
  StreamUtil::ReadInt(stream);
  const int32_t friendId = StreamUtil::ReadInt(stream);
  const int32_t number = StreamUtil::ReadInt(stream);
  StreamUtil::ReadBoolean(stream);
  // Each value takes at least its two lengths and two flags.
  const int32_t n = StreamUtil::ReadInt(stream);
  const int64_t remaining = stream->Remaining();
  if (n < 0 || (remaining >= 0 && int64_t{n} * 10 > remaining)) {
    throw IllegalFileException(u"game data row: bad value count");
  }
  std::vector<std::pair<String, String>> values;
  for (int32_t i = 0; i < n; ++i) {
    String name = ReadUtf8(stream);
    String value = ReadUtf8(stream);
    StreamUtil::ReadBoolean(stream);
    StreamUtil::ReadBoolean(stream);
    values.emplace_back(std::move(name), std::move(value));
  }
  friendId_ = friendId;
  number_ = number;
  values_ = std::move(values);
}

}  // namespace orvel

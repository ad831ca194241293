#include "framework/io/serial/StreamUtil.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/sys/Utf.h"
#include "framework/app/Config.h"
#include "framework/io/serial/EncodeUtil.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

const float StreamUtil::FLOAT_NULL = std::bit_cast<float>(0x4CEB79A3u);

namespace {

// Largest block asked of a stream at once while the requested size is still
// unconfirmed: a damaged length prefix then costs at most this much memory
// beyond the bytes that really arrive.
constexpr int32_t kChunk = 64 * 1024;

[[noreturn]] void ThrowEof(int64_t request, int64_t read) {
  throw EOFException(String("request[") + String(std::to_string(request)) + u"] read[" +
                     String(std::to_string(read)) + u"]");
}

void CheckSize(int32_t size) {
  if (size < -1) {
    throw sys::OverflowException(String("invalid length[") + String(std::to_string(size)) + u"]");
  }
}

void CheckStream(const InputStreamPtr& stream) {
  if (!stream) sys::ThrowNullReference();
}

}  // namespace

ByteArray StreamUtil::Read(const InputStreamPtr& stream, int32_t size) {
  CheckSize(size);
  if (size == -1) return {};
  CheckStream(stream);
  if (size <= kChunk) {
    ByteArray buf(size);
    int32_t read = 0;
    while (read < size) {
      const int32_t n = stream->Read(buf, read, size - read);
      if (n <= 0) ThrowEof(size, read);
      read += n;
    }
    return buf;
  }
  // A large size comes from a length prefix that may be damaged: collect the
  // bytes in bounded blocks instead of trusting it with one allocation.
  ByteArray work(kChunk);
  std::vector<uint8_t> collected;
  int32_t read = 0;
  while (read < size) {
    const int32_t n = stream->Read(work, 0, std::min(kChunk, size - read));
    if (n <= 0) ThrowEof(size, read);
    collected.insert(collected.end(), work.begin(), work.begin() + n);
    read += n;
  }
  return ByteArray::From(collected);
}

ByteArray StreamUtil::Read(const InputStreamPtr& stream, const ByteArray& buf, int32_t size) {
  CheckSize(size);
  if (size == -1) return {};
  if (size < 1) return buf;
  CheckStream(stream);
  int32_t read = 0;
  while (read < size) {
    const int32_t n = stream->Read(buf, read, size - read);
    if (n <= 0) ThrowEof(size, read);
    read += n;
  }
  return buf;
}

ByteArray StreamUtil::Read(const InputStreamPtr& stream) {
  CheckStream(stream);
  ByteArray work(1024);
  std::vector<uint8_t> collected;
  for (;;) {
    const int32_t n = stream->Read(work, 0, 1024);
    if (n <= 0) break;
    collected.insert(collected.end(), work.begin(), work.begin() + n);
  }
  return ByteArray::From(collected);
}

ByteArray StreamUtil::Read(const InputStreamPtr& stream, bool size) {
  if (!size) return Read(stream);
  return Read(stream, ReadInt(stream));
}

int8_t StreamUtil::ReadByte(const InputStreamPtr& s) { return static_cast<int8_t>(Read(s, 1)[0]); }
uint8_t StreamUtil::ReadUnsignedByte(const InputStreamPtr& s) { return Read(s, 1)[0]; }
bool StreamUtil::ReadBoolean(const InputStreamPtr& s) { return Read(s, 1)[0] == 1; }
int16_t StreamUtil::ReadShort(const InputStreamPtr& s) { return EncodeUtil::ByteAryToShort(Read(s, 2), true); }
int16_t StreamUtil::ReadShortLE(const InputStreamPtr& s) { return EncodeUtil::ByteAryToShort(Read(s, 2), false); }
uint16_t StreamUtil::ReadUnsignedShort(const InputStreamPtr& s) { return EncodeUtil::ByteAryToUShort(Read(s, 2), true); }
int32_t StreamUtil::ReadInt(const InputStreamPtr& s) { return EncodeUtil::ByteAryToInt(Read(s, 4), true); }
int32_t StreamUtil::ReadIntLE(const InputStreamPtr& s) { return EncodeUtil::ByteAryToInt(Read(s, 4), false); }
uint32_t StreamUtil::ReadUnsignedInt(const InputStreamPtr& s) { return EncodeUtil::ByteAryToUInt(Read(s, 4), true); }
int64_t StreamUtil::ReadLong(const InputStreamPtr& s) { return EncodeUtil::ByteAryToLong(Read(s, 8), true); }
int64_t StreamUtil::ReadLongLE(const InputStreamPtr& s) { return EncodeUtil::ByteAryToLong(Read(s, 8), false); }
uint64_t StreamUtil::ReadUnsignedLong(const InputStreamPtr& s) { return EncodeUtil::ByteAryToULong(Read(s, 8), true); }
float StreamUtil::ReadFloat(const InputStreamPtr& s) { return EncodeUtil::ByteAryToFloat(Read(s, 4), true); }
double StreamUtil::ReadDouble(const InputStreamPtr& s) { return EncodeUtil::ByteAryToDouble(Read(s, 8), true); }

float StreamUtil::ReadFloat_iOS_OLD(const InputStreamPtr& s) {
  return static_cast<float>(ReadInt(s)) / 10000.0f;
}

String StreamUtil::ReadString(const InputStreamPtr& stream) {
  const ByteArray bytes = Read(stream, true);
  if (bytes.IsNull()) return String();
  String s = StringUtil::GetString(bytes);
  if (Config::SAVEDATA_LOCALIZE) s = ReadTranslate(s);
  return s;
}

void StreamUtil::_WriteBytes(const OutputStreamPtr& os, const ByteArray& bytes) {
  for (uint8_t b : bytes) os->Write(b);
}

void StreamUtil::Write(const OutputStreamPtr& os, const ByteArray& data, bool size) {
  if (size) {
    if (data.IsNull()) {
      WriteInt(os, int32_t{-1});
      return;
    }
    WriteInt(os, data.Length());
  } else if (data.IsNull()) {
    sys::ThrowNullReference();
  }
  if (data.Length() > 0) os->Write(data, 0, data.Length());
}

void StreamUtil::Write(const OutputStreamPtr& os, const ByteArray& data) { Write(os, data, false); }

void StreamUtil::WriteByte(const OutputStreamPtr& os, int8_t d) { os->Write(static_cast<uint8_t>(d)); }
void StreamUtil::WriteByte(const OutputStreamPtr& os, uint8_t d) { os->Write(d); }
void StreamUtil::WriteBoolean(const OutputStreamPtr& os, bool d) { os->Write(d ? 1 : 0); }
void StreamUtil::WriteShort(const OutputStreamPtr& os, int16_t d) { _WriteBytes(os, EncodeUtil::ShortToByteAry(d, true)); }
void StreamUtil::WriteShort(const OutputStreamPtr& os, uint16_t d) { _WriteBytes(os, EncodeUtil::ShortToByteAry(d, true)); }
void StreamUtil::WriteInt(const OutputStreamPtr& os, int32_t d) { _WriteBytes(os, EncodeUtil::IntToByteAry(d, true)); }
void StreamUtil::WriteInt(const OutputStreamPtr& os, uint32_t d) { _WriteBytes(os, EncodeUtil::IntToByteAry(d, true)); }
void StreamUtil::WriteLong(const OutputStreamPtr& os, int64_t d) { _WriteBytes(os, EncodeUtil::LongToByteAry(d, true)); }
void StreamUtil::WriteLong(const OutputStreamPtr& os, uint64_t d) { _WriteBytes(os, EncodeUtil::LongToByteAry(d, true)); }
void StreamUtil::WriteFloat(const OutputStreamPtr& os, float d) { _WriteBytes(os, EncodeUtil::FloatToByteAry(d, true)); }
void StreamUtil::WriteDouble(const OutputStreamPtr& os, double d) { _WriteBytes(os, EncodeUtil::DoubleToByteAry(d, true)); }

void StreamUtil::WriteString(const OutputStreamPtr& os, const String& data) {
  if (Config::SAVEDATA_LOCALIZE) WriteTranslate(data);
  if (data.IsNull()) {
    Write(os, ByteArray(), true);
    return;
  }
  const std::string utf8 = sys::utf::Utf16ToUtf8(data.View());
  ByteArray bytes(static_cast<int32_t>(utf8.size()));
  std::memcpy(bytes.Data(), utf8.data(), utf8.size());
  Write(os, bytes, true);
}

// ---- Save-text translation ----

namespace {

struct TranslationTables {
  std::mutex mutex;
  std::unordered_map<String, String> table;
  std::unordered_map<String, String> reverse;
};

TranslationTables& Tables() {
  static TranslationTables t;
  return t;
}

std::u16string ReplaceAll(std::u16string s, std::u16string_view from, std::u16string_view to) {
  std::size_t at = 0;
  while ((at = s.find(from, at)) != std::u16string::npos) {
    s.replace(at, from.size(), to);
    at += to.size();
  }
  return s;
}

// Texts that are never translated: missing, long, made of digits only, links
// and purchase identifiers.
bool Passes(const String& s) {
  if (s.IsNull() || s.Length() > 127) return false;
  const std::u16string_view v = s.View();
  if (std::all_of(v.begin(), v.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) return false;
  return !(v.starts_with(u"http://") || v.starts_with(u"https://") || v.starts_with(u"GPA."));
}

// The table's form of a text: line feeds and tabs escaped, backspaces removed.
String MakeKey(const String& s) {
  std::u16string k = ReplaceAll(s.Units(), u"\r\n", u"\n");
  k = ReplaceAll(std::move(k), u"\n", u"\\n");
  k = ReplaceAll(std::move(k), u"\t", u"\\t");
  std::erase(k, u'\b');
  return String(std::move(k));
}

void ParseTable(TranslationTables& t, const ByteArray& bytes) {
  const std::u16string text = sys::utf::Utf8ToUtf16(bytes.Span());
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string_view line(text.data() + start, end - start);
    const std::size_t tab = line.find(u'\t');
    if (tab != std::u16string_view::npos) {
      const std::u16string_view rest = line.substr(tab + 1);
      const String source(line.substr(0, tab));
      const String shown(rest.substr(0, rest.find(u'\t')));
      t.table.insert_or_assign(source, shown);
      t.reverse.insert_or_assign(shown, source);
    }
    start = end + 1;
  }
}

}  // namespace

String StreamUtil::ReadTranslate(const String& s) {
  if (!TranslateEnable) return s;
  TranslationTables& t = Tables();
  std::lock_guard lock(t.mutex);
  // The packaged table is read through the resource medium of the storage
  // layer; until that medium is available no table is found, and every text
  // passes unchanged, as for a build without the table.
  if (!Passes(s)) return s;
  const auto it = t.table.find(MakeKey(s));
  if (it == t.table.end()) return s;
  std::u16string shown = ReplaceAll(it->second.Units(), u"\\n", u"\n");
  shown = ReplaceAll(std::move(shown), u"\\t", u"\t");
  return String(std::move(shown));
}

void StreamUtil::WriteTranslate(const String& s) {
  // The collector of texts written to saves runs only inside the development
  // editor, which this build does not have.
  (void)s;
}

void StreamUtil::ResetTranslationForTest(const ByteArray& table) {
  TranslationTables& t = Tables();
  std::lock_guard lock(t.mutex);
  t.table.clear();
  t.reverse.clear();
  if (!table.IsNull()) ParseTable(t, table);
}

}  // namespace orvel

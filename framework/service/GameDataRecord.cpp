#include "framework/service/GameDataRecord.h"

#include <algorithm>
#include <string>

#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/OrvelBase.h"
#include "framework/service/OrvelGameDataText.h"

namespace orvel {

namespace {

ByteArray CopyOf(const ByteArray& a) {
  if (a.IsNull()) return a;
  ByteArray out(a.Length());
  std::copy(a.Data(), a.Data() + a.Length(), out.Data());
  return out;
}

int32_t CheckedLength(const InputStreamPtr& stream, int32_t n) {
  const int64_t remaining = stream->Remaining();
  if (n < -1 || (remaining >= 0 && n > remaining)) {
    throw IllegalFileException(u"game data row: bad length");
  }
  return n;
}

ByteArray ReadBytes(const InputStreamPtr& stream) {
  const int32_t n = CheckedLength(stream, StreamUtil::ReadInt(stream));
  if (n == -1) return ByteArray();
  ByteArray bytes = StreamUtil::Read(stream, n);
  if (bytes.Length() != n) throw IllegalFileException(u"game data row: cut short");
  return bytes;
}

// Restores the streams' text translation however the writer leaves.
class TranslationOff {
 public:
  TranslationOff() : was_(Config::SAVEDATA_LOCALIZE) { Config::SAVEDATA_LOCALIZE = false; }
  ~TranslationOff() { Config::SAVEDATA_LOCALIZE = was_; }
  TranslationOff(const TranslationOff&) = delete;
  TranslationOff& operator=(const TranslationOff&) = delete;

 private:
  bool was_;
};

}  // namespace

GameDataRecord::Data GameDataRecord::Data::Clone() const { return Data{name_, CopyOf(value_), toset_, acquired_}; }

GameDataRecord::GameDataRecord() : GameDataRecord(-1, 0, true) {}

GameDataRecord::GameDataRecord(int32_t friendId, int32_t number, bool insert)
    : friendId_(friendId), number_(number), isInsert_(insert) {}

GameDataRecord::GameDataRecord(int32_t number, bool insert)
    : GameDataRecord(OrvelBase::GetInstance().GetFriendIdInt(), number, insert) {}

GameDataRecord::GameDataRecord(int32_t number, const String& list, bool insert) : GameDataRecord(number, insert) {
  AddList(list);
}

GameDataRecord::GameDataRecord(int32_t friendId, int32_t number, const String& list, bool insert)
    : GameDataRecord(friendId, number, insert) {
  AddList(list);
}

void GameDataRecord::AddList(const String& list) {
  if (list.IsNull()) return;
  for (const std::u16string& raw : gamedatatext::Split(list.View(), u',')) {
    const std::u16string piece = gamedatatext::Trim(raw);
    const size_t eq = piece.find(u'=');
    if (eq == std::u16string::npos) {
      Add(String(piece));
    } else {
      Add(String(gamedatatext::Trim(piece.substr(0, eq))), String(piece.substr(eq + 1)));
    }
  }
}

void GameDataRecord::Add(const String& name) {
  for (const auto& d : dataSet_) {
    if (!d.toset_ && d.name_ == name) return;
  }
  dataSet_.push_back(Data{name, ByteArray(), false, false});
}

void GameDataRecord::Add(const String& name, const String& value) {
  Add(name, value.IsNull() ? ByteArray() : gamedatatext::Utf8(value));
}

void GameDataRecord::Add(const String& name, int64_t value) { Add(name, JLong::ToString(value)); }

void GameDataRecord::Add(const String& name, const ByteArray& value) {
  for (auto& d : dataSet_) {
    if (d.toset_ && d.name_ == name) {
      d.value_ = value;
      return;
    }
  }
  dataSet_.push_back(Data{name, value, true, false});
}

void GameDataRecord::Acquire(const String& name, const ByteArray& data) {
  for (auto& d : dataSet_) {
    if (!d.toset_ && d.name_ == name) {
      d.value_ = data;
      d.acquired_ = true;
      return;
    }
  }
}

bool GameDataRecord::Contains(const String& name) const {
  return std::any_of(dataSet_.begin(), dataSet_.end(),
                     [&](const Data& d) { return d.name_ == name && (d.toset_ || d.acquired_); });
}

ByteArray GameDataRecord::GetData(const String& name) const {
  for (const auto& d : dataSet_) {
    if (!d.toset_ && d.acquired_ && d.name_ == name) return d.value_;
  }
  for (const auto& d : dataSet_) {
    if (d.toset_ && d.name_ == name) return d.value_;
  }
  return ByteArray();
}

String GameDataRecord::GetString(const String& name) const {
  const ByteArray v = GetData(name);
  return v.IsNull() ? String() : gamedatatext::FromUtf8(v);
}

int32_t GameDataRecord::GetInteger(const String& name) const {
  const String v = GetString(name);
  return v.IsNull() ? std::numeric_limits<int32_t>::min() : JInteger::ParseInt(v);
}

int64_t GameDataRecord::GetValue(const String& name) const {
  const String v = GetString(name);
  return v.IsNull() ? std::numeric_limits<int64_t>::min() : JLong::ParseLong(v);
}

bool GameDataRecord::TryGetData(const String& name, ByteArray& out, const ByteArray& def) const {
  const ByteArray v = GetData(name);
  out = v.IsNull() ? def : v;
  return !v.IsNull();
}

bool GameDataRecord::TryGetString(const String& name, String& out, const String& def) const {
  const String v = GetString(name);
  out = v.IsNull() ? def : v;
  return !v.IsNull();
}

bool GameDataRecord::TryGetInteger(const String& name, int32_t& out, int32_t def) const {
  const String v = GetString(name);
  out = v.IsNull() ? def : JInteger::ParseInt(v);
  return !v.IsNull();
}

bool GameDataRecord::TryGetValue(const String& name, int64_t& out, int64_t def) const {
  const String v = GetString(name);
  out = v.IsNull() ? def : JLong::ParseLong(v);
  return !v.IsNull();
}

std::vector<String> GameDataRecord::GetNames() const {
  std::vector<String> names;
  for (const auto& d : dataSet_) {
    if (std::find(names.begin(), names.end(), d.name_) == names.end()) names.push_back(d.name_);
  }
  return names;
}

GameDataRecord GameDataRecord::Copy(bool to_set) const {
  GameDataRecord row(friendId_, number_, isInsert_);
  for (const auto& d : dataSet_) {
    if (d.toset_ != to_set) continue;
    if (to_set && !d.name_.IsNull() && d.name_.IndexOf(u'.') >= 0) continue;
    row.dataSet_.push_back(d.Clone());
  }
  return row;
}

GameDataRecord GameDataRecord::Clone() const {
  GameDataRecord row(friendId_, number_, isInsert_);
  row.userId_ = userId_;
  row.exist_ = exist_;
  for (const auto& d : dataSet_) row.dataSet_.push_back(d.Clone());
  return row;
}

String GameDataRecord::ToString() const {
  std::u16string s = u"userId [" + std::u16string(JInteger::ToString(userId_).View()) + u"] friendId [" +
                     std::u16string(JInteger::ToString(friendId_).View()) + u"] number [" +
                     std::u16string(JInteger::ToString(number_).View()) + u"]";
  for (const auto& d : dataSet_) {
    s += u"\n";
    s += d.toset_ ? u"set" : u"get";
    s += u":";
    if (!d.name_.IsNull()) s += d.name_.View();
    s += u":";
    s += d.value_.IsNull() ? std::u16string(u"null") : std::u16string(gamedatatext::FromUtf8(d.value_).View());
  }
  return String(std::move(s));
}

void GameDataRecord::Pack(const OutputStreamPtr& os) const {
  const TranslationOff off;
  StreamUtil::WriteInt(os, userId_);
  StreamUtil::WriteInt(os, friendId_);
  StreamUtil::WriteInt(os, number_);
  StreamUtil::WriteInt(os, static_cast<int32_t>(dataSet_.size()));
  for (const auto& d : dataSet_) {
    StreamUtil::WriteString(os, d.name_);
    StreamUtil::Write(os, OrvelBase::ToDBValue(u"t_gamedata", d.name_, d.value_), true);
  }
}

void GameDataRecord::Serialize(const OutputStreamPtr& os) const {
  StreamUtil::WriteInt(os, userId_);
  StreamUtil::WriteInt(os, friendId_);
  StreamUtil::WriteInt(os, number_);
  StreamUtil::WriteBoolean(os, exist_);
  StreamUtil::WriteInt(os, static_cast<int32_t>(dataSet_.size()));
  for (const auto& d : dataSet_) {
    StreamUtil::Write(os, d.name_.IsNull() ? ByteArray() : gamedatatext::Utf8(d.name_), true);
    StreamUtil::Write(os, d.value_, true);
    StreamUtil::WriteBoolean(os, d.toset_);
    StreamUtil::WriteBoolean(os, d.acquired_);
  }
}

void GameDataRecord::Deserialize(const InputStreamPtr& stream) {
  const int32_t userId = StreamUtil::ReadInt(stream);
  const int32_t friendId = StreamUtil::ReadInt(stream);
  const int32_t number = StreamUtil::ReadInt(stream);
  const bool exist = StreamUtil::ReadBoolean(stream);
  // Each entry takes at least its two lengths and two flags.
  const int32_t n = StreamUtil::ReadInt(stream);
  const int64_t remaining = stream->Remaining();
  if (n < 0 || (remaining >= 0 && int64_t{n} * 10 > remaining)) {
    throw IllegalFileException(u"game data row: bad entry count");
  }
  std::vector<Data> entries;
  for (int32_t i = 0; i < n; ++i) {
    Data d;
    const ByteArray name = ReadBytes(stream);
    d.name_ = name.IsNull() ? String() : gamedatatext::FromUtf8(name);
    d.value_ = ReadBytes(stream);
    d.toset_ = StreamUtil::ReadBoolean(stream);
    d.acquired_ = StreamUtil::ReadBoolean(stream);
    entries.push_back(std::move(d));
  }
  userId_ = userId;
  friendId_ = friendId;
  number_ = number;
  exist_ = exist;
  dataSet_ = std::move(entries);
}

}  // namespace orvel

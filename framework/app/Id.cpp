#include "framework/app/Id.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "framework/io/serial/StreamUtil.h"

namespace orvel {

namespace {

struct Registry {
  std::mutex mutex;
  std::set<String> cache;              // interned key and name texts
  std::map<const Id*, String> names;  // static identifiers by address
};

Registry& Reg() {
  static Registry r;
  return r;
}

String Decimal(int32_t v) { return String::FromUtf8(std::to_string(v)); }

}  // namespace

const Id Id::Empty;

Id::Id(int32_t id, const String& type) { init(id, type); }

void Id::init(int32_t id, const String& type) {
  Value = id;
  Type = String::IsNullOrEmpty(type) ? String(u"") : type;
  if (id == -1) {
    Key = String(u"");
  } else {
    Key = Regist((Type.IsEmpty() ? String(u"") : Type + u".") + Decimal(id));
  }
}

String Id::Name() const {
  if (!name_.IsNull()) return name_;
  {
    std::lock_guard lock(Reg().mutex);
    const auto it = Reg().names.find(this);
    if (it != Reg().names.end() && !Type.IsEmpty()) return it->second;
  }
  return String(u"Unknown");
}

String Id::ToString() const {
  String prefix(u"");
  const int32_t dot = Type.LastIndexOf(u'.');
  if (dot >= 0) prefix = Type.Substring(dot + 1) + u".";
  return prefix + Name() + u"(" + Decimal(Value) + u")";
}

void Id::Serialize(const std::shared_ptr<OutputStream>& stream) const {
  StreamUtil::WriteString(stream, Name());
  StreamUtil::WriteString(stream, Type);
  StreamUtil::WriteString(stream, Key);
  StreamUtil::WriteInt(stream, Value);
}

void Id::Deserialize(const std::shared_ptr<InputStream>& stream) {
  name_ = Regist(StreamUtil::ReadString(stream));
  Type = Regist(StreamUtil::ReadString(stream));
  Key = Regist(StreamUtil::ReadString(stream));
  Value = StreamUtil::ReadInt(stream);
}

String Id::Regist(const String& s) {
  if (s.IsNull()) return s;
  std::lock_guard lock(Reg().mutex);
  return *Reg().cache.insert(s).first;
}

void Id::RegistName(const Id& field, const String& name) {
  std::lock_guard lock(Reg().mutex);
  Reg().names[&field] = *Reg().cache.insert(name).first;
}

}  // namespace orvel

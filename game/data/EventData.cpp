#include "game/data/EventData.h"

#include <mutex>

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace game {

namespace {

struct Strings {
  std::mutex mutex;
  sys::Array<String> table = sys::Array<String>(0);
};

Strings& StringState() {
  static Strings s;
  return s;
}

}  // namespace

EventData::EventData(const String& src) { Load(src); }

void EventData::Load(const String& src) {
  const StringArray cells = orvel::StringUtil::Split(src, u"\t");
  id_ = orvel::JInteger::ParseInt(cells[4]);
  name_ = cells[5];
  type_ = orvel::JInteger::ParseInt(cells[6]);
  timing_ = orvel::JInteger::ParseInt(cells[7]);
  termsScript_ = ReadScript(cells[8]);
  execsScript_ = ReadScript(cells[9]);
  if (id_ == -1) orvel::Log::Info(orvel::JInteger::ToString(id_) + u":" + name_, nullptr);
}

Script EventData::ReadScript(const String& source) { return Util::GetInt2Array(source); }

bool EventData::CheckScript(const Script& script, int32_t scrId) {
  if (script.IsNull()) return false;
  for (int32_t i = 0; i < script.Length(); ++i) {
    const auto& row = script[i];
    if (!row.IsNull() && row.Length() > 0 && row[0] == scrId) return true;
  }
  return false;
}

int32_t EventData::Search(const sys::Array<std::shared_ptr<EventData>>& events, int32_t id) {
  for (int32_t i = 0; i < events.Length(); ++i) {
    if (events[i] && events[i]->id_ == id) return i;
  }
  return -1;
}

int32_t EventData::GetArgumentIndex(int32_t value) {
  const int64_t index = static_cast<int64_t>(value) - ARGUMENT_FIRST;
  return index < ARGUMENT_COUNT ? static_cast<int32_t>(index) : -1;
}

void EventData::LoadStringTable(const String& src) {
  String text = src.IsNull() ? String(u"") : src;
  if (text.Length() > 0 && text[0] == u'\xFEFF') text = text.Substring(1);
  // Split without trimming first: a line of blanks must stay a line.
  const StringArray lines = orvel::StringUtil::Split(text, u"\n", true, false, false);
  Strings& s = StringState();
  std::lock_guard lock(s.mutex);
  s.table = lines.Length() == 0 ? StringArray{String(u"")} : lines;
}

sys::Array<String> EventData::StringTable() {
  Strings& s = StringState();
  std::lock_guard lock(s.mutex);
  return s.table;
}

bool EventData::CheckNotFind() { return !AppData::GetInstance().CheckAlreadyEvent(id_); }

bool EventData::CheckTerm() {
  if (!AppData::GetInstance().CheckTermScript(termsScript_)) return false;
  Find();
  return true;
}

void EventData::Find() { AppData::GetInstance().ExecEvent(id_, String(), IntArray()); }

}  // namespace game

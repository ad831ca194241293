#include "game/data/EffectData.h"

#include <algorithm>
#include <vector>

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace game {

using orvel::JInteger;

namespace {

// The head row of an element, or null for an element without rows.
IntArray Head(const sys::Array<IntArray>& element) {
  if (element.IsNull() || element.Length() == 0) return IntArray();
  return element[0];
}

bool IsChild(const IntArray& head) {
  return !head.IsNull() && head.Length() > EffectData::SCRELEM_ID && head[EffectData::SCRELEM_TYPE] == 0;
}

bool IsEvent(const IntArray& head) {
  return !head.IsNull() && head.Length() > EffectData::SCRELEM_ID && head[EffectData::SCRELEM_TYPE] != 0;
}

// The record a child element starts; a missing one is damage of the table.
const EffectData& Child(int32_t id) {
  const auto& table = AppData::GetInstance().effectData_;
  if (id < 0 || id >= table.Length() || !table[id]) {
    throw orvel::IllegalFileException(u"effect " + JInteger::ToString(id) + u": no such record");
  }
  return *table[id];
}

}  // namespace

EffectData::EffectData(const String& src) { Load(src); }

void EffectData::Load(const String& src) {
  const StringArray cells = BaseData::SplitRow(src, COLUMNS, u"effect");
  id_ = JInteger::ParseInt(cells[4]);
  name_ = cells[5];
  type_ = JInteger::ParseInt(cells[6]);
  effectScript_ = Util::GetInt3Array(cells[7]);
  if (effectScript_.IsNull()) effectScript_ = EffectScript(0);
  fixedRotate_ = JInteger::ParseInt(cells[8]) == 1;
  baseRotate_ = JInteger::ParseInt(cells[9]);
  scale_ = JInteger::ParseInt(cells[10]);
  depth_ = JInteger::ParseInt(cells[11]);
  wait_ = JInteger::ParseInt(cells[12]);
  alphaBlend_ = JInteger::ParseInt(cells[13]);
  alpha_ = JInteger::ParseInt(cells[14]);
  resistance_ = JInteger::ParseInt(cells[15]);
  fallRapid_ = JInteger::ParseInt(cells[16]);
  frameLength_ = JInteger::ParseInt(cells[17]);
  flag_ = JInteger::ParseInt(cells[18]);
}

void EffectData::NewGame() {
  eventNum_ = 0;
  CalcEventNum(*this);
}

void EffectData::CalcEventNum(const EffectData& data) {
  std::vector<int32_t> path;
  AddEventNum(data, path);
}

void EffectData::AddEventNum(const EffectData& data, std::vector<int32_t>& path) {
  if (data.type_ != TYPE_SCRIPT) return;
  if (std::find(path.begin(), path.end(), data.id_) != path.end()) {
    throw orvel::IllegalFileException(u"effect " + JInteger::ToString(data.id_) + u" starts itself");
  }
  path.push_back(data.id_);
  for (int32_t i = 0; i < data.effectScript_.Length(); ++i) {
    const IntArray head = Head(data.effectScript_[i]);
    if (IsEvent(head)) {
      ++eventNum_;
    } else if (IsChild(head)) {
      AddEventNum(Child(head[SCRELEM_ID]), path);
    }
  }
  path.pop_back();
}

int32_t EffectData::GetEventNum(const EffectScript& effectScript) {
  if (effectScript.IsNull()) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < effectScript.Length(); ++i) {
    const IntArray head = Head(effectScript[i]);
    if (IsEvent(head)) {
      ++n;
    } else if (IsChild(head)) {
      n += Child(head[SCRELEM_ID]).eventNum_;
    }
  }
  return n;
}

int32_t EffectData::GetScriptFrameLength(const EffectScript& effectScript) {
  int32_t length = 0;
  if (effectScript.IsNull()) return length;
  for (int32_t i = 0; i < effectScript.Length(); ++i) {
    const IntArray head = Head(effectScript[i]);
    if (head.IsNull() || head.Length() == 0) continue;
    int32_t end = head[SCRELEM_KEYFRAME] + 1;
    if (IsEvent(head) && head[SCRELEM_ID] == 3) {
      end = head[SCRELEM_KEYFRAME] + 11;
    } else if (IsEvent(head) && head[SCRELEM_ID] == 2) {
      end = head[SCRELEM_KEYFRAME] + 1 + (head.Length() > 6 && head[6] != -1 ? head[6] : 2);
    }
    length = std::max(length, end);
  }
  return length;
}

}  // namespace game

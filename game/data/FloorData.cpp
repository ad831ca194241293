#include "game/data/FloorData.h"

#include <algorithm>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

// A medal-shop entry whose purchase builds floor kind.
bool BuildsFloor(const ItemData& item, int32_t kind) {
  if (item.category_ != ItemData::CATEGORY_MEDALSHOP || item.execsScript_.IsNull()) return false;
  for (const auto& row : item.execsScript_) {
    if (!row.IsNull() && row.Length() > 1 && row[0] == EventData::SCR_BUILD && row[1] == kind) return true;
  }
  return false;
}

}  // namespace

FloorData::FloorData(const String& src) { Load(src); }

void FloorData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"floor");
  id_ = Int(c[0]);
  name_ = c[1];
  seb_ = Int(c[2]);
  priority_ = Int(c[3]);
  buildCost_ = Int(c[4]);
  buildNumBegin_ = Int(c[5]);
  explain_ = c[6];
  const IntTable data = Util::GetInt2Array(c[7]);
  data_ = data.IsNull() ? IntTable(0) : data;
  flag_ = Int(c[8]);
}

void FloorData::ChangeState(int32_t state) {
  if (state_ == STATE_UNFINDED && state == STATE_FINDED) {
    const auto& items = AppData::GetInstance().itemData_;
    for (int32_t i = 0; !items.IsNull() && i < items.Length(); ++i) {
      if (!items[i] || !BuildsFloor(*items[i], id_)) continue;
      items[i]->ChangeState(STATE_FINDED);
      items[i]->new_ = true;
    }
  }
  state_ = state;
}

void FloorData::NewGame() {
  state_ = STATE_UNFINDED;
  new_ = false;
  read_ = false;
  buildCount_ = 0;
  haveNum_ = buildNumBegin_;
  if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
}

void FloorData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, new_);
  StreamUtil::WriteInt(os, buildCount_);
  StreamUtil::WriteInt(os, haveNum_);
}

void FloorData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
  buildCount_ = StreamUtil::ReadInt(stream);
  haveNum_ = StreamUtil::ReadInt(stream);
}

int64_t FloorData::GetBuildCost(int32_t floors) const {
  const int32_t n = id_ == ID_FIRST_KIND ? floors - 3 : floors;
  int64_t a = buildCost_;
  for (int32_t i = 0; i < n && a < BUILD_COST_CAP && a > -BUILD_COST_CAP; ++i) a *= 2;
  a = std::clamp(a, -BUILD_COST_CAP, BUILD_COST_CAP);
  const int64_t b = int64_t{10} * buildCost_;
  // Above ten times the base only half of the excess counts.
  const int64_t c = a > b ? b + (a - b) / 2 : a;
  return c / 100 * 100;
}

int64_t FloorData::GetBuildTimeLength(int32_t floors, int32_t medal) const {
  const int64_t n = floors;
  int64_t m = 0;
  if (id_ != ID_FIRST_KIND) {
    m = orvel::Graph::Easing(int64_t{60}, int64_t{10080}, int64_t{6}, n, -80);
    if (n > 6) m += 1440 * (n - 6);
  } else if (n < 6) {
    m = orvel::Graph::Easing(int64_t{10}, int64_t{60}, int64_t{6}, n, 0);
  } else {
    m = orvel::Graph::Easing(int64_t{60}, int64_t{10080}, int64_t{12}, n - 6, -80);
    if (n > 18) m += 1440 * (n - 18);
  }
  if (m > 120) {
    m = m / 60 * 60;
  } else if (m > 60) {
    m = m / 30 * 30;
  } else {
    m = m / 5 * 5;
  }
  return std::max<int64_t>(m * 60000 - int64_t{medal} * 3600000, 0);
}

}  // namespace game

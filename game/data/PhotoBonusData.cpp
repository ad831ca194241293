/*
 * Reads a photo bonus from one table row and streams its state. Only state_ goes through the
 * stream, so the script, ratio and flag come from the table after a load as well.
 */
#include "game/data/PhotoBonusData.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/Util.h"
#include "game/data/EventData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

PhotoBonusData::PhotoBonusData(const String& src) { Load(src); }

void PhotoBonusData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"photo bonus");
  id_ = JInteger::ParseInt(c[0]);
  pointRatio_ = JInteger::ParseInt(c[1]);
  item_ = JInteger::ParseInt(c[2]);
  itemNum_ = JInteger::ParseInt(c[3]);
  script_ = EventData::ReadScript(c[4]);
  flag_ = JInteger::ParseInt(c[5]);
}

// The cast keeps the low eight bits, so a state has to lie within -128 to 127 to be read back
// unchanged.
void PhotoBonusData::Serialize(const orvel::OutputStreamPtr& os) { StreamUtil::WriteByte(os, static_cast<int8_t>(state_)); }

void PhotoBonusData::Deserialize(const orvel::InputStreamPtr& stream) { state_ = StreamUtil::ReadByte(stream); }

}  // namespace game

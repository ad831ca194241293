/*
 * Loads a random event from its table row and keeps its found state together with a "new" mark.
 * Both are reset by NewGame and saved as a pair, state first.
 */
#include "game/data/RandomEventData.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/Util.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

RandomEventData::RandomEventData(const String& src) { Load(src); }

void RandomEventData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"random event");
  id_ = JInteger::ParseInt(c[0]);
  name_ = c[1];
  enchant_ = JInteger::ParseInt(c[2]);
  attribute_ = JInteger::ParseInt(c[3]);
  value_ = JInteger::ParseInt(c[4]);
  statusBoxType_ = JInteger::ParseInt(c[5]);
  statusBoxEffect_ = JInteger::ParseInt(c[6]);
  // Both cells are stored even when empty, so the message per unit stays at index 1.
  comments_ = sys::Array<String>{c[7], c[8]};
  flag_ = JInteger::ParseInt(c[9]);
}

// Only the direct step from unfound to found sets the mark. Other changes leave new_ as it is, so
// finishing an event does not clear it.
void RandomEventData::ChangeState(int32_t state) {
  if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
  state_ = state;
}

void RandomEventData::NewGame() {
  state_ = STATE_UNFINDED;
  new_ = false;
  if (Check(FLAG_INIT_FIND)) {
    state_ = STATE_FINDED;
    new_ = true;
  }
}

void RandomEventData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, new_);
}

void RandomEventData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
}

}  // namespace game

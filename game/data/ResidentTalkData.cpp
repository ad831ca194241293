/*
 * Loads a line of resident talk, tests whether its terms make it available, and saves its state
 * and hearing count. Terms and pages come from the table, not the save.
 */
#include "game/data/ResidentTalkData.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/EventData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

ResidentTalkData::ResidentTalkData(const String& src) { Load(src); }

void ResidentTalkData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"resident talk");
  id_ = JInteger::ParseInt(c[0]);
  type_ = JInteger::ParseInt(c[1]);
  important_ = JInteger::ParseInt(c[2]);
  timing_ = JInteger::ParseInt(c[3]);
  termsScript_ = EventData::ReadScript(c[4]);
  // Pages keep their own spacing.
  text_ = orvel::StringUtil::Split(c[5], u"|", false, false, false);
  flag_ = JInteger::ParseInt(c[6]);
}

bool ResidentTalkData::CheckTerm() {
  // A failed test leaves the state alone, so a line already found by another route stays found
  // when its terms do not hold.
  const bool holds = AppData::GetInstance().CheckTermScript(termsScript_);
  if (holds) state_ = STATE_FINDED;
  return holds;
}

// The state byte comes before the count, and Deserialize relies on that order. The state must fit
// a signed byte.
void ResidentTalkData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteInt(os, count_);
}

void ResidentTalkData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  count_ = StreamUtil::ReadInt(stream);
}

}  // namespace game

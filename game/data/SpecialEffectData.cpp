/*
 * Parses one table row into the effect's fixed data and keeps its found state through new games
 * and saves. NewGame reads the flags that Load sets, so the row must be loaded first. Serialize
 * and Deserialize must keep the same field order.
 */
#include "game/data/SpecialEffectData.h"

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/Util.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

SpecialEffectData::SpecialEffectData(const String& src) { Load(src); }

void SpecialEffectData::Load(const String& src) {
  const sys::Array<String> c = BaseData::SplitRow(src, COLUMNS, u"special effect");
  id_ = JInteger::ParseInt(c[0]);
  name_ = c[1];
  icon_ = JInteger::ParseInt(c[2]);
  potentTiming_ = JInteger::ParseInt(c[3]);
  // Slot 0 holds column 4 and slot 1 column 5, two separate term lists.
  potentTerms_ = sys::Array<sys::Array<IntTable>>{Util::GetInt3Array(c[4]), Util::GetInt3Array(c[5])};
  potence_ = Util::GetInt4Array(c[6]);
  enchantSkill_ = JInteger::ParseInt(c[7]);
  airplaneSpeck_ = JInteger::ParseInt(c[8]);
  partsSpeck_ = JInteger::ParseInt(c[9]);
  explain_ = c[10];
  flag_ = JInteger::ParseInt(c[11]);
}

void SpecialEffectData::NewGame() {
  state_ = STATE_UNFINDED;
  new_ = false;
  read_ = false;
  if (Check(FLAG_INIT_FIND)) {
    state_ = STATE_FINDED;
    new_ = true;
  }
}

void SpecialEffectData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, new_);
}

// read_ isn't part of the record and keeps the value it had before the call.
void SpecialEffectData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
}

}  // namespace game

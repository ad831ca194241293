#include "game/data/ReinforceGroupData.h"

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"

namespace game {

using orvel::JInteger;

ReinforceGroupData::ReinforceGroupData(const String& src) { Load(src); }

void ReinforceGroupData::Load(const String& src) {
  const sys::Array<String> c = orvel::StringUtil::Split(src, u"\t");
  if (c.Length() < COLUMNS) {
    throw orvel::IllegalFileException(u"reinforcement group row has " + JInteger::ToString(c.Length()) +
                                      u" cells, needs " + JInteger::ToString(COLUMNS));
  }
  id_ = JInteger::ParseInt(c[0]);
  name_ = c[1];
  parent_ = JInteger::ParseInt(c[2]);
  flag_ = JInteger::ParseInt(c[3]);
}

}  // namespace game

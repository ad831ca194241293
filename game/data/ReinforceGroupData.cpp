/*
 * Reads one group row of four cells; the parent is kept as a plain id and not resolved here, so a
 * child row may come before its parent.
 */
#include "game/data/ReinforceGroupData.h"

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"

namespace game {

using orvel::JInteger;

ReinforceGroupData::ReinforceGroupData(const String& src) { Load(src); }

void ReinforceGroupData::Load(const String& src) {
  const sys::Array<String> c = BaseData::SplitRow(src, COLUMNS, u"reinforcement group");
  id_ = JInteger::ParseInt(c[0]);
  name_ = c[1];
  parent_ = JInteger::ParseInt(c[2]);
  flag_ = JInteger::ParseInt(c[3]);
}

}  // namespace game

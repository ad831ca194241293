#include "game/data/EmblemData.h"

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/Util.h"

namespace game {

using orvel::JInteger;

EmblemData::EmblemData(int32_t no, const String& src) {
  id_ = no;
  Load(src);
}

void EmblemData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"emblem");
  name_ = c[0];
  const IntArray images = Util::GetIntArray(c[1]);
  images_ = images.IsNull() ? IntArray(0) : images;
  imgNames_ = orvel::StringUtil::Split(c[2], u",", false, false, false);
  flag_ = JInteger::ParseInt(c[3]);
}

}  // namespace game

#include "game/data/TeamRatingData.h"

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/Util.h"
#include "game/data/EventData.h"

namespace game {

using orvel::JInteger;

TeamRatingData::TeamRatingData(int32_t id, const String& src) {
  id_ = id;
  Load(src);
}

void TeamRatingData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"team rating");
  name_ = c[0];
  prizeItems_ = Util::GetInt2Array(c[1]);
  if (prizeItems_.IsNull()) prizeItems_ = IntTable(0);
  // A prize row hands out {element, count}: a row without its count would
  // be read past its end when the promotion grants it.
  for (int32_t i = 0; i < prizeItems_.Length(); ++i) {
    const auto& row = prizeItems_[i];
    if (row.IsNull() || row.Length() < 2) {
      throw orvel::IllegalFileException(u"team rating " + JInteger::ToString(id_) + u": prize row " +
                                        JInteger::ToString(i) + u" needs an element and a count");
    }
  }
  termsScript_ = EventData::ReadScript(c[2]);
  clearScript_ = EventData::ReadScript(c[3]);
  flag_ = JInteger::ParseInt(c[4]);
}

}  // namespace game

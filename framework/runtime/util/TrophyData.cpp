#include "framework/runtime/util/TrophyData.h"

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

void TrophyData::Load(const String& src) {
  const StringArray fields = StringUtil::Split(src, u"\t");
  const int32_t n = fields.Length();
  // Every number is parsed before anything changes, so a bad line leaves
  // the record as it was. An empty line has no id: the empty text fails as
  // a missing number does.
  const int32_t id = JInteger::ParseInt(n > 0 ? fields[0] : String(u""));
  const int32_t grade = n > 1 ? JInteger::ParseInt(fields[1]) : grade_;
  const bool hide = n > 2 ? JInteger::ParseInt(fields[2]) == 1 : hide_;
  id_ = id;
  grade_ = grade;
  hide_ = hide;
  if (n > 3) title_ = fields[3];
  if (n > 4) explain_ = fields[4];
}

}  // namespace orvel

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
  const int32_t parsedId = JInteger::ParseInt(n > 0 ? fields[0] : String(u""));
  const int32_t parsedGrade = n > 1 ? JInteger::ParseInt(fields[1]) : grade;
  const bool parsedHide = n > 2 ? JInteger::ParseInt(fields[2]) == 1 : hide;
  id = parsedId;
  grade = parsedGrade;
  hide = parsedHide;
  if (n > 3) title = fields[3];
  if (n > 4) explain = fields[4];
}

}  // namespace orvel

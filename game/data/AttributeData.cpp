/*
 * Parses one tab-separated attribute row into fields, spreading its enchant pairs over a list with
 * one slot per enchant kind. The id comes from the caller, as the row has no id column.
 */
#include "game/data/AttributeData.h"

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/Util.h"

namespace game {

using orvel::JInteger;

AttributeData::AttributeData(int32_t no, const String& src) {
  // Set before Load, whose error message names the id.
  id_ = no;
  Load(src);
}

void AttributeData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"attribute");
  name_ = c[0];
  bullet_ = c[1];
  icon_ = JInteger::ParseInt(c[2]);
  armsIcon_ = JInteger::ParseInt(c[3]);
  affinities_ = Util::GetIntArray(c[4]);
  if (affinities_.IsNull()) affinities_ = IntArray(0);
  enchantRatio_ = IntArray(ENCHANT_KINDS);
  const auto pairs = Util::GetInt2Array(c[5]);
  for (int32_t i = 0; !pairs.IsNull() && i < pairs.Length(); ++i) {
    const IntArray& pair = pairs[i];
    if (pair.IsNull() || pair.Length() == 0) continue;
    if (pair.Length() < 2 || pair[0] < 0 || pair[0] >= ENCHANT_KINDS) {
      throw orvel::IllegalFileException(u"attribute " + JInteger::ToString(id_) + u": bad enchant pair");
    }
    // The first number picks the slot, so a later pair for the same kind wins: 0,5 then 0,8 leaves
    // 8.
    enchantRatio_[pair[0]] = pair[1];
  }
  contrary_ = JInteger::ParseInt(c[6]);
  explain_ = c[7];
  flag_ = JInteger::ParseInt(c[8]);
}

}  // namespace game

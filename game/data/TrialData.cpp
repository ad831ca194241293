#include "game/data/TrialData.h"

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/Util.h"

namespace game {

using orvel::JInteger;

namespace {

// A range cell of one or two values; a lone value has no upper end (-1).
IntArray ReadRange(const String& cell, int32_t id, const char16_t* what) {
  const IntArray values = Util::GetIntArray(cell);
  const int32_t n = values.IsNull() ? 0 : values.Length();
  if (n < 1 || n > 2) {
    throw orvel::IllegalFileException(u"trial " + JInteger::ToString(id) + u": " + what + u" needs one or two values, has " +
                                      JInteger::ToString(n));
  }
  return IntArray{values[0], n == 2 ? values[1] : -1};
}

}  // namespace

TrialData::TrialData(const String& src) { Load(src); }

void TrialData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"trial");
  id_ = JInteger::ParseInt(c[0]);
  name_ = c[1];
  counts_ = ReadRange(c[2], id_, u"counts");
  medals_ = ReadRange(c[3], id_, u"medals");
  // A count range that runs backwards would draw below zero.
  if (counts_[1] != -1 && counts_[1] < counts_[0]) {
    throw orvel::IllegalFileException(u"trial " + JInteger::ToString(id_) + u": most count below the fewest");
  }
  explains_ = sys::Array<String>{c[4], c[5]};
  flag_ = JInteger::ParseInt(c[6]);
}

}  // namespace game

/*
 * Fills a part category record from one table row; PartsData reads its flags, and its Load takes
 * magazine_ and materialSlot_ for speck cells of -1, so categories have to be loaded before parts.
 */
#include "game/data/PartsCategoryData.h"

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/Util.h"

namespace game {

using orvel::JInteger;

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

}  // namespace

PartsCategoryData::PartsCategoryData(const String& src) { Load(src); }

void PartsCategoryData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"parts category");
  id_ = Int(c[0]);
  name_ = c[1];
  longName_ = c[2];
  icon_ = Int(c[3]);
  materialSlot_ = Int(c[4]);
  equipMax_ = Int(c[5]);
  magazine_ = Int(c[6]);
  const IntArray specks = Util::GetIntArray(c[7]);
  // A null list is stored as an empty one, so specks_ is not null after a load.
  specks_ = specks.IsNull() ? IntArray(0) : specks;
  reinforceGroup_ = Int(c[8]);
  flag_ = Int(c[9]);
}

}  // namespace game

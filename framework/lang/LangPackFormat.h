#pragma once
// The line and segment separators of one data file, as the format table
// "language_pack_format.txt" gives them; the pack's conversion of data files
// cuts them with these.

#include "framework/runtime/lang/Base.h"

namespace orvel {

struct LangPackFormat {
  String file;  // the data file name without its extension
  char16_t lineSeparator = u'\n';
  char16_t segmentSeparator = u'\t';
};

}  // namespace orvel

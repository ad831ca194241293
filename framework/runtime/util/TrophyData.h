#pragma once
// One achievement record of the framework's ledger (Trophy): its id, grade,
// hidden flag, texts and the wall-clock time of its unlock.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class TrophyData {
 public:
  int32_t id = 0;
  int32_t grade = 0;  // a Trophy::TROPHY_GRADE_ value
  bool hide = false;  // a hidden trophy
  String title{u""};
  String explain{u""};
  int64_t getDate = -1;  // milliseconds since 1970 of the unlock; -1 = not obtained

  // Reads a tab-separated line: id, then grade, hidden flag (1 = hidden),
  // title and explanation. Fields the line does not have keep their values;
  // a line of one field sets the id alone. Numbers that are not numbers raise
  // the integer parser's FormatException (an empty line has no id, so it
  // raises too).
  void Load(const String& src);
};

}  // namespace orvel

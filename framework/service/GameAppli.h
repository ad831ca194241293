#pragma once
// One app of the maker's app list: its product id, language, name and the
// store entries of each platform. A date of -1 means the app is not out on
// that platform.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

struct GameAppli {
  int32_t Pid = 0;
  String Language;  // trimmed, lower case; null when the list has no column
  String Name;
  String AndPkg;
  int32_t AndPrice = 0;
  int32_t AndDate = -1;
  String IOSId;
  int32_t IOSPrice = 0;
  int32_t IOSDate = -1;
  String IOSPkg;

  bool IsReleaseAndroid() const { return AndDate != -1; }
  bool IsReleaseIOS() const { return IOSDate != -1; }
};

}  // namespace orvel

#pragma once
// Saves of an older iOS build to migrate. This platform has none.

#include "framework/runtime/lang/Base.h"

namespace orvel::iOSsupport {

class RecordUtil {
 public:
  RecordUtil() = delete;
  // The old save at path: always none (a null array) here.
  static ByteArray GetOldSave(const String& /*path*/) { return ByteArray(); }
};

}  // namespace orvel::iOSsupport

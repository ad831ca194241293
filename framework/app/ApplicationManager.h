#pragma once
// The running application's identity among contained applications: the
// module name of the contained application that runs now, empty while the
// root application runs.

#include <mutex>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class ApplicationManager {
 public:
  ApplicationManager() = delete;

  static String GetCurrentAssemblyName() {
    std::lock_guard lock(mutex());
    return name();
  }
  static void SetCurrentAssemblyName(const String& assemblyName) {
    std::lock_guard lock(mutex());
    name() = assemblyName.IsNull() ? String(u"") : assemblyName;
  }
  static bool IsRootApplication() { return GetCurrentAssemblyName().Length() == 0; }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static String& name() {
    static String n(u"");
    return n;
  }
};

}  // namespace orvel

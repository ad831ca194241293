#pragma once
// The save-data service of a games console. No such service exists on the
// platforms of this program, so every member is inert: the initialisers
// reset the user id and the initialisation result to 0, reads find nothing
// and writes keep nothing. Nothing in the program calls it.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class XGameSaveManager {
 public:
  XGameSaveManager() = delete;

  static inline const String DEFAULT_BLOB_NAME{u"data"};

  static void Initialize() { reset(); }
  static void OnResume() { reset(); }
  static void OnSuspend() {}
  static void CheckUpdateProviderHandle() {}
  static void CloseGameSaveHandles() {}

  static void Write(const String& /*blobName*/, const ByteArray& /*data*/) {}
  static void Delete(const String& /*blobName*/) {}
  // None.
  static ByteArray Read(const String& /*blobName*/) { return ByteArray(); }
  static bool Exists(const String& /*blobName*/) { return false; }
  static int32_t GetSize(const String& /*blobName*/) { return -1; }
  // The list of saved blobs is never filled: none.
  static StringArray GetFiles() { return StringArray(); }

 private:
  static void reset() {
    userId_ = 0;
    initResult_ = 0;
  }

  static inline uint64_t userId_ = 0;
  static inline int32_t initResult_ = 0;
};

}  // namespace orvel

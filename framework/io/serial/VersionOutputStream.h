#pragma once
// An in-memory output stream whose first 4 bytes are the version of the
// VersionCode it was opened with (big-endian int32).

#include "framework/io/serial/VersionCode.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"

namespace orvel {

class VersionOutputStream : public ByteArrayOutputStream {
 public:
  explicit VersionOutputStream(const VersionCode& version);
  // Flushes without closing: ToByteArray() still works afterwards.
  void Dispose() override;

 private:
  std::shared_ptr<VersionCode::State> version_;
};

}  // namespace orvel

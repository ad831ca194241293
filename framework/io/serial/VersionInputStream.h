#pragma once
// An input stream over a versioned file: the constructor reads the version
// number in front of the contents and pushes it on the VersionCode's stack;
// Dispose pops it and closes the stream.

#include "framework/io/serial/VersionCode.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"

namespace orvel {

class VersionInputStream : public ByteArrayInputStream {
 public:
  // Raises EOFException ("request[4] read[k]") when data is shorter than
  // 4 bytes, and sys::Exception when the version is above the code's Latest.
  VersionInputStream(const ByteArray& data, const VersionCode& version);
  // Pops the version only once, however often it is called, so that an
  // extra disposal never pops the version of an enclosing file.
  ~VersionInputStream() override;
  void Dispose() override;

  // The version number read from the data.
  int32_t DataVersion() const { return dataVersion_; }

 private:
  std::shared_ptr<VersionCode::State> version_;
  int32_t dataVersion_ = 0;
  bool popped_ = false;
};

}  // namespace orvel

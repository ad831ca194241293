#pragma once
// Version streams: a data file whose layout changes between releases carries
// its layout version as a big-endian int32 in front of its contents.
//
// A VersionCode holds the newest version this program reads (`Latest`) and a
// stack of the versions of the files being read, innermost last; `Version()`
// is the innermost one, or `Latest` when no file is open. Reading code
// branches on it. Opening a file for reading pushes its version, disposing
// of the stream pops it again.
//
// Copies of a VersionCode are independent codes (the copy constructor
// copies `Latest` and the stack). The streams a code opens share its state,
// so a stream may outlive the VersionCode object it came from.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class ByteArrayInputStream;
class ByteArrayOutputStream;
class JarInflater;

class VersionCode {
 public:
  // The state the code and its streams share.
  struct State {
    int32_t latest = 0;
    std::vector<int32_t> queue;
  };

  explicit VersionCode(int32_t version);
  VersionCode(const VersionCode& version);
  VersionCode& operator=(const VersionCode& version);

  int32_t Latest() const { return state_->latest; }
  void SetLatest(int32_t value) { state_->latest = value; }
  // The innermost open file's version, or Latest.
  int32_t Version() const;
  operator int32_t() const { return Version(); }  // NOLINT: the code reads as its version

  VersionCode& Push(int32_t version);
  // Removes the innermost version; nothing when none is open.
  void Pop();

  // An in-memory stream that already holds Version() as its first 4 bytes.
  std::shared_ptr<ByteArrayOutputStream> OpenWrite();
  // A stream over data past its version number, which is pushed. Raises
  // EOFException when data holds fewer than 4 bytes and sys::Exception when
  // its version is above Latest (nothing pushed then).
  std::shared_ptr<ByteArrayInputStream> OpenRead(const ByteArray& data);
  // The entry `file` of the archive opened as above; null when absent.
  std::shared_ptr<ByteArrayInputStream> OpenRead(JarInflater& jar, const String& file);

  const std::shared_ptr<State>& SharedState() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace orvel

#pragma once
// The framework's byte streams over test bytes: an input stream that reads
// a vector, one that knows its length but gives one byte a read (so that a
// reader takes the stream's own path instead of reading memory in place),
// and the bytes a writer puts into an output stream. Header only: the tests
// that include it link the framework.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"

namespace testsupport {

inline std::shared_ptr<orvel::ByteArrayInputStream> InputOf(const std::vector<uint8_t>& bytes) {
  return std::make_shared<orvel::ByteArrayInputStream>(orvel::ByteArray::From(bytes));
}

// A stream that knows its length and gives one byte a read.
class ByteByByteInput : public orvel::InputStream {
 public:
  explicit ByteByByteInput(const orvel::ByteArray& bytes) : bytes_(bytes) {}
  using orvel::InputStream::Read;
  int32_t Read() override { return at_ < bytes_.Length() ? bytes_[at_++] : -1; }
  int32_t Read(const orvel::ByteArray& b, int32_t off, int32_t len) override {
    if (at_ >= bytes_.Length() || len < 1) return -1;
    b[off] = bytes_[at_++];
    return 1;
  }
  int64_t Remaining() override { return bytes_.Length() - at_; }

 private:
  orvel::ByteArray bytes_;
  int32_t at_ = 0;
};

inline std::vector<uint8_t> WrittenBy(const std::function<void(const orvel::OutputStreamPtr&)>& write) {
  auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  write(out);
  return out->ToByteArray().ToVector();
}

}  // namespace testsupport

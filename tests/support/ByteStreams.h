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

// Every prefix of the bytes, the empty one and the whole included: a reader
// meets each cut of a record.
inline std::vector<orvel::ByteArray> PrefixesOf(const orvel::ByteArray& bytes) {
  std::vector<orvel::ByteArray> out;
  for (int32_t cut = 0; cut <= bytes.Length(); ++cut) {
    orvel::ByteArray part(cut);
    for (int32_t i = 0; i < cut; ++i) part[i] = bytes[i];
    out.push_back(part);
  }
  return out;
}

// `count` copies of the bytes, each with one byte at a place the generator
// picks set to a value it picks.
template <class Rng>
std::vector<orvel::ByteArray> OneByteDamaged(const orvel::ByteArray& bytes, int32_t count, Rng& rng) {
  std::vector<orvel::ByteArray> out;
  for (int32_t k = 0; k < count; ++k) {
    orvel::ByteArray damaged = bytes.Clone();
    damaged[static_cast<int32_t>(rng() % static_cast<uint32_t>(bytes.Length()))] = static_cast<uint8_t>(rng());
    out.push_back(damaged);
  }
  return out;
}

inline std::vector<uint8_t> WrittenBy(const std::function<void(const orvel::OutputStreamPtr&)>& write) {
  auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  write(out);
  return out->ToByteArray().ToVector();
}

}  // namespace testsupport

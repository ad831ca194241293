#pragma once
// The framework's byte streams over test bytes: an input stream that reads
// a vector, and the bytes a writer puts into an output stream. Header only:
// the tests that include it link the framework.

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

inline std::vector<uint8_t> WrittenBy(const std::function<void(const orvel::OutputStreamPtr&)>& write) {
  auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  write(out);
  return out->ToByteArray().ToVector();
}

}  // namespace testsupport

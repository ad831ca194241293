#pragma once
// The framework's end-of-data error, raised by the StreamUtil readers when
// the data ends before a value is complete.

#include "engine/sys/Exception.h"

namespace orvel {

class EOFException : public sys::EndOfStreamException {
 public:
  explicit EOFException(sys::String message) : sys::EndOfStreamException(std::move(message)) {}
  sys::String TypeName() const override { return sys::String(u"orvel.io.EOFException"); }
};

}  // namespace orvel

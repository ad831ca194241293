#pragma once
// A malformed data file (a record whose checksum does not match, ...).

#include "framework/runtime/lang/Base.h"

namespace orvel {

class IllegalFileException : public sys::IOException {
 public:
  IllegalFileException() : sys::IOException(u"I/O error occurred.") {}
  explicit IllegalFileException(String msg) : sys::IOException(std::move(msg)) {}
  String TypeName() const override { return u"orvel.util.IllegalFileException"; }
};

}  // namespace orvel

#pragma once
// A failed connection of the online service, without a status of its own.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class ConnectionException : public sys::Exception {
 public:
  ConnectionException() : sys::Exception(u"Exception of type 'orvel.io.ConnectionException' was thrown.") {}
  String TypeName() const override { return u"orvel.io.ConnectionException"; }
  int32_t GetStatus() const { return -1; }
};

}  // namespace orvel

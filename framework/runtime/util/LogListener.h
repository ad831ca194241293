#pragma once
// Receives the error texts that Log reports.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class LogListener {
 public:
  virtual ~LogListener() = default;
  virtual void OnRecvLog(const String& log) = 0;
};

}  // namespace orvel

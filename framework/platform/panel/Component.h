#pragma once
// The base of the text-entry panels' controls: plain objects that carry the
// texts the platform's panel shows. Their positions are not kept (the
// platform panel lays itself out), so SetLocation does nothing.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel::panel {

class Component : public sys::Object {
 public:
  void SetLocation(int32_t /*x*/, int32_t /*y*/) {}
};

}  // namespace orvel::panel

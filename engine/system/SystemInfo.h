#pragma once
// The engine's system information about the device it runs on.

#include "engine/sys/String.h"

namespace engine {

class SystemInfo {
 public:
  // The device's model text; on a desktop host the machine's product name,
  // else the operating system's name. Read once.
  static sys::String DeviceModel();
  // The device's user-given name (the host name on a desktop host).
  static sys::String DeviceName();
};

}  // namespace engine

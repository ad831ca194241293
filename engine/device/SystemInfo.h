#pragma once
// The engine's system information about the device it runs on.

#include "engine/sys/String.h"

namespace engine {

class SystemInfo {
 public:
  // The device's model text; on a desktop host the machine's product name,
  // else the operating system's name. Read once.
  static sys::String DeviceModel();
  // The operating system's name and release ("Linux 6.1.0"), "Unknown"
  // when the system does not tell.
  static sys::String OperatingSystem();
  // The device's user-given name (the host name on a desktop host).
  static sys::String DeviceName();
  // The engine's version text ("2021.3.11f1": year, release, patch and the
  // build suffix), which selects between the forms of interfaces that changed
  // between releases.
  static sys::String EngineVersion();
  // Lets a test run the framework as if on another engine release; a null
  // text restores the real version.
  static void SetEngineVersionForTest(const sys::String& version);
  // The screen's dots per inch: 96 on a desktop host.
  static float ScreenDpi();
  // Lets a test run as if on a screen of that density; 0 restores 96.
  static void SetScreenDpiForTest(float dpi);
};

}  // namespace engine

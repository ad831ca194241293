/*
 * Answers queries about the host from system calls and a system file, with fallback texts where
 * those fail. The engine version and screen density can be overridden by tests, the version under
 * a mutex and the density through an atomic.
 */
#include "engine/device/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <string>

namespace engine {

namespace {
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

std::string ReadModel() {
  std::ifstream in("/sys/class/dmi/id/product_name");
  std::string line;
  if (in && std::getline(in, line)) {
    // A blank or unreadable product name falls through to the system name from uname.
    line = Trim(line);
    if (!line.empty()) return line;
  }
  utsname u{};
  if (uname(&u) == 0 && u.sysname[0] != '\0') return u.sysname;
  return "Unknown";
}
constexpr const char16_t* kEngineVersion = u"2021.3.11f1";

std::mutex& VersionLock() {
  static std::mutex m;
  return m;
}

sys::String& VersionOverride() {
  static sys::String v;
  return v;
}
}  // namespace

sys::String SystemInfo::EngineVersion() {
  std::lock_guard lock(VersionLock());
  const sys::String& v = VersionOverride();
  // Only a null override means the built-in version; an empty text is returned as it is.
  return v.IsNull() ? sys::String(kEngineVersion) : v;
}

void SystemInfo::SetEngineVersionForTest(const sys::String& version) {
  std::lock_guard lock(VersionLock());
  VersionOverride() = version;
}

sys::String SystemInfo::DeviceModel() {
  // Initialised once, even with several threads calling, so later changes on the host are not
  // seen.
  static const sys::String model = sys::String::FromUtf8(ReadModel());
  return model;
}

sys::String SystemInfo::OperatingSystem() {
  utsname info{};
  if (uname(&info) != 0 || info.sysname[0] == '\0') return u"Unknown";
  return sys::String::FromUtf8(std::string(info.sysname) + " " + info.release);
}

sys::String SystemInfo::DeviceName() {
  char name[256] = {};
  // The last byte is held back from the call and stays zero, so the name is terminated even if cut
  // short.
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return u"Unknown";
  return sys::String::FromUtf8(name);
}

namespace {
constexpr float kDesktopDpi = 96;
std::atomic<float> screenDpi{kDesktopDpi};
}  // namespace

float SystemInfo::ScreenDpi() { return screenDpi.load(); }

// Negative values and NaN fail the comparison too and restore the default.
void SystemInfo::SetScreenDpiForTest(float dpi) { screenDpi.store(dpi > 0 ? dpi : kDesktopDpi); }

}  // namespace engine

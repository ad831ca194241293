#pragma once
// The build stamp, year/month/day hours:minutes:seconds; a debug build's
// title screen prints it under its debug line.

namespace game {

class BuildInfo {
 public:
  BuildInfo() = delete;
  static constexpr const char16_t* BUILD_TIMESTAMP = u"2026/07/08 19:43:43";
};

}  // namespace game

#pragma once
// Checks shared by the audio backends (not part of the public interface).

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/sys/Exception.h"

namespace engine::detail {

[[noreturn]] inline void UnknownHandle(const char* kind, uint32_t id) {
  throw sys::ArgumentException(sys::String::FromUtf8(std::string("unknown audio ") + kind + " " + std::to_string(id)));
}

// Gain is clamped to 0..1; not-a-number is silence.
inline float ClampVolume(float v) {
  if (std::isnan(v) || v <= 0) return 0.0f;
  return v >= 1 ? 1.0f : v;
}

inline void CheckPitch(float pitch) {
  if (!(pitch > 0) || std::isinf(pitch)) {
    throw sys::ArgumentOutOfRangeException(u"pitch must be a finite number above 0");
  }
}

// Positions are clamped to the clip; not-a-number is the start.
inline double ClampTime(float seconds, double length) {
  if (std::isnan(seconds) || seconds <= 0) return 0.0;
  return seconds >= length ? length : static_cast<double>(seconds);
}

std::string FormatFloat(float v);

}  // namespace engine::detail

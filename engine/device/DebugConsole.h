#pragma once
// The engine's debug console. Lines go to the standard error stream; a
// receiver set with SetReceiver gets every line as well (the engine's
// log-message event), which tools and tests use to watch the console.

#include <functional>

#include "engine/sys/String.h"

namespace engine {

class DebugConsole {
 public:
  using Receiver = std::function<void(const sys::String& line)>;

  // Writes one entry (a null text writes "null"). Safe from any thread.
  static void Write(const sys::String& text);
  // Installs a receiver (an empty function removes it); returns the previous.
  static Receiver SetReceiver(Receiver receiver);
  // Whether entries also go to the standard error stream (default true).
  static void SetEcho(bool echo);
};

}  // namespace engine

#include "engine/device/DebugConsole.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
DebugConsole::Receiver g_receiver;  // guarded by g_mutex
bool g_echo = true;                 // guarded by g_mutex
}  // namespace

void DebugConsole::Write(const sys::String& text) {
  const sys::String line = text.IsNull() ? sys::String(u"null") : text;
  Receiver receiver;
  {
    std::lock_guard lock(g_mutex);
    receiver = g_receiver;
    if (g_echo) {
      const std::string utf8 = line.ToUtf8();
      std::fwrite(utf8.data(), 1, utf8.size(), stderr);
      std::fputc('\n', stderr);
    }
  }
  // Called outside the lock so that a receiver may write again.
  if (receiver) receiver(line);
}

DebugConsole::Receiver DebugConsole::SetReceiver(Receiver receiver) {
  std::lock_guard lock(g_mutex);
  std::swap(receiver, g_receiver);
  return receiver;
}

void DebugConsole::SetEcho(bool echo) {
  std::lock_guard lock(g_mutex);
  g_echo = echo;
}

}  // namespace engine

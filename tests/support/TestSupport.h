#pragma once
// Shared helpers of the framework tests: a captured debug console, a
// temporary folder, a registered application whose UI thread is the test's
// thread, and a bounded spin that waits for another thread without sleeping.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/String.h"
#include "engine/device/DebugConsole.h"

namespace testsupport {

// Collects the console's lines for the lifetime of the object.
class ConsoleCapture {
 public:
  ConsoleCapture() {
    engine::DebugConsole::SetEcho(false);
    previous_ = engine::DebugConsole::SetReceiver([this](const sys::String& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~ConsoleCapture() {
    engine::DebugConsole::SetReceiver(previous_);
    engine::DebugConsole::SetEcho(true);
  }
  std::vector<sys::String> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  bool Contains(const sys::String& part) const {
    for (const auto& l : Lines())
      if (l.Contains(part)) return true;
    return false;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  engine::DebugConsole::Receiver previous_;
  mutable std::mutex mutex_;
  std::vector<sys::String> lines_;
};

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("skybase-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Spins (yielding, never sleeping) until `done` answers true; false when it
// never did within two minutes of wall-clock time. The bound is real time
// rather than a number of rounds, which a loaded machine can use up before
// the awaited thread was ever scheduled.
inline bool SpinUntil(const std::function<bool()>& done, const std::function<void()>& eachRound = {}) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (done()) return true;
    if (eachRound) eachRound();
    std::this_thread::yield();
  }
  return done();
}

}  // namespace testsupport

#pragma once
// The single handle on process exit, memory figures and garbage collection.

#include <cstdint>

namespace orvel {

class JRuntime {
 public:
  // The single runtime object, created on first use.
  static JRuntime& GetRuntime();

  // Ends the process with the status code.
  [[noreturn]] void Exit(int32_t status);
  // Free and total memory in bytes, as the platform bridge reports them.
  int64_t FreeMemory();
  int64_t TotalMemory();
  // Asks the memory manager for a collection; there is no collector here, so
  // it does nothing.
  void Gc() {}

 private:
  JRuntime() = default;
};

}  // namespace orvel

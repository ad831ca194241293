#pragma once
// A shared integer holder (a worker writes it, the UI thread reads it).

#include <atomic>
#include <cstdint>

namespace orvel {

class Progress {
 public:
  int32_t Value() const { return value_.load(); }
  void SetValue(int32_t value) { value_.store(value); }

 private:
  std::atomic<int32_t> value_{0};
};

}  // namespace orvel

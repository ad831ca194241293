#pragma once
// The body of a thread.

namespace orvel {

class JRunnable {
 public:
  virtual ~JRunnable() = default;
  virtual void Run() = 0;
};

}  // namespace orvel

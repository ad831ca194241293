#pragma once
// The framework's worker thread.
//
// A C++ thread cannot be aborted from outside. Instead the application host
// sets the shutdown flag once when the application terminates (SetAbort),
// and every later JThread::Sleep raises sys::ThreadAbortException in the
// sleeping thread. That exception derives from no std::exception, so the
// catch-alls of worker bodies let it pass; it unwinds the body (destructors
// and clean-up run) and the thread ends quietly at its entry point.
//
// Every sleep goes through the installed sys::Clock, so tests with a
// VirtualClock never sleep for real.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JRunnable.h"

namespace orvel {

namespace detail {
struct PlatformThread;
}

class JThread : public sys::Object {
 public:
  // Priority codes, not an ordered scale: 1 is the highest, 2 the lowest.
  static constexpr int32_t MAX_PRIORITY = 1;
  static constexpr int32_t MIN_PRIORITY = 2;
  static constexpr int32_t NORM_PRIORITY = 0;

  // A wrapper without a platform thread (used for wrappers of running threads).
  JThread();
  // A new, not yet started thread whose body calls target->Run().
  explicit JThread(std::shared_ptr<JRunnable> target);
  // A new, not yet started thread whose body is `start`.
  explicit JThread(std::function<void()> start);
  ~JThread() override;
  JThread(const JThread&) = delete;
  JThread& operator=(const JThread&) = delete;

  // Starts the thread; nothing without a platform thread. A second start
  // raises ThreadStateException. An error escaping the body is logged and
  // ends the thread.
  void Start();
  // A sleep in the thread, current or next, ends with
  // ThreadInterruptedException (a running sleep notices it within 100 ms of
  // its clock). Nothing without a platform thread.
  void Interrupt();
  int32_t GetPriority() const { return priority_.load(); }
  // Stores the code; 0, 1 and 2 are applied to the platform thread (normal,
  // highest, lowest) as far as the host allows, other codes are only stored.
  void SetPriority(int32_t newPriority);

  // Sleeps through the installed clock (the count is narrowed to 32 bits; a
  // count of 0 or less only yields), then raises sys::ThreadAbortException
  // when the application has terminated.
  static void Sleep(int64_t millis);
  static void Yield() { Sleep(0); }

  // The wrapper of the calling thread from the shared registry.
  static std::shared_ptr<JThread> CurrentThread();
  static bool IsCurrentThread(const std::shared_ptr<JThread>& thread);

  // For another JThread: both wrap the same platform thread; otherwise the
  // same object.
  bool Equals(const sys::Object* obj) const override;
  int32_t GetHashCode() const override { return sys::Object::GetHashCode(); }
  friend bool operator==(const JThread& a, const JThread& b) { return a.Equals(&b); }
  // The platform's null-safe == on references: two nulls are equal, null and
  // a wrapper are not, two wrappers compare with Equals.
  static bool Same(const std::shared_ptr<JThread>& a, const std::shared_ptr<JThread>& b);

  // The shutdown flag: set once by the application's termination, never
  // cleared.
  static void SetAbort();
  static bool IsAbort();

  // Tests only: clears the shutdown flag and the registry.
  static void ResetForTest();
  static int32_t RegistrySizeForTest();

 private:
  std::shared_ptr<detail::PlatformThread> thread_;
  std::atomic<int32_t> priority_{0};
};

using JThreadPtr = std::shared_ptr<JThread>;

}  // namespace orvel

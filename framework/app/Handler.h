#pragma once
// A small timer that hands work to the UI thread later. Posts wait in a
// queue served by the handler thread, which exists only while posts wait: it
// starts with the first post into an empty handler and ends when a scan
// leaves the queue empty. A due post is handed to the UI thread through
// IApplication::RunOnUiThread (not waited for), in queue order, in the first
// scan after its time; scans run when the earliest post falls due and at
// least every 1000 ms.
//
// Threads: the queue and the thread handle are guarded by one lock, and the
// decision to end the thread is taken under it, so a post that arrives while
// the thread is ending starts a new one.

#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace orvel {

class Handler {
 public:
  using Action = std::function<void()>;

  struct PostData {
    static constexpr int64_t UNUSED = std::numeric_limits<int64_t>::max();
    Action start;
    int64_t uptimeMillis = UNUSED;  // absolute due time (JSystem::CurrentTimeMillis clock)
    int64_t delayMillis = UNUSED;   // delay after beginTime
    int64_t beginTime = 0;          // time of posting
  };

  Handler() = default;
  ~Handler();
  Handler(const Handler&) = delete;
  Handler& operator=(const Handler&) = delete;

  // Hands `start` to the UI thread at once (on the UI thread it runs now).
  bool Post(Action start);
  bool PostDelayed(Action start, int64_t delayMillis);
  bool PostAtTime(Action start, int64_t uptimeMillis);

  // Posts waiting for their time.
  std::size_t PendingCount() const;
  // The handler thread is running.
  bool IsRunning() const;

 private:
  void add(PostData post);
  void run();

  mutable std::mutex lock_;  // guards postQueue_ and running_
  std::vector<PostData> postQueue_;
  bool running_ = false;
  std::thread thread_;
};

}  // namespace orvel

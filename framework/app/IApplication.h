#pragma once
// The framework's application object: the one component the engine calls.
// It holds the application's registration, its recorded UI thread,
// the UI-thread queue through which worker threads hand work to the UI
// thread, and termination.
//
// The engine's main thread is the UI thread. The engine host records it at
// creation (RecordUiThread) and drains the queue (ExecuteUIMethods) at the
// points of its frame; a test can do both on its own thread without a host.

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

class IApplication {
 public:
  // Work that returns an object.
  using UIMethod = std::function<sys::ObjectPtr()>;
  // Work without a result.
  using Action = std::function<void()>;
  using WaitMethod = std::function<bool()>;

  // One piece of queued work.
  struct MethodTask {
    explicit MethodTask(Action start) : method2(std::move(start)) {}
    explicit MethodTask(UIMethod start) : method1(std::move(start)) {}
    UIMethod method1;
    Action method2;
    std::exception_ptr error;
    sys::ObjectPtr result;
    // Set last, after result or error (release), so that a waiting thread
    // that sees it (acquire) also sees them.
    std::atomic<bool> finished{false};
    String Text() const;
  };

  IApplication() = default;
  virtual ~IApplication();
  IApplication(const IApplication&) = delete;
  IApplication& operator=(const IApplication&) = delete;

  // Registers the application; the game's constructor calls it with itself.
  static void Init(IApplication* app);
  static IApplication* GetCurrentApp();

  virtual void OnUpdate() = 0;
  virtual void OnDraw() = 0;

  // Creation's first step: the calling thread becomes the UI thread.
  void RecordUiThread();
  // Creation has passed its data-path step.
  void MarkCreated() { created_.store(true); }
  const JThreadPtr& GetUiThread() const { return uiThread_; }

  // True on the UI thread. With no application registered there is no
  // engine loop to hand work to, and every caller counts as the UI thread.
  static bool CheckUiThread();

  // On the UI thread the work runs at once: its result is returned, and a
  // failure is raised to the caller when `wait` is true and swallowed
  // (result none) when it is false; both forms log the failure while
  // Config::PRINT is on. From another thread the work is queued for the UI
  // thread; with `wait` the caller polls every 1 ms (JThread::Sleep) until
  // it has run and then gets its result or its failure raised in its own
  // thread; without `wait` the call returns none at once.
  //
  // `start` is any callable: one returning nothing is the form without a
  // result, one returning a shared_ptr to a sys::Object the object form.
  template <class F>
  static auto RunOnUiThread(F&& start, bool wait) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
      RunAction(Action(std::forward<F>(start)), wait);
    } else {
      return RunMethod(UIMethod(std::forward<F>(start)), wait);
    }
  }

  // Drains the UI-thread queue (UI thread only): runs every task, also those
  // queued while the drain runs, in order; a failing task does not stop the
  // drain. Returns the number of tasks that ran without failure.
  int32_t ExecuteUIMethods();

  // Asks `wait` until it answers true or more than `timeout` ms have passed
  // (`timeout` below 1: no limit), sleeping `interval` ms between answers
  // (none when `interval` is 0 or less). On the UI thread the application is
  // marked waiting meanwhile and the UI-thread queue is drained between
  // answers, so a worker the UI thread waits for can still hand it work.
  // Returns the last answer (false after a time-out); a failure of `wait`
  // passes to the caller.
  static bool Wait(const WaitMethod& wait, int64_t interval, int64_t timeout);
  // True while the UI thread is inside Wait.
  bool IsWaiting() const { return isWaiting_.load(); }

  // The data path: the base of the record folder and of the application's
  // files folder, chosen at start (on a phone the platform's persistent data
  // path). Until set, the engine's persistent data folder.
  static String GetDataPath();
  static void SetDataPath(const String& path);
  // The platform's persistent data path (the engine's persistent data folder).
  static String GetPersistentDataPath();

  // Ends the application once: later JThread::Sleep calls abort their threads.
  void Terminate();
  bool IsTermination() const { return termination_.load(); }

  // Set by every frame update that advances the frame counter (true at
  // start); animation frame counters advance only while it is on.
  static inline std::atomic<bool> commonFramesUpdate{true};

  // Frames updated since start; the frame loop advances it.
  static inline std::atomic<int32_t> TotalFrames{0};
  // The event raised after each update. Handlers run in the order added;
  // adding one already registered does nothing.
  using UpdatedHandler = void (*)();
  static void AddUpdatedEvent(UpdatedHandler handler);
  static void RemoveUpdatedEvent(UpdatedHandler handler);
  // Runs the handlers (the frame loop calls it after each update).
  static void RaiseUpdatedEvent();

 private:
  static sys::ObjectPtr RunMethod(UIMethod start, bool wait);
  static void RunAction(Action start, bool wait);
  static bool IsUiThreadOf(IApplication* app);
  static std::shared_ptr<MethodTask> Enqueue(IApplication* app, std::shared_ptr<MethodTask> task);
  static void AwaitTask(const MethodTask& task);

  JThreadPtr uiThread_;  // written once at creation, before workers exist
  std::deque<std::shared_ptr<MethodTask>> uiMethodTasks_;
  std::mutex lockUITask_;  // guards uiMethodTasks_
  std::atomic<bool> termination_{false};
  std::atomic<bool> created_{false};
  // Written by the UI thread, read by workers that must not wait for a frame
  // while the UI thread waits for them.
  std::atomic<bool> isWaiting_{false};
};

}  // namespace orvel

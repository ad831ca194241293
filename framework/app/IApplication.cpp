/*
 * Moves work from other threads to the UI thread and lets each side wait for the other. On the UI
 * thread the work runs in place; elsewhere it becomes a task in a locked queue, which
 * ExecuteUIMethods empties while AwaitTask polls the task's finished flag, and a result or failure
 * travels back in that task. Wait and AwaitServingUi keep draining the queue on the UI thread,
 * since the worker they wait for may need it. Terminate ends the application in a fixed order.
 */
#include "framework/app/IApplication.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/device/SystemInfo.h"
#include "engine/host/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderDevice.h"
#include "engine/sys/Clock.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/CommonControl.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/SignInException.h"
#include "framework/runtime/util/Trophy.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {
std::atomic<IApplication*> g_instance{nullptr};

// The texts the platform gives the two kinds of work.
constexpr const char16_t* kMethodText = u"orvel.ui.IApplication+UIMethod";
constexpr const char16_t* kActionText = u"System.Action";

String FailureLine(const char16_t* where, const String& work, const std::exception& e) {
  return String(where) + work + u":" + sys::ExceptionText(e);
}

// The persistent log's preference work runs on the application's UI thread.
void RunLogWork(const std::function<void()>& work) { IApplication::RunOnUiThread(work, true); }
// Initialised for its side effect alone: the comma expression registers the runner and then yields
// true.
[[maybe_unused]] const bool g_logRunsOnUiThread = (Log::SetUiThreadRunner(&RunLogWork), true);
}  // namespace

String IApplication::MethodTask::Text() const { return method1 ? kMethodText : kActionText; }

IApplication::IApplication() : commonControl_(std::make_shared<CommonControl>()) {}

// Clears the registration only while it still names this object, so an application registered
// later stays current.
IApplication::~IApplication() {
  IApplication* self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

void IApplication::Init(IApplication* app) { g_instance.store(app); }

IApplication* IApplication::GetCurrentApp() { return g_instance.load(); }

void IApplication::AwaitServingUi(const std::atomic<bool>& done) {
  IApplication* app = GetCurrentApp();
  const bool onUi = app && CheckUiThread();
  while (!done.load()) {
    if (onUi) app->ExecuteUIMethods();
    try {
      JThread::Sleep(1);
    } catch (const sys::ThreadAbortException&) {
    }
  }
}

void IApplication::RecordUiThread() { uiThread_ = JThread::CurrentThread(); }

bool IApplication::CheckUiThread() { return IsUiThreadOf(GetCurrentApp()); }

bool IApplication::IsUiThreadOf(IApplication* app) {
  if (!app) return true;
  if (!app->created_.load()) {
    Log::Info(u"アプリケーションの初期化が完了していません。MyConfigでstatic変数の初期値に関数を指定してませんか？",
              nullptr);
  }
  // Before RecordUiThread has run, uiThread_ is null and the answer is false, so work is queued
  // rather than run in place.
  return app->uiThread_ && JThread::IsCurrentThread(app->uiThread_);
}

std::shared_ptr<IApplication::MethodTask> IApplication::Enqueue(IApplication* app,
                                                               std::shared_ptr<MethodTask> task) {
  std::lock_guard lock(app->lockUITask_);
  app->uiMethodTasks_.push_back(task);
  return task;
}

void IApplication::AwaitTask(IApplication* app, const std::shared_ptr<MethodTask>& task) {
  {
    // The guard acts only when the sleep below throws. A task still queued is erased and never
    // runs; one already taken by the drain is awaited with yield, since another JThread::Sleep
    // could throw during the unwinding.
    auto withdrawing = sys::ScopeFailGuard([&] {
      bool removed = false;
      {
        std::lock_guard lock(app->lockUITask_);
        auto& queue = app->uiMethodTasks_;
        if (const auto it = std::find(queue.begin(), queue.end(), task); it != queue.end()) {
          queue.erase(it);
          removed = true;
        }
      }
      if (!removed) {
        while (!task->finished.load(std::memory_order_acquire)) std::this_thread::yield();
      }
    });
    while (!task->finished.load(std::memory_order_acquire)) JThread::Sleep(1);
  }
  // Rethrown outside the guarded block, so a failure of the task itself does not set off the
  // withdrawal.
  if (task->error) std::rethrow_exception(task->error);
}

sys::ObjectPtr IApplication::RunMethod(UIMethod start, bool wait) {
  IApplication* app = GetCurrentApp();
  // Also true with no application, so app is not null when Enqueue uses it.
  if (IsUiThreadOf(app)) {
    try {
      return start();
    } catch (const std::exception& e) {
      if (Config::PRINT.load()) Log::Info(FailureLine(u"RunOnUiThread:", kMethodText, e), nullptr);
      if (wait) throw;
      return nullptr;
    }
  }
  auto task = Enqueue(app, std::make_shared<MethodTask>(std::move(start)));
  // From here the task outlives the call, so work queued without wait must not refer to the
  // caller's locals.
  if (!wait) return nullptr;
  AwaitTask(app, task);
  return task->result;
}

void IApplication::RunAction(Action start, bool wait) {
  IApplication* app = GetCurrentApp();
  if (IsUiThreadOf(app)) {
    try {
      start();
    } catch (const std::exception& e) {
      if (Config::PRINT.load()) Log::Info(FailureLine(u"RunOnUiThread:", kActionText, e), nullptr);
      if (wait) throw;
    }
    return;
  }
  auto task = Enqueue(app, std::make_shared<MethodTask>(std::move(start)));
  if (wait) AwaitTask(app, task);
}

int32_t IApplication::ExecuteUIMethods() {
  int32_t count = 0;
  for (;;) {
    std::shared_ptr<MethodTask> task;
    {
      std::lock_guard lock(lockUITask_);
      if (uiMethodTasks_.empty()) return count;
      // Taken off the queue before it runs, so a nested drain, as when the work itself calls Wait,
      // goes on with the next task instead of repeating this one.
      task = std::move(uiMethodTasks_.front());
      uiMethodTasks_.pop_front();
    }
    // The lock is not held while the work runs, so work may queue more work.
    try {
      if (task->method1) {
        task->result = task->method1();
      } else if (task->method2) {
        task->method2();
      }
      ++count;
    } catch (const std::exception& e) {
      if (Config::PRINT.load()) Log::Info(FailureLine(u"ExecuteUIMethods:", task->Text(), e), nullptr);
      // Kept for AwaitTask to raise in the waiting thread. A failed task is finished but not
      // counted: of three tasks whose second throws, the drain returns 2.
      task->error = std::current_exception();
    }
    task->finished.store(true, std::memory_order_release);
  }
}

bool IApplication::Wait(const WaitMethod& wait, int64_t interval, int64_t timeout) {
  IApplication* app = GetCurrentApp();
  const bool onUi = app && IsUiThreadOf(app);
  sys::Clock& clock = sys::Clock::Current();
  const int64_t start = clock.NowMillis();
  // Clears the mark also when `wait` or a drained task's sleep unwinds.
  struct WaitingMark {
    IApplication* app;
    ~WaitingMark() {
      if (app) app->isWaiting_.store(false);
    }
  } mark{onUi ? app : nullptr};
  for (;;) {
    if (wait()) return true;
    // Checked after wait, so a true answer wins over an expired limit. With a timeout of 100
    // started at 5000, the loop goes on at 5100 and gives up at 5101.
    if (timeout >= 1 && clock.NowMillis() - start > timeout) return false;
    if (onUi) {
      // Set again in each round, because a nested Wait inside a drained task clears the mark when
      // it returns.
      app->isWaiting_.store(true);
      app->ExecuteUIMethods();
    }
    if (interval > 0) JThread::Sleep(interval);
  }
}

void IApplication::Terminate() {
  // Only the first caller gets past this, so a repeated or nested call returns at once.
  if (termination_.exchange(true)) return;
  // The pending save reaches its files before the workers are stopped.
  SaveWriter::Instance().AwaitIdle();
  // Every worker still looping ends at its next sleep.
  JThread::SetAbort();
  if (FormManagerBase* fm = GetFormManager(); fm && fm->GetFormsNum() > 0) fm->RemoveAllForms();
  FormManagerBase::ProcessEvent(AppEventType::Exit, {});
  OrvelBase::GetInstance().Finish();
  ClockTime::Destroy();
}

}  // namespace orvel

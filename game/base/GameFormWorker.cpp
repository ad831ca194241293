// The base screen's worker: one at a time, it does the entry work's wait
// and the online client's slow requests off the UI thread. It only computes
// and reports through its atomic state; the screen's update reads that
// state on the UI thread and applies the outcome there.

#include <exception>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/base/GameFormWorker.h"

namespace game {

int32_t GameForm::ThState() const { return worker_ ? worker_->state.load() : THSTATE_NONE; }

int32_t GameForm::InitFrame() const { return worker_ ? worker_->initFrame.load() : 0; }

void GameForm::ThreadStart(int32_t thMode) {
  // One worker at a time; one whose outcome was taken may still be ending,
  // but it touches only its own state.
  if (ThState() != THSTATE_NONE) throw sys::InvalidOperationException(u"the base screen's worker is still running");
  SetSoftLabel(0, 0, -1, -1);
  auto worker = std::make_shared<Worker>();
  worker->mode = thMode;
  worker->state.store(THSTATE_RUN);
  worker->done.store(false);
  thMode_ = thMode;
  worker_ = worker;
  // The entry work runs on the UI thread, where this form lives; a form
  // destroyed before it runs cancels it, so the worker never touches it.
  GameForm* form = this;
  worker->thread = std::make_shared<orvel::JThread>([worker, form] {
    sys::ScopeGuard finished([&worker] {
      worker->thread.reset();
      worker->done.store(true);
    });
    try {
      switch (worker->mode) {
        case THMODE_INIT: {
          orvel::IApplication::RunOnUiThread(
              [worker, form] {
                if (!worker->cancel.load()) form->_init();
              },
              true);
          try {
            orvel::OrvelBase::Connect(String());
          } catch (const std::exception&) {
            // The client's after-connection work waits for the next request.
          }
          // The field map's last picture darkens fully before the base shows.
          while (worker->initFrame.load() < INIT_DARK_FRAMES && !worker->cancel.load()) orvel::JThread::Sleep(10);
          break;
        }
        case THMODE_ASYNC: orvel::OrvelBase::ExecuteAsyncConnects(); break;
        default: throw sys::NotSupportedException(u"no base worker mode " + orvel::JInteger::ToString(worker->mode));
      }
      worker->state.store(THSTATE_OK);
    } catch (const sys::ThreadAbortException&) {
      throw;
    } catch (...) {
      worker->failure = std::current_exception();
      worker->state.store(THSTATE_NG);
    }
  });
  worker->thread->Start();
}

GameForm::~GameForm() {
  if (!worker_) return;
  worker_->cancel.store(true);
  // The worker may wait for the UI thread: serve it while waiting.
  orvel::IApplication::AwaitServingUi(worker_->done);
}

bool GameForm::takeWorkerResult() {
  if (!worker_) return true;
  const int32_t state = worker_->state.load();
  switch (state) {
    case THSTATE_NONE: return true;
    case THSTATE_RUN: return false;
    case THSTATE_NG:
      if (worker_->mode == THMODE_INIT && worker_->failure) {
        const std::exception_ptr failure = worker_->failure;
        worker_->failure = nullptr;
        worker_->state.store(THSTATE_NONE);
        std::rethrow_exception(failure);
      }
      worker_->state.store(THSTATE_NONE);
      return true;
    default: worker_->state.store(THSTATE_NONE); return true;
  }
}

}  // namespace game

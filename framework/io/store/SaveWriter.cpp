#include "framework/io/store/SaveWriter.h"

#include <memory>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"

namespace orvel {

namespace {

// Built on first use and never destroyed: a worker may still run while the
// statics are destroyed at exit, and it must find its writer.
SaveWriter& Lasting() {
  alignas(SaveWriter) static unsigned char storage[sizeof(SaveWriter)];
  static SaveWriter* const object = std::construct_at(reinterpret_cast<SaveWriter*>(storage));
  return *object;
}

// Waits until `done`; on the UI thread it serves the UI-thread queue, since
// the write waited for may hand a step to the UI thread.
void AwaitFlag(const std::atomic<bool>& done) {
  if (done.load()) return;
  IApplication::AwaitServingUi(done);
}

}  // namespace

SaveWriter& SaveWriter::Instance() { return Lasting(); }

SaveWriter::~SaveWriter() {
  // The worker's body refers to this writer.
  AwaitIdle();
}

SaveWriter::OutcomePtr SaveWriter::Submit(Write write, Undo undo, bool reported) {
  Handling handling;
  handling.undo = std::move(undo);
  handling.reported = reported;
  return Submit(std::move(write), std::move(handling));
}

SaveWriter::OutcomePtr SaveWriter::Submit(Write write, Handling handling) {
  Step step;
  step.write = std::move(write);
  step.undo = std::move(handling.undo);
  if (handling.reported) step.reports.push_back(std::move(handling.reaction));
  step.standalone = handling.standalone;
  step.replaces = handling.replaces && !step.undo;
  OutcomePtr outcome = step.outcome;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (!queue_.empty() && step.replaces && queue_.front().replaces) {
        // The waiting write has not started: this one writes what it would
        // have, and more, so it runs in its place for both callers.
        Step& waiting = queue_.front();
        waiting.write = std::move(step.write);
        for (Reaction& report : step.reports) waiting.reports.push_back(std::move(report));
        waiting.standalone = waiting.standalone && step.standalone;
        return waiting.outcome;
      }
      if (queue_.empty()) {
        queue_.push_back(std::move(step));
        room_.store(false);
        idle_.store(false);
        if (!running_) {
          running_ = true;
          worker_ = std::make_shared<JThread>([this] { run(); });
          worker_->Start();
        }
        return outcome;
      }
    }
    // One write waits already: this one waits until it has started.
    AwaitFlag(room_);
  }
}

void SaveWriter::Await(const OutcomePtr& outcome) {
  AwaitFlag(outcome->done);
  if (outcome->error) std::rethrow_exception(outcome->error);
}

void SaveWriter::RunNow(const Write& write) {
  // A write of the writer's own thread is part of the write it is in.
  if (IsWorker()) {
    write();
    return;
  }
  Reserve(JThread::CurrentThread()).Run(write);
}

SaveWriter::Turn SaveWriter::Reserve(JThreadPtr owner) {
  for (;;) {
    AwaitIdle();
    std::lock_guard lock(mutex_);
    if (running_) continue;
    // The owner is the writer until its turn ends; a hand-over meanwhile
    // waits in the queue.
    running_ = true;
    worker_ = std::move(owner);
    idle_.store(false);
    return Turn(this);
  }
}

void SaveWriter::releaseHold() {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) {
    running_ = false;
    worker_ = nullptr;
    idle_.store(true);
    return;
  }
  worker_ = std::make_shared<JThread>([this] { run(); });
  worker_->Start();
}

SaveWriter::Turn& SaveWriter::Turn::operator=(Turn&& other) noexcept {
  if (this != &other) {
    Release();
    writer_ = std::exchange(other.writer_, nullptr);
  }
  return *this;
}

void SaveWriter::Turn::Run(const Write& write) {
  const sys::ScopeGuard release([this] { Release(); });
  write();
}

void SaveWriter::Turn::Release() {
  if (SaveWriter* const writer = std::exchange(writer_, nullptr)) writer->releaseHold();
}

void SaveWriter::AwaitIdle() {
  if (IsWorker()) return;
  AwaitFlag(idle_);
}

bool SaveWriter::IsIdle() const { return idle_.load(); }

bool SaveWriter::IsWorker() const {
  std::lock_guard lock(mutex_);
  return running_ && worker_ && JThread::IsCurrentThread(worker_);
}

void SaveWriter::RunUndos() {
  std::vector<Undo> undos;
  {
    std::lock_guard lock(mutex_);
    undos.swap(undos_);
  }
  for (auto it = undos.rbegin(); it != undos.rend(); ++it) {
    if (*it) (*it)();
  }
}

void SaveWriter::RaiseFailure() {
  RunUndos();
  std::vector<Failure> failures;
  {
    std::lock_guard lock(mutex_);
    failures.swap(failures_);
  }
  std::exception_ptr raised;
  for (const Failure& failure : failures) {
    if (failure.reaction) {
      failure.reaction(failure.error);
    } else if (!raised) {
      raised = failure.error;
    }
  }
  if (raised) std::rethrow_exception(raised);
}

void SaveWriter::Forget() {
  std::lock_guard lock(mutex_);
  undos_.clear();
  failures_.clear();
}

void SaveWriter::finishLocked(Step& step, const std::exception_ptr& error) {
  if (error) {
    step.outcome->error = error;
    if (!step.reports.empty()) {
      for (Reaction& reaction : step.reports) failures_.push_back({error, std::move(reaction)});
      undos_.push_back(std::move(step.undo));
    }
  }
  step.outcome->done.store(true);
}

void SaveWriter::run() {
  // Whatever ends the thread (an abort at termination), nothing stays
  // waiting for it: the writes left fail, and the writer learns that its
  // worker has ended. Nothing of the writer is touched after that.
  Step step;
  struct Ended {
    SaveWriter* self;
    Step& step;
    bool running = false;  // step is being written
    bool done = false;
    ~Ended() {
      if (done) return;
      const auto error = std::make_exception_ptr(sys::IOException(u"the application ended before the save was written"));
      std::lock_guard lock(self->mutex_);
      if (running) self->finishLocked(step, error);
      for (Step& s : self->queue_) self->finishLocked(s, error);
      self->queue_.clear();
      self->room_.store(true);
      self->running_ = false;
      self->worker_ = nullptr;
      self->idle_.store(true);
    }
  } ended{this, step};
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) {
        running_ = false;
        worker_ = nullptr;
        idle_.store(true);
        ended.done = true;
        return;
      }
      step = std::move(queue_.front());
      queue_.pop_front();
      room_.store(true);
    }
    ended.running = true;
    std::exception_ptr error;
    try {
      step.write();
    } catch (const sys::ThreadAbortException&) {
      throw;
    } catch (...) {
      // Whatever the write raised reaches the thread that waits for it, or
      // the frame that reports it, as it was raised.
      error = std::current_exception();
    }
    ended.running = false;
    std::lock_guard lock(mutex_);
    finishLocked(step, error);
    if (error && !step.standalone) {
      // The write behind a failed one does not run: it may rely on the
      // files the failed one did not write.
      for (Step& s : queue_) finishLocked(s, error);
      queue_.clear();
      room_.store(true);
    }
    step = Step();
  }
}

}  // namespace orvel

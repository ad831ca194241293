#pragma once
// The save worker: the one thread that writes and flushes the files of the
// saves, in the order they were handed over, so the UI thread pays only for
// packing a save and never for its flushes.
//
// A save hands over one write (a function that writes its files, in the
// order the recovery relies on) and goes on. The worker runs the writes one
// after the other; at most one waits behind the running one, and a hand-over
// while one waits first waits until the running write is done, unless both
// are marked `replaces` (a system save, which writes the whole record as it
// stands: the later one takes the waiting one's place and its outcome). A
// failing write stops the chain: the write waiting behind it is not run and
// fails with the same error, since a later save may rely on the earlier
// files; a write marked `standalone` (whose files no later save relies on)
// does not.
//
// Every record read or write outside the worker waits for the writes handed
// over before (RecordStore calls AwaitIdle), so a load, a transfer, an
// account deletion or any other reader sees the last save whole; the
// application's pause and quit wait too, since a phone may kill a paused
// application.
//
// A write handed over without waiting reports its failure later, on the UI
// thread: RaiseFailure (at the start of the next frame update) first runs
// the undo steps of the failed writes (newest first), which put back what
// their saves changed in memory for files that never went in, then gives
// each failure to the reaction its caller left (a caller that goes on
// whatever becomes of its save: it logs or drops the failure) and raises
// the first failure that has none, once.
//
// The worker is a JThread started when a write is handed over to an idle
// writer, and it ends once no write is left; under a headless run's frame
// clock it therefore runs between frames. A save that waits for its files
// anyway (RunNow, or a Turn reserved for it) writes them on its own thread,
// in the same order behind the writes handed over before. Waits on the UI
// thread keep serving the UI-thread queue, since a write may hand steps to
// the UI thread.

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/runtime/lang/JThread.h"

namespace orvel {

class SaveWriter {
 public:
  using Write = std::function<void()>;
  using Undo = std::function<void()>;
  // A caller's reaction to the failure of its reported write (UI thread).
  using Reaction = std::function<void(const std::exception_ptr&)>;

  // How a write is handed over.
  struct Handling {
    // Reported writes: puts back what the save changed in memory, on the UI
    // thread before the failure is given on (may be empty).
    Undo undo;
    // The failure waits for RaiseFailure; otherwise the caller waits for the
    // outcome and handles it.
    bool reported = false;
    // Reported writes: the caller's reaction to the failure; empty, the
    // failure is raised by RaiseFailure.
    Reaction reaction;
    // No later write relies on its files: its failure does not stop the
    // writes behind it.
    bool standalone = false;
    // It writes all that an earlier write marked so writes, packed later:
    // it takes the place of such a write that still waits (whose callers
    // then share its outcome, its reports and its failure). Only for writes
    // without an undo.
    bool replaces = false;
  };

  // What became of one write.
  struct Outcome {
    std::atomic<bool> done{false};
    std::exception_ptr error;  // set before done, read after it
  };
  using OutcomePtr = std::shared_ptr<const Outcome>;

  // The process's writer (built on first use, never destroyed, so a worker
  // still running at exit reaches a live object).
  static SaveWriter& Instance();

  SaveWriter() = default;
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;
  // Waits until the worker has ended.
  ~SaveWriter();

  // Queues write behind the writes handed over before. With `reported`, a
  // failure of the write (or of one before it that stopped it) is kept for
  // RaiseFailure, and undo (may be empty) runs on the UI thread before it
  // is raised; otherwise the caller waits for the outcome and handles it.
  OutcomePtr Submit(Write write, Undo undo, bool reported);
  OutcomePtr Submit(Write write, Handling handling);
  // Waits until the write of `outcome` is done, then raises its failure.
  void Await(const OutcomePtr& outcome);
  // A write whose caller waits for it anyway: once the writes handed over
  // before are done, it runs on the calling thread, which is the writer
  // meanwhile (a hand-over waits behind it). Its failure passes to the
  // caller as it was raised.
  void RunNow(const Write& write);

  // The writer held for one thread that writes its own files later: from
  // Reserve until Run has run (or the turn is dropped) that thread is the
  // writer, and hand-overs meanwhile wait behind it, so its write keeps its
  // place in the order while it runs off the reserving thread.
  class Turn {
   public:
    Turn() = default;
    Turn(Turn&& other) noexcept : writer_(std::exchange(other.writer_, nullptr)) {}
    Turn& operator=(Turn&& other) noexcept;
    ~Turn() { Release(); }
    bool Held() const { return writer_ != nullptr; }
    // On the thread the turn is held for: runs `write`, then gives the
    // writer back. Its failure passes to the caller as it was raised.
    void Run(const Write& write);
    void Release();

   private:
    friend class SaveWriter;
    explicit Turn(SaveWriter* writer) : writer_(writer) {}
    SaveWriter* writer_ = nullptr;
  };
  // Once the writes handed over before are done, holds the writer for
  // `owner` (its own writes then run at once, as RunNow's).
  Turn Reserve(JThreadPtr owner);
  // Waits until no write runs or waits; takes no failure. On the worker
  // itself it returns at once.
  void AwaitIdle();
  bool IsIdle() const;
  // UI thread: the undo steps of failed reported writes, newest first, each
  // once. The failures stay for RaiseFailure.
  void RunUndos();
  // UI thread: RunUndos, then, oldest first, gives each failure of a
  // reported write to its caller's reaction, and raises the first failure
  // without a reaction; the others without one are dropped with it (they
  // are mostly the same failure, of the writes it stopped). A reaction that
  // raises ends the call with its error, dropping the failures after it.
  void RaiseFailure();
  // Forgets the failures and undo steps kept (their owner goes).
  void Forget();
  // True on the thread that writes (the worker, the caller of RunNow, or the
  // owner of a turn).
  bool IsWorker() const;

 private:
  struct Step {
    Write write;
    Undo undo;
    // One per reporting caller (an empty one: raised); none, not reported.
    std::vector<Reaction> reports;
    bool standalone = false;
    bool replaces = false;
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();
  };
  // A failure of a reported write, kept for RaiseFailure.
  struct Failure {
    std::exception_ptr error;
    Reaction reaction;
  };

  void run();
  // Under mutex_: the step's outcome, kept for RaiseFailure when reported.
  void finishLocked(Step& step, const std::exception_ptr& error);
  // Ends the writer's hold by RunNow's caller or a Turn's owner: a worker
  // starts for the write that waits behind it.
  void releaseHold();

  mutable std::mutex mutex_;  // guards everything below
  std::deque<Step> queue_;    // the waiting write (at most one) behind the running one
  bool running_ = false;      // a worker runs (it clears this as it ends)
  JThreadPtr worker_;         // the thread that writes while running_
  std::atomic<bool> idle_{true};   // nothing runs or waits
  std::atomic<bool> room_{true};   // no write waits
  std::vector<Undo> undos_;          // of failed reported writes, oldest first
  std::vector<Failure> failures_;    // of reported writes not given on yet, oldest first
};

}  // namespace orvel

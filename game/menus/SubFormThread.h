#pragma once
// A run of a screen's worker (SubForm::ThreadStart) as its worker and the
// screen share it, and the result objects the operations hand over in
// thResult_ and take in thArgument_.
//
// The worker reaches the screen only through WithScreen, under the run's
// lock; the screen detaches the run under the same lock when it lets the
// run go or ends, so a late worker finds no screen and its outcome is
// dropped (and logged). Nothing slow runs under the lock: a body copies
// what it needs from the screen, works, and writes its results back.
//
// A run let go may still be working (a request runs to its time-out). A
// start of the same screen meanwhile is held: its thread begins when the
// worker has left the earlier run, so two runs of one screen never overlap
// and the UI thread never waits for either.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"
#include "framework/service/GameDataRecord.h"
#include "game/menus/SubForm.h"

namespace orvel {
class JThread;
}

namespace game {

class Field;

class SubFormWorker::ThreadFrame {
 public:
  ThreadFrame(SubForm* screen, int32_t mode, std::shared_ptr<sys::Object> argument)
      : mode_(mode), argument_(std::move(argument)), screen_(screen) {}

  int32_t Mode() const { return mode_; }
  const std::shared_ptr<sys::Object>& Argument() const { return argument_; }

  // Runs fn(screen) while the screen still holds this run; false, without
  // running it, once the screen has let the run go.
  template <class F>
  bool WithScreen(F&& fn) {
    std::lock_guard<std::mutex> lock(lock_);
    if (!screen_) return false;
    fn(*screen_);
    return true;
  }
  // The screen's stop request (SubForm::thInterrupt_); true once the run
  // has been let go.
  bool StopRequested() {
    bool stop = true;
    WithScreen([&stop](SubForm& s) { stop = s.thInterrupt_.load(); });
    return stop;
  }
  // The result object the screen finds in thResult_.
  void SetResult(std::shared_ptr<sys::Object> result) { result_ = std::move(result); }
  // The result set so far; the worker's until the run is done.
  const std::shared_ptr<sys::Object>& Result() const { return result_; }

  // The worker has left the run: its outcome is published or dropped.
  bool Done() const { return done_.load(); }
  // Starts next once the worker has left this run: at once when it has
  // (or the run never had a worker), else by that worker as it leaves.
  void StartAfter(std::shared_ptr<orvel::JThread> next);

  // --- the run's own generator ---
  // The seed of the generator the run's draws come from (Util::OwnGenerator),
  // taken from the shared generator on the UI thread as the run starts, so
  // that the run's outcome does not hang on when the threads draw; none
  // for a run that draws from the shared generator.
  std::optional<int64_t> Seed() const { return seed_; }
  // --- end of the run's own generator ---

 private:
  friend class SubForm;
  friend class SubFormWorker;
  // Detaches the run from the screen; true when it was attached.
  bool detach() {
    std::lock_guard<std::mutex> lock(lock_);
    const bool attached = screen_ != nullptr;
    screen_ = nullptr;
    return attached;
  }
  // The worker leaves the run: Done from now on, and a start held for it
  // begins.
  void leave();

  const int32_t mode_;
  const std::shared_ptr<sys::Object> argument_;
  // Worker only until it publishes.
  std::shared_ptr<sys::Object> result_;
  // Set before the worker starts.
  std::optional<int64_t> seed_;
  // A worker has taken the run (it is worked once).
  std::atomic<bool> claimed_{false};
  std::atomic<bool> done_{false};  // set under lock_
  std::mutex lock_;
  SubForm* screen_;  // guarded by lock_
  // The start held until the worker leaves; guarded by lock_.
  std::shared_ptr<orvel::JThread> next_;
};

// THMODE_LOBBY_ENTER and THMODE_LOBBY_UPDATE: the lobby's rows and the
// co-operation partner's row (null for none).
class LobbyAnswer : public sys::Object {
 public:
  sys::Array<std::shared_ptr<orvel::GameDataRecord>> records;
  std::shared_ptr<orvel::GameDataRecord> partner;
};

// THMODE_LOBBY_UPDATE_COOP and THMODE_LOBBY_UPDATE_COOP_ASYNC: the partner's row.
class LobbyPartnerAnswer : public sys::Object {
 public:
  explicit LobbyPartnerAnswer(orvel::GameDataRecord r) : record(std::move(r)) {}
  orvel::GameDataRecord record;
};

// THMODE_CONSORT: the guest pilots found (a null array for none).
class ConsortAnswer : public sys::Object {
 public:
  sys::Array<std::shared_ptr<Character>> pilots;
};

// THMODE_REGIST_SCORE: the service's answer bytes.
class BytesAnswer : public sys::Object {
 public:
  explicit BytesAnswer(ByteArray b) : bytes(std::move(b)) {}
  ByteArray bytes;
};

// THMODE_DEPARTURE: the sortie's field, built on the worker, and the
// co-operating pilots of a lobby sortie; the UI thread takes them over with
// the outcome (SubForm::takeSortieField). The worker writes nothing of the
// field elsewhere: the field's own writes outside it wait for the hand-over
// (Field::holdWrites_).
class SortieFieldAnswer : public sys::Object {
 public:
  std::shared_ptr<Field> field;
  // The pilots of the co-operating team, who join the battle team from its
  // third place on (none on an arena plan).
  std::vector<std::shared_ptr<Character>> coopPilots;
  // A sortie of the plan's own stage or quest (not an arena battle's
  // backdrop): the game save records where it flies.
  bool adventure = false;
};

// The pictures of a departure: built on the worker with the file names of
// AppData's stage images (RES_STAGE) and creature images (RES_CREATURE),
// flagged there, run on the UI thread. Only the flagged pictures stay
// loaded afterwards; one already loaded is kept, never loaded again.
class SubFormWorker::ImageReloadJob {
 public:
  static constexpr int32_t RES_STAGE = 0;
  static constexpr int32_t RES_CREATURE = 1;

  // The two file lists of AppData, with a cleared flag per file.
  ImageReloadJob();

  // UI thread: disposes every stage image and every creature image that
  // is not flagged (last first), then loads each flagged one whose slot is
  // empty from its archive (the stage archive of the resource store, the
  // "creature" folder), with its ".opt" companion when the archive holds
  // one; an empty creature file name stands for the default name of its
  // number. An archive opens only for a list with a flagged empty slot. A
  // picture that does not load fails the run, and what was disposed stays
  // so.
  void Run() const;

  // By RES_STAGE and RES_CREATURE: the file names, and the flags of the
  // same index.
  sys::Array<StringArray> fileList = sys::Array<StringArray>(2);
  sys::Array<sys::Array<bool>> loadList = sys::Array<sys::Array<bool>>(2);
};

// The argument of a lobby's departure: kind 1 with the partner chosen.
class DepartureArgument : public sys::Object {
 public:
  DepartureArgument(int32_t k, std::shared_ptr<LobbyPlayer> p) : kind(k), partner(std::move(p)) {}
  int32_t kind;
  std::shared_ptr<LobbyPlayer> partner;
};

}  // namespace game

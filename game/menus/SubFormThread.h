#pragma once
// A run of a screen's worker (SubForm::ThreadStart) as its worker and the
// screen share it, and the result objects the operations hand over in
// thResult_ and take in thArgument_.
//
// The worker reaches the screen only through WithScreen, under the run's
// lock; the screen detaches the run under the same lock when it lets the
// run go or ends, so a late worker finds no screen and its outcome is
// dropped. Nothing slow runs under the lock: a body copies what it needs
// from the screen, works, and writes its results back.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"
#include "framework/service/GameDataRecord.h"
#include "game/menus/SubForm.h"

namespace game {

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

  // The worker has left the run: its outcome is published or dropped.
  bool Done() const { return done_.load(); }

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

  const int32_t mode_;
  const std::shared_ptr<sys::Object> argument_;
  // Worker only until it publishes.
  std::shared_ptr<sys::Object> result_;
  // A worker has taken the run (it is worked once).
  std::atomic<bool> claimed_{false};
  std::atomic<bool> done_{false};
  std::mutex lock_;
  SubForm* screen_;  // guarded by lock_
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

// The argument of a lobby's departure: kind 1 with the partner chosen.
class DepartureArgument : public sys::Object {
 public:
  DepartureArgument(int32_t k, std::shared_ptr<LobbyPlayer> p) : kind(k), partner(std::move(p)) {}
  int32_t kind;
  std::shared_ptr<LobbyPlayer> partner;
};

}  // namespace game

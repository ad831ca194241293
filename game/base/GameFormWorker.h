#pragma once
// The state the base screen shares with its worker thread. The worker
// writes failure and its fetched values before it stores state; the screen
// reads state first and touches the rest only once the state is OK or NG.

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "engine/sys/String.h"
#include "game/base/GameForm.h"

namespace game {

// THMODE_ARENA. Given at the start: the logs and score were fetched once in
// this run already. Fetched: the score step ran (done), and when the
// player's arena record exists and holds a number, its v0 and the change the
// worker asked the service to add to it.
struct ArenaFetch {
  bool fetchedBefore = false;
  bool done = false;
  std::optional<int64_t> v0;
  int64_t change = 0;
};

// THMODE_LOGIN. Given at the start: the pupil's record number, -1 for no
// pupil (no pupil request is made). Fetched: the pupil record's fields (none
// where the record lacks one or holds no number; null items text when it
// lacks that), and the friend-invitation total when that record exists.
struct LoginFetch {
  int32_t pupilNumber = -1;
  std::optional<int64_t> mercenary, helper, gold, point, medal;
  std::array<std::optional<int64_t>, 3> estimation;
  sys::String items;
  bool inviteRead = false;
  std::optional<int64_t> invite;
};

struct GameForm::Worker {
  int32_t mode = THMODE_INIT;
  std::atomic<int32_t> state{THSTATE_NONE};
  // Frames the screen counted while the entry worker ran.
  std::atomic<int32_t> initFrame{0};
  // The form is going away: skip its entry work, stop waiting.
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{true};
  std::exception_ptr failure;
  std::shared_ptr<orvel::JThread> thread;

  ArenaFetch arena;
  LoginFetch login;
};

}  // namespace game

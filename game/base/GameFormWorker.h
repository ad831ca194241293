#pragma once
// The state the base screen shares with its worker thread. The worker
// writes failure before it stores state; the screen reads state first.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>

#include "game/base/GameForm.h"

namespace game {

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
};

}  // namespace game

#pragma once
// Decides when the store-review request screen is shown: a caller starts a
// countdown in frames and updates the manager every frame; the request
// screen marks the prompt answered. The state survives restarts in the
// preferences, so the request is shown only until it has been answered.
// UI thread only (it pushes a form).

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class ReviewForm;

class ReviewManager {
 public:
  static constexpr const char16_t* PREF_STATE = u"@REVIEW_MANAGER_STATE";
  static constexpr const char16_t* PREF_FRAME = u"@REVIEW_MANAGER_WAIT";
  static constexpr int32_t STATE_NONE = 0;
  static constexpr int32_t STATE_START = 1;
  static constexpr int32_t STATE_SHOW = 2;
  static constexpr int32_t STATE_FINISH = 3;
  static constexpr int32_t DEFAULT_WAIT = 0;

  // Loads the stored state and frame counter (0 when absent).
  static void Initialize();
  // Begins the countdown of `wait` frames (-1: the screen at once, and the
  // prompt counts as answered); ignored unless nothing was started.
  static void Start(int32_t wait);
  // Advances the countdown; true in the frame that pushes the screen.
  static bool Update();
  // Sets the state and the counter and saves both.
  static void ChangeState(int32_t state, int32_t frame);
  // Pushes the request screen sized to the first surface's game view,
  // fading in unless the wait was -1.
  static void Show();
  // Forgets the screen and returns to STATE_NONE (saved).
  static void Reset();
  static void Save();
  static bool IsFinish() { return state_ == STATE_FINISH; }

  static int32_t GetState() { return state_; }
  static int32_t GetFrame() { return frame_; }
  static std::shared_ptr<ReviewForm> GetForm() { return form_; }
  // Forgets everything held in memory (not the preferences).
  static void ResetForTest();

 private:
  static void EnsureInitialized() {
    if (!initialized_) Initialize();
  }

  static inline int32_t state_ = STATE_NONE;
  static inline int32_t frame_ = 0;
  static inline int32_t wait_ = 0;
  static inline std::shared_ptr<ReviewForm> form_;
  static inline bool initialized_ = false;
};

}  // namespace orvel

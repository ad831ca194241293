/*
 * Moves a saved state from none through start and show to finish. Start, Update and Reset make
 * their moves through ChangeState, which writes the preferences at once, while the frames counted
 * between moves stay in memory. The pushed screen is kept in form_, which stops Update from
 * pushing a second one.
 */
#include "framework/forms/ReviewManager.h"

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/forms/ReviewForm.h"
#include "framework/io/store/PlayerPrefs.h"

namespace orvel {

void ReviewManager::Initialize() {
  state_ = PlayerPrefs::GetInt(String(PREF_STATE), STATE_NONE);
  frame_ = PlayerPrefs::GetInt(String(PREF_FRAME), 0);
  initialized_ = true;
}

void ReviewManager::Start(int32_t wait) {
  EnsureInitialized();
  if (state_ != STATE_NONE) return;
  wait_ = wait;
  ChangeState(STATE_START, 0);
  if (wait == -1) {
    Show();
    ChangeState(STATE_FINISH, 0);
  }
}

bool ReviewManager::Update() {
  EnsureInitialized();
  if (state_ == STATE_START) {
    ++frame_;
    // With wait_ at 3 the first two calls return false and the third pushes the screen; with 0 the
    // first call does.
    if (frame_ < wait_) return false;
    ChangeState(STATE_SHOW, 0);
  }
  // form_ is empty after a restart, so a stored STATE_SHOW pushes the screen again.
  if (state_ == STATE_SHOW && !form_) {
    Show();
    return true;
  }
  return false;
}

void ReviewManager::ChangeState(int32_t state, int32_t frame) {
  state_ = state;
  frame_ = frame;
  Save();
}

void ReviewManager::Show() {
  int32_t width = 0, height = 0;
  SurfaceManagerBase* surfaces = Canvas::GetInstance().GetSurfaceManager();
  // Without a surface the form gets a view of 0 by 0.
  if (surfaces && !surfaces->GetSurfaceList().empty()) {
    const std::shared_ptr<SurfaceBase>& first = surfaces->GetSurfaceList().front();
    width = first->GetGameWidth();
    height = first->GetGameHeight();
  }
  form_ = std::make_shared<ReviewForm>(width, height, 2);
  // Set before the push, so that Init already finds the fade pending.
  if (wait_ >= 0) form_->SetFadeFrame(0);
  IApplication* app = IApplication::GetCurrentApp();
  FormManagerBase* fm = app ? app->GetFormManager() : FormManagerBase::GetInstance();
  if (fm) fm->Push(form_);
}

void ReviewManager::Reset() {
  EnsureInitialized();
  form_.reset();
  ChangeState(STATE_NONE, 0);
}

void ReviewManager::Save() {
  PlayerPrefs::SetInt(String(PREF_STATE), state_);
  PlayerPrefs::SetInt(String(PREF_FRAME), frame_);
  PlayerPrefs::Save();
}

void ReviewManager::ResetForTest() {
  state_ = STATE_NONE;
  frame_ = 0;
  wait_ = 0;
  form_.reset();
  initialized_ = false;
}

}  // namespace orvel

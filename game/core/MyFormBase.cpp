/*
 * Gives a game screen its shared objects, its frame counters and the way it closes with a result.
 * Init must run before code that uses the bound pointers, which are null until then. Update and
 * Draw advance their own counters and closing goes through Pop, while the base class keeps the
 * form's place in the stack.
 */
#include "game/core/MyFormBase.h"

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/platform/OrvelPlugin.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffectManager.h"

namespace game {

namespace {

// Counters of forms wrap from 2147483646 back to 0.
int32_t Next(int32_t counter) { return counter >= 2147483646 ? 0 : counter + 1; }

}  // namespace

MyFormBase::MyFormBase(int32_t id) : orvel::FormBase(id) {}

bool MyFormBase::Init() {
  app_ = orvel::IApplication::GetCurrentApp();
  apdat_ = &AppData::GetInstance();
  canvas_ = &orvel::Canvas::GetInstance();
  formMan_ = &FormManager::GetInstance();
  view_ = &GameView::GetInstance();
  pad_ = &GamePad::GetInstance();
  result_ = -1;
  canvas_->DecideKeyState();
  TouchEffectManager::GetInstance().RemoveSurface(view_);
  return true;
}

bool MyFormBase::Finish() {
  if (GameView::Exists()) TouchEffectManager::GetInstance().RemoveSurface(&GameView::GetInstance());
  return true;
}

bool MyFormBase::Update() {
  update_ = Next(update_);
  // The current form decides, not the one being updated, so a covered form cannot restart music
  // that the current one refuses. No current form, or one that is not a MyFormBase, counts as
  // consent.
  if (orvel::OrvelPlugin::IsDeviceSoundStopOnResume()) {
    const auto current = FormManager::GetInstance().GetCurrentForm();
    const auto* form = dynamic_cast<const MyFormBase*>(current.get());
    if (form == nullptr || form->ResumesMusic()) AppData::GetInstance().ResumeBgm();
  }
  return true;
}

void MyFormBase::Draw(orvel::Graphics& /*g*/) { draw_ = Next(draw_); }

// Only soft3 and soft4 may be -1; left and right index the table directly.
void MyFormBase::SetSoftLabel(int32_t left, int32_t right, int32_t soft3, int32_t soft4) {
  const auto& labels = AppData::softLabels_;
  FormBase::SetSoftLabel(labels[left], labels[right], soft3 == -1 ? String() : labels[soft3],
                         soft4 == -1 ? String() : labels[soft4]);
}

bool MyFormBase::Active() const {
  const auto* app = orvel::IApplication::GetCurrentApp();
  return FormManager::GetInstance().GetTopForm().get() == this && app != nullptr && app->Focus();
}

bool MyFormBase::Pop(int32_t result) {
  // Stored before the base pop, so whatever runs during the pop already sees the answer.
  result_ = result;
  FormBase::Pop();
  return true;
}

}  // namespace game

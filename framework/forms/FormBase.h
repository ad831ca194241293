#pragma once
// The base of every screen ("form"). A form is passive: the one form manager
// keeps it on its stack, moves it through its life-cycle modes and calls its
// operations on the UI thread.
//
// The class holds the form's id, its mode and the operations the manager's
// frame runs; it has no soft labels, frame-rate wishes, controller keys or
// components.

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class FormManagerBase;
class Graphics;
struct AppEvent;

class FormBase : public sys::Object {
 public:
  explicit FormBase(int32_t id) : id_(id) {}
  ~FormBase() override = default;
  FormBase(const FormBase&) = delete;
  FormBase& operator=(const FormBase&) = delete;

  int32_t GetId() const { return id_; }
  // One of FormManagerBase::MODE_INIT .. MODE_FINISH. Read by workers (the
  // automatic save looks at the modes of the stack), so it is atomic.
  int32_t GetProcessMode() const { return formProcMode_.load(); }
  void SetProcessMode(int32_t mode) { formProcMode_.store(mode); }
  // In modes 1 (pre-update), 2 (updating) and 3 (drawn).
  bool IsAlive() const;
  // The manager the form was last pushed on; null until the first push.
  FormManagerBase* GetFormManager() const { return formManager_.load(); }

  // True when the step is complete. Init or Finish answering false is tried
  // again at the next frame; Update answering false asks for another update
  // before the form is drawn.
  virtual bool Init() { return true; }
  virtual bool Update() { return true; }
  virtual bool Resume() { return true; }
  virtual void Suspend() {}
  virtual bool Finish() { return true; }
  // Draws the form; nothing in the base.
  virtual void Draw(Graphics& /*g*/) {}
  // An application event; true when the form consumed it.
  virtual bool ProcessEvent(const AppEvent& /*evt*/) { return false; }
  // With the form editor: whether the form is a form-editor sub-screen;
  // false in the base.
  virtual bool IsSubFormEx() const { return false; }
  // Whether the form is a main window (first-use button hints retire when a
  // main window on top stops showing them); false in the base.
  virtual bool CheckMainWindow() const { return false; }
  // The back key offered by the manager (escape terminates); true when the
  // form took it.
  virtual bool ProcessBackKey(bool /*terminate*/) { return false; }

  // The form's value of a kind (touch areas read and set them); 0 in the
  // base. The Do forms are what the touch surfaces call.
  virtual int32_t GetTouchValue(int32_t /*type*/, int32_t /*index*/) { return 0; }
  virtual void SetTouchValue(int32_t /*type*/, int32_t /*value*/) {}
  int32_t DoGetTouchValue(int32_t type, int32_t index) { return GetTouchValue(type, index); }
  void DoSetTouchValue(int32_t type, int32_t value) { SetTouchValue(type, value); }

  // The engine key codes the controller's A, B, X and Y buttons stand for on
  // this form: keypad enter, backspace, M and keypad enter by default.
  int32_t JoystickAKeycode() const { return joystickKeycode_[0]; }
  int32_t JoystickBKeycode() const { return joystickKeycode_[1]; }
  int32_t JoystickXKeycode() const { return joystickKeycode_[2]; }
  int32_t JoystickYKeycode() const { return joystickKeycode_[3]; }
  void SetJoystickAKeycode(int32_t code) { joystickKeycode_[0] = code; }
  void SetJoystickBKeycode(int32_t code) { joystickKeycode_[1] = code; }
  void SetJoystickXKeycode(int32_t code) { joystickKeycode_[2] = code; }
  void SetJoystickYKeycode(int32_t code) { joystickKeycode_[3] = code; }

 private:
  friend class FormManagerBase;

  const int32_t id_;
  int32_t joystickKeycode_[4] = {271, 8, 109, 271};
  std::atomic<int32_t> formProcMode_{0};
  std::atomic<FormManagerBase*> formManager_{nullptr};
};

using FormPtr = std::shared_ptr<FormBase>;

}  // namespace orvel

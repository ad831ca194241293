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

  // ---- main window (read by the mesh managers' builder collection) ----
  // A main window below the top form is always drawn; true unless the
  // framework-only mode is on.
  virtual bool CheckMainWindow() const;
  // ---- end of main window ----

 private:
  friend class FormManagerBase;

  const int32_t id_;
  std::atomic<int32_t> formProcMode_{0};
  std::atomic<FormManagerBase*> formManager_{nullptr};
};

using FormPtr = std::shared_ptr<FormBase>;

}  // namespace orvel

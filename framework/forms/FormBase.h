#pragma once
// The base of every screen ("form"). A form is passive: the one form manager
// keeps it on its stack, moves it through its life-cycle modes and calls its
// operations on the UI thread.
//
// The class holds the form's id, its mode, its four soft-key labels (shown
// whenever the form becomes the top form again), its frame-rate wishes, its
// controller key codes and the operations the manager's frame runs.
//
// Threads: the mode and the manager are atomics (workers read the modes of
// the stack); labels, rates and key codes belong to the UI thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/graphics/UIComponent.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class FormManagerBase;
class Graphics;
struct AppEvent;

class FormBase : public sys::Object, public IComponentContainer {
 public:
  // Controller buttons of the per-form key codes.
  static constexpr int32_t JOYIDX_A = 0;
  static constexpr int32_t JOYIDX_B = 1;
  static constexpr int32_t JOYIDX_X = 2;
  static constexpr int32_t JOYIDX_Y = 3;
  static constexpr int32_t JOYIDX_END = 4;

  // Ids of the framework's own screens.
  static constexpr int32_t FORMID_CONTROLLER = 200;
  static constexpr int32_t FORMID_LANGUAGESELECT = 201;
  static constexpr int32_t FORMID_GAMEOVER = 202;
  static constexpr int32_t FORMID_DIALOG = 203;
  static constexpr int32_t FORMID_SPLASH = 204;
  static constexpr int32_t FORMID_TROPHY = 205;
  static constexpr int32_t FORMID_SOCIAL = 206;
  static constexpr int32_t FORMID_TROPHY_MANAGER = 207;
  static constexpr int32_t FORMID_GRAPHICS_FONT = 208;
  static constexpr int32_t FORMID_ACCOUNT_DELETE = 209;
  static constexpr int32_t FORMID_REVIEW = 210;

  // The engine's key codes every new form starts with for A, B, X, Y:
  // keypad Enter, Backspace, M, keypad Enter.
  static constexpr std::array<int32_t, JOYIDX_END> joystickKeycodeBase_{271, 8, 109, 271};

  // Labels "", "", null, null; both rates -1 (follow the manager); no
  // catch-up; the default key codes.
  explicit FormBase(int32_t id);
  // Components still held lose their form.
  ~FormBase() override;
  FormBase(const FormBase&) = delete;
  FormBase& operator=(const FormBase&) = delete;

  int32_t GetId() const { return id_; }
  // One of FormManagerBase::MODE_INIT .. MODE_FINISH. Read by workers (the
  // automatic save looks at the modes of the stack), so it is atomic.
  int32_t GetProcessMode() const { return formProcMode_.load(); }
  void SetProcessMode(int32_t mode) { formProcMode_.store(mode); }
  // In modes 1 (pre-update), 2 (updating) and 3 (drawn).
  bool IsAlive() const;
  // Pushed on a manager and not finishing.
  bool CheckUsable() const;
  // The manager the form was last pushed on; null until the first push.
  FormManagerBase* GetFormManager() const { return formManager_.load(); }

  // --- soft keys ---------------------------------------------------------
  String GetLeftSoftLabel() const { return leftSoftLabel_; }
  String GetRightSoftLabel() const { return rightSoftLabel_; }
  String GetSoftLabel3() const { return softLabel3_; }
  String GetSoftLabel4() const { return softLabel4_; }
  // Stores the labels and hands them to the canvas as its pending labels
  // (shown at the end of the frame's update). Ignored before the first push
  // and while finishing.
  void SetSoftLabel(const String& left, const String& right, const String& soft3, const String& soft4);

  // --- frame-rate wishes (-1: the manager's) ---------------------------------
  // An update rate of -1 follows the frame rate.
  void SetFrameRate(int32_t frameRate, int32_t updateFrameRate, bool frameSkip);
  // Only the catch-up switch: with it, update time lost by a late frame is
  // caught up (at most two target frames' worth).
  void SetFrameRate(bool frameSkip) { frameSkip_ = frameSkip; }
  int32_t GetFrameRate() const { return frameRate_; }
  int32_t GetUpdateFrameRate() const { return updateFrameRate_; }
  bool IsFrameSkip() const { return frameSkip_; }

  // --- the stack -----------------------------------------------------------
  // Pushes `form` directly above this form / pops this form on this form's
  // manager; nothing before the first push. True.
  bool Push(const std::shared_ptr<FormBase>& form);
  bool Pop();

  // --- controller keys -------------------------------------------------------
  // The key code of a button (JOYIDX_A .. JOYIDX_Y): the stored one, or 0 in
  // the frame of an automatic cancel and the 4 frames after it (controller
  // glyphs assigned automatically, button not set by the form). An index
  // outside raises IndexOutOfRangeException.
  int32_t GetJoystickKeycode(int32_t index) const;
  int32_t JoystickAKeycode() const { return GetJoystickKeycode(JOYIDX_A); }
  int32_t JoystickBKeycode() const { return GetJoystickKeycode(JOYIDX_B); }
  int32_t JoystickXKeycode() const { return GetJoystickKeycode(JOYIDX_X); }
  int32_t JoystickYKeycode() const { return GetJoystickKeycode(JOYIDX_Y); }
  // Stores the key code and marks the button as set by the form.
  void SetJoystickAKeycode(int32_t keycode) { setJoystickKeycode(JOYIDX_A, keycode); }
  void SetJoystickBKeycode(int32_t keycode) { setJoystickKeycode(JOYIDX_B, keycode); }
  void SetJoystickXKeycode(int32_t keycode) { setJoystickKeycode(JOYIDX_X, keycode); }
  void SetJoystickYKeycode(int32_t keycode) { setJoystickKeycode(JOYIDX_Y, keycode); }
  bool IsJoystickAssigned(int32_t index) const;
  // A controller glyph of button 0 to 3 was drawn: with automatic assignment
  // on and the button not set by the form, the application frame is its
  // cancel frame. Other buttons are ignored.
  void SetAutoCancelJoystick(int32_t button);

  // --- names -----------------------------------------------------------------
  // The simple class name ("DialogForm"), computed once.
  String GetTypeName() const override;
  // The name a run's recording knows the screen by: the class name, and what
  // tells apart the screens one class shows.
  virtual String GetScreenName() const { return GetTypeName(); }
  // The full dotted type name, as the platform prints an object.
  String ToString() const override;

  // --- operations the manager runs ---------------------------------------------
  // True when the step is complete. Init or Finish answering false is tried
  // again at the next pass; Update answering false asks for another update
  // before the form is drawn.
  virtual bool Init() { return true; }
  virtual bool Update() { return true; }
  virtual bool Resume() { return true; }
  virtual void Suspend() {}
  virtual bool Finish() { return true; }
  // Draws the form; nothing in the base.
  virtual void Draw(Graphics& /*g*/) {}
  // Sets the form's soft labels again; nothing in the base.
  virtual void RefreshSoftLabel() {}
  // A main window: always drawn below the top form, and it lets the back key
  // pass. True unless the framework-only switch (Config::FRAMEWORK) is on.
  virtual bool CheckMainWindow() const;
  // An application event; true when the form consumed it.
  virtual bool ProcessEvent(const AppEvent& /*evt*/) { return false; }
  // The back key; true when the form consumed it. A form that is not a main
  // window swallows it.
  virtual bool ProcessBackKey() { return !CheckMainWindow(); }
  // In the framework-only mode: the form covers the whole screen.
  virtual bool IsFilledScreen() const { return CheckMainWindow(); }
  // A filled form that still shows the forms below it.
  virtual bool IsShowLowerForm() const { return false; }
  // With the form editor: whether the form is a form-editor sub-screen;
  // false in the base.
  virtual bool IsSubFormEx() const { return false; }

  // The form's value of a kind (touch areas read and set them); 0 in the
  // base. The Do forms are what the touch surfaces call.
  virtual int32_t GetTouchValue(int32_t /*type*/, int32_t /*index*/) { return 0; }
  virtual void SetTouchValue(int32_t /*type*/, int32_t /*value*/) {}
  int32_t DoGetTouchValue(int32_t type, int32_t index) { return GetTouchValue(type, index); }
  void DoSetTouchValue(int32_t type, int32_t value) { SetTouchValue(type, value); }

  // --- components (the form is the root container) ------------------------
  std::vector<UIComponentPtr>& Components() override { return components_; }
  UIComponentPtr AddComponent(const UIComponentPtr& component, DisplayModes mode, int32_t layer) override;
  UIComponentPtr AddComponent(const UIComponentPtr& component) override;
  void RemoveComponent(const UIComponentPtr& component) override;
  using IComponentContainer::GetComponent;
  using IComponentContainer::GetComponents;
  // Updates the components that do not float, from the last to the first.
  void UpdateComponents();
  // Draws the Form-mode components in list order (of one layer, or of the
  // layers from beginLayer to lastLayer).
  void DrawComponents(Graphics& g);
  void DrawComponents(Graphics& g, int32_t layer) { DrawComponents(g, layer, layer); }
  void DrawComponents(Graphics& g, int32_t beginLayer, int32_t lastLayer);

 protected:
  // The form's own components (any mode), then the floating components of
  // the other forms on the stack from the bottom up.
  std::vector<UIComponentPtr> SearchComponents() override;

 private:
  friend class FormManagerBase;

  void setJoystickKeycode(int32_t index, int32_t keycode);
  // Hands the stored labels to the canvas's pending labels.
  void showSoftLabels() const;

  const int32_t id_;
  String leftSoftLabel_{u""};
  String rightSoftLabel_{u""};
  String softLabel3_;
  String softLabel4_;
  std::atomic<int32_t> formProcMode_{0};
  std::atomic<FormManagerBase*> formManager_{nullptr};
  int32_t frameRate_ = -1;
  int32_t updateFrameRate_ = -1;
  bool frameSkip_ = false;
  std::array<int32_t, JOYIDX_END> joystickKeycode_ = joystickKeycodeBase_;
  std::array<bool, JOYIDX_END> joystickAssigned_{};
  std::array<int32_t, JOYIDX_END> joystickCancelFrame_{};
  std::vector<UIComponentPtr> components_;
  mutable std::once_flag typeNameOnce_;
  mutable String typeName_;
};

using FormPtr = std::shared_ptr<FormBase>;

}  // namespace orvel

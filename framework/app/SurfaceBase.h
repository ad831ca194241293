#pragma once
// The base of every touch surface: a rectangle of the screen (screen pixels,
// origin top left) drawn at its own scale, which owns the touch areas that
// screens register while they draw, remembers which areas the touch went
// down on and is on, turns the frame's motion into per-area touch events
// once per frame (the touch step, run by the surface manager) and hands them
// to the area's option handler, the top form's hook or OnTouchEvent.
//
// Local units: local = (screen - surface origin) / (scale percent / 100),
// truncated toward zero per axis. Areas, touch points and event positions
// are local; motion records and pinch slots are screen pixels.
//
// Registration is open between BeginTouchRegist and EndTouchRegist (or while
// drawing into an offscreen context). Area objects come from the surface's
// pool and stay valid through the following update; an area the touch is on
// keeps its object into the next pass.
//
// Motions arrive through OnReceiveTouchEvent: the first and the last motion
// of the frame are kept as records, and a two-finger pinch is tracked.
// Motions that arrive while a touch step runs (from a handler) wait in a
// queue and are received after the step, into the next frame.
//
// Threads: registration, queries, drawing and the touch step run on the UI
// thread. Receiving is guarded by two locks, taken in order: one for the
// conversion of a motion event, one for the records, the queue and the pinch
// state.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/app/TouchOption.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/type/Padding.h"

namespace orvel {

class FormBase;
class Graphics;
class KeyEvent;
class MotionEvent;
class Point;

class SurfaceBase : public sys::Object {
 public:
  // A touched area as remembered from frame to frame.
  struct TouchPoint {
    int64_t key = 0;
    int32_t id = 0;
    int32_t value = 0;
    float x = 0, y = 0;
    float dragBaseX = 0, dragBaseY = 0;
    TouchComponentPtr component;
    void Init(int64_t k, float px, float py, TouchComponentPtr c);
  };
  using TouchPointPtr = std::shared_ptr<TouchPoint>;

  // A form's hook: false takes the event (no further handling).
  using OnTouchEventDelegate = std::function<bool(TouchEvent&)>;
  struct TouchEventHook {
    std::weak_ptr<FormBase> form_;
    OnTouchEventDelegate method_;
  };

  // A reusable copy of one motion (screen pixels). `y` includes the finger
  // offset unless the motion is from the mouse; the pointer positions do not.
  class MotionEventRecord {
   public:
    bool IsEmpty() const { return action == -1; }
    void Clear() { action = -1; }
    void Copy(const SurfaceBase& surface, const MotionEvent& evt);
    void Copy(const MotionEventRecord& evt);
    int32_t GetAction() const { return action; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetDeltaX() const { return deltaX; }
    float GetDeltaY() const { return deltaY; }
    float GetDeltaTime() const { return deltaTime; }
    bool IsMousePointer() const { return isMousePointer; }
    bool IsRightClick() const { return isRightClick; }
    int32_t GetPointerCount() const { return pointerCount; }
    int32_t GetPointerId(int32_t index) const { return pointerIds[index]; }
    float GetX(int32_t index) const { return pointerPos[2 * index]; }
    float GetY(int32_t index) const { return pointerPos[2 * index + 1]; }
    float GetDeltaX(int32_t index) const { return pointerDelta[3 * index]; }
    float GetDeltaY(int32_t index) const { return pointerDelta[3 * index + 1]; }
    float GetDeltaTime(int32_t index) const { return pointerDelta[3 * index + 2]; }

    int32_t action = -1;
    float x = 0, y = 0;
    float deltaX = 0, deltaY = 0, deltaTime = 0;
    int32_t pointerCount = 0;
    IntArray pointerIds;
    FloatArray pointerPos;
    FloatArray pointerDelta;
    bool isMousePointer = false;
    bool isRightClick = false;
  };

  SurfaceBase();
  ~SurfaceBase() override = default;
  SurfaceBase(const SurfaceBase&) = delete;
  SurfaceBase& operator=(const SurfaceBase&) = delete;

  // ---- The touch step (the surface manager runs it) ----
  virtual void DoBegin();
  virtual void DoEnd();
  // Ends a step that a failing handler broke off: the step's motions are
  // dropped, the surface is unlocked and the motions queued during the step
  // are received. Does nothing outside a step.
  void ReleaseStep();
  // Offers the touch to one area; true takes it and ends the offering.
  virtual bool DoEvent(const TouchComponentPtr& c);
  // Handles one touch event of an area of this surface; the game's
  // surfaces override it (nothing in the base).
  virtual void OnTouchEvent(TouchEvent& /*evt*/) {}
  // An area a program asked to treat as touched down gets enter and down.
  void ProcessTouchDown();

  // ---- Registration ----
  virtual void BeginTouchRegist(Graphics& g);
  virtual void EndTouchRegist(Graphics& /*g*/) { registTouch_ = false; }
  virtual void SetTouchRegistEnable(bool enable) { registTouch_ = enable; }
  // Open while registration is open, or while drawing into an offscreen
  // context (any current context that is not the screen's).
  bool RegistTouch() const;
  void SetRegistTouch(bool regist) { registTouch_ = regist; }
  // The registration switch itself (what SetTouchRegistEnable sets).
  bool IsTouchRegistEnable() const { return registTouch_; }

  // The surface's content; the game's surfaces override it (nothing in the
  // base, so surfaces that only take input need not).
  virtual void Draw(Graphics& /*g*/) {}
  virtual bool IsGameSurface() { return false; }
  virtual void RotateClear() {}
  virtual int32_t GetGameWidth();
  virtual int32_t GetGameHeight();

  // ---- Input from the canvas ----
  virtual void OnReceiveTouchEvent(const MotionEvent& evt);
  void OnReceiveTouchEvent(const MotionEventRecord& evt);
  virtual void OnReceiveTrackballEvent(const MotionEvent& /*evt*/) { std::lock_guard lock(trackballLock_); }
  // A key pressed from code (every surface, topmost first).
  virtual void OnKeyDown(int32_t /*key*/) {}
  // A raw key row went down / up (the key merge).
  virtual void OnKeyDown(int32_t /*keyCode*/, const KeyEvent& /*evt*/) {}
  virtual void OnKeyUp(int32_t /*keyCode*/, const KeyEvent& /*evt*/) {}
  void OnKeyUp(int32_t /*key*/) {}

  virtual bool CanRegistComponent() { return true; }
  virtual bool CanRegistTouch(FormBase* /*form*/) { return true; }
  // The form manager lets a form below the top one register areas only when
  // this is true.
  virtual bool CanForceRegistTouch(FormBase* /*form*/) { return false; }
  virtual bool CanRegistComponent(FormBase* /*form*/) { return false; }
  // CanForceRegistTouch of the form manager's current form.
  bool CanForceRegistTouch();
  // 1 and 2 select the canvas's wheel modes, 0 lets it choose.
  virtual int32_t GetMouseWheelMode() { return 0; }
  // 0 lets the canvas choose, 1 vertical, other values horizontal.
  virtual int32_t GetMouseWheelOrientation() { return 0; }

  // Drops pending touch input: the touch state is reset in the next touch
  // step and the motion of two steps is ignored. The game's pad surface
  // overrides it to ignore the call.
  virtual void ClearTouchEvent() {
    invalidTouchFrames_ = 2;
    clearTouchEvent_ = true;
  }
  int32_t GetInvalidTouchFrames() const { return invalidTouchFrames_; }
  bool IsClearTouchEvent() const { return clearTouchEvent_; }

  // ---- Geometry ----
  void SetX(int32_t x) { x_ = x; }
  int32_t GetX() const { return x_; }
  void SetY(int32_t y) { y_ = y; }
  int32_t GetY() const { return y_; }
  void SetWidth(int32_t w) { width_ = w; }
  int32_t GetWidth() const { return width_; }
  void SetHeight(int32_t h) { height_ = h; }
  int32_t GetHeight() const { return height_; }
  void SetLocation(int32_t x, int32_t y) { x_ = x; y_ = y; }
  void SetSize(int32_t w, int32_t h) { width_ = w; height_ = h; }
  void SetScaleRatio(float scale) { scaleRatio_ = scale; }
  float GetScaleRatio() const { return scaleRatio_; }

  // ---- Areas ----
  // Registers an area (none outside the registration window). The object
  // comes from the pool; it is returned even when CanRegistComponent()
  // refuses to list it.
  TouchComponentPtr AddTouchComponent(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                      int32_t value, TouchOption::Ptr option = nullptr);
  TouchComponentPtr AddTouchComponent(const TouchComponentPtr& component);
  bool ExistTouchComponent(const TouchComponent& component) const;
  void ClearTouchComponent() { components_.clear(); }
  int32_t GetComponentLength() const { return static_cast<int32_t>(components_.size()); }
  // ArgumentOutOfRangeException outside the list.
  TouchComponentPtr GetComponent(int32_t index) const;
  TouchComponentPtr GetComponentId(int32_t id) const;
  TouchComponentPtr GetComponent(int32_t id, int32_t value) const;
  const std::vector<TouchComponentPtr>& GetComponents() const { return components_; }
  int32_t GetComponentBufferSize() const { return static_cast<int32_t>(componentBuffer_.size()); }
  void SetScrollComponent(int32_t bgId, const IntArray& barIds);
  TouchComponentPtr GetScrollBarComponent() const;
  TouchComponentPtr GetScrollBgComponent() const;

  // ---- Touched state (left by the last finished touch step) ----
  bool CheckTouch(int32_t id, int32_t value) const;
  bool CheckTouch(int32_t id) const;
  bool CheckFirstTouch(int32_t id, int32_t value) const;
  bool CheckFirstTouch(int32_t id) const;
  static int32_t SearchTouchKey(const std::vector<TouchPointPtr>& list, int64_t key);
  static bool CheckTouchKey(const std::vector<TouchPointPtr>& list, int64_t key) { return SearchTouchKey(list, key) != -1; }
  static int32_t SearchTouchId(const std::vector<TouchPointPtr>& list, int32_t id);
  static bool CheckTouchId(const std::vector<TouchPointPtr>& list, int32_t id) { return SearchTouchId(list, id) != -1; }
  // The last touch position, in local units: the latest motion of the
  // running or the last finished touch step; (0, 0) before any.
  int32_t LastTouchX() const { return lastTouchLocal()[0]; }
  int32_t LastTouchY() const { return lastTouchLocal()[1]; }
  // A touch is in progress: the last motion of the last step was a down or
  // a move.
  bool IsTouch() const { return touch_; }
  void SetTouch(bool touch) { touch_ = touch; }
  bool IsMultiTouchEnable() const { return multiTouchEnable_; }
  const MotionEventRecord& Last() const { return last_; }
  const std::vector<TouchPointPtr>& StartTouchList() const { return startTouchList_; }
  const std::vector<TouchPointPtr>& LastTouchList() const { return lastTouchList_; }
  // Forgets which areas the touch went down on and is on, without events.
  void ClearTouchLists() {
    startTouchList_.clear();
    lastTouchList_.clear();
  }
  static bool CheckHitPointRect(int32_t x, int32_t y, int32_t rcx, int32_t rcy, int32_t rcw, int32_t rch) {
    return rcx <= x && x < rcx + rcw && rcy <= y && y < rcy + rch;
  }
  // The screen point in local units against the area's rectangle.
  bool CheckTouchComponent(const TouchComponent& c, int32_t x, int32_t y) const;

  // ---- Events of the running touch step still to be handed out (-1: any type) ----
  TouchEvent* GetTouchEventId(int32_t id, int32_t type = -1) const;
  TouchEvent* GetTouchEventKey(int64_t key, int32_t type = -1) const;
  TouchEvent* GetTouchEventFlag(int32_t flag, int32_t type = -1) const;
  std::vector<TouchEvent*> GetTouchEventsId(int32_t id, int32_t type = -1) const;
  std::vector<TouchEvent*> GetTouchEventsKey(int64_t key, int32_t type = -1) const;
  std::vector<TouchEvent*> GetTouchEventsFlag(int32_t flag, int32_t type = -1) const;

  // The first registered area with the id is treated as touched down by the
  // next touch step (a copy is kept); nothing without such an area.
  void TouchDown(int32_t componentId);
  void RegistTouchEventHook(const std::shared_ptr<FormBase>& form, OnTouchEventDelegate method);
  void UnregistTouchEventHook(const std::shared_ptr<FormBase>& form);

  // ---- Drawing ----
  // Draws with `g` as the surface's context; also when Draw fails the
  // context is cleared again and no window stays open.
  void OnDraw(Graphics& g);
  Graphics* GetGraphics() const { return graphics_; }

  // ---- Scaled windows: a screen designed for a larger view drawn shrunk ----
  // With the application's viewport as the view.
  void BeginWindow(Graphics& g);
  // Shrinks `g` so that the view fits the game area (never enlarges);
  // nothing is opened when it already fits.
  void BeginWindow(Graphics& g, int32_t viewWidth, int32_t viewHeight);
  // Gives the last opened window's context its scale back; nothing without
  // an open window.
  void EndWindow();
  bool IsWindowMode() const { return !windowsScaleBackup_.empty() && !windowsScaleGraphics_.empty(); }

  // ---- Notched screens ----
  // The platform's bezel-less screen, when the canvas is landscape or the
  // surface reaches the canvas's bottom.
  bool IsBezelless() const;
  // The platform's sensor-housing side (1 left, 2 top, 3 right) when
  // bezel-less, else 0.
  int32_t GetSensorHousing() const;
  // The part of the surface, in its units, that a bezel-less screen's
  // rounding and housing cover: the housing side (left or right) less 14
  // points, and in landscape the bottom inset; all 0 without such a screen.
  Padding GetBezellessSafeArea() const;

  // ---- Coordinates ----
  // Screen pixels added to the y of finger positions, less the status bar
  // when the window has one at its top.
  int32_t GetTouchOffset() const;
  std::array<int32_t, 2> ScreenTouchToLocal(float x, float y) const;
  std::array<int32_t, 2> LocalTouchToScreen(float x, float y) const;
  // The application's mouse cursor in local units; the empty point as it is.
  Point GetMouseCursor() const;
  // The mouse cursor in the coordinates of a view at (viewX, viewY) showing
  // a camera at (camX, camY) with `zoom` percent; the given cursor without a
  // mouse point, the empty point while the left button is held.
  Point GetMouseCursor(int32_t viewX, int32_t viewY, int32_t cursorX, int32_t cursorY, int32_t camX, int32_t camY,
                       int32_t zoom) const;

 protected:
  TouchEvent* CreateTouchEvent(int32_t type, const TouchComponentPtr& component);
  TouchEvent* CreateTouchEvent(int32_t type) { return CreateTouchEvent(type, nullptr); }
  TouchPointPtr CreateTouchPoint(int64_t key, float x, float y, const TouchComponentPtr& component);
  void OnScrollBg(TouchEvent& e);

 private:
  friend class SurfaceBaseTestPeer;

  // A record's first pointer in local units.
  std::array<int32_t, 2> recordToLocal(const MotionEventRecord& r) const;
  std::array<int32_t, 2> lastTouchLocal() const;
  void receiveRecord(const MotionEventRecord& evt);
  void trackPinch(const MotionEventRecord& evt);
  void dragStep(const TouchComponentPtr& c, TouchPoint& p, const std::array<int32_t, 2>& cur);
  void leaveAndLost();
  TouchComponentPtr registeredArea(int32_t id, int32_t value) const;
  void insertTask(size_t index, TouchEvent* e) { taskBuffer_.insert(taskBuffer_.begin() + static_cast<std::ptrdiff_t>(index), e); }
  std::shared_ptr<FormBase> topForm() const;
  int32_t touchValue(const TouchComponent& c, int32_t kind) const;
  void setTouchValue(int32_t kind, int32_t value) const;

  std::vector<TouchComponentPtr> componentBuffer_;
  std::vector<TouchComponentPtr> components_;
  std::vector<TouchPointPtr> startTouchList_;
  std::vector<TouchPointPtr> lastTouchList_;
  std::vector<TouchPointPtr> touchListBuffer_;
  int32_t touchDownComponentId_ = -1;
  bool delayEraseTouchDownComponentId_ = false;
  TouchComponentPtr touchDownComponent_;
  bool touch_ = false;
  std::vector<TouchEvent*> touchEvents_;
  std::vector<TouchEvent*> taskBuffer_;
  std::array<std::vector<std::unique_ptr<TouchEvent>>, 2> touchEventBuffer_;
  std::array<size_t, 2> touchEventBufferNum_{};
  MotionEventRecord start_, last_, last2_;
  std::vector<MotionEventRecord> delay_;
  size_t delayNum_ = 0;
  // The most motions kept while a step runs; the first drop is logged once.
  static constexpr size_t kDelayCap = 256;
  bool delayFullLogged_ = false;
  bool lock_ = false;
  bool multiTouchEnable_ = true;
  // x, y (screen pixels), pointer id (-1: empty).
  std::array<std::array<int32_t, 3>, 2> pinchPointer_{{{0, 0, -1}, {0, 0, -1}}};
  int32_t pinchDistance_ = 0;
  TouchEvent::PinchPoints pinchStartPoint_{};
  bool pinchStart_ = false;
  int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  float scaleRatio_ = 100;
  std::vector<float> windowsScaleBackup_;
  std::vector<Graphics*> windowsScaleGraphics_;
  Graphics* graphics_ = nullptr;
  IntArray scrollBarComponents_;
  int32_t scrollBgComponent_ = -1;
  int32_t touchOffset_ = -18;
  bool registTouch_ = false;
  std::vector<TouchEventHook> touchEventHooks_;
  int32_t invalidTouchFrames_ = 0;
  bool clearTouchEvent_ = false;
  // The record a motion event is converted into, one per surface under the
  // conversion lock.
  MotionEventRecord receiveTmp_;
  std::mutex receiveLock1_;
  std::mutex receiveLock2_;
  std::mutex trackballLock_;
};

}  // namespace orvel

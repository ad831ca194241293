/*
 * Turns raw input events into the per-frame state that queries read. BeginFrame must run before a
 * frame's events: it clears the last frame's edges and applies releases that were held back. Event
 * methods then change the held state and record edges; a release in the same frame as its press is
 * parked in a pending flag so both edges can be seen. Touches live in slots_, and SyncTouches
 * copies them to the list that readers get, so code that changes a slot has to call it afterwards.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/sys/Exception.h"

namespace engine {

namespace {
constexpr float WHEEL_AXIS_PER_NOTCH = 0.1f;

// Guards the bitsets, whose operator[] does no range check.
bool ValidKey(int32_t keyCode) { return keyCode >= 0 && keyCode < keycode::KEY_CODE_LIMIT; }
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void InputState::BeginFrame(float deltaTime) {
  down_.reset();
  // Parked releases become this frame's up edges, so they must be copied before pendingUp_ is
  // reset.
  up_ = pendingUp_;
  held_ &= ~pendingUp_;
  pendingUp_.reset();
  for (int32_t i = 0; i < MOUSE_BUTTON_COUNT; ++i) {
    mouseDown_[i] = false;
    mouseUp_[i] = mousePendingUp_[i];
    if (mousePendingUp_[i]) mouseHeld_[i] = false;
    mousePendingUp_[i] = false;
  }
  wheel_ = 0;
  inputString_.clear();

  // Drop touches whose end was already shown last frame. Doing this after the loop below would
  // also erase parked ends before anyone could read them.
  std::erase_if(slots_, [](const TouchSlot& s) { return IsOver(s.touch.phase); });
  for (TouchSlot& s : slots_) {
    Touch& t = s.touch;
    const bool changed = t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved;
    // Time restarts after a change and otherwise adds up: a touch that began and then rests
    // through two 0.02 s frames reads 0.02, then 0.04.
    t.deltaTime = changed ? deltaTime : t.deltaTime + deltaTime;
    t.deltaX = t.deltaY = 0;
    if (s.pendingEnd) {
      t.phase = TouchPhase::Ended;
    } else if (s.pendingCancel) {
      t.phase = TouchPhase::Canceled;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    s.beganThisFrame = s.pendingEnd = s.pendingCancel = false;
  }
  SyncTouches();
}

void InputState::KeyDown(int32_t keyCode) {
  if (!ValidKey(keyCode)) return;
  // A repeat of a held key raises no second down edge.
  if (held_[keyCode]) {
    pendingUp_[keyCode] = false;  // pressed again before the deferred release
    return;
  }
  held_[keyCode] = true;
  down_[keyCode] = true;
}

void InputState::KeyUp(int32_t keyCode) {
  if (!ValidKey(keyCode) || !held_[keyCode]) return;
  // Pressed in this same frame: keep it held and let the next BeginFrame report the release.
  if (down_[keyCode]) {
    pendingUp_[keyCode] = true;
    return;
  }
  held_[keyCode] = false;
  up_[keyCode] = true;
}

void InputState::MouseMove(float x, float y) {
  mouseX_ = x;
  mouseY_ = y;
}

void InputState::MouseButtonDown(MouseButton button) {
  const int32_t i = Index(button);
  if (i < 0 || i >= MOUSE_BUTTON_COUNT) return;
  if (mouseHeld_[i]) {
    mousePendingUp_[i] = false;
    return;
  }
  mouseHeld_[i] = true;
  mouseDown_[i] = true;
}

void InputState::MouseButtonUp(MouseButton button) {
  const int32_t i = Index(button);
  if (i < 0 || i >= MOUSE_BUTTON_COUNT || !mouseHeld_[i]) return;
  if (mouseDown_[i]) {
    mousePendingUp_[i] = true;
    return;
  }
  mouseHeld_[i] = false;
  mouseUp_[i] = true;
}

void InputState::MouseWheel(float notches) { wheel_ += notches; }

// Skips touches that have ended or are waiting to, so a source id reused within the frame gets a
// slot of its own.
InputState::TouchSlot* InputState::FindTouch(int64_t sourceId) {
  for (TouchSlot& s : slots_) {
    if (s.sourceId == sourceId && !IsOver(s.touch.phase) && !s.pendingEnd && !s.pendingCancel) {
      return &s;
    }
  }
  return nullptr;
}

void InputState::TouchBegin(int64_t sourceId, float x, float y) {
  if (FindTouch(sourceId)) return;
  // A finger whose end is already recorded or parked does not block a new one when multi-touch is
  // off.
  const bool anyActive = std::any_of(slots_.begin(), slots_.end(), [](const TouchSlot& s) {
    return !IsOver(s.touch.phase) && !s.pendingEnd && !s.pendingCancel;
  });
  if (!multiTouch_ && anyActive) return;
  int32_t id = 0;
  // Finger ids stay taken while their slot exists, even after the end. With 0 and 2 in use, the
  // new touch gets 1.
  while (std::any_of(slots_.begin(), slots_.end(),
                     [id](const TouchSlot& s) { return s.touch.fingerId == id; })) {
    ++id;
  }
  TouchSlot s;
  s.sourceId = sourceId;
  s.beganThisFrame = true;
  s.touch = Touch{id, x, y, 0, 0, 0, TouchPhase::Began};
  slots_.push_back(s);
  SyncTouches();
}

void InputState::TouchMove(int64_t sourceId, float x, float y) {
  TouchSlot* s = FindTouch(sourceId);
  if (!s) return;
  Touch& t = s->touch;
  if (t.x == x && t.y == y) return;
  // A touch that began this frame keeps that phase and only shifts position. Otherwise moves add
  // up: x going 10, 13, 15 in one frame gives deltaX 5.
  if (t.phase != TouchPhase::Began) {
    t.deltaX += x - t.x;
    t.deltaY += y - t.y;
    t.phase = TouchPhase::Moved;
  }
  t.x = x;
  t.y = y;
  SyncTouches();
}

void InputState::TouchEnd(int64_t sourceId, float x, float y) {
  // Takes in the final position first, so the ending touch still carries its last movement.
  TouchMove(sourceId, x, y);
  TouchSlot* s = FindTouch(sourceId);
  if (!s) return;
  if (s->beganThisFrame) {
    s->pendingEnd = true;
  } else {
    s->touch.phase = TouchPhase::Ended;
  }
  SyncTouches();
}

void InputState::TouchCancel(int64_t sourceId) {
  TouchSlot* s = FindTouch(sourceId);
  if (!s) return;
  if (s->beganThisFrame) {
    s->pendingCancel = true;
  } else {
    s->touch.phase = TouchPhase::Canceled;
  }
  SyncTouches();
}

void InputState::SetAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) {
    axes_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

// Goes through the normal release methods, so anything pressed in this frame stays held until the
// next BeginFrame. Axis names are kept with value 0.
void InputState::ReleaseAll() {
  for (int32_t k = 0; k < keycode::KEY_CODE_LIMIT; ++k) {
    if (held_[k]) KeyUp(k);
  }
  for (int32_t i = 0; i < MOUSE_BUTTON_COUNT; ++i) MouseButtonUp(static_cast<MouseButton>(i));
  std::vector<int64_t> ids;
  for (const TouchSlot& s : slots_) ids.push_back(s.sourceId);
  for (int64_t id : ids) TouchCancel(id);
  for (auto& [name, value] : axes_) value = 0;
}

void InputState::StopTextInput() {
  textInput_ = false;
  composition_.clear();
}

void InputState::TextInput(std::string_view utf8) {
  if (!textInput_) return;
  inputString_ += utf8;
  // Committing ends the composition it came from.
  composition_.clear();
}

void InputState::TextComposition(std::string_view utf8) {
  if (textInput_) composition_ = utf8;
}

bool InputState::GetKey(int32_t keyCode) const { return ValidKey(keyCode) && held_[keyCode]; }
bool InputState::GetKeyDown(int32_t keyCode) const { return ValidKey(keyCode) && down_[keyCode]; }
bool InputState::GetKeyUp(int32_t keyCode) const { return ValidKey(keyCode) && up_[keyCode]; }

bool InputState::AnyKey() const {
  return held_.any() || std::any_of(mouseHeld_.begin(), mouseHeld_.end(), [](bool b) { return b; });
}

bool InputState::AnyKeyDown() const {
  return down_.any() || std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

float InputState::GetAxis(std::string_view name) const {
  // The wheel is answered before the map is searched; 3 notches up give 0.3.
  if (name == axis::MOUSE_SCROLL_WHEEL) return wheel_ * WHEEL_AXIS_PER_NOTCH;
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

// The reference points into touches_, which is rebuilt by touch events and BeginFrame, so don't
// keep it across them.
const Touch& InputState::GetTouch(int32_t index) const {
  if (index < 0 || index >= TouchCount()) throw sys::IndexOutOfRangeException();
  return touches_[static_cast<size_t>(index)];
}

void InputState::SyncTouches() {
  touches_.clear();
  for (const TouchSlot& s : slots_) touches_.push_back(s.touch);
}

namespace {
InputState& Storage() {
  static InputState state;
  return state;
}
}  // namespace

InputState& Input::State() { return Storage(); }
// Assigns over the same object, so references obtained from State() stay valid.
void Input::ResetForTest() { Storage() = InputState(); }

}  // namespace engine

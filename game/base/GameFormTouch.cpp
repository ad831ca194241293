// The base screen's camera, cursor and touch: each scene is larger than the
// play area; keys move the cursor and the camera follows it, a finger drags
// the camera with inertia, a tap places the cursor and selects.

#include <algorithm>
#include <cmath>

#include "framework/app/Canvas.h"
#include "framework/app/TouchEvent.h"
#include "framework/runtime/lang/JSystem.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"

namespace game {

namespace {

// The upper bound wins when the scene is smaller than the play area.
int32_t Limit(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

// The pub from the sky 110 above the ground to 214 below it, less the top
// bar; a taller play area shows more sky.
constexpr int32_t PUB_TOP = -110;
// The pub's rows run from -110 up to, but not including, -110 + 299 = 189.
constexpr int32_t PUB_HEIGHT = 299;

// The hangar scene's scrollable size (a hangar of no rows without a game).
std::array<int32_t, 2> HangarViewSize() {
  const auto& hangar = AppData::GetInstance().hangar_;
  if (hangar) return hangar->GetViewSize();
  return {380, 70 - Hangar::GetFloorPosition(0, -1)[1]};
}

}  // namespace

// view_ takes precedence over the shared GameView when set. The sizes, scene bounds and camera
// limits below all derive from this pair, so they agree on one view.
int32_t GameForm::gameViewWidth() const {
  return (view_ != nullptr ? *view_ : GameView::GetInstance()).GetGameWidth();
}

int32_t GameForm::gameViewHeight() const {
  return (view_ != nullptr ? *view_ : GameView::GetInstance()).GetGameHeight();
}

int32_t GameForm::GetGameWidth() const { return gameViewWidth() - VIEW_X; }

int32_t GameForm::GetGameHeight() const { return gameViewHeight() - VIEW_Y - BOTTOM_INFO_BAR; }

// Gives {left, top, width, height}, not right and bottom, so callers add b[0] + b[2] for the far
// edge. A scene other than the pub or the hangar gets four zeros.
std::array<int32_t, 4> GameForm::GetSceneView(int32_t scene) const {
  if (scene == SCENE_PUB) {
    std::array<int32_t, 4> b{0, PUB_TOP, gameViewWidth(), PUB_HEIGHT};
    const int32_t over = GetGameHeight() - PUB_HEIGHT;
    if (over > 0) {
      // The top moves up by as much as the height grows, so the bottom edge stays put: a play area
      // 350 high gives over = 51, top -161 and height 350, still ending at 189.
      b[1] -= over;
      b[3] += over;
    }
    return b;
  }
  if (scene == SCENE_HANGAR) {
    const auto size = HangarViewSize();
    return {0, 0, size[0], size[1]};
  }
  return {};
}

void GameForm::GetLayoutMethod(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const {
  width = gameViewWidth();
  height = gameViewHeight();
  format = 3;
  filterMode = 0;
}

std::array<int32_t, 4> GameForm::GetViewScreen() const { return {0, 0, gameViewWidth(), gameViewHeight()}; }

// Converts scene to screen coordinates: the scene point at the camera lands on (VIEW_X, VIEW_Y),
// the play area's top left corner.
std::array<int32_t, 2> GameForm::GetScreenPosition(int32_t x, int32_t y) const {
  const auto& cam = cam_[static_cast<size_t>(GetSceneType())];
  return {x + VIEW_X - cam[0], y + VIEW_Y - cam[1]};
}

// Moves the camera within the scene's bounds and puts the cursor in the middle of the play area,
// dropping the cursor's former place. A hangar 380 wide in a play area of 480 has an upper bound
// of -100, so the camera stays at -100 whatever x is.
void GameForm::SetCameraPosition(int32_t x, int32_t y) {
  const auto b = GetSceneView();
  const int32_t gw = GetGameWidth();
  const int32_t gh = GetGameHeight();
  const auto scene = static_cast<size_t>(GetSceneType());
  auto& cam = cam_[scene];
  cam[0] = Limit(x, b[0], b[0] + b[2] - gw);
  cam[1] = Limit(y, b[1], b[1] + b[3] - gh);
  cursor_[scene] = {cam[0] + gw / 2, cam[1] + gh / 2};
}

// Moves the cursor and lets the camera follow. With init the camera centres on the cursor at once;
// without it the camera shifts by the cursor's own movement, so an off-centre cursor keeps its
// place on the screen.
void GameForm::SetCursor(int32_t x, int32_t y, bool init) {
  const auto b = GetSceneView();
  const int32_t gw = GetGameWidth();
  const int32_t gh = GetGameHeight();
  const auto scene = static_cast<size_t>(GetSceneType());
  auto& cursor = cursor_[scene];
  auto& cam = cam_[scene];
  // Must be a copy taken before the clamping below: the follow step needs the distance the cursor
  // really moved, which is zero once it is stopped at an edge.
  const auto old = cursor;
  cursor[0] = Limit(x, b[0], b[0] + b[2] - 6);
  cursor[1] = Limit(y, b[1], b[1] + b[3] - 12);
  const std::array<int32_t, 2> lo{b[0], b[1]};
  const std::array<int32_t, 2> hi{b[0] + b[2] - gw, b[1] + b[3] - gh};
  const std::array<int32_t, 2> half{gw / 2, gh / 2};
  for (size_t axis = 0; axis < 2; ++axis) {
    const int32_t centred = Limit(cursor[axis] - half[axis], lo[axis], hi[axis]);
    if (init) {
      cam[axis] = centred;
    } else if (centred != cam[axis]) {
      cam[axis] = Limit(cam[axis] + cursor[axis] - old[axis], lo[axis], hi[axis]);
    }
  }
}

// Sets both scenes at once, which SetCameraPosition and SetCursor can't do as they work on the
// current scene: the pub centred, the hangar at its top left corner.
void GameForm::PlaceCameras() {
  const int32_t gw = GetGameWidth();
  const int32_t gh = GetGameHeight();
  const auto pub = GetSceneView(SCENE_PUB);
  cam_[SCENE_PUB] = {pub[0] + (pub[2] - gw) / 2, pub[1] + (pub[3] - gh) / 2};
  const auto hangar = GetSceneView(SCENE_HANGAR);
  cam_[SCENE_HANGAR] = {hangar[0], hangar[1]};
  cursor_[SCENE_PUB] = {cam_[SCENE_PUB][0] + gw / 2, gh / 2 + 35};
  cursor_[SCENE_HANGAR] = {cam_[SCENE_HANGAR][0] + gw / 2, cam_[SCENE_HANGAR][1] + gh / 2};
}

// Shifts the current scene's cursor by half the change in size. From 480 to 520 wide a centred
// cursor moves 20 to the right, which is the new middle, so the camera needn't move and the
// picture doesn't jump.
void GameForm::UpdateGameViewSize() {
  const int32_t w = gameViewWidth();
  const int32_t h = gameViewHeight();
  if (w == lastGameViewWidth_ && h == lastGameViewHeight_) return;
  const auto cursor = GetSceneCursor();
  SetCursor(cursor[0] + (w - lastGameViewWidth_) / 2, cursor[1] + (h - lastGameViewHeight_) / 2, false);
  lastGameViewWidth_ = w;
  lastGameViewHeight_ = h;
}

bool GameForm::Key() {
  const int64_t now = orvel::JSystem::CurrentTimeMillis();
  // A clock set back counts as 0 and a long pause as at most one second.
  diffKeyTime_ = std::clamp<int64_t>(now - lastKeyTime_, 0, 1000);
  lastKeyTime_ = now;
  MoveCursor();
  auto& canvas = orvel::Canvas::GetInstance();
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) && keyInvalidWait_ < 1) {
    if (const RoomObjectPtr obj = GetTouchObject(false)) {
      obj->FlagOff(RoomObject::FLAG_EMPHASIS);
      obj->Talk();
    } else {
      // Above the pub lies the sky: the way out to a sortie.
      const AppData& app = AppData::GetInstance();
      if (state_ < STATE_HANGAR && cursor_[SCENE_PUB][1] < -10 && !app.airplanes_.empty()) pushFieldSelect();
    }
  }
  // Key isn't called while openWait_ runs, and the labels are blank during it, so this call brings
  // them back on the first frame after the wait.
  SetStateSoftLabel(state_);
  return true;
}

// Held keys speed up with the number of moving calls, and slow frames are made up for by a factor
// of 1 to 2. At 75 ms the factor is 1.5: in the pub the step is 6 for the first three calls and
// then 9; in the hangar it goes 13, 18, 22.
void GameForm::MoveCursor() {
  const float a = std::clamp(static_cast<float>(diffKeyTime_) / 50.0F, 1.0F, 2.0F);
  int32_t s = 0;
  if (state_ < STATE_HANGAR) {
    s = cursorPressCnt_ > static_cast<int32_t>(5 / a) ? 6 : 4;
  } else if (cursorPressCnt_ > static_cast<int32_t>(20 / a)) {
    s = 15;
  } else {
    s = cursorPressCnt_ <= static_cast<int32_t>(3 / a) ? 9 : 12;
  }
  const int32_t f = static_cast<int32_t>(a * static_cast<float>(s));
  auto& canvas = orvel::Canvas::GetInstance();
  const bool up = canvas.CheckKeyState(orvel::Canvas::KEY_UP);
  const bool down = canvas.CheckKeyState(orvel::Canvas::KEY_DOWN);
  const bool left = canvas.CheckKeyState(orvel::Canvas::KEY_LEFT);
  const bool right = canvas.CheckKeyState(orvel::Canvas::KEY_RIGHT);
  int32_t dx = 0;
  int32_t dy = 0;
  // Diagonals go half as far vertically as horizontally. Division truncates towards zero, so f = 9
  // gives -4 upwards and 4 downwards.
  if (up && right) {
    dx = f, dy = -f / 2;
  } else if (down && right) {
    dx = f, dy = f / 2;
  } else if (up && left) {
    dx = -f, dy = -f / 2;
  } else if (down && left) {
    dx = -f, dy = f / 2;
  } else if (up) {
    dy = -f;
  } else if (down) {
    dy = f;
  } else if (right) {
    dx = f;
  } else if (left) {
    dx = -f;
  }
  if (dx != 0 || dy != 0) {
    ++cursorPressCnt_;
    auto cursor = GetSceneCursor();
    SetCursor(cursor[0] + dx, cursor[1] + dy, false);
    // A touch left the cursor under the finger. The first key move takes it back to the middle of
    // the play area, from where the step below counts.
    if (touchCursorRevision_) {
      const auto& cam = cam_[static_cast<size_t>(GetSceneType())];
      SetCursor(cam[0] + GetGameWidth() / 2, cam[1] + GetGameHeight() / 2, false);
      touchCursorRevision_ = false;
    }
    cursor = GetSceneCursor();
    SetCursor(cursor[0] + dx, cursor[1] + dy, false);
    // A key move stops a glide left over from a drag.
    touchCameraSpeed_ = {};
    return;
  }
  cursorPressCnt_ = 0;
  // Without keys the camera glides on after a drag. Speed and remainder use x and z, where z is
  // the scene's vertical axis.
  if (touchCameraSpeed_.x == 0 && touchCameraSpeed_.z == 0) return;
  touchCameraDecimal_.x += touchCameraSpeed_.x;
  touchCameraDecimal_.y += touchCameraSpeed_.y;
  touchCameraDecimal_.z += touchCameraSpeed_.z;
  // The speed falls by the factor 1.75 per call and is cut to zero below 0.5, which ends the
  // glide: a speed of 20 lasts seven calls and covers about 45 pixels.
  for (float* c : {&touchCameraSpeed_.x, &touchCameraSpeed_.y, &touchCameraSpeed_.z}) {
    *c /= 1.75F;
    if (std::fabs(*c) < 0.5F) *c = 0;
  }
  // The camera moves by whole pixels; the fraction is carried to the next call so that slow glides
  // don't lose it.
  const auto rx = static_cast<int32_t>(touchCameraDecimal_.x);
  const auto rz = static_cast<int32_t>(touchCameraDecimal_.z);
  touchCameraDecimal_.x -= static_cast<float>(rx);
  touchCameraDecimal_.z -= static_cast<float>(rz);
  const auto& cam = cam_[static_cast<size_t>(GetSceneType())];
  SetCameraPosition(cam[0] + rx, cam[1] + rz);
}

void GameForm::OnTouchCamera(int32_t type, int32_t /*v*/, const orvel::TouchEvent& e) {
  const auto scene = static_cast<size_t>(GetSceneType());
  switch (type) {
    case orvel::TouchEvent::TYPE_DOWN:
      // An empty list at TYPE_CLICK is what marks a tap, so the drags of the previous touch must
      // go here.
      touchCameraPoint_.clear();
      touchCameraSpeed_ = {};
      touchDragCamera_ = true;
      buildLock_ = true;
      buildDownX_ = e.x;
      buildDownY_ = e.y;
      if (state_ == STATE_OPEN) return;
      // Written directly instead of through SetCursor, so the camera stays still under the finger.
      cursor_[scene] = {cam_[scene][0] + e.x, cam_[scene][1] + e.y - VIEW_Y};
      touchCursorRevision_ = true;
      break;
    case orvel::TouchEvent::TYPE_GRID_DRAG:
      // Small jitters neither drag nor cancel a tap.
      if (buildLock_ && std::abs(e.x - buildDownX_) <= 3 && std::abs(e.y - buildDownY_) <= 3) return;
      buildLock_ = false;
      if (touchDragCamera_) {
        if (touchCursorRevision_) {
          SetCursor(cam_[scene][0] + GetGameWidth() / 2, cam_[scene][1] + GetGameHeight() / 2, false);
          touchCursorRevision_ = false;
        }
        // Subtracted so that the scene goes with the finger: a drag 5 to the right moves the
        // camera 5 to the left.
        SetCameraPosition(cam_[scene][0] - e.dx, cam_[scene][1] - e.dy);
      }
      // The newest step is at the front; the oldest drops off the end.
      if (touchCameraPoint_.size() >= DRAG_STEPS) touchCameraPoint_.pop_back();
      touchCameraPoint_.insert(touchCameraPoint_.begin(), {e.dx, e.dy});
      break;
    case orvel::TouchEvent::TYPE_UP:
      if (!touchCameraPoint_.empty() && touchDragCamera_) {
        const auto& newest = touchCameraPoint_.front();
        touchCameraSpeed_ = {static_cast<float>(e.dx - newest[0]), 0, static_cast<float>(e.dy - newest[1])};
        touchCameraDecimal_ = {};
      }
      touchDragCamera_ = false;
      break;
    case orvel::TouchEvent::TYPE_CLICK:
      // A tap is turned into the select key, so touch and keys share the selection code in Key.
      if (touchCameraPoint_.empty() && state_ != STATE_OPEN) {
        orvel::Canvas::GetInstance().KeyClick(orvel::Canvas::KEY_SELECT);
      }
      break;
    default: break;
  }
}

}  // namespace game

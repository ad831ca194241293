// The touch step of a surface: receiving motions into the frame's records
// and the pinch slots, offering the touch to the registered areas, and the
// end of the step that adds leave, lost, hold and cancel events, rebuilds
// the touch lists and hands every event out.
#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/sys/IntMath.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/SurfaceBase.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// Squared so that a release can be tested without a square root. The comparison is strict: a
// release 9 across and 12 down from the start point gives 81 + 144 = 225, which is no longer a
// click but a drag.
constexpr int32_t CLICK_RADIUS_SQ = 15 * 15;

// Copies element by element into the destination's own array, which is replaced only when it is
// null or its length differs. A null source leaves the destination as it was.
void copyArray(IntArray& to, const IntArray& from) {
  if (from.IsNull()) return;
  if (to.IsNull() || to.Length() != from.Length()) to = IntArray(from.Length());
  std::copy(from.begin(), from.end(), to.begin());
}
void copyArray(FloatArray& to, const FloatArray& from) {
  if (from.IsNull()) return;
  if (to.IsNull() || to.Length() != from.Length()) to = FloatArray(from.Length());
  std::copy(from.begin(), from.end(), to.begin());
}

// Distance between the two pinch slots, or -1 when either is empty; an id of -1 in the third
// element marks an empty slot. Slots at (0, 0) and (30, 40) give 50.
int32_t slotDistance(const std::array<std::array<int32_t, 3>, 2>& slots) {
  if (slots[0][2] == -1 || slots[1][2] == -1) return -1;
  const double dx = slots[0][0] - slots[1][0];
  const double dy = slots[0][1] - slots[1][1];
  return sys::ToInt(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

// ---- Records ----

void SurfaceBase::MotionEventRecord::Copy(const SurfaceBase& surface, const MotionEvent& evt) {
  action = evt.GetAction();
  x = evt.GetX();
  // Only a finger's main position is shifted by the touch offset, a mouse position is not. The
  // per-pointer positions stored below stay unshifted, and trackPinch adds the offset to them
  // itself, so shifting them here would apply it twice.
  y = evt.GetY() + (evt.IsMousePointer() ? 0 : static_cast<float>(surface.GetTouchOffset()));
  deltaX = evt.GetDeltaX();
  deltaY = evt.GetDeltaY();
  deltaTime = evt.GetDeltaTime();
  pointerCount = evt.GetPointerCount();
  // The arrays are reused while the pointer count stays the same. Positions take two floats per
  // pointer (x, y), deltas three (x, y, time).
  if (pointerIds.IsNull() || pointerIds.Length() != pointerCount) {
    pointerIds = IntArray(pointerCount);
    pointerPos = FloatArray(pointerCount * 2);
    pointerDelta = FloatArray(pointerCount * 3);
  }
  for (int32_t i = 0; i < pointerCount; ++i) {
    pointerIds[i] = evt.GetPointerId(i);
    pointerPos[2 * i] = evt.GetX(i);
    pointerPos[2 * i + 1] = evt.GetY(i);
    pointerDelta[3 * i] = evt.GetDeltaX(i);
    pointerDelta[3 * i + 1] = evt.GetDeltaY(i);
    pointerDelta[3 * i + 2] = evt.GetDeltaTime(i);
  }
  isMousePointer = evt.IsMousePointer();
  isRightClick = evt.isRightClick;
}

void SurfaceBase::MotionEventRecord::Copy(const MotionEventRecord& evt) {
  action = evt.action;
  x = evt.x;
  y = evt.y;
  deltaX = evt.deltaX;
  deltaY = evt.deltaY;
  deltaTime = evt.deltaTime;
  pointerCount = evt.pointerCount;
  isMousePointer = evt.isMousePointer;
  isRightClick = evt.isRightClick;
  copyArray(pointerIds, evt.pointerIds);
  copyArray(pointerPos, evt.pointerPos);
  copyArray(pointerDelta, evt.pointerDelta);
}

// ---- Receiving ----

void SurfaceBase::OnReceiveTouchEvent(const MotionEvent& evt) {
  // receiveLock1_ guards the shared receiveTmp_ and stays held while the overload below takes
  // receiveLock2_. The order is lock 1, then lock 2; taking them the other way round elsewhere
  // could deadlock.
  std::lock_guard lock(receiveLock1_);
  receiveTmp_.Copy(*this, evt);
  OnReceiveTouchEvent(receiveTmp_);
}

void SurfaceBase::OnReceiveTouchEvent(const MotionEventRecord& evt) {
  std::lock_guard lock(receiveLock2_);
  receiveRecord(evt);
}

// The caller holds receiveLock2_. DoEnd and ReleaseStep replay the queue through this method under
// the lock they have already taken, which is why it does not lock for itself.
void SurfaceBase::receiveRecord(const MotionEventRecord& evt) {
  if (lock_) {
    // Motions that arrive during a step wait for its end. The queue grows
    // by doubling up to kDelayCap records; past that a further move only
    // replaces a queued move at its end, and anything else is dropped, so a
    // handler that feeds motions in a loop cannot exhaust memory.
    if (delayNum_ == delay_.size()) {
      if (delay_.size() >= kDelayCap) {
        if (evt.action == MotionEvent::ACTION_MOVE && delay_[delayNum_ - 1].action == MotionEvent::ACTION_MOVE) {
          delay_[delayNum_ - 1].Copy(evt);
        } else if (!delayFullLogged_) {
          delayFullLogged_ = true;
          Log::Println(u"touch: the queue of motions received during a touch step is full; motions are dropped");
        }
        return;
      }
      delay_.reserve(std::min(kDelayCap, std::max<size_t>(8, delay_.size() * 2)));
      delay_.emplace_back();
    }
    // delayNum_ counts the queued records, while delay_ keeps its elements after a replay, so
    // their arrays can be used again.
    delay_[delayNum_].Copy(evt);
    ++delayNum_;
    return;
  }
  // However many motions arrive between two steps, only the first and the newest are kept. A press
  // and release within one frame therefore show as a start_ of ACTION_DOWN with a last_ of
  // ACTION_UP, which DoEvent turns into a tap.
  if (start_.IsEmpty()) start_.Copy(evt);
  last_.Copy(evt);
  if (multiTouchEnable_) trackPinch(evt);
}

void SurfaceBase::trackPinch(const MotionEventRecord& evt) {
  const int32_t action = evt.action;
  if (action == MotionEvent::ACTION_CANCEL || action == MotionEvent::ACTION_OUTSIDE) {
    for (auto& slot : pinchPointer_) slot[2] = -1;
    pinchDistance_ = 0;
    return;
  }
  // The old distance has to be taken before the slots are emptied and refilled from this motion.
  const int32_t prev = slotDistance(pinchPointer_);
  for (auto& slot : pinchPointer_) slot[2] = -1;
  const int32_t offset = evt.isMousePointer ? 0 : GetTouchOffset();
  // Only the fingers 0 and 1 form the pair, each in the slot of its id, so a
  // third finger anywhere in the motion never reaches past the two slots; a
  // finger going up leaves its slot empty.
  const int32_t count = std::min(evt.pointerCount, evt.pointerIds.Length());
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = evt.pointerIds[i];
    if (id > 1 || id < 0) continue;
    // 262 is 256 + 6, so an action that matches the test for id 1 matches this one too and leaves
    // both slots empty. Either way the pair is broken and the distance becomes -1.
    if (id == 0 && (action & 6) == 6) continue;
    if (id == 1 && (action & 262) == 262) continue;
    pinchPointer_[static_cast<size_t>(id)] = {sys::ToInt(evt.pointerPos[2 * i]),
                                              sys::ToInt(evt.pointerPos[2 * i + 1]) + offset, id};
  }
  const int32_t now = slotDistance(pinchPointer_);
  // Both fingers are present for the first time: their positions become the pinch's start points,
  // which DoEvent later tests against the areas. pinchStart_ stays set until a step with a motion
  // ends.
  if (now != -1 && prev == -1) {
    for (size_t i = 0; i < 2; ++i) pinchStartPoint_[i] = {pinchPointer_[i][0], pinchPointer_[i][1]};
    pinchStart_ = true;
  }
  // Changes add up over the motions between steps: distances of 100, 120 and 115 leave 15. A
  // motion that forms or breaks the pair sets the sum back to 0.
  pinchDistance_ = prev != -1 && now != -1 ? pinchDistance_ + (now - prev) : 0;
}

// ---- Pools ----

TouchEvent* SurfaceBase::CreateTouchEvent(int32_t type, const TouchComponentPtr& component) {
  // Pinch events have a pool of their own, so only those carry the two point buffers. DoBegin
  // resets the counters and the same objects are handed out again, so an event pointer must not be
  // kept beyond its step. Growing a pool does not move existing events, because the vector holds
  // pointers.
  const size_t pool = type == TouchEvent::TYPE_PINCH_START || type == TouchEvent::TYPE_PINCH ? 1 : 0;
  auto& events = touchEventBuffer_[pool];
  const size_t n = touchEventBufferNum_[pool]++;
  if (events.size() <= n) events.push_back(std::make_unique<TouchEvent>());
  TouchEvent* e = events[n].get();
  if (pool == 1 && e->pinchPointBegin_ == nullptr) {
    e->pinchPointBegin_ = std::make_unique<TouchEvent::PinchPoints>();
    e->pinchPointNow_ = std::make_unique<TouchEvent::PinchPoints>();
  }
  e->Init();
  e->type = type;
  e->component = component;
  return e;
}

SurfaceBase::TouchPointPtr SurfaceBase::CreateTouchPoint(int64_t key, float x, float y,
                                                         const TouchComponentPtr& component) {
  auto inList = [](const std::vector<TouchPointPtr>& list, const TouchPointPtr& p) {
    return std::find(list.begin(), list.end(), p) != list.end();
  };
  TouchPointPtr point;
  // A pooled point is free when neither touch list holds it. The caller must put the returned
  // point into one of the lists before asking for another, or the same object would be handed out
  // twice.
  for (const TouchPointPtr& p : touchListBuffer_) {
    if (!inList(startTouchList_, p) && !inList(lastTouchList_, p)) {
      point = p;
      break;
    }
  }
  if (point == nullptr) {
    point = std::make_shared<TouchPoint>();
    touchListBuffer_.push_back(point);
  }
  point->Init(key, x, y, component);
  return point;
}

// ---- The step ----

void SurfaceBase::DoBegin() {
  // From here until DoEnd or ReleaseStep, arriving motions are queued, so start_ and last_ do not
  // change under the step.
  lock_ = true;
  touchEvents_.clear();
  touchEventBufferNum_ = {0, 0};
  // A list none of whose areas is registered any more is cancelled whole.
  for (std::vector<TouchPointPtr>* list : {&startTouchList_, &lastTouchList_}) {
    const bool alive = std::any_of(components_.begin(), components_.end(), [&](const TouchComponentPtr& c) {
      return CheckTouchKey(*list, c->GetKey());
    });
    if (alive) continue;
    while (!list->empty()) {
      const TouchPointPtr p = list->back();
      list->pop_back();
      touchEvents_.push_back(CreateTouchEvent(TouchEvent::TYPE_CANCEL, p->component));
    }
  }
  // Lower priority values come first, and areas of equal priority keep the order in which they
  // stood.
  std::stable_sort(components_.begin(), components_.end(), [](const TouchComponentPtr& a, const TouchComponentPtr& b) {
    return a->GetPriority() < b->GetPriority();
  });
  taskBuffer_.clear();
}

// Abandons an open step without handing out events; without an open step it does nothing. The
// touch lists and last2_ stay as they are. lock_ must be false before the replay, or receiveRecord
// would put the records back into the queue.
void SurfaceBase::ReleaseStep() {
  if (!lock_) return;
  touchEvents_.clear();
  taskBuffer_.clear();
  start_.Clear();
  last_.Clear();
  lock_ = false;
  clearTouchEvent_ = false;
  std::lock_guard lock(receiveLock2_);
  for (size_t i = 0; i < delayNum_; ++i) receiveRecord(delay_[i]);
  delayNum_ = 0;
}

// Turns a requested press on touchDownComponent_ into enter and down events plus a start point,
// then drops the request so it happens once. The position comes from this step's motion, else from
// the last one kept from an earlier step, else it is (0, 0).
void SurfaceBase::ProcessTouchDown() {
  if (touchDownComponent_ == nullptr) return;
  std::array<int32_t, 2> p{0, 0};
  if (!last_.IsEmpty()) {
    p = recordToLocal(last_);
  } else if (!last2_.IsEmpty()) {
    p = recordToLocal(last2_);
  }
  taskBuffer_.push_back(CreateTouchEvent(TouchEvent::TYPE_ENTER, touchDownComponent_));
  taskBuffer_.push_back(CreateTouchEvent(TouchEvent::TYPE_DOWN, touchDownComponent_));
  touchDownComponentId_ = touchDownComponent_->id;
  startTouchList_.push_back(CreateTouchPoint(touchDownComponent_->GetKey(), static_cast<float>(p[0]),
                                             static_cast<float>(p[1]), touchDownComponent_));
  touchDownComponent_.reset();
}

// Offers the step's newest motion to one area and queues the resulting events in taskBuffer_. The
// result is true when the area was hit and lacks FLAG_THROUGH; a miss or a pass-through area gives
// false.
bool SurfaceBase::DoEvent(const TouchComponentPtr& c) {
  if (last_.IsEmpty()) return false;
  const auto cur = recordToLocal(last_);
  const auto start = recordToLocal(start_);
  if (!c->Contains(cur[0], cur[1])) return false;
  const bool startInside = c->Contains(start[0], start[1]);
  const int64_t key = c->GetKey();
  // These two indices choose the case below. The last list holds the areas touched at the previous
  // motion, so -1 means the touch has just arrived; the start list holds the pressed areas, so -1
  // means the touch is over the area without having pressed it.
  const int32_t lastIdx = SearchTouchKey(lastTouchList_, key);
  const int32_t startIdx = SearchTouchKey(startTouchList_, key);
  const size_t taskStart = taskBuffer_.size();
  const int32_t action = last_.action;
  // An area with FLAG_SAME_ID ignores a touch that was pressed on another id, for example a finger
  // sliding over from a neighbour. A new ACTION_DOWN is exempt, since it starts its own press.
  if (action != MotionEvent::ACTION_DOWN && c->Check(TouchOption::FLAG_SAME_ID) && touchDownComponentId_ != -1 &&
      touchDownComponentId_ != c->id) {
    return false;
  }
  auto emit = [&](int32_t type) {
    TouchEvent* e = CreateTouchEvent(type, c);
    taskBuffer_.push_back(e);
    return e;
  };
  auto addStartPoint = [&] {
    startTouchList_.push_back(CreateTouchPoint(key, static_cast<float>(cur[0]), static_cast<float>(cur[1]), c));
  };
  const bool downThisFrame = start_.action == MotionEvent::ACTION_DOWN;
  switch (action) {
    case MotionEvent::ACTION_DOWN:
      if (lastIdx == -1) {
        emit(TouchEvent::TYPE_ENTER);
        if (startIdx == -1) {
          touchDownComponentId_ = c->id;
          emit(TouchEvent::TYPE_DOWN);
          addStartPoint();
        }
      }
      break;
    case MotionEvent::ACTION_MOVE:
      if (lastIdx == -1) {
        emit(TouchEvent::TYPE_ENTER);
        // Press and movement fell into one frame, so the down event is made up for here and the
        // drag carries the whole travel: a press at (10, 10) moved to (14, 25) gives a drag of 4,
        // 15.
        if (startInside && downThisFrame) {
          touchDownComponentId_ = c->id;
          emit(TouchEvent::TYPE_DOWN);
          TouchEvent* drag = emit(TouchEvent::TYPE_DRAG);
          drag->dx = cur[0] - start[0];
          drag->dy = cur[1] - start[1];
          // The old start point goes first, so the list holds one point per key.
          if (startIdx != -1) startTouchList_.erase(startTouchList_.begin() + startIdx);
          addStartPoint();
        }
      } else if (startIdx == -1) {
        emit(TouchEvent::TYPE_MOVE);
      } else {
        dragStep(c, *startTouchList_[static_cast<size_t>(startIdx)], cur);
      }
      break;
    case MotionEvent::ACTION_UP:
      if (lastIdx == -1) {
        if (startInside && downThisFrame) {
          // A tap within one frame.
          touchDownComponentId_ = c->id;
          for (const int32_t t : {TouchEvent::TYPE_DOWN, TouchEvent::TYPE_CLICK, TouchEvent::TYPE_UP,
                                  TouchEvent::TYPE_LEAVE, TouchEvent::TYPE_LOST}) {
            emit(t);
          }
        } else {
          // The touch slid in from outside and was released here: the area sees it come and go but
          // gets no click.
          emit(TouchEvent::TYPE_ENTER);
          emit(TouchEvent::TYPE_UP);
          emit(TouchEvent::TYPE_LEAVE);
        }
      } else if (startIdx == -1) {
        emit(TouchEvent::TYPE_UP);
      } else {
        TouchPoint& p = *startTouchList_[static_cast<size_t>(startIdx)];
        const double dx = p.x - static_cast<float>(cur[0]);
        const double dy = p.y - static_cast<float>(cur[1]);
        if (dx * dx + dy * dy < CLICK_RADIUS_SQ) {
          emit(TouchEvent::TYPE_CLICK);
          emit(TouchEvent::TYPE_UP);
        } else {
          // The final movement is sent before the up event, so the handler has the end position
          // when the release arrives.
          dragStep(c, p, cur);
          emit(TouchEvent::TYPE_UP);
        }
      }
      break;
    default: break;
  }

  // Pinch events go before the area's positive events of this offer.
  const double scale = scaleRatio_ / 100.0;
  // The distance is in screen units and is divided by the surface's scale: with a ratio of 200, a
  // distance of 30 becomes a pinch of 15. A change that converts to 0 is not lost but stays in
  // pinchDistance_ and adds up.
  if (multiTouchEnable_ && sys::ToInt(pinchDistance_ / scale) != 0) {
    auto inside = [&](const std::array<int32_t, 2>& pt) {
      MotionEventRecord r;
      r.x = static_cast<float>(pt[0]);
      r.y = static_cast<float>(pt[1]);
      const auto local = recordToLocal(r);
      return c->Contains(local[0], local[1]);
    };
    // The area must contain both start points; where the fingers are now does not matter.
    if (inside(pinchStartPoint_[0]) && inside(pinchStartPoint_[1])) {
      size_t idx = taskStart;
      while (idx < taskBuffer_.size() && taskBuffer_[idx]->IsPositive()) ++idx;
      auto pinchEvent = [&](int32_t type, int32_t pinch) {
        TouchEvent* e = CreateTouchEvent(type, c);
        e->pinch = pinch;
        *e->pinchPointBegin_ = pinchStartPoint_;
        *e->pinchPointNow_ = {{{pinchPointer_[0][0], pinchPointer_[0][1]}, {pinchPointer_[1][0], pinchPointer_[1][1]}}};
        insertTask(idx++, e);
      };
      if (pinchStart_) pinchEvent(TouchEvent::TYPE_PINCH_START, 0);
      pinchEvent(TouchEvent::TYPE_PINCH, sys::ToInt(pinchDistance_ / scale));
      // Used up, so an area offered the same motion later does not receive the pinch again.
      pinchDistance_ = 0;
    }
  }
  return !c->Check(TouchOption::FLAG_THROUGH);
}

std::shared_ptr<FormBase> SurfaceBase::topForm() const {
  FormManagerBase* manager = FormManagerBase::GetInstance();
  return manager != nullptr ? manager->GetTopForm() : nullptr;
}

int32_t SurfaceBase::touchValue(const TouchComponent& /*c*/, int32_t kind) const {
  // Areas carry no UI component here, so the top form answers.
  const FormPtr form = topForm();
  return form != nullptr ? form->DoGetTouchValue(kind, 0) : 0;
}

void SurfaceBase::setTouchValue(int32_t kind, int32_t value) const {
  if (const FormPtr form = topForm()) form->DoSetTouchValue(kind, value);
}

// Queues exactly one event for a move of a pressed area: a grid drag when at least one whole grid
// step was made, else a cell drag when cells are defined, else a plain drag.
void SurfaceBase::dragStep(const TouchComponentPtr& c, TouchPoint& p, const std::array<int32_t, 2>& cur) {
  auto emit = [&](int32_t type, int32_t dx, int32_t dy) {
    TouchEvent* e = CreateTouchEvent(type, c);
    e->dx = dx;
    e->dy = dy;
    taskBuffer_.push_back(e);
  };
  // Measured from the stored start point, which is not moved here, so a plain drag reports the
  // total travel and not the change since the last motion.
  auto plainDrag = [&] { emit(TouchEvent::TYPE_DRAG, sys::ToInt(cur[0] - p.x), sys::ToInt(cur[1] - p.y)); };
  TouchOption* o = c->option.get();
  if (o == nullptr) {
    plainDrag();
    return;
  }
  int32_t sx = 0, sy = 0;
  const float gridW = o->dragGridW, gridH = o->dragGridH;
  if (gridW > 0 || gridH > 0) {
    // The limits are worked out once, while top and left are still NaN, from the current scroll
    // value. With gridH 20, base 100, value 3, count 10 and visible 4 they are 39 and 161: three
    // steps up reach 0, three down reach 6, the last valid position. The extra 1 on either side
    // keeps rounding from losing the final step.
    if (std::isnan(o->dragTop) && std::isnan(o->dragLeft) && c->value != 0 && c->value != -1) {
      const int32_t kind = static_cast<int32_t>(static_cast<uint32_t>(c->value) & 0x7FFF0000u);
      const int32_t cx = touchValue(*c, kind);
      if (!o->args.IsNull() && o->args.Length() >= 2) {
        const int32_t count = o->args[0], visible = o->args[1];
        if (gridH > 0) {
          o->dragTop = static_cast<float>(sys::ToInt(p.dragBaseY - gridH * cx - 1));
          o->dragBottom = static_cast<float>(sys::ToInt(gridH * (count - cx - visible) + p.dragBaseY + 1));
        } else {
          o->dragLeft = static_cast<float>(sys::ToInt(p.dragBaseX - gridW * cx - 1));
          o->dragRight = static_cast<float>(sys::ToInt(p.dragBaseX + gridW * (count - cx - visible) + 1));
        }
      }
    }
    float cy = static_cast<float>(cur[1]), cx = static_cast<float>(cur[0]);
    if (!std::isnan(o->dragTop)) cy = std::max(cy, o->dragTop);
    if (!std::isnan(o->dragLeft)) cx = std::max(cx, o->dragLeft);
    if (!std::isnan(o->dragBottom)) cy = std::min(cy, o->dragBottom);
    if (gridW > 0 && !std::isnan(o->dragRight)) cx = std::min(cx, o->dragRight);
    sx = gridW > 0 ? sys::ToInt((cx - p.dragBaseX) / gridW) : 0;
    sy = gridH > 0 ? sys::ToInt((cy - p.dragBaseY) / gridH) : 0;
  }
  if (sx != 0 || sy != 0) {
    emit(TouchEvent::TYPE_GRID_DRAG, sx, sy);
    // The base moves by whole steps only, so the remainder counts towards the next one: with a
    // grid of 20, a move of 47 gives 2 steps and leaves 7.
    p.dragBaseX += gridW * static_cast<float>(sx);
    p.dragBaseY += gridH * static_cast<float>(sy);
    return;
  }
  // The array holds origin x and y, width and height, then the cell counts. With origin 10, width
  // 100 and 5 cells, a cell is 20 wide and x = 75 falls in cell 3. An axis with fewer than two
  // cells gives 0 without dividing.
  if (!o->dragCell.IsNull() && o->dragCell.Length() >= 6) {
    const IntArray& cell = o->dragCell;
    const int32_t xcells = cell[4], ycells = cell[5];
    int32_t dx = 0, dy = 0;
    if (xcells >= 2) dx = sys::ToInt((cur[0] - cell[0]) / (static_cast<float>(cell[2]) / static_cast<float>(xcells)));
    if (ycells >= 2) dy = sys::ToInt((cur[1] - cell[1]) / (static_cast<float>(cell[3]) / static_cast<float>(ycells)));
    if (cell.Length() >= 8) {
      const int32_t mergeStart = cell[6], mergeCount = cell[7];
      // Treats a run of cells as one and closes the gap behind it. With start 2 and count 3, cells
      // 2, 3 and 4 become 2, cell 5 becomes 3 and cell 6 becomes 4. The same run applies to both
      // axes.
      auto merge = [&](int32_t v) {
        if (mergeStart < v && v < mergeStart + mergeCount) return mergeStart;
        if (v >= mergeStart + mergeCount) return v - mergeCount + 1;
        return v;
      };
      dx = merge(dx);
      dy = merge(dy);
    }
    dx = std::max(0, std::min(dx, xcells - 1));
    dy = std::max(0, std::min(dy, ycells - 1));
    emit(TouchEvent::TYPE_CELL_DRAG, dx, dy);
    return;
  }
  plainDrag();
}

// Finds the previously touched areas that the touch has left. An area whose last queued event is
// positive is still touched and gets nothing; otherwise leave goes right behind its last event, or
// at the end if it has none, followed by lost if it was pressed. It reads both touch lists, so it
// must run before DoEnd rebuilds them.
void SurfaceBase::leaveAndLost() {
  for (size_t n = lastTouchList_.size(); n-- > 0;) {
    const TouchPoint& p = *lastTouchList_[n];
    int64_t idx = static_cast<int64_t>(taskBuffer_.size());
    for (size_t i = 0; i < taskBuffer_.size(); ++i) {
      const TouchEvent* e = taskBuffer_[i];
      if (e->component == nullptr || e->component->GetKey() != p.key) continue;
      idx = e->IsPositive() ? -1 : static_cast<int64_t>(i) + 1;
    }
    if (idx == -1) continue;
    const TouchComponentPtr area = registeredArea(p.id, p.value);
    if (area == nullptr) continue;
    insertTask(static_cast<size_t>(idx), CreateTouchEvent(TouchEvent::TYPE_LEAVE, area));
    if (CheckTouchKey(startTouchList_, p.key)) {
      insertTask(static_cast<size_t>(idx) + 1, CreateTouchEvent(TouchEvent::TYPE_LOST, area));
    }
  }
}

void SurfaceBase::DoEnd() {
  // On a requested clear, the queued tasks and the closing leave and lost events replace whatever
  // touchEvents_ held, and no area stays touched or pressed.
  if (clearTouchEvent_) {
    leaveAndLost();
    lastTouchList_.clear();
    startTouchList_.clear();
    touchEvents_.clear();
    touchEvents_.insert(touchEvents_.end(), taskBuffer_.begin(), taskBuffer_.end());
  }
  if (invalidTouchFrames_ > 0) {
    // With last_ empty, the block that rebuilds the touch lists is skipped, so motions have no
    // effect for the given number of steps.
    last_.Clear();
    if (!clearTouchEvent_) touchEvents_.clear();
    --invalidTouchFrames_;
  }
  const size_t mark = touchEvents_.size();
  if (!last_.IsEmpty() && !clearTouchEvent_) {
    leaveAndLost();
    lastTouchList_.clear();
    const auto cur = recordToLocal(last_);
    for (const TouchComponentPtr& c : components_) {
      const bool positive = std::any_of(taskBuffer_.begin(), taskBuffer_.end(), [&](const TouchEvent* e) {
        return e->component == c && e->IsPositive();
      });
      if (positive) {
        lastTouchList_.push_back(CreateTouchPoint(c->GetKey(), static_cast<float>(cur[0]), static_cast<float>(cur[1]), c));
      }
    }
    // A press lasts only while its area keeps receiving positive events; once the finger slides
    // off, coming back does not resume it.
    startTouchList_.erase(std::remove_if(startTouchList_.begin(), startTouchList_.end(),
                                         [&](const TouchPointPtr& p) { return !CheckTouchKey(lastTouchList_, p->key); }),
                          startTouchList_.end());
    pinchStart_ = false;
    const bool pinching = std::any_of(taskBuffer_.begin(), taskBuffer_.end(), [](const TouchEvent* e) {
      return e->type == TouchEvent::TYPE_PINCH_START || e->type == TouchEvent::TYPE_PINCH;
    });
    // During a pinch, other gestures such as clicks and drags are held back, while leave, lost and
    // cancel still pass so that areas can reset their state.
    for (TouchEvent* e : taskBuffer_) {
      const bool keep = !pinching || e->type == TouchEvent::TYPE_LEAVE || e->type == TouchEvent::TYPE_LOST ||
                        e->type == TouchEvent::TYPE_CANCEL || e->type == TouchEvent::TYPE_PINCH_START ||
                        e->type == TouchEvent::TYPE_PINCH;
      if (keep) touchEvents_.push_back(e);
    }
    touch_ = last_.action == MotionEvent::ACTION_DOWN || last_.action == MotionEvent::ACTION_MOVE;
    if (!touch_) {
      lastTouchList_.clear();
      startTouchList_.clear();
    }
  }
  // A held area gets one hold event per step, after its first positive event.
  for (const TouchPointPtr& p : lastTouchList_) {
    size_t idx = touchEvents_.size();
    for (size_t i = mark; i < touchEvents_.size(); ++i) {
      if (touchEvents_[i]->IsPositive()) {
        idx = i + 1;
        break;
      }
    }
    // The lists survive steps without a motion, so a finger resting still keeps producing hold
    // events. The currently registered area is preferred; if there is none, the one stored with
    // the point is used.
    TouchComponentPtr area = registeredArea(p->id, p->value);
    if (area == nullptr) area = p->component;
    touchEvents_.insert(touchEvents_.begin() + static_cast<std::ptrdiff_t>(idx), CreateTouchEvent(TouchEvent::TYPE_ON, area));
  }
  // Hold events of a resting finger come in steps without a motion and take their position from
  // the last motion kept.
  const MotionEventRecord& r = !last_.IsEmpty() ? last_ : last2_;
  if (!r.IsEmpty()) {
    const auto pos = recordToLocal(r);
    for (TouchEvent* e : touchEvents_) {
      if (e->type == TouchEvent::TYPE_CANCEL) continue;
      e->x = pos[0];
      e->y = pos[1];
      e->speedX = r.deltaTime > 0 ? r.deltaX / r.deltaTime : 0;
      e->speedY = r.deltaTime > 0 ? r.deltaY / r.deltaTime : 0;
    }
  }
  // The hook of the top form; hooks of finishing forms are dropped.
  OnTouchEventDelegate hook;
  const FormPtr top = topForm();
  // Runs backwards so that erasing an entry does not shift those still to be visited; of several
  // hooks for the top form, the one added last is used.
  for (size_t i = touchEventHooks_.size(); i-- > 0;) {
    const FormPtr form = touchEventHooks_[i].form_.lock();
    if (form == nullptr || form->GetProcessMode() == FormManagerBase::MODE_FINISH) {
      touchEventHooks_.erase(touchEventHooks_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!hook && form == top) hook = touchEventHooks_[i].method_;
  }
  while (!touchEvents_.empty()) {
    TouchEvent* e = touchEvents_.front();
    // Removed before any handler runs, so a handler that empties the list simply ends the loop.
    touchEvents_.erase(touchEvents_.begin());
    TouchOption* o = e->component != nullptr ? e->component->option.get() : nullptr;
    if (o != nullptr && o->Check(TouchOption::FLAG_CANCEL_TOUCH)) continue;
    if (o != nullptr && o->onTouchEvent) {
      // An area's own handler takes the event alone; neither the form's hook nor OnTouchEvent sees
      // it. Calling a copy keeps the callable alive if the handler replaces the option's delegate.
      const TouchOption::OnTouchEventDelegate handler = o->onTouchEvent;
      handler(*e);
      continue;
    }
    // A hook that returns false swallows the event.
    if (hook && !hook(*e)) continue;
    if (e->component != nullptr && e->component->id == scrollBgComponent_) {
      OnScrollBg(*e);
    } else {
      OnTouchEvent(*e);
    }
  }
  if (!last_.IsEmpty()) last2_.Copy(last_);
  start_.Clear();
  last_.Clear();
  // Has to come after start_ and last_ are cleared and before the replay: the queued motions then
  // open the next step's records instead of being queued again or wiped.
  lock_ = false;
  clearTouchEvent_ = false;
  {
    std::lock_guard lock(receiveLock2_);
    for (size_t i = 0; i < delayNum_; ++i) receiveRecord(delay_[i]);
    delayNum_ = 0;
  }
  // The pressed id outlives the first step that finds no finger and no left button down by one
  // more step, so a release still to be processed passes the FLAG_SAME_ID test.
  if (delayEraseTouchDownComponentId_) {
    touchDownComponentId_ = -1;
    delayEraseTouchDownComponentId_ = false;
  } else if (touchDownComponentId_ != -1) {
    const engine::InputState& in = engine::Input::State();
    if (in.TouchCount() == 0 && !in.GetMouseButton(engine::MouseButton::Left)) delayEraseTouchDownComponentId_ = true;
  }
}

// A press on the scroll background jumps to that place. The background's args are the items per
// row and a horizontal flag; the bar's are the row count, the visible rows and optionally the kind
// of a cursor value.
void SurfaceBase::OnScrollBg(TouchEvent& e) {
  if (e.type != TouchEvent::TYPE_DOWN || e.component == nullptr) return;
  const TouchComponent& bg = *e.component;
  if (bg.option == nullptr || bg.option->args.IsNull() || bg.option->args.Length() < 2) return;
  const int32_t perRow = bg.option->args[0];
  const bool horizontal = bg.option->args[1] != 0;
  const TouchComponentPtr bar = GetScrollBarComponent();
  if (bar == nullptr || bar->option == nullptr || bar->option->args.IsNull() || bar->option->args.Length() < 2) return;
  const IntArray& barArgs = bar->option->args;
  const int32_t count = barArgs[0], visible = barArgs[1];
  const int32_t cursorKind = barArgs.Length() >= 3 ? barArgs[2] : -1;
  if (count <= visible) return;
  const int32_t pos = horizontal ? e.x : e.y;
  const int32_t origin = horizontal ? bg.x : bg.y;
  const int32_t length = horizontal ? bg.width : bg.height;
  // Centres the visible rows on the press: with 50 rows, 10 visible, a length of 200 and a press
  // at 120, the result is 30 - 5 = 25. The clamp keeps it between 0 and 40.
  int32_t top = sys::Div(count * (pos - origin), length) - visible / 2;
  top = std::max(0, std::min(top, count - visible));
  if (cursorKind != -1) {
    const int32_t kind = static_cast<int32_t>(static_cast<uint32_t>(cursorKind) & 0xFFFF0000u);
    const int32_t g = touchValue(*bar, kind);
    // A cursor outside the visible rows moves to the new top row in the same column, limited to
    // the last item. With 4 per row and top 25, items 100 to 139 are visible, so cursor 18 (column
    // 2) moves to 102.
    if (g < perRow * top || g >= perRow * (top + visible)) {
      const int32_t last = count * perRow - 1;
      const int32_t h = std::min(std::min(perRow * top, last) + sys::Mod(g, perRow), last);
      setTouchValue(kind, h);
    }
  }
  // The scroll value is set before the press goes to the bar, because dragStep derives the bar's
  // drag limits from the value it finds.
  setTouchValue(static_cast<int32_t>(static_cast<uint32_t>(bar->value) & 0xFFFF0000u), top);
  TouchDown(bar->id);
}

}  // namespace orvel

/*
 * Hands out touch options from a shared pool and fills them in. The static makers all go through
 * the plain Create, which finds or adds an unlocked option, resets it and locks it; the setters
 * then change that same object in place. Clearing Lock is what makes an option available again.
 */
#include "framework/app/TouchOption.h"

#include "framework/app/TouchEvent.h"

namespace orvel {

namespace {
// A null array stays null, so a copy keeps the difference between unset and empty.
IntArray deepCopy(const IntArray& a) { return a.IsNull() ? IntArray() : a.Clone(); }
}  // namespace

TouchOption::TouchOption() = default;

TouchOption::TouchOption(const TouchOption& other)
    : flag(other.flag), denyFlag(other.denyFlag), dragGridW(other.dragGridW), dragGridH(other.dragGridH),
      dragTop(other.dragTop), dragBottom(other.dragBottom), dragLeft(other.dragLeft), dragRight(other.dragRight),
      dragCell(deepCopy(other.dragCell)), args(deepCopy(other.args)), margin(deepCopy(other.margin)),
      collisionBits(other.collisionBits), extendValues(deepCopy(other.extendValues)), keys(deepCopy(other.keys)),
      button(other.button), Lock(true), hasCount(0), onTouchEvent(other.onTouchEvent) {}

void TouchOption::Init() {
  flag = denyFlag = 0;
  dragGridW = dragGridH = 0;
  // UNBOUNDED is a NaN, so an equality test against it is false even for an unset bound; isnan is
  // the test that works.
  dragTop = dragBottom = dragLeft = dragRight = UNBOUNDED;
  Lock = false;
  hasCount = 0;
  onTouchEvent = nullptr;
  dragCell = args = margin = extendValues = keys = button = IntArray();
  collisionBits = 0;
}

std::vector<TouchOption::Ptr>& TouchOption::Buffer() {
  static std::vector<Ptr> buffer;
  return buffer;
}

TouchOption::Ptr TouchOption::Create() {
  for (const Ptr& option : Buffer()) {
    if (!option->Lock) {
      option->Init();
      // The lock must follow Init, which clears it; otherwise the next Create would hand out the
      // same option again.
      option->Lock = true;
      return option;
    }
  }
  Ptr option = std::make_shared<TouchOption>();
  option->Lock = true;
  Buffer().push_back(option);
  return option;
}

TouchOption::Ptr TouchOption::Create(const IntArray& args) {
  Ptr o = Create();
  o->args = args;
  return o;
}

TouchOption::Ptr TouchOption::Create(const IntArray& args, int32_t flag) {
  Ptr o = Create(args);
  o->flag = flag;
  return o;
}

TouchOption::Ptr TouchOption::Create(int32_t flag) {
  Ptr o = Create();
  o->flag = flag;
  return o;
}

TouchOption::Ptr TouchOption::Drag(int32_t gridX, int32_t gridY, int32_t flag) {
  // The casts select the float overload. With plain ints the call would resolve to this function
  // again and recurse without end.
  return Drag(static_cast<float>(gridX), static_cast<float>(gridY), flag);
}

TouchOption::Ptr TouchOption::Drag(float gridX, float gridY, int32_t flag) {
  Ptr o = Create(flag);
  o->dragGridW = gridX;
  o->dragGridH = gridY;
  return o;
}

TouchOption::Ptr TouchOption::Drag(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xcells, int32_t ycells,
                                   int32_t flag) {
  Ptr o = Create(flag);
  o->dragCell = IntArray{x, y, w, h, xcells, ycells};
  return o;
}

TouchOption& TouchOption::Margin(int32_t left, int32_t right, int32_t top, int32_t bottom) {
  margin = IntArray{left, right, top, bottom};
  return *this;
}

TouchOption& TouchOption::ExtendValues(int32_t value) {
  extendValues = IntArray{value};
  return *this;
}

TouchOption& TouchOption::Keys(int32_t key) {
  // keys shares this buffer instead of allocating, so an array read from keys after an earlier
  // call changes with the next one.
  keysBuf_[0] = key;
  keys = keysBuf_;
  return *this;
}

TouchOption& TouchOption::Button(int32_t btn, int32_t x, int32_t y, int32_t anchor, int32_t scale) {
  button = btn == -1 ? IntArray() : IntArray{btn, x, y, anchor, scale};
  return *this;
}

// Lock and hasCount are left alone, so this does not give the option back to the pool.
void TouchOption::Dispose() {
  onTouchEvent = nullptr;
  args = margin = dragCell = button = IntArray();
  dragTop = dragBottom = dragLeft = dragRight = UNBOUNDED;
}

}  // namespace orvel

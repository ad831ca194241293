/*
 * Copies, resets and ranks a touch area. A copy gets its own option and starts locked and without
 * holds, while Init takes an area back to blank and unlocked.
 */
#include "framework/app/TouchComponent.h"

namespace orvel {

TouchComponent::TouchComponent(const TouchComponent& other)
    : surface_(other.surface_), id(other.id), x(other.x), y(other.y), width(other.width), height(other.height),
      value(other.value), option(other.option ? std::make_shared<TouchOption>(*other.option) : nullptr),
      paintX(other.paintX), paintY(other.paintY), paintFrame(other.paintFrame), isLock(true), hasCount(0),
      component(other.component) {}

void TouchComponent::Init() {
  surface_ = nullptr;
  id = -1;
  x = y = width = height = 0;
  value = 0;
  option.reset();
  paintX = paintY = PAINT_UNSET;
  paintFrame = 0;
  isLock = false;
  hasCount = 0;
  component.reset();
}

// Tests run from top to min, so flags 2 and 8 together give 3. Any of the three flags wins over
// the hold count.
int32_t TouchComponent::GetPriority() const {
  if (option != nullptr) {
    if ((option->flag & TouchOption::FLAG_TOP_PRIORITY) != 0) return 3;
    if ((option->flag & TouchOption::FLAG_MAX_PRIORITY) != 0) return 2;
    if ((option->flag & TouchOption::FLAG_MIN_PRIORITY) != 0) return 0;
  }
  return hasCount >= 1 ? -10 : 1;
}

}  // namespace orvel

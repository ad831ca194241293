/*
 * Resets a touch event for reuse, tells which event types mean the touch is on the area, and
 * renders an event as text.
 */
#include "framework/app/TouchEvent.h"

#include "framework/app/TouchComponent.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

namespace {

// NAMES is indexed by the type value, so its order must follow the constants 0 to 10. TYPE_ON is
// 13, past the table, and is tested apart; 11 and 12 give null, which ToString prints as NONE[11]
// and NONE[12].
const char16_t* typeName(int32_t type) {
  static constexpr const char16_t* NAMES[] = {
      u"TYPE_DOWN", u"TYPE_UP", u"TYPE_ENTER", u"TYPE_LEAVE", u"TYPE_MOVE", u"TYPE_CLICK",
      u"TYPE_LOST", u"TYPE_DRAG", u"TYPE_GRID_DRAG", u"TYPE_CELL_DRAG", u"TYPE_CANCEL",
  };
  if (type >= 0 && type <= TouchEvent::TYPE_CANCEL) return NAMES[type];
  if (type == TouchEvent::TYPE_ON) return u"TYPE_ON";
  return nullptr;
}

}  // namespace

void TouchEvent::Init() {
  type = 0;
  x = y = dx = dy = 0;
  speedX = speedY = 0;
  pinch = 0;
  // Dropping the reference keeps an idle event from holding its area alive.
  component.reset();
  if (pinchPointBegin_) *pinchPointBegin_ = {};
  if (pinchPointNow_) *pinchPointNow_ = {};
}

bool TouchEvent::IsPositive(int32_t type) {
  switch (type) {
    case TYPE_DOWN:
    case TYPE_ENTER:
    case TYPE_MOVE:
    case TYPE_DRAG:
    case TYPE_GRID_DRAG:
    case TYPE_CELL_DRAG: return true;
    default: return false;
  }
}

String TouchEvent::ToString() const {
  // The pinch types have no name of their own in this text.
  const char16_t* name = typeName(type);
  const String typeText = name != nullptr ? String(name) : String(u"NONE[") + JString::ValueOf(type) + String(u"]");
  if (component == nullptr) return String(u"TouchEvent:") + typeText;
  return String(u"TouchEvent:") + typeText + String(u" (") + JString::ValueOf(component->id) + String(u",") +
         JString::ValueOf(component->value) + String(u")");
}

}  // namespace orvel

// The account-deletion entry of the title screen: a button on phone
// platforms that opens the framework's account deletion screen when the
// finger is lifted from it.

#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/forms/AccountDeleteForm.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/HalfIcon.h"

namespace game {

using orvel::Graphics;

namespace {

// The deletion screen's operation mode and its touch ids on the game view.
constexpr const char16_t* DELETE_OPERATION_MODE = u"2";
constexpr int32_t DELETE_TOUCH_DIALOG_COMMAND = 2;
constexpr int32_t DELETE_TOUCH_SWITCH = 31;

}  // namespace

// Both the drawing and the event handler ask this first, so on other platforms no touch area is
// registered and no event is taken.
bool AppDataSaves::IsAccountDeleteEnable() {
  const orvel::Platforms platform = orvel::Config::Platform();
  return platform == orvel::Platforms::Android || platform == orvel::Platforms::iOS;
}

void AppDataSaves::AccountDeleteButton(Graphics& g, int32_t x, int32_t y, int32_t anchor) {
  if (!IsAccountDeleteEnable()) return;
  // The centre bit is tested before the right bit and wins if both are set: x = 100 gives 88
  // centred, 76 right-aligned and 100 otherwise. The vertical axis works the same way.
  const int32_t bx = (anchor & Graphics::ANCHOR_CENTER) != 0  ? x - 12
                     : (anchor & Graphics::ANCHOR_RIGHT) != 0 ? x - 24
                                                              : x;
  const int32_t by = (anchor & Graphics::ANCHOR_MIDDLE) != 0   ? y - 12
                     : (anchor & Graphics::ANCHOR_BOTTOM) != 0 ? y - 24
                                                               : y;
  // The id and value must match those given to AddTouch below and tested in AccountDeleteEvent, or
  // the button would neither look pressed nor react.
  const bool pressed = GameView::GetInstance().CheckTouch(ACCOUNT_DELETE_TOUCH_ID, ACCOUNT_DELETE_TOUCH_VALUE);
  DrawHalfIcon(g, pressed, [&] {
    // With no button picture nothing is drawn, yet the touch area below is still registered.
    if (const auto button = orvel::Orvellib::ButtonStorageDelete()) {
      button->Draw(g, static_cast<float>(bx), static_cast<float>(by));
    }
  });
  GameView::AddTouch(g, ACCOUNT_DELETE_TOUCH_ID, bx - 15, by - 15, 30, 30, ACCOUNT_DELETE_TOUCH_VALUE);
}

bool AppDataSaves::AccountDeleteEvent(const orvel::TouchEvent& e) {
  // The component is tested for null here because the next line reads its id and value.
  if (!IsAccountDeleteEnable() || !e.component) return false;
  if (e.component->id != ACCOUNT_DELETE_TOUCH_ID || e.component->value != ACCOUNT_DELETE_TOUCH_VALUE) return false;
  if (e.type == orvel::TouchEvent::TYPE_UP) {
    FormManager::GetInstance().Push(std::make_shared<orvel::AccountDeleteForm>(
        0, String(DELETE_OPERATION_MODE), String(), DELETE_TOUCH_DIALOG_COMMAND, DELETE_TOUCH_SWITCH));
  }
  // Every event type on the button counts as handled, though only the lift opens the form.
  return true;
}

}  // namespace game

#pragma once
// The game's data-migration service: the cancel key is "ｷｬﾝｾﾙ" (soft label
// 39). Made and registered as the framework's Migration on first use.
//
// The lock hooks a form that offers the transfer calls (they open the
// game's migration screen, so they live on this side): in its update
// (Update: the cancel key and its question, a state poll every 10 seconds
// while the form is on top), in its draw (Draw: the code box while locked;
// DrawButton: the button that opens the migration screen) and in its touch
// handling (OnTouchEvent). All on the UI thread.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/service/Migration.h"

namespace orvel {
class Graphics;
class TouchEvent;
}  // namespace orvel

namespace game {

class MyFormBase;
class SubForm;

class MyMigration : public orvel::Migration {
 public:
  static constexpr int32_t SOFT_CANCEL = 39;
  // The touch value of the button that opens the migration screen.
  static constexpr int32_t BUTTON_TOUCH_VALUE = 20180622;
  // The lock polls the service this often (ms).
  static constexpr int64_t CHECK_MILLIS = 10000;

  static MyMigration& GetInstance();

  // The boot screen's side of a completed transfer, received on the title
  // or on the migration screen: marks the next boot as the short road after
  // a transfer. The boot screen installs it; without it the boot screen runs
  // its whole road.
  static inline std::function<void()> RebootHook;
  // Tests only: forgets the service (the framework's instance too); the
  // game's hub, bound to it, is made again.
  static void ResetForTest();

  void Init() override;

  // --- the lock hooks ------------------------------------------------------------
  // A closed cancel question answered "はい" opens the one-step cancel
  // screen. While locked: the form's soft labels become none and the cancel
  // key; the cancel key asks first (or, with MIGSAVEI_FORCE_MIGRATION 1,
  // opens the cancel screen at once); and more than 10 s after the last poll
  // (counted from the first locked update) while the form is on top, the
  // one-step state screen polls. True when the form may run its own update.
  bool Update(MyFormBase& form);
  // The code box while locked: the data code to enter on the other device,
  // or the completed text. True when not locked (nothing drawn).
  bool Draw(orvel::Graphics& g);
  // The code box centred on the view: the completed text when completed,
  // else the instructions with the code to enter (shown as given: the
  // caller passes a checked code or "").
  static void DrawCodeBox(orvel::Graphics& g, const orvel::String& code, bool completed);
  // The button that opens the migration screen, at half size from (x, y)
  // with the origin reset, larger and lightened while held; it registers
  // its touch area. scale is not used.
  static void DrawButton(orvel::Graphics& g, int32_t x, int32_t y, float scale);
  // The button's touch: a release opens the migration menu. False (taken)
  // for every event of the button, true for any other.
  static bool OnTouchEvent(orvel::TouchEvent& e);

  const std::shared_ptr<SubForm>& GetDialog() const { return dialog_; }
  int64_t GetCheckTime() const { return migrationCheckTime_; }

 private:
  void pushCancelScreen();

  // The cancel question while it is open.
  std::shared_ptr<SubForm> dialog_;
  // Time of the last poll (ms); 0 before the first locked update.
  int64_t migrationCheckTime_ = 0;
};

}  // namespace game

#pragma once
// Controller buttons for screens: key checks by button, and first-use
// button hints that disappear for good once their screen stops showing them
// (kept in the preference "@ONCE_BUTTONS2", one line per hint: button
// number, ",", key, ",", 1 when visible else 0). A hint key therefore holds
// neither "," nor a line break; a stored line that is not three such parts
// is skipped when the list is read.
//
// Static members only. UI thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class FormBase;
class Graphics;

class Joystick {
 public:
  Joystick() = delete;

  enum class Buttons : int32_t { None = -1, A = 0, B = 1, X = 2, Y = 3, L = 6, R = 7, ZL = 8, ZR = 9 };

  // A first-use hint.
  struct OnceButton {
    Buttons button_ = Buttons::None;
    String key_;  // the form's type name, "_" and the caller's key
    bool visible_ = true;
    std::weak_ptr<FormBase> form_;  // not stored
    int32_t lastDrawFrame_ = 0;     // not stored
  };

  static constexpr const char16_t* ONCEBUTTON_PREF_KEY = u"@ONCE_BUTTONS2";

  // The canvas's key name of a button (KEY_A ...), or -1 for None.
  static int32_t KeyCode(Buttons button);
  // False for None; otherwise the canvas's check of the button's key name.
  static bool CheckKeyPulse(Buttons button);
  static bool CheckKeyState(Buttons button);
  static bool CheckKeyRepeat(Buttons button);

  // Whether controller glyphs are shown.
  static bool IsShown();
  // Draws the glyph of `button` at (x, y); scaleRatio 100 is 0.34 of the
  // glyph's natural size, 295 its natural size.
  static void ShowButton(Graphics& g, Buttons button, int32_t x, int32_t y, int32_t scaleRatio = 100);
  // Asks the canvas overlay for the glyph of `button` at (x, y) in g's
  // coordinates (through its scale and origin, without the desktop offset).
  static void ShowFadeButton(Graphics& g, Buttons button, int32_t x, int32_t y, int32_t registerID = -1,
                             int32_t scaleRatio = 100);

  // A first-use hint of `button` for the current form and `key`: noted on
  // first use (and stored); while visible it is drawn with ShowButton and
  // counts as drawn in this frame.
  static void ShowOnceButton(Graphics& g, Buttons button, int32_t x, int32_t y, const String& key,
                             int32_t scaleRatio = 100);
  // The hints of ZL left of x and of ZR right of x + width, 12 pixels away.
  static void ShowOnceButtonZLZR(Graphics& g, int32_t x, int32_t y, int32_t width, const String& key,
                                 int32_t scaleRatio = 100);

  // The hint list, read from the preference on first use.
  static std::vector<OnceButton>& GetOnceButtons();
  static void SaveOnceButtons();
  // Retires visible hints whose form is gone, or whose main form is on top
  // and did not show them in this frame. The screen stack calls it at every
  // repaint.
  static void UpdateOnceButtons();
  // Forgets the stored hints (the preference is deleted and saved).
  static void ResetOnceButtons();

  static bool AutoDisplayAssign() { return autoDisplayAssign_; }
  static void SetAutoDisplayAssign(bool on) { autoDisplayAssign_ = on; }

  // Drops the loaded list so that the next use reads the preference again.
  static void ResetForTest();

 private:
  static std::vector<OnceButton> readOnceButtons();

  static inline bool autoDisplayAssign_ = false;
  static inline std::unique_ptr<std::vector<OnceButton>> onceButtons_;
};

}  // namespace orvel

#pragma once
// A text-entry panel: one label, one text box and two buttons, handed to the
// platform's input panel (OrvelPlugin). Start opens the platform panel and
// makes this panel current; the form manager then polls the current panel
// once per frame (Update), and while one is current it runs no form update.
// When the platform panel ends, the panel stops being current and reports
// the pressed button (positive or negative) to ComponentAction.
//
// Panels are held in shared_ptr: the current panel is kept alive while it
// is polled.

#include <cstdint>
#include <memory>

#include "framework/platform/panel/Button.h"
#include "framework/platform/panel/Component.h"
#include "framework/platform/panel/Label.h"
#include "framework/platform/panel/TextBox.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {
class Canvas;
}

namespace orvel::panel {

class FepPanel : public std::enable_shared_from_this<FepPanel> {
 public:
  static constexpr int32_t SOFT_KEY_1 = 0;
  static constexpr int32_t SOFT_KEY_2 = 1;
  static constexpr int32_t BUTTON_PRESSED = 1;
  static constexpr int32_t SELECTION_CHANGED = 2;
  static constexpr int32_t TEXT_CHANGED = 3;

  // The platform panel covers the screen by itself: nothing to show.
  struct Display {
    static void SetCurrent(const std::shared_ptr<FepPanel>& /*panel*/) {}
    static void SetCurrent(Canvas& /*canvas*/) {}
  };

  virtual ~FepPanel() = default;

  virtual void ComponentAction(const std::shared_ptr<Component>& c, int32_t type, int32_t param) = 0;

  // A label becomes the title, a text box the text, the first button the
  // positive and any later one the negative button; null is ignored.
  void Add(const std::shared_ptr<Component>& c);
  // Opens the platform panel with the title, text, input mode, button texts
  // and maximum length, and makes this panel current.
  void Start();
  // The poll: true once, in the frame in which the platform panel ended.
  bool Update();
  // The blocking form: one round of the platform's blocking panel.
  void Show();

  // 1 for each unit in U+0020..U+007E or U+FF61..U+FF9F (half width), else 2.
  static int32_t GetStringLength(const String& s);
  static bool IsSimpleChara(char16_t c);
  static std::shared_ptr<FepPanel> Current();
  // Forgets the current panel (tests).
  static void ResetForTest();

  int32_t GetWidth() const { return 240; }
  int32_t GetHeight() const { return 240; }
  void SetLayoutManager(const sys::ObjectPtr& /*layout*/) {}
  void SetComponentListener(const sys::ObjectPtr& /*listener*/) {}
  void SetSoftLabel(int32_t /*key*/, const String& /*text*/) {}

 protected:
  // The button the platform's answer stands for: positive when its first
  // text is present; a missing answer is the negative button.
  void answer(const StringArray& result);

  std::shared_ptr<Label> label_;
  std::shared_ptr<TextBox> text_;
  std::shared_ptr<Button> btn1_;
  std::shared_ptr<Button> btn2_;
  int32_t delay_ = 0;
};

}  // namespace orvel::panel

#pragma once
// A form (id 910) that asks for one text: its first update opens the game's
// text panel with its title, default text and length limit; when the panel
// closes it keeps the result and pops itself. The opener reads ResultText()
// and IsChange() after the pop.
//
// The panel is drawn in the game's own window and typed through the UI
// thread, so the form waits for it across updates instead of blocking one.

#include <cstdint>
#include <memory>

#include "game/core/MyFormBase.h"

namespace game {

namespace panel {
class MainPanel;
}

class KeyboardForm : public MyFormBase {
 public:
  static constexpr int32_t FORMID_KEYBOARD = 910;

  KeyboardForm();
  static std::shared_ptr<KeyboardForm> MakeKeyboardForm(int32_t inputID, const String& title, const String& text,
                                                        int32_t maxLength);

  bool Init() override;
  bool Update() override;

  int32_t GetInputID() const { return inputID_; }
  // The entered text, or the default text when nothing was entered; null
  // until the panel closed.
  const String& ResultText() const { return resultText_; }
  // A text was entered (also one equal to the default text).
  bool IsChange() const { return isChange_; }
  int32_t GetFrame() const { return frame_; }
  // The open panel, none before the first update and after it closed.
  const std::shared_ptr<panel::MainPanel>& GetPanel() const { return panel_; }

 private:
  struct Answer;

  int32_t frame_ = 0;
  int32_t inputID_ = -1;
  String title_{u""};
  String text_{u""};
  int32_t maxLength_ = 0;
  String resultText_;
  bool isChange_ = false;
  std::shared_ptr<panel::MainPanel> panel_;
  std::shared_ptr<Answer> answer_;
};

}  // namespace game

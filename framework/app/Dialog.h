#pragma once
// The system message box. With Config::GUI_DIALOG on it is the framework's
// in-game message-box screen (DialogForm), whose answer arrives later
// through the finish callback; with it off it is the platform's native
// dialog, which off the device answers BUTTON_OK at once without showing
// anything. A text may carry a link after a tab.
//
// One dialog is current (shown in the game) at a time; a later Start
// replaces it, and the earlier one never gets its Finish.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Dialog : public std::enable_shared_from_this<Dialog> {
 public:
  static constexpr int32_t DIALOG_INFO = 0;
  static constexpr int32_t DIALOG_WARNING = 1;
  static constexpr int32_t DIALOG_ERROR = 2;
  static constexpr int32_t DIALOG_YESNO = 3;
  static constexpr int32_t DIALOG_YESNOCANCEL = 4;
  static constexpr int32_t BUTTON_OK = 1;
  static constexpr int32_t BUTTON_CANCEL = 2;
  static constexpr int32_t BUTTON_YES = 4;
  static constexpr int32_t BUTTON_NO = 8;

  using OnFinishMethod = std::function<void(int32_t result)>;

  // The title is translated.
  Dialog(int32_t type, const String& title);

  // The part before a tab is the translated message ("<br>" becomes a line
  // feed), the part after it the link.
  void SetText(const String& msg);
  void SetButtons(const StringArray& buttons) { cmds_ = buttons; }

  int32_t Show() { return ShowSelection(); }
  // The native answer; with GUI_DIALOG on the in-game screen opens, no
  // callback is called, and the answer is -1.
  int32_t ShowSelection();
  // Calls onFinish with the answer (when the in-game screen closes).
  void Show(OnFinishMethod onFinish);
  // Opens the in-game screen.
  void Start();
  // Called by the in-game screen when it closes.
  void Finish();

  static std::shared_ptr<Dialog> Current();

  int32_t GetType() const { return type_; }
  const String& GetTitle() const { return title_; }
  const String& GetText() const { return msg_; }
  const String& GetUrl() const { return url_; }
  int32_t GetResult() const { return result_; }

 private:
  String joinedButtons() const;

  int32_t type_;
  String title_;
  String msg_{u""};
  StringArray cmds_;
  String url_;
  int32_t result_ = -1;
  OnFinishMethod onFinishMethod_;
};

}  // namespace orvel

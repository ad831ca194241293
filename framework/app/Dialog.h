#pragma once
// The system message box. With Config::GUI_DIALOG on it is the framework's
// in-game message-box screen (DialogForm), whose answer arrives later
// through the finish callback; with it off it is the platform's native
// dialog, which off the device answers BUTTON_OK at once without showing
// anything.
//
// A text may carry a link after a tab: the player's OK or Yes opens it in
// the browser. Only http, https and market links are opened (anything else
// could start any program the system registers for its scheme); others are
// logged and refused. An answer that no player gave (the native dialog off
// the device) opens nothing.
//
// One dialog is current (shown in the game) at a time; a later Start
// replaces it, and the earlier one never gets its Finish.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Font;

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
  // Kept, but neither display uses them.
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  void SetBackground(int32_t color) { background_ = color; }
  void SetSoftLabel(int32_t /*key*/, const String& /*label*/) {}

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

  // Whether a dialog may open the link: an http or https link with a host,
  // or a market link, without blanks or control characters.
  static bool IsOpenableLink(const String& url);

  // Asks whether to try a failed connection again, under the title
  // "接続確認" with the caller's text. With GUI_DIALOG on, the in-game
  // error dialog only reports the failure (its answer arrives later) and
  // the answer is no; otherwise a yes/no question ("再接続,中止") answers
  // yes for another try.
  static bool AskConnectionRetry(const String& text);

  int32_t GetType() const { return type_; }
  const String& GetTitle() const { return title_; }
  const String& GetText() const { return msg_; }
  const String& GetUrl() const { return url_; }
  int32_t GetResult() const { return result_; }
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  int32_t GetBackground() const { return background_; }

 private:
  String joinedButtons() const;
  // Opens the link for an answer of OK or Yes.
  void openLink(int32_t answer) const;

  int32_t type_;
  String title_;
  String msg_{u""};
  StringArray cmds_;
  String url_;
  int32_t result_ = -1;
  OnFinishMethod onFinishMethod_;
  std::shared_ptr<Font> font_;
  int32_t background_ = static_cast<int32_t>(0xFF000000u);
};

}  // namespace orvel

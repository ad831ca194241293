#pragma once
// The framework's in-game message box: a window with a title, the message
// and a row of buttons, drawn over the screen (which it dims). It survives
// FormManagerBase::RemoveAllForms, so it stays while everything below it is
// removed. Deciding a button (Decide) or going back (Back) ends it: the next
// update pops it, and its Finish hands the result to the pending Dialog.
//
// Buttons: the given comma-separated labels, else "了解" for the
// information, warning and error types, "はい"/"いいえ" for yes/no and
// "はい"/"いいえ"/"中止" for yes/no/cancel.

#include <cstdint>
#include <vector>

#include "framework/forms/FormBase.h"

namespace orvel {

class DialogForm : public FormBase {
 public:
  static constexpr int32_t FORMID_DIALOG = 203;

  DialogForm(int32_t type, const String& title, const String& message, const String& cmds, bool cmdsVertical);

  // Pushes a dialog on top of the running application's form manager.
  static void Start(int32_t type, const String& title, const String& message, const String& cmds);
  // False while the top form of the running form manager is a dialog.
  static bool IsEnd();
  // The result of the most recent dialog: -99 until decided, -1 for back.
  static int32_t GetResult() { return dialogResult_.load(); }

  // Decides the focused button / goes back.
  void Decide();
  void Back();
  void SetSelect(int32_t select) { select_ = select; }

  bool Init() override;
  bool Update() override;
  void Draw(Graphics& g) override;
  bool Finish() override;

  const String& GetTitle() const { return title_; }
  const String& GetMessage() const { return message_; }
  const std::vector<String>& GetButtonTexts() const { return buttonTexts_; }
  int32_t GetDialogResult() const { return result_; }

 private:
  static inline std::atomic<int32_t> dialogResult_{-99};
  bool end_ = false;
  int32_t result_ = -99;
  int32_t select_ = 0;
  String title_;
  String message_;
  std::vector<String> buttonTexts_;
  std::vector<int32_t> buttonResults_;
};

}  // namespace orvel

#pragma once
// The framework's in-game message box: a window with a title, the laid-out
// message and one or more buttons (side by side or stacked), drawn over the
// dimmed screen. It survives FormManagerBase::RemoveAllForms, so it stays
// while everything below it is removed. Deciding a button (Decide) or going
// back (Back, the "戻る" soft key) ends it: the next update pops it, and its
// Finish hands the result to the pending Dialog.
//
// Buttons: the given comma-separated labels, else "了解" for the
// information, warning and error types, "はい"/"いいえ" for yes/no and
// "はい"/"いいえ"/"中止" for yes/no/cancel; other types answer the button's
// index. Labels beyond the type's results answer their index too.
//
// Desktop builds with the debug switch on keep a developer action: key 0
// pressed ten times asks whether to delete every save (record store 0), and
// an eleventh press deletes them.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/forms/LibraryFormBase.h"

namespace orvel {

class TextLayout;

class DialogForm : public LibraryFormBase {
 public:
  static constexpr int32_t FORMID_DIALOG = 203;
  static constexpr int32_t FRAME_MAX = 24;
  static constexpr int32_t TITLE_H = 21;
  static constexpr int32_t BUTTON_H = 21;
  static constexpr int32_t DEFAULT_WINDOW_W = 200;
  static constexpr int32_t BUTTON_PADING = 6;

  DialogForm(int32_t type, const String& title, const String& message, const String& cmds, bool cmdsVertical);
  ~DialogForm() override;

  // Pushes a dialog with side-by-side buttons on top of the running
  // application's form manager.
  static void Start(int32_t type, const String& title, const String& message, const String& cmds);
  // False while the top form of the running form manager is a dialog.
  static bool IsEnd();
  // The result of the most recent dialog: -99 from its construction until
  // decided, -1 for back, else the decided button's result.
  static int32_t GetResult() { return dialogResult_.load(); }

  // Decides the focused button / goes back.
  void Decide();
  void Decide(int32_t /*select*/) { Decide(); }
  void Back();
  void SetDrawBG(bool draw) { bgDraw_ = draw; }
  // Lays the window out again; lineSpace -1 computes it from the message.
  void ResizeWindow(int32_t windowW, int32_t windowH, int32_t lineSpace);

  bool Init() override;
  bool Update() override;
  void Draw(Graphics& g) override;
  bool Resume() override { return true; }
  bool Finish() override;

  const String& GetTitle() const { return title_; }
  const String& GetMessage() const { return message_; }
  const std::vector<String>& GetButtonTexts() const { return buttonTexts_; }
  const std::vector<int32_t>& GetButtonResults() const { return buttonResults_; }
  int32_t GetButtonWidth() const { return buttonWidth_; }
  const std::array<int32_t, 2>& GetWindowSize() const { return windowSize_; }
  const std::array<int32_t, 2>& GetMessageSize() const { return messageSize_; }
  int32_t GetLineSpace() const { return lineSpace_; }
  int32_t GetDialogResult() const { return result_; }
  bool IsDecided() const { return end_; }
  // A free tag for the opener, to tell its dialogs apart.
  int32_t GetNumber() const { return number_; }
  void SetNumber(int32_t number) { number_ = number; }

 private:
  void removeSavesStep();

  static inline std::atomic<int32_t> dialogResult_{-99};
  int32_t frame_ = 0;
  bool end_ = false;
  bool bgDraw_ = true;
  bool cmdsVertical_ = false;
  int32_t number_ = 0;
  int32_t result_ = -99;
  String title_;
  String message_;
  std::unique_ptr<TextLayout> textLay_;
  int32_t buttonWidth_ = 100;
  int32_t buttonAreaH_ = 58;
  int32_t lineSpace_ = 6;
  std::vector<int32_t> buttonResults_;
  std::vector<String> buttonTexts_;
  std::array<int32_t, 2> windowSize_{};
  std::array<int32_t, 2> messageSize_{};
  int32_t removeCount_ = 0;
};

}  // namespace orvel

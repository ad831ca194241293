#pragma once
// The controller help, shown once per run: which button switches the
// screen-cursor mode, how the cursor moves and which buttons act as a touch.
// It closes when the cursor mode ends, on the select key, on "戻る" or on a
// tap anywhere.

#include <atomic>
#include <cstdint>

#include "framework/forms/LibraryFormBase.h"

namespace orvel {

class ControllerForm : public LibraryFormBase {
 public:
  static constexpr int32_t FORMID_CONTROLLER = 200;
  static constexpr int32_t FRAME_MAX = 24;
  static constexpr const char16_t* HELP_TEXT =
      u"<btn=10>ボタンを押すとカーソルモードになります。<br><btn=16,1>/<btn=29,0>でカーソルを移動して<br>"
      u"<btn=3>/<btn=0>ボタンでタッチしたのと同じ動きをするよ<br>もう一度、<btn=10>ボタンを押すと元に戻ります。";

  ControllerForm() : LibraryFormBase(FORMID_CONTROLLER) {}

  // Pushes the help on the application's form manager unless it was shown
  // in this run already.
  static void Start();
  // The help has been shown in this run.
  static bool IsShown() { return disp.load(); }
  static void ResetForTest() { disp.store(false); }

  bool Init() override;
  bool Update() override;
  void Draw(Graphics& g) override;
  // Command buttons go to the base; every event is taken.
  bool OnTouchEvent(TouchEvent& e) override;

 private:
  static inline std::atomic<bool> disp{false};
  int32_t frame_ = 0;
};

// Tells the player to restart the game; it has no way out and stays until
// the application ends.
class GameoverForm : public LibraryFormBase {
 public:
  static constexpr int32_t FORMID_GAMEOVER = 202;
  static constexpr int32_t FRAME_MAX = 24;

  GameoverForm() : LibraryFormBase(FORMID_GAMEOVER) {}

  bool Init() override;
  // Counts frames; no key, soft key or touch is handled.
  bool Update() override;
  void Draw(Graphics& g) override;
  bool OnTouchEvent(TouchEvent& /*e*/) override { return false; }

 private:
  int32_t frame_ = 0;
};

}  // namespace orvel

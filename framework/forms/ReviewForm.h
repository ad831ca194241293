#pragma once
// Asks the player to review the game in the store: a small window with a
// title, the mascot, a speech balloon and one button. The button opens the
// store's review page, after which the balloon thanks the player and the
// button (or a tap anywhere) closes the screen; "戻る" closes it at once.
// Either way the review prompt is recorded as answered.

#include <cstdint>

#include "framework/forms/LibraryFormBase.h"

namespace orvel {

class ReviewForm : public LibraryFormBase {
 public:
  static constexpr int32_t FRAME_MAX = 20;
  static constexpr int32_t SELECT_YES = 0;
  static constexpr int32_t SELECT_NO = 1;
  static constexpr int32_t RESLUT_NONE = -1;
  static constexpr int32_t RESLUT_CANCEL = 0;
  static constexpr int32_t RESLUT_REVIEW = 1;
  // The framework pack's image of the window frame and its cell size.
  static constexpr int32_t IMG_WINDOW = 34;

  // Only the texts, the colours and touch id 2 (a view of no size).
  ReviewForm();
  // A window centred in a view of viewW by viewH whose touch area has id
  // touchDlgCmd; shown at once until the opener sets the fade counter.
  ReviewForm(int32_t viewW, int32_t viewH, int32_t touchDlgCmd);

  bool Init() override;
  bool Update() override;
  void Draw(Graphics& g) override;
  // Events of the window's area go to the command handling; every event is
  // taken.
  bool OnTouchEvent(TouchEvent& e) override;

  void SetFukidashiOffset(int32_t offsetX, int32_t offsetY) {
    fukidashiOffsetX_ = offsetX;
    fukidashiOffsetY_ = offsetY;
  }
  void SetFukidashiText(const String& text) { fukidashiMessage_ = text; }
  void SetFukidashiVisible(bool visible) { fukidashiVisible_ = visible; }
  void SetFukidashiColor(int32_t color) { fukidashiColor_ = color; }
  void SetFukidashiColor(int32_t red, int32_t green, int32_t blue, int32_t alpha);
  void SetTitleText(const String& text) { titleMessage_ = text; }
  void SetTitleColor(int32_t color) { titleColor_ = color; }
  void SetTitleColor(int32_t red, int32_t green, int32_t blue, int32_t alpha);
  void SetSelectColor(int32_t color) { selectColor_ = color; }
  void SetSelectColor(int32_t red, int32_t green, int32_t blue, int32_t alpha);
  void SetWriteText(const String& text) { writeMessage_ = text; }
  void SetWriteColor(int32_t color) { writeColor_ = color; }
  void SetWriteColor(int32_t red, int32_t green, int32_t blue, int32_t alpha);
  void SetThankyouText(const String& text) { thanksMessage_ = text; }
  void SetEndText(const String& text) { endMessage_ = text; }

  // -1 shown; 0 or more counts the fade-in (the opener sets 0).
  void SetFadeFrame(int32_t frame) { fadeFrame_ = frame; }
  int32_t GetFadeFrame() const { return fadeFrame_; }
  int32_t GetResult() const { return result_; }
  int32_t GetFrame() const { return frame_; }
  const String& GetTitleText() const { return titleMessage_; }
  const String& GetFukidashiText() const { return fukidashiMessage_; }
  const String& GetThankyouText() const { return thanksMessage_; }
  const String& GetWriteText() const { return writeMessage_; }
  const String& GetEndText() const { return endMessage_; }
  int32_t GetTitleColor() const { return titleColor_; }
  int32_t GetFukidashiColor() const { return fukidashiColor_; }
  int32_t GetSelectColor() const { return selectColor_; }
  int32_t GetWriteColor() const { return writeColor_; }
  int32_t GetTouchDlgCmd() const { return touchDlgCmd_; }

 private:
  void DrawFrame(Graphics& g, int32_t cx, int32_t cy);

  int32_t frame_ = 0;
  int32_t fadeFrame_ = -1;
  int32_t viewW_ = 0;
  int32_t viewH_ = 0;
  int32_t result_ = RESLUT_NONE;
  String titleMessage_;
  String fukidashiMessage_;
  String thanksMessage_;
  String writeMessage_;
  String endMessage_;
  int32_t titleColor_ = 0;
  int32_t fukidashiColor_ = 0;
  int32_t selectColor_ = 0;
  int32_t writeColor_ = 0;
  int32_t touchDlgCmd_ = ID_DLGCMD;
  int32_t fukidashiOffsetX_ = 0;
  int32_t fukidashiOffsetY_ = 0;
  bool fukidashiVisible_ = true;
};

}  // namespace orvel

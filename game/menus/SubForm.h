#pragma once
// The one class behind every pop-up window, menu and dialog of the game: a
// game form of form id FORMID_SUB whose screen type says what it shows.
// Openers push it over themselves and read its result_ (-1 until answered;
// for a dialog the index of the chosen button) in a later update.
//
// A talk window (TYPE_TALK) takes two guards from the form manager:
// touchInvalidTime_ (during the following 299 ms the key buffer is cleared
// in each update) and wait_ (while above 1 the window skips its update).

#include <cstdint>
#include <memory>

#include "game/core/MyFormBase.h"

namespace game {

class SubForm : public MyFormBase {
 public:
  static constexpr int32_t TYPE_TALK = 0;
  static constexpr int32_t TYPE_DIALOG = 1;
  static constexpr int32_t TYPE_MAIN_MENU = 2;
  static constexpr int32_t TYPE_ARMS_SELECT = 53;
  static constexpr int32_t TYPE_TARGET_SELECT = 54;
  static constexpr int32_t TYPE_LOTTERY_SELECT = 70;
  static constexpr int32_t TYPE_CARD_SELECT = 120;
  static constexpr int32_t TYPE_LOST_PLANE = 181;

  explicit SubForm(int32_t type);

  // A dialog with the text and the tab-separated button texts (empty: one
  // default button), the cursor on button defaultSelect.
  static std::shared_ptr<SubForm> MakeDialog(const String& text);
  static std::shared_ptr<SubForm> MakeDialog(const String& text, const String& buttons);
  static std::shared_ptr<SubForm> MakeDialog(const String& text, const String& buttons, int32_t defaultSelect);

  // The texts of the buttons; empty for the one default button.
  // The screen type is one of the menus.
  bool IsMenu() const;
  // "SubForm:" and the screen type.
  String ToString() const override;

  const String& GetText() const { return text_; }
  const sys::Array<String>& GetButtons() const { return buttons_; }
  int32_t GetCursor() const { return cursor_; }

  int32_t type_;
  int32_t arg1_ = 0;
  int32_t humanCharaIndex_ = -1;
  int32_t wait_ = 0;
  int64_t touchInvalidTime_ = 0;
  int32_t dialogId_ = 0;

 private:
  String text_;
  sys::Array<String> buttons_;
  int32_t cursor_ = 0;
};

}  // namespace game

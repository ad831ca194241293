#pragma once
// The text field of a text-entry panel. The constructor removes the end
// marks (U+0008) from the text and ignores the rows and the mode: the input
// mode starts as KANA.

#include <cstdint>

#include "framework/platform/panel/Component.h"

namespace orvel::panel {

class TextBox : public Component {
 public:
  static constexpr int32_t NUMBER = 0;
  static constexpr int32_t ALPHA = 1;
  static constexpr int32_t KANA = 2;
  static constexpr int32_t DISPLAY_ANY = 0;
  static constexpr int32_t DISPLAY_PASSWORD = 0;

  TextBox(const String& text, int32_t columns, int32_t rows, int32_t mode);
  const String& GetText() const { return text_; }
  void SetText(const String& text) { text_ = text; }
  int32_t GetColumns() const { return columns_; }
  int32_t GetInputMode() const { return mode_; }
  void SetInputMode(int32_t mode) { mode_ = mode; }
  int32_t GetMaxLength() const { return maxLength_; }
  void SetMaxLength(int32_t length) { maxLength_ = length; }
  int32_t GetWidth() const { return 240; }
  int32_t GetHeight() const { return 12; }

 private:
  String text_;
  int32_t columns_;
  int32_t mode_ = KANA;
  int32_t maxLength_ = 0;
};

}  // namespace orvel::panel

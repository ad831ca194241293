/*
 * Prepares the starting text by removing every U+0008, not just trailing ones; SetText stores its
 * text unfiltered.
 */
#include "framework/platform/panel/TextBox.h"

#include <string>

namespace orvel::panel {

TextBox::TextBox(const String& text, int32_t columns, int32_t /*rows*/, int32_t /*mode*/) : columns_(columns) {
  if (text.IsNull()) return;
  std::u16string s = text.Units();
  std::erase(s, u'\b');
  text_ = String(std::move(s));
}

}  // namespace orvel::panel

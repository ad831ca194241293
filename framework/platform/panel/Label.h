#pragma once
// The title of a text-entry panel; its text is translated.

#include <cstdint>

#include "framework/platform/panel/Component.h"

namespace orvel::panel {

class Label : public Component {
 public:
  Label() = default;
  explicit Label(const String& text);
  const String& GetText() const { return text_; }
  void SetText(const String& /*text*/) {}
  int32_t GetWidth() const { return 240; }
  int32_t GetHeight() const { return 12; }

 private:
  String text_{u""};
};

}  // namespace orvel::panel

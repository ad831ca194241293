/*
 * Translates the button's text, then passes that result through the soft-label translation, once
 * at construction.
 */
#include "framework/platform/panel/Button.h"

#include "framework/lang/Language.h"

namespace orvel::panel {

Button::Button(const String& label) : label_(Language::TranslateSoftLabel(Language::TranslateText(label, true))) {}

}  // namespace orvel::panel

/*
 * Translates the title once, at construction; SetText does not change it.
 */
#include "framework/platform/panel/Label.h"

#include "framework/lang/Language.h"

namespace orvel::panel {

Label::Label(const String& text) : text_(Language::TranslateText(text, true)) {}

}  // namespace orvel::panel

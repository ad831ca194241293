#pragma once
// Small text helpers of the resource code: the platform's trim (white space
// at both ends) and its case-insensitive key form.

#include "framework/runtime/lang/Base.h"

namespace orvel::resourcetext {

// True for the units the platform's trim removes.
bool IsWhiteSpace(char16_t c);
// The text without white space at either end; null stays null.
String Trim(const String& s);
// Lower case (culture-aware, as the platform maps it); null stays null.
String Lower(const String& s);

}  // namespace orvel::resourcetext

#pragma once
// The escaped list text: the one form in which the Android plug-in hands
// lists of texts across the bridge.
//
// One text is written by Escape: none becomes the empty text, a present
// text a double quote, the text with a backslash before every comma,
// ampersand, at sign and backslash, and a closing double quote (so the
// empty text is two double quotes). Lists join the escaped items with ","
// (one level), rows with "," and items with "&" (two levels), and "," "&"
// "@" from the outside in (three levels). The readers split "," (one level),
// "&" then "," (two), "@" then "&" then "," (three); the deeper writers and
// readers do not nest alike, and nothing of the system uses them.

#include "framework/runtime/lang/Base.h"

namespace orvel::native::util {

class StringUtil {
 public:
  StringUtil() = delete;

  // Comma, ampersand, at sign and backslash.
  static constexpr const char16_t* ESCAPES = u",&@\\";

  static String Escape(const String& str);
  // The inverse of Escape for one piece: none for the empty piece; the first
  // and the last character dropped, an escape character replaced by the one
  // after it.
  static String Unescape(const String& str);
  // The pieces between unescaped separators, escapes left in place; there
  // is always a last piece, even an empty one.
  static StringArray Split(const String& src, char16_t sep);

  static String GetString(const StringArray& ary);
  static String GetString(const Array<StringArray>& ary);
  static String GetString(const Array<Array<StringArray>>& ary);

  // None for none; the empty text gives one absent item.
  static StringArray GetStrArray(const String& src);
  static Array<StringArray> GetStrArray2(const String& src);
  static Array<Array<StringArray>> GetStrArray3(const String& src);
};

}  // namespace orvel::native::util

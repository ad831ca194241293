#pragma once
// String utilities of the framework. Decoding with detection: every text read
// from a save or a table passes GetString.

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"

namespace orvel {

class JarInflater;

class StringUtil {
 public:
  StringUtil() = delete;

  // "UTF-8" for an empty (or missing) array and for bytes that are valid
  // UTF-8 (a leading byte-order mark allowed); "Shift_JIS" otherwise.
  static String GetCode(const ByteArray& bytes);
  // The text of the bytes in the guessed encoding; UTF-8 loses a leading
  // byte-order mark. A missing array gives a missing text.
  static String GetString(const ByteArray& bytes);

  // The pieces of text between occurrences of sep. trim removes units of
  // value 32 or below at both ends of each piece; excludeZeroLength drops
  // empty pieces; escape lets a backslash keep a separator in its piece
  // and resolves the escapes of Escape. Null or empty text gives an empty
  // array; a null or empty sep gives the whole text as one piece.
  static StringArray Split(const String& text, const String& sep, bool trim, bool excludeZeroLength, bool escape);
  static StringArray Split(const String& value, const String& sep) { return Split(value, sep, true, false, false); }
  static StringArray Split(const String& value, const String& sep, bool zeroSkip) {
    return Split(value, sep, true, zeroSkip, false);
  }
  // "\t" gives a tab, "\n" a line feed, "\\" one backslash; a backslash
  // before any other unit is dropped with it, one at the end is dropped.
  static String Escape(const String& text);

  // The lines of an archive entry (null when the archive lacks it) or of the
  // rest of a stream: UTF-8 text split at line feeds, untrimmed, empty lines
  // dropped only with zeroSkip. The entry's stream is closed afterwards.
  static StringArray LoadStringArray(JarInflater& jar, const String& fileName);
  static StringArray LoadStringArray(JarInflater& jar, const String& fileName, bool zeroSkip);
  static StringArray LoadStringArray(const InputStreamPtr& stream);
  static StringArray LoadStringArray(const InputStreamPtr& stream, bool zeroSkip);
};

}  // namespace orvel

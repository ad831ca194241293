#pragma once
// String utilities of the framework: decoding with detection (every text read
// from a save or a table passes GetString), placeholder filling, splitting of
// table lines with trimming and backslash escapes, joining, padding by UTF-8
// width and full-width forms.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

  // When on, filling placeholders removes a doubled honorific "さんさん"
  // (also across a colour end tag) that the filling created. Off by default.
  static bool SanSanRemove() { return sanSanRemove_.load(); }
  static void SetSanSanRemove(bool on) { sanSanRemove_.store(on); }

  // Fills "<0>", "<1>" ... with the translated tab-separated items of `args`;
  // `value` unchanged when it is null or `args` is null or empty.
  static String Replace(const String& value, const String& args);
  // Every ordinal occurrence of `oldStr` replaced by `newStr`; an inserted
  // `newStr` is never searched again. `value` unchanged when any argument is
  // null or `oldStr` is empty.
  static String Replace(const String& value, const String& oldStr, const String& newStr);

  // The pieces of `text` between occurrences of `sep`. `trim` removes units
  // of 32 and below from both ends of each piece; `excludeZeroLength` drops
  // empty pieces; `escape` lets a separator behind an odd run of backslashes
  // stand in the piece and resolves the escapes of each piece. An empty
  // array for a null or empty text; a null or empty `sep` gives the whole
  // text as one piece.
  static StringArray Split(const String& text, const String& sep, bool trim, bool excludeZeroLength, bool escape);
  static StringArray Split(const String& value, const String& sep) { return Split(value, sep, true, false, false); }
  // The pieces between single separator units as views into `text`, under
  // Split's rules without escapes: none for an empty text, empty pieces
  // kept, each trimmed as Split trims when `trim` is set.
  static std::vector<std::u16string_view> SplitViews(std::u16string_view text, char16_t sep, bool trim);
  static StringArray Split(const String& value, const String& sep, bool zeroSkip) {
    return Split(value, sep, true, zeroSkip, false);
  }
  // "\t" tab, "\n" line feed, "\\" one backslash; a backslash before any
  // other unit is dropped with that unit, and at the end on its own.
  static String Escape(const String& text);

  // Appends each argument to `sb`, `sep` first whenever `sb` already holds
  // text: texts as they stand, numbers in decimal, platform objects by their
  // ToString, nothing (but the separator) for a null argument; the elements
  // of arrays in turn (nested arrays are flattened).
  template <class Sep, class... Args>
    requires std::is_convertible_v<const Sep&, String>
  static void Join(std::u16string& sb, const Sep& sep, const Args&... args) {
    const String separator(sep);
    (JoinOne(sb, separator, args), ...);
  }
  template <class... Args>
  static String Join(const String& sep, const Args&... args) {
    std::u16string sb;
    Join(sb, sep, args...);
    return String(std::move(sb));
  }

  // Padding to a width counted in UTF-8 bytes: `padding` is repeated while
  // the pad is narrower than `len` minus the width of `value`, and goes on
  // the left of `value`, or on the right when `left` is set. A value as wide
  // as `len` or wider, a null value and a null or empty padding give `value`
  // unchanged.
  static String FormatString(const String& value, int32_t len, const String& padding, bool left);
  static String FormatString(const String& value, int32_t len) { return FormatString(value, len, u" ", false); }
  static String FormatString(const String& value, int32_t len, const String& padding) {
    return FormatString(value, len, padding, false);
  }
  static String FormatString(int64_t value, int32_t len) { return Format(value, len); }
  static String FormatString(int64_t value, int32_t len, const String& padding) { return Format(value, len, padding); }
  static String FormatString(int64_t value, int32_t len, const String& padding, bool left) {
    return Format(value, len, padding, left);
  }
  // The decimal text of `value` padded as FormatString does (spaces on the
  // left unless told otherwise).
  static String Format(int64_t value, int32_t len) { return Format(value, len, u" ", false); }
  static String Format(int64_t value, int32_t len, const String& padding) { return Format(value, len, padding, false); }
  static String Format(int64_t value, int32_t len, const String& padding, bool left);

  // Visible ASCII (33 to 126) to its full-width form (plus 0xFEE0); every
  // other unit, the space included, kept.
  static String ToWideString(const String& text);

  // The trimmed non-empty pieces as ints (JInteger::ParseInt, whose errors
  // pass to the caller).
  static IntArray SplitIntegers(const String& src, const String& sep);

  // The number of UTF-8 bytes of the text (a lone surrogate counts as the
  // three bytes of its replacement character).
  static int32_t Utf8Width(std::u16string_view text);

  // The lines of an archive entry (null when the archive lacks it) or of the
  // rest of a stream: UTF-8 text split at line feeds, untrimmed, empty lines
  // dropped only with zeroSkip. The entry's stream is closed afterwards.
  static StringArray LoadStringArray(JarInflater& jar, const String& fileName);
  static StringArray LoadStringArray(JarInflater& jar, const String& fileName, bool zeroSkip);
  static StringArray LoadStringArray(const InputStreamPtr& stream);
  static StringArray LoadStringArray(const InputStreamPtr& stream, bool zeroSkip);

 private:
  static void JoinText(std::u16string& sb, const String& sep, const String& text, bool isNull);

  template <class T>
  static void JoinOne(std::u16string& sb, const String& sep, const T& arg) {
    if constexpr (std::is_same_v<T, String>) {
      JoinText(sb, sep, arg, arg.IsNull());
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
      JoinText(sb, sep, String(), true);
    } else if constexpr (std::is_convertible_v<const T&, const char16_t*>) {
      JoinOne(sb, sep, String(static_cast<const char16_t*>(arg)));
    } else if constexpr (requires { typename T::value_type; arg.IsNull(); arg.begin(); }) {
      // A platform array: its elements in turn; a null array is a null argument.
      if (arg.IsNull()) {
        JoinText(sb, sep, String(), true);
        return;
      }
      for (const auto& item : arg) JoinOne(sb, sep, item);
    } else if constexpr (requires { arg.get(); static_cast<const sys::Object*>(arg.get()); }) {
      if (!arg) {
        JoinText(sb, sep, String(), true);
      } else {
        JoinText(sb, sep, arg->ToString(), false);
      }
    } else if constexpr (std::is_same_v<T, bool>) {
      JoinText(sb, sep, String(arg ? u"True" : u"False"), false);
    } else if constexpr (std::is_same_v<T, char16_t>) {
      JoinText(sb, sep, String(arg, 1), false);
    } else if constexpr (std::is_integral_v<T>) {
      JoinText(sb, sep, String(std::to_string(arg)), false);
    } else {
      static_assert(std::is_floating_point_v<T>, "Join takes texts, numbers, platform objects and arrays of them");
      JoinText(sb, sep, FloatText(static_cast<double>(arg), std::is_same_v<T, float>), false);
    }
  }
  static String FloatText(double v, bool single);

  static inline std::atomic<bool> sanSanRemove_{false};
};

// Operations on floating-point numbers for fixed-width read-outs.
class Extensions {
 public:
  Extensions() = delete;

  // v minus v truncated toward zero: the fractional part, with v's sign.
  static float GetDecimals(float v);
  static double GetDecimals(double v);
  // The whole part padded on the left with spaces to `figures` characters
  // (never cut), then, for `decimals` of 1 or more, "." and the fraction
  // truncated (never rounded) to that many digits, zero-filled.
  static String ToString(double v, int32_t figures, int32_t decimals);
  static String ToString(float v, int32_t figures, int32_t decimals) {
    return ToString(static_cast<double>(v), figures, decimals);
  }
};

}  // namespace orvel

#pragma once
// Strings from bytes, characters and numbers, with the framework's own
// Shift_JIS decoder. Every overload of New gives the shared empty text
// (sys::String::Empty()) whenever the decoded text is empty.

#include <cstdint>
#include <memory>
#include <span>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JString {
 public:
  JString() = delete;

  static String New();
  // UTF-8; a leading EF BB BF is skipped when the array holds three bytes or more.
  static String New(const ByteArray& bytes);
  // UTF-8 over the range, a byte-order mark included.
  static String New(const ByteArray& bytes, int32_t off, int32_t len);
  // "Shift_JIS" (any case): the framework's decoder; otherwise the platform's
  // encoding of that name (sys::ArgumentException when it has none).
  static String New(const ByteArray& bytes, int32_t off, int32_t len, const String& enc);
  // As above over the whole array; other encodings skip a leading EF BB BF.
  static String New(const ByteArray& bytes, const String& enc);
  static String New(const String& value);

  // The framework's Shift_JIS decoder: one UTF-16 unit per code, 0 for codes
  // without a mapping. A lead byte that ends the range is decoded as a
  // one-byte code.
  static String GetSJIS(const ByteArray& sjis_bytes, int32_t offset, int32_t length);
  static String GetSJIS(std::span<const uint8_t> sjis_bytes);
  // The unit of one code (lead byte * 256 + trail byte, or one byte); 0 when none.
  static char16_t GetUnicode(int32_t sjis);

  static String ValueOf(bool b);
  static String ValueOf(char16_t c);
  static String ValueOf(const CharArray& data);
  static String ValueOf(const CharArray& data, int32_t offset, int32_t count);
  static String ValueOf(int32_t i);
  static String ValueOf(int64_t l);
  // The shortest decimal text that reads back to the same value.
  static String ValueOf(double d);
  static String ValueOf(float f);
  // The object's own text, or "null".
  static String ValueOf(const sys::Object* obj);
  static String ValueOf(const String& s);
  template <class T>
  static String ValueOf(const std::shared_ptr<T>& obj) {
    return ValueOf(static_cast<const sys::Object*>(obj.get()));
  }

  // The decoder's table: ranges sorted by first code, each laid out as first
  // code, last code, then one UTF-16 unit per code of the range.
  static const std::span<const std::span<const uint16_t>> SJIS_UNICODE;
};

}  // namespace orvel

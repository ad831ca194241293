#pragma once
// The platform text type: an immutable sequence of UTF-16 code units that can
// also be null. Null and empty are different values, as in a stream where null
// is written with length -1. Copies share the same buffer.

#include <compare>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace sys {

class String {
 public:
  String() noexcept = default;               // null
  String(std::nullptr_t) noexcept {}         // null
  String(const char16_t* units);             // nullptr gives null
  String(std::u16string units);
  String(std::u16string_view units);
  String(const char* utf8);                  // UTF-8 literal; nullptr gives null
  String(const std::string& utf8);
  String(char16_t unit, int32_t count);

  static String FromUtf8(std::string_view utf8);
  // The one shared empty text. ReferenceEquals tells it apart from other empties.
  static const String& Empty();

  bool IsNull() const noexcept { return !p_; }
  bool IsEmpty() const noexcept { return p_ && p_->empty(); }
  static bool IsNullOrEmpty(const String& s) noexcept { return !s.p_ || s.p_->empty(); }

  // Access to the units. Each of these raises NullReferenceException on null.
  int32_t Length() const;
  char16_t operator[](int32_t index) const;  // IndexOutOfRangeException outside
  char16_t CharAt(int32_t index) const { return (*this)[index]; }
  std::u16string_view View() const;
  const std::u16string& Units() const;
  const char16_t* Data() const;

  // UTF-8 at the edges (files, console, libraries). Null gives "".
  std::string ToUtf8() const;

  // Plain ordinal helpers used everywhere; ranges are checked and raise
  // ArgumentOutOfRangeException as the platform does.
  String Substring(int32_t start) const;
  String Substring(int32_t start, int32_t length) const;
  int32_t IndexOf(char16_t c, int32_t from = 0) const;
  int32_t IndexOf(const String& s, int32_t from = 0) const;
  int32_t LastIndexOf(char16_t c) const;
  int32_t LastIndexOf(const String& s) const;
  bool StartsWith(const String& s) const;
  bool EndsWith(const String& s) const;
  bool Contains(const String& s) const { return IndexOf(s) >= 0; }

  // Concatenation treats null as empty, like the platform's.
  friend String operator+(const String& a, const String& b);
  String& operator+=(const String& b) { return *this = *this + b; }

  // Value equality: null equals only null.
  friend bool operator==(const String& a, const String& b) noexcept;
  friend bool operator==(const String& a, const char16_t* b) { return a == String(b); }
  friend bool operator==(const String& a, const char* b) { return a == String(b); }
  // Ordinal order; null sorts first.
  friend std::strong_ordering operator<=>(const String& a, const String& b) noexcept;

  // Identity: true when both are null or share one buffer.
  friend bool ReferenceEquals(const String& a, const String& b) noexcept { return a.p_ == b.p_; }

  std::size_t Hash() const noexcept;

 private:
  explicit String(std::shared_ptr<const std::u16string> p) noexcept : p_(std::move(p)) {}
  std::shared_ptr<const std::u16string> p_;
};

// gtest and debugging output (UTF-8; null prints as "null").
std::ostream& operator<<(std::ostream& os, const String& s);
void PrintTo(const String& s, std::ostream* os);

}  // namespace sys

template <>
struct std::hash<sys::String> {
  std::size_t operator()(const sys::String& s) const noexcept { return s.Hash(); }
};

/*
 * Implements the immutable text value on a shared, const UTF-16 buffer: an empty pointer is null,
 * a pointer to a buffer of no units is the empty text. Public constructors given text copy, move
 * or convert it into a buffer through Make, and no method changes a buffer afterwards, so
 * Substring and + build new ones. Members that read units raise on null, while equality, order,
 * hash, + and ToUtf8 accept it. Positions count UTF-16 units, not characters, so a cut may split a
 * surrogate pair.
 */
#include "engine/sys/String.h"

#include <ostream>

#include "engine/sys/Exception.h"
#include "engine/sys/Utf.h"

namespace sys {

namespace {
std::shared_ptr<const std::u16string> Make(std::u16string s) {
  return std::make_shared<const std::u16string>(std::move(s));
}
}  // namespace

String::String(const char16_t* units) {
  // Copies up to the first zero unit; text with embedded zeros needs the string or string_view
  // overload.
  if (units) p_ = Make(std::u16string(units));
}
String::String(std::u16string units) : p_(Make(std::move(units))) {}
String::String(std::u16string_view units) : p_(Make(std::u16string(units))) {}
String::String(const char* utf8) {
  if (utf8) p_ = Make(utf::Utf8ToUtf16(std::string_view(utf8)));
}
String::String(const std::string& utf8) : p_(Make(utf::Utf8ToUtf16(std::string_view(utf8)))) {}
String::String(char16_t unit, int32_t count) {
  // Checked before the cast, since -1 as std::size_t would be a huge length.
  if (count < 0) ThrowArgumentOutOfRange("count");
  p_ = Make(std::u16string(static_cast<std::size_t>(count), unit));
}

String String::FromUtf8(std::string_view utf8) { return String(Make(utf::Utf8ToUtf16(utf8))); }

const String& String::Empty() {
  static const String empty(Make(std::u16string()));
  return empty;
}

int32_t String::Length() const {
  if (!p_) ThrowNullReference();
  return static_cast<int32_t>(p_->size());
}

char16_t String::operator[](int32_t index) const {
  if (!p_) ThrowNullReference();
  if (index < 0 || static_cast<std::size_t>(index) >= p_->size()) ThrowIndexOutOfRange();
  return (*p_)[static_cast<std::size_t>(index)];
}

std::u16string_view String::View() const {
  if (!p_) ThrowNullReference();
  return *p_;
}

const std::u16string& String::Units() const {
  if (!p_) ThrowNullReference();
  return *p_;
}

const char16_t* String::Data() const {
  if (!p_) ThrowNullReference();
  return p_->data();
}

std::string String::ToUtf8() const { return p_ ? utf::Utf16ToUtf8(*p_) : std::string(); }

String String::Substring(int32_t start) const {
  const int32_t n = Length();
  if (start < 0 || start > n) ThrowArgumentOutOfRange("startIndex");
  return String(View().substr(static_cast<std::size_t>(start)));
}

String String::Substring(int32_t start, int32_t length) const {
  const int32_t n = Length();
  if (start < 0 || start > n) ThrowArgumentOutOfRange("startIndex");
  // Compared with n - start, which stays in 0..n, because start + length could overflow int32_t.
  // With n = 5 and start = 3, length 2 passes and 3 raises.
  if (length < 0 || length > n - start) ThrowArgumentOutOfRange("length");
  return String(View().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

int32_t String::IndexOf(char16_t c, int32_t from) const {
  const int32_t n = Length();
  if (from < 0 || from > n) ThrowArgumentOutOfRange("startIndex");
  const auto pos = View().find(c, static_cast<std::size_t>(from));
  return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

int32_t String::IndexOf(const String& s, int32_t from) const {
  // A null receiver raises here, before the argument is looked at; LastIndexOf, StartsWith and
  // EndsWith check the argument first.
  const int32_t n = Length();
  if (s.IsNull()) throw ArgumentNullException(u"Value cannot be null. (Parameter 'value')");
  // from may equal n: searching "abc" from 3 finds an empty text at 3 and answers -1 for a longer
  // one.
  if (from < 0 || from > n) ThrowArgumentOutOfRange("startIndex");
  const auto pos = View().find(s.View(), static_cast<std::size_t>(from));
  return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

int32_t String::LastIndexOf(char16_t c) const {
  const auto pos = View().rfind(c);
  return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

int32_t String::LastIndexOf(const String& s) const {
  if (s.IsNull()) throw ArgumentNullException(u"Value cannot be null. (Parameter 'value')");
  const auto pos = View().rfind(s.View());
  return pos == std::u16string_view::npos ? -1 : static_cast<int32_t>(pos);
}

bool String::StartsWith(const String& s) const {
  if (s.IsNull()) throw ArgumentNullException(u"Value cannot be null. (Parameter 'value')");
  return View().starts_with(s.View());
}

bool String::EndsWith(const String& s) const {
  if (s.IsNull()) throw ArgumentNullException(u"Value cannot be null. (Parameter 'value')");
  return View().ends_with(s.View());
}

String operator+(const String& a, const String& b) {
  std::u16string r;
  const std::size_t na = a.p_ ? a.p_->size() : 0, nb = b.p_ ? b.p_->size() : 0;
  r.reserve(na + nb);
  if (a.p_) r += *a.p_;
  if (b.p_) r += *b.p_;
  return String(std::move(r));
}

bool operator==(const String& a, const String& b) noexcept {
  // A shared buffer, or null on both sides, needs no comparison of units; past the next line
  // neither pointer is null.
  if (a.p_ == b.p_) return true;
  if (!a.p_ || !b.p_) return false;
  return *a.p_ == *b.p_;
}

std::strong_ordering operator<=>(const String& a, const String& b) noexcept {
  // Two nulls compare equal, and false < true puts null before every text, the empty one included.
  if (!a.p_ || !b.p_) return static_cast<bool>(a.p_) <=> static_cast<bool>(b.p_);
  return *a.p_ <=> *b.p_;
}

std::size_t String::Hash() const noexcept {
  return p_ ? std::hash<std::u16string>{}(*p_) : 0x9e3779b9u;
}

std::ostream& operator<<(std::ostream& os, const String& s) {
  return s.IsNull() ? (os << "null") : (os << '"' << s.ToUtf8() << '"');
}

void PrintTo(const String& s, std::ostream* os) { *os << s; }

}  // namespace sys

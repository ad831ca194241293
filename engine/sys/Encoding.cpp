/*
 * Finds a text encoding by name and converts between UTF-16 Strings and bytes. UTF-8 goes through
 * the utf helpers, while code page 932 goes through iconv with a converter opened for each call,
 * so the shared encoding objects hold no state. Both code page directions run the same loop:
 * Convert works until the converter rejects some input, the caller appends a substitute and steps
 * over the rejected bytes, and Convert resumes from there.
 */
#include "engine/sys/Encoding.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "engine/sys/Exception.h"
#include "engine/sys/Utf.h"

namespace sys {

namespace {

bool EqualsAsciiIgnoreCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds A to Z only; any other character, accented letters included, must match exactly.
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

class Utf8Encoding final : public Encoding {
 public:
  String WebName() const override { return String(u"UTF-8"); }
  String GetString(std::span<const uint8_t> bytes) const override {
    return String(utf::Utf8ToUtf16(bytes));
  }
  ByteArray GetBytes(const String& text) const override {
    const std::string b = utf::Utf16ToUtf8(text.View());
    return ByteArray::From(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(b.data()), b.size()));
  }
};

// A converter handle of glibc iconv, closed when it goes out of scope.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    // A throw here leaves the object unconstructed, so the destructor never passes the failed
    // handle to iconv_close.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw NotSupportedException(String("No converter from ") + String(from) + u" to " + String(to));
    }
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts as much as possible; returns false at an input sequence that the
  // converter rejects (in/inLeft then point at it).
  bool Convert(char*& in, std::size_t& inLeft, std::string& out) {
    char buf[1024];
    while (inLeft > 0) {
      char* o = buf;
      std::size_t oLeft = sizeof buf;
      const std::size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
      // Must come before the error check: iconv may have produced output ahead of the sequence it
      // stopped at, and that output would be lost.
      out.append(buf, static_cast<std::size_t>(o - buf));
      if (r == static_cast<std::size_t>(-1)) {
        // E2BIG only means that buf is full; in and inLeft have already moved on, so the next
        // round continues with an empty buffer.
        if (errno == E2BIG) continue;
        return false;  // EILSEQ, or EINVAL for a sequence cut off at the end
      }
    }
    return true;
  }

 private:
  iconv_t cd_;
};

class CodePage932Encoding final : public Encoding {
 public:
  String WebName() const override { return String(u"Shift_JIS"); }

  String GetString(std::span<const uint8_t> bytes) const override {
    Iconv cd("UTF-16LE", "CP932");
    std::string out;
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    std::size_t left = bytes.size();
    while (!cd.Convert(in, left, out)) {
      out.append("\xFD\xFF", 2);  // U+FFFD for the byte that cannot be decoded
      // Skipping a single byte lets decoding pick up again at the very next one. A rejection
      // implies left > 0, so the decrement cannot wrap.
      ++in;
      --left;
    }
    std::u16string units(out.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
      // The bytes 42 30 give 0x3042. The casts to uint8_t keep a char of 0x80 or more from being
      // sign-extended into the other half.
      units[i] = static_cast<char16_t>(static_cast<uint8_t>(out[2 * i]) |
                                       (static_cast<uint8_t>(out[2 * i + 1]) << 8));
    }
    return String(std::move(units));
  }

  ByteArray GetBytes(const String& text) const override {
    std::u16string_view units = text.View();
    std::string le;
    le.reserve(units.size() * 2);
    // Writes the low byte first whatever the host's byte order, to match the "UTF-16LE" name given
    // to iconv.
    for (char16_t u : units) {
      le.push_back(static_cast<char>(u & 0xFF));
      le.push_back(static_cast<char>(u >> 8));
    }
    Iconv cd("CP932", "UTF-16LE");
    std::string out;
    char* in = le.data();
    std::size_t left = le.size();
    while (!cd.Convert(in, left, out)) {
      out.push_back('?');
      // Skip the rejected character: a surrogate pair takes four bytes.
      const char16_t u = static_cast<char16_t>(static_cast<uint8_t>(in[0]) |
                                               (static_cast<uint8_t>(in[1]) << 8));
      // D83D DE00 is stepped over as four bytes and gives one '?'; a lone surrogate takes two. The
      // input holds whole units, so in[0] and in[1] exist, but in[2] and in[3] need the check on
      // left.
      std::size_t skip = 2;
      if (u >= 0xD800 && u <= 0xDBFF && left >= 4) {
        const char16_t v = static_cast<char16_t>(static_cast<uint8_t>(in[2]) |
                                                 (static_cast<uint8_t>(in[3]) << 8));
        if (v >= 0xDC00 && v <= 0xDFFF) skip = 4;
      }
      in += skip;
      left -= skip;
    }
    return ByteArray::From(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(out.data()), out.size()));
  }
};

}  // namespace

const Encoding& Encoding::UTF8() {
  static const Utf8Encoding utf8;
  return utf8;
}

const Encoding& Encoding::GetEncoding(const String& name) {
  static const CodePage932Encoding cp932;
  if (name.IsNull()) throw ArgumentNullException(u"Value cannot be null. (Parameter 'name')");
  if (EqualsAsciiIgnoreCase(name.View(), u"UTF-8")) return UTF8();
  if (EqualsAsciiIgnoreCase(name.View(), u"Shift_JIS")) return cp932;
  throw ArgumentException(String(u"'") + name +
                          u"' is not a supported encoding name. (Parameter 'name')");
}

}  // namespace sys

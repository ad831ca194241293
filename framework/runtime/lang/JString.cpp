/*
 * Turns bytes, characters and numbers into String values. Byte input goes through Range, which
 * checks it before forming a span, and then to the UTF-8 converter, a platform encoding or the
 * Shift_JIS decoder here. That decoder reads the tables behind Cache, which are filled on first
 * use by asking GetUnicode for each code, and GetUnicode in turn searches the sorted ranges of
 * SJIS_UNICODE.
 */
#include "framework/runtime/lang/JString.h"

#include "framework/runtime/lang/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/sys/Encoding.h"
#include "engine/sys/Utf.h"

namespace orvel {

namespace {

// Empty results are swapped for the shared empty text, which the header promises for every New.
String Result(std::u16string units) {
  if (units.empty()) return String::Empty();
  return String(std::move(units));
}

void CheckRange(const ByteArray& bytes, int32_t off, int32_t len) {
  if (bytes.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'bytes')");
  if (off < 0) sys::ThrowArgumentOutOfRange("index");
  if (len < 0) sys::ThrowArgumentOutOfRange("count");
  // Subtracting keeps the test within 32 bits, where off + len could overflow. With 10 bytes and
  // off 4, a len of 6 passes and 7 raises.
  if (bytes.Length() - off < len) sys::ThrowArgumentOutOfRange("bytes");
}

std::span<const uint8_t> Range(const ByteArray& bytes, int32_t off, int32_t len) {
  CheckRange(bytes, off, len);
  return {bytes.Data() + off, static_cast<std::size_t>(len)};
}

// Only ASCII capitals are folded, so the match does not depend on a locale. The spelling must
// otherwise be exact: "SHIFT_JIS" matches, while "sjis" goes to the platform's encodings.
bool IsShiftJis(const String& enc) {
  constexpr std::u16string_view kName = u"shift_jis";
  if (enc.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'name')");
  const std::u16string_view v = enc.View();
  if (v.size() != kName.size()) return false;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const char16_t c = (v[i] >= u'A' && v[i] <= u'Z') ? char16_t(v[i] + 32) : v[i];
    if (c != kName[i]) return false;
  }
  return true;
}

bool HasBom(std::span<const uint8_t> b) {
  return b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
}

bool IsLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA); }

// Index of a lead byte among the 42 lead bytes the decoder forms codes with.
int LeadIndex(uint8_t b) { return b <= 0x9F ? b - 0x81 : b - 0xE0 + 31; }

// The decoder's answers for every code it can form, looked up once from the
// table: one-byte codes first, then 256 trail bytes for each lead byte.
struct DecodeCache {
  char16_t single[256];
  // The row comes from LeadIndex: 0x81 to 0x9F give rows 0 to 30, and 0xE0 to 0xEA give rows 31 to
  // 41. Widening IsLead means changing LeadIndex and the 42 with it.
  char16_t pairs[42][256];
};

const DecodeCache& Cache() {
  // A function-local static is initialized once even when several threads decode first at the same
  // time. The tables live on the heap because they take about 22 KB, too much to build casually on
  // a small thread stack.
  static const auto cache = [] {
    auto c = std::make_unique<DecodeCache>();
    for (int b = 0; b < 256; ++b) c->single[b] = JString::GetUnicode(b);
    for (int b = 0; b < 256; ++b) {
      if (!IsLead(static_cast<uint8_t>(b))) continue;
      for (int t = 0; t < 256; ++t) c->pairs[LeadIndex(static_cast<uint8_t>(b))][t] = JString::GetUnicode(b * 256 + t);
    }
    return c;
  }();
  return *cache;
}


}  // namespace

String JString::New() { return String::Empty(); }

String JString::New(const ByteArray& bytes) {
  // A null array is passed on with length 0, so that CheckRange raises the argument error before
  // Length() is called on it.
  auto b = Range(bytes, 0, bytes.IsNull() ? 0 : bytes.Length());
  if (HasBom(b)) b = b.subspan(3);
  return Result(sys::utf::Utf8ToUtf16(b));
}

String JString::New(const ByteArray& bytes, int32_t off, int32_t len) {
  return Result(sys::utf::Utf8ToUtf16(Range(bytes, off, len)));
}

String JString::New(const ByteArray& bytes, int32_t off, int32_t len, const String& enc) {
  const auto b = Range(bytes, off, len);
  if (IsShiftJis(enc)) return GetSJIS(b);
  const String s = sys::Encoding::GetEncoding(enc).GetString(b);
  return s.IsEmpty() ? String::Empty() : s;
}

String JString::New(const ByteArray& bytes, const String& enc) {
  auto b = Range(bytes, 0, bytes.IsNull() ? 0 : bytes.Length());
  // The Shift_JIS branch comes before the byte-order mark test, so a leading EF BB BF is decoded
  // as three one-byte codes; none of the three is a lead byte.
  if (IsShiftJis(enc)) return GetSJIS(b);
  const sys::Encoding& encoding = sys::Encoding::GetEncoding(enc);
  if (HasBom(b)) b = b.subspan(3);
  const String s = encoding.GetString(b);
  return s.IsEmpty() ? String::Empty() : s;
}

String JString::New(const String& value) { return Result(value.Units()); }

String JString::GetSJIS(const ByteArray& sjis_bytes, int32_t offset, int32_t length) {
  return GetSJIS(Range(sjis_bytes, offset, length));
}

String JString::GetSJIS(std::span<const uint8_t> b) {
  const DecodeCache& cache = Cache();
  // Each step below consumes at least one byte and writes exactly one unit, so one unit per byte
  // is enough room. The surplus left by two-byte codes is cut off after the loop.
  std::u16string units(b.size(), u'\0');
  std::size_t n = 0;
  for (std::size_t i = 0; i < b.size();) {
    const uint8_t c = b[i];
    if (IsLead(c) && i + 1 < b.size()) {
      // For the bytes 88 9F this reads row 7, column 0x9F, which was filled from
      // GetUnicode(0x889F). The trail byte is not checked; a pair without a mapping yields unit 0.
      units[n++] = cache.pairs[LeadIndex(c)][b[i + 1]];
      i += 2;
    } else {
      units[n++] = cache.single[c];  // a one-byte code, or a lead byte that ends the range
      ++i;
    }
  }
  units.resize(n);
  return Result(std::move(units));
}

char16_t JString::GetUnicode(int32_t sjis) {
  // The ranges are sorted and disjoint: the candidate is the last range whose
  // first code is at most `sjis`.
  const auto it = std::upper_bound(SJIS_UNICODE.begin(), SJIS_UNICODE.end(), sjis,
                                   [](int32_t code, std::span<const uint16_t> r) { return code < r[0]; });
  if (it == SJIS_UNICODE.begin()) return 0;
  const std::span<const uint16_t> r = *(it - 1);
  // The candidate range may end before the code, since there can be gaps between ranges.
  if (sjis > r[1]) return 0;
  // Two header entries precede the units: in a range that starts at code 100, code 103 is read
  // from r[5].
  return r[2 + static_cast<std::size_t>(sjis - r[0])];
}

String JString::ValueOf(bool b) { return String(b ? u"True" : u"False"); }
String JString::ValueOf(char16_t c) { return String(c, 1); }

String JString::ValueOf(const CharArray& data) {
  if (data.IsNull()) sys::ThrowNullReference();
  return ValueOf(data, 0, data.Length());
}

String JString::ValueOf(const CharArray& data, int32_t offset, int32_t count) {
  if (data.IsNull()) sys::ThrowNullReference();
  if (offset < 0) sys::ThrowArgumentOutOfRange("startIndex");
  if (count < 0) sys::ThrowArgumentOutOfRange("length");
  // Written as a subtraction for the same reason as in CheckRange; offset is already known not to
  // be negative.
  if (data.Length() - offset < count) sys::ThrowArgumentOutOfRange("startIndex");
  return Result(std::u16string(data.Data() + offset, static_cast<std::size_t>(count)));
}

String JString::ValueOf(int32_t i) { return String(std::to_string(i)); }
String JString::ValueOf(int64_t l) { return String(std::to_string(l)); }
String JString::ValueOf(double d) { return number_text::DoubleText(d); }
String JString::ValueOf(float f) { return number_text::FloatText(f); }

String JString::ValueOf(const sys::Object* obj) {
  if (!obj) return String(u"null");
  return obj->ToString();
}

String JString::ValueOf(const String& s) { return s.IsNull() ? String(u"null") : s; }

}  // namespace orvel

#include "framework/runtime/lang/UrlCodec.h"

#include "engine/sys/Exception.h"
#include "engine/sys/Utf.h"

namespace orvel::detail {
namespace {

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

UrlTextEncoding::UrlTextEncoding(const sys::String& name) {
  if (name.IsNull()) throw sys::ArgumentNullException(sys::String(u"Value cannot be null. (Parameter 'name')"));
  if (!SameNameIgnoringCase(name.View(), u"utf-8")) {
    throw sys::ArgumentException(sys::String(u"'") + name +
                                 sys::String(u"' is not a supported encoding name. (Parameter 'name')"));
  }
}

std::string UrlTextEncoding::Encode(std::u16string_view units) const { return sys::utf::Utf16ToUtf8(units); }

std::u16string UrlTextEncoding::Decode(std::span<const uint8_t> bytes) const {
  return sys::utf::Utf8ToUtf16(bytes);
}

}  // namespace orvel::detail

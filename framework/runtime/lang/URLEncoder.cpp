#include "framework/runtime/lang/URLEncoder.h"

#include <string>

#include "framework/runtime/lang/UrlCodec.h"

namespace orvel {
namespace {

// The units that are not escaped, with their replacements; a constant table,
// so no thread ever sees it half built.
const char16_t* Replacement(char16_t c) {
  switch (c) {
    case u' ':
      return u"+";
    case u'*':
      return u"*";
    case u'-':
      return u"-";
    case u'.':
      return u".";
    case u'_':
      return u"_";
    default:
      return nullptr;
  }
}

}  // namespace

sys::String URLEncoder::Encode(const sys::String& s) { return Encode(s, sys::String(u"UTF-8")); }

sys::String URLEncoder::Encode(const sys::String& s, const sys::String& enc) {
  const detail::UrlTextEncoding encoding(enc);
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  for (char16_t c : s.View()) {
    if (const char16_t* r = Replacement(c)) {
      out += r;
      continue;
    }
    for (unsigned char b : encoding.Encode(std::u16string_view(&c, 1))) {
      out += u'%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return sys::String(std::move(out));
}

}  // namespace orvel

/*
 * Compiles a pattern once and runs it over UTF-16 text with PCRE2. The constructor builds the
 * compiled code and a match context carrying the limits; IsMatch and Replace then use both without
 * changing them. Copies of a TextRegex share that pair, which is freed with the last copy. PCRE2
 * error codes are turned into exceptions here.
 */
#include "framework/lang/TextRegex.h"

// Must stand before the include: it makes unsuffixed names such as pcre2_get_error_message mean
// the 16-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <string>
#include <vector>

namespace orvel {

namespace {
// Enough for any sensible rule; a pattern past it backtracks out of bounds.
constexpr uint32_t kMatchLimit = 1000000;
// Bounds nested backtracking, and with it the memory one match can take.
constexpr uint32_t kDepthLimit = 10000;

String ErrorText(int code) {
  std::vector<PCRE2_UCHAR16> buffer(256);
  const int n = pcre2_get_error_message(code, buffer.data(), buffer.size());
  if (n < 0) return String(u"regular expression error");
  return String(std::u16string_view(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(n)));
}

PCRE2_SPTR16 Units(std::u16string_view v) { return reinterpret_cast<PCRE2_SPTR16>(v.data()); }
}  // namespace

struct TextRegex::Code {
  pcre2_code_16* code = nullptr;
  pcre2_match_context_16* context = nullptr;
  // Both free functions accept null, so this also cleans up when the constructor throws halfway.
  ~Code() {
    pcre2_match_context_free_16(context);
    pcre2_code_free_16(code);
  }
};

TextRegex::TextRegex(const String& pattern) : code_(std::make_shared<Code>()) {
  if (pattern.IsNull()) throw sys::ArgumentNullException(String(u"pattern"));
  int error = 0;
  PCRE2_SIZE offset = 0;
  const std::u16string_view p = pattern.View();
  // With the invalid-UTF option, a lone surrogate in the searched text is not an error; it just
  // cannot be part of a match.
  code_->code = pcre2_compile_16(Units(p), p.size(), PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
  if (code_->code == nullptr) {
    throw sys::ArgumentException(String(u"invalid pattern at ") + String(std::to_string(offset)) + u": " +
                                 ErrorText(error));
  }
  code_->context = pcre2_match_context_create_16(nullptr);
  if (code_->context == nullptr) throw sys::OutOfMemoryException();
  pcre2_set_match_limit_16(code_->context, kMatchLimit);
  pcre2_set_depth_limit_16(code_->context, kDepthLimit);
}

bool TextRegex::IsMatch(const String& text) const {
  const std::u16string_view t = text.View();
  // Each call has its own match data, so concurrent calls share no result buffer.
  pcre2_match_data_16* data = pcre2_match_data_create_from_pattern_16(code_->code, nullptr);
  if (data == nullptr) throw sys::OutOfMemoryException();
  const int rc = pcre2_match_16(code_->code, Units(t), t.size(), 0, 0, data, code_->context);
  pcre2_match_data_free_16(data);
  if (rc >= 0) return true;
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  // Reaching the match or depth limit ends here, distinct from a plain false.
  throw sys::InvalidOperationException(ErrorText(rc));
}

String TextRegex::Replace(const String& text, const String& replacement) const {
  const std::u16string_view t = text.View();
  const std::u16string_view r = replacement.View();
  // A first guess: 10 units of text and 4 of replacement give 78.
  std::u16string out(t.size() + r.size() + 64, u'\0');
  for (;;) {
    // In and out value: capacity going in, so it is set again on each pass.
    PCRE2_SIZE length = out.size();
    const int rc = pcre2_substitute_16(code_->code, Units(t), t.size(), 0,
                                       PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr,
                                       code_->context, Units(r), r.size(),
                                       reinterpret_cast<PCRE2_UCHAR16*>(out.data()), &length);
    if (rc >= 0) {
      out.resize(length);
      return String(std::move(out));
    }
    if (rc != PCRE2_ERROR_NOMEMORY) throw sys::InvalidOperationException(ErrorText(rc));
    // `length` is the size the result needs.
    if (length > static_cast<PCRE2_SIZE>(MAX_RESULT_LENGTH)) {
      throw sys::InvalidOperationException(String(u"replacement result too long"));
    }
    // The reported length already counts the closing zero, so the second pass has room.
    out.assign(length + 1, u'\0');
  }
}

}  // namespace orvel

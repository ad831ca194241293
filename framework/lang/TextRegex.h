#pragma once
// A regular expression over UTF-16 text (PCRE2), for patterns that come
// from data files. Matching is bounded: a pattern that backtracks without
// end stops at a fixed match limit, and a replacement stops at a fixed
// result length; both raise InvalidOperationException rather than run on.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class TextRegex {
 public:
  // The longest text a replacement may produce, in UTF-16 units.
  static constexpr int32_t MAX_RESULT_LENGTH = 1 << 20;

  // Raises ArgumentException (with the position and reason) for a pattern
  // that does not compile.
  explicit TextRegex(const String& pattern);

  bool IsMatch(const String& text) const;
  // Every match replaced by `replacement`, in which "$1" or "${1}" stand
  // for a group and "$$" for a dollar sign.
  String Replace(const String& text, const String& replacement) const;

 private:
  struct Code;
  std::shared_ptr<Code> code_;
};

}  // namespace orvel

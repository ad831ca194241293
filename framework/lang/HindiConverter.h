#pragma once
// Hindi text for a legacy Devanagari font without a shaping engine: its
// glyphs sit at fixed character codes, so conjuncts, half letters, the short-i
// sign written before its consonant and the reph written after its cluster
// are produced by the text itself. UnicodeToChanakya turns Unicode
// Devanagari into those glyph codes just before drawing and measuring, with a
// cache that keeps a text while it is drawn at least once in 20 frames.
//
// The pair table lists every source sequence in its order; a pair whose
// glyph text the font's code chart gives is active, the others leave their
// source in place. Every repeated replacement is bounded by the text length.
//
// Drawing and measuring run on the UI thread; the cache is locked anyway so
// that a measuring worker cannot tear it.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class HindiConverter {
 public:
  HindiConverter() = delete;

  static constexpr int32_t PAIR_COUNT = 217;

  // The conversion switch (on at start), Language's UnicodeToChanakyaEnable.
  static bool UnicodeToChanakyaEnable();
  static void SetUnicodeToChanakyaEnable(bool on);

  // The switch is on and the language code is exactly "hi".
  static bool CheckHindi();
  static String ExtractAlphabet(const String& text);
  static bool IsAlphabetOnly(const String& text);
  static bool IsAlphabetInHindi(const String& text);
  // U+0040..U+007D moved up by 192; other characters unchanged.
  static String conv(const String& str);
  static String ReplaceOnce(const String& source, int32_t begin, const String& find, const String& replace);
  static String UnicodeToChanakya(const String& str);
  // The number of converted texts the cache holds.
  static int32_t CacheSize();

  static void ResetForTest();
};

}  // namespace orvel

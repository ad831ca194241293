#pragma once
// The settings of the language archive ("config.inf"): a priority and flags
// for every language code, and the global flag for codes without their own.
//
// The file is a list of sections. "[config]" holds "version"; a global
// settings head holds "flag"; a language settings head holds "code" lines,
// each starting an entry, followed by its "priority" and "flag". A global or
// language head may name a build key ("ja", "en", "mu"): it then applies only
// to that build; a head without a key applies only when no head of its kind
// opened before it. Every section line is "key = value".
//
// Priorities given in the file count in hundreds (one whose hundredfold does
// not fit 32 bits is a line that cannot be read), and the file order breaks
// ties: after loading, entry i of n gets n - i more (a priority line whose
// value that would carry past 32 bits cannot be read either).
//
// GetLanguageSettings answers every code (never null) and caches the answer
// per code in a cache shared by all instances; ClearCache empties it.
// Callers that change a returned object change the cached one (the start-up
// switches packs off that way). The cache is not locked: it is filled and
// emptied by the language start-up and pack selection on the UI thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class LanguageConfig {
 public:
  // A set of bits; EMPTY means that no flag was given.
  using Flag = int32_t;
  static constexpr Flag Switch = 1;   // the player may switch to this language
  static constexpr Flag Create = 2;   // pack creation allowed
  static constexpr Flag Disable = 4;  // the language is not offered
  static constexpr Flag Empty = 255;

  class Settings {
   public:
    // The code is lower-cased and trimmed.
    Settings(const String& code, int32_t priority, Flag flag);
    Settings(const Settings& copy) = default;
    Settings& operator=(const Settings&) = default;

    // Whether any bit of `flag` is set.
    bool Check(Flag flag) const { return (flag_ & flag) != 0; }

    String code_;
    int32_t priority_ = -1;
    Flag flag_ = Empty;
  };
  using SettingsPtr = std::shared_ptr<Settings>;

  LanguageConfig() = default;

  // Reads the bytes of "config.inf" (null does nothing). A line that cannot
  // be read raises OrvelException "Failed to load language setting.\r\n"
  // followed by the line number, ":" and the trimmed line (tabs as spaces);
  // the entries read before it stay, without the order bonus.
  void Load(const ByteArray& src);

  // -1 and true for an empty value; otherwise whether the trimmed value is a
  // decimal 32-bit integer (v = 0 when it is not).
  static bool TryReadInt(const String& value, int32_t& v);
  // EMPTY and true for an empty value; otherwise the "|"-separated words
  // "switch", "create", "disable" (any case) added bit by bit; an unknown
  // word gives false with the bits read before it.
  static bool TryReadFlag(const String& value, Flag& v);

  // The settings of a code: the last entry of the exact (lower-cased) code,
  // else of its language part before "-", else a new entry; then the global
  // flag and the build's defaults fill what is not given.
  SettingsPtr GetLanguageSettings(const String& code);
  // Empties the shared settings cache.
  static void ClearCache();

  int32_t version_ = 0;
  Flag flag_ = Empty;
  std::vector<Settings> settings_;
  bool switchable_ = false;
  bool creatable_ = false;
  bool enable_ = false;
};

using LanguageConfigPtr = std::shared_ptr<LanguageConfig>;

}  // namespace orvel

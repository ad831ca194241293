#pragma once
// The key/value pairs the Android side hands to the application at launch
// (the launching intent's extras), parsed from one text.
//
// The text alternates key and value tokens. Blanks, commas, equals signs and
// ideographic spaces separate tokens (a run of them is skipped); an unquoted
// token runs up to the next separator; a token that begins with a double
// quote runs up to the next double quote not preceded by a backslash, and
// separators inside it are ordinary. In every token a backslash and a double
// quote become a double quote, then two backslashes one. A later pair with
// the same key replaces the earlier value; a final key without a value is
// dropped.

#include <cstdint>
#include <map>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Bundle {
 public:
  Bundle() = default;
  explicit Bundle(const String& data);

  // Reads the token that starts at or after `index`; answers the index just
  // after it, or -1 when the text ended before a token began (then `result`
  // is none).
  static int32_t GetBundleString(const String& src, int32_t index, String& result);

  std::vector<String> Keys() const;
  bool ContainsKey(const String& key) const { return data_.count(key) > 0; }
  bool IsEmpty() const { return data_.empty(); }

  // A missing key raises sys::KeyNotFoundException.
  String GetString(const String& key) const;
  String GetString(const String& key, const String& defaultValue) const;
  // The value parsed; a missing key raises as GetString, a value that does
  // not parse sys::FormatException (or, with a default, gives the default).
  int32_t GetInt(const String& key) const;
  int64_t GetLong(const String& key) const;
  float GetFloat(const String& key) const;
  int32_t GetInt(const String& key, int32_t defaultValue) const;
  int64_t GetLong(const String& key, int64_t defaultValue) const;
  float GetFloat(const String& key, float defaultValue) const;

 private:
  std::map<String, String> data_;
};

}  // namespace orvel

#pragma once
// The framework's view of the platform's persistent preference store: every
// key gets the application's prefix, so that applications packaged together
// keep their settings apart.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  // ROOT_FOLDER with every "/" turned into "_", then key; with no root
  // folder "root_" + key in a multi-package build, else key itself.
  static String GetKey(const String& key);

  static bool HasKey(const String& key);
  static int32_t GetInt(const String& key);
  static int32_t GetInt(const String& key, int32_t defaultValue);
  static float GetFloat(const String& key);
  static float GetFloat(const String& key, float defaultValue);
  static String GetString(const String& key);
  static String GetString(const String& key, const String& defaultValue);
  static void SetInt(const String& key, int32_t value);
  static void SetFloat(const String& key, float value);
  static void SetString(const String& key, const String& value);
  static void DeleteKey(const String& key);
  // Writes the pending changes.
  static void Save();
  // Clears the whole store; refused (sys::InvalidOperationException
  // "DeleteAll は使えません。") in a multi-package build, where the store is
  // shared with the other applications.
  static void DeleteAll();
  static bool IsFileSystem() { return false; }
};

}  // namespace orvel

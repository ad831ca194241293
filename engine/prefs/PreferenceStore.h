#pragma once
// The engine's persistent key/value preference store: text, int and float
// values by key, kept in memory and written to one file in the store's
// folder by Save(). A save is atomic: the new file is written beside the old
// one, flushed to the disk and renamed over it, so a crash leaves either the
// old or the new values, never a mix.
//
// The engine touches the store on its main thread; the calls are guarded by
// one lock all the same, so a stray call from another thread cannot corrupt
// it. A store file that cannot be read is moved aside to "<file>.damaged"
// and the store starts empty.

#include <cstdint>
#include <filesystem>

#include "engine/sys/String.h"

namespace engine {

class PreferenceStore {
 public:
  // The folder of the store file. Changing it drops unsaved changes; the
  // values are read from the new folder on next use. The default is the
  // engine's persistent data folder ($SKYBASE_DATA_DIR, else
  // $XDG_DATA_HOME/skybase, else ~/.local/share/skybase).
  static void SetFolder(const std::filesystem::path& folder);
  static std::filesystem::path GetFolder();
  // The store file inside the folder.
  static std::filesystem::path GetFilePath();

  // A null key raises ArgumentNullException; a null text value is stored as
  // the empty text. A value replaces any value of the key, of any kind.
  static void SetString(const sys::String& key, const sys::String& value);
  static void SetInt(const sys::String& key, int32_t value);
  static void SetFloat(const sys::String& key, float value);

  // The value of the key, or the default when the key is missing or holds a
  // value of another kind.
  static sys::String GetString(const sys::String& key, const sys::String& defaultValue = u"");
  static int32_t GetInt(const sys::String& key, int32_t defaultValue = 0);
  static float GetFloat(const sys::String& key, float defaultValue = 0.0f);

  static bool HasKey(const sys::String& key);
  static void DeleteKey(const sys::String& key);
  static void DeleteAll();

  // Writes every value to the store file (IOException when that fails; the
  // previous file is then left as it was).
  static void Save();
};

}  // namespace engine

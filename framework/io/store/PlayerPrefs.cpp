/*
 * Forwards each keyed call to PreferenceStore under the name GetKey builds, so reads, writes,
 * HasKey and DeleteKey meet on one name while ROOT_FOLDER and MULTIPLE_PACKAGE keep their values.
 * A change to them that alters the prefix leaves values saved before out of reach under the same
 * key. Save and DeleteAll take no key and act on the store as a whole.
 */
#include "framework/io/store/PlayerPrefs.h"

#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"

namespace orvel {

using engine::PreferenceStore;

String PlayerPrefs::GetKey(const String& key) {
  const String root = Config::ROOT_FOLDER.Get();
  if (!String::IsNullOrEmpty(root)) {
    // The replacement runs on a copy and touches the prefix alone; a "/" inside key stays. No
    // separator is added: root "apps/one" and key "volume" give "apps_onevolume".
    std::u16string prefix(root.View());
    for (char16_t& c : prefix) {
      if (c == u'/') c = u'_';
    }
    return String(std::move(prefix)) + key;
  }
  if (Config::MULTIPLE_PACKAGE.load()) return String(u"root_") + key;
  return key;
}

bool PlayerPrefs::HasKey(const String& key) { return PreferenceStore::HasKey(GetKey(key)); }
int32_t PlayerPrefs::GetInt(const String& key) { return PreferenceStore::GetInt(GetKey(key), 0); }
int32_t PlayerPrefs::GetInt(const String& key, int32_t defaultValue) {
  return PreferenceStore::GetInt(GetKey(key), defaultValue);
}
float PlayerPrefs::GetFloat(const String& key) { return PreferenceStore::GetFloat(GetKey(key), 0.0f); }
float PlayerPrefs::GetFloat(const String& key, float defaultValue) {
  return PreferenceStore::GetFloat(GetKey(key), defaultValue);
}
String PlayerPrefs::GetString(const String& key) { return PreferenceStore::GetString(GetKey(key), u""); }
String PlayerPrefs::GetString(const String& key, const String& defaultValue) {
  return PreferenceStore::GetString(GetKey(key), defaultValue);
}
void PlayerPrefs::SetInt(const String& key, int32_t value) { PreferenceStore::SetInt(GetKey(key), value); }
void PlayerPrefs::SetFloat(const String& key, float value) { PreferenceStore::SetFloat(GetKey(key), value); }
void PlayerPrefs::SetString(const String& key, const String& value) {
  PreferenceStore::SetString(GetKey(key), value);
}
void PlayerPrefs::DeleteKey(const String& key) { PreferenceStore::DeleteKey(GetKey(key)); }
void PlayerPrefs::Save() { PreferenceStore::Save(); }

void PlayerPrefs::DeleteAll() {
  if (Config::MULTIPLE_PACKAGE.load()) throw sys::InvalidOperationException(u"DeleteAll は使えません。");
  PreferenceStore::DeleteAll();
}

}  // namespace orvel

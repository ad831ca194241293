// The language folders of packaged files.

#include <atomic>
#include <mutex>

#include "framework/lang/Language.h"
#include "framework/lang/LanguagePack.h"

namespace orvel {

namespace {
struct FolderState {
  std::mutex mutex;
  StringArray langPackFolders;
  std::atomic<bool> useResourceLanguage{false};
};
FolderState& Folders() {
  static FolderState s;
  return s;
}
}  // namespace

String Language::GetFolder() { return Japanese() ? String(u"Japanese.lproj") : String(u"English.lproj"); }

StringArray Language::LangPackFolders() {
  std::lock_guard lock(Folders().mutex);
  return Folders().langPackFolders;
}

void Language::SetLangPackFolders(const StringArray& folders) {
  std::lock_guard lock(Folders().mutex);
  Folders().langPackFolders = folders;
}

bool Language::UseResourceLanguage() { return Folders().useResourceLanguage.load(); }

void Language::SetUseResourceLanguage(bool use) { Folders().useResourceLanguage.store(use); }

ByteArray Language::ConvertLanguagePack(const String& file, const ByteArray& data) {
  return LanguagePack::ConvertLanguagePack(file, data);
}

}  // namespace orvel

// The language folders of packaged files.

#include <mutex>

#include "framework/lang/Language.h"
#include "framework/lang/LanguagePack.h"

namespace orvel {

namespace {
struct FolderState {
  std::mutex mutex;
  StringArray langPackFolders;
};
FolderState& Folders() {
  static FolderState s;
  return s;
}
// Held per thread: a thread reading a list file without language folders
// leaves the reads of other threads alone.
thread_local bool unuseResourceLanguage = false;
}  // namespace

String Language::GetFolder() { return GetFolder(Get()); }

StringArray Language::LangPackFolders() {
  std::lock_guard lock(Folders().mutex);
  return Folders().langPackFolders;
}

void Language::SetLangPackFolders(const StringArray& folders) {
  std::lock_guard lock(Folders().mutex);
  Folders().langPackFolders = folders;
}

bool Language::UseResourceLanguage() { return !unuseResourceLanguage; }

void Language::SetUseResourceLanguage(bool use) { unuseResourceLanguage = !use; }

ByteArray Language::ConvertLanguagePack(const String& file, const ByteArray& data) {
  return LanguagePack::ConvertLanguagePack(file, data);
}

}  // namespace orvel

// Choosing a language pack by name: the reserved names, entries of the
// language archive, bytes handed in, and the custom pack of the data folder.

#include <atomic>

#include "framework/app/Config.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguagePack.h"
#include "framework/lang/detail/LanguagePackInstall.h"
#include "framework/lang/detail/LanguagePackState.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

using namespace detail;

namespace {

// The pattern's character class spelled out by hand: a dot, slash, space or comma is refused, so a
// path never passes as an archive name.
bool IsArchiveNameUnit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u'-' || c == u'(' || c == u')';
}

// "^[a-zA-Z0-9_\-\(\)]+\.csv$" for one name.
bool IsOneArchiveName(std::u16string_view v) {
  // A bare ".csv" has size 4 and fails, as the pattern's "+" demands. The test is case sensitive,
  // so "a.CSV" fails too.
  if (!v.ends_with(u".csv") || v.size() == 4) return false;
  v.remove_suffix(4);
  for (char16_t c : v) {
    if (!IsArchiveNameUnit(c)) return false;
  }
  return true;
}

String MessageOf(const std::exception& e) {
  if (const auto* se = dynamic_cast<const sys::Exception*>(&e)) return se->Message();
  return String::FromUtf8(e.what());
}

// Takes the state's mutex itself, so it is called outside the scopes that already hold it.
void SetFile(const String& file) {
  std::lock_guard lock(State().mutex);
  State().file = file;
}

void ClearCaches() {
  if (State().hooks.clearCache) State().hooks.clearCache();
}

std::atomic<LanguagePack::PageViewReporter> g_packPageViewReporter{nullptr};

// The choice's page view; with save the queued page views are sent, and
// `dispatchLine` says so in the log.
void ReportPageView(const StringArray& parts, bool save, const char16_t* dispatchLine) {
  // Loaded once, so the null test and the call below see the same pointer even if
  // SetPageViewReporter runs in between.
  const LanguagePack::PageViewReporter report = g_packPageViewReporter.load();
  if (save) Log::Println(String(dispatchLine));
  if (report) report(parts, save);
}

}  // namespace

// Null and empty count as archive names and lead to a load without bytes. Only the first comma
// splits: "a.csv,b.csv" passes, while "a.csv,b.csv,c.csv" fails because the rest "b.csv,c.csv" is
// no single name.
bool LanguagePack::IsArchiveName(const String& file) {
  if (String::IsNullOrEmpty(file)) return true;
  const std::u16string_view v = file.View();
  const std::size_t comma = v.find(u',');
  if (comma == std::u16string_view::npos) return IsOneArchiveName(v);
  return IsOneArchiveName(v.substr(0, comma)) && IsOneArchiveName(v.substr(comma + 1));
}

void LanguagePack::SetPageViewReporter(PageViewReporter reporter) { g_packPageViewReporter.store(reporter); }

String LanguagePack::GetCustomLanguagePackLocation() {
  if (!PlayerPrefs::HasKey(String(PREF_CUSTOM_LANG_LOCATION))) return String();
  return PlayerPrefs::GetString(String(PREF_CUSTOM_LANG_LOCATION));
}

bool LanguagePack::SetLanguagePack(const String& file, const ByteArray& data, bool save) {
  // The hooks are copied under the lock and called from the copy once it is released, so a hook
  // can take the same mutex.
  const LanguagePackHooks hooks = [] {
    std::lock_guard lock(State().mutex);
    return State().hooks;
  }();
  Log::Println(String(u"SetLanguagePack[") + (file.IsNull() ? String(u"null") : file) + String(u"]"));
  if (!file.IsNull()) {
    // The reset comes before CurrentLanguage() is read, so the branches below judge the language
    // that holds without the former priority. A null file skips this whole block and leaves the
    // priority alone.
    if (hooks.setPriorityLanguage) hooks.setPriorityLanguage(-1);
    const int32_t language = CurrentLanguage();
    if (language != Language::JAPANESE) {
      if (file == ORVEL_JAPANESE) {
        if (hooks.setPriorityLanguage) hooks.setPriorityLanguage(Language::JAPANESE);
        if (hooks.emptyGameTables) hooks.emptyGameTables();
      }
    } else if (file.IsEmpty() || file == ORVEL_JAPANESE) {
      if (hooks.emptyGameTables) hooks.emptyGameTables();
    } else {
      if (hooks.setPriorityLanguage) hooks.setPriorityLanguage(Language::ENGLISH);
      if (file == ORVEL_ENGLISH && hooks.loadTranslateTable) hooks.loadTranslateTable();
    }
    if (hooks.initialized && hooks.initialized()) {
      PlayerPrefs::SetInt(String(PREF_USER_CHANGED), 1);
      PlayerPrefs::Save();
    }
  }

  // The reserved names need no bytes: both arrays passed on are default ones, and the return keeps
  // them away from the archive and custom pack code.
  if (file == ORVEL_JAPANESE || file == ORVEL_ENGLISH) {
    if (Config::IsXbox()) JThread::Sleep(1000);
    if (save) {
      PlayerPrefs::SetString(String(PREF_LANG_PACK), file);
      PlayerPrefs::Save();
    }
    SetFile(file);
    ReportPageView(StringArray{file}, save, u"DispatchPageView[SetLanguagePack    MultiType]");
    LoadLanguagePack(ByteArray(), ByteArray());
    ClearCaches();
    return true;
  }

  const bool archiveName = IsArchiveName(file);
  // Declared outside the try block so that the catch block can still close it.
  std::unique_ptr<JarInflater> archive;
  try {
    ByteArray main;
    ByteArray second;
    // Bytes handed in win over the name. The name then only decides whether the pack is treated as
    // an archive pack or stored as the custom one.
    if (!data.IsNull()) {
      main = data;
    } else if (archiveName) {
      if (!String::IsNullOrEmpty(file)) {
        archive = std::make_unique<JarInflater>(ReadResource(String(u"language.dat")));
        // For "a.csv,b.csv" the comma is at 5, giving "a.csv" as the main entry and "b.csv" as the
        // second.
        const int32_t comma = file.IndexOf(u',');
        if (comma >= 0) {
          main = archive->GetData(file.Substring(0, comma));
          second = archive->GetData(file.Substring(comma + 1));
        } else {
          main = archive->GetData(file);
        }
      }
    } else {
      // Reads the copy stored by an earlier saved choice; `file` itself is not opened. When there
      // is no copy the result is false without an error dialog.
      main = Storage::Read(Storage::MEDIA_DATAFOLDER, false, String(CUSTOM_LANG_FILE));
      if (main.IsNull()) return false;
    }
    LoadLanguagePack(main, second);
    if (archiveName) {
      // Needs the new pack loaded, since Code() is its argument. It runs before the lock is taken.
      const String title = GetTitle(Code());
      std::lock_guard lock(State().mutex);
      if (!title.IsNull()) State().title = title;
      State().author = String(DEFAULT_AUTHOR);
    } else if (save) {
      // The file is replaced atomically and only after the bytes loaded, so
      // a pack that fails keeps the previous custom pack.
      Storage::Write(Storage::MEDIA_DATAFOLDER, false, String(CUSTOM_LANG_FILE), main);
      // Kept apart from PREF_LANG_PACK, so choosing an archive pack later does not erase the
      // remembered location.
      PlayerPrefs::SetString(String(PREF_CUSTOM_LANG_LOCATION), file);
    }
    if (save) {
      PlayerPrefs::SetString(String(PREF_LANG_PACK), file.IsNull() ? String(u"") : file);
      PlayerPrefs::Save();
    }
    // The location leaves the program only for a custom pack and only when the preference is 1;
    // otherwise just the code is reported.
    const bool sendLocation = !archiveName && PlayerPrefs::GetInt(String(PREF_CUSTOM_LANG_SEND)) == 1;
    ReportPageView(sendLocation ? StringArray{Code(), Author(), URLEncoder::Encode(file)} : StringArray{Code()}, save,
                   u"DispatchPageView[SetLanguagePack]");
  } catch (const std::exception& e) {
    Log::Println(String(u"SetLanguagePack failed: ") + MessageOf(e));
    if (archive) archive->Close();
    // Only a custom pack's failure is shown to the user; an archive pack's failure ends in the
    // log.
    if (!archiveName) {
      String message = MessageOf(e);
      message = message.IsNull() ? String(u"") : String(Trim(message.View()));
      if (message.IsEmpty()) message = String(u"An error has occurred.");
      if (hooks.showError) {
        hooks.showError(String(u"Error"), message);
      } else {
        Log::Println(String(u"Error: ") + message);
      }
    }
    return false;
  }
  // Reached only after a successful load, so a failed choice keeps the former file name in the
  // state.
  SetFile(file);
  if (archive) archive->Close();
  ClearCaches();
  return true;
}

}  // namespace orvel

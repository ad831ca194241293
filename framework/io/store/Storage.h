#pragma once
// Named byte files on the storage media: the application's files folder, an
// in-memory heap, the packaged data assets (read-only, through AssetReader)
// and the record folder of the record stores.
//
// Every name of the folder media is a relative path inside the medium's
// folder ("0001", "sub/x"); absolute names, names with ":" or "\", and
// names with an empty, "." or ".." part (other than a final "/" that names a
// subfolder) are refused with sys::ArgumentException, and so are root folder
// and application names other than one plain folder name. No symbolic link
// below the medium's folder is followed: a name whose way passes one raises
// sys::IOException, listings leave links out, and files are opened with
// O_NOFOLLOW. So no name reaches outside the folder. Files are replaced whole and atomically (FileIo).
//
// An access denial of the platform becomes a NotPermitException of the
// storage permission, whose message is the platform's message, then
// "/Read:", "/Exists:", "/Write:", "/Delete:" or "/GetSize:" and the name, or
// "/GetFiles".

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Storage;
using StoragePtr = std::shared_ptr<Storage>;

class Storage {
 public:
  static constexpr int32_t MEDIA_MEMORY = 0;
  static constexpr int32_t MEDIA_DATAFOLDER = 1;
  static constexpr int32_t MEDIA_HEAP = 2;
  static constexpr int32_t MEDIA_RESOURCE = 3;
  static constexpr int32_t MEDIA_RECORDSTORE = 4;
  static constexpr int32_t ACCESS_UIM = 1;
  static constexpr int32_t ACCESS_PLATFORM = 2;
  static constexpr int32_t ACCESS_SERIES = 4;
  static constexpr int32_t SHARE_APPLICATION = 8;
  static constexpr int32_t SHARE_CONTENTS_PROVIDER = 16;
  // (FILENAME_MAX of the 8.3 rule; that name is a macro of the C library.)
  static constexpr int32_t FILENAME_MAXLEN = 8;
  static constexpr int32_t FILEEXT_MAX = 3;

  // The preference that remembers whether the internal record folder is
  // writable (1) or not (0) on the device.
  static constexpr const char16_t* STORAGE_PATH_KEY = u"_storage_path";
  // The file the writability test creates and deletes.
  static constexpr const char16_t* STORAGE_TEST_FILE = u"storage_test.bin";

  // folder, then "/" unless it ends so (nothing for a null folder), then the
  // root folder name (Config::ROOT_FOLDER without its "/").
  Storage(const String& folder, int32_t media, bool security);
  // The same with assemblyName (without its "/") in place of the root folder
  // name when it is not empty.
  Storage(const String& folder, int32_t media, bool security, const String& assemblyName);
  // A medium without folder.
  Storage(int32_t media, bool security);

  // Kept for callers; root gets a trailing "/".
  static void Setup(int32_t access, int32_t share, const String& root);
  static int32_t Access();
  static int32_t Share();
  static String Root();

  // The base folder of medium 1 ("files") or 4 ("rs"); null for others.
  static String GetFolder(int32_t media);

  // A storage of the medium; null for media 0 and unknown media. Medium 2
  // without Config::USE_HEAP_STORAGE raises sys::IOException
  // "media not found".
  static StoragePtr Open(int32_t media, bool security, const String& assemblyName = String());

  // Open, act, close; the name's extension is converted first.
  static ByteArray Read(int32_t media, bool security, const String& filename);
  static void Write(int32_t media, bool security, const String& filename, const ByteArray& data);
  static bool Exists(int32_t media, const String& filename);
  static void Delete(int32_t media, const String& filename);

  // A name from outside (a list, a server) that stays one file of the
  // folder it is put in: not empty, not ".", no "..", "/", "\\" or ":",
  // no control character.
  static bool IsPlainName(const String& name);

  // The file's bytes, or null when it is missing. The heap gives its stored
  // array itself.
  ByteArray Read(const String& filename);
  // Replaces the file whole (a null array writes zero bytes), creating its
  // folder; nothing while the input recorder records or replays.
  void Write(const String& filename, const ByteArray& data);
  bool Exists(const String& filename);
  // Copies that replace several files at once, for the record store's
  // saves (FileIo says how each is kept crash-safe).
  // Writes the same bytes under each name, in order, with one folder flush
  // after the last (FileIo::ReplaceFiles); replaced, when set, is told the
  // index of each name once its file is replaced. Nothing while the input
  // recorder records or replays.
  void WriteCopies(const std::vector<String>& filenames, const ByteArray& data,
                   const std::function<void(std::size_t)>& replaced = {});
  // A set of files replaced and deleted all or nothing, for a game that
  // comes whole from elsewhere (a transfer, a support download). Each new
  // file is first written and flushed under a staged name ("." + name +
  // ".set"); then a mark ("set.pending", listing every name) is written and
  // flushed; then the staged files are renamed over their names, the
  // deletions made and the folder flushed; then the mark goes. A stop before
  // the mark leaves the old files (FinishSet drops the staged ones); a stop
  // after it leaves a set that FinishSet completes. Names are plain file
  // names (no "/"). Other media write and delete one after the other.
  // Nothing while the input recorder records or replays.
  void WriteSet(const std::vector<std::pair<String, ByteArray>>& writes, const std::vector<String>& deletions);
  // Completes the set a stop left marked, or drops the staged files of one
  // stopped before its mark; true when a marked set was completed. A mark
  // that does not read whole (not written by WriteSet) is dropped with the
  // staged files. Run before anything of the folder is read; every write of
  // the folder media runs it first when a mark is there.
  bool FinishSet();
  // Replaces file `to` with the bytes of file `from`: on the folder media a
  // second name of the same file where the file system can link
  // (FileIo::ReplaceWithLink), else the bytes read and written. Raises
  // sys::FileNotFoundException when `from` is missing.
  void CopyFile(const String& from, const String& to);
  // Deletes the file, or the subfolder for a name ending in "/".
  void Delete(const String& filename);
  // Bytes of the file, -1 when missing.
  int32_t GetSize(const String& filename);
  // Every file below the folder (relative names, "/" between folders, in
  // name order); the heap's names in insertion order; null for other media.
  StringArray GetFiles();
  // Deletes every entry of the folder by its host name, going on past a
  // failure: files, links (as links) and subfolders whole. Answers the host
  // names that are no name of this medium (names it would refuse, or not
  // UTF-8), which are deleted too; raises sys::IOException naming every
  // entry that could not be deleted, after trying them all.
  std::vector<std::string> RemoveAllEntries();
  // Forgets the folder.
  void Close();

  // The name fits 8.3.
  bool _filenameCheck(const String& filename) const;
  // Index of the name in the heap, or -1.
  int32_t searchHeapFile(const String& filename) const;

  const String& Folder() const { return folder_; }
  int32_t Media() const { return media_; }
  bool Security() const { return security_; }

  // Empties the heap and forgets the writability result and Setup's values.
  static void ResetForTest();

 private:
  // Completes a set a stop left marked (FinishSet) before the folder takes
  // any other write: a write made meanwhile would otherwise be overwritten
  // by that set's staged files at the next start. Raises when it cannot.
  void settlePendingSet();

  String folder_;
  int32_t media_;
  bool security_;
};

}  // namespace orvel

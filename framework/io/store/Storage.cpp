/*
 * Keeps named byte files on several media behind one class, whose instances hold little more than
 * a medium number and a folder. On the folder media a call turns its name into a checked host path
 * with PathOf, then works through FileIo or std::filesystem, inside Guard, which translates access
 * denials. The heap and Setup's values live in one process-wide StorageState, so separate
 * instances see the same heap. Write, WriteCopies, WriteSet, CopyFile and Delete run
 * settlePendingSet first, because a set still marked from a stopped WriteSet would later overwrite
 * their work. Close makes folder_ null, and resolving a path after that raises
 * sys::ObjectDisposedException.
 */
#include "framework/io/store/Storage.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <mutex>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "engine/device/DataFolders.h"
#include "engine/sys/Utf.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/AssetReader.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/NotPermitException.h"

namespace orvel {

namespace fs = std::filesystem;

namespace {

// heapName and heapData are parallel: entry i of one belongs to entry i of the other, so both
// change together under the mutex. storagePathValue is atomic because Open reads it without the
// mutex; -1 means not yet determined, 0 and 1 are the writability result.
struct StorageState {
  std::mutex mutex;  // guards the heap and Setup's values
  int32_t access = 0;
  int32_t share = 0;
  String root;
  std::vector<String> heapName;
  std::vector<ByteArray> heapData;
  std::atomic<int32_t> storagePathValue{-1};
};

// A function-local static is built on first use, and the language makes that thread-safe, so no
// initialisation order between source files matters.
StorageState& St() {
  static StorageState s;
  return s;
}

// Removes every slash, not just a final one, so a root name "a/b/" becomes the single folder name
// "ab".
String WithoutSlashes(const String& s) {
  std::u16string out;
  for (char16_t c : s.View()) {
    if (c != u'/') out.push_back(c);
  }
  return String(std::move(out));
}

// Takes off one slash at most; null stays null.
String RemoveTrailingSlash(const String& s) {
  if (s.IsNull()) return s;
  return s.EndsWith(u"/") ? s.Substring(0, s.Length() - 1) : s;
}

[[noreturn]] void Refuse(const String& filename) {
  throw sys::ArgumentException(String(u"The storage name must be a relative path inside its folder: ") +
                               (filename.IsNull() ? String(u"null") : filename));
}

// Checks a name of the folder media: relative, no ":" or "\", no empty, "."
// or ".." part except a final "/" naming a subfolder.
void CheckName(const String& filename) {
  if (String::IsNullOrEmpty(filename)) Refuse(filename);
  const std::u16string_view v = filename.View();
  if (v.front() == u'/') Refuse(filename);
  for (char16_t c : v) {
    if (c == u':' || c == u'\\' || c == 0) Refuse(filename);
  }
  // Walks the parts between slashes. For "sub/" the first part is "sub" and start becomes 4; the
  // last part is then empty but start > 0, so the name passes. For "a//b" the empty part at 2 is
  // not the last, so it is refused.
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = v.find(u'/', start);
    const std::u16string_view part = v.substr(start, slash == std::u16string_view::npos ? v.npos : slash - start);
    const bool last = slash == std::u16string_view::npos;
    if (part.empty() && !(last && start > 0)) Refuse(filename);
    if (part == u"." || part == u"..") Refuse(filename);
    if (last) break;
    start = slash + 1;
  }
}

// The application name or root folder that names the medium's folder:
// empty (the medium's folder itself) or one folder name, never "." or "..",
// and without ":", "\" or NUL.
void CheckFolderName(const String& name) {
  // Slashes are not looked for here: the constructor passes the name through WithoutSlashes first.
  const std::u16string_view v = name.View();
  bool bad = v == u"." || v == u"..";
  for (char16_t c : v) bad = bad || c == u':' || c == u'\\' || c == 0;
  if (bad) throw sys::ArgumentException(String(u"The storage folder name must be one plain folder name: ") + name);
}

// A folder text of this system as a path of the host. On the device,
// relative folders ("data/data/<package>") are anchored at the device root.
fs::path ToFs(const String& text) {
  // Absolute paths pass unchanged; off the device a relative path stays relative to the working
  // directory.
  fs::path p(text.ToUtf8());
  if (p.is_relative() && OrvelPlugin::IsDevicePlatform()) p = engine::DataFolders::DeviceRoot() / p;
  return p;
}

[[noreturn]] void ThrowFs(const std::error_code& ec, const char* what, const fs::path& path) {
  FileIo::ThrowErrno(ec.value(), what, path);
}

// An existing folder is no error for create_directories, so writers call this each time without
// looking first.
void CreateFolders(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) ThrowFs(ec, "cannot create folder", folder);
}

// IsFolder and IsFile look at the name itself: a symbolic link is neither.
bool IsFolder(const fs::path& p) {
  // symlink_status reports a missing name through ec as well, so those two codes simply mean "no".
  // Other failures, such as a denied lookup, must raise: answering false would make an unreadable
  // folder look empty.
  std::error_code ec;
  const bool yes = fs::is_directory(fs::symlink_status(p, ec));
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
    ThrowFs(ec, "cannot look at", p);
  }
  return yes;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  const bool yes = fs::is_regular_file(fs::symlink_status(p, ec));
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
    ThrowFs(ec, "cannot look at", p);
  }
  return yes;
}

// Runs an operation of the folder media, turning an access denial into the
// storage permission error.
template <class F>
auto Guard(const String& suffix, F&& f) {
  // The original exception travels along as the inner one. Exceptions of other types pass through
  // untouched, and "return f()" also serves callables that return nothing.
  try {
    return f();
  } catch (const sys::UnauthorizedAccessException& e) {
    throw NotPermitException(PermissionType::Storage, e.Message() + suffix, std::current_exception());
  }
}

bool IsFolderMedia(int32_t media) {
  return media == Storage::MEDIA_DATAFOLDER || media == Storage::MEDIA_RECORDSTORE;
}

}  // namespace

Storage::Storage(const String& folder, int32_t media, bool security) : Storage(folder, media, security, String()) {}

Storage::Storage(const String& folder, int32_t media, bool security, const String& assemblyName)
    : media_(media), security_(security) {
  // A null folder leaves folder_ null, the same state as after Close.
  if (folder.IsNull()) return;
  String f = folder;
  if (!f.EndsWith(u"/")) f += u"/";
  const String name = String::IsNullOrEmpty(assemblyName) ? Config::ROOT_FOLDER.Get() : assemblyName;
  const String plain = WithoutSlashes(name.IsNull() ? String(u"") : name);
  CheckFolderName(plain);
  // "base/files" with root name "app/" gives "base/files/app"; an empty root name gives
  // "base/files/". BaseOf relies on that final slash to tell the two forms apart.
  folder_ = f + plain;
}

Storage::Storage(int32_t media, bool security) : media_(media), security_(security) {}

void Storage::Setup(int32_t access, int32_t share, const String& root) {
  std::lock_guard lock(St().mutex);
  St().access = access;
  St().share = share;
  // A null or empty root is therefore stored as "/".
  String r = root.IsNull() ? String(u"") : root;
  if (!r.EndsWith(u"/")) r += u"/";
  St().root = r;
}

int32_t Storage::Access() {
  std::lock_guard lock(St().mutex);
  return St().access;
}

int32_t Storage::Share() {
  std::lock_guard lock(St().mutex);
  return St().share;
}

String Storage::Root() {
  // The result is copied before the lock is released, so a concurrent Setup cannot change it
  // halfway through.
  std::lock_guard lock(St().mutex);
  return St().root;
}

String Storage::GetFolder(int32_t media) {
  if (!IsFolderMedia(media)) return String();
  String base = IApplication::GetDataPath();
  if (OrvelPlugin::IsDevicePlatform()) {
    // The package name sits between the last "data/" and the last "/files".
    const int32_t a = base.LastIndexOf(String(u"data/"));
    // For "/data/data/com.example.app/files", a is 6 and b is 26, so the package is the 15
    // characters from 11. If either marker is missing or nothing lies between them, the data path
    // is used as it is.
    const int32_t b = base.LastIndexOf(String(u"/files"));
    if (a >= 0 && b > a + 5) {
      const String package = base.Substring(a + 5, b - (a + 5));
      // The rebuilt bases have no leading slash; ToFs anchors them at the device root later.
      if (Config::MULTI_USER_ENABLE.load() && !OrvelPlugin::IsOwner()) {
        base = String(u"data/user/") + String::FromUtf8(std::to_string(OrvelPlugin::GetSerialNumberForUser())) +
               u"/" + package;
      } else {
        base = String(u"data/data/") + package;
      }
    }
  }
  if (!base.EndsWith(u"/")) base += u"/";
  return base + (media == MEDIA_RECORDSTORE ? u"rs" : u"files");
}

StoragePtr Storage::Open(int32_t media, bool security, const String& assemblyName) {
  switch (media) {
    case MEDIA_DATAFOLDER:
      return std::make_shared<Storage>(GetFolder(MEDIA_DATAFOLDER), media, security, assemblyName);
    case MEDIA_HEAP:
      if (!Config::USE_HEAP_STORAGE.load()) throw sys::IOException(u"media not found");
      return std::make_shared<Storage>(media, security);
    case MEDIA_RESOURCE:
      return std::make_shared<Storage>(media, security);
    case MEDIA_RECORDSTORE: {
      auto storage = std::make_shared<Storage>(GetFolder(MEDIA_RECORDSTORE), media, security, assemblyName);
      if (!OrvelPlugin::IsDevicePlatform()) return storage;
      // The writability question is settled once: first from this process's value, then from the
      // saved preference, and only then by trying. Saving the answer keeps later runs on the same
      // folder, so records written earlier are found again.
      if (St().storagePathValue.load() == -1) {
        int32_t value;
        if (PlayerPrefs::HasKey(STORAGE_PATH_KEY)) {
          value = PlayerPrefs::GetInt(STORAGE_PATH_KEY);
        } else {
          const fs::path folder = ToFs(storage->folder_);
          try {
            CreateFolders(folder);
            const auto io = FileIo::Current();
            // Creating a folder that already exists proves nothing about writing into it, so a
            // file is really opened for writing and removed.
            const fs::path test = folder / fs::path(String(STORAGE_TEST_FILE).ToUtf8());
            io->Close(io->OpenForWrite(test));
            io->Remove(test);
            value = 1;
          } catch (const sys::UnauthorizedAccessException&) {
            // Only an access denial counts as "not writable". Any other failure leaves Open by
            // exception before a value is stored, so the next Open tests again.
            value = 0;
          }
          PlayerPrefs::SetInt(STORAGE_PATH_KEY, value);
          PlayerPrefs::Save();
        }
        St().storagePathValue.store(value);
      }
      if (St().storagePathValue.load() == 0) {
        // Swaps the part before "/rs" for the persistent data path:
        // "data/data/com.example.app/rs/app" keeps "/rs/app" and changes only its base.
        const int32_t rs = storage->folder_.IndexOf(String(u"/rs"));
        if (rs >= 0) {
          storage->folder_ = RemoveTrailingSlash(IApplication::GetPersistentDataPath()) + storage->folder_.Substring(rs);
        }
      }
      return storage;
    }
    default:
      return nullptr;
  }
}

ByteArray Storage::Read(int32_t media, bool security, const String& filename) {
  // The member called below converts the name again, so ConvertExtension has to leave an already
  // converted name unchanged.
  const String name = Config::ConvertExtension(filename);
  auto storage = Open(media, security);
  if (!storage) return {};
  // Closes the storage on every way out, exceptions included. It is declared after storage, so it
  // is destroyed while the object still exists, and the result has been built by then.
  struct Closer {
    Storage* s;
    ~Closer() { s->Close(); }
  } closer{storage.get()};
  return storage->Read(name);
}

void Storage::Write(int32_t media, bool security, const String& filename, const ByteArray& data) {
  const String name = Config::ConvertExtension(filename);
  auto storage = Open(media, security);
  if (!storage) return;
  struct Closer {
    Storage* s;
    ~Closer() { s->Close(); }
  } closer{storage.get()};
  storage->Write(name, data);
}

bool Storage::IsPlainName(const String& name) {
  // Stricter than CheckName: ".." is refused anywhere, so "a..b" fails here although CheckName
  // accepts it as a part.
  if (String::IsNullOrEmpty(name) || name == String(u".") || name.Contains(u"..")) return false;
  for (const char16_t c : name.View()) {
    if (c == u'/' || c == u'\\' || c == u':' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool Storage::Exists(int32_t media, const String& filename) {
  const String name = Config::ConvertExtension(filename);
  auto storage = Open(media, false);
  if (!storage) return false;
  struct Closer {
    Storage* s;
    ~Closer() { s->Close(); }
  } closer{storage.get()};
  return storage->Exists(name);
}

void Storage::Delete(int32_t media, const String& filename) {
  const String name = Config::ConvertExtension(filename);
  auto storage = Open(media, false);
  if (!storage) return;
  struct Closer {
    Storage* s;
    ~Closer() { s->Close(); }
  } closer{storage.get()};
  storage->Delete(name);
}

namespace {

// The medium's folder ("<data>/rs") below which no symbolic link is
// followed: the folder itself for an empty root name, else its parent.
fs::path BaseOf(const String& folder) {
  // Both "x/rs/app" and "x/rs/" give "x/rs", so the root name's own folder is among the names
  // checked for links.
  const fs::path f = ToFs(RemoveTrailingSlash(folder));
  return folder.EndsWith(u"/") ? f : f.parent_path();
}

// Raises sys::IOException when base or a name on the way from base to path
// is a symbolic link, so that no file operation below the medium's folder
// reaches outside it. Names that do not exist end the walk.
void CheckNoLinks(const fs::path& base, const fs::path& path) {
  // With base "x/rs" and path "x/rs/app/0001" this looks at "x/rs", "x/rs/app" and "x/rs/app/0001"
  // in turn. Folders above base are not examined.
  fs::path at = base;
  // Answers true when p exists and is no link, so the walk goes on, and false when it is missing,
  // since nothing can lie below a missing name. lstat is needed because stat would follow the
  // link.
  const auto refuseLink = [](const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return false;
      FileIo::ThrowErrno(errno, "cannot look at", p);
    }
    if (S_ISLNK(st.st_mode)) FileIo::ThrowErrno(ELOOP, "refusing the symbolic link", p);
    return true;
  };
  if (!refuseLink(at)) return;
  for (const auto& part : path.lexically_relative(base)) {
    // Equal paths compare as ".", and a name ending in "/" yields an empty last part; neither is a
    // name to look at.
    if (part.empty() || part == ".") continue;
    at /= part;
    if (!refuseLink(at)) return;
  }
}

fs::path FolderOf(const String& folder) {
  if (folder.IsNull()) throw sys::ObjectDisposedException(u"The storage is closed.");
  const fs::path root = ToFs(RemoveTrailingSlash(folder));
  CheckNoLinks(BaseOf(folder), root);
  return root;
}

// The host path of a checked name inside folder, with no symbolic link on
// the way.
fs::path PathOf(const String& folder, const String& name) {
  if (folder.IsNull()) throw sys::ObjectDisposedException(u"The storage is closed.");
  // Must come before the join: appending an absolute path with the / operator would replace the
  // folder instead of extending it.
  CheckName(name);
  const fs::path path = ToFs(RemoveTrailingSlash(folder)) / fs::path(name.ToUtf8());
  CheckNoLinks(BaseOf(folder), path);
  return path;
}

}  // namespace

ByteArray Storage::Read(const String& filename) {
  const String name = Config::ConvertExtension(filename);
  if (media_ == MEDIA_HEAP) {
    std::lock_guard lock(St().mutex);
    for (std::size_t i = 0; i < St().heapName.size(); ++i) {
      if (St().heapName[i] == name) return St().heapData[i];
    }
    return {};
  }
  if (media_ == MEDIA_RESOURCE) return AssetReader::GetData(name);
  if (!IsFolderMedia(media_)) return {};
  return Guard(u"/Read:" + name, [&]() -> ByteArray {
    // A missing file and a folder name both give null, which CopyFile uses to recognise a missing
    // source.
    if (!Exists(name) || name.EndsWith(u"/")) return {};
    try {
      return FileIo::ReadFile(PathOf(folder_, name));
    } catch (const sys::FileNotFoundException&) {
      return {};  // deleted meanwhile
    }
  });
}

void Storage::Write(const String& filename, const ByteArray& data) {
  const String name = Config::ConvertExtension(filename);
  if (media_ == MEDIA_HEAP) {
    std::lock_guard lock(St().mutex);
    for (std::size_t i = 0; i < St().heapName.size(); ++i) {
      // Replacing an existing entry keeps each name in the heap once, which lets the searches stop
      // at their first match.
      if (St().heapName[i] == name) {
        St().heapData[i] = data;
        return;
      }
    }
    St().heapName.push_back(name);
    St().heapData.push_back(data);
    return;
  }
  if (!IsFolderMedia(media_)) return;
  // Placed after the heap branch, so heap writes still happen while the recorder is active.
  if (ActionReplay::Mode.load() != ActionReplay::MODE_OFF) return;
  settlePendingSet();
  Guard(u"/Write:" + name, [&] {
    const fs::path path = PathOf(folder_, name);
    // A name ending in "/" only creates the subfolder; data is ignored.
    if (name.EndsWith(u"/")) {
      CreateFolders(path);
      return;
    }
    CreateFolders(path.parent_path());
    const std::span<const uint8_t> bytes =
        data.IsNull() ? std::span<const uint8_t>() : std::span<const uint8_t>(data.Data(), data.Length());
    FileIo::ReplaceFile(path, bytes);
  });
}

bool Storage::Exists(const String& filename) {
  const String name = Config::ConvertExtension(filename);
  // searchHeapFile answers -1 while Config::USE_HEAP_STORAGE is off, so no heap name exists then.
  if (media_ == MEDIA_HEAP) return searchHeapFile(name) >= 0;
  if (media_ == MEDIA_RESOURCE) return AssetReader::Exist(name);
  if (!IsFolderMedia(media_)) return false;
  return Guard(u"/Exists:" + name, [&] {
    const fs::path path = PathOf(folder_, name);
    if (name.EndsWith(u"/")) return IsFolder(path);
    return IsFolder(path.parent_path()) && IsFile(path);
  });
}

void Storage::Delete(const String& filename) {
  const String name = Config::ConvertExtension(filename);
  if (media_ == MEDIA_HEAP) {
    std::lock_guard lock(St().mutex);
    for (std::size_t i = 0; i < St().heapName.size(); ++i) {
      if (St().heapName[i] == name) {
        // Both vectors lose the same index under one lock; otherwise later names would be paired
        // with the wrong bytes.
        St().heapName.erase(St().heapName.begin() + static_cast<std::ptrdiff_t>(i));
        St().heapData.erase(St().heapData.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
    return;
  }
  if (!IsFolderMedia(media_)) return;
  settlePendingSet();
  Guard(u"/Delete:" + name, [&] {
    // Deleting a missing file or subfolder is quietly nothing.
    if (!Exists(name)) return;
    const fs::path path = PathOf(folder_, name);
    if (name.EndsWith(u"/")) {
      std::error_code ec;
      fs::remove_all(path, ec);
      if (ec) ThrowFs(ec, "cannot delete", path);
      return;
    }
    std::lock_guard lock(FileIo::LockFor(path));
    FileIo::Current()->Remove(path);
  });
}

int32_t Storage::GetSize(const String& filename) {
  const String name = Config::ConvertExtension(filename);
  if (media_ == MEDIA_HEAP) {
    std::lock_guard lock(St().mutex);
    for (std::size_t i = 0; i < St().heapName.size(); ++i) {
      // A stored null array is a present file of 0 bytes, distinct from -1 for a missing one.
      if (St().heapName[i] == name) return St().heapData[i].IsNull() ? 0 : St().heapData[i].Length();
    }
    return -1;
  }
  if (media_ == MEDIA_RESOURCE) {
    // The size of an asset is found by loading the whole asset.
    const ByteArray data = AssetReader::GetData(name);
    return data.IsNull() ? -1 : data.Length();
  }
  if (!IsFolderMedia(media_)) return -1;
  return Guard(u"/GetSize:" + name, [&]() -> int32_t {
    if (name.EndsWith(u"/")) return -1;
    const fs::path path = PathOf(folder_, name);
    if (!IsFile(path)) return -1;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
      // The file was deleted between IsFile and this call, so it counts as missing.
      if (ec == std::errc::no_such_file_or_directory) return -1;
      ThrowFs(ec, "cannot look at", path);
    }
    // Sizes beyond int32_t are capped: a file of 3,000,000,000 bytes reports 2,147,483,647.
    return static_cast<int32_t>(std::min<std::uintmax_t>(size, 0x7FFFFFFF));
  });
}

StringArray Storage::GetFiles() {
  if (media_ == MEDIA_HEAP) {
    std::lock_guard lock(St().mutex);
    return StringArray::From(St().heapName);
  }
  if (!IsFolderMedia(media_)) return {};
  return Guard(u"/GetFiles", [&] {
    const fs::path root = FolderOf(folder_);
    // A folder not created yet gives an empty array; null is kept for media that cannot list.
    if (!IsFolder(root)) return StringArray(0);
    std::vector<std::string> names;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) ThrowFs(ec, "cannot list", root);
    for (; it != end; it.increment(ec)) {
      if (ec) ThrowFs(ec, "cannot list", root);
      std::error_code fileEc;
      // Subfolders and links are skipped as entries. The iterator descends into real subfolders
      // and by default does not follow links to folders.
      if (!fs::is_regular_file(it->symlink_status(fileEc))) continue;
      if (FileIo::IsTemporaryName(it->path().filename().string())) continue;
      names.push_back(it->path().lexically_relative(root).generic_string());
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops and the error
    // is seen only here. Without this check a broken listing would pass for a complete one.
    if (ec) ThrowFs(ec, "cannot list", root);
    // Directory order is unspecified, so the names are sorted by their UTF-8 bytes: "10" comes
    // before "9".
    std::sort(names.begin(), names.end());
    std::vector<String> out;
    out.reserve(names.size());
    for (const auto& n : names) out.push_back(String::FromUtf8(n));
    return StringArray::From(out);
  });
}

std::vector<std::string> Storage::RemoveAllEntries() {
  if (!IsFolderMedia(media_)) return {};
  return Guard(u"/Delete:*", [&] {
    const fs::path root = FolderOf(folder_);
    std::vector<std::string> strays;
    if (!IsFolder(root)) return strays;
    // The entries are collected before anything is deleted, because it is unspecified whether a
    // running directory iterator notices removals.
    std::vector<fs::path> entries;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) ThrowFs(ec, "cannot list", root);
    std::string failures;
    for (const fs::path& entry : entries) {
      const std::string host = entry.filename().string();
      bool plain = sys::utf::IsValidUtf8(
          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(host.data()), host.size()));
      if (plain) {
        try {
          // CheckName serves as the test here: a host name such as "a:b" raises and is reported as
          // a stray.
          CheckName(String::FromUtf8(host));
        } catch (const sys::ArgumentException&) {
          plain = false;
        }
      }
      if (!plain) strays.push_back(host);
      // A link is removed as a link; a subfolder with everything below it
      // (remove_all follows no link either).
      if (IsFolder(entry)) {
        std::error_code removeEc;
        fs::remove_all(entry, removeEc);
        // Failures are gathered as text, one line per entry, so one stubborn entry does not keep
        // the rest from being tried.
        if (removeEc) failures += "\n" + entry.string() + ": " + removeEc.message();
        continue;
      }
      try {
        std::lock_guard lock(FileIo::LockFor(entry));
        FileIo::Current()->Remove(entry);
      } catch (const std::exception& e) {
        failures += std::string("\n") + e.what();
      }
    }
    if (!failures.empty()) throw sys::IOException(String::FromUtf8("cannot delete" + failures));
    return strays;
  });
}

// Affects only the folder media; heap and resource calls do not use folder_ and go on working.
void Storage::Close() { folder_ = String(); }

bool Storage::_filenameCheck(const String& filename) const {
  if (filename.IsNull()) return false;
  // The last dot splits the name, and only lengths are checked. "SAVE0001.DAT" has dot 8 and ext 3
  // and fits; ".DAT" has dot 0 and does not; without a dot the whole name may have 1 to 8
  // characters.
  const int32_t dot = filename.LastIndexOf(u'.');
  if (dot < 0) return filename.Length() >= 1 && filename.Length() <= FILENAME_MAXLEN;
  const int32_t ext = filename.Length() - dot - 1;
  return dot >= 1 && dot <= FILENAME_MAXLEN && ext <= FILEEXT_MAX;
}

int32_t Storage::searchHeapFile(const String& filename) const {
  if (!Config::USE_HEAP_STORAGE.load() || media_ != MEDIA_HEAP) return -1;
  // The mutex is not recursive, so this must not be called with it held. The index can go stale
  // once the lock is released; Exists only tests its sign.
  std::lock_guard lock(St().mutex);
  for (std::size_t i = 0; i < St().heapName.size(); ++i) {
    if (St().heapName[i] == filename) return static_cast<int32_t>(i);
  }
  return -1;
}

// ---- Copies replacing several files (the record store's saves) ----

void Storage::WriteCopies(const std::vector<String>& filenames, const ByteArray& data,
                          const std::function<void(std::size_t)>& replaced) {
  if (!IsFolderMedia(media_)) {
    for (std::size_t i = 0; i < filenames.size(); ++i) {
      Write(filenames[i], data);
      if (replaced) replaced(i);
    }
    return;
  }
  if (ActionReplay::Mode.load() != ActionReplay::MODE_OFF) return;
  settlePendingSet();
  std::vector<String> names;
  for (const String& filename : filenames) names.push_back(Config::ConvertExtension(filename));
  String suffix = u"/Write:";
  for (std::size_t i = 0; i < names.size(); ++i) suffix += (i > 0 ? String(u",") : String(u"")) + names[i];
  Guard(suffix, [&] {
    // All paths are checked and their folders created before the first file is replaced, so a bad
    // name late in the list changes no file.
    std::vector<fs::path> paths;
    for (const String& name : names) {
      if (name.EndsWith(u"/")) throw sys::ArgumentException(u"A copy is written to a file, not a folder: " + name);
      paths.push_back(PathOf(folder_, name));
      CreateFolders(paths.back().parent_path());
    }
    const std::span<const uint8_t> bytes =
        data.IsNull() ? std::span<const uint8_t>() : std::span<const uint8_t>(data.Data(), data.Length());
    FileIo::ReplaceFiles(paths, bytes, replaced);
  });
}

namespace {

constexpr char16_t SET_MARK[] = u"set.pending";
constexpr char SET_END[] = "end";
// A mark lists a few record names; a larger file is none of WriteSet's.
constexpr std::uintmax_t SET_MARK_BYTES_MAX = 64 * 1024;

// "0001" is staged as ".0001.set". CheckName accepts it, since only whole parts "." and ".." are
// refused.
String StagedName(const String& name) { return String(u".") + name + String(u".set"); }

// A staged file, or the temporary file of one or of the mark that a writer
// stopped part way left.
bool IsStagedName(const std::string& name) {
  // The length test asks for at least one character between "." and ".set". RemoveStaged deletes
  // whatever matches here, so ordinary files of these folders must not use such names.
  return name.size() > 5 && name.front() == '.' &&
         (name.ends_with(".set") || name.ends_with(".set.tmp") || name == ".set.pending.tmp");
}

void RemoveStaged(const fs::path& folder) {
  std::error_code ec;
  // Collected first, for the listing must not change while it is read. A folder that cannot be
  // opened yields no entries.
  std::vector<fs::path> staged;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (IsStagedName(entry.path().filename().string())) staged.push_back(entry.path());
  }
  for (const fs::path& path : staged) FileIo::Current()->Remove(path);
}

// The span only borrows the bytes, so data must outlive it.
std::span<const uint8_t> SpanOf(const ByteArray& data) {
  return data.IsNull() ? std::span<const uint8_t>() : std::span<const uint8_t>(data.Data(), data.Length());
}

}  // namespace

void Storage::WriteSet(const std::vector<std::pair<String, ByteArray>>& writes, const std::vector<String>& deletions) {
  std::vector<String> written, deleted;
  for (const auto& [name, data] : writes) written.push_back(Config::ConvertExtension(name));
  for (const String& name : deletions) deleted.push_back(Config::ConvertExtension(name));
  // Every name is checked before anything is written, so a bad one leaves the folder and any
  // earlier set untouched. "/" is refused because FinishSet rejects a mark that holds such a name.
  for (const auto* names : {&written, &deleted}) {
    for (const String& name : *names) {
      CheckName(name);
      if (name.IndexOf(u'/') >= 0) throw sys::ArgumentException(u"A set holds plain file names: " + name);
    }
  }
  if (!IsFolderMedia(media_)) {
    for (std::size_t i = 0; i < writes.size(); ++i) Write(written[i], writes[i].second);
    for (const String& name : deleted) Delete(name);
    return;
  }
  if (ActionReplay::Mode.load() != ActionReplay::MODE_OFF) return;
  // An earlier set goes in first, so that a mark found below is this one's.
  settlePendingSet();
  Guard(u"/WriteSet", [&] {
    const fs::path folder = FolderOf(folder_);
    CreateFolders(folder);
    // Writing "0001" and deleting "0002" gives the lines "w 0001", "d 0002" and "end", each closed
    // by a newline.
    std::string mark;
    try {
      for (std::size_t i = 0; i < writes.size(); ++i) {
        FileIo::ReplaceFile(PathOf(folder_, StagedName(written[i])), SpanOf(writes[i].second));
        mark += "w " + written[i].ToUtf8() + "\n";
      }
      for (const String& name : deleted) mark += "d " + name.ToUtf8() + "\n";
      mark += std::string(SET_END) + "\n";
      // The mark may be written only after all staged files are in place: from here on FinishSet
      // completes the set, and a staged file it does not find counts as already renamed.
      FileIo::ReplaceFile(PathOf(folder_, String(SET_MARK)),
                          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(mark.data()), mark.size()));
    } catch (...) {
      // A mark in place decides the set, even when a flush after its rename
      // failed: the set is completed below, and its flushes made again.
      std::error_code ec;
      if (!fs::exists(fs::symlink_status(PathOf(folder_, String(SET_MARK)), ec))) {
        // Before the mark nothing of the set counts: the old files stay.
        try {
          RemoveStaged(folder);
        } catch (const std::exception&) {
          // What is left is dropped by the next FinishSet.
        }
        throw;
      }
    }
    // Reached after a normal mark and also after an error that still left the mark in place.
    FinishSet();
  });
}

bool Storage::FinishSet() {
  if (!IsFolderMedia(media_)) return false;
  return Guard(u"/FinishSet", [&]() -> bool {
    const fs::path folder = FolderOf(folder_);
    const fs::path markPath = PathOf(folder_, String(SET_MARK));
    std::error_code ec;
    const auto status = fs::symlink_status(markPath, ec);
    // Without a mark no set was decided, so staged files are leftovers and the old files stand.
    if (ec || !fs::exists(status)) {
      RemoveStaged(folder);
      return false;
    }
    std::vector<std::pair<char, String>> entries;
    bool whole = false;
    // The size is tested before reading, so an oversized file is never loaded. Whatever fails here
    // leaves whole false.
    if (fs::is_regular_file(status) && fs::file_size(markPath, ec) <= SET_MARK_BYTES_MAX && !ec) {
      const ByteArray text = FileIo::ReadFile(markPath);
      const std::string all(reinterpret_cast<const char*>(text.Data()), static_cast<std::size_t>(text.Length()));
      std::size_t at = 0;
      while (at < all.size()) {
        const std::size_t end = all.find('\n', at);
        if (end == std::string::npos) break;
        const std::string line = all.substr(at, end - at);
        at = end + 1;
        if (line == SET_END) {
          // Counts as whole only if "end" is the last line. "w 0001", "d 0002" and "end" take 7 +
          // 7 + 4 = 18 bytes with their newlines, and at must be 18 here. A mark cut short ends
          // the loop earlier with whole still false.
          whole = at == all.size();
          break;
        }
        // An entry needs its kind, a space and at least one character of name.
        if (line.size() < 3 || (line[0] != 'w' && line[0] != 'd') || line[1] != ' ') break;
        const String name = String::FromUtf8(line.substr(2));
        try {
          // The names come from disk, so they are checked again before they become paths; one bad
          // name rejects the whole mark before any file is touched.
          CheckName(name);
        } catch (const std::exception&) {
          break;
        }
        if (name.IndexOf(u'/') >= 0) break;
        entries.emplace_back(line[0], name);
      }
    }
    const auto io = FileIo::Current();
    if (!whole) {
      // No set wrote this: the files stay as they are.
      RemoveStaged(folder);
      if (fs::is_directory(status)) {
        fs::remove_all(markPath, ec);
        if (ec) ThrowFs(ec, "cannot delete", markPath);
      } else {
        io->Remove(markPath);
      }
      io->SyncFolder(folder);
      return false;
    }
    // No target changes until the whole mark has been parsed. After a stop the loop starts again
    // from the first entry, so it must tolerate steps already done.
    for (const auto& [kind, name] : entries) {
      const fs::path target = PathOf(folder_, name);
      if (kind == 'd') {
        io->Remove(target);
        continue;
      }
      // A staged file already renamed is in place.
      const fs::path staged = PathOf(folder_, StagedName(name));
      if (fs::is_regular_file(fs::symlink_status(staged, ec))) io->Rename(staged, target);
    }
    // The renames and deletions are flushed before the mark goes. The other way round, a stop
    // could keep the mark's removal but lose some renames, leaving a half-applied set that nothing
    // would complete.
    io->SyncFolder(folder);
    io->Remove(markPath);
    RemoveStaged(folder);
    // Makes the removal of the mark itself durable, so the finished set is not applied again over
    // later writes.
    io->SyncFolder(folder);
    return true;
  });
}

void Storage::settlePendingSet() {
  // A closed storage is passed over here; the caller's own path lookup then raises.
  if (!IsFolderMedia(media_) || folder_.IsNull()) return;
  bool pending = false;
  Guard(u"/FinishSet", [&] {
    std::error_code ec;
    // Anything under the mark's name counts, even a folder; FinishSet decides whether it is a real
    // mark.
    pending = fs::exists(fs::symlink_status(PathOf(folder_, String(SET_MARK)), ec));
  });
  if (pending) FinishSet();
}

void Storage::CopyFile(const String& from, const String& to) {
  const String source = Config::ConvertExtension(from);
  const String target = Config::ConvertExtension(to);
  const auto copyBytes = [&] {
    const ByteArray bytes = Read(source);
    // Null means missing; an empty file is still copied.
    if (bytes.IsNull()) {
      throw sys::FileNotFoundException(u"The file to copy is missing: " + source);
    }
    Write(target, bytes);
  };
  if (!IsFolderMedia(media_)) return copyBytes();
  if (ActionReplay::Mode.load() != ActionReplay::MODE_OFF) return;
  if (source.EndsWith(u"/") || target.EndsWith(u"/")) {
    throw sys::ArgumentException(u"A copy is made of a file, not a folder: " + source + u" " + target);
  }
  settlePendingSet();
  bool linked = false;
  Guard(u"/Write:" + target, [&] {
    const fs::path fromPath = PathOf(folder_, source);
    const fs::path toPath = PathOf(folder_, target);
    // Raised outside the inner try, so a missing source reaches the caller instead of falling back
    // to copying bytes.
    if (!IsFile(fromPath)) throw sys::FileNotFoundException(u"The file to copy is missing: " + source);
    CreateFolders(toPath.parent_path());
    try {
      // Both names then share one file. That works only because writes replace files whole: a
      // later Write to one name leaves the other with the old bytes, while writing in place would
      // change both.
      FileIo::ReplaceWithLink(fromPath, toPath);
      linked = true;
    } catch (const sys::IOException&) {
      // A file system without hard links (or a link refused): the bytes
      // are written instead, and that write reports its own failure.
    } catch (const sys::UnauthorizedAccessException&) {
      // (Some file systems refuse links with EPERM.)
    }
  });
  // Runs outside the Guard above, since Read and Write bring their own.
  if (!linked) copyBytes();
}

void Storage::ResetForTest() {
  std::lock_guard lock(St().mutex);
  St().access = 0;
  St().share = 0;
  St().root = String();
  St().heapName.clear();
  St().heapData.clear();
  // The saved preference stays, so the next Open of the record medium on the device takes its
  // answer from there if present. Files on disk are not touched either.
  St().storagePathValue.store(-1);
}

}  // namespace orvel

/*
 * Keeps text, int and float settings in memory and persists them as one checksummed binary file.
 * The public calls share a single State and hold its mutex while they touch it; the first one that
 * needs the values loads the file through EnsureLoaded and Parse, and later ones work on the map.
 * Changes reach the disk only in Save, which writes the whole map to a temporary file and renames
 * it over the old one. SetFolder empties the map, so unsaved changes are dropped and the next
 * access reads from the new folder.
 */
#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "engine/sys/Exception.h"
#include "engine/sys/Utf.h"
#include "engine/device/DebugConsole.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// File layout, all numbers big-endian:
//   "SKPF", version (1 byte) = 1, entry count (uint32),
//   entries: kind (1 byte: 1 text, 2 int, 3 float), key (uint32 byte length,
//   UTF-8), value (text: uint32 byte length + UTF-8; int: int32; float: IEEE
//   binary32 bits),
//   then the FNV-1a 64-bit hash of every byte before it.
constexpr char kMagic[4] = {'S', 'K', 'P', 'F'};
// Parse accepts this exact number only, so a file with another version is handled like a damaged
// one and moved aside.
constexpr uint8_t kVersion = 1;
// These numbers are stored in files; changing one would make existing entries unreadable or give
// them another type.
constexpr uint8_t kText = 1, kInt = 2, kFloat = 3;
constexpr const char* kFileName = "prefs.dat";

using Value = std::variant<sys::String, int32_t, float>;

struct State {
  std::mutex mutex;
  std::optional<fs::path> folder;  // unset: the default folder
  // True once a load was attempted or made needless by DeleteAll, even if no file was found.
  bool loaded = false;
  // The map's key order is also the order of entries in the file, so equal contents serialize to
  // equal bytes.
  std::map<std::u16string, Value> values;
};

State& S() {
  static State s;
  return s;
}

// The first variable that is set and not empty wins; with none of them, the folder is relative to
// the working directory.
fs::path DefaultFolder() {
  if (const char* d = std::getenv("SKYBASE_DATA_DIR"); d && *d) return fs::path(d);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "skybase";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/skybase";
  return fs::path("skybase-data");
}

// The caller must hold s.mutex, which is not recursive, so this must not lock it again.
fs::path FolderLocked(State& s) { return s.folder ? *s.folder : DefaultFolder(); }

// Covers only the first n bytes, which lets Parse leave the stored hash at the end out of the sum.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes, std::size_t n) {
  uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < n; ++i) {
    h ^= bytes[i];
    h *= 1099511628211ull;
  }
  return h;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // The highest byte goes first: 0x01020304 is appended as 01 02 03 04.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutText(std::vector<uint8_t>& out, const sys::String& text) {
  const std::string utf8 = text.ToUtf8();
  // The length counts UTF-8 bytes, not characters: "é" is written as 00 00 00 02 C3 A9.
  PutU32(out, static_cast<uint32_t>(utf8.size()));
  out.insert(out.end(), utf8.begin(), utf8.end());
}

// A cursor over bytes that it only refers to, so the vector must outlive it. pos_ never passes
// end_, which keeps the unsigned difference end_ - pos_ from wrapping; each read checks that
// difference before it touches a byte.
class Reader {
 public:
  Reader(const std::vector<uint8_t>& b, std::size_t end) : b_(b), end_(end) {}
  bool U8(uint8_t& v) {
    if (end_ - pos_ < 1) return false;
    v = b_[pos_++];
    return true;
  }
  bool U32(uint32_t& v) {
    if (end_ - pos_ < 4) return false;
    v = (uint32_t{b_[pos_]} << 24) | (uint32_t{b_[pos_ + 1]} << 16) | (uint32_t{b_[pos_ + 2]} << 8) |
        uint32_t{b_[pos_ + 3]};
    pos_ += 4;
    return true;
  }
  bool Text(sys::String& out) {
    uint32_t n = 0;
    if (!U32(n) || n > end_ - pos_) return false;  // checked before anything is allocated
    const std::string_view bytes(reinterpret_cast<const char*>(b_.data() + pos_), n);
    out = sys::String(sys::utf::Utf8ToUtf16(bytes));
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == end_; }

 private:
  const std::vector<uint8_t>& b_;
  std::size_t end_;
  std::size_t pos_ = 0;
};

// Parses the whole file; false when it is damaged.
bool Parse(const std::vector<uint8_t>& bytes, std::map<std::u16string, Value>& out) {
  // The smallest valid file is an empty store of 4 + 1 + 4 + 8 = 17 bytes. The check also keeps
  // the subtraction and the fixed offsets below within the data.
  if (bytes.size() < sizeof kMagic + 1 + 4 + 8) return false;
  const std::size_t body = bytes.size() - 8;
  uint64_t stored = 0;
  for (std::size_t i = 0; i < 8; ++i) stored = (stored << 8) | bytes[body + i];
  if (stored != Fnv1a(bytes, body)) return false;
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || bytes[4] != kVersion) return false;
  // Drops the 5 bytes of magic and version and the hash at the end; of a 17-byte file just the 4
  // count bytes remain.
  std::vector<uint8_t> rest(bytes.begin() + 5, bytes.begin() + static_cast<std::ptrdiff_t>(body));
  Reader r(rest, rest.size());
  uint32_t count = 0;
  if (!r.U32(count)) return false;
  // The count sizes no allocation, so one that is too large simply ends at the first read that
  // runs out of bytes.
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t kind = 0;
    sys::String key;
    if (!r.U8(kind) || !r.Text(key)) return false;
    switch (kind) {
      case kText: {
        sys::String v;
        if (!r.Text(v)) return false;
        // A key that occurs twice keeps its last value.
        out[key.Units()] = v;
        break;
      }
      case kInt: {
        uint32_t v = 0;
        if (!r.U32(v)) return false;
        out[key.Units()] = static_cast<int32_t>(v);
        break;
      }
      case kFloat: {
        uint32_t v = 0;
        if (!r.U32(v)) return false;
        out[key.Units()] = std::bit_cast<float>(v);
        break;
      }
      default:
        return false;
    }
  }
  // Bytes left over after the last entry count as damage too.
  return r.AtEnd();
}

std::vector<uint8_t> Serialize(const std::map<std::u16string, Value>& values) {
  std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
  out.push_back(kVersion);
  PutU32(out, static_cast<uint32_t>(values.size()));
  for (const auto& [key, value] : values) {
    if (const auto* text = std::get_if<sys::String>(&value)) {
      out.push_back(kText);
      PutText(out, sys::String(key));
      PutText(out, *text);
    } else if (const auto* i = std::get_if<int32_t>(&value)) {
      out.push_back(kInt);
      PutText(out, sys::String(key));
      PutU32(out, static_cast<uint32_t>(*i));
    } else {
      out.push_back(kFloat);
      PutText(out, sys::String(key));
      PutU32(out, std::bit_cast<uint32_t>(std::get<float>(value)));
    }
  }
  // The hash is taken before its own 8 bytes are appended, matching the range Parse checks.
  const uint64_t h = Fnv1a(out, out.size());
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(h >> shift));
  return out;
}

// The caller must hold s.mutex. The flag is set before the file is looked at, so a missing or
// damaged file gives an empty store once and is not tried again at each access.
void EnsureLoaded(State& s) {
  if (s.loaded) return;
  s.loaded = true;
  s.values.clear();
  const fs::path file = FolderLocked(s) / kFileName;
  std::error_code ec;
  if (!fs::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Parse may fail after filling some entries; a separate map keeps those out of the store.
  std::map<std::u16string, Value> parsed;
  if (in.bad() || !Parse(bytes, parsed)) {
    // Keep the damaged file for inspection instead of overwriting it at the
    // next save, and start with an empty store.
    fs::path kept = file;
    kept += ".damaged";
    fs::rename(file, kept, ec);
    DebugConsole::Write(sys::String(u"PreferenceStore: damaged store file moved to ") +
                        sys::String::FromUtf8(kept.string()));
    return;
  }
  s.values = std::move(parsed);
}

// Callers run this before they lock or load, so a null key throws without side effects.
const std::u16string& KeyOf(const sys::String& key) {
  if (key.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'key')");
  return key.Units();
}

void Set(const sys::String& key, Value value) {
  const std::u16string& k = KeyOf(key);
  State& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  s.values[k] = std::move(value);
}

// A value of another kind is not converted: after SetInt, GetFloat on the same key returns
// defaultValue, just as for a missing key.
template <class T>
T Get(const sys::String& key, const T& defaultValue) {
  const std::u16string& k = KeyOf(key);
  State& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  const auto it = s.values.find(k);
  if (it == s.values.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

// Takes the error number as an argument because cleanup calls made before throwing can overwrite
// errno.
[[noreturn]] void ThrowIo(const std::string& what, const fs::path& path, int err) {
  throw sys::IOException(sys::String::FromUtf8(what + " '" + path.string() + "': " + std::strerror(err)));
}

void WriteAll(int fd, const std::vector<uint8_t>& bytes, const fs::path& path) {
  std::size_t done = 0;
  // write may accept fewer bytes than asked, so the loop resumes at done; an interrupted call is
  // simply repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ThrowIo("cannot write", path, err);
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

void PreferenceStore::SetFolder(const fs::path& folder) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.folder = folder;
  s.loaded = false;
  s.values.clear();
}

fs::path PreferenceStore::GetFolder() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return FolderLocked(s);
}

fs::path PreferenceStore::GetFilePath() { return GetFolder() / kFileName; }

void PreferenceStore::SetString(const sys::String& key, const sys::String& value) {
  // Null is stored as empty text, so the key exists afterwards and GetString returns "" for it,
  // not the default.
  Set(key, value.IsNull() ? sys::String(u"") : value);
}
void PreferenceStore::SetInt(const sys::String& key, int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(const sys::String& key, float value) { Set(key, value); }

sys::String PreferenceStore::GetString(const sys::String& key, const sys::String& defaultValue) {
  return Get<sys::String>(key, defaultValue);
}
int32_t PreferenceStore::GetInt(const sys::String& key, int32_t defaultValue) { return Get<int32_t>(key, defaultValue); }
float PreferenceStore::GetFloat(const sys::String& key, float defaultValue) { return Get<float>(key, defaultValue); }

// Tells only that the key exists; a getter of another type can still return its default.
bool PreferenceStore::HasKey(const sys::String& key) {
  const std::u16string& k = KeyOf(key);
  State& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  return s.values.contains(k);
}

void PreferenceStore::DeleteKey(const sys::String& key) {
  const std::u16string& k = KeyOf(key);
  State& s = S();
  std::lock_guard lock(s.mutex);
  EnsureLoaded(s);
  s.values.erase(k);
}

void PreferenceStore::DeleteAll() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Without this flag the next access would load the file and bring the deleted values back.
  s.loaded = true;  // whatever the file holds is gone too once saved
  s.values.clear();
}

void PreferenceStore::Save() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Saving before any other access must first read the file, or an empty map would replace its
  // contents.
  EnsureLoaded(s);
  const fs::path folder = FolderLocked(s);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) ThrowIo("cannot create folder", folder, ec.value());
  const fs::path file = folder / kFileName;
  // The temporary file sits in the same folder because rename cannot cross file systems; within
  // one it replaces the target in a single step.
  fs::path temp = file;
  temp += ".tmp";
  const std::vector<uint8_t> bytes = Serialize(s.values);

  // O_TRUNC clears what an interrupted save may have left under this name; a newly created file is
  // readable and writable by its owner only.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) ThrowIo("cannot create", temp, errno);
  WriteAll(fd, bytes, temp);
  // The data must be on disk before the rename, or a crash could leave the final name pointing at
  // incomplete contents.
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    ThrowIo("cannot flush", temp, err);
  }
  if (::close(fd) != 0) ThrowIo("cannot close", temp, errno);
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    fs::remove(temp, ec);
    ThrowIo("cannot replace", file, err);
  }
  // Make the rename itself durable.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure from here on is not reported, since the new file is already in place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace engine

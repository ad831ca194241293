#pragma once
// The resource archive reader: one file bundling named resources (images,
// banks, list files, tables) behind a name table. Archives come from bytes,
// a stream, a resource embedded in a code module, or a folder of packaged
// files backed by an optional archive of the folder's name. Entry names are
// case-insensitive. There is no writer here: tools/jarpack writes archives.
//
// Layout (signed 32-bit big-endian integers, nothing between the parts):
//   header word (ignored) | data size D | entry count N
//   N names (length, UTF-8 bytes) | N offsets | N sizes | N flag bytes
//   data area of D bytes; an entry record is a length M and M content bytes.
//
// An archive is built once and then only read; it keeps no lock. Entries are
// handed out as copies, so they outlive Close.
//
// Loading checks every entry record (offset, length word, content) against
// the data area and refuses a damaged archive as a whole; a truncated one ends
// with the stream's EOFException. Tables grow as their bytes arrive, so no
// count read from the file sizes an allocation.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"

namespace orvel {

class ResourceModule;

// A malformed archive. The reader itself reports damage with a plain
// sys::Exception carrying "Jarファイルが破損しています".
class JarFormatException : public sys::Exception {
 public:
  JarFormatException() : sys::Exception(String(u"")) {}
  String TypeName() const override { return u"orvel.io.JarFormatException"; }
};

class JarInflater {
 public:
  static constexpr int8_t FLAG_DEFLATE = 1;

  struct FileInfo {
    String Name;         // as stored, letter case kept
    int32_t Offset = 0;  // of the entry record in the data area
    int32_t Size = 0;    // as the table declares it
    uint8_t Flag = 0;
  };

  // From the archive's bytes / a stream's current position. A null argument
  // raises NullReferenceException.
  explicit JarInflater(const ByteArray& data);
  explicit JarInflater(const InputStreamPtr& stream);
  // The archive embedded in `module` under `name` (a resource whose name
  // holds "." + name followed by ".bytes" or the end), else the packaged
  // file `name`.
  JarInflater(const ResourceModule& module, const String& name);
  // A view of the loose packaged files of `directory`, backed by the archive
  // <folder>.dat or <folder>/<folder>.dat when one exists.
  explicit JarInflater(const String& directory);

  virtual ~JarInflater() = default;
  JarInflater(const JarInflater&) = delete;
  JarInflater& operator=(const JarInflater&) = delete;

  bool UseLanguagePack() const { return useLanguagePack_; }
  void SetUseLanguagePack(bool use) { useLanguagePack_ = use; }

  bool Exist(const String& name);
  ByteArray GetData(const String& name);
  InputStreamPtr GetInputStream(const String& name);
  int32_t GetSize(const String& name);
  // Lower-cased names in table order (one per distinct name); null for a
  // folder view.
  StringArray GetFiles() const;
  const String& GetDirectory() const { return directory_; }
  const String& GetCustomFolder() const { return customFolder_; }

  void Close();
  virtual void Dispose() { Close(); }

  // Name helpers.
  String ConvertExtension(const String& file) const;
  InputStreamPtr GetResourceAsStream(const String& file) const;
  bool CheckResourceAsStream(const String& file) const;
  std::optional<FileInfo> _search(const String& name) const;

 private:
  struct Table {
    std::unordered_map<std::u16string, FileInfo> map;
    std::vector<String> order;  // lower-cased names, first appearance
  };

  void _load(const InputStreamPtr& stream);
  ByteArray ReadRecord(const FileInfo& info) const;

  std::optional<Table> files_;
  ByteArray data_;
  String directory_;
  String customFolder_;
  bool useLanguagePack_ = true;
};

using JarInflaterPtr = std::shared_ptr<JarInflater>;

}  // namespace orvel

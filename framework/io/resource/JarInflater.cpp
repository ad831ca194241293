/*
 * Parses an archive into a name table and one block of data, then answers lookups by name. The
 * constructors differ only in where they find the stream; _load does the parsing for all of them.
 * GetInputStream, GetSize and GetData share one order of sources: a loose file when a directory is
 * set, then the table entry found by _search, whose content a custom resource may replace. Names
 * pass through ConvertExtension first, and table keys are lower case, so a key must be lowered
 * before it is compared.
 */
#include "framework/io/resource/JarInflater.h"

#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/io/resource/ResourceModule.h"
#include "framework/io/resource/ResourceText.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/AssetReader.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

using resourcetext::Lower;
using resourcetext::Trim;

const char16_t* const kDamaged = u"Jarファイルが破損しています";

[[noreturn]] void Damaged() { throw sys::Exception(String(kDamaged)); }

// Widening to unsigned before the shift keeps a top byte of 0x80 or more from overflowing a signed
// int. The bytes 00 00 01 02 give 258. The caller must make sure that four bytes exist at pos.
int32_t BigEndianAt(const ByteArray& a, int32_t pos) {
  const auto u = (static_cast<uint32_t>(a[pos]) << 24) | (static_cast<uint32_t>(a[pos + 1]) << 16) |
                 (static_cast<uint32_t>(a[pos + 2]) << 8) | static_cast<uint32_t>(a[pos + 3]);
  return static_cast<int32_t>(u);
}

// Whether an entry's record (length word and content) lies inside the data
// area. Offsets and lengths come from the file, so they are never trusted.
bool RecordFits(const ByteArray& data, int32_t offset) {
  // The sums are 64-bit because an offset near the int32_t maximum plus 4 would overflow. With 10
  // bytes of data and offset 2, a length of up to 4 fits.
  const int64_t size = data.Length();
  if (offset < 0 || static_cast<int64_t>(offset) + 4 > size) return false;
  // Read as unsigned, a negative length word becomes at least 2^31, more than an int32_t-sized
  // array can hold, and is refused. ReadRecord relies on this when it uses the length as a signed
  // array size.
  const auto length = static_cast<uint32_t>(BigEndianAt(data, offset));
  return static_cast<int64_t>(length) <= size - offset - 4;
}

// The extension is passed with its dot.
bool IsListExtension(const String& ext) {
  const String e = Lower(ext);
  return e == u".inf" || e == u".ini";
}

// Reads the whole stream in chunks of up to 1024 bytes.
ByteArray ReadToEnd(const InputStreamPtr& in) {
  std::vector<uint8_t> out;
  ByteArray buf(1024);
  for (;;) {
    const int32_t n = in->Read(buf, 0, buf.Length());
    if (n <= 0) break;
    out.insert(out.end(), buf.Data(), buf.Data() + n);
  }
  return ByteArray::From(out);
}

}  // namespace

JarInflater::JarInflater(const ByteArray& data) {
  if (data.IsNull()) throw sys::NullReferenceException();
  _load(std::make_shared<ByteArrayInputStream>(data));
}

JarInflater::JarInflater(const InputStreamPtr& stream) {
  if (!stream) throw sys::NullReferenceException();
  _load(stream);
}

JarInflater::JarInflater(const ResourceModule& module, const String& name) {
  if (name.IsNull()) throw sys::ArgumentNullException(u"name");
  // The leading dot makes the name match from the start of a part: "a.bin" is not found in
  // "lib.data.bin".
  const String dotted = String(u".") + name;
  const StringArray names = module.GetManifestResourceNames();
  for (int32_t i = 0; i < names.Length(); ++i) {
    const String& res = names[i];
    bool match = false;
    // An early hit may lie in the middle of the resource name, so the search goes on one character
    // further. For "a.bin" in "p.a.bin.a.bin" the hit at 1 fails and the one at 7 reaches the end.
    for (int32_t at = res.IndexOf(dotted); at >= 0 && !match; at = res.IndexOf(dotted, at + 1)) {
      const int32_t end = at + dotted.Length();
      match = end == res.Length() || res.Substring(end).StartsWith(u".bytes");
    }
    if (!match) continue;
    const int32_t dot = name.LastIndexOf(u'.');
    // "a.bin" gives the folder "lib\a". It is set only when a resource name matched, so an archive
    // found by the storage fallback alone has no custom replacements.
    customFolder_ = String(u"lib\\") + (dot >= 0 ? name.Substring(0, dot) : name);
    auto in = module.GetManifestResourceStream(res);
    // A matching resource that cannot be opened ends the search through the names and leads to the
    // storage fallback below.
    if (!in) break;
    _load(in);
    return;
  }
  if (Storage::Exists(Storage::MEDIA_RESOURCE, name)) {
    const ByteArray data = Storage::Read(Storage::MEDIA_RESOURCE, false, name);
    if (!data.IsNull()) {
      _load(std::make_shared<ByteArrayInputStream>(data));
      return;
    }
  }
  throw sys::Exception(String(u"No resource assmbly. \"") + name + u"\"");
}

JarInflater::JarInflater(const String& directory) {
  if (directory.IsNull()) throw sys::ArgumentNullException(u"directory");
  directory_ = directory.EndsWith(u"/") ? directory : directory + u"/";
  // For "data" the candidates are "data.dat" and "data/data.dat", tried in that order.
  const String base = directory_.Substring(0, directory_.Length() - 1) + u".dat";
  const String candidates[] = {base, directory_ + base};
  for (const auto& c : candidates) {
    auto in = GetResourceAsStream(c);
    // No archive at all is no error: files_ stays empty and the view serves loose files only. The
    // first candidate that opens is final, though; if it is damaged, the exception leaves the
    // constructor and the second is not tried.
    if (!in) continue;
    auto closing = sys::ScopeGuard([&] { in->Close(); });
    _load(in);
    break;
  }
}

// The parts have to be read in file order, as the stream is consumed front to back. Everything is
// collected in locals and moved into the members at the end, so a throw on the way leaves the
// members without a half-built table.
void JarInflater::_load(const InputStreamPtr& s) {
  StreamUtil::ReadInt(s);  // header word, not used
  const int32_t dataSize = StreamUtil::ReadInt(s);
  const int32_t count = StreamUtil::ReadInt(s);
  if (count < 0 || dataSize < 0) Damaged();

  // The tables grow as their bytes arrive: a damaged count ends at the end
  // of the data, never in a huge allocation.
  std::vector<String> names;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t length = StreamUtil::ReadInt(s);
    if (length < 0) Damaged();
    const ByteArray bytes = StreamUtil::Read(s, length);
    names.push_back(length == 0 ? String(u"") : JString::New(bytes));
  }
  std::vector<int32_t> offsets, sizes;
  // The tables are stored column by column: two entries come as offset, offset, size, size, flag,
  // flag. These loops therefore cannot be merged into one per entry.
  for (int32_t i = 0; i < count; ++i) offsets.push_back(StreamUtil::ReadInt(s));
  for (int32_t i = 0; i < count; ++i) sizes.push_back(StreamUtil::ReadInt(s));
  std::vector<uint8_t> flags;
  for (int32_t i = 0; i < count; ++i) flags.push_back(StreamUtil::ReadUnsignedByte(s));

  Table table;
  for (int32_t i = 0; i < count; ++i) {
    const String key = Lower(names[static_cast<std::size_t>(i)]);
    // Names that differ only in case share a key. For "A.png", "b.png", "a.png" the third entry's
    // data replaces the first's, while the order list keeps two names, "a.png" first.
    const auto [it, added] = table.map.insert_or_assign(
        std::u16string(key.View()), FileInfo{names[static_cast<std::size_t>(i)], offsets[static_cast<std::size_t>(i)],
                                               sizes[static_cast<std::size_t>(i)], flags[static_cast<std::size_t>(i)]});
    if (added) table.order.push_back(key);
  }

  ByteArray data = StreamUtil::Read(s, dataSize);
  // An empty block still lets an archive without entries load. With entries it is refused by the
  // check below, since even an empty record needs its four length bytes.
  if (data.IsNull()) data = ByteArray(0);
  for (const auto& [key, info] : table.map) {
    if (!RecordFits(data, info.Offset)) Damaged();
  }
  files_ = std::move(table);
  data_ = std::move(data);
}

String JarInflater::ConvertExtension(const String& file) const {
  if (file.IsNull()) return file;
  String n = Config::ConvertExtension(file);
  // In a folder view list files are looked up as text assets: "stage.ini" becomes "stage.txt".
  // Names are often converted more than once on their way through the methods; this step leaves a
  // ".txt" name alone.
  if (!directory_.IsNull()) {
    const int32_t dot = n.LastIndexOf(u'.');
    if (dot >= 0 && IsListExtension(n.Substring(dot))) n = n.Substring(0, dot) + u".txt";
  }
  return n;
}

InputStreamPtr JarInflater::GetResourceAsStream(const String& file) const {
  try {
    const String n = ConvertExtension(file);
    if (n.IsNull()) return nullptr;
    if (AssetReader::Exist(n)) {
      // When the plain name exists but yields no stream, the ".bytes" name is still tried.
      if (auto in = AssetReader::GetInputStream(n)) return in;
    }
    const String bytes = n + u".bytes";
    if (AssetReader::Exist(bytes)) return AssetReader::GetInputStream(bytes);
  } catch (const std::exception&) {
    // An asset that cannot be read is one that is not there.
  }
  return nullptr;
}

bool JarInflater::CheckResourceAsStream(const String& file) const {
  try {
    const String n = ConvertExtension(file);
    if (n.IsNull()) return false;
    return AssetReader::Exist(n) || AssetReader::Exist(n + u".bytes");
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<JarInflater::FileInfo> JarInflater::_search(const String& name) const {
  // There is no table in a folder view without an archive, nor after Close.
  if (name.IsNull() || !files_) return std::nullopt;
  const String key = Lower(ConvertExtension(Trim(name)));
  // The candidates are tried in the order of the list, and the first one present in the table
  // wins.
  const StringArray candidates = AssetReader::GetAccessFilesList(key);
  for (int32_t i = 0; i < candidates.Length(); ++i) {
    const String c = Lower(candidates[i]);
    if (c.IsNull()) continue;
    const auto it = files_->map.find(std::u16string(c.View()));
    if (it != files_->map.end()) return it->second;
  }
  return std::nullopt;
}

bool JarInflater::Exist(const String& name) {
  const String n = ConvertExtension(name);
  if (!directory_.IsNull()) return CheckResourceAsStream(directory_ + n);
  return _search(n).has_value();
}

ByteArray JarInflater::ReadRecord(const FileInfo& info) const {
  // Checked when the archive was loaded; checked again so that no path
  // reads outside the data area.
  if (data_.IsNull() || !RecordFits(data_, info.Offset)) Damaged();
  // The copy follows the record's own length word, not the size declared in the table; the content
  // starts 4 bytes after the offset.
  const int32_t length = BigEndianAt(data_, info.Offset);
  ByteArray out(length);
  if (length > 0) std::copy_n(data_.Data() + info.Offset + 4, length, out.Data());
  return out;
}

InputStreamPtr JarInflater::GetInputStream(const String& name) {
  const String n = ConvertExtension(name);
  if (n.IsNull()) return nullptr;
  if (!directory_.IsNull()) {
    // A loose file is handed out as it is, without the language pack conversion that archive
    // entries get below. The same holds for a custom resource.
    if (auto in = GetResourceAsStream(directory_ + n)) return in;
  }
  const auto info = _search(n);
  if (!info) return nullptr;
  if (!customFolder_.IsNull()) {
    const ByteArray custom = AssetReader::GetCustomResource(customFolder_, info->Name);
    if (!custom.IsNull()) return std::make_shared<ByteArrayInputStream>(custom);
  }
  // This comes after the custom lookup, so a custom file can still stand in for a compressed
  // entry. A flagged entry of declared size 0 passes and is read like a plain one.
  if ((info->Flag & FLAG_DEFLATE) != 0 && info->Size > 0) {
    throw sys::Exception(String(u"JarInflater.getInputStream() 圧縮には対応していません"));
  }
  ByteArray bytes = ReadRecord(*info);
  if (useLanguagePack_) bytes = Language::ConvertLanguagePack(n, bytes);
  return std::make_shared<ByteArrayInputStream>(bytes);
}

// Returns -1 for a name that is not found. For an archive entry the result is the size the table
// declares, which can differ from the bytes GetData returns once the language pack has converted
// them.
int32_t JarInflater::GetSize(const String& name) {
  const String n = ConvertExtension(name);
  if (n.IsNull()) return -1;
  if (!directory_.IsNull()) {
    // Finding a loose file's size reads the whole file, so asking for it costs as much as loading
    // it.
    const ByteArray loose = Storage::Read(Storage::MEDIA_RESOURCE, false, directory_ + n);
    if (!loose.IsNull()) return loose.Length();
  }
  const auto info = _search(n);
  if (!info) return -1;
  if (!customFolder_.IsNull()) {
    const ByteArray custom = AssetReader::GetCustomResource(customFolder_, info->Name);
    if (!custom.IsNull()) return custom.Length();
  }
  return info->Size;
}

ByteArray JarInflater::GetData(const String& name) {
  const String n = ConvertExtension(name);
  if (n.IsNull()) return {};
  if (!directory_.IsNull()) {
    const ByteArray loose = Storage::Read(Storage::MEDIA_RESOURCE, false, directory_ + n);
    if (!loose.IsNull()) return loose;
  }
  // GetSize serves as the existence test here: 0 is a valid, empty entry, and only -1 means
  // missing. A missing entry gives a null array, not an exception.
  if (GetSize(n) == -1) {
    if (Config::PRINT.load()) Log::Info(String(u"JarInflater.getData: [") + n + u"]が見つかりません", nullptr);
    return {};
  }
  InputStreamPtr in = GetInputStream(n);
  if (!in) return {};
  auto closing = sys::ScopeGuard([&] {
    try {
      in->Close();
    } catch (const std::exception&) {
      // A failure while closing changes nothing for the caller.
    }
  });
  return ReadToEnd(in);
}

StringArray JarInflater::GetFiles() const {
  if (!directory_.IsNull()) return {};
  if (!files_) return StringArray(0);
  StringArray out(static_cast<int32_t>(files_->order.size()));
  for (std::size_t i = 0; i < files_->order.size(); ++i) out[static_cast<int32_t>(i)] = files_->order[i];
  return out;
}

// With both the directory and the table gone, later lookups find nothing: Exist is false, GetSize
// is -1 and the read methods return null.
void JarInflater::Close() {
  data_ = ByteArray();
  directory_ = String();
  files_.reset();
}

}  // namespace orvel

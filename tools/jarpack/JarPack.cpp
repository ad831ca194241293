/*
 * Turns a list of command words into an archive on disk, or into a listing of one. Run picks the
 * command and turns a std::exception from either into one error line and kFailed, so the helpers
 * simply throw. Pack gathers every input in memory through AddEntry, has WriteJar lay the entries
 * out, and only then touches the target, so an unreadable input leaves an existing archive as it
 * was.
 */
#include "tools/jarpack/JarPack.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "framework/io/resource/JarInflater.h"
#include "tools/jarpack/JarWriter.h"

namespace jarpack {

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A failed write throws before the rename, so the target's name never stands for a half-written
// archive. The temporary file lies in the target's own folder, which lets the rename replace the
// target in one step.
void WriteFileReplacing(const fs::path& target, const std::vector<uint8_t>& bytes) {
  fs::path tmp = target;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes the buffered bytes out now, so that a full disk shows in the check below; the
    // destructor would swallow the error.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, target);
}

// Leaves flag at 0 and size unset, so the entry is stored as uncompressed and the table declares
// its real length.
JarEntry MakeEntry(std::string name, std::vector<uint8_t> content) {
  JarEntry e;
  e.name = std::move(name);
  e.content = std::move(content);
  return e;
}

std::string LowerAscii(std::string s) {
  // The inner cast matters for UTF-8 names: tolower is undefined for the negative values such
  // bytes have where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Keeps at most one entry per name without regard to ASCII case, which is why finding the first
// match is enough. The newcomer goes to the end instead of taking the old place: a, b, then A
// leaves b, A.
void AddEntry(std::vector<JarEntry>& entries, JarEntry e) {
  const std::string key = LowerAscii(e.name);
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const JarEntry& x) { return LowerAscii(x.name) == key; });
  if (it != entries.end()) entries.erase(it);
  entries.push_back(std::move(e));
}

struct FolderFile {
  std::string name;  // relative to the folder, "/" between parts
  fs::path path;
};

// The regular files below `folder`, sorted by path. Names are the paths
// relative to the folder taken lexically: nothing is resolved, so a name
// never climbs out of the folder. Symbolic links are not followed: each one
// found below the folder goes to `links`, since what it points to may lie
// anywhere. Other kinds of file (devices, pipes, sockets) are passed over.
std::vector<FolderFile> FolderFiles(const fs::path& folder, std::vector<std::string>& links) {
  std::vector<fs::path> paths;
  for (const auto& f : fs::recursive_directory_iterator(folder)) {
    // Asks about the link itself; plain status() would report the target's type, and a link to a
    // file would pass as a regular one.
    const fs::file_status status = f.symlink_status();
    if (fs::is_symlink(status)) {
      links.push_back(f.path().string());
    } else if (fs::is_regular_file(status)) {
      paths.push_back(f.path());
    }
  }
  // Directory iteration has no fixed order, so sorting keeps the archive the same from run to run.
  // Paths compare part by part: a/b comes before a.txt, though as plain strings they would sort
  // the other way.
  std::sort(paths.begin(), paths.end());
  std::sort(links.begin(), links.end());
  std::vector<FolderFile> files;
  for (auto& p : paths) {
    std::string name = p.lexically_relative(folder).generic_string();
    if (name.empty() || name == "." || name.rfind("../", 0) == 0) {
      throw std::runtime_error("not below the folder: " + p.string());
    }
    files.push_back({std::move(name), std::move(p)});
  }
  return files;
}

// A stored name as one printable field: C0 and C1 control characters, DEL,
// and the invisible marks that change the direction or the lines of text
// become "\xNN" (or "\uNNNN" above U+00FF), and "\" itself "\\", so a listed
// line is one entry and shows every character of its name.
std::string PrintableName(const orvel::String& name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::u16string out;
  for (const char16_t c : name.View()) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool mark = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
                      (c >= 0x2066 && c <= 0x2069);
    if (c == u'\\') {
      out += u"\\\\";
    } else if (control) {
      // Two digits are enough, since control characters end at 0x9F. A tab, 0x09, becomes \x09 and
      // so cannot be taken for the tab that List puts before the size.
      out += {u'\\', u'x', static_cast<char16_t>(kHex[c >> 4]), static_cast<char16_t>(kHex[c & 15])};
    } else if (mark) {
      out += {u'\\', u'u', static_cast<char16_t>(kHex[c >> 12]), static_cast<char16_t>(kHex[(c >> 8) & 15]),
              static_cast<char16_t>(kHex[(c >> 4) & 15]), static_cast<char16_t>(kHex[c & 15])};
    } else {
      out += c;
    }
  }
  return orvel::String(std::move(out)).ToUtf8();
}

// Accepts a word in its signed or unsigned reading, so -1 and 0xFFFFFFFF give the same bits. Base
// 0 lets the prefix choose: 0x10 is 16, 010 is 8. Trailing characters, as in 12x, leave used short
// of the length and throw, as stoll itself does when there are no digits.
int32_t ParseWord(const std::string& text) {
  std::size_t used = 0;
  const long long v = std::stoll(text, &used, 0);
  if (used != text.size() || v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) {
    throw std::invalid_argument("bad header word " + text);
  }
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

int Pack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2) {
    err << "usage: jarpack pack OUT [--header W] [--dir DIR] [NAME=FILE | FILE]...\n";
    return kUsage;
  }
  const fs::path target = args[1];
  int32_t header = 0;
  std::vector<JarEntry> entries;
  // Arguments take effect from left to right, so files and options may be mixed and the last
  // --header wins.
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--header" || a == "--dir") {
      if (i + 1 >= args.size()) {
        err << "jarpack: " << a << " needs a value\n";
        return kUsage;
      }
      const std::string value = args[++i];
      if (a == "--header") {
        try {
          header = ParseWord(value);
        } catch (const std::exception&) {
          err << "jarpack: bad header word " << value << "\n";
          return kUsage;
        }
        continue;
      }
      std::error_code ec;
      // With the error code a missing path simply counts as no folder, instead of throwing.
      if (!fs::is_directory(value, ec)) {
        err << "jarpack: not a folder: " << value << "\n";
        return kFailed;
      }
      std::vector<std::string> refused;
      const std::vector<FolderFile> files = FolderFiles(value, refused);
      // Links are checked before any file of this folder is read, and all of them are named before
      // the command gives up.
      if (!refused.empty()) {
        for (const auto& link : refused) err << "jarpack: refusing the symbolic link " << link << "\n";
        return kFailed;
      }
      for (const auto& f : files) AddEntry(entries, MakeEntry(f.name, ReadFile(f.path)));
      continue;
    }
    if (a.rfind("--", 0) == 0) {
      err << "jarpack: unknown option " << a << "\n";
      return kUsage;
    }
    // The first "=" splits the argument, so a=b=c stores the file b=c under the name a.
    const std::size_t eq = a.find('=');
    const std::string name = eq == std::string::npos ? fs::path(a).filename().string() : a.substr(0, eq);
    const fs::path file = eq == std::string::npos ? fs::path(a) : fs::path(a.substr(eq + 1));
    // Catches =FILE, and also a bare path ending in a slash, which has no file name.
    if (name.empty()) {
      err << "jarpack: empty entry name in " << a << "\n";
      return kUsage;
    }
    AddEntry(entries, MakeEntry(name, ReadFile(file)));
  }
  const JarLayout layout = WriteJar(entries, header);
  WriteFileReplacing(target, layout.bytes);
  out << target.string() << " " << entries.size() << " entries " << layout.bytes.size() << " bytes\n";
  return kOk;
}

int List(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << "usage: jarpack list ARCHIVE\n";
    return kUsage;
  }
  const std::vector<uint8_t> bytes = ReadFile(args[1]);
  orvel::JarInflater jar(orvel::ByteArray::From(bytes));
  const orvel::StringArray files = jar.GetFiles();
  for (int32_t i = 0; i < files.Length(); ++i) {
    // The size is looked up by the name as the reader gave it; only the printed copy is escaped.
    out << PrintableName(files[i]) << "\t" << jar.GetSize(files[i]) << "\n";
  }
  return kOk;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "usage: jarpack pack|list ...\n";
    return kUsage;
  }
  try {
    if (args[0] == "pack") return Pack(args, out, err);
    if (args[0] == "list") return List(args, out, err);
  } catch (const std::exception& e) {
    err << "jarpack: " << e.what() << "\n";
    return kFailed;
  }
  // Reached only for an unknown command, as both known ones return from inside the try block.
  err << "jarpack: unknown command " << args[0] << "\n";
  return kUsage;
}

}  // namespace jarpack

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

void WriteFileReplacing(const fs::path& target, const std::vector<uint8_t>& bytes) {
  fs::path tmp = target;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, target);
}

JarEntry MakeEntry(std::string name, std::vector<uint8_t> content) {
  JarEntry e;
  e.name = std::move(name);
  e.content = std::move(content);
  return e;
}

std::string LowerAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void AddEntry(std::vector<JarEntry>& entries, JarEntry e) {
  const std::string key = LowerAscii(e.name);
  const auto it = std::find_if(entries.begin(), entries.end(), [&](const JarEntry& x) { return LowerAscii(x.name) == key; });
  if (it != entries.end()) entries.erase(it);
  entries.push_back(std::move(e));
}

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
      if (!fs::is_directory(value, ec)) {
        err << "jarpack: not a folder: " << value << "\n";
        return kFailed;
      }
      std::vector<fs::path> files;
      for (const auto& f : fs::recursive_directory_iterator(value)) {
        if (f.is_regular_file()) files.push_back(f.path());
      }
      std::sort(files.begin(), files.end());
      for (const auto& f : files) {
        AddEntry(entries, MakeEntry(fs::relative(f, value).generic_string(), ReadFile(f)));
      }
      continue;
    }
    if (a.rfind("--", 0) == 0) {
      err << "jarpack: unknown option " << a << "\n";
      return kUsage;
    }
    const std::size_t eq = a.find('=');
    const std::string name = eq == std::string::npos ? fs::path(a).filename().string() : a.substr(0, eq);
    const fs::path file = eq == std::string::npos ? fs::path(a) : fs::path(a.substr(eq + 1));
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
    out << files[i].ToUtf8() << "\t" << jar.GetSize(files[i]) << "\n";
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
  err << "jarpack: unknown command " << args[0] << "\n";
  return kUsage;
}

}  // namespace jarpack

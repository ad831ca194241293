#include "tools/recordtool/RecordTool.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <span>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/util/IllegalFileException.h"

namespace recordtool {

namespace fs = std::filesystem;
using orvel::ByteArray;
using orvel::String;

namespace {

struct Usage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr const char* kHelp =
    "usage:\n"
    "  recordtool write    --data DIR [--root-folder R] [--key-words W,...] --store S N=FILE...\n"
    "  recordtool read     --data DIR [--root-folder R] [--key-words W,...] --store S --record N [--out FILE]\n"
    "  recordtool scramble [--key-words W,...] IN OUT\n";

int32_t ParseInt(const std::string& text, const char* what) {
  int base = 10;
  std::string_view v = text;
  bool negative = false;
  if (!v.empty() && v.front() == '-') {
    negative = true;
    v.remove_prefix(1);
  }
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
    base = 16;
    v.remove_prefix(2);
  }
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, base);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size() || value > 0xFFFFFFFFull) {
    throw Usage(std::string("not a number for ") + what + ": " + text);
  }
  auto word = static_cast<uint32_t>(value);
  if (negative) word = 0u - word;
  return static_cast<int32_t>(word);
}

std::vector<int32_t> ParseWords(const std::string& text) {
  std::vector<int32_t> words;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    words.push_back(ParseInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start),
                             "--key-words"));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return words;
}

ByteArray ReadInput(const fs::path& path) {
  try {
    return orvel::FileIo::ReadFile(path);
  } catch (const std::exception& e) {
    throw std::runtime_error(e.what());
  }
}

struct Options {
  std::map<std::string, std::string> named;
  std::vector<std::string> plain;
};

Options Parse(const std::vector<std::string>& args, std::size_t from) {
  Options o;
  for (std::size_t i = from; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) == 0) {
      if (i + 1 >= args.size()) throw Usage("missing value of " + a);
      if (a != "--data" && a != "--root-folder" && a != "--key-words" && a != "--store" && a != "--record" &&
          a != "--out") {
        throw Usage("unknown option " + a);
      }
      o.named[a] = args[++i];
    } else {
      o.plain.push_back(a);
    }
  }
  return o;
}

const std::string& Need(const Options& o, const char* name) {
  auto it = o.named.find(name);
  if (it == o.named.end()) throw Usage(std::string("missing ") + name);
  return it->second;
}

// Installs the record key (or the start key) and the folders.
void Prepare(const Options& o, bool records) {
  orvel::Encrypter::ResetForTest();
  if (auto it = o.named.find("--key-words"); it != o.named.end()) {
    const auto words = ParseWords(it->second);
    orvel::ScrambleSettings::SetRecordKeyWords(words);
    orvel::Encrypter::SetEncryptionKey(orvel::ScrambleSettings::RecordKey());
  }
  if (!records) return;
  orvel::Config::ROOT_FOLDER = String::FromUtf8(o.named.count("--root-folder") ? o.named.at("--root-folder") : "");
  orvel::IApplication::SetDataPath(String::FromUtf8(Need(o, "--data")));
  orvel::RecordStore::Setup();
}

int Write(const Options& o, std::ostream& out) {
  const int32_t store = ParseInt(Need(o, "--store"), "--store");
  if (o.plain.empty()) throw Usage("no records given (N=FILE)");
  Need(o, "--data");
  if (auto it = o.named.find("--key-words"); it != o.named.end()) ParseWords(it->second);
  std::vector<std::pair<int32_t, ByteArray>> records;
  for (const auto& item : o.plain) {
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0) throw Usage("a record is N=FILE: " + item);
    records.emplace_back(ParseInt(item.substr(0, eq), "a record number"), ReadInput(item.substr(eq + 1)));
  }
  Prepare(o, true);
  auto rs = orvel::RecordStore::OpenRecordStore(store);
  for (const auto& [rcId, data] : records) {
    rs->WriteRecord(rcId, data);
    out << orvel::RecordStore::GetFileName(store, rcId).ToUtf8() << " " << data.Length() << "\n";
  }
  return kOk;
}

void WriteOutput(const ByteArray& data, const Options& o, std::ostream& out) {
  const auto bytes = std::span<const uint8_t>(data.Data(), static_cast<std::size_t>(data.Length()));
  if (auto it = o.named.find("--out"); it != o.named.end()) {
    orvel::FileIo::ReplaceFile(fs::absolute(it->second), bytes);
  } else {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

int Read(const Options& o, std::ostream& out, std::ostream& err) {
  const int32_t store = ParseInt(Need(o, "--store"), "--store");
  const int32_t rcId = ParseInt(Need(o, "--record"), "--record");
  Prepare(o, true);
  try {
    WriteOutput(orvel::RecordStore::OpenRecordStore(store)->ReadRecord(rcId), o, out);
  } catch (const orvel::IllegalFileException&) {
    err << "recordtool: " << orvel::RecordStore::GetFileName(store, rcId).ToUtf8() << " is damaged\n";
    return kDamaged;
  }
  return kOk;
}

int Scramble(const Options& o, std::ostream& out) {
  if (o.plain.size() != 2) throw Usage("scramble needs IN and OUT");
  Prepare(o, false);
  const ByteArray data = ReadInput(o.plain[0]);
  orvel::Encrypter::Encode(data);
  orvel::FileIo::ReplaceFile(fs::absolute(o.plain[1]),
                             std::span<const uint8_t>(data.Data(), static_cast<std::size_t>(data.Length())));
  out << o.plain[1] << " " << data.Length() << "\n";
  return kOk;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    if (args.empty()) throw Usage("no command");
    const Options o = Parse(args, 1);
    if (args[0] == "write") return Write(o, out);
    if (args[0] == "read") return Read(o, out, err);
    if (args[0] == "scramble") return Scramble(o, out);
    throw Usage("unknown command " + args[0]);
  } catch (const Usage& e) {
    err << "recordtool: " << e.what() << "\n" << kHelp;
    return kUsage;
  } catch (const std::exception& e) {
    err << "recordtool: " << e.what() << "\n";
    return kFailed;
  }
}

}  // namespace recordtool

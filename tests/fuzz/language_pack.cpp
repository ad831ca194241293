// Loads arbitrary bytes as a language pack over a fixed template. Every input
// must either be refused with the system's error, leaving the previous pack
// in place, or load so that every translation stays within the value bound
// and converting the data files keeps their shape: a master table keeps its
// lines and the segments of every line, a text table keeps its lines.
//
// Input: the pack text.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>
#include <string>

#include "engine/assets/PackagedAssets.h"
#include "framework/app/Config.h"
#include "framework/lang/LanguagePack.h"

namespace {

namespace fs = std::filesystem;
using orvel::ByteArray;
using orvel::LanguagePack;
using orvel::String;

constexpr std::string_view kTemplate =
    "1,text,0-1,one\n2,text,0-2,two\n,,,more\n3,text,1-1,<po=c>tag</po>\n"
    "4,master,0-1,a\n5,master,0-2,b\n6,master,1-0,c\n,,,d\n7,master,2-1&3-1,e\n";
constexpr std::string_view kMaster = "k\ta\tb\tz\nc\td\tx\nk\te\nk\te\\\tf\n";
constexpr std::string_view kText = "k\tone\ttwo\tmore\nk\t<po=c>tag</po>\n";

ByteArray Bytes(std::string_view s) {
  return ByteArray::From(reinterpret_cast<const uint8_t*>(s.data()), reinterpret_cast<const uint8_t*>(s.data()) + s.size());
}

std::string Text(const ByteArray& b) { return std::string(reinterpret_cast<const char*>(b.Data()), b.Length()); }

// Segments per line, with the converter's rule that a backslash before a tab
// does not split.
std::vector<std::size_t> Shape(const std::string& s) {
  std::vector<std::size_t> shape{1};
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n') {
      shape.push_back(1);
    } else if (s[i] == '\t' && !(i > 0 && s[i - 1] == '\\')) {
      ++shape.back();
    }
  }
  return shape;
}

void Setup() {
  static const bool done = [] {
    static std::string made = fs::is_directory("/dev/shm") ? "/dev/shm/skybase-fuzz-pack-XXXXXX"
                                                           : "/tmp/skybase-fuzz-pack-XXXXXX";
    if (!mkdtemp(made.data())) std::abort();
    fs::create_directories(fs::path(made) / "Data");
    std::ofstream(fs::path(made) / "Data" / "language_pack_template_en.txt", std::ios::binary) << kTemplate;
    orvel::Config::ROOT_FOLDER = String(u"");
    engine::PackagedAssets::SetRoot(made);
    std::map<std::u16string, orvel::LanguagePack::Separators> formats;
    formats[u"text"] = orvel::LanguagePack::Separators{u'\n', u'\t'};
    formats[u"master"] = orvel::LanguagePack::Separators{u'\n', u'\t'};
    LanguagePack::SetLangPackFormats(std::move(formats));
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(made, ec);
    });
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Setup();
  const ByteArray pack = ByteArray::From(data, data + size);
  (void)LanguagePack::GetLanguagePackInfo(pack);
  LanguagePack::LoadLanguagePack(ByteArray(), ByteArray());
  try {
    LanguagePack::LoadLanguagePack(pack, ByteArray());
  } catch (const sys::Exception&) {
    if (LanguagePack::Loaded()) std::abort();  // the previous state (no pack) is back
    return 0;
  }
  for (const auto& record : *LanguagePack::Records()) {
    if (!record) continue;
    for (const auto& t : record->To()) {
      if (!t.IsNull() && t.Length() > LanguagePack::MAX_VALUE_LENGTH + 64) std::abort();
    }
  }
  const std::string master = Text(LanguagePack::ConvertLanguagePack(String(u"master.txt"), Bytes(kMaster)));
  if (Shape(master) != Shape(std::string(kMaster))) std::abort();
  const std::string text = Text(LanguagePack::ConvertLanguagePack(String(u"text.txt"), Bytes(kText)));
  if (Shape(text).size() != Shape(std::string(kText)).size()) std::abort();
  return 0;
}

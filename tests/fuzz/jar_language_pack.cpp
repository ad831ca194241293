// Opens arbitrary bytes as a resource archive three ways with language packs
// on (two pack folders in use): from the bytes, as the backing archive of a
// folder of packaged files, and embedded in a code module. Every input must
// either be refused by all three with the same error, or load in all three
// so that every listed entry:
//   - is found as the first of its candidate names (pack folders first, the
//     plain name last) that the archive holds, with packs on and off;
//   - reads to the same bytes, or fails with the same error, in every view,
//     with the language-pack conversion on and off;
//   - never reads to more bytes than the input has;
// and no more entries are listed than the input has room for.
//
// Input: the archive.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/PackagedAssets.h"
#include "framework/app/Config.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceModule.h"
#include "framework/io/resource/ResourceText.h"
#include "framework/io/store/AssetReader.h"
#include "framework/lang/Language.h"

namespace {

namespace fs = std::filesystem;
using orvel::ByteArray;
using orvel::JarInflater;
using orvel::String;

// A name no folder of the working directory holds, so the module view's
// override folder "lib/<name>" is empty.
constexpr char16_t kName[] = u"fuzzpack_7c1e";

void Require(bool property) {
  if (!property) std::abort();
}

const fs::path& ArchiveFile() {
  static const fs::path file = [] {
    static std::string made = fs::is_directory("/dev/shm") ? "/dev/shm/skybase-fuzz-jarlang-XXXXXX"
                                                           : "/tmp/skybase-fuzz-jarlang-XXXXXX";
    if (!mkdtemp(made.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(made, ec);
    });
    engine::PackagedAssets::SetRoot(made);
    fs::create_directories(fs::path(made) / "Data");
    orvel::Language::SetLangPackFolders(orvel::StringArray({String(u"pack"), String(u"Pack2")}));
    orvel::Language::SetUseResourceLanguage(true);
    return fs::path(made) / "Data" / (String(kName).ToUtf8() + ".dat");
  }();
  return file;
}

// What one read gave: the bytes, nothing, or an error's type and message.
struct Outcome {
  bool found = false;
  std::vector<uint8_t> bytes;
  std::optional<std::pair<String, String>> error;
  bool operator==(const Outcome&) const = default;
};

Outcome Read(JarInflater& jar, const String& name) {
  Outcome o;
  try {
    const ByteArray data = jar.GetData(name);
    o.found = !data.IsNull();
    if (o.found) o.bytes = data.ToVector();
  } catch (const sys::Exception& e) {
    o.error = std::make_pair(e.TypeName(), e.Message());
  }
  return o;
}

template <class Open>
std::optional<std::pair<String, String>> Opening(std::optional<JarInflater>& jar, Open open) {
  try {
    open(jar);
  } catch (const sys::Exception& e) {
    Require(!jar.has_value());
    return std::make_pair(e.TypeName(), e.Message());
  }
  Require(jar.has_value());
  return std::nullopt;
}

// The first candidate of `name` that the archive lists, as a look-up chooses.
std::optional<String> Expected(const std::set<std::u16string>& listed, const String& name, bool packs) {
  using orvel::resourcetext::Lower;
  const String key = Lower(orvel::Config::ConvertExtension(orvel::resourcetext::Trim(name)));
  const orvel::StringArray candidates = orvel::AssetReader::GetAccessFilesList(key);
  // With packs on, both pack folders are among the candidates; without, none.
  const int32_t slash = key.LastIndexOf(u'/');
  const String prefix = slash < 0 ? String(u"") : key.Substring(0, slash + 1);
  const String file = slash < 0 ? key : key.Substring(slash + 1);
  bool pack = false;
  bool pack2 = false;
  for (int32_t i = 0; i < candidates.Length(); ++i) {
    pack = pack || candidates[i] == prefix + u"pack/" + file;
    pack2 = pack2 || candidates[i] == prefix + u"Pack2/" + file;
  }
  Require(pack == packs && pack2 == packs);
  Require(candidates.Length() > 0 && candidates[candidates.Length() - 1] == key);
  for (int32_t i = 0; i < candidates.Length(); ++i) {
    const String c = Lower(candidates[i]);
    if (listed.count(std::u16string(c.View()))) return c;
  }
  return std::nullopt;
}

void CheckSearch(JarInflater& jar, const std::set<std::u16string>& listed, const String& name, bool packs) {
  orvel::Language::SetUseResourceLanguage(packs);
  const std::optional<String> expected = Expected(listed, name, packs);
  const std::optional<JarInflater::FileInfo> found = jar._search(name);
  Require(found.has_value() == expected.has_value());
  if (found) Require(orvel::resourcetext::Lower(found->Name) == *expected);
  orvel::Language::SetUseResourceLanguage(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteArray bytes = ByteArray::From(std::span<const uint8_t>(data, size));
  {
    std::ofstream out(ArchiveFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  orvel::ResourceModule module(u"Fuzz");
  module.Add(String(u"Fuzz.") + kName + u".bytes", bytes);

  std::optional<JarInflater> plain, folder, embedded;
  const auto plainError = Opening(plain, [&](auto& j) { j.emplace(bytes); });
  const auto folderError = Opening(folder, [&](auto& j) { j.emplace(String(kName)); });
  const auto embeddedError = Opening(embedded, [&](auto& j) { j.emplace(module, String(kName)); });
  Require(plainError == folderError && plainError == embeddedError);
  if (plainError) return 0;

  Require(folder->GetFiles().IsNull());
  const orvel::StringArray files = plain->GetFiles();
  Require(!files.IsNull() && embedded->GetFiles().Length() == files.Length());
  std::set<std::u16string> listed;
  for (int32_t i = 0; i < files.Length(); ++i) listed.insert(std::u16string(files[i].View()));
  Require(static_cast<size_t>(files.Length()) <= size / 13);

  for (int32_t i = 0; i < files.Length(); ++i) {
    const String& name = files[i];
    Require(embedded->GetFiles()[i] == name);
    CheckSearch(*plain, listed, name, true);
    CheckSearch(*plain, listed, name, false);

    const Outcome got = Read(*plain, name);
    if (got.found) Require(got.bytes.size() <= size);
    // A table size of -1 reads as a missing entry.
    const auto info = plain->_search(name);
    Require(got.error.has_value() || got.found == (info.has_value() && info->Size != -1));
    Require(Read(*embedded, name) == got);
    // The folder view reads list files (.inf, .ini) as .txt: compare it with
    // the name it looks up.
    Require(Read(*folder, name) == Read(*plain, folder->ConvertExtension(name)));
    // No pack's texts are loaded, so the conversion changes no bytes.
    plain->SetUseLanguagePack(false);
    Require(Read(*plain, name) == got);
    plain->SetUseLanguagePack(true);
  }
  return 0;
}

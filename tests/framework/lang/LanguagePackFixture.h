#pragma once
// A fresh storage world for the language-pack tests: packaged templates,
// archives made with the project's packer, and the pack state forgotten
// before and after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/lang/BuiltinLanguage.h"
#include "framework/lang/LanguagePack.h"
#include "tests/framework/io/resource/JarFixture.h"

namespace langtest {

using namespace orvel;

using resourcetest::Archive;
using resourcetest::Entry;
using testsupport::BytesOf;
using testsupport::TextOf;
using testsupport::VectorOf;

class PackTest : public storetest::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    LanguagePack::ResetForTest();
    BuiltinLanguage::ResetForTest();
  }
  void TearDown() override {
    LanguagePack::ResetForTest();
    BuiltinLanguage::ResetForTest();
    StoreTest::TearDown();
  }

  void PackageText(const std::string& name, std::string_view text) { Package("Data/" + name, VectorOf(text)); }
  void PackageBytes(const std::string& name, const ByteArray& bytes) { Package("Data/" + name, VectorOf(bytes)); }
  void Template(std::string_view en) { PackageText("language_pack_template_en.txt", en); }
  void Load(std::string_view pack) { LanguagePack::LoadLanguagePack(BytesOf(pack), ByteArray()); }

  // The translation entries of record `id` of the loaded pack.
  static std::vector<std::string> To(int id) {
    const auto records = LanguagePack::Records();
    std::vector<std::string> out;
    if (static_cast<std::size_t>(id) >= records->size() || !(*records)[id]) return {"<no record>"};
    for (const auto& t : (*records)[id]->To()) out.push_back(t.ToUtf8());
    return out;
  }

  // The text tables' formats: tab-separated lines.
  static void TabFormats(std::initializer_list<const char16_t*> files) {
    std::map<std::u16string, LanguagePack::Separators> formats;
    for (const char16_t* f : files) formats[f] = LanguagePack::Separators{u'\n', u'\t'};
    LanguagePack::SetLangPackFormats(std::move(formats));
  }

  static std::string Convert(const std::string& file, std::string_view text) {
    return TextOf(LanguagePack::ConvertLanguagePack(String(file), BytesOf(text)));
  }
};

}  // namespace langtest

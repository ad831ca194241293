/*
 * Puts the language code's static state into a known condition around each test and supplies
 * helpers that write assets, text tables and pack data. A test picks a build language, which
 * resets Language, and after that installs its tables and its FakePack hooks; the other way round
 * the reset would come last. FakePack answers from plain public fields, so a test that holds its
 * shared pointer can change an answer after the hooks are installed.
 */
#pragma once
// A clean language state for each test: the build switches the language
// reads, the frame counter, the device locale (through the editor's
// emulation preference) and fresh preference and asset folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/PackagedAssets.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/AssetReader.h"
#include "framework/lang/Language.h"
#include "tests/support/TestSupport.h"
#include "tools/jarpack/JarWriter.h"

namespace langtest {

using namespace orvel;

class LanguageFixture : public ::testing::Test {
 protected:
  // The folders are switched before the resets, so whatever is read afresh afterwards comes from
  // this test's empty folders. A derived fixture calls this first and then sets its own language,
  // because LANGUAGE is put back to 0 here.
  void SetUp() override {
    engine::PreferenceStore::SetFolder(temp_.Path() / "prefs");
    engine::PackagedAssets::SetRoot(temp_.Path() / "assets");
    std::filesystem::create_directories(temp_.Path() / "assets");
    AssetReader::ResetForTest();
    Config::LANGUAGE = 0;
    Config::PRINT = false;
    Config::DEBUG = false;
    Config::OMBRA_EDITOR = true;
    JLocale::ResetForTest();
    Language::ResetForTest();
    IApplication::TotalFrames = 0;
  }
  // DeleteAll runs while the store still points at this test's folder. The Config values go back
  // last, from the copies in saved_.
  void TearDown() override {
    Language::ResetForTest();
    JLocale::ResetForTest();
    engine::PreferenceStore::DeleteAll();
    AssetReader::ResetForTest();
    Config::LANGUAGE = saved_.language;
    Config::TRANSLATE = saved_.translate;
    Config::LANG_EN_ENABLE = saved_.english;
    Config::OMBRA_EDITOR = saved_.editor;
    Config::DEBUG = saved_.debug;
    Config::PRINT = saved_.print;
    Config::LANG_TW_ENABLE = saved_.tw;
    IApplication::TotalFrames = 0;
  }

  // Makes the device locale "language-country" for the next Get().
  static void SetDeviceLocale(const std::string& locale) {
    // The preference alone is not enough: the locale object is reset so that the next Get() reads
    // the new value. OMBRA_EDITOR, set to true in SetUp, belongs to this route.
    engine::PreferenceStore::SetString(u"LANGUAGE_EMULATION", String(locale));
    JLocale::ResetForTest();
  }
  // Chooses the language afresh under the given build setting.
  static void UseLanguage(int32_t language) {
    // Tables and hooks set earlier have to be installed again after this call, as the tests that
    // change language halfway do.
    Config::LANGUAGE = language;
    Language::ResetForTest();
  }
  void WriteAsset(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // Packaged files live below the assets' "Data" folder.
    std::filesystem::create_directories(temp_.Path() / "assets" / "Data");
    // Binary mode keeps line ends and archive bytes exactly as given, which matters for texts with
    // \r\n. Opening truncates, so writing the same name twice replaces the file.
    std::ofstream out(temp_.Path() / "assets" / "Data" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteAsset(const std::string& name, const std::string& text) const {
    WriteAsset(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  static jarpack::JarEntry Entry(const std::string& name, const std::string& text) {
    return {name, std::vector<uint8_t>(text.begin(), text.end()), 0, std::nullopt};
  }
  static ByteArray Bytes(const std::string& text) {
    ByteArray b(static_cast<int32_t>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) b[static_cast<int32_t>(i)] = static_cast<uint8_t>(text[i]);
    return b;
  }
  // Rows may differ in length: {u"only"} gives a row of one cell, and a third cell can hold a
  // pack's translation beside the usual source and translation.
  static TextRows Rows(std::initializer_list<std::initializer_list<String>> rows) {
    TextRows out(static_cast<int32_t>(rows.size()));
    int32_t i = 0;
    for (const auto& r : rows) out[i++] = StringArray(r);
    return out;
  }

  testsupport::TempFolder temp_;

 private:
  // The initialisers copy Config while the fixture object is constructed, which googletest does
  // for each test before SetUp, so these are the values from before the test. A setting missing
  // here is not restored by TearDown; GUI_DIALOG is one, and its tests put it back themselves.
  struct Saved {
    int32_t language = Config::LANGUAGE;
    bool translate = Config::TRANSLATE;
    bool english = Config::LANG_EN_ENABLE;
    bool editor = Config::OMBRA_EDITOR;
    bool debug = Config::DEBUG;
    bool print = Config::PRINT;
    bool tw = Config::LANG_TW_ENABLE;
  } saved_;
};

// Pack hooks that stand for a loaded pack of a given code and tables.
class FakePack : public LanguagePackSource {
 public:
  String code = u"";
  bool loaded = false;
  int32_t scale = 0;
  TextRows builtIn;
  TextRows builtInSoft;
  std::vector<std::pair<String, String>> multi;
  std::vector<std::pair<String, String>> console;
  std::vector<std::pair<String, LangPackInfo>> headers;
  // Records the names passed to SetLanguagePack in call order, so a test can check both which pack
  // was selected and that none was.
  std::vector<String> selected;

  bool PackLoaded() const override { return loaded; }
  String PackCode() const override { return code; }
  int32_t PackScale() const override { return scale; }
  TextRows BuiltInTranslateTable() const override { return builtIn; }
  TextRows BuiltInSoftLabelTable() const override { return builtInSoft; }
  String TranslateBuiltInMultiLangText(const String& text) const override { return Find(multi, text); }
  bool HasConsoleTexts() const override { return !console.empty(); }
  String ConsoleText(const String& key) const override { return Find(console, key); }
  LangPackInfo GetLanguagePackInfo(JarInflater&, const String& file) override {
    for (const auto& [name, info] : headers) {
      if (name == file) return info;
    }
    // A file without an entry in headers behaves like one whose header can't be read.
    throw sys::IOException(String(u"unreadable header ") + file);
  }
  bool SetLanguagePack(const String& name, const String&, bool force) override {
    // A null name is logged as a visible marker that also tells whether force was set, and the
    // call reports failure; a name that isn't null succeeds.
    selected.push_back(name.IsNull() ? String(force ? u"<null,force>" : u"<null>") : name);
    return !name.IsNull();
  }

 private:
  // The first matching pair wins, and a miss gives a null String rather than an empty one, so
  // callers can tell "no entry" from an empty translation.
  static String Find(const std::vector<std::pair<String, String>>& list, const String& key) {
    for (const auto& [k, v] : list) {
      if (k == key) return v;
    }
    return String();
  }
};

}  // namespace langtest

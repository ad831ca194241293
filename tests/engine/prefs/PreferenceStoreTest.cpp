/*
 * Checks the preference store through its static calls: typed values and defaults, saving and
 * reloading, damaged files and a failing save. The store's state is shared by the whole process,
 * so the fixture points it at a new temporary folder for each test. Setters change values in
 * memory, Save writes them to disk, and setting the folder again makes the store read from disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Exception.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestSupport.h"

using engine::PreferenceStore;
using sys::String;
namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { PreferenceStore::SetFolder(folder_.Path() / "prefs"); }
  // Runs before folder_ is destroyed, so the static store no longer points at this test's prefs
  // folder when the next test starts.
  void TearDown() override { PreferenceStore::SetFolder(folder_.Path() / "other"); }
  // Names the same folder as SetUp; the tests rely on this dropping values held in memory, even
  // though the path is unchanged.
  void Reload() { PreferenceStore::SetFolder(folder_.Path() / "prefs"); }
  testsupport::TempFolder folder_;
  testsupport::ConsoleCapture console_;
};

}  // namespace

TEST_F(PreferenceStoreTest, ValuesByKindAndDefaults) {
  EXPECT_FALSE(PreferenceStore::HasKey(u"a"));
  EXPECT_EQ(PreferenceStore::GetString(u"a"), u"");
  EXPECT_EQ(PreferenceStore::GetString(u"a", u"def"), u"def");
  EXPECT_EQ(PreferenceStore::GetInt(u"a", 5), 5);
  PreferenceStore::SetString(u"a", u"日本語 text");
  PreferenceStore::SetInt(u"n", -7);
  PreferenceStore::SetFloat(u"f", 1.25f);
  // A null string still creates the key: reading it below gives an empty string, not the default
  // "def".
  PreferenceStore::SetString(u"null", String());
  EXPECT_EQ(PreferenceStore::GetString(u"a"), u"日本語 text");
  EXPECT_EQ(PreferenceStore::GetInt(u"n"), -7);
  EXPECT_EQ(PreferenceStore::GetFloat(u"f"), 1.25f);
  EXPECT_EQ(PreferenceStore::GetString(u"null", u"def"), u"");
  // Another kind answers the default.
  EXPECT_EQ(PreferenceStore::GetInt(u"a", 3), 3);
  EXPECT_EQ(PreferenceStore::GetString(u"n", u"d"), u"d");
  // Numbers are not converted between kinds: the stored int -7 reads as the default 2.0f, not as
  // -7.0f.
  EXPECT_EQ(PreferenceStore::GetFloat(u"n", 2.0f), 2.0f);
  // A new value replaces one of any kind.
  PreferenceStore::SetInt(u"a", 9);
  EXPECT_EQ(PreferenceStore::GetInt(u"a"), 9);
  PreferenceStore::DeleteKey(u"a");
  EXPECT_FALSE(PreferenceStore::HasKey(u"a"));
  // String() is a null key, which both setters and queries must reject.
  EXPECT_THROW(PreferenceStore::SetInt(String(), 1), sys::ArgumentNullException);
  EXPECT_THROW(PreferenceStore::HasKey(String()), sys::ArgumentNullException);
}

TEST_F(PreferenceStoreTest, SaveKeepsValuesAndUnsavedChangesAreDropped) {
  PreferenceStore::SetString(u"@PREF_LOG", String(u"line\n") + String(u'x', 3000));
  PreferenceStore::SetInt(u"count", INT32_MIN);
  PreferenceStore::SetFloat(u"ratio", -0.5f);
  PreferenceStore::SetString(u"empty", u"");
  PreferenceStore::Save();
  // Set after Save, so its absence after Reload proves that the other values came from the file
  // and not from memory.
  PreferenceStore::SetInt(u"unsaved", 1);
  Reload();
  EXPECT_EQ(PreferenceStore::GetString(u"@PREF_LOG"), String(u"line\n") + String(u'x', 3000));
  EXPECT_EQ(PreferenceStore::GetInt(u"count"), INT32_MIN);
  EXPECT_EQ(PreferenceStore::GetFloat(u"ratio"), -0.5f);
  EXPECT_TRUE(PreferenceStore::HasKey(u"empty"));
  EXPECT_FALSE(PreferenceStore::HasKey(u"unsaved"));
  // No temporary file is left beside the store.
  for (const auto& entry : fs::directory_iterator(folder_.Path() / "prefs")) {
    EXPECT_EQ(entry.path().filename(), "prefs.dat");
  }
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheSavedStore) {
  PreferenceStore::SetInt(u"a", 1);
  PreferenceStore::Save();
  PreferenceStore::DeleteAll();
  EXPECT_FALSE(PreferenceStore::HasKey(u"a"));
  // Without this second Save the file would still hold a = 1, and Reload would bring it back.
  PreferenceStore::Save();
  Reload();
  EXPECT_FALSE(PreferenceStore::HasKey(u"a"));
}

TEST_F(PreferenceStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  PreferenceStore::SetString(u"k", u"v");
  PreferenceStore::Save();
  const fs::path file = PreferenceStore::GetFilePath();
  struct Damage {
    const char* label;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  const Damage damages[] = {
      {"flipped byte", [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x40; }},
      {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 3); }},
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"huge length", [](std::vector<uint8_t>& b) { b[10] = 0x7f; }},
  };
  // Read once, before any damage: each round moves the file aside, so the next one writes a fresh
  // damaged copy from these bytes.
  const std::vector<uint8_t> good = testsupport::ReadFileBytes(file);
  for (const auto& d : damages) {
    std::vector<uint8_t> bytes = good;
    d.apply(bytes);
    testsupport::WriteFileBytes(file, bytes);
    fs::path kept = file;
    kept += ".damaged";
    // Clears the copy kept by the previous round, so the exists check below can only pass through
    // this round's reload.
    fs::remove(kept);
    Reload();
    EXPECT_FALSE(PreferenceStore::HasKey(u"k")) << d.label;
    EXPECT_TRUE(fs::exists(kept)) << d.label;
    EXPECT_FALSE(fs::exists(file)) << d.label;
  }
  EXPECT_TRUE(console_.Contains(u"damaged"));
}

TEST_F(PreferenceStoreTest, SaveIntoAnUnwritableFolderFailsClearly) {
  const fs::path blocker = folder_.Path() / "blocker";
  // The temporary stream closes at the end of the statement, leaving a regular file where a parent
  // folder would be needed.
  std::ofstream(blocker) << "a file, not a folder";
  PreferenceStore::SetFolder(blocker / "prefs");
  // Still succeeds, as it touches only memory; the error is expected from Save.
  PreferenceStore::SetInt(u"a", 1);
  EXPECT_THROW(PreferenceStore::Save(), sys::IOException);
}

// The save-text translation as the game meets it: the packaged table loaded
// through the resource medium, the editor's collector writing its table file,
// and the text readers and writers consulting both under the localisation
// switch.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/io/serial/SaveTextTranslation.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/DataInputStream.h"
#include "framework/runtime/lang/DataOutputStream.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace storetest {
namespace {

// Gives each test a known translation state. The switches, the root folder and the table are
// static and outlive a test, so they are reset both before and after it. The project data path
// points into the temporary folder, which is where the collector's file then appears, and the
// captured console lets tests read the log.
class SaveTextTranslationTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    savedPrint_ = Config::PRINT.load();
    // Printing is turned on because several tests check log lines; the earlier value is put back
    // in TearDown.
    Config::PRINT = true;
    ResetTranslation();
    engine::DataFolders::SetProjectDataPath(ProjectFolder());
  }
  void TearDown() override {
    ResetTranslation();
    Config::PRINT = savedPrint_;
    StoreTest::TearDown();
  }
  // Sets the state most tests start from: readers and writers leave texts alone, while the editor
  // flag and translation are on, so a direct call of Collect writes its file. Tests that need
  // another state must change it after this call.
  static void ResetTranslation() {
    Config::SAVEDATA_LOCALIZE = false;
    Config::OMBRA_EDITOR = true;
    Config::ROOT_FOLDER = String(u"");
    SaveTextTranslation::Enabled = true;
    // A null array makes the table forgotten, so the next Translate loads it from the package
    // again.
    SaveTextTranslation::ResetForTest(ByteArray());
  }

  fs::path ProjectFolder() const { return temp_.Path() / "project"; }
  fs::path DataFolder() const { return ProjectFolder() / "Resources" / "Data"; }
  // The collector's file below Resources/Data, if it was written.
  std::optional<std::string> Collected(const std::string& relative = "translate_table.txt") const {
    const fs::path p = DataFolder() / relative;
    // No file and an empty file are different answers, since many tests check that nothing was
    // written.
    if (!fs::exists(p)) return std::nullopt;
    const std::vector<uint8_t> bytes = ReadFileBytes(p);
    return std::string(bytes.begin(), bytes.end());
  }
  void PackageTable(const std::string& name, std::string_view text) {
    const ByteArray b = BytesOf(text);
    Package(name, VectorOf(b));
  }
  // The collector's own log lines (length, ":" and key).
  std::vector<String> CollectorLines() const {
    std::vector<String> out;
    for (const String& line : console_.Lines()) {
      // Lines naming WriteTranslate also reach the console and are left out, so only the lines
      // about new keys are compared.
      if (!line.Contains(u"WriteTranslate")) out.push_back(line);
    }
    return out;
  }

  bool savedPrint_ = true;
  testsupport::ConsoleCapture console_;
};

// An operation set that refuses to open files while `fail` is on.
class RefusingFileIo final : public FileIo {
 public:
  int OpenForWrite(const std::filesystem::path& path) override {
    // Read on every open, so a test can let writes through again without installing another
    // object.
    if (fail.load()) throw sys::IOException(u"disk full");
    return FileIo::OpenForWrite(path);
  }
  // Starts on: the first write after installing is already refused.
  std::atomic<bool> fail{true};
};

TEST_F(SaveTextTranslationTest, PackagedTableIsFoundBelowTheRootFolder) {
  struct Case {
    const char* name;
    const char* root;
    const char* packaged;  // asset name of the table, null for none
    const char* table;
    String text;
    String expected;
  };
  // The asset name is "Data/", the root folder and the file name joined, so a root folder carries
  // its own trailing slash. In the table a real tab parts key and text, while a backslash followed
  // by n or t stands for the character itself. A text without an entry, or without a table, comes
  // back unchanged.
  const Case cases[] = {
      {.name = "plain root", .root = "", .packaged = "Data/translate_table.txt", .table = "はい\tYes\n", .text = u"はい",
       .expected = u"Yes"},
      {.name = "escaped line feed in the key", .root = "", .packaged = "Data/translate_table.txt", .table = "a\\nb\tc",
       .text = u"a\nb", .expected = u"c"},
      {.name = "escapes in the text to show", .root = "", .packaged = "Data/translate_table.txt",
       .table = "x\ty\\tz\\nw", .text = u"x", .expected = u"y\tz\nw"},
      {.name = "later line wins", .root = "", .packaged = "Data/translate_table.txt", .table = "x\t1\nx\t2\n",
       .text = u"x", .expected = u"2"},
      {.name = "root folder", .root = "game/", .packaged = "Data/game/translate_table.txt", .table = "はい\tYes",
       .text = u"はい", .expected = u"Yes"},
      {.name = "table outside the root folder", .root = "game/", .packaged = "Data/translate_table.txt",
       .table = "はい\tYes", .text = u"はい", .expected = u"はい"},
      {.name = "no table", .root = "", .packaged = nullptr, .table = "", .text = u"はい", .expected = u"はい"},
      {.name = "a folder in place of the table", .root = "", .packaged = "Data/translate_table.txt/inner",
       .table = "はい\tYes", .text = u"はい", .expected = u"はい"},
  };
  for (const Case& c : cases) {
    // Assets of the previous case would otherwise still be found, for instance a table outside the
    // root folder; the reader and the table are reset for the same reason.
    fs::remove_all(temp_.Path() / "assets");
    AssetReader::ResetForTest();
    ResetTranslation();
    Config::ROOT_FOLDER = String::FromUtf8(c.root);
    if (c.packaged) PackageTable(c.packaged, c.table);
    EXPECT_EQ(SaveTextTranslation::Translate(c.text), c.expected) << c.name;
  }
}

TEST_F(SaveTextTranslationTest, AFailedLoadIsNeverRetried) {
  // This first call finds no table and settles that for later calls, even though the table is
  // packaged on the next line.
  EXPECT_EQ(SaveTextTranslation::Translate(u"はい"), String(u"はい"));
  PackageTable("Data/translate_table.txt", "はい\tYes");
  EXPECT_EQ(SaveTextTranslation::Translate(u"はい"), String(u"はい")) << "the missing table stays missing";
  SaveTextTranslation::ResetForTest(ByteArray());
  EXPECT_EQ(SaveTextTranslation::Translate(u"はい"), String(u"Yes")) << "a forgotten table is loaded anew";
}

TEST_F(SaveTextTranslationTest, ALoadedTableIsKeptWhenThePackageChanges) {
  PackageTable("Data/translate_table.txt", "はい\tYes");
  EXPECT_EQ(SaveTextTranslation::Translate(u"はい"), String(u"Yes"));
  PackageTable("Data/translate_table.txt", "はい\tHai");
  // The second table is not looked at; only a reset makes a changed package visible.
  EXPECT_EQ(SaveTextTranslation::Translate(u"はい"), String(u"Yes"));
}

TEST_F(SaveTextTranslationTest, AWorkerWaitsForTheUiThreadToLoadTheTable) {
  PackageTable("Data/translate_table.txt", "はい\tYes");
  // A virtual clock is in force for the whole test, until the end of the scope restores the
  // earlier one.
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>());
  testsupport::TestApplication app;
  std::atomic<bool> done{false};
  String got;
  std::vector<String> onUi;
  JThread worker([&] {
    got = SaveTextTranslation::Translate(u"はい");
    // Set after the result is stored, so once the main thread sees true it may read the worker's
    // text without a race.
    done.store(true);
  });
  worker.Start();
  // The UI thread translates too while the worker waits for it: no lock of
  // the tables may be held across the hand-over.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return done.load(); }, [&] {
    // Runs the work queued for the UI thread, which the worker's load depends on; without it the
    // worker would wait until the spin gives up.
    app.ExecuteUIMethods();
    onUi.push_back(SaveTextTranslation::Translate(u"はい"));
  }));
  EXPECT_EQ(got, String(u"Yes"));
  // Whichever thread asks first, no call made here may see the untranslated text.
  for (const String& s : onUi) EXPECT_EQ(s, String(u"Yes"));
}

// Uses the rule that a loaded table is kept: the table is changed between two reads, and the form
// that comes back shows when it was loaded.
TEST_F(SaveTextTranslationTest, ReadersNeverLoadTheTableWithTheSwitchOff) {
  PackageTable("Data/translate_table.txt", "はい\tYes");
  auto out = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteString(out, String(u"はい"));
  std::make_shared<DataOutputStream>(out)->WriteUTF(String(u"はい"));
  const ByteArray bytes = out->ToByteArray();
  // Reads from one stream in the order of writing, first the StreamUtil form and then the UTF
  // form, because the second text starts where the first ends.
  auto read = [&] {
    auto in = std::make_shared<ByteArrayInputStream>(bytes);
    const String a = StreamUtil::ReadString(in);
    const String b = DataInputStream(in).ReadUTF();
    return std::pair{a, b};
  };
  EXPECT_EQ(read(), std::pair(String(u"はい"), String(u"はい")));
  // Had the reads above loaded the table, its first form would stay.
  PackageTable("Data/translate_table.txt", "はい\tHai");
  Config::SAVEDATA_LOCALIZE = true;
  // "Hai" comes from the second table, so this read is the first to load one, and both readers
  // translate.
  EXPECT_EQ(read(), std::pair(String(u"Hai"), String(u"Hai")));
}

TEST_F(SaveTextTranslationTest, CollectorKeepsEachNewTextOnceInOrder) {
  struct Step {
    const char* name;
    String text;
    std::optional<std::string> key;  // the entry's key when the text is new
  };
  // The steps build on each other, as the table carries over from one to the next. A text of 127
  // units is kept and one of 128 is not. In the key a line feed and a tab are written as escapes,
  // while the carriage return and the backspace are dropped, so a later text without them has the
  // same key and adds nothing.
  const Step steps[] = {
      {"a Japanese text", u"はい", "はい"},
      {"digits only", u"0123", std::nullopt},
      {"the empty text", u"", std::nullopt},
      {"missing", String(), std::nullopt},
      {"a link", u"http://a/b", std::nullopt},
      {"a secure link", u"https://a/b", std::nullopt},
      {"a purchase identifier", u"GPA.1234-5678", std::nullopt},
      {"128 units", String(u'a', 128), std::nullopt},
      {"127 units", String(u'b', 127), std::string(127, 'b')},
      {"line breaks, a tab and a backspace", u"a\r\nb\tc\b", "a\\nb\\tc"},
      {"the same text again", u"はい", std::nullopt},
      {"another form of the same key", u"a\nb\tc", std::nullopt},
      {"digits among letters", u"12a", "12a"},
  };
  std::string expected;
  std::vector<String> lines;
  for (const Step& s : steps) {
    SaveTextTranslation::Collect(s.text);
    // A new text becomes an entry with its key on both sides of the tab. Entries are parted by a
    // line feed, with none after the last.
    if (s.key) {
      if (!expected.empty()) expected += "\n";
      expected += *s.key + "\t" + *s.key;
      lines.push_back(String::FromUtf8(std::to_string(s.text.Length()) + ":" + *s.key));
    }
    // Compared after every step, so the file must be written as soon as a text is collected and
    // stay unchanged when one is skipped.
    EXPECT_EQ(Collected().value_or("<none>"), expected.empty() ? "<none>" : expected) << s.name;
  }
  EXPECT_EQ(CollectorLines(), lines);
  // The text as given has 7 units: a, carriage return, line feed, b, tab, c and backspace. The key
  // has lost two of them and gained two escapes.
  EXPECT_EQ(lines.at(2), String(u"7:a\\nb\\tc"));  // the length counts the text as given
}

TEST_F(SaveTextTranslationTest, CollectorRunsOnlyInTheEditorWithTranslationOn) {
  struct Case {
    const char* name;
    bool editor;
    bool enable;
    bool writes;
  };
  const Case cases[] = {
      {"editor, enabled", true, true, true},
      {"no editor", false, true, false},
      {"translation switched off", true, false, false},
  };
  for (const Case& c : cases) {
    ResetTranslation();
    // Removes the file of the previous case, which would otherwise look like a write by this one.
    fs::remove_all(ProjectFolder());
    // Set after the reset above, which turns both flags on again.
    Config::OMBRA_EDITOR = c.editor;
    SaveTextTranslation::Enabled = c.enable;
    SaveTextTranslation::Collect(u"はい");
    EXPECT_EQ(Collected().has_value(), c.writes) << c.name;
  }
}

TEST_F(SaveTextTranslationTest, CollectorKeepsALoadedTableAndSkipsItsTexts) {
  PackageTable("Data/translate_table.txt", "はい\tYes\nいいえ\tNo");
  // This call loads the packaged table, so the collector below starts from its two entries.
  EXPECT_EQ(SaveTextTranslation::Translate(u"はい"), String(u"Yes"));
  // Both sides of an entry count as known, so text that is already translated is not collected as
  // a new source text.
  SaveTextTranslation::Collect(u"Yes");  // a text to show
  SaveTextTranslation::Collect(u"いいえ");  // a source text
  EXPECT_FALSE(Collected().has_value());
  SaveTextTranslation::Collect(u"新しい");
  // The whole table is written, with the loaded entries first in their own order and the new one
  // at the end.
  EXPECT_EQ(Collected().value_or("<none>"), "はい\tYes\nいいえ\tNo\n新しい\t新しい");
}

TEST_F(SaveTextTranslationTest, TheCollectorDoesNotLoadThePackagedTable) {
  PackageTable("Data/translate_table.txt", "はい\tYes");
  SaveTextTranslation::Collect(u"いいえ");
  // Nothing was translated before, so the table starts empty and the packaged entry is absent from
  // the file.
  EXPECT_EQ(Collected().value_or("<none>"), "いいえ\tいいえ");
  // The collector created the table, so no load follows.
  EXPECT_EQ(SaveTextTranslation::Translate(u"はい"), String(u"はい"));
}

TEST_F(SaveTextTranslationTest, CollectorFileStaysInsideResourcesData) {
  struct Case {
    const char* name;
    const char* root;
    const char* file;  // below Resources/Data; null when refused
  };
  // A root folder with a climbing, empty or current-folder part, a backslash, a colon or a leading
  // slash is refused as a whole; it is not tidied up into a path that would fit.
  const Case cases[] = {
      {"no root folder", "", "translate_table.txt"},
      {"root folder", "game/", "game/translate_table.txt"},
      {"nested root folder", "a/b/", "a/b/translate_table.txt"},
      {"root folder climbing out", "../../outside/", nullptr},
      {"root folder climbing out in the middle", "a/../../outside/", nullptr},
      {"absolute root folder", "/tmp/outside/", nullptr},
      {"empty part", "a//", nullptr},
      {"current-folder part", "./", nullptr},
      {"backslash", "..\\outside\\", nullptr},
      {"drive colon", "C:/outside/", nullptr},
  };
  for (const Case& c : cases) {
    ResetTranslation();
    fs::remove_all(ProjectFolder());
    console_.Clear();
    Config::ROOT_FOLDER = String::FromUtf8(c.root);
    // A refused path must not disturb the caller, because collecting is a side effect of writing
    // texts; it shows only in the log.
    EXPECT_NO_THROW(SaveTextTranslation::Collect(u"はい")) << c.name;
    if (c.file) {
      EXPECT_EQ(Collected(c.file).value_or("<none>"), "はい\tはい") << c.name;
    } else {
      // Nothing at all was written: not inside, not beside the project.
      std::vector<fs::path> written;
      // Searches the whole temporary folder, since a path that climbs out would put the file
      // beside Resources or beside the project.
      for (const auto& e : fs::recursive_directory_iterator(temp_.Path())) {
        if (e.is_regular_file() && e.path().filename() == "translate_table.txt") written.push_back(e.path());
      }
      EXPECT_TRUE(written.empty()) << c.name;
      EXPECT_TRUE(console_.Contains(u"The translation table must stay inside Resources/Data")) << c.name;
    }
  }
}

TEST_F(SaveTextTranslationTest, AFailedWriteIsLoggedAndTheNextWriteCatchesUp) {
  auto io = std::make_shared<RefusingFileIo>();
  FileIo::Install(io);
  // The error is caught and logged, so the caller goes on, but the text stays in the table in
  // memory.
  EXPECT_NO_THROW(SaveTextTranslation::Collect(u"一"));
  EXPECT_FALSE(Collected().has_value());
  EXPECT_TRUE(console_.Contains(u"disk full"));
  io->fail = false;
  SaveTextTranslation::Collect(u"二");
  // The next write holds the entire table, which brings in the entry whose own write failed.
  EXPECT_EQ(Collected().value_or("<none>"), "一\t一\n二\t二");
  FileIo::Install(nullptr);
}

TEST_F(SaveTextTranslationTest, TextWritersCollectOnlyWithTheSwitchOn) {
  // Writes one text through each of the two writers, so a single call covers both places that
  // collect.
  auto write = [] {
    auto out = std::make_shared<ByteArrayOutputStream>();
    StreamUtil::WriteString(out, String(u"はい"));
    std::make_shared<DataOutputStream>(out)->WriteUTF(String(u"いいえ"));
    return VectorOf(out->ToByteArray());
  };
  // Taken with the switch off, as the reference for the bytes written later with it on.
  const std::vector<uint8_t> plain = write();
  EXPECT_FALSE(Collected().has_value());
  Config::SAVEDATA_LOCALIZE = true;
  EXPECT_EQ(write(), plain) << "the texts are written unchanged";
  // The entries follow the order of writing, and each of the two writers has added its own text.
  EXPECT_EQ(Collected().value_or("<none>"), "はい\tはい\nいいえ\tいいえ");
}

}  // namespace
}  // namespace storetest

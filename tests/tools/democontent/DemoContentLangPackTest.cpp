// The packaged files a language pack needs, read back with the framework's
// own readers: each language table's line has its record at its translation
// cell in both templates, the English one with the wording the game shows,
// the Japanese one with the source text; the format table names each
// language table with its separators; every data row of the served demo
// pack lands on a record and changes its wording; a table too long for its
// records fails the build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/lang/LanguagePack.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/Generator.h"

namespace {

namespace fs = std::filesystem;

fs::path LangPackDataDir() { return testsupport::SourceDir() / "tools" / "democontent" / "data"; }

std::string LangPackText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::vector<std::string> LangPackSplit(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

class DemoLanguagePack : public ::testing::Test {
 protected:
  // The packaged files take a while to make: once for the suite.
  static void SetUpTestSuite() {
    files_ = democontent::BuildFiles(LangPackDataDir());
    tables_ = democontent::BuildTables(LangPackDataDir());
  }
  static void TearDownTestSuite() {
    files_.clear();
    tables_.clear();
  }
  static orvel::LangPackFileMap Template(const char* name, orvel::LangPackRecordTable& records) {
    return orvel::LanguagePack::ReadTemplate(sys::ByteArray::From(files_.at(name)), records);
  }
  static inline std::map<std::string, std::vector<uint8_t>> files_;
  static inline std::map<std::string, std::string> tables_;
};

TEST_F(DemoLanguagePack, BothTemplatesHoldARecordAtEachLanguageTableLinesTranslation) {
  struct Case {
    const char* name;
    size_t column;  // the table cell that is the record's source
  } cases[] = {{"language_pack_template_en.txt", 1}, {"language_pack_template_ja.txt", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    orvel::LangPackRecordTable records;
    const orvel::LangPackFileMap files = Template(c.name, records);
    size_t lines = 0;
    for (const democontent::LanguageTable& table : democontent::LanguageTables()) {
      const std::string entry(table.entry);
      const std::u16string key = orvel::String::FromUtf8(entry.substr(0, entry.rfind('.'))).Units();
      SCOPED_TRACE(entry);
      const std::vector<std::string> rows = LangPackSplit(tables_.at(entry), '\n');
      ASSERT_GT(rows.size(), 1u);
      ASSERT_EQ(files.count(key), 1u);
      ASSERT_EQ(files.at(key).size(), rows.size());
      for (size_t i = 0; i < rows.size(); ++i) {
        const size_t number = static_cast<size_t>(table.base) + i;
        ASSERT_LT(number, records.size());
        ASSERT_NE(records[number], nullptr) << "line " << i;
        const orvel::LangPackRecord& r = *records[number];
        EXPECT_EQ(r.File.Units(), key);
        ASSERT_EQ(r.Positions.size(), 1u);
        EXPECT_EQ(r.Positions[0].Line, static_cast<int32_t>(i));
        EXPECT_EQ(r.Positions[0].Segment, 1);
        ASSERT_EQ(r.From.size(), 1u);
        EXPECT_EQ(r.From[0].ToUtf8(), LangPackSplit(rows[i], '\t').at(c.column)) << "line " << i;
      }
      lines += rows.size();
    }
    size_t held = 0;
    for (const auto& r : records) held += r != nullptr;
    EXPECT_EQ(held, lines) << "no record outside the language tables";
  }
}

TEST_F(DemoLanguagePack, TheFormatTableNamesEachLanguageTableWithItsSeparators) {
  const std::string formats = LangPackText(files_.at("language_pack_format.txt"));
  for (const democontent::LanguageTable& table : democontent::LanguageTables()) {
    const std::string entry(table.entry);
    EXPECT_NE(formats.find(entry.substr(0, entry.rfind('.')) + ",10,9\n"), std::string::npos) << formats;
  }
}

TEST_F(DemoLanguagePack, EveryDataRowOfTheServedPackRewordsARecord) {
  democontent::Pack served;
  democontent::AddServiceContent(LangPackDataDir(), served);
  const std::string pack = LangPackText(served.at("standin_langpacks/demo_en.csv"));
  size_t dataRows = 0;
  for (const std::string& line : LangPackSplit(pack, '\n')) dataRows += !line.empty() && line[0] == '#';
  ASSERT_GE(dataRows, 5u) << "the pack translates a handful of texts";

  orvel::LangPackRecordTable records;
  Template("language_pack_template_en.txt", records);
  orvel::LanguagePack::PackFields fields;
  orvel::LanguagePack::ApplyPackText(orvel::String::FromUtf8(pack), records, fields);
  EXPECT_EQ(fields.code.ToUtf8(), "en-US");
  size_t translated = 0;
  for (const auto& r : records) {
    if (r == nullptr || r->To().empty()) continue;
    ++translated;
    ASSERT_EQ(r->To().size(), 1u) << "record " << r->Id;
    EXPECT_NE(r->To()[0], r->From[0]) << "record " << r->Id << " keeps its wording";
  }
  EXPECT_EQ(translated, dataRows) << "a data row names a number no line of the tables has";
}

TEST(DemoLanguagePackLimits, ATableTooLongForItsRecordsFailsTheBuild) {
  // A rendered table has no line feed after its last line.
  const auto table = [](int32_t lines) {
    std::string rows = "a\tb";
    for (int32_t i = 1; i < lines; ++i) rows += "\na\tb";
    return rows;
  };
  std::map<std::string, std::string> tables{{"text.txt", table(democontent::kLanguageTableSpan + 1)},
                                            {"softkey.txt", table(1)}};
  EXPECT_THROW(democontent::LanguagePackFiles(tables), std::runtime_error);
  tables["text.txt"] = table(democontent::kLanguageTableSpan);
  EXPECT_NO_THROW(democontent::LanguagePackFiles(tables));
}

}  // namespace

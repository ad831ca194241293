/*
 * Checks where the wording of a loaded pack ends up: converted text tables, entries read from an
 * archive, the built-in translation column, the tables handed to the hooks, and the font scale.
 * The template ties a record number to a file, a line and a segment, and the pack supplies wording
 * for that number, so a test packages its template before it calls Load. Formats and hooks are set
 * before the Load that depends on them. Pack state is static, so a later Load replaces the earlier
 * pack.
 */
#include "framework/io/resource/JarInflater.h"
#include "tests/framework/lang/LanguagePackFixture.h"

using namespace orvel;
using namespace langtest;

namespace {

// Positions are line-segment, counted from zero, so 0-3 is the fourth field of the first line. The
// row without a number adds a second source segment to record 3, and record 14 names two places.
constexpr std::string_view kTemplate =
    "1,text,0-1,s1\n"
    "2,text,0-3,s3\n"
    "3,text,1-1,two\n"
    ",,,segs\n"
    "4,text,2-1,one\n"
    "5,text,2-2,after\n"
    "6,text,3-1,untranslated\n"
    "10,master,0-2,d\n"
    "11,master,1-1,x\n"
    "12,master,2-1,y\n"
    "13,master,3-0,z\n"
    "14,master,4-1&5-1,shared\n"
    "15,master,6-5,beyond\n";

// A row that starts with a comma gives the record above it one more entry, so record 4 has three
// for its single source segment. Record 12 holds a real tab, and record 13 ends in two
// backslashes.
constexpr std::string_view kPack =
    "#1,ONE\n#2,THREE\n"
    "#3,joined\n"
    "#4,a\n,b\n,c\n#5,AFTER\n"
    "#10,D\n"
    "#11,p\n,q\n,r\n"
    "#12,t\tab\n"
    "#13,Z\\\\\n"
    "#14,S\n"
    "#15,never\n";

}  // namespace

TEST_F(PackTest, ConverterReplacesSegments) {
  Template(kTemplate);
  TabFormats({u"text", u"master"});
  Load(kPack);
  struct Case {
    const char* label;
    std::string file, in, want;
  };
  const Case cases[] = {
      {"two records on one line, the higher segment first", "text.txt", "k\ts1\tk2\ts3\tk4", "k\tONE\tk2\tTHREE\tk4"},
      {"a folder in front of the name", "Data/Japanese.lproj/text.txt", "k\ts1\tk2\ts3", "k\tONE\tk2\tTHREE"},
      {"two source segments become one", "text.txt", "\n k\ttwo\tsegs\tend", "\n k\tjoined\tend"},
      {"one segment becomes three; the next record lands right", "text.txt", "\n\nk\tone\tafter",
       "\n\nk\ta\tb\tc\tAFTER"},
      {"record without translation leaves its line", "text.txt", "\n\n\nk\tuntranslated", "\n\n\nk\tuntranslated"},
      {"an escaped tab does not split", "master.txt", "a\tb\\\tc\td", "a\tb\\\tc\tD"},
      {"lines after the index are copied", "text.txt", "k\ts1\tk2\ts3\nline 1\nl2\nl3\nl4\n",
       "k\tONE\tk2\tTHREE\nline 1\nl2\nl3\nl4\n"},
      {"beyond the line's end is skipped", "master.txt", "\n\n\n\n\n\nshort", "\n\n\nZ\n\n\nshort"},
      {"one record at two places", "master.txt", "\n\n\n\nk\tshared\nk\tshared", "\n\n\nZ\nk\tS\nk\tS"},
      {"a file without format passes", "other.txt", "k\ts1", "k\ts1"},
      {"only .txt entries", "text.csv", "k\ts1\tk2\ts3", "k\ts1\tk2\ts3"},
  };
  for (const auto& c : cases) EXPECT_EQ(Convert(c.file, c.in), c.want) << c.label;
}

TEST_F(PackTest, PackValuesCannotReshapeDataTables) {
  Template(kTemplate);
  TabFormats({u"text", u"master"});
  Load(kPack);
  // Three entries for one segment of a master table: the row keeps its
  // shape and its source.
  EXPECT_EQ(Convert("master.txt", "\nk\tx\tm"), "\nk\tx\tm");
  // A tab inside a value is stripped, so it cannot add a column.
  EXPECT_EQ(Convert("master.txt", "\n\nk\ty\tm"), "\n\nk\ttab\tm");
  // A trailing backslash would escape the separator after it.
  EXPECT_EQ(Convert("master.txt", "\n\n\nz\tw"), "\n\n\nZ\tw");

  // Separators of a file's own format are stripped as well.
  std::map<std::u16string, LanguagePack::Separators> formats;
  // Lines now end at a semicolon and fields at a comma, so 0-2 is d. Record 10 holds x,y;z,
  // because only the first comma of its pack row separates, and becomes xyz. The new Load drops
  // record 11, so the x at 1-1 stays.
  formats[u"master"] = LanguagePack::Separators{u';', u','};
  LanguagePack::SetLangPackFormats(std::move(formats));
  Load("#10,x,y;z\n");
  EXPECT_EQ(Convert("master.txt", "a,b,d;q,x"), "a,b,xyz;q,x");
}

TEST_F(PackTest, ArchiveReaderHandsOutConvertedEntries) {
  Template(kTemplate);
  TabFormats({u"text"});
  Load(kPack);
  JarInflater jar(Archive({Entry("text.txt", "k\ts1"), Entry("notes.csv", "k\ts1")}));
  EXPECT_EQ(TextOf(jar.GetData(String(u"text.txt"))), "k\tONE");
  EXPECT_EQ(TextOf(jar.GetData(String(u"notes.csv"))), "k\ts1");
  // The same reader now returns the stored bytes, so conversion happens as data is handed out and
  // does not alter what the archive holds.
  jar.SetUseLanguagePack(false);
  EXPECT_EQ(TextOf(jar.GetData(String(u"text.txt"))), "k\ts1");
  LanguagePack::LoadLanguagePack(ByteArray(), ByteArray());
  jar.SetUseLanguagePack(true);
  EXPECT_EQ(TextOf(jar.GetData(String(u"text.txt"))), "k\ts1");
}

TEST_F(PackTest, BuiltinColumnTakesThePackWording) {
  Template("100,lib.language,0-0,Send all\n101,lib.language,1-0,Send all\n102,lib.language,2-0,OK\n");
  PackageText("language_pack_template_ja.txt",
              "100,lib.language,0-0,全てのﾃﾞｰﾀを送信\n101,Lib.Language,1-0,全てのﾃﾞｰﾀを送信\n");
  int rebuilt = 0;
  LanguagePack::Hooks().builtInTableChanged = [&] { ++rebuilt; };
  Load("#100,first\n#101,second\n#102,Fine\n");
  EXPECT_EQ(rebuilt, 1);
  const auto table = BuiltinLanguage::BUILTIN_TRANSLATE_TABLE();
  std::vector<std::string> sendAll;
  std::string understood;
  std::string decided = "<two columns>";
  // Only a row that received pack wording has a third column, hence the size check before row[2]
  // is read.
  for (const auto& row : *table) {
    if (row[0] == u"全てのﾃﾞｰﾀを送信" && row.size() == 3) sendAll.push_back(row[2].ToUtf8());
    if (row[0] == u"了解" && row.size() == 3) understood = row[2].ToUtf8();
    if (row[0] == u"決定" && row.size() == 3) decided = row[2].ToUtf8();
  }
  // The first occurrence takes the higher number, the second the lower one.
  EXPECT_EQ(sendAll, (std::vector<std::string>{"second", "first"}));
  // Without a Japanese entry the English source finds the record, used up
  // by the first row whose English matches.
  EXPECT_EQ(understood, "Fine");
  EXPECT_EQ(decided, "<two columns>");

  // Without the Japanese template the load fails.
  std::filesystem::remove(temp_.Path() / "assets" / "Data" / "language_pack_template_ja.txt");
  // The Load above succeeded with this file in place, so a failure here shows that a later load
  // needs it again.
  EXPECT_THROW(Load("#100,x\n"), sys::Exception);
}

TEST_F(PackTest, TextTablesReloadAndDefinedTexts) {
  Template("1,text,0-1,Yes\n2,text,1-2,z\\nq\n3,softkey,0-1,Back\n");
  TabFormats({u"text", u"softkey"});
  PackageBytes("xls.dat", Archive({Entry("text.txt", "はい\tYes\tx\nいいえ\tNo\tz\\nq"), Entry("softkey.txt", "戻る\tBack")}));
  sys::Array<StringArray> text;
  sys::Array<StringArray> soft;
  LanguagePack::Hooks().setTextTable = [&](const sys::Array<StringArray>& rows) { text = rows; };
  LanguagePack::Hooks().setSoftLabelTable = [&](const sys::Array<StringArray>& rows) { soft = rows; };
  // Rows reach the hooks with the two-character escape \n already turned into a line feed, as
  // text[1][2] shows.
  Load("#1,Sure\n#2,other\\nline\n#3,Return\n");
  ASSERT_EQ(text.Length(), 2);
  EXPECT_EQ(text[0][1], u"Sure");
  EXPECT_EQ(text[1][2], u"other\nline");
  ASSERT_EQ(soft.Length(), 1);
  EXPECT_EQ(soft[0][1], u"Return");
  EXPECT_TRUE(LanguagePack::IsDefinedByPack(String(u"はい")));
  EXPECT_TRUE(LanguagePack::IsDefinedByPack(String(u"戻る")));
  EXPECT_FALSE(LanguagePack::IsDefinedByPack(String(u"いいえ")));  // only its third column changed

  LanguagePack::LoadLanguagePack(ByteArray(), ByteArray());
  EXPECT_EQ(text[0][1], u"Yes");
  EXPECT_FALSE(LanguagePack::IsDefinedByPack(String(u"はい")));
}

TEST_F(PackTest, TextScaleFromHeaderOrMeasured) {
  std::string tmpl;
  std::string wide;
  const std::string source(50, 'a');
  for (int i = 1; i <= 10; ++i) {
    tmpl += std::to_string(i) + ",text," + std::to_string(i) + "-1," + source + "\n";
    wide += "#" + std::to_string(i) + "," + std::string(100, 'b') + "\n";
  }
  tmpl += "11,text,11-1,short\n";
  Template(tmpl);
  LanguagePack::Hooks().measureWidth = [](const String& s) { return s.Length(); };
  struct Case {
    const char* label;
    std::string pack;
    int fontScale;
  };
  // The scale is source width over pack width: 50 against 100 gives 50, which is raised to 75. In
  // the tag case 58 visible characters give 50/58, or 86; counting the 16 tag characters would
  // give 67 and end at 75. An explicit scale replaces the measurement, and Thai comes out at 85
  // even with 100 in the header.
  const Case cases[] = {
      {"twice as wide, raised to 75", wide, 75},
      {"as wide", "#1," + std::string(50, 'c') + "\n", 100},
      {"explicit", "@scale,80%\n" + wide, 80},
      {"zero percent", "@scale,0\n", 100},
      {"Thai", "@language,th\n@scale,100\n", 85},
      {"Thai auto", "@language,th-TH\n", 85},
      {"tags are not measured", "#1,<co=ff0000>" + std::string(58, 'c') + "</co>\n", 86},
  };
  for (const auto& c : cases) {
    Load(c.pack);
    EXPECT_EQ(LanguagePack::RequestFontScale(), c.fontScale) << c.label;
  }
  LanguagePack::Hooks().measureWidth = nullptr;
  Load(wide);
  EXPECT_EQ(LanguagePack::RequestFontScale(), 100) << "nothing can be measured";
}
